#pragma once
// The host's input and output: bytes in, bytes out, nothing more. The C++
// library's streams would bring their locale machinery (number, money and
// time formats the host never uses) into the statically linked program and
// nearly triple its size.
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace linkhaul::host {

class ByteReader {
 public:
  virtual ~ByteReader() = default;
  // Reads count bytes into data, fewer only when the input ends or fails.
  // Returns the number read.
  virtual std::size_t Read(char* data, std::size_t count) = 0;
};

// Writing does not fail loudly: when the browser has gone away there is no
// one left to tell.
class ByteWriter {
 public:
  virtual ~ByteWriter() = default;
  virtual void Write(std::string_view bytes) = 0;
  // Passes on what was written so far.
  virtual void Flush() = 0;
};

// An open C file: standard input for a browser's message (in binary mode,
// see platform/host_process.h).
class FileReader final : public ByteReader {
 public:
  explicit FileReader(std::FILE* file) : file_(file) {}
  std::size_t Read(char* data, std::size_t count) override { return std::fread(data, 1, count, file_); }

 private:
  std::FILE* file_;
};

// An open C file: standard output for the answer, standard error for --install's complaints.
class FileWriter final : public ByteWriter {
 public:
  explicit FileWriter(std::FILE* file) : file_(file) {}
  void Write(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), file_); }
  void Flush() override { std::fflush(file_); }

 private:
  std::FILE* file_;
};

}  // namespace linkhaul::host
