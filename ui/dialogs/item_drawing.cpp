// Drawing and clicking dialog items that no control draws (see item_drawing.h).
#include "ui/dialogs/item_drawing.h"

#include <cstring>

#include "drawkit/small_icons.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"

namespace {

GatherServices gGather{};

constexpr int16_t kSystemFontSize = 12;
// The check box value that DrawButtonItem shows as a grey box.
constexpr int16_t kMixedValue = 253;
constexpr int16_t kRangeList = 1299;
constexpr int16_t kSheetPrefixItem = 12, kWholeColumnItem = 13, kWholeRowsItem = 14;
// Rows 0 to 31999 together count as whole columns, and columns 0 to 255 as whole rows, in
// ConvertRangeToText.
constexpr int16_t kLastRow = 31999, kLastColumn = 255;
// A limit in bytes for each of the two parts of a range's text. Two parts make at most 126 bytes,
// which fits the 127 that DrawGatherItem can store.
constexpr size_t kRangePartMax = 63;

// The comparisons are strict, so rectangles that only share an edge do not meet: a right side of
// 100 misses a left side of 100. A null b meets everything.
bool Meets(const Rect& a, const Rect* b) {
  return !b || (a.left < b->right && b->left < a.right && a.top < b->bottom && b->top < a.bottom);
}

// The item when it is to be drawn now: shown and meeting the update.
DialogItem* Drawable(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(list, item);
  if (!it || (it->flags & kItemHidden) || !Meets(it->rect, update)) return nullptr;
  return it;
}

void DimWhenDisabled(DialogItemListH list, int16_t item) {
  // Looks the item up afresh, so callers need not carry their pointer across the drawing calls.
  DialogItem* it = ItemOf(list, item);
  if (it && (it->flags & kItemDisabled)) DrawIfDisabled(it->rect);
}

void UseSystemFont() {
  gfx::TextFont(0);
  gfx::TextSize(kSystemFontSize);
  gfx::TextFace(gfx::normal);
}

// Static text in the rectangle lowered by 2 pixels, in the small interface
// font with flag 32, centred with flag 128.
void DrawTextOf(const uint8_t* text, Rect r, uint8_t flags, bool centred) {
  gfx::TextFace(gfx::normal);
  if (flags & kItemSmallFont) {
    gfx::TextFont(IntlSmallFont());
    gfx::TextSize(IntlSmallFontSize());
  } else {
    UseSystemFont();
  }
  // r is a copy, so the item's own rectangle stays where it is.
  gfx::OffsetRect(&r, 0, 2);
  DrawUTF8PStringInQDRect(text, r, centred ? 1 : -2, true, nullptr);
  // Leaves the system font set for whatever draws next, also after small text.
  UseSystemFont();
}

// Fills %d and %s of a resource text in turn; the text is never a printf format.
std::string Fill(const std::string& format, const std::string* texts, const int32_t* numbers) {
  // Both arrays must hold as many entries as the format can use, at most two of each kind. A third
  // %d, or a %s with null texts, is copied unchanged. Example: "A%d-%d" with 3 and 0 gives "A3-0".
  std::string out;
  int usedText = 0, usedNumber = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 'd' && usedNumber < 2) {
      out += std::to_string(numbers[usedNumber++]);
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == 's' && texts && usedText < 2) {
      out += texts[usedText++];
      ++i;
    } else {
      out += format[i];
    }
  }
  return out.size() > kRangePartMax ? out.substr(0, kRangePartMax) : out;
}

