#pragma once
// Running the built host the way a browser does: a message on standard
// input from a file, the answer on standard output into a file.
#include <optional>
#include <string>
#include <vector>

namespace linkhaul::host::testing {

struct HostRun {
  int exitCode = -1;
  std::string output;
  std::string errors;
};

// Runs program with args and input on its standard input, waits for it and
// returns what it wrote; the files for the streams go into folder. Paths
// are UTF-8.
HostRun RunHost(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                const std::string& folder);

// Sets an environment variable (UTF-8) for this process and the programs
// it starts; an empty value removes it.
void SetVariable(const std::string& name, const std::string& value);

#ifdef _WIN32
// The default value of HKEY_CURRENT_USER\key, if the key exists.
std::optional<std::string> UserDefaultValue(const std::string& key);
#endif

}  // namespace linkhaul::host::testing
