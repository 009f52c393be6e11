#pragma once
// The HTML tokenizer, for the parts of a page that decide its links: tags
// with the attributes asked for, character references, comments with their
// odd endings, DOCTYPEs, bogus comments, CDATA sections, and the RCDATA,
// RAWTEXT, script and PLAINTEXT states that the tree builder switches to.
//
// The page arrives as UTF-8 in chunks of any size. Every state takes one
// character at a time, so between chunks the tokenizer carries only its
// state and what that state collects (a tag name, the attribute values asked
// for, an unfinished character reference), never a whole comment or text.
// Text reaches the handler only while it is wanted; otherwise the data
// state skips to the next "<" with memchr.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "html/bounded_text.h"
#include "html/named_refs.h"
#include "html/tag_names.h"

namespace linkhaul {

class ByteSet;

// The attributes that can be collected.
enum class AttrId : std::uint8_t { kHref, kAlt, kTitle, kEncoding, kColor, kFace, kSize, kType, kCount };

constexpr std::size_t kAttrIdCount = static_cast<std::size_t>(AttrId::kCount);

// How much of an attribute's value is kept, and whether its white space is
// collapsed on the way in (see BoundedText).
struct AttributeRule {
  std::size_t capacity = 64 * 1024;
  bool collapseSpace = false;
};

// A start or end tag, valid during the handler's call.
class TagToken {
 public:
  TagId Id() const { return id_; }
  // Lower case, at most kMaxNameBytes bytes of it.
  std::string_view Name() const { return id_ != TagId::kOther ? TagName(id_) : std::string_view(nameData_, nameSize_); }
  bool IsEnd() const { return end_; }
  bool SelfClosing() const { return selfClosing_; }
  // The first attribute of that name, character references decoded and
  // line breaks normalized as the DOM holds it; nullptr when the tag has
  // none or the attribute was not asked for.
  const BoundedText* Attribute(AttrId id) const {
    const auto index = static_cast<unsigned>(id);
    return (present_ >> index & 1u) != 0 ? &(*attributes_)[index] : nullptr;
  }
  // The attribute is there and equals value (lower case) in any ASCII case.
  bool AttributeIs(AttrId id, std::string_view value) const;

 private:
  friend class HtmlTokenizer;
  TagId id_ = TagId::kOther;
  // The tokenizer's name buffer, set once: a tag sets only the size. It
  // holds the name of a tag that no TagId names; a known one may leave it
  // as it was (Name() is the table's).
  const char* nameData_ = nullptr;
  std::size_t nameSize_ = 0;
  bool end_ = false;
  bool selfClosing_ = false;
  std::uint8_t present_ = 0;
  const std::array<BoundedText, kAttrIdCount>* attributes_ = nullptr;
};

class TokenHandler {
 public:
  virtual void OnStartTag(const TagToken& tag) = 0;
  virtual void OnEndTag(const TagToken& tag) = 0;
  // Character data, in runs of any length, only while text is wanted. A
  // U+0000 of the data state or a CDATA section comes as a run of its own,
  // as it is (the tree builder drops it in HTML content); the other states
  // give U+FFFD for it.
  virtual void OnText(std::string_view text) = 0;
  // The name of a DOCTYPE, lower case (at most a few bytes of it).
  virtual void OnDoctype(std::string_view name) = 0;

 protected:
  ~TokenHandler() = default;
};

// The states that the tree builder puts an element's content in.
enum class TextMode : std::uint8_t { kRcdata, kRawtext, kScriptData, kPlaintext };

class HtmlTokenizer {
 public:
  static constexpr std::size_t kMaxNameBytes = 32;

  explicit HtmlTokenizer(TokenHandler& handler);
  HtmlTokenizer(const HtmlTokenizer&) = delete;
  HtmlTokenizer& operator=(const HtmlTokenizer&) = delete;

  // Start tags of this element carry these attributes (the first of each
  // name); other attributes and other tags' attributes are skipped.
  void CollectAttributes(TagId tag, std::initializer_list<AttrId> attributes);
  void SetAttributeRule(AttrId attribute, AttributeRule rule);

