#pragma once
// Tables of test cases kept as text under tests/data: one case a line,
// fields separated by tabs, "#" lines for comments, backslash escapes for
// what a line cannot hold (\\ \t \n \r \xHH).
#include <string>
#include <vector>

namespace linkhaul::test {

struct CaseLine {
  int Number = 0;  // in the file, for messages
  std::vector<std::string> Fields;
};

// The cases of the table at path (below the test data folder); fails the
// test when the file cannot be read.
std::vector<CaseLine> ReadCaseTable(const std::string& path);

}  // namespace linkhaul::test
