/*
 * Drives linkhaul.exe from outside as a user would: it sets up a throwaway folder holding the
 * program, starts it there, finds its windows, reads their controls and sends real mouse and
 * keyboard input. A ProgramFolder must outlive the RunningProgram started in it, since the folder
 * can be removed completely only after the process has ended. The program answers in its own time,
 * so WaitUntil polls for the expected state. Input goes to whatever is active or under the
 * pointer, so OptionsWindow brings its window forward and checks the pointer before it clicks.
 */
#include "program_driver.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "support/utf16.h"

namespace linkhaul::test {
namespace {

// Passed through the LPARAM of EnumWindows: the first three fields are the question, Found is the
// answer and stays null when nothing matches.
struct WindowSearch {
  DWORD ProcessId;
  const char* ClassName;
  bool VisibleOnly;
  HWND Found;
};

BOOL CALLBACK MatchWindow(HWND window, LPARAM data) {
  auto* search = reinterpret_cast<WindowSearch*>(data);
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  if (processId != search->ProcessId || ClassOf(window) != search->ClassName) return TRUE;
  if (search->VisibleOnly && !IsWindowVisible(window)) return TRUE;
  search->Found = window;
  return FALSE;
}

HWND FindTopLevel(DWORD processId, const char* className, bool visibleOnly) {
  WindowSearch search{processId, className, visibleOnly, nullptr};
  EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&search));
  return search.Found;
}

// Empties the folder from the bottom up, because RemoveDirectoryW takes only empty directories. A
// path that does not exist passes through without effect, which lets the constructor call this on
// a new name. Failures are not reported.
void RemoveTree(const std::wstring& path) {
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileW((path + L"\\*").c_str(), &entry);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = entry.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring child = path + L"\\" + name;
      if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(child);
      } else {
        // DeleteFileW refuses a file marked read-only, so the attribute is cleared first.
        SetFileAttributesW(child.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(child.c_str());
      }
    } while (FindNextFileW(find, &entry));
    // An open search handle could keep the directory from being removed below.
    FindClose(find);
  }
  RemoveDirectoryW(path.c_str());
}

// A single SendInput call puts the whole series in without other input between, so a press and its
// release stay together.
void SendInputs(std::vector<INPUT> inputs) {
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

INPUT KeyInput(WORD virtualKey, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(virtualKey, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
  return input;
}

INPUT MouseInput(DWORD flags, LONG x = 0, LONG y = 0) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dx = x;
  input.mi.dy = y;
  input.mi.dwFlags = flags;
  return input;
}

}  // namespace

// The condition is tried before the clock is read, so it runs at least once even with a timeout of
// 0. The limit is checked between tries: a condition that waits itself, as in ClickSearchBox, can
// overrun it.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    if (condition()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    Sleep(5);
  }
}

ProgramFolder::ProgramFolder(const std::string& name) {
  wchar_t temp[MAX_PATH] = {};
  GetTempPathW(MAX_PATH, temp);
  static int counter = 0;
  root_ = Utf8(temp) + "linkhaul-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
  if (root_.back() == '\\') root_.pop_back();
  // Process ids are reused, so a folder left by an earlier run may have this name.
  RemoveTree(Utf16(root_));
  if (!CreateDirectoryW(Utf16(root_).c_str(), nullptr)) throw std::runtime_error("cannot create " + root_);
  path_ = root_;
  // With a name, path_ moves on to the new subfolder while root_ stays the tree the destructor
  // removes.
  if (!name.empty()) path_ = MakeFolder(name);
  if (!CopyFileW(Utf16(LH_LINKHAUL_EXE).c_str(), Utf16(File("linkhaul.exe")).c_str(), FALSE)) {
    throw std::runtime_error(std::string("cannot copy ") + LH_LINKHAUL_EXE);
  }
}

ProgramFolder::~ProgramFolder() { RemoveTree(Utf16(root_)); }

std::string ProgramFolder::MakeFolder(const std::string& name) const {
  const std::string folder = File(name);
  if (!CreateDirectoryW(Utf16(folder).c_str(), nullptr)) throw std::runtime_error("cannot create " + folder);
  return folder;
}

