// Drawing a data sheet (see sheet_drawing.h).
#include "sheet/sheet_drawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/colors.h"
#include "drawkit/update_area.h"
#include "formula/format_value.h"
#include "foundation/handles.h"
#include "foundation/resstrings.h"
#include "foundation/screenutils.h"
#include "foundation/unitext.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "sheet/sheet_display.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Redraws a data sheet in three passes that share CellsToDraw: the top strip with the vertical
// lines records which columns the update area touches, the left strip with the horizontal lines
// records the rows, and the cell pass draws that block. DrawContents resets the block and has to
// run the passes in this order. DrawCell leaves the clip narrowed to its one cell, so callers set
// it again before inverting a wider area. Selection and current-cell frame are inverted pixels,
// which partial redraws remove or erase before putting them back. The last functions compose the
// window title and step to neighbouring sheets or drawings.
CellRect CellsToDraw = {-1, -1, -1, -1};
// Created on first use and then kept; its users rebuild the content from the sheet's ranges before
// reading it.
RgnHandle selectionRgn = nullptr;
WindowRef localWindow = 0;
int16_t g_bShadeAllLabels = 1;
const RGBColor LabelColor = {0x7F38, 0x7F38, 0x7F38};
const RGBColor MedGray = {0xCCCC, 0xCCCC, 0xCCCC};

namespace {

constexpr int16_t kLineWidthComment = 182;
constexpr int16_t kCornerMark = 11;
constexpr uint16_t kPrintLabels = 0x4;
constexpr uint16_t kPrintGrid = 0x8;

bool LabelsShown() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb && (nb->flags & kNotebookLabels);
}

bool DeepScreen(WindowRef window) { return GetPixelDepth(window) > 2; }

int16_t PixelV(WindowRef window, int32_t v) {
  Point p;
  LargeToLocal(window, LargePoint{v, 0}, &p);
  return p.v;
}
int16_t PixelH(WindowRef window, int32_t h) {
  Point p;
  LargeToLocal(window, LargePoint{0, h}, &p);
  return p.h;
}

void Clip(const Rect& r) { gfx::ClipRect(r); }

void SheetFont(const SheetRec* sheet) {
  gfx::TextFont(sheet->font);
  gfx::TextSize(sheet->size);
  gfx::TextFace(sheet->style);
}

void LineIn(int h1, int v1, int h2, int v2, bool black) {
  gfx::PenPat(black ? gfx::kBlackPat : gfx::kGrayPat);
  gfx::MoveTo(h1, v1);
  gfx::LineTo(h2, v2);
}

// False on screen whatever printOptions holds, so the options matter on paper only.
bool PrintingWithout(uint16_t option) { return IAmPrinting && !(printOptions & option); }

// The text of a label cell of the sheet, when it holds any.
bool LabelCellText(SheetRec* sheet, int16_t row, int16_t column, char* text) {
  tCell cell{};
  if (CellGet(sheet->data, &cell, row, column) != 0) return false;
  if (cell.flags & (kCellValue | kCellDate))
    FormatNumber(&cell);
  else if (!(cell.flags & kCellText))
    return false;
  std::memcpy(text, cell.text, 255);
  text[255] = 0;
  // An empty text counts as no label, and the callers fall back to the column letters or row
  // number.
  return text[0] != 0;
}

// Vertical lines from rect's top to the end of the update area.
void DrawVLines(WindowRef window, SheetRec* sheet, const Rect& rect) {
  if (PrintingWithout(kPrintGrid)) {
    CellsToDraw.left = CellsToDraw.right = -1;
  }
  int bottom = std::max<int>(rect.bottom, updateRect.bottom);
  for (int16_t c = 0; c <= kLastSheetColumn; ++c) {
    if (sheet->columnEdges[c] > LUpdateRect.right) break;
    if (sheet->columnEdges[c + 1] < LUpdateRect.left) continue;
    // The first column to pass both tests becomes the left end, each later one the right end. This
    // is recorded even when the grid is not printed, because labels and cells depend on it.
    if (CellsToDraw.left < 0) CellsToDraw.left = c;
    CellsToDraw.right = c;
    if (!PrintingWithout(kPrintGrid)) {
      int x = PixelH(window, sheet->columnEdges[c]) - 1;
      LineIn(x, rect.top, x, bottom, c <= 1);
    }
  }
  gfx::PenPat(gfx::kBlackPat);
}

