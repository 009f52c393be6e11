#pragma once
// An output file written beside its target and moved over it only when
// complete, so that a failed run leaves the existing file as it was and an
// output that is also the input is read to its end before it is replaced.
// A target that is a link is followed: the file it names is replaced and the
// link kept. A device or pipe (/dev/null, NUL, a FIFO) has nothing to keep
// and cannot be replaced: it is written directly.
#include <memory>
#include <string>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class ReplacingFile : public ByteSink {
 public:
  // Creates the temporary file in the target's folder. Every failure, here
  // and later, throws linkhaul::Error naming the target and the reason.
  explicit ReplacingFile(std::string target);
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;
  // Without Commit the temporary file is removed and the target untouched.
  ~ReplacingFile() override;

  void Write(const char* data, std::size_t size) override;
  // Closes the temporary file and moves it over the target.
  void Commit();

 private:
  class Handle;  // the platform's open file
  std::string target_;       // as given, for messages
  std::string destination_;  // the file that Commit replaces
  std::string temporary_;    // empty when writing directly
  std::unique_ptr<Handle> handle_;
};

}  // namespace linkhaul
