// The table options dialog (see table_options_dialog.h).
//
// A size or gutter counter whose rows or columns disagree takes 1e300, the
// counters' blank; applying a blank counter changes nothing.
// The keep-size checks start disabled unless their option is on; typing a
// gutter, or checking its apply check, makes the keep check of its
// direction available.
#include "chart/dialogs/table_options_dialog.h"

#include <cmath>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/kinds/table-org/table_formats.h"
#include "chart/kinds/table-org/table_map.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Stored through ShowError when a format write fails; the writes in this dialog that report it go
// on afterwards instead of ending the dialog.
constexpr int16_t kStoreFailed = 8;
// The value Points hands to a counter when the rows or columns disagree, so the field shows blank
// instead of one row's size.
constexpr double kDiffering = kBlankCounter;
// Stored lengths count 256 to the point: a stored 1536 is 6 points in a counter, and 6 points are
// saved as 1536.
constexpr double kLarge = 256.0;

// State shared by all the procedures below. Init fills tableData, the label positions and the
// three stc_isTable values from the chart; the click procedures and Save then rely on them. Rows
// and columns are numbered from 1 with the label row or column counted in, which is why each
// access goes through the GetRight and SetRight functions.
TableInfo tableData;
int16_t labelRow = 0, labelColumn = 0;
int16_t stc_isTableForced = 0, stc_isTableTransposed = 0, stc_isTableLinked = 0;
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

// Row 1 is the label row when there is one, and has a format item of its own. Other rows are
// shifted down by labelRow, which must therefore be 0 or 1: with a label row, row 3 is kTableRow
// item 2; without one it is item 3. Only a positive result of the format calls counts as failure.
bool GetRightRowFormat(int16_t row, Table2Size* s) {
  const int16_t err = labelRow && row == 1 ? GetTableFormat(kTableLabelRow, 0, 0, s, sizeof *s)
                                           : GetTableFormat(kTableRow, int16_t(row - labelRow), 0, s, sizeof *s);
  return err <= 0;
}
// Must map rows exactly as GetRightRowFormat does, because callers read a record, change part of
// it and write it back under the same number.
bool SetRightRowFormat(int16_t row, const Table2Size& s) {
  const int16_t err = labelRow && row == 1 ? SetTableFormat(kTableLabelRow, 0, 0, &s, sizeof s)
                                           : SetTableFormat(kTableRow, int16_t(row - labelRow), 0, &s, sizeof s);
  return err <= 0;
}
// The same mapping for columns: with a label column, column 1 is kTableLabelColumn and column 2
// becomes kTableColumn item 1.
bool GetRightColFormat(int16_t column, Table2Size* s) {
  const int16_t err = labelColumn && column == 1
                          ? GetTableFormat(kTableLabelColumn, 0, 0, s, sizeof *s)
                          : GetTableFormat(kTableColumn, int16_t(column - labelColumn), 0, s, sizeof *s);
  return err <= 0;
}
bool SetRightColFormat(int16_t column, const Table2Size& s) {
  const int16_t err = labelColumn && column == 1
                          ? SetTableFormat(kTableLabelColumn, 0, 0, &s, sizeof s)
                          : SetTableFormat(kTableColumn, int16_t(column - labelColumn), 0, &s, sizeof s);
  return err <= 0;
}

// Whether a linked table leaves this size to the user (an unlinked one
// leaves every size to the user).
bool CheckForCounterActivate(int16_t item) {
  if (!stc_isTableLinked) return true;
  // In a linked table just one of width and height is the user's: the width when the transpose
  // option and the actual orientation agree (both on or both off), the height when they differ.
  // The gutters follow the actual orientation alone, top and bottom when transposed, left and
  // right when not.
  const bool option = stc_isTableForced != 0;
  if (stc_isTableTransposed) {
    if (item == kTOCellWidth || item == kTOApplyWidth) return option;
    if (item == kTOCellHeight || item == kTOApplyHeight) return !option;
    if (item == kTOTopGutter || item == kTOBottomGutter) return true;
    if (item == kTOLeftGutter || item == kTORightGutter) return false;
    return true;
  }
  if (item == kTOCellWidth || item == kTOApplyWidth) return !option;
  if (item == kTOCellHeight || item == kTOApplyHeight) return option;
  if (item == kTOTopGutter || item == kTOBottomGutter) return false;
  if (item == kTOLeftGutter || item == kTORightGutter) return true;
  return true;
}

