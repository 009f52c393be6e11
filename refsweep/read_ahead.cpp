/*
 * Reads the start of a source into memory, then replays those bytes before passing further reads
 * on to it.
 */
#include "refsweep/read_ahead.h"

#include <algorithm>
#include <cstring>

namespace linkhaul {

ReadAhead::ReadAhead(ByteSource& source, std::size_t size) : source_(source), head_(size, '\0') {
  std::size_t got = 0;
  while (got < size) {
    // A source may return less than asked, so only a count of 0 ends the loop early.
    const std::size_t part = source_.Read(&head_[got], size - got);
    if (part == 0) break;
    got += part;
  }
  head_.resize(got);
}

std::size_t ReadAhead::Read(char* buffer, std::size_t size) {
  if (given_ < head_.size()) {
    const std::size_t part = std::min(size, head_.size() - given_);
    std::memcpy(buffer, head_.data() + given_, part);
    given_ += part;
    return part;
  }
  return source_.Read(buffer, size);
}

}  // namespace linkhaul
