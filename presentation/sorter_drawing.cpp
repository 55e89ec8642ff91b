// Drawing and selection of the sorter's list view (see sorter_drawing.h).
#include "presentation/sorter_drawing.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "drawkit/colors.h"
#include "foundation/unitext.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_class.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

namespace {

// Draws the list, maps slides to window pixels and back, and holds the selection operations.
// DrawSorterList draws the strip buttons, the heading and then the rows; the row pass lays out
// each slide's frame, which SorterRowRect and SorterSlideAt convert using the window's origin.
// Selection changes go through ToggleOne, which keeps a slide's flag, its selection number and the
// highlight on screen in step. The counter selectOrder holds the next number to give out and is 1
// after a clearing. Drawing routines change the port's clip and font as they go, so their order
// matters.
constexpr int16_t kNumberGap = 5;
const RGBColor kSelectedOutline{0, 0, 65535};
const RGBColor kSeparatorGrey{0xA000, 0xA000, 0xA000};

void UseListFont() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return;
  gfx::TextFont(h->font);
  gfx::TextSize(h->size);
  gfx::TextFace(h->style);
  SetForeColor(h->colour, 0, 0, nullptr);
}

// The baseline of a row whose bottom is at bottom: centred on the row.
int16_t Baseline(int16_t bottom) {
  const SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return bottom;
  int16_t row = SorterRowPixels();
  // With a row of 16, ascent 12, descent 3 and leading 1, a bottom of 116 gives 116 - (16 - 9) / 2
  // - 1 = 112.
  return int16_t(bottom - (row - (h->ascent - h->descent)) / 2 - h->leading);
}

void DrawPictureIn(int16_t id, const Rect& r) {
  if (Handle pict = res::Get(FourCC("PICT"), id)) gfx::DrawPicture(pict, r);
}

void VerticalLine(int16_t h, int16_t top, int16_t bottom) {
  gfx::MoveTo(h, top);
  gfx::LineTo(h, bottom);
}

// The exclusion cell is a square as wide as a row is high, at the right end of the label column.
// With rows of 16 and a label of 48 it starts 32 pixels from the left inset.
int16_t ExclusionLeft(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  int16_t origin = s ? s->leftInset : 0;
  return int16_t(origin + SorterLabelWidth(window) - SorterRowPixels());
}

void DrawNumberFlushRight(int16_t number, int16_t right, int16_t baseline) {
  // Eight characters hold the longest 16-bit number, "-32768", with its terminator.
  char digits[8];
  int n = std::snprintf(digits, sizeof digits, "%d", number);
  int16_t width = txt::TextWidth(digits, 0, int16_t(n));
  gfx::MoveTo(right - width, baseline);
  txt::DrawText(digits, 0, int16_t(n));
}

void DrawViewRowLabel(WindowRef window, const Rect& row, int16_t number, int16_t index, bool last) {
  const WStateData* s = WindowStatePtr(window);
  int16_t left = s ? s->leftInset : 0;
  int16_t exclusion = ExclusionLeft(window);
  UseListFont();
  DrawNumberFlushRight(number, int16_t(exclusion - kNumberGap), Baseline(row.bottom));
  // The last row on screen has no line beneath it; printed rows do.
  if (!last || IAmPrinting) {
    gfx::RGBForeColor(kSeparatorGrey);
    gfx::MoveTo(left, row.bottom - 1);
    gfx::LineTo(exclusion - 1, row.bottom - 1);
  }
  gfx::RGBForeColor(RGBblack);
  // Also true for a slide whose page is gone, so such a row shows the exclusion mark.
  if (SlideExcluded(index)) {
    Rect cell;
    GetSorterExcludeRect(window, index, &cell);
    DrawPictureIn(kExclusionPicture, cell);
  }
  gfx::RGBForeColor(RGBblack);
  VerticalLine(int16_t(exclusion - 1), row.top, int16_t(row.bottom - 1));
  VerticalLine(int16_t(left + SorterLabelWidth(window) - 1), row.top, int16_t(row.bottom - 1));
}