// Turns a stored length into points. The -1 is the mark GetLikeValuesForCounterItems leaves for
// differing values, so it is tested before dividing; otherwise it would show as a tiny negative
// size.
double Points(int32_t stored) { return stored == -1 ? kDiffering : stored / kLarge; }

// A counter of points; 1e300, for rows or columns that disagree, leaves its
// field blank.
void SetCounter(DialogItemListH items, int16_t item, double value, double maximum, double step) {
  InitPlainCounter(items, item, value, 0, maximum, step);
}

// Clears the six apply checks and disables their groups. It depends on the checks being numbered
// without a gap from kTOApplyTop to kTOApplyHeight, and on each group's number being its check
// plus 100: check 18 governs group 118. The linked state must be known before the call, since it
// decides whether the width or height check stays enabled.
void InitCounterChecks(DialogItemListH items) {
  for (int16_t i = kTOApplyTop; i <= kTOApplyHeight; i++) {
    SetItemValue(items, i, 0);
    ActivateGroup(items, int16_t(i + 100), false);
    if ((i == kTOApplyWidth || i == kTOApplyHeight) && !CheckForCounterActivate(i)) EnableAnItem(items, i, false);
  }
}

// The label check of the row or the column shows and forces the kind of
// labels that runs along it.
uint16_t LabelBitOf(int16_t item) {
  // Untransposed, the label row shows the series labels and the label column the category labels;
  // transposed, the two change places. Comparing the two truth values covers all four cases.
  const bool rowShowsCategories = stc_isTableTransposed != 0;
  return (item == kTOLabelRow) == rowShowsCategories ? kTableCategoryLabels : kTableSeriesLabels;
}

// Changes the flags only where the check differs from what is stored. A check that was on and
// stays on keeps its forced bit as it was, so labels that were shown without being forced do not
// become forced by pressing OK.
void SaveLabelCheck(DialogItemListH items, int16_t item, uint16_t* flags) {
  const uint16_t shown = LabelBitOf(item);
  const uint16_t forced = shown == kTableCategoryLabels ? kTableCategoryForced : kTableSeriesForced;
  if (!ItemIsOn(items, item)) {
    // The forced bit goes only together with labels that were shown; a forced bit found without
    // its shown bit is left alone.
    if ((*flags & shown) && (*flags & forced)) *flags &= uint16_t(~forced);
    *flags &= uint16_t(~shown);
  } else if (!(*flags & shown)) {
    *flags |= shown | forced;
  }
}

// A counter's value in large units, false when it shows no size.
bool CounterLength(DialogItemListH items, int16_t item, int32_t* out) {
  double v = 0;
  // The blank value is finite and not negative, so the tests on v would let it through to the
  // conversion; a field without a number has to be turned away by TypedNumber. The result is
  // truncated: 7.3 points become 1868, not 1869.
  if (!TypedNumber(items, item, &v) || !GetCounterValue(items, item, &v) || !std::isfinite(v) || v < 0)
    return false;
  *out = int32_t(v * kLarge);
  return true;
}

// One apply check over every row (rows) or column: the gutter or size it
// sets. Answers false when a read failed.
bool ApplyCheck(DialogItemListH items, int16_t check, int16_t counter, bool rows, int field, bool keepSize) {
  // A check that is off or disabled counts as success, as does a counter without a usable number,
  // so Save can call this for all six checks and get false only for a failed read.
  if (!ItemIsOn(items, check) || ItemDisabled(items, check)) return true;
  int32_t length = 0;
  if (!CounterLength(items, counter, &length)) return true;
  const int16_t count = rows ? tableData.options.rows : tableData.options.columns;
  // Records are changed one at a time. A failed read ends the loop with the earlier rows or
  // columns already written; a failed write is reported and the loop goes on.
  for (int16_t i = 1; i <= count; i++) {
    Table2Size s{};
    if (!(rows ? GetRightRowFormat(i, &s) : GetRightColFormat(i, &s))) return false;
    if (field == 0) {
      s.size = length;
    } else {
      // Field 0 is the size itself, 1 the gutter before and 2 the gutter after.
      int32_t& gutter = field == 1 ? s.gutterBefore : s.gutterAfter;
      // Without the keep option the row or column grows by the gutter's change, so the room
      // between the gutters stays the same: a gutter going from 1024 to 2048 takes a size of 10240
      // to 11264. This has to come before the old gutter is overwritten.
      if (!keepSize) s.size += length - gutter;
      gutter = length;
    }
    if (!(rows ? SetRightRowFormat(i, s) : SetRightColFormat(i, s))) ShowError(kStoreFailed, 0);
  }
  return true;
}

