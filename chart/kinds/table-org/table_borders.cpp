// Cell backs, text placement, borders, back, frame and placement. See
// table_borders.h.
#include "chart/kinds/table-org/table_borders.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/table_inherit.h"
#include "chart/objects/chart_element.h"
#include "drawing/window/drag_move.h"
#include "drawkit/element_table.h"
#include "text/packed_text.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kPagesAtMost = 10;
constexpr int32_t kLinkedGap = 1536;  // 6 points

// These are compared with the alignment byte masked by 0x78. A masked value that matches none of
// the three, 0 included, is centred by ShiftTextToCells.
enum : uint8_t { kAlignTop = 8, kAlignBottom = 32, kAlignBaseline = 64 };

// Cells are stored column by column, and both numbers count from 1. With 4 rows, column 2, row 3
// gives 1 * 4 + 2 = 6. A column or row of 0 would wrap round in size_t, so callers start their
// loops at 1.
size_t CellIndex(const TableInfo& info, int16_t column, int16_t row) {
  return size_t(column - 1) * size_t(info.rows) + size_t(row - 1);
}

// The graphic buffer must hold at least the element's whole graphic attribute, because that many
// bytes are copied whatever the caller's array size. Pass null for made when the element number is
// not needed.
int16_t MakeRect(int16_t id, int16_t series, int16_t category, const uint8_t* graphic, const LargeRect& r,
                 int16_t* made) {
  int16_t n = -1;
  if (NewPartElement(kKindRect, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, graphic, sizeof e->attr.graphic);
  SetRectPart(e, r);
  SetChartInfo(n, id, series, category);
  if (made) *made = n;
  return 0;
}

int16_t MakeNewLineElement(int16_t lineItem, int16_t k, LargePoint from, LargePoint to) {
  uint8_t format[32] = {};
  // Only a positive result stops the line. Zero and negative results go on with the buffer, which
  // is zeroed first so that it never holds stray bytes.
  if (int16_t err = GetTableFormat(lineItem, k, 0, format, sizeof format); err > 0) return err;
  int16_t n = -1;
  if (NewPartElement(kKindLine, &n)) return kChartCannotStore;
  ElementRec* e = ElementAt(theEHH, n);
  std::memcpy(&e->attr.graphic, format, sizeof e->attr.graphic);
  SetLineEnds(e, from, to);
  SetChartInfo(n, lineItem, k, 0);
  return 0;
}

// The text format of a display cell as the cell's own, unreversed position.
int16_t UnreversedTextFormat(const TableInfo& info, int16_t row, int16_t column, TextElement* format) {
  TableCellMap m{};
  if (int16_t err = RowColMap(row, column, info, &m)) return err;
  const int16_t err = GetTableFormat(m.items[2], m.formatSeries, m.formatCategory, format, sizeof *format);
  // Negative results become 0 here because the callers treat any nonzero return as an error.
  return err > 0 ? err : int16_t(0);
}

// Finds the largest first-line ascent in the whole table, not row by row. Cells with baseline
// alignment or no vertical bits take part; those aligned top or bottom are skipped.
int16_t CompareBaseLines(const TableInfo& info, int32_t* largest) {
  *largest = 0;
  for (int16_t c = 1; c <= info.columns; c++)
    for (int16_t r = 1; r <= info.rows; r++) {
      TextElement format{};
      if (int16_t err = UnreversedTextFormat(info, r, c, &format)) return err;
      const uint8_t vertical = format.alignment & 0x78;
      if (vertical != 0 && vertical != kAlignBaseline) continue;
      if (const ElementRec* e = ElementAt(theEHH, info.texts[CellIndex(info, c, r)]))
        *largest = std::max(*largest, FirstLineAscent(e->data));
    }
  return 0;
}

}  // namespace

// Returns 0 for a null, short or malformed packed text, so callers need no error path. The
// header's sizes are checked before they are used to find the first line record, which follows the
// ruler and format data.
int32_t FirstLineAscent(Handle packed) {
  if (!packed || mem::GetSize(packed) < kPackedHeadSize) return 0;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*packed);
  TxPackedRecord head;
  std::memcpy(&head, p, sizeof head);
  if (head.version != kPackedTextVersion || head.rulerSize < 0 || head.formatSize < 0 ||
      head.lineSize < int32_t(sizeof(LnRecord)))
    return 0;
  // The sum is made in 64 bits so that large sizes in the header cannot overflow and slip past the
  // bounds test below.
  const int64_t at = int64_t(kPackedHeadSize) + head.rulerSize + head.formatSize;
  if (at + int64_t(sizeof(LnRecord)) > mem::GetSize(packed)) return 0;
  LnRecord line;
  std::memcpy(&line, p + at, sizeof line);
  return line.ascent;
}

