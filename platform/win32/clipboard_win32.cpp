#include <windows.h>

#include <cstring>
#include <string>

#include "base/error.h"
#include "platform/clipboard.h"
#include "platform/system_error.h"
#include "platform/win32/wide_text.h"

namespace linkhaul {
namespace {

// The clipboard is closed again whatever happens while it is open.
class OpenClipboardScope {
 public:
  OpenClipboardScope() {
    // Another program may hold it for a moment (a clipboard viewer reading
    // it); a few tries give it time to let go.
    for (int attempt = 0; attempt < 20 && !open_; ++attempt) {
      open_ = OpenClipboard(nullptr) != FALSE;
      if (!open_) Sleep(25);
    }
    if (!open_) throw Error("Cannot open the clipboard: " + LastSystemErrorText());
  }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
  ~OpenClipboardScope() { CloseClipboard(); }

 private:
  bool open_ = false;
};

// Global memory holding the text with its terminating zero; freed unless
// the clipboard took it.
class ClipboardMemory {
 public:
  explicit ClipboardMemory(const std::wstring& text) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    memory_ = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory_) throw Error("Cannot copy the links to the clipboard: " + LastSystemErrorText());
    void* target = GlobalLock(memory_);
    std::memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory_);
  }
  ClipboardMemory(const ClipboardMemory&) = delete;
  ClipboardMemory& operator=(const ClipboardMemory&) = delete;
  ~ClipboardMemory() {
    if (memory_) GlobalFree(memory_);
  }

  HGLOBAL Get() const { return memory_; }
  void GivenAway() { memory_ = nullptr; }

 private:
  HGLOBAL memory_ = nullptr;
};

}  // namespace

void CopyTextToClipboard(std::string_view text) {
  ClipboardMemory memory(Widen(text));
  const OpenClipboardScope clipboard;
  if (!EmptyClipboard()) throw Error("Cannot empty the clipboard: " + LastSystemErrorText());
  if (!SetClipboardData(CF_UNICODETEXT, memory.Get())) {
    throw Error("Cannot copy the links to the clipboard: " + LastSystemErrorText());
  }
  memory.GivenAway();
}

}  // namespace linkhaul
