#include "platform/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/error.h"
#include "platform/text_files_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace linkhaul {
namespace {

// Bytes moved per library call by Read and ReadAll.
constexpr std::size_t kChunk = 64 * 1024;

// The C library's calls under their names on each side. The Windows forms
// take 8-bit paths in the system code page and give 64-bit sizes.
#ifdef _WIN32
using FileStatus = struct _stat64;
int StatPath(const std::string& path, FileStatus& status) { return _stat64(path.c_str(), &status); }
// Write access that empties the file and never creates it.
int OpenEmptied(const std::string& path) { return _open(path.c_str(), _O_WRONLY | _O_TRUNC | _O_BINARY); }
int OpenUnchanged(const std::string& path) { return _open(path.c_str(), _O_WRONLY | _O_BINARY); }
std::FILE* StreamOf(int fd) { return _fdopen(fd, "wb"); }
void CloseDescriptor(int fd) { _close(fd); }
#else
using FileStatus = struct stat;
int StatPath(const std::string& path, FileStatus& status) { return stat(path.c_str(), &status); }
int OpenEmptied(const std::string& path) { return open(path.c_str(), O_WRONLY | O_TRUNC); }
int OpenUnchanged(const std::string& path) { return open(path.c_str(), O_WRONLY | O_NONBLOCK); }
std::FILE* StreamOf(int fd) { return fdopen(fd, "wb"); }
void CloseDescriptor(int fd) { close(fd); }
#endif

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void ThrowFileError(const std::string& action, const std::string& path, const std::string& reason) {
  throw Error("Cannot " + action + " \"" + path + "\"" + reason);
}

// The status of a regular file at path; the errno-style reason otherwise.
int RegularFileStatus(const std::string& path, FileStatus& status) {
  if (StatPath(path, status) != 0) return errno;
  if ((status.st_mode & S_IFMT) == S_IFDIR) return EISDIR;
  if ((status.st_mode & S_IFMT) != S_IFREG) return ENOENT;
  return 0;
}

std::FILE* OpenForReading(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) ThrowFileError("open", path, " for reading: " + Reason(errno));
  return file;
}

std::FILE* OpenForWriting(const std::string& path) {
  const int fd = OpenEmptied(path);
  if (fd < 0) ThrowFileError("open", path, " for writing: " + Reason(errno));
  std::FILE* file = StreamOf(fd);
  if (!file) {
    const int error = errno;
    CloseDescriptor(fd);
    ThrowFileError("open", path, " for writing: " + Reason(error));
  }
  return file;
}

// Fails as opening for writing would, without changing the file.
void RequireWritable(const std::string& path) {
  const int fd = OpenUnchanged(path);
  if (fd < 0) ThrowFileError("open", path, " for writing: " + Reason(errno));
  CloseDescriptor(fd);
}

}  // namespace

bool FileExists(const std::string& path) noexcept {
  FileStatus status{};
  return RegularFileStatus(path, status) == 0;
}

TextFile GetFile(const std::string& path) {
  FileStatus status{};
  if (const int error = RegularFileStatus(path, status)) ThrowFileError("find file", path, ": " + Reason(error));
  return TextFile(path);
}

std::uint64_t TextFile::Size() const {
  FileStatus status{};
  if (const int error = RegularFileStatus(path_, status)) ThrowFileError("get the size of", path_, ": " + Reason(error));
  return static_cast<std::uint64_t>(status.st_size);
}

TextStream TextFile::OpenAsTextStream(IoMode mode) const {
  std::FILE* file = mode == IoMode::ForWriting ? OpenForWriting(path_) : OpenForReading(path_);
  return TextStream(path_, file, mode);
}

TextStream TextFile::OpenReplacing() const {
  RequireWritable(path_);
  const std::string destination = ReplacedFile(path_);
  std::string temporary;
  if (std::FILE* file = CreateFileBeside(destination, temporary)) return TextStream(path_, file, temporary, destination);
  return OpenAsTextStream(IoMode::ForWriting);
}

TextStream::TextStream(std::string path, std::FILE* file, IoMode mode)
    : path_(std::move(path)), file_(file), mode_(mode) {}

