// The gallery lists: the cell grid, the two views fitted to the gallery,
// the header rows of the list view, cell drawing and the cell-to-template
// mapping.
#include "chart/objects/gallery_lists.h"

#include <algorithm>
#include <cstring>

#include "chart/objects/gallery_interaction.h"
#include "chart/objects/template_collection.h"
#include "foundation/chart_kinds.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/list_definition.h"
#include "ui/dialogs/text_items.h"

// Keeps the chart gallery as a grid of numbered cells and draws it, either as icons in three rows
// or as one column with category headers. Installing a view deletes the old list, hooks up its
// click and drawing procedures and sets st_currentValue; a Set routine then fits the grid to the
// template count. Numbers are positive for templates and negative for headers, and
// CellToTemplatePtr turns a cell into a template by the rule of the current view. To draw, LUpdate
// walks the visible cells with drawingList set, and the draw procedures read their cell's number
// through it.
GalleryList* PlotIconList = nullptr;
GalleryList* PlotScrollList = nullptr;
// The current view's list, the same object as one of the two above. It owns nothing, so
// DisposeGalleryLists deletes those two and merely clears this one.
GalleryList* PlotList = nullptr;

namespace {

constexpr GalleryCell kNoCell{-1, -1};
// The icon shown by each header code 7 to 15: a chart kind's.
constexpr int16_t kCatIcons[9] = {1002, 1003, 1009, 1004, 1011, 1040, 1032, 1049, 1044};

const RGBColor kBlack{0, 0, 0}, kWhite{0xFFFF, 0xFFFF, 0xFFFF}, kGrey{0x8888, 0x8888, 0x8888};
const RGBColor kBlue{0x2E2E, 0x6A6A, 0xC8C8}, kOrange{0xE6E6, 0x8C8C, 0x2828}, kGreen{0x3C3C, 0xA0A0, 0x5050};

// Cells are stored row by row: in a grid of 3 columns, row 1 of column 2 is index 5. This is not
// the gallery order of the icon view, which runs down the columns.
int32_t Index(const GalleryList* l, GalleryCell c) { return int32_t(c.row) * l->columns + c.column; }

// The old cells come in as separate copies, since the list's own vectors are emptied before they
// are filled again.
void Resize(GalleryList* l, int16_t rows, int16_t columns, const std::vector<int32_t>& oldData,
            const std::vector<uint8_t>& oldHas, int16_t oldRows, int16_t oldColumns, int16_t rowShift,
            int16_t rowFrom, int16_t colShift, int16_t colFrom) {
  // Rebuilds the cells after rows or columns were added (shift > 0 at from)
  // or deleted (shift < 0 from from).
  l->rows = rows;
  l->columns = columns;
  l->data.assign(size_t(rows) * columns, 0);
  l->hasData.assign(size_t(rows) * columns, 0);
  for (int16_t r = 0; r < oldRows; ++r) {
    int16_t nr = r;
    if (rowShift > 0 && r >= rowFrom) nr = int16_t(r + rowShift);
    if (rowShift < 0) {
      // The shift is negative here, so subtracting it gives the first row that stays. Deleting 2
      // rows from row 1 drops rows 1 and 2 and moves row 3 up to row 1; columns work alike.
      if (r >= rowFrom && r < rowFrom - rowShift) continue;
      if (r >= rowFrom - rowShift) nr = int16_t(r + rowShift);
    }
    for (int16_t c = 0; c < oldColumns; ++c) {
      int16_t nc = c;
      if (colShift > 0 && c >= colFrom) nc = int16_t(c + colShift);
      if (colShift < 0) {
        if (c >= colFrom && c < colFrom - colShift) continue;
        if (c >= colFrom - colShift) nc = int16_t(c + colShift);
      }
      size_t from = size_t(r) * oldColumns + c, to = size_t(nr) * columns + nc;
      l->data[to] = oldData[from];
      l->hasData[to] = oldHas[from];
    }
  }
  l->selected = kNoCell;
}

// A shift of zero leaves that direction alone. The add and delete routines below clamp their
// arguments first, because Resize relies on the shifts and places fitting the grid.
void Reshape(GalleryList* l, int16_t rowShift, int16_t rowAt, int16_t colShift, int16_t colAt) {
  std::vector<int32_t> data = l->data;
  std::vector<uint8_t> has = l->hasData;
  int16_t oldRows = l->rows, oldColumns = l->columns;
  GalleryCell sel = l->selected;
  Resize(l, int16_t(oldRows + rowShift), int16_t(oldColumns + colShift), data, has, oldRows, oldColumns, rowShift,
         rowAt, colShift, colAt);
  // The selection follows its cell when the cell stays.
  if (sel.row >= 0) {
    if (rowShift > 0 && sel.row >= rowAt) sel.row = int16_t(sel.row + rowShift);
    if (colShift > 0 && sel.column >= colAt) sel.column = int16_t(sel.column + colShift);
    // A deletion gives up the selection altogether, even if its cell survives; an insertion moves
    // it along with its cell.
    if (rowShift < 0 || colShift < 0) sel = kNoCell;
    if (LCellValid(l, sel)) l->selected = sel;
  }
  // This keeps the scroll position inside the grid, at 0 for an empty one. LScroll applies the
  // tighter limit that fills the view.
  l->topRow = std::max<int16_t>(0, std::min<int16_t>(l->topRow, int16_t(std::max(0, l->rows - 1))));
  l->leftColumn = std::max<int16_t>(0, std::min<int16_t>(l->leftColumn, int16_t(std::max(0, l->columns - 1))));
}

int16_t VisibleRows(const GalleryList* l) {
  return l->cellHeight > 0 ? int16_t((l->view.bottom - l->view.top) / l->cellHeight) : 0;
}
int16_t VisibleColumns(const GalleryList* l) {
  return l->cellWidth > 0 ? int16_t((l->view.right - l->view.left) / l->cellWidth) : 0;
}

DialogItemListH Items() { return PlotDialogData; }

}  // namespace

