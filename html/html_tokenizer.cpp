#include "html/html_tokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "html/html_tokenizer_internal.h"

namespace linkhaul {

using namespace tokenizer_bytes;

namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "names are packed into words byte by byte, low first");

// The ASCII capitals of eight bytes made small, all at once.
std::uint64_t LowerWord(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
  const std::uint64_t heptets = bytes & (0x7F * kOnes);
  const std::uint64_t atLeastA = heptets + (0x80 - 'A') * kOnes;
  const std::uint64_t pastZ = heptets + (0x80 - 'Z' - 1) * kOnes;
  const std::uint64_t capitals = (atLeastA ^ pastZ) & ~bytes & (0x80 * kOnes);
  return bytes | (capitals >> 2);
}

std::uint64_t FirstBytes(std::uint64_t word, std::size_t count) {
  return count >= 8 ? word : word & ((std::uint64_t{1} << (8 * count)) - 1);
}

// A name's first length bytes (at most eight) with 0x20 set in each: a
// name of ASCII letters in any case becomes its lower case, and a name with
// any other byte no name of letters alone (as all those looked up are).
std::uint64_t AttributeKey(std::uint64_t bytes, std::size_t length) {
  return FirstBytes(bytes | 0x2020202020202020ULL, length);
}

// A name of at most eight bytes as one word, as the words above hold it.
constexpr std::uint64_t NameWord(std::string_view name) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < name.size(); ++i) word |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
  return word;
}

// The names looked for, each in a slot of its own: a multiply and a shift
// pick the one slot a word may be in (fewer steps than a switch's search).
constexpr std::uint64_t kAttributeHash = 0x7B2CCE17958A3855ULL;

constexpr std::size_t AttributeSlot(std::uint64_t word) { return static_cast<std::size_t>((word * kAttributeHash) >> 61); }

struct AttributeSlots {
  std::array<std::uint64_t, 8> words{};
  std::array<AttrId, 8> ids{};
};

constexpr AttributeSlots MakeAttributeSlots() {
  constexpr std::pair<std::string_view, AttrId> kNames[] = {
      {"href", AttrId::kHref},   {"alt", AttrId::kAlt},   {"title", AttrId::kTitle}, {"encoding", AttrId::kEncoding},
      {"color", AttrId::kColor}, {"face", AttrId::kFace}, {"size", AttrId::kSize},   {"type", AttrId::kType}};
  AttributeSlots slots;
  for (const auto& [name, id] : kNames) {
    for (const char c : name) {
      if (c < 'a' || c > 'z') throw "AttributeKey finds names of small letters only";
    }
    const std::size_t slot = AttributeSlot(NameWord(name));
    if (slots.words[slot] != 0) throw "two attribute names share a slot";
    slots.words[slot] = NameWord(name);
    slots.ids[slot] = id;
  }
  return slots;
}

constexpr AttributeSlots kAttributeSlots = MakeAttributeSlots();

// word: a name of at most eight bytes, lower case or from AttributeKey.
// kCount for any other name.
AttrId LookupAttribute(std::uint64_t word) {
  const std::size_t slot = AttributeSlot(word);
  return kAttributeSlots.words[slot] == word ? kAttributeSlots.ids[slot] : AttrId::kCount;
}

// "class=" as written on most tags of real pages: a name that no tag
// collects, which is then neither read byte by byte nor looked up (nor,
// when a double quote follows, is its value's kind asked).
constexpr std::uint64_t kClassEquals = NameWord("class=");
static_assert(kAttributeSlots.words[AttributeSlot(NameWord("class"))] != NameWord("class"));

// At least eight bytes from p.
bool IsClassEquals(const char* p) {
  std::uint64_t word = 0;
  std::memcpy(&word, p, 8);
  return (word & 0xFFFFFFFFFFFFULL) == kClassEquals;
}

#ifdef LH_HAVE_SSE2
// The first of an attribute name's stops among the eight bytes from name,
// past the first (which is the name's, even "="): its place, or 0 when
// there is none. Every byte up to 0x20 is taken: the caller asks whether
// the one found is a stop. Names are a few letters: one register holds
// the name of nearly every attribute that is looked up.
std::size_t AttributeNameStopInWord(const char* name) {
  const __m128i bytes = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(name));  // zero after the eight
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x20)), bytes);
  const __m128i marks = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('=')),
                                                  _mm_cmpeq_epi8(bytes, _mm_set1_epi8('>'))),
                                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')));
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, marks))) & 0xFEu;
  return stops != 0 ? static_cast<std::size_t>(__builtin_ctz(stops)) : 0;
}