// Horizontal lines from rect's left to the end of the update area.
void DrawHLines(WindowRef window, SheetRec* sheet, const Rect& rect) {
  int right = std::max<int>(rect.right, updateRect.right);
  int32_t rh = sheet->rowHeight;
  // Also leaves CellsToDraw.top at -1, which makes the left labels and the cells skip their work.
  if (rh <= 0) return;
  // Starts early and lets the loop drop what is not needed: with rows of 16 and an update top of
  // 100, 100 / 16 - 1 is 5; row 5 ends at 96 and is skipped, row 6 ends at 112 and is the first
  // kept.
  int32_t first = std::max<int32_t>(0, LUpdateRect.top / rh - 1);
  for (int32_t r = first; r <= kLastSheetRow; ++r) {
    if ((r + 1) * rh < LUpdateRect.top) continue;
    if (r * rh > LUpdateRect.bottom) break;
    if (CellsToDraw.top < 0) CellsToDraw.top = int16_t(r);
    CellsToDraw.bottom = int16_t(r);
    if (!PrintingWithout(kPrintGrid)) {
      // A row's line is its bottom edge, so r == 0 is the black line under the header row.
      int y = PixelV(window, (r + 1) * rh) - 1;
      LineIn(rect.left, y, right, y, r == 0);
    }
  }
  gfx::PenPat(gfx::kBlackPat);
}

// Leaves paper and screens of 2 bits or less per pixel alone. The background colour is put back
// because the later EraseRect calls for cells fill with it.
void EraseInGray(WindowRef window, const Rect& r) {
  if (!DeepScreen(window) || IAmPrinting) return;
  RGBColor back;
  gfx::GetBackColor(&back);
  gfx::RGBBackColor(MedGray);
  gfx::EraseRect(r);
  gfx::RGBBackColor(back);
}

void DrawTopLabels(WindowRef window, SheetRec* sheet, const Rect& strip) {
  if (PrintingWithout(kPrintLabels)) return;
  bool labels = LabelsShown();
  char text[256];
  for (int16_t c = std::max<int16_t>(CellsToDraw.left, 0); c <= kLastSheetColumn; ++c) {
    if (sheet->columnEdges[c] > LUpdateRect.right) break;
    Rect r{int16_t(strip.top + 1), int16_t(PixelH(window, sheet->columnEdges[c]) + 1), int16_t(strip.bottom - 1),
           int16_t(PixelH(window, sheet->columnEdges[c + 1]) - 1)};
    if (r.right <= strip.left) continue;
    EraseInGray(window, r);
    // Column 0 keeps the title label; another column shows the text of its row 0 cell if labels
    // are on and there is any, else its letters.
    if (!(labels && c != 0 && LabelCellText(sheet, 0, c, text))) GetColumnLabel(c, text);
    Rect t{int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 1)};
    gfx::RGBForeColor(RGBblack);
    DrawUTF8TextInQDRect(text, std::strlen(text), t, 1, false, nullptr);
  }
}

void DrawLeftLabels(WindowRef window, SheetRec* sheet, const Rect& strip) {
  if (PrintingWithout(kPrintLabels) || CellsToDraw.top < 0) return;
  bool labels = LabelsShown();
  char text[256];
  int32_t rh = sheet->rowHeight;
  uint8_t face = sheet->style;
  for (int32_t row = CellsToDraw.top; row <= kLastSheetRow; ++row) {
    // Runs one row past the last that starts in the update area: with rows of 16 and a bottom of
    // 100, row 6 starts at 96 and row 7 is labelled too.
    if ((row - 1) * rh > LUpdateRect.bottom) break;
    Rect r{int16_t(PixelV(window, row * rh) + 1), int16_t(strip.left + 1),
           int16_t(PixelV(window, (row + 1) * rh) - 1), int16_t(strip.right - 1)};
    EraseInGray(window, r);
    int16_t alignment = -1;
    if (labels && row != 0 && LabelCellText(sheet, int16_t(row), 0, text))
      alignment = -2;
    else
      GetRowLabel(int16_t(row), text);
    // strlen counts bytes, not characters: 10000 has 5 and keeps the face, while Übung has 6 in
    // UTF-8 and is condensed.
    gfx::TextFace(std::strlen(text) > 5 ? (face | gfx::condense) : face);
    Rect t{int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 2)};
    gfx::RGBForeColor(RGBblack);
    DrawUTF8TextInQDRect(text, std::strlen(text), t, alignment, false, nullptr);
  }
  // The cells are drawn next in the sheet's own face, so a condensed last label must not carry
  // over.
  gfx::TextFace(face);
}

