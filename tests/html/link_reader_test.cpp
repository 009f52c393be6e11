// The links of a page as a browser's parser makes them: each table holds
// pages and the links (href|text) the reader must report for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "html/link_reader.h"
#include "base/error.h"
#include "read_links.h"

namespace linkhaul {
namespace {

using namespace std::string_literals;
using test::ReadLinks;
using test::ReadLinksSplit;
using test::ReadResult;

// Links stand in the order the reader reports them. Order and number are both compared, so an
// empty list says that the page has no link at all. Pages with U+0000 in them need the s suffix,
// since a plain literal would end at that byte.
struct Case {
  const char* what;
  std::string page;
  std::vector<std::string> links;
};

using Table = std::vector<Case>;

void ExpectLinks(const Table& table) {
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.page);
    // EXPECT rather than ASSERT, so that one page read wrong does not hide the results of those
    // after it.
    EXPECT_EQ(ReadLinks(c.page).links, c.links);
  }
}

// Pages that a reader searching for markers instead of tokenizing gets
// wrong: quotes beside quotes, markup in comments, scripts and text areas,
// nested elements, references.
Table IssueCases() {
  // The second and fourth pages never close their anchor, so the end of the page must report it,
  // with nothing after the bar. The UTF-8 literals are split before the e because a hex escape
  // takes every hex digit that follows: \x9Fe would be one number, too large for a char.
  return {
      {"quoted href beside a quoted title", R"(<a href='one.zip' title="first">One</a>)", {"one.zip|One"}},
      {"unquoted href beside a quoted attribute", R"(<a href=two.zip class="x">)", {"two.zip|"}},
      {"double quotes in the text", R"(<a href='three.zip'>The "best"</a>)", {"three.zip|The \"best\""}},
      {"parentheses in the address", R"(<a href="setup(1).exe">)", {"setup(1).exe|"}},
      {"anchor in a comment", R"(<!-- <a href="old.zip">old</a> -->)", {}},
      {"anchor in a script", R"(<script>document.write('<a href="s.zip">s</a>')</script>)", {}},
      {"anchor in a textarea", R"(<textarea><a href="t.zip">t</a></textarea>)", {}},
      {"area then anchor", R"(<area href="map.zip" alt="Map"><a href="y.zip">Y</a>)", {"area map.zip|Map", "y.zip|Y"}},
      {"data-href before href", R"(<a data-href="wrong.zip" href="right.zip">R</a>)", {"right.zip|R"}},
      {"text of nested elements", R"(<a href="z.zip"><b>Big</b> file</a>)", {"z.zip|Big file"}},
      {"character references", R"(<a href="caf&eacute;.zip">&raquo;</a>)", {"caf\xC3\xA9.zip|\xC2\xBB"}},
      {"raw UTF-8", "<a href=\"M\xC3\xBCller.pdf\">Gr\xC3\xB6\xC3\x9F" "e</a>",
       {"M\xC3\xBCller.pdf|Gr\xC3\xB6\xC3\x9F" "e"}},
  };
}

Table TagCases() {
  // The first of several href attributes counts even when it has no value: <a href href=2> gives
  // an empty address, not 2. In <a <a href=x> the second <a is just an attribute name, so there is
  // one anchor. A tag cut off by the end of the page gives no link. In values, CR LF and a lone CR
  // both become LF, and U+0000 becomes U+FFFD (EF BF BD).
  return {
      {"names that begin with a", "<abbr title=t>t</abbr><aside><article><audio><a href=y>Y</a>", {"y|Y"}},
      {"letter case", "<A HREF='x'>X</A>", {"x|X"}},
      {"line break before the attribute", "<a\nhref=x>X</a>", {"x|X"}},
      {"slash between attributes", "<a/href=x>X</a>", {"x|X"}},
      {"spaces around the equals sign", "<a href = \"x\" >X</a>", {"x|X"}},
      {"names that contain href", "<a data-href=1 xhref=2 hreff=3>X</a>", {}},
      {"first of duplicate attributes", "<a href=1 HREF=2 href=3>X</a>", {"1|X"}},
      {"attribute without a value", "<a href href=2>X</a>", {"|X"}},
      {"no href", "<a name=top>X</a>", {}},
      {"unquoted value takes the slash", "<a href=x/>X</a>", {"x/|X"}},
      {"self-closing a stays open", "<a href=\"x\"/>X</a>", {"x|X"}},
      {"attribute right after a quoted value", "<a href='x'title=T></a>", {"x|T"}},
      {"quote inside an attribute name", "<a b\"=1 href=x>X</a>", {"x|X"}},
      {"less-than inside a tag", "<a <a href=x>X</a>", {"x|X"}},
      {"unfinished tag at the end", "<a href=x", {}},
      {"unfinished value at the end", "<a href=\"x>X</a>", {}},
      {"quoted greater-than", "<a href=\"a>b\">X</a>", {"a>b|X"}},
      {"line breaks in the value", "<a href=\"a\r\nb\rc\nd\">X</a>", {"a\nb\nc\nd|X"}},
      {"U+0000 in the value", "<a href=\"a\0b\">X</a>"s, {"a\xEF\xBF\xBD" "b|X"}},
      {"tabs and spaces kept", "<a href=\" a\tb \">X</a>", {" a\tb |X"}},
      {"area without href", "<area alt=A><area href=m.zip>", {"area m.zip|"}},
      {"less-than and a digit are text", "<a href=x>1<2</a>", {"x|1<2"}},
  };
}

