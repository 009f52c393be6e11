#pragma once
// Copying bytes into room the caller has made, past any string's end.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/word_at.h"

namespace linkhaul {

namespace copy_bytes_internal {

// Sixteen bytes, which a compiler moves as one where it can.
struct Sixteen {
  char bytes[16];
};

template <typename Word>
void MoveWord(char* to, const char* from) {
  const Word word = WordAt<Word>(from);
  std::memcpy(to, &word, sizeof word);
}

// size bytes, from sizeof(Word) to twice that: the first and the last
// word, which overlap.
template <typename Word>
void MoveEnds(char* to, const char* from, std::size_t size) {
  MoveWord<Word>(to, from);
  MoveWord<Word>(to + size - sizeof(Word), from + size - sizeof(Word));
}

}  // namespace copy_bytes_internal

// Copies bytes to to; gives the end of the copy.
inline char* CopyBytes(char* to, std::string_view bytes) {
  if (!bytes.empty()) std::memcpy(to, bytes.data(), bytes.size());  // an empty view may have no data
  return to + bytes.size();
}

// The same for pieces mostly short, as those of a link are (its base's
// part, its own part, its text): up to 64 bytes are moved in line, as a few
// words that overlap, rather than through a call. Where a caller's code
// must stay small, CopyBytes is the one to use.
inline char* CopyShortBytes(char* to, std::string_view bytes) {
  using copy_bytes_internal::MoveEnds;
  using copy_bytes_internal::Sixteen;
  const char* const from = bytes.data();
  const std::size_t size = bytes.size();
  if (size - 16 <= 48) {  // 16 to 64 (and no more once wrapped below 16)
    // The first and the last 32 bytes at most, each as two blocks of
    // sixteen that may overlap.
    MoveEnds<Sixteen>(to, from, size <= 32 ? size : 32);
    if (size > 32) MoveEnds<Sixteen>(to + size - 32, from + size - 32, 32);
  } else if (size >= 8) {
    if (size < 16) {
      MoveEnds<std::uint64_t>(to, from, size);
    } else {
      std::memcpy(to, from, size);
    }
  } else if (size >= 4) {
    MoveEnds<std::uint32_t>(to, from, size);
  } else if (size >= 2) {
    MoveEnds<std::uint16_t>(to, from, size);
  } else if (size == 1) {
    *to = *from;
  }
  return to + size;
}

}  // namespace linkhaul
