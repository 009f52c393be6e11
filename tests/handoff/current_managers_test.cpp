// The managers reached over HTTP, the link transmitter and the clipboard:
// what goes over, and what the user is told when it fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "base/error.h"
#include "handoff/aria2_rpc.h"
#include "handoff/click_and_load.h"
#include "handoff/current_managers.h"
#include "handoff/hand_off.h"
#include "handoff/json_text.h"

namespace linkhaul {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// Answers each request with the next scripted reply; records everything.
class ScriptedServices : public CaptureServices {
 public:
  using Reply = std::function<HttpResponse(const HttpRequest&)>;
  // Replies are used from the front, one per request, so their order is the order of the requests
  // a test expects.
  std::deque<Reply> replies;
  std::vector<HttpRequest> requests;
  std::vector<std::string> clipboard, messages;
  // The referrer and the transmitted rows hold the latest transmission only; a second one replaces
  // them, while requests, clipboard texts and messages pile up.
  std::string referrer;
  std::vector<TransmittedLink> transmitted;

  HttpResponse SendHttp(const HttpRequest& request) override {
    // The request is recorded before a reply is chosen, so one that fails is still counted.
    requests.push_back(request);
    // With no reply left the service acts as if nobody listens at the address. A test without
    // replies thus plays a program that is not running, and an unexpected extra request turns into
    // an error.
    if (replies.empty()) throw HttpError(HttpError::Kind::NotListening, "nothing");
    // Copied out first, because pop_front destroys the element and the reply is called afterwards.
    const Reply reply = replies.front();
    replies.pop_front();
    return reply(request);
  }
  void CopyToClipboard(const std::string& text) override { clipboard.push_back(text); }
  // The style is not recorded, so these tests compare title and text only.
  void ShowMessage(std::string_view text, std::string_view title, unsigned) override {
    messages.push_back(std::string(title) + "|" + std::string(text));
  }
  void TransmitLinks(const std::string& page, const std::vector<TransmittedLink>& links) override {
    referrer = page;
    transmitted = links;
  }
  void TransmitLink(const std::string& url, const std::string& page) override {
    referrer = page;
    // A single link is stored as a list of one row with just its address, so tests read both kinds
    // of transmission from the same field.
    transmitted = {{url, "", "", ""}};
  }
};

ScriptedServices::Reply Answer(std::string body, int status = 200) {
  // Captures by value: the reply is called long after this function has returned and its
  // parameters are gone.
  return [=](const HttpRequest&) { return HttpResponse{status, body}; };
}
ScriptedServices::Reply Failure(HttpError::Kind kind) {
  // The return type has to be written out. A body that only throws would be deduced as void, which
  // does not convert to a Reply.
  return [=](const HttpRequest&) -> HttpResponse { throw HttpError(kind, "no answer"); };
}
// aria2's answer to a multicall: each call added.
ScriptedServices::Reply Added(std::size_t n) {
  std::string result;
  // Each entry is an array holding one identifier, with a comma before all but the first: Added(2)
  // yields ["0"],["1"] inside the result.
  for (std::size_t i = 0; i < n; ++i) result += (i ? ",[\"" : "[\"") + std::to_string(i) + "\"]";
  return Answer(R"({"id":"linkhaul","jsonrpc":"2.0","result":[)" + result + "]}");
}

LinkList Page(std::size_t n) {
  LinkList list;
  list.SetReferrer("http://site/page.htm");
  // Links are numbered from 1, so Page(2) holds f1.zip with text F1 and f2.zip with text F2.
  for (std::size_t k = 1; k <= n; ++k) list.Append("http://site/f" + std::to_string(k) + ".zip", "F" + std::to_string(k));
  return list;
}

// The list hand-off to manager; the error's message, or "" when it went over.
std::string HandOff(const std::string& manager, const LinkList& list, ScriptedServices& services,
                    Settings settings = {}) {
  // The settings are the function's own copy, so callers may leave the manager out and only its
  // name is filled in here.
  settings.DLManager = manager;
  CaptureObjects objects(services);
  HandOffContext context{settings, services, objects};
  try {
    // One link takes the single-link route and any other number the list route, so Page(1) and
    // Page(2) exercise different functions. Url and Text count from 1.
    if (list.LinkCount() == 1) {
      HandOffLink(list.Referrer(), list.Url(1), list.Text(1), context);
    } else {
      HandOffList(list, context);
    }
  } catch (const Error& e) {
    // The error becomes the return value, so a test can compare success and failure with one
    // expectation.
    return e.what();
  }
  return "";
}

// The quotes, the backslash and the two-byte é have to survive both directions: the request is
// escaped when built and read back by the project's own parser before comparing.
TEST(Aria2Request, OneMulticallOfAddUriWithTokenAndReferer) {
  const std::string body =
      Aria2AddUriRequest({"http://a/\"q\".zip", "http://b/\xC3\xA9t\xC3\xA9"}, "http://p/\\x", "s3\"cret");
  const JsonValue request = ParseJson(body);
  EXPECT_EQ(request.Member("method")->Text, "system.multicall");
  EXPECT_EQ(request.Member("jsonrpc")->Text, "2.0");
  // In a multicall params has one element, which is itself the array of calls. Hence Items.at(0)
  // here and the two levels of Items further down.
  const JsonValue& calls = request.Member("params")->Items.at(0);
  // The loop below indexes both calls, so a wrong count has to stop the test here.
  ASSERT_EQ(calls.Items.size(), 2u);
  const char* const urls[] = {"http://a/\"q\".zip", "http://b/\xC3\xA9t\xC3\xA9"};
  for (std::size_t i = 0; i < 2; ++i) {
    const JsonValue& call = calls.Items[i];
    EXPECT_EQ(call.Member("methodName")->Text, "aria2.addUri");
    const std::vector<JsonValue>& params = call.Member("params")->Items;
    // The order matters, as aria2 reads parameters by position: token, array of addresses,
    // options.
    ASSERT_EQ(params.size(), 3u);
    EXPECT_EQ(params[0].Text, "token:s3\"cret");
    // Each address is alone in its array. Several in one array would mean several sources for the
    // same download.
    ASSERT_EQ(params[1].Items.size(), 1u);
    EXPECT_EQ(params[1].Items[0].Text, urls[i]);
    EXPECT_EQ(params[2].Member("referer")->Text, "http://p/\\x");
  }
  // No secret: no token parameter at all.
  const JsonValue open = ParseJson(Aria2AddUriRequest({"http://a/"}, "r", ""));
  // The two that remain are the address array and the options.
  EXPECT_EQ(open.Member("params")->Items[0].Items[0].Member("params")->Items.size(), 2u);
}

TEST(Aria2Answer, AddedRefusedOneByOneOrAsAWhole) {
  // Two calls, two arrays: everything was added, so the answer does not count as refused.
  EXPECT_FALSE(ReadAria2Answer(R"({"id":"linkhaul","jsonrpc":"2.0","result":[["a"],["b"]]})", 2).Refused);

  const Aria2Answer some = ReadAria2Answer(
      R"({"result":[["a"],{"code":1,"message":"No URI to download."},["c"]]})", 3);
  ASSERT_EQ(some.Refusals.size(), 1u);
  // The index counts from 0 in the order of the calls, so 1 is the second link.
  EXPECT_EQ(some.Refusals[0].Index, 1u);
  EXPECT_EQ(some.Refusals[0].Message, "No URI to download.");

  // A refusal of everything comes in two shapes: one error for the whole request, or the same
  // error for each call. Both must give one message and no separate refusals.
  for (const char* unauthorized : {R"({"id":"x","jsonrpc":"2.0","error":{"code":1,"message":"Unauthorized"}})",
                                   R"({"result":[{"code":1,"message":"Unauthorized"},{"code":1,"message":"Unauthorized"}]})"}) {
    const Aria2Answer answer = ReadAria2Answer(unauthorized, 2);
    EXPECT_TRUE(answer.Refused) << unauthorized;
    EXPECT_EQ(answer.RefusalMessage, "Unauthorized");
    EXPECT_TRUE(answer.Refusals.empty());
  }
}

TEST(Aria2Answer, AnythingElseIsNoAnswer) {
  // The result must be an array with one entry per call, here 2. One entry is too few, "OK" is no
  // array, 7 is neither an added call nor an error, and an error that is only a string does not
  // count either.
  for (const char* garbage : {"", "<html>busy</html>", R"({"result":[["a"]]})", R"({"result":"OK"})",
                              R"({"result":[["a"],7]})", "[[[[[[[[", R"({"error":"x"})"}) {
    EXPECT_THROW(ReadAria2Answer(garbage, 2), Error) << garbage;
  }
  EXPECT_THROW(ReadAria2Answer(std::string(100000, '['), 1), Error);  // no stack exhausted
}

TEST(ClickAndLoad, FormCarriesTheAddressesOnePerLineAndTheSource) {
  // In the form a space becomes +, the line break between addresses %0D%0A with none after the
  // last, and é two escapes, one for each UTF-8 byte.
  EXPECT_EQ(ClickAndLoadAddForm({"http://a/x y.zip", "http://b/?q=\"1\"&r=\xC3\xA9"}, "http://p/"),
            "urls=http%3A%2F%2Fa%2Fx+y.zip%0D%0Ahttp%3A%2F%2Fb%2F%3Fq%3D%221%22%26r%3D%C3%A9"
            "&source=http%3A%2F%2Fp%2F");
  EXPECT_TRUE(IsClickAndLoadCheckAnswer("jdownloader=true;\r\nvar version='1';"));
  EXPECT_FALSE(IsClickAndLoadCheckAnswer("<html>"));
}

TEST(Aria2HandOff, SendsTheListInOneRequestToTheConfiguredAddress) {
  ScriptedServices services;
  // There is one reply for all 20,000 links. A hand-off split over two requests would find nobody
  // listening for the second and return an error.
  services.replies = {Added(20000)};
  Settings settings;
  settings.Aria2Address = "192.168.1.9";
  settings.Aria2Port = "6801";
  settings.Aria2Secret = "pw";
  EXPECT_EQ(HandOff("aria2", Page(20000), services, settings), "");
  ASSERT_EQ(services.requests.size(), 1u);
  const HttpRequest& request = services.requests[0];
  EXPECT_EQ(request.Method, "POST");
  EXPECT_EQ(HttpAddress(request.Host, request.Port, request.Path), "http://192.168.1.9:6801/jsonrpc");
  EXPECT_EQ(request.ContentType, "application/json");
  EXPECT_EQ(ParseJson(request.Body).Member("params")->Items[0].Items.size(), 20000u);
}

TEST(Aria2HandOff, MotrixIsTheSameOnItsOwnPortAndSecret) {
  ScriptedServices services;
  services.replies = {Added(1)};
  Settings settings;
  // Both secrets are set and differ, so taking aria2's for Motrix would show in the request body.
  settings.Aria2Secret = "not this";
  settings.MotrixSecret = "m";
  EXPECT_EQ(HandOff("Motrix", Page(1), services, settings), "");
  ASSERT_EQ(services.requests.size(), 1u);
  // No port or host was configured, so these are the defaults for Motrix; the aria2 cases below
  // use 6800.
  EXPECT_EQ(services.requests[0].Port, 16800);
  EXPECT_EQ(services.requests[0].Host, "127.0.0.1");
  EXPECT_THAT(services.requests[0].Body, HasSubstr("\"token:m\""));
  EXPECT_THAT(services.requests[0].Body, HasSubstr("\"http://site/f1.zip\""));
}

TEST(Aria2HandOff, FailuresNameTheAddressAndNeverTheSecret) {
  // Each case has one reply for a page of two links, covering no connection, no answer in time,
  // refusal of all, an answer from something else, and refusal of one.
  const struct {
    ScriptedServices::Reply reply;
    const char* message;
  } cases[] = {
      {Failure(HttpError::Kind::NotListening), "aria2 is not running at http://127.0.0.1:6800/jsonrpc"},
      {Failure(HttpError::Kind::TimedOut), "aria2 at http://127.0.0.1:6800/jsonrpc did not answer within 30 seconds; look at aria2 to see which "
                                                  "links it took"},
      {Answer(R"({"result":[{"code":1,"message":"Unauthorized"},{"code":1,"message":"Unauthorized"}]})"),
       "aria2 at http://127.0.0.1:6800/jsonrpc refused the links: Unauthorized. Set Aria2Secret in linkhaul.ini"},
      {Answer("HTTP/1.1 hello", 404), "aria2 at http://127.0.0.1:6800/jsonrpc gave an answer that is not aria2's (HTTP status 404)"},
      {Answer(R"({"result":[["a"],{"code":1,"message":"Bad URI"}]})"),
       "aria2 at http://127.0.0.1:6800/jsonrpc refused 1 of 2 links; the others were added:\nhttp://site/f2.zip: Bad URI"},
  };
  for (const auto& c : cases) {
    ScriptedServices services;
    services.replies = {c.reply};
    Settings settings;
    settings.Aria2Secret = "hunter2";
    const std::string message = HandOff("aria2", Page(2), services, settings);
    EXPECT_THAT(message, HasSubstr(c.message));
    // The secret is part of the request, so it must not leak into the text the user sees, even
    // when the refusal is about the secret itself.
    EXPECT_THAT(message, Not(HasSubstr("hunter2")));
  }
  ScriptedServices services;
  Settings settings;
  // The text starts with digits, so reading only as far as they go would wrongly give 68. No reply
  // is scripted either: had a request been sent, the message would say that aria2 is not running.
  settings.Aria2Port = "68a0";
  EXPECT_EQ(HandOff("aria2", Page(2), services, settings),
            "Aria2Port \"68a0\" in linkhaul.ini is no port number (1 to 65535)");
}

TEST(Aria2HandOff, ManyRefusalsAreCutShort) {
  std::string result;
  for (int i = 0; i < 12; ++i) result += (i ? "," : "") + std::string(R"({"code":1,"message":"x"})");
  ScriptedServices services;
  services.replies = {Answer(R"({"result":[["a"],)" + result + "]}")};
  // The first of 13 links is added and the other 12, f2 to f13, are refused.
  const std::string message = HandOff("aria2", Page(13), services);
  EXPECT_THAT(message, HasSubstr("refused 12 of 13 links"));
  // Ten refusals are listed, f2 to f11, which leaves f12 and f13 as the 2 more.
  EXPECT_THAT(message, HasSubstr("http://site/f11.zip: x\n... and 2 more"));
}

TEST(JDownloaderHandOff, ChecksThenPostsTheForm) {
  ScriptedServices services;
  // The first reply answers the check and the second the form, so the post can only succeed if the
  // check came before it.
  services.replies = {Answer("jdownloader=true;\r\n"), Answer("success\r\n")};
  EXPECT_EQ(HandOff("JDownloader", Page(2), services), "");
  ASSERT_EQ(services.requests.size(), 2u);
  EXPECT_EQ(services.requests[0].Method, "GET");
  EXPECT_EQ(HttpAddress(services.requests[0].Host, services.requests[0].Port, services.requests[0].Path),
            "http://127.0.0.1:9666/jdcheck.js");
  EXPECT_EQ(services.requests[1].Path, "/flash/add");
  EXPECT_EQ(services.requests[1].ContentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(services.requests[1].Body, ClickAndLoadAddForm({"http://site/f1.zip", "http://site/f2.zip"},
                                                           "http://site/page.htm"));
}

TEST(JDownloaderHandOff, NotRunningOrNotJDownloaderPostsNothing) {
  // With no replies the check itself fails. In the second case the check gets a foreign answer,
  // and a post after it would have produced a different message. In the third the check passes and
  // the post is refused by its status.
  const struct {
    std::deque<ScriptedServices::Reply> replies;
    const char* message;
  } cases[] = {
      {{}, "JDownloader is not running at http://127.0.0.1:9666/jdcheck.js"},
      {{Answer("<html>other</html>")}, "The program at http://127.0.0.1:9666 is not JDownloader"},
      {{Answer("jdownloader=true;"), Answer("", 500)}, "JDownloader at http://127.0.0.1:9666 refused the links (HTTP status 500)"},
  };
  for (const auto& c : cases) {
    ScriptedServices services;
    services.replies = c.replies;
    EXPECT_THAT(HandOff("JDownloader", Page(2), services), HasSubstr(c.message));
  }
}

TEST(ClipboardHandOff, CopiesTheAddressesOnePerLineAndSaysHowMany) {
  ScriptedServices services;
  EXPECT_EQ(HandOff("Clipboard", Page(3), services), "");
  // The whole list is one clipboard text, with line breaks between the addresses and none after
  // the last.
  EXPECT_THAT(services.clipboard,
              ::testing::ElementsAre("http://site/f1.zip\r\nhttp://site/f2.zip\r\nhttp://site/f3.zip"));
  EXPECT_THAT(services.messages, ::testing::ElementsAre("Linkhaul|3 links were copied to the clipboard."));
  ScriptedServices one;
  EXPECT_EQ(HandOff("Clipboard", Page(1), one), "");
  // One link goes by the single-link route, and the message has to use the singular.
  EXPECT_THAT(one.messages, ::testing::ElementsAre("Linkhaul|1 link was copied to the clipboard."));
}

TEST(IdmHandOff, OneRowPerLinkWithItsTextOrOneLink) {
  ScriptedServices services;
  EXPECT_EQ(HandOff("Internet Download Manager", Page(2), services), "");
  EXPECT_EQ(services.referrer, "http://site/page.htm");
  // Stops the test before index 1 is used on a shorter list.
  ASSERT_EQ(services.transmitted.size(), 2u);
  EXPECT_EQ(services.transmitted[1].Url, "http://site/f2.zip");
  EXPECT_EQ(services.transmitted[1].Description, "F2");
  ScriptedServices one;
  // The single-link route passes no text, so only the address is compared.
  EXPECT_EQ(HandOff("Internet Download Manager", Page(1), one), "");
  ASSERT_EQ(one.transmitted.size(), 1u);
  EXPECT_EQ(one.transmitted[0].Url, "http://site/f1.zip");
}

}  // namespace
}  // namespace linkhaul