void DrawCorner(const Rect& corner) {
  Rect box{int16_t(corner.top + 1), int16_t(corner.left + 1), int16_t(corner.bottom - 2), int16_t(corner.right - 2)};
  gfx::PaintRect(box);
  Handle picture = res::Get(res::FourCC("PICT"), kCornerPicture);
  if (!picture) return;
  // For a corner 20 high and 40 wide at 0,0 the box ends at 18,38 and the picture fills 7,27 to
  // 18,38.
  Rect mark{int16_t(box.bottom - kCornerMark), int16_t(box.right - kCornerMark), box.bottom, box.right};
  gfx::DrawPicture(picture, mark);
}

void UpdateTopRow(WindowRef window, SheetRec* sheet, const WStateData* s) {
  Rect rect = s->activeRect;
  // Taking the strip into the clip lets the same vertical lines divide the labels as well; when
  // labels are not printed the lines stop at the cells.
  if (!PrintingWithout(kPrintLabels)) rect.top = int16_t(rect.top - s->topHeader);
  Clip(rect);
  DrawVLines(window, sheet, rect);
  // The block now begins at column 0 even if DrawVLines started further right; the loops that
  // follow skip columns that are out of view.
  CellsToDraw.left = 0;
  Rect strip{int16_t(s->activeRect.top - s->topHeader), s->activeRect.left, s->activeRect.top, s->activeRect.right};
  DrawTopLabels(window, sheet, strip);
  Rect wide = rect;
  wide.left = int16_t(wide.left - s->leftHeader);
  // The line under the strip also runs below the corner box, which the first clip leaves out.
  Clip(wide);
  gfx::PenNormal();
  LineIn(wide.left, s->activeRect.top - 1, std::max<int>(wide.right, updateRect.right), s->activeRect.top - 1, true);
  if (!PrintingWithout(kPrintLabels))
    DrawCorner(Rect{strip.top, int16_t(s->activeRect.left - s->leftHeader), s->activeRect.top, s->activeRect.left});
  Clip(wideOpen);
}

void UpdateLeftCol(WindowRef window, SheetRec* sheet, const WStateData* s) {
  Rect rect = s->activeRect;
  if (!PrintingWithout(kPrintLabels)) rect.left = int16_t(rect.left - s->leftHeader);
  Clip(rect);
  // Has to precede DrawLeftLabels, which starts at the CellsToDraw.top found here.
  DrawHLines(window, sheet, rect);
  Rect strip{s->activeRect.top, int16_t(s->activeRect.left - s->leftHeader), s->activeRect.bottom, s->activeRect.left};
  DrawLeftLabels(window, sheet, strip);
  Rect tall = rect;
  tall.top = int16_t(tall.top - s->topHeader);
  Clip(tall);
  gfx::PenNormal();
  LineIn(s->activeRect.left - 1, tall.top, s->activeRect.left - 1, std::max<int>(tall.bottom, updateRect.bottom), true);
  Clip(wideOpen);
}

void UpdateCells(WindowRef window, SheetRec* sheet, const WStateData* s) {
  SetForeColor(sheet->textColor, 0, 0, nullptr);
  if (CellsToDraw.top >= 0 && CellsToDraw.left >= 0) {
    for (int16_t c = CellsToDraw.left; c <= CellsToDraw.right; ++c) {
      if (sheet->columnEdges[c + 1] < LUpdateRect.left) continue;  // left of the view: clipped anyway
      for (int16_t r = CellsToDraw.top; r <= CellsToDraw.bottom; ++r) DrawCell(window, sheet, r, c, false);
    }
  }
  gfx::PenNormal();
  gfx::RGBForeColor(RGBblack);
  // Paper gets neither frame nor selection. On screen the clip first returns to the whole cell
  // area, since the last DrawCell may have left it at a single cell.
  if (!IAmPrinting) {
    Clip(s->activeRect);
    DrawEditCellFrame(window);
    DrawCellSelection(window);
  }
}

// The highest of the three bits decides, so an alignment of 6 (4 and 2) gives -1. With none set,
// cells flagged as values get -1 and the rest -2, including dates without the value flag.
int16_t JustificationOf(const tCell& cell) {
  uint8_t j = cell.alignment & 7;
  if (j & 4) return -1;
  if (j & 2) return 1;
  if (j & 1) return -2;
  return (cell.flags & kCellValue) ? -1 : -2;
}

