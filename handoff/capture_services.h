#pragma once
// The system services a capture uses. Each defaults to the system's own;
// a caller may put others behind the same calls.
#include <memory>
#include <string>
#include <string_view>

#include "platform/components.h"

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
};

}  // namespace linkhaul
