/*
 * Finds the running program's path through Linux's /proc/self/exe link and tells whether standard
 * input is a terminal.
 */
#include <unistd.h>

#include <vector>

#include "base/error.h"
#include "platform/host_process.h"
#include "platform/system_error.h"

namespace linkhaul::host {

std::string OwnProgramPath() {
  std::vector<char> buffer(4096);
  const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path without saying so, hence a completely filled buffer fails: 4095
  // bytes pass, 4096 throw.
  if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size()) {
    throw Error("Cannot find the program's own path: " + LastSystemErrorText());
  }
  return std::string(buffer.data(), static_cast<std::size_t>(length));
}

void UseBinaryStandardStreams() {}

bool StandardInputIsTerminal() { return isatty(0) == 1; }

}  // namespace linkhaul::host
