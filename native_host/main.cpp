// linkhaul-host: the native messaging host that the browser extension talks
// to. Started by the browser, it takes one message and starts Linkhaul;
// started by hand with --install or --uninstall, it registers itself with
// the current user's browsers or removes that registration.
#include <cstdio>
#include <cstring>
#include <exception>

#include "native_host/byte_stream.h"
#include "native_host/host_install.h"
#include "native_host/host_services.h"
#include "native_host/host_session.h"
#include "platform/host_process.h"

namespace {

constexpr char kUsage[] =
    "linkhaul-host: Linkhaul's helper for the browser extension.\n"
    "  linkhaul-host --install     register it with Chrome, Edge, Chromium and Firefox\n"
    "                              for the current user (no administrator rights needed)\n"
    "  linkhaul-host --uninstall   remove that registration\n"
    "The browser starts it by itself; keep it beside linkhaul.exe.\n";

}  // namespace

int main(int argc, char** argv) {
  using namespace linkhaul::host;
  FileWriter out(stdout);
  FileWriter err(stderr);
  try {
    // Browsers pass their own arguments (the extension's origin, a window
    // handle, the manifest's path): only these two switches mean anything.
    const char* command = argc > 1 ? argv[1] : "";
    if (std::strcmp(command, "--install") == 0) return InstallHost(OwnProgramPath(), out, err);
    if (std::strcmp(command, "--uninstall") == 0) return UninstallHost(OwnProgramPath(), out, err);
    if (std::strcmp(command, "--help") == 0 || std::strcmp(command, "/?") == 0) {
      out.Write(kUsage);
      return 0;
    }
    if (argc == 1 && StandardInputIsTerminal()) {  // started by hand, not by a browser
      out.Write(kUsage);
      return 2;
    }
    UseBinaryStandardStreams();
    FileReader in(stdin);
    const auto services = MakeSystemHostServices();
    return ServeMessage(in, out, *services) ? 0 : 1;
  } catch (const std::exception& e) {
    err.Write("linkhaul-host: ");  // in pieces: nothing to allocate after a failure
    err.Write(e.what());
    err.Write("\n");
    return 1;
  }
}
