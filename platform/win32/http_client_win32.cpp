#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <string>
#include <type_traits>

#include "platform/http_client.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

constexpr DWORD kSocketTimedOut = 10060;  // WSAETIMEDOUT
constexpr DWORD kSocketRefused = 10061;   // WSAECONNREFUSED

struct InternetCloser {
  void operator()(HINTERNET handle) const { WinHttpCloseHandle(handle); }
};
using Internet = std::unique_ptr<std::remove_pointer_t<HINTERNET>, InternetCloser>;

class Exchange {
 public:
  explicit Exchange(const HttpRequest& request)
      : request_(request), address_(HttpAddress(request.Host, request.Port, request.Path)) {}

  HttpResponse Run() {
    // No proxy: the managers listen on this machine or the local network,
    // and a proxy must never see the secret.
    const Internet session(WinHttpOpen(L"Linkhaul", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME,
                                       WINHTTP_NO_PROXY_BYPASS, 0));
    Check(session != nullptr);
    const int timeout = static_cast<int>(request_.TimeoutMs);
    Check(WinHttpSetTimeouts(session.get(), timeout, timeout, timeout, timeout));
    const Internet connection(WinHttpConnect(session.get(), Widen(request_.Host).c_str(),
                                             static_cast<INTERNET_PORT>(request_.Port), 0));
    Check(connection != nullptr);
    const Internet call(WinHttpOpenRequest(connection.get(), Widen(request_.Method).c_str(),
                                           Widen(request_.Path).c_str(), nullptr, WINHTTP_NO_REFERER,
                                           WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    Check(call != nullptr);
    // The wait for the answer's headers has a limit of its own, which some
    // implementations leave endless: set like the others.
    DWORD responseTimeout = request_.TimeoutMs;
    Check(WinHttpSetTimeouts(call.get(), timeout, timeout, timeout, timeout));
    Check(WinHttpSetOption(call.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout,
                           sizeof(responseTimeout)));
    const std::wstring headers =
        request_.Body.empty() ? std::wstring() : L"Content-Type: " + Widen(request_.ContentType) + L"\r\n";
    Check(WinHttpSendRequest(call.get(), headers.empty() ? WINHTTP_NO_ADDITIONAL_HEADERS : headers.c_str(),
                             headers.empty() ? 0 : static_cast<DWORD>(-1),
                             request_.Body.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<char*>(request_.Body.data()),
                             static_cast<DWORD>(request_.Body.size()), static_cast<DWORD>(request_.Body.size()), 0));
    Check(WinHttpReceiveResponse(call.get(), nullptr));
    HttpResponse response;
    DWORD status = 0;
    DWORD size = sizeof(status);
    Check(WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                              WINHTTP_HEADER_NAME_BY_INDEX, &status, &size, WINHTTP_NO_HEADER_INDEX));
    response.Status = static_cast<int>(status);
    response.Body = Body(call.get());
    return response;
  }

 private:
  std::string Body(HINTERNET call) {
    std::string body;
    for (;;) {
      DWORD available = 0;
      Check(WinHttpQueryDataAvailable(call, &available));
      if (available == 0) return body;
      const std::size_t start = body.size();
      body.resize(start + available);
      DWORD read = 0;
      Check(WinHttpReadData(call, body.data() + start, available, &read));
      body.resize(start + read);
    }
  }

  void Check(bool done) const {
    if (done) return;
    const DWORD code = GetLastError();
    // Some implementations pass the socket's own codes through (Wine's
    // does): they mean the same.
    switch (code) {
      case ERROR_WINHTTP_CANNOT_CONNECT:
      case kSocketRefused:
        throw HttpError(HttpError::Kind::NotListening, "Nothing is listening at " + address_);
      case ERROR_WINHTTP_TIMEOUT:
      case kSocketTimedOut:
        throw HttpError(HttpError::Kind::TimedOut, "No answer from " + address_ + " within " +
                                                       std::to_string((request_.TimeoutMs + 999) / 1000) +
                                                       " seconds");
      default:
        throw HttpError(HttpError::Kind::Failed, "The exchange with " + address_ + " failed: " +
                                                     SystemErrorText(code));
    }
  }

  const HttpRequest& request_;
  std::string address_;
};

}  // namespace

HttpResponse SendHttpRequest(const HttpRequest& request) { return Exchange(request).Run(); }

}  // namespace linkhaul
