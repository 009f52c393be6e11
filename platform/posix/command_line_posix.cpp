#include "platform/command_line.h"
#include "base/command_line.h"

namespace linkhaul {

// The arguments arrive already split here, so the string is rebuilt from them.
std::string ProcessArgumentString(int argc, const char* const* argv) {
  return JoinArguments(argc, argv);
}

}  // namespace linkhaul
