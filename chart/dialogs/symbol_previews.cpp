// The symbol dialog's previews, symbol menu and font choice (see
// symbol_previews.h).
#include "chart/dialogs/symbol_previews.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/axes/tick_labels.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"
#include "foundation/messages.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/chart_being_drawn.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/elements/symbol_glyphs.h"
#include "drawkit/element_table.h"
#include "drawkit/colors.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/encoding/encoding.h"
#include "platform/graphics/port.h"
#include "platform/graphics/port_clip.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/memory/owned_handle.h"
#include "platform/text/fonts.h"
#include "platform/text/port_text.h"
#include "platform/text/text_layout.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

// Turns a series number into a drawn symbol: the symbol record and the working-list entry decide
// between a picture, a built-in symbol and a font character, and glyphs are centred by their ink.
// FontID is shared state: CalcGivenFont sets it from a series, and the preview and the symbol menu
// draw with it, so it has to be current before they run. SymbolCalc must also run before
// SymbolRect, which lays cells out by the size it stored. A font choice goes the other way,
// through the stored selection into the records, then the entries, and last the controls.
int16_t FontID = 0;
// Cell size of the symbol menu in pixels, set by SymbolCalc and read by SymbolRect; both stay
// within 20 to 40.
int16_t symbolRectH = 20, symbolRectV = 20;
// While true, SymbolDraw takes its characters from DefaultSymbolFont and ignores FontID.
bool SpecialFontPopupGlobal = false;
// The menu item SymbolDraw is to frame, or -1 for none. Drawing the frame resets it, so it has to
// be set again for the next frame.
int16_t stc_CurrentSymbol = -1;
// The text size the symbol menu is measured at (the menu's port size).
int16_t SymbolMenuTextSize = 12;

