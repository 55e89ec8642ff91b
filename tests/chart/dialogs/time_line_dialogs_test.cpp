// The time-line options and event-tick dialogs: what they open with, what
// OK stores, how their counters take typing and arrows, the side pop-up,
// and how they look.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_dialog_entries.h"
#include "chart/dialogs/time_line_dialogs.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/install_special_kinds.h"
#include "chart/kinds/special/time_line_records.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

using chartdialogs::ChartDialogs;

// Drives the event-tick and time-line options dialogs against a selected time-line chart, mostly
// without an event loop: a test opens a dialog, changes its items, calls the save procedure itself
// and reads the stored record back. The stored options in the format list are what the tests and
// both dialogs share, so flags have to be set before a dialog is opened. Tests that go through
// Answer script the clicks and keys and let the dialog run itself. A nonzero dialog handle tells
// TearDown that a window is still open, and tests that close their last one set it to 0.
struct TimeLineDialogs : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    InstallSpecialChartKinds();
    SelectedChart(kTimeLineKind);
    gl_currentLevel = 0;
  }
  // Undoes SetUp in reverse: the open dialog goes first, while the special kinds and the base
  // fixture's page still exist.
  void TearDown() override {
    if (dialog) {
      DisposeEventTickDialog(items);
      CloseADialog(dialog);
    }
    RemoveSpecialChartKinds();
    ChartDialogs::TearDown();
  }
  bool OpenEventTicks() {
    dialog = Open(kEventTickDialogId, &items);
    return InitEventTickDialog(items) == 1;
  }
  bool OpenOptions() {
    dialog = Open(kTimeLineOptionsDialog, &items);
    return InitTimeLineOptionsDialog(items) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  // Builds a length-prefixed string, so the text may have at most 127 bytes, then calls the adjust
  // procedure directly because no event loop is running to do it after the typing.
  void TypeInto(int16_t item, const std::string& text) const {
    unsigned char p[128];
    p[0] = uint8_t(text.size());
    std::memcpy(p + 1, text.data(), text.size());
    SetNewText(items, item, p);
    EventTickLengthTextAdjust(items, item);
  }
  static TimeLineOptions Options() {
    TimeLineOptions o{};
    GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
    return o;
  }
  // Reads the whole record and writes it back with new flags, so the three lengths keep their
  // stored values.
  static void SetFlags(uint32_t flags) {
    TimeLineOptions o = Options();
    o.flags = flags;
    SetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(TimeLineDialogs, LengthCountersTakeZeroToFiftyTypedOrStepped) {
  ASSERT_TRUE(OpenEventTicks());
  EXPECT_EQ(Value(kETNear), 6);
  EXPECT_EQ(Value(kETMid), 12);
  EXPECT_EQ(Value(kETFar), 6);
  struct Case {
    const char* typed;
    double shown;
  };
  // The order matters, since the counter carries over from case to case: "twelve" is no number and
  // leaves the 50 that "70" was cut down to.
  const Case cases[] = {{"40", 40}, {"-3", 0}, {"70", 50}, {"twelve", 50}, {"7", 7}};
  for (const Case& c : cases) {
    TypeInto(kETNear, c.typed);
    EXPECT_EQ(Value(kETNear), c.shown) << c.typed;
  }
  TypeInto(kETNear, "40");
  IncrementEventTickLengthCounter(items, kETNear, 1);
  EXPECT_EQ(Value(kETNear), 41) << "the arrows keep the typed limit";
  TypeInto(kETNear, "50");
  // At either end of the range the arrow stays put: 50 does not become 51, and below 0 does not
  // become -1.
  IncrementEventTickLengthCounter(items, kETNear, 1);
  EXPECT_EQ(Value(kETNear), 50);
  TypeInto(kETNear, "0");
  IncrementEventTickLengthCounter(items, kETNear, -1);
  EXPECT_EQ(Value(kETNear), 0);
}

TEST_F(TimeLineDialogs, OKStoresTheLengthsInPointsAndTheSide) {
  ASSERT_TRUE(OpenEventTicks());
  EXPECT_EQ(ItemValueOf(items, kETSide), 1) << "inside by default";
  TypeInto(kETNear, "9");
  TypeInto(kETMid, "20");
  TypeInto(kETFar, "3");
  SetItemValue(items, kETSide, 2);
  ASSERT_EQ(SaveEventTickDialog(items, 1, Handle()), 1);
  const TimeLineOptions o = Options();
  // Lengths are stored in 256ths of a point, so the 9 typed becomes 2304.
  EXPECT_EQ(o.nearLength, 9 * 256);
  EXPECT_EQ(o.midLength, 20 * 256);
  EXPECT_EQ(o.farLength, 3 * 256);
  EXPECT_FALSE(o.flags & kTLInside);
}

TEST_F(TimeLineDialogs, TheSidePopupIsOffWhileLabelsArePlacedByHand) {
  // The flag for the current, horizontal direction is left out here; the one kept for the vertical
  // direction does not enable the pop-up.
  SetFlags(kTLInside | kTLAutoWhenVertical);
  ASSERT_TRUE(OpenEventTicks());
  EXPECT_TRUE(ItemIsOff(items, kETSide));
}

TEST_F(TimeLineDialogs, TheAutomaticPlacementChoiceIsKeptForEachDirection) {
  ASSERT_TRUE(OpenOptions());
  EXPECT_EQ(ItemValueOf(items, kTLAutoPlace), 1);
  EXPECT_EQ(ItemValueOf(items, kTLVertical), 0);
  // Placement off for the horizontal axis.
  SetItemValue(items, kTLAutoPlace, 0);
  ASSERT_EQ(SaveTimeLineOptionsDialog(items, 1, Handle()), 1);
  // Just the bit for the direction in use is cleared. The choice remembered for the vertical
  // direction stays set and is what the second half of the test relies on.
  EXPECT_EQ(Options().flags & 0xF, uint32_t(kTLInside | kTLAutoWhenVertical));
  CloseADialog(dialog);
  // Opened again and turned vertical: the box shows the vertical choice.
  ASSERT_TRUE(OpenOptions());
  EXPECT_EQ(ItemValueOf(items, kTLAutoPlace), 0);
  // The dialog opened by hand is closed inside the callback, before the real command opens its
  // own; zeroing the handle keeps TearDown from closing it again.
  Answer({Click(kTLVertical), PressReturn()}, [&] {
    CloseADialog(dialog);
    dialog = 0;
    EXPECT_EQ(TimeLineOptionsDialog(0, window), 1);
  });
  EXPECT_TRUE(theGeneral.flags & kGeneralAxesSwitched);
  EXPECT_EQ(Options().flags & 0xF, uint32_t(kTLAutoPlacement | kTLInside | kTLAutoWhenVertical))
      << "the vertical choice (on) came back";
}

TEST_F(TimeLineDialogs, EventTicksStartWithNothingChangedAndCancelChangesNothing) {
  gl_thingsHaveChanged = 1;
  const std::vector<uint8_t> before = FormatBytes();
  // Escape answers 0, and the typed 30 must not reach the format list, which is compared byte for
  // byte.
  Answer({Type(kETNear, "30"), PressEscape()}, [&] { EXPECT_EQ(EventTickDialog(0, window), 0); });
  EXPECT_EQ(FormatBytes(), before);
}

TEST_F(TimeLineDialogs, ADoubleClickOnAnEventTickOpensItsDialog) {
  const ChartDialogRequest request{kEventTickDialog, 0, 0};
  // Goes in through the general request entry instead of calling the dialog, so the route from the
  // request's dialog id is tested along with the save.
  Answer({Type(kETFar, "12"), PressReturn()}, [&] { EXPECT_EQ(OpenChartDialog(window, &request), 1); });
  EXPECT_EQ(Options().farLength, 12 * 256);
}

TEST_F(TimeLineDialogs, BothDialogsLookRight) {
  ASSERT_TRUE(OpenEventTicks());
  TypeInto(kETMid, "30");
  ExpectDialogLike(dialog, "event_tick_dialog");
  DisposeEventTickDialog(items);
  CloseADialog(dialog);
  ASSERT_TRUE(OpenOptions());
  ExpectDialogLike(dialog, "time_line_options_dialog");
  CloseADialog(dialog);
  dialog = 0;
}

}  // namespace
