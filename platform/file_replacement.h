#pragma once
// Writing a file anew so that it is never seen half-written: the bytes go to
// a new file beside it, are forced to the disk, and that file then takes the
// old one's place in one step, with the old one's permissions and owner
// (POSIX) or marks (Windows). A path that is a link is followed: the file it
// names is replaced and the link kept. A device or pipe (NUL, /dev/null, a
// FIFO) has no contents to keep and cannot be replaced: it is written
// directly.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace linkhaul {

// A replacement that failed: the step, and the system's words as message.
class ReplaceError : public Error {
 public:
  enum class Step {
    Create,   // no new file could be made beside the old one (or the device not opened)
    Write,    // the bytes did not reach the disk
    Replace,  // the new file could not take the old one's place
  };
  ReplaceError(Step step, const std::string& reason) : Error(reason), step_(step) {}
  Step FailedStep() const { return step_; }

 private:
  Step step_;
};

class FileReplacement {
 public:
  // Starts the new version of path. Throws ReplaceError(Create).
  explicit FileReplacement(const std::string& path);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  // Without Commit the new file is removed and path stays as it was.
  ~FileReplacement();

  // Throws ReplaceError(Write).
  void Write(std::string_view bytes);
  // Forces everything written to the disk and puts the new file in path's
  // place. Throws ReplaceError(Write or Replace); path then stays as it was
  // and the new file is gone.
  void Commit();

 private:
  class Handle;  // the platform's open file
  void Flush();
  // Closes the file and removes the new one, leaving path as it was.
  void Discard() noexcept;
  // The platform's write of every byte given. Throws ReplaceError(Write).
  void WriteThrough(const char* data, std::size_t size);

  std::string destination_;  // the file replaced: path, or the file its link names
  std::string temporary_;    // empty when writing directly
  std::unique_ptr<Handle> handle_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace linkhaul
