#include <windows.h>

#include <string>
#include <utility>

#include "base/error.h"
#include "platform/input_hook.h"
#include "platform/system_error.h"

namespace linkhaul {
namespace {

// A low-level hook carries no context of its own, so the running watcher of
// this thread is kept here. Hook calls come only to the thread that set it.
thread_local InputHook::Handler* g_handler = nullptr;

LRESULT CALLBACK KeyboardProc(int code, WPARAM message, LPARAM data) {
  if (code == HC_ACTION && g_handler && *g_handler) {
    const auto* event = reinterpret_cast<const KBDLLHOOKSTRUCT*>(data);
    try {
      (*g_handler)(static_cast<long>(event->vkCode), static_cast<long>(message));
    } catch (...) {
      // The event is passed on whatever the program made of it.
    }
  }
  return CallNextHookEx(nullptr, code, message, data);
}

}  // namespace

InputHook::InputHook(Handler handler) : handler_(std::move(handler)) {}

InputHook::~InputHook() { StopHook(); }

void InputHook::StartHook() {
  if (hook_) return;
  if (g_handler) throw Error("The keyboard watcher is already running.");
  HHOOK hook = SetWindowsHookExW(WH_KEYBOARD_LL, KeyboardProc, GetModuleHandleW(nullptr), 0);
  if (!hook) throw Error("The keyboard watcher could not be started: " + LastSystemErrorText() + ".");
  hook_ = hook;
  g_handler = &handler_;
}

void InputHook::StopHook() {
  if (!hook_) return;
  UnhookWindowsHookEx(static_cast<HHOOK>(hook_));
  hook_ = nullptr;
  g_handler = nullptr;
}

bool ModifierKeyDown() {
  for (const int key : {VK_LSHIFT, VK_RSHIFT, VK_LCONTROL, VK_RCONTROL}) {
    if (GetAsyncKeyState(key) & 0x8000) return true;
  }
  return false;
}

}  // namespace linkhaul
