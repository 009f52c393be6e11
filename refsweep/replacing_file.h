#pragma once
// Refsweep's output, written as the platform replaces a file: beside its
// target and moved over it only when complete, so that a failed run leaves
// the existing file as it was and an output that is also the input is read
// to its end before it is replaced. A target that is a link is followed; a
// device or pipe (/dev/null, NUL, a FIFO) is written directly.
#include <memory>
#include <string>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class FileReplacement;

class ReplacingFile : public ByteSink {
 public:
  // Creates the new file in the target's folder. Every failure, here and
  // later, throws linkhaul::Error naming the target and the reason.
  explicit ReplacingFile(std::string target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Without Commit the new file is removed and the target untouched.
  ~ReplacingFile() override;

  void Write(const char* data, std::size_t size) override;
  // Forces the output to the disk and moves it over the target.
  void Commit();

 private:
  std::string target_;  // as given, for messages
  std::unique_ptr<FileReplacement> replacement_;
};

}  // namespace linkhaul