void DrawSlideName(WindowRef window, const Rect& row, const SlideDataRec* slide) {
  UseListFont();
  Rect text = row;
  text.left = int16_t(row.left + gCharWidth);
  text.right = int16_t(row.left + kNameColumnEnd * gCharWidth);
  // Cuts a long name off at the end of its column or of the row, whichever comes first. The clip
  // goes back to the content afterwards, or the next drawing would be cut to this cell.
  gfx::ClipRect(Rect{row.top, text.left, row.bottom, std::min<int16_t>(text.right, row.right)});
  gfx::MoveTo(text.left, Baseline(row.bottom));
  txt::DrawString(slide->name);
  const WStateData* s = WindowStatePtr(window);
  if (s) gfx::ClipRect(s->contentRect);
}

void HViewLine(const Rect& row) {
  gfx::RGBForeColor(kSeparatorGrey);
  gfx::MoveTo(row.left, row.bottom - 1);
  gfx::LineTo(row.right - 1, row.bottom - 1);
  gfx::RGBForeColor(RGBblack);
}

// The frame a slide is highlighted in: its row in the list view, its cell
// shrunk by the inset in the thumbnail view.
Rect HiliteRect(WindowRef window, int16_t index, int16_t inset) {
  Rect r = SorterRowRect(window, index);
  if (inset) {
    gfx::InsetRect(&r, inset, inset);
    // Makes up for the pixel HiliteSlide takes off the bottom.
    r.bottom = int16_t(r.bottom + 1);
  }
  return r;
}

void ToggleOne(WindowRef window, int16_t index, int16_t inset, bool select) {
  SlideDataRec* s = SlideAt(gSorterList, index);
  if (!s) return;
  bool was = (s->flags & kSlideHilited) != 0;
  // Must do nothing when the state already matches: the list view's frame is exclusive-or, so
  // drawing it again would erase it while the flag stayed set.
  if (was == select) return;
  s->flags ^= kSlideHilited;
  // Numbers start at 1, so 0 marks an unselected slide. Deselecting does not lower the counter;
  // ClearHilites resets it and SetSelectOrder recounts it.
  s->selectionOrder = select ? uint16_t(selectOrder++) : 0;
  // Without a window the selection changes but nothing is drawn.
  if (window) HiliteSlide(HiliteRect(window, index, inset), inset, select);
}

}  // namespace

int16_t SorterRowPixels() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  // At least 1 pixel, however small the stored height; 16 stands in when there is no list.
  return h ? int16_t(std::max<int32_t>(1, h->rowHeight / kLargeOnePoint)) : 16;
}

int16_t SorterLabelWidth(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  // Without a header width in the window state the label is three row heights wide, 48 pixels for
  // rows of 16.
  return s && s->leftHeader > 0 ? s->leftHeader : int16_t(SorterRowPixels() * 3);
}

Rect SorterRowRect(WindowRef window, int16_t index) {
  const WStateData* s = WindowStatePtr(window);
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!s || !slide) return Rect{0, 0, 0, 0};
  // A frame top of 48 points with the origin at 32 and the active rectangle at 20 gives 20 + (48 -
  // 32) = 36.
  int32_t top = s->activeRect.top + (slide->frame.top - s->originV) / kLargeOnePoint;
  int32_t bottom = s->activeRect.top + (slide->frame.bottom - s->originV) / kLargeOnePoint;
  int32_t left = s->activeRect.left + (slide->frame.left - s->originH) / kLargeOnePoint;
  int32_t right = s->activeRect.left + (slide->frame.right - s->originH) / kLargeOnePoint;
  // Port coordinates are 16-bit. In a long list a distant row would wrap round and could appear
  // inside the window, so it is held at the limit instead.
  auto clamp = [](int32_t v) { return int16_t(std::clamp<int32_t>(v, -32000, 32000)); };
  return Rect{clamp(top), clamp(left), clamp(bottom), clamp(right)};
}

