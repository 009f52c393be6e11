#pragma once
// Text file services: every file access of Linkhaul goes through these.
// 8-bit text, no translation of the bytes read; lines written end in CR LF.
// Every failure throws linkhaul::Error naming the operation, the path and the
// system's reason. Streams close themselves when they go out of scope.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace linkhaul {

class FileReplacement;

enum class IoMode { ForReading = 1, ForWriting = 2 };

// True only when a regular file exists at path; folders and errors give false.
bool FileExists(const std::string& path) noexcept;

class TextStream {
 public:
  TextStream(std::string path, std::FILE* file, IoMode mode);
  // A writer of a new version of the file, which takes the old one's place
  // when Close succeeds; dropped without Close it is removed.
  TextStream(std::string path, std::unique_ptr<FileReplacement> replacement);
  TextStream(TextStream&&) noexcept;
  TextStream& operator=(TextStream&&) noexcept;
  ~TextStream();

  bool AtEndOfStream();
  // The next line without its ending; CR LF, LF and a lone CR all end a line.
  std::string ReadLine();
  // The next bytes, at most count.
  std::string Read(std::size_t count);
  std::string ReadAll();
  void WriteLine(std::string_view text);
  void Close();

 private:
  int Peek();
  // Throws unless the stream is open in the mode that the operation needs.
  void Require(IoMode mode, const char* operation) const;
  [[noreturn]] void Fail(const char* operation, const std::string& reason) const;

  void Write(std::string_view bytes);
  void CloseReplacing();
  void Drop() noexcept;

  std::string path_;
  std::FILE* file_ = nullptr;
  std::unique_ptr<FileReplacement> replacement_;  // instead of file_ when writing anew
  IoMode mode_;
};

class TextFile {
 public:
  const std::string& Path() const { return path_; }
  std::uint64_t Size() const;
  // ForWriting empties the file first; the file is never created.
  TextStream OpenAsTextStream(IoMode mode) const;
  // For writing the file anew, all or nothing. Fails at once, the file
  // untouched, when the file cannot be opened for writing (read-only,
  // locked, a folder). The lines go to a temporary file beside it, which
  // takes its place when Close succeeds; a failed Close, or a stream dropped
  // without Close, leaves the file as it was. Where the folder takes no new
  // file, the file itself is emptied and written, as ForWriting does.
  TextStream OpenReplacing() const;

 private:
  friend TextFile GetFile(const std::string& path);
  explicit TextFile(std::string path) : path_(std::move(path)) {}
  std::string path_;
};

// The file at path; throws when no file exists there. Never creates one.
TextFile GetFile(const std::string& path);

}  // namespace linkhaul
