// The host over any bytes on its standard input: it always answers with
// exactly one frame holding {"ok":true} or {"error":"..."}, starts Linkhaul
// once and only for a well-formed message within the limit, and then with
// three arguments that read back as the page address, and the page file
// (holding the page after a byte order mark) or the link. A failed message
// leaves no page file. The limit is small here, so that oversize lengths are
// reached by short inputs.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_input.h"
#include "native_host/host_session.h"
#include "native_host/json_reader.h"
#include "native_host/linkhaul_command.h"
#include "native_host/message_frame.h"
#include "native_host/page_request.h"
#include "base/command_line.h"
#include "support/byte_strings.h"
#include "support/recording_host_services.h"

using namespace linkhaul;
using namespace linkhaul::host;
using linkhaul::fuzz::PropertyFailed;
using linkhaul::host::testing::StringReader;
using linkhaul::host::testing::StringWriter;

namespace {

constexpr std::uint32_t kLimit = 4096;

// What the input asks for, read apart from the session; nothing when it is
// not a valid request.
bool Expected(std::string_view input, PageRequest& request) {
  try {
    StringReader in{std::string(input)};
    request = ReadPageRequest(ReadFrame(in, kLimit));
    return true;
  } catch (const Error&) {
    return false;
  }
}

void CheckArgument(const std::string& address) {
  const std::string argument = ArgumentAddress(address);
  for (const char c : argument) {
    if (c == '"' || static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) PropertyFailed("unsafe argument " + argument);
  }
  if (!argument.empty() && argument.back() == '\\') PropertyFailed("argument ends in a backslash: " + argument);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input = fuzz::AsText(data, size);
  testing::RecordingHostServices services;
  StringReader in{std::string(input)};
  StringWriter out;
  const bool started = ServeMessage(in, out, services, kLimit);

  StringReader answerBytes(out.Bytes());
  const std::string answer = ReadFrame(answerBytes);
  if (!answerBytes.Rest().empty()) PropertyFailed("more than one answer");
  const JsonObject object = ParseJsonObject(answer);
  const bool ok = answer == OkAnswer();
  if (!ok && (object.size() != 1 || !object.count("error") || !object.at("error").isString)) {
    PropertyFailed("neither ok nor an error: " + answer);
  }
  if (ok != started) PropertyFailed("answer and start disagree: " + answer);

  PageRequest request;
  const bool valid = Expected(input, request);
  if (valid != started) PropertyFailed("started " + std::to_string(started) + " for a request valid " + std::to_string(valid));
  if (!started) {
    if (!services.starts.empty() || !services.files.empty()) PropertyFailed("a failed message left a start or a file");
    return 0;
  }
  if (services.starts.size() != 1) PropertyFailed("started more than once");
  const std::vector<std::string> args = SplitCommandLine(services.starts[0].commandLine);
  CheckArgument(request.page);
  if (args.size() != 3 || args[1] != ArgumentAddress(request.page)) PropertyFailed("page address lost");
  if (request.link) {
    CheckArgument(*request.link);
    if (args[2] != ArgumentAddress(*request.link) || !services.files.empty()) PropertyFailed("link lost");
  } else {
    if (services.files.size() != 1 || services.files.begin()->first != args[2]) PropertyFailed("page file lost");
    if (services.files.begin()->second.bytes != "\xEF\xBB\xBF" + request.html) PropertyFailed("page changed");
  }
  return 0;
}