int16_t SorterSlideAt(WindowRef window, Point where) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return -1;
  int32_t y = s->originV + (int32_t(where.v) - s->activeRect.top) * kLargeOnePoint;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    const LargeRect f = SlideAt(gSorterList, i)->frame;
    // The bottom is excluded, so a point on the border of two rows belongs to the lower one. The
    // horizontal position is not tested, so a point in the label column finds its row too.
    if (y >= f.top && y < f.bottom) return i;
  }
  return -1;
}

bool SlideExcluded(int16_t index) {
  const SlideDataRec* s = SlideAt(gSorterList, index);
  if (!s) return false;
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(GetCurrentNoteBook(), int16_t(s->pageID), &d) || !d) return true;
  return (d->kind & kDrawingExcluded) != 0;
}

void GetSorterExcludeRect(WindowRef window, int16_t index, Rect* rect) {
  Rect row = SorterRowRect(window, index);
  const WStateData* s = WindowStatePtr(window);
  // The insets keep the cell clear of the column and separator lines. Drawing and SorterLabelClick
  // both use this rectangle, so the clickable area matches the picture.
  int16_t left = int16_t((s ? s->leftInset : 0) + SorterLabelWidth(window) - SorterRowPixels() + 1);
  int16_t right = int16_t((s ? s->leftInset : 0) + SorterLabelWidth(window) - 2);
  *rect = Rect{int16_t(row.top + 1), left, int16_t(row.bottom - 2), right};
}

int16_t DrawSorterButtons(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  Handle pict = res::Get(FourCC("PICT"), kViewButtonsPicture);
  if (!s || !pict) return 1;
  Rect port = gfx::GetPortBounds(win::GetWindowPort(window));
  Rect frame = gfx::GetPictureFrame(pict);
  int16_t top = s->scrollAreaV > 0 ? int16_t(s->contentRect.top - s->topHeader) : 0;
  // Limits the picture to the 15 by 30 pixels at the top of the strip, whatever its own size.
  Rect clip{top, int16_t(port.right - 15), int16_t(top + 30), port.right};
  gfx::ClipRect(clip);
  Rect at{top, int16_t(port.right - 15), int16_t(top + frame.bottom - frame.top),
          int16_t(port.right - 15 + frame.right - frame.left)};
  gfx::DrawPicture(pict, at);
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  return 1;
}

int16_t DrawListViewHeading(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  UseListFont();
  int16_t row = SorterRowPixels();
  int16_t left = s->leftInset;
  // The heading occupies the row directly above the active rectangle, so it stays in place when
  // the rows scroll.
  Rect heading{int16_t(s->activeRect.top - row), left, s->activeRect.top, s->activeRect.right};
  if (!IAmPrinting) gfx::ClipRect(Rect{0, 0, s->contentRect.bottom, s->contentRect.right});
  gfx::EraseRect(heading);
  int16_t baseline = Baseline(heading.bottom);
  const SorterDataRec* h = SorterHeader(gSorterList);
  // Adds bold to the list's style for the two titles; the later UseListFont takes it off again.
  gfx::TextFace((h ? h->style : 0) | 1);
  uint8_t text[256] = {0};
  QPGetIndString(text, kSorterStrings, kNameHeading);
  gfx::MoveTo(s->activeRect.left + gCharWidth, baseline);
  txt::DrawString(text);
  QPGetIndString(text, kSorterStrings, kNumberHeading);
  int16_t exclusion = ExclusionLeft(window);
  gfx::MoveTo(exclusion - kNumberGap - txt::StringWidth(text), baseline);
  txt::DrawString(text);
  UseListFont();
  DrawPictureIn(kExclusionPicture, Rect{int16_t(heading.top + 1), int16_t(exclusion + 1), int16_t(heading.bottom - 2),
                                        int16_t(exclusion + row - 2)});
  gfx::RGBForeColor(RGBblack);
  VerticalLine(int16_t(exclusion - 1), heading.top, int16_t(heading.bottom - 1));
  VerticalLine(int16_t(left + SorterLabelWidth(window) - 1), heading.top, int16_t(heading.bottom - 1));
  gfx::MoveTo(left, heading.bottom - 1);
  gfx::LineTo(heading.right, heading.bottom - 1);
  return 1;
}

