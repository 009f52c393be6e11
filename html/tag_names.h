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
// (byte i at bits 8i, zero after the name). No two known names share their
// first eight bytes: a multiplicative hash of the first word alone picks one
// slot of a small table built at compile time; no two known names share a
// slot (tag_names.cpp checks it), so a lookup is one multiply and one
// comparison of the whole key.
namespace tag_table {

constexpr std::size_t kKeyBytes = 16;
constexpr unsigned kSlotBits = 10;
// Found by trying odd multipliers until every name had a slot of its own.
constexpr std::uint64_t kSlotMultiplier = 0xd3e3a217b125b829ULL;

// Aligned so that a key is compared with a name in one register.
struct alignas(16) Key {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
};

constexpr std::size_t Slot(std::uint64_t low) {
  return static_cast<std::size_t>((low * kSlotMultiplier) >> (64 - kSlotBits));
}

// The TagId in each slot (kOther where none is), and each TagId's name
// (zero for kOther, which no name of at least one byte equals).
extern const std::array<TagId, std::size_t{1} << kSlotBits> kSlots;
extern const std::array<Key, kTagIdCount> kKeys;

}  // namespace tag_table

// name: lower case, as the tokenizer makes it.
TagId LookupTag(std::string_view name);

// A known element's name, lower case; empty for kOther.
std::string_view TagName(TagId id);

// The same for a name of at most 16 bytes given as two words (as the
// tokenizer builds them while it reads the name).
inline TagId LookupTagKey(std::uint64_t low, std::uint64_t high) {
  using namespace tag_table;
  const TagId id = kSlots[Slot(low)];
  const Key& key = kKeys[static_cast<std::size_t>(id)];
  return key.low == low && key.high == high ? id : TagId::kOther;
}

// A name of any length, its first 16 bytes given so.
inline TagId LookupTagKey(std::uint64_t low, std::uint64_t high, std::size_t length) {
  return length > tag_table::kKeyBytes ? TagId::kOther : LookupTagKey(low, high);
}

}  // namespace linkhaul
