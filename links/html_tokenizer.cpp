/*
 * Splits HTML, fed in chunks cut at any byte, into start tags, end tags, DOCTYPE names and text,
 * and reports tags and DOCTYPEs to the handler as soon as they are complete. Feed passes the rest
 * of the chunk to the function of the current state, which takes some bytes, may change state_ and
 * returns where to go on; what must outlive a chunk is kept in members. Character references
 * interrupt text or an attribute value and go back to the state in refReturn_, as failed end tags
 * go back to textReturn_. Finish must follow the last chunk, because several states hold back
 * characters until the next one decides their meaning.
 */
#include "links/html_tokenizer.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <optional>

#include "links/char_ref_values.h"

namespace linkhaul {

// There is a state for each point where a chunk may end with something undecided. The kTextEndTag
// states are shared by RCDATA, RAWTEXT and script data, so textReturn_ has to be set before they
// are entered.
enum class HtmlTokenizer::State : std::uint8_t {
  kData,
  kRcdata,
  kRawtext,
  kScriptData,
  kPlaintext,
  kTagOpen,
  kEndTagOpen,
  kTagName,
  kTextLessThan,
  kTextEndTagOpen,
  kTextEndTagName,
  kScriptLessThan,
  kScriptEscapeStart,
  kScriptEscapeStartDash,
  kScriptEscaped,
  kScriptEscapedDash,
  kScriptEscapedDashDash,
  kScriptEscapedLessThan,
  kScriptDoubleEscapeStart,
  kScriptDoubleEscaped,
  kScriptDoubleEscapedDash,
  kScriptDoubleEscapedDashDash,
  kScriptDoubleEscapedLessThan,
  kScriptDoubleEscapeEnd,
  kBeforeAttributeName,
  kAttributeName,
  kAfterAttributeName,
  kBeforeAttributeValue,
  kAttributeValueDoubleQuoted,
  kAttributeValueSingleQuoted,
  kAttributeValueUnquoted,
  kAfterAttributeValueQuoted,
  kSelfClosingStartTag,
  kMarkupDeclarationOpen,
  kBogusComment,
  kCommentStart,
  kCommentStartDash,
  kComment,
  kCommentEndDash,
  kCommentEnd,
  kCommentEndBang,
  kDoctypeBeforeName,
  kDoctypeName,
  kDoctypeRest,
  kCdata,
  kCdataBracket,
  kCdataEnd,
  kCharRef,
  kNamedCharRef,
  kNumericCharRef,
  kNumericCharRefStart,
  kNumericCharRefDigits,
};

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD
// Stands for "no next character" in FinishNamedRef; real characters are passed as unsigned char, 0
// to 255, so -1 cannot collide with one.
constexpr int kEndOfInput = -1;

// Byte classes, built once at compile time.
struct ByteTable {
  bool set[256] = {};
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would otherwise be a negative
  // index.
  constexpr bool operator[](char c) const { return set[static_cast<unsigned char>(c)]; }
  constexpr const bool* Data() const { return set; }
};

constexpr ByteTable Bytes(std::string_view members) {
  ByteTable table;
  for (const char c : members) table.set[static_cast<unsigned char>(c)] = true;
  return table;
}

constexpr std::string_view kSpaceBytes("\t\n\f\r ", 5);
constexpr ByteTable kSpace = Bytes(kSpaceBytes);
// The sets that contain U+0000 need the explicit length; without it the string_view would end
// before the zero byte and the set would lack it.
constexpr ByteTable kTagNameStop = Bytes(std::string_view("\t\n\f\r />\0", 8));
constexpr ByteTable kAttrNameStop = Bytes(std::string_view("\t\n\f\r />=\0", 9));
// For values that are not collected: nothing is decoded or replaced there, so "&" and U+0000 are
// no reason to stop.
constexpr ByteTable kUnquotedStopSkipped = Bytes("\t\n\f\r >");
constexpr ByteTable kUnquotedStop = Bytes(std::string_view("\t\n\f\r >&\0", 8));
// The quoted sets stop at CR as well, because QuotedAttributeValue turns CR and CRLF into LF.
constexpr ByteTable kDoubleQuotedStop = Bytes(std::string_view("\"&\r\0", 4));
constexpr ByteTable kSingleQuotedStop = Bytes(std::string_view("'&\r\0", 4));
// Without U+0000, unlike the other text sets: in normal data that byte stays part of the text run.
constexpr ByteTable kDataStop = Bytes("<&");
constexpr ByteTable kRcdataStop = Bytes(std::string_view("<&\0", 3));
constexpr ByteTable kRawtextStop = Bytes(std::string_view("<\0", 2));
constexpr ByteTable kScriptEscapedStop = Bytes(std::string_view("-<\0", 3));
constexpr ByteTable kPlaintextStop = Bytes(std::string_view("\0", 1));

constexpr bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsAlnum(char c) { return IsAlpha(c) || IsDigit(c); }
constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  const char lower = Lower(c);
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

// Gives end, not null, when there is no hit, so callers can use the result as the end of a run and
// compare it with end. FindAny keeps to the same rule.
const char* Find(const char* p, const char* end, char c) {
  const void* hit = std::memchr(p, c, static_cast<std::size_t>(end - p));
  return hit != nullptr ? static_cast<const char*>(hit) : end;
}

const char* FindAny(const char* p, const char* end, const bool* stops) {
  while (p < end && !stops[static_cast<unsigned char>(*p)]) ++p;
  return p;
}

std::optional<AttrId> LookupAttribute(std::string_view name) {
  // The position in this list is the AttrId, so the order must match the enum. The names are in
  // lower case because AttributeName stores them that way.
  static constexpr std::string_view kNames[] = {"href", "alt", "title", "encoding", "color", "face", "size", "type"};
  for (std::size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) return static_cast<AttrId>(i);
  }
  return std::nullopt;
}

// Eight ids fill the eight bits; for a ninth, the shift gives 256, which the cast cuts to 0, so
// the mask type would have to grow first.
constexpr std::uint8_t Bit(AttrId id) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(id)); }

}  // namespace

