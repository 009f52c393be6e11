/*
 * Writes the given bytes to a randomly named .html file in the temporary folder, and removes that
 * file again when the object dies.
 */
#include "scratch_file.h"

#include <fstream>
#include <random>
#include <stdexcept>

namespace linkhaul::test {

ScratchFile::ScratchFile(std::string_view content) {
  // Random names: test cases may run in parallel processes.
  std::random_device random;
  path_ = std::filesystem::temp_directory_path() /
          ("linkhaul-links-" + std::to_string(random()) + "-" + std::to_string(random()) + ".html");
  std::ofstream out(path_, std::ios::binary);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
  if (!out) throw std::runtime_error("cannot write " + path_.string());
}

ScratchFile::~ScratchFile() {
  // The overload with an error_code does not throw for a failed removal; an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove(path_, ignored);
}

}  // namespace linkhaul::test