// The first n bytes of a word, at n (below eight).
constexpr std::uint64_t kFirstBytesMasks[8] = {0,          0xFF,           0xFFFF,           0xFFFFFF,
                                               0xFFFFFFFF, 0xFFFFFFFFFF,   0xFFFFFFFFFFFF,   0xFFFFFFFFFFFFFF};
#endif

// No bit for kCount.
constexpr std::uint8_t Bit(AttrId id) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(id)); }
static_assert(Bit(AttrId::kCount) == 0);

}  // namespace

bool TagToken::AttributeIs(AttrId id, std::string_view value) const {
  const BoundedText* attribute = Attribute(id);
  if (attribute == nullptr || attribute->View().size() != value.size()) return false;
  return std::equal(value.begin(), value.end(), attribute->View().begin(),
                    [](char expected, char actual) { return AsciiLower(actual) == expected; });
}

HtmlTokenizer::HtmlTokenizer(TokenHandler& handler)
    : handler_(handler),
      state_(State::kData),
      attributes_{BoundedText(64 * 1024, false), BoundedText(64 * 1024, false), BoundedText(64 * 1024, false),
                  BoundedText(64 * 1024, false), BoundedText(64 * 1024, false), BoundedText(64 * 1024, false),
                  BoundedText(64 * 1024, false), BoundedText(64 * 1024, false)},
      textReturn_(State::kData),
      refReturn_(State::kData) {
  tag_.attributes_ = &attributes_;
  tag_.nameData_ = name_;
}

void HtmlTokenizer::CollectAttributes(TagId tag, std::initializer_list<AttrId> attributes) {
  std::uint8_t mask = 0;
  for (const AttrId id : attributes) mask = static_cast<std::uint8_t>(mask | Bit(id));
  collect_[static_cast<std::size_t>(tag)] = mask;
}

void HtmlTokenizer::SetAttributeRule(AttrId attribute, AttributeRule rule) {
  attributes_[static_cast<std::size_t>(attribute)] = BoundedText(rule.capacity, rule.collapseSpace);
}

void HtmlTokenizer::EnterTextMode(TextMode mode) {
  switch (mode) {
    case TextMode::kRcdata: state_ = State::kRcdata; break;
    case TextMode::kRawtext: state_ = State::kRawtext; break;
    case TextMode::kScriptData: state_ = State::kScriptData; break;
    case TextMode::kPlaintext: state_ = State::kPlaintext; break;
  }
  textEndId_ = tag_.id_;
  const std::string_view name = tag_.Name();
  textEndLength_ = name.size();
  std::memset(textEndName_, 0, kMaxNameBytes);
  std::memcpy(textEndName_, name.data(), name.size());
}

