// Reading a page's bytes never fails and does not depend on how they come
// in: the encoding is sniffed from the page (or picked by the input), and
// the text decoded whole equals the text decoded in chunks of any size,
// appended or handed on in place. The text is well-formed UTF-8 and at most
// three bytes per byte read (plus one U+FFFD), and writing it back in the
// encoding does not fail either.
#include <string>

#include "fuzz_input.h"
#include "encoding/encoding_sniff.h"
#include "encoding/text_decoder.h"
#include "encoding/text_encoder.h"
#include "base/utf8.h"
#include "base/utf8_sequence.h"
#include "support/utf8_by_bytes.h"

using namespace linkhaul;

namespace {

constexpr int kEncodings = static_cast<int>(Encoding::kXUserDefined) + 1;

bool IsWellFormed(const std::string& text) {
  const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    if (bytes[i] < 0x80) {
      ++i;
      continue;
    }
    const Utf8Sequence sequence = InspectUtf8(bytes + i, text.size() - i);
    if (sequence.kind != Utf8Sequence::kValid) return false;
    i += sequence.length;
  }
  return true;
}

void CheckEncoding(Encoding encoding, std::string_view page, std::size_t chunk) {
  const std::string whole = TextDecoder(encoding).Decode(page, true);
  TextDecoder chunked(encoding);
  std::string pieces;
  for (std::size_t at = 0; at < page.size(); at += chunk) {
    chunked.Decode(page.substr(at, chunk), at + chunk >= page.size(), pieces);
  }
  if (page.empty()) chunked.Decode({}, true, pieces);
  // Handed on in place, chunk by chunk, the text is the same.
  TextDecoder inPlace(encoding);
  std::string viewed;
  std::string scratch;
  for (std::size_t at = 0; at == 0 || at < page.size(); at += chunk) {
    const TextDecoder::Pieces text = inPlace.DecodeInPlace(page.substr(at, chunk), at + chunk >= page.size(), scratch);
    viewed.append(text.first);
    viewed.append(text.second);
  }
  const std::string name(EncodingName(encoding));
  if (whole != pieces) fuzz::PropertyFailed(name + ": chunks of " + std::to_string(chunk) + " changed the text");
  if (whole != viewed) fuzz::PropertyFailed(name + ": text handed on in place differs");
  if (!IsWellFormed(whole)) fuzz::PropertyFailed(name + ": text is not UTF-8");
  if (encoding == Encoding::kUtf8 && whole != test::ReadUtf8ByteByByte(page)) {
    fuzz::PropertyFailed("UTF-8: read otherwise than byte by byte");
  }
  if (whole.size() > 3 * page.size() + 3) fuzz::PropertyFailed(name + ": text grew beyond bounds");
  TextEncoder(encoding).Encode(whole);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t chunk = 1 + data[0] % 64;
  const auto picked = static_cast<Encoding>(data[1] % kEncodings);
  const std::string_view page = fuzz::AsText(data + 2, size - 2);

  const SniffedEncoding sniffed = SniffEncoding(page.substr(0, kPrescanBytes), picked);
  if (sniffed.bomLength > page.size()) fuzz::PropertyFailed("byte order mark longer than the page");
  CheckEncoding(sniffed.encoding, page.substr(sniffed.bomLength), chunk);
  if (picked != sniffed.encoding) CheckEncoding(picked, page, chunk);
  return 0;
}
