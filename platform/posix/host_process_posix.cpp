#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "base/command_line.h"
#include "base/error.h"
#include "platform/host_process.h"

extern char** environ;

namespace linkhaul::host {
namespace {

class SpawnActions {
 public:
  SpawnActions() { posix_spawn_file_actions_init(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  posix_spawn_file_actions_t* Get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

class SpawnAttributes {
 public:
  SpawnAttributes() { posix_spawnattr_init(&attributes_); }
  SpawnAttributes(const SpawnAttributes&) = delete;
  SpawnAttributes& operator=(const SpawnAttributes&) = delete;
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes_); }
  posix_spawnattr_t* Get() { return &attributes_; }

 private:
  posix_spawnattr_t attributes_;
};

}  // namespace

std::string OwnProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
    throw Error(std::string("Cannot find the program's own path: ") + std::strerror(errno));
  }
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void UseBinaryStandardStreams() {}

bool StandardInputIsTerminal() { return isatty(0) == 1; }

// The command line is split by the Windows rules and the program started
// directly, in a session of its own, with its standard streams on /dev/null:
// the browser's pipes stay the host's alone.
void StartDetached(const std::string& commandLine, const std::string& workingFolder) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.front().empty()) throw Error("Cannot start \"" + commandLine + "\": no program is named");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  SpawnActions actions;
  posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(actions.Get(), 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(actions.Get(), workingFolder.c_str());
  SpawnAttributes attributes;
  posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int status = posix_spawn(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), environ);
  if (status != 0) throw Error("Cannot start \"" + args.front() + "\": " + std::strerror(status));
}

}  // namespace linkhaul::host
