#pragma once
// The system's own converter for a legacy encoding's characters: a code
// page on Windows, iconv elsewhere. Used for the one-byte tables and by the
// East Asian encoders (the multi-byte decoders have the Encoding Standard's
// indexes); it only ever sees whole characters.
#include <memory>
#include <string>
#include <string_view>

#include "encoding/encoding.h"

namespace linkhaul {

class SystemCodec {
 public:
  // The system's table for encoding; GBK and gb18030 share one table.
  explicit SystemCodec(Encoding encoding);
  SystemCodec(const SystemCodec&) = delete;
  SystemCodec& operator=(const SystemCodec&) = delete;
  ~SystemCodec();

  // False when the system has no converter for the encoding.
  bool Available() const;

  // Appends the text of bytes, which hold whole characters only, and
  // returns true; appends nothing and returns false when a character is
  // not in the system's table.
  bool Decode(std::string_view bytes, std::string& out);

  // Appends the bytes of codePoint and returns true; false when the
  // encoding has no such character (no near match is taken instead).
  bool Encode(char32_t codePoint, std::string& out);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace linkhaul
