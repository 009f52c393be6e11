#pragma once
// linkhaul-host --install / --uninstall: the host manifests for the
// browsers, and registering them for the current user.
#include <string>

#include "native_host/byte_stream.h"

namespace linkhaul::host {

constexpr char kHostName[] = "org.linkhaul.host";
// The extension's id in the Chromium family, fixed by the public "key" in
// extension/manifest.json (the first 32 hex digits of the SHA-256 of the
// key, 0-f written as a-p).
constexpr char kChromiumExtensionId[] = "ddelmblnoemmphoohneehkalldjcbnmn";
// browser_specific_settings.gecko.id in extension/manifest.json.
constexpr char kFirefoxExtensionId[] = "linkhaul@linkhaul.org";

std::string ChromiumHostManifest(const std::string& hostPath);
std::string FirefoxHostManifest(const std::string& hostPath);

// Register or unregister the host at hostPath, telling out what was done.
// Return the exit code: 0, or 1 after a message on err.
int InstallHost(const std::string& hostPath, ByteWriter& out, ByteWriter& err);
int UninstallHost(const std::string& hostPath, ByteWriter& out, ByteWriter& err);

}  // namespace linkhaul::host
