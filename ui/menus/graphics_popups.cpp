// The colour, pattern, line-weight and tool pop-ups' cells.
//
// The colour list and the patterns are read as the resource file stores
// them: a big-endian 16-bit count, then 16-byte colour entries (red, green
// and blue first, 0 to 10000) or 8-byte patterns.
#include "ui/menus/graphics_popups.h"

#include <algorithm>
#include <cstring>

#include "platform/bytes/big_endian.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"

int16_t CurrentColor = 0;
int16_t ColorMenuTitle = 0;
int16_t CurrentPattern = 0;

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr int kColorEntrySize = 16;

// Entries of a resource that starts with a big-endian count, at most max and
// no more than its size holds.
int16_t CountedEntries(ResType type, int16_t id, int entrySize, int16_t max) {
  Handle h = res::Get(type, id);
  if (!h || !*h) return 0;
  int32_t size = mem::GetSize(h);
  if (size < 2) return 0;
  be::Reader r(*h, size_t(size));
  int count = std::min<int>(r.I16(), (size - 2) / entrySize);
  return int16_t(std::clamp<int>(count, 0, max));
}

Rect GridCell(const Rect& menuRect, int16_t item, int columns, int width, int height) {
  int row = (item - 1) / columns, column = (item - 1) % columns;
  int top = menuRect.top + kPopupInset + row * height, left = menuRect.left + kPopupInset + column * width;
  return Rect{int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
}

void GridSize(int16_t count, int columns, int width, int height, int16_t* outHeight, int16_t* outWidth) {
  int rows = (count + columns - 1) / columns;
  *outHeight = int16_t(2 * kPopupInset + rows * height);
  *outWidth = int16_t(2 * kPopupInset + std::min<int>(std::max<int>(count, 1), columns) * width);
}

Rect Inset(const Rect& r, int d) {
  return Rect{int16_t(r.top + d), int16_t(r.left + d), int16_t(r.bottom - d), int16_t(r.right - d)};
}

// The frame of a cell: black around a hilited or current cell, else the
// menu's background colour.
void CellFrame(const Rect& r, bool hilited, bool current) {
  gfx::PenNormal();
  gfx::RGBForeColor(hilited || current ? kBlack : kWhite);
  gfx::FrameRect(r);
  gfx::FrameRect(Inset(r, 1));
  if (hilited && current) {
    gfx::RGBForeColor(kWhite);
    gfx::FrameRect(Inset(r, 1));
  }
}

bool GetMenuPattern(int16_t item, Pattern* out) {
  if (item < 1 || item > CountedEntries(res::FourCC("PAT#"), kPatternListId, 8, kMenuPatterns)) return false;
  Handle h = res::Get(res::FourCC("PAT#"), kPatternListId);
  std::memcpy(out->pat, *h + 2 + (item - 1) * 8, 8);
  return true;
}

void ToolShape(const Rect& cell, int16_t shape) {
  Rect r = Inset(cell, 6);
  gfx::PenNormal();
  gfx::RGBForeColor(kBlack);
  if (shape == 1) gfx::FrameRect(r);
  else if (shape == 2) gfx::FrameRoundRect(r, 8, 8);
  else gfx::FrameOval(r);
}

}  // namespace

bool GetMenuColor(int16_t item, RGBColor* out) {
  if (item < 1 || item > CountedEntries(res::FourCC("COLL"), kColorListId, kColorEntrySize, kMaxMenuColors))
    return false;
  Handle h = res::Get(res::FourCC("COLL"), kColorListId);
  be::Reader r(*h, size_t(mem::GetSize(h)), size_t(2 + (item - 1) * kColorEntrySize));
  auto scale = [](int16_t v) { return uint16_t(std::clamp<int>(v, 0, 10000) * 65535 / 10000); };
  out->red = scale(r.I16());
  out->green = scale(r.I16());
  out->blue = scale(r.I16());
  return true;
}

int16_t GetColorFromMenu(int16_t item) { return item > kMaxMenuColors ? -1 : int16_t(item - 1); }

