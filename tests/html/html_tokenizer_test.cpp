// The tokenizer's states, seen through the tokens it hands on: each case is
// a page (read from the data state, or from a text mode entered by its first
// tag) and the tokens as short strings. Several follow html5lib-tests'
// tokenizer cases.
#include "html/html_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace linkhaul {
namespace {

using namespace std::string_literals;

// Start tags as "<name attr=value ...>" (collected attributes only, in
// AttrId order; "/>" when self-closing), end tags as "</name>", text runs
// merged as they come between tags.
class Recorder final : public TokenHandler {
 public:
  // Takes the pointer by reference because the two objects need each other: the tokenizer wants
  // its handler when constructed, so the recorder exists first and sees the pointer once it is
  // filled in.
  explicit Recorder(HtmlTokenizer*& tokenizer) : tokenizer_(tokenizer) {}

  void OnStartTag(const TagToken& tag) override {
    Flush();
    std::string token = "<" + std::string(tag.Name());
    // Indexed by the value of AttrId, so the names must follow the order of that enumeration and
    // there must be one for each of its kAttrIdCount values.
    static const char* const kNames[] = {"href", "alt", "title", "encoding", "color", "face", "size", "type"};
    for (std::size_t i = 0; i < kAttrIdCount; ++i) {
      // Null means the attribute is absent or not collected. One without a value gives an empty
      // text instead, so "<a href>" is written as "<a href=>".
      if (const BoundedText* value = tag.Attribute(static_cast<AttrId>(i))) {
        token += " " + std::string(kNames[i]) + "=" + std::string(value->View());
      }
    }
    tokens.push_back(token + (tag.SelfClosing() ? "/>" : ">"));
    // Only a start tag that is the page's first token switches the mode; text before it would
    // already be a token and make the size 2. Switching inside the callback takes effect before
    // the tokenizer reads what follows the tag.
    if (enterMode && tokens.size() == 1) tokenizer_->EnterTextMode(*enterMode);
  }
  void OnEndTag(const TagToken& tag) override {
    Flush();
    tokens.push_back("</" + std::string(tag.Name()) + ">");
  }
  // Runs are joined because their number may depend on where a chunk ends, and the tokens must be
  // equal for every split.
  void OnText(std::string_view text) override { text_ += text; }
  void OnDoctype(std::string_view name) override {
    Flush();
    tokens.push_back("!" + std::string(name));
  }
  void Flush() {
    if (!text_.empty()) tokens.push_back(text_);
    text_.clear();
  }

  std::vector<std::string> tokens;
  // Null leaves the tokenizer in the data state.
  const TextMode* enterMode = nullptr;

 private:
  HtmlTokenizer*& tokenizer_;
  std::string text_;
};

// The page is a std::string so that a case with U+0000, written with the s suffix, keeps its full
// length.
struct TokenCase {
  std::string page;
  std::vector<std::string> tokens;
};

// The page split at split (none by default), text wanted, attributes of a
// and of unknown elements collected.
std::vector<std::string> Tokens(const std::string& page, std::size_t split = std::string::npos,
                                const TextMode* mode = nullptr, bool foreign = false) {
  HtmlTokenizer* self = nullptr;
  Recorder recorder(self);
  HtmlTokenizer tokenizer(recorder);
  // Must be set before the first Feed, since OnStartTag may call through it.
  self = &tokenizer;
  recorder.enterMode = mode;
  tokenizer.SetTextWanted(true);
  tokenizer.SetForeignContent(foreign);
  // Only these two collect, so "<span title=x>" comes out as "<span>" while the unknown
  // "<my-element title=x>" keeps its title.
  for (const TagId id : {TagId::kA, TagId::kOther}) {
    tokenizer.CollectAttributes(id, {AttrId::kHref, AttrId::kAlt, AttrId::kTitle});
  }
  // With the default split the first chunk is the whole page and the second is empty.
  const std::size_t at = std::min(split, page.size());
  tokenizer.Feed(std::string_view(page).substr(0, at));
  tokenizer.Feed(std::string_view(page).substr(at));
  tokenizer.Finish();
  // Text after the last tag has no later token to push it out.
  recorder.Flush();
  return recorder.tokens;
}

// Reads each page whole and then in two chunks, cut at every position including both ends: the
// four bytes of "</>x" are read five more times. That puts a chunk's end inside every name, value,
// reference and end tag of the cases, where the tokenizer has to carry its state over.
void ExpectTokens(const std::vector<TokenCase>& cases, const TextMode* mode = nullptr, bool foreign = false) {
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.page);
    const std::vector<std::string> whole = Tokens(c.page, std::string::npos, mode, foreign);
    EXPECT_EQ(whole, c.tokens);
    for (std::size_t split = 0; split <= c.page.size(); ++split) {
      // Compared with the whole reading, not with c.tokens, so an error that does not depend on
      // the split is reported once. ASSERT leaves at the first bad split, which also skips the
      // pages after it.
      ASSERT_EQ(Tokens(c.page, split, mode, foreign), whole) << "split at " << split;
    }
  }
}