// The cell's exclusive range cut to what the window shows; false when empty.
bool VisiblePart(WindowRef window, const SheetRec* sheet, CellRect range, CellRect* out) {
  // The range arrives with its last row and column included; adding 1 makes the ends exclusive.
  // Rows 2 to 4 against a shown range of 3 to 21 give 3 to 5, that is rows 3 and 4.
  range.bottom = int16_t(std::min<int32_t>(range.bottom + 1, 32000));
  range.right = int16_t(std::min<int32_t>(range.right + 1, 256));
  CellRect shown;
  GetWindowVisibleCells(window, sheet, &shown);
  out->top = std::max(range.top, shown.top);
  out->left = std::max(range.left, shown.left);
  out->bottom = std::min(range.bottom, shown.bottom);
  out->right = std::min(range.right, shown.right);
  return out->top < out->bottom && out->left < out->right;
}

}  // namespace

int16_t DrawCell(WindowRef window, SheetRec* sheet, int16_t row, int16_t column, bool erase) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !sheet) return 0;
  tCell cell{};
  bool header = row == 0 || column == 0;
  Rect r, shown;
  SheetCellToRect(window, sheet, SheetCell{row, column}, &r);
  // A header cell that cannot be read is still framed when g_bShadeAllLabels is set, but the
  // result is 0 either way.
  if (CellGet(sheet->data, &cell, row, column) != 0) {
    if (header && g_bShadeAllLabels && gfx::SectRect(r, s->activeRect, &shown)) {
      Clip(shown);
      DrawLabelCell(r);
    }
    return 0;
  }
  // The visible part serves as the clip only. Frame and text are placed by the full rectangle, so
  // a partly scrolled cell shows the matching part of its text.
  if (!gfx::SectRect(r, s->activeRect, &shown)) return 0;
  Clip(shown);
  if (header)
    DrawLabelCell(r);
  else if (erase)
    gfx::EraseRect(r);
  // Erasing comes before this test, so a cell without anything to show is still cleared and
  // returns 1.
  if (cell.flags & (kCellValue | kCellDate))
    FormatNumber(&cell);
  else if (!(cell.flags & kCellText))
    return 1;
  Rect t{int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.bottom + 1), int16_t(r.right - 1)};
  if (header) gfx::InsetRect(&t, 2, 0);  // clear of the label frame
  SetForeColor(sheet->textColor, 0, 0, nullptr);
  DrawUTF8TextInQDRect(cell.text, strnlen(cell.text, 255), t, JustificationOf(cell), false, nullptr);
  return 1;
}

void DrawLabelCell(const Rect& rect) {
  Rect r = rect;
  gfx::InsetRect(&r, 1, 1);
  gfx::EraseRect(r);
  RGBColor fore;
  gfx::GetForeColor(&fore);
  gfx::RGBForeColor(LabelColor);
  gfx::PenPat(gfx::kBlackPat);
  gfx::FrameRect(r);
  gfx::RGBForeColor(fore);
}

void DrawContents(WindowRef window) {
  // The line passes set top and left only while they are negative, so values kept from the last
  // redraw would stick.
  CellsToDraw = CellRect{-1, -1, -1, -1};
  // Held for the whole redraw: sheet points into the notebook's handle, which could move when a
  // call allocates memory.
  LockedCurrentSheet locked;
  SheetRec* sheet = locked.sheet();
  WStateData* s = WindowStatePtr(window);
  if (!sheet || !s) return;
  if (IAmPrinting)
    SetLWLineWidth(12, 25);
  else
    SetupDrawing(window, true);
  gfx::PenNormal();
  SheetFont(sheet);
  UpdateTopRow(window, sheet, s);
  UpdateLeftCol(window, sheet, s);
  UpdateCells(window, sheet, s);
  CleanupDrawing();
}

// Exclusive-or drawing means a second call removes the frame, provided that cell, clip and the
// window's active state are the same as in the first.
void DrawEditCellFrame(WindowRef window) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !win::IsWindowActive(window)) return;
  Rect r;
  SheetCellToRect(window, sheet, SheetCell{sheet->currentRow, sheet->currentColumn}, &r);
  gfx::PenState saved;
  gfx::GetPenState(&saved);
  gfx::PenNormal();
  gfx::PenSize(2, 2);
  gfx::PenMode(gfx::patXor);
  gfx::FrameRect(r);
  gfx::SetPenState(saved);
}

