#pragma once
// Capture services that record what a capture asks of them, in order, as
// lines of text, and fail where a test tells them to.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "handoff/capture_services.h"
#include "platform/components.h"

namespace linkhaul::test {

// Lines:
//   new <label>                    an object created
//   list [e0|e1|...]               the link array given to the session
//   <label>.<method>(<args>)       a call; args: "text", list&, list, vars&[a|b], <label>
//   release <label>                an object released (newest first)
//   start <command line>           a program started
//   message <title>/<style>: <text>
// Labels name the classes by their identifiers as the managers publish
// them; an unexpected class or interface is labelled "?<class>/<interface>".
struct Recording {
  std::vector<std::string> Lines;
  std::set<std::string> MissingLabels;    // creating these fails
  std::string FailingCall;                // "<label>.<method>" that fails
  bool FailStart = false;
};

class RecordingServices : public CaptureServices {
 public:
  explicit RecordingServices(Recording& recording) : recording_(recording) {}

  std::unique_ptr<ComponentSession> OpenComponents() override;
  void StartProgram(const std::string& commandLine) override;
  void ShowMessage(std::string_view text, std::string_view title, unsigned style) override;

 private:
  Recording& recording_;
};

// The label the recorder gives an object of componentClass.
std::string LabelOf(const ComponentClass& componentClass);

}  // namespace linkhaul::test
