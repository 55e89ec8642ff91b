// The colour, pattern, line-weight and tool pop-ups' item procedures (see
// graphics_popups.h).
//
// Colours are read from the front notebook's colour list, or from the
// default list ('COLL' 1003: a big-endian count, then 16-byte entries, red,
// green and blue first, 0 to 10000) when there is no notebook.
#include "ui/menus/graphics_popups.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "foundation/unitext.h"
#include "platform/bytes/big_endian.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "platform/text/text_box.h"
#include "ui/menus/bundle_icons.h"

// Lays out and draws the colour, pattern, line-weight and tool pop-ups through the procedures that
// GraphicsMDEF calls. The Current values are set before a menu opens; the draw that reaches the
// matching item marks it, changes the value to 0x7FFF, which matches no item, and notes the cell
// in HiliteItem and HiliteBound. ColorHilite reads those two back; the pattern and line menus only
// write them.
int16_t CurrentColor = 0;
int16_t ColorMenuTitle = 0;
int16_t CurrentPattern = 0;
int16_t CurrentLine = 0;
int16_t HiliteItem = 0;
Rect HiliteBound = {0, 0, 0, 0};

namespace {

constexpr RGBColor kBlack{0, 0, 0};
constexpr RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF};
constexpr int kColorEntrySize = 16, kCell = 14, kMargin = 4;
// The two differ so that a mark already drawn can't match item 9 of the line menu, whose weight is
// kOtherWidth.
constexpr int16_t kMarkDrawn = 0x7FFF, kOtherWidth = 0x7FFE;
constexpr int16_t kSmallFontSize = 10;