  void Feed(std::string_view chunk);
  // The end of the page: what an unfinished state holds is settled (text
  // handed on, an unfinished tag dropped).
  void Finish();

  // From OnStartTag (not OnEndTag, after which the data state goes on
  // without asking): the element's content is read in this mode, up to its
  // end tag (the one named like this start tag).
  void EnterTextMode(TextMode mode);
  // The current node is not an HTML element: "<![CDATA[" opens a section.
  void SetForeignContent(bool foreign) { foreign_ = foreign; }
  void SetTextWanted(bool wanted) { textWanted_ = wanted; }

 private:
  enum class State : std::uint8_t;

  // One state each; each takes what it can from [p, end) and returns where
  // it stopped (a character it leaves is read again in the next state).
  const char* Data(const char* p, const char* end);
  const char* Rcdata(const char* p, const char* end);
  const char* Rawtext(const char* p, const char* end);
  const char* ScriptData(const char* p, const char* end);
  const char* Plaintext(const char* p, const char* end);
  template <bool kEnd>
  [[gnu::always_inline]] const char* ReadWholeTag(const char* p, const char* end, const char* wordsEnd);
  // kCollects: the tag collects attributes (see collectMask_). In line in
  // the data loop: a call's saving and restoring of registers cost more
  // than the loop's work on most tags.
  template <bool kCollects>
  [[gnu::always_inline]] const char* ReadAttributes(const char* q, const char* end, const char* wordsEnd);
  template <bool kCollects, char kQuote>
  [[gnu::always_inline]] const char* ReadValue(const char* value, const char* end, const char* wordsEnd);
  bool CollectValue(const char* value, const char* end, State valueState, bool quoted);
  const char* RefStep(const char* p, const char* end);
  const char* TagOpen(const char* p, const char* end);
  const char* EndTagOpen(const char* p, const char* end);
  const char* TagName(const char* p, const char* end);
  const char* TextLessThan(const char* p, const char* end);
  const char* TextEndTagOpen(const char* p, const char* end);
  const char* TextEndTagName(const char* p, const char* end);
  const char* ScriptLessThan(const char* p, const char* end);
  const char* ScriptEscapeStart(const char* p, const char* end);
  const char* ScriptEscapeStartDash(const char* p, const char* end);
  const char* ScriptEscaped(const char* p, const char* end);
  const char* ScriptEscapedDash(const char* p, const char* end);
  const char* ScriptEscapedDashDash(const char* p, const char* end);
  const char* ScriptEscapedLessThan(const char* p, const char* end);
  const char* ScriptDoubleEscapeStart(const char* p, const char* end);
  const char* ScriptDoubleEscaped(const char* p, const char* end);
  const char* ScriptDoubleEscapedDash(const char* p, const char* end);
  const char* ScriptDoubleEscapedDashDash(const char* p, const char* end);
  const char* ScriptDoubleEscapedLessThan(const char* p, const char* end);
  const char* ScriptDoubleEscapeEnd(const char* p, const char* end);
  const char* BeforeAttributeName(const char* p, const char* end);
  const char* AttributeName(const char* p, const char* end);
  const char* AfterAttributeName(const char* p, const char* end);
  const char* BeforeAttributeValue(const char* p, const char* end);
  const char* QuotedAttributeValue(const char* p, const char* end);
  const char* UnquotedAttributeValue(const char* p, const char* end);
  const char* AfterQuotedAttributeValue(const char* p, const char* end);
  const char* SelfClosingStartTag(const char* p, const char* end);
  const char* MarkupDeclarationOpen(const char* p, const char* end);
  const char* BogusComment(const char* p, const char* end);
  const char* CommentStart(const char* p, const char* end);
  const char* CommentStartDash(const char* p, const char* end);
  const char* Comment(const char* p, const char* end);
  const char* CommentEndDash(const char* p, const char* end);
  const char* CommentEnd(const char* p, const char* end);
  const char* CommentEndBang(const char* p, const char* end);
  const char* DoctypeBeforeName(const char* p, const char* end);
  const char* DoctypeName(const char* p, const char* end);
  const char* DoctypeRest(const char* p, const char* end);
  const char* Cdata(const char* p, const char* end);
  const char* CdataBracket(const char* p, const char* end);
  const char* CdataEnd(const char* p, const char* end);
  const char* CharRef(const char* p, const char* end);
  const char* NamedCharRef(const char* p, const char* end);
  const char* NumericCharRef(const char* p, const char* end);
  const char* NumericCharRefStart(const char* p, const char* end);
  const char* NumericCharRefDigits(const char* p, const char* end);