// Uses info->x and info->y as a running pen and leaves them at the table's right and bottom edges.
// BuildBorders, BuildTable2Back, BuildTable2FrontFrame and SetNewChartPlotFrame read those edges,
// so this has to run before them.
int16_t BuildCellBacks(TableInfo* info) {
  info->backs.assign(size_t(info->rows) * size_t(info->columns), -1);
  const LargeRect frame = theChart.plotFrame;
  info->x = frame.left;
  info->y = frame.top;
  for (int16_t c = 1; c <= info->columns; c++) {
    for (int16_t r = 1; r <= info->rows; r++) {
      TableCellMap map{};
      if (int16_t err = MapDisplayCell(r, c, *info, &map)) return err;
      uint8_t back[32] = {};
      if (int16_t err = GetInheritedFormat(*info, c, r, map, map.items[0], back, sizeof back); err > 0) return err;
      back[1] = 1;  // a cell back has no outline: the borders draw the lines
      const LargeRect cell{info->y, info->x, info->y + RowSize(r).size, info->x + ColumnSize(c).size};
      info->y = cell.bottom;
      int16_t n = -1;
      if (int16_t err = MakeRect(map.items[0], map.formatSeries, map.formatCategory, back, cell, &n)) return err;
      info->backs[CellIndex(*info, c, r)] = n;
    }
    info->x += ColumnSize(c).size;
    // The pen returns to the top for each further column but not after the last one, so y ends at
    // the table's bottom edge.
    if (c < info->columns) info->y = frame.top;
  }
  // At most 10 pages across and down; a window without a page size has no
  // pages to count.
  if (const WStateData* w = theChartWindow ? WindowStatePtr(theChartWindow) : nullptr) {
    // With a page width of 500, an x of 4999 gives 9 + 1 = 10 pages and passes, while 5000 gives
    // 11 and fails.
    if (w->pageWidth > 0 && info->x / w->pageWidth + 1 > kPagesAtMost) return kTablePageLimit;
    if (w->pageHeight > 0 && info->y / w->pageHeight + 1 > kPagesAtMost) return kTablePageLimit;
  }
  return 0;
}

// Needs the cell backs and the text elements in place, since it fits each text into its back less
// the gutters. The first pass finds the common ascent and the second places the texts. A cell
// lacking either element is left as it is.
int16_t ShiftTextToCells(const TableInfo& info) {
  int32_t largest = 0;
  if (int16_t err = CompareBaseLines(info, &largest)) return err;
  for (int16_t c = 1; c <= info.columns; c++)
    for (int16_t r = 1; r <= info.rows; r++) {
      TextElement format{};
      if (int16_t err = UnreversedTextFormat(info, r, c, &format)) return err;
      ElementRec* text = ElementAt(theEHH, info.texts[CellIndex(info, c, r)]);
      const ElementRec* back = ElementAt(theEHH, info.backs[CellIndex(info, c, r)]);
      if (!text || !back) continue;
      const Table2Size& column = ColumnSize(c);
      const Table2Size& row = RowSize(r);
      const LargeRect inner{back->defining.top + row.gutterBefore, back->defining.left + column.gutterBefore,
                            back->defining.bottom - row.gutterAfter, back->defining.right - column.gutterAfter};
      // The height comes from the text's present rectangle, so it must be read before that
      // rectangle is overwritten below.
      const int32_t height = text->defining.bottom - text->defining.top;
      LargeRect placed{0, inner.left, 0, inner.right};
      switch (format.alignment & 0x78) {
        case kAlignTop:
          placed.top = inner.top;
          placed.bottom = inner.bottom;
          break;
        case kAlignBottom:
          placed.bottom = inner.bottom;
          // Text taller than the cell starts at the inner top and runs over the bottom, not the
          // top.
          placed.top = std::max(inner.top, inner.bottom - height);
          break;
        case kAlignBaseline:
          // Moves the text down by what its ascent lacks, so first baselines in a row line up.
          // With a largest ascent of 3000, a text with 2000 starts 1000 lower.
          placed.top = largest ? inner.top + (largest - FirstLineAscent(text->data)) : inner.top;
          placed.bottom = inner.bottom;
          break;
        default: {
          // For an inner span of 0 to 1000 and a height of 301, the halves give 350 to 650, one
          // unit short. The final max restores the bottom to 651.
          const int32_t centre = (inner.top + inner.bottom) / 2;
          placed.top = std::max(inner.top, centre - height / 2);
          placed.bottom = std::min(inner.bottom, centre + height / 2);
          break;
        }
      }
      // A text taller than its cell keeps its own height below its top.
      placed.bottom = std::max(placed.bottom, placed.top + height);
      text->bounds = text->defining = placed;
    }
  return 0;
}

