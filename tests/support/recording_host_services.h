#pragma once
// Host services in memory: page files in a map, starts recorded, the clock
// set by the test.
#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "native_host/host_services.h"
#include "base/error.h"

namespace linkhaul::host::testing {

class RecordingHostServices : public HostServices {
 public:
  struct File {
    std::string bytes;
    std::chrono::system_clock::time_point modified;
  };
  struct Started {
    std::string commandLine;
    std::string workingFolder;
  };

  static std::string TempFolder() { return PathInFolder("/home/user with space", "tmp"); }
  static std::string ProgramFolderPath() { return PathInFolder("/opt", "Link haul"); }

  std::map<std::string, File> files;  // by path
  std::vector<Started> starts;
  std::chrono::system_clock::time_point now = std::chrono::system_clock::time_point(std::chrono::hours(480000));
  int takenNames = 0;        // this many new names are found taken first
  std::string writeFailure;  // CreateNewFile fails with it when set
  std::string startFailure;  // Start fails with it when set

  std::string PageFolder() override { return PathInFolder(TempFolder(), "Linkhaul"); }

  std::vector<FolderFile> ListFiles(const std::string& folder) override {
    std::vector<FolderFile> listed;
    for (const auto& [path, file] : files) {
      if (FolderOfPath(path) == folder) listed.push_back({path.substr(folder.size() + 1), file.modified});
    }
    return listed;
  }

  bool CreateNewFile(const std::string& path, std::string_view bytes) override {
    if (!writeFailure.empty()) throw Error(writeFailure);
    if (takenNames > 0) {
      --takenNames;
      return false;
    }
    return files.emplace(path, File{std::string(bytes), now}).second;
  }

  void RemoveFile(const std::string& path) noexcept override { files.erase(path); }
  std::chrono::system_clock::time_point Now() override { return now; }
  std::string ProgramFolder() override { return ProgramFolderPath(); }

  void Start(const std::string& commandLine, const std::string& workingFolder) override {
    if (!startFailure.empty()) throw Error(startFailure);
    starts.push_back({commandLine, workingFolder});
  }
};

}  // namespace linkhaul::host::testing
