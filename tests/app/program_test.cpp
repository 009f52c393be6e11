// linkhaul.exe driven for real under Windows (Wine): started with a command
// line, Shift injected as the user would hold it, its window read back
// through the window handles, its message boxes read and closed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/form_layout.h"
#include "app/link_list_layout.h"
#include "program_driver.h"

namespace linkhaul::test {
namespace {

const std::string kSettings =
    "DLManager=ReGet\r\nPathGetRight=C:\\gr\\getright.exe\r\nIgnoreList= exe ; ZIP\r\n";

TEST(Program, PlainStartWithoutArgumentsSavesSettingsThenWarns) {
  ProgramFolder folder;
  folder.Write("linkhaul.ini", "DLManager=reget\r\nIgnoreList=  EXE ; zip  \r\n");
  RunningProgram program(folder, "");
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_EQ(box.Text, "Warning! Empty parameters.");
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 0u);
  EXPECT_EQ(folder.Read("linkhaul.ini"), "DLManager=FlashGet\r\nPathGetRight=\r\nIgnoreList=EXE ; zip\r\n");
}

TEST(Program, MissingSettingsFileIsReportedAndNothingRuns) {
  ProgramFolder folder;
  RunningProgram program(folder, "http://example.org/ \"C:\\no such page.htm\"");
  const MessageBoxContent box = AnswerMessageBox(program);
  EXPECT_EQ(box.Title, "Linkhaul");
  EXPECT_NE(box.Text.find("linkhaul.ini"), std::string::npos) << box.Text;
  ASSERT_TRUE(program.WaitForExit());
  EXPECT_EQ(program.ExitCode(), 1u);
  EXPECT_FALSE(folder.Exists("linkhaul.ini"));
}

TEST(Program, ShiftHeldAtStartShowsTheOptionsWindowAsLaidOut) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings);
  const HWND window = options.window;
  ASSERT_TRUE(window);
  // The window's look for the installed managers ends with the clipboard,
  // always there; which manager is current then depends on what this
  // machine has (ReGet's stand-in may be registered), so only its name is checked.
  const HWND managers = options[Control::ManagerList];
  ASSERT_TRUE(WaitUntil([&] {
    wchar_t last[64] = {};
    SendMessageW(managers, CB_GETLBTEXT, 12, reinterpret_cast<LPARAM>(last));
    return std::wstring(last) == L"Clipboard (installed)";
  }));

  EXPECT_EQ(TextOf(window), "Linkhaul v1.32 by quorvin");
  EXPECT_TRUE(GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
  EXPECT_NE(GetForegroundWindow(), window) << "shown without being activated";
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 600);
  EXPECT_EQ(client.bottom, 552);

  const struct {
    Control id;
    const char* className;
    const char* text;
    RECT rect;  // pixels at 96 DPI: left, top, right, bottom
  } controls[] = {
      // Controls that spanned the classic window span the window; those
      // below its bottom stay as far below the larger window's bottom.
      {Control::ManagerList, "ComboBox", "ReGet", {8, 8, 591, 29}},
      {Control::SortFrame, "Button", "Sort Links", {8, 40, 591, 97}},
      {Control::ByExtension, "Button", "By Extension?", {8, 24, 97, 37}},
      {Control::Ascending, "Button", "Ascending", {224, 56, 297, 73}},
      {Control::Descending, "Button", "Descending", {224, 72, 313, 89}},
      {Control::IgnoreListLabel, "Static", "File ignore list.  Separate each extension with a semicolon \";\"", {8, 104, 591, 129}},
      {Control::IgnoreListBox, "Edit", "exe ; ZIP", {8, 128, 591, 153}},
      {Control::FilterHelp, "Static", "Apply filter. Use space for AND.  Use semicolon for OR.", {8, 160, 591, 185}},
      {Control::SearchBox, "Edit", "", {8, 184, 591, 207}},
      {Control::ContinueButton, "Button", "Continue >>", {128, 216, 217, 241}},
      {Control::Text4, "Edit", "", {8, 592, 265, 617}},
      {Control::AddAll, "Button", "Add All URLs", {8, 624, 121, 665}},
      {Control::Add, "Button", "Add 1 URL", {128, 624, 241, 665}},
      {Control::Exit, "Button", "Exit", {248, 632, 321, 657}},
      {Control::Text1, "Edit", "Text1", {8, 672, 529, 745}},
      {Control::Text2, "Edit", "Text2", {8, 744, 529, 793}},
      {Control::Text3, "Edit", "Text3", {8, 792, 529, 841}},
  };
  for (const auto& c : controls) {
    const HWND control = options[c.id];
    ASSERT_TRUE(control) << static_cast<int>(c.id);
    EXPECT_EQ(ClassOf(control), c.className) << c.text;
    if (c.id == Control::ManagerList) {
      EXPECT_THAT(TextOf(control), ::testing::AnyOf("ReGet", ::testing::EndsWith(" (installed)")));
    } else if (c.id != Control::Text4) {
      EXPECT_EQ(TextOf(control), c.text);
    }
    const RECT rect = RectInParent(control);
    EXPECT_EQ(rect.left, c.rect.left) << c.text;
    EXPECT_EQ(rect.top, c.rect.top) << c.text;
    EXPECT_EQ(rect.right, c.rect.right) << c.text;
    EXPECT_EQ(rect.bottom, c.rect.bottom) << c.text;
  }
  // The watcher's trace of the Shift key the user is holding.
  EXPECT_EQ(TextOf(options[Control::Text4]).rfind("Pressed: 160. Param: 25", 0), 0u);

  // The manager list offers the thirteen names, to pick only; ReGet stays
  // current when it is installed.
  const HWND list = options[Control::ManagerList];
  EXPECT_EQ(GetWindowLongPtrA(list, GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(SendMessageA(list, CB_GETCOUNT, 0, 0), 13);
  if (TextOf(list) == "ReGet (installed)") {
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 2);
  }
  // Sort choices cleared; multi-line boxes with both scroll bars.
  EXPECT_FALSE(IsChecked(options[Control::ByExtension]) || IsChecked(options[Control::Ascending]) ||
               IsChecked(options[Control::Descending]));
  for (const Control box : {Control::Text1, Control::Text2, Control::Text3}) {
    const LONG_PTR style = GetWindowLongPtrA(options[box], GWL_STYLE);
    EXPECT_EQ(style & (ES_MULTILINE | WS_HSCROLL | WS_VSCROLL), ES_MULTILINE | WS_HSCROLL | WS_VSCROLL);
  }

  // Tab order is the order of the child windows, front to back.
  std::vector<int> order;
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    order.push_back(GetDlgCtrlID(child));
  }
  const std::vector<Control> expected = {Control::SearchBox, Control::Add,     Control::ContinueButton, Control::Exit,
                                         Control::AddAll,    Control::Text1,   Control::Text2,       Control::Text3,
                                         Control::Text4,     Control::FilterHelp, Control::SortFrame,      Control::Ascending,
                                         Control::Descending, Control::ManagerList,   Control::IgnoreListBox, Control::IgnoreListLabel};
  std::vector<int> expectedIds;
  for (const Control id : expected) expectedIds.push_back(static_cast<int>(id));
  // Then the list of links with its "Check" button and count.
  for (const LinkControl id : {LinkControl::cmdCheck, LinkControl::lblCount, LinkControl::lstLinks}) {
    expectedIds.push_back(static_cast<int>(id));
  }
  EXPECT_EQ(order, expectedIds);
}