void HtmlTokenizer::Feed(std::string_view chunk) {
  const char* p = chunk.data();
  const char* const end = p + chunk.size();
  lastGt_ = nullptr;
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

const char* HtmlTokenizer::TextUntil(const char* p, const char* end, const ByteSet& stops) {
  const char* stop = FindAny(p, end, stops);
  Text(p, stop);
  return stop;
}

const char* HtmlTokenizer::Data(const char* p, const char* end) {
  // A name's first sixteen bytes are read at once: a "<" from here on, too
  // close to the chunk's end for that (only the chunk's last few), goes
  // through the tag states. Eight bytes can be read from anywhere before it.
  const char* const tagsEnd = end - std::min<std::ptrdiff_t>(end - p, 17);
  // From tag to tag, for as long as the tags leave the tokenizer here.
  for (;;) {
    const char* lt = p;
    if (!textWanted_) {
      // Neither text nor character references matter.
      if (p >= tagsEnd) {
        // The chunk's last few bytes, where every "<" goes through the
        // tag states.
        if (p == end) return end;
        lt = Find(p, end, '<');
        if (lt == end) return end;
        p = lt + 1;
        break;
      }
      if (*p != '<') {
        // FindInRoom, the room for whole tags holding sixteen bytes from
        // p; a "<" among them needs no test for the chunk's end.
        const unsigned hits = HitsInSixteen(p, '<');
        if (hits != 0) {
          lt = p + __builtin_ctz(hits);
        } else {
          const void* hit = std::memchr(p + 16, '<', static_cast<std::size_t>(end - p - 16));
          if (hit == nullptr) return end;
          lt = static_cast<const char*>(hit);
        }
      }
    } else if (p == end) {
      return end;
    } else if (*p != '<') {
      // Text in a link is mostly short: its end is looked for in the room
      // for whole tags first.
      lt = p < tagsEnd ? kDataStop.FindInRoom(p, end) : kDataStop.Find(p, end);
      Text(p, lt);
      if (lt == end) return end;
      if (*lt == '&') {
        BeginCharRef(State::kData);
        return lt + 1;
      }
      if (*lt == '\0') {
        Text(lt, lt + 1);  // U+0000 on its own, for the tree builder
        p = lt + 1;
        if (p == end) return end;
        continue;
      }
    }
    p = lt + 1;
    if (lt >= tagsEnd) break;
    // A tag that lies whole in the chunk is read at once; anything else
    // goes through the tag states. The readers are forced in line: they
    // are this loop's path for every tag, and the compiler's own measure of
    // their size left some out.
    if (p[0] == '/') {
      if (!IsAsciiLetter(p[1])) break;
      const char* read = ReadWholeTag<true>(p + 1, end, tagsEnd);
      if (read == nullptr) break;
      // An end tag leaves the tokenizer in this state: only start tags
      // enter the text modes. (The loop asks whether p is at end.)
      p = read;
    } else {
      if (!IsAsciiLetter(p[0])) break;
      const char* read = ReadWholeTag<false>(p, end, tagsEnd);
      if (read == nullptr) break;
      p = read;
      if (state_ != State::kData) return p;
    }
  }
  state_ = State::kTagOpen;
  return p;
}

const char* HtmlTokenizer::Rcdata(const char* p, const char* end) {
  const char* stop = textWanted_ ? TextUntil(p, end, kRcdataStop) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    textReturn_ = State::kRcdata;
    state_ = State::kTextLessThan;
  } else if (*stop == '&') {
    BeginCharRef(State::kRcdata);
  } else {
    Text(kReplacementUtf8);
  }
  return stop + 1;
}

const char* HtmlTokenizer::Rawtext(const char* p, const char* end) {
  const char* stop = textWanted_ ? TextUntil(p, end, kRawtextStop) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    textReturn_ = State::kRawtext;
    state_ = State::kTextLessThan;
  } else {
    Text(kReplacementUtf8);
  }
  return stop + 1;
}

const char* HtmlTokenizer::ScriptData(const char* p, const char* end) {
  const char* stop = textWanted_ ? TextUntil(p, end, kRawtextStop) : Find(p, end, '<');
  if (stop == end) return end;
  if (*stop == '<') {
    state_ = State::kScriptLessThan;
  } else {
    Text(kReplacementUtf8);
  }
  return stop + 1;
}

const char* HtmlTokenizer::Plaintext(const char* p, const char* end) {
  if (!textWanted_) return end;
  const char* stop = TextUntil(p, end, kPlaintextStop);
  if (stop == end) return end;
  Text(kReplacementUtf8);
  return stop + 1;
}

// ---- Tags ----

// The name is in name_'s first 16 bytes, zero after its length bytes.
// nameLength_ is the tag states' alone: they set it as they begin a tag.
inline void HtmlTokenizer::TakeKey(std::size_t length) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, name_, 8);
  std::memcpy(&high, name_ + 8, 8);
  tag_.nameSize_ = length;
  tag_.id_ = LookupTagKey(low, high);
  collectMask_ = tag_.end_ ? 0 : collect_[static_cast<std::size_t>(tag_.id_)];
}

#ifdef LH_HAVE_SSE2
namespace {

// Sixteen bytes with those from length on made zero.
__m128i FirstBytesOf(__m128i block, std::size_t length) {
  alignas(16) static constexpr unsigned char kFirstOnes[32] = {
      0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  return _mm_and_si128(block, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kFirstOnes + 16 - length)));
}

// Sixteen bytes with their ASCII capitals made small.
__m128i LowerBlock(__m128i block) {
  const __m128i fromA = _mm_sub_epi8(block, _mm_set1_epi8('A'));
  const __m128i capitals = _mm_cmpeq_epi8(_mm_min_epu8(fromA, _mm_set1_epi8('Z' - 'A')), fromA);
  return _mm_or_si128(block, _mm_and_si128(capitals, _mm_set1_epi8(0x20)));
}