Table MarkupDeclarationCases() {
  // The quirks pages show the mode through their links. Without quirks the table closes the
  // paragraph, which ends "1|a", and the c after the table reopens the anchor; in quirks mode the
  // anchor stays around the table and gets "abc". A DOCTYPE that comes after text, a tag or an
  // element is ignored, so quirks stay. In the last page the first ]]> ends the CDATA section
  // after three brackets; the ]]> behind it is plain text, which makes five brackets and a >.
  return {
      {"empty comment <!-->", "<!--><a href=1>A</a>", {"1|A"}},
      {"empty comment <!--->", "<!---><a href=2>A</a>", {"2|A"}},
      {"comment ending --!>", "<!-- x --!><a href=3>A</a>", {"3|A"}},
      {"comment ends at the first -->", "<!-- <!-- inner --> <a href=4>A</a>", {"4|A"}},
      {"dashes inside a comment", "<!-- -- - ---><a href=5>A</a>", {"5|A"}},
      {"--!- does not end a comment", "<!-- --!-> <a href=no>A</a> --><a href=6>B</a>", {"6|B"}},
      {"-- > does not end a comment", "<!-- -- > <a href=no>A</a> --><a href=7>B</a>", {"7|B"}},
      {"unclosed comment", "<!-- <a href=no>A</a>", {}},
      {"processing instruction", "<?php echo \"<a href=no>\"; ?><a href=8>A</a>", {"8|A"}},
      {"end tag opening with a digit", "</1><a href=9>A</a>", {"9|A"}},
      {"end tag opening with a space", "</ a href=no><a href=10>A</a>", {"10|A"}},
      {"</> is nothing", "<a href=11>A</>B</a>", {"11|AB"}},
      {"DOCTYPE", "<!DOCTYPE html><a href=12>A</a>", {"12|A"}},
      {"DOCTYPE ends at >, even quoted", "<!DOCTYPE html PUBLIC \"<a href=no>\"><a href=13>A</a>", {"13|A"}},
      // Without quirks, a table closes the open paragraph, and the anchor in it.
      {"DOCTYPE html ends quirks", "<!DOCTYPE html><p><a href=1>a<table><td>b</table>c", {"1|a", "1|c"}},
      {"quirks without a DOCTYPE", "<p><a href=1>a<table><td>b</table>c", {"1|abc"}},
      {"DOCTYPE after a void tag", "x<br><!DOCTYPE html><p><a href=1>a<table><td>b</table>c", {"1|abc"}},
      {"DOCTYPE after an end tag", "</p><!DOCTYPE html><p><a href=1>a<table><td>b</table>c", {"1|abc"}},
      {"DOCTYPE after an element", "<i></i><!DOCTYPE html><p><a href=1>a<table><td>b</table>c", {"1|abc"}},
      {"CDATA in HTML is a bogus comment", "<![CDATA[<a href=no>]]><a href=14>A</a>", {"14|A"}},
      {"markup declaration that matches nothing", "<!x <a href=no><a href=15>A</a>", {"15|A"}},
      {"CDATA in SVG is text", "<a href=16><svg><![CDATA[a<b]]>c</svg></a>", {"16|a<bc"}},
      {"brackets inside CDATA", "<a href=17><svg><![CDATA[]]]]]>]]></svg></a>", {"17|]]]]]>"}},
  };
}

