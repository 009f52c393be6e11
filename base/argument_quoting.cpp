#include "base/command_line.h"

#include <cstddef>

#include "base/ascii.h"

namespace linkhaul {
namespace {

// The program name: quotes toggle and are dropped, an unquoted blank ends it.
// No backslash escapes here, as in the C run-time.
std::string ReadProgramName(std::string_view text, std::size_t& pos) {
  std::string name;
  bool quoted = false;
  for (; pos < text.size() && (quoted || !IsBlank(text[pos])); ++pos) {
    if (text[pos] == '"') {
      quoted = !quoted;
    } else {
      name += text[pos];
    }
  }
  return name;
}

// One argument starting at pos (not at a blank); pos ends after it.
std::string ReadArgument(std::string_view text, std::size_t& pos) {
  std::string arg;
  bool quoted = false;
  while (pos < text.size()) {
    std::size_t backslashes = 0;
    while (pos < text.size() && text[pos] == '\\') {
      ++backslashes;
      ++pos;
    }
    bool copy = true;
    if (pos < text.size() && text[pos] == '"') {
      if (backslashes % 2 == 0) {
        if (quoted && pos + 1 < text.size() && text[pos + 1] == '"') {
          ++pos;  // "" inside quotes: one literal quote
        } else {
          copy = false;
          quoted = !quoted;
        }
      }
      backslashes /= 2;
    }
    arg.append(backslashes, '\\');
    if (pos >= text.size() || (!quoted && IsBlank(text[pos]))) break;
    if (copy) arg += text[pos];
    ++pos;
  }
  return arg;
}

void SkipBlanks(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
}

}  // namespace

std::string QuoteArgument(std::string_view text) {
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (const char c : text) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled and the quote escaped; others stay.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, '\\');  // they precede the closing quote
  quoted += '"';
  return quoted;
}

std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::size_t pos = 0;
  std::vector<std::string> argv{ReadProgramName(commandLine, pos)};
  for (SkipBlanks(commandLine, pos); pos < commandLine.size(); SkipBlanks(commandLine, pos)) {
    argv.push_back(ReadArgument(commandLine, pos));
  }
  return argv;
}

}  // namespace linkhaul
