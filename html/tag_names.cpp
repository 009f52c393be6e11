/*
 * Turns element names into TagIds and back. At compile time one name list yields a key per name
 * and a hash table of slots, and static assertions stop the build if a name does not fit or two
 * names collide. At run time LookupTag packs a name into the same kind of key and leaves the match
 * to LookupTagKey, while TagName indexes the list directly.
 */
#include "html/tag_names.h"

namespace linkhaul {
namespace tag_table {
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
// The one extra is kOther, which has no name. Only the count is checked: two names swapped here
// would still compile and give wrong ids.
static_assert(std::size(kNames) + 1 == kTagIdCount, "one name for each TagId");

constexpr bool AllFit() {
  for (const std::string_view name : kNames) {
    if (name.empty() || name.size() > kKeyBytes) return false;
  }
  return true;
}
static_assert(AllFit(), "names of 1 to 16 bytes");

constexpr Key MakeKey(std::string_view name) {
  Key key;
  for (std::size_t i = 0; i < name.size(); ++i) {
    // Without the unsigned step, a byte from 0x80 up would sign-extend where char is signed and
    // spill into the bytes above it.
    const std::uint64_t byte = static_cast<unsigned char>(name[i]);
    if (i < 8) {
      key.low |= byte << (8 * i);
    } else {
      // In "blockquote" the t is byte 8, so it lands in the lowest byte of high.
      key.high |= byte << (8 * (i - 8));
    }
  }
  return key;
}

constexpr std::array<Key, kTagIdCount> BuildKeys() {
  std::array<Key, kTagIdCount> keys{};
  for (std::size_t i = 0; i < std::size(kNames); ++i) keys[i + 1] = MakeKey(kNames[i]);
  return keys;
}

constexpr std::array<TagId, std::size_t{1} << kSlotBits> BuildSlots() {
  std::array<TagId, std::size_t{1} << kSlotBits> slots{};
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const Key key = MakeKey(kNames[i]);
    // A later name silently overwrites an earlier one in the same slot.
    slots[Slot(key.low)] = static_cast<TagId>(i + 1);
  }
  return slots;
}

// Looks each name up again in the finished table: of two that collide, the earlier finds the
// later's id and fails. Names with the same first eight bytes fail too.
constexpr bool EachNameHasASlotOfItsOwn() {
  const std::array<TagId, std::size_t{1} << kSlotBits> slots = BuildSlots();
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const Key key = MakeKey(kNames[i]);
    if (slots[Slot(key.low)] != static_cast<TagId>(i + 1)) return false;
  }
  return true;
}
static_assert(EachNameHasASlotOfItsOwn(), "kSlotMultiplier must give each name its own slot: search for another");

}  // namespace

// The extern declarations in the header give these two external linkage, which constexpr alone
// would not.
constexpr std::array<Key, kTagIdCount> kKeys = BuildKeys();
constexpr std::array<TagId, std::size_t{1} << kSlotBits> kSlots = BuildSlots();

}  // namespace tag_table

std::string_view TagName(TagId id) {
  const auto index = static_cast<std::size_t>(id);
  // The list starts at kA, so kA (1) reads entry 0.
  return index == 0 || index >= kTagIdCount ? std::string_view() : tag_table::kNames[index - 1];
}

TagId LookupTag(std::string_view name) {
  // Must precede MakeKey, where a 17th byte would be shifted by 64 bits, which is undefined.
  if (name.empty() || name.size() > tag_table::kKeyBytes) return TagId::kOther;
  const tag_table::Key key = tag_table::MakeKey(name);
  return LookupTagKey(key.low, key.high, name.size());
}

}  // namespace linkhaul