// Null means the tag lacks the attribute or it was not collected; an attribute without a value
// gives a pointer to an empty text. The text belongs to the tokenizer and is cleared when a later
// tag brings the same attribute, so the pointer should not be kept beyond the handler call.
const BoundedText* TagToken::Attribute(AttrId id) const {
  return (present_ & Bit(id)) != 0 ? &(*attributes_)[static_cast<std::size_t>(id)] : nullptr;
}

// Just the page's side is lowered, so value must be given in lower case: "image" matches
// type="IMAGE", while asking for "Image" matches nothing. Letters outside ASCII are compared byte
// by byte.
bool TagToken::AttributeIs(AttrId id, std::string_view value) const {
  const BoundedText* attribute = Attribute(id);
  if (attribute == nullptr || attribute->View().size() != value.size()) return false;
  return std::equal(value.begin(), value.end(), attribute->View().begin(),
                    [](char expected, char actual) { return Lower(actual) == expected; });
}

HtmlTokenizer::HtmlTokenizer(TokenHandler& handler)
    : handler_(handler),
      state_(State::kData),
      attributes_{BoundedText(64 * 1024, false), BoundedText(64 * 1024, false), BoundedText(64 * 1024, false),
                  BoundedText(64 * 1024, false), BoundedText(64 * 1024, false), BoundedText(64 * 1024, false),
                  BoundedText(64 * 1024, false), BoundedText(64 * 1024, false)},
      textReturn_(State::kData),
      refReturn_(State::kData) {}

// Replaces what was set for this tag before instead of adding to it; an empty list turns
// collecting off for the tag.
void HtmlTokenizer::CollectAttributes(TagId tag, std::initializer_list<AttrId> attributes) {
  std::uint8_t mask = 0;
  for (const AttrId id : attributes) mask = static_cast<std::uint8_t>(mask | Bit(id));
  collect_[static_cast<std::size_t>(tag)] = mask;
}

void HtmlTokenizer::SetAttributeRule(AttrId attribute, AttributeRule rule) {
  // Builds a new text, so whatever was collected for this attribute is lost; this belongs before
  // the first Feed or between tags.
  attributes_[static_cast<std::size_t>(attribute)] = BoundedText(rule.capacity, rule.collapseSpace);
}

// Meant to be called from OnStartTag: it takes the name of the tag read last as the one whose end
// tag closes the text, and it overrides the kData that EmitTag has just set.
void HtmlTokenizer::EnterTextMode(TextMode mode) {
  switch (mode) {
    case TextMode::kRcdata: state_ = State::kRcdata; break;
    case TextMode::kRawtext: state_ = State::kRawtext; break;
    case TextMode::kScriptData: state_ = State::kScriptData; break;
    case TextMode::kPlaintext: state_ = State::kPlaintext; break;
  }
  // The name is copied because the next BeginTag wipes name_, while the end tag may come many
  // chunks later.
  textEndId_ = tagId_;
  // nameLength_ counts on past the buffer, so it has to be cut to what name_ really holds.
  textEndLength_ = std::min(nameLength_, kMaxNameBytes);
  std::memcpy(textEndName_, name_, kMaxNameBytes);
}

// The state functions are called with at least one byte left and may read *p unchecked. One that
// returns p unmoved has changed state_, so the loop cannot stall; the same byte is then read again
// under the new state.
void HtmlTokenizer::Feed(std::string_view chunk) {
  const char* p = chunk.data();
  const char* const end = p + chunk.size();
  // The last chunk ended in a CR inside a quoted value, already stored as LF. With "a\r" and then
  // "\nb" the LF here is the second half of one line break, so the value becomes "a\nb" and not
  // "a\n\nb". An empty chunk leaves the flag for the next one.
  if (skipLineFeed_ && p < end) {
    skipLineFeed_ = false;
    if (*p == '\n' && attr_ != AttrId::kCount &&
        (state_ == State::kAttributeValueDoubleQuoted || state_ == State::kAttributeValueSingleQuoted)) {
      ++p;
    }
  }
  while (p < end) {
    switch (state_) {
      case State::kData: p = Data(p, end); break;
      case State::kRcdata: p = Rcdata(p, end); break;
      case State::kRawtext: p = Rawtext(p, end); break;
      case State::kScriptData: p = ScriptData(p, end); break;
      case State::kPlaintext: p = Plaintext(p, end); break;
      case State::kTagOpen: p = TagOpen(p, end); break;
      case State::kEndTagOpen: p = EndTagOpen(p, end); break;
      case State::kTagName: p = TagName(p, end); break;
      case State::kTextLessThan: p = TextLessThan(p, end); break;
      case State::kTextEndTagOpen: p = TextEndTagOpen(p, end); break;
      case State::kTextEndTagName: p = TextEndTagName(p, end); break;
      case State::kScriptLessThan: p = ScriptLessThan(p, end); break;
      case State::kScriptEscapeStart: p = ScriptEscapeStart(p, end); break;
      case State::kScriptEscapeStartDash: p = ScriptEscapeStartDash(p, end); break;
      case State::kScriptEscaped: p = ScriptEscaped(p, end); break;
      case State::kScriptEscapedDash: p = ScriptEscapedDash(p, end); break;
      case State::kScriptEscapedDashDash: p = ScriptEscapedDashDash(p, end); break;
      case State::kScriptEscapedLessThan: p = ScriptEscapedLessThan(p, end); break;
      case State::kScriptDoubleEscapeStart: p = ScriptDoubleEscapeStart(p, end); break;
      case State::kScriptDoubleEscaped: p = ScriptDoubleEscaped(p, end); break;
      case State::kScriptDoubleEscapedDash: p = ScriptDoubleEscapedDash(p, end); break;
      case State::kScriptDoubleEscapedDashDash: p = ScriptDoubleEscapedDashDash(p, end); break;
      case State::kScriptDoubleEscapedLessThan: p = ScriptDoubleEscapedLessThan(p, end); break;
      case State::kScriptDoubleEscapeEnd: p = ScriptDoubleEscapeEnd(p, end); break;
      case State::kBeforeAttributeName: p = BeforeAttributeName(p, end); break;
      case State::kAttributeName: p = AttributeName(p, end); break;
      case State::kAfterAttributeName: p = AfterAttributeName(p, end); break;
      case State::kBeforeAttributeValue: p = BeforeAttributeValue(p, end); break;
      case State::kAttributeValueDoubleQuoted:
      case State::kAttributeValueSingleQuoted: p = QuotedAttributeValue(p, end); break;
      case State::kAttributeValueUnquoted: p = UnquotedAttributeValue(p, end); break;
      case State::kAfterAttributeValueQuoted: p = AfterQuotedAttributeValue(p, end); break;
      case State::kSelfClosingStartTag: p = SelfClosingStartTag(p, end); break;
      case State::kMarkupDeclarationOpen: p = MarkupDeclarationOpen(p, end); break;
      case State::kBogusComment: p = BogusComment(p, end); break;
      case State::kCommentStart: p = CommentStart(p, end); break;
      case State::kCommentStartDash: p = CommentStartDash(p, end); break;
      case State::kComment: p = Comment(p, end); break;
      case State::kCommentEndDash: p = CommentEndDash(p, end); break;
      case State::kCommentEnd: p = CommentEnd(p, end); break;
      case State::kCommentEndBang: p = CommentEndBang(p, end); break;
      case State::kDoctypeBeforeName: p = DoctypeBeforeName(p, end); break;
      case State::kDoctypeName: p = DoctypeName(p, end); break;
      case State::kDoctypeRest: p = DoctypeRest(p, end); break;
      case State::kCdata: p = Cdata(p, end); break;
      case State::kCdataBracket: p = CdataBracket(p, end); break;
      case State::kCdataEnd: p = CdataEnd(p, end); break;
      case State::kCharRef: p = CharRef(p, end); break;
      case State::kNamedCharRef: p = NamedCharRef(p, end); break;
      case State::kNumericCharRef: p = NumericCharRef(p, end); break;
      case State::kNumericCharRefStart: p = NumericCharRefStart(p, end); break;
      case State::kNumericCharRefDigits: p = NumericCharRefDigits(p, end); break;
    }
  }
}

