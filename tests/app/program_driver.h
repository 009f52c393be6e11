#pragma once
// Drives the real linkhaul.exe from a Windows test: a folder with the
// program and its settings, the running process, its windows and message
// boxes, and input injected as a user would give it.
#include <windows.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/form_layout.h"

namespace linkhaul::test {

constexpr DWORD kWaitMs = 60000;  // generous: every wait ends as soon as its state is reached

// Polls condition until it holds or timeoutMs passes; true when it held.
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = kWaitMs);

// A fresh folder under the temporary folder holding a copy of linkhaul.exe;
// removed with everything in it at the end. Paths and names are UTF-8; a
// name given is the last part of the folder's path.
class ProgramFolder {
 public:
  explicit ProgramFolder(const std::string& name = "");
  ProgramFolder(const ProgramFolder&) = delete;
  ProgramFolder& operator=(const ProgramFolder&) = delete;
  ~ProgramFolder();

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "\\" + name; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;
  // Makes the folder name inside this one and returns its path.
  std::string MakeFolder(const std::string& name) const;

 private:
  std::string root_;  // what is removed at the end
  std::string path_;
};

// linkhaul.exe started with an argument string; ended at the end if it is
// still running.
class RunningProgram {
 public:
  RunningProgram(const ProgramFolder& folder, const std::string& arguments);
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;
  ~RunningProgram();

  bool WaitForExit(DWORD timeoutMs = kWaitMs) const;
  DWORD ExitCode() const;
  DWORD ThreadId() const { return threadId_; }
  // The program's window, visible or not; nullptr while there is none.
  HWND MainWindow() const;
  // A message box of the program that is showing; nullptr while none is.
  HWND MessageBoxWindow() const;
  // The window with the focus in the program's thread.
  HWND Focus() const;

 private:
  HANDLE process_ = nullptr;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
};

struct MessageBoxContent {
  std::string Title;
  std::string Text;
  std::vector<std::string> Buttons;
  bool HasIcon = false;
};
MessageBoxContent ReadMessageBox(HWND box);
void PressOk(HWND box);

// Reads another process's window text through WM_GETTEXT, as UTF-8.
std::string TextOf(HWND window);
std::string ClassOf(HWND window);
// The window's rectangle in the client coordinates of its parent.
RECT RectInParent(HWND window);
bool IsChecked(HWND button);

// Keyboard and mouse input as the system's input stream receives it.
void KeyDown(WORD virtualKey);
void KeyUp(WORD virtualKey);
void Tap(WORD virtualKey);
// Types text (UTF-8) as characters, whatever the keyboard layout.
void TypeCharacters(const std::string& text);
void MoveMouseTo(POINT screen);
void PressLeftButton(int clicks = 1);
// The middle of the window, in screen coordinates.
POINT CentreOf(HWND window);

// Holds a key down for as long as it lives.
class HeldKey {
 public:
  explicit HeldKey(WORD virtualKey) : key_(virtualKey) { KeyDown(key_); }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;
  ~HeldKey() { Release(); }
  // The repeated key-down events of a key held down.
  void Repeat() const { KeyDown(key_); }
  void Release();

 private:
  WORD key_;
  bool down_ = true;
};

// Under Wine without a window manager nobody draws title bars; this has
// Wine draw linkhaul.exe's own (a setting for that program only).
void DrawOwnTitleBars();

// A control of the options window, ByExtension inside its frame included.
HWND ControlOf(HWND window, Control id);

// Waits for a message box of the program, checks that it is the program's
// kind (exclamation icon, one OK button), closes it and returns its content.
MessageBoxContent AnswerMessageBox(const RunningProgram& program);

// Linkhaul started from folder with Shift held, as the user starts it, and
// its options window once shown (nullptr when it did not show). Closed with
// its close box at the end unless the program has ended.
class OptionsWindow {
 public:
  OptionsWindow(const ProgramFolder& folder, const std::string& arguments, const std::string& settings,
                bool repeatShift = true);
  OptionsWindow(const OptionsWindow&) = delete;
  OptionsWindow& operator=(const OptionsWindow&) = delete;
  ~OptionsWindow();

  HWND operator[](Control id) const { return ControlOf(window, id); }
  // Clicks at a point of the window (the middle of a control) once the
  // window is the active one.
  void Click(POINT screen, int clicks = 1) const;
  void Click(HWND control) const { Click(CentreOf(control)); }
  // Clicks into the search box until it has the focus; whether it got it.
  bool ClickSearchBox() const;

  std::unique_ptr<RunningProgram> program;
  HWND window = nullptr;

 private:
  // Makes the window the active one, as a user's first click would; whether
  // it became so.
  bool Activate() const;
  // Clicks at a point once the pointer is seen to stay there.
  void ClickAt(POINT screen, int clicks = 1) const;
};

// Saves what the screen shows of window as a 24-bit BMP file.
void SaveScreenshot(HWND window, const std::string& path);

}  // namespace linkhaul::test