// Draws only the lines between cells, one fewer than the columns or rows. With the frame's left at
// 0 and widths 100, 50 and 70, vertical lines fall at 100 and 150, none at 220.
int16_t BuildBorders(const TableInfo& info) {
  const LargeRect frame = theChart.plotFrame;
  const uint16_t flags = info.options.flags;
  if ((flags & kTableVerticalLines) && info.columns > 1) {
    // When the label row is free, vertical lines start below the first row. The label column does
    // the same for horizontal lines.
    const int32_t top = frame.top + ((flags & kTableLabelRowFree) ? RowSize(1).size : 0);
    int32_t x = frame.left + ColumnSize(1).size;
    for (int16_t k = 1; k < info.columns; k++) {
      if (int16_t err = MakeNewLineElement(kTableVerticalLine, k, {top, x}, {info.y, x})) return err;
      x += ColumnSize(int16_t(k + 1)).size;
    }
  }
  if ((flags & kTableHorizontalLines) && info.rows > 1) {
    const int32_t left = frame.left + ((flags & kTableLabelColumnFree) ? ColumnSize(1).size : 0);
    int32_t y = frame.top + RowSize(1).size;
    for (int16_t k = 1; k < info.rows; k++) {
      if (int16_t err = MakeNewLineElement(kTableHorizontalLine, k, {y, left}, {y, info.x})) return err;
      y += RowSize(int16_t(k + 1)).size;
    }
  }
  return 0;
}

int16_t BuildTable2Back(const TableInfo& info) {
  uint8_t g[30] = {};
  if (int16_t err = GetTableFormat(kTableBack, 1, 0, g, sizeof g); err > 0) return err;
  const LargeRect r{theChart.plotFrame.top, theChart.plotFrame.left, info.y, info.x};
  return MakeRect(kTableBack, 1, 0, g, r, nullptr);
}

int16_t BuildTable2FrontFrame(const TableInfo& info) {
  uint8_t g[30] = {};
  if (int16_t err = GetTableFormat(kTableFrame, 1, 0, g, sizeof g); err > 0) return err;
  g[0] = 1;
  const LargeRect r{theChart.plotFrame.top, theChart.plotFrame.left, info.y, info.x};
  return MakeRect(kTableFrame, 1, 0, g, r, nullptr);
}

// First stores the frame resized to the finished table, then moves the table beside its linked
// chart if there is one. Run it after the other builders: they combine theChart.plotFrame with
// info's x and y, and the move changes only the former.
int16_t SetNewChartPlotFrame(TableInfo* info) {
  const bool bar = IsBarDirection(*info) != 0;
  ChartRec rec{};
  if (int16_t err = GetChartStructure(theChartID, &rec)) return err;
  rec.plotFrame = theChart.plotFrame;
  rec.plotFrame.bottom = theChart.plotFrame.bottom = info->y;
  rec.plotFrame.right = theChart.plotFrame.right = info->x;
  if (int16_t err = SetChartStructure(theChartID, &rec)) return err;
  ChartPlaceRec place{};
  // Without a linked chart that can be found, the resized frame stays where it is and the call
  // succeeds.
  if (info->linkedChart <= 0 || !theChartWindow || !FindAttachedChart(theChartWindow, info->linkedChart, &place))
    return 0;
  const ElementRec* linked = ElementAt(place.table, place.elementNumber);
  if (!linked) return 0;
  // Taken after the resize, so width and height are those of the finished table.
  const LargeRect old = rec.plotFrame;
  const int32_t width = old.right - old.left, height = old.bottom - old.top;
  const LargeRect linkedFrame = info->linkedChartRecord.plotFrame;
  LargeRect moved;
  // For a bar direction the table goes to the left of the linked element with the bottoms level;
  // otherwise it goes below with the right edges level. With a linked left of 10000 and a width of
  // 4000, right is 8464 and left 4464.
  if (bar) {
    moved.bottom = linkedFrame.bottom;
    moved.right = linked->bounds.left - kLinkedGap;
    moved.top = moved.bottom - height;
    moved.left = moved.right - width;
  } else {
    moved.right = linkedFrame.right;
    moved.top = linked->bounds.bottom + kLinkedGap;
    moved.left = moved.right - width;
    moved.bottom = moved.top + height;
  }
  rec.plotFrame = theChart.plotFrame = moved;
  if (int16_t err = SetChartStructure(theChartID, &rec)) return err;
  // The elements were built at the old position, so they are shifted by the same distance as the
  // frame, vertical first.
  OffsetATable(theChartWindow, theEHH, false, moved.top - old.top, moved.left - old.left);
  return 0;
}
