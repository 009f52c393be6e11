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

// Every known name fits in 16 bytes, looked up as two 64-bit words (byte i
// at bits 8i, zero after the name) in an open-addressed table built at
// compile time: a few instructions per tag.
namespace tag_table {

constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kSlotBits = 9;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

struct Slot {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::uint8_t length = 0;
  TagId id = TagId::kOther;
};

constexpr std::size_t SlotOf(std::uint64_t low, std::uint64_t high, std::size_t length) {
  const std::uint64_t mixed = (low ^ (high * 0xC2B2AE3D27D4EB4FULL) ^ length) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
}

extern const std::array<Slot, kSlots> kTable;

}  // namespace tag_table

// name: lower case, as the tokenizer makes it.
TagId LookupTag(std::string_view name);

// The same for a name given as its first 16 bytes packed into two words (as
// the tokenizer builds them while it reads the name).
inline TagId LookupTagKey(std::uint64_t low, std::uint64_t high, std::size_t length) {
  using namespace tag_table;
  if (length == 0 || length > kKeyBytes) return TagId::kOther;
  for (std::size_t at = SlotOf(low, high, length);; at = (at + 1) % kSlots) {
    const Slot& slot = kTable[at];
    if (slot.id == TagId::kOther) return TagId::kOther;
    if (slot.low == low && slot.high == high && slot.length == length) return slot.id;
  }
}

}  // namespace linkhaul