// Puts out the characters that the current state has taken but not yet passed on, as literal text
// or as a finished reference. States that pass their characters on at once, such as
// kScriptEscapeStart, need nothing here.
void HtmlTokenizer::Finish() {
  switch (state_) {
    case State::kTagOpen:
    case State::kTextLessThan:
    case State::kScriptLessThan:
    case State::kScriptEscapedLessThan: Text("<"); break;
    case State::kEndTagOpen:
    case State::kTextEndTagOpen: Text("</"); break;
    case State::kTextEndTagName: FlushEndTagText(); break;
    case State::kCdataBracket: Text("]"); break;
    case State::kCdataEnd: Text("]]"); break;
    // Inside an attribute this output goes to a tag that will not be emitted, so it has no effect;
    // in text it keeps a trailing "&".
    case State::kCharRef: RefOutput("&"); break;
    case State::kNamedCharRef: FinishNamedRef(kEndOfInput); break;
    case State::kNumericCharRef: RefOutput("&#"); break;
    case State::kNumericCharRefStart:
      RefOutput("&#");
      if (refHex_) RefOutput(std::string_view(&refX_, 1));
      break;
    case State::kNumericCharRefDigits: FinishNumericRef(); break;
    default: break;  // an unfinished tag is dropped; comments, DOCTYPEs and text end here
  }
  state_ = State::kData;
}

// ---- Text states ----

const char* HtmlTokenizer::TextUntil(const char* p, const char* end, const bool* stops) {
  // The stop byte itself is not put out; the caller decides what it means. A run cut by the end of
  // the chunk goes out in parts.
  const char* stop = FindAny(p, end, stops);
  Text(p, stop);
  return stop;
}

const char* HtmlTokenizer::Data(const char* p, const char* end) {
  if (!textWanted_) {
    // Neither text nor character references matter: straight to the next tag.
    const char* lt = Find(p, end, '<');
    // Skipping past "&" is harmless here, since a character reference that stands for "<" does not
    // open a tag.
    if (lt == end) return end;
    state_ = State::kTagOpen;
    return lt + 1;
  }
  const char* stop = TextUntil(p, end, kDataStop.Data());
  if (stop == end) return end;
  if (*stop == '<') {
    state_ = State::kTagOpen;
  } else {
    // The "&" is dropped by the return below; if no reference follows, the reference states put it
    // back through RefOutput.
    BeginCharRef(State::kData);
  }
  return stop + 1;
}

const char* HtmlTokenizer::Rcdata(const char* p, const char* end) {
  // When text is not wanted the search stops at "<" alone, so the "&" and U+0000 branches below
  // run just for wanted text.
  const char* stop = textWanted_ ? TextUntil(p, end, kRcdataStop.Data()) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    // Tells the shared end tag states where to go back to if the "<" turns out to be text.
    textReturn_ = State::kRcdata;
    state_ = State::kTextLessThan;
  } else if (*stop == '&') {
    BeginCharRef(State::kRcdata);
  } else {
    Text(kReplacement);
  }
  return stop + 1;
}

const char* HtmlTokenizer::Rawtext(const char* p, const char* end) {
  // "&" is no stop here: in RAWTEXT "&amp;" stays five characters.
  const char* stop = textWanted_ ? TextUntil(p, end, kRawtextStop.Data()) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    textReturn_ = State::kRawtext;
    state_ = State::kTextLessThan;
  } else {
    Text(kReplacement);
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptData(const char* p, const char* end) {
  const char* stop = textWanted_ ? TextUntil(p, end, kRawtextStop.Data()) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    // Scripts have their own state after "<", because "<!--" changes what a later "</script>"
    // means.
    state_ = State::kScriptLessThan;
  } else {
    Text(kReplacement);
  }
  return stop + 1;
}

const char* HtmlTokenizer::Plaintext(const char* p, const char* end) {
  // Nothing leaves this state but Finish or another call of EnterTextMode; even "</plaintext>" is
  // text.
  if (!textWanted_) return end;
  const char* stop = TextUntil(p, end, kPlaintextStop.Data());
  if (stop == end) return end;
  Text(kReplacement);
  return stop + 1;
}

