#pragma once
// A byte source whose first bytes are read ahead, so that the page's
// beginning can be looked at before the rewrite reads it all.
#include <cstddef>
#include <string>
#include <string_view>

#include "refsweep/byte_stream.h"

namespace linkhaul {

class ReadAhead : public ByteSource {
 public:
  // Reads up to size bytes of source at once.
  ReadAhead(ByteSource& source, std::size_t size);

  // The bytes read ahead: all of the input when it is shorter.
  std::string_view Head() const { return head_; }
  // The bytes read ahead first, then the rest of the source.
  std::size_t Read(char* buffer, std::size_t size) override;

 private:
  ByteSource& source_;
  std::string head_;
  std::size_t given_ = 0;  // bytes of head_ already read
};

}  // namespace linkhaul