// --- colours --------------------------------------------------------------------
void ColorRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item) {
  *itemRect = GridCell(*menuRect, item, kColorColumns, kColorCell, kColorCell);
}

void ColorCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = CountedEntries(res::FourCC("COLL"), kColorListId, kColorEntrySize, kMaxMenuColors);
  GridSize(*count, kColorColumns, kColorCell, kColorCell, height, width);
}

int16_t ColorEnable(MenuRef, int16_t) { return 1; }

void ColorDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  RGBColor c;
  if (!GetMenuColor(item, &c)) return;
  gfx::RGBForeColor(c);
  gfx::PaintRect(Inset(*r, 3));
  gfx::RGBForeColor(kBlack);
  gfx::FrameRect(Inset(*r, 2));
  ColorHilite(menu, r, item, false);
}

void ColorHilite(MenuRef, const Rect* r, int16_t item, bool hilited) {
  CellFrame(*r, hilited, item == CurrentColor);
}

// --- patterns ---------------------------------------------------------------------
void PatternRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item) {
  *itemRect = GridCell(*menuRect, item, kPatternColumns, kPatternCellWidth, kPatternCellHeight);
}

void PatternCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = CountedEntries(res::FourCC("PAT#"), kPatternListId, 8, kMenuPatterns);
  GridSize(*count, kPatternColumns, kPatternCellWidth, kPatternCellHeight, height, width);
}

int16_t PatternEnable(MenuRef, int16_t) { return 1; }

void PatternDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  Pattern p;
  if (!GetMenuPattern(item, &p)) return;
  gfx::RGBForeColor(kBlack);
  gfx::RGBBackColor(kWhite);
  gfx::FillRect(Inset(*r, 3), p);
  gfx::FrameRect(Inset(*r, 2));
  PatternHilite(menu, r, item, false);
}

void PatternHilite(MenuRef, const Rect* r, int16_t item, bool hilited) {
  CellFrame(*r, hilited, item == CurrentPattern);
}

// --- line weights -------------------------------------------------------------------
void LineRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item) {
  *itemRect = GridCell(*menuRect, item, 1, kLineRowWidth, kLineRowHeight);
}

void LineCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = kLineWeightCount;
  GridSize(*count, 1, kLineRowWidth, kLineRowHeight, height, width);
}

int16_t LineEnable(MenuRef, int16_t) { return 1; }

void LineDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  if (item < 1 || item > kLineWeightCount) return;
  int weight = LineWeights[item - 1];
  int mid = (r->top + r->bottom) / 2;
  gfx::RGBForeColor(kBlack);
  gfx::PaintRect(Rect{int16_t(mid - weight / 2), int16_t(r->left + 8), int16_t(mid - weight / 2 + weight),
                      int16_t(r->right - 8)});
  LineHilite(menu, r, item, false);
}

void LineHilite(MenuRef, const Rect* r, int16_t, bool hilited) { CellFrame(*r, hilited, false); }

// --- tools ------------------------------------------------------------------------------
void ToolRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item) {
  *itemRect = GridCell(*menuRect, item, 3, kToolCellWidth, kToolCellHeight);
}

void ToolRectCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = 3;
  GridSize(*count, 3, kToolCellWidth, kToolCellHeight, height, width);
}

void ToolEyeCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = 2;
  GridSize(*count, 3, kToolCellWidth, kToolCellHeight, height, width);
}

int16_t ToolEnable(MenuRef, int16_t) { return 1; }

void ToolRectDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  ToolShape(*r, item);
  ToolRectHilite(menu, r, item, false);
}

void ToolRectHilite(MenuRef, const Rect* r, int16_t, bool hilited) { CellFrame(*r, hilited, false); }

// The eyedropper takes a fill (a filled square) or a pen (a framed one).
void ToolEyeDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  gfx::RGBForeColor(kBlack);
  if (item == 1) gfx::PaintRect(Inset(*r, 7));
  else ToolShape(*r, 1);
  ToolEyeHilite(menu, r, item, false);
}

void ToolEyeHilite(MenuRef, const Rect* r, int16_t, bool hilited) { CellFrame(*r, hilited, false); }