// The first eight bytes of a register.
std::uint64_t FirstWord(__m128i block) {
#if defined(__x86_64__) || defined(_M_X64)
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(block));
#else
  std::uint64_t word;
  _mm_storel_epi64(reinterpret_cast<__m128i*>(&word), block);
  return word;
#endif
}

// Whether a name of at most sixteen bytes in a register, zero after it,
// is the one that its slot (picked from its first word) holds.
bool IsSlotsBlock(__m128i name, TagId id) {
  const __m128i key = _mm_load_si128(reinterpret_cast<const __m128i*>(&tag_table::kKeys[static_cast<std::size_t>(id)]));
  return _mm_movemask_epi8(_mm_cmpeq_epi8(name, key)) == 0xFFFF;
}

// The same for a name of fewer than eight bytes as a word, zero from its
// length on: the key of a longer name has no zero byte in its first word,
// so the first words alone tell.
bool IsSlotsWord(std::uint64_t name, TagId id) { return tag_table::kKeys[static_cast<std::size_t>(id)].low == name; }

}  // namespace
#endif

// The name of a tag just after its "<" (or "</"), p at its first letter,
// with at least sixteen bytes from p in the chunk: lowered and looked up.
// Returns where the name ends, or nullptr when it goes past end or holds
// U+0000 (which the tag states handle).
template <bool kEnd>
[[gnu::always_inline]] inline const char* HtmlTokenizer::ReadTagName(const char* p, const char* end) {
#ifdef LH_HAVE_SSE2
  // Names are short: their end is nearly always in the first sixteen
  // bytes, which are lowered in the same register. Every byte up to 0x20
  // is a candidate; one that is no stop (a control character other than
  // white space) is part of the name, left to the search below. So are
  // "." and "?", which share the compare that finds "/" and ">": the only
  // bytes that 0x11 makes 0x3F are those four.
  const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i controls = _mm_cmpeq_epi8(_mm_min_epu8(block, _mm_set1_epi8(0x20)), block);
  const __m128i marks = _mm_cmpeq_epi8(_mm_or_si128(block, _mm_set1_epi8(0x11)), _mm_set1_epi8(0x3F));
  const unsigned stops = static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(controls, marks)));
  if (stops != 0) {
    const std::size_t length = static_cast<std::size_t>(__builtin_ctz(stops));
    // U+0000 is left to the search below, which gives up on it.
    if (kTagNameEnd[p[length]]) {
      // Known names are of small letters, digits and "-", and every byte
      // of this name is above 0x20: with 0x20 set in each, it is a known
      // name exactly when its lower case is.
      const __m128i key = _mm_or_si128(block, _mm_set1_epi8(0x20));
      // Most names are a few letters: their word is compared alone. (kOther's
      // key is zero, which no name equals: a name that is its slot's is known.)
      const std::uint64_t first =
          length < 8 ? (FirstWord(block) | 0x2020202020202020ULL) & kFirstBytesMasks[length] : FirstWord(key);
      // Only a name that no TagId names is kept, lowered.
      const auto keepOtherName = [this](__m128i name, std::size_t bytes) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(name_), FirstBytesOf(LowerBlock(name), bytes));
        return TagId::kOther;
      };
      TagId id = tag_table::kSlots[tag_table::Slot(first)];
      if (length < 8) {
        if (!IsSlotsWord(first, id)) id = keepOtherName(block, length);
      } else if (!IsSlotsBlock(FirstBytesOf(key, length), id)) {
        id = keepOtherName(block, length);
      }
      tag_.nameSize_ = length;
      tag_.id_ = id;
      if (!kEnd) collectMask_ = collect_[static_cast<std::size_t>(id)];  // an end tag's loop asks for none
      return p + length;
    }
  }
#endif
  const char* q = FindAny(p, end, kTagNameStop);
  if (q == end || *q == '\0') return nullptr;
  const std::size_t length = static_cast<std::size_t>(q - p);
  if (length <= 16) {
    TakeShortName(p, length);
  } else {
    nameLength_ = 0;
    std::memset(name_, 0, 16);
    AppendName(p, q);
    EndTagName();
  }
  return q;
}

