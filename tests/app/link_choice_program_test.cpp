// The options window's list of links in the real linkhaul.exe under Wine:
// rows read back from the program's list view, the filter typed, rows
// unchecked with the keys a user presses, and what the stand-in download
// manager then received.
#include <gtest/gtest.h>

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "app/link_list_layout.h"
#include "program_driver.h"
#include "support/component_server.h"
#include "support/expect_lines.h"
#include "support/manager_protocols.h"

namespace linkhaul::test {
namespace {

using Lines = std::vector<std::string>;

constexpr char kChoicePage[] = "http://site/dir/page.htm";
// The gif entry keeps logo.gif out of the list. The whole text is compared again after the run, to
// see that saving left these lines as they were.
constexpr char kChoiceSettings[] = "DLManager=HiDownload\r\nPathGetRight=\r\nIgnoreList=gif\r\n";

std::string Utf8(const std::wstring& wide) {
  // WideCharToMultiByte treats a length of zero as an error, so empty text returns early. The
  // first call below measures, the second converts. With the length given explicitly, no
  // terminator is counted.
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                       nullptr);
  std::string text(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size, nullptr, nullptr);
  return text;
}

// Another process's list view, read as assistive tools read one: the item
// structure and its text buffer lie in the list's own process.
class RemoteList {
 public:
  // One block in the list's process holds the LVITEMW, with the text buffer right behind it. If
  // the process cannot be opened or the memory not reserved, memory_ stays null and Text() returns
  // a placeholder that fails the comparison.
  explicit RemoteList(HWND list) : list_(list) {
    DWORD processId = 0;
    GetWindowThreadProcessId(list, &processId);
    process_ = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId);
    if (process_) memory_ = VirtualAllocEx(process_, nullptr, kBytes, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  }
  // The destructor frees the remote block and closes the handle, so a copy would release both
  // twice.
  RemoteList(const RemoteList&) = delete;
  RemoteList& operator=(const RemoteList&) = delete;
  ~RemoteList() {
    // Freed while the handle is still open, since the call needs it. MEM_RELEASE requires a size
    // of 0.
    if (memory_) VirtualFreeEx(process_, memory_, 0, MEM_RELEASE);
    if (process_) CloseHandle(process_);
  }

  HWND Handle() const { return list_; }
  int Rows() const { return static_cast<int>(SendMessageW(list_, LVM_GETITEMCOUNT, 0, 0)); }

  std::string Text(int row, int column) const {
    if (!memory_) return "<no memory in the list's process>";
    // An address in the other process: it is passed to the API calls and never dereferenced here.
    auto* remoteText = reinterpret_cast<wchar_t*>(static_cast<char*>(memory_) + sizeof(LVITEMW));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = remoteText;
    item.cchTextMax = kChars;
    // The structure is copied with this process's layout, so the test and the program must have
    // the same pointer size.
    WriteProcessMemory(process_, memory_, &item, sizeof(item), nullptr);
    // The list writes the text into its own memory and returns the length without the terminator.
    // Exactly that many characters are then read back.
    const auto length = SendMessageW(list_, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(memory_));
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    if (length > 0) ReadProcessMemory(process_, remoteText, text.data(), text.size() * sizeof(wchar_t), nullptr);
    return Utf8(text);
  }

  // Each row as "name|text|type|address", a "-" in front when unchecked.
  Lines Rows(int first, int count) const {
    Lines rows;
    // Stops at the list's end, so a count that is too large gives fewer rows and no invented ones.
    for (int row = first; row < first + count && row < Rows(); ++row) {
      rows.push_back(std::string(IsChecked(row) ? "" : "-") + Text(row, 0) + "|" + Text(row, 1) + "|" +
                     Text(row, 2) + "|" + Text(row, 3));
    }
    return rows;
  }
  Lines AllRows() const { return Rows(0, Rows()); }

  bool IsChecked(int row) const {
    const auto state = SendMessageW(list_, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK);
    // In a list view with check boxes, state image 1 is unchecked and 2 is checked. The state
    // comes back as the message's result, so no remote memory is needed.
    return (state & LVIS_STATEIMAGEMASK) == INDEXTOSTATEIMAGEMASK(2);
  }

 private:
  static constexpr int kChars = 1024;
  static constexpr SIZE_T kBytes = sizeof(LVITEMW) + kChars * sizeof(wchar_t);
  HWND list_;
  HANDLE process_ = nullptr;
  void* memory_ = nullptr;
};

HWND LinkControlOf(HWND window, LinkControl id) { return GetDlgItem(window, static_cast<int>(id)); }

class LinkChoice : public ::testing::Test {
 protected:
  // Registered once for the suite, while each test gets its own folder and log.
  static void SetUpTestSuite() { CallComponentServer(LH_COMPONENT_SERVER, "DllRegisterServer"); }
  void SetUp() override {
    log_ = folder_.File("components.log");
    SetEnvironmentVariableA("LH_COMPONENT_LOG", log_.c_str());  // linkhaul.exe inherits it
  }
  void TearDown() override { SetEnvironmentVariableA("LH_COMPONENT_LOG", nullptr); }