// Typing: a number beyond the counter's range is held to it; a typed top or
// bottom gutter makes "Keep row heights" available, a left or right one
// "Keep column widths".
void HoldTyped(DialogItemListH items, int16_t item, double maximum) {
  double v = 0;
  // An empty or unfinished entry is left as it is, so the user can go on typing.
  if (!TypedNumber(items, item, &v)) return;
  if (v < 0 || v > maximum) {
    double held = v < 0 ? 0 : maximum;
    SetCounterValue(items, item, &held);
  }
}
void CellSpaceAdjust(DialogItemListH items, int16_t item) { HoldTyped(items, item, 32767); }
void GutterTextAdjust(DialogItemListH items, int16_t item) {
  HoldTyped(items, item, 16383);
  // A gutter that the linked table decides does not open its keep check.
  if (!CheckForCounterActivate(item)) return;
  EnableAnItem(items, item == kTOTopGutter || item == kTOBottomGutter ? kTOKeepHeights : kTOKeepWidths, true);
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Show runs the same Save procedure as OK. The status it keeps in stc_shownStatus is what Save
  // later passes to OptionCancel.
  return OptionShow(items, SaveTable2OptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// Writes the reset sizes to the format list at once, without waiting for OK. The counters then
// show the linked sizes and default gutters, but with the apply checks cleared a following OK does
// not write those figures back.
int16_t AutoSizeButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  int32_t columns[4], rows[4];
  // Read before the loops below, which rewrite the records. Element 3 is the common linkedSize,
  // the only one used here.
  if (!GetLikeValuesForCounterItems(columns, rows)) return 1;
  InitCounterChecks(items);
  SetCounter(items, kTOCellWidth, Points(columns[3]), 32767, 6);
  SetCounter(items, kTOCellHeight, Points(rows[3]), 32767, 6);
  for (int16_t i : {kTORightGutter, kTOLeftGutter, kTOTopGutter, kTOBottomGutter})
    SetCounter(items, i, kTableDefaultGutter / kLarge, 16383, 1);
  for (int16_t c = 1; c <= tableData.options.columns; c++) {
    Table2Size s{};
    if (!GetRightColFormat(c, &s)) return 1;
    // The whole record is replaced: size 0, both gutters at the default. linkedSize is carried
    // over from the record just read, or it would be lost.
    const Table2Size fresh{0, kTableDefaultGutter, kTableDefaultGutter, s.linkedSize};
    if (!SetRightColFormat(c, fresh)) ShowError(kStoreFailed, 0);
  }
  for (int16_t r = 1; r <= tableData.options.rows; r++) {
    Table2Size s{};
    if (!GetRightRowFormat(r, &s)) return 1;
    const Table2Size fresh{0, kTableDefaultGutter, kTableDefaultGutter, s.linkedSize};
    if (!SetRightRowFormat(r, fresh)) ShowError(kStoreFailed, 0);
  }
  // A fresh copy is read and written, leaving tableData.options without the new flag. Save reads
  // the options again before changing them, so the flag survives an OK.
  Table2Options o{};
  if (ReadTableOptions(&o) > 0) return 1;
  o.flags |= kTableAutosize;
  if (SetTableFormat(kTableOptions, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  return 1;
}

// Keeps Automatic apart from the other three: checking it clears them, and checking one of them
// clears it. Both reversals and the transposition may be on together. Unchecking changes nothing
// else; if all four end up off, Save stores the same orientation flags as for Automatic.
int16_t OrientationClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  if (!ItemIsOn(items, item)) return 1;
  if (item == kTOAutomatic) {
    for (int16_t i : {kTOReverseRows, kTOReverseColumns, kTOTranspose}) SetItemValue(items, i, 0);
  } else {
    SetItemValue(items, kTOAutomatic, 0);
    if (item == kTOTranspose) SetItemValue(items, kTOLabelColumnFree, 0);
  }
  return 1;
}

// Turning an apply check on opens its counter's group and, for a gutter, the keep check of that
// direction. Turning it off closes the group but leaves the keep check available.
int16_t CheckWithCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 1;
  const bool on = ItemIsOn(items, item);
  ActivateGroup(items, int16_t(item + 100), on);
  if (on && (item == kTOApplyTop || item == kTOApplyBottom)) EnableAnItem(items, kTOKeepHeights, true);
  if (on && (item == kTOApplyLeft || item == kTOApplyRight)) EnableAnItem(items, kTOKeepWidths, true);
  return 1;
}

// The apply check of a size or gutter counter.
int16_t ApplyCheckOf(int16_t counter) {
  // Counters and checks are not numbered in the same order (counter 5 has check 22, counter 8 has
  // check 18), so they are paired by name. Other items give 0.
  switch (counter) {
    case kTOCellWidth: return kTOApplyWidth;
    case kTOCellHeight: return kTOApplyHeight;
    case kTOTopGutter: return kTOApplyTop;
    case kTOLeftGutter: return kTOApplyLeft;
    case kTOBottomGutter: return kTOApplyBottom;
    case kTORightGutter: return kTOApplyRight;
    default: return 0;
  }
}

// A click on a counter (its field or its arrows): on a disabled counter it
// clears the counter's apply check; on a top or bottom gutter it makes
// "Keep row heights" available, on a left or right one "Keep column
// widths", where the table leaves that gutter to the user.
int16_t GutterCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  const DialogItem* it = ItemOf(items, item);
  if (!it) return 1;
  if (it->flags & kItemDisabled) {
    SetItemValue(items, ApplyCheckOf(item), 0);
    return 1;
  }
  // The counter handles the click first; its answer is not used, and the keep check is opened even
  // if the value did not change.
  CounterClick(items, item, click);
  const bool rows = item == kTOTopGutter || item == kTOBottomGutter;
  const bool columns = item == kTOLeftGutter || item == kTORightGutter;
  if ((rows || columns) && CheckForCounterActivate(item)) EnableAnItem(items, rows ? kTOKeepHeights : kTOKeepWidths, true);
  return 1;
}

}  // namespace

