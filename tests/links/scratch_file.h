#pragma once
// A file in the temporary folder that tests fill and that goes away with
// the object.
#include <filesystem>
#include <string>
#include <string_view>

namespace linkhaul::test {

class ScratchFile {
 public:
  explicit ScratchFile(std::string_view content);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  std::string Path() const { return path_.string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace linkhaul::test