  // Writes the page as well as building the command line, so it has to run before the program
  // starts. The path is quoted because the file name contains a space.
  std::string Arguments(const std::string& page) {
    folder_.Write("cache page.htm", page);
    return std::string(kChoicePage) + " \"" + folder_.File("cache page.htm") + "\"";
  }

  ProgramFolder folder_;
  std::string log_;
};

TEST_F(LinkChoice, TheListShowsFiltersAndHandsOverTheCheckedRows) {
  OptionsWindow options(
      folder_,
      Arguments("<a href='alpha.zip'>&nbsp;Alpha&nbsp;</a> <a href='http://other/Beta%20%CE%A9.pdf'>Beta</a>\n"
                "<a href='sub/gamma.zip'>Gamma</a> <a href='logo.gif'>Logo</a>\n"
                "<a href='mirror/delta.zip?x=1'>Delta</a> <a href='epsilon.ZIP'>Epsilon</a>"),
      kChoiceSettings);
  ASSERT_TRUE(options.window);
  const HWND count = LinkControlOf(options.window, LinkControl::lblCount);
  const RemoteList list(LinkControlOf(options.window, LinkControl::lstLinks));
  // The label tells when the list is filled. Of the six links, logo.gif falls to the ignore list,
  // leaving five.
  ASSERT_TRUE(WaitUntil([&] { return TextOf(count) == "5 of 6 links"; })) << TextOf(count);
  // Names are decoded and lose the query, types are in lower case, and addresses stay as resolved:
  // %CE%A9 shows as Ω in the name only. The non-breaking spaces around Alpha are trimmed.
  EXPECT_EQ(list.AllRows(), (Lines{"alpha.zip|Alpha|zip|http://site/dir/alpha.zip",
                                   "Beta Ω.pdf|Beta|pdf|http://other/Beta%20%CE%A9.pdf",
                                   "gamma.zip|Gamma|zip|http://site/dir/sub/gamma.zip",
                                   "delta.zip|Delta|zip|http://site/dir/mirror/delta.zip?x=1",
                                   "epsilon.ZIP|Epsilon|zip|http://site/dir/epsilon.ZIP"}));

  // The filter works on the rows as typed, over the links read once.
  ASSERT_TRUE(options.ClickSearchBox());
  TypeCharacters("zip");
  // Only Beta drops out. Epsilon stays although its extension is in capitals, so rows 0 to 3 are
  // alpha, gamma, delta and epsilon.
  ASSERT_TRUE(WaitUntil([&] { return TextOf(count) == "4 of 6 links"; })) << TextOf(count);
  EXPECT_EQ(list.Rows(), 4);
  // The picture for the README, once the window has painted what it now holds.
  RedrawWindow(options.window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  SaveScreenshot(options.window, LH_SCREENSHOT_PATH);

  // Nothing checked: said so, and the window stays for another choice.
  PostMessageW(options.window, WM_COMMAND, static_cast<WPARAM>(CheckCommand::None), 0);
  // A posted command is handled some time later, hence the wait. Rows 0 and 3 are the first and
  // last of the four.
  ASSERT_TRUE(WaitUntil([&] { return !list.IsChecked(0) && !list.IsChecked(3); }));
  options.Click(options[Control::ContinueButton]);
  EXPECT_EQ(AnswerMessageBox(*options.program).Text,
            "No link is checked: check the links to hand over, or choose Exit.");
  EXPECT_TRUE(IsWindowVisible(options.window));
  PostMessageW(options.window, WM_COMMAND, static_cast<WPARAM>(CheckCommand::All), 0);
  ASSERT_TRUE(WaitUntil([&] { return list.IsChecked(0) && list.IsChecked(3); }));

  // From the search box Shift+Tab goes back round to the list: Space
  // unchecks the first row, Delete the third.
  ASSERT_TRUE(options.ClickSearchBox());
  {
    // The inner block limits Shift to the Tab press. Held any longer, it would turn the arrow keys
    // below into a range selection.
    HeldKey shift(VK_SHIFT);
    Tap(VK_TAB);
  }
  // Until the list has the focus, Space would be typed into the search box and change the filter.
  ASSERT_TRUE(WaitUntil([&] { return options.program->Focus() == list.Handle(); }));
  // Home fixes the starting row at 0, so the two Down presses below end on row 2, delta.
  Tap(VK_HOME);
  Tap(VK_SPACE);
  ASSERT_TRUE(WaitUntil([&] { return !list.IsChecked(0); }));
  Tap(VK_DOWN);
  Tap(VK_DOWN);
  Tap(VK_DELETE);
  ASSERT_TRUE(WaitUntil([&] { return !list.IsChecked(2); }));
  // Delete only unchecks: all four rows are still listed, two of them now marked with "-".
  EXPECT_EQ(list.AllRows(), (Lines{"-alpha.zip|Alpha|zip|http://site/dir/alpha.zip",
                                   "gamma.zip|Gamma|zip|http://site/dir/sub/gamma.zip",
                                   "-delta.zip|Delta|zip|http://site/dir/mirror/delta.zip?x=1",
                                   "epsilon.ZIP|Epsilon|zip|http://site/dir/epsilon.ZIP"}));

  options.Click(options[Control::ContinueButton]);
  ASSERT_TRUE(options.program->WaitForExit());
  // Two links remain, so they go over as a list, in the order shown. A single one would use
  // LinkProtocol.
  EXPECT_EQ(
      ReadLines(log_),
      AsLogged(ListProtocol("HiDownload", kChoicePage,
                            {{"http://site/dir/sub/gamma.zip", "Gamma"}, {"http://site/dir/epsilon.ZIP", "Epsilon"}})));
  // The window's place and columns are kept with the other settings.
  const std::string settings = folder_.Read("linkhaul.ini");
  // rfind from position 0 matches only at the start, so this proves the old settings still lead
  // the file and the new lines follow.
  EXPECT_EQ(settings.rfind(kChoiceSettings, 0), 0u) << settings;
  EXPECT_NE(settings.find("\r\nOptionsWindow="), std::string::npos) << settings;
  // The settings named no columns and nobody dragged one, so these are the widths the window
  // opened with.
  EXPECT_NE(settings.find("\r\nListColumns=150,150,45,220\r\n"), std::string::npos) << settings;
}

TEST_F(LinkChoice, TheWindowComesBackWhereItWasLeft) {
  // The four window numbers are left, top, width and height, as the checks below show: right minus
  // left must give 500.
  const std::string settings =
      std::string(kChoiceSettings) + "OptionsWindow=40,30,500,420\r\nListColumns=90,80,30,200\r\n";
  OptionsWindow options(folder_, Arguments("<a href=a.zip>A</a>"), settings);
  ASSERT_TRUE(options.window);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(LinkControlOf(options.window, LinkControl::lblCount)) == "1 of 1 link"; }));
  RECT rect{};
  GetWindowRect(options.window, &rect);
  EXPECT_EQ(rect.left, 40);
  EXPECT_EQ(rect.top, 30);
  EXPECT_EQ(rect.right - rect.left, 500);
  EXPECT_EQ(rect.bottom - rect.top, 420);
  const HWND list = LinkControlOf(options.window, LinkControl::lstLinks);
  // Columns count from 0, so index 1 is the second saved width, 80.
  EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 80);
  // The list fills the window below the classic controls, whatever its size.
  RECT client{};
  GetClientRect(options.window, &client);
  const RECT listRect = RectInParent(list);
  EXPECT_EQ(listRect.top, 248);
  // The bottom and right edges are measured from the client area and follow the window's size. The
  // top is fixed at 248.
  EXPECT_EQ(listRect.bottom, client.bottom - 8);
  EXPECT_EQ(listRect.right, client.right - 8);
}

