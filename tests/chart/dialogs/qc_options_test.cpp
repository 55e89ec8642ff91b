// The quality-control chart options: what they open with, what clicks and
// typing keep consistent, what they store, and how they look.
#include <gtest/gtest.h>

#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/qc_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "chart/kinds/2d/qc_calc.h"
#include "platform/menus/menus.h"
#include "tests/chart/dialogs/option_dialog_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

// Opens the quality-control options on a selected chart, works the items through their own click
// and key-up procedures and compares the stored options and general flags afterwards. A test
// usually reads the options, changes a few flags, stores them and only then calls OpenIt, because
// the dialog takes its state from the stored record. The helpers for checking boxes and reading
// items come from the base fixture.
struct QCDialogs : chartdialogs::OptionDialogFixture {
  void TearDown() override {
    CloseIt();
    ChartDialogs::TearDown();
  }
  // The dialog's own disposal needs the item list, so it comes before the closing. With no dialog
  // open this does nothing, which lets OpenIt and TearDown call it freely.
  void CloseIt() {
    if (!dialog) return;
    DisposeQCChartOptionsDialog(items);
    CloseADialog(dialog);
    dialog = 0;
  }
  // BeginQCChartOptions runs before the dialog is opened and filled. An earlier dialog is closed
  // first, so a test can store other options and open again.
  bool OpenIt() {
    CloseIt();
    gl_currentLevel = 0;
    BeginQCChartOptions(window, 0);
    dialog = Open(kQCDialogId, &items);
    return InitQCChartOptionsDialog(items) == 1;
  }
  // A failed read is reported but still returns a record, zeroed before the read, so the calling
  // test goes on.
  static QCOptions Options() {
    QCOptions o{};
    EXPECT_LE(GetFormat(kQCOptionsItem, 0, 0, &o, sizeof o), 0);
    return o;
  }
  // A failing ASSERT here ends Store alone; the calling test records the failure and continues.
  static void Store(const QCOptions& o) { ASSERT_LE(SetFormat(kQCOptionsItem, 0, 0, &o, sizeof o), 0); }
  // Calls the item's click procedure directly, with null as its third argument, and sets no value
  // itself.
  void Click(int16_t item) {
    DialogItem* it = ItemOf(items, item);
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
};

TEST_F(QCDialogs, TheOptionsCommandOpensThisDialogForEveryQualityControlKind) {
  for (ChartKind kind : {kQCXBarKind, kQCRSKind, kQCPKind, kQCUCKind})
    EXPECT_EQ(OptionsDialogFor(kind), QCChartOptionsDialog) << StoredChartKind(kind);
}

TEST_F(QCDialogs, TheCentreLineOffKeepsItsAboveZeroFlag) {
  SelectedChart(kQCRSKind);
  QCOptions o = Options();
  // Both flags are set beforehand, so the save has to clear one of them and leave the other.
  o.line[kQCCentre].flags |= kQCLineShown | kQCLineAboveZero;
  Store(o);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(On(kQOCentre), 1);
  Check(kQOCentre, 0);
  ASSERT_EQ(SaveQCChartOptionsDialog(items, 1, Handle()), 1);
  // Masking the pair and comparing it with one flag checks both at once: shown is gone, above zero
  // is still there.
  EXPECT_EQ(Options().line[kQCCentre].flags & (kQCLineShown | kQCLineAboveZero), kQCLineAboveZero);
}

TEST_F(QCDialogs, TypingAValuePlacesThePairByValuesAndSavesThem) {
  SelectedChart(kQCRSKind);
  QCOptions o = Options();
  // A computed line opens the pair as placed by multiple, the state that typing must change.
  o.line[kQCUpperControl].flags |= kQCLineShown | kQCLineComputed;
  Store(o);
  ASSERT_TRUE(OpenIt());
  ASSERT_EQ(On(kQOOuter), 1);
  ASSERT_EQ(On(kQOOuterByMultiple), 1);
  double v = 42;
  SetCounterValue(items, kQOOuterUpper, &v);
  // Setting the counter does not count as typing; the key-up procedure is what moves the choice
  // from multiple to values.
  reinterpret_cast<ItemKeyUpProc>(procs::Lookup(ItemOf(items, kQOOuterUpper)->keyUpProc))(items, kQOOuterUpper);
  EXPECT_EQ(On(kQOOuterByValue), 1);
  EXPECT_EQ(On(kQOOuterByMultiple), 0);
  ASSERT_EQ(SaveQCChartOptionsDialog(items, 1, Handle()), 1);
  const QCOptions saved = Options();
  EXPECT_FALSE(saved.line[kQCUpperControl].flags & kQCLineComputed);
  // The limits are a pair: the lower one stops being computed as well, though only the upper value
  // was typed.
  EXPECT_FALSE(saved.line[kQCLowerControl].flags & kQCLineComputed);
  EXPECT_EQ(saved.line[kQCUpperControl].value.get(), 42);
}

TEST_F(QCDialogs, ANegativeLowerValueShowsZeroUnlessNegativesAreAllowed) {
  SelectedChart(kQCRSKind);
  QCOptions o = Options();
  // The stored value stays -3 throughout; the flag decides whether the dialog shows it as 0 or as
  // -3.
  o.line[kQCLowerControl].value.set(-3);
  o.flags &= ~kQCAllowZero;
  Store(o);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(Value(kQOOuterLower), 0);
  o.flags |= kQCAllowZero;
  Store(o);
  ASSERT_TRUE(OpenIt());
  EXPECT_EQ(Value(kQOOuterLower), -3);
}

TEST_F(QCDialogs, APChartWithoutValueLabelsOffersItsFirstStatisticOnly) {
  SelectedChart(kQCPKind);
  QCOptions o = Options();
  // Without values in the labels the second statistic stays in the menu but is dimmed, so the
  // count is still 2 and the first entry is the one chosen.
  o.flags &= ~kQCValuesInLabels;
  Store(o);
  ASSERT_TRUE(OpenIt());
  MenuRef menu = menus::GetMenuHandle(kQCStatisticMenu);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menus::CountMenuItems(menu), 2);
  EXPECT_TRUE(menus::IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, 2));
  EXPECT_EQ(On(kQOStatistic), 1);
  ASSERT_EQ(SaveQCChartOptionsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Options().flags & kQCSecondVariant);  // a P chart's first entry is the proportion
}