namespace {

txt::QDFontInfo TheFontInfo{};

// The symbol takes the first 18 pixels of a row and the label starts at 21, which leaves a gap of
// 3.
constexpr int16_t kCellWidth = 18, kLabelIndent = 21;
constexpr int16_t kSeriesWords = 5000, kChartTexts = 4021, kSeriesWord = 3;
constexpr int16_t kPictureTexts = 5009, kPictureMixedTexts = 5011;
constexpr int16_t kArrowWidth = 20;
// The 64 character codes the menu shows when FontID is DefaultSymbolFont; SymbolDraw leaves the
// other cells empty.
constexpr int16_t kFirstBuiltIn = 48, kLastBuiltIn = 111;

// Saves what drawing changes in the port and puts it back.
struct PortKeeper {
  gfx::Port port;
  gfx::PenState pen;
  RGBColor fore{};
  gfx::OwnedRgn clip;
  // Captures whichever port is current, so a function that switches ports must construct its
  // keeper before calling SetPort.
  PortKeeper() : port(gfx::GetPort()), clip(gfx::NewOwnedRgn()) {
    gfx::GetPenState(&pen);
    gfx::GetForeColor(&fore);
    if (clip) gfx::GetClip(clip.Get());
  }
  ~PortKeeper() {
    if (port) {
      // The port comes first, because the pen, colour and clip calls that follow act on the
      // current port.
      gfx::SetPort(port);
      gfx::SetPenState(pen);
      gfx::RGBForeColor(fore);
      if (clip) gfx::SetClip(clip.Get());
      // The clip reaches the port's drawing context now, so that whoever
      // draws on with that context is not held to this drawing's clip.
      gfx::ApplyPortClip(port);
      // Font, size and face are reset to 0, not restored to what they were. Text settings made
      // before a nested keeper are therefore lost when it ends.
      gfx::TextFont(0);
      gfx::TextSize(0);
      gfx::TextFace(0);
    }
  }
};

// Resolves a colour index by setting it as the port's foreground, reading back the RGB value and
// restoring the old foreground; a port must be current.
txt::RGBColor16 ColourOf(int16_t index) {
  RGBColor saved;
  gfx::GetForeColor(&saved);
  SetForeColor(index, 1, 1, nullptr);
  RGBColor c;
  gfx::GetForeColor(&c);
  gfx::RGBForeColor(saved);
  return txt::RGBColor16{c.red, c.green, c.blue};
}

// One byte character of the family, its ink centred on the rectangle's
// centre, in the colour.
void DrawCentredCharacter(int16_t family, int16_t size, uint8_t style, int16_t character, const Rect& rect,
                          int16_t colour) {
  // Control characters have no symbol.
  if (character < 32 || character > 255 || size <= 0) return;
  // The size is capped at 127 before it is narrowed to a byte.
  const SymbolGlyph* glyph = GetSymbolGlyph(family, uint8_t(std::min<int16_t>(size, 127)), style, uint8_t(character));
  gfx::Port port = gfx::GetPort();
  if (!glyph || !port) return;
  SetSymbolGlyphColor(ColourOf(colour));
  // The glyph's centre is in 1/256 pixel. With a rectangle from 10 to 30 and centreH 1280, the
  // middle is 20, the ink centre lies 5 pixels into the glyph, and x becomes 15.
  const double x = (rect.left + rect.right) / 2.0 - glyph->centreH / 256.0;
  const double y = (rect.top + rect.bottom) / 2.0 - glyph->centreV / 256.0;
  txt::DrawLayoutText(glyph->layout, gfx::GetPortCairo(port), 0, 1, x, y);
}

// Whether the drawing under way (the repaint of another control, which
// passes over every item) cannot reach the item's rectangle or its frame.
bool Unreached(const Rect& r) {
  constexpr double kFrame = 4;
  return gfx::ClipMisses(gfx::GetPortCairo(gfx::GetPort()), r, kFrame);
}

// Right and bottom are derived from left and top, so odd sizes keep their full width: in a cell
// from 0 to 18, size 13 gives 3 to 16 and size 12 gives 3 to 15.
Rect CentredSquare(const Rect& r, int16_t size) {
  const int16_t h = int16_t((r.left + r.right) / 2), v = int16_t((r.top + r.bottom) / 2);
  return Rect{int16_t(v - size / 2), int16_t(h - size / 2), int16_t(v - size / 2 + size), int16_t(h - size / 2 + size)};
}

// The series' row label: its name, or the series word and number.
std::string RowLabel(int16_t series) {
  std::string label;
  unsigned char word[256];
  // At a nonzero level (the preferences) the label is the series word and number; the chart's own
  // data labels are not consulted.
  if (gSymbols.level != 0) {
    QPGetIndString(word, kChartTexts, kSeriesWord);
    return std::string(reinterpret_cast<const char*>(word + 1), word[0]) + " " + std::to_string(series);
  }
  if (theChartType == kBulletKind) {
    QPGetIndString(word, kSeriesWords, 1);
    return std::string(reinterpret_cast<const char*>(word + 1), word[0]) + " " + std::to_string(series);
  }
  GetDataLabel(series, &label);
  // A name kept in the application encoding reads as that, not as UTF-8.
  std::string checked;
  // The first conversion only tests whether the name is valid UTF-8. If it is, label stays as it
  // was; the Mac Roman result replaces it only when the test fails.
  if (!enc::ToUTF8(label, enc::Encoding::kUTF8, &checked) && enc::ToUTF8(label, enc::Encoding::kMacRoman, &checked))
    label = checked;
  return label;
}

// Family 0 counts as no symbol font, and a family id that is set but not installed fails too, so
// callers test this before comparing a font with DefaultSymbolFont.
bool SymbolFontInstalled() { return DefaultSymbolFont != 0 && txt::IsFamilyInstalled(DefaultSymbolFont); }

}  // namespace

// Makes the series' font the shared FontID, or 0 when the series has no entry. The port's font is
// changed just for measuring at 12 points and is reset on return; FontID and TheFontInfo are what
// remain.
int16_t CalcGivenFont(int16_t series) {
  const SymbolEntry* e = EntryOf(series);
  FontID = e ? e->font : 0;
  PortKeeper keep;
  gfx::TextFont(FontID);
  gfx::TextSize(12);
  txt::GetFontInfo(&TheFontInfo);
  return FontID;
}

void DrawBuiltInSymbol(const Rect& square, int16_t character, int16_t size, int16_t colour) {
  DrawCentredCharacter(DefaultSymbolFont, size, 0, character, square, colour);
}