int16_t DrawListViewRowContents(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  int16_t count = SlideListCount(gSorterList);
  if (!s || count == 0) return 0;
  if (!IAmPrinting) gfx::ClipRect(Rect{s->contentRect.top, 0, s->contentRect.bottom, s->contentRect.right});
  const SorterDataRec* h = SorterHeader(gSorterList);
  int32_t row = h->rowHeight, width = s->drawingWidth;
  for (int16_t i = 0; i < count; ++i) {
    // Set before SorterRowRect, which reads the frame to find the row's place in the window.
    SlideAt(gSorterList, i)->frame = LargeRect{i * row, 0, (i + 1) * row, width};
    Rect r = SorterRowRect(window, i);
    // Rows run downwards, so the first one below the content ends the drawing; rows above it are
    // passed over.
    if (r.top >= s->contentRect.bottom) break;
    if (r.bottom <= s->contentRect.top) continue;
    Rect full{r.top, s->leftInset, r.bottom, r.right};
    DrawViewRowLabel(window, full, int16_t(i + 1), i, i == count - 1);
    gfx::ClipRect(Rect{s->contentRect.top, s->activeRect.left, s->contentRect.bottom, s->contentRect.right});
    DrawSlideName(window, r, SlideAt(gSorterList, i));
    // The exclusive-or frame needs a freshly erased row, which DrawSorterList provides by erasing
    // the content first. Drawn over an existing frame it would remove it.
    if (!IAmPrinting && (SlideAt(gSorterList, i)->flags & kSlideHilited)) HiliteSlide(r, 0, true);
    if (i < count - 1 || IAmPrinting) HViewLine(r);
    // Widens the clip to the left again, or the next row's label would be cut off.
    gfx::ClipRect(Rect{s->contentRect.top, 0, s->contentRect.bottom, s->contentRect.right});
  }
  return 1;
}

int16_t DrawSorterList(WindowRef window) {
  SetSorterGlobals(window);
  // The scrolling class draws first, so the view buttons below are painted over its part of the
  // strip.
  if (!IAmPrinting) ScrollWindClass(2, window, 0);
  gfx::SetPort(win::GetWindowPort(window));
  gfx::PenNormal();
  if (const WStateData* s = WindowStatePtr(window)) gfx::EraseRect(s->contentRect);
  if (!IAmPrinting) DrawSorterButtons(window);
  DrawListViewHeading(window);
  DrawListViewRowContents(window);
  // Puts the port's default font, colour and an open clip back, so later drawing does not inherit
  // the list's settings.
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  gfx::RGBForeColor(RGBblack);
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  return 1;
}

