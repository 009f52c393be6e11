#pragma once
// Where Refsweep's bytes come from and go to: files in the program, strings
// in the tests.
#include <cstddef>

namespace linkhaul {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Fills buffer with up to size bytes; 0 only at the end of the input.
  virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  virtual void Write(const char* data, std::size_t size) = 0;
};

}  // namespace linkhaul