Table TextModeCases() {
  // Inside <!-- a nested <script> hides one </script>: that end tag only undoes the nesting, and
  // the one after --> closes the element. Once --> has come, a further <script> is mere text and
  // the next </script> closes. The slash in <style/> does not close it, so its content is still
  // raw text. Title text has its references decoded and goes to the anchor around it, hence "T&x".
  // SVG script and style are read as ordinary markup.
  return {
      {"script", "<script>var a = '<a href=no>';</script><a href=1>A</a>", {"1|A"}},
      {"script end tag in any case, with a space", "<SCRIPT>x</Script ><a href=2>A</a>", {"2|A"}},
      {"script end tag must be whole", "<script></scripts><a href=no></script><a href=3>A</a>", {"3|A"}},
      {"script ends inside <!--", "<script><!--</script><a href=4>A</a>", {"4|A"}},
      {"<script> inside <!-- hides </script>",
       "<script><!--<script></script><a href=no>--></script><a href=5>A</a>", {"5|A"}},
      {"--> ends the escape", "<script><!-- x --><script></script><a href=6>A</a>", {"6|A"}},
      {"style", "<style>a::after{content:'<a href=no>'}</style><a href=7>A</a>", {"7|A"}},
      {"xmp iframe noembed noframes noscript",
       "<xmp><a href=no></xmp><iframe><a href=no></iframe><noembed><a href=no></noembed>"
       "<noframes><a href=no></noframes><noscript><a href=no></noscript><a href=8>A</a>",
       {"8|A"}},
      {"title and textarea", "<title><a href=no></title><textarea><a href=no></textarea><a href=9>A</a>", {"9|A"}},
      {"self-closing raw text element", "<style/><a href=no></style><a href=10>A</a>", {"10|A"}},
      {"plaintext to the end", "<a href=11>A</a><plaintext><a href=no></plaintext>", {"11|A"}},
      {"raw text element's text counts for an anchor", "<a href=12><title>T&amp;</title>x</a>", {"12|T&x"}},
      {"script in SVG is no raw text", "<svg><script></svg><a href=13>A</a>", {"13|A"}},
      {"style in SVG is no raw text", "<svg><style><a href=no></style></svg><a href=14>A</a>", {"14|A"}},
  };
}

Table ForeignContentCases() {
  // An SVG or MathML a is no link, so what matters is whether the parser is back in HTML when the
  // tag comes. It gets there by closing the foreign elements, by a tag that breaks out (p, img,
  // font with a color), or inside an integration point such as foreignObject, desc or mi. The
  // encoding of annotation-xml is compared without regard to case. Text in SVG still counts for an
  // HTML anchor around it.
  return {
      {"anchor in SVG", "<svg><a href=no>x</a></svg><a href=1>A</a>", {"1|A"}},
      {"anchor in MathML", "<math><a href=no>x</a></math>", {}},
      {"self-closing svg", "<svg/><a href=2>A</a>", {"2|A"}},
      {"end tag closes open SVG elements", "<svg><g><a href=no></svg><a href=3>A</a>", {"3|A"}},
      {"HTML end tag closes SVG inside it", "<div><svg><g></div><a href=4>A</a>", {"4|A"}},
      {"HTML element breaks out", "<svg><p><a href=5>A</a>", {"5|A"}},
      {"font with color breaks out", "<svg><font color=red><a href=6>A</a>", {"6|A"}},
      {"font without color stays SVG", "<svg><font><a href=no>A</a>", {}},
      {"</p> breaks out", "<svg></p><a href=7>A</a>", {"7|A"}},
      {"foreignObject is HTML", "<svg><foreignObject><a href=8>A</a></foreignObject></svg>", {"8|A"}},
      {"desc and title are HTML", "<svg><desc><a href=9>A</a></desc><title><a href=10>B</a></title></svg>",
       {"9|A", "10|B"}},
      {"mi is HTML", "<math><mi><a href=11>A</a></mi></math>", {"11|A"}},
      {"mglyph in mi is MathML", "<math><mi><mglyph><a href=no>A</a></mglyph></mi></math>", {}},
      {"annotation-xml for HTML", "<math><annotation-xml encoding=\"Text/HTML\"><a href=12>A</a>", {"12|A"}},
      {"annotation-xml for something else", "<math><annotation-xml encoding=\"image/svg+xml\"><a href=no>A</a>",
       {}},
      {"svg in annotation-xml", "<math><annotation-xml><svg><foreignObject><a href=13>A</a>", {"13|A"}},
      {"svg in HTML in svg", "<svg><foreignObject><svg><a href=no>A</a></svg><a href=14>B</a>", {"14|B"}},
      {"end tag inside an integration point", "<svg><foreignObject><div></svg><a href=15>A</a>", {"15|A"}},
      {"SVG text counts for an anchor", "<a href=16><svg><text>Hi</text></svg></a>", {"16|Hi"}},
      {"img breaks out inside an anchor", "<a href=17><svg><img alt=I></svg></a>", {"17|I"}},
      {"base in SVG is none", "<svg><base href=no></svg>", {}},
  };
}