void HiliteSlide(const Rect& rect, int16_t inset, bool on) {
  gfx::PenNormal();
  gfx::PenSize(2, 2);
  if (inset == 0) {
    gfx::PenMode(gfx::patXor);
    Rect r = rect;
    // Leaves out the row's lowest pixel line, where HViewLine draws the separator, so the
    // exclusive-or does not alter it.
    r.bottom = int16_t(r.bottom - 1);
    gfx::FrameRect(r);
    gfx::PenNormal();
    return;
  }
  // The thumbnail view: a page with its top-right corner folded.
  Rect r = rect;
  r.bottom = int16_t(r.bottom - 1);
  Rect g = r;
  gfx::InsetRect(&g, -3, -3);
  // The fold is an eighth of the shorter side, measured with 3 pixels added all round. For r of
  // 100 by 80 at 0, 0 that is 86 / 8 = 10: the top edge ends at 89, drops to 10 and goes on to 98.
  int16_t d = int16_t((r.right - r.left > r.bottom - r.top ? g.bottom - g.top : g.right - g.left) / 8);
  // This outline is not exclusive-or: it is removed by drawing the same path in white.
  gfx::RGBForeColor(on ? kSelectedOutline : RGBwhite);
  gfx::MoveTo(r.left, r.top);
  gfx::LineTo(g.right - d - 4, r.top);
  gfx::LineTo(g.right - d - 4, g.top + d + 3);
  gfx::LineTo(r.right - 2, g.top + d + 3);
  gfx::LineTo(r.right - 2, r.bottom - 3);
  gfx::LineTo(r.left, r.bottom - 3);
  gfx::LineTo(r.left, r.top);
  gfx::RGBForeColor(RGBblack);
  gfx::PenNormal();
}

void SetHilites(WindowRef window, int16_t index, int16_t inset, bool shift) {
  int16_t count = SlideListCount(gSorterList);
  if (index < 0 || index >= count) return;
  if (!shift) ClearHilites(window, inset);
  uint8_t level = SlideAt(gSorterList, index)->level;
  for (int16_t i = index; i < count; ++i) {
    // The family is the run of deeper slides after index. With levels 1, 2, 2, 1 a click on the
    // first toggles three slides and stops at the fourth.
    if (i > index && SlideAt(gSorterList, i)->level <= level) break;
    // Scrolls before toggling, since the highlight is placed from the window's current origin. The
    // clip is set again after it.
    if (window) ScrollSorter(window, index);
    if (const WStateData* s = window ? WindowStatePtr(window) : nullptr) gfx::ClipRect(s->contentRect);
    bool selected = (SlideAt(gSorterList, i)->flags & kSlideHilited) != 0;
    // Flips each slide by its own state, so a shift-click on a partly selected family selects some
    // members and deselects others.
    ToggleOne(window, i, inset, !selected);
  }
  SorterHeader(gSorterList)->currentSlide = index;
}

void ClearHilites(WindowRef window, int16_t inset) {
  SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return;
  if (const WStateData* s = window ? WindowStatePtr(window) : nullptr) gfx::ClipRect(s->contentRect);
  // A counter below 3 means at most one slide was numbered, so clearing the current one normally
  // suffices; otherwise the whole list is gone through.
  if (h->currentSlide >= 0 && h->currentSlide < SlideListCount(gSorterList) && selectOrder < 3) {
    ToggleOne(window, h->currentSlide, inset, false);
  } else {
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) ToggleOne(window, i, inset, false);
  }
  // Whatever was left marked goes too, so the count below starts clean.
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i)
    if (SlideAt(gSorterList, i)->flags & kSlideHilited) ToggleOne(window, i, inset, false);
  SorterHeader(gSorterList)->currentSlide = -1;
  selectOrder = 1;
}

void SelectAllSlides(WindowRef window, int16_t inset) {
  SorterDataRec* h = SorterHeader(gSorterList);
  if (!h) return;
  int16_t current = h->currentSlide;
  // Clearing first makes the numbers run from 1 in list order, but it also sets currentSlide to
  // -1, which is why that was saved above.
  ClearHilites(window, inset);
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) ToggleOne(window, i, inset, true);
  SorterHeader(gSorterList)->currentSlide = current;
}

void SetSelectOrder() {
  int16_t selected = 0;
  const SlideRecords slides = SlidesOf(gSorterList);
  for (int16_t i = 0; i < slides.count; ++i)
    if (slides.first[i].flags & kSlideHilited) ++selected;
  // One above the count, as after selecting one by one: three selected slides give 4.
  selectOrder = int16_t(selected + 1);
}