TEST(HtmlTokenizer, ReadsTagsAndAttributes) {
  // Of attributes with the same name, compared without case, the first wins: "href=1 href=2
  // HREF=3" gives 1. A slash directly after an unquoted value belongs to the value, so "<br
  // class=x/>" is not self-closing, while a quoted value or a blank before the slash makes it so.
  // A tag still open at the page's end gives no token, "</>" vanishes, and "< a>" and "<1>" remain
  // text.
  ExpectTokens({
      {"<A HREF='x' Title=\"t\">", {"<a href=x title=t>"}},
      {"<a href=1 href=2 HREF=3>", {"<a href=1>"}},
      {"<a hreflang=1 hre=2 hrefx=3 TiTlE=t a=4 HrEf=h>", {"<a href=h title=t>"}},
      {"<a ti\x01tle=1 title\x01=2 Title\x01\x01=3 TITLE =4>", {"<a title=4>"}},
      {"<a\thref\n=\fx\r>", {"<a href=x>"}},
      {"<a/href=x/>", {"<a href=x/>"}},
      {"<a href=x />", {"<a href=x/>"}},
      {"<a href='x'/ title=t>", {"<a href=x title=t>"}},
      {"<a href='x'alt=y>", {"<a href=x alt=y>"}},
      {"<a =href=x>", {"<a>"}},
      {"<a href>", {"<a href=>"}},
      {"<a href=>", {"<a href=>"}},
      {"<a href=a\"b'c<d=e`f>", {"<a href=a\"b'c<d=e`f>"}},
      // Quoted ">" (a chunk's last may be one, at some splits).
      {"<a title='a>b' href=\"c>d\">e<i x='>'>", {"<a href=c>d title=a>b>", "e", "<i>"}},
      {"<a href=x title=\"y>\"/>", {"<a href=x title=y>/>"}},
      // A chunk whose last ">" is in a value, its closing quote after it.
      {"<a href=\"x>y\" title=\"" + std::string(30, 't') + "\">z",
       {"<a href=x>y title=" + std::string(30, 't') + ">", "z"}},
      // Long values with ">" in them, one after another.
      {"<i x='" + std::string(40, '>') + "'y=\"" + std::string(70, '>') + "\"/>z", {"<i/>", "z"}},
      {"<span title=x>", {"<span>"}},
      // "class=", taken without its name being read.
      {"<a class=href=x title=\"t\">", {"<a title=t>"}},
      {"<a classy=1 class =2 class='h>ref'href=4 class=\"5\">", {"<a href=4>"}},
      {"<br class=x/><br class='x'/><br CLASS=x />", {"<br>", "<br/>", "<br/>"}},
      {"<a class=\"h>ref\"href=1 class=\"\"/><a class=\"x", {"<a href=1/>"}},
      {"<my-element title=x>", {"<my-element title=x>"}},
      {"<aside><abbr><article>", {"<aside>", "<abbr>", "<article>"}},
      {"</a href=x></A >", {"</a>", "</a>"}},
      {"<a\0b href=x>"s, {"<a\xEF\xBF\xBD" "b href=x>"}},
      {"<a href=\"\0\">"s, {"<a href=\xEF\xBF\xBD>"}},
      {"<a href=\"1\r\n2\r3\">", {"<a href=1\n2\n3>"}},
      {"<a href=a\0b title='&amp;\r' alt=\"a&amp;b\">"s, {"<a href=a\xEF\xBF\xBD" "b alt=a&b title=&\n>"}},
      {"<a href='x", {}},
      {"<a", {}},
      {"< a>", {"< a>"}},
      {"<1>", {"<1>"}},
      {"</>x", {"x"}},
      {"a<", {"a<"}},
      {"a</", {"a</"}},
  });
}

