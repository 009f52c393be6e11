// GetArg never fails on any text, never returns a quote, and gives back the
// arguments that JoinArguments put together.
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "base/command_line.h"

using namespace linkhaul;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::AsText(data, size);
  for (long n = -1; n <= 4; ++n) {
    if (GetArg(n, text).find('"') != std::string::npos) fuzz::PropertyFailed("quote in an argument");
  }

  // Arguments without quotes or NULs survive a round trip through the
  // argument string (empty ones cannot be written that way).
  std::vector<std::string> args{"linkhaul.exe"};
  std::string current;
  for (const char c : text) {
    if (c == '\n') {
      if (!current.empty()) args.push_back(current);
      current.clear();
    } else if (c != '"' && c != '\0') {
      current += c;
    }
  }
  if (!current.empty()) args.push_back(current);
  std::vector<const char*> argv;
  for (const auto& a : args) argv.push_back(a.c_str());
  const std::string joined = JoinArguments(static_cast<int>(argv.size()), argv.data());
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (GetArg(static_cast<long>(i), joined) != args[i]) fuzz::PropertyFailed("argument " + std::to_string(i) + " lost");
  }
  return 0;
}
