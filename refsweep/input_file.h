#pragma once
// The input file, read in blocks as raw bytes (text mode is applied above).
#include <cstdio>
#include <memory>
#include <string>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class InputFile : public ByteSource {
 public:
  // Throws linkhaul::Error naming the path and the reason when the file
  // cannot be opened.
  explicit InputFile(std::string path);

  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  struct Closer {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::string path_;
  std::unique_ptr<std::FILE, Closer> file_;
};

}  // namespace linkhaul
