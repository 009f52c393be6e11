#pragma once
// Native messaging frames: a 32-bit length in the machine's own byte order,
// then that many bytes of UTF-8 JSON.
#include <cstdint>
#include <string>
#include <string_view>

#include "native_host/byte_stream.h"

namespace linkhaul::host {

// The longest message taken. Chromium sends at most 64 MiB to a host, so
// every page it can send fits; a wrong length (text read as a length, say,
// which makes hundreds of megabytes) is refused before anything is read.
constexpr std::uint32_t kMessageLimit = 64u * 1024 * 1024;

// The content of one frame. Throws linkhaul::Error when the input ends
// before the length or the content is complete, or the length exceeds limit.
// Memory grows with the bytes that arrive, not with the length announced.
std::string ReadFrame(ByteReader& in, std::uint32_t limit = kMessageLimit);

// Writes message as one frame and flushes it.
void WriteFrame(ByteWriter& out, std::string_view message);

}  // namespace linkhaul::host
