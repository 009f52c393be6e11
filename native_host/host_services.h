#pragma once
// What the host needs from the system, behind one interface so that the
// tests and the fuzz target can stand in for files and process start.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host_files.h"

namespace linkhaul::host {

class HostServices {
 public:
  virtual ~HostServices() = default;
  // The folder for page files, made when missing.
  virtual std::string PageFolder() = 0;
  virtual std::vector<FolderFile> ListFiles(const std::string& folder) = 0;
  // false when a file of that name exists already.
  virtual bool CreateNewFile(const std::string& path, std::string_view bytes) = 0;
  virtual void RemoveFile(const std::string& path) noexcept = 0;
  virtual std::chrono::system_clock::time_point Now() = 0;
  // The folder of the host's program, where linkhaul.exe is too.
  virtual std::string ProgramFolder() = 0;
  // Starts commandLine in workingFolder without waiting for it.
  virtual void Start(const std::string& commandLine, const std::string& workingFolder) = 0;
};

// The real system: the user's temporary folder, the program's own folder.
std::unique_ptr<HostServices> MakeSystemHostServices();

}  // namespace linkhaul::host
