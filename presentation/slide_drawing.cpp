// Drawing the thumbnail view's cells (see slide_drawing.h).
#include "presentation/slide_drawing.h"

#include <algorithm>
#include <cstdio>

#include "document/drawing_table.h"
#include "document/notebook_services.h"
#include "drawkit/colors.h"
#include "drawkit/update_area.h"
#include "foundation/unitext.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/pen_text.h"
#include "platform/text/port_text.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_drawing.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace {

// The size is fixed, so the tag's digits do not grow or shrink with the view scale.
constexpr int16_t kTagSize = 9;
const RGBColor kDarkGray{kSlideBorderGray, kSlideBorderGray, kSlideBorderGray};

// EraseRect paints with the background colour, so a colour left over from other drawing would show
// in the erased corner and picture area.
void ResetColours() {
  gfx::RGBForeColor(RGBblack);
  gfx::RGBBackColor(RGBwhite);
}
// With any mode but 1 the foreground colour stays as it is; DrawOneSlide has set it to black
// beforehand.
void Gray(int16_t mode) {
  if (mode == 1) gfx::RGBForeColor(kDarkGray);
}
void Black(int16_t mode) {
  if (mode == 1) gfx::RGBForeColor(RGBblack);
}

uint32_t ViewScaleOf(WindowRef window) {
  // The scale packs two 16-bit numbers. The fallback holds 1 and 1, which selects none of the
  // special layouts tested for below.
  const WStateData* s = WindowStatePtr(window);
  return s ? s->viewScale : 0x10001;
}

// The slide's number as a length-prefixed string.
void NumberText(int16_t number, uint8_t text[8]) {
  // The longest int16_t value, -32768, takes six characters and a terminator, so neither buffer of
  // eight can overflow.
  char digits[8];
  int n = std::snprintf(digits, sizeof digits, "%d", number);
  text[0] = uint8_t(n);
  std::copy(digits, digits + n, text + 1);
}

void UseTagFont(bool bold) {
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(kTagSize);
  gfx::TextFace(bold ? 1 : 0);
}

Rect PictureRect(const Rect& frame) {
  Rect r = frame;
  gfx::InsetRect(&r, kSlidePictureInset, kSlidePictureInset);
  return r;
}

// The name box of a frame whose picture ends at pictureBottom.
Rect NameBoxOf(const Rect& frame, int16_t pictureBottom, uint32_t viewScale) {
  // With the picture ending at 100 and the frame at 125, the baseline is 100 + (125 - 5 - 100) / 2
  // + 9 = 119.
  int16_t baseline = int16_t(pictureBottom + (frame.bottom - 5 - pictureBottom) / 2 + 9);
  Rect box = frame;
  gfx::InsetRect(&box, 4, 4);
  int16_t high = int16_t(viewScale >> 16), low = int16_t(viewScale & 0xFFFF);
  if (high == 16 && low == 1) return box;   // the compact layout has no name
  if (high == 16) box.left = int16_t(box.left + 2), box.right = int16_t(box.right - 2);
  else if (high == 4) box.left = int16_t(box.left + 2), box.right = int16_t(box.right - 4);
  box.bottom = baseline;
  // The box ends on the baseline, so the descenders of the name hang below it.
  box.top = int16_t(baseline - 12);
  return box;
}

void DrawCentred(const uint8_t* text, const Rect& box, int16_t baseline) {
  // A text wider than its box is not cut: the offset turns negative and the text sticks out
  // equally on both sides. A width of 40 in a box from 10 to 110 starts at 40.
  int16_t width = txt::StringWidth(text);
  gfx::MoveTo(box.left + (box.right - box.left - width) / 2, baseline);
  txt::DrawString(text);
}

