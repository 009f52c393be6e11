/*
 * Get searches the objects already made by class identifier and creates one through the session on
 * a miss, opening the session if nothing has yet.
 */
#include "handoff/capture_objects.h"

namespace linkhaul {

ComponentObject CaptureObjects::Get(const ComponentClass& componentClass) {
  for (const auto& [classId, object] : made_) {
    if (classId == componentClass.ClassId) return object;
  }
  const ComponentObject object = Session().Create(componentClass);
  // Stored only once Create has returned, so after a throw the next Get tries again.
  made_.emplace_back(componentClass.ClassId, object);
  return object;
}

ComponentSession& CaptureObjects::Session() {
  if (!session_) session_ = services_.OpenComponents();
  return *session_;
}

}  // namespace linkhaul
