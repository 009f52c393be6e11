/*
 * Builds the JSON text of a batched aria2 request and reads the answer back into refusals. The two
 * halves are tied by order: the result array must hold one entry per URL, so an entry's position
 * is the index of its link. A refusal by aria2 is returned as data, while an answer of another
 * shape ends in NotAnAnswer, which throws.
 */
#include "handoff/aria2_rpc.h"

#include "base/error.h"
#include "base/json_string.h"
#include "handoff/json_text.h"

namespace linkhaul {
namespace {

// aria2's error object: {"code": n, "message": "..."}.
bool IsErrorObject(const JsonValue& value, std::string& message) {
  const JsonValue* text = value.Member("message");
  if (!value.Member("code") || !text || text->Type != JsonValue::Kind::String) return false;
  message = text->Text;
  return true;
}

[[noreturn]] void NotAnAnswer() { throw Error("the answer is not aria2's"); }

}  // namespace

std::string Aria2AddUriRequest(const std::vector<std::string_view>& urls, std::string_view referrer,
                               std::string_view secret) {
  // The token brings its own trailing comma, so that without a secret the parameters begin
  // directly with the URL array.
  const std::string token = secret.empty() ? std::string() : JsonString("token:" + std::string(secret)) + ",";
  const std::string options = "{\"referer\":" + JsonString(referrer) + "}";
  std::string body = R"({"jsonrpc":"2.0","id":"linkhaul","method":"system.multicall","params":[[)";
  for (std::size_t i = 0; i < urls.size(); ++i) {
    if (i > 0) body += ',';
    body += R"({"methodName":"aria2.addUri","params":[)" + token + "[" + JsonString(urls[i]) + "]," + options + "]}";
  }
  return body + "]]}";
}

Aria2Answer ReadAria2Answer(std::string_view body, std::size_t count) {
  JsonValue answer;
  try {
    answer = ParseJson(body);
  } catch (const Error&) {
    NotAnAnswer();
  }
  Aria2Answer result;
  // An error at the top level concerns the whole request, so no result is looked for beside it.
  if (const JsonValue* error = answer.Member("error")) {
    if (!IsErrorObject(*error, result.RefusalMessage)) NotAnAnswer();
    result.Refused = true;
    return result;
  }
  const JsonValue* calls = answer.Member("result");
  // A count that differs would leave entries that cannot be matched to links, so it is rejected
  // before Items is indexed.
  if (!calls || calls->Type != JsonValue::Kind::Array || calls->Items.size() != count) NotAnAnswer();
  for (std::size_t i = 0; i < count; ++i) {
    const JsonValue& call = calls->Items[i];
    std::string message;
    if (call.Type == JsonValue::Kind::Array) continue;  // [gid]: added
    if (!IsErrorObject(call, message)) NotAnAnswer();
    result.Refusals.push_back({i, message});
  }
  // With a wrong secret each call is refused alike: that is the request's refusal.
  if (count > 0 && result.Refusals.size() == count && result.Refusals.front().Message == "Unauthorized") {
    // The test of count above keeps front() from an empty list when no links were sent.
    result.Refused = true;
    result.RefusalMessage = "Unauthorized";
    result.Refusals.clear();
  }
  return result;
}

}  // namespace linkhaul