// Reads every column and then every row through the label mapping, so Init must have set the label
// positions first. If the columns fail, the rows are not read and rowValues is left untouched.
bool GetLikeValuesForCounterItems(int32_t columnValues[4], int32_t rowValues[4]) {
  auto common = [](int16_t count, bool rows, int32_t out[4]) {
    // With no rows or columns the answers stay 0, not -1.
    for (int k = 0; k < 4; k++) out[k] = 0;
    for (int16_t i = 1; i <= count; i++) {
      Table2Size s{};
      if (!(rows ? GetRightRowFormat(i, &s) : GetRightColFormat(i, &s))) return false;
      // This order is what callers index by: 0 size, 1 gutter before, 2 gutter after, 3 linked
      // size. The first record sets each value and a later different one turns it to -1: sizes
      // 1536, 1536, 2048 give -1, and a further 1536 does not bring the value back.
      const int32_t fields[4] = {s.size, s.gutterBefore, s.gutterAfter, s.linkedSize};
      for (int k = 0; k < 4; k++)
        if (i == 1) out[k] = fields[k];
        else if (out[k] != fields[k]) out[k] = -1;
    }
    return true;
  };
  return common(tableData.columns, false, columnValues) && common(tableData.rows, true, rowValues);
}

int16_t Table2OptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  gl_currentLevel = level;
  stc_currentChartWindow = chartWindow;
  gl_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  gl_shownStatus = 0;
  gl_thingsHaveChanged = 0;
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  const OptionDialogProcs procs{InitTable2OptionsDialog, SaveTable2OptionsDialog, DisposeTable2OptionsDialog,
                                kTableOptionsDialog};
  // Turned on again below as soon as the dialog ends. A return added between the two lines would
  // leave the cache off for the rest of the program.
  doCaching = 0;
  const int16_t result =
      OptionDialogEntry(procs, level, chartWindow, 0, kind == kNoChartKind ? 0 : 90, &stc_shownStatus);
  doCaching = 1;
  return result;
}