// ---- Tags ----

const char* HtmlTokenizer::TagOpen(const char* p, const char*) {
  // The "<" is already taken and not yet put out. A letter is left for TagName, which needs it as
  // the first byte of the name.
  const char c = *p;
  if (IsAlpha(c)) {
    BeginTag(false);
    state_ = State::kTagName;
    return p;
  }
  if (c == '!') {
    declaration_ = {};
    declarationMatched_ = 0;
    state_ = State::kMarkupDeclarationOpen;
    return p + 1;
  }
  if (c == '/') {
    state_ = State::kEndTagOpen;
    return p + 1;
  }
  // Something like "<?xml version='1.0'?>" is skipped up to the next ">" and gives no text.
  if (c == '?') {
    state_ = State::kBogusComment;
    return p;
  }
  // "a < b" keeps its "<". The character after it is read again as data, so in "<<a>" the second
  // "<" can still open the tag.
  Text("<");
  state_ = State::kData;
  return p;
}

const char* HtmlTokenizer::EndTagOpen(const char* p, const char*) {
  const char c = *p;
  if (IsAlpha(c)) {
    BeginTag(true);
    state_ = State::kTagName;
    return p;
  }
  // "</>" disappears altogether, while "</ a>" is skipped as a comment up to its ">".
  state_ = c == '>' ? State::kData : State::kBogusComment;
  return c == '>' ? p + 1 : p;
}

const char* HtmlTokenizer::TagName(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (!kTagNameStop[c]) {
      AppendNameByte(Lower(c));
      ++p;
      continue;
    }
    if (c == '\0') {
      // The replacement counts as three bytes towards the length limit of the name.
      for (const char r : kReplacement) AppendNameByte(r);
      ++p;
      continue;
    }
    // Has to come before the ">" is handled: it sets tagId_ for EmitTag and collectMask_ for the
    // attribute states.
    EndTagName();
    if (c == '>') {
      EmitTag();
    } else {
      state_ = c == '/' ? State::kSelfClosingStartTag : State::kBeforeAttributeName;
    }
    return p + 1;
  }
  return end;
}

const char* HtmlTokenizer::BeforeAttributeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  // Both are left for AfterAttributeName, which deals with "/" and ">" after an attribute too.
  // attr_ is kCount or that of a finished attribute, which neither case appends to.
  if (*p == '/' || *p == '>') {
    state_ = State::kAfterAttributeName;
    return p;
  }
  BeginAttribute();
  state_ = State::kAttributeName;
  // In "<a =href=x>" the name becomes "=href", which is not one of the known names, so the x is
  // not taken for the address.
  if (*p != '=') return p;
  // A name that starts with "=" keeps it.
  if (attrNameLength_ < sizeof attrName_) attrName_[attrNameLength_] = '=';
  ++attrNameLength_;
  return p + 1;
}

const char* HtmlTokenizer::AttributeName(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (!kAttrNameStop[c] || c == '\0') {
      // Names are only looked at for tags with attributes to collect; U+0000
      // (U+FFFD in the name) makes no name that is looked for.
      const char stored = c == '\0' ? '\x01' : Lower(c);
      if (collectMask_ != 0 && attrNameLength_ < sizeof attrName_) attrName_[attrNameLength_] = stored;
      // Counts on when the buffer is full, so that EndAttributeName sees the name as too long
      // instead of taking its cut beginning for a known one.
      ++attrNameLength_;
      ++p;
      continue;
    }
    EndAttributeName();
    if (c == '=') {
      state_ = State::kBeforeAttributeValue;
      return p + 1;
    }
    state_ = State::kAfterAttributeName;
    // The space, "/" or ">" is not consumed, since AfterAttributeName tells them apart.
    return p;
  }
  return end;
}

const char* HtmlTokenizer::AfterAttributeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  switch (*p) {
    case '/': state_ = State::kSelfClosingStartTag; return p + 1;
    // The "=" may follow after spaces, as in "href = x"; attr_ is still set from the name, so the
    // value goes to the right attribute.
    case '=': state_ = State::kBeforeAttributeValue; return p + 1;
    case '>': EmitTag(); return p + 1;
    default:
      // The attribute before had no value. In "<a href title=x>" href stays marked as present with
      // an empty text, and title starts anew.
      BeginAttribute();
      state_ = State::kAttributeName;
      return p;
  }
}

const char* HtmlTokenizer::BeforeAttributeValue(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  switch (*p) {
    case '"': state_ = State::kAttributeValueDoubleQuoted; return p + 1;
    case '\'': state_ = State::kAttributeValueSingleQuoted; return p + 1;
    // "<a href=>" ends the tag here, with href present and empty.
    case '>': EmitTag(); return p + 1;
    // p already stands on the first character of the value, so it must be read again.
    default: state_ = State::kAttributeValueUnquoted; return p;
  }
}

const char* HtmlTokenizer::QuotedAttributeValue(const char* p, const char* end) {
  // One function serves both kinds of quote; the state tells which one closes the value, and the
  // other kind is plain text in it.
  const bool doubleQuoted = state_ == State::kAttributeValueDoubleQuoted;
  const char quote = doubleQuoted ? '"' : '\'';
  if (attr_ == AttrId::kCount) {
    // Not collected: character references cannot hide the quote.
    const char* close = Find(p, end, quote);
    // A ">" inside the quotes does not end the tag, so the search goes on through later chunks
    // until the quote comes.
    if (close == end) return end;
    state_ = State::kAfterAttributeValueQuoted;
    return close + 1;
  }
  const char* stop = AppendAttributeUntil(p, end, (doubleQuoted ? kDoubleQuotedStop : kSingleQuotedStop).Data());
  if (stop == end) return end;
  switch (*stop) {
    // Passing state_ on keeps the kind of quote, so that after the reference the value goes on
    // under the same closing quote.
    case '&': BeginCharRef(state_); return stop + 1;
    case '\0': AppendAttribute(kReplacement); return stop + 1;
    case '\r':
      // A line break is one LF, whichever way the page writes it.
      AppendAttribute("\n");
      // Whether an LF follows is not known yet; Feed drops it from the start of the next chunk.
      if (stop + 1 == end) {
        skipLineFeed_ = true;
        return end;
      }
      return stop[1] == '\n' ? stop + 2 : stop + 1;
    default: state_ = State::kAfterAttributeValueQuoted; return stop + 1;
  }
}

