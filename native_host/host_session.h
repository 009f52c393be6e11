#pragma once
// One native messaging session: the browser starts the host, sends one
// message and reads one answer.
#include <cstdint>
#include <string>

#include "native_host/byte_stream.h"
#include "native_host/host_services.h"
#include "native_host/message_frame.h"

namespace linkhaul::host {

// The program the host starts, beside the host's own program.
constexpr char kLinkhaulProgram[] = "linkhaul.exe";

// Reads one message from in, hands its page or link to Linkhaul and answers
// {"ok":true} on out, or {"error":"..."} with nothing started and no page
// file left behind. True when Linkhaul was started.
bool ServeMessage(ByteReader& in, ByteWriter& out, HostServices& services,
                  std::uint32_t limit = kMessageLimit);

// The answers' JSON.
std::string OkAnswer();
std::string ErrorAnswer(const std::string& message);

}  // namespace linkhaul::host
