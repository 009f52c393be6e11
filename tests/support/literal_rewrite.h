#pragma once
// The rewrite written out literally, one character at a time with a
// candidate flag per name, text mode included. Slow on purpose: it is the
// yardstick that the streaming rewriter must equal byte for byte.
#include <cstddef>
#include <string>
#include <vector>

namespace linkhaul {

// getRaw() returns the next input byte (0-255) or -1 at the end;
// putRaw(char) takes each output byte.
template <class GetRaw, class PutRaw>
void LiteralRewrite(GetRaw getRaw, PutRaw putRaw, const std::string& prefix, const std::vector<std::string>& names) {
  constexpr int kEnd = -1;
  bool ended = false;
  const auto get = [&]() -> int {
    while (!ended) {
      const int c = getRaw();
      if (c == '\r') continue;
      if (c == kEnd || c == 26) break;
      return c;
    }
    ended = true;
    return kEnd;
  };
  const auto put = [&](char c) {
    if (c == '\n') putRaw('\r');
    putRaw(c);
  };
  const auto write = [&](const std::string& text) {
    for (const char c : text) put(c);
  };

  const std::size_t count = names.size();
  std::vector<bool> candidate(count, true);
  std::size_t matchPos = 0;
  std::string pending;
  for (;;) {
    const int c = get();
    std::size_t matches = 0, last = 0;
    for (std::size_t k = 0; k < count; ++k) {
      if (!candidate[k]) continue;
      if (c != kEnd && matchPos < names[k].size() && static_cast<unsigned char>(names[k][matchPos]) == c) {
        ++matches;
        last = k;
      } else {
        candidate[k] = false;
      }
    }
    if (matches == 1 && matchPos + 1 == names[last].size()) {
      matchPos = 0;
      candidate.assign(count, true);
      const int d = get();
      const std::string replacement = prefix + "/" + names[last];
      if (d != '"' && d != '\'') {
        put('"');
        write(replacement);
        put('"');
      } else {
        write(replacement);
      }
      if (d != kEnd) put(static_cast<char>(d));
      pending.clear();
      if (d == kEnd) return;
    } else if (matches >= 1) {
      ++matchPos;
      pending += static_cast<char>(c);
    } else {
      matchPos = 0;
      candidate.assign(count, true);
      write(pending);
      pending.clear();
      if (c == kEnd) return;
      put(static_cast<char>(c));
    }
  }
}

inline std::string LiteralRewrite(const std::string& input, const std::string& prefix,
                                  const std::vector<std::string>& names) {
  std::string output;
  std::size_t at = 0;
  LiteralRewrite([&] { return at < input.size() ? static_cast<unsigned char>(input[at++]) : -1; },
                 [&](char c) { output += c; }, prefix, names);
  return output;
}

}  // namespace linkhaul
