#pragma once
// An index's characters as UTF-8, one word for each pointer: the bytes from
// the low end, and how many they are in the top byte, so that a decoder
// writes a character with one store and one add. Made a block of pointers
// at a time, as a page's text reaches them: a small page pays for the few
// blocks it uses, not for the whole index.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace linkhaul {

// U+FFFD (EF BF BD) as such a word.
constexpr std::uint32_t kReplacementWord = 0xEFu | 0xBFu << 8 | 0xBDu << 16 | 3u << 24;

class IndexWords {
 public:
  using Lookup = char32_t (*)(std::size_t pointer);
  IndexWords(std::size_t size, Lookup lookup) : size_(size), lookup_(lookup) {}

  // The words, one for each pointer. 0 where the index has no character, for
  // a character of four bytes (which the decoders write themselves), and in
  // blocks not made yet.
  const std::uint32_t* Words() { return words_ ? words_.get() : Allocate(); }
  // For a pointer whose word is 0: makes its block, unless it was made
  // before. True when the word is to be read again.
  bool Make(std::size_t pointer);

 private:
  static constexpr std::size_t kBlock = 64;

  const std::uint32_t* Allocate();

  std::size_t size_;
  Lookup lookup_;
  std::unique_ptr<std::uint32_t[]> words_;
  std::vector<bool> made_;
};

IndexWords Jis0208Words();
IndexWords Gb18030Words();
IndexWords Big5Words();
IndexWords EucKrWords();

}  // namespace linkhaul
