#pragma once
// Reads logs and compares long logs line by line, reporting only the first
// difference and only the start of its lines: a hand-off of 20,000 links
// logs lines of megabytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace linkhaul::test {

// The lines of the file at path, without their line feeds; none when it
// cannot be read.
inline std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

inline void ExpectLines(const std::vector<std::string>& actual, const std::vector<std::string>& expected,
                        const std::string& what) {
  for (std::size_t i = 0; i < std::min(actual.size(), expected.size()); ++i) {
    if (actual[i] != expected[i]) {
      ADD_FAILURE() << what << ", line " << i + 1 << ":\n  actual:   " << actual[i].substr(0, 400)
                    << "\n  expected: " << expected[i].substr(0, 400);
      return;
    }
  }
  EXPECT_EQ(actual.size(), expected.size()) << what;
}

}  // namespace linkhaul::test
