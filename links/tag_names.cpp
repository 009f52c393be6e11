/*
 * Builds at compile time the hash table from element names to TagId, and looks names up in it.
 * Build and LookupTag both pack a name with MakeSlot, so stored and searched keys agree bit for
 * bit. LookupTagKey then probes from the same SlotOf position that Build started at.
 */
#include "links/tag_names.h"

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
// The extra one is kOther, which has no name. Only the count is checked: names out of TagId order
// would still compile and get wrong ids.
static_assert(std::size(kNames) + 1 == kTagIdCount, "one name for each TagId");

constexpr Slot MakeSlot(std::string_view name, TagId id) {
  Slot slot;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(name[i]);
    if (i < 8) {
      slot.low |= byte << (8 * i);
    } else {
      // For "blockquote", "blockquo" fills low, then "t" takes bits 0 to 7 of high and "e" bits 8
      // to 15.
      slot.high |= byte << (8 * (i - 8));
    }
  }
  slot.length = static_cast<std::uint8_t>(name.size());
  slot.id = id;
  return slot;
}

constexpr std::array<Slot, kSlots> Build() {
  std::array<Slot, kSlots> slots{};
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    const Slot slot = MakeSlot(kNames[i], static_cast<TagId>(i + 1));
    // A taken slot sends the name on to the next free one, wrapping at the end; free slots must
    // remain, since they end unsuccessful searches.
    std::size_t at = SlotOf(slot.low, slot.high, slot.length);
    while (slots[at].id != TagId::kOther) at = (at + 1) % kSlots;
    slots[at] = slot;
  }
  return slots;
}

}  // namespace

constexpr std::array<Slot, kSlots> kTable = Build();

}  // namespace tag_table

TagId LookupTag(std::string_view name) {
  // Checked before packing, because a 17th character would shift by 64 bits, which is undefined.
  if (name.empty() || name.size() > tag_table::kKeyBytes) return TagId::kOther;
  const tag_table::Slot key = tag_table::MakeSlot(name, TagId::kOther);
  return LookupTagKey(key.low, key.high, key.length);
}

}  // namespace linkhaul
