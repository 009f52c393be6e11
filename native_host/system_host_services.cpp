/*
 * Implements HostServices by forwarding to the platform functions and the system clock, keeping no
 * state between calls. Callers see it only through the interface.
 */
#include "native_host/host_services.h"

#include "platform/host_process.h"
#include "platform/process_start.h"

namespace linkhaul::host {
namespace {

class SystemHostServices : public HostServices {
 public:
  std::string PageFolder() override {
    const std::string folder = PathInFolder(UserTempFolder(), "Linkhaul");
    // Done on each call, so the folder is there on a first run and after the temporary folder was
    // emptied.
    CreateFolder(folder);
    return folder;
  }
  std::vector<FolderFile> ListFiles(const std::string& folder) override { return ListFolderFiles(folder); }
  bool CreateNewFile(const std::string& path, std::string_view bytes) override {
    // The qualifier is needed: inside the class the bare name finds this method, which would call
    // itself without end. The same holds for RemoveFile.
    return host::CreateNewFile(path, bytes);
  }
  void RemoveFile(const std::string& path) noexcept override { host::RemoveFile(path); }
  std::chrono::system_clock::time_point Now() override { return std::chrono::system_clock::now(); }
  std::string ProgramFolder() override { return FolderOfPath(OwnProgramPath()); }
  void Start(const std::string& commandLine, const std::string& workingFolder) override {
    StartOptions options;
    options.workingFolder = workingFolder;
    options.detached = true;  // Linkhaul outlives the host, which the browser ends
    StartProcess(commandLine, options);
  }
};

}  // namespace

std::unique_ptr<HostServices> MakeSystemHostServices() { return std::make_unique<SystemHostServices>(); }

}  // namespace linkhaul::host
