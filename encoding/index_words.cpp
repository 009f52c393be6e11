#include "encoding/index_words.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "base/utf8.h"
#include "encoding/cjk_index_tables.h"

namespace linkhaul {
namespace {

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a word's bytes are stored low first");

using Words = std::unique_ptr<std::uint32_t[]>;

std::uint32_t WordOf(char32_t codePoint) {
  if (codePoint == 0 || codePoint >= 0x10000) return 0;
  char bytes[4] = {};
  const std::size_t length = EncodeUtf8(codePoint, bytes);  // at most 3: the top byte stays 0
  std::uint32_t word = 0;
  std::memcpy(&word, bytes, 4);
  return word | static_cast<std::uint32_t>(length) << 24;
}

template <class Lookup>
Words MakeWords(std::size_t size, Lookup lookup) {
  Words words(new std::uint32_t[size]);
  for (std::size_t pointer = 0; pointer < size; ++pointer) words[pointer] = WordOf(lookup(pointer));
  return words;
}

}  // namespace

// Each table is made on first use: only an encoding that a page uses costs
// anything, and the program carries no second copy of the indexes.

const std::uint32_t* Jis0208Words() {
  static const Words words = MakeWords(kJis0208IndexSize, [](std::size_t p) { return kJis0208Index[p]; });
  return words.get();
}

const std::uint32_t* Gb18030Words() {
  static const Words words = MakeWords(kGb18030IndexSize, [](std::size_t p) { return kGb18030Index[p]; });
  return words.get();
}

const std::uint32_t* Big5Words() {
  static const Words words = MakeWords(kBig5IndexSize, Big5CodePoint);
  return words.get();
}

const std::uint32_t* EucKrWords() {
  static const Words words = MakeWords(kEucKrIndexSize, [](std::size_t p) { return kEucKrIndex[p]; });
  return words.get();
}

}  // namespace linkhaul
