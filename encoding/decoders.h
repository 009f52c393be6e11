#pragma once
// The decoders behind TextDecoder, one kind of encoding each.
#include <memory>

#include "encoding/encoding.h"
#include "encoding/text_decoder.h"

namespace linkhaul {

std::unique_ptr<TextDecoder::Impl> MakeUtf8Decoder();
std::unique_ptr<TextDecoder::Impl> MakeUtf16Decoder(bool bigEndian);
// The one-byte encodings and x-user-defined.
std::unique_ptr<TextDecoder::Impl> MakeSingleByteDecoder(Encoding encoding);
// Shift_JIS, EUC-JP, GBK, gb18030, Big5 and EUC-KR.
std::unique_ptr<TextDecoder::Impl> MakeMultiByteDecoder(Encoding encoding);
std::unique_ptr<TextDecoder::Impl> MakeIso2022JpDecoder();

}  // namespace linkhaul