namespace {

// The series' picture, pictograph n of the chart, in the square of the
// dialog being drawn; its square framed when the picture cannot be had.
void DrawChartPicture(const Rect& square, int16_t number, int16_t size, int16_t colour) {
  // The table belongs to this function, and the owner disposes of it on every return, including
  // the one that only frames the square.
  const mem::OwnedHandle ownedTable(
      CallEntry(SymbolPictureServicesNow(), &SymbolPictureServices::pictureTable, gSymbols.chartWindow, number),
      &DisposeElemTable);
  const Handle table = ownedTable.Get();
  // The target window is found from the current port, so the caller must have the dialog's port
  // set.
  WindowRef dialog = win::GetWindowFromPort(gfx::GetPort());
  if (!table || !dialog) {
    gfx::FrameRect(square);
    return;
  }
  // Not a part of a chart being drawn: no chart's colour ramp applies.
  const int16_t savedChart = ChartIDBeingDrawn;
  ChartIDBeingDrawn = -1;
  DrawPicSymbol(dialog, square, table, size, colour);
  ChartIDBeingDrawn = savedChart;
}


}  // namespace

// Draws with FontID, not the entry's own font, so the caller sets FontID first. Size and style
// come from the first selected series, or from series 1 when nothing is selected.
void DrawDialogCharSymbol(int16_t character, const Rect& rect, int16_t colour) {
  const SymbolEntry* e = EntryOf(FirstSelected() ? FirstSelected() : 1);
  DrawCentredCharacter(FontID, e ? e->size : 12, e ? uint8_t(e->style) : 0, character, rect, colour);
}

// Returns 0 only when the record cannot be read; a series without a character draws nothing and
// still returns 1.
int16_t DrawPictoSymbol(int16_t series, const Rect& rect, int16_t place) {
  PortKeeper keep;
  // A symbol larger than its cell or box is cut off here and does not spill over neighbouring
  // items.
  gfx::ClipRect(rect);
  SymbolRecord38 r{};
  if (!ReadSymbol(series, &r)) return 0;
  // List cells and the pop-up use fixed sizes, 12 and 14, so that they fit; only the preview shows
  // the record's real size.
  const int16_t size = place == kPlaceCell ? 12 : place == kPlacePopup ? 14 : int8_t(r.bytes[kSymSize]);
  const Rect square = CentredSquare(rect, size);
  if (r.bytes[kSymShape] & kSymShapePicture) {
    DrawChartPicture(square, r.bytes[kSymPicto], size, r.bytes[kSymColour]);
    return 1;
  }
  const SymbolEntry* e = EntryOf(series);
  // The working entry's character takes precedence, and the record's is used only when the series
  // has no entry.
  const int16_t character = e ? e->character : Get16(r, kSymCharacter);
  if (character == -1) return 1;
  // In the pop-up a built-in symbol is drawn in colour index 1 whatever the series' colour; the
  // list and the preview use the record's colour.
  DrawBuiltInSymbol(square, character, size, place == kPlacePopup ? 1 : r.bytes[kSymColour]);
  return 1;
}

// index picks the working entry and series the record. Flagged shapes go on to DrawPictoSymbol,
// which tells pictures from built-in symbols; the rest are characters of the entry's font, drawn
// plain at size 12 whatever the entry's size and style.
int16_t DrawSeriesSymbol(int16_t index, int16_t series, const Rect& row) {
  const Rect cell{row.top, row.left, row.bottom, int16_t(row.left + kCellWidth)};
  SymbolRecord38 r{};
  if (!ReadSymbol(series, &r)) return 0;
  if (r.bytes[kSymShape] & kSymShapeDrawn) return DrawPictoSymbol(series, cell, kPlaceCell);
  const SymbolEntry* e = EntryOf(index);
  if (!e || e->character == -1) return 1;
  PortKeeper keep;
  gfx::ClipRect(cell);
  DrawCentredCharacter(e->font, 12, 0, e->character, cell, e->colour);
  return 1;
}

void DrawSeriesList(ListerHandle list, int16_t row) {
  if (!list || row < 1) return;
  Rect r;
  GetListerRect(list, row, &r);
  const std::string label = RowLabel(row);
  Rect text = r;
  text.left = int16_t(text.left + kLabelIndent);
  text.top = int16_t(text.top + 1);
  uint8_t p[256];
  // The label becomes a length-prefixed string, whose single length byte limits it to 255 bytes.
  p[0] = uint8_t(std::min<size_t>(label.size(), 255));
  std::memcpy(p + 1, label.data(), p[0]);
  {
    // Black whatever colour the last symbol drawn left in the port.
    PortKeeper keep;
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    DrawLeftText(p, text);
  }
  // The label is drawn for any row from 1 up, but the symbol only for a listed series whose row is
  // in view.
  if (row <= gSymbols.hiNum && row >= (*list)->firstRow && row <= (*list)->lastRow) DrawSeriesSymbol(row, row, r);
}

