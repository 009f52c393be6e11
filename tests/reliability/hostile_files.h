#pragma once
// Small helpers of the hostile-input tests.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "base/error.h"

namespace linkhaul::test {

// The message of the linkhaul::Error that action throws; "(no error)" when
// it throws none.
template <typename Action>
std::string ErrorOf(Action action) {
  try {
    action();
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

// The names in folder, sorted: what a failed write may have left behind.
inline std::vector<std::string> FolderContents(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace linkhaul::test
