/*
 * Builds the two JSON manifests that tell a browser where the host's program lies and which
 * extension may start it, and passes them to the platform code for registration. They differ in
 * one member only, so a shared template takes that member as finished text.
 */
#include "native_host/host_install.h"

#include <exception>
#include <vector>

#include "base/json_string.h"
#include "platform/host_files.h"
#include "platform/native_host_registration.h"

namespace linkhaul::host {
namespace {

// allowed goes in verbatim: it must be a complete, already escaped member without a trailing
// comma. hostPath is escaped here, so C:\a is written as "C:\\a".
std::string Manifest(const std::string& hostPath, const std::string& allowed) {
  return "{\n"
         "  \"name\": " + JsonString(kHostName) + ",\n"
         "  \"description\": \"Linkhaul: hands a page's links to the download manager\",\n"
         "  \"path\": " + JsonString(hostPath) + ",\n"
         "  \"type\": \"stdio\",\n" +
         allowed + "\n}\n";
}

void PrintLine(ByteWriter& out, const std::string& line) { out.Write(line + '\n'); }

void PrintLines(ByteWriter& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) PrintLine(out, line);
}

}  // namespace

std::string ChromiumHostManifest(const std::string& hostPath) {
  // Chromium expects the origin with its closing slash; without it the manifest would not match
  // the extension.
  return Manifest(hostPath, "  \"allowed_origins\": [" +
                                JsonString("chrome-extension://" + std::string(kChromiumExtensionId) + "/") + "]");
}

std::string FirefoxHostManifest(const std::string& hostPath) {
  return Manifest(hostPath, "  \"allowed_extensions\": [" + JsonString(kFirefoxExtensionId) + "]");
}

int InstallHost(const std::string& hostPath, ByteWriter& out, ByteWriter& err) {
  try {
    // Both manifests are complete before registration begins, so a failure while building them
    // leaves the registration as it was.
    const NativeHostManifests manifests{ChromiumHostManifest(hostPath), FirefoxHostManifest(hostPath)};
    PrintLines(out, RegisterNativeHost(kHostName, manifests, FolderOfPath(hostPath)));
    PrintLine(out, "Linkhaul's extension can now reach " + hostPath);
    return 0;
  } catch (const std::exception& e) {
    PrintLine(err, std::string("linkhaul-host --install: ") + e.what());
    return 1;
  }
}

int UninstallHost(const std::string& hostPath, ByteWriter& out, ByteWriter& err) {
  try {
    PrintLines(out, UnregisterNativeHost(kHostName, FolderOfPath(hostPath)));
    return 0;
  } catch (const std::exception& e) {
    PrintLine(err, std::string("linkhaul-host --uninstall: ") + e.what());
    return 1;
  }
}

}  // namespace linkhaul::host
