#include "links/script_call.h"

#include "base/ascii.h"
#include "url/url_input.h"

namespace linkhaul {
namespace {

constexpr std::string_view kScheme = "javascript:";

using url_internal::CleanInput;
using url_internal::IsC0ControlOrSpace;
using url_internal::IsTabOrNewline;

bool StartsWithScheme(std::string_view text) {
  if (text.size() < kScheme.size()) return false;
  if (text.compare(0, kScheme.size(), kScheme) == 0) return true;  // as nearly all are written
  for (std::size_t i = 0; i < kScheme.size(); ++i) {
    if (AsciiLower(text[i]) != kScheme[i]) return false;
  }
  return true;
}

bool IsEscaped(char c) { return c == '\'' || c == '"' || c == '\\'; }

// The literal that opens at text[open]; nullopt when it never closes. Most
// have no backslash before their first closing quote and are a view of
// text; the others are unescaped into storage, their runs between escapes
// copied whole.
std::optional<std::string_view> Literal(std::string_view text, std::size_t open, std::string& storage) {
  const char quote = text[open];
  const std::size_t close = text.find(quote, open + 1);
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view plain = text.substr(open + 1, close - open - 1);
  if (plain.find('\\') == std::string_view::npos) return plain;
  storage.clear();
  std::size_t run = open + 1;
  for (std::size_t i = run; i < text.size(); ++i) {
    const char c = text[i];
    if (c == quote) {
      storage.append(text.substr(run, i - run));
      return std::string_view(storage);
    }
    if (c == '\\' && i + 1 < text.size() && IsEscaped(text[i + 1])) {
      storage.append(text.substr(run, i - run));
      run = ++i;  // the escaped character begins the next run
    }
  }
  return std::nullopt;
}

}  // namespace

namespace script_call_internal {

// Compares the scheme as the parser would see it without copying the href.
bool HasScriptScheme(std::string_view href) {
  while (!href.empty() && IsC0ControlOrSpace(href.front())) href.remove_prefix(1);
  // Its first letter, which no tab or line break can precede, rules out
  // nearly every other link.
  if (href.empty() || AsciiLower(href.front()) != kScheme.front()) return false;
  if (href.substr(0, kScheme.size()) == kScheme) return true;  // as nearly all are written
  std::size_t matched = 0;
  for (std::size_t i = 0; i < href.size() && matched < kScheme.size(); ++i) {
    if (IsTabOrNewline(href[i])) continue;
    if (AsciiLower(href[i]) != kScheme[matched++]) return false;
  }
  return matched == kScheme.size();
}

}  // namespace script_call_internal

std::optional<std::string_view> ScriptCallAddress(std::string_view href, std::string& storage) {
  const CleanInput cleaned(href);  // the href as the URL parser sees it
  const std::string_view script = cleaned.Text();
  if (!StartsWithScheme(script)) return std::nullopt;
  const std::size_t open = script.find('(', kScheme.size());
  if (open == std::string::npos) return std::nullopt;
  int depth = 0;
  for (std::size_t i = open; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\'' || c == '"') {
      const std::optional<std::string_view> literal = Literal(script, i, storage);
      // A view of text tidied apart from href would not outlive it.
      if (!literal || !cleaned.IsCopy() || literal->data() == storage.data()) return literal;
      storage.assign(*literal);
      return std::string_view(storage);
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<std::string> ScriptCallAddress(std::string_view href) {
  std::string storage;
  const std::optional<std::string_view> address = ScriptCallAddress(href, storage);
  if (!address) return std::nullopt;
  return std::string(*address);
}

}  // namespace linkhaul
