// The WinHTTP exchange against a real server on 127.0.0.1: what came back,
// and each way of getting no answer told apart. The manager hand-off builds
// its messages on these kinds; a short timeout stands for its 30 seconds.
#include "platform/http_client.h"

#include <gtest/gtest.h>

#include "support/http_test_server.h"

namespace linkhaul {
namespace {

using test::HttpTestServer;
using test::ServedRequest;
using test::ServedResponse;

HttpRequest PostTo(int port) {
  HttpRequest request;
  request.Host = "127.0.0.1";
  request.Port = port;
  request.Path = "/jsonrpc";
  request.ContentType = "application/json";
  request.Body = R"({"id":1})";
  return request;
}

TEST(HttpClient, SendsTheBodyAndReadsStatusAndAnswer) {
  const HttpTestServer server([](const ServedRequest& request) -> std::optional<ServedResponse> {
    return ServedResponse{418, "application/json", "echo " + request.Body};
  });
  const HttpResponse response = SendHttpRequest(PostTo(server.Port()));
  EXPECT_EQ(response.Status, 418);
  EXPECT_EQ(response.Body, R"(echo {"id":1})");
  ASSERT_EQ(server.Requests().size(), 1u);
  EXPECT_EQ(server.Requests()[0].Method, "POST");
  EXPECT_EQ(server.Requests()[0].Path, "/jsonrpc");
  EXPECT_EQ(server.Requests()[0].Headers.at("content-type"), "application/json");
}

HttpError::Kind FailureOf(const HttpRequest& request) {
  try {
    SendHttpRequest(request);
  } catch (const HttpError& error) {
    EXPECT_EQ(std::string(error.what()).find(request.Body), std::string::npos) << "the body may hold a secret";
    return error.What();
  }
  ADD_FAILURE() << "an answer came";
  return HttpError::Kind::Failed;
}

TEST(HttpClient, NothingListeningAndAHangAreToldApart) {
  int closedPort = 0;
  {
    const HttpTestServer gone([](const ServedRequest&) { return std::nullopt; });
    closedPort = gone.Port();
  }
  EXPECT_EQ(FailureOf(PostTo(closedPort)), HttpError::Kind::NotListening);

  const HttpTestServer hang([](const ServedRequest&) { return std::nullopt; });
  HttpRequest shortWait = PostTo(hang.Port());
  shortWait.TimeoutMs = 1000;
  EXPECT_EQ(FailureOf(shortWait), HttpError::Kind::TimedOut);
}

}  // namespace
}  // namespace linkhaul
