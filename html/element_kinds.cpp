/*
 * Works out at compile time one word of flags for each TagId, so that the parser can ask what a
 * tag does by testing bits. Build adds the flags group by group, takes some back, and derives
 * kOwnEnd and kPlainStart from what is set by then, so its steps depend on their order. Static
 * assertions then hold the table to what the separate paths for list items and headings expect.
 * TextModeOf turns the text flags into the mode for an element's content.
 */
#include "html/element_kinds.h"

#include <initializer_list>

namespace linkhaul {
namespace element_flags {
namespace {

using T = TagId;

// Add only sets bits, so a tag may stand in several lists: pre gets kClosesP from one and
// kBlockEnd from another.
struct Builder {
  std::array<std::uint32_t, kTagIdCount> flags{};
  constexpr void Add(std::uint32_t flag, std::initializer_list<TagId> ids) {
    for (const TagId id : ids) flags[static_cast<std::size_t>(id)] |= flag;
  }
};

// Used for both start tags (kClosesP, kNoReconstruct) and end tags (kBlockEnd); a tag added here
// changes both.
constexpr std::initializer_list<TagId> kBlocks = {
    T::kAddress, T::kArticle, T::kAside,  T::kBlockquote, T::kCenter,     T::kDetails, T::kDialog,
    T::kDir,     T::kDiv,     T::kDl,     T::kFieldset,   T::kFigcaption, T::kFigure,  T::kFooter,
    T::kHeader,  T::kHgroup,  T::kMain,   T::kMenu,       T::kNav,        T::kOl,      T::kP,
    T::kSearch,  T::kSection, T::kSummary, T::kUl};

constexpr std::array<std::uint32_t, kTagIdCount> Build() {
  Builder t;
  t.Add(kVoid, {T::kArea, T::kBase, T::kBasefont, T::kBgsound, T::kBr, T::kCol, T::kEmbed, T::kHr, T::kImg,
                T::kImage, T::kInput, T::kKeygen, T::kLink, T::kMeta, T::kParam, T::kSource, T::kTrack, T::kWbr,
                T::kFrame});
  t.Add(kClosesP | kNoReconstruct, kBlocks);
  t.Add(kClosesP | kNoReconstruct, {T::kH1, T::kH2, T::kH3, T::kH4, T::kH5, T::kH6, T::kPre, T::kListing,
                                    T::kForm, T::kPlaintext, T::kHr, T::kLi, T::kDd, T::kDt});
  // Unlike pre and listing, xmp closes an open p but still has the formatting elements reopened,
  // so it gets this flag alone.
  t.Add(kClosesP, {T::kXmp});
  // A start tag in the body normally first reopens formatting elements that misnesting closed; for
  // these that step is left out.
  t.Add(kNoReconstruct, {T::kHtml, T::kHead, T::kBody, T::kFrameset, T::kFrame, T::kBase, T::kBasefont,
                         T::kBgsound, T::kLink, T::kMeta, T::kNoframes, T::kScript, T::kStyle, T::kTemplate,
                         T::kTitle, T::kCaption, T::kCol, T::kColgroup, T::kTbody, T::kTd, T::kTfoot, T::kTh,
                         T::kThead, T::kTr, T::kTable, T::kTextarea, T::kIframe, T::kNoembed, T::kNoscript,
                         T::kRb, T::kRtc, T::kRp, T::kRt, T::kParam, T::kSource, T::kTrack});
  // A marker in the list of formatting elements keeps those opened outside, say, a table cell from
  // being reopened inside it.
  t.Add(kMarker, {T::kApplet, T::kMarquee, T::kObject, T::kTemplate, T::kTd, T::kTh, T::kCaption});
  t.Add(kImpliedEnd | kImpliedEndThoroughly,
        {T::kDd, T::kDt, T::kLi, T::kOptgroup, T::kOption, T::kP, T::kRb, T::kRp, T::kRt, T::kRtc});
  // The thorough set contains the plain one: the tags above get both bits, these table parts only
  // the second.
  t.Add(kImpliedEndThoroughly, {T::kCaption, T::kColgroup, T::kTbody, T::kTd, T::kTfoot, T::kTh, T::kThead, T::kTr});
  t.Add(kBlockEnd, kBlocks);
  t.Add(kBlockEnd, {T::kButton, T::kListing, T::kPre});
  // kBlocks brought p in, so the bit can be cleared only after that Add.
  t.flags[static_cast<std::size_t>(T::kP)] &= ~static_cast<std::uint32_t>(kBlockEnd);  // </p> has its own rule
  t.Add(kRcdata, {T::kTitle, T::kTextarea});
  t.Add(kRawtext, {T::kStyle, T::kXmp, T::kIframe, T::kNoembed, T::kNoframes, T::kNoscript});
  t.Add(kScript, {T::kScript});
  t.Add(kPlaintext, {T::kPlaintext});
  // Start tags that end SVG or MathML content and return to HTML. For font the standard also asks
  // for a color, face or size attribute, which one bit per tag cannot express.
  t.Add(kBreakout, {T::kB,   T::kBig,  T::kBlockquote, T::kBody,   T::kBr,     T::kCenter, T::kCode, T::kDd,
                    T::kDiv, T::kDl,   T::kDt,         T::kEm,     T::kEmbed,  T::kH1,     T::kH2,   T::kH3,
                    T::kH4,  T::kH5,   T::kH6,         T::kHead,   T::kHr,     T::kI,      T::kImg,  T::kLi,
                    T::kListing, T::kMenu, T::kMeta,   T::kNobr,   T::kOl,     T::kP,      T::kPre,  T::kRuby,
                    T::kS,   T::kSmall, T::kSpan,      T::kStrong, T::kStrike, T::kSub,    T::kSup,  T::kTable,
                    T::kTt,  T::kU,    T::kUl,         T::kVar,    T::kFont});
  // In HTML parsing a special element stops an unmatched end tag's search up the stack. An anchor
  // also begins a new text segment at one.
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
  // After one of these a later frameset tag can no longer replace the body.
  t.Add(kEndsFramesetOk, {T::kPre, T::kListing, T::kLi, T::kDd, T::kDt, T::kButton, T::kApplet, T::kMarquee,
                          T::kObject, T::kTable, T::kArea, T::kBr, T::kEmbed, T::kImg, T::kImage, T::kKeygen,
                          T::kWbr, T::kInput, T::kHr, T::kTextarea, T::kXmp, T::kIframe, T::kSelect});
  t.Add(kFormatting, {T::kA, T::kB, T::kBig, T::kCode, T::kEm, T::kFont, T::kI, T::kNobr, T::kS, T::kSmall,
                      T::kStrike, T::kStrong, T::kTt, T::kU});
  // Needs kFormatting complete: a formatting tag that got kOwnEnd here would keep it, as the list
  // below names none.
  for (std::uint32_t& flags : t.flags) {
    if ((flags & kFormatting) == 0) flags |= kOwnEnd;
  }
  // What HtmlEndTag gives a rule of its own; kOther, whose names differ.
  for (const TagId id : {T::kOther, T::kBody, T::kHtml, T::kBr, T::kApplet, T::kMarquee, T::kObject, T::kTd, T::kTh,
                         T::kCaption, T::kTr, T::kTbody, T::kThead, T::kTfoot, T::kTable, T::kSelect, T::kForm,
                         T::kTemplate}) {
    t.flags[static_cast<std::size_t>(id)] &= ~static_cast<std::uint32_t>(kOwnEnd);
  }
  // Must follow the text flags, which rule a tag out. A TagId named in no list ends up with both
  // kOwnEnd and kPlainStart.
  for (std::uint32_t& flags : t.flags) {
    if ((flags & (kFormatting | kRcdata | kRawtext | kScript | kPlaintext)) == 0) flags |= kPlainStart;
  }
  // Those with a rule of their own in HtmlStartTag.
  for (const TagId id : {T::kFrameset, T::kBody, T::kHtml, T::kHead, T::kFrame, T::kBasefont, T::kBgsound, T::kLink,
                         T::kMeta, T::kParam, T::kSource, T::kTrack, T::kBase, T::kSelect, T::kForm, T::kTable,
                         T::kCaption, T::kCol, T::kColgroup, T::kTbody, T::kThead, T::kTfoot, T::kTr, T::kTd,
                         T::kTh, T::kSvg, T::kMath, T::kLi, T::kDd, T::kDt, T::kButton, T::kOption, T::kOptgroup,
                         T::kInput, T::kH1, T::kH2, T::kH3, T::kH4, T::kH5, T::kH6, T::kImg, T::kImage,
                         T::kArea}) {
    // Clearing comes after the loop, which would otherwise set the bit again. Of the headings and
    // li nothing but this list keeps it off.
    t.flags[static_cast<std::size_t>(id)] &= ~static_cast<std::uint32_t>(kPlainStart);
  }
  // SVG foreignObject, desc, title; MathML mi, mo, mn, ms, mtext, annotation-xml.
  t.Add(kForeignBoundary, {T::kForeignObject, T::kDesc, T::kTitle, T::kMi, T::kMo, T::kMn, T::kMs, T::kMtext,
                           T::kAnnotationXml});
  // A bit belongs to a name, not a namespace: title carries both kRcdata, for HTML, and
  // kForeignBoundary, for SVG.
  return t.flags;
}

}  // namespace

// Being constexpr, it is ready before any code runs, whatever the order of static initialization.
constexpr std::array<std::uint32_t, kTagIdCount> kTable = Build();

// The flags that the start tags given their own path in
// TreeConstruction (ListItemStartTag, HeadingStartTag) take for granted.
constexpr std::uint32_t kAskedOfOwnPaths =
    kEndsFramesetOk | kClosesP | kNoReconstruct | kVoid | kPlainStart | kRcdata | kRawtext | kScript | kPlaintext;

// Compares for equality under the mask, so an extra flag fails as surely as a missing one; flags
// outside the mask, such as kSpecial, are ignored.
constexpr bool HasFlags(TagId id, std::uint32_t flags) {
  return (kTable[static_cast<std::size_t>(id)] & kAskedOfOwnPaths) == flags;
}

constexpr std::uint32_t kListItemFlags = kEndsFramesetOk | kClosesP | kNoReconstruct;
// kPlainStart is in the mask but not in kListItemFlags, so dropping li from the last clearing list
// in Build stops compilation.
static_assert(HasFlags(TagId::kLi, kListItemFlags) && HasFlags(TagId::kDd, kListItemFlags) &&
              HasFlags(TagId::kDt, kListItemFlags));

// Walks the numeric values from kH1 to kH6, so a TagId placed between them would be held to the
// same flags.
constexpr bool AreHeadingsAlike() {
  for (auto id = static_cast<std::size_t>(TagId::kH1); id <= static_cast<std::size_t>(TagId::kH6); ++id) {
    if (!HasFlags(static_cast<TagId>(id), kClosesP | kNoReconstruct)) return false;
  }
  return true;
}
static_assert(AreHeadingsAlike());

}  // namespace element_flags

// No tag has two of the text flags, so the order of the tests does not matter. Raw text is the
// fallback: a tag with no text flag, such as div, gets it too, so the answer means something only
// for tags that have one.
TextMode TextModeOf(TagId id) {
  using namespace element_flags;
  if (Has(id, kRcdata)) return TextMode::kRcdata;
  if (Has(id, kScript)) return TextMode::kScriptData;
  if (Has(id, kPlaintext)) return TextMode::kPlaintext;
  return TextMode::kRawtext;
}

}  // namespace linkhaul
