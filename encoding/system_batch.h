#pragma once
// Whole characters of a legacy encoding collected for the system and
// decoded in one call, in order with the text around them. When the system
// refuses a batch it is split until the characters it has no mapping for
// are found; each of those becomes U+FFFD.
#include <string>
#include <string_view>

#include "encoding/encoding.h"
#include "encoding/system_codec.h"

namespace linkhaul {

class SystemBatch {
 public:
  // restoreAsciiTrail: a refused two-byte character whose second byte is
  // ASCII reads as U+FFFD followed by that byte (browsers read the byte
  // again in Shift_JIS, GBK, Big5 and EUC-KR).
  SystemBatch(Encoding table, bool restoreAsciiTrail);

  bool Available() const { return codec_.Available(); }
  bool Empty() const { return pending_.empty(); }

  // characters: whole characters of the table's encoding (ASCII included).
  void Add(std::string_view characters, std::string& out);
  void Flush(std::string& out);

 private:
  void DecodeOrSplit(std::string_view run, std::string& out);
  std::size_t CharacterLength(std::string_view run, std::size_t at) const;

  SystemCodec codec_;
  Encoding table_;
  bool restoreAsciiTrail_;
  std::string pending_;
};

}  // namespace linkhaul
