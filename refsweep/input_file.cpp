/*
 * Reads the input file through the C library in binary mode, and turns a failed open or read into
 * an Error with the path and the system's reason.
 */
#include "refsweep/input_file.h"

#include <cerrno>
#include <cstring>

#include "base/error.h"
#include "platform/file_calls.h"

namespace linkhaul {
namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw Error(std::string(what) + " input '" + path + "': " + std::strerror(error));
}

}  // namespace

InputFile::InputFile(std::string path) : path_(std::move(path)), file_(OpenPath(path_, "rb")) {
  if (!file_) Fail("cannot open", path_, errno);
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  // A count of zero without an error means the end.
  const std::size_t got = std::fread(buffer, 1, size, file_.get());
  // A folder opens on some systems and fails only here.
  if (got == 0 && std::ferror(file_.get())) Fail("cannot read", path_, errno);
  return got;
}

}  // namespace linkhaul
