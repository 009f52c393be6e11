#pragma once
// A few bytes read as one word, wherever they lie.
#include <cstring>

namespace linkhaul {

// The bytes at `at` as one word, in memory order.
template <class Word>
Word WordAt(const char* at) {
  Word word;
  std::memcpy(&word, at, sizeof word);
  return word;
}

}  // namespace linkhaul
