// Unicode text in QuickDraw ports. See port_text_toolkit.h.
#include "chart/axes/port_text_toolkit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawkit/fixed_point.h"
#include "platform/graphics/quartz.h"
#include "platform/text/owned_text.h"
#include "text/font_menus.h"

namespace {

// Draws, boxes, measures and copies Unicode text through the text layer, with the look taken from
// the current QuickDraw port. atsuDrawText and atsuTextBox each build a temporary style and layout
// from the port; the first draws at the pen, the second hands its layout to atsuDrawTextInBox,
// which breaks it into lines and places them. What atsuTextBox wants of that step, such as line
// width and rotation, travels as controls on the layout. Drawing goes through a PortContext, which
// turns port coordinates into the y-up frame of the text layer.
constexpr int16_t kScriptPreferredSize = 12;
constexpr Fixed kTurnedDown = int32_t(0xFFA60000);   // -90.0 degrees
// In 16.16 fixed point pi / 180 is 1143.8, rounded to 1144.
constexpr Fixed kDegreeInRadians = 1144;             // pi / 180

// The style's face bits of the QuickDraw style bits.
constexpr uint8_t kFaceBits = txt::kStyleBold | txt::kStyleItalic | txt::kStyleUnderline | txt::kStyleCondense |
                              txt::kStyleExtend;

// Keeps the first failing status.
struct FirstStatus {
  txt::Status status = txt::kTextNoErr;
  // Only the recording is conditional: the call on the right-hand side runs in any case, so a row
  // of assignments carries on after a failure and still reports the first one.
  void operator=(txt::Status s) {
    if (status == txt::kTextNoErr) status = s;
  }
};

// A drawing context on the current port for as long as this lives, in the
// frame the text layer draws in (y up from the port's bottom edge).
class PortContext {
 public:
  PortContext() : port_(gfx::GetPort()) {
    // A failed begin leaves the reference null, so cairo() answers null and the destructor has
    // nothing to end.
    if (port_ && gfx::QDBeginCGContext(port_, &cg_) != 0) cg_ = gfx::CGContextRef();
    bounds_ = port_ ? gfx::GetPortBounds(port_) : Rect{};
  }
  ~PortContext() {
    if (cg_) gfx::QDEndCGContext(port_, &cg_);
  }
  // A copy would end the same context a second time.
  PortContext(const PortContext&) = delete;
  PortContext& operator=(const PortContext&) = delete;
  gfx::DrawContext* cairo() const { return cg_ ? gfx::CGContextCairo(cg_) : nullptr; }
  // A port point in the context's frame.
  double X(double h) const { return h - bounds_.left; }
  // With a bottom edge of 400, a port v of 100 becomes 300.
  double Y(double v) const { return double(bounds_.bottom) - v; }

 private:
  gfx::Port port_;
  gfx::CGContextRef cg_{};
  Rect bounds_{};
};

Fixed Whole(double points) { return PointsToFixed(points); }
// Halves round upward: 1.5 gives 2 and -1.5 gives -1. The sum is taken in 64 bits so that adding
// the half cannot overflow.
int16_t RoundFixed(Fixed v) { return int16_t((int64_t(v) + 0x8000) >> 16); }

Fixed LayoutRotation(txt::LayoutRef layout) {
  Fixed rotation = 0;
  atsuGetOneLayoutControl(layout, kTagLineRotation, 4, &rotation);
  return rotation;
}

}  // namespace

