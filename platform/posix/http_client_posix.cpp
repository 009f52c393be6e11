#include "platform/http_client.h"

namespace linkhaul {

// The hand-off to a manager over HTTP is a Windows program's; the portable
// build has no client, so every manager reads as not running.
HttpResponse SendHttpRequest(const HttpRequest& request) {
  throw HttpError(HttpError::Kind::NotListening,
                  "No HTTP client on this system for " + HttpAddress(request.Host, request.Port, request.Path));
}

}  // namespace linkhaul
