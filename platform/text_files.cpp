#include "platform/text_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "base/error.h"
#include "platform/file_calls.h"
#include "platform/file_replacement.h"

namespace linkhaul {
namespace {

// Bytes moved per library call by Read and ReadAll.
constexpr std::size_t kChunk = 64 * 1024;

// The buffer of a file open for reading: a page read in chunks of 16 KiB
// goes straight into the caller's string.
constexpr std::size_t kReadBuffer = 16 * 1024;

std::string Reason(int error) { return std::strerror(error); }

[[noreturn]] void ThrowFileError(const std::string& action, const std::string& path, const std::string& reason) {
  throw Error("Cannot " + action + " \"" + path + "\"" + reason);
}

// The status of a regular file at path; the errno-style reason otherwise.
int RegularFileStatus(const std::string& path, PathStatus& status) {
  if (!StatPath(path, status)) return errno;
  if (status.isFolder) return EISDIR;
  if (!status.isRegularFile) return ENOENT;
  return 0;
}

std::FILE* OpenForReading(const std::string& path) {
  std::FILE* file = OpenPath(path, "rb");
  if (!file) ThrowFileError("open", path, " for reading: " + Reason(errno));
  return file;
}

std::FILE* OpenForWriting(const std::string& path, bool empty) {
  std::FILE* file = OpenExistingForWriting(path, empty);
  if (!file) ThrowFileError("open", path, " for writing: " + Reason(errno));
  return file;
}

// Fails as opening for writing would, without changing the file.
void RequireWritable(const std::string& path) { std::fclose(OpenForWriting(path, false)); }

}  // namespace

bool FileExists(const std::string& path) noexcept {
  PathStatus status;
  try {
    return RegularFileStatus(path, status) == 0;
  } catch (...) {
    return false;  // a path the system could not even be given
  }
}

std::optional<OpenedTextFile> OpenIfExists(const std::string& path) {
  std::FILE* file = nullptr;
  try {
    file = OpenRegularFile(path);
  } catch (...) {
    return std::nullopt;  // a path the system could not even be given, as FileExists says
  }
  if (file) return OpenedTextFile(path, file, OpenFor::Reading);
  // Only a failure looks at the path again, to tell a missing file from
  // one that cannot be opened.
  const int error = errno;
  if (!FileExists(path)) return std::nullopt;
  ThrowFileError("open", path, " for reading: " + Reason(error));
}

TextFile ExistingFile(const std::string& path) {
  PathStatus status;
  if (const int error = RegularFileStatus(path, status)) ThrowFileError("find file", path, ": " + Reason(error));
  return TextFile(path);
}

std::uint64_t TextFile::Size() const {
  PathStatus status;
  if (const int error = RegularFileStatus(path_, status)) ThrowFileError("get the size of", path_, ": " + Reason(error));
  return status.size;
}

OpenedTextFile TextFile::Open(OpenFor mode) const {
  std::FILE* file = mode == OpenFor::Writing ? OpenForWriting(path_, true) : OpenForReading(path_);
  return OpenedTextFile(path_, file, mode);
}

OpenedTextFile TextFile::OpenReplacing() const {
  RequireWritable(path_);
  try {
    return OpenedTextFile(path_, std::make_unique<FileReplacement>(path_));
  } catch (const ReplaceError&) {
    // The folder takes no new file: the file itself is written instead.
    return Open(OpenFor::Writing);
  }
}

OpenedTextFile::OpenedTextFile(std::string path, std::FILE* file, OpenFor mode)
    : path_(std::move(path)), file_(file), mode_(mode) {
  if (mode == OpenFor::Reading) {
    // A buffer of our own: the library would first ask the system for the
    // file's status to size one, a call as dear as reading a small page.
    buffer_.reset(new char[kReadBuffer]);  // left unset: it is read into
    std::setvbuf(file_, buffer_.get(), _IOFBF, kReadBuffer);
  }
}

OpenedTextFile::OpenedTextFile(std::string path, std::unique_ptr<FileReplacement> replacement)
    : path_(std::move(path)), replacement_(std::move(replacement)), mode_(OpenFor::Writing) {}

OpenedTextFile::OpenedTextFile(OpenedTextFile&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::exchange(other.file_, nullptr)),
      buffer_(std::move(other.buffer_)),
      replacement_(std::move(other.replacement_)),
      mode_(other.mode_) {}

OpenedTextFile& OpenedTextFile::operator=(OpenedTextFile&& other) noexcept {
  if (this != &other) {
    Drop();
    path_ = std::move(other.path_);
    file_ = std::exchange(other.file_, nullptr);
    buffer_ = std::move(other.buffer_);
    replacement_ = std::move(other.replacement_);
    mode_ = other.mode_;
  }
  return *this;
}

OpenedTextFile::~OpenedTextFile() { Drop(); }

// A failed close here cannot be reported; callers that care call Close. A
// new version that was never closed was not finished: it goes, unused.
void OpenedTextFile::Drop() noexcept {
  if (file_) std::fclose(std::exchange(file_, nullptr));
  replacement_.reset();
}

void OpenedTextFile::Fail(const char* operation, const std::string& reason) const {
  ThrowFileError(operation, path_, ": " + reason);
}

void OpenedTextFile::Require(OpenFor mode, const char* operation) const {
  if (!file_ && !replacement_) Fail(operation, "the stream is closed");
  if (mode_ != mode) {
    Fail(operation, mode_ == OpenFor::Reading ? "the file is open for reading" : "the file is open for writing");
  }
}

int OpenedTextFile::Peek() {
  const int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) Fail("read", Reason(errno));
    return EOF;
  }
  std::ungetc(c, file_);
  return c;
}

