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

// Room a string grows by, for Read and ReadAll, past the file's size when
// opened (the file may have grown since).
constexpr std::size_t kChunk = 64 * 1024;

// Bytes read at a time for ReadLine.
constexpr std::size_t kLineBuffer = 16 * 1024;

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

ReadingFile OpenForReading(const std::string& path) {
  ReadingFile file = OpenRegularFile(path);
  if (!file.IsOpen()) ThrowFileError("open", path, " for reading: " + Reason(errno));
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
  ReadingFile file;
  try {
    file = OpenRegularFile(path);
  } catch (...) {
    return std::nullopt;  // a path the system could not even be given, as FileExists says
  }
  if (file.IsOpen()) return OpenedTextFile(path, std::move(file));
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
  if (mode == OpenFor::Writing) return OpenedTextFile(path_, OpenForWriting(path_, true));
  return OpenedTextFile(path_, OpenForReading(path_));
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

OpenedTextFile::OpenedTextFile(std::string path, std::FILE* file)
    : path_(std::move(path)), file_(file), mode_(OpenFor::Writing) {}

OpenedTextFile::OpenedTextFile(std::string path, ReadingFile file)
    : path_(std::move(path)), reading_(std::move(file)), mode_(OpenFor::Reading) {}

OpenedTextFile::OpenedTextFile(std::string path, std::unique_ptr<FileReplacement> replacement)
    : path_(std::move(path)), replacement_(std::move(replacement)), mode_(OpenFor::Writing) {}

OpenedTextFile::OpenedTextFile(OpenedTextFile&& other) noexcept
    : path_(std::move(other.path_)),
      file_(std::exchange(other.file_, nullptr)),
      replacement_(std::move(other.replacement_)),
      reading_(std::move(other.reading_)),
      position_(other.position_),
      lineBuffer_(std::move(other.lineBuffer_)),
      lineAt_(other.lineAt_),
      mode_(other.mode_) {}

OpenedTextFile& OpenedTextFile::operator=(OpenedTextFile&& other) noexcept {
  if (this != &other) {
    Drop();
    path_ = std::move(other.path_);
    file_ = std::exchange(other.file_, nullptr);
    replacement_ = std::move(other.replacement_);
    reading_ = std::move(other.reading_);
    position_ = other.position_;
    lineBuffer_ = std::move(other.lineBuffer_);
    lineAt_ = other.lineAt_;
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
  reading_.Close();
}

void OpenedTextFile::Fail(const char* operation, const std::string& reason) const {
  ThrowFileError(operation, path_, ": " + reason);
}

void OpenedTextFile::Require(OpenFor mode, const char* operation) const {
  if (!file_ && !replacement_ && !reading_.IsOpen()) Fail(operation, "the stream is closed");
  if (mode_ != mode) {
    Fail(operation, mode_ == OpenFor::Reading ? "the file is open for reading" : "the file is open for writing");
  }
}

bool OpenedTextFile::FillLineBuffer() {
  if (lineAt_ < lineBuffer_.size()) return true;
  lineBuffer_.resize(kLineBuffer);
  const long long got = reading_.Read(lineBuffer_.data(), lineBuffer_.size());
  if (got < 0) Fail("read", Reason(errno));
  lineBuffer_.resize(static_cast<std::size_t>(got));
  lineAt_ = 0;
  position_ += static_cast<std::uint64_t>(got);
  return got > 0;
}

int OpenedTextFile::Peek() {
  return FillLineBuffer() ? static_cast<unsigned char>(lineBuffer_[lineAt_]) : EOF;
}

bool OpenedTextFile::AtEnd() {
  Require(OpenFor::Reading, "read");
  return Peek() == EOF;
}

std::string OpenedTextFile::ReadLine() {
  Require(OpenFor::Reading, "read");
  if (Peek() == EOF) Fail("read", "Input past end of file");
  std::string line;
  while (FillLineBuffer()) {
    const std::size_t stop = lineBuffer_.find_first_of("\r\n", lineAt_);
    const std::size_t until = stop == std::string::npos ? lineBuffer_.size() : stop;
    line.append(lineBuffer_, lineAt_, until - lineAt_);
    lineAt_ = until;
    if (stop == std::string::npos) continue;
    ++lineAt_;
    if (lineBuffer_[stop] == '\r' && Peek() == '\n') ++lineAt_;
    return line;
  }
  return line;
}

std::string OpenedTextFile::Read(std::size_t count) {
  std::string bytes;
  ReadInto(bytes, count);
  return bytes;
}

void OpenedTextFile::ReadInto(std::string& bytes, std::size_t count) {
  std::size_t got = 0;
  for (;;) {
    // Grown only where it is too short: what it holds is read over, never
    // cleared first; and no further than the file, as growing zeroes it.
    const std::size_t room = std::min(count - got, NextReadSize());
    if (bytes.size() < got + room) bytes.resize(got + room);
    const std::size_t read = ReadInto(&bytes[got], room);
    got += read;
    if (read < room || got == count || AtKnownEnd()) break;
  }
  bytes.resize(got);
}

std::size_t OpenedTextFile::ReadInto(char* room, std::size_t count) {
  Require(OpenFor::Reading, "read");
  // What the line buffer still holds comes first.
  std::size_t got = std::min(count, lineBuffer_.size() - lineAt_);
  lineBuffer_.copy(room, got, lineAt_);
  lineAt_ += got;
  while (got < count) {
    const std::size_t want = count - got;
    const bool sizeLeft = reading_.Size() > position_;
    const long long read = reading_.Read(room + got, want);
    if (read < 0) Fail("read", Reason(errno));
    got += static_cast<std::size_t>(read);
    position_ += static_cast<std::uint64_t>(read);
    // Reaching the size the file had when opened, by a short read or by
    // the read of all that was left, is its end: no further call to hear
    // that nothing follows.
    const bool reachedSize = position_ >= reading_.Size();
    if (read == 0 || (reachedSize && (sizeLeft || static_cast<std::size_t>(read) < want))) break;
  }
  return got;
}

std::size_t OpenedTextFile::NextReadSize() const {
  const std::uint64_t buffered = lineBuffer_.size() - lineAt_;
  const std::uint64_t rest = reading_.Size() > position_ ? reading_.Size() - position_ : 0;
  return static_cast<std::size_t>(std::min<std::uint64_t>(buffered + (rest > 0 ? rest : kChunk), SIZE_MAX));
}

bool OpenedTextFile::AtKnownEnd() const { return lineAt_ == lineBuffer_.size() && position_ >= reading_.Size(); }

void OpenedTextFile::Rewind() {
  Require(OpenFor::Reading, "read");
  if (!reading_.Rewind()) Fail("read", Reason(errno));
  position_ = 0;
  lineBuffer_.clear();
  lineAt_ = 0;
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
  reading_.Close();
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