// The ends of cells are exclusive, but MakeCellsRect wants the last row and column included: 2 to
// 5 becomes 2 to 4. The union makes a cell covered by two ranges invert once, not twice back to
// normal.
void AddCells(RgnHandle region, const CellRect* cells) {
  CellRect inclusive{cells->top, cells->left, int16_t(cells->bottom - 1), int16_t(cells->right - 1)};
  Rect r;
  MakeCellsRect(&inclusive, &r);
  const gfx::OwnedRgn piece = gfx::NewOwnedRgn();
  gfx::RectRgn(piece.Get(), r);
  gfx::UnionRgn(region, piece.Get(), region);
}

void MakeSelection(WindowRef window, RgnHandle region) {
  // Emptied first, so that without a data sheet the region does not keep an older selection.
  gfx::SetEmptyRgn(region);
  localWindow = window;
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !IsDataSheet(sheet)) return;
  auto add = [&](CellRect range) {
    CellRect part;
    if (VisiblePart(window, sheet, range, &part)) AddCells(region, &part);
  };
  add(CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight});
  Handle extra = sheet->extra;
  if (IsValidHdl(extra)) {
    int32_t n = mem::GetSize(extra) / 8;
    for (int32_t i = 0; i < n; ++i) {
      CellRect range;
      // The range is copied out and the handle dereferenced anew in each round, because add
      // creates regions and the block may move.
      std::memcpy(&range, *extra + i * 8, 8);
      add(range);
    }
  }
}

// The active window inverts the whole region, an inactive one just a one-pixel outline: the region
// minus itself shrunk by 1.
void DrawCellSelection(WindowRef window) {
  if (!selectionRgn) selectionRgn = gfx::NewRgn();
  MakeSelection(window, selectionRgn);
  if (win::IsWindowActive(window)) {
    gfx::InvertRgn(selectionRgn);
    return;
  }
  const gfx::OwnedRgn inner = gfx::NewOwnedRgn(), outline = gfx::NewOwnedRgn();
  gfx::CopyRgn(selectionRgn, inner.Get());
  gfx::InsetRgn(inner.Get(), 1, 1);
  gfx::DiffRgn(selectionRgn, inner.Get(), outline.Get());
  gfx::InvertRgn(outline.Get());
}

// Covers the ranges the sheet holds at the time of the call; a selection that has already been
// replaced is not included.
void InvalSelection(WindowRef window) {
  if (!selectionRgn) selectionRgn = gfx::NewRgn();
  MakeSelection(window, selectionRgn);
  win::InvalWindowRgn(window, selectionRgn);
}

void ShowLabelsUpdate(SheetCell cell) {
  if (!LabelsShown()) return;
  WindowRef window = GetCurrentDocumentWindow();
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet) return;
  Rect r;
  SheetCellToRect(window, sheet, cell, &r);
  // A cell in row 0 supplies a column label and one in column 0 a row label, so cell 0,0 touches
  // both strips. The added pixel makes up for the one SheetCellToRect takes off.
  if (cell.row == 0)
    win::InvalWindowRect(window, Rect{int16_t(s->activeRect.top - s->topHeader), r.left, s->activeRect.top, int16_t(r.right + 1)});
  if (cell.column == 0)
    win::InvalWindowRect(window, Rect{r.top, int16_t(s->activeRect.left - s->leftHeader), int16_t(r.bottom + 1), s->activeRect.left});
}

void UpdateCellColumn(const CellRect* cells) {
  WindowRef window = GetCurrentDocumentWindow();
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet) return;
  SheetFont(sheet);
  for (int16_t c = cells->left; c < cells->right; ++c)
    for (int16_t r = cells->top; r < cells->bottom; ++r) DrawCell(window, sheet, r, c, true);
}

void UpdateCellsNicely(const CellRect* cells) {
  WindowRef window = GetCurrentDocumentWindow();
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet) return;
  gfx::SetPort(win::GetWindowPort(window));
  Clip(s->activeRect);
  // Inverts selection and frame away before the cells change. Without this the second pair of
  // calls would remove the highlight from cells that were not redrawn.
  DrawCellSelection(window);
  DrawEditCellFrame(window);
  CellRect part;
  if (VisiblePart(window, sheet, *cells, &part)) {
    // The ends are exclusive already, so this redraws one row and column more: rows 2 to 4 come
    // back as 2 to 5, become 2 to 6, and rows 2 to 5 are drawn.
    part.bottom = int16_t(part.bottom + 1);
    part.right = int16_t(part.right + 1);
    UpdateCellColumn(&part);
  }
  Clip(s->activeRect);
  DrawCellSelection(window);
  DrawEditCellFrame(window);
  Clip(wideOpen);
}

