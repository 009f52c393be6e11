// Keeps the Wine prefix's desktop up for a whole Windows suite. Wine starts
// the desktop process with the first program that needs a window and ends
// it with the last program; starting it again for each such program can
// take longer on a busy machine than Wine waits for it (ten seconds), and
// that program's first window then fails. The suite starts this program
// first and ends it with the prefix's server.
//
// desktop_keeper READY_FILE: once the desktop is up, creates READY_FILE,
// then waits until it is ended.
#include <windows.h>

#include "platform/win32/owned_handle.h"

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) return 2;
  // Asking for the desktop window starts the desktop; a start that took too
  // long is asked for again, a few times.
  int tries = 0;
  while (!GetDesktopWindow()) {
    if (++tries == 10) return 1;
  }
  {
    const linkhaul::OwnedFile ready(
        CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!ready.Valid()) return 1;
  }
  Sleep(INFINITE);
  return 0;
}
