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
static_assert(std::size(kNames) + 1 == kTagIdCount, "one name for each TagId");

constexpr bool AllFit() {
  for (const std::string_view name : kNames) {
    if (name.size() > kKeyBytes || name[0] < 'a' || name[0] > 'z') return false;
  }
  return true;
}
static_assert(AllFit(), "names of 16 bytes at most, beginning with a small letter");

constexpr Entry MakeEntry(std::string_view name, TagId id) {
  Entry entry;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const std::uint64_t byte = static_cast<unsigned char>(name[i]);
    if (i < 8) {
      entry.low |= byte << (8 * i);
    } else {
      entry.high |= byte << (8 * (i - 8));
    }
  }
  entry.id = id;
  return entry;
}

// Where an entry goes: by length, then first letter.
constexpr std::size_t Rank(std::string_view name) { return (name.size() - 1) * kLetters + (name[0] - 'a'); }

constexpr std::array<Entry, kTagIdCount - 1> BuildEntries() {
  std::array<Entry, kTagIdCount - 1> entries{};
  std::size_t next = 0;
  for (std::size_t rank = 0; rank < kKeyBytes * kLetters; ++rank) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
      if (Rank(kNames[i]) == rank) entries[next++] = MakeEntry(kNames[i], static_cast<TagId>(i + 1));
    }
  }
  return entries;
}

constexpr std::array<std::array<std::uint8_t, kLetters + 1>, kKeyBytes> BuildFirst() {
  std::array<std::array<std::uint8_t, kLetters + 1>, kKeyBytes> first{};
  for (std::size_t length = 1; length <= kKeyBytes; ++length) {
    for (std::size_t letter = 0; letter <= kLetters; ++letter) {
      // Names of this length before this letter, and of shorter lengths.
      std::size_t before = 0;
      for (const std::string_view name : kNames) {
        if (Rank(name) < (length - 1) * kLetters + letter) ++before;
      }
      first[length - 1][letter] = static_cast<std::uint8_t>(before);
    }
  }
  return first;
}

}  // namespace

constexpr std::array<Entry, kTagIdCount - 1> kEntries = BuildEntries();
constexpr std::array<std::array<std::uint8_t, kLetters + 1>, kKeyBytes> kFirst = BuildFirst();

}  // namespace tag_table

TagId LookupTag(std::string_view name) {
  if (name.empty() || name.size() > tag_table::kKeyBytes) return TagId::kOther;
  const tag_table::Entry key = tag_table::MakeEntry(name, TagId::kOther);
  return LookupTagKey(key.low, key.high, name.size());
}

}  // namespace linkhaul