void DrawBorder(const Rect& f, int16_t mode) {
  int16_t d = SlideFoldSize(f);
  Gray(mode);
  gfx::PenSize(2, 2);
  gfx::FrameRect(f);
  Black(mode);
  gfx::PenSize(1, 1);
  // FrameRect stays inside f, so these two lines lie just outside it as a shadow. The right one
  // starts below the fold, where the page edge begins.
  gfx::MoveTo(f.right, f.top + d + 1);
  gfx::LineTo(f.right, f.bottom);
  gfx::LineTo(f.left + 3, f.bottom);
  if (mode == 1) ResetColours();
  // The square corner of the frame has to go before the fold is drawn. The extra pixel on the
  // right takes in the shadow's column.
  gfx::EraseRect(Rect{f.top, int16_t(f.right - d), int16_t(f.top + d), int16_t(f.right + 1)});
  // Between OpenPoly and ClosePoly the lines are only recorded, not drawn. The polygon belongs to
  // this method until KillPoly; if none could be made, the corner just stays empty.
  gfx::PolyHandle fold = gfx::OpenPoly();
  gfx::MoveTo(f.right - d, f.top);
  gfx::LineTo(f.right - d, f.top + d);
  gfx::LineTo(f.right, f.top + d);
  gfx::LineTo(f.right - d, f.top);
  gfx::ClosePoly();
  if (fold) {
    gfx::FillPoly(fold, gfx::kGrayPat);
    Gray(mode);
    gfx::FramePoly(fold);
    gfx::KillPoly(fold);
  }
  Black(mode);
  gfx::MoveTo(f.right - 2, f.top + d);
  gfx::LineTo(f.right - d + 2, f.top + d);
  if (mode == 1) ResetColours();
  gfx::PenNormal();
}

void DrawNumberTag(WindowRef window, int16_t index, const Rect& frame, int16_t number, int16_t mode) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  bool bold = slide && slide->pageState != 0;
  uint8_t text[8];
  NumberText(number, text);
  Rect tag;
  // The tag is measured in the plain face, and the port's font is put back afterwards, so the tag
  // font must be chosen after this call. A bold number therefore has the same tag as a plain one.
  LayOutNumberTag(text, frame, &tag, ViewScaleOf(window));
  Gray(mode);
  UseTagFont(bold);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  // In the larger layouts the tag is ascent + 2 high, which puts the baseline two pixels above its
  // bottom.
  DrawCentred(text, tag, int16_t(tag.bottom - (tag.bottom - tag.top - info.ascent) / 2 - 1));
  gfx::FrameRect(tag);
  gfx::MoveTo(tag.left + 1, tag.bottom);
  gfx::LineTo(tag.right, tag.bottom);
  gfx::LineTo(tag.right, tag.top + 1);
  ResetColours();
  gfx::TextFace(0);
}

void DrawExcludeBox(WindowRef window, int16_t index, const Rect& frame, int16_t number) {
  Rect box;
  SlideExcludeBox(window, frame, number, &box);
  if (SlideExcluded(index))
    if (Handle pict = res::Get(FourCC("PICT"), kExclusionPicture)) gfx::DrawPicture(pict, box);
  // The frame goes one pixel outside the box, so that it surrounds the exclusion picture and does
  // not cover its edge.
  gfx::InsetRect(&box, -1, -1);
  gfx::PenPat(gfx::kGrayPat);
  gfx::FrameRect(box);
  gfx::PenPat(gfx::kBlackPat);
}

void DrawName(WindowRef window, int16_t index, const Rect& frame, const Rect& picture, int16_t mode) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  uint32_t scale = ViewScaleOf(window);
  if (!slide || ((scale >> 16) == 16 && (scale & 0xFFFF) == 1)) return;
  Rect box = NameBoxOf(frame, picture.bottom, scale);
  uint8_t name[34];
  // At most the length byte and 32 characters are copied, 33 bytes in all, which fits the buffer.
  std::copy(slide->name, slide->name + 1 + std::min<int>(slide->name[0], 32), name);
  const SorterDataRec* h = SorterHeader(gSorterList);
  if (h) {
    gfx::TextFont(h->font);
    gfx::TextSize(h->size);
  }
  gfx::TextFace(0);
  Gray(mode);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  // A font with an ascent below 12 is raised by half the difference: an ascent of 8 puts the
  // baseline two pixels above the box's bottom, 12 or more right on it.
  DrawCentred(name, box, int16_t(box.bottom - std::max<int16_t>(0, int16_t(12 - info.ascent)) / 2));
  ResetColours();
}

}  // namespace

