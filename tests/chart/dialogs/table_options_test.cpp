// The table options dialog: counters over rows and columns that disagree
// left blank,
// a gutter applied to every row, and the transpose check.
#include <gtest/gtest.h>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_dispatch.h"
#include "chart/dialogs/table_options_dialog.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/install_table_kinds.h"
#include "chart/kinds/table-org/table_formats.h"
#include "chart/objects/chart_element.h"
#include "drawing/elements/tool_to_class.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "text/elements/text_class.h"
#include "platform/memory/procs.h"
#include "text/styled_text.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

using chartdialogs::ChartDialogs;

// Each test builds a table chart, opens the options dialog on it, calls the dialog's own init,
// click and save routines directly, and reads the result back from the format list. A test must
// call MakeTable before OpenDialog, because the dialog is filled from the chart that MakeTable
// makes current.
struct TableOptionsTest : ChartDialogs {
  void SetUp() override {
    ChartDialogs::SetUp();
    TXInit();
    MakeUtilityTX();
    InstallTextElementClasses();
    InstallTableChartKinds();
    gl_currentLevel = 0;
  }
  void TearDown() override {
    // The dialog goes first, while the table kinds and the text engine are still installed. It is
    // 0 when a test stopped before opening one.
    if (dialog) CloseADialog(dialog);
    // OpenDialog leaves doCaching at 0, so it is put back here or later tests would run with it
    // off.
    doCaching = 1;
    RemoveTableChartKinds();
    ChartDialogs::TearDown();
    SetKindClass(kKindText, 0);
    SetKindClass(49, 0);
    TXShutdown();
  }
  // The last step makes the new chart's formats the current ones. GetFormat and SetFormat name no
  // chart, so the helpers and the tests depend on it.
  bool MakeTable() {
    FillSheet(3, 4);
    if (MakeChart(kTable2Kind) != 1) return false;
    int16_t n = -1;
    if (!ChartElement(chartId, &n)) return false;
    SelectChart(window, PageTable(), n);
    return SetFormatGlobals(chartId) == 0;
  }
  // A second call overwrites dialog and items, so the earlier dialog must be closed first;
  // TearDown closes only the latest.
  bool OpenDialog() {
    doCaching = 0;
    dialog = Open(kTableOptionsDialog, &items);
    return InitTable2OptionsDialog(items) == 1;
  }
  double Value(int16_t item) const {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  static Table2Options Options() {
    Table2Options o{};
    GetFormat(kTableOptions, 0, 0, &o, sizeof o);
    return o;
  }
  static Table2Size Row(int16_t n) {
    Table2Size s{};
    GetFormat(kTableRow, n, 0, &s, sizeof s);
    return s;
  }
  // Runs the item's click routine with no click parameters, so it suits items such as buttons. The
  // item must exist and have a clickProc.
  void Click(int16_t item) {
    DialogItem* it = ItemOf(items, item);
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
  }
  WindowRef dialog = 0;
  DialogItemListH items;
};

TEST_F(TableOptionsTest, ColumnsOfDifferingWidthsShowNoCommonWidth) {
  ASSERT_TRUE(MakeTable());
  Table2Size s{};
  GetFormat(kTableColumn, 1, 0, &s, sizeof s);
  // Sizes are stored in 1/256ths of the unit the counters show, so 2560 makes column 1 wider by
  // 10.
  s.size += 2560;
  SetFormat(kTableColumn, 1, 0, &s, sizeof s);
  ASSERT_TRUE(OpenDialog());
  // 1e300, the counters' blank: the field is empty and holds no number.
  double width = -1;
  EXPECT_FALSE(TypedNumber(items, kTOCellWidth, &width));
  // Applying the blank width leaves every column as it was.
  SetItemValue(items, kTOApplyWidth, 1);
  ASSERT_EQ(SaveTable2OptionsDialog(items, 1, Handle()), 1);
  Table2Size after{};
  GetFormat(kTableColumn, 1, 0, &after, sizeof after);
  // Compared with the widened size, so a save that evened out the columns would fail here.
  EXPECT_EQ(after.size, s.size);
  // Only a column was changed. The rows still agree on their top gutter, so that counter shows a
  // number: 1536 / 256 = 6.
  EXPECT_EQ(Value(kTOTopGutter), 6);
  EXPECT_EQ(OptionsDialogFor(kTable2Kind), &Table2OptionsDialog);
}

TEST_F(TableOptionsTest, ATopGutterAppliedToEveryRowMakesThemTaller) {
  ASSERT_TRUE(MakeTable());
  const int16_t rows = Options().rows;
  // Rows are numbered from 1 and the loops stop short of this count, so a count of 1 would let
  // them pass without checking anything.
  ASSERT_GT(rows, 1);
  std::vector<int32_t> before;
  for (int16_t r = 1; r < rows; r++) before.push_back(Row(r).size);
  ASSERT_TRUE(OpenDialog());
  double ten = 10;
  SetCounterValue(items, kTOTopGutter, &ten);
  // The apply check is what carries the gutter to every row, and with the heights not kept each
  // row grows by the added gutter.
  SetItemValue(items, kTOApplyTop, 1);
  SetItemValue(items, kTOKeepHeights, 0);
  ASSERT_EQ(SaveTable2OptionsDialog(items, 1, Handle()), 1);
  for (int16_t r = 1; r < rows; r++) {
    // The gutter goes from 6 to 10, so each row gains 4 * 256 = 1024. Row r's old size is at index
    // r - 1.
    EXPECT_EQ(Row(r).size, before[size_t(r - 1)] + 4 * 256) << r;
    EXPECT_EQ(Row(r).gutterBefore, 10 * 256) << r;
  }
}

TEST_F(TableOptionsTest, TransposeMarksTheChangeAndUncheckingKeepsTheMark) {
  ASSERT_TRUE(MakeTable());
  ASSERT_TRUE(OpenDialog());
  SetItemValue(items, kTOTranspose, 1);
  SetItemValue(items, kTOAutomatic, 0);
  ASSERT_EQ(SaveTable2OptionsDialog(items, 1, Handle()), 1);
  // Two bits are under test: 0x0020 follows the transpose check, and 0x0040 marks that a change
  // was made. Unchecking later clears the first and leaves 0x0040.
  EXPECT_EQ(Options().flags2 & 0x0060, 0x0060);
  // Reopening shows that the check is read back from the stored options and not left over from the
  // old items.
  CloseADialog(dialog);
  ASSERT_TRUE(OpenDialog());
  EXPECT_TRUE(ItemIsOn(items, kTOTranspose));
  SetItemValue(items, kTOTranspose, 0);
  ASSERT_EQ(SaveTable2OptionsDialog(items, 1, Handle()), 1);
  EXPECT_EQ(Options().flags2 & 0x0060, 0x0040);
}

TEST_F(TableOptionsTest, AutosizeResetsEverySizeAndAsksTheNextBuildToSize) {
  ASSERT_TRUE(MakeTable());
  ASSERT_TRUE(OpenDialog());
  double ten = 10;
  // Moves the gutter off its starting value, so that the 6 found after the click proves a reset.
  SetCounterValue(items, kTOLeftGutter, &ten);
  // No save follows: the click itself writes the sizes, gutters and flag checked below.
  Click(kTOAutosize);
  EXPECT_EQ(Value(kTOLeftGutter), 6);
  EXPECT_EQ(Value(kTOTopGutter), 6);
  for (int16_t c = 1; c < Options().columns; c++) {
    Table2Size s{};
    GetFormat(kTableColumn, c, 0, &s, sizeof s);
    EXPECT_EQ(s.size, 0) << c;
    EXPECT_EQ(s.gutterBefore, 1536) << c;
  }
  EXPECT_EQ(Row(1).size, 0);
  EXPECT_TRUE(Options().flags & kTableAutosize);
}

TEST_F(TableOptionsTest, ATypedGutterIsHeldToItsRangeAndOffersToKeepTheSizes) {
  ASSERT_TRUE(MakeTable());
  ASSERT_TRUE(OpenDialog());
  EXPECT_TRUE(ItemDisabled(items, kTOKeepHeights));
  double typed = 20000;
  SetCounterValue(items, kTOTopGutter, &typed);
  DialogItem* it = ItemOf(items, kTOTopGutter);
  // The range is applied by the key-up routine, run here by hand as if a key had been typed: 20000
  // comes down to 16383.
  reinterpret_cast<ItemKeyUpProc>(procs::Lookup(it->keyUpProc))(items, kTOTopGutter);
  EXPECT_EQ(Value(kTOTopGutter), 16383);
  EXPECT_FALSE(ItemDisabled(items, kTOKeepHeights));
  // A top gutter affects heights only, so the choice to keep widths stays disabled.
  EXPECT_TRUE(ItemDisabled(items, kTOKeepWidths));
}

// A click on a gutter's counter (its field, or an arrow, which steps it and
// then clicks it) offers to keep the sizes as typing does; a click on a
// disabled counter clears its apply check.
TEST_F(TableOptionsTest, AClickedGutterOffersToKeepTheSizesAndADisabledCounterDropsItsCheck) {
  ASSERT_TRUE(MakeTable());
  ASSERT_TRUE(OpenDialog());
  // Unlike the fixture's Click, this passes a zeroed click record. A failed ASSERT inside the
  // lambda leaves only the lambda, and the test carries on.
  auto click = [&](int16_t item) {
    DialogItem* it = ItemOf(items, item);
    ASSERT_TRUE(it && it->clickProc);
    WindowClickParams c{};
    reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, &c);
  };
  EXPECT_TRUE(ItemDisabled(items, kTOKeepHeights));
  EXPECT_TRUE(ItemDisabled(items, kTOKeepWidths));
  click(kTOBottomGutter);
  EXPECT_FALSE(ItemDisabled(items, kTOKeepHeights));
  EXPECT_TRUE(ItemDisabled(items, kTOKeepWidths));
  click(kTOLeftGutter);
  EXPECT_FALSE(ItemDisabled(items, kTOKeepWidths));

  // The check is turned on first so that its clearing can be seen.
  SetItemValue(items, kTOApplyWidth, 1);
  EnableAnItem(items, kTOCellWidth, false);
  click(kTOCellWidth);
  EXPECT_FALSE(ItemIsOn(items, kTOApplyWidth));
}

}  // namespace
