/*
 * Creates page files under random names and deletes them by age, reaching the disk and the clock
 * through HostServices. The name pattern ties the two together: IsPageFileName must accept what
 * NewPageFileName makes, because the cleanup passes over any name it rejects.
 */
#include "native_host/page_files.h"

#include <cstdint>
#include <random>

#include "base/ascii.h"
#include "base/error.h"

namespace linkhaul::host {
namespace {

// Shared by making and recognizing names: after a change here, files named the old way would no
// longer be cleaned up.
constexpr std::string_view kPrefix = "page-";
constexpr std::string_view kSuffix = ".html";
constexpr std::size_t kDigits = 16;
// With 64 random bits a clash is all but impossible; a few tries cover it.
constexpr int kNameTries = 8;

// Only the lower-case digits NewPageFileName writes: a name in capitals is
// none of the host's.
bool IsLowerHexDigit(char c) { return IsAsciiDigit(c) || (c >= 'a' && c <= 'f'); }

std::string NewPageFileName() {
  // Seeded once per process, with one random_device value in each half. Later calls continue the
  // sequence, so a retry gets another name.
  static std::mt19937_64 random{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^ std::random_device{}()};
  static constexpr char kHex[] = "0123456789abcdef";
  std::uint64_t number = random();
  std::string digits(kDigits, '0');
  for (char& digit : digits) {
    // Takes the lowest four bits first: a number ending in 0x2F gives digits that begin "f2".
    digit = kHex[number & 0xF];
    number >>= 4;
  }
  return std::string(kPrefix) + digits + std::string(kSuffix);
}

}  // namespace

bool IsPageFileName(std::string_view name) {
  // The length is tested first so that the substr calls below stay within the name.
  if (name.size() != kPrefix.size() + kDigits + kSuffix.size()) return false;
  if (name.substr(0, kPrefix.size()) != kPrefix || name.substr(kPrefix.size() + kDigits) != kSuffix) return false;
  for (const char c : name.substr(kPrefix.size(), kDigits)) {
    if (!IsLowerHexDigit(c)) return false;
  }
  return true;
}

std::string SavePageFile(HostServices& services, const std::string& folder, std::string_view html) {
  std::string bytes = "\xEF\xBB\xBF";
  bytes.append(html);
  for (int i = 0; i < kNameTries; ++i) {
    const std::string path = PathInFolder(folder, NewPageFileName());
    // An existing file is not overwritten: false leads to another name.
    if (services.CreateNewFile(path, bytes)) return path;
  }
  throw Error("Cannot find a free name for the page in \"" + folder + "\"");
}

void RemoveOldPageFiles(HostServices& services, const std::string& folder) {
  const auto oldest = services.Now() - kPageFileLifetime;
  for (const FolderFile& file : services.ListFiles(folder)) {
    // A file exactly at the limit stays, as does one dated in the future.
    if (IsPageFileName(file.name) && file.modified < oldest) services.RemoveFile(PathInFolder(folder, file.name));
  }
}

}  // namespace linkhaul::host
