#pragma once
// The system services a capture uses. Each defaults to the system's own;
// a caller may put others behind the same calls.
#include <memory>
#include <string>
#include <string_view>

#include <vector>

#include "platform/components.h"
#include "platform/http_client.h"
#include "platform/link_transmitter.h"

namespace linkhaul {

class CaptureServices {
 public:
  virtual ~CaptureServices() = default;

  // A session for the download-manager objects of one capture.
  virtual std::unique_ptr<ComponentSession> OpenComponents();
  // Starts a program from its command line without waiting for it.
  virtual void StartProgram(const std::string& commandLine);
  // A modal message box.
  virtual void ShowMessage(std::string_view text, std::string_view title, unsigned style);
  // One HTTP exchange; throws HttpError when no answer came.
  virtual HttpResponse SendHttp(const HttpRequest& request);
  // Replaces the clipboard's contents with text.
  virtual void CopyToClipboard(const std::string& text);
  // Internet Download Manager's link transmitter: a list, or one link.
  virtual void TransmitLinks(const std::string& referrer, const std::vector<TransmittedLink>& links);
  virtual void TransmitLink(const std::string& url, const std::string& referrer);
};

}  // namespace linkhaul