int16_t SlideFoldSize(const Rect& frame) {
  // A frame 160 wide and 123 high gets a fold of 15; a side below 8 gives no fold at all.
  return int16_t(std::min(frame.right - frame.left, frame.bottom - frame.top) / 8);
}

Rect SlideFrameRect(WindowRef window, LargeRect cell) {
  Rect r;
  LargeRectToRect(window, &cell, &r);
  gfx::InsetRect(&r, 1, 1);
  return r;
}

void LayOutNumberTag(const uint8_t* text, const Rect& frame, Rect* tag, uint32_t viewScale) {
  // Measuring needs the tag font in the current port, so the port's own font, size and face are
  // kept here and put back before the layout is worked out.
  const gfx::PortRec* port = gfx::GetPortRec(gfx::GetPort());
  int16_t font = port ? port->txFont : 0, size = port ? port->txSize : 0;
  uint8_t face = port ? port->txFace : 0;
  UseTagFont(false);
  int16_t width = txt::StringWidth(text);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  gfx::TextFont(font);
  gfx::TextSize(size);
  gfx::TextFace(face);
  int16_t high = int16_t(viewScale >> 16), low = int16_t(viewScale & 0xFFFF);
  if (high == 16 && low == 1) {
    int16_t left = int16_t(frame.left + 3), top = int16_t(frame.top + 3);
    *tag = Rect{top, left, int16_t(top + 8), int16_t(left + width + 6)};
    return;
  }
  // With a high word of 4, a frame at left 100, top 100, a text 12 wide and an ascent of 9, the
  // tag runs from 109 to 127 across and from 109 to 120 down.
  int16_t extra = high == 16 ? 2 : high == 4 ? 4 : 0;
  int16_t left = int16_t(frame.left + 5 + extra), top = int16_t(frame.top + 4 + extra);
  *tag = Rect{int16_t(top + 1), left, int16_t(top + info.ascent + 2 + 1), int16_t(left + width + 6)};
}

void SlideExcludeBox(WindowRef window, const Rect& frame, int16_t number, Rect* box) {
  uint8_t text[8];
  NumberText(number, text);
  Rect tag;
  LayOutNumberTag(text, frame, &tag, ViewScaleOf(GetCurrentDocumentWindow() ? GetCurrentDocumentWindow() : window));
  // The box is a square with the tag's height as its side, half that height to the right of the
  // tag. A tag from 10 to 21 ending at 40 gives a box from 45 to 56 across and 11 to 22 down.
  int16_t h = int16_t(tag.bottom - tag.top);
  int16_t left = int16_t(tag.right + h / 2);
  *box = Rect{int16_t(tag.top + 1), left, int16_t(tag.bottom + 1), int16_t(left + h)};
}

void SlideExcludeHitBox(WindowRef window, int16_t index, Rect* box) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  *box = Rect{0, 0, 0, 0};
  if (!slide) return;
  // The number must be the one drawn, because its width moves the box: slide 10 has it further
  // right than slide 9.
  SlideExcludeBox(window, SlideFrameRect(window, slide->frame), int16_t(index + 1), box);
  gfx::OffsetRect(box, 1, 1);
}

void SlideNameBox(WindowRef window, int16_t index, Rect* box) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  *box = Rect{0, 0, 0, 0};
  if (!slide) return;
  Rect cell;
  LargeRectToRect(window, &slide->frame, &cell);
  Rect picture = cell;
  gfx::InsetRect(&picture, 20, 20);
  *box = NameBoxOf(SlideFrameRect(window, slide->frame), picture.bottom, ViewScaleOf(window));
}

