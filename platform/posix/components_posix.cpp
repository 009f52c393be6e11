#include "platform/components.h"
#include "base/error.h"

namespace linkhaul {
namespace {

// Without the system's component model no manager's object exists, so
// every creation reports the manager as missing.
class MissingComponents final : public ComponentSession {
 public:
  ComponentObject Create(const ComponentClass& componentClass) override {
    throw Error(componentClass.Manager + " is not installed (class {" + componentClass.ClassId +
                "}): this system has no automation components");
  }
  void SetList(const std::vector<std::string_view>&) override {}
  void Call(ComponentObject, int, const std::vector<CallArg>&) override {
    throw Error("No object of this capture can be called");
  }
};

}  // namespace

bool IsClassRegistered(const std::string&) { return false; }

std::unique_ptr<ComponentSession> OpenComponentSession() { return std::make_unique<MissingComponents>(); }

}  // namespace linkhaul