void UpdateCurrentCell(WindowRef window) {
  LockedCurrentSheet locked;
  SheetRec* sheet = locked.sheet();
  if (!sheet || !WindowStatePtr(window)) return;
  gfx::SetPort(win::GetWindowPort(window));
  SetupDrawing(window, true);
  SheetFont(sheet);
  SheetCell cell{sheet->currentRow, sheet->currentColumn};
  // Here erasing the cell takes the inversions off, so they return only after a 1. For a cell out
  // of view nothing was erased.
  if (DrawCell(window, sheet, cell.row, cell.column, true)) {
    // The clip is the cell's: the frame and the selection come back there only.
    gfx::RGBForeColor(RGBblack);
    DrawEditCellFrame(window);
    DrawCellSelection(window);
  }
  ShowLabelsUpdate(cell);
  CleanupDrawing();
}

int16_t DrawSubscriberFrame(WindowRef) { return 1; }
void DrawEdit(WindowRef) {}

// Stores the numbers as big-endian 16-bit words on any machine: 12 and 25 become the bytes 0, 12,
// 0, 25.
void SetLWLineWidth(int16_t numerator, int16_t denominator) {
  const mem::OwnedHandle data(mem::NewHandle(4));
  if (!data) return;
  int16_t words[2] = {numerator, denominator};
  uint8_t* p = reinterpret_cast<uint8_t*>(*data.Get());
  for (int i = 0; i < 2; ++i) {
    p[2 * i] = uint8_t(uint16_t(words[i]) >> 8);
    p[2 * i + 1] = uint8_t(words[i]);
  }
  gfx::PicComment(kLineWidthComment, 4, data.Get());
}

void SetNotebookTitle(Handle notebook) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  WindowRef window = GetCurrentDocumentWindow();
  if (!nb || !window) return;
  ASheetToken token;
  GetFrontSheet(window, &token);
  int16_t item = 7;
  switch (token.kind) {
    case kTokenDataSheet: item = 6; break;
    case kTokenSorter: item = 8; break;
    case kTokenTemplate: item = 9; break;
    case kTokenBackground: item = 10; break;
    case kTokenOutliner: item = 11; break;
    default: break;
  }
  std::string title(reinterpret_cast<const char*>(nb->title + 1), nb->title[0]);
  title += ":";
  title += GetCString(kViewTitleList, item);
  // A Pascal string counts its length in one byte, so 255 is the limit.
  if (title.size() > 255) title.resize(255);
  unsigned char p[256];
  p[0] = uint8_t(title.size());
  std::memcpy(p + 1, title.data(), title.size());
  QPIntlSetWTitle(window, p);
}

void MoveToAnotherSheet(bool text, int16_t direction) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  SheetRec* current = CurrentSheet(notebook);
  if (!nb || !current) return;
  int16_t currentId = current->id, count = nb->sheetCount;
  bool back = direction < 1;
  for (int16_t k = 0; k < count; ++k) {
    // With sheets 1, 4, 6 and 9 of the wanted kind and 6 current, going back passes 9 and 6 and
    // stops at 4; going forward stops at 9. If none fits, the window stays as it is.
    int16_t i = back ? int16_t(count - 1 - k) : k;
    SheetRec* s = SheetAtIndex(notebook, i);
    bool isText = (s->flags & kSheetText) != 0;
    if (isText != text) continue;
    if (back ? s->id < currentId : s->id > currentId) {
      // nearest in array order: backward takes the last below, forward the first above
      return void(DisplaySheet(GetCurrentDocumentWindow(), s->id, 1));
    }
  }
}

void MoveToAnotherChart(int16_t direction) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  WindowRef window = GetCurrentDocumentWindow();
  SheetViewState view{};
  if (!nb || !ReadViewState(window, &view)) return;
  int16_t at = -1;
  for (int16_t i = 0; i < nb->drawingCount; ++i)
    if (DrawingAtIndex(notebook, i)->table == view.elementTable) at = i;
  // From a view that is not one of the drawings, a positive direction picks the first drawing and
  // any other gives index -1. From a drawing, direction is the step itself.
  int16_t target = at < 0 ? (direction > 0 ? 0 : -1) : int16_t(at + direction);
  DrawingRec* d = DrawingAtIndex(notebook, target);
  // A drawing with an ID of 0 or below ends the move and is not stepped over. The sign -1 marks
  // the ID as a drawing's.
  if (d && d->id > 0) DisplaySheet(window, d->id, -1);
}

void MoveToAnotherSorter() {}