// "/" is no stop, so "<a href=x/>" gives the value "x/" and a tag that is not self-closing.
const char* HtmlTokenizer::UnquotedAttributeValue(const char* p, const char* end) {
  const bool collected = attr_ != AttrId::kCount;
  const char* stop = collected ? AppendAttributeUntil(p, end, kUnquotedStop.Data())
                               : FindAny(p, end, kUnquotedStopSkipped.Data());
  if (stop == end) return end;
  switch (*stop) {
    case '&': BeginCharRef(State::kAttributeValueUnquoted); break;
    case '\0': AppendAttribute(kReplacement); break;
    case '>': EmitTag(); break;
    // What is left here is a space byte, CR and LF included, which ends the value; line breaks
    // therefore need no folding in unquoted values.
    default: state_ = State::kBeforeAttributeName; break;
  }
  return stop + 1;
}

const char* HtmlTokenizer::AfterQuotedAttributeValue(const char* p, const char*) {
  const char c = *p;
  if (kSpace[c]) {
    state_ = State::kBeforeAttributeName;
    return p + 1;
  }
  if (c == '/') {
    state_ = State::kSelfClosingStartTag;
    return p + 1;
  }
  if (c == '>') {
    EmitTag();
    return p + 1;
  }
  // With no space after the quote, as in href="a"title="b", the character is read again as the
  // start of the next attribute.
  state_ = State::kBeforeAttributeName;
  return p;
}

const char* HtmlTokenizer::SelfClosingStartTag(const char* p, const char*) {
  if (*p == '>') {
    // Set just when ">" directly follows the "/". In "<br / >" the space leads back to the
    // attribute states and the tag ends without the flag.
    selfClosing_ = true;
    EmitTag();
    return p + 1;
  }
  state_ = State::kBeforeAttributeName;
  return p;
}

void HtmlTokenizer::BeginTag(bool endTag) {
  endTag_ = endTag;
  selfClosing_ = false;
  tagId_ = TagId::kOther;
  nameLength_ = 0;
  // The unused rest of the name must be zero, because EnterTextMode and EmitTextEndTag copy the
  // whole buffer.
  std::memset(name_, 0, sizeof name_);
  collectMask_ = 0;
  // Clearing the bits is enough to forget the old attributes; their texts stay until
  // EndAttributeName clears the one it is about to fill.
  present_ = 0;
  attr_ = AttrId::kCount;
}

void HtmlTokenizer::AppendNameByte(char c) {
  if (nameLength_ < kMaxNameBytes) name_[nameLength_] = c;
  ++nameLength_;
}

void HtmlTokenizer::EndTagName() {
  // A name longer than the buffer becomes kOther without a lookup, so its first bytes cannot pass
  // for a known tag.
  tagId_ = nameLength_ <= kMaxNameBytes ? LookupTag(std::string_view(name_, nameLength_)) : TagId::kOther;
  // Attributes on end tags are still parsed to find the closing ">", but with an empty mask none
  // is collected.
  collectMask_ = endTag_ ? 0 : collect_[static_cast<std::size_t>(tagId_)];
}

void HtmlTokenizer::BeginAttribute() {
  // kCount means that no attribute is being collected; AppendAttribute then drops its text and the
  // value states take their faster paths.
  attr_ = AttrId::kCount;
  attrNameLength_ = 0;
}

void HtmlTokenizer::EndAttributeName() {
  attr_ = AttrId::kCount;
  // A name that exactly fills the buffer is still whole and may be looked up; one byte more and it
  // is ignored.
  if (collectMask_ == 0 || attrNameLength_ > sizeof attrName_) return;
  const std::optional<AttrId> id = LookupAttribute(std::string_view(attrName_, attrNameLength_));
  // The first of duplicate attributes wins.
  if (!id || (collectMask_ & Bit(*id)) == 0 || (present_ & Bit(*id)) != 0) return;
  // Marked at the end of the name and not at the value, so an attribute without a value counts as
  // present and blocks a later duplicate: "<a href href=x>" gives an empty href. Clear removes
  // what an earlier tag left.
  present_ = static_cast<std::uint8_t>(present_ | Bit(*id));
  attr_ = *id;
  attributes_[static_cast<std::size_t>(*id)].Clear();
}

void HtmlTokenizer::AppendAttribute(std::string_view text) {
  if (attr_ != AttrId::kCount) attributes_[static_cast<std::size_t>(attr_)].Append(text);
}

const char* HtmlTokenizer::AppendAttributeUntil(const char* p, const char* end, const bool* stops) {
  const char* stop = FindAny(p, end, stops);
  AppendAttribute(std::string_view(p, static_cast<std::size_t>(stop - p)));
  return stop;
}

// Hands the tag out with views into name_ and attributes_, which the next tag overwrites; a
// handler that needs them longer must copy.
void HtmlTokenizer::EmitTag() {
  // Must come before the handler is called, since the handler may choose another mode with
  // EnterTextMode. For the same reason callers leave state_ alone after EmitTag.
  state_ = State::kData;
  TagToken tag;
  tag.id_ = tagId_;
  tag.name_ = std::string_view(name_, std::min(nameLength_, kMaxNameBytes));
  tag.end_ = endTag_;
  tag.selfClosing_ = selfClosing_;
  tag.present_ = endTag_ ? 0 : present_;
  tag.attributes_ = &attributes_;
  attr_ = AttrId::kCount;
  if (endTag_) {
    handler_.OnEndTag(tag);
  } else {
    handler_.OnStartTag(tag);
  }
}

// ---- End tags of RCDATA, RAWTEXT and script data ----

