/*
 * Cuts each line that is neither empty nor a comment at its raw tabs, and only then decodes the
 * escapes field by field, so an escaped tab never splits a field.
 */
#include "case_table.h"

#include <gtest/gtest.h>

#include <fstream>

namespace linkhaul::test {
namespace {

std::string Unescape(const std::string& field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\' || i + 1 == field.size()) {
      out.push_back(field[i]);
      continue;
    }
    const char code = field[++i];
    if (code == 't') {
      out.push_back('\t');
    } else if (code == 'n') {
      out.push_back('\n');
    } else if (code == 'r') {
      out.push_back('\r');
    } else if (code == 'x' && i + 2 < field.size()) {
      // For \x41, i is on the x here; the two digits give 0x41, and i moves on to the last of
      // them.
      out.push_back(static_cast<char>(std::stoi(field.substr(i + 1, 2), nullptr, 16)));
      i += 2;
    } else {
      out.push_back(code);
    }
  }
  return out;
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(Unescape(line.substr(start, tab == std::string::npos ? tab : tab - start)));
    // A trailing tab thus yields an empty last field.
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::vector<CaseLine> ReadCaseTable(const std::string& path) {
  std::ifstream in(std::string(LH_TEST_DATA_DIR) + "/" + path, std::ios::binary);
  // Not fatal: the caller still gets an empty list.
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::vector<CaseLine> cases;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    cases.push_back({number, SplitFields(line)});
  }
  return cases;
}

}  // namespace linkhaul::test