// An item of a string list as UTF-8; empty when missing.
std::string IndString(int16_t list, int16_t index) {
  unsigned char text[256];
  QPGetIndString(text, list, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

Rect Inset(const Rect& r, int d) {
  return Rect{int16_t(r.top + d), int16_t(r.left + d), int16_t(r.bottom - d), int16_t(r.right - d)};
}

// Columns c0 to c1 of row `row`, offset by the margin.
Rect Cells(const Rect& menu, int c0, int c1, int row) {
  // Column c1 is included. The margin moves all edges alike, so the size stays whole cells:
  // columns 4 to 7 of row 1 in a menu at 0, 0 run from 60 to 116 across and 18 to 32 down.
  Rect a = GetBox(menu, int16_t(c0), int16_t(row)), b = GetBox(menu, int16_t(c1), int16_t(row));
  return Rect{int16_t(a.top + kMargin), int16_t(a.left + kMargin), int16_t(b.bottom + kMargin),
              int16_t(b.right + kMargin)};
}

// An item's colour: the notebook's list, else the default list.
RGBColor ColourOf(int16_t index) {
  AColor a{};
  if (GetAColor(index, &a)) {
    // Clamped first so that an out-of-range component can't wrap in 16 bits; 5000 gives 32767.
    auto scale = [](int16_t v) { return uint16_t(std::clamp<int>(v, 0, 10000) * 65535 / 10000); };
    return RGBColor{scale(a.red), scale(a.green), scale(a.blue)};
  }
  // GetMenuColor leaves c alone when it fails, so a missing entry shows black. It counts from 1,
  // hence index + 1.
  RGBColor c = kBlack;
  GetMenuColor(int16_t(index + 1), &c);
  return c;
}

// Text of a string list in the small system font: centred, or flush right
// with the rectangle's right edge 4 pixels in; centred vertically.
void DrawListText(int16_t list, int16_t index, const Rect& r, bool centred, bool condensed = false) {
  if (index <= 0) return;
  std::string text = IndString(list, index);
  if (text.empty()) return;
  gfx::TextFont(0);
  gfx::TextSize(kSmallFontSize);
  gfx::TextFace(condensed ? gfx::condense : gfx::normal);
  gfx::RGBForeColor(kBlack);
  txt::TextBoxOptions options;
  options.flush = centred ? 0.5 : 1.0;
  Rect box = r;
  if (!centred) box.right = int16_t(box.right - 4);
  // The first pass only measures. If the text is lower than the box, the box top moves down by
  // half the spare height: text 10 high in a box of 14 starts 2 lower.
  options.bits |= txt::kBoxDoNotDraw;
  txt::TextRect measured{};
  txt::DrawTextBoxInPort(text.data(), text.size(), box, &options, &measured);
  int height = int(measured.bottom - measured.top);
  if (height < box.bottom - box.top) box.top = int16_t(box.top + (box.bottom - box.top - height) / 2);
  options.bits &= ~uint32_t(txt::kBoxDoNotDraw);
  txt::DrawTextBoxInPort(text.data(), text.size(), box, &options, nullptr);
  gfx::TextFace(gfx::normal);
  gfx::TextSize(0);
}

// Items 1 and 2 are the white and black bars with text, 3 to 122 the swatches, 123 the title, 124
// to 134 labels with texts 1 to 11, and 135 and 136 the labels of the two lower blocks.
void DrawColorItem(const Rect& r, int16_t item) {
  gfx::PenNormal();
  if (item == 1 || item == 2) {
    gfx::RGBForeColor(item == 1 ? kWhite : kBlack);
    gfx::PaintRect(r);
    if (item == 1) {
      gfx::RGBForeColor(kBlack);
      gfx::FrameRect(r);
    }
    std::string text = IndString(kColorMenuTexts, item == 1 ? 16 : 15);
    gfx::TextSize(kSmallFontSize);
    gfx::RGBForeColor(item == 1 ? kBlack : kWhite);
    txt::TextBoxOptions options;
    options.flush = 0.5;
    Rect box = r;
    box.top = int16_t(box.top + 1);
    if (!text.empty()) txt::DrawTextBoxInPort(text.data(), text.size(), box, &options, nullptr);
    gfx::TextSize(0);
    return;
  }
  if (item <= kMaxMenuColors) {
    int16_t colour = int16_t(item - 1);
    RGBColor c = ColourOf(colour);
    // At 4 bits per pixel, a colour of items 3 to 90 whose index isn't among the 16 entries of
    // Color16Map is shown as white.
    if (item <= 90 && PixelDepth == 4 && std::find(Color16Map, Color16Map + 16, uint8_t(colour)) == Color16Map + 16)
      c = kWhite;
    gfx::RGBForeColor(c);
    gfx::PaintRect(r);
    if (item >= 91) {
      // Neighbouring frames of the lower blocks share their lines.
      Rect frame = r;
      int first = item >= 107 ? 107 : 91;
      if (item - first < 8) frame.top = int16_t(frame.top - 1);
      if (item != 98 && item != 106 && item != 114 && item != 122) frame.right = int16_t(frame.right + 1);
      frame.bottom = int16_t(frame.bottom + 1);
      gfx::RGBForeColor(kBlack);
      gfx::FrameRect(frame);
    }
    return;
  }
  if (item == 123) DrawListText(kColorMenuTexts, ColorMenuTitle, r, true);
  else if (item <= 134) DrawListText(kColorMenuTexts, int16_t(item - 123), r, false);
  else DrawListText(kColorMenuTexts, item == 135 ? 18 : 19, r, true);
}

// Pattern cells and labels; the full rectangle framed for the current one.
void DrawPatternItem(const Rect& full, int16_t item) {
  Rect r = full;
  if (r.bottom - r.top < 22) r.bottom = int16_t(r.top + 22);
  // Keeps a 2-pixel border of the cell free for the mark that PatternDraw frames there. A 22-pixel
  // cell gives an 18-pixel frame and a 16-pixel pattern area.
  r = Inset(r, 2);
  gfx::PenNormal();
  if (item >= 65) {
    DrawListText(kPopupTexts, item == 65 ? 9 : 10, r, false);
    return;
  }
  gfx::RGBForeColor(kBlack);
  gfx::FrameRect(r);
  r = Inset(r, 1);
  if (item == 1) {
    gfx::RGBForeColor(kWhite);
    gfx::PaintRect(r);
    DrawListText(kNoPatternTexts, 1, r, true, true);
    return;
  }
  Pattern p{};
  GetMyPat(item, &p);
  gfx::RGBForeColor(kBlack);
  gfx::RGBBackColor(kWhite);
  gfx::FillRect(r, p);
}

void DrawLineItem(const Rect& cell, int16_t item) {
  Rect r = cell;
  if (r.bottom - r.top < 20) r.bottom = int16_t(r.top + 20);
  gfx::PenNormal();
  gfx::RGBForeColor(kBlack);
  if (item == 1) {
    DrawListText(kPopupTexts, 11, r, true, true);
  } else if (item <= 6) {
    // The pen is item - 1 pixels thick, 1 to 5, and hangs below and to the right of its point.
    // Hence half of it is taken off y and all of it off the right end: pen 4 in a cell from 0 to
    // 20 covers rows 8 to 11.
    int pen = item - 1, y = (r.top + r.bottom - pen) / 2;
    gfx::PenSize(pen, pen);
    gfx::MoveTo(r.left + 5, y);
    gfx::LineTo(r.right - 5 - pen, y);
    gfx::PenNormal();
  } else if (item <= 8) {
    DrawListText(kPopupTexts, item == 7 ? 12 : 13, r, true);
  } else {
    gfx::MoveTo(r.left, r.top);
    gfx::LineTo(r.right - 1, r.top);
    // The length is taken after conversion, since an accented letter takes several bytes in UTF-8;
    // above 10 the text is condensed.
    std::string text = IndString(kPopupTexts, 14);
    DrawListText(kPopupTexts, 14, r, true, UTF8ToUnicode(text).size() > 10);
  }
  // Compared by weight, not by item number: a width outside the table marks nothing, and item 9 is
  // marked only when CurrentLine is 0x7FFE.
  if (LineWeightOfMenuItem(item) == CurrentLine) {
    CurrentLine = kMarkDrawn;
    gfx::RGBForeColor(kBlack);
    gfx::FrameRect(Inset(cell, 1));
    HiliteItem = item;
    HiliteBound = cell;
  }
  StandardGraphics(nullptr);
}

}  // namespace

bool GetMenuColor(int16_t item, RGBColor* out) {
  Handle h = res::Get(res::FourCC("COLL"), kColorListId);
  if (!h || !*h || item < 1) return false;
  int32_t size = mem::GetSize(h);
  if (size < 2) return false;
  be::Reader r(*h, size_t(size));
  // The stored count is limited to the entries the block has room for, so the reads below stay
  // inside it: 1000 bytes hold (1000 - 2) / 16 = 62.
  int count = std::min<int>(r.I16(), (size - 2) / kColorEntrySize);
  if (item > count) return false;
  be::Reader e(*h, size_t(size), size_t(2 + (item - 1) * kColorEntrySize));
  auto scale = [](int16_t v) { return uint16_t(std::clamp<int>(v, 0, 10000) * 65535 / 10000); };
  out->red = scale(e.I16());
  out->green = scale(e.I16());
  out->blue = scale(e.I16());
  return true;
}

int16_t GetColorFromMenu(int16_t item) { return item > kMaxMenuColors ? -1 : int16_t(item - 1); }
// Undoes GetColorFromMenu for items 1 to 122; colour -1 becomes 0, which is no item.
int16_t ColorToMenu(int16_t colour) { return int16_t(colour + 1); }

int16_t LineWeightOfMenuItem(int16_t item) {
  // In 1/256 point: items 2 to 6 are 1 to 5 points, items 7 and 8 a quarter and a half.
  static const int16_t kWidths[9] = {0, 256, 512, 768, 1024, 1280, 64, 128, kOtherWidth};
  return item >= 1 && item <= 9 ? kWidths[item - 1] : -1;
}

Rect GetBox(const Rect& r, int16_t column, int16_t row) {
  int left = r.left + kCell * column, top = r.top + kCell * row;
  return Rect{int16_t(top), int16_t(left), int16_t(top + kCell), int16_t(left + kCell)};
}

// --- colours --------------------------------------------------------------------
void ColorCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = kColorMenuItems;
  *height = kColorMenuHeight;
  *width = kColorMenuWidth;
}