BOOL CALLBACK AddIconSize(HMODULE module, LPCSTR type, LPSTR name, LONG_PTR sizes) {
  const HRSRC found = FindResourceA(module, name, type);
  const auto* directory = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
  const int count = directory ? *reinterpret_cast<const WORD*>(directory + 4) : 0;
  for (int i = 0; i < count; ++i) {
    reinterpret_cast<std::vector<int>*>(sizes)->push_back(directory[6 + 14 * i]);  // an entry's width
  }
  return TRUE;
}

TEST(Program, CarriesItsIconInThreeSizes) {
  const HMODULE program = LoadLibraryExA(LH_LINKHAUL_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(program);
  std::vector<int> sizes;
  EnumResourceNamesA(program, RT_GROUP_ICON, AddIconSize, reinterpret_cast<LONG_PTR>(&sizes));
  std::sort(sizes.begin(), sizes.end());
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
  FreeLibrary(program);
}

TEST(Program, CloseBoxEndsWithoutSavingOrRunning) {
  ProgramFolder folder;
  OptionsWindow options(folder, "http://example.org/ \"C:\\no such page.htm\"", kSettings);
  PostMessageA(options.window, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(options.program->WaitForExit());
  EXPECT_EQ(options.program->ExitCode(), 0u);
  EXPECT_EQ(folder.Read("linkhaul.ini"), kSettings);
  EXPECT_FALSE(options.program->MessageBoxWindow());
}

// The key was down before the watcher existed and does not repeat.
TEST(Program, ShiftAlreadyDownOpensTheOptionsWindow) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings, false);
  EXPECT_TRUE(IsWindowVisible(options.window));
}

// A Shift pressed after the load, while the countdown runs: held until the
// window shows, so that the watcher's report and the key's state both stand
// when the tick looks. The press must still come before the fourth tick,
// 0.3 seconds after the load; on a busy machine the automatic run may win
// that race, so a few starts may be needed.
TEST(Program, ShiftPressedDuringStartUpIsSeenByTheWatcher) {
  bool opened = false;
  for (int attempt = 0; attempt < 3 && !opened; ++attempt) {
    ProgramFolder folder;
    folder.Write("linkhaul.ini", kSettings);
    RunningProgram program(folder, "");
    // Once the load has set the filter help, the watcher is running.
    HWND window = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
      window = program.MainWindow();
      return window && TextOf(ControlOf(window, Control::FilterHelp)).rfind("Apply filter.", 0) == 0;
    }));
    {
      const HeldKey shift(VK_LSHIFT);
      ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(window) || program.MessageBoxWindow(); }));
      opened = IsWindowVisible(window) != FALSE;
      if (opened) {
        EXPECT_TRUE(WaitUntil([&] { return TextOf(ControlOf(window, Control::Text4)) == "Pressed: 160. Param: 256"; }))
            << TextOf(ControlOf(window, Control::Text4));
      }
    }
    if (opened) {
      PostMessageA(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    } else {
      AnswerMessageBox(program);  // the run came first: "Warning! Empty parameters."
    }
    EXPECT_TRUE(program.WaitForExit());
  }
  EXPECT_TRUE(opened);
}

