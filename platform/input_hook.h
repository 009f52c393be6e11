#pragma once
// The keyboard watcher: reports every key event system-wide, whichever
// program has the focus, to a handler on the thread that started it. That
// thread must run a message loop; events arrive through it.
#include <functional>

namespace linkhaul {

class InputHook {
 public:
  // keyCode: the key's virtual-key code (left and right Shift and Ctrl as
  // 160 to 163); param: the keyboard message of the event (256 key down,
  // 257 key up, 260 and 261 the same with Alt held).
  using Handler = std::function<void(long keyCode, long param)>;

  explicit InputHook(Handler handler);
  InputHook(const InputHook&) = delete;
  InputHook& operator=(const InputHook&) = delete;
  ~InputHook();

  // Throws linkhaul::Error when the system refuses the hook. One watcher
  // at a time may run in a thread.
  void StartHook();
  // Stops the reports; calling it again does nothing.
  void StopHook();

 private:
  Handler handler_;
  void* hook_ = nullptr;
};

// Whether a left or right Shift or Ctrl key is down at this moment.
bool ModifierKeyDown();

}  // namespace linkhaul
