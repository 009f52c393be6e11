#include "links/tag_names.h"

#include <array>
#include <cstring>

namespace linkhaul {
namespace {

// In the order of TagId, from kA on.
constexpr std::string_view kNames[] = {
    "a", "address", "annotation-xml", "applet", "area", "article", "aside", "b", "base", "basefont", "bgsound",
    "big", "blockquote", "body", "br", "button", "caption", "center", "code", "col", "colgroup", "dd", "desc",
    "details", "dialog", "dir", "div", "dl", "dt", "em", "embed", "fieldset", "figcaption", "figure", "font",
    "footer", "foreignobject", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header",
    "hgroup", "hr", "html", "i", "iframe", "image", "img", "input", "keygen", "li", "link", "listing", "main",
    "malignmark", "marquee", "math", "menu", "meta", "mglyph", "mi", "mn", "mo", "ms", "mtext", "nav", "nobr",
    "noembed", "noframes", "noscript", "object", "ol", "optgroup", "option", "p", "param", "plaintext", "pre",
    "rb", "rp", "rt", "rtc", "ruby", "s", "script", "search", "section", "select", "small", "source", "span",
    "strike", "strong", "style", "sub", "summary", "sup", "svg", "table", "tbody", "td", "template", "textarea",
    "tfoot", "th", "thead", "title", "tr", "track", "tt", "u", "ul", "var", "wbr", "xmp",
};
static_assert(std::size(kNames) + 1 == kTagIdCount, "one name for each TagId");

// Every name above fits in 16 bytes; it is looked up as two 64-bit words
// in an open-addressed table, a few instructions per tag.
constexpr std::size_t kKeyBytes = 16;
constexpr std::size_t kSlotBits = 9;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;

struct Key {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::size_t length = 0;
};

Key MakeKey(std::string_view name) {
  char bytes[kKeyBytes] = {};
  std::memcpy(bytes, name.data(), name.size());
  Key key;
  std::memcpy(&key.low, bytes, 8);
  std::memcpy(&key.high, bytes + 8, 8);
  key.length = name.size();
  return key;
}

std::size_t SlotOf(const Key& key) {
  const std::uint64_t mixed = (key.low ^ (key.high * 0xC2B2AE3D27D4EB4FULL) ^ key.length) * 0x9E3779B97F4A7C15ULL;
  return static_cast<std::size_t>(mixed >> (64 - kSlotBits));
}

struct Slot {
  Key key;
  TagId id = TagId::kOther;
};

class TagTable {
 public:
  TagTable() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      const Key key = MakeKey(kNames[i]);
      std::size_t at = SlotOf(key);
      while (slots_[at].id != TagId::kOther) at = (at + 1) % kSlots;
      slots_[at] = {key, static_cast<TagId>(i + 1)};
    }
  }

  TagId Find(std::string_view name) const {
    if (name.empty() || name.size() > kKeyBytes) return TagId::kOther;
    const Key key = MakeKey(name);
    for (std::size_t at = SlotOf(key);; at = (at + 1) % kSlots) {
      const Slot& slot = slots_[at];
      if (slot.id == TagId::kOther) return TagId::kOther;
      if (slot.key.low == key.low && slot.key.high == key.high && slot.key.length == key.length) return slot.id;
    }
  }

 private:
  std::array<Slot, kSlots> slots_{};
};

const TagTable kTable;

}  // namespace

TagId LookupTag(std::string_view name) { return kTable.Find(name); }

}  // namespace linkhaul
