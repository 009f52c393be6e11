/*
 * Gives the fuzz targets a scratch file that lasts as long as its object, and a way to end the
 * run.
 */
#include "fuzz_input.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace linkhaul::fuzz {

ScratchFile::ScratchFile(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  // The process id keeps fuzzers running side by side from overwriting each other's file.
  path_ = std::string(dir ? dir : "/tmp") + "/lh-fuzz-" + std::to_string(getpid()) + "-" + name;
}

ScratchFile::~ScratchFile() { std::remove(path_.c_str()); }

void ScratchFile::Write(std::string_view content) const {
  std::ofstream out(path_, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void PropertyFailed(const std::string& what) {
  std::fprintf(stderr, "property failed: %s\n", what.c_str());
  std::abort();
}

}  // namespace linkhaul::fuzz