Table TemplateCases() {
  // Nothing in a template touches the page around it: its </a> leaves the outer anchor open, so
  // "three" still joins "one", and its image gives the anchor no alt text. The end tag also closes
  // SVG elements left open inside the template.
  return {
      {"anchor in a template", "<template><a href=no>A</a></template><a href=1>B</a>", {"1|B"}},
      {"nested templates", "<template><template></template><a href=no>A</a></template><a href=2>B</a>",
       {"2|B"}},
      {"unclosed template", "<template><a href=no>A</a>", {}},
      {"template text is not the anchor's", "<a href=3>one<template>two</template>three</a>", {"3|onethree"}},
      {"</a> inside a template", "<a href=4>one<template></a>two</template>three</a>", {"4|onethree"}},
      {"area and img in a template", "<a href=5><template><img alt=I><area href=no></template></a>", {"5|"}},
      {"template in SVG is SVG", "<svg><template></svg><a href=6>A</a>", {"6|A"}},
      {"</template> inside SVG inside a template", "<template><svg></template><a href=7>A</a>", {"7|A"}},
  };
}

// Until the page shows content (text other than white space, or such
// elements as img, li, pre, table), a frameset replaces its body and links.
Table FramesetCases() {
  // A link cannot be taken back once the sink has it, so the reader must hold links until content
  // settles that they stay. In the fourth page </p> ends the first anchor with no text, and the x
  // both reopens it and counts as content. The frameset then comes too late, and both links are
  // reported.
  return {
      {"white space in an anchor is no content", "<a href=1> </a><frameset><a href=2>x</a>", {}},
      {"an anchor's words are content", "<a href=1>x</a><frameset>", {"1|x"}},
      {"words in formatting inside the anchor", "<a href=1> <b>y</b></a><frameset>", {"1|y"}},
      {"words after a reopened anchor", "<p><a href=1></p> x<frameset>", {"1|", "1|x"}},
      {"an empty div is no content", "<a href=1> <div></div><frameset>", {}},
      {"noframes holds no links", "<a href=1> <frameset><noframes><a href=2>n</a></noframes>", {}},
  };
}

