// refsweep PREFIX INPUT OUTPUT PATTERN
// Exit codes: 0 done, 1 wrong number of arguments (nothing touched), 2 the
// input could not be read or the output not written (message on stderr).
#include <cstdio>
#include <exception>

#include "refsweep/rewrite_references.h"

#ifdef __MINGW32__
// The pattern must arrive as typed: the C run-time is not to expand
// wildcards in the arguments into file names itself.
extern "C" {
int _dowildcard = 0;
}
#endif

int main(int argc, char** argv) {
  if (argc != 5) return 1;
  try {
    linkhaul::RewriteReferences(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "refsweep: %s\n", error.what());
    return 2;
  }
  return 0;
}
