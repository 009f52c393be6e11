#pragma once
// The file operations of the native messaging host: its folder under the
// user's temporary folder, new files there, and the files' ages. Paths are
// UTF-8 on every system.
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace linkhaul::host {

struct FolderFile {
  std::string name;  // without the folder
  std::chrono::system_clock::time_point modified;
};

// The user's temporary folder (TMP or TEMP on Windows, TMPDIR or /tmp
// elsewhere), without a trailing separator. Throws linkhaul::Error.
std::string UserTempFolder();

// name inside folder, with the system's separator.
std::string PathInFolder(const std::string& folder, const std::string& name);

// The folder part of a file's path (up to its last separator).
std::string FolderOfPath(const std::string& path);

// Creates folder (its parent must exist); one that exists already is fine.
// Throws linkhaul::Error.
void CreateFolder(const std::string& folder);

// Writes bytes into a file that did not exist; false, with nothing written,
// when a file of that name exists. Throws linkhaul::Error on other failures,
// removing what it had begun to write.
bool CreateNewFile(const std::string& path, std::string_view bytes);

// The plain files directly in folder; none when it cannot be read.
std::vector<FolderFile> ListFolderFiles(const std::string& folder);

// Removes the file; false when that failed (it is in use, say).
bool RemoveFile(const std::string& path) noexcept;

}  // namespace linkhaul::host