Rect GalleryArea(DialogItemListH items, bool listView) {
  DialogItem* it = ItemOf(items, kItemGallery);
  if (!it) return Rect{};
  Rect area = it->rect;
  DialogItem* preview = ItemOf(items, kItemPreview);
  // In the list view the rows end 4 pixels short of a preview that stands inside the gallery's
  // rectangle: with a left edge of 20, a right edge of 400 and a preview at 300, the area ends at
  // 296.
  if (listView && preview && preview->rect.left > area.left + 40 && preview->rect.left < area.right)
    area.right = int16_t(preview->rect.left - 4);
  return area;
}

namespace {

GalleryList* MakeList(bool icon) {
  DialogItem* it = ItemOf(Items(), kItemGallery);
  auto* l = new GalleryList;
  l->iconView = icon;
  if (it) {
    l->view = GalleryArea(Items(), !icon);
    if (icon) {
      // The strip for the scroll bar is taken off before the cells are measured, so cells and bar
      // together fill the gallery's area. The view is then divided into four columns by three
      // rows.
      l->view.bottom = int16_t(l->view.bottom - kScrollBarStrip);
      l->cellWidth = int16_t((l->view.right - l->view.left) / 4);
      l->cellHeight = int16_t((l->view.bottom - l->view.top) / 3);
    } else {
      l->view.right = int16_t(l->view.right - kScrollBarStrip);
      l->cellWidth = int16_t(l->view.right - l->view.left);
      l->cellHeight = kListRowHeight;
    }
  }
  if (icon) {
    l->rows = 3;
  } else {
    l->columns = 1;
  }
  return l;
}

void Inval(int16_t item) {
  DialogItemListH items = Items();
  DialogItem* it = ItemOf(items, item);
  if (it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// Sets the hidden and disabled flags of the view's own items.
void ShowItems(bool icon) {
  DialogItemListH items = Items();
  if (!items) return;
  // The icon view shows the category items and hides the preview; the list view does the reverse,
  // as its header rows open and close the categories. Items between the last category and the
  // show-all item are left alone.
  for (int16_t n = kItemFirstCategory; n <= kItemShowAll; ++n) {
    if (n > kItemLastCategory && n != kItemShowAll) continue;
    SetItemFlagEX(items, n, kItemHidden | kItemDisabled, icon ? 3 : 2);
  }
  if (DialogItem* preview = ItemOf(items, kItemPreview)) {
    // Set the flags the other way first, so that the kit sees a change.
    if (icon) preview->flags &= uint8_t(~(kItemHidden | kItemDisabled));
    else preview->flags |= uint8_t(kItemHidden | kItemDisabled);
    SetItemFlagEX(items, kItemPreview, kItemHidden | kItemDisabled, icon ? 2 : 3);
  }
}

// The draw procedures find the cell from its data offset in the list being drawn.
GalleryList* drawingList = nullptr;

// Offsets count four bytes a cell, as LUpdate passes them: offset 20 is cell index 5. A list not
// being drawn, a short length, an index past the end or an empty cell all leave ok false, so a
// stored zero can be told from no number.
int32_t CellNumberAtOffset(int16_t offset, int16_t length, bool* ok) {
  *ok = false;
  if (!drawingList || length < 4 || offset < 0) return 0;
  size_t index = size_t(offset) / 4;
  if (index >= drawingList->data.size() || !drawingList->hasData[index]) return 0;
  *ok = true;
  return drawingList->data[index];
}

// A name wider than its box ends in an ellipsis where it is cut, so that
// no letter is shown in part.
void DrawText(const unsigned char* text, Rect box) {
  if (!text || !text[0]) return;
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  int16_t height = int16_t(info.ascent + info.descent);
  // Centres one line of text: in a box 20 high with text 12 high the top moves down by 4. A box
  // lower than the text keeps its top.
  box.top = int16_t(box.top + std::max(0, (box.bottom - box.top - height) / 2));
  box.bottom = int16_t(box.top + height + info.leading + 1);
  txt::TextBoxOptions options = DefaultTextBoxOptions();
  options.bits |= txt::kBoxDoNotWrap | txt::kBoxFontFallback;
  std::string name(reinterpret_cast<const char*>(text + 1), text[0]);
  // Measures with the same options as the real drawing, wrapping off, so the width is that of a
  // single line.
  auto width = [&](const std::string& s) {
    txt::TextBoxOptions measure = options;
    measure.bits |= txt::kBoxDoNotDraw;
    txt::TextRect bounds{};
    txt::DrawTextBoxInPort(s.data(), s.size(), box, &measure, &bounds);
    return bounds.right - bounds.left;
  };
  const double room = box.right - box.left;
  if (width(name) > room) {
    const std::string ellipsis = "\u2026";
    std::string cut = name;
    // Characters are taken off the end until the rest fits together with the ellipsis. In a very
    // narrow box the name runs out and the ellipsis stands alone.
    while (!cut.empty() && width(cut + ellipsis) > room) {
      cut.pop_back();
      while (!cut.empty() && (uint8_t(cut.back()) & 0xC0) == 0x80) cut.pop_back();  // a whole character
    }
    name = cut + ellipsis;
  }
  txt::DrawTextBoxInPort(name.data(), name.size(), box, &options, nullptr);
}

void SmallText() {
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
  gfx::TextFace(0);
}

}  // namespace

// --- the grid ------------------------------------------------------------------------

void LAddColumns(GalleryList* l, int16_t count, int16_t before) {
  if (!l || count <= 0) return;
  // A place beyond the last column is pulled back to the end, so the new columns are appended. New
  // cells start empty.
  Reshape(l, 0, 0, count, std::clamp<int16_t>(before, 0, l->columns));
}
void LDelColumns(GalleryList* l, int16_t count, int16_t from) {
  if (!l || count <= 0 || from < 0 || from >= l->columns) return;
  // The count is cut to what lies from the given column on: asking for 5 columns from column 2 of
  // 4 deletes 2.
  Reshape(l, 0, 0, int16_t(-std::min<int16_t>(count, int16_t(l->columns - from))), from);
}
void LAddRows(GalleryList* l, int16_t count, int16_t before) {
  if (!l || count <= 0) return;
  Reshape(l, count, std::clamp<int16_t>(before, 0, l->rows), 0, 0);
}
void LDelRows(GalleryList* l, int16_t count, int16_t from) {
  if (!l || count <= 0 || from < 0 || from >= l->rows) return;
  Reshape(l, int16_t(-std::min<int16_t>(count, int16_t(l->rows - from))), from, 0, 0);
}
// False for a null list and for kNoCell, so the cell routines below can be called with either and
// do nothing.
bool LCellValid(const GalleryList* l, GalleryCell c) {
  return l && c.row >= 0 && c.column >= 0 && c.row < l->rows && c.column < l->columns;
}
void LSetCellNumber(GalleryList* l, GalleryCell c, int32_t number) {
  if (!LCellValid(l, c)) return;
  l->data[size_t(Index(l, c))] = number;
  l->hasData[size_t(Index(l, c))] = 1;
}
void LClrCell(GalleryList* l, GalleryCell c) {
  if (!LCellValid(l, c)) return;
  l->data[size_t(Index(l, c))] = 0;
  l->hasData[size_t(Index(l, c))] = 0;
}
// The result is the size of the cell's data, 4 bytes, or 0 for an empty or invalid cell. In the
// latter case the output is not written, so callers set it beforehand.
int16_t LGetCellNumber(const GalleryList* l, GalleryCell c, int32_t* out) {
  if (!LCellValid(l, c) || !l->hasData[size_t(Index(l, c))]) return 0;
  if (out) *out = l->data[size_t(Index(l, c))];
  return 4;
}
// One cell at most is selected. Selecting replaces the old cell, while deselecting a cell that is
// not the selected one changes nothing.
void LSetSelect(GalleryList* l, bool select, GalleryCell c) {
  if (!LCellValid(l, c)) return;
  bool same = l->selected.row == c.row && l->selected.column == c.column;
  if (select) l->selected = c;
  else if (same) l->selected = kNoCell;
}
GalleryCell LGetSelect(const GalleryList* l) { return l ? l->selected : kNoCell; }
void LScroll(GalleryList* l, int16_t rows, int16_t columns) {
  if (!l) return;
  // The last position is the one where the final whole row or column just fits: 10 columns with 4
  // in view scroll no further than column 6. A list that fits stays at 0.
  int maxTop = std::max(0, l->rows - VisibleRows(l)), maxLeft = std::max(0, l->columns - VisibleColumns(l));
  l->topRow = int16_t(std::clamp(l->topRow + rows, 0, maxTop));
  l->leftColumn = int16_t(std::clamp(l->leftColumn + columns, 0, maxLeft));
}
void LAutoScroll(GalleryList* l) {
  if (!l || l->selected.row < 0) return;
  GalleryCell s = l->selected;
  // Scrolls no more than needed: with 10 rows in view from row 0, selecting row 14 makes row 5 the
  // first. At least one line counts as visible, so that a tiny view still shows the selected cell.
  int16_t vr = std::max<int16_t>(1, VisibleRows(l)), vc = std::max<int16_t>(1, VisibleColumns(l));
  if (s.row < l->topRow) l->topRow = s.row;
  if (s.row >= l->topRow + vr) l->topRow = int16_t(s.row - vr + 1);
  if (s.column < l->leftColumn) l->leftColumn = s.column;
  if (s.column >= l->leftColumn + vc) l->leftColumn = int16_t(s.column - vc + 1);
}
// While this is off LUpdate draws nothing, which keeps a half-fitted grid from being shown.
void LSetDrawingMode(GalleryList* l, bool on) {
  if (l) l->drawing = on;
}
// The rectangle follows the scroll position and lies outside the view for a cell that is scrolled
// away.
Rect LCellRect(const GalleryList* l, GalleryCell c) {
  Rect r{};
  if (!l) return r;
  r.left = int16_t(l->view.left + (c.column - l->leftColumn) * l->cellWidth);
  r.top = int16_t(l->view.top + (c.row - l->topRow) * l->cellHeight);
  r.right = int16_t(r.left + l->cellWidth);
  r.bottom = int16_t(r.top + l->cellHeight);
  return r;
}
GalleryCell LCellAt(const GalleryList* l, Point where) {
  // Inside the view the result can still be past the last row or column, for instance below a
  // short list, so callers check it against the grid or the count.
  if (!l || l->cellWidth <= 0 || l->cellHeight <= 0 || !gfx::PtInRect(where, l->view)) return kNoCell;
  return GalleryCell{int16_t((where.v - l->view.top) / l->cellHeight + l->topRow),
                     int16_t((where.h - l->view.left) / l->cellWidth + l->leftColumn)};
}
void LUpdate(GalleryList* l) {
  if (!l || !l->drawing) return;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  gfx::ClipRect(l->view);
  // Set for the length of the walk; the draw procedures receive an offset and no list, and find
  // their numbers through this pointer.
  drawingList = l;
  ListRec rec{Handle(), l->selFlags};
  // One row and column more than fit whole are drawn, so that a cell cut by the edge appears in
  // part; the clip to the view trims it.
  int16_t vr = int16_t(VisibleRows(l) + 1), vc = int16_t(VisibleColumns(l) + 1);
  for (int16_t r = l->topRow; r < l->rows && r < l->topRow + vr; ++r) {
    for (int16_t c = l->leftColumn; c < l->columns && c < l->leftColumn + vc; ++c) {
      GalleryCell cell{r, c};
      Rect box = LCellRect(l, cell);
      bool has = l->hasData[size_t(Index(l, cell))];
      // An empty cell is not drawn as selected, even when the selection rests on it.
      bool selected = l->selected.row == r && l->selected.column == c && has;
      GeneralLDEF(kLDrawMsg, selected, &box, Point{r, c}, int16_t(Index(l, cell) * 4), int16_t(has ? 4 : 0), &rec);
    }
  }
  // Cleared so that a draw procedure called outside this walk finds no cell.
  drawingList = nullptr;
  gfx::SetClip(saved);
  gfx::ApplyPortClip(gfx::GetPort());
}

// --- the scroll bars ---------------------------------------------------------------
// The icon view scrolls its columns with a bar below its cells, the list
// view its rows with a bar at their right; "lines" are the columns of the
// one and the rows of the other.

Rect LScrollBarRect(const GalleryList* l) {
  // The bar lies just outside the view, in the strip that MakeList cut from the gallery's area.
  if (!l) return Rect{};
  if (l->iconView) return Rect{l->view.bottom, l->view.left, int16_t(l->view.bottom + kScrollBarStrip), l->view.right};
  return Rect{l->view.top, l->view.right, l->view.bottom, int16_t(l->view.right + kScrollBarStrip)};
}

namespace {

int16_t Lines(const GalleryList* l) { return l->iconView ? l->columns : l->rows; }
int16_t ShownLines(const GalleryList* l) { return l->iconView ? VisibleColumns(l) : VisibleRows(l); }
int16_t FirstLine(const GalleryList* l) { return l->iconView ? l->leftColumn : l->topRow; }
int16_t HiddenLines(const GalleryList* l) { return int16_t(std::max(0, Lines(l) - ShownLines(l))); }
// A point's place along the bar.
int Along(const GalleryList* l, Point where) { return l->iconView ? where.h : where.v; }

// The track between the arrows, as its start and end along the bar.
void ScrollTrack(const GalleryList* l, int* start, int* end) {
  const Rect r = LScrollBarRect(l);
  *start = (l->iconView ? r.left : r.top) + kScrollBarStrip;
  *end = (l->iconView ? r.right : r.bottom) - kScrollBarStrip;
}

}  // namespace

Rect LScrollThumbRect(const GalleryList* l) {
  // Without lines there is no thumb, and the division by the number of lines below is avoided.
  if (!l || Lines(l) <= 0) return Rect{};
  int start, end;
  ScrollTrack(l, &start, &end);
  const int length = end - start;
  const int visible = std::min<int>(ShownLines(l), Lines(l));
  // The thumb is to the track as the visible lines are to all. With a track of 200, 10 columns and
  // 4 in view it is 80 long, which leaves a room of 120; at first column 3 of 6 hidden ones it
  // starts 60 into the track. It does not shrink below 16 pixels.
  const int thumb = std::max(16, length * visible / Lines(l));
  const int room = length - thumb, hidden = HiddenLines(l);
  const int from = start + (hidden > 0 ? room * FirstLine(l) / hidden : 0);
  const Rect bar = LScrollBarRect(l);
  if (l->iconView) return Rect{int16_t(bar.top + 2), int16_t(from), int16_t(bar.bottom - 2), int16_t(from + thumb)};
  return Rect{int16_t(from), int16_t(bar.left + 2), int16_t(from + thumb), int16_t(bar.right - 2)};
}

// Left and right stand for up and down in the list view. The arrows are tested before the thumb,
// so they keep their place even where a short track would let the two overlap.
int16_t LScrollPartAt(const GalleryList* l, Point where) {
  if (!l) return kGalleryNoPart;
  const Rect bar = LScrollBarRect(l);
  if (!gfx::PtInRect(where, bar)) return kGalleryNoPart;
  const int at = Along(l, where);
  const int barStart = l->iconView ? bar.left : bar.top, barEnd = l->iconView ? bar.right : bar.bottom;
  if (at < barStart + kScrollBarStrip) return kGalleryLeftArrow;
  if (at >= barEnd - kScrollBarStrip) return kGalleryRightArrow;
  const Rect thumb = LScrollThumbRect(l);
  if (at < (l->iconView ? thumb.left : thumb.top)) return kGalleryPageLeft;
  if (at >= (l->iconView ? thumb.right : thumb.bottom)) return kGalleryPageRight;
  return kGalleryThumb;
}

int16_t LLineForThumbAt(const GalleryList* l, int16_t at) {
  if (!l) return 0;
  int start, end;
  ScrollTrack(l, &start, &end);
  const Rect thumb = LScrollThumbRect(l);
  const int room = (end - start) - (l->iconView ? thumb.right - thumb.left : thumb.bottom - thumb.top);
  const int hidden = HiddenLines(l);
  if (room <= 0 || hidden <= 0) return 0;
  const int line = ((at - start) * hidden + room / 2) / room;
  return int16_t(std::clamp(line, 0, hidden));
}

void LDrawScrollBar(const GalleryList* l) {
  if (!l) return;
  const Rect bar = LScrollBarRect(l);
  gfx::RGBForeColor(RGBColor{0xEEEE, 0xEEEE, 0xEEEE});
  gfx::PaintRect(bar);
  // A list that fits its view gets pale arrows and no thumb.
  const bool scrolls = HiddenLines(l) > 0;
  const RGBColor ink = scrolls ? RGBColor{0x5555, 0x5555, 0x5555} : RGBColor{0xBBBB, 0xBBBB, 0xBBBB};
  // An arrow pointing back (left, up) at the start, forward at the end.
  const int barStart = l->iconView ? bar.left : bar.top, barEnd = l->iconView ? bar.right : bar.bottom;
  const int middle = l->iconView ? (bar.top + bar.bottom) / 2 : (bar.left + bar.right) / 2;
  gfx::RGBForeColor(ink);
  for (int side = 0; side < 2; ++side) {
    const int centre = side == 0 ? barStart + kScrollBarStrip / 2 : barEnd - kScrollBarStrip / 2 - 1;
    for (int k = 0; k < 4; ++k) {
      // The arrow is built from four strokes, 1, 3, 5 and 7 pixels long. The shortest comes first
      // and is the tip, at the outer side of each arrow.
      const int at = side == 0 ? centre - 2 + k : centre + 2 - k;
      if (l->iconView) {
        gfx::MoveTo(at, middle - k);
        gfx::LineTo(at, middle + k);
      } else {
        gfx::MoveTo(middle - k, at);
        gfx::LineTo(middle + k, at);
      }
    }
  }
  if (scrolls) {
    const Rect thumb = LScrollThumbRect(l);
    gfx::RGBForeColor(RGBColor{0x9999, 0x9999, 0x9999});
    gfx::PaintRoundRect(thumb, 6, 6);
  }
  gfx::RGBForeColor(RGBColor{0x7777, 0x7777, 0x7777});
  // The thin line runs along the edge that touches the cells: the top of the icon view's bar, the
  // left side of the list view's.
  gfx::MoveTo(bar.left, bar.top);
  if (l->iconView)
    gfx::LineTo(bar.right - 1, bar.top);
  else
    gfx::LineTo(bar.left, bar.bottom - 1);
  gfx::RGBForeColor(kBlack);
}

// --- the views ------------------------------------------------------------------------

void DisposeGalleryLists() {
  // All three pointers are cleared after the deletion, so that none is left pointing at a deleted
  // list.
  delete PlotIconList;
  delete PlotScrollList;
  PlotIconList = PlotScrollList = PlotList = nullptr;
}

void InstallIconList() {
  // The old lists go first, so that one view's list exists at a time. The new one has no cells for
  // the templates yet; SetPlotIconList must follow to fit it to the count.
  DisposeGalleryLists();
  PlotIconList = MakeList(true);
  PlotList = PlotIconList;
  SetLDEFDrawNHiliteProc(PlotDrawIconLDEF, nullptr);
  if (DialogItemListH items = Items()) {
    if (DialogItem* it = ItemOf(items, kItemGallery)) it->clickProc = procs::RefOf(PlotTemplateClick);
    (*items)->mouseMovedProc = procs::RefOf(IconMouseMovedProc);
    (*items)->scrollProc = procs::RefOf(ListScrollProc);
  }
  ShowIconList();
  Inval(4);
  LastSelection = nullptr;
  // From here on CellToTemplatePtr counts positions down the columns. The value has to match the
  // list installed, or cells would be mapped by the other view's rule.
  st_currentValue = 5;
}

void InstallScrollList() {
  // Unlike the icon view, this one takes no mouse moves, since its rows show the names themselves;
  // the name item is emptied for the same reason. SetPlotScrollList must follow to number the rows
  // and add the headers.
  DisposeGalleryLists();
  PlotScrollList = MakeList(false);
  PlotList = PlotScrollList;
  SetLDEFDrawNHiliteProc(PlotDrawListLDEF, nullptr);
  if (DialogItemListH items = Items()) {
    if (DialogItem* it = ItemOf(items, kItemGallery)) it->clickProc = procs::RefOf(PlotListClick);
    (*items)->mouseMovedProc = 0;
    (*items)->scrollProc = procs::RefOf(ListScrollProc);
    ShowScrollList();
    Inval(kItemPreview);
    unsigned char empty[1] = {0};
    SetNewText(items, kItemTemplateName, empty, 1);
  }
  st_currentValue = 6;
}

void ShowIconList() { ShowItems(true); }
void ShowScrollList() { ShowItems(false); }

void SetPlotIconList(GalleryList* l, int16_t count) {
  if (!l) return;
  // Rounded up to whole columns of three: 7 templates need 3 columns. A negative count is taken as
  // 0.
  int16_t columns = int16_t((std::max<int16_t>(count, 0) + 2) / 3);
  int16_t difference = int16_t(columns - l->columns);
  LSetDrawingMode(l, false);
  l->selected = kNoCell;  // a refit forgets the selection
  if (difference > 0) LAddColumns(l, difference, l->columns);
  if (difference < 0) LDelColumns(l, int16_t(-difference), 0);
  int32_t number = 1;
  // The numbers run row by row, unlike the gallery order, and IndexToTemplatePtr undoes this. With
  // 3 columns, row 1 begins with number 4.
  for (int16_t r = 0; r < 3; ++r)
    for (int16_t c = 0; c < columns; ++c) LSetCellNumber(l, GalleryCell{r, c}, number++);
  // Empties the cells after the last template, from the bottom of the last column up: with 7
  // templates in 9 cells, rows 2 and 1 of the last column are cleared.
  if (3 * columns >= count && columns > 0) {
    int16_t cells = int16_t(3 * columns);
    for (int16_t r = 2; r >= 0 && cells > count; --r, --cells) LClrCell(l, GalleryCell{r, int16_t(columns - 1)});
  }
  // Far more columns than needed, which LScroll clamps: the view returns to the first column.
  LScroll(l, 0, -1000);
  LSetDrawingMode(l, true);
}

void SetPlotScrollList(GalleryList* l, int16_t count) {
  if (!l) return;
  LSetDrawingMode(l, false);
  l->selected = kNoCell;  // a refit forgets the selection
  count = std::max<int16_t>(count, 0);
  // Fits the rows to the templates alone. Rows left from an earlier fit may be headers, but it
  // does not matter which rows go or stay, since all are numbered anew below before headers are
  // added.
  if (l->rows < count) LAddRows(l, int16_t(count - l->rows), std::min<int16_t>(1, l->rows));
  if (l->rows > count) LDelRows(l, int16_t(l->rows - count), 0);
  for (int16_t r = 0; r < count; ++r) LSetCellNumber(l, GalleryCell{r, 0}, r + 1);
  // The headers are put in after the numbering, as they push rows down. They are added when this
  // is the installed list, the one SetCategoryLists works on.
  if (PlotScrollList == l) SetCategoryLists();
  l->topRow = 0;
  LSetDrawingMode(l, true);
}

void SetCategoryLists() {
  GalleryList* l = PlotScrollList;
  if (!l) return;
  // Holds the first row of a category, counted from 1, which is the template's row once the first
  // header stands at row 0. Zero is left free to mean that the category is empty.
  int16_t firstRow[15] = {};
  for (int16_t p = 1; p <= ChartCount; ++p) {
    int16_t c = GalleryCategoryAt(int16_t(p - 1));
    if (c < 1 || c > 14) continue;
    if (!firstRow[c]) firstRow[c] = std::max<int16_t>(p, firstRow[c - 1]);
  }
  auto insertHeader = [l](int16_t row, int16_t code) {
    // The row is clamped to the end of the list and returned, so the caller learns where the
    // header really went.
    row = std::clamp<int16_t>(row, 0, l->rows);
    LAddRows(l, 1, row);
    LSetCellNumber(l, GalleryCell{row, 0}, -code);
    return row;
  };
  insertHeader(0, 7);
  int16_t at = int16_t(ChartCount + kHeaderRows);
  int16_t code = 15;
  // Working from the last category back keeps the earlier first rows true while rows are inserted.
  // An empty category has no row of its own and goes in at the place of the header just inserted,
  // right above it. With three templates of categories 1, 3 and 5 the rows become 7, template 1,
  // 8, template 2, 9, 10, template 3, and then 11 to 15.
  for (int16_t c = 11; c >= 3; --c) {
    if (c == 9) continue;
    if (firstRow[c]) at = firstRow[c];
    at = insertHeader(at, code--);
  }
}

// An installed view has one of the two lists, and the other pointer is null, so one of these calls
// does the work.
void RefitPlotList() {
  if (PlotIconList) SetPlotIconList(PlotIconList, ChartCount);
  if (PlotScrollList) SetPlotScrollList(PlotScrollList, ChartCount);
}

// --- the mapping ------------------------------------------------------------------------

TemplateDesc* CellToTemplatePtr(GalleryCell cell) {
  if (!ChartFiller.handle) return nullptr;
  if (st_currentValue == 5) {
    // In the icon view the place of the cell decides, not its number: row 1 of column 2 is
    // template 7, counted from 0.
    int32_t position = int32_t(cell.column) * 3 + cell.row;
    if (cell.row < 0 || cell.column < 0 || position >= ChartCount) return nullptr;
    TemplateDesc* t = GalleryTemplateAt(int16_t(position));
    return t && t->kind() != StoredChartKind(kNoChartKind) ? t : nullptr;
  }
  int32_t d = 0;
  // In the list view the stored number decides, as headers shift the rows. A header's negative
  // number and an empty cell both give null here.
  if (cell.row < 0 || cell.column < 0 || LGetCellNumber(PlotScrollList, cell, &d) < 1) return nullptr;
  if (d < 1 || d > ChartCount) return nullptr;
  TemplateDesc* t = GalleryTemplateAt(int16_t(d - 1));
  return t && t->kind() != StoredChartKind(kNoChartKind) ? t : nullptr;
}

// In the icon view n is a cell's number less one, counted row by row, and is turned back into a
// cell. With 7 templates in 3 columns, n = 3 is row 1 of column 0, which is gallery position 1. In
// the list view n is a row.
TemplateDesc* IndexToTemplatePtr(int16_t n) {
  if (st_currentValue != 5) return CellToTemplatePtr(GalleryCell{n, 0});
  // Must be the same rounding as in SetPlotIconList, or the numbers would lead to the wrong cells.
  int16_t columns = int16_t((ChartCount + 2) / 3);
  if (columns <= 0 || n < 0) return nullptr;
  return CellToTemplatePtr(GalleryCell{int16_t(n / columns), int16_t(n % columns)});
}

// --- drawing ------------------------------------------------------------------------------

namespace {

// The picture of a chart kind: the steps of its 'KICN' resource (see
// resources/chart_kind_icons.qpr), in a 40 x 40 grid scaled to r; a kind
// without one (the retired kinds) is drawn as the first header's kind.
constexpr uint32_t kKindIconType = 0x4B49434E;  // 'KICN'
constexpr int kIconGrid = 40;
constexpr int kIconPoints = 10;
// A step takes 50 bytes: four for the operation, two each for colour, pen and count, and 40 for
// ten points of two words.
constexpr int32_t kIconStepSize = 4 + 2 + 2 + 2 + 2 * 2 * kIconPoints;

const RGBColor kIconColours[11] = {kBlack,
                                   kBlue,
                                   kOrange,
                                   kGreen,
                                   kGrey,
                                   RGBColor{0xD0D0, 0x3030, 0x3030},
                                   RGBColor{0x8080, 0x4848, 0xB0B0},
                                   kWhite,
                                   RGBColor{0x9C9C, 0xC4C4, 0xEEEE},
                                   RGBColor{0xF0F0, 0xC8C8, 0x3030},
                                   RGBColor{0xCCCC, 0xCCCC, 0xCCCC}};

// The icon of number id ('KICN'), or the column kind's when there is none.
Handle KindIcon(int16_t id) {
  Handle h = res::Get(kKindIconType, id);
  return h ? h : res::Get(kKindIconType, kCatIcons[0]);
}

// Draws icon number id scaled into r.
void DrawIconGlyph(int16_t id, const Rect& r) {
  int w = r.right - r.left, h = r.bottom - r.top;
  // Below 8 pixels either way nothing is drawn.
  if (w < 8 || h < 8) return;
  Handle icon = KindIcon(id);
  if (!icon) return;
  const int32_t size = mem::GetSize(icon);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(*icon);
  // The resource's words have their high byte first, so they are put together by hand, whatever
  // the byte order of the machine.
  auto word = [bytes](int32_t at) { return int16_t(uint16_t(bytes[at] << 8 | bytes[at + 1])); };
  int16_t steps = size >= 2 ? word(0) : 0;
  // The data must hold all the steps it announces: 3 steps need 2 + 150 bytes. With a shorter
  // resource or a negative count nothing is drawn, and no byte past the end is read.
  if (steps < 0 || 2 + int32_t(steps) * kIconStepSize > size) steps = 0;
  auto X = [&](int x) { return int16_t(r.left + x * w / kIconGrid); };
  auto Y = [&](int y) { return int16_t(r.top + y * h / kIconGrid); };
  for (int16_t i = 0; i < steps; ++i) {
    int32_t at = 2 + int32_t(i) * kIconStepSize;
    uint32_t op = uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    int16_t colour = word(at + 4), pen = word(at + 6);
    // The count is held to the room in v. Coordinates that are not given stay 0, so the box and
    // the arc's angles below have defined values for a short step.
    int16_t count = std::clamp<int16_t>(word(at + 8), 0, 2 * kIconPoints);
    int16_t v[2 * kIconPoints] = {};
    for (int16_t k = 0; k < count; ++k) v[k] = word(at + 10 + 2 * k);
    gfx::PenNormal();
    // A colour number outside the table is drawn in black.
    gfx::RGBForeColor(kIconColours[colour >= 0 && colour < 11 ? colour : 0]);
    // The pen is scaled with the smaller side: a pen of 2 becomes 4 in an 80-pixel box, and in one
    // of 16 it would come to 0 and is raised to 1.
    int thick = std::max(1, pen * std::min(w, h) / kIconGrid);
    // The two corners may be given in either order; sorting them keeps the rectangle from being
    // turned inside out.
    Rect box{Y(std::min(v[1], v[3])), X(std::min(v[0], v[2])), Y(std::max(v[1], v[3])), X(std::max(v[0], v[2]))};
    switch (op) {
      case 0x72656374: gfx::PaintRect(box); break;   // 'rect'
      case 0x6672616D: gfx::FrameRect(box); break;   // 'fram'
      case 0x6F76616C: gfx::PaintOval(box); break;   // 'oval'
      case 0x72696E67: gfx::FrameOval(box); break;   // 'ring'
      case 0x61726320: gfx::PaintArc(box, v[4], v[5]); break;  // 'arc '
      case 0x6C696E65:                                // 'line'
        if (count < 4) break;
        gfx::PenSize(thick, thick);
        // The pen hangs below and right of its path: centre it on the line.
        gfx::MoveTo(X(v[0]) - thick / 2, Y(v[1]) - thick / 2);
        for (int16_t k = 2; k + 1 < count; k += 2) gfx::LineTo(X(v[k]) - thick / 2, Y(v[k + 1]) - thick / 2);
        break;
      case 0x706F6C79: {                              // 'poly'
        // Fewer than three points enclose nothing. A coordinate left over without its partner is
        // ignored by the loop.
        if (count < 6) break;
        gfx::PolyHandle poly = gfx::OpenPoly();
        gfx::MoveTo(X(v[0]), Y(v[1]));
        for (int16_t k = 2; k + 1 < count; k += 2) gfx::LineTo(X(v[k]), Y(v[k + 1]));
        gfx::LineTo(X(v[0]), Y(v[1]));
        gfx::ClosePoly();
        if (poly) {
          gfx::PaintPoly(poly);
          gfx::KillPoly(poly);
        }
        break;
      }
      default: break;
    }
  }
  // The pen and colour go back to normal, so the next drawing does not take over the last step's.
  gfx::PenNormal();
  gfx::RGBForeColor(kBlack);
}

}  // namespace

void DrawKindGlyph(ChartKind kind, const Rect& r) {
  DrawIconGlyph(int16_t(kBasicItemBase + StoredChartKind(kind)), r);
}

void DrawIconTemplate(const TemplateDesc* t, const Rect& rect) {
  if (!t || t->kind() == StoredChartKind(kNoChartKind)) return;
  // The kind's picture: a glyph above room for two lines of the template's
  // name, centred and wrapped; a name that needs more lines is set smaller
  // until it fits, so that nothing is cut off.
  SmallText();
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  int16_t lineHeight = int16_t(info.ascent + info.descent + info.leading);
  // The glyph is a square that leaves 8 pixels at the sides and two lines of text below: in a cell
  // of 100 by 100 with lines of 12 it is the smaller of 92 and 70, so 70.
  int16_t side = int16_t(std::min<int>(rect.right - rect.left - 8, rect.bottom - rect.top - 2 * lineHeight - 6));
  if (side < 8) return;
  const gfx::OwnedRgn ownedSaved = gfx::NewOwnedRgn();
  const RgnHandle saved = ownedSaved.Get();
  gfx::GetClip(saved);
  const gfx::OwnedRgn ownedCell = gfx::NewOwnedRgn();
  const RgnHandle cell = ownedCell.Get();
  gfx::RectRgn(cell, rect);
  // The cell is cut with the clip already in force, so a cell drawn in part at the edge of the
  // view does not spill over the scroll bar.
  gfx::SectRgn(cell, saved, cell);
  gfx::SetClip(cell);
  int16_t left = int16_t(rect.left + ((rect.right - rect.left - side) >> 1));
  int16_t top = int16_t(rect.top + 3);
  DrawKindGlyph(ChartKindOrNone(t->kind()), Rect{top, left, int16_t(top + side), int16_t(left + side)});
  const unsigned char* name = t->name();
  Rect box{int16_t(top + side + 2), int16_t(rect.left + 2), int16_t(rect.bottom - 1), int16_t(rect.right - 2)};
  txt::TextBoxOptions options = DefaultTextBoxOptions();
  options.bits = (options.bits | txt::kBoxSetFlush | txt::kBoxFontFallback) & ~uint32_t(txt::kBoxDoNotWrap);
  options.flush = 0.5;
  // The size is set before measuring, and the loop leaves it at the one that fits, which the
  // drawing below then uses. At 7 the name is drawn whether it fits or not.
  for (int size = IntlSmallFontSize(); size >= 7; --size) {
    gfx::TextSize(size);
    txt::TextBoxOptions measure = options;
    measure.bits |= txt::kBoxDoNotDraw;
    txt::TextRect bounds{};
    txt::DrawTextBoxInPort(reinterpret_cast<const char*>(name + 1), name[0], box, &measure, &bounds);
    if (bounds.bottom <= box.bottom || size == 7) break;
  }
  gfx::RGBForeColor(kBlack);
  txt::DrawTextBoxInPort(reinterpret_cast<const char*>(name + 1), name[0], box, &options, nullptr);
  // The size may have been reduced for a long name; the usual small text is set again for what is
  // drawn next.
  SmallText();
  gfx::SetClip(saved);
  gfx::ApplyPortClip(gfx::GetPort());

}

void PlotDrawIconLDEF(bool selected, const Rect* cellRect, int16_t offset, int16_t length, ListRec*) {
  bool ok = false;
  int32_t number = CellNumberAtOffset(offset, length, &ok);
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(*cellRect);
  if (!ok || ChartCount <= 0) return;
  // If the templates are gone when a cell is drawn, they are built and counted again before the
  // lookup.
  if (!ChartFiller.handle) {
    ConstructChartTemplates(FilterText, 0);
    ChartCount = SortGallery();
  }
  TemplateDesc* t = IndexToTemplatePtr(int16_t(number - 1));
  if (!t) return;
  if (selected) {
    gfx::RGBForeColor(RGBColor{0xCCCC, 0xDDDD, 0xFFFF});
    gfx::PaintRect(*cellRect);
  }
  DrawIconTemplate(t, *cellRect);
  // The frame comes after the glyph and name so that they cannot cover it, while the tint was laid
  // under them.
  if (selected) {
    gfx::RGBForeColor(kBlue);
    gfx::FrameRect(*cellRect);
    gfx::RGBForeColor(kBlack);
  }
}

void PlotDrawListLDEF(bool selected, const Rect* cellRect, int16_t offset, int16_t length, ListRec*) {
  bool ok = false;
  int32_t number = CellNumberAtOffset(offset, length, &ok);
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(*cellRect);
  if (!ok) return;
  SmallText();
  if (selected) {
    gfx::RGBForeColor(RGBColor{0xCCCC, 0xDDDD, 0xFFFF});
    gfx::PaintRect(*cellRect);
  }
  int32_t i = number - 1;
  Rect text{cellRect->top, 0, int16_t(cellRect->top + 20), cellRect->right};
  // Numbers outside the templates are headers: a stored -9 gives i = -10, and the next line makes
  // it code 9 again.
  if (i < 0 || i >= ChartCount) {
    int16_t code = int16_t(i + 1 < 0 ? -(i + 1) : i + 1);
    if (code < 7 || code > 15) return;
    // The triangle: pointing right for a closed category, down for an open one.
    DialogItem* box = ItemOf(Items(), code);
    // The category's item is both the switch and the memory of the state, so the triangle shows
    // whatever a click or a key last set there.
    bool open = box && box->value;
    int h = cellRect->left + 2, v = cellRect->top + 2;
    gfx::RGBForeColor(RGBColor{0x4444, 0x4444, 0x4444});
    for (int k = 0; k < 5; ++k) {
      if (open) {
        gfx::MoveTo(h + 3 + k, v + 7 + k);
        gfx::LineTo(h + 11 - k, v + 7 + k);
      } else {
        gfx::MoveTo(h + 5 + k, v + 4 + k);
        gfx::LineTo(h + 5 + k, v + 12 - k);
      }
    }
    DrawIconGlyph(kCatIcons[code - 7],
                  Rect{int16_t(cellRect->top + 2), int16_t(cellRect->left + 20), int16_t(cellRect->top + 18),
                       int16_t(cellRect->left + 36)});
    unsigned char name[256];
    // Codes 7 to 15 become strings 1 to 9 of the name list, and entries 0 to 8 of the icon table
    // above.
    QPGetIndString(name, kCategoryNames, int16_t(code - 6));
    text.left = int16_t(cellRect->left + 40);
    gfx::TextFace(1);
    DrawText(name, text);
    gfx::TextFace(0);
  } else if (TemplateDesc* t = GalleryTemplateAt(int16_t(i)); t && t->kind() != StoredChartKind(kNoChartKind)) {
    // Template rows are indented 16 pixels further than headers, so that they appear to hang under
    // their category.
    DrawKindGlyph(ChartKindOrNone(t->kind()), Rect{int16_t(cellRect->top + 2), int16_t(cellRect->left + 36),
                                  int16_t(cellRect->top + 18), int16_t(cellRect->left + 52)});
    text.left = int16_t(cellRect->left + 60);
    gfx::RGBForeColor(kBlack);
    DrawText(t->name(), text);
  }
  gfx::RGBForeColor(kBlack);
  gfx::PenNormal();
}

int16_t DrawPlotThumb(DialogItemListH items, int16_t item, int32_t) {
  DialogItem* it = ItemOf(items, item);
  // The preview is hidden in the icon view and then reports 0, with nothing drawn or erased.
  if (!it || (it->flags & kItemHidden)) return 0;
  Rect r = it->rect;
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(r);
  gfx::RGBForeColor(RGBColor{0xBBBB, 0xBBBB, 0xBBBB});
  gfx::FrameRoundRect(r, 8, 8);
  gfx::RGBForeColor(kBlack);
  // The preview follows LastCell and asks for its template anew at each drawing; a header row or
  // no cell leaves an empty frame.
  if (LastCell.row >= 0)
    if (TemplateDesc* t = CellToTemplatePtr(LastCell)) {
      Rect inner = r;
      gfx::InsetRect(&inner, 8, 8);
      DrawIconTemplate(t, inner);
    }
  return 1;
}

int16_t PlotTemplateDraw(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 1;
  // The same area that MakeList divided into view and bar, so erasing it covers both and leaves
  // the preview beside the rows untouched.
  Rect r = GalleryArea(items, st_currentValue == 6);
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(r);
  LUpdate(PlotList);
  LDrawScrollBar(PlotList);
  // A negative inset enlarges the rectangle by one pixel, which puts the frame around the cells
  // and the bar and not over them.
  gfx::InsetRect(&r, -1, -1);
  gfx::RGBForeColor(RGBColor{0x7777, 0x7777, 0x7777});
  gfx::FrameRect(r);
  gfx::RGBForeColor(kBlack);
  return 1;
}

namespace {

void DrawGalleryPane(ControlRef pane, int16_t) {
  // The control's reference carries the item list's handle and its ID the item number, so one
  // procedure serves both panes. A handle no longer valid draws nothing.
  DialogItemListH items(Handle(uint32_t(ctl::GetControlReference(pane))));
  if (!IsValidHdl(items)) return;
  gfx::SetPort(win::GetWindowPort(ctl::GetControlOwner(pane)));
  int16_t item = int16_t(ctl::GetControlID(pane).id);
  if (item == kItemGallery) PlotTemplateDraw(items, item, nullptr);
  else if (item == kItemPreview) DrawPlotThumb(items, item, 0);
}

}  // namespace

void InstallGalleryPanes(DialogItemListH items) {
  for (int16_t n : {kItemGallery, kItemPreview}) {
    DialogItem* it = ItemOf(items, n);
    if (!it || !ctl::IsValidControl(it->control)) continue;
    // The present procedures are read and put back with a new draw procedure, which leaves the
    // pane's others as they were.
    ctl::UserPaneProcs panes = ctl::GetUserPaneProcs(it->control);
    panes.draw = procs::RefOf(DrawGalleryPane);
    ctl::SetUserPaneProcs(it->control, panes);
  }
}