TEST_F(QCDialogs, TheLegendChoiceShowsTheLegendAndSymbolsFollowTheirBox) {
  SelectedChart(kQCRSKind);
  ASSERT_TRUE(OpenIt());
  Click(kQOLegend);
  EXPECT_TRUE(Disabled(kQOLineValues));
  Check(kQOSymbols, 0);
  ASSERT_EQ(SaveQCChartOptionsDialog(items, 1, Handle()), 1);
  // The legend and symbol flags are negative ones: choosing the legend clears kGFNoLegend, while
  // unchecking the symbols sets kGFNoSymbols.
  EXPECT_FALSE(Flags() & kGFNoLegend);
  EXPECT_TRUE(Flags() & kGFNoSymbols);
  ASSERT_TRUE(OpenIt());
  Click(kQONoLabels);
  ASSERT_EQ(SaveQCChartOptionsDialog(items, 1, Handle()), 1);
  EXPECT_TRUE(Flags() & kGFNoLegend);
}

// Turning control limits off dims their fields: the focus leaves them for
// the warning limits' field, the first one still usable.
TEST_F(QCDialogs, TurningControlLimitsOffTakesTheFocusToAFieldStillUsable) {
  SelectedChart(kQCRSKind);
  QCOptions o = Options();
  // Both pairs are shown and computed, so each has a usable multiple field and the focus has
  // somewhere to go.
  o.line[kQCUpperControl].flags |= kQCLineShown | kQCLineComputed;
  o.line[kQCUpperWarning].flags |= kQCLineShown | kQCLineComputed;
  Store(o);
  ASSERT_TRUE(OpenIt());
  ASSERT_EQ(On(kQOOuter), 1);
  ASSERT_EQ(On(kQOInner), 1);
  SelectTextItem(items, kQOOuterMultiple, true);
  // Makes sure the focus really starts in the field about to be dimmed; otherwise the check at the
  // end could pass without any move.
  ASSERT_EQ(ctl::GetKeyboardFocus(dialog), ItemOf(items, kQOOuterMultiple)->control);
  Check(kQOOuter, 0);
  // The unary plus makes a temporary of the control's value, so the comparison binds to that and
  // not to the field inside the item.
  EXPECT_EQ(ctl::GetKeyboardFocus(dialog), +ItemOf(items, kQOInnerMultiple)->control);
}

TEST_F(QCDialogs, TheDialogLooksRight) {
  SelectedChart(kQCRSKind);
  ASSERT_TRUE(OpenIt());
  ExpectDialogLike(dialog, "qc_options");
}

}  // namespace
