// Finding the installed managers and what the options window makes of it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "app/installed_managers.h"
#include "app/manager_names.h"
#include "fake_form.h"
#include "handoff/managers.h"
#include "platform/link_transmitter.h"

namespace linkhaul::test {
namespace {

using ::testing::ElementsAre;

TEST(InstalledManagers, ClassesProgramsAndAnsweringPortsCount) {
  std::set<std::string> requested;
  ManagerProbes probes;
  // Two classes are registered. The link transmitter's is the one that puts Internet Download
  // Manager in the result.
  probes.ClassRegistered = [](const std::string& id) {
    return id == kNetAntsClass.ClassId || id == kLinkTransmitterClassId;
  };
  // The path is matched without quotes while the setting below has them, so GetRight is found only
  // if they are stripped before the probe.
  probes.FileExists = [](const std::string& path) { return path == "C:\\Tools\\GR\\getright.exe"; };
  probes.Send = [&](const HttpRequest& request) -> HttpResponse {
    requested.insert(HttpAddress(request.Host, request.Port, request.Path));
    EXPECT_LE(request.TimeoutMs, 2000u);
    // Status 400 still counts, since an answer on the port is enough for Motrix. JDownloader must
    // also send the expected body.
    if (request.Port == 16800) return {400, "{}"};                // Motrix answers
    if (request.Port == 9666) return {200, "jdownloader=true;"};  // so does JDownloader
    // Port 6800 ends up here, which keeps aria2 out of the first result.
    throw HttpError(HttpError::Kind::NotListening, "no");
  };
  Settings settings;
  settings.PathGetRight = "\"C:\\Tools\\GR\\getright.exe\"";
  EXPECT_THAT(InstalledManagers(settings, probes),
              ElementsAre("NetAnts", "GetRight", "Motrix", "Internet Download Manager", "JDownloader", "Clipboard"));
  // A set sorts its strings, so 16800 precedes 6800 by its first digit. The order of the requests
  // is not tested.
  EXPECT_THAT(requested, ElementsAre("http://127.0.0.1:16800/jsonrpc", "http://127.0.0.1:6800/jsonrpc",
                                     "http://127.0.0.1:9666/jdcheck.js"));
  // A port setting that is no port, or another program on 9666: not found.
  settings.MotrixPort = "x";
  probes.Send = [](const HttpRequest&) { return HttpResponse{200, "<html>"}; };
  // Now every port answers with a page: aria2 appears, JDownloader is refused for its body, and
  // Motrix drops out because "x" gives no port to ask. Clipboard is listed although no probe
  // reports it.
  EXPECT_THAT(InstalledManagers(settings, probes),
              ElementsAre("NetAnts", "GetRight", "aria2", "Internet Download Manager", "Clipboard"));
}

TEST(InstalledManagers, ShownWindowStartsTheCheckAndMarksWhatWasFound) {
  // The named manager is selected if it was found, otherwise the first one found. So FlashGet with
  // Motrix and Clipboard installed gives Motrix.
  const struct {
    const char* setting;
    std::vector<std::string> installed;
    const char* selected;
  } cases[] = {
      {"", {"aria2", "Clipboard"}, "aria2"},                      // none named yet
      {"Flashget", {"JDownloader", "Clipboard"}, "JDownloader"},  // no manager's name
      {"FlashGet", {"Motrix", "Clipboard"}, "Motrix"},            // named but not installed
      {"ReGet", {"ReGet", "aria2", "Clipboard"}, "ReGet"},        // named and installed
      {"GetRight", {"Clipboard"}, "Clipboard"},
  };
  for (const auto& c : cases) {
    FormFixture f;
    f.file.DLManager = c.setting;
    f.form->Load();
    EXPECT_EQ(f.view.installed.size(), 0u);
    f.modifierDown = true;
    f.form->TimerTick();  // shows the window
    // The test delivers the result itself, as the check would after the window is already up.
    f.form->InstalledManagersFound(c.installed);
    EXPECT_EQ(f.view.installed, c.installed) << c.setting;
    EXPECT_EQ(f.view.CurrentManager(), c.selected) << c.setting;
  }
}

TEST(InstalledManagers, CheckRunsOnlyWhenTheWindowShows) {
  // Counts the starts of the check in the fixture's log.
  const auto checks = [](const FormFixture& f) { return std::count(f.log.begin(), f.log.end(), "check managers"); };
  FormFixture plain;
  plain.form->Load();
  for (int tick = 0; tick < 5; ++tick) plain.form->TimerTick();
  EXPECT_EQ(plain.captures, 1);
  EXPECT_EQ(checks(plain), 0);

  FormFixture shown;
  shown.form->Load();
  shown.modifierDown = true;
  shown.form->TimerTick();
  EXPECT_EQ(checks(shown), 1);
  EXPECT_FALSE(shown.view.hidden);
}

TEST(InstalledManagers, FoundLaterNeverOverridesTheUsersChoice) {
  FormFixture f;
  f.file.DLManager = "FlashGet";
  f.form->Load();
  f.modifierDown = true;
  f.form->TimerTick();
  // FlashGet is not among the managers found, so without this choice the form would move to aria2.
  // GetRight is not among them either, and still stays.
  f.view.SelectManager("GetRight");  // the user chooses meanwhile
  f.form->InstalledManagersFound({"aria2", "Clipboard"});
  EXPECT_EQ(f.view.CurrentManager(), "GetRight");
  EXPECT_THAT(f.view.installed, ElementsAre("aria2", "Clipboard"));
}

}  // namespace
}  // namespace linkhaul::test
