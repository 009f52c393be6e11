#pragma once
// The element names that decide how a page is read, as small numbers. A tag
// is looked up once, when its name is complete; every other name is kOther.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace linkhaul {

// Lower-case names; kFirstHeading..kLastHeading are h1..h6 in order.
enum class TagId : std::uint8_t {
  kOther,
  kA, kAddress, kAnnotationXml, kApplet, kArea, kArticle, kAside, kB, kBase, kBasefont, kBgsound, kBig,
  kBlockquote, kBody, kBr, kButton, kCaption, kCenter, kCode, kCol, kColgroup, kDd, kDesc, kDetails,
  kDialog, kDir, kDiv, kDl, kDt, kEm, kEmbed, kFieldset, kFigcaption, kFigure, kFont, kFooter,
  kForeignObject, kForm, kFrame, kFrameset, kH1, kH2, kH3, kH4, kH5, kH6, kHead, kHeader, kHgroup, kHr,
  kHtml, kI, kIframe, kImage, kImg, kInput, kKeygen, kLi, kLink, kListing, kMain, kMalignmark, kMarquee,
  kMath, kMenu, kMeta, kMglyph, kMi, kMn, kMo, kMs, kMtext, kNav, kNobr, kNoembed, kNoframes, kNoscript,
  kObject, kOl, kOptgroup, kOption, kP, kParam, kPlaintext, kPre, kRb, kRp, kRt, kRtc, kRuby, kS,
  kScript, kSearch, kSection, kSelect, kSmall, kSource, kSpan, kStrike, kStrong, kStyle, kSub,
  kSummary, kSup, kSvg, kTable, kTbody, kTd, kTemplate, kTextarea, kTfoot, kTh, kThead, kTitle, kTr,
  kTrack, kTt, kU, kUl, kVar, kWbr, kXmp,
  kCount
};

constexpr std::size_t kTagIdCount = static_cast<std::size_t>(TagId::kCount);

constexpr bool IsHeading(TagId id) { return id >= TagId::kH1 && id <= TagId::kH6; }

// Every known name fits in 16 bytes and is looked up as two 64-bit words
// (byte i at bits 8i, zero after the name): the names of each length and
// first letter lie side by side in a table built at compile time, so that
// a lookup compares a word or two with a few candidates.
namespace tag_table {

constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kLetters = 26;

struct Entry {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  TagId id = TagId::kOther;
};

// The entries of length l (1..16) and first letter c lie in
// [kFirst[l - 1][c - 'a'], kFirst[l - 1][c - 'a' + 1]).
extern const std::array<std::array<std::uint8_t, kLetters + 1>, kKeyBytes> kFirst;
extern const std::array<Entry, kTagIdCount - 1> kEntries;

}  // namespace tag_table

// name: lower case, as the tokenizer makes it.
TagId LookupTag(std::string_view name);

// The same for a name given as its first 16 bytes packed into two words (as
// the tokenizer builds them while it reads the name).
inline TagId LookupTagKey(std::uint64_t low, std::uint64_t high, std::size_t length) {
  using namespace tag_table;
  const unsigned letter = static_cast<unsigned>(low & 0xFF) - 'a';
  if (length == 0 || length > kKeyBytes || letter >= kLetters) return TagId::kOther;
  const auto& first = kFirst[length - 1];
  for (std::size_t i = first[letter]; i < first[letter + 1]; ++i) {
    if (kEntries[i].low == low && kEntries[i].high == high) return kEntries[i].id;
  }
  return TagId::kOther;
}

}  // namespace linkhaul