// The tag states' work in straight loops, for a tag whose ">" is in
// [p, end); p is at the first letter of its name. Returns where the tag
// ends, or nullptr, having handed nothing on, when the tag goes past end or
// holds what the states handle one character at a time: U+0000, or a
// character reference or CR in a value that is collected.
template <bool kEnd>
[[gnu::always_inline]] inline const char* HtmlTokenizer::ReadWholeTag(const char* p, const char* end,
                                                                      const char* wordsEnd) {
  // What BeginTag does, but for the name's fields: ReadTagName sets those
  // (and the states begin the tag again when it returns nullptr).
  tag_.end_ = kEnd;
  tag_.selfClosing_ = false;
  tag_.present_ = 0;
  // attr_ is left as it is: ReadAttributes<true> sets it for each name,
  // before anything here reads it.
  const char* q = ReadTagName<kEnd>(p, end);
  if (q == nullptr) return nullptr;
  // End tags and many start tags have no attributes: these need none of
  // the registers the attributes' loop takes.
  if (*q != '>') {
    // The rest goes no further than the chunk's last ">".
    if (lastGt_ == nullptr) {
      const char* gt = FindLast(q, end, '>');
      // With none, a place before every tag still to come ends none of them.
      lastGt_ = gt != nullptr ? gt : q - 1;
    }
    if (lastGt_ < q) return nullptr;
    // Most tags collect nothing: their loop has no collecting to ask about.
    q = !kEnd && collectMask_ != 0 ? ReadAttributes<true>(q, lastGt_ + 1, wordsEnd)
                                   : ReadAttributes<false>(q, lastGt_ + 1, wordsEnd);
    if (q == nullptr) return nullptr;
  }
  if (kEnd) {
    handler_.OnEndTag(tag_);
  } else {
    handler_.OnStartTag(tag_);
  }
  return q + 1;
}

// The rest of a tag for ReadWholeTag, from the end of its name, up to the
// ">" it returns (nullptr as ReadWholeTag returns it). end is just
// past a ">" (the chunk's last): a tag that has not ended before it ends
// nowhere in the chunk, and each scan here that stops at ">" (white space,
// a name, an unquoted value) needs no test for end. q stays before end.
// Eight bytes of the chunk can be read from any place before wordsEnd.
template <bool kCollects>
inline const char* HtmlTokenizer::ReadAttributes(const char* q, const char* end, const char* wordsEnd) {
  for (;;) {
    // Before an attribute's name (or after one, or after its value).
    if (kSpace[*q]) {
      while (kSpace[*++q]) {
      }
    }
    const char c = *q;
    if (c == '>') return q;
    if (c == '/') {
      if (*++q == '>') {
        tag_.selfClosing_ = true;
        return q;
      }
      continue;
    }
    if (q < wordsEnd && IsClassEquals(q)) {
      if (q[6] == '"') {
        q = ReadValue<false, '"'>(q + 7, end, wordsEnd);  // collected on no tag: attr_ is not asked
        if (q == nullptr) return nullptr;
        continue;
      }
      if (kCollects) attr_ = AttrId::kCount;
      q += 5;  // at its "="
    } else {
      if (kCollects) attr_ = AttrId::kCount;  // BeginAttribute, but for the name kept by the states
      // A name, which may begin with "=".
      const char* name = q;
#ifdef LH_HAVE_SSE2
      // One that is looked up and ends within eight bytes is found at once.
      const std::size_t shortLength = kCollects && name < wordsEnd ? AttributeNameStopInWord(name) : 0;
      if (kCollects && shortLength != 0 && kAttrNameStop[name[shortLength]]) {
        q = name + shortLength;
        if (*q == '\0' || *name == '\0') return nullptr;
        std::uint64_t word = 0;
        std::memcpy(&word, name, 8);
        // AttributeKey, its mask from a table: a shift by the length cost more here.
        SelectAttribute((word | 0x2020202020202020ULL) & kFirstBytesMasks[shortLength]);
      } else
#endif
      {
        for (++q; !kAttrNameStop[*q];) ++q;
        if (*q == '\0' || *name == '\0') return nullptr;
        const std::size_t nameLength = static_cast<std::size_t>(q - name);
        if (kCollects && nameLength <= 8) {
          std::uint64_t word = 0;
          if (name < wordsEnd) {
            std::memcpy(&word, name, 8);  // in one load; AttributeKey drops what follows the name
          } else {
            std::memcpy(&word, name, nameLength);
          }
          SelectAttribute(AttributeKey(word, nameLength));
        }
      }
      while (kSpace[*q]) ++q;
      if (*q != '=') continue;
    }
    // Its value, most often in double quotes right after the "=". Each kind
    // is read on a path of its own, its stops constants.
    if (*++q == '"') {
      q = ReadValue<kCollects, '"'>(q + 1, end, wordsEnd);
    } else {
      while (kSpace[*q]) ++q;
      switch (*q) {
        case '>': continue;
        case '"': q = ReadValue<kCollects, '"'>(q + 1, end, wordsEnd); break;
        case '\'': q = ReadValue<kCollects, '\''>(q + 1, end, wordsEnd); break;
        default: q = ReadValue<kCollects, '\0'>(q, end, wordsEnd); break;
      }
    }
    if (q == nullptr) return nullptr;
  }
}