// Loads the table's state, then installs the procedures, then sets the items. A result of 0 means
// something could not be read or stored; all these failures come before the first click procedure
// is installed.
int16_t InitTable2OptionsDialog(DialogItemListH items) {
  SetItemFlagEX(items, kTOHidden, kItemHidden, 2);
  tableData = TableInfo{};
  if (ReadTableOptions(&tableData.options) > 0) return 0;
  if (InitRowColMap(&tableData)) return 0;
  if (AreThereLabels(tableData, &labelRow, &labelColumn)) return 0;
  Table2Options& o = tableData.options;
  // Entered while either saved count is still 0. It has the row and column formats set up and then
  // records the formatted counts, so that later openings skip it.
  if (!(o.savedFormattedRows && o.savedFormattedColumns)) {
    // SetMostRowsCols finds the label positions in the shared build state. That state is reset
    // before the error is looked at, so a failure does not leave the positions behind for the next
    // build.
    TableBuild().labelRow = labelRow;
    TableBuild().labelColumn = labelColumn;
    const int16_t err = SetMostRowsCols(&tableData);
    TableBuild() = TableBuildState{};
    if (err) return 0;
    // The options are read again to pick up the stored formatted counts before they are copied and
    // written back.
    if (ReadTableOptions(&o) > 0) return 0;
    o.savedFormattedRows = o.formattedRows;
    o.savedFormattedColumns = o.formattedColumns;
    if (SetTableFormat(kTableOptions, 0, 0, &o, sizeof o) > 0) return 0;
  }
  int32_t columns[4], rows[4];
  if (!GetLikeValuesForCounterItems(columns, rows)) return 0;
  InstallClick(items, kTOShow, ShowButtonClick);
  InstallClick(items, kTOAutosize, AutoSizeButtonClick);
  for (int16_t i : {kTOReverseRows, kTOReverseColumns, kTOTranspose, kTOAutomatic})
    InstallClick(items, i, OrientationClick);
  for (int16_t i = kTOApplyTop; i <= kTOApplyHeight; i++) InstallClick(items, i, CheckWithCounterClick);
  for (int16_t i : {kTOCellWidth, kTOCellHeight, kTOTopGutter, kTOLeftGutter, kTOBottomGutter, kTORightGutter})
    InstallClick(items, i, GutterCounterClick);
  for (int16_t i : {kTOCellWidth, kTOCellHeight}) InstallKeyUp(items, i, CellSpaceAdjust);
  for (int16_t i : {kTOTopGutter, kTOLeftGutter, kTOBottomGutter, kTORightGutter}) InstallKeyUp(items, i, GutterTextAdjust);

  GenericCheckboxInit(items, kTOLabelRowFree, o.flags, kTableLabelRowFree);
  GenericCheckboxInit(items, kTOLabelColumnFree, o.flags, kTableLabelColumnFree);
  GenericCheckboxInit(items, kTOHorizontalLines, o.flags, kTableHorizontalLines);
  GenericCheckboxInit(items, kTOVerticalLines, o.flags, kTableVerticalLines);
  // These three must be set before the label checks and InitCounterChecks below, which choose
  // flags and enabled items by them.
  stc_isTableTransposed = tableData.transposed;
  stc_isTableLinked = tableData.linkedChart >= 1;
  // Holds the masked bit itself, so it is to be tested against zero and not compared with 1.
  stc_isTableForced = o.flags2 & kTable2Transpose;
  GenericCheckboxInit(items, kTOLabelRow, o.flags, LabelBitOf(kTOLabelRow));
  GenericCheckboxInit(items, kTOLabelColumn, o.flags, LabelBitOf(kTOLabelColumn));

  InitCounterChecks(items);
  // For columns, elements 1 and 2 are the left and right gutters; for rows, the top and bottom
  // ones.
  SetCounter(items, kTOCellWidth, Points(columns[0]), 32767, 6);
  SetCounter(items, kTOLeftGutter, Points(columns[1]), 16383, 1);
  SetCounter(items, kTORightGutter, Points(columns[2]), 16383, 1);
  SetCounter(items, kTOCellHeight, Points(rows[0]), 32767, 6);
  SetCounter(items, kTOTopGutter, Points(rows[1]), 16383, 1);
  SetCounter(items, kTOBottomGutter, Points(rows[2]), 16383, 1);
  for (int16_t i : {kTOCellWidth, kTOCellHeight})
    if (!CheckForCounterActivate(i)) EnableAnItem(items, i, false);

  if (o.flags & kTableKeepHeights) SetItemValue(items, kTOKeepHeights, 1);
  else EnableAnItem(items, kTOKeepHeights, false);
  if (o.flags & kTableKeepWidths) SetItemValue(items, kTOKeepWidths, 1);
  else EnableAnItem(items, kTOKeepWidths, false);
  GenericCheckboxInit(items, kTOReverseRows, o.flags2, kTable2ReverseRows);
  GenericCheckboxInit(items, kTOReverseColumns, o.flags2, kTable2ReverseColumns);
  GenericCheckboxInit(items, kTOTranspose, o.flags2, kTable2Transpose);
  // Automatic has no flag of its own: it is on when the other three are all off.
  SetItemValue(items, kTOAutomatic,
               (o.flags2 & (kTable2Transpose | kTable2ReverseRows | kTable2ReverseColumns)) ? 0 : 1);
  if (gl_currentLevel == 1) SetItemFlagEX(items, kTOShow, kItemHidden, 2);
  return 1;
}