txt::Status atsuSetStyleFromGrafPtr(txt::StyleRef style, gfx::Port port, bool clearFirst) {
  const gfx::Port saved = gfx::GetPort();
  // GetForeColor below reads the current port, so the given port is made current for the duration;
  // the single exit restores the saved one. A null port means the current one.
  if (port) gfx::SetPort(port);
  const gfx::PortRec* rec = gfx::GetPortRec(gfx::GetPort());
  txt::Status result = txt::kTextParamErr;
  if (rec) {
    uint8_t face = rec->txFace & 0xFF;
    txt::FontRef font = 0;
    uint8_t intrinsic = 0;
    result = atsuFONDtoFontID(rec->txFont, face, &font, &intrinsic);
    if (result == txt::kTextNoErr) {
      // Traits the chosen font already has are removed so that they are not applied twice: a bold
      // italic face on a font that is itself bold keeps only italic. The mask drops style bits the
      // text layer's face is not given here.
      face = uint8_t(face & ~intrinsic & kFaceBits);
      const int16_t size = rec->txSize ? rec->txSize : kScriptPreferredSize;
      RGBColor fore{};
      gfx::GetForeColor(&fore);
      if (clearFirst) result = txt::ClearStyle(style);
      if (result == txt::kTextNoErr) {
        FirstStatus s;
        s = txt::SetStyleFont(style, font);
        s = txt::SetStyleSize(style, size);
        s = txt::SetStyleFace(style, face);
        s = txt::SetStyleColor(style, txt::RGBColor16{fore.red, fore.green, fore.blue});
        result = s.status;
      }
    }
  }
  gfx::SetPort(saved);
  return result;
}

txt::Status atsuDrawText(const uint16_t* text, int32_t offset, int32_t length) {
  if (!text || offset < 0 || length < 0) return txt::kTextParamErr;
  txt::OwnedStyle ownedStyle(txt::NewStyle());
  txt::StyleRef style = ownedStyle.Get();
  if (!style) return txt::kTextMemFullErr;
  FirstStatus s;
  s = atsuSetStyleFromGrafPtr(style, gfx::Port(), false);
  s = atsuSetBooleanAttribute(style, true, kTagNoCaretAngle);
  // The text length is offset + length, so characters before the offset belong to the layout's
  // text but lie outside its range. After a style failure no layout is made, and the status
  // already held is returned.
  txt::OwnedLayout ownedLayout(s.status ? 0 : txt::NewLayout(text, offset, length, offset + length, style));
  txt::LayoutRef layout = ownedLayout.Get();
  if (!layout && s.status == txt::kTextNoErr) s = txt::kTextMemFullErr;
  if (layout) {
    s = txt::SetFontFallback(layout, true);
    const Point pen = gfx::GetPen();
    bool rightToLeft = false;
    atsuGetOneLayoutControl(layout, kTagLineDirection, 1, &rightToLeft);
    double caret = 0;
    // The pen has to end at the right of the text. In a left-to-right line that is the caret after
    // the last character, in a right-to-left line the caret before the first.
    s = txt::OffsetToCaret(layout, rightToLeft ? offset : offset + length, false, &caret);
    {
      // The inner scope ends the drawing context before the pen of the same port is moved.
      PortContext port;
      s = port.cairo() ? txt::DrawLayoutText(layout, port.cairo(), txt::kFromTextStart, txt::kToTextEnd,
                                             port.X(pen.h), port.Y(pen.v))
                       : txt::kTextParamErr;
    }
    // The caret distance is truncated to whole units: 57.9 moves the pen by 57.
    gfx::MoveTo(pen.h + int(caret), pen.v);
  }
  return s.status;
}

