/*
 * Walks the text once as a small state machine, moving the count on as an argument closes and
 * collecting characters only while the wanted one is open.
 */
#include "base/command_line.h"

namespace linkhaul {

std::string GetArg(long n, std::string_view text) {
  std::string result;
  if (n < 1) return result;
  long count = 1;
  bool inArg = false;
  bool quoted = false;
  for (const char c : text) {
    if (inArg && quoted) {
      if (c == '"') {
        // The closing quote ends the argument even with no space after it: "a"b reads as a, then
        // b.
        ++count;
        inArg = false;
        quoted = false;
      }
    } else if (inArg) {
      if (c == ' ') {
        ++count;
        inArg = false;
      }
    } else if (c != ' ') {
      // The first character of the argument after the wanted one: done.
      if (count > n) break;
      inArg = true;
      quoted = (c == '"');
    }
    if (count == n && inArg && c != '"') result += c;
  }
  return result;
}

}  // namespace linkhaul