  void Text(std::string_view text) {
    if (textWanted_ && !text.empty()) handler_.OnText(text);
  }
  void Text(const char* from, const char* to) { Text(std::string_view(from, static_cast<std::size_t>(to - from))); }
  // Skips to the next of the given stop characters, handing the text before
  // it on; returns the stop or end.
  const char* TextUntil(const char* p, const char* end, const ByteSet& stops);

  void BeginTag(bool endTag);
  void AppendName(const char* from, const char* to);
  template <bool kEnd>
  [[gnu::always_inline]] const char* ReadTagName(const char* p, const char* end);
  void TakeShortName(const char* p, std::size_t length);
  void TakeKey(std::size_t length);
  void EndTagName();
  void BeginAttribute();
  void EndAttributeName();
  void SelectAttribute(std::uint64_t name);
  void AppendAttribute(std::string_view text);
  const char* AppendAttributeUntil(const char* p, const char* end, const ByteSet& stops);
  void EmitTag();
  void EmitTextEndTag();

  void BeginCharRef(State returnState);
  bool InAttribute() const;
  void RefOutput(std::string_view text);
  void FinishNamedRef(int next);
  void FinishNumericRef();
  void FlushEndTagText();

  TokenHandler& handler_;
  State state_;
  bool textWanted_ = false;
  bool foreign_ = false;
  bool skipLineFeed_ = false;  // a collected value's CR ended a chunk

  // The tag being read, kept in the token that is handed on (its name once
  // the name is complete), so that handing it on copies nothing.
  TagToken tag_;
  // Whole length, for the tag states; the first kMaxNameBytes are kept,
  // and the first 16, zero after the name, are the key LookupTagKey takes.
  std::size_t nameLength_ = 0;
  char name_[kMaxNameBytes] = {};
  std::uint8_t collectMask_ = 0;  // of this tag
  // The chunk's last ">", found for its first tag with attributes (nullptr
  // until then; when the chunk has none, a place before that tag).
  const char* lastGt_ = nullptr;
  std::size_t attrNameLength_ = 0;
  char attrName_[16] = {};
  AttrId attr_ = AttrId::kCount;  // the value being collected, or kCount
  std::array<BoundedText, kAttrIdCount> attributes_;
  std::array<std::uint8_t, kTagIdCount> collect_{};

  // RCDATA, RAWTEXT and script data: the end tag that ends them.
  TagId textEndId_ = TagId::kOther;
  char textEndName_[kMaxNameBytes] = {};
  std::size_t textEndLength_ = 0;
  State textReturn_;           // where a "</" that is no such end tag goes on
  std::size_t endMatched_ = 0;  // characters of the end tag's name read so far
  char endTyped_[kMaxNameBytes] = {};  // ... as written
  std::size_t doubleMatched_ = 0;  // of "script", in the double escape states
  bool doubleMatching_ = false;

  // "<!" followed by the first characters of "--", "DOCTYPE" or "[CDATA[".
  std::string_view declaration_;
  std::size_t declarationMatched_ = 0;
  char doctypeName_[16] = {};
  std::size_t doctypeNameLength_ = 0;

  // Character references.
  State refReturn_;
  NamedRefMatcher refMatcher_;
  char refTaken_[named_refs::kLongestName + 1] = {};
  std::size_t refTakenLength_ = 0;
  std::size_t refMatchLength_ = 0;
  std::string_view refMatchValue_;
  bool refHex_ = false;
  char refX_ = 'x';
  std::uint32_t refValue_ = 0;
};

}  // namespace linkhaul
