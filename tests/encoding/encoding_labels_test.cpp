/*
 * Checks that GetEncodingByLabel turns the labels pages use into Encoding values and answers
 * nullopt for what is not a label. One table holds known labels, some in mixed case or with white
 * space around them, a second holds near misses, and a last loop sends what EncodingName gives
 * back through the lookup.
 */
#include "encoding/encoding_labels.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

TEST(GetEncodingByLabel, KnowsTheLabelsBrowsersKnow) {
  const struct {
    std::string_view label;
    Encoding encoding;
  } cases[] = {
      {"utf-8", Encoding::kUtf8},
      {"UTF8", Encoding::kUtf8},
      {" \t\n\f\rutf-8\r\n", Encoding::kUtf8},  // ASCII white space around it
      {"unicode-1-1-utf-8", Encoding::kUtf8},
      {"latin1", Encoding::kWindows1252},
      {"ISO-8859-1", Encoding::kWindows1252},
      {"us-ascii", Encoding::kWindows1252},
      {"iso-8859-9", Encoding::kWindows1254},
      {"tis-620", Encoding::kWindows874},
      {"visual", Encoding::kIso8859_8},
      {"logical", Encoding::kIso8859_8I},
      {"koi", Encoding::kKoi8R},
      {"x-mac-ukrainian", Encoding::kXMacCyrillic},
      {"sjis", Encoding::kShiftJis},
      {"Windows-31J", Encoding::kShiftJis},
      {"x-euc-jp", Encoding::kEucJp},
      {"csISO2022JP", Encoding::kIso2022Jp},
      {"gb2312", Encoding::kGbk},
      {"GB18030", Encoding::kGb18030},
      {"big5-hkscs", Encoding::kBig5},
      {"ks_c_5601-1987", Encoding::kEucKr},
      {"iso-2022-kr", Encoding::kReplacement},
      {"hz-gb-2312", Encoding::kReplacement},
      {"utf-16", Encoding::kUtf16Le},
      {"UTF-16BE", Encoding::kUtf16Be},
      {"x-user-defined", Encoding::kXUserDefined},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetEncodingByLabel(c.label), c.encoding) << c.label;
  }
}

TEST(GetEncodingByLabel, RefusesAnythingElse) {
  // Near misses: a vertical tab and a no-break space are not trimmed as white space is, a space
  // inside a label is not dropped, and a known label with more text behind it does not match by
  // its beginning.
  for (const std::string_view label : {"", " ", "utf-7", "utf-8x", "utf 8", "utf-8\v", "\xC2\xA0utf-8", "latin-1",
                                       "windows-1252windows-1252windows-1252", "x-user-defined2"}) {
    EXPECT_EQ(GetEncodingByLabel(label), std::nullopt) << label;
  }
}

TEST(GetEncodingByLabel, EveryEncodingsNameIsOneOfItsLabels) {
  // Relies on the enumerators running from 0 without gaps up to kXUserDefined as the last; one
  // added after it would go unchecked.
  for (int i = 0; i <= static_cast<int>(Encoding::kXUserDefined); ++i) {
    const auto encoding = static_cast<Encoding>(i);
    EXPECT_EQ(GetEncodingByLabel(EncodingName(encoding)), encoding) << EncodingName(encoding);
  }
}

}  // namespace
}  // namespace linkhaul