// Redraws one row's symbol cell at once after a change, without waiting for an update. A row out
// of view needs nothing and counts as done, so it returns 1.
int16_t UpdateSelectedSeries(ListerHandle list, int16_t index, int16_t series) {
  if (!list || index > gSymbols.hiNum) return 1;
  if (index < (*list)->firstRow || index > (*list)->lastRow) return 1;
  DialogItemListH items = gSymbols.items;
  if (!items || !(*items)->window) return 1;
  PortKeeper keep;
  // A handler may run while another port is current, so the dialog's port is set here; the keeper
  // puts the earlier one back.
  gfx::SetPort(win::GetWindowPort((*items)->window));
  Rect r;
  GetListerRect(list, index, &r);
  Rect cell{r.top, r.left, r.bottom, int16_t(r.left + kCellWidth)};
  Rect inner = cell;
  // The same inner rectangle is erased here and inverted below, which keeps the highlight in step
  // with the untouched one-pixel edge.
  gfx::InsetRect(&inner, 1, 1);
  gfx::EraseRect(inner);
  const int16_t done = DrawSeriesSymbol(index, series, r);
  // The cell takes the selected row's look again; a row the list shows
  // only in part is left to the list's own redrawing.
  const DialogItem* listItem = ItemOf(items, kSYList);
  Rect within;
  // True only when the whole cell lies inside the list. With the list ending at 200 and a cell
  // from 190 to 206, the intersection ends at 200, differs from the cell, and the row is
  // invalidated instead.
  if (listItem && gfx::SectRect(cell, listItem->rect, &within) && gfx::EqualRect(within, cell)) {
    gfx::RGBBackColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    ColorInvertRect(inner);  // the cell's edge kept its look
  } else {
    win::InvalWindowRect((*items)->window, r);
  }
  return done;
}

void DrawSymbolDiagram(DialogItemListH items, int16_t item, const Rect* area) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (area && !Intersect(it->rect, *area)) || Unreached(it->rect)) return;
  PortKeeper keep;
  const Rect box = it->rect;
  // The box is erased and framed before the record is read, so a failed read leaves an empty frame
  // and not the previous symbol.
  gfx::EraseRect(box);
  gfx::FrameRect(box);
  const int16_t series = FirstSelected() ? FirstSelected() : 1;
  SymbolRecord38 r{};
  const SymbolEntry* e = EntryOf(series);
  if (!e || !ReadSymbol(series, &r)) return;
  if (r.bytes[kSymShape] & kSymShapeDrawn) {
    DrawPictoSymbol(series, box, kPlacePreview);
  } else if (e->character != -1) {
    gfx::ClipRect(box);
    FontID = e->font;
    DrawDialogCharSymbol(e->character, box, e->colour);
  }
  // Leaves FontID and TheFontInfo on the shown series whichever branch drew, so that a symbol menu
  // measured next uses that font.
  CalcGivenFont(series);
}

// Tells whether the selection counts as built-in, and whether the symbol font is in use as an
// ordinary font. With that font installed and used by the entry, the built-in radio on gives 1 and
// 0, and off gives 1 and 1. Without the font, the record's set bit decides the first answer and
// the second stays 0. No selection gives 0 for both.
void QuillSymbolIsUsedCheck(int16_t* builtIn, ListerHandle, int16_t* symbolFontAsFont) {
  *builtIn = *symbolFontAsFont = 0;
  const int16_t first = FirstSelected();
  SymbolRecord38 r{};
  const SymbolEntry* e = EntryOf(first);
  if (!first || !e || !ReadSymbol(first, &r)) return;
  DialogItemListH items = gSymbols.items;
  const bool builtInOn = items && ItemIsOn(items, kSYBuiltIn);
  if (SymbolFontInstalled()) {
    *builtIn = builtInOn || e->font == DefaultSymbolFont;
    *symbolFontAsFont = e->font == DefaultSymbolFont && !builtInOn;
  } else {
    *builtIn = (uint16_t(Get16(r, kSymSet)) & kSymInBuiltInSet) ? 1 : 0;
  }
}

