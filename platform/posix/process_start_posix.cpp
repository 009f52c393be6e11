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

// The command line is split as a Windows program would split it and the
// program started directly: no shell ever sees the text.
void StartProcess(const std::string& commandLine) {
  std::vector<std::string> args = SplitCommandLine(commandLine);
  if (args.front().empty()) throw Error("Cannot start \"" + commandLine + "\": no program is named");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int status = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
  if (status != 0) {
    throw Error("Cannot start \"" + commandLine + "\": " + SystemErrorText(static_cast<unsigned long>(status)));
  }
}

}  // namespace linkhaul
