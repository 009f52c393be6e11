/*
 * Parses a message in one forward pass over a single cursor, pos_, which the methods share. Object
 * handles the outermost level and keeps its members; a value there that is not a string goes to
 * SkipValue, which checks its grammar and discards it. Grammar errors end the parse through Fail,
 * whose message gives the cursor's offset.
 */
#include "native_host/json_reader.h"

#include <cstddef>
#include <utility>

#include "base/ascii.h"
#include "base/error.h"
#include "base/utf8.h"

namespace linkhaul::host {
namespace {

// Good for one call of Object, since the cursor is not reset. It holds only a view, so the
// caller's text must outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonObject Object() {
    SkipSpace();
    Expect('{', "\"{\"");
    JsonObject object;
    SkipSpace();
    if (!Consume('}')) {
      do {
        // A name is required after each comma, so {"a":1,} fails here at the closing brace.
        std::string name = MemberName();
        SkipSpace();
        JsonMember member;
        if (Consume('"')) {
          member.isString = true;
          member.text = StringBody();
        } else {
          SkipValue();
        }
        // Assignment replaces the whole earlier member, its type included: {"a":"x","a":1} leaves
        // "a" with isString false.
        object[std::move(name)] = std::move(member);
        SkipSpace();
      } while (Consume(','));
      Expect('}', "\",\" or \"}\"");
    }
    SkipSpace();
    // Anything after the object is refused: "{} {}" fails at byte 3.
    if (pos_ != text_.size()) Fail("the end of the message");
    return object;
  }

 private:
  [[noreturn]] void Fail(const std::string& expected) const {
    throw Error("The message is not JSON: " + expected + " expected at byte " + std::to_string(pos_));
  }

  void SkipSpace() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r')) {
      ++pos_;
    }
  }

  bool Consume(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  void Expect(char c, const char* what) {
    if (!Consume(c)) Fail(what);
  }

  // A member's name and the colon after it; the name's quote comes next.
  std::string MemberName() {
    SkipSpace();
    Expect('"', "a member name");
    std::string name = StringBody();
    SkipSpace();
    Expect(':', "\":\"");
    SkipSpace();
    return name;
  }

  // The rest of a string after its opening quote, decoded.
  std::string StringBody() {
    std::string out;
    for (;;) {
      // Plain bytes are copied a run at a time, without a UTF-8 check. The cast matters where char
      // is signed: bytes from 0x80 up would be negative and pass for control characters.
      const std::size_t start = pos_;
      while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\\' &&
             static_cast<unsigned char>(text_[pos_]) >= 0x20) {
        ++pos_;
      }
      out.append(text_.substr(start, pos_ - start));
      if (pos_ >= text_.size()) Fail("a closing quote");
      if (text_[pos_] == '"') {
        ++pos_;
        return out;
      }
      // The end and the quote are dealt with, so only a backslash or a raw control character can
      // have stopped the run.
      if (text_[pos_] != '\\') Fail("an escape in place of a control character");
      ++pos_;
      Escape(out);
    }
  }

  void Escape(std::string& out) {
    if (pos_ >= text_.size()) Fail("an escape");
    const char c = text_[pos_++];
    switch (c) {
      case '"': case '\\': case '/': out += c; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': AppendUtf8(out, EscapedCodePoint()); return;
      // Steps back onto the unknown letter so that the offset in the error points at it.
      default: --pos_; Fail("an escape");
    }
  }

  // After "\u": one code unit, or two that make a surrogate pair.
  char32_t EscapedCodePoint() {
    char32_t unit = 0;
    // HexAt leaves the cursor alone, so on failure the error gives the place where the first digit
    // should be.
    if (!HexAt(pos_, unit)) Fail("four hexadecimal digits");
    pos_ += 4;
    // A low surrogate that comes first has no partner to join.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return kReplacementCharacter;
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    char32_t low = 0;
    if (pos_ + 1 < text_.size() && text_[pos_] == '\\' && text_[pos_ + 1] == 'u' && HexAt(pos_ + 2, low) &&
        low >= 0xDC00 && low <= 0xDFFF) {
      pos_ += 6;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
    return kReplacementCharacter;  // what follows is read on its own
  }

  // When this returns false, value may hold the digits read before the bad one; callers must not
  // use it.
  bool HexAt(std::size_t at, char32_t& value) const {
    if (at + 4 > text_.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
      const int digit = HexDigitValue(text_[i]);
      if (digit < 0) return false;
      value = value * 16 + static_cast<char32_t>(digit);
    }
    return true;
  }

  // Checks a number's form without computing it, so its size cannot overflow anything.
  void Number() {
    Consume('-');
    // A leading zero stands alone: for 01 the method returns after the 0, and the caller fails on
    // the 1, where it wants a comma or a closing bracket.
    if (!Consume('0')) {
      if (pos_ >= text_.size() || !IsAsciiDigit(text_[pos_])) Fail("a digit");
      Digits();
    }
    if (Consume('.')) {
      if (pos_ >= text_.size() || !IsAsciiDigit(text_[pos_])) Fail("a digit");
      Digits();
    }
    if (Consume('e') || Consume('E')) {
      // Takes one sign at most: 1e+-5 fails at the minus.
      if (!Consume('+')) Consume('-');
      if (pos_ >= text_.size() || !IsAsciiDigit(text_[pos_])) Fail("a digit");
      Digits();
    }
  }

  // Accepts an empty run too, so callers test for the first digit themselves.
  void Digits() {
    while (pos_ < text_.size() && IsAsciiDigit(text_[pos_])) ++pos_;
  }

  void Literal(std::string_view word) {
    // substr clips at the end of the text, so a cut-off "tru" compares unequal instead of being
    // read past its end.
    if (text_.substr(pos_, word.size()) != word) Fail("a value");
    pos_ += word.size();
  }

  // One value of any kind. Open arrays and objects are kept as the brackets
  // that will close them, innermost last, instead of on the call stack.
  void SkipValue() {
    // For [1,{"b":2}] this grows to "]", then "]}", and shrinks back to empty, which ends the
    // value.
    std::string closers;
    for (;;) {
      SkipSpace();
      if (pos_ >= text_.size()) Fail("a value");
      const char c = text_[pos_];
      if (c == '[' || c == '{') {
        ++pos_;
        SkipSpace();
        // An empty array or object is already a complete value and goes on to the closing loop;
        // otherwise its first element is read next.
        if (!Consume(c == '[' ? ']' : '}')) {
          closers += c == '[' ? ']' : '}';
          // The name is read here so that the outer loop starts at a value, whether in an array or
          // an object.
          if (c == '{') MemberName();
          continue;
        }
      } else if (c == '"') {
        ++pos_;
        StringBody();
      } else if (c == '-' || IsAsciiDigit(c)) {
        Number();
      } else if (c == 't') {
        Literal("true");
      } else if (c == 'f') {
        Literal("false");
      } else if (c == 'n') {
        Literal("null");
      } else {
        Fail("a value");
      }
      // A value is complete: close what ends here, or go on to the next one.
      for (;;) {
        if (closers.empty()) return;
        SkipSpace();
        if (Consume(',')) {
          // The break leads back to the outer loop, which demands a value, so [1,] is refused.
          if (closers.back() == '}') MemberName();
          break;
        }
        if (!Consume(closers.back())) Fail(closers.back() == ']' ? "\",\" or \"]\"" : "\",\" or \"}\"");
        closers.pop_back();
      }
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

JsonObject ParseJsonObject(std::string_view text) { return Parser(text).Object(); }

}  // namespace linkhaul::host
