// Cell texts and row and column sizes. See table_cells.h.
//
// A cell's text is measured exactly as it is drawn (the text object's bytes,
// in the encoding its font draws), so a measured width never differs from
// the drawn one.
#include "chart/kinds/table-org/table_cells.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/table_inherit.h"
#include "drawkit/element_table.h"
#include "formula/formatcodes.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/memory/owned_handle.h"
#include "text/format_runs.h"
#include "text/text_clipboard.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/text_layout.h"
#include "text/text_defaults.h"

static_assert(sizeof(TextElement) == 30, "a cell's text format is a 30-byte text record");

namespace {

constexpr int32_t kWrapLineHeights = 10;
constexpr uint32_t kAllAttributes = kAttrFont | kAttrSize | kAttrColor | kAttrBold | kAttrItalic | kAttrUnderline |
                                    kAttrOutline | kAttrShadowStyle | kAttrCondense | kAttrPlain | kAttrTextShadow;

bool Autosize(const TableInfo& info) { return (info.options.flags & kTableAutosize) != 0; }
bool Linked(const TableInfo& info) { return info.linkedChart > 0; }
bool IsLabelColumn(int16_t c) { return TableBuild().labelColumn && c == 1; }
bool IsLabelRow(int16_t r) { return TableBuild().labelRow && r == 1; }

// The cell's text format: its own, or the one inherited in a grown table.
int16_t CellTextFormat(const TableInfo& info, int16_t column, int16_t row, const TableCellMap& map,
                       TextElement* format) {
  return GetInheritedFormat(info, column, row, map, map.items[2], format, sizeof *format);
}

// A linked table's new cells take the linked chart's tick-label font.
int16_t CopyOtherChartTxtFormats(const TableInfo& info, const TableCellMap& map) {
  // The cell's own record is read first and only font, size, style and colour are replaced, so its
  // other fields, such as the number format code in further, are kept. An answer of -1 is a
  // default record and is used like a stored one.
  TextElement t{};
  if (int16_t err = GetTableFormat(map.items[2], map.formatSeries, map.formatCategory, &t, sizeof t); err > 0)
    return err;
  TextElement linked{};
  std::memcpy(&linked, info.linkedTickLabels, sizeof linked);
  t.font = linked.font;
  t.size = linked.size;
  t.style = linked.style;
  t.color = linked.color;
  const int16_t err = SetTableFormat(map.items[2], map.formatSeries, map.formatCategory, &t, sizeof t);
  return err > 0 ? err : int16_t(0);
}

int32_t GuttersOf(const Table2Size& s) { return s.gutterBefore + s.gutterAfter; }

// Fixed-size wrap widths: the column's width less its gutters.
void ExistingColumnWidth(LargeRect* rect, int16_t column) {
  const Table2Size& s = ColumnSize(column);
  // Sizes include both gutters, and the floor of 256 (one point) keeps a wrap width above zero. A
  // column of 2560 with two gutters of 1536 would give -512 and gets 256 instead.
  rect->right = rect->left + std::max<int32_t>(s.size - GuttersOf(s), 256);
}
void ExistingRowHeight(LargeRect* rect, int16_t row) {
  const Table2Size& s = RowSize(row);
  rect->bottom = rect->top + std::max<int32_t>(s.size - GuttersOf(s), 0);
}

void LinkedWrapWidth(const TableInfo& info, int16_t column, LargeRect* rect) {
  // Runs after the other wrap rules and overrides their width, because such a column will be given
  // the linked chart's category width whatever its text needs. In bar direction the categories set
  // row heights instead, so the width is left alone.
  if (!Linked(info) || IsBarDirection(info) || IsLabelColumn(column)) return;
  const Table2Size& s = ColumnSize(column);
  rect->right = rect->left + std::max<int32_t>(LinkedCategoryWidth(info) - GuttersOf(s), 256);
}

// A cell's UTF-8 text as the text object holds it: Mac Japanese under a
// Japanese start-up where the text has a form there, else MacRoman (a
// character with no MacRoman form as '?'); its line feeds become the
// carriage returns that break the object's lines. Bytes that are not UTF-8
// stay.
std::string ObjectText(const char* utf8) {
  std::string text(utf8);
  std::replace(text.begin(), text.end(), '\n', '\r');
  if (!enc::IsUTF8(text)) return text;
  std::string bytes;
  // A text that has no complete Mac Japanese form falls through to the lenient MacRoman
  // conversion, so a cell gets a text either way.
  if (StartupScript() == kJapaneseScript && enc::FromUTF8(text, enc::Encoding::kMacJapanese, &bytes)) return bytes;
  return FromUTF8Lenient(text, enc::Encoding::kMacRoman);
}

// The unwrapped size, the width held to 10 line heights.
void MeasuredRect(const char* text, const FmtRecord& run, int32_t lineHeight, LargeRect* rect) {
  // The second run only marks the end of the text: the first starts at 0, the second at the text's
  // length, both with the same format.
  FmtRecord runs[2] = {run, run};
  runs[0].start = 0;
  runs[1].start = int32_t(std::strlen(text));
  TXNoWrapParams p{};
  p.text = text;
  p.length = int32_t(std::strlen(text));
  p.stripSwitch = 1;
  p.runs = runs;
  p.runCount = 2;
  TXNoWrapCalc(&p);
  *rect = LargeRect{0, 0, p.height, std::min(p.width, kWrapLineHeights * lineHeight)};
}

// Chooses the wrap rectangle. Autosized tables measure the text. Otherwise a cell in a formatted
// row and column uses the stored sizes, and a cell outside them is measured, then held to
// whichever of its two stored sizes exists. With 3 formatted columns and 5 formatted rows, the
// cell at column 4, row 2 has a measured width and the stored height of row 2.
void WrapRect(const TableInfo& info, const char* text, const FmtRecord& run, int32_t lineHeight, int16_t column,
              int16_t row, LargeRect* rect) {
  if (Autosize(info)) {
    MeasuredRect(text, run, lineHeight, rect);
  } else {
    const int16_t fc = info.options.formattedColumns, fr = info.options.formattedRows;
    const uint16_t flags = info.options.flags;
    if (column > fc || row > fr) {
      MeasuredRect(text, run, lineHeight, rect);
      if (column <= fc) ExistingColumnWidth(rect, column);
      if (row <= fr) ExistingRowHeight(rect, row);
    } else if ((IsLabelColumn(column) && (flags & kTableFitLabelColumn)) ||
               (IsLabelRow(row) && (flags & kTableFitLabelRow))) {
      MeasuredRect(text, run, lineHeight, rect);
      ExistingColumnWidth(rect, column);
      if (row != 1) ExistingRowHeight(rect, row);
    } else {
      *rect = LargeRect{};
      ExistingColumnWidth(rect, column);
      ExistingRowHeight(rect, row);
    }
  }
  LinkedWrapWidth(info, column, rect);
}

// Makes the cell's text element: the text laid out in its format within
// the wrap rectangle, packed into a new element of the chart.
int16_t PrepareForText(TableInfo* info, const TableCellMap& map, int16_t column, int16_t row, const char* cellText) {
  // text points into bytes, so bytes has to stay alive until the text object has been filled
  // below.
  const std::string bytes = ObjectText(cellText);
  const char* text = bytes.c_str();
  if (info->options.flags & kTableNew)
    if (Linked(*info)) CopyOtherChartTxtFormats(*info, map);
  TextElement format{};
  if (int16_t err = CellTextFormat(*info, column, row, map, &format); err > 0) return err;
  const TextElement defaults = DefaultTextAttributes();
  FmtRecord run{};
  uint32_t mask = 0;
  // The defaults go into the run first and the cell's format over them, so an attribute the second
  // call does not set still has a value.
  ConvertAttribToTX(&defaults, kAllAttributes, &run, &mask);
  ConvertAttribToTX(&format, kAllAttributes, &run, &mask);
  run.start = 0;
  if (run.size <= 0) run.size = 12;

  TxRect rects{};
  const mem::Owned<TxHandle> ownedTx(TXNew(uint32_t(theChartWindow), &rects, &run, nullptr), &TXDispose);
  const TxHandle tx = ownedTx.Get();
  if (!tx) return kChartCannotStore;
  int32_t lineHeight = 0;
  // The object is still empty here; its first line gives the line height of the run's font.
  // Without one, the height is taken as the point size in large units, so 12 points give 3072.
  if (Handle lines = Handle((*tx)->lines); lines && (*tx)->lineCount > 0)
    lineHeight = reinterpret_cast<const LnRecord*>(*lines)[0].height;
  if (lineHeight <= 0) lineHeight = int32_t(run.size) * 256;

  LargeRect rect{};
  WrapRect(*info, text, run, lineHeight, column, row, &rect);
  (*tx)->rects.view = (*tx)->rects.dest = rect;
  if (!TXSetWithCodes(tx, text, int32_t(std::strlen(text)))) return kChartCannotStore;
  // The bottom now follows the wrapped lines, so of what WrapRect chose only the width lasts. This
  // height is what GrowRow later reads from the element.
  rect.bottom = rect.top + CalcTotalHeight(tx);
  (*tx)->rects.view = (*tx)->rects.dest = rect;
  TXSetAlign(tx, &format);
  // The packed text is owned here until Release hands it to the element, so a failure of
  // NewPartElement still frees it.
  mem::OwnedHandle ownedPacked(TXPack(tx), &DeleteHandle);
  if (!ownedPacked) return kChartCannotStore;

  int16_t n = -1;
  if (NewPartElement(kKindText, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic.fillPattern = 1;
  e->attr.graphic.linePattern = 1;
  e->bounds = e->defining = rect;
  e->data = ownedPacked.Release();

  // Ties the element to the cell's text item, series and category, the same three keys its format
  // is read and stored under.
  SetChartInfo(n, map.items[2], map.formatSeries, map.formatCategory);
  // Texts are kept column by column, with rows and columns counted from 1. In a table of 4 rows,
  // column 2 row 3 is at (2 - 1) * 4 + (3 - 1) = 6. TextWidth and TextHeight use the same sum.
  info->texts[size_t(column - 1) * size_t(info->rows) + size_t(row - 1)] = n;
  return 0;
}

int32_t TextWidth(const TableInfo& info, int16_t column, int16_t row) {
  const ElementRec* e = ElementAt(theEHH, info.texts[size_t(column - 1) * size_t(info.rows) + size_t(row - 1)]);
  return e ? e->defining.right - e->defining.left : 0;
}
int32_t TextHeight(const TableInfo& info, int16_t column, int16_t row) {
  const ElementRec* e = ElementAt(theEHH, info.texts[size_t(column - 1) * size_t(info.rows) + size_t(row - 1)]);
  return e ? e->defining.bottom - e->defining.top : 0;
}

// Only ever widens: the size starts from what the build state holds and rises to the text's width
// plus gutters. A text of 5000 with gutters of 1536 needs 8072, so a column of 6000 becomes 8072
// and one of 9000 stays.
void GrowColumn(const TableInfo& info, int16_t column, int16_t row) {
  Table2Size& s = ColumnSize(column);
  s.size = std::max(s.size, TextWidth(info, column, row) + GuttersOf(s));
}
void GrowRow(const TableInfo& info, int16_t column, int16_t row) {
  Table2Size& s = RowSize(row);
  s.size = std::max(s.size, TextHeight(info, column, row) + GuttersOf(s));
}

// A data column of a table linked to a chart that is not bar direction
// takes the linked width; the label column grows to its cell.
void LinkedColumn(const TableInfo& info, int16_t column, int16_t row) {
  if (IsLabelColumn(column)) {
    GrowColumn(info, column, row);
    return;
  }
  Table2Size& s = ColumnSize(column);
  // The size is replaced, not grown, so a text wider than the category does not widen the column
  // and repeated calls for other rows change nothing. linkedSize records the same value.
  s.size = s.linkedSize = LinkedCategoryWidth(info);
}
void LinkedRow(const TableInfo& info, int16_t column, int16_t row) {
  if (IsLabelRow(row)) {
    GrowRow(info, column, row);
    return;
  }
  Table2Size& s = RowSize(row);
  s.size = s.linkedSize = LinkedCategoryHeight(info);
}

// Stores one size only when its bytes changed.
int16_t StoreSize(int16_t id, int16_t series, const Table2Size& s) {
  Table2Size old{};
  // The bytes can be compared because the record is four 32-bit integers with no padding. A
  // default answer of -1 is not taken as equal, so a size still at its default is stored the first
  // time.
  if (GetTableFormat(id, series, 0, &old, sizeof old) == 0 && std::memcmp(&old, &s, sizeof s) == 0) return 0;
  const int16_t err = SetTableFormat(id, series, 0, &s, sizeof s);
  return err > 0 ? err : int16_t(0);
}

}  // namespace

int32_t LinkedCategoryWidth(const TableInfo& info) {
  const LargeRect& f = info.linkedChartRecord.plotFrame;
  // Whole-number division, so a remainder is dropped: a frame 30000 wide over 7 categories gives
  // 4285, 5 units short of the frame in all. Without categories the answer is 0.
  return info.linkedCategories > 0 ? (f.right - f.left) / info.linkedCategories : 0;
}

int32_t LinkedCategoryHeight(const TableInfo& info) {
  const LargeRect& f = info.linkedChartRecord.plotFrame;
  return info.linkedCategories > 0 ? (f.bottom - f.top) / info.linkedCategories : 0;
}

int16_t SetLabelGroupFlags(TableInfo* info) {
  Table2Options& o = info->options;
  // Flags are only added here, never cleared, and only for an autosized table. Category labels
  // stand in the first column, or in the first row when the table is transposed, and series labels
  // take the other place, so the two flags swap with the orientation.
  if (!(o.flags & kTableAutosize) || !(info->categoryLabelsOn || info->seriesLabelsOn)) return 0;
  const bool t = info->transposed != 0;
  if (info->categoryLabelsOn) o.flags |= t ? kTableLabelRowFree : kTableLabelColumnFree;
  if (info->seriesLabelsOn) o.flags |= t ? kTableLabelColumnFree : kTableLabelRowFree;
  return StoreTableOptions(o);
}

int16_t GetTextContents(const TableCellMap& map, tCell* cell) {
  DataAccessRec reader{};
  if (int16_t err = InitGetCategory(&reader, map.dataKind, map.dataSeries)) return err;
  const int16_t got = GetCategory(&reader, map.dataCategory, cell);
  // A category past the data is a blank cell, not a failure; another answer above 0 stops the
  // build with kTableUnreadableCell.
  if (got == kNoSuchCategory) {
    *cell = tCell{};
    return 0;
  }
  if (got > 0) return kTableUnreadableCell;
  if (isOKNumber(cell)) {
    // The value and its extra format word are taken out before the cell is rewritten as text
    // below.
    const double value = cell->number.value;
    const uint32_t extra = cell->number.formatExtra;
    TextElement format{};
    const int16_t read = GetTableFormat(map.items[2], map.formatSeries, map.formatCategory, &format, sizeof format);
    if (read > 0) return read;
    uint16_t code = uint16_t(format.further);
    // No format is stored for this cell yet, so the code that came with its number may be adopted.
    // The record is stored even when the code was not taken, so a later read finds a stored format
    // and this choice is made once. A code of 0x0102 is taken as it stands; 0x9000 would need the
    // date flag and a kDateTimeFormat bit.
    if (read == -1) {
      // A plain number code is taken, and so is a date cell's own date
      // code: a month typed as "Jan" keeps showing as the month.
      const uint16_t own = uint16_t(cell->number.formatCode);
      if (!(own & 0xF000) || ((cell->flags & kCellDate) && (own & kDateTimeFormat))) code = own;
      format.further = int16_t(code);
      if (int16_t err = SetTableFormat(map.items[2], map.formatSeries, map.formatCategory, &format, sizeof format);
          err > 0)
        return err;
    }
    // A date cell whose code has an empty high byte would be formatted as a plain number, so the
    // top bit is set: 0x0003 becomes 0x8003. This affects the text alone and is not stored.
    if ((cell->flags & kCellDate) && (code >> 8) == 0) code |= 0x8000;
    char text[256] = {};
    NewFormatANumber(&value, text, code, extra, nullptr);
    std::memcpy(cell->text, text, sizeof text);
    cell->flags = kCellText;
  } else if (!(cell->flags & kCellText)) {
    cell->text[0] = 0;
  }
  return 0;
}

int16_t BuildCellTextContents(TableInfo* info) {
  if (int16_t err = SetLabelGroupFlags(info)) return err;
  // -1 stands for a cell without an element yet; PrepareForText fills each place with an element
  // number.
  info->texts.assign(size_t(info->rows) * size_t(info->columns), -1);
  info->cellCount = int16_t(info->rows * info->columns);
  tCell cell{};
  for (int16_t c = 1; c <= info->columns; c++)
    for (int16_t r = 1; r <= info->rows; r++) {
      TableCellMap map{};
      if (int16_t err = MapDisplayCell(r, c, *info, &map)) return err;
      cell = tCell{};
      // A cell with no data behind it still goes through PrepareForText with an empty text, so it
      // too has an element that the size and layout steps can find.
      if (map.available)
        if (int16_t err = GetTextContents(map, &cell)) return err;
      // The text is read as a C string from here on, so an end is forced even when the text fills
      // the buffer.
      cell.text[sizeof cell.text - 1] = 0;
      if (int16_t err = PrepareForText(info, map, c, r, cell.text)) return err;
    }
  // Both need the finished elements of all cells, since the sizes grow from the laid-out texts.
  if (int16_t err = FindColumnWidth(info)) return err;
  return FindRowHeight(info);
}

// Autosized tables size all columns. Otherwise the first formattedColumns columns keep their
// stored size unless the linked chart sets it, and the rest grow to their texts: with 6 columns of
// which 4 are formatted, only 5 and 6 are measured. The label column may be fitted separately.
int16_t FindColumnWidth(TableInfo* info) {
  const TableInfo& t = *info;
  const bool linkedWidths = Linked(t) && !IsBarDirection(t);
  if (Autosize(t)) {
    for (int16_t c = 1; c <= t.columns; c++)
      for (int16_t r = 1; r <= t.rows; r++) linkedWidths ? LinkedColumn(t, c, r) : GrowColumn(t, c, r);
    return SetColumnInfo(t);
  }
  if (TableBuild().labelColumn && (t.options.flags & kTableFitLabelColumn))
    for (int16_t r = 1; r <= t.rows; r++) GrowColumn(t, 1, r);
  const int16_t fc = t.options.formattedColumns;
  for (int16_t c = 1; c <= t.columns; c++) {
    if (c <= fc || t.columns <= fc) {
      // One call is enough, because the linked width does not depend on the row; the 1 is just a
      // valid row.
      if (linkedWidths && !IsLabelColumn(c)) LinkedColumn(t, c, 1);
    } else {
      for (int16_t r = 1; r <= t.rows; r++) linkedWidths ? LinkedColumn(t, c, r) : GrowColumn(t, c, r);
    }
  }
  return SetColumnInfo(t);
}

// The same rules as FindColumnWidth with rows for columns. The linked chart sets heights in bar
// direction and widths otherwise, never both in one table.
int16_t FindRowHeight(TableInfo* info) {
  const TableInfo& t = *info;
  const bool linkedHeights = Linked(t) && IsBarDirection(t);
  if (Autosize(t)) {
    for (int16_t r = 1; r <= t.rows; r++)
      for (int16_t c = 1; c <= t.columns; c++) linkedHeights ? LinkedRow(t, c, r) : GrowRow(t, c, r);
    return SetRowInfo(t);
  }
  if (TableBuild().labelRow && (t.options.flags & kTableFitLabelRow))
    for (int16_t c = 1; c <= t.columns; c++) GrowRow(t, c, 1);
  const int16_t fr = t.options.formattedRows;
  for (int16_t r = 1; r <= t.rows; r++) {
    if (r <= fr || t.rows <= fr) {
      if (linkedHeights && !IsLabelRow(r)) LinkedRow(t, 1, r);
    } else {
      for (int16_t c = 1; c <= t.columns; c++) linkedHeights ? LinkedRow(t, c, r) : GrowRow(t, c, r);
    }
  }
  return SetRowInfo(t);
}

int16_t SetColumnInfo(const TableInfo& info) {
  const TableBuildState& b = TableBuild();
  if (b.labelColumn)
    if (int16_t err = StoreSize(kTableLabelColumn, 0, b.labelColumnInfo)) return err;
  // The label column has its own item under series 0, and the data columns are numbered from 1
  // without it. Five columns including a label column are stored as column items 1 to 4.
  for (int16_t c = 1; c <= info.columns - b.labelColumn; c++)
    if (int16_t err = StoreSize(kTableColumn, c, b.columns[size_t(c)])) return err;
  return 0;
}

int16_t SetRowInfo(const TableInfo& info) {
  const TableBuildState& b = TableBuild();
  if (b.labelRow)
    if (int16_t err = StoreSize(kTableLabelRow, 0, b.labelRowInfo)) return err;
  // Rows are numbered like columns: the label row is left out of the count, so the first data row
  // is item 1 with or without labels.
  for (int16_t r = 1; r <= info.rows - b.labelRow; r++)
    if (int16_t err = StoreSize(kTableRow, r, b.rows[size_t(r)])) return err;
  return 0;
}
