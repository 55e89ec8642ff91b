// Drawing of every control kind in the layer's one theme: flat light
// surfaces, thin grey borders, a blue accent for the default button, chosen
// values and the focus ring, and grey text for dimmed controls. Everything is
// drawn with Cairo paths in port coordinates, so it stays sharp on a surface
// with a device scale of 2; one-pixel lines sit on pixel centres.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/controls/control_internal.h"
#include "platform/graphics/port_clip.h"
#include "platform/graphics/surface.h"

namespace ctl {
namespace {

// Paints a window's controls into the Cairo context of its port. DrawOneControl and Redraw find
// the context and call DrawTree, which packs a control's state into a Ctx, picks the painter for
// its kind and then goes on to its children, so parents lie under children. Redraw clears and
// clips one control's area and walks the whole tree inside it, while DrawOneControl paints over
// what is there. Two kinds of hold suspend this: a hold on one window makes Redraw do nothing, and
// the hold on all windows also stops DrawOneControl and remembers which windows to draw when it
// ends.
struct Rgb {
  double r, g, b;
};
// The theme's colours.
constexpr Rgb kFace = {0.97, 0.97, 0.97};
constexpr Rgb kFacePressed = {0.80, 0.84, 0.90};
constexpr Rgb kBevelFacePressed = {0.70, 0.75, 0.83};
constexpr Rgb kBevelShadow = {0.25, 0.28, 0.34};
constexpr Rgb kBorder = {0.55, 0.57, 0.61};
constexpr Rgb kBorderDim = {0.80, 0.80, 0.82};
constexpr Rgb kText = {0.10, 0.10, 0.12};
constexpr Rgb kTextDim = {0.62, 0.62, 0.65};
constexpr Rgb kAccent = {0.18, 0.44, 0.82};
constexpr Rgb kAccentPressed = {0.12, 0.32, 0.64};
constexpr Rgb kAccentDim = {0.66, 0.76, 0.90};
constexpr Rgb kWhite = {1, 1, 1};
constexpr Rgb kTrack = {0.90, 0.90, 0.91};
constexpr Rgb kSelection = {0.71, 0.83, 1.0};
constexpr Rgb kFocusRing = {0.35, 0.58, 0.90};
constexpr Rgb kGroupLine = {0.75, 0.75, 0.78};

void Set(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// A rounded rectangle path; inset 0.5 puts a one-pixel stroke on whole pixels.
void RoundRect(cairo_t* cr, double l, double t, double r, double b, double radius) {
  // The radius is cut to half the shorter side, so radius 5 on a box 6 high becomes 3 and opposite
  // corners do not cross. A rectangle turned inside out by its inset would give a negative radius,
  // which becomes 0.
  radius = std::min({radius, (r - l) / 2, (b - t) / 2});
  if (radius < 0) radius = 0;
  // Without a new sub-path the first arc would be joined by a line to the current point. The
  // straight sides need no calls, since cairo_arc draws a line from the end of the previous arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, r - radius, t + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, r - radius, b - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, l + radius, b - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, l + radius, t + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}
void RoundRect(cairo_t* cr, const Rect& rc, double inset, double radius) {
  RoundRect(cr, rc.left + inset, rc.top + inset, rc.right - inset, rc.bottom - inset, radius);
}

void FillStroke(cairo_t* cr, const Rgb& fill, const Rgb& stroke) {
  Set(cr, fill);
  // The path must survive the fill because the stroke below uses it again; the stroke then clears
  // it.
  cairo_fill_preserve(cr);
  Set(cr, stroke);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void FocusRing(cairo_t* cr, const Rect& rc, double radius) {
  cairo_save(cr);
  // The ring's centre line runs 2 outside the bounds and its pen is 2.5 wide, so it reaches 3.25
  // beyond them. The margins in Redraw and OutsideRepaint have to stay larger than that.
  RoundRect(cr, rc.left - 2, rc.top - 2, rc.right + 2, rc.bottom + 2, radius + 2);
  cairo_set_source_rgba(cr, kFocusRing.r, kFocusRing.g, kFocusRing.b, 0.75);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// A filled triangle pointing up, down, left or right inside a box.
enum Dir { kUp, kDown, kLeft, kRight };
void Arrow(cairo_t* cr, const Rect& box, Dir dir, const Rgb& c, double size) {
  double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
  // The size is the length of the triangle's base, and its height is half of that: size 7 gives a
  // base of 7 and a height of 3.5. The box sets just the centre and does not limit the triangle.
  double s = size / 2;
  switch (dir) {
    case kUp:
      cairo_move_to(cr, cx - s, cy + s / 2); cairo_line_to(cr, cx + s, cy + s / 2); cairo_line_to(cr, cx, cy - s / 2);
      break;
    case kDown:
      cairo_move_to(cr, cx - s, cy - s / 2); cairo_line_to(cr, cx + s, cy - s / 2); cairo_line_to(cr, cx, cy + s / 2);
      break;
    case kLeft:
      cairo_move_to(cr, cx + s / 2, cy - s); cairo_line_to(cr, cx + s / 2, cy + s); cairo_line_to(cr, cx - s / 2, cy);
      break;
    case kRight:
      cairo_move_to(cr, cx - s / 2, cy - s); cairo_line_to(cr, cx - s / 2, cy + s); cairo_line_to(cr, cx + s / 2, cy);
      break;
  }
  cairo_close_path(cr);
  Set(cr, c);
  cairo_fill(cr);
}

// The image centred in the rectangle; a control that is not active shows it
// faded, as its text is dimmed.
constexpr double kInactiveImageAlpha = 0.35;
void Image(cairo_t* cr, cairo_surface_t* image, const Rect& in, bool active = true) {
  if (!image) return;
  double w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  cairo_save(cr);
  // Rounding down keeps the image on whole pixels and so unblurred: 32 wide between 10 and 55
  // starts at 16, not 16.5. An image larger than the rectangle sticks out on both sides unless the
  // caller has clipped.
  cairo_set_source_surface(cr, image, std::floor((in.left + in.right - w) / 2),
                           std::floor((in.top + in.bottom - h) / 2));
  if (active)
    cairo_paint(cr);
  else
    cairo_paint_with_alpha(cr, kInactiveImageAlpha);
  cairo_restore(cr);
}

// What a painter needs to know about one control, worked out by DrawTree for a single drawing. It
// holds a bare pointer to the record, so it must not be used after a call that can dispose of the
// control.
struct Ctx {
  cairo_t* cr;
  ControlRec* r;
  bool active;   // drawn enabled
  bool pressed;  // a part is highlighted
  bool focused;
  const Rgb& text() const { return active ? kText : kTextDim; }
  const Rgb& border() const { return active ? kBorder : kBorderDim; }
};

void DrawPushButton(const Ctx& x) {
  const Rect& b = x.r->bounds;
  // A default button that is not active loses its accent and is drawn like any other dimmed
  // button.
  bool accent = x.r->isDefault && x.active;
  Rgb face = accent ? (x.pressed ? kAccentPressed : kAccent) : (x.pressed ? kFacePressed : kFace);
  RoundRect(x.cr, b, 0.5, 5);
  FillStroke(x.cr, face, accent ? kAccentPressed : x.border());
  Set(x.cr, accent ? kWhite : x.text());
  LabelStyle s;
  s.align = kAlignCenter;
  DrawLabel(x.cr, x.r->title, b.left + 6, b.top, b.right - 6, b.bottom, s);
}

void DrawCheckOrRadio(const Ctx& x, bool radio) {
  const Rect& b = x.r->bounds;
  double mid = (b.top + b.bottom) / 2.0;
  // The 14-pixel box is centred on the height and put on a whole pixel: bounds from 10 to 30 give
  // a middle of 20 and a box from 13 to 27.
  double top = std::floor(mid - 7);
  Rect box = {int16_t(top), b.left, int16_t(top + 14), int16_t(b.left + 14)};
  bool on = x.r->value != 0;
  Rgb fill = on ? (x.active ? kAccent : kAccentDim) : (x.pressed ? kFacePressed : kWhite);
  if (on && x.pressed) fill = kAccentPressed;
  if (radio) {
    cairo_new_sub_path(x.cr);  // not joined to where the last drawing ended
    // Radius 6.5 plus half of the one-pixel stroke fills the 14-pixel box exactly.
    cairo_arc(x.cr, box.left + 7, box.top + 7, 6.5, 0, 2 * M_PI);
  } else {
    RoundRect(x.cr, box, 0.5, 3);
  }
  FillStroke(x.cr, fill, on ? fill : x.border());
  if (on) {
    Set(x.cr, kWhite);
    if (radio) {
      cairo_new_sub_path(x.cr);
      cairo_arc(x.cr, box.left + 7, box.top + 7, 2.5, 0, 2 * M_PI);
      cairo_fill(x.cr);
    } else if (x.r->value == kCheckMixed) {
      // The mixed value shows a bar; other values that are not 0 get the tick below.
      cairo_rectangle(x.cr, box.left + 3, box.top + 6, 8, 2);
      cairo_fill(x.cr);
    } else {
      cairo_set_line_width(x.cr, 2);
      // The round cap and join stay set in the context after this; the save and restore in
      // DrawTree keep them from the next control.
      cairo_set_line_cap(x.cr, CAIRO_LINE_CAP_ROUND);
      cairo_set_line_join(x.cr, CAIRO_LINE_JOIN_ROUND);
      cairo_move_to(x.cr, box.left + 3.5, box.top + 7.5);
      cairo_line_to(x.cr, box.left + 6, box.top + 10);
      cairo_line_to(x.cr, box.left + 10.5, box.top + 4);
      cairo_stroke(x.cr);
    }
  }
  Set(x.cr, x.text());
  DrawLabel(x.cr, x.r->title, b.left + 20, b.top, b.right, b.bottom, LabelStyle());
}

void DrawPopup(const Ctx& x) {
  const Rect& b = x.r->bounds;
  LabelStyle s;
  double tw = x.r->titleWidth;
  // A title width of 0 means that the title is measured. Of the 8 pixels added, 4 remain as a gap,
  // since the label ends 4 before the box.
  if (tw == 0 && !x.r->title.empty()) tw = std::ceil(LabelWidth(x.r->title, s)) + 8;
  if (tw > 0) {
    Set(x.cr, x.text());
    DrawLabel(x.cr, x.r->title, b.left, b.top, b.left + tw - 4, b.bottom, s);
  }
  Rect box = b;
  // A title wider than the control would put the box's left edge past its right one, so it stops
  // there and the box becomes empty.
  box.left = int16_t(std::min<double>(b.left + tw, b.right));
  RoundRect(x.cr, box, 0.5, 5);
  FillStroke(x.cr, x.pressed ? kFacePressed : kFace, x.border());
  Rect arrows = box;
  arrows.left = int16_t(std::max<int>(box.left, box.right - 20));
  Rect upper = arrows, lower = arrows;
  // The two halves meet in the middle, and trimming their outer edges by 2 moves each arrow 1
  // pixel towards it. In a box from 0 to 20 the arrows are centred at 6 and 14 instead of 5 and
  // 15.
  upper.bottom = lower.top = int16_t((box.top + box.bottom) / 2);
  upper.top = int16_t(upper.top + 2);
  lower.bottom = int16_t(lower.bottom - 2);
  Arrow(x.cr, upper, kUp, x.text(), 7);
  Arrow(x.cr, lower, kDown, x.text(), 7);
  Set(x.cr, x.text());
  DrawLabel(x.cr, PopupItemText(x.r), box.left + 8, box.top, arrows.left - 2, box.bottom, s);
}

void DrawEditText(const Ctx& x) {
  const Rect& b = x.r->bounds;
  cairo_rectangle(x.cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
  FillStroke(x.cr, kWhite, x.border());
  Rect area = EditTextArea(x.r);
  LabelStyle s = EditStyle(x.r);
  const EditState& e = x.r->edit;
  cairo_save(x.cr);
  cairo_rectangle(x.cr, area.left, area.top, area.right - area.left, area.bottom - area.top);
  cairo_clip(x.cr);
  // Text that is wider than the field scrolls so that the caret stays in view
  // while the field has the focus; without it the field shows its text's
  // beginning, as it was set or left.
  double caretX = LabelXOf(e.text, s, e.selEnd);
  // The 2 pixels kept free leave room for the caret itself: in an area 100 wide with the caret at
  // 150, the text moves left by 52 and the caret stands at 98.
  double shift = x.focused ? std::max(0.0, caretX - (area.right - area.left - 2)) : 0.0;
  double left = area.left - shift;
  if (x.focused && e.selStart != e.selEnd) {
    // The selection's start may lie after its end, so the two are put in order before they are
    // measured.
    double a = LabelXOf(e.text, s, std::min(e.selStart, e.selEnd));
    double z = LabelXOf(e.text, s, std::max(e.selStart, e.selEnd));
    Set(x.cr, kSelection);
    cairo_rectangle(x.cr, left + a, area.top + 1, z - a, area.bottom - area.top - 2);
    cairo_fill(x.cr);
  }
  Set(x.cr, x.text());
  // The right edge is set far beyond the field so that the clip, not the label's own box, cuts the
  // text.
  DrawLabel(x.cr, e.text, left, area.top, left + 32000, area.bottom, s);
  // The caret and a selection exclude each other: the caret needs an empty selection, the focus,
  // an active control and the lit half of its blink.
  if (x.focused && e.selStart == e.selEnd && e.caretOn && x.active) {
    Set(x.cr, kText);
    cairo_rectangle(x.cr, std::round(left + caretX), area.top + 2, 1, area.bottom - area.top - 4);
    cairo_fill(x.cr);
  }
  // The clip has to go before the ring is drawn, since the ring lies outside the text area.
  cairo_restore(x.cr);
  if (x.focused) FocusRing(x.cr, b, 0);
}

void DrawGroupBox(const Ctx& x) {
  const Rect& b = x.r->bounds;
  LabelStyle s;
  s.bold = true;
  // A title takes the top 18 pixels and the frame begins under it; without one the frame uses the
  // full height.
  double top = b.top + (x.r->title.empty() ? 0 : 18);
  RoundRect(x.cr, b.left + 0.5, top + 0.5, b.right - 0.5, b.bottom - 0.5, 5);
  // The fill is nearly transparent, so what lies beneath shows through and a box inside another
  // comes out a little darker.
  cairo_set_source_rgba(x.cr, 0, 0, 0, 0.03);
  cairo_fill_preserve(x.cr);
  Set(x.cr, kGroupLine);
  cairo_set_line_width(x.cr, 1);
  cairo_stroke(x.cr);
  Set(x.cr, x.text());
  DrawLabel(x.cr, x.r->title, b.left + 2, b.top, b.right, b.top + 16, s);
}

void DrawSeparator(const Ctx& x) {
  const Rect& b = x.r->bounds;
  Set(x.cr, kGroupLine);
  // The longer side decides the direction; a square separator is drawn as a horizontal line.
  if (b.bottom - b.top > b.right - b.left) {
    cairo_rectangle(x.cr, std::floor((b.left + b.right) / 2.0), b.top, 1, b.bottom - b.top);
  } else {
    cairo_rectangle(x.cr, b.left, std::floor((b.top + b.bottom) / 2.0), b.right - b.left, 1);
  }
  cairo_fill(x.cr);
}

void DrawTabs(const Ctx& x) {
  const Rect& b = x.r->bounds;
  constexpr int kTabHeight = 24;
  // The pane begins half a tab's height down, at 12 pixels, so that the tabs drawn later straddle
  // its top edge.
  RoundRect(x.cr, b.left + 0.5, b.top + kTabHeight / 2 + 0.5, b.right - 0.5, b.bottom - 0.5, 5);
  FillStroke(x.cr, {0.985, 0.985, 0.985}, kGroupLine);
  LabelStyle s;
  s.align = kAlignCenter;
  double total = 0;
  std::vector<double> widths;
  for (const std::string& t : x.r->tabs) {
    widths.push_back(std::ceil(LabelWidth(t, s)) + 24);
    total += widths.back();
  }
  // The widths are summed first because the row is centred: tabs of 60 and 80 in bounds from 0 to
  // 300 start at 80.
  double left = std::floor((b.left + b.right - total) / 2);
  for (size_t i = 0; i < widths.size(); ++i) {
    // The value and the highlighted part count tabs from 1, while the index counts from 0.
    bool chosen = int32_t(i + 1) == x.r->value;
    bool pressed = x.pressed && x.r->hilite == int32_t(i + 1);
    Rgb face = chosen ? (x.active ? kAccent : kAccentDim) : (pressed ? kFacePressed : kFace);
    RoundRect(x.cr, left + 0.5, b.top + 0.5, left + widths[i] - 0.5, b.top + kTabHeight - 0.5, 5);
    FillStroke(x.cr, face, chosen ? face : x.border());
    // The list of disabled tabs may be shorter than the list of tabs; a tab beyond its end counts
    // as enabled.
    const bool off = i < x.r->tabsOff.size() && x.r->tabsOff[i];
    Set(x.cr, chosen ? kWhite : off ? kTextDim : x.text());
    DrawLabel(x.cr, x.r->tabs[i], left, b.top, left + widths[i], b.top + kTabHeight, s);
    left += widths[i];
  }
}

void DrawLittleArrows(const Ctx& x) {
  Rect up, down;
  LittleArrowRects(x.r, &up, &down);
  RoundRect(x.cr, x.r->bounds, 0.5, 4);
  FillStroke(x.cr, kFace, x.border());
  if (x.pressed) {
    // A highlighted part other than the up button darkens the lower half.
    const Rect& p = x.r->hilite == kUpButtonPart ? up : down;
    cairo_rectangle(x.cr, p.left + 1, p.top + 1, p.right - p.left - 2, p.bottom - p.top - 2);
    Set(x.cr, kFacePressed);
    cairo_fill(x.cr);
  }
  Set(x.cr, x.border());
  // The dividing line is drawn after the highlight, so a pressed half does not cover it.
  cairo_rectangle(x.cr, x.r->bounds.left + 1, up.bottom, x.r->bounds.right - x.r->bounds.left - 2, 1);
  cairo_fill(x.cr);
  Arrow(x.cr, up, kUp, x.text(), 7);
  Arrow(x.cr, down, kDown, x.text(), 7);
}

// A slider: a groove across the middle and a round-cornered thumb.
void DrawSlider(const Ctx& x) {
  ScrollGeometry g = GetScrollGeometry(x.r);
  const Rect& b = x.r->bounds;
  if (g.vertical) {
    int mid = (b.left + b.right) / 2;
    // A Rect lists top, left, bottom, right, so the groove's thickness of 4 is in the second and
    // fourth values here and in the first and third for a horizontal slider.
    RoundRect(x.cr, Rect{int16_t(b.top + 2), int16_t(mid - 2), int16_t(b.bottom - 2), int16_t(mid + 2)}, 0.5, 2);
    FillStroke(x.cr, kTrack, kBorderDim);
    // An empty thumb leaves the bare groove.
    if (g.thumb.bottom <= g.thumb.top) return;
    RoundRect(x.cr, Rect{g.thumb.top, int16_t(b.left + 1), g.thumb.bottom, int16_t(b.right - 1)}, 0.5, 3);
    FillStroke(x.cr, x.pressed ? kFacePressed : kFace, x.border());
    return;
  }
  int mid = (b.top + b.bottom) / 2;
  RoundRect(x.cr, Rect{int16_t(mid - 2), int16_t(b.left + 2), int16_t(mid + 2), int16_t(b.right - 2)}, 0.5, 2);
  FillStroke(x.cr, kTrack, kBorderDim);
  if (g.thumb.right <= g.thumb.left) return;
  RoundRect(x.cr, Rect{int16_t(b.top + 1), g.thumb.left, int16_t(b.bottom - 1), g.thumb.right}, 0.5, 3);
  FillStroke(x.cr, x.pressed ? kFacePressed : kFace, x.border());
}

void DrawScrollBar(const Ctx& x) {
  ScrollGeometry g = GetScrollGeometry(x.r);
  const Rect& b = x.r->bounds;
  cairo_rectangle(x.cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
  FillStroke(x.cr, kTrack, kBorderDim);
  // With nothing to scroll, when the maximum is not above the minimum, the bar looks disabled even
  // if the control is active: grey arrows and no thumb.
  bool live = x.active && x.r->maximum > x.r->minimum;
  for (int part : {kUpButtonPart, kDownButtonPart}) {
    const Rect& a = part == kUpButtonPart ? g.up : g.down;
    if (x.pressed && x.r->hilite == part) {
      cairo_rectangle(x.cr, a.left + 1, a.top + 1, a.right - a.left - 2, a.bottom - a.top - 2);
      Set(x.cr, kFacePressed);
      cairo_fill(x.cr);
    }
    Dir d = g.vertical ? (part == kUpButtonPart ? kUp : kDown) : (part == kUpButtonPart ? kLeft : kRight);
    Arrow(x.cr, a, d, live ? kText : kTextDim, 7);
  }
  if (live && !gfx::EmptyRect(g.thumb)) {
    // The thumb is filled without a stroke, so the inset of 2.5 is all that separates it from the
    // edges of the track.
    RoundRect(x.cr, g.thumb, 2.5, 4);
    Set(x.cr, x.pressed && x.r->hilite == kIndicatorPart ? kBorder : Rgb{0.68, 0.69, 0.72});
    cairo_fill(x.cr);
  }
}

void DrawProgress(const Ctx& x) {
  const Rect& b = x.r->bounds;
  double mid = (b.top + b.bottom) / 2.0;
  double l = b.left, r = b.right, t = std::floor(mid - 4), bot = t + 8;
  RoundRect(x.cr, l + 0.5, t + 0.5, r - 0.5, bot - 0.5, 4);
  FillStroke(x.cr, kTrack, kBorderDim);
  const Rgb& fill = x.active ? kAccent : kAccentDim;
  if (x.r->indeterminate) {
    cairo_save(x.cr);
    // The stripes run past both ends of the bar, and this rounded clip trims them to its shape.
    RoundRect(x.cr, l + 1, t + 1, r - 1, bot - 1, 3.5);
    cairo_clip(x.cr);
    Set(x.cr, fill);
    // The pattern repeats after 16 pixels, so phase 16 looks like phase 0 and each step of the
    // phase moves the stripes 1 pixel to the right.
    double offset = double(x.r->phase % 16);
    // Starting one period early fills the left end: with the bar at 0 and an offset of 5 the first
    // stripe starts at -11 and the next at 5.
    for (double s = l - 16 + offset; s < r; s += 16) {
      cairo_move_to(x.cr, s, bot);
      cairo_line_to(x.cr, s + 8, bot);
      cairo_line_to(x.cr, s + 16, t);
      cairo_line_to(x.cr, s + 8, t);
      cairo_close_path(x.cr);
    }
    cairo_fill(x.cr);
    cairo_restore(x.cr);
    return;
  }
  double span = double(x.r->maximum) - double(x.r->minimum);
  // An empty or reversed range counts as no progress, which also avoids a division by zero. The
  // values become doubles before they are subtracted, so a very wide range cannot overflow an
  // integer.
  double frac = span > 0 ? (double(x.r->value) - double(x.r->minimum)) / span : 0;
  if (frac <= 0) return;
  // The filled part is measured inside the border: on a bar 102 wide, 25 in a range of 0 to 100
  // fills 25 pixels. RoundRect reduces the radius while the part is still narrow.
  RoundRect(x.cr, l + 1, t + 1, l + 1 + (r - l - 2) * frac, bot - 1, 3.5);
  Set(x.cr, fill);
  cairo_fill(x.cr);
}

// A pressed bevel button (held down, or on) sits lower than its
// neighbours: a darker face, with a shadow along its top and left edges
// inside the border.
void BevelInsetEdge(cairo_t* cr, const Rect& b) {
  cairo_save(cr);
  // The clip follows the rounded corners, so the square ends and corner of the shadow do not spill
  // over the border.
  RoundRect(cr, b, 1, 2.5);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, kBevelShadow.r, kBevelShadow.g, kBevelShadow.b, 0.55);
  cairo_set_line_width(cr, 1);
  // One line runs up the left side and along the top, so the translucent colour is not laid down
  // twice where the two meet.
  cairo_move_to(cr, b.left + 1.5, b.bottom - 1);
  cairo_line_to(cr, b.left + 1.5, b.top + 1.5);
  cairo_line_to(cr, b.right - 1, b.top + 1.5);
  cairo_stroke(cr);
  cairo_restore(cr);
}

void DrawBevel(const Ctx& x) {
  const Rect& b = x.r->bounds;
  bool down = x.pressed || x.r->value != 0;
  RoundRect(x.cr, b, 0.5, 3);
  FillStroke(x.cr, down ? kBevelFacePressed : kFace, x.border());
  if (x.r->image) {
    // Icons are mostly drawn on an opaque white ground: multiplied onto a
    // pressed face, the white takes the face's colour and the drawing keeps
    // its own, so the icon does not hide that the button is down.
    cairo_save(x.cr);
    // Image saves and restores the context itself but inherits this operator; the restore after it
    // brings back normal drawing for the edge and the arrow.
    if (down) cairo_set_operator(x.cr, CAIRO_OPERATOR_MULTIPLY);
    Image(x.cr, x.r->image, b, x.active);
    cairo_restore(x.cr);
  } else {
    Set(x.cr, x.text());
    LabelStyle s;
    s.align = kAlignCenter;
    DrawLabel(x.cr, x.r->title, b.left + 4, b.top, b.right - 4, b.bottom, s);
  }
  // The shadow comes after the content, so an icon that fills the button does not hide it.
  if (down) BevelInsetEdge(x.cr, b);
  if (x.r->menu) {
    // The menu arrow sits in a 7 by 7 box that ends 2 pixels short of the right and bottom edges.
    Rect corner = {int16_t(b.bottom - 9), int16_t(b.right - 9), int16_t(b.bottom - 2), int16_t(b.right - 2)};
    Arrow(x.cr, corner, kDown, x.text(), 5);
  }
}

void DrawImageWell(const Ctx& x) {
  const Rect& b = x.r->bounds;
  cairo_rectangle(x.cr, b.left + 0.5, b.top + 0.5, b.right - b.left - 1, b.bottom - b.top - 1);
  FillStroke(x.cr, kWhite, x.border());
  cairo_save(x.cr);
  // An image larger than the well is cut 2 pixels inside the bounds and leaves the border intact.
  // The clip is lifted before the focus ring, which lies outside.
  cairo_rectangle(x.cr, b.left + 2, b.top + 2, b.right - b.left - 4, b.bottom - b.top - 4);
  cairo_clip(x.cr);
  Image(x.cr, x.r->image, b);
  cairo_restore(x.cr);
  if (x.focused) FocusRing(x.cr, b, 0);
}

void DrawStatic(const Ctx& x) {
  const ControlFontStyle& f = x.r->fontStyle;
  // A colour of the control's own applies while it is active; a dimmed text goes back to the
  // theme's grey.
  if (f.hasColour && x.active)
    cairo_set_source_rgb(x.cr, f.colour.red / 65535.0, f.colour.green / 65535.0, f.colour.blue / 65535.0);
  else
    Set(x.cr, x.text());
  const Rect& b = x.r->bounds;
  LabelStyle s = TextStyle(x.r);
  // Bold is set if either style asks for it, while the underline comes from the control's font
  // style alone.
  s.bold = s.bold || f.bold;
  s.underline = f.underline;
  DrawWrappedLabel(x.cr, x.r->title, b.left, b.top, b.right, b.bottom, s);
}

// Whether a control of a standard kind, with its focus ring and what else
// it draws about its bounds, lies wholly outside the area the context is
// held to: drawing it would leave no mark (the repaint of another control
// passes over every control). A user pane is always drawn, since its
// procedure may do more than draw.
bool OutsideRepaint(const ControlRec* r, cairo_t* cr) {
  if (r->kind == kUserPane || r->kind == kRootControl) return false;
  // The margin is wider than the 3.25 pixels that the focus ring reaches beyond the bounds, so a
  // ring that touches the area is still repainted.
  constexpr double kAbout = 8;
  return gfx::ClipMisses(cr, r->bounds, kAbout);
}

void DrawTree(ControlRef c, cairo_t* cr) {
  ControlRec* r = Rec(c);
  // A hidden control ends the walk here, so its children are not drawn even if their own flags say
  // visible.
  if (!r || !r->visible) return;
  // An image given by file name is read at the first drawing. Clearing the name means that a file
  // that cannot be read is not tried again at each repaint.
  if (!r->imageFile.empty()) {
    r->image = gfx::ReadSurfacePNG(r->imageFile.c_str());
    r->imageFile.clear();
  }
  WindowControls* ws = WindowState(r->window);
  // A highlight of 0 means no part is pressed, and values from kHiliteInactive up are not parts;
  // those between count as pressed. The focus needs both the window's record of the focused
  // control and a focused part in the control.
  Ctx x{cr, r, IsControlActive(c), r->hilite > 0 && r->hilite < kHiliteInactive,
        ws && ws->focus == c && r->focusPart != 0};
  cairo_save(cr);
  // A control outside the area is treated as the root kind, which draws nothing, instead of
  // returning: its children are still visited and each is tested by its own bounds.
  switch (OutsideRepaint(r, cr) ? kRootControl : r->kind) {
    case kRootControl:
    case kRadioGroup: break;
    case kPushButton: DrawPushButton(x); break;
    case kCheckBox: DrawCheckOrRadio(x, false); break;
    case kRadioButton: DrawCheckOrRadio(x, true); break;
    case kPopupButton: DrawPopup(x); break;
    case kEditText: DrawEditText(x); break;
    case kStaticText: DrawStatic(x); break;
    case kGroupBox: DrawGroupBox(x); break;
    case kTabs: DrawTabs(x); break;
    case kUserPane:
      if (auto* p = procs::Get<void(ControlRef, int16_t)>(r->pane.draw)) {
        // The procedure runs with the context as DrawTree received it. The save after it pairs
        // with the restore that follows the switch, so the two stay balanced on this path too.
        cairo_restore(cr);
        // A pane draws through the current port: make it the pane's own
        // window, whatever window was current when the repaint began.
        const gfx::Port saved = gfx::GetPort();
        gfx::SetPort(ControlPort(r));
        p(c, 0);
        gfx::SetPort(saved);
        cairo_save(cr);
        r = Rec(c);  // the procedure may have disposed of it
      }
      break;
    case kLittleArrows: DrawLittleArrows(x); break;
    case kScrollBar: DrawScrollBar(x); break;
    case kProgressBar: DrawProgress(x); break;
    case kBevelButton: DrawBevel(x); break;
    case kImageWell: DrawImageWell(x); break;
    case kSeparator: DrawSeparator(x); break;
    case kSlider: DrawSlider(x); break;
  }
  cairo_restore(cr);
  // This check comes after the restore, so the context is left balanced even when the control is
  // gone.
  if (!r) return;
  // The walk uses a copy because a pane's procedure may add or dispose of controls and so change
  // the list. A reference that has died meanwhile is passed over by the record check at the start
  // of DrawTree.
  std::vector<ControlRef> children = r->children;
  for (ControlRef ch : children) DrawTree(ch, cr);
}

}  // namespace

namespace {
// The hold on drawing in all windows: how many holds are open and which windows owe a drawing.
struct AllHeld {
  int holds = 0;
  std::vector<WindowRef> missed;  // windows whose controls were not drawn
};
AllHeld& AllHolds() {
  static AllHeld held;
  return held;
}

// True, noting the window, while every window's control drawing is held.
bool MissedWhileAllHeld(WindowRef window) {
  AllHeld& all = AllHolds();
  if (all.holds == 0) return false;
  // A window is noted once however often its drawing is refused, and the list keeps the order of
  // first refusal.
  if (std::find(all.missed.begin(), all.missed.end(), window) == all.missed.end()) all.missed.push_back(window);
  return true;
}
}  // namespace

void HoldAllControlDrawing(bool hold) {
  AllHeld& all = AllHolds();
  if (hold) {
    // Holds nest: after two holds the first release leaves the count at 1 and draws nothing, and
    // the second brings it to 0 and draws the missed windows.
    ++all.holds;
    return;
  }
  // A release without a hold is ignored and does not take the count below 0.
  if (all.holds == 0 || --all.holds > 0) return;
  // The list is taken out before anything is drawn, since drawing can run pane procedures that
  // start a new hold and note windows in it.
  const std::vector<WindowRef> missed = std::move(all.missed);
  all.missed.clear();
  // A window closed meanwhile has no controls left to draw.
  for (WindowRef window : missed) DrawControls(window);
}

void DrawOneControl(ControlRef control) {
  ControlRec* r = Rec(control);
  // DrawTree tests the flags of this control and those below it, so visibility is asked here
  // before the walk starts.
  if (!r || !IsControlVisible(control)) return;
  // A refused control is noted by its window, so the release redraws the whole window and not this
  // control alone.
  if (MissedWhileAllHeld(r->window)) return;
  gfx::Port port = ControlPort(r);
  // The port is checked before its context is asked for; without a context nothing is drawn.
  cairo_t* cr = gfx::IsPort(port) ? gfx::GetPortCairo(port) : nullptr;
  if (!cr) return;
  DrawTree(control, cr);
  cairo_surface_flush(cairo_get_target(cr));
}

// Drawing the root control reaches the others through the tree.
void DrawControls(WindowRef window) { DrawOneControl(GetRootControl(window)); }

namespace {
std::vector<WindowRef>& HeldWindows() {
  static std::vector<WindowRef> held;
  return held;
}
}  // namespace

void HoldControlDrawing(WindowRef window, bool hold) {
  std::vector<WindowRef>& held = HeldWindows();
  if (hold) {
    // A window is entered once per hold, so two holds need two releases before its controls redraw
    // again.
    held.push_back(window);
  } else if (auto at = std::find(held.begin(), held.end(), window); at != held.end()) {
    // One entry goes per release, and nothing is drawn here: the caller has to draw what changed
    // during the hold.
    held.erase(at);
  }
}

void Redraw(ControlRec* r) {
  if (!r) return;
  const std::vector<WindowRef>& held = HeldWindows();
  // A redraw refused here is not remembered. As this test comes first, a window under both kinds
  // of hold is not noted as missed by this call either.
  if (!held.empty() && std::find(held.begin(), held.end(), r->window) != held.end()) return;
  if (MissedWhileAllHeld(r->window)) return;
  gfx::Port port = ControlPort(r);
  cairo_t* cr = gfx::IsPort(port) ? gfx::GetPortCairo(port) : nullptr;
  gfx::PortRec* pr = gfx::GetPortRec(port);
  if (!cr || !pr) return;
  // Repaint the control's area, focus ring included, from the port's
  // background up through every control, so that what lies under and over
  // it is drawn again in order (and a hidden control leaves no trace).
  const Rect& b = r->bounds;
  cairo_save(cr);
  // The margin of 4 covers the 3.25 pixels of the focus ring; a control 100 wide clears and
  // repaints a strip 108 wide.
  cairo_rectangle(cr, b.left - 4, b.top - 4, b.right - b.left + 8, b.bottom - b.top + 8);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, pr->rgbBkColor.red / 65535.0, pr->rgbBkColor.green / 65535.0,
                       pr->rgbBkColor.blue / 65535.0);
  // The paint is limited by the clip, which has to be set first or the whole port would be wiped.
  cairo_paint(cr);
  DrawTree(GetRootControl(r->window), cr);
  cairo_restore(cr);
  // Flushing finishes pending drawing, so code that reads the surface's pixels directly finds the
  // new contents.
  cairo_surface_flush(cairo_get_target(cr));
}

}  // namespace ctl