Table AnchorEndCases() {
  // Links come in the order their anchors start, not end: the anchor around a table precedes the
  // one in its cell, and the b counts for both. Where </a> finds a div still open, the anchor ends
  // before the div and a copy goes inside it, giving "1|one" and "1|two". In the last page </b>
  // puts a copy of the anchor around the div; </a> then moves the div out, leaving that copy empty
  // ("1|"), and a third copy inside the div holds "bc".
  return {
      {"next <a> ends an anchor", "<a href=1>one<a href=2>two", {"1|one", "2|two"}},
      {"</a> ends it", "<a href=1>one</a>two", {"1|one"}},
      {"end of the page ends it", "<a href=1>one <b>two", {"1|one two"}},
      {"area inside an anchor comes after it", "<a href=1>one<area href=2 alt=m>two</a>", {"1|onetwo", "area 2|m"}},
      {"</a> without an anchor", "</a><a href=1>A</a>", {"1|A"}},
      {"closed paragraph reopens the anchor", "<p><a href=1>one</p>two</a>", {"1|one", "1|two"}},
      {"list item reopens it", "<ul><li><a href=1>one<li>two</ul>", {"1|one", "1|two"}},
      {"dd ends a dt, and reopens it", "<dl><dt><a href=1>a<dd>b</dl>", {"1|a", "1|b"}},
      {"li ends a paragraph, and reopens it", "<p><a href=1>a<li>b", {"1|a", "1|b"}},
      {"a heading ends a paragraph, and reopens it", "<p><a href=1>a<h3>b", {"1|a", "1|b"}},
      {"a heading ends the heading it is in", "<a href=1>a<h1>b<h2>c</a>d", {"1|ab", "1|c"}},
      {"white space reopens it", "<p><a href=1>one</p> <b>x</b>", {"1|one", "1|x"}},
      {"a formatting start tag reopens it", "<p><a href=1>one</p><code>two</code>", {"1|one", "1|two"}},
      {"nobr reopens it", "<p><a href=1>a<nobr>b</p><nobr>c", {"1|ab", "1|c"}},
      {"table cell ends it for good", "<table><tr><td><a href=1>one</td><td>two</td></tr></table>", {"1|one"}},
      {"block inside an anchor closed in it", "<a href=1><div>Big</div> file</a>", {"1|Big file"}},
      {"block left open at </a>", "<a href=1>one<div>two</a>three</div>", {"1|one", "1|two"}},
      {"nested blocks left open at </a>", "<a href=1>a<div>b<p>c</a>", {"1|a", "1|b", "1|c"}},
      {"area in a block left open", "<a href=1>a<div><area href=2>b</a>", {"1|a", "1|b", "area 2|"}},
      {"next <a> with a block open", "<a href=1>a<div>b<a href=2>c</a>", {"1|a", "1|b", "2|c"}},
      {"anchor around a table", "<a href=1>a<table><tr><td>b</td></tr></table>c</a>", {"1|abc"}},
      {"anchor in a table cell inside an anchor", "<a href=1>a<table><tr><td><a href=2>b</a></td></tr></table>c</a>",
       {"1|abc", "2|b"}},
      {"hrefless anchor", "<a name=x>a</a><a href=1>b</a>", {"1|b"}},
      {"<a> behind a select leaves the earlier anchor around the select",
       "<a href=1>a<select><a href=2>b</a></select>c</a>", {"1|ab", "2|b"}},
      {"select closing an anchor reopens it", "<select><a href=1>a</select>b", {"1|a", "1|b"}},
      {"input ends a select", "<select><a href=1>a<input>b", {"1|a", "1|b"}},
      {"col ends a caption", "<table><caption><a href=1>a<col>b</table>", {"1|a"}},
      {"misnested formatting element copies the anchor", "<b><a href=1>a<div>b</b>c</a>", {"1|a", "1|", "1|bc"}},
  };
}

Table LinkTextCases() {
  // For an anchor the text comes first, then its title, then the alt of its first image. That
  // image settles the matter even without an alt: a second image is not asked. An area takes its
  // alt, or its title when the alt is missing or empty. A no-break space is not collapsed as white
  // space is.
  return {
      {"white space collapsed and trimmed", "<a href=x> \t a \n\r b\f </a>", {"x|a b"}},
      {"no-break space is kept", "<a href=x>a&nbsp;b</a>", {"x|a\xC2\xA0" "b"}},
      {"title when the text is empty", "<a href=x title=\" T \"> </a>", {"x|T"}},
      {"image alt when there is no title", "<a href=x><img alt=\"Pic  one\"></a>", {"x|Pic one"}},
      {"title before image alt", "<a href=x title=T><img alt=A></a>", {"x|T"}},
      {"only the first image", "<a href=x><img src=1><img alt=second></a>", {"x|"}},
      {"image tag named image", "<a href=x><image alt=I></a>", {"x|I"}},
      {"area alt, then title", "<area href=1 alt=A title=T><area href=2 title=T><area href=3 alt=\"\" title=T>",
       {"area 1|A", "area 2|T", "area 3|T"}},
      {"text across elements", "<a href=x><span>a</span><b>b</b> <i>c</i></a>", {"x|ab c"}},
      {"U+0000 in text is dropped", "<a href=x>a\0b</a>"s, {"x|ab"}},
  };
}

