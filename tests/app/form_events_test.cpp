// The options window's control events.
#include <gtest/gtest.h>

#include "app/key_trace.h"
#include "fake_form.h"

namespace linkhaul::test {
namespace {

// A form waiting for the user: Shift opened the options window.
struct WaitingForm : FormFixture {
  // Load comes first, then the key, then the one tick that notices it. With no key pressed, a few
  // more ticks would start the run unasked and the form would no longer be waiting.
  WaitingForm() {
    form->Load();
    Key(kKeyLeftShift);
    form->TimerTick();
  }
};

TEST(FormEvents, CheckingByExtensionSelectsAscending) {
  // The three states the direction boxes can be in before the click: neither, descending,
  // ascending. Each has to end as ascending.
  const struct {
    bool ascend, descend;
  } before[] = {{false, false}, {false, true}, {true, false}};
  for (const auto& b : before) {
    WaitingForm f;
    f.view.ascend = b.ascend;
    f.view.descend = b.descend;
    f.view.extension = true;
    f.form->ExtensionClicked();
    EXPECT_TRUE(f.view.ascend);
    EXPECT_FALSE(f.view.descend);
  }
}

TEST(FormEvents, UncheckingByExtensionKeepsTheDirection) {
  WaitingForm f;
  f.view.descend = true;
  // The box is set before the handler is called because the handler acts on the new state. Off
  // means the direction stays as it was.
  f.view.extension = false;
  f.form->ExtensionClicked();
  EXPECT_TRUE(f.view.descend);
  EXPECT_FALSE(f.view.ascend);
}

TEST(FormEvents, FrameDoubleClickClearsDirectionOnlyWithoutByExtension) {
  WaitingForm unchecked;
  unchecked.view.descend = true;
  unchecked.form->FrameDoubleClicked();
  EXPECT_FALSE(unchecked.view.descend || unchecked.view.ascend);
  EXPECT_TRUE(unchecked.view.searchFocused);

  WaitingForm checked;
  // Descending survives here because it still has a sort to apply to. The focus moves to the
  // search box in both cases.
  checked.view.extension = checked.view.descend = true;
  checked.form->FrameDoubleClicked();
  EXPECT_TRUE(checked.view.descend);
  EXPECT_TRUE(checked.view.searchFocused);
}

TEST(FormEvents, ContinueRunsWithTheSearchFilterAndSortChoices) {
  WaitingForm f;
  // The fixture lists no page links, so Continue takes the capture path and the choices arrive in
  // capturedOptions. The text goes through whole, not split at the semicolon.
  f.view.searchText = "zip;tar gz";
  f.view.ascend = true;
  f.form->ContinueClicked();
  EXPECT_EQ(f.form->SearchFilter, "zip;tar gz");
  EXPECT_EQ(f.capturedOptions.Filter.SearchFilter, "zip;tar gz");
  EXPECT_TRUE(f.capturedOptions.SortAscending);
  EXPECT_EQ(f.captures, 1);
  EXPECT_EQ(f.view.closeCount, 1);
}

TEST(FormEvents, OnlyEnterReleasedInTheSearchBoxRuns) {
  WaitingForm f;
  f.view.searchText = "";
  f.form->SearchKeyUp(9);
  f.form->SearchKeyUp(65);
  EXPECT_EQ(f.captures, 0);
  // An empty search box does not stop Enter: the run starts with an empty filter.
  f.form->SearchKeyUp(13);
  EXPECT_EQ(f.captures, 1);
  EXPECT_EQ(f.capturedOptions.Filter.SearchFilter, "");
}

TEST(FormEvents, ExitAndCloseBoxEndWithoutSavingOrCapturing) {
  WaitingForm viaExit;
  viaExit.form->ExitClicked();
  viaExit.form->Closing();  // the close that follows is not started again
  EXPECT_EQ(viaExit.view.closeCount, 1);
  EXPECT_TRUE(viaExit.view.managers.empty());
  EXPECT_FALSE(viaExit.Ran());

  WaitingForm viaCloseBox;
  // With no Exit before it, Closing itself has to start the one close.
  viaCloseBox.form->Closing();
  EXPECT_EQ(viaCloseBox.view.closeCount, 1);
  EXPECT_FALSE(viaCloseBox.Ran());
  EXPECT_EQ(viaCloseBox.captures, 0);
}

TEST(FormEvents, FailedRunFromTheWindowIsReported) {
  WaitingForm f;
  f.captureError = "Free Download Manager: method 6 failed (0x80004005).";
  f.form->ContinueClicked();
  EXPECT_EQ(f.messages, std::vector<std::string>{"Linkhaul|Free Download Manager: method 6 failed (0x80004005)."});
  // A failed run closes the window too, and Failed() keeps the outcome after the message.
  EXPECT_EQ(f.view.closeCount, 1);
  EXPECT_TRUE(f.form->Failed());
}

}  // namespace
}  // namespace linkhaul::test
