/*
 * Writes the bytes unchanged to standard error, then a newline, and flushes.
 */
#include <cstdio>

#include "platform/console_text.h"

namespace linkhaul {

void WriteErrorLine(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace linkhaul
