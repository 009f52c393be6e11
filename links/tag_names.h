#pragma once
// The element names that decide how a page is read, as small numbers. A tag
// is looked up once, when its name is complete; every other name is kOther.
#include <cstdint>
#include <string_view>

namespace linkhaul {

// Lower-case names; kFirstHeading..kLastHeading are h1..h6 in order.
enum class TagId : std::uint8_t {
  kOther,
  kA, kAddress, kAnnotationXml, kApplet, kArea, kArticle, kAside, kB, kBase, kBasefont, kBgsound, kBig,
  kBlockquote, kBody, kBr, kButton, kCaption, kCenter, kCode, kCol, kColgroup, kDd, kDesc, kDetails,
  kDialog, kDir, kDiv, kDl, kDt, kEm, kEmbed, kFieldset, kFigcaption, kFigure, kFont, kFooter,
  kForeignObject, kForm, kFrame, kFrameset, kH1, kH2, kH3, kH4, kH5, kH6, kHead, kHeader, kHgroup, kHr,
  kHtml, kI, kIframe, kImage, kImg, kInput, kKeygen, kLi, kLink, kListing, kMain, kMalignmark, kMarquee,
  kMath, kMenu, kMeta, kMglyph, kMi, kMn, kMo, kMs, kMtext, kNav, kNobr, kNoembed, kNoframes, kNoscript,
  kObject, kOl, kOptgroup, kOption, kP, kParam, kPlaintext, kPre, kRb, kRp, kRt, kRtc, kRuby, kS,
  kScript, kSearch, kSection, kSelect, kSmall, kSource, kSpan, kStrike, kStrong, kStyle, kSub,
  kSummary, kSup, kSvg, kTable, kTbody, kTd, kTemplate, kTextarea, kTfoot, kTh, kThead, kTitle, kTr,
  kTrack, kTt, kU, kUl, kVar, kWbr, kXmp,
  kCount
};

constexpr std::size_t kTagIdCount = static_cast<std::size_t>(TagId::kCount);

// name: lower case, as the tokenizer makes it.
TagId LookupTag(std::string_view name);

constexpr bool IsHeading(TagId id) { return id >= TagId::kH1 && id <= TagId::kH6; }

}  // namespace linkhaul