TextStream::TextStream(std::string path, std::FILE* file, std::string temporary, std::string destination)
    : path_(std::move(path)),
      file_(file),
      mode_(IoMode::ForWriting),
      temporary_(std::move(temporary)),
      destination_(std::move(destination)) {}

TextStream::TextStream(TextStream&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::exchange(other.file_, nullptr)),
      mode_(other.mode_),
      temporary_(std::move(other.temporary_)),
      destination_(std::move(other.destination_)) {}

TextStream& TextStream::operator=(TextStream&& other) noexcept {
  if (this != &other) {
    Drop();
    path_ = std::move(other.path_);
    file_ = std::exchange(other.file_, nullptr);
    mode_ = other.mode_;
    temporary_ = std::move(other.temporary_);
    destination_ = std::move(other.destination_);
  }
  return *this;
}

TextStream::~TextStream() { Drop(); }

// A failed close here cannot be reported; callers that care call Close. A
// file written aside and never closed was not finished: it is removed.
void TextStream::Drop() noexcept {
  if (!file_) return;
  std::fclose(std::exchange(file_, nullptr));
  if (!temporary_.empty()) std::remove(temporary_.c_str());
}

void TextStream::Fail(const char* operation, const std::string& reason) const {
  ThrowFileError(operation, path_, ": " + reason);
}

void TextStream::Require(IoMode mode, const char* operation) const {
  if (!file_) Fail(operation, "the stream is closed");
  if (mode_ != mode) {
    Fail(operation, mode_ == IoMode::ForReading ? "the file is open for reading" : "the file is open for writing");
  }
}

int TextStream::Peek() {
  const int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) Fail("read", Reason(errno));
    return EOF;
  }
  std::ungetc(c, file_);
  return c;
}

bool TextStream::AtEndOfStream() {
  Require(IoMode::ForReading, "read");
  return Peek() == EOF;
}

std::string TextStream::ReadLine() {
  Require(IoMode::ForReading, "read");
  if (Peek() == EOF) Fail("read", "Input past end of file");
  std::string line;
  for (int c = std::getc(file_); c != EOF; c = std::getc(file_)) {
    if (c == '\n') return line;
    if (c == '\r') {
      if (Peek() == '\n') std::getc(file_);
      return line;
    }
    line.push_back(static_cast<char>(c));
  }
  if (std::ferror(file_)) Fail("read", Reason(errno));
  return line;
}

std::string TextStream::Read(std::size_t count) {
  Require(IoMode::ForReading, "read");
  std::string bytes;
  while (bytes.size() < count) {
    const std::size_t old = bytes.size();
    const std::size_t want = std::min(count - old, kChunk);
    bytes.resize(old + want);
    const std::size_t got = std::fread(&bytes[old], 1, want, file_);
    bytes.resize(old + got);
    if (got < want) {
      if (std::ferror(file_)) Fail("read", Reason(errno));
      break;
    }
  }
  return bytes;
}

std::string TextStream::ReadAll() {
  return Read(static_cast<std::size_t>(-1));
}

void TextStream::WriteLine(std::string_view text) {
  Require(IoMode::ForWriting, "write to");
  if (std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fwrite("\r\n", 1, 2, file_) != 2) {
    Fail("write to", Reason(errno));
  }
}

void TextStream::Close() {
  if (!file_) return;
  std::FILE* file = std::exchange(file_, nullptr);
  if (!temporary_.empty()) return CloseReplacing(file);
  // Buffered bytes reach the disk only here, so a written file's close can fail.
  if (std::fclose(file) != 0 && mode_ == IoMode::ForWriting) Fail("close", Reason(errno));
}

// Whatever fails, the file keeps its old contents: the temporary file takes
// its place only once it is complete on the disk.
void TextStream::CloseReplacing(std::FILE* file) {
  const std::string temporary = std::exchange(temporary_, std::string());
  int error = FlushToDisk(file) ? 0 : errno;
  if (std::fclose(file) != 0 && error == 0) error = errno;
  if (error != 0) {
    std::remove(temporary.c_str());
    Fail("write to", Reason(error));
  }
  const std::string failure = MoveFileOver(temporary, destination_);
  if (!failure.empty()) Fail("replace", failure);
}

}  // namespace linkhaul