Table CharRefCases() {
  // In an attribute, a name without its semicolon stays as written when = or a letter or digit
  // follows, so that ?a=1&copy=2 survives as an address; in text it is decoded. Thus &notit;
  // becomes the not sign and "it;" in text but is unchanged in an attribute. Zero, surrogates and
  // numbers above 0x10FFFF become U+FFFD, and the long run of nines must not overflow into a valid
  // character. Number 150 is 0x96, the windows-1252 en dash; 0x81 has no such mapping and stays
  // U+0081.
  return {
      {"named with ;", "<a href=\"a&amp;b&lt;\">&quot;&copy;&NotEqualTilde;</a>",
       {"a&b<|\"\xC2\xA9\xE2\x89\x82\xCC\xB8"}},
      {"legacy without ;", "<a href=\"&copy\">&eacute&AMP</a>", {"\xC2\xA9|\xC3\xA9&"}},
      {"needs ; when not legacy", "<a href=x>&hellip &hellip;</a>", {"x|&hellip \xE2\x80\xA6"}},
      {"attribute keeps &copy= and &copyx", "<a href=\"?a=1&copy=2&copyx&copy;\">x</a>", {"?a=1&copy=2&copyx\xC2\xA9|x"}},
      {"text decodes &copy= and &copyx", "<a href=x>&copy=&copyx</a>", {"x|\xC2\xA9=\xC2\xA9x"}},
      {"unquoted attribute", "<a href=&amp;&copy=1>x</a>", {"&&copy=1|x"}},
      {"longest match", "<a href=x>&notit; &notin; &notinva;</a>", {"x|\xC2\xACit; \xE2\x88\x89 \xE2\x88\x89"}},
      {"longest match in an attribute", "<a href=\"&notit;\">x</a>", {"&notit;|x"}},
      {"unknown names stay", "<a href=\"&foo;&amp\">&zzz; &</a>", {"&foo;&|&zzz; &"}},
      {"numeric", "<a href=\"&#65;&#x42;&#X43;&#68\">&#x1F600;</a>", {"ABCD|\xF0\x9F\x98\x80"}},
      {"numbers naming no character", "<a href=x>&#0;&#xD800;&#x110000;&#99999999999999;</a>",
       {"x|\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}},
      {"windows-1252 numbers", "<a href=x>&#x80;&#150;&#x81;&#x9F;</a>", {"x|\xE2\x82\xAC\xE2\x80\x93\xC2\x81\xC5\xB8"}},
      {"no digits", "<a href=\"&#;&#x;&#xg\">x</a>", {"&#;&#x;&#xg|x"}},
      {"reference ends the page", "<a href=x>&amp", {"x|&"}},
      {"references in RCDATA", "<a href=x><textarea>&lt;b&gt;</textarea></a>", {"x|<b>"}},
      {"no references in raw text", "<a href=x><style>&lt;</style></a>", {"x|&lt;"}},
  };
}

Table AllTables() {
  Table all;
  // A table missing from this list is still checked whole by its own test, but never in chunks.
  for (Table table : {IssueCases(), TagCases(), MarkupDeclarationCases(), TextModeCases(), ForeignContentCases(),
                      TemplateCases(), FramesetCases(), AnchorEndCases(), LinkTextCases(), CharRefCases()}) {
    all.insert(all.end(), table.begin(), table.end());
  }
  return all;
}

TEST(LinkReader, ReadsThePagesTheOldExtractionGotWrong) { ExpectLinks(IssueCases()); }
TEST(LinkReader, ReadsTagsAndAttributes) { ExpectLinks(TagCases()); }
TEST(LinkReader, SkipsCommentsDoctypesAndBogusComments) { ExpectLinks(MarkupDeclarationCases()); }
TEST(LinkReader, FindsNoTagsInRawTextAndRcdata) { ExpectLinks(TextModeCases()); }
TEST(LinkReader, TakesNoLinksFromForeignContent) { ExpectLinks(ForeignContentCases()); }
TEST(LinkReader, TakesNoLinksFromTemplates) { ExpectLinks(TemplateCases()); }
TEST(LinkReader, EndsAnchorsWhereTheParserDoes) { ExpectLinks(AnchorEndCases()); }
TEST(LinkReader, DropsTheLinksAFramesetReplaces) { ExpectLinks(FramesetCases()); }
TEST(LinkReader, ChoosesLinkText) { ExpectLinks(LinkTextCases()); }
TEST(LinkReader, DecodesCharacterReferences) { ExpectLinks(CharRefCases()); }

TEST(LinkReader, ReportsTheFirstBaseWithAnHref) {
  // Two bases are passed over before the right one: the first has no href, the next is in a
  // template. The fourth comes after a base was reported, so OnBase is called once, with the
  // reference decoded.
  const ReadResult result =
      ReadLinks("<a href=a>A</a><base target=_top><template><base href=t></template><base href=\"//cdn/&amp;\">"
                "<base href=second>");
  EXPECT_EQ(result.bases, std::vector<std::string>{"//cdn/&"});
  EXPECT_EQ(result.links, std::vector<std::string>{"a|A"});
  EXPECT_TRUE(ReadLinks("<base target=x><a href=y>").bases.empty());
}

// Where a chunk ends must not show in the result, even inside a tag name, a reference or a UTF-8
// character. The yardstick is the page fed whole, bases included.
TEST(LinkReader, SameLinksWhereverTheChunksEnd) {
  for (const Case& c : AllTables()) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.page);
    const ReadResult whole = ReadLinks(c.page);
    // Both ends are included, so the reader also gets an empty chunk before the page and one after
    // it.
    for (std::size_t split = 0; split <= c.page.size(); ++split) {
      ASSERT_EQ(ReadLinksSplit(c.page, split), whole) << "split at " << split;
    }
    // Small chunks break one token several times, which a single split cannot do.
    for (std::size_t size = 1; size <= 3; ++size) ASSERT_EQ(ReadLinks(c.page, size), whole) << "chunks of " << size;
  }
}

