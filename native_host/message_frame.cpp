/*
 * Reads and writes length-prefixed frames over the byte streams. Both directions copy the length
 * with memcpy, which keeps the machine's byte order and makes no demand on the header's alignment.
 * A length of zero gives an empty message without a further read.
 */
#include "native_host/message_frame.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"

namespace linkhaul::host {
namespace {

constexpr std::size_t kChunk = 1024 * 1024;

}  // namespace

std::string ReadFrame(ByteReader& in, std::uint32_t limit) {
  char header[4];
  const std::size_t got = in.Read(header, sizeof header);
  if (got != sizeof header) {
    throw Error("The message is cut short: its length has " + std::to_string(got) + " of 4 bytes");
  }
  std::uint32_t length = 0;
  std::memcpy(&length, header, sizeof length);
  if (length > limit) {
    throw Error("The message is " + std::to_string(length) + " bytes long; at most " + std::to_string(limit) +
                " are taken");
  }
  std::string message;
  while (message.size() < length) {
    // A message of 2.5 MiB takes three reads: 1, 1 and 0.5 MiB.
    const std::size_t want = std::min<std::size_t>(kChunk, length - message.size());
    const std::size_t before = message.size();
    message.resize(before + want);
    const std::size_t read = in.Read(&message[before], want);
    // Cuts off the part that was not filled, so the error below counts only bytes that arrived.
    message.resize(before + read);
    if (read < want) {
      throw Error("The message is cut short: " + std::to_string(message.size()) + " of " +
                  std::to_string(length) + " bytes arrived");
    }
  }
  return message;
}

void WriteFrame(ByteWriter& out, std::string_view message) {
  const auto length = static_cast<std::uint32_t>(message.size());
  char header[4];
  std::memcpy(header, &length, sizeof header);
  out.Write(std::string_view(header, sizeof header));
  out.Write(message);
  // Without this the answer could sit in the C library's buffer while the browser waits for it.
  out.Flush();
}

}  // namespace linkhaul::host
