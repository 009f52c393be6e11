/*
 * Recognises the answer to the JDownloader check and writes the form that adds links. The links
 * are joined into one text before encoding, so their line breaks travel as %0D%0A inside a single
 * field.
 */
#include "handoff/click_and_load.h"

#include "base/ascii.h"

namespace linkhaul {

bool IsClickAndLoadCheckAnswer(std::string_view body) { return body.find("jdownloader=true") != std::string_view::npos; }

std::string FormEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    // Unsigned, because a negative char would index before kHex; the byte E9 gives E and 9,
    // written %E9.
    const auto byte = static_cast<unsigned char>(c);
    if (IsAsciiAlphanumeric(c) || c == '*' || c == '-' || c == '.' || c == '_') {
      out += c;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string ClickAndLoadAddForm(const std::vector<std::string_view>& urls, std::string_view source) {
  std::string lines;
  for (const std::string_view url : urls) {
    if (!lines.empty()) lines += "\r\n";
    lines += url;
  }
  return "urls=" + FormEncode(lines) + "&source=" + FormEncode(source);
}

}  // namespace linkhaul