const char* HtmlTokenizer::TextLessThan(const char* p, const char*) {
  // The "<" is held back until it is clear that no "/" follows; after that, "</" is held back
  // together in TextEndTagOpen.
  if (*p == '/') {
    state_ = State::kTextEndTagOpen;
    return p + 1;
  }
  Text("<");
  state_ = textReturn_;
  return p;
}

const char* HtmlTokenizer::TextEndTagOpen(const char* p, const char*) {
  if (IsAlpha(*p)) {
    endMatched_ = 0;
    state_ = State::kTextEndTagName;
    return p;
  }
  Text("</");
  // The character after "</" is not consumed, so a "<" there can start a new attempt.
  state_ = textReturn_;
  return p;
}

// Compares the letters with the name saved by EnterTextMode and resumes at endMatched_ when a
// chunk ends in between. In a title, "</Tip>" matches "ti", fails at "p", puts out "</Ti" and goes
// on with "p" as text.
const char* HtmlTokenizer::TextEndTagName(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (IsAlpha(c)) {
      // A letter that leaves the element's name makes no end tag of it: the
      // text so far goes out, and the letter is read again as text.
      if (endMatched_ == textEndLength_ || Lower(c) != textEndName_[endMatched_]) break;
      // Kept as typed and not lowered, because a failed match must give the text back unchanged.
      endTyped_[endMatched_++] = c;
      ++p;
      continue;
    }
    // The whole name must be followed by a space, "/" or ">"; "</title2>" matches all the letters
    // and is still text.
    if (endMatched_ == textEndLength_ && (kSpace[c] || c == '/' || c == '>')) {
      EmitTextEndTag();
      if (c == '>') {
        EmitTag();
      } else {
        state_ = c == '/' ? State::kSelfClosingStartTag : State::kBeforeAttributeName;
      }
      return p + 1;
    }
    break;
  }
  // All bytes matched so far, so the decision waits for the next chunk or for Finish. A mismatch
  // leaves the loop with p before end.
  if (p == end) return end;
  FlushEndTagText();
  state_ = textReturn_;
  return p;
}

void HtmlTokenizer::FlushEndTagText() {
  Text("</");
  Text(std::string_view(endTyped_, endMatched_));
}

// Builds the end tag from the saved name and id, as TagName was not involved. BeginTag empties
// collectMask_, so attributes written on this tag are skipped.
void HtmlTokenizer::EmitTextEndTag() {
  BeginTag(true);
  std::memcpy(name_, textEndName_, sizeof name_);
  nameLength_ = textEndLength_;
  tagId_ = textEndId_;
}

// ---- Script data, with its escapes ----

const char* HtmlTokenizer::ScriptLessThan(const char* p, const char*) {
  switch (*p) {
    case '/':
      textReturn_ = State::kScriptData;
      state_ = State::kTextEndTagOpen;
      return p + 1;
    case '!':
      // Goes out at once: after "<!" no end tag can come of it, whatever follows.
      Text("<!");
      state_ = State::kScriptEscapeStart;
      return p + 1;
    default:
      Text("<");
      state_ = State::kScriptData;
      return p;
  }
}

const char* HtmlTokenizer::ScriptEscapeStart(const char* p, const char*) {
  if (*p != '-') {
    state_ = State::kScriptData;
    return p;
  }
  Text("-");
  state_ = State::kScriptEscapeStartDash;
  return p + 1;
}

const char* HtmlTokenizer::ScriptEscapeStartDash(const char* p, const char*) {
  if (*p != '-') {
    state_ = State::kScriptData;
    return p;
  }
  Text("-");
  // Enters with two dashes already counted, so the ">" of "<!-->" ends the escape again at once.
  state_ = State::kScriptEscapedDashDash;
  return p + 1;
}

