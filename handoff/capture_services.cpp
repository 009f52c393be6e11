#include "handoff/capture_services.h"

#include "platform/message_box.h"
#include "platform/process_start.h"

namespace linkhaul {

std::unique_ptr<ComponentSession> CaptureServices::OpenComponents() { return OpenComponentSession(); }

void CaptureServices::StartProgram(const std::string& commandLine) { StartProcess(commandLine); }

void CaptureServices::ShowMessage(std::string_view text, std::string_view title, unsigned style) {
  ShowMessageBox(text, title, style);
}

}  // namespace linkhaul
