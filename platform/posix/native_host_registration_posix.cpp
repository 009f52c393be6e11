/*
 * Registers a native messaging host for the current user by writing its manifest as a .json file
 * into one folder per browser, and unregisters it by deleting those files. Both calls take their
 * places from HostFolders, so removal finds what registration wrote only while HOME and
 * XDG_CONFIG_HOME stay the same. The first failure throws, and what was done for earlier browsers
 * stays done.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "base/error.h"
#include "platform/native_host_registration.h"

namespace linkhaul::host {
namespace {

struct HostFolder {
  const char* browser;
  std::string folder;
  bool firefox;
};

// A variable set to nothing counts as unset.
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : "";
}

// Where each browser looks for the current user's hosts.
std::vector<HostFolder> HostFolders() {
  const std::string home = Variable("HOME");
  if (home.empty()) throw Error("HOME is not set: the browsers' folders cannot be found");
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty()) config = home + "/.config";
  return {
      {"Chrome", config + "/google-chrome/NativeMessagingHosts", false},
      {"Chromium", config + "/chromium/NativeMessagingHosts", false},
      {"Edge", config + "/microsoft-edge/NativeMessagingHosts", false},
      {"Firefox", home + "/.mozilla/native-messaging-hosts", true},
  };
}

// Makes folder and the folders above it that are missing.
void MakeFolders(const std::string& folder) {
  // The search starts at 1 to pass over a leading slash, which would give an empty part. "/a/b"
  // makes "/a", then "/a/b", where no slash is left and substr takes the whole path.
  for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    const std::string part = folder.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
      throw Error("Cannot make the folder \"" + part + "\": " + std::strerror(errno));
    }
    if (slash == std::string::npos) return;
  }
}

void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closed before the check, since buffered bytes may fail to be written only now.
  out.close();
  if (!out) throw Error("Cannot write \"" + path + "\"");
}

}  // namespace

std::vector<std::string> RegisterNativeHost(const std::string& name, const NativeHostManifests& manifests,
                                            const std::string&) {
  std::vector<std::string> done;
  for (const HostFolder& place : HostFolders()) {
    // The folder is made whether or not the browser is installed.
    MakeFolders(place.folder);
    const std::string path = place.folder + "/" + name + ".json";
    WriteFile(path, place.firefox ? manifests.firefox : manifests.chromium);
    done.push_back(std::string(place.browser) + ": " + path);
  }
  return done;
}

// A manifest that is already gone is passed over, so a second call does not fail and returns an
// empty list.
std::vector<std::string> UnregisterNativeHost(const std::string& name, const std::string&) {
  std::vector<std::string> done;
  for (const HostFolder& place : HostFolders()) {
    const std::string path = place.folder + "/" + name + ".json";
    if (unlink(path.c_str()) == 0) {
      done.push_back(std::string(place.browser) + ": removed " + path);
    } else if (errno != ENOENT) {
      throw Error("Cannot remove \"" + path + "\": " + std::strerror(errno));
    }
  }
  return done;
}

}  // namespace linkhaul::host