void ProgramFolder::Write(const std::string& name, const std::string& bytes) const {
  // Binary, so that the CR LF in settings and the exact bytes of a page reach the disk unchanged.
  std::ofstream out(std::filesystem::u8path(File(name)), std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string ProgramFolder::Read(const std::string& name) const {
  std::ifstream in(std::filesystem::u8path(File(name)), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool ProgramFolder::Exists(const std::string& name) const {
  return GetFileAttributesW(Utf16(File(name)).c_str()) != INVALID_FILE_ATTRIBUTES;
}

RunningProgram::RunningProgram(const ProgramFolder& folder, const std::string& arguments) {
  std::string commandLine = "\"" + folder.File("linkhaul.exe") + "\"";
  if (!arguments.empty()) commandLine += " " + arguments;
  std::wstring wideCommandLine = Utf16(commandLine);
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(nullptr, wideCommandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                      Utf16(folder.Path()).c_str(), &startup, &info)) {
    throw std::runtime_error("cannot start " + commandLine);
  }
  // The thread handle is not needed, but the thread's id is kept: Focus asks about that thread.
  CloseHandle(info.hThread);
  process_ = info.hProcess;
  processId_ = info.dwProcessId;
  threadId_ = info.dwThreadId;
}

// A program still running is ended and waited for, as Windows does not delete the file of a
// running program and the folder's removal would leave it behind.
RunningProgram::~RunningProgram() {
  if (!WaitForExit(0)) {
    TerminateProcess(process_, 99);
    WaitForSingleObject(process_, kWaitMs);
  }
  CloseHandle(process_);
}

bool RunningProgram::WaitForExit(DWORD timeoutMs) const {
  return WaitForSingleObject(process_, timeoutMs) == WAIT_OBJECT_0;
}

// While the process runs this gives STILL_ACTIVE (259), so call it after WaitForExit has returned
// true.
DWORD RunningProgram::ExitCode() const {
  DWORD code = STILL_ACTIVE;
  GetExitCodeProcess(process_, &code);
  return code;
}

HWND RunningProgram::MainWindow() const { return FindTopLevel(processId_, "LinkhaulWindow", false); }

HWND RunningProgram::MessageBoxWindow() const { return FindTopLevel(processId_, "#32770", true); }

HWND RunningProgram::Focus() const {
  // GetFocus sees just the calling thread's windows, so the focus in another process is read
  // through its thread's GUI state.
  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  return GetGUIThreadInfo(threadId_, &info) ? info.hwndFocus : nullptr;
}

MessageBoxContent ReadMessageBox(HWND box) {
  MessageBoxContent content;
  content.Title = TextOf(box);
  for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    const std::string className = ClassOf(child);
    const LONG_PTR style = GetWindowLongPtrA(child, GWL_STYLE);
    if (className == "Button") {
      if (IsWindowVisible(child)) content.Buttons.push_back(TextOf(child));
    } else if (className == "Static") {
      // Both the icon and the message are Static controls. The style tells the icon, and the id
      // 0xFFFF the message; other Static controls are ignored.
      if ((style & SS_TYPEMASK) == SS_ICON) {
        content.HasIcon = true;
      } else if (GetDlgCtrlID(child) == 0xFFFF) {
        content.Text = TextOf(child);
      }
    }
  }
  return content;
}

// Posted, not sent, so the test does not wait inside the box's closing. The message is the one a
// click on OK produces.
void PressOk(HWND box) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0); }

std::string TextOf(HWND window) {
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  // WM_GETTEXT is sent directly because GetWindowTextW does not read a control in another process.
  // The text is cut at 1,023 characters, and a hung window leaves copied at 0, which gives an
  // empty string.
  SendMessageTimeoutW(window, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, kWaitMs, &copied);
  return Utf8(std::wstring_view(text, copied));
}

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

RECT RectInParent(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

bool IsChecked(HWND button) {
  DWORD_PTR state = 0;
  SendMessageTimeoutA(button, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, &state);
  return state == BST_CHECKED;
}

void KeyDown(WORD virtualKey) { SendInputs({KeyInput(virtualKey, false)}); }
void KeyUp(WORD virtualKey) { SendInputs({KeyInput(virtualKey, true)}); }
void Tap(WORD virtualKey) { SendInputs({KeyInput(virtualKey, false), KeyInput(virtualKey, true)}); }

void TypeCharacters(const std::string& text) {
  std::vector<INPUT> inputs;
  // Sends UTF-16 units rather than keys, so the keyboard layout plays no part. An accented letter
  // such as U+00E9 is one unit and two inputs; a character above U+FFFF is two units and so four
  // inputs.
  for (const wchar_t unit : Utf16(text)) {
    for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = unit;
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  }
  SendInputs(inputs);
}

void MoveMouseTo(POINT screen) {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  // Absolute moves span 0 to 65535 across the primary screen. On a screen 1024 wide, x = 512
  // becomes 512 * 65535 / 1023, rounded to 32800. ClickAt accepts a pointer one pixel off, which
  // leaves room for such rounding.
  const LONG x = MulDiv(screen.x, 65535, width - 1);
  const LONG y = MulDiv(screen.y, 65535, height - 1);
  SendInputs({MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, x, y)});
}