// An attribute's value in a whole tag, from its first byte (see
// ReadAttributes); kQuote is its quote, or '\0' when it has none. Returns
// where the value ends (past its closing quote), or nullptr as
// ReadAttributes returns it. Sixteen bytes of the chunk can be read from
// any place before wordsEnd.
template <bool kCollects, char kQuote>
inline const char* HtmlTokenizer::ReadValue(const char* value, const char* end, const char* wordsEnd) {
  constexpr bool kQuoted = kQuote != '\0';
  const char* q = nullptr;
  if (kCollects && attr_ != AttrId::kCount) {
    // Most values kept hold no reference, NUL or CR: their end is found
    // and they are taken in one pass.
    if constexpr (kQuote == '"') {
      // Its first sixteen bytes, read without asking how many there are,
      // may reach past end: a stop found there is none.
      q = value < wordsEnd ? kDoubleQuotedStop.FindInRoom(value, end) : FindAny(value, end, kDoubleQuotedStop);
    } else if constexpr (kQuote == '\'') {
      q = FindAny(value, end, kSingleQuotedStop);
    } else {
      q = FindAny(value, end, kUnquotedStop);
    }
    if (q >= end) return nullptr;
    if (kQuoted ? *q == kQuote : kUnquotedStopSkipped[*q]) {
      AppendAttribute(std::string_view(value, static_cast<std::size_t>(q - value)));
    } else {
      q = kQuoted ? Find(q, end, kQuote) : FindAny(q, end, kUnquotedStopSkipped);
      if (q == end) return nullptr;
      const State valueState = !kQuoted        ? State::kAttributeValueUnquoted
                               : kQuote == '"' ? State::kAttributeValueDoubleQuoted
                                               : State::kAttributeValueSingleQuoted;
      if (!CollectValue(value, q, valueState, kQuoted)) return nullptr;
    }
  } else if (kQuoted) {
    q = FindQuote(value, end, kQuote);
    if (q == end) return nullptr;
  } else {
    return FindAny(value, end, kUnquotedStopSkipped);  // at the ">" at end - 1 at the latest
  }
  // A closing quote is before the ">" at end - 1.
  return kQuoted ? q + 1 : q;
}

const char* HtmlTokenizer::TagOpen(const char* p, const char*) {
  const char c = *p;
  if (IsAsciiLetter(c)) {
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
  if (c == '?') {
    state_ = State::kBogusComment;
    return p;
  }
  Text("<");
  state_ = State::kData;
  return p;
}

const char* HtmlTokenizer::EndTagOpen(const char* p, const char*) {
  const char c = *p;
  if (IsAsciiLetter(c)) {
    BeginTag(true);
    state_ = State::kTagName;
    return p;
  }
  state_ = c == '>' ? State::kData : State::kBogusComment;
  return c == '>' ? p + 1 : p;
}

const char* HtmlTokenizer::TagName(const char* p, const char* end) {
  for (;;) {
    const char* stop = FindAny(p, end, kTagNameStop);
    AppendName(p, stop);
    if (stop == end) return end;
    const char c = *stop;
    if (c == '\0') {
      AppendName(kReplacementUtf8.data(), kReplacementUtf8.data() + kReplacementUtf8.size());
      p = stop + 1;
      continue;
    }
    EndTagName();
    if (c == '>') {
      EmitTag();
    } else {
      state_ = c == '/' ? State::kSelfClosingStartTag : State::kBeforeAttributeName;
    }
    return stop + 1;
  }
}

const char* HtmlTokenizer::BeforeAttributeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  if (*p == '/' || *p == '>') {
    state_ = State::kAfterAttributeName;
    return p;
  }
  BeginAttribute();
  state_ = State::kAttributeName;
  if (*p != '=') return p;
  // A name that starts with "=" keeps it.
  if (attrNameLength_ < sizeof attrName_) attrName_[attrNameLength_] = '=';
  ++attrNameLength_;
  return p + 1;
}

