#include "refsweep/page_encoding.h"

#include <array>
#include <optional>
#include <string>

namespace linkhaul {
namespace {

// The names by which pages call UTF-8 (the Encoding Standard's labels).
constexpr std::array<std::string_view, 6> kUtf8Labels = {"unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8",
                                                         "utf-8",             "utf8",          "x-unicode20utf8"};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsNoCase(std::string_view text, std::size_t pos, std::string_view word) {
  if (text.size() - pos < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (Lower(text[pos + i]) != word[i]) return false;
  }
  return true;
}

// An encoding's name as it is compared: without surrounding blanks, lower-cased.
std::string LabelOf(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  std::string label(text);
  for (char& c : label) c = Lower(c);
  return label;
}

bool IsUtf8Label(const std::string& label) {
  for (const std::string_view known : kUtf8Labels) {
    if (label == known) return true;
  }
  return false;
}

struct Attribute {
  std::string name;
  std::string value;
};

// Reads one attribute of a tag from pos, names lower-cased; nothing at the
// tag's end (pos then at its ">") or at the end of the text.
std::optional<Attribute> NextAttribute(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && (IsSpace(text[pos]) || text[pos] == '/')) ++pos;
  if (pos >= text.size() || text[pos] == '>') return std::nullopt;
  Attribute attribute;
  while (pos < text.size()) {
    const char c = text[pos];
    if (c == '=' && !attribute.name.empty()) break;
    if (IsSpace(c)) {
      while (pos < text.size() && IsSpace(text[pos])) ++pos;
      if (pos < text.size() && text[pos] == '=') break;
      return attribute;
    }
    if (c == '/' || c == '>') return attribute;
    attribute.name += Lower(c);
    ++pos;
  }
  if (pos >= text.size()) return std::nullopt;
  ++pos;  // the "="
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  if (pos >= text.size()) return std::nullopt;
  const char quote = text[pos];
  if (quote == '"' || quote == '\'') {
    const std::size_t close = text.find(quote, pos + 1);
    if (close == std::string_view::npos) {
      pos = text.size();  // the head ends inside the value
      return std::nullopt;
    }
    attribute.value = std::string(text.substr(pos + 1, close - pos - 1));
    pos = close + 1;
    return attribute;
  }
  if (quote == '>') return attribute;
  while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != '>') attribute.value += text[pos++];
  return attribute;
}

// The encoding named by a content attribute: "text/html; charset=utf-8".
std::optional<std::string> CharsetOfContent(std::string_view content) {
  for (std::size_t pos = 0; pos < content.size();) {
    std::size_t at = std::string::npos;
    for (std::size_t i = pos; i < content.size(); ++i) {
      if (StartsNoCase(content, i, "charset")) {
        at = i;
        break;
      }
    }
    if (at == std::string::npos) return std::nullopt;
    pos = at + 7;
    while (pos < content.size() && IsSpace(content[pos])) ++pos;
    if (pos >= content.size() || content[pos] != '=') continue;
    ++pos;
    while (pos < content.size() && IsSpace(content[pos])) ++pos;
    if (pos >= content.size()) return std::nullopt;
    const char quote = content[pos];
    if (quote == '"' || quote == '\'') {
      const std::size_t close = content.find(quote, pos + 1);
      if (close == std::string_view::npos) return std::nullopt;
      return std::string(content.substr(pos + 1, close - pos - 1));
    }
    std::size_t end = pos;
    while (end < content.size() && !IsSpace(content[end]) && content[end] != ';') ++end;
    return std::string(content.substr(pos, end - pos));
  }
  return std::nullopt;
}

// The encoding a meta element's attributes name, from pos (after "<meta")
// to its ">"; nothing when it names none.
std::optional<std::string> CharsetOfMeta(std::string_view text, std::size_t& pos) {
  std::optional<std::string> charset;
  bool fromContent = false;
  bool contentType = false;
  bool seenHttpEquiv = false, seenContent = false, seenCharset = false;
  while (const std::optional<Attribute> attribute = NextAttribute(text, pos)) {
    if (attribute->name == "http-equiv" && !seenHttpEquiv) {
      seenHttpEquiv = true;
      std::string value = attribute->value;
      for (char& c : value) c = Lower(c);
      contentType = value == "content-type";
    } else if (attribute->name == "content" && !seenContent) {
      seenContent = true;
      if (!charset) {
        charset = CharsetOfContent(attribute->value);
        fromContent = charset.has_value();
      }
    } else if (attribute->name == "charset" && !seenCharset) {
      seenCharset = true;
      charset = attribute->value;
      fromContent = false;
    }
  }
  if (fromContent && !contentType) return std::nullopt;
  return charset;
}

// Moves pos past the tag that begins there (its name and attributes).
void SkipTag(std::string_view text, std::size_t& pos) {
  while (pos < text.size() && !IsSpace(text[pos]) && text[pos] != '>') ++pos;
  while (NextAttribute(text, pos)) {
  }
}

}  // namespace

bool DeclaresUtf8(std::string_view head) {
  if (head.substr(0, 3) == "\xEF\xBB\xBF") return true;
  std::size_t pos = 0;
  while (pos < head.size()) {
    if (head.compare(pos, 4, "<!--") == 0) {
      const std::size_t end = head.find("-->", pos + 2);
      if (end == std::string_view::npos) return false;
      pos = end + 3;
    } else if (StartsNoCase(head, pos, "<meta") && pos + 5 < head.size() &&
               (IsSpace(head[pos + 5]) || head[pos + 5] == '/')) {
      pos += 5;
      // The first meta element that names an encoding decides; an empty
      // name names none.
      const std::optional<std::string> charset = CharsetOfMeta(head, pos);
      if (charset && !LabelOf(*charset).empty()) return IsUtf8Label(LabelOf(*charset));
      ++pos;
    } else if (head[pos] == '<' && pos + 1 < head.size() &&
               (IsLetter(head[pos + 1]) || (head[pos + 1] == '/' && pos + 2 < head.size() && IsLetter(head[pos + 2])))) {
      SkipTag(head, pos);
      ++pos;
    } else if (head.compare(pos, 2, "<!") == 0 || head.compare(pos, 2, "</") == 0 || head.compare(pos, 2, "<?") == 0) {
      const std::size_t end = head.find('>', pos + 2);
      if (end == std::string_view::npos) return false;
      pos = end + 1;
    } else {
      ++pos;
    }
  }
  return false;
}

}  // namespace linkhaul
