#pragma once
// Helpers shared by the fuzz targets.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace linkhaul::fuzz {

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A file in a private scratch folder, rewritten for each input and removed
// at exit.
class ScratchFile {
 public:
  explicit ScratchFile(const char* name);
  ~ScratchFile();
  const std::string& Path() const { return path_; }
  void Write(std::string_view content) const;

 private:
  std::string path_;
};

// Stops the fuzzer with a message when a property does not hold.
[[noreturn]] void PropertyFailed(const std::string& what);

}  // namespace linkhaul::fuzz
