#pragma once
// The C library's file calls for UTF-8 paths: on Windows through the wide
// calls, so that a file of any name can be opened; elsewhere the calls
// themselves. A failure leaves errno set, as the calls do.
#include <cstdint>
#include <cstdio>
#include <string>

namespace linkhaul {

struct PathStatus {
  bool isRegularFile = false;
  bool isFolder = false;
  std::uint64_t size = 0;
};

// What is at path; false, with errno set, when nothing is there or the
// system cannot say.
bool StatPath(const std::string& path, PathStatus& status);

// std::fopen for a UTF-8 path.
std::FILE* OpenPath(const std::string& path, const char* mode);

// The regular file at path opened for reading in binary mode, the path
// looked up once (a look-up costs as much as reading a small page).
// nullptr, with errno set, when it cannot be opened or is no regular file
// (a folder, a device, a pipe).
std::FILE* OpenRegularFile(const std::string& path);

// An existing file opened for writing in binary mode, never created:
// emptied when empty is set, otherwise left as it is (and a pipe is not
// waited for). nullptr, with errno set, when it cannot be opened.
std::FILE* OpenExistingForWriting(const std::string& path, bool empty);

// path with the current folder in front when it is relative; as it is when
// it is absolute or the system cannot say.
std::string AbsolutePath(const std::string& path);

}  // namespace linkhaul
