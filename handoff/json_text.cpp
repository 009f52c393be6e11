/*
 * Reads JSON text into a tree of JsonValue by recursive descent. ParseJson makes a Reader for one
 * text, and Document reads one value and then insists that only white space is left. The methods
 * share the cursor pos_ and move it past what they consume, so each goes on where the last one
 * stopped. A mismatch throws with the byte offset, so a caller gets a whole tree or none.
 */
#include "handoff/json_text.h"

#include <cstddef>
#include <utility>

#include "base/ascii.h"
#include "base/error.h"
#include "base/utf8.h"

namespace linkhaul {
namespace {

// Value calls itself for nested arrays and objects, so this bounds the stack used. The outermost
// value has depth 0; a value at depth 100 is still read, one at 101 throws.
constexpr int kMaxDepth = 100;

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  JsonValue Document() {
    JsonValue value = Value(0);
    SkipSpace();
    // Catches text after the value: "1 2" fails at byte 2.
    if (pos_ != text_.size()) Fail("the end");
    return value;
  }

 private:
  [[noreturn]] void Fail(const char* expected) const {
    throw Error(std::string("Not JSON: ") + expected + " expected at byte " + std::to_string(pos_));
  }

  void SkipSpace() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  // White space is skipped even when c does not follow, so a failed try is harmless before another
  // token. None is skipped after c, which leaves pos_ on a string's first character once its quote
  // is consumed.
  bool Consume(char c) {
    SkipSpace();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  JsonValue Value(int depth) {
    if (depth > kMaxDepth) Fail("less nesting");
    SkipSpace();
    if (pos_ >= text_.size()) Fail("a value");
    JsonValue value;
    const char c = text_[pos_];
    if (c == '{') {
      ++pos_;
      value.Type = JsonValue::Kind::Object;
      // The empty object is settled first because the loop demands a member after the brace and
      // after each comma. That is also why a trailing comma fails.
      if (Consume('}')) return value;
      do {
        if (!Consume('"')) Fail("a member name");
        std::string name = StringBody();
        if (!Consume(':')) Fail("\":\"");
        value.Members[std::move(name)] = Value(depth + 1);
      } while (Consume(','));
      if (!Consume('}')) Fail("\",\" or \"}\"");
    } else if (c == '[') {
      ++pos_;
      value.Type = JsonValue::Kind::Array;
      if (Consume(']')) return value;
      do {
        value.Items.push_back(Value(depth + 1));
      } while (Consume(','));
      if (!Consume(']')) Fail("\",\" or \"]\"");
    } else if (c == '"') {
      ++pos_;
      value.Type = JsonValue::Kind::String;
      value.Text = StringBody();
    } else if (Word("true") || Word("false")) {
      value.Type = JsonValue::Kind::Boolean;
      // Word has already moved pos_, so the first character saved in c tells which word matched.
      value.Text = c == 't' ? "true" : "false";
    } else if (Word("null")) {
      value.Type = JsonValue::Kind::Null;
    } else {
      // Whatever is left must be a number; Number reports a stray character as a missing value.
      value.Type = JsonValue::Kind::Number;
      value.Text = Number();
    }
    return value;
  }

  // Compares a prefix only. In "truex" the word matches, and the "x" fails at the caller's next
  // check.
  bool Word(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) return false;
    pos_ += word.size();
    return true;
  }

  // Returns the spelling unconverted, so a long integer keeps its digits.
  std::string Number() {
    const std::size_t start = pos_;
    if (pos_ < text_.size() && text_[pos_] == '-') ++pos_;
    const std::size_t digits = pos_;
    while (pos_ < text_.size() && (IsAsciiDigit(text_[pos_]) || text_[pos_] == '.' ||
                                   text_[pos_] == 'e' || text_[pos_] == 'E' || text_[pos_] == '+' ||
                                   text_[pos_] == '-')) {
      ++pos_;
    }
    // The first test guards the second: at the end of the text, digits is no valid index.
    if (pos_ == digits || !IsAsciiDigit(text_[digits])) Fail("a value");
    return std::string(text_.substr(start, pos_ - start));
  }

  char32_t HexUnit() {
    if (pos_ + 4 > text_.size()) Fail("four hex digits");
    char32_t unit = 0;
    for (int i = 0; i < 4; ++i) {
      const int digit = HexDigitValue(text_[pos_++]);
      if (digit < 0) Fail("four hex digits");
      unit = unit * 16 + static_cast<char32_t>(digit);
    }
    return unit;
  }

  // After the opening quote, up to and past the closing one.
  std::string StringBody() {
    std::string out;
    for (;;) {
      if (pos_ >= text_.size()) Fail("\"\\\"\"");
      const char c = text_[pos_++];
      if (c == '"') return out;
      // Without the cast, UTF-8 bytes from 0x80 up could be negative chars and be refused as
      // control characters.
      if (static_cast<unsigned char>(c) < 0x20) Fail("no control character");
      if (c != '\\') {
        out += c;
        continue;
      }
      if (pos_ >= text_.size()) Fail("an escape");
      const char e = text_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': AppendUtf8(out, Escaped()); break;
        default: Fail("an escape");
      }
    }
  }

  // The code point of a \u escape (and its low half); a lone half is U+FFFD.
  char32_t Escaped() {
    const char32_t unit = HexUnit();
    if (unit < 0xD800 || unit > 0xDFFF) return unit;
    if (unit >= 0xDC00 || text_.substr(pos_, 2) != "\\u") return kReplacementCharacter;
    const std::size_t mark = pos_;
    pos_ += 2;
    const char32_t low = HexUnit();
    if (low < 0xDC00 || low > 0xDFFF) {
      pos_ = mark;
      return kReplacementCharacter;
    }
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

// The pointer refers into this value's own map, so it must not outlive the value.
const JsonValue* JsonValue::Member(const std::string& name) const {
  if (Type != Kind::Object) return nullptr;
  const auto found = Members.find(name);
  return found == Members.end() ? nullptr : &found->second;
}

JsonValue ParseJson(std::string_view text) { return Reader(text).Document(); }

}  // namespace linkhaul