const char* HtmlTokenizer::AttributeName(const char* p, const char* end) {
  for (;;) {
    const char* stop = FindAny(p, end, kAttrNameStop);
    // Names are only kept for tags with attributes to collect.
    if (collectMask_ != 0) {
      const std::size_t length = static_cast<std::size_t>(stop - p);
      const std::size_t room = attrNameLength_ < sizeof attrName_ ? sizeof attrName_ - attrNameLength_ : 0;
      for (std::size_t i = 0; i < std::min(length, room); ++i) attrName_[attrNameLength_ + i] = AsciiLower(p[i]);
      attrNameLength_ += length;
    }
    if (stop == end) return end;
    const char c = *stop;
    if (c == '\0') {
      // U+FFFD in the name: no name looked for has it.
      attrNameLength_ += sizeof attrName_ + 1;
      p = stop + 1;
      continue;
    }
    EndAttributeName();
    if (c == '=') {
      state_ = State::kBeforeAttributeValue;
      return stop + 1;
    }
    state_ = State::kAfterAttributeName;
    return stop;
  }
}

const char* HtmlTokenizer::AfterAttributeName(const char* p, const char* end) {
  while (p < end && kSpace[*p]) ++p;
  if (p == end) return end;
  switch (*p) {
    case '/': state_ = State::kSelfClosingStartTag; return p + 1;
    case '=': state_ = State::kBeforeAttributeValue; return p + 1;
    case '>': EmitTag(); return p + 1;
    default:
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
    case '>': EmitTag(); return p + 1;
    default: state_ = State::kAttributeValueUnquoted; return p;
  }
}

const char* HtmlTokenizer::QuotedAttributeValue(const char* p, const char* end) {
  const bool doubleQuoted = state_ == State::kAttributeValueDoubleQuoted;
  const char quote = doubleQuoted ? '"' : '\'';
  if (attr_ == AttrId::kCount) {
    // Not collected: character references cannot hide the quote.
    const char* close = Find(p, end, quote);
    if (close == end) return end;
    state_ = State::kAfterAttributeValueQuoted;
    return close + 1;
  }
  const char* stop = AppendAttributeUntil(p, end, doubleQuoted ? kDoubleQuotedStop : kSingleQuotedStop);
  if (stop == end) return end;
  switch (*stop) {
    case '&': BeginCharRef(state_); return stop + 1;
    case '\0': AppendAttribute(kReplacementUtf8); return stop + 1;
    case '\r':
      // A line break is one LF, whichever way the page writes it.
      AppendAttribute("\n");
      if (stop + 1 == end) {
        skipLineFeed_ = true;
        return end;
      }
      return stop[1] == '\n' ? stop + 2 : stop + 1;
    default: state_ = State::kAfterAttributeValueQuoted; return stop + 1;
  }
}