void DrawSymbolGraphicsPopup(DialogItemListH items, int16_t item, const Rect* area) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || (area && !Intersect(it->rect, *area)) || Unreached(it->rect)) return;
  PortKeeper keep;
  gfx::PenNormal();
  const uint8_t none[1] = {0};
  const Rect box = GetPopupRect(it);
  gfx::EraseRect(box);
  DrawPopupWithArrow(box, none, uint16_t(it->flags | 0x100));
  // A disabled or blank pop-up shows its box and arrow but no symbol.
  const bool quiet = (it->flags & kItemDisabled) || gSymbols.keyIsBlank;
  if (quiet) return;
  int16_t builtIn = 0, asFont = 0;
  QuillSymbolIsUsedCheck(&builtIn, gSymbols.list, &asFont);
  Rect content{box.top, box.left, box.bottom, int16_t(box.right - kArrowWidth)};
  // builtIn is 0 when nothing is selected, so FirstSelected gives a real series in this branch.
  if (builtIn && !asFont) {
    gfx::InsetRect(&content, 2, 2);
    DrawPictoSymbol(FirstSelected(), content, kPlacePopup);
  } else {
    CalcGivenFont(FirstSelected());
    gfx::InsetRect(&content, 3, 3);
    gfx::ClipRect(content);
    // The character is the item's value, not the entry's, so the value must be up to date before
    // the pop-up is drawn.
    DrawCentredCharacter(FontID, 14, 0, int16_t(it->value), content, 1);
  }
}

void DrawSizePopup(DialogItemListH items, int16_t item, const Rect* area) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  if (gSymbols.sizeIsBlank) {
    // A blank pop-up: only its frame, no size.
    if (area && !Intersect(it->rect, *area)) return;
    PortKeeper keep;
    const uint8_t none[1] = {0};
    Rect box = GetPopupRect(it);
    // The whole item is erased, title included, which is why the title is drawn again before the
    // box.
    gfx::EraseRect(it->rect);
    DrawLeftText(it->text, it->rect);
    DrawPopupWithArrow(box, none, uint16_t(it->flags | 0x100));
    return;
  }
  DrawPopupItem(items, item, area);
}

void DrawCustomPopup(DialogItemListH items, int16_t item, const Rect* area) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || (area && !Intersect(it->rect, *area)) || Unreached(it->rect)) return;
  PortKeeper keep;
  // The pop-up's look is its state alone: a grey left in the port by its
  // disabled look must not reach its enabled one.
  const RGBColor grey{0x8000, 0x8000, 0x8000}, black{0, 0, 0};
  gfx::RGBForeColor(black);
  unsigned char text[256];
  QPGetIndString(text, gSymbols.customIsBlank ? kPictureMixedTexts : kPictureTexts, 1);
  const uint8_t none[1] = {0};
  const Rect box = GetPopupRect(it);
  gfx::EraseRect(box);
  DrawPopupWithArrow(box, none, uint16_t(it->flags | 0x100));
  Rect inner = box;
  inner.left = int16_t(inner.left + 6);
  inner.right = int16_t(inner.right - kArrowWidth);
  // Grey is set after the box and arrow are drawn, so here it affects only the text.
  if (it->flags & kItemDisabled) gfx::RGBForeColor(grey);
  DrawLeftText(text, inner);
}

// --- the symbol menu --------------------------------------------------------------------

void SymbolCalc(MenuRef, int16_t* count, int16_t* height, int16_t* width) {
  int16_t ascent = 0, descent = 0, widest = 0;
  {
    PortKeeper keep;
    gfx::TextFont(FontID);
    gfx::TextSize(SymbolMenuTextSize);
    txt::QDFontInfo info{};
    txt::GetFontInfo(&info);
    ascent = info.ascent;
    descent = info.descent;
  }
  for (int16_t c = 32; c <= 255; ++c) {
    int32_t w = 0, h = 0;
    // Widths come back in 1/256 pixel; characters that cannot be measured do not count towards the
    // widest.
    if (MeasureSymbolCharacter(FontID, uint8_t(SymbolMenuTextSize), 0, uint8_t(c), &w, &h))
      widest = std::max<int16_t>(widest, int16_t(w / 256));
  }
  // Adds 3 pixels of margin on each side.
  int16_t v = int16_t(ascent + descent + 6), h = int16_t(widest + 6);
  // One dimension out of range sets both. A height of 22 with a width of 16 gives 20 by 20, while
  // 26 by 24 is kept. The lower limit is tested first, so 45 by 16 also becomes 20 by 20.
  if (v < 20 || h < 20) v = h = 20;
  else if (v > 40 || h > 40) v = h = 40;
  symbolRectH = h;
  symbolRectV = v;
  *count = kSymbolMenuItems;
  *height = int16_t(kSymbolMenuRows * symbolRectV + kSymbolMenuBand);
  *width = int16_t((kSymbolMenuItems / kSymbolMenuRows) * symbolRectH);
}