txt::Status atsuTextBox(const uint16_t* text, int32_t length, const Rect& box, int16_t alignment, Fract justification,
                        int16_t orientation, bool substituteFonts, bool wrap, Rect* bounds) {
  if (!text || length < 0) return txt::kTextParamErr;
  txt::OwnedStyle ownedStyle(txt::NewStyle());
  txt::StyleRef style = ownedStyle.Get();
  if (!style) return txt::kTextMemFullErr;
  FirstStatus s;
  s = atsuSetStyleFromGrafPtr(style, gfx::Port(), false);
  s = atsuSetFractAttribute(style, 1, kTagHangingInhibit);
  txt::OwnedLayout ownedLayout(s.status ? 0 : txt::NewLayout(text, 0, length, length, style));
  txt::LayoutRef layout = ownedLayout.Get();
  if (!layout && s.status == txt::kTextNoErr) s = txt::kTextMemFullErr;
  if (layout) {
    const Fract flush = atsuFlushFactorFromTEAlignment(alignment);
    s = atsuSetLayoutOptions(layout, txt::kLayoutDisplayOnly);
    // Plain left-aligned text gets no line width here; atsuDrawTextInBox then takes the width from
    // the box.
    if (flush != 0 || justification != 0) {
      // Turned text runs down the box, so the box height is the length of its lines.
      const int32_t extent = orientation == 1 ? box.bottom - box.top : box.right - box.left;
      s = atsuSetFixedLayoutControl(layout, extent << 16, kTagLineWidth);
      s = atsuSetFractLayoutControl(layout, flush, kTagFlush);
      s = atsuSetFractLayoutControl(layout, justification, kTagJustification);
      s = atsuSetLayoutOptions(layout, txt::kLayoutLastLineNotJustified);
    }
    // Set before the bounds are measured, and read back by atsuDrawTextInBox to choose the turned
    // placement.
    if (orientation == 1) s = atsuSetFixedLayoutControl(layout, kTurnedDown, kTagLineRotation);
    if (substituteFonts) s = txt::SetFontFallback(layout, true);
    // Measures the whole text from the box's top-left corner, before any line breaks are made.
    if (bounds) {
      txt::TextTrapezoid t{};
      int32_t count = 0;
      s = txt::GetGlyphBounds(layout, box.left, box.top, txt::kFromTextStart, txt::kToTextEnd, 1, &t, &count);
      const double xs[4] = {t.upperLeft.x, t.upperRight.x, t.lowerRight.x, t.lowerLeft.x};
      *bounds = Rect{RoundFixed(Whole(t.upperLeft.y)), RoundFixed(Whole(*std::min_element(xs, xs + 4))),
                     RoundFixed(Whole(t.lowerRight.y)), RoundFixed(Whole(*std::max_element(xs, xs + 4)))};
    }
    if (s.status == txt::kTextNoErr) s = atsuDrawTextInBox(layout, &box, wrap);
  }
  return s.status;
}

