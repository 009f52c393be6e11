/*
 * Fills a decoder's word table on demand: the decoder meets a 0, calls Make, and reads again only
 * if that made the block. The flags in made_ tell a pointer without a character from one not
 * looked up yet.
 */
#include "encoding/index_words.h"

#include <algorithm>
#include <cstring>

#include "base/utf8.h"
#include "encoding/cjk_index_tables.h"

namespace linkhaul {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's bytes are stored low first");

// U+3042 is E3 81 82 in UTF-8, so its word is 0x038281E3.
std::uint32_t WordOf(char32_t codePoint) {
  if (codePoint == 0 || codePoint >= 0x10000) return 0;
  char bytes[4] = {};
  const std::size_t length = EncodeUtf8(codePoint, bytes);  // at most 3: the top byte stays 0
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word | static_cast<std::uint32_t>(length) << 24;
}

}  // namespace

// Only when a page has a character of the index: one all in ASCII needs none.
const std::uint32_t* IndexWords::Allocate() {
  words_.reset(new std::uint32_t[size_]());
  // Rounded up, so that a last partial block has its flag: 100 pointers need 2.
  made_.assign((size_ + kBlock - 1) / kBlock, false);
  return words_.get();
}

bool IndexWords::Make(std::size_t pointer) {
  if (!words_) Allocate();
  const std::size_t block = pointer / kBlock;
  // A 0 in a made block is final; answering true here would keep the multi-byte decoder's loop
  // retrying the same pair forever.
  if (made_[block]) return false;
  made_[block] = true;
  const std::size_t end = std::min(size_, (block + 1) * kBlock);
  for (std::size_t at = block * kBlock; at < end; ++at) words_[at] = WordOf(lookup_(at));
  return true;
}

IndexWords Jis0208Words() {
  return {kJis0208IndexSize, [](std::size_t p) -> char32_t { return kJis0208Index[p]; }};
}

IndexWords Gb18030Words() {
  return {kGb18030IndexSize, [](std::size_t p) -> char32_t { return kGb18030Index[p]; }};
}

// The lookup runs while a block is made, not each time a character with a word is decoded.
IndexWords Big5Words() { return {kBig5IndexSize, Big5CodePoint}; }

IndexWords EucKrWords() {
  return {kEucKrIndexSize, [](std::size_t p) -> char32_t { return kEucKrIndex[p]; }};
}

}  // namespace linkhaul
