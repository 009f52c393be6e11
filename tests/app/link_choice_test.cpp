// The options window's list of links: read once when the window opens,
// filtered and sorted as the choices change, and only the checked rows
// shown handed over.
#include <gtest/gtest.h>

#include "app/key_trace.h"
#include "fake_form.h"

namespace linkhaul::test {
namespace {

using Entries = std::vector<std::string>;

PageLinks ThreeLinks() {
  PageLinks page;
  for (const char* name : {"b.zip", "a.pdf", "c.zip"}) {
    page.Links.Append(std::string("http://h/") + name, name);
    page.Hrefs.emplace_back(name);
  }
  return page;
}

struct ChoosingForm : FormFixture {
  ChoosingForm() {
    pageLinks = ThreeLinks();
    file.OptionsWindow = "1,2,300,400";
    file.IgnoreList = "gif";
    form->Load();
    Key(kKeyLeftShift);
    form->TimerTick();
  }
};

TEST(LinkChoice, TheWindowShowsThePageReadOnceAndFollowsTheChoices) {
  ChoosingForm f;
  EXPECT_EQ(f.linkReads, 1);
  EXPECT_EQ(f.view.count, "3 of 3 links");
  EXPECT_EQ(f.view.rows, 3u);
  EXPECT_EQ(f.view.layout.Window, "1,2,300,400");  // the saved place comes back

  f.view.searchText = "zip";
  f.form->FilterChanged();
  EXPECT_EQ(f.view.count, "2 of 3 links");
  f.view.ignoreText = "zip";
  f.form->FilterChanged();
  EXPECT_EQ(f.view.count, "0 of 3 links");
  f.view.searchText = f.view.ignoreText = "";
  f.view.extension = true;
  f.form->ExtensionClicked();  // selects Ascending: sorted by extension
  EXPECT_EQ(f.form->Picker().Name(0), "a.pdf");
  EXPECT_EQ(f.linkReads, 1);
}

TEST(LinkChoice, ContinueHandsOverTheCheckedRowsShownInTheirOrder) {
  ChoosingForm f;
  f.view.ascend = true;
  f.form->FilterChanged();  // a.pdf b.zip c.zip
  f.form->UncheckRows({1});
  f.view.layout.Window = "5,6,700,800";
  f.form->ContinueClicked();
  EXPECT_EQ(f.handedOff, (Entries{"referrer", "http://h/a.pdf", "a.pdf", "http://h/c.zip", "c.zip"}));
  EXPECT_EQ(f.captures, 0);
  EXPECT_EQ(f.file.OptionsWindow, "5,6,700,800");
  EXPECT_EQ(f.view.closeCount, 1);
}

TEST(LinkChoice, NothingCheckedShownIsSaidAndTheWindowStays) {
  ChoosingForm f;
  f.form->CheckKind(FileKind::Documents);  // a.pdf only
  f.view.searchText = "zip";
  f.form->FilterChanged();
  f.form->ContinueClicked();
  EXPECT_EQ(f.messages, (Entries{std::string(kProgramTitle) + "|" + std::string(kNoLinkChecked)}));
  EXPECT_FALSE(f.Ran());
  EXPECT_EQ(f.view.closeCount, 0);
  EXPECT_TRUE(f.handedOff.empty());

  f.form->CheckShown(StartupForm::Choice::Invert);  // b.zip and c.zip; a.pdf is filtered away but checked
  f.form->ToggleRows({0});
  f.form->ContinueClicked();
  EXPECT_EQ(f.handedOff, (Entries{"referrer", "http://h/c.zip", "c.zip"}));
}

// Without the window nothing is read ahead: the run reads the page itself.
TEST(LinkChoice, APlainStartReadsNoLinksAhead) {
  FormFixture f;
  f.pageLinks = ThreeLinks();
  f.form->Load();
  f.Ticks(4);
  EXPECT_EQ(f.captures, 1);
  EXPECT_EQ(f.linkReads, 0);
  EXPECT_TRUE(f.handedOff.empty());
}

// Arguments that name neither a page nor a link: no list, and Continue
// runs the capture, which says what is wrong.
TEST(LinkChoice, WithoutLinksContinueRunsTheCapture) {
  FormFixture f;
  f.form->Load();
  f.Key(kKeyLeftShift);
  f.form->TimerTick();
  f.form->ContinueClicked();
  EXPECT_EQ(f.captures, 1);
  EXPECT_TRUE(f.messages.empty());
}

}  // namespace
}  // namespace linkhaul::test