txt::Status atsuDrawTextInBox(txt::LayoutRef layout, const Rect* given, bool wrap) {
  // Without a box nothing is drawn, and that is not an error.
  if (!given) return txt::kTextNoErr;
  Rect box = *given;
  gfx::DrawContext* context = nullptr;
  atsuGetOneLayoutControl(layout, kTagQuartzContext, int32_t(sizeof context), &context);
  // A layout with its own context is drawn y up, so the edges change places: top 300 and bottom
  // 100 become top 100 and bottom 300, and box.top is the lower edge from here on.
  if (context) {
    const int16_t top = box.top;
    box.top = box.bottom;
    box.bottom = int16_t(std::abs(int(top)));
  }
  int32_t offset = 0, length = 0;
  if (txt::Status s = txt::GetLayoutTextRange(layout, &offset, &length)) return s;
  // Unwrapped text stays one line. The truncation control is left on the caller's layout.
  if (!wrap) {
    if (txt::Status s = atsuSetShortLayoutControl(layout, 2, kTagTruncation)) return s;
  }
  const Fixed rotation = LayoutRotation(layout);
  // Only upright text and text turned by -90 degrees are placed; for another rotation the function
  // returns without drawing and without an error.
  if (rotation != 0 && rotation != kTurnedDown) return txt::kTextNoErr;
  const bool turned = rotation == kTurnedDown;
  const double reference = turned ? std::abs(box.bottom - box.top) : box.right - box.left;
  Fixed lineWidth = 0;
  if (txt::Status s = atsuGetOneLayoutControl(layout, kTagLineWidth, 4, &lineWidth)) return s;
  // A line width set on the layout takes precedence over the box.
  const double width = lineWidth ? FixedToPoints(lineWidth) : reference;
  // The lines, and the largest ascent and descent among them.
  std::vector<int32_t> ends;
  double ascent = 0, descent = 0;
  const int32_t end = offset + length;
  // The count limit, together with the break below for a line that makes no progress, keeps the
  // loop finite.
  for (int32_t start = offset; start < end && int32_t(ends.size()) <= length;) {
    int32_t lineEnd = end;
    if (wrap) {
      const txt::Status s = txt::BreakLine(layout, start, width, true, &lineEnd);
      // A line broken inside a word is still usable, so that status is accepted.
      if (s != txt::kTextNoErr && s != txt::kLineBreakInWordErr) return s;
    }
    txt::TextTrapezoid t{};
    int32_t count = 0;
    if (txt::Status s = txt::GetGlyphBounds(layout, 0, 0, start, lineEnd - start, 1, &t, &count)) return s;
    if (count > 0) {
      // Measured from an origin of 0, 0. In text turned down the glyph tops point right, so ascent
      // is read along x instead of upward along y.
      ascent = std::max(ascent, turned ? t.upperLeft.x : -t.upperLeft.y);
      descent = std::max(descent, turned ? -t.lowerLeft.x : t.lowerLeft.y);
    }
    ends.push_back(lineEnd);
    if (lineEnd <= start) break;
    start = lineEnd;
  }
  if (ends.empty()) return txt::kTextNoErr;
  std::vector<int32_t> breaks(ends.size(), 0);
  int32_t found = 0;
  if (wrap) {
    const txt::Status s =
        txt::GetSoftLineBreaks(layout, offset, length, int32_t(breaks.size()), breaks.data(), &found);
    // The last line ends with the text and has no soft break, so three lines must yield two
    // breaks.
    if (s != txt::kTextNoErr || found != int32_t(ends.size()) - 1) return s;
  }
  breaks.resize(size_t(found));
  // With the end of the text appended, breaks[i] is the end of line i; unwrapped text has this one
  // entry.
  breaks.push_back(end);
  const double step = ascent + descent;
  const int lines = int(breaks.size());
  // A carriage return that ends a line is not drawn (the text layer leaves
  // a line separator at a range's end undrawn).
  auto drawLine = [&](gfx::DrawContext* cr, int32_t from, int32_t to, double x, double y) {
    return txt::DrawLayoutText(layout, cr, from, to - from, x, y);
  };
  txt::Status status = txt::kTextNoErr;
  if (context) {
    // In the context's frame, y up: the first baseline T above the box's
    // lower edge, the last one descent above it.
    const double total = (lines - 1) * step + descent;
    // With three lines, ascent 10 and descent 3, the step is 13 and total 29, so the baselines lie
    // 29, 16 and 3 above the lower edge.
    double y = box.top + total;
    const double x = turned ? box.right : box.left;
    int32_t from = offset;
    for (int i = 0; i < lines && status == txt::kTextNoErr; ++i) {
      if (i > 0) y -= ascent;
      status = drawLine(context, from, breaks[size_t(i)], x, y);
      y -= descent;
      from = breaks[size_t(i)];
    }
    return status;
  }
  PortContext port;
  if (!port.cairo()) return txt::kTextParamErr;
  int32_t from = offset;
  for (int i = 0; i < lines && status == txt::kTextNoErr; ++i) {
    // Counted from the box's top, or leftward from its right edge for turned text. Ascent 10 and
    // descent 3 put the baselines at 10, 23 and 36; no line is left out for lack of room.
    const double along = ascent + i * step;
    const double h = turned ? box.right - along : box.left, v = turned ? box.top : box.top + along;
    status = drawLine(port.cairo(), from, breaks[size_t(i)], port.X(h), port.Y(v));
    from = breaks[size_t(i)];
  }
  return status;
}

// With y growing downward a positive angle turns counterclockwise: cosine 0 and sine 1 take (10,
// 0) to (0, -10) before the translation.
void RotateAndTranslate(Fixed x, Fixed y, Fixed cos, Fixed sin, Fixed tx, Fixed ty, FixedPoint* out) {
  out->x = FixMul(x, cos) + FixMul(y, sin) + tx;
  out->y = FixMul(y, cos) - FixMul(x, sin) + ty;
}

