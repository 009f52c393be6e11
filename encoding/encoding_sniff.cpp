#include "encoding/encoding_sniff.h"

#include <string>
#include <utility>

#include "base/ascii.h"
#include "base/byte_scan.h"
#include "encoding/encoding_labels.h"

// The scan follows the HTML standard's prescan step by step: it reads
// markup-like bytes only as far as needed to find <meta> elements, and
// running out of bytes anywhere ends it without a result.

namespace linkhaul {
namespace {

bool StartsWith(std::string_view text, std::size_t at, std::string_view prefix) {
  return text.size() - at >= prefix.size() && text.compare(at, prefix.size(), prefix) == 0;
}

// A declared encoding as the prescan takes it.
Encoding AsDeclared(Encoding encoding) {
  if (encoding == Encoding::kUtf16Be || encoding == Encoding::kUtf16Le) return Encoding::kUtf8;
  if (encoding == Encoding::kXUserDefined) return Encoding::kWindows1252;
  return encoding;
}

// The encoding named by "charset=..." in a content attribute's value
// ("text/html; charset=utf-8"); none for no name or an unknown one.
std::optional<Encoding> EncodingFromContent(std::string_view content) {
  std::size_t at = 0;
  while (true) {
    const std::size_t word = FindNoCase(content, "charset", at);
    if (word == std::string_view::npos) return std::nullopt;
    at = word + 7;
    while (at < content.size() && IsHtmlSpace(content[at])) ++at;
    if (at < content.size() && content[at] == '=') break;
  }
  ++at;
  while (at < content.size() && IsHtmlSpace(content[at])) ++at;
  if (at == content.size()) return std::nullopt;
  const char first = content[at];
  if (first == '"' || first == '\'') {
    const std::size_t close = content.find(first, at + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return GetEncodingByLabel(content.substr(at + 1, close - at - 1));
  }
  std::size_t end = at;
  while (end < content.size() && !IsHtmlSpace(content[end]) && content[end] != ';') ++end;
  return GetEncodingByLabel(content.substr(at, end - at));
}

// The encoding of an XML declaration at the very start ("<?xml version="1.0"
// encoding="...">"), consulted when no <meta> declares one.
std::optional<Encoding> XmlDeclarationEncoding(std::string_view bytes) {
  if (!StartsWith(bytes, 0, "<?xml")) return std::nullopt;
  const std::size_t declarationEnd = bytes.find('>');
  if (declarationEnd == std::string_view::npos) return std::nullopt;
  std::size_t at = bytes.substr(0, declarationEnd).find("encoding");
  if (at == std::string_view::npos) return std::nullopt;
  at += 8;
  const auto skipControlsAndSpace = [&] {
    while (at < bytes.size() && static_cast<unsigned char>(bytes[at]) <= 0x20) ++at;
  };
  skipControlsAndSpace();
  if (at == bytes.size() || bytes[at] != '=') return std::nullopt;
  ++at;
  skipControlsAndSpace();
  if (at == bytes.size() || (bytes[at] != '"' && bytes[at] != '\'')) return std::nullopt;
  const std::size_t close = bytes.find(bytes[at], at + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view label = bytes.substr(at + 1, close - at - 1);
  for (const char c : label) {
    if (static_cast<unsigned char>(c) <= 0x20) return std::nullopt;
  }
  const std::optional<Encoding> encoding = GetEncodingByLabel(label);
  if (encoding == Encoding::kUtf16Be || encoding == Encoding::kUtf16Le) return Encoding::kUtf8;
  return encoding;
}

// As the page has them: the prescan's lower-casing is left to the
// comparisons, which ignore ASCII case.
struct Attribute {
  std::string_view name;
  std::string_view value;
};

// One pass of the prescan over a fixed run of bytes.
class Prescanner {
 public:
  explicit Prescanner(std::string_view bytes) : bytes_(bytes) {}

  // The declared encoding; none when the bytes ran out first.
  std::optional<Encoding> Run();

 private:
  enum class Found { kAttribute, kNoMore, kOutOfBytes };
  enum class Charset { kNone, kFailure, kEncoding };

  bool AtEnd() const { return at_ >= bytes_.size(); }
  char Byte() const { return bytes_[at_]; }
  // Moves to the first of bytes at or after the position; false if there is none.
  bool SkipTo(const ByteSet& bytes);

  std::optional<Encoding> ReadMeta(bool& outOfBytes);
  bool SkipTagAttributes();
  Found GetAttribute(Attribute& attribute);
  Found GetAttributeValue(Attribute& attribute);

  std::string_view bytes_;
  std::size_t at_ = 0;
};

bool Prescanner::SkipTo(const ByteSet& bytes) {
  const char* const end = bytes_.data() + bytes_.size();
  at_ = static_cast<std::size_t>(bytes.Find(bytes_.data() + at_, end) - bytes_.data());
  return !AtEnd();
}

std::optional<Encoding> Prescanner::Run() {
  if (StartsWith(bytes_, 0, std::string_view("<\0?\0x\0", 6))) return Encoding::kUtf16Le;
  if (StartsWith(bytes_, 0, std::string_view("\0<\0?\0x", 6))) return Encoding::kUtf16Be;
  static constexpr ByteSet kTagNameEnd(std::string_view("\t\n\f\r >", 6));
  for (; (at_ = bytes_.find('<', at_)) != std::string_view::npos; ++at_) {
    const std::size_t start = at_;
    if (at_ + 1 == bytes_.size()) return std::nullopt;
    // The byte after the "<" tells the cases apart; each then checks the rest.
    const char next = bytes_[at_ + 1];
    if (next == '!' && StartsWith(bytes_, at_, "<!--")) {
      // The "-->" may share its dashes with the "<!--".
      const std::size_t end = bytes_.find("-->", at_ + 2);
      if (end == std::string_view::npos) return std::nullopt;
      at_ = end + 2;
    } else if (AsciiLower(next) == 'm' && bytes_.size() - at_ > 5 && AsciiLower(bytes_[at_ + 2]) == 'e' &&
               AsciiLower(bytes_[at_ + 3]) == 't' && AsciiLower(bytes_[at_ + 4]) == 'a' &&
               (IsHtmlSpace(bytes_[at_ + 5]) || bytes_[at_ + 5] == '/')) {
      at_ += 5;
      bool outOfBytes = false;
      const std::optional<Encoding> declared = ReadMeta(outOfBytes);
      if (declared || outOfBytes) return declared;
    } else if (IsAsciiLetter(next) || (next == '/' && at_ + 2 < bytes_.size() && IsAsciiLetter(bytes_[at_ + 2]))) {
      if (!SkipTo(kTagNameEnd) || !SkipTagAttributes()) return std::nullopt;
    } else if (next == '!' || next == '/' || next == '?') {
      at_ = bytes_.find('>', start + 1);
      if (at_ == std::string_view::npos) return std::nullopt;
    }
  }
  return std::nullopt;
}

// The attributes of a <meta> element, from the byte after "<meta"; an
// encoding when they declare one. Leaves the position on the element's last
// byte read.
std::optional<Encoding> Prescanner::ReadMeta(bool& outOfBytes) {
  // The first of duplicate attributes counts; only these three names do
  // anything, so only they need remembering.
  bool seenHttpEquiv = false;
  bool seenContent = false;
  bool seenCharset = false;
  bool gotPragma = false;
  std::optional<bool> needPragma;
  Charset charsetState = Charset::kNone;
  Encoding charset = Encoding::kUtf8;
  while (true) {
    Attribute attribute;
    const Found found = GetAttribute(attribute);
    if (found == Found::kOutOfBytes) {
      outOfBytes = true;
      return std::nullopt;
    }
    if (found == Found::kNoMore) break;
    if (EqualsNoCase(attribute.name, "http-equiv")) {
      if (std::exchange(seenHttpEquiv, true)) continue;
      if (EqualsNoCase(attribute.value, "content-type")) gotPragma = true;
    } else if (EqualsNoCase(attribute.name, "content")) {
      if (std::exchange(seenContent, true)) continue;
      const std::optional<Encoding> fromContent = EncodingFromContent(attribute.value);
      if (fromContent && charsetState == Charset::kNone) {
        charset = *fromContent;
        charsetState = Charset::kEncoding;
        needPragma = true;
      }
    } else if (EqualsNoCase(attribute.name, "charset")) {
      if (std::exchange(seenCharset, true)) continue;
      const std::optional<Encoding> named = GetEncodingByLabel(attribute.value);
      charsetState = named ? Charset::kEncoding : Charset::kFailure;
      if (named) charset = *named;
      needPragma = false;
    }
  }
  if (!needPragma || (*needPragma && !gotPragma) || charsetState != Charset::kEncoding) return std::nullopt;
  return AsDeclared(charset);
}

// The attributes of any other tag, up to its ">"; false if the bytes ran out.
bool Prescanner::SkipTagAttributes() {
  Attribute attribute;
  Found found;
  while ((found = GetAttribute(attribute)) == Found::kAttribute) attribute = {};
  return found == Found::kNoMore;
}

Prescanner::Found Prescanner::GetAttribute(Attribute& attribute) {
  for (; !AtEnd() && (IsHtmlSpace(Byte()) || Byte() == '/'); ++at_) {
  }
  if (AtEnd()) return Found::kOutOfBytes;
  if (Byte() == '>') return Found::kNoMore;
  // The name: its first byte may be "=".
  const std::size_t name = at_;
  for (;; ++at_) {
    if (AtEnd()) return Found::kOutOfBytes;
    const char c = Byte();
    if (c == '=' && at_ > name) {
      attribute.name = bytes_.substr(name, at_ - name);
      ++at_;
      return GetAttributeValue(attribute);
    }
    if (IsHtmlSpace(c)) break;
    if (c == '/' || c == '>') {
      attribute.name = bytes_.substr(name, at_ - name);
      return Found::kAttribute;
    }
  }
  attribute.name = bytes_.substr(name, at_ - name);
  for (; !AtEnd() && IsHtmlSpace(Byte()); ++at_) {
  }
  if (AtEnd()) return Found::kOutOfBytes;
  if (Byte() != '=') return Found::kAttribute;
  ++at_;
  return GetAttributeValue(attribute);
}

Prescanner::Found Prescanner::GetAttributeValue(Attribute& attribute) {
  for (; !AtEnd() && IsHtmlSpace(Byte()); ++at_) {
  }
  if (AtEnd()) return Found::kOutOfBytes;
  const char first = Byte();
  if (first == '"' || first == '\'') {
    const std::size_t close = bytes_.find(first, at_ + 1);
    if (close == std::string_view::npos) return Found::kOutOfBytes;
    attribute.value = bytes_.substr(at_ + 1, close - at_ - 1);
    at_ = close + 1;
    return Found::kAttribute;
  }
  if (first == '>') return Found::kAttribute;
  const std::size_t value = at_;
  for (; !AtEnd(); ++at_) {
    if (IsHtmlSpace(Byte()) || Byte() == '>') {
      attribute.value = bytes_.substr(value, at_ - value);
      return Found::kAttribute;
    }
  }
  return Found::kOutOfBytes;
}

}  // namespace

std::optional<Encoding> PrescanEncoding(std::string_view bytes) {
  const std::optional<Encoding> declared = Prescanner(bytes).Run();
  return declared ? declared : XmlDeclarationEncoding(bytes);
}

SniffedEncoding SniffEncoding(std::string_view pageStart, Encoding fallback) {
  if (StartsWith(pageStart, 0, "\xEF\xBB\xBF")) return {Encoding::kUtf8, 3};
  if (StartsWith(pageStart, 0, "\xFE\xFF")) return {Encoding::kUtf16Be, 2};
  if (StartsWith(pageStart, 0, "\xFF\xFE")) return {Encoding::kUtf16Le, 2};
  const std::optional<Encoding> declared = PrescanEncoding(pageStart.substr(0, kPrescanBytes));
  return {declared.value_or(fallback), 0};
}

}  // namespace linkhaul