const char* HtmlTokenizer::UnquotedAttributeValue(const char* p, const char* end) {
  const bool collected = attr_ != AttrId::kCount;
  const char* stop = collected ? AppendAttributeUntil(p, end, kUnquotedStop)
                               : FindAny(p, end, kUnquotedStopSkipped);
  if (stop == end) return end;
  switch (*stop) {
    case '&': BeginCharRef(State::kAttributeValueUnquoted); break;
    case '\0': AppendAttribute(kReplacementUtf8); break;
    case '>': EmitTag(); break;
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
  state_ = State::kBeforeAttributeName;
  return p;
}

const char* HtmlTokenizer::SelfClosingStartTag(const char* p, const char*) {
  if (*p == '>') {
    tag_.selfClosing_ = true;
    EmitTag();
    return p + 1;
  }
  state_ = State::kBeforeAttributeName;
  return p;
}

// A collected value that lies whole in [value, end), its character
// references decoded by the reference states; false when it holds U+0000
// (or a CR, when quoted), which the value states handle.
bool HtmlTokenizer::CollectValue(const char* value, const char* end, State valueState, bool quoted) {
  const std::size_t length = static_cast<std::size_t>(end - value);
  if (std::memchr(value, '\0', length) != nullptr || (quoted && std::memchr(value, '\r', length) != nullptr)) {
    return false;
  }
  for (const char* p = value;;) {
    const char* amp = Find(p, end, '&');
    AppendAttribute(std::string_view(p, static_cast<std::size_t>(amp - p)));
    if (amp == end) {
      state_ = State::kData;  // where whole tags are read, and left
      return true;
    }
    // A reference takes only letters, digits, "#" and ";", so it ends
    // before the value does, at the latest when it sees the character
    // after the value (which is there: the value lies whole in the chunk).
    BeginCharRef(valueState);
    p = amp + 1;
    while (state_ != valueState) p = RefStep(p, end + 1);
  }
}

void HtmlTokenizer::BeginTag(bool endTag) {
  tag_.end_ = endTag;
  tag_.selfClosing_ = false;
  tag_.id_ = TagId::kOther;
  nameLength_ = 0;
  std::memset(name_, 0, 16);
  collectMask_ = 0;
  tag_.present_ = 0;  // and so stays for an end tag, which collects nothing
  attr_ = AttrId::kCount;
}

// A name of at most 16 bytes with at least 16 bytes readable from p: read
// as two words, and looked up (as EndTagName does).
void HtmlTokenizer::TakeShortName(const char* p, std::size_t length) {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, p, 8);
  std::memcpy(&high, p + 8, 8);
  low = LowerWord(FirstBytes(low, length));
  high = length > 8 ? LowerWord(FirstBytes(high, length - 8)) : 0;
  std::memcpy(name_, &low, 8);
  std::memcpy(name_ + 8, &high, 8);
  TakeKey(length);
}

void HtmlTokenizer::AppendName(const char* from, const char* to) {
  const std::size_t length = static_cast<std::size_t>(to - from);
  const std::size_t kept = nameLength_ < kMaxNameBytes ? std::min(length, kMaxNameBytes - nameLength_) : 0;
  for (std::size_t i = 0; i < kept; ++i) {
    name_[nameLength_ + i] = AsciiLower(from[i]);
  }
  nameLength_ += length;
}

void HtmlTokenizer::EndTagName() {
  tag_.nameSize_ = std::min(nameLength_, kMaxNameBytes);
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::memcpy(&low, name_, 8);
  std::memcpy(&high, name_ + 8, 8);
  tag_.id_ = LookupTagKey(low, high, nameLength_);
  collectMask_ = tag_.end_ ? 0 : collect_[static_cast<std::size_t>(tag_.id_)];
}

void HtmlTokenizer::BeginAttribute() {
  attr_ = AttrId::kCount;
  attrNameLength_ = 0;
}

void HtmlTokenizer::EndAttributeName() {
  attr_ = AttrId::kCount;
  if (collectMask_ == 0 || attrNameLength_ > 8) return;
  std::uint64_t word = 0;
  std::memcpy(&word, attrName_, 8);
  SelectAttribute(FirstBytes(word, attrNameLength_));
}

// After an attribute's name, given as a word (see NameWord).
void HtmlTokenizer::SelectAttribute(std::uint64_t name) {
  const AttrId id = LookupAttribute(name);
  // Collected on this tag and not there yet: the first of duplicate
  // attributes wins. (kCount's bit is none: other names end here too.)
  const std::uint8_t bit = Bit(id);
  if ((collectMask_ & ~tag_.present_ & bit) == 0) return;
  tag_.present_ = static_cast<std::uint8_t>(tag_.present_ | bit);
  attr_ = id;
  attributes_[static_cast<std::size_t>(id)].Clear();
}

void HtmlTokenizer::AppendAttribute(std::string_view text) {
  if (attr_ != AttrId::kCount) attributes_[static_cast<std::size_t>(attr_)].Append(text);
}

const char* HtmlTokenizer::AppendAttributeUntil(const char* p, const char* end, const ByteSet& stops) {
  const char* stop = FindAny(p, end, stops);
  AppendAttribute(std::string_view(p, static_cast<std::size_t>(stop - p)));
  return stop;
}

}  // namespace linkhaul