txt::Status atsuMeasureRotatedTextImage(txt::LayoutRef layout, int32_t start, int32_t length, Fixed x, Fixed y,
                                        FixedPoint* upperLeft, FixedPoint* upperRight, FixedPoint* lowerRight,
                                        FixedPoint* lowerLeft) {
  const Fixed rotation = LayoutRotation(layout);
  const int32_t degrees = rotation >> 16;
  FixedPoint* corners[4] = {upperLeft, upperRight, lowerRight, lowerLeft};
  txt::TextRect ink{};
  // Whole quarter turns keep the ink rectangle upright, so it is measured with the rotation in
  // place and the corners are those of the upright rectangle. Other angles, 90.5 degrees for one,
  // take the path below, where the corners follow the turned text.
  if ((rotation & 0xFFFF) == 0 && (degrees == 0 || std::abs(degrees) == 90 || std::abs(degrees) == 180)) {
    const txt::Status s = txt::MeasureTextImage(layout, start, length, FixedToPoints(x), FixedToPoints(y), &ink);
    const FixedPoint at[4] = {{Whole(ink.left), Whole(ink.top)},
                              {Whole(ink.right), Whole(ink.top)},
                              {Whole(ink.right), Whole(ink.bottom)},
                              {Whole(ink.left), Whole(ink.bottom)}};
    for (int i = 0; i < 4; ++i)
      if (corners[i]) *corners[i] = at[i];
    return s;
  }
  // The rotation is lifted only for the measurement and put back before the status is looked at.
  // Measuring at 0, 0 makes the text origin the centre of the turn; x and y are added afterwards.
  atsuSetFixedLayoutControl(layout, 0, kTagLineRotation);
  const txt::Status s = txt::MeasureTextImage(layout, start, length, 0, 0, &ink);
  atsuSetFixedLayoutControl(layout, rotation, kTagLineRotation);
  // 45 degrees gives 51480 in fixed point, about 0.7855 radians.
  const double radians = FixedToPoints(FixMul(rotation, kDegreeInRadians));
  const Fixed cos = PointsToFixed(std::cos(radians)), sin = PointsToFixed(std::sin(radians));
  const FixedPoint at[4] = {{Whole(ink.left), Whole(ink.top)},
                            {Whole(ink.right), Whole(ink.top)},
                            {Whole(ink.right), Whole(ink.bottom)},
                            {Whole(ink.left), Whole(ink.bottom)}};
  for (int i = 0; i < 4; ++i)
    if (corners[i]) RotateAndTranslate(at[i].x, at[i].y, cos, sin, x, y, corners[i]);
  return s;
}

txt::Status atsuCloneTextLayout(txt::LayoutRef layout, int32_t start, int32_t length, bool wholeLines,
                                txt::LayoutRef* out) {
  // The result is cleared before the text range is read, so an early error leaves 0 in it.
  if (!out) return txt::kTextParamErr;
  *out = 0;
  int32_t offset = 0, total = 0;
  if (txt::Status s = txt::GetLayoutTextRange(layout, &offset, &total)) return s;
  if (start == -1) start = offset;
  if (length == -1) length = total;
  // A start before the layout's text loses the part in front: with offset 10, start 4 and length
  // 20 become start 10 and length 14.
  if (start < offset) {
    length -= offset - start;
    start = offset;
  }
  length = std::max(0, std::min(length, offset + total - start));
  if (wholeLines && total > 0) {
    std::vector<int32_t> breaks(size_t(total), 0);
    int32_t count = 0;
    txt::GetSoftLineBreaks(layout, offset, total, total, breaks.data(), &count);
    breaks.resize(size_t(std::max(0, count)));
    // An empty range counts as one character, so it still selects the line it stands in.
    const int32_t last = start + std::max(length, 1) - 1;
    int32_t end = offset + total, begin = offset;
    // Widens the range to line ends, relying on ascending breaks. With text 0 to 30 and breaks at
    // 10 and 20, start 12 and length 3 have their last character at 14 and become start 10 and
    // length 10.
    for (int32_t b : breaks) {
      if (b > last) {
        end = std::min(end, b);
        break;
      }
    }
    for (int32_t b : breaks)
      if (b <= start) begin = b;
    start = begin;
    length = end - begin;
  }
  if (start == offset && length == total) return txt::CopyLayout(layout, out);
  return txt::CopyLayoutRange(layout, start, length, out);
}
