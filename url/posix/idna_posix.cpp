#include <idn2.h>

#include <cstdlib>
#include <memory>

#include "url/idna.h"

namespace linkhaul {

std::optional<std::string> DomainToAscii(std::string_view utf8Domain, bool beStrict) {
  // A NUL would cut the text short; no valid domain holds one.
  if (utf8Domain.find('\0') != std::string_view::npos) return std::nullopt;
  const std::string input(utf8Domain);
  int flags = IDN2_NFC_INPUT | IDN2_NONTRANSITIONAL;
  if (beStrict) flags |= IDN2_USE_STD3_ASCII_RULES;
  char* output = nullptr;
  if (idn2_to_ascii_8z(input.c_str(), &output, flags) != IDN2_OK) return std::nullopt;
  const std::unique_ptr<char, decltype(&idn2_free)> owned(output, &idn2_free);
  return std::string(output);
}

}  // namespace linkhaul