// Names read sixteen bytes at a time where the chunk holds that many: the
// name's end at each place of the block and past it, controls that are part
// of the name, U+0000, and letters beyond ASCII that stay as they are.
TEST(HtmlTokenizer, ReadsTagNamesOfEveryLength) {
  // Names of 15, 16 and 17 letters put the byte that ends them on the last place of a sixteen-byte
  // block, just past it and one further. The text after the tags gives the chunk enough bytes for
  // a block; the early splits leave fewer, so the same names are also read without one.
  ExpectTokens({
      {"<A>and some text after it", {"<a>", "and some text after it"}},
      {"<ABCDEFGHIJKLMNO>and some text", {"<abcdefghijklmno>", "and some text"}},
      {"<ABCDEFGHIJKLMNOP>and some text", {"<abcdefghijklmnop>", "and some text"}},
      {"<ABCDEFGHIJKLMNOPQ/>and some text", {"<abcdefghijklmnopq/>", "and some text"}},
      {"<DIV\x01X\x0BZ@[` TITLE=x>and some text", {"<div\x01x\x0Bz@[` title=x>", "and some text"}},
      {"<A\0B TITLE=x>and some text"s, {"<a\xEF\xBF\xBD" "b title=x>", "and some text"}},
      {"<X\xC3\x84Y\tTITLE=x>and some text", {"<x\xC3\x84y title=x>", "and some text"}},
      {"</SPAN\n>and some text</ScRiPt/>", {"</span>", "and some text", "</script>"}},
      // Names that a known name begins with, or that begin with one.
      {"<H><H7><TABL><TABLEX><SECTIO><BLOCKQUO><NOSCRIPTS>and some text",
       {"<h>", "<h7>", "<tabl>", "<tablex>", "<sectio>", "<blockquo>", "<noscripts>", "and some text"}},
      {"<A.B><X?Y/><P.>and some text", {"<a.b>", "<x?y/>", "<p.>", "and some text"}},
  });
}

TEST(HtmlTokenizer, SkipsCommentsAndDoctypes) {
  // "<!-->" and "<!--->" are complete comments, and "--!>" ends one, but "--!->" does not, so that
  // comment runs on to the next "-->". What starts with "<?", "</1" or "<!a" is skipped up to the
  // first ">" wherever it stands, which is why the "<?php" case leaves "'; ?>b". A CDATA section
  // outside foreign content is skipped the same way and leaves "]]>".
  ExpectTokens({
      {"<!-->a", {"a"}},
      {"<!--->a", {"a"}},
      {"<!---->a", {"a"}},
      {"<!-- a --!>b", {"b"}},
      {"<!-- a --!-> b -->c", {"c"}},
      {"<!-- <!-- a -->b", {"b"}},
      {"<!--a-->-->", {"-->"}},
      {"<!-- a", {}},
      {"<?php echo '<a>'; ?>b", {"'; ?>b"}},
      {"</1 a>b", {"b"}},
      {"<!a>b", {"b"}},
      {"<!->b", {"b"}},
      {"<!DOCTYPE html>a", {"!html", "a"}},
      {"<!doctype HTML PUBLIC \"a>b\">c", {"!html", "b\">c"}},
      {"<!DOCTYPE>a", {"!", "a"}},
      {"<![CDATA[<a>]]>", {"]]>"}},
  });
}

TEST(HtmlTokenizer, ReadsCdataSectionsOnlyInForeignContent) {
  // Tags inside the section are text. Of "]]]>" the last two brackets belong to the end mark, so
  // one "]" stays. The lower-case form is no section but is skipped up to its first ">".
  ExpectTokens({{"<![CDATA[a<b>]]]>c", {"a<b>]c"}}, {"<![CDATA[a]]", {"a]]"}}, {"<![cdata[a]]>b", {"b"}}},
               nullptr, true);
}

TEST(HtmlTokenizer, DecodesCharacterReferences) {
  // In text the longest known name counts even without a semicolon, so "&notit;" gives the sign
  // for "&not" and then "it;". In an attribute value such a name stays as written when "=" or a
  // letter follows: "&copy=" and "&copyx" are kept, while "&amp" at the value's end becomes "&".
  // The numbers 0, D800 and 110000 give U+FFFD, and 80 gives the euro sign.
  ExpectTokens({
      {"&amp;&lt;&gt;&quot;&apos;", {"&<>\"'"}},
      {"&AMP &copy &notit; &notin; &ammm", {"& \xC2\xA9 \xC2\xACit; \xE2\x88\x89 &ammm"}},
      {"&#65;&#x41;&#X41;&#65&#0;&#x80;&#xD800;&#x10FFFF;&#x110000;",
       {"AAAA\xEF\xBF\xBD\xE2\x82\xAC\xEF\xBF\xBD\xF4\x8F\xBF\xBF\xEF\xBF\xBD"}},
      {"&#;&#x;&;& &", {"&#;&#x;&;& &"}},
      {"<a title='&copy=&copyx&copy;&amp' href=&lang=>",
       {"<a href=&lang= title=&copy=&copyx\xC2\xA9&>"}},
      {"<a title=\"&noti;&#x26;\">", {"<a title=&noti;&>"}},
      {"&nbsp;&amp;;&ampx &lt", {"\xC2\xA0&;&x <"}},
      {"<a title='&lt;&gt;&nbsp;' href=\"a&amp;b&quot;\">", {"<a href=a&b\" title=<>\xC2\xA0>"}},
      // The data state goes on after a tag whose values held references.
      {"<a href=\"?a&amp;b\" title=&lt;>c&amp;<b>", {"<a href=?a&b title=<>", "c&", "<b>"}},
  });
}

