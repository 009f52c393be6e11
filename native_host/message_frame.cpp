#include "native_host/message_frame.h"

#include <algorithm>
#include <cstring>

#include "base/error.h"

namespace linkhaul::host {
namespace {

constexpr std::size_t kChunk = 1024 * 1024;

std::size_t ReadUpTo(std::istream& in, char* data, std::size_t count) {
  in.read(data, static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount());
}

}  // namespace

std::string ReadFrame(std::istream& in, std::uint32_t limit) {
  char header[4];
  const std::size_t got = ReadUpTo(in, header, sizeof header);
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
    const std::size_t want = std::min<std::size_t>(kChunk, length - message.size());
    const std::size_t before = message.size();
    message.resize(before + want);
    const std::size_t read = ReadUpTo(in, &message[before], want);
    message.resize(before + read);
    if (read < want) {
      throw Error("The message is cut short: " + std::to_string(message.size()) + " of " +
                  std::to_string(length) + " bytes arrived");
    }
  }
  return message;
}

void WriteFrame(std::ostream& out, std::string_view message) {
  const auto length = static_cast<std::uint32_t>(message.size());
  char header[4];
  std::memcpy(header, &length, sizeof header);
  out.write(header, sizeof header);
  out.write(message.data(), static_cast<std::streamsize>(message.size()));
  out.flush();
}

}  // namespace linkhaul::host