std::string RangeString(int16_t index) {
  unsigned char text[256];
  QPGetIndString(text, kRangeList, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

std::string ColumnLabel(int16_t column) { return CallEntry(gGather, &GatherServices::columnLabel, column); }

void Redraw(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  gfx::EraseRect(it->rect);
  // The null update makes the procedure draw the whole item; a hidden item is erased and not drawn
  // again.
  if (auto draw = reinterpret_cast<ItemDrawProc>(procs::Lookup(it->drawProc))) draw(list, item, nullptr);
}

bool Usable(const DialogItem* it) { return it && !(it->flags & (kItemHidden | kItemDisabled)); }

}  // namespace

// The structure is copied, so the caller's need not outlive the call.
void SetGatherServices(const GatherServices* services) { gGather = services ? *services : GatherServices{}; }

void DrawButtonItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  if (it->type == kItemDefaultButton) {
    gfx::PenSize(3, 3);
    gfx::FrameRoundRect(it->rect, 16, 16);
    gfx::PenNormal();
  }
  // The item is fetched again after each group of drawing calls instead of relying on the earlier
  // pointer.
  it = ItemOf(list, item);
  if (it->control) ctl::DrawOneControl(it->control);
  it = ItemOf(list, item);
  if (it->type == kItemCheckBox && it->value == kMixedValue) {
    // A 12 by 12 box, centred vertically, painted over the control's own box, so it has to follow
    // DrawOneControl. Example: top 100 and bottom 118 give a box from 103 to 115.
    int16_t top = int16_t((it->rect.top + it->rect.bottom) / 2 - 6), left = int16_t(it->rect.left + 2);
    Rect box{top, left, int16_t(top + 12), int16_t(left + 12)};
    gfx::RGBForeColor(RGBColor{0xCCCC, 0xCCCC, 0xCCCC});
    gfx::PaintRect(box);
    // Black again for the frame, and for later drawing too.
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    gfx::FrameRect(box);
  }
  DimWhenDisabled(list, item);
}

void DrawStaticItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  uint8_t text[128];
  // Drawing works from a copy, so the text does not depend on the item staying in place during the
  // calls.
  std::memcpy(text, it->text, sizeof text);
  DrawTextOf(text, it->rect, it->flags, it->flags & kItemCentred);
  DimWhenDisabled(list, item);
}

void DrawSTRItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  // String-list positions start at 1. The corrected value is stored in the item, so later readers
  // also see 1 instead of 0.
  if (it->value == 0) it->value = 1;
  unsigned char text[256];
  QPGetIndString(text, it->shortValue, int16_t(it->value));
  DrawTextOf(text, it->rect, it->flags, false);
  DimWhenDisabled(list, item);
}

void DrawRsrcItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  Rect r = it->rect;
  Point corner{r.top, r.left};
  switch (it->type) {
    case kItemPicture:
      if (Handle pict = res::Get(FourCC("PICT"), it->shortValue)) gfx::DrawPicture(pict, r);
      break;
    case kItemSmallIcon: DrawIndSICN(it->shortValue, corner, 1); break;
    case kItemIcon: DrawIcon(it->shortValue, corner, 0); break;
    default: break;
  }
  // Puts the pen back to plain copying before the dimming, whatever mode the picture or icon left.
  gfx::PenMode(gfx::patCopy);
  DimWhenDisabled(list, item);
}

int16_t DrawLeftText(const uint8_t* text, const Rect& r) {
  UseSystemFont();
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  uint8_t copy[256];
  std::memcpy(copy, text, size_t(text[0]) + 1);
  // Centres the span from ascent to descent. Example: top 10, bottom 30, ascent 12 and descent 4
  // give baseline 24, so the text fills 12 to 28 around the middle, 20.
  const int baseline = (r.top + r.bottom + info.ascent - info.descent) / 2;
  gfx::MoveTo(r.left, baseline);
  txt::DrawString(copy);
  return txt::StringWidth(copy);
}

void DrawPopupWithArrow(const Rect& r, const uint8_t* text, uint16_t flags) {
  UseSystemFont();
  uint8_t copy[256];
  std::memcpy(copy, text, size_t(text[0]) + 1);
  constexpr int kArrowRoom = 16;
  int width = txt::StringWidth(copy) + 20 + kArrowRoom;
  Rect box = r;
  // The box shrinks to its text only when that is narrower than the rectangle. Example: a text 100
  // wide needs 136, so a 200-wide rectangle gets a 136-wide box, while a 120-wide one is used in
  // full.
  if (!(flags & 0x100) && r.left + width < r.right) box.right = int16_t(r.left + width);
  gfx::EraseRect(box);
  gfx::FrameRect(box);
  Rect text_area = box;
  text_area.left = int16_t(box.left + 6);
  text_area.right = int16_t(box.right - kArrowRoom);
  DrawLeftText(copy, text_area);
  // The arrow: a small downward triangle of shortening lines.
  const int cx = box.right - kArrowRoom / 2 - 1, cy = (box.top + box.bottom) / 2 - 2;
  // Row i runs from cx - 3 + i to cx + 3 - i, so the four rows are 7, 5, 3 and 1 pixels long.
  for (int i = 0; i < 4; i++) {
    gfx::MoveTo(cx - 3 + i, cy + i);
    gfx::LineTo(cx + 3 - i, cy + i);
  }
  if (flags & kItemDisabled) DrawIfDisabled(box);
}

void DrawBorderItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  UseSystemFont();
  Rect r = it->rect;
  // A rectangle less than 5 pixels high is a separator: one line through its middle. A taller one
  // is a frame, with a title when the item has text.
  if (r.bottom - r.top < 5) {
    int16_t v = int16_t((r.top + r.bottom) / 2);
    gfx::MoveTo(r.left, v);
    gfx::LineTo(r.right - 1, v);
  } else if (!it->text[0]) {
    gfx::FrameRect(r);
  } else {
    txt::QDFontInfo info{};
    txt::GetFontInfo(&info);
    uint8_t text[128];
    std::memcpy(text, it->text, sizeof text);
    Rect frame = r;
    // The frame starts half the ascent lower, so the title sits across its top line. With top 100
    // and ascent 12 the line is at 106 and the baseline at 110.
    frame.top = int16_t(frame.top + info.ascent / 2);
    gfx::FrameRect(frame);
    int16_t width = txt::StringWidth(text);
    // Cuts the gap for the title out of the frame, 4 pixels wider than the text on both sides. It
    // must come after the frame and before the text, or it would miss the line or wipe the title.
    gfx::EraseRect(Rect{r.top, int16_t(r.left + 8), int16_t(r.top + info.ascent + info.descent + 1),
                        int16_t(r.left + 16 + width)});
    gfx::MoveTo(r.left + 12, r.top + info.ascent - 2);
    txt::DrawString(text);
  }
  DimWhenDisabled(list, item);
}

bool GetNthText(const DialogItem* it, std::string* text) {
  const char* p = reinterpret_cast<const char*>(it->text + 1);
  size_t n = it->text[0], at = 0;
  // Each turn moves past one zero byte. Example: "On", zero, "Off" has length 6; value 1 moves to
  // offset 3 and yields "Off", while value 2 finds no further zero and returns false. A zero at
  // the very end yields an empty last text and true.
  for (int32_t skipped = 0; skipped < it->value; ++skipped) {
    const void* zero = std::memchr(p + at, 0, n - at);
    if (!zero) return false;
    at = size_t(static_cast<const char*>(zero) - p) + 1;
  }
  const void* end = std::memchr(p + at, 0, n - at);
  size_t stop = end ? size_t(static_cast<const char*>(end) - p) : n;
  text->assign(p + at, stop - at);
  return true;
}

void DrawToggleItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  Rect r = it->rect;
  // Takes 2 pixels off the bottom and right, so the shadow drawn at r.bottom + 1 and r.right + 1
  // still lies inside the item's rectangle.
  r.bottom = int16_t(r.bottom - 2);
  r.right = int16_t(r.right - 2);
  gfx::FrameRect(r);
  // The shadow along the bottom and right.
  gfx::MoveTo(r.left, r.bottom - 1);
  gfx::LineTo(r.left + 2, r.bottom + 1);
  gfx::LineTo(r.right + 1, r.bottom + 1);
  gfx::LineTo(r.right + 1, r.top + 2);
  gfx::LineTo(r.right - 1, r.top);
  gfx::MoveTo(r.right + 1, r.bottom + 1);
  gfx::LineTo(r.right - 1, r.bottom - 1);
  std::string text;
  if (GetNthText(it, &text) && !text.empty()) {
    UseSystemFont();
    unsigned char p[256];
    p[0] = uint8_t(text.size() > 255 ? 255 : text.size());
    std::memcpy(p + 1, text.data(), p[0]);
    // Measured after UseSystemFont, since the width depends on the current font. Example: edges 10
    // and 110 with width 40 give a line from 40 to 81, one pixel wider than the text.
    int16_t width = UTF8StringWidth(p);
    Rect line{int16_t(r.bottom - 5 - 14), int16_t((r.left + r.right - width) / 2), int16_t(r.bottom - 1),
              int16_t((r.left + r.right + width) / 2 + 1)};
    DrawUTF8PStringInQDRect(p, line, -2, false, nullptr);
  }
  DimWhenDisabled(list, item);
}