void SymbolRect(MenuRef, const Rect* menuRect, Rect* itemRect, int16_t item) {
  // Items are numbered from 1 and run down each column: item kSymbolMenuRows is at the foot of the
  // first column and the next one heads the second.
  const int16_t column = int16_t((item - 1) / kSymbolMenuRows), row = int16_t((item - 1) % kSymbolMenuRows);
  itemRect->left = int16_t(menuRect->left + column * symbolRectH);
  itemRect->top = int16_t(menuRect->top + kSymbolMenuBand + row * symbolRectV);
  itemRect->right = int16_t(itemRect->left + symbolRectH);
  itemRect->bottom = int16_t(itemRect->top + symbolRectV);
}

void SymbolDraw(MenuRef, const Rect* rect, int16_t item, intptr_t data) {
  // The item number is itself the character code, so an item above 255 has nothing to draw.
  if (!rect || item < 1 || item > 255) return;
  PortKeeper keep;
  if (data) {
    const GraphicsDrawingData* d = reinterpret_cast<const GraphicsDrawingData*>(data);
    // The menu's drawing data may name its own port; the keeper made above returns to the caller's
    // port afterwards.
    if (d->context) gfx::SetPort(d->context);
  }
  if (SpecialFontPopupGlobal) {
    Rect r{rect->top, rect->left, int16_t(rect->bottom - 1), int16_t(rect->right - 1)};
    gfx::InsetRect(&r, 2, 2);
    DrawBuiltInSymbol(r, item, 12, 1);
  } else {
    int16_t size = SymbolMenuTextSize;
    if (SymbolFontInstalled() && FontID == DefaultSymbolFont) {
      // Leaving here also skips the frame below, so a current symbol outside this range stays
      // pending in stc_CurrentSymbol.
      if (item < kFirstBuiltIn || item > kLastBuiltIn) return;
      size = 15;
    }
    DrawCentredCharacter(FontID, size, 0, item, *rect, 1);
  }
  if (item == stc_CurrentSymbol) {
    // The frame is drawn once; a later redraw of the cell, such as SymbolHilite's, comes without
    // it.
    stc_CurrentSymbol = -1;
    Rect frame = *rect;
    gfx::InsetRect(&frame, 1, 1);
    gfx::FrameRect(frame);
  }
}

namespace {

// The cell is erased and redrawn before inverting, because inverting twice would cancel out. Zero
// data makes SymbolDraw stay in the current port.
void SymbolHilite(MenuRef menu, const Rect* rect, int16_t item, bool hilited) {
  PortKeeper keep;
  gfx::EraseRect(*rect);
  SymbolDraw(menu, rect, item, 0);
  if (hilited) gfx::InvertRect(*rect);
}

int16_t SymbolEnable(MenuRef, int16_t) { return 1; }

}  // namespace

// These callbacks take no font of their own and read FontID and SpecialFontPopupGlobal, so both
// must be set before the menu opens.
void MakeSymbolMenu(MenuRef menu) { MakeGraphicsMenu(menu, SymbolDraw, SymbolCalc, SymbolEnable, SymbolHilite, SymbolRect); }

// --- the font choice --------------------------------------------------------------------

void SetFontInfo(DialogItemListH items, int16_t family, int16_t style, int16_t size, bool notApplicable) {
  std::string name;
  if (notApplicable) {
    gSymbols.currentFontStyle = txt::FontSelection{};
    name = bundle::LocalizedString("Not Applicable");
  } else {
    gSymbols.currentFontStyle.family = family;
    gSymbols.currentFontStyle.style = uint8_t(style);
    gSymbols.currentFontStyle.size = size;
    // A family whose name cannot be found shows as an empty name.
    if (!txt::GetFamilyName(family, &name)) name.clear();
  }
  // The selection is already stored by now, so a call without a dialog still takes effect for
  // ChangeFontSym.
  if (!items) return;
  uint8_t p[128];
  p[0] = uint8_t(std::min<size_t>(name.size(), 127));
  std::memcpy(p + 1, name.data(), p[0]);
  SetChangedText(items, kSYFontName, p);
}

