/*
 * Stands in for the host's byte streams with plain strings: StringReader hands out its string
 * piece by piece, and StringWriter collects what is written for a test to inspect.
 */
#pragma once
// The host's input and output in memory.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "native_host/byte_stream.h"

namespace linkhaul::host::testing {

class StringReader final : public ByteReader {
 public:
  explicit StringReader(std::string bytes) : bytes_(std::move(bytes)) {}
  std::size_t Read(char* data, std::size_t count) override {
    // read_ never passes the end, so the subtraction cannot wrap. Five bytes read three at a time
    // give 3, 2, then 0.
    const std::size_t got = std::min(count, bytes_.size() - read_);
    std::memcpy(data, bytes_.data() + read_, got);
    read_ += got;
    return got;
  }
  // What has not been read yet.
  std::string_view Rest() const { return std::string_view(bytes_).substr(read_); }

 private:
  std::string bytes_;
  std::size_t read_ = 0;
};

class StringWriter final : public ByteWriter {
 public:
  void Write(std::string_view bytes) override { bytes_.append(bytes); }
  void Flush() override {}
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

}  // namespace linkhaul::host::testing
