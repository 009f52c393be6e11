#pragma once
// Text file services: every file access of Linkhaul goes through these.
// 8-bit text, no translation of the bytes read; lines written end in CR LF.
// Every failure throws linkhaul::Error naming the operation, the path and the
// system's reason. Opened files close themselves when they go out of scope.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_calls.h"

namespace linkhaul {

class FileReplacement;

enum class OpenFor { Reading, Writing };

// True only when a regular file exists at path; folders and errors give false.
bool FileExists(const std::string& path) noexcept;

class OpenedTextFile {
 public:
  // A writer of the file, through the library's stream.
  OpenedTextFile(std::string path, std::FILE* file);
  // A reader of the file.
  OpenedTextFile(std::string path, ReadingFile file);
  // A writer of a new version of the file, which takes the old one's place
  // when Close succeeds; dropped without Close it is removed.
  OpenedTextFile(std::string path, std::unique_ptr<FileReplacement> replacement);
  OpenedTextFile(OpenedTextFile&&) noexcept;
  OpenedTextFile& operator=(OpenedTextFile&&) noexcept;
  ~OpenedTextFile();

  bool AtEnd();
  // The next line without its ending; CR LF, LF and a lone CR all end a line.
  std::string ReadLine();
  // The next bytes, at most count.
  std::string Read(std::size_t count);
  // The same into bytes, in place of what it held; its storage is reused,
  // so a file read chunk by chunk is neither allocated for nor cleared per chunk.
  void ReadInto(std::string& bytes, std::size_t count);
  // The same into room for count bytes, which need not be cleared first;
  // gives how many were read. Fewer than count only at the end of the file.
  std::size_t ReadInto(char* room, std::size_t count);
  std::string ReadAll();
  // Back to the first byte, to read the file again.
  void Rewind();
  void WriteLine(std::string_view text);
  void Close();

 private:
  int Peek();
  // Room for all that the file held when opened from here on, or a chunk more.
  std::size_t NextReadSize() const;
  // The size the file had when opened is read, to its last byte.
  bool AtKnownEnd() const;
  // Reads into the line buffer when it is used up; false at the end.
  bool FillLineBuffer();
  // Throws unless the file is open in the way that the operation needs.
  void Require(OpenFor mode, const char* operation) const;
  [[noreturn]] void Fail(const char* operation, const std::string& reason) const;

  void Write(std::string_view bytes);
  void CloseReplacing();
  void Drop() noexcept;

  std::string path_;
  std::FILE* file_ = nullptr;  // when writing
  std::unique_ptr<FileReplacement> replacement_;  // instead of file_ when writing anew
  ReadingFile reading_;  // when reading
  std::uint64_t position_ = 0;  // in reading_
  // Lines are read through a buffer of their own, the rest straight into
  // the caller's string; bytes the buffer holds go first.
  std::string lineBuffer_;
  std::size_t lineAt_ = 0;
  OpenFor mode_;
};

class TextFile {
 public:
  const std::string& Path() const { return path_; }
  std::uint64_t Size() const;
  // Opened for writing, the file is emptied first; the file is never created.
  OpenedTextFile Open(OpenFor mode) const;
  // For writing the file anew, all or nothing. Fails at once, the file
  // untouched, when the file cannot be opened for writing (read-only,
  // locked, a folder). The lines go to a temporary file beside it, which
  // takes its place when Close succeeds; a failed Close, or an opened file dropped
  // without Close, leaves the file as it was. Where the folder takes no new
  // file, the file itself is emptied and written, as opening it for writing does.
  OpenedTextFile OpenReplacing() const;

 private:
  friend TextFile ExistingFile(const std::string& path);
  explicit TextFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The file at path; throws when no file exists there. Never creates one.
TextFile ExistingFile(const std::string& path);

// The regular file at path, opened for reading, when there is one, as
// FileExists says; the path is looked up once. Throws when there is one
// that cannot be opened.
std::optional<OpenedTextFile> OpenIfExists(const std::string& path);

}  // namespace linkhaul