// Escaped script text, after "<!--" and before "-->". "</script>" still ends the element here, but
// "<script" leads to the double escaped states, where it does not. The stops are searched for even
// if text is not wanted, since dashes decide the state.
const char* HtmlTokenizer::ScriptEscaped(const char* p, const char* end) {
  const char* stop = TextUntil(p, end, kScriptEscapedStop.Data());
  if (stop == end) return end;
  switch (*stop) {
    case '-':
      Text("-");
      state_ = State::kScriptEscapedDash;
      break;
    // Held back because an end tag may follow; the double escaped state puts its "<" out at once,
    // as no end tag can start there.
    case '<': state_ = State::kScriptEscapedLessThan; break;
    default: Text(kReplacement); break;
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptEscapedDash(const char* p, const char*) {
  if (*p == '-') {
    Text("-");
    state_ = State::kScriptEscapedDashDash;
    return p + 1;
  }
  state_ = State::kScriptEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptEscapedDashDash(const char* p, const char*) {
  switch (*p) {
    // Staying in this state lets any number of dashes come before the ">", as in "--->".
    case '-': Text("-"); return p + 1;
    case '>':
      Text(">");
      state_ = State::kScriptData;
      return p + 1;
    default: state_ = State::kScriptEscaped; return p;
  }
}

const char* HtmlTokenizer::ScriptEscapedLessThan(const char* p, const char*) {
  if (*p == '/') {
    // If the end tag fails, reading goes on in the escaped text and not in plain script data.
    textReturn_ = State::kScriptEscaped;
    state_ = State::kTextEndTagOpen;
    return p + 1;
  }
  Text("<");
  if (IsAlpha(*p)) {
    // The letter is not consumed: ScriptDoubleEscapeStart reads it as the first of a possible
    // "script".
    doubleMatched_ = 0;
    doubleMatching_ = true;
    state_ = State::kScriptDoubleEscapeStart;
  } else {
    state_ = State::kScriptEscaped;
  }
  return p;
}

namespace {

constexpr std::string_view kScript = "script";

// Reads one letter of a possible "script" in the double escape states.
void MatchScriptLetter(char c, std::size_t& matched, bool& matching) {
  // Once matching is false it stays so for this word. "scripts" fails at its seventh letter,
  // because matched has already reached 6.
  if (matching && matched < kScript.size() && Lower(c) == kScript[matched]) {
    ++matched;
  } else {
    matching = false;
  }
}

}  // namespace

const char* HtmlTokenizer::ScriptDoubleEscapeStart(const char* p, const char*) {
  const char c = *p;
  if (kSpace[c] || c == '/' || c == '>') {
    // "<script>" enters the double escape and "<scripts>" or "<scr>" does not. Either way the
    // characters go out as text, since this is no real tag.
    const bool script = doubleMatching_ && doubleMatched_ == kScript.size();
    state_ = script ? State::kScriptDoubleEscaped : State::kScriptEscaped;
    Text(p, p + 1);
    return p + 1;
  }
  if (IsAlpha(c)) {
    MatchScriptLetter(c, doubleMatched_, doubleMatching_);
    Text(p, p + 1);
    return p + 1;
  }
  state_ = State::kScriptEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptDoubleEscaped(const char* p, const char* end) {
  const char* stop = TextUntil(p, end, kScriptEscapedStop.Data());
  if (stop == end) return end;
  switch (*stop) {
    case '-':
      Text("-");
      state_ = State::kScriptDoubleEscapedDash;
      break;
    case '<':
      Text("<");
      state_ = State::kScriptDoubleEscapedLessThan;
      break;
    default: Text(kReplacement); break;
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptDoubleEscapedDash(const char* p, const char*) {
  if (*p == '-') {
    Text("-");
    state_ = State::kScriptDoubleEscapedDashDash;
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptDoubleEscapedDashDash(const char* p, const char*) {
  switch (*p) {
    case '-': Text("-"); return p + 1;
    case '>':
      Text(">");
      // "-->" leaves both levels at once, even if the inner "<script" was not closed.
      state_ = State::kScriptData;
      return p + 1;
    default: state_ = State::kScriptDoubleEscaped; return p;
  }
}

const char* HtmlTokenizer::ScriptDoubleEscapedLessThan(const char* p, const char*) {
  if (*p == '/') {
    // Part of the script's text like the "<" before it; the word after it is read just to see
    // whether the double escape ends.
    Text("/");
    doubleMatched_ = 0;
    doubleMatching_ = true;
    state_ = State::kScriptDoubleEscapeEnd;
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

const char* HtmlTokenizer::ScriptDoubleEscapeEnd(const char* p, const char*) {
  const char c = *p;
  if (kSpace[c] || c == '/' || c == '>') {
    const bool script = doubleMatching_ && doubleMatched_ == kScript.size();
    // An inner "</script>" goes back one level, to escaped text; the next "</script>" is then the
    // one that ends the element.
    state_ = script ? State::kScriptEscaped : State::kScriptDoubleEscaped;
    Text(p, p + 1);
    return p + 1;
  }
  if (IsAlpha(c)) {
    MatchScriptLetter(c, doubleMatched_, doubleMatching_);
    Text(p, p + 1);
    return p + 1;
  }
  state_ = State::kScriptDoubleEscaped;
  return p;
}

// ---- Comments, DOCTYPEs, CDATA ----

const char* HtmlTokenizer::MarkupDeclarationOpen(const char* p, const char*) {
  const char c = *p;
  // The first character picks the word to match, and later calls compare one byte each, so the
  // word may be spread over several chunks.
  if (declarationMatched_ == 0) {
    if (c == '-') {
      declaration_ = "--";
    } else if (Lower(c) == 'd') {
      declaration_ = "doctype";
    } else if (c == '[' && foreign_) {
      declaration_ = "[CDATA[";
    } else {
      state_ = State::kBogusComment;
      // Not consumed, so that in "<!>" the ">" ends the bogus comment at once.
      return p;
    }
  }
  // "DOCTYPE" in any letter case, "[CDATA[" exactly.
  const char expected = declaration_[declarationMatched_];
  const bool matches = declaration_[0] == 'd' ? Lower(c) == expected : c == expected;
  if (!matches) {
    // What matched holds no ">", so the bogus comment may start here.
    state_ = State::kBogusComment;
    return p;
  }
  if (++declarationMatched_ < declaration_.size()) return p + 1;
  switch (declaration_[0]) {
    case '-': state_ = State::kCommentStart; break;
    case 'd':
      doctypeNameLength_ = 0;
      state_ = State::kDoctypeBeforeName;
      break;
    default: state_ = State::kCdata; break;
  }
  return p + 1;
}

const char* HtmlTokenizer::BogusComment(const char* p, const char* end) {
  const char* gt = Find(p, end, '>');
  // Nothing is stored or reported, and the state stays until a ">" comes.
  if (gt == end) return end;
  state_ = State::kData;
  return gt + 1;
}

// The comment states keep nothing: only where the comment ends matters. The
// standard's "less-than sign" states inside a comment only report nesting
// errors and never change that, so they are left out.
const char* HtmlTokenizer::CommentStart(const char* p, const char*) {
  switch (*p) {
    case '-': state_ = State::kCommentStartDash; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "<!-->"
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::CommentStartDash(const char* p, const char*) {
  switch (*p) {
    case '-': state_ = State::kCommentEnd; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "<!--->"
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::Comment(const char* p, const char* end) {
  const char* dash = Find(p, end, '-');
  if (dash == end) return end;
  state_ = State::kCommentEndDash;
  return dash + 1;
}

const char* HtmlTokenizer::CommentEndDash(const char* p, const char*) {
  if (*p == '-') {
    state_ = State::kCommentEnd;
    return p + 1;
  }
  state_ = State::kComment;
  return p;
}

const char* HtmlTokenizer::CommentEnd(const char* p, const char*) {
  switch (*p) {
    case '>': state_ = State::kData; return p + 1;
    case '!': state_ = State::kCommentEndBang; return p + 1;
    // Further dashes keep the end open, so "--->" closes the comment as "-->" does.
    case '-': return p + 1;
    default: state_ = State::kComment; return p;
  }
}

const char* HtmlTokenizer::CommentEndBang(const char* p, const char*) {
  switch (*p) {
    // The dash after "--!" counts as the first of a new end, so "--!-->" closes the comment.
    case '-': state_ = State::kCommentEndDash; return p + 1;
    case '>': state_ = State::kData; return p + 1;  // "--!>"
    default: state_ = State::kComment; return p;
  }
}

// Every DOCTYPE state ends the DOCTYPE at the next ">", even inside a quoted
// identifier; only the name is kept, for the tree builder's quirks check.
const char* HtmlTokenizer::DoctypeBeforeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  // A ">" is handed on too: "<!DOCTYPE>" reaches DoctypeName with nothing to read and is reported
  // with an empty name.
  state_ = State::kDoctypeName;
  return p;
}

const char* HtmlTokenizer::DoctypeName(const char* p, const char* end) {
  while (p < end && !kSpace[*p] && *p != '>') {
    if (doctypeNameLength_ < sizeof doctypeName_) doctypeName_[doctypeNameLength_] = Lower(*p);
    // Counts on beyond the buffer; the handler gets at most what the buffer holds.
    ++doctypeNameLength_;
    ++p;
  }
  // The name may go on in the next chunk. If the input ends here, the DOCTYPE is not reported at
  // all.
  if (p == end) return end;
  handler_.OnDoctype(std::string_view(doctypeName_, std::min(doctypeNameLength_, sizeof doctypeName_)));
  state_ = State::kDoctypeRest;
  // The ">" must stay for DoctypeRest; if it were consumed, the search would run on to the ">" of
  // a later tag.
  return p;
}

const char* HtmlTokenizer::DoctypeRest(const char* p, const char* end) { return BogusComment(p, end); }

const char* HtmlTokenizer::Cdata(const char* p, const char* end) {
  const char* stop = Find(p, end, ']');
  // "<" and "&" have no meaning in CDATA; just "]" is looked at, as it may start "]]>".
  Text(p, stop);
  if (stop == end) return end;
  state_ = State::kCdataBracket;
  return stop + 1;
}

const char* HtmlTokenizer::CdataBracket(const char* p, const char*) {
  if (*p == ']') {
    state_ = State::kCdataEnd;
    return p + 1;
  }
  Text("]");
  state_ = State::kCdata;
  return p;
}

const char* HtmlTokenizer::CdataEnd(const char* p, const char*) {
  switch (*p) {
    // With a third bracket the first one is surely text and the last two may still end the
    // section: "]]]>" gives "]".
    case ']': Text("]"); return p + 1;
    case '>': state_ = State::kData; return p + 1;
    default:
      Text("]]");
      state_ = State::kCdata;
      return p;
  }
}

// ---- Character references ----

void HtmlTokenizer::BeginCharRef(State returnState) {
  // The return state also tells InAttribute where the output belongs, so it must stay unchanged
  // until the reference is finished.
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

const char* HtmlTokenizer::CharRef(const char* p, const char*) {
  const char c = *p;
  if (IsAlnum(c)) {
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
  // A lone "&", as in "a & b", stays, and the character after it is read again in the old state.
  RefOutput("&");
  state_ = refReturn_;
  return p;
}

const char* HtmlTokenizer::NamedCharRef(const char* p, const char* end) {
  while (p < end) {
    const char c = *p;
    if (!(IsAlnum(c) || c == ';') || !refMatcher_.Advance(c)) {
      // The character that stopped the match is not consumed, but FinishNamedRef must see it to
      // apply the rule for attributes.
      FinishNamedRef(static_cast<unsigned char>(c));
      state_ = refReturn_;
      return p;
    }
    refTaken_[refTakenLength_++] = c;
    if (refMatcher_.AtName()) {
      // Matching goes on after a name is found, as a longer one may follow. In the text "&notit;"
      // the match stands at "not", "i" is still taken because of "notin;", and "t" stops it; the
      // output is the not sign, then "i", and "t;" is read on as text.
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
  // The character after the name is either among those taken beyond the match or, if there are
  // none, the one that stopped the matcher.
  const int after = refMatchLength_ < taken.size() ? static_cast<unsigned char>(taken[refMatchLength_]) : next;
  // In an attribute, "&copy=" and "&copyx" stay as written.
  if (InAttribute() && !semicolon && after != kEndOfInput &&
      (after == '=' || IsAlnum(static_cast<char>(after)))) {
    // Keeps query strings whole: in href="?a=1&copy=2" the "=" after "copy" leaves the address as
    // written, while in text "&copyx" becomes the sign followed by "x".
    RefOutput("&");
    RefOutput(taken);
    return;
  }
  RefOutput(refMatchValue_);
  RefOutput(taken.substr(refMatchLength_));
}

const char* HtmlTokenizer::NumericCharRef(const char* p, const char*) {
  refHex_ = *p == 'x' || *p == 'X';
  // Kept in the case it was typed in, so that "&#X" without digits can be put back exactly.
  refX_ = *p;
  refValue_ = 0;
  state_ = State::kNumericCharRefStart;
  // The "x" is consumed; in the decimal form *p may be the first digit and must be read again.
  return refHex_ ? p + 1 : p;
}

const char* HtmlTokenizer::NumericCharRefStart(const char* p, const char*) {
  const bool digit = refHex_ ? HexValue(*p) >= 0 : IsDigit(*p);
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
    const int digit = refHex_ ? HexValue(*p) : (IsDigit(*p) ? *p - '0' : -1);
    if (digit < 0) {
      FinishNumericRef();
      state_ = refReturn_;
      // The semicolon is optional: "&#65;" and "&#65" followed by a space both give "A", and the
      // space is kept.
      return *p == ';' ? p + 1 : p;
    }
    // The value so far stays in refValue_, so the digits may be spread over chunks.
    refValue_ = AccumulateDigit(refValue_, refHex_ ? 16 : 10, static_cast<std::uint32_t>(digit));
    ++p;
  }
  return end;
}

void HtmlTokenizer::FinishNumericRef() {
  // Four bytes hold the longest UTF-8 sequence. The text is not zero-terminated, so the length
  // goes with it.
  char utf8[4];
  const std::size_t length = EncodeUtf8(NumericRefCodePoint(refValue_), utf8);
  RefOutput(std::string_view(utf8, length));
}

}  // namespace linkhaul
