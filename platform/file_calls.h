#pragma once
// File calls for UTF-8 paths: on Windows through the wide calls, so that a
// file of any name can be opened; elsewhere the calls themselves. A failure
// leaves errno set, as the calls do.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>

namespace linkhaul {

struct PathStatus {
  bool isRegularFile = false;
  bool isFolder = false;
  std::uint64_t size = 0;
};

// What is at path; false, with errno set, when nothing is there or the
// system cannot say.
bool StatPath(const std::string& path, PathStatus& status);

// std::fopen for a UTF-8 path.
std::FILE* OpenPath(const std::string& path, const char* mode);

// A file open for reading through the system's own calls, closed when it
// goes. No library stream stands between: a stream would ask the system
// for the descriptor's flags when made, and read again after a short read
// to be sure of the end, each call as dear as reading a small page.
class ReadingFile {
 public:
  ReadingFile() = default;
  // Takes descriptor (from open, or _wopen on Windows), whose file has size bytes.
  ReadingFile(int descriptor, std::uint64_t size) : descriptor_(descriptor), size_(size) {}
  ReadingFile(ReadingFile&& other) noexcept
      : descriptor_(std::exchange(other.descriptor_, -1)), size_(other.size_) {}
  ReadingFile& operator=(ReadingFile&& other) noexcept {
    if (this != &other) {
      Close();
      descriptor_ = std::exchange(other.descriptor_, -1);
      size_ = other.size_;
    }
    return *this;
  }
  ~ReadingFile() { Close(); }

  bool IsOpen() const { return descriptor_ >= 0; }
  // The file's size when it was opened.
  std::uint64_t Size() const { return size_; }
  // Up to count bytes into into, in one call; 0 at the end, -1 with errno
  // set on failure.
  long long Read(char* into, std::size_t count);
  // Back to the first byte; false, with errno set, on failure.
  bool Rewind();
  void Close() noexcept;

 private:
  int descriptor_ = -1;
  std::uint64_t size_ = 0;
};

// The regular file at path opened for reading in binary mode, the path
// looked up once (a look-up costs as much as reading a small page). Not
// open, with errno set, when it cannot be opened or is no regular file (a
// folder, a device, a pipe).
ReadingFile OpenRegularFile(const std::string& path);

// An existing file opened for writing in binary mode, never created:
// emptied when empty is set, otherwise left as it is (and a pipe is not
// waited for). nullptr, with errno set, when it cannot be opened.
std::FILE* OpenExistingForWriting(const std::string& path, bool empty);

// path with the current folder in front when it is relative; as it is when
// it is absolute or the system cannot say.
std::string AbsolutePath(const std::string& path);

}  // namespace linkhaul