std::string ConvertRangeToText(const CellRange& range) {
  int32_t sheet[2] = {range.sheet + 1, 0};
  std::string out = Fill(RangeString(kSheetPrefixItem), nullptr, sheet);
  // Tested before the columns, so a range covering the entire sheet is written as a whole column.
  bool wholeColumns = range.top == 0 && range.bottom == kLastRow;
  if (!wholeColumns && !(range.flags & 1)) {
    if (range.left != 0 || range.right != kLastColumn) {
      std::string labels[2] = {ColumnLabel(range.left), ColumnLabel(range.right)};
      // Rows count from 0 in the range and from 1 in the text: top 2 and bottom 4 appear as 3 and
      // 5.
      int32_t rows[2] = {range.top + 1, range.bottom + 1};
      std::string body = "[" + labels[0] + std::to_string(rows[0]) + ":" + labels[1] + std::to_string(rows[1]) + "]";
      return out + (body.size() > kRangePartMax ? body.substr(0, kRangePartMax) : body);
    }
    int32_t rows[2] = {range.top + 1, 0};
    return out + Fill(RangeString(kWholeRowsItem), nullptr, rows);
  }
  std::string label[2] = {ColumnLabel(range.left), std::string()};
  int32_t none[2] = {0, 0};
  return out + Fill(RangeString(kWholeColumnItem), label, none);
}

void DrawGatherItem(DialogItemListH list, int16_t item, const Rect* update) {
  DialogItem* it = Drawable(list, item, update);
  if (!it) return;
  std::string text;
  // Zero means no column has been picked, and the item's text becomes empty. Otherwise the low
  // half is the sheet plus 1 and the high half the column: 196609 is 3 x 65536 + 1, column 3 of
  // sheet 0. The flag 1 passed on forces the whole-column form.
  if (it->value != 0) {
    uint32_t v = uint32_t(it->value);
    text = ConvertRangeToText(CellRange{int16_t(int16_t(v & 0xFFFF) - 1), 1, 0, int16_t(v >> 16), 0, 0});
  }
  // The item's text field has 128 bytes, the first of them the length.
  if (text.size() > 127) text.resize(127);
  it->text[0] = uint8_t(text.size());
  std::memcpy(it->text + 1, text.data(), text.size());
  uint8_t copy[128];
  std::memcpy(copy, it->text, sizeof copy);
  Rect inside = it->rect;
  gfx::InsetRect(&inside, 3, 0);  // the text clear of the frame
  DrawTextOf(copy, inside, it->flags, it->flags & kItemCentred);
  gfx::FrameRect(ItemOf(list, item)->rect);
  DimWhenDisabled(list, item);
}

void SpecialItemDrawProc(ControlRef control, int16_t) {
  // The control carries its owner: its reference is the list's handle and its ID the item number.
  DialogItemListH list(Handle(uint32_t(ctl::GetControlReference(control))));
  int16_t item = int16_t(ctl::GetControlID(control).id);
  DialogItem* it = ItemOf(list, item);
  if (!it) return;
  Rect bounds = ctl::GetControlBounds(control);
  if (auto draw = reinterpret_cast<ItemDrawProc>(procs::Lookup(it->drawProc))) draw(list, item, &bounds);
}

int16_t ToggleClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(list, item);
  if (!Usable(it)) return 0;
  // With a short value of 3 the values run 0, 1, 2, 0; with 1 or less the value stays 0.
  it->value = it->value + 1;
  if (it->value >= it->shortValue) it->value = 0;
  Redraw(list, item);
  return 0;
}

int16_t GatherClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(list, item);
  if (!Usable(it)) return 0;
  int16_t column = 0, sheet = 0;
  // Without a current data sheet the earlier choice is kept.
  if (!CallEntry(gGather, &GatherServices::currentColumn, &column, &sheet)) return 0;
  it = ItemOf(list, item);
  // The 16-bit casts keep a negative column or sheet from spilling into the other half. Adding 1
  // to the sheet makes column 0 of sheet 0 the value 1, distinct from the unpicked 0.
  it->value = int32_t(uint32_t(uint16_t(column)) << 16 | uint16_t(sheet + 1));
  Redraw(list, item);
  return 0;
}

void DrawUncontrolledItems(DialogItemListH list, const Rect* update) {
  if (!IsValidHdl(list)) return;
  // The list is tested again and its count reread on every turn, because a draw procedure may
  // dispose of or change the list.
  for (int16_t i = 1; IsValidHdl(list) && i <= (*list)->itemCount; ++i) {
    DialogItem* it = ItemOf(list, i);
    if (it->control || !it->drawProc) continue;
    if (auto draw = reinterpret_cast<ItemDrawProc>(procs::Lookup(it->drawProc))) draw(list, i, update);
  }
}