TEST(LinkReader, KeepsTheStartOfALongTextOnACharacterBoundary) {
  std::string euros;
  // Four bytes a round, 8000 in all, which has to be more than the limit for a cut to happen.
  for (int i = 0; i < 2000; ++i) euros += "\xE2\x82\xAC ";
  // With ten bytes of tag in front and 100 to a chunk, a chunk that ends within the euros ends
  // after the second byte of a sign: 90 is 22 rounds and two bytes.
  const ReadResult result = ReadLinks("<a href=x>" + euros + "</a><a href=y>" + std::string(10000, 'y'), 100);
  ASSERT_EQ(result.links.size(), 2u);
  const std::string text = result.links[0].substr(2);
  EXPECT_LE(text.size(), kMaxLinkTextBytes);
  // The cut may lose a trailing space or up to two bytes of a broken sign with the space before
  // it, three bytes at most.
  EXPECT_GT(text.size(), kMaxLinkTextBytes - 4);
  EXPECT_EQ(text.substr(text.size() - 3), "\xE2\x82\xAC");
  // One-byte characters fill the limit exactly, and the cut in the first anchor takes nothing from
  // the second.
  EXPECT_EQ(result.links[1], "y|" + std::string(kMaxLinkTextBytes, 'y'));
}

TEST(LinkReader, LeavesOutTheTextAfterACutUpToTheAnchorsEnd) {
  // In chunks, so that more texts come after the cut, between tags that
  // change nothing else.
  const std::string words(kMaxLinkTextBytes, 'w');
  // The words fill the limit exactly, so the next w is the first byte over it. What follows must
  // be dropped although it comes in new pieces, while the next anchor starts afresh. The U+0000 is
  // built as a string because a literal would end there.
  const ReadResult result =
      ReadLinks("<a href=x>" + words + "w more<span>and more</span> still<b>b</b>" + std::string(1, '\0') +
                    "</a><a href=y>next</a>",
                5);
  EXPECT_EQ(result.links, (std::vector<std::string>{"x|" + words, "y|next"}));
}

TEST(LinkReader, CutsAnOverlongHref) {
  const std::string href(kMaxHrefBytes + 10, 'h');
  const ReadResult result = ReadLinks("<a href=\"" + href + "\">X</a><base href=\"" + href + "\">");
  // The anchor is still reported, with the first kMaxHrefBytes bytes and the cut flag, which the
  // recorder writes as " (cut)".
  EXPECT_EQ(result.links, std::vector<std::string>{std::string(kMaxHrefBytes, 'h') + " (cut)|X"});
  // A cut base is not reported at all, since relative links would be resolved against a wrong
  // address.
  EXPECT_TRUE(result.bases.empty());
}

TEST(LinkReader, RefusesChunksAfterTheEnd) {
  class NoSink final : public LinkSink {
   public:
    void OnLink(const FoundLink&) override {}
    void OnBase(std::string_view) override {}
  } sink;
  LinkReader reader(sink);
  // Finish is allowed with nothing fed; from then on Feed throws.
  reader.Finish();
  EXPECT_THROW(reader.Feed("<a href=x>"), Error);
}

}  // namespace
}  // namespace linkhaul