// Applies the stored selection to each selected series: record first, then entry, then its list
// cell. A failed read or write reports an error and stops, leaving earlier series changed and
// later ones as they were.
void ChangeFontSym(DialogItemListH items) {
  const txt::FontSelection chosen = gSymbols.currentFontStyle;
  bool first = true;
  for (int16_t s = FirstSelected(); s; s = NextSelected(s)) {
    SymbolRecord38 r{};
    SymbolEntry* e = EntryOf(s);
    if (!e || !ReadSymbol(s, &r)) {
      ShowError(8, 0);
      return;
    }
    Put16(&r, kSymFont, chosen.family);
    r.bytes[kSymStyle] = chosen.style;
    // The size is kept in one byte that is read back as signed, so it is held to 1 to 127; a
    // choice of 200 becomes 127.
    r.bytes[kSymSize] = uint8_t(std::clamp<int16_t>(chosen.size, 1, 127));
    // Clearing both flags turns a built-in symbol or picture into a font character.
    r.bytes[kSymShape] &= uint8_t(~(kSymShapeDrawn | kSymShapePicture));
    uint16_t set = uint16_t(Get16(r, kSymSet));
    // The set bit follows the font, since QuillSymbolIsUsedCheck relies on it when the symbol font
    // is not installed.
    if (SymbolFontInstalled() && chosen.family == DefaultSymbolFont) set |= kSymInBuiltInSet;
    else set &= uint16_t(~kSymInBuiltInSet);
    Put16(&r, kSymSet, int16_t(set));
    if (!WriteSymbol(s, r)) {
      ShowError(8, 0);
      return;
    }
    // The entry is looked up again because it lives in a handle, whose block may have moved during
    // the write.
    e = EntryOf(s);
    e->type = SymbolTypeOf(r);
    e->font = chosen.family;
    e->size = int8_t(r.bytes[kSymSize]);
    e->sizeItem = SizeMenuItem(e->size);
    e->style = chosen.style;
    UpdateSelectedSeries(gSymbols.list, s, s);
    if (first) {
      CalcGivenFont(s);
      int16_t count = 0, height = 0, width = 0;
      // Called for its side effect, the new cell size for the chosen font; the counts it returns
      // are dropped.
      SymbolCalc(gSymbols.symbolMenu, &count, &height, &width);
      DrawItemNow(items, kSYPreview);
    }
    first = false;
  }
  SetItemValue(items, kSYSize, SizeMenuItem(int16_t(std::clamp<int16_t>(chosen.size, 1, 127))));
  // None of the selected series has a picture now, so the picture pop-up goes back to its blank
  // text.
  gSymbols.customIsBlank = true;
}

// The order matters: ChangeFontSym reads the selection SetFontInfo stores, and InitSymbolPopups
// sets the controls from the changed series.
void HandleFontSelection(int16_t family, uint8_t style, int16_t size) {
  DialogItemListH items = gSymbols.items;
  SetFontInfo(items, family, style, size, false);
  ChangeFontSym(items);
  if (items) InitSymbolPopups(items);
}

int16_t FontButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (ItemIsOff(items, item)) return 0;
  GenericButtonClick(items, item, click);
  // The panel edits this copy, so a cancelled panel leaves the stored selection alone.
  txt::FontSelection selection = gSymbols.currentFontStyle;
  // Family 0 means no font is stored, so the panel starts from the first selected series' font,
  // style and size.
  if (selection.family == 0) {
    if (const SymbolEntry* e = EntryOf(FirstSelected())) {
      selection.family = e->font;
      selection.style = uint8_t(e->style);
      selection.size = e->size;
    }
  }
  // An accepted choice is a selection; a cancelled panel closes and
  // changes nothing.
  if (txt::RunFontPanel(bundle::LocalizedString("Font"), &selection))
    HandleFontSelection(selection.family, selection.style, selection.size);
  return 1;
}
