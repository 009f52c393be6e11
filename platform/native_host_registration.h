#pragma once
// Making a native messaging host known to the current user's browsers
// (Chrome, Chromium, Edge, Firefox), and forgetting it again. No
// administrator rights are needed.
#include <string>
#include <vector>

namespace linkhaul::host {

struct NativeHostManifests {
  std::string chromium;  // for Chrome, Chromium and Edge
  std::string firefox;
};

// Windows: writes <name>.json (Chromium family) and <name>.firefox.json into
// programFolder and names them in HKCU\Software\<browser>\NativeMessagingHosts\<name>.
// Elsewhere: writes <name>.json into each browser's per-user folder of hosts.
// Returns one line for each place written. Throws linkhaul::Error.
std::vector<std::string> RegisterNativeHost(const std::string& name, const NativeHostManifests& manifests,
                                            const std::string& programFolder);

// Removes what RegisterNativeHost made; what is already gone is fine.
// Returns one line for each place removed. Throws linkhaul::Error.
std::vector<std::string> UnregisterNativeHost(const std::string& name, const std::string& programFolder);

}  // namespace linkhaul::host
