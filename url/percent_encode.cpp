#include "url/percent_encode.h"

#include "base/ascii.h"
#include "base/ascii_run.h"
#include "base/copy_bytes.h"
#include "url/plain_run.h"
#include "url/url.h"

namespace linkhaul::url_internal {
namespace {

constexpr bool NoSetEncodesAPlainChar() {
  for (int c = 0; c < 256; ++c) {
    if (IsPlainAddressChar(static_cast<char>(c)) && detail::kSets[static_cast<std::size_t>(c)] != 0) return false;
  }
  return true;
}
static_assert(NoSetEncodesAPlainChar(), "FindStop passes over plain characters unlooked at");

// The bytes a page's encoder gave for characters outside ASCII. A character
// the encoding lacks came back as "&#N;", which the query carries as
// "%26%23N%3B": the "#" must not begin a fragment when the address is read
// again.
void AppendEncodedRun(std::string& out, std::string_view bytes, EncodeSet set) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (bytes[i] == '&' && i + 2 < bytes.size() && bytes[i + 1] == '#' && IsAsciiDigit(bytes[i + 2])) {
      std::size_t end = i + 2;
      while (end < bytes.size() && IsAsciiDigit(bytes[end])) ++end;
      if (end < bytes.size() && bytes[end] == ';') {
        out += "%26%23";
        out.append(bytes.substr(i + 2, end - i - 2));
        out += "%3B";
        i = end + 1;
        continue;
      }
    }
    if (InEncodeSet(static_cast<unsigned char>(bytes[i]), set)) {
      AppendPercentEncodedBytes(out, bytes.substr(i, 1));
    } else {
      out.push_back(bytes[i]);
    }
    ++i;
  }
}

}  // namespace

namespace {

// Writes every byte of bytes percent-encoded from to on; gives the end.
char* WriteEncodedBytes(char* to, std::string_view bytes) {
  for (const char c : bytes) to = WritePercentByte(to, static_cast<unsigned char>(c));
  return to;
}

}  // namespace

void AppendPercentEncodedBytes(std::string& out, std::string_view bytes) {
  const std::size_t start = out.size();
  out.resize(start + 3 * bytes.size());
  WriteEncodedBytes(out.data() + start, bytes);
}

void AppendPercentEncoded(std::string& out, std::string_view text, EncodeSet set, std::size_t from) {
  // Runs of bytes that stay as they are go in at once: most parts have none
  // to encode.
  const auto encoded = [set](char c) { return InEncodeSet(static_cast<unsigned char>(c), set); };
  // A byte to encode known to stand at from is not looked for.
  std::size_t i = from < text.size() && encoded(text[from]) ? from : FindStop(text, from, encoded);
  if (i == text.size()) {
    out.append(text);
    return;
  }
  // The rest of a short part is written in place, out grown once to the
  // most it may take (which fills it) and cut to what it took; a long one's
  // runs are appended one by one rather than fill three times its size.
  constexpr std::size_t kInPlaceMost = 256;
  const std::size_t start = out.size();
  if (text.size() - i <= kInPlaceMost) {
    out.resize(start + i + 3 * (text.size() - i));
    char* const end = WritePercentEncoded(CopyBytes(out.data() + start, text.substr(0, i)), text.substr(i), set);
    out.resize(static_cast<std::size_t>(end - out.data()));
    return;
  }
  out.append(text.substr(0, i));
  while (i < text.size()) {
    std::size_t runEnd = i + 1;
    while (runEnd < text.size() && encoded(text[runEnd])) ++runEnd;
    AppendPercentEncodedBytes(out, text.substr(i, runEnd - i));
    i = FindStop(text, runEnd, encoded);
    out.append(text.substr(runEnd, i - runEnd));
  }
}

void AppendQuery(std::string& out, std::string_view text, EncodeSet set, const QueryEncoder* encoder) {
  if (encoder == nullptr) {
    AppendPercentEncoded(out, text, set);
    return;
  }
  // ASCII reads the same in every encoding a page may declare, so only the
  // runs beyond it go through the encoder. Most queries are ASCII alone.
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t asciiEnd = AsciiRunEnd(text.data(), i, text.size());
    if (asciiEnd > i) AppendPercentEncoded(out, text.substr(i, asciiEnd - i), set);
    std::size_t end = asciiEnd;
    while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
    if (end > asciiEnd) AppendEncodedRun(out, encoder->Encode(text.substr(asciiEnd, end - asciiEnd)), set);
    i = end;
  }
}

std::string PercentDecode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() && HexDigitValue(text[i + 1]) >= 0 && HexDigitValue(text[i + 2]) >= 0) {
      out.push_back(static_cast<char>(HexDigitValue(text[i + 1]) * 16 + HexDigitValue(text[i + 2])));
      i += 2;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

}  // namespace linkhaul::url_internal
