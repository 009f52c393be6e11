/*
 * Forwards each system service of a capture to the platform function that performs it. The methods
 * keep no state and do not depend on one another, so an override changes one service and leaves
 * the rest.
 */
#include "handoff/capture_services.h"

#include "platform/clipboard.h"
#include "platform/message_box.h"
#include "platform/process_start.h"

namespace linkhaul {

std::unique_ptr<ComponentSession> CaptureServices::OpenComponents() { return OpenComponentSession(); }

void CaptureServices::StartProgram(const std::string& commandLine) {
  StartOptions options;
  options.minimized = true;
  StartProcess(commandLine, options);
}

void CaptureServices::ShowMessage(std::string_view text, std::string_view title, unsigned style) {
  ShowMessageBox(text, title, style);
}

HttpResponse CaptureServices::SendHttp(const HttpRequest& request) { return SendHttpRequest(request); }

void CaptureServices::CopyToClipboard(const std::string& text) { CopyTextToClipboard(text); }

void CaptureServices::TransmitLinks(const std::string& referrer, const std::vector<TransmittedLink>& links) {
  // The qualified name is needed: inside the class the method hides the free function of the same
  // name, and this one would call itself without end.
  linkhaul::TransmitLinks(referrer, links);
}

void CaptureServices::TransmitLink(const std::string& url, const std::string& referrer) {
  linkhaul::TransmitLink(url, referrer);
}

}  // namespace linkhaul
