#pragma once
// Windows text mode, done here so that every platform reads and writes the
// same bytes: CR bytes of the input are dropped, a Ctrl-Z byte ends the
// input, and every LF written goes out as CR LF.
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class TextModeReader {
 public:
  explicit TextModeReader(ByteSource& source);

  // The next piece of text, empty at the end of the input. It stays valid
  // until the next call.
  std::string_view Next();

 private:
  ByteSource& source_;
  std::vector<char> buffer_;
  bool ended_ = false;
};

class TextModeWriter {
 public:
  explicit TextModeWriter(ByteSink& sink);

  void Put(char c) {
    if (c == '\n') {
      Append("\r\n", 2);
    } else {
      if (used_ == buffer_.size()) Flush();
      buffer_[used_++] = c;
    }
  }
  void Write(std::string_view text);
  // Writes text that holds no LF, so nothing needs translating.
  void WriteWithoutLineBreaks(const char* data, std::size_t size) {
    if (size <= buffer_.size() - used_) {
      std::memcpy(buffer_.data() + used_, data, size);
      used_ += size;
    } else {
      Append(data, size);
    }
  }
  // Hands everything written so far to the sink.
  void Flush();

 private:
  void Append(const char* data, std::size_t size);

  ByteSink& sink_;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

}  // namespace linkhaul