// A link handed over alone (the link command) shows that one link.
TEST_F(LinkChoice, ALinkCommandShowsItsOneLink) {
  // The second argument is an address here, not a cached file, so there is no link text and the
  // second field of the row is empty.
  OptionsWindow options(folder_, std::string(kChoicePage) + " http://files.example/get/setup%201.exe", kChoiceSettings);
  ASSERT_TRUE(options.window);
  const RemoteList list(LinkControlOf(options.window, LinkControl::lstLinks));
  ASSERT_TRUE(WaitUntil([&] { return list.Rows() == 1; }));
  EXPECT_EQ(list.AllRows(), (Lines{"setup 1.exe||exe|http://files.example/get/setup%201.exe"}));
  options.Click(options[Control::ContinueButton]);
  ASSERT_TRUE(options.program->WaitForExit());
  EXPECT_EQ(ReadLines(log_),
            AsLogged(LinkProtocol("HiDownload", kChoicePage, "http://files.example/get/setup%201.exe", "")));
}

// A page of 20,000 links opens the window with all of them listed.
TEST_F(LinkChoice, AHugePageOpensWithEveryLinkListed) {
  std::string page;
  // Names run from f0.zip to f19999.zip, so the last row can be predicted.
  for (int i = 0; i < 20000; ++i) page += "<a href='f" + std::to_string(i) + ".zip'>File " + std::to_string(i) + "</a>\n";
  OptionsWindow options(folder_, Arguments(page), kChoiceSettings);
  ASSERT_TRUE(options.window);
  const HWND count = LinkControlOf(options.window, LinkControl::lblCount);
  ASSERT_TRUE(WaitUntil([&] { return TextOf(count) == "20,000 of 20,000 links"; })) << TextOf(count);
  const RemoteList list(LinkControlOf(options.window, LinkControl::lstLinks));
  // Reads the last row only. Each row takes several messages to the other process, which would add
  // up over 20,000 rows.
  EXPECT_EQ(list.Rows(19999, 1), (Lines{"f19999.zip|File 19999|zip|http://site/dir/f19999.zip"}));
}

}  // namespace
}  // namespace linkhaul::test
