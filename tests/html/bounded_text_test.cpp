#include "html/bounded_text.h"

#include <gtest/gtest.h>

#include <string>

namespace linkhaul {
namespace {

std::string Collapsed(std::initializer_list<std::string_view> pieces, std::size_t capacity = 100) {
  BoundedText text(capacity, true);
  for (const std::string_view piece : pieces) text.Append(piece);
  return std::string(text.View());
}

TEST(BoundedText, CollapsesWhiteSpaceAcrossPieces) {
  EXPECT_EQ(Collapsed({" \t a \n", "\r\f b ", "c", "  "}), "a b c");
  EXPECT_EQ(Collapsed({"a", " ", "", "b"}), "a b");
  EXPECT_EQ(Collapsed({"a\xC2\xA0" "b\vc"}), "a\xC2\xA0" "b\vc");
  EXPECT_EQ(Collapsed({"   "}), "");
}

// Short pieces whose white space is single spaces go in whole, a space at
// either end kept only between words; any other short piece is collapsed
// byte by byte.
TEST(BoundedText, CollapsesShortPiecesAtEveryPlace) {
  const struct {
    std::initializer_list<std::string_view> pieces;
    std::string_view collapsed;
  } cases[] = {
      {{"ab c", " de ", "fg h"}, "ab c de fg h"},
      {{" abcd", "efgh "}, "abcdefgh"},
      {{"x", " abc def ", "y"}, "x abc def y"},
      {{"abcdefg hijklmn", "o"}, "abcdefg hijklmno"},
      {{"a b ", "c d"}, "a b c d"},
      {{"abc  def"}, "abc def"},
      {{"ab\tcd", "ef\ngh i"}, "ab cdef gh i"},
      {{"abcd  ", "  efgh"}, "abcd efgh"},
      {{"\vab c", "\xC2\xA0z\xE2\x82\xAC"}, "\vab c\xC2\xA0z\xE2\x82\xAC"},
      // The text's room (64 bytes at first) too small for the piece.
      {{"0123456789 0123456789 0123456789 0123456789 0123456789 012345", " ab cd ", "ef"},
       "0123456789 0123456789 0123456789 0123456789 0123456789 012345 ab cd ef"},
  };
  for (const auto& c : cases) EXPECT_EQ(Collapsed(c.pieces), c.collapsed) << *c.pieces.begin();
}

// Texts of sixteen bytes and more are looked through a block at a time,
// the last block overlapping: white space to collapse at each place that
// matters (a block's first and last byte, across two blocks, the text's
// last byte), and texts that need none, after a piece that left a space.
TEST(BoundedText, CollapsesLongTextsAtEveryPlace) {
  const struct {
    std::string_view text;
    std::string_view collapsed;
  } cases[] = {
      {"0123456789abcdef", "0123456789abcdef"},
      {"0123456 89abcdef 123 56789", "0123456 89abcdef 123 56789"},
      {"0123456789abcde  123", "0123456789abcde 123"},
      {"0123456789abcdef  23", "0123456789abcdef 23"},
      {"0123456789abcde  123456789abcdef", "0123456789abcde 123456789abcdef"},
      {"0123456789abcde\t0123", "0123456789abcde 0123"},
      {"0123456789abcdef0\n", "0123456789abcdef0"},
      {"0123456789abcdef01234567\r9", "0123456789abcdef01234567 9"},
      {"0123456789abcdef0123456 \f9", "0123456789abcdef0123456 9"},
      {"\f123456789abcdef", "123456789abcdef"},
      {"0123456789\vabcde\x01 23\x0E", "0123456789\vabcde\x01 23\x0E"},  // controls that are no white space
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Collapsed({c.text}), c.collapsed) << c.text;
    EXPECT_EQ(Collapsed({"x ", c.text}), "x " + std::string(c.collapsed)) << c.text;
  }
}

TEST(BoundedText, CutsOnACharacterBoundaryWithoutATrailingSpace) {
  EXPECT_EQ(Collapsed({"abc def"}, 5), "abc d");
  EXPECT_EQ(Collapsed({"abc  def"}, 4), "abc");
  EXPECT_EQ(Collapsed({"ab", " \xE2\x82\xAC"}, 5), "ab");
  EXPECT_EQ(Collapsed({"ab \xE2\x82\xAC"}, 6), "ab \xE2\x82\xAC");
  EXPECT_EQ(Collapsed({"\xE2\x82\xAC\xE2\x82\xAC"}, 5), "\xE2\x82\xAC");
  BoundedText raw(4, false);
  raw.Append("ab");
  raw.Append("\xC3\xA9\xC3\xA9");
  EXPECT_EQ(raw.View(), "ab\xC3\xA9");
  EXPECT_TRUE(raw.Cut());
  raw.Append("x");
  EXPECT_EQ(raw.View(), "ab\xC3\xA9");
}

TEST(BoundedText, AppendsAnotherTextAsIfGivenItsPieces) {
  const struct {
    std::string first;
    std::string second;
  } cases[] = {{"a", "b"},       {"a ", "b"},        {"a", " b"},       {"a", "  "},
               {"", " b "},       {" ", "b"},         {"ab ", "cd  ef"}, {"abc", "\tde \xC3\xA9\xC3\xA9 "},
               {"abcdef", "gh"}, {"abcdefgh", "ij"}};
  // Room for all, and room that cuts the second text (or leaves it out).
  for (const std::size_t capacity : {std::size_t{100}, std::size_t{9}}) {
    for (const auto& c : cases) {
      BoundedText joined(capacity, true);
      joined.Append(c.first);
      BoundedText other(100, true);
      other.Append(c.second);
      joined.Append(other);
      joined.Append("z");
      EXPECT_EQ(joined.View(), Collapsed({c.first, c.second, "z"}, capacity))
          << '"' << c.first << "\" + \"" << c.second << "\" in " << capacity;
    }
  }
}

// A copy goes on as the text it copies would: the white space at its ends
// and a cut carry over, over a copy's earlier content.
TEST(BoundedText, ACopyGoesOnAsTheOriginal) {
  for (const std::string_view piece : {" a ", "a", "  ", "abc  def gh", "\xE2\x82\xAC\xE2\x82\xAC"}) {
    BoundedText original(5, true);
    original.Append(piece);
    BoundedText copy(5, true);
    copy.Append("older text");
    copy.Assign(original);
    original.Append("z");
    copy.Append("z");
    EXPECT_EQ(copy.View(), original.View()) << piece;
    EXPECT_EQ(copy.Cut(), original.Cut()) << piece;
  }
}

}  // namespace
}  // namespace linkhaul
