/*
 * Answers yes-or-no questions about element names from one table that holds a set of flag bits for
 * each TagId. MakeTable fills it from lists of names, the small predicates test single bits or
 * groups of them, and TextModeOf turns the text bits into a tokenizer mode. The table describes
 * HTML elements only. IsSpecial and BoundsScope therefore look at the namespace first, and judge
 * SVG and MathML elements by a short separate list.
 */
#include "links/element_kinds.h"

#include <array>
#include <initializer_list>

namespace linkhaul {
namespace {

// Each flag is a bit of its own, so one element can carry several and one Add call can set
// several.
enum Flag : std::uint32_t {
  kVoid = 1u << 0,
  kClosesP = 1u << 1,
  kNoReconstruct = 1u << 2,
  kMarker = 1u << 3,
  kImpliedEnd = 1u << 4,
  kImpliedEndThoroughly = 1u << 5,
  kBlockEnd = 1u << 6,
  kRcdata = 1u << 7,
  kRawtext = 1u << 8,
  kScript = 1u << 9,
  kPlaintext = 1u << 10,
  kBreakout = 1u << 11,
  kSpecial = 1u << 12,
  kScopeBound = 1u << 13,
  kEndsFramesetOk = 1u << 14,
  kFormatting = 1u << 15,
};

using T = TagId;

// Indexed by the numeric value of TagId, which must be below kTagIdCount. Add only sets bits, so a
// name may appear in many lists, and a name in none keeps 0 and answers false to each flag.
struct FlagTable {
  std::array<std::uint32_t, kTagIdCount> flags{};
  void Add(std::uint32_t flag, std::initializer_list<TagId> ids) {
    for (const TagId id : ids) flags[static_cast<std::size_t>(id)] |= flag;
  }
};

FlagTable MakeTable() {
  FlagTable t;
  t.Add(kVoid, {T::kArea, T::kBase, T::kBasefont, T::kBgsound, T::kBr, T::kCol, T::kEmbed, T::kHr, T::kImg,
                T::kImage, T::kInput, T::kKeygen, T::kLink, T::kMeta, T::kParam, T::kSource, T::kTrack, T::kWbr,
                T::kFrame});
  // Shared by the start tag flags here and kBlockEnd below, so a name added to this list changes
  // how both its start tag and its end tag are treated.
  const std::initializer_list<TagId> blocks = {
      T::kAddress, T::kArticle, T::kAside,  T::kBlockquote, T::kCenter, T::kDetails, T::kDialog,
      T::kDir,     T::kDiv,     T::kDl,     T::kFieldset,   T::kFigcaption, T::kFigure, T::kFooter,
      T::kHeader,  T::kHgroup,  T::kMain,   T::kMenu,       T::kNav,    T::kOl,      T::kP,
      T::kSearch,  T::kSection, T::kSummary, T::kUl};
  t.Add(kClosesP | kNoReconstruct, blocks);
  // Kept out of blocks because most of these do not get kBlockEnd: IsBlockEnd is false for h1,
  // form or li. Only listing and pre receive that flag, further down.
  t.Add(kClosesP | kNoReconstruct, {T::kH1, T::kH2, T::kH3, T::kH4, T::kH5, T::kH6, T::kPre, T::kListing,
                                    T::kForm, T::kPlaintext, T::kHr, T::kLi, T::kDd, T::kDt});
  // Without kNoReconstruct, unlike the names above: an xmp start tag closes an open p and also
  // reconstructs the formatting elements.
  t.Add(kClosesP, {T::kXmp});
  // The flag marks the exceptions, so a name missing from these lists, such as span, reconstructs
  // formatting by default.
  t.Add(kNoReconstruct, {T::kHtml, T::kHead, T::kBody, T::kFrameset, T::kFrame, T::kBase, T::kBasefont,
                         T::kBgsound, T::kLink, T::kMeta, T::kNoframes, T::kScript, T::kStyle, T::kTemplate,
                         T::kTitle, T::kCaption, T::kCol, T::kColgroup, T::kTbody, T::kTd, T::kTfoot, T::kTh,
                         T::kThead, T::kTr, T::kTable, T::kTextarea, T::kIframe, T::kNoembed, T::kNoscript,
                         T::kRb, T::kRtc, T::kRp, T::kRt, T::kParam, T::kSource, T::kTrack});
  t.Add(kMarker, {T::kApplet, T::kMarquee, T::kObject, T::kTemplate, T::kTd, T::kTh, T::kCaption});
  // These names get both flags, which keeps the thorough set a superset of the plain one. The
  // table parts added next are in the thorough set alone.
  t.Add(kImpliedEnd | kImpliedEndThoroughly,
        {T::kDd, T::kDt, T::kLi, T::kOptgroup, T::kOption, T::kP, T::kRb, T::kRp, T::kRt, T::kRtc});
  t.Add(kImpliedEndThoroughly,
        {T::kCaption, T::kColgroup, T::kTbody, T::kTd, T::kTfoot, T::kTh, T::kThead, T::kTr});
  t.Add(kBlockEnd, blocks);
  t.Add(kBlockEnd, {T::kButton, T::kListing, T::kPre});
  // Must come after the kBlockEnd calls, as p is in blocks and a later Add would set the bit
  // again. The mask clears that one bit, so ClosesParagraph stays true for p.
  t.flags[static_cast<std::size_t>(T::kP)] &= ~static_cast<std::uint32_t>(kBlockEnd);  // </p> has its own rule
  t.Add(kRcdata, {T::kTitle, T::kTextarea});
  t.Add(kRawtext, {T::kStyle, T::kXmp, T::kIframe, T::kNoembed, T::kNoframes, T::kNoscript});
  t.Add(kScript, {T::kScript});
  t.Add(kPlaintext, {T::kPlaintext});
  t.Add(kBreakout, {T::kB,   T::kBig,  T::kBlockquote, T::kBody, T::kBr,    T::kCenter, T::kCode, T::kDd,
                    T::kDiv, T::kDl,   T::kDt,         T::kEm,   T::kEmbed, T::kH1,     T::kH2,   T::kH3,
                    T::kH4,  T::kH5,   T::kH6,         T::kHead, T::kHr,    T::kI,      T::kImg,  T::kLi,
                    T::kListing, T::kMenu, T::kMeta,   T::kNobr, T::kOl,    T::kP,      T::kPre,  T::kRuby,
                    T::kS,   T::kSmall, T::kSpan,      T::kStrong, T::kStrike, T::kSub, T::kSup,  T::kTable,
                    T::kTt,  T::kU,    T::kUl,         T::kVar,  T::kFont});
  // Not the same set as blocks: dialog is there but not here, while br, img and input are here but
  // not there.
  t.Add(kSpecial,
        {T::kAddress, T::kApplet, T::kArea, T::kArticle, T::kAside, T::kBase, T::kBasefont, T::kBgsound,
         T::kBlockquote, T::kBody, T::kBr, T::kButton, T::kCaption, T::kCenter, T::kCol, T::kColgroup, T::kDd,
         T::kDetails, T::kDir, T::kDiv, T::kDl, T::kDt, T::kEmbed, T::kFieldset, T::kFigcaption, T::kFigure,
         T::kFooter, T::kForm, T::kFrame, T::kFrameset, T::kH1, T::kH2, T::kH3, T::kH4, T::kH5, T::kH6,
         T::kHead, T::kHeader, T::kHgroup, T::kHr, T::kHtml, T::kIframe, T::kImg, T::kInput, T::kKeygen,
         T::kLi, T::kLink, T::kListing, T::kMain, T::kMarquee, T::kMenu, T::kMeta, T::kNav, T::kNoembed,
         T::kNoframes, T::kNoscript, T::kObject, T::kOl, T::kP, T::kParam, T::kPlaintext, T::kPre, T::kScript,
         T::kSearch, T::kSection, T::kSelect, T::kSource, T::kStyle, T::kSummary, T::kTable, T::kTbody, T::kTd,
         T::kTemplate, T::kTextarea, T::kTfoot, T::kTh, T::kThead, T::kTitle, T::kTr, T::kTrack, T::kUl,
         T::kWbr, T::kXmp});
  // An open select also bounds the scope, as browsers parse it now.
  t.Add(kScopeBound, {T::kApplet, T::kCaption, T::kHtml, T::kTable, T::kTd, T::kTh, T::kMarquee, T::kObject,
                      T::kSelect, T::kTemplate});
  // Goes by name alone; attributes of the tag, such as the type of an input, play no part in the
  // table.
  t.Add(kEndsFramesetOk, {T::kPre, T::kListing, T::kLi, T::kDd, T::kDt, T::kButton, T::kApplet, T::kMarquee,
                          T::kObject, T::kTable, T::kArea, T::kBr, T::kEmbed, T::kImg, T::kImage, T::kKeygen,
                          T::kWbr, T::kInput, T::kHr, T::kTextarea, T::kXmp, T::kIframe, T::kSelect});
  // Overlaps the breakout list without matching it: b and font are in both, but a is only here, so
  // BreaksOutOfForeignContent is false for it.
  t.Add(kFormatting, {T::kA, T::kB, T::kBig, T::kCode, T::kEm, T::kFont, T::kI, T::kNobr, T::kS, T::kSmall,
                      T::kStrike, T::kStrong, T::kTt, T::kU});
  return t;
}

// Filled during static initialization and only read afterwards. The order of initialization
// between source files is not fixed, so a static initializer elsewhere must not call these
// predicates: it could find all flags still zero.
const FlagTable kTable = MakeTable();

// With several flags combined, one matching bit is enough; HasTextMode relies on this to ask for
// four kinds at once.
bool Has(TagId id, std::uint32_t flag) { return (kTable.flags[static_cast<std::size_t>(id)] & flag) != 0; }

// The foreign elements that are special and bound every scope.
bool IsForeignBoundary(TagId id, Namespace ns) {
  // The same TagId can occur in several namespaces. An SVG title is a boundary through this test,
  // whereas an HTML title is special through its flag and bounds no scope.
  if (ns == Namespace::kSvg) return id == T::kForeignObject || id == T::kDesc || id == T::kTitle;
  if (ns == Namespace::kMathMl) {
    return id == T::kMi || id == T::kMo || id == T::kMn || id == T::kMs || id == T::kMtext ||
           id == T::kAnnotationXml;
  }
  return false;
}

}  // namespace

bool IsVoidElement(TagId id) { return Has(id, kVoid); }
bool ClosesParagraph(TagId id) { return Has(id, kClosesP); }
bool ReconstructsFormatting(TagId id) { return !Has(id, kNoReconstruct); }
bool PushesMarker(TagId id) { return Has(id, kMarker); }
bool HasImpliedEnd(TagId id) { return Has(id, kImpliedEnd); }
bool HasImpliedEndThoroughly(TagId id) { return Has(id, kImpliedEndThoroughly); }
bool IsBlockEnd(TagId id) { return Has(id, kBlockEnd); }
bool HasTextMode(TagId id) { return Has(id, kRcdata | kRawtext | kScript | kPlaintext); }

// Meant for names for which HasTextMode is true. The last return serves the raw text elements
// without testing their flag, so a name with no text mode, such as div, would also get kRawtext.
TextMode TextModeOf(TagId id) {
  if (Has(id, kRcdata)) return TextMode::kRcdata;
  if (Has(id, kScript)) return TextMode::kScriptData;
  if (Has(id, kPlaintext)) return TextMode::kPlaintext;
  return TextMode::kRawtext;
}

bool BreaksOutOfForeignContent(TagId id) { return Has(id, kBreakout); }
bool EndsFramesetOk(TagId id) { return Has(id, kEndsFramesetOk); }
bool IsFormattingElement(TagId id) { return Has(id, kFormatting); }

bool IsSpecial(TagId id, Namespace ns) {
  return ns == Namespace::kHtml ? Has(id, kSpecial) : IsForeignBoundary(id, ns);
}

bool BoundsScope(TagId id, Namespace ns, Scope scope) {
  // Foreign elements never bound the table scope; in the other three scopes an SVG desc or a
  // MathML mi ends the search as a table would.
  if (ns != Namespace::kHtml) return scope != Scope::kTable && IsForeignBoundary(id, ns);
  switch (scope) {
    // Table scope replaces the default set instead of extending it: td and select bound the
    // default scope but are passed over here.
    case Scope::kTable: return id == T::kHtml || id == T::kTable || id == T::kTemplate;
    // List item and button scope add their own names to the default set, so other names break out
    // of the switch to the flag test. A ul thus bounds list item scope but not button scope, and a
    // td bounds both.
    case Scope::kListItem:
      if (id == T::kOl || id == T::kUl) return true;
      break;
    case Scope::kButton:
      if (id == T::kButton) return true;
      break;
    case Scope::kDefault: break;
  }
  return Has(id, kScopeBound);
}

}  // namespace linkhaul
