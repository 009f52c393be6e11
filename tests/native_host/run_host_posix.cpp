/*
 * Starts a program with its three standard streams tied to files in the caller's folder, waits for
 * it, then reads the output files back. Files instead of pipes mean that neither side can block on
 * a full pipe. A variable set through SetVariable reaches programs started afterwards.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "run_host.h"

namespace linkhaul::host::testing {
namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

HostRun RunHost(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                const std::string& folder) {
  const std::string inPath = folder + "/stdin.bin";
  const std::string outPath = folder + "/stdout.bin";
  const std::string errPath = folder + "/stderr.txt";
  // The temporary stream closes at the end of this statement, so the input is on disk before the
  // child opens it.
  std::ofstream(inPath, std::ios::binary) << input;
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  // execv finds the end of the arguments by this null pointer.
  argv.push_back(nullptr);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and stream buffers copied from the parent.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then repeated.
  while (waitpid(child, &status, 0) < 0) {
  }
  HostRun run;
  // A child ended by a signal has no exit code and gives -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.output = Contents(outPath);
  run.errors = Contents(errPath);
  return run;
}

void SetVariable(const std::string& name, const std::string& value) {
  if (value.empty()) {
    unsetenv(name.c_str());
  } else {
    setenv(name.c_str(), value.c_str(), 1);
  }
}

}  // namespace linkhaul::host::testing