bool OpenedTextFile::AtEnd() {
  Require(OpenFor::Reading, "read");
  return Peek() == EOF;
}

std::string OpenedTextFile::ReadLine() {
  Require(OpenFor::Reading, "read");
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

std::string OpenedTextFile::Read(std::size_t count) {
  std::string bytes;
  ReadInto(bytes, count);
  return bytes;
}

void OpenedTextFile::ReadInto(std::string& bytes, std::size_t count) {
  Require(OpenFor::Reading, "read");
  std::size_t got = 0;
  while (got < count) {
    const std::size_t want = std::min(count - got, kChunk);
    // Grown only where it is too short: what it holds is read over, never cleared first.
    if (bytes.size() < got + want) bytes.resize(got + want);
    const std::size_t read = std::fread(&bytes[got], 1, want, file_);
    got += read;
    if (read < want) {
      if (std::ferror(file_)) Fail("read", Reason(errno));
      break;
    }
  }
  bytes.resize(got);
}

void OpenedTextFile::Rewind() {
  Require(OpenFor::Reading, "read");
  if (std::fseek(file_, 0, SEEK_SET) != 0) Fail("read", Reason(errno));
}

std::string OpenedTextFile::ReadAll() {
  return Read(static_cast<std::size_t>(-1));
}

void OpenedTextFile::WriteLine(std::string_view text) {
  Require(OpenFor::Writing, "write to");
  Write(text);
  Write("\r\n");
}

void OpenedTextFile::Write(std::string_view bytes) {
  if (replacement_) {
    try {
      replacement_->Write(bytes);
    } catch (const ReplaceError& error) {
      Fail("write to", error.what());
    }
  } else if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    Fail("write to", Reason(errno));
  }
}

void OpenedTextFile::Close() {
  if (replacement_) return CloseReplacing();
  if (!file_) return;
  std::FILE* file = std::exchange(file_, nullptr);
  // Buffered bytes reach the disk only here, so a written file's close can fail.
  if (std::fclose(file) != 0 && mode_ == OpenFor::Writing) Fail("close", Reason(errno));
}

// Whatever fails, the file keeps its old contents: the new version takes
// its place only once it is complete on the disk.
void OpenedTextFile::CloseReplacing() {
  const std::unique_ptr<FileReplacement> replacement = std::move(replacement_);
  try {
    replacement->Commit();
  } catch (const ReplaceError& error) {
    Fail(error.FailedStep() == ReplaceError::Step::Replace ? "replace" : "write to", error.what());
  }
}

}  // namespace linkhaul
