/*
 * Starts a program from one command-line text through posix_spawnp and returns without waiting for
 * it. The text becomes an argument list and the options become file actions and attributes for the
 * child; two small owner classes release these on every way out, a throw included.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "base/command_line.h"
#include "base/error.h"
#include "platform/process_start.h"
#include "platform/system_error.h"

extern char** environ;

namespace linkhaul {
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

// The command line is split as a Windows program would split it and the
// program started directly: no shell ever sees the text. A detached program
// keeps none of the browser's pipes: they stay the host's alone.
void StartProcess(const std::string& commandLine, const StartOptions& options) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  // Relies on SplitCommandLine giving at least one entry, even for an empty text.
  if (args.front().empty()) throw Error("Cannot start \"" + commandLine + "\": no program is named");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must therefore stay unchanged until the
  // spawn; the null pointer ends the list.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  SpawnActions actions;
  SpawnAttributes attributes;
  if (options.detached) {
    // File actions run in the child only, so this process keeps its own standard streams.
    posix_spawn_file_actions_addopen(actions.Get(), 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(actions.Get(), 1, "/dev/null", O_WRONLY, 0);
    // In a session of its own, the program is not reached by signals meant for this process's
    // terminal or group.
    posix_spawnattr_setflags(attributes.Get(), POSIX_SPAWN_SETSID);
  }
  if (!options.workingFolder.empty()) {
    posix_spawn_file_actions_addchdir_np(actions.Get(), options.workingFolder.c_str());
  }
  pid_t pid = 0;
  // A name without a slash is looked for along PATH. The error number is the return value, so
  // errno is not consulted.
  const int status = posix_spawnp(&pid, argv[0], actions.Get(), attributes.Get(), argv.data(), environ);
  if (status != 0) {
    throw Error("Cannot start \"" + args.front() + "\": " + SystemErrorText(static_cast<unsigned long>(status)));
  }
}

}  // namespace linkhaul
