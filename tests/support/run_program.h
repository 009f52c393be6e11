#pragma once
// Starts a program, waits for it and collects what it reported.
#include <string>
#include <vector>

namespace linkhaul {

struct ProgramResult {
  int exitCode = -1;
  std::string output;       // standard output
  std::string errorOutput;  // standard error
};

// Runs program with args (each passed as one argument, by the platform's
// own rules) in workingFolder, or in the current folder when it is empty,
// with input on its standard input. The three streams go through files in
// captureFolder, as a Windows program's output is read here. Paths are UTF-8.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workingFolder, const std::string& captureFolder,
                         const std::string& input = "");

}  // namespace linkhaul
