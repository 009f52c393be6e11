// The HTML tokenizer: character references.
#include "html/html_tokenizer.h"

#include "base/utf8.h"
#include "html/char_ref_values.h"
#include "html/html_tokenizer_internal.h"

namespace linkhaul {

using namespace tokenizer_bytes;

// ---- Character references ----

// One step of the reference states, for a value read whole.
const char* HtmlTokenizer::RefStep(const char* p, const char* end) {
  switch (state_) {
    case State::kCharRef: return CharRef(p, end);
    case State::kNamedCharRef: return NamedCharRef(p, end);
    case State::kNumericCharRef: return NumericCharRef(p, end);
    case State::kNumericCharRefStart: return NumericCharRefStart(p, end);
    case State::kNumericCharRefDigits: return NumericCharRefDigits(p, end);
    default: return p;
  }
}

void HtmlTokenizer::BeginCharRef(State returnState) {
  refReturn_ = returnState;
  state_ = State::kCharRef;
}

bool HtmlTokenizer::InAttribute() const {
  return refReturn_ == State::kAttributeValueDoubleQuoted || refReturn_ == State::kAttributeValueSingleQuoted ||
         refReturn_ == State::kAttributeValueUnquoted;
}

void HtmlTokenizer::RefOutput(std::string_view text) {
  if (InAttribute()) {
    AppendAttribute(text);
  } else {
    Text(text);
  }
}

namespace {

// References that pages write most, each with its ";": no name goes on
// after a ";", so such a name is the longest match there is, and its value
// is what the named reference states would give.
struct CommonRef {
  std::string_view name;
  std::string_view value;
};
constexpr CommonRef kCommonRefs[] = {
    {"amp;", "&"}, {"lt;", "<"}, {"gt;", ">"}, {"quot;", "\""}, {"nbsp;", "\xC2\xA0"},
};

}  // namespace

const char* HtmlTokenizer::CharRef(const char* p, const char* end) {
  const char c = *p;
  for (const CommonRef& ref : kCommonRefs) {
    if (c == ref.name[0] && static_cast<std::size_t>(end - p) >= ref.name.size() &&
        std::string_view(p, ref.name.size()) == ref.name) {
      RefOutput(ref.value);
      state_ = refReturn_;
      return p + ref.name.size();
    }
  }
  if (IsAsciiAlphanumeric(c)) {
    refMatcher_ = NamedRefMatcher();
    refTakenLength_ = 0;
    refMatchLength_ = 0;
    state_ = State::kNamedCharRef;
    return p;
  }
  if (c == '#') {
    state_ = State::kNumericCharRef;
    return p + 1;
  }
  RefOutput("&");
  state_ = refReturn_;
  return p;
}

const char* HtmlTokenizer::NamedCharRef(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (!(IsAsciiAlphanumeric(c) || c == ';') || !refMatcher_.Advance(c)) {
      FinishNamedRef(static_cast<unsigned char>(c));
      state_ = refReturn_;
      return p;
    }
    refTaken_[refTakenLength_++] = c;
    if (refMatcher_.AtName()) {
      refMatchLength_ = refTakenLength_;
      refMatchValue_ = refMatcher_.Value();
    }
    ++p;
  }
  return end;
}

// The longest name taken wins; the characters taken after it are read
// again as they are (they are letters, digits or ";", which no return state
// treats specially).
void HtmlTokenizer::FinishNamedRef(int next) {
  const std::string_view taken(refTaken_, refTakenLength_);
  if (refMatchLength_ == 0) {
    RefOutput("&");
    RefOutput(taken);
    return;
  }
  const bool semicolon = taken[refMatchLength_ - 1] == ';';
  const int after = refMatchLength_ < taken.size() ? static_cast<unsigned char>(taken[refMatchLength_]) : next;
  // In an attribute, "&copy=" and "&copyx" stay as written.
  if (InAttribute() && !semicolon && after != kEndOfInput &&
      (after == '=' || IsAsciiAlphanumeric(static_cast<char>(after)))) {
    RefOutput("&");
    RefOutput(taken);
    return;
  }
  RefOutput(refMatchValue_);
  RefOutput(taken.substr(refMatchLength_));
}

const char* HtmlTokenizer::NumericCharRef(const char* p, const char*) {
  refHex_ = *p == 'x' || *p == 'X';
  refX_ = *p;
  refValue_ = 0;
  state_ = State::kNumericCharRefStart;
  return refHex_ ? p + 1 : p;
}

const char* HtmlTokenizer::NumericCharRefStart(const char* p, const char*) {
  const bool digit = refHex_ ? HexDigitValue(*p) >= 0 : IsAsciiDigit(*p);
  if (digit) {
    state_ = State::kNumericCharRefDigits;
    return p;
  }
  // No digits: "&#" or "&#x" stay as written.
  RefOutput("&#");
  if (refHex_) RefOutput(std::string_view(&refX_, 1));
  state_ = refReturn_;
  return p;
}

const char* HtmlTokenizer::NumericCharRefDigits(const char* p, const char* end) {
  while (p < end) {
    const int digit = refHex_ ? HexDigitValue(*p) : (IsAsciiDigit(*p) ? *p - '0' : -1);
    if (digit < 0) {
      FinishNumericRef();
      state_ = refReturn_;
      return *p == ';' ? p + 1 : p;
    }
    refValue_ = AccumulateDigit(refValue_, refHex_ ? 16 : 10, static_cast<std::uint32_t>(digit));
    ++p;
  }
  return end;
}

void HtmlTokenizer::FinishNumericRef() {
  char utf8[4];
  const std::size_t length = EncodeUtf8(NumericRefCodePoint(refValue_), utf8);
  RefOutput(std::string_view(utf8, length));
}

}  // namespace linkhaul