void DrawOneSlide(WindowRef window, int16_t index, const LargeRect& cell, int16_t number, int16_t mode) {
  ResetColours();
  gfx::PenNormal();
  Rect frame = SlideFrameRect(window, cell);
  Rect picture = PictureRect(frame);
  SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!slide) return;
  if (!slide->thumbnail) {
    // The thumbnail is made at the first drawing and then kept in the list, which frees it in
    // DeleteSlide. The slide is looked up again before storing, as its pointer leads into the
    // list's block. A null result is tried again next time.
    Handle made(slide->thumbnail);
    MakeThumbNailPict(slide, &made);
    if ((slide = SlideAt(gSorterList, index))) slide->thumbnail = made.ref;
  }
  Handle thumbnail(slide ? slide->thumbnail : 0);
  if (thumbnail) {
    // The picture keeps its own size and is only moved to the corner of the picture area, not
    // scaled to it.
    Rect at = gfx::GetPictureFrame(thumbnail);
    gfx::OffsetRect(&at, int16_t(picture.left - 1 - at.left), int16_t(picture.top - 1 - at.top));
    gfx::DrawPicture(thumbnail, at);
  } else {
    gfx::EraseRect(picture);
    gfx::MoveTo(picture.left, picture.top);
    gfx::LineTo(picture.left, picture.top);
  }
  DrawBorder(frame, mode);
  DrawNumberTag(window, index, frame, number, mode);
  DrawExcludeBox(window, index, frame, number);
  DrawName(window, index, frame, picture, mode);
  ResetColours();
  gfx::PenNormal();
  Rect hilite;
  LargeRectToRect(window, &cell, &hilite);
  gfx::InsetRect(&hilite, kSlideHiliteInset, kSlideHiliteInset);
  hilite.bottom = int16_t(hilite.bottom + 1);
  slide = SlideAt(gSorterList, index);
  HiliteSlide(hilite, kSlideHiliteInset, slide && (slide->flags & kSlideHilited));
}

int16_t DrawSlides(WindowRef window) {
  int16_t count = SlideListCount(gSorterList);
  const WStateData* s = WindowStatePtr(window);
  if (!s || count == 0 || LUpdateRect.top >= LUpdateRect.bottom) return 0;
  // When printing, the clip region is left as the caller set it.
  if (!IAmPrinting) gfx::ClipRect(s->contentRect);
  Rect visible = s->activeRect;
  visible.bottom = std::min(visible.bottom, s->contentRect.bottom);
  gfx::TextFace(0);
  const SorterDataRec* h = SorterHeader(gSorterList);
  // The cell and column count are taken as copies, since drawing a slide can store into the list.
  const LargeRect first = h->cell;
  const int32_t cellH = first.bottom - first.top, cellW = first.right - first.left;
  const int16_t columns = std::max<int16_t>(1, h->columns);
  const LargeRect area = LUpdateRect;
  // rowBottom belongs to the row of slide i and moves on after its last column: with 3 columns and
  // cells 100 high it is 100 for slides 0 to 2 and 200 for 3 to 5.
  int32_t rowBottom = cellH;
  for (int16_t i = 0; i < count; ++i) {
    int32_t rowTop = rowBottom - cellH;
    Point bottom;
    LargeToLocal(window, LargePoint{rowBottom, 0}, &bottom);
    if (rowBottom >= area.top && bottom.v - 1 >= visible.top) {
      int32_t dv = (i / columns) * cellH, dh = (i % columns) * cellW;
      LargeRect cell{first.top + dv, first.left + dh, first.bottom + dv, first.right + dh};
      DrawOneSlide(window, i, cell, int16_t(i + 1), 1);
      // SlideExcludeHitBox and SlideNameBox work from this stored cell, so clicks are matched to
      // where the slide was last drawn.
      if (SlideDataRec* slide = SlideAt(gSorterList, i)) slide->frame = cell;
      if (!IAmPrinting && (s = WindowStatePtr(window))) gfx::ClipRect(s->contentRect);
    }
    if (rowTop > area.bottom) break;
    if ((i + 1) % columns == 0) rowBottom += cellH;
  }
  return 1;
}
