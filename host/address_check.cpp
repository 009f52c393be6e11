/*
 * Checks only the form of an address, reading its scheme up to the first character that cannot
 * belong to one.
 */
#include "host/address_check.h"

#include <cstddef>
#include <string>

namespace linkhaul::host {
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Plain ASCII ranges, so neither the locale nor a negative char changes the answer.
bool IsSchemeChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'; }

std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

bool NeedsAuthority(std::string_view scheme) {
  const std::string lowered = Lowered(scheme);
  return lowered == "http" || lowered == "https" || lowered == "ftp" || lowered == "file";
}

}  // namespace

bool IsAbsoluteAddress(std::string_view address) {
  if (address.empty() || !IsLetter(address[0])) return false;
  std::size_t colon = 1;
  while (colon < address.size() && IsSchemeChar(address[colon])) ++colon;
  if (colon >= address.size() || address[colon] != ':') return false;
  const std::string_view scheme = address.substr(0, colon);
  // The colon is inside the address, so substr cannot throw; "http:/" yields just "/" and fails,
  // while "mailto:x" passes without slashes.
  return !NeedsAuthority(scheme) || address.substr(colon + 1, 2) == "//";
}

}  // namespace linkhaul::host
