#pragma once
// Turns the bytes of a page, chunk by chunk, into UTF-8 text as a browser
// decodes them: every byte sequence that is no character in the encoding
// becomes U+FFFD, and a character cut between two chunks reads as if the
// bytes had come in one piece. The East Asian multi-byte encodings are read
// with the Encoding Standard's own indexes; the one-byte tables come from
// the system (the code pages on Windows, iconv elsewhere), corrected where a
// browser reads a byte otherwise.
#include <memory>
#include <string>
#include <string_view>

#include "encoding/encoding.h"

namespace linkhaul {

class TextDecoder {
 public:
  // Throws Error when the system cannot decode the encoding at all.
  explicit TextDecoder(Encoding encoding);
  TextDecoder(TextDecoder&&) noexcept;
  TextDecoder& operator=(TextDecoder&&) noexcept;
  ~TextDecoder();

  // Appends the text of the next bytes of the stream to out. last: no bytes
  // follow, so a character still unfinished becomes U+FFFD. A byte order
  // mark is not removed here (see SniffEncoding).
  void Decode(std::string_view bytes, bool last, std::string& out);
  std::string Decode(std::string_view bytes, bool last);

  // The same text in up to two pieces, read first then second, without a
  // copy where the bytes are that text already: valid UTF-8, and ASCII in a
  // one-byte encoding, come back as views of bytes itself. What had to be decoded, or completed from the last
  // bytes, is written into scratch in place of what it held, or into the
  // decoder's own room. The pieces live until the decoder's next call, while
  // bytes and scratch do, unchanged.
  struct Pieces {
    std::string_view first;
    std::string_view second;
  };
  Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch);

  Encoding GetEncoding() const { return encoding_; }

  // One decoder's own rules; one per kind of encoding.
  class Impl {
   public:
    virtual ~Impl() = default;
    virtual void Decode(std::string_view bytes, bool last, std::string& out) = 0;
    // Decode into scratch, unless the decoder can hand bytes on as they are.
    virtual Pieces DecodeInPlace(std::string_view bytes, bool last, std::string& scratch) {
      scratch.clear();
      Decode(bytes, last, scratch);
      return {scratch, {}};
    }
  };

 private:
  Encoding encoding_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace linkhaul
