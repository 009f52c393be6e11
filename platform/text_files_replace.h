#pragma once
// Writing a file anew beside it and moving the result into its place, so
// that the file is never seen half-written.
#include <cstdio>
#include <string>

namespace linkhaul {

// The file that a new version of path replaces: the file a link at path
// names, otherwise path itself.
std::string ReplacedFile(const std::string& path);

// A new, empty file beside destination, open for writing, and its name in
// temporary; nullptr when the folder takes no new file.
std::FILE* CreateFileBeside(const std::string& destination, std::string& temporary);

// Writes what the stream holds through to the disk; false, with errno set,
// when that fails.
bool FlushToDisk(std::FILE* file);

// Moves temporary over destination in one step, giving it destination's
// permissions (POSIX) or attributes (Windows). On failure removes temporary
// and returns the system's reason; empty on success.
std::string MoveFileOver(const std::string& temporary, const std::string& destination);

}  // namespace linkhaul
