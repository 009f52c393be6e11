/*
 * Runs the program in a forked child whose standard streams are redirected to files, waits for it,
 * then reads the files back. Files instead of pipes mean that a large output cannot block the
 * child while the parent waits.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "support/run_program.h"
#include "support/temp_folder.h"

namespace linkhaul {

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingFolder, const std::string& captureFolder,
                         const std::string& input) {
  const std::string inPath = captureFolder + "/stdin.bin";
  test::WriteBytes(inPath, input);
  const std::string outPath = captureFolder + "/stdout.txt";
  const std::string errPath = captureFolder + "/stderr.txt";
  // Points into program and args, which must outlive the execv call.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int in = open(inPath.c_str(), O_RDONLY);
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // _exit skips the exit handlers and buffered output copied from the parent.
    if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    // Comes after the opens, so relative capture paths still start from the caller's folder.
    if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(126);
    execv(program.c_str(), argv.data());
    // Reached only when execv fails.
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  ProgramResult result;
  // A child ended by a signal gives -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.output = test::ReadBytes(outPath);
  result.errorOutput = test::ReadBytes(errPath);
  return result;
}

}  // namespace linkhaul
