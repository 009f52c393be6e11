#pragma once
// The keyboard watcher as the start-up logic uses it: started once, stopped
// once, reporting key events to a handler on the user-interface thread.
#include <functional>
#include <memory>

namespace linkhaul {

// A key event: the virtual-key code and a further value of the event.
using KeyHandler = std::function<void(long keyCode, long param)>;

class KeyWatcher {
 public:
  virtual ~KeyWatcher() = default;
  virtual void StartHook() = 0;
  // No events reach the handler afterwards.
  virtual void StopHook() = 0;
};

using KeyWatcherFactory = std::function<std::unique_ptr<KeyWatcher>(KeyHandler)>;

}  // namespace linkhaul
