#pragma once
// Reading back how GetRight's stand-in (tests/handoff/fixtures) was started.
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "support/test_environment.h"

namespace linkhaul::test {

struct StandInStart {
  bool Recorded = false;    // false: no complete record within the limit
  std::string CommandLine;  // Windows only: "command line: ..."
  std::string Show;         // Windows only: "show: ..., flags: ..."
  std::vector<std::string> Arguments;
};

// The record at path once the stand-in has written it whole. Under Wine a
// record that has just been moved into place can still read empty for a
// moment, so an incomplete read is tried again.
inline StandInStart ReadStandInStart(const std::string& path) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  if (!WaitForFile(path)) return {};
  do {
    std::ifstream in(path, std::ios::binary);
    StandInStart start;
#ifdef _WIN32
    std::getline(in, start.CommandLine);
    std::getline(in, start.Show);
#endif
    std::string count;
    std::getline(in, count);
    for (std::string line; std::getline(in, line);) start.Arguments.push_back(line);
    if (!count.empty() && count == "arguments: " + std::to_string(start.Arguments.size())) {
      start.Recorded = true;
      return start;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  } while (std::chrono::steady_clock::now() < end);
  return {};
}

}  // namespace linkhaul::test