TEST(Program, OptionButtonsFormOneGroupAndByExtensionSelectsAscending) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings);
  const HWND ascend = options[Control::Ascending];
  const HWND descend = options[Control::Descending];
  const HWND extension = options[Control::ByExtension];

  options.Click(descend);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(descend); }));
  EXPECT_FALSE(IsChecked(ascend));
  options.Click(ascend);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(ascend); }));
  EXPECT_FALSE(IsChecked(descend));

  options.Click(descend);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(descend); }));
  options.Click(extension);  // checking it switches to Ascending
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(extension); }));
  EXPECT_TRUE(WaitUntil([&] { return IsChecked(ascend) && !IsChecked(descend); }));

  options.Click(descend);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(descend); }));
  options.Click(extension);  // unchecking leaves the direction
  ASSERT_TRUE(WaitUntil([&] { return !IsChecked(extension); }));
  EXPECT_TRUE(IsChecked(descend));
  EXPECT_FALSE(IsChecked(ascend));
}

TEST(Program, FrameDoubleClickClearsDirectionUnlessByExtension) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings);
  const HWND frame = options[Control::SortFrame];
  const HWND descend = options[Control::Descending];
  RECT rect{};
  GetWindowRect(frame, &rect);
  const POINT empty{rect.left + 150, rect.bottom - 10};  // inside the frame, on no control

  options.Click(descend);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(descend); }));
  options.Click(options[Control::ByExtension]);
  ASSERT_TRUE(WaitUntil([&] { return IsChecked(options[Control::Ascending]); }));
  options.Click(empty, 2);
  ASSERT_TRUE(WaitUntil([&] { return options.program->Focus() == options[Control::SearchBox]; }));
  EXPECT_TRUE(IsChecked(options[Control::Ascending]));

  options.Click(options[Control::ByExtension]);
  ASSERT_TRUE(WaitUntil([&] { return !IsChecked(options[Control::ByExtension]); }));
  options.Click(empty, 2);
  EXPECT_TRUE(WaitUntil([&] { return !IsChecked(options[Control::Ascending]); }));
  EXPECT_FALSE(IsChecked(descend));
}

TEST(Program, TabReachesTheOutOfViewButtonsAndExitEndsWithoutSaving) {
  ProgramFolder folder;
  OptionsWindow options(folder, "http://example.org/ \"C:\\no such page.htm\"", kSettings);
  ASSERT_TRUE(options.ClickSearchBox());
  Tap(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return options.program->Focus() == options[Control::Add]; }));
  Tap(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return options.program->Focus() == options[Control::ContinueButton]; }));
  Tap(VK_TAB);
  ASSERT_TRUE(WaitUntil([&] { return options.program->Focus() == options[Control::Exit]; }));
  Tap(VK_SPACE);
  ASSERT_TRUE(options.program->WaitForExit());
  EXPECT_EQ(options.program->ExitCode(), 0u);
  EXPECT_EQ(folder.Read("linkhaul.ini"), kSettings);
}

TEST(Program, ContinueSavesTheWindowsChoicesThenRuns) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings);
  SendMessageA(options[Control::ManagerList], CB_SETCURSEL, 4, 0);
  SendMessageA(options[Control::IgnoreListBox], WM_SETTEXT, 0, reinterpret_cast<LPARAM>("  PDF ; mp3  "));
  options.Click(options[Control::ContinueButton]);
  const MessageBoxContent box = AnswerMessageBox(*options.program);
  EXPECT_EQ(box.Text, "Warning! Empty parameters.");
  EXPECT_FALSE(IsWindowVisible(options.window));
  ASSERT_TRUE(options.program->WaitForExit());
  EXPECT_EQ(folder.Read("linkhaul.ini"),
            "DLManager=HiDownload\r\nPathGetRight=C:\\gr\\getright.exe\r\nIgnoreList=PDF ; mp3\r\n");
}

TEST(Program, EnterInTheSearchBoxRunsWhenReleased) {
  ProgramFolder folder;
  OptionsWindow options(folder, "", kSettings);
  ASSERT_TRUE(options.ClickSearchBox());
  KeyDown(VK_RETURN);
  Tap('X');  // once "x" shows, the Enter key's press has been handled too
  ASSERT_TRUE(WaitUntil([&] { return TextOf(options[Control::SearchBox]) == "x"; }));
  EXPECT_TRUE(IsWindowVisible(options.window));
  EXPECT_FALSE(options.program->MessageBoxWindow());
  KeyUp(VK_RETURN);
  EXPECT_EQ(AnswerMessageBox(*options.program).Text, "Warning! Empty parameters.");
  EXPECT_TRUE(options.program->WaitForExit());
}

}  // namespace
}  // namespace linkhaul::test
