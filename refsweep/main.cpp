// refsweep PREFIX INPUT OUTPUT PATTERN
// Exit codes: 0 done, 1 wrong number of arguments (nothing touched), 2 the
// input could not be read or the output not written (message on stderr).
// A listed file whose name the page's encoding cannot spell is left out,
// with one line on stderr.
#include <exception>
#include <string>
#include <vector>

#include "platform/console_text.h"
#include "refsweep/rewrite_references.h"

#ifdef _WIN32
#include "platform/win32/wide_text.h"
#endif

#ifdef __MINGW32__
// The pattern must arrive as typed: the C run-time is not to expand
// wildcards in the arguments into file names itself.
extern "C" {
int _dowildcard = 0;
}
#endif

namespace {

int Refsweep(const std::vector<std::string>& args) {
  using namespace linkhaul;
  if (args.size() != 4) return 1;
  const NameNotSpelled report = [](const std::string& name, const std::string& encoding) {
    WriteErrorLine("refsweep: '" + name + "' is not looked for: the page's encoding (" + encoding +
                   ") cannot spell it");
  };
  try {
    RewriteReferences(args[0], args[1], args[2], args[3], report);
  } catch (const std::exception& error) {
    WriteErrorLine(std::string("refsweep: ") + error.what());
    return 2;
  }
  return 0;
}

}  // namespace

#ifdef _WIN32
// The wide arguments, split by the C run-time's usual rules: any file name
// arrives whole, whatever the system's code page.
int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(linkhaul::Narrow(argv[i]));
  return Refsweep(args);
}
#else
int main(int argc, char** argv) { return Refsweep(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
