#pragma once
// In-memory ends for the rewrite: a source that hands out its text in
// pieces of a chosen size, so matches can be cut at any point, and a sink
// that collects everything.
#include <algorithm>
#include <cstring>
#include <string>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class StringSource : public ByteSource {
 public:
  explicit StringSource(std::string text, std::size_t piece = std::string::npos)
      : text_(std::move(text)), piece_(piece) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    const std::size_t n = std::min({size, piece_, text_.size() - at_});
    std::memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

class StringSink : public ByteSink {
 public:
  void Write(const char* data, std::size_t size) override { text.append(data, size); }
  std::string text;
};

}  // namespace linkhaul
