#pragma once
// The download-manager objects of one capture: each class is created at its
// first use and reused after; all go when the capture ends.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "handoff/capture_services.h"
#include "platform/components.h"

namespace linkhaul {

class CaptureObjects {
 public:
  explicit CaptureObjects(CaptureServices& services) : services_(services) {}

  // The one object of this class in the capture.
  ComponentObject Get(const ComponentClass& componentClass);
  // The capture's session, opened at first use.
  ComponentSession& Session();

 private:
  CaptureServices& services_;
  std::unique_ptr<ComponentSession> session_;
  std::vector<std::pair<std::string, ComponentObject>> made_;  // by class identifier
};

}  // namespace linkhaul
