#pragma once
// A kernel handle owned by one object and closed when it goes: an open file
// (CloseHandle) or a directory search (FindClose). Both use
// INVALID_HANDLE_VALUE, not null, for "none".
#include <windows.h>

namespace linkhaul {

template <BOOL(WINAPI* CloseFunction)(HANDLE)>
class OwnedHandle {
 public:
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  ~OwnedHandle() { Close(); }

  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Get() const { return handle_; }
  // False when closing failed (GetLastError says why): a written file's
  // last data can be lost there.
  bool Close() {
    const bool closed = !Valid() || CloseFunction(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

using OwnedFile = OwnedHandle<CloseHandle>;
using OwnedSearch = OwnedHandle<FindClose>;

}  // namespace linkhaul
