/*
 * Strips the program name from a one-string command line, or joins an argv array into such a
 * string without it.
 */
#include "base/command_line.h"

#include "base/ascii.h"

namespace linkhaul {
std::string_view SkipProgramName(std::string_view commandLine) {
  std::size_t pos = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const std::size_t close = commandLine.find('"', 1);
    // With "a b" c, close is 4 and pos 5; an unclosed quote leaves nothing after the name.
    pos = close == std::string_view::npos ? commandLine.size() : close + 1;
  } else {
    while (pos < commandLine.size() && !IsBlank(commandLine[pos])) ++pos;
  }
  while (pos < commandLine.size() && IsBlank(commandLine[pos])) ++pos;
  // The result points into the caller's text, which must outlive it.
  return commandLine.substr(pos);
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string joined;
  // Skips argv[0]; argc below 2 yields an empty string.
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i > 1) joined += ' ';
    // An empty argument is quoted too, or it would vanish between the spaces.
    if (arg.empty() || arg.find(' ') != std::string_view::npos) {
      joined.append(1, '"').append(arg).append(1, '"');
    } else {
      joined.append(arg);
    }
  }
  return joined;
}

}  // namespace linkhaul