void PressLeftButton(int clicks) {
  std::vector<INPUT> inputs;
  for (int i = 0; i < clicks; ++i) {
    inputs.push_back(MouseInput(MOUSEEVENTF_LEFTDOWN));
    inputs.push_back(MouseInput(MOUSEEVENTF_LEFTUP));
  }
  SendInputs(inputs);
}

POINT CentreOf(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

void HeldKey::Release() {
  if (!down_) return;
  KeyUp(key_);
  down_ = false;
}

void DrawOwnTitleBars() {
  const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  if (!ntdll || !GetProcAddress(ntdll, "wine_get_version")) return;  // Windows draws them
  HKEY key = nullptr;
  if (RegCreateKeyExA(HKEY_CURRENT_USER, "Software\\Wine\\AppDefaults\\linkhaul.exe\\X11 Driver", 0, nullptr, 0,
                      KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  // The size of 2 counts the letter and its closing zero. Wine reads the setting when a program
  // starts, so it must be written before linkhaul.exe is launched.
  RegSetValueExA(key, "Decorated", 0, REG_SZ, reinterpret_cast<const BYTE*>("N"), 2);
  RegCloseKey(key);
}

HWND ControlOf(HWND window, Control id) {
  // GetDlgItem looks just at direct children, and ByExtension sits inside the sort frame, so the
  // frame is found first.
  const HWND parent = id == Control::ByExtension ? ControlOf(window, Control::SortFrame) : window;
  return GetDlgItem(parent, static_cast<int>(id));
}

MessageBoxContent AnswerMessageBox(const RunningProgram& program) {
  HWND box = nullptr;
  // Found as soon as it exists, the box may not have its buttons yet.
  EXPECT_TRUE(WaitUntil([&] {
    box = program.MessageBoxWindow();
    return box && !ReadMessageBox(box).Buttons.empty() && !ReadMessageBox(box).Buttons.front().empty();
  })) << "no message box";
  if (!box) return {};
  const MessageBoxContent content = ReadMessageBox(box);
  EXPECT_TRUE(content.HasIcon);
  EXPECT_EQ(content.Buttons, std::vector<std::string>{"OK"});
  PressOk(box);
  // Until the box is gone its owner is disabled and ignores clicks.
  WaitUntil([&] { return !IsWindow(box); });
  return content;
}

OptionsWindow::OptionsWindow(const ProgramFolder& folder, const std::string& arguments, const std::string& settings,
                             bool repeatShift) {
  folder.Write("linkhaul.ini", settings);
  DrawOwnTitleBars();
  // Shift is held across the start and let go once the window shows or the wait runs out, so that
  // later input is not shifted.
  HeldKey shift(VK_LSHIFT);
  program = std::make_unique<RunningProgram>(folder, arguments);
  // WaitUntil sleeps 5 ms between polls, so every sixth poll comes after about 30 ms, near 33
  // repeats a second.
  int polls = 0;
  const bool shown = WaitUntil([&] {
    // A held key repeats about thirty times a second.
    if (repeatShift && ++polls % 6 == 0) shift.Repeat();
    const HWND found = program->MainWindow();
    return found && IsWindowVisible(found);
  });
  shift.Release();
  EXPECT_TRUE(shown) << "the options window did not show";
  if (shown) window = program->MainWindow();
}

OptionsWindow::~OptionsWindow() {
  if (window && !program->WaitForExit(0)) {
    // Closes the window as its title bar button would, letting the program end by itself. If it
    // does not, RunningProgram's destructor terminates it.
    PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    program->WaitForExit();
  }
}

namespace {

// Where a window is and what state it is in, for a failure's message.
std::string WindowState(HWND window) {
  RECT rect{};
  GetWindowRect(window, &rect);
  std::ostringstream text;
  text << "at (" << rect.left << "," << rect.top << ")-(" << rect.right << "," << rect.bottom << ")"
       << (IsWindowVisible(window) ? "" : " hidden") << (IsIconic(window) ? " minimised" : "")
       << (IsWindowEnabled(window) ? "" : " disabled");
  return text.str();
}

}  // namespace

// The window shows without being activated. Under Wine a click on a window
// that is not the active one may only activate it, and on a busy machine
// the activation can come after the click: the window is brought forward
// first, and only when it is not the active one already, as activating it
// again gives the focus back to the control that last had it.
bool OptionsWindow::Activate() const {
  if (GetForegroundWindow() == window) return true;
  SetForegroundWindow(window);
  return WaitUntil([&] { return GetForegroundWindow() == window; }, 5000);
}

void OptionsWindow::Click(POINT screen, int clicks) const {
  EXPECT_TRUE(WaitUntil([&] { return Activate(); })) << "the options window did not become the active one";
  ClickAt(screen, clicks);
}

// Under Wine a move of the pointer comes to the program twice: at once, and
// again when it reads the display server's own report of the move. Read
// late, the report of the last click's move puts the pointer back there,
// between this move and this click. So the program is made to read what it
// has been sent (two round trips: the second after it has waited for input
// once more), and the button goes down only while the pointer is still where
// it was put.
void OptionsWindow::ClickAt(POINT screen, int clicks) const {
  const auto pointerAt = [&] {
    POINT now{};
    return GetCursorPos(&now) && std::abs(now.x - screen.x) <= 1 && std::abs(now.y - screen.y) <= 1;
  };
  const bool settled = WaitUntil([&] {
    // Each try starts again with the move, so a pointer drawn back by a late report is put right
    // before the next check.
    MoveMouseTo(screen);
    if (!WaitUntil(pointerAt, 5000)) return false;
    for (int trip = 0; trip < 2; ++trip) {
      SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kWaitMs, nullptr);
    }
    return pointerAt();
  });
  EXPECT_TRUE(settled) << "the pointer did not stay at " << screen.x << "," << screen.y;
  PressLeftButton(clicks);
}

// A click can land before the window takes input on a busy machine: it is
// repeated until the box has the focus, so keys typed next reach the box.
bool OptionsWindow::ClickSearchBox() const {
  const HWND box = (*this)[Control::SearchBox];
  const bool focused = WaitUntil([&] {
    if (program->Focus() == box) return true;
    if (!Activate()) return false;
    ClickAt(CentreOf(box));
    return WaitUntil([&] { return program->Focus() == box; }, 5000);
  });
  if (!focused) {
    const HWND focus = program->Focus();
    const HWND foreground = GetForegroundWindow();
    ADD_FAILURE() << "the search box did not take the focus: the focus is on a " << ClassOf(focus) << " (id "
                  << GetDlgCtrlID(focus) << "), the active window is " << (foreground == window ? "" : "not ")
                  << "the options window (\"" << TextOf(foreground) << "\"), the box's centre shows a "
                  << ClassOf(WindowFromPoint(CentreOf(box))) << "; the window is " << WindowState(window)
                  << ", the box " << WindowState(box);
  }
  return focused;
}

void SaveScreenshot(HWND window, const std::string& path) {
  RECT rect{};
  GetWindowRect(window, &rect);
  const int width = rect.right - rect.left;
  const int height = rect.bottom - rect.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  // Copies from the screen, not from the window, so whatever covers the window is in the picture.
  BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
  // GetDIBits requires that the bitmap is not selected into a device context.
  SelectObject(memory, old);

  BITMAPINFOHEADER header{};
  header.biSize = sizeof(header);
  header.biWidth = width;
  // A positive height means rows from bottom to top, the usual order of a BMP file, so the pixels
  // can be written as they come.
  header.biHeight = height;
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  // Rows are padded to a multiple of 4 bytes: a width of 101 needs 303 bytes, adding 3 makes 306,
  // and clearing the two low bits leaves 304.
  const DWORD stride = static_cast<DWORD>((width * 3 + 3) & ~3);
  std::string pixels(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height), '\0');
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&header),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);

  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(file) + sizeof(header);
  file.bfSize = static_cast<DWORD>(file.bfOffBits + pixels.size());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&file), sizeof(file));
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}

}  // namespace linkhaul::test