int16_t SaveTable2OptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  // Only OK and Show save; other items take the cancel path with the snapshot and the status of
  // earlier Shows.
  if (item != 1 && item != kTOShow) {
    gl_transferItem = 1;
    return OptionCancel(snapshot, stc_shownStatus);
  }
  gl_transferItem = 1;
  Table2Options& o = tableData.options;
  // Reading again keeps changes stored since Init, such as the flag set by Autosize; the items'
  // flags are then laid over them.
  if (ReadTableOptions(&o) > 0) return 0;
  stc_isTableForced = o.flags2 & kTable2Transpose;
  if (!CheckAllCounters(items)) return 0;
  uint32_t flags = o.flags;
  GenericCheckboxSave(items, kTOLabelRowFree, &flags, kTableLabelRowFree);
  GenericCheckboxSave(items, kTOLabelColumnFree, &flags, kTableLabelColumnFree);
  GenericCheckboxSave(items, kTOVerticalLines, &flags, kTableVerticalLines);
  GenericCheckboxSave(items, kTOHorizontalLines, &flags, kTableHorizontalLines);
  // The label checks work on the 16-bit flags, so the value goes through f and back before the
  // remaining checks are saved.
  uint16_t f = uint16_t(flags);
  SaveLabelCheck(items, kTOLabelRow, &f);
  SaveLabelCheck(items, kTOLabelColumn, &f);
  flags = f;
  GenericCheckboxSave(items, kTOKeepHeights, &flags, kTableKeepHeights);
  GenericCheckboxSave(items, kTOKeepWidths, &flags, kTableKeepWidths);
  o.flags = uint16_t(flags);
  // Taken from the flags just collected, since they decide in ApplyCheck whether a gutter change
  // also alters the size.
  const bool keepHeights = o.flags & kTableKeepHeights, keepWidths = o.flags & kTableKeepWidths;
  // Gutters come before sizes. A gutter may enlarge a row or column, and a width or height given
  // by the user must then replace that result: with the sizes first, a width of 40 points and a
  // left gutter raised by 2 would end at 42. A failed read returns before the options are written,
  // though records already changed stay changed.
  if (!ApplyCheck(items, kTOApplyTop, kTOTopGutter, true, 1, keepHeights) ||
      !ApplyCheck(items, kTOApplyLeft, kTOLeftGutter, false, 1, keepWidths) ||
      !ApplyCheck(items, kTOApplyBottom, kTOBottomGutter, true, 2, keepHeights) ||
      !ApplyCheck(items, kTOApplyRight, kTORightGutter, false, 2, keepWidths) ||
      !ApplyCheck(items, kTOApplyWidth, kTOCellWidth, false, 0, false) ||
      !ApplyCheck(items, kTOApplyHeight, kTOCellHeight, true, 0, false))
    return 0;
  uint32_t flags2 = o.flags2;
  GenericCheckboxSave(items, kTOReverseRows, &flags2, kTable2ReverseRows);
  GenericCheckboxSave(items, kTOReverseColumns, &flags2, kTable2ReverseColumns);
  if (ItemIsOn(items, kTOTranspose)) {
    // Marks only a change from off to on, so the old bit is tested before it is set. Saving an
    // already transposed table, or turning the option off, does not set the mark.
    if (!(flags2 & kTable2Transpose)) flags2 |= kTable2OrientationChanged;
    flags2 |= kTable2Transpose;
  } else {
    flags2 &= ~uint32_t(kTable2Transpose);
  }
  if (ItemIsOn(items, kTOAutomatic)) flags2 &= ~uint32_t(kTable2Transpose | kTable2ReverseRows | kTable2ReverseColumns);
  o.flags2 = uint16_t(flags2);
  if (SetTableFormat(kTableOptions, 0, 0, &o, sizeof o) > 0) return 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// Nothing to release: the dialog keeps its state in the statics above, which are filled again at
// the next opening.
void DisposeTable2OptionsDialog(DialogItemListH) {}
