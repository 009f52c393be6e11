#pragma once
// A fresh folder under the system's temporary folder, removed with all it
// holds when the test ends, and whole-file helpers for the tests. Paths are
// UTF-8, as the program's are.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

namespace linkhaul::test {

// Writes bytes exactly as given.
inline void WriteBytes(const std::string& path, std::string_view bytes) {
  std::ofstream(std::filesystem::u8path(path), std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class TempFolder {
 public:
  TempFolder() {
    // Random names: test cases may run in parallel processes.
    std::random_device random;
    path_ = std::filesystem::temp_directory_path() /
            ("linkhaul-test-" + std::to_string(random()) + "-" + std::to_string(random()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Path() const { return path_.u8string(); }
  std::string operator/(const std::string& name) const {
    return (path_ / std::filesystem::u8path(name)).u8string();
  }

  // Writes bytes exactly as given and returns the file's path.
  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::string path = *this / name;
    WriteBytes(path, bytes);
    return path;
  }

  static std::string Contents(const std::string& path) { return ReadBytes(path); }

 private:
  std::filesystem::path path_;
};

// One file with the given content in a folder of its own.
class ScratchFile {
 public:
  explicit ScratchFile(std::string_view content) : path_(folder_.Write("page.html", content)) {}
  std::string Path() const { return path_; }

 private:
  TempFolder folder_;
  std::string path_;
};

}  // namespace linkhaul::test