// Twelve columns by nineteen rows of 14-pixel cells plus the margins make up the 176 x 274 menu.
// Labels take columns 0 to 3, swatches 4 to 11; labels 124 to 134 fall on rows 2 to 12, level with
// the swatch rows. Item 20 lies in column 5, row 4.
void ColorRect(MenuRef, const Rect* m, Rect* out, int16_t item) {
  if (item == 1) *out = Cells(*m, 8, 11, 1);
  else if (item == 2) *out = Cells(*m, 4, 7, 1);
  else if (item <= 90) *out = Cells(*m, 4 + (item - 3) % 8, 4 + (item - 3) % 8, 2 + (item - 3) / 8);
  else if (item <= 106) *out = Cells(*m, 4 + (item - 91) % 8, 4 + (item - 91) % 8, 14 + (item - 91) / 8);
  else if (item <= 122) *out = Cells(*m, 4 + (item - 107) % 8, 4 + (item - 107) % 8, 17 + (item - 107) / 8);
  else if (item == 123) *out = Cells(*m, 4, 11, 0);
  else if (item <= 134) *out = Cells(*m, 0, 3, item - 122);
  else *out = Cells(*m, 0, 3, item == 135 ? 14 : 17);
}

int16_t ColorEnable(MenuRef, int16_t item) { return item < 123 ? 1 : 0; }

void ColorDraw(MenuRef menu, const Rect* r, int16_t item, intptr_t) {
  DrawColorItem(*r, item);
  if (item == CurrentColor) {
    CurrentColor = kMarkDrawn;
    // Cleared so that ColorHilite doesn't redraw an earlier marked item at its old place, and set
    // only after the call, which would zero it.
    HiliteItem = 0;
    ColorHilite(menu, r, item, true);
    HiliteItem = item;
    HiliteBound = *r;
  }
  StandardGraphics(nullptr);
}