TEST(HtmlTokenizer, ReadsRcdataAndRawtextToTheirEndTag) {
  // A named constant, because ExpectTokens takes the mode by address. In this mode references are
  // decoded, but only the end tag matching the start tag is a tag: "</titles>" is text inside
  // "<title>", and so is an unfinished "</tit" at the page's end.
  const TextMode rcdata = TextMode::kRcdata;
  ExpectTokens({{"<title>a&amp;<b></titles></title>c", {"<title>", "a&<b></titles>", "</title>", "c"}},
                {"<textarea></TEXTAREA\t>", {"<textarea>", "</textarea>"}},
                {"<title>a\0b</title>"s, {"<title>", "a\xEF\xBF\xBD" "b", "</title>"}},
                {"<title></tit", {"<title>", "</tit"}}},
               &rcdata);
  // Ends like RCDATA, but references stay as written: "&amp;" is not decoded.
  const TextMode rawtext = TextMode::kRawtext;
  ExpectTokens({{"<style>&amp;<a></style x=y>b", {"<style>", "&amp;<a>", "</style>", "b"}},
                {"<xmp></xmp/>", {"<xmp>", "</xmp>"}},
                {"<style>a</", {"<style>", "a</"}}},
               &rawtext);
  // Nothing ends this mode, not even its own end tag.
  const TextMode plaintext = TextMode::kPlaintext;
  ExpectTokens({{"<plaintext></plaintext><a>", {"<plaintext>", "</plaintext><a>"}}}, &plaintext);
}

TEST(HtmlTokenizer, ReadsScriptDataWithItsEscapes) {
  // After "<!--" a "<script>" opens an inner level: the next "</script>" closes only that, and the
  // one after it ends the element. "-->" leaves both levels, so a single "</script>" is then
  // enough. "<scripts>" opens no level, as its name goes on.
  const TextMode script = TextMode::kScriptData;
  ExpectTokens({
                   {"<script>a<b</script>c", {"<script>", "a<b", "</script>", "c"}},
                   {"<script><!--</script>", {"<script>", "<!--", "</script>"}},
                   {"<script><!--<script></script>--></script>", {"<script>", "<!--<script></script>-->", "</script>"}},
                   {"<script><!--<script></script></script>", {"<script>", "<!--<script></script>", "</script>"}},
                   {"<script><!--<script>--></script>", {"<script>", "<!--<script>-->", "</script>"}},
                   {"<script><!-- --></script>", {"<script>", "<!-- -->", "</script>"}},
                   {"<script><!--<scripts></script>", {"<script>", "<!--<scripts>", "</script>"}},
                   {"<script><!x</script>", {"<script>", "<!x", "</script>"}},
                   {"<script>a\0</script>"s, {"<script>", "a\xEF\xBF\xBD", "</script>"}},
               },
               &script);
}

TEST(HtmlTokenizer, HandsDataStateNulOnOwnAndTextOnlyWhenWanted) {
  // In the data state U+0000 comes through unchanged, whereas the RCDATA and script cases turn it
  // into U+FFFD. The recorder joins the runs, so this shows the byte and not the call it came in.
  EXPECT_EQ(Tokens("a\0b"s), (std::vector<std::string>{"a"s + '\0' + "b"}));
  class Counter final : public TokenHandler {
   public:
    void OnStartTag(const TagToken&) override { ++tags; }
    void OnEndTag(const TagToken&) override { ++tags; }
    void OnText(std::string_view) override { ++texts; }
    void OnDoctype(std::string_view) override {}
    int tags = 0;
    int texts = 0;
  } counter;
  // SetTextWanted is not called here, so neither the text nor the decoded reference reaches
  // OnText. The tags "<b>" and "</b>" are still handed on, which makes two.
  HtmlTokenizer tokenizer(counter);
  tokenizer.Feed("text &amp; <b>bold</b> <![CDATA[x]]>");
  tokenizer.Finish();
  EXPECT_EQ(counter.tags, 2);
  EXPECT_EQ(counter.texts, 0);
}

}  // namespace
}  // namespace linkhaul