void ColorHilite(MenuRef, const Rect* r, int16_t item, bool on) {
  if (HiliteItem) {
    int16_t marked = HiliteItem;
    // Zeroed so that the marked item is redrawn this way only once per mark.
    HiliteItem = 0;
    DrawColorItem(HiliteBound, marked);
  }
  DrawColorItem(*r, item);
  if (on) {
    gfx::PenSize(2, 2);
    gfx::RGBForeColor(kBlack);
    // Black outside and white inside, so the frame shows on light and dark colours; a 14-pixel
    // cell keeps 8 x 8 pixels of its own colour.
    gfx::FrameRect(*r);
    gfx::PenNormal();
    gfx::RGBForeColor(kWhite);
    gfx::FrameRect(Inset(*r, 2));
  }
}

// --- patterns ---------------------------------------------------------------------
void PatternCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = kPatternMenuItems;
  *height = kPatternMenuHeight;
  *width = kPatternMenuWidth;
}

void PatternRect(MenuRef, const Rect* m, Rect* out, int16_t item) {
  if (item == 65) {
    *out = Rect{m->top, m->left, int16_t(m->top + 44), int16_t(m->left + 50)};
  } else if (item == 66) {
    *out = Rect{int16_t(m->top + 44), m->left, m->bottom, int16_t(m->left + 50)};
  } else {
    // Sixteen columns by four rows of 22-pixel cells, right of the 50-pixel label column; in a
    // menu at 0, 0 item 18 has left 72 and top 22.
    int column = (item - 1) % 16, row = (item - 1) / 16;
    int left = m->left + 50 + 22 * column, top = m->top + 22 * row;
    *out = Rect{int16_t(top), int16_t(left), int16_t(top + 22), int16_t(left + 22)};
  }
}

int16_t PatternEnable(MenuRef, int16_t item) { return item < 65 ? 1 : 0; }

void PatternDraw(MenuRef, const Rect* r, int16_t item, intptr_t) {
  DrawPatternItem(*r, item);
  if (item == CurrentPattern) {
    CurrentPattern = kMarkDrawn;
    gfx::PenNormal();
    gfx::RGBForeColor(kBlack);
    gfx::FrameRect(*r);
    HiliteItem = item;
    HiliteBound = *r;
  }
  StandardGraphics(nullptr);
}

// The cell looks the same hilited or plain. Once the current mark has been drawn, CurrentPattern
// no longer matches, so the mark isn't drawn again after Hilite erases that cell on leaving it.
void PatternHilite(MenuRef menu, const Rect* r, int16_t item, bool) { PatternDraw(menu, r, item, 0); }

// --- line weights -------------------------------------------------------------------
void LineCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = kLineMenuItems;
  *height = kLineMenuHeight;
  *width = kLineMenuWidth;
}

void LineRect(MenuRef, const Rect* m, Rect* out, int16_t item) {
  // Six 30-pixel cells above three of 60, both rows 180 wide; item 8 runs from 60 to 120.
  if (item <= 6) {
    int left = m->left + 30 * (item - 1);
    *out = Rect{m->top, int16_t(left), int16_t(m->top + 20), int16_t(left + 30)};
  } else {
    int left = m->left + 60 * (item - 7);
    *out = Rect{int16_t(m->top + 20), int16_t(left), m->bottom, int16_t(left + 60)};
  }
}

int16_t LineEnable(MenuRef, int16_t) { return 1; }
void LineDraw(MenuRef, const Rect* r, int16_t item, intptr_t) { DrawLineItem(*r, item); }
void LineHilite(MenuRef, const Rect* r, int16_t item, bool) { DrawLineItem(*r, item); }

// --- tools ------------------------------------------------------------------------------
void ToolRect(MenuRef, const Rect* m, Rect* out, int16_t item) {
  int column = item == 2 ? 1 : 0;
  int left = m->left + 40 * column;
  *out = Rect{m->top, int16_t(left), int16_t(m->top + 40), int16_t(left + 40)};
}

void ToolRectCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  *count = kToolMenuItems;
  *height = kToolMenuHeight;
  *width = kToolMenuWidth;
}
void ToolEyeCalc(MenuRef menu, int16_t* count, int16_t* height, int16_t* width) {
  ToolRectCalc(menu, count, height, width);
}

int16_t ToolEnable(MenuRef, int16_t) { return 1; }

void ToolRectDraw(MenuRef, const Rect* r, int16_t item, intptr_t) {
  DrawIconCentred(item == 2 ? "roundrectangle_tool" : "rectangle_tool", *r);
}
// The icon is the same either way; a cell being left has been erased by Hilite first.
void ToolRectHilite(MenuRef menu, const Rect* r, int16_t item, bool) { ToolRectDraw(menu, r, item, 0); }
void ToolEyeDraw(MenuRef, const Rect* r, int16_t item, intptr_t) {
  DrawIconCentred(item == 2 ? "bucketdropper_tool" : "eyedropper_tool", *r);
}
void ToolEyeHilite(MenuRef menu, const Rect* r, int16_t item, bool) { ToolEyeDraw(menu, r, item, 0); }
