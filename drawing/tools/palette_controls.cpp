// The tool palette's fills, lines, line-width and transparency controls
// (see palette_controls.h).
#include "drawing/tools/palette_controls.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "drawing/tools/pen_dash_dialogs.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawkit/attrib_change.h"
#include "drawkit/colors.h"
#include "drawkit/color_management.h"
#include "drawkit/patterns.h"
#include "platform/color/color_profiles.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "platform/menus/menu_tracking.h"
#include "platform/events/input.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "platform/resources/resources.h"
#include "foundation/unitext.h"
#include "platform/text/port_text.h"
#include "platform/text/text_box.h"
#include "platform/windows/windows.h"
#include "ui/menus/graphics_popups.h"
#include "ui/windows/window_state.h"

namespace {

// Draws the palette's attribute panes and turns clicks on them into changes of the selection.
// InstallAttributeControlProcs hooks thin entry procs to the panes; these find the palette through
// the control's reference and pass on to the draw and tracking functions. Drawing and tracking
// read the same selection summary and share the rectangle functions, so a click lands on the
// swatch that was drawn. A choice goes from a pop-up to a Set function, which applies an
// AttribChangeRec to the drawing window and then updates the palette. During a slider drag
// gLiveOpacity carries the value into the transparency drawing.
constexpr RGBColor kMediumGrey{32767, 32767, 32767};
constexpr Pattern kGreyPattern{{0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55}};
constexpr Pattern kLightGreyPattern{{0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22}};
constexpr Pattern kWhitePattern{{0, 0, 0, 0, 0, 0, 0, 0}};
constexpr int16_t kNoPatternText = 11;
constexpr uint32_t kFillPatternMask = 0x1, kLinePatternMask = 0x2, kPenWidthMask = 0x40;
constexpr uint32_t kTransparencyMask = 0x4000 | 0x20000000;
constexpr int16_t kForeTitle = 12, kBackTitle = 13;
// The slider's value while its thumb moves, for the control's live drawing.
int32_t gLiveOpacity = -1;

Rect Inset(const Rect& r, int d) {
  return Rect{int16_t(r.top + d), int16_t(r.left + d), int16_t(r.bottom - d), int16_t(r.right - d)};
}
Rect Offset(const Rect& r, int dh, int dv) {
  return Rect{int16_t(r.top + dv), int16_t(r.left + dh), int16_t(r.bottom + dv), int16_t(r.right + dh)};
}
// Top and left edges count as inside, bottom and right as outside, so two rectangles that share an
// edge never both claim a point.
bool In(Point p, const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

CToolPalette* PaletteOf(ControlRef control) { return ToolPaletteOfRef(ctl::GetControlReference(control)); }

// Mode 2 leaves a bar instead of a full swatch: a part 19 high is inset by int(6.65) = 6 on each
// side, so 7 rows are painted.
void InnerFor(const Rect& part, Rect& inner, int16_t mode) {
  int16_t h = int16_t(part.bottom - part.top);
  inner = Inset(part, mode == 2 ? int(0.35 * h) : 1);
}

// The palette's current window when it is a live drawing window.
WindowRef DrawingOf(const CToolPalette* p) {
  // Validity is tested before the window is asked anything else, since the palette may hold a
  // window that has gone. The result 0 is what the drawing code takes as not live and the tracking
  // code as nothing to do.
  WindowRef w = p ? p->currentWindow : 0;
  return w && win::IsValidWindow(w) && IsDrawWindow(w) && WindowOtherInfo(w) ? w : 0;
}

void Send(WindowRef window, AttribChangeRec* r) { SendToWindow(window, kMsgSetAllGraphics, r); }

// Colour matching from the program's internal RGB space to the display,
// begun for one drawing of the controls; without either profile the
// colours go unmatched.
struct DisplayMatch {
  // Owns the colour world for the life of this object. It stays empty when a profile or the world
  // can't be had, and Of then skips the matching.
  mem::Owned<cms::WorldRef> world{&cms::DisposeColorWorld};
  DisplayMatch() {
    cms::ProfileRef internal{}, display{};
    cms::WorldRef made{};
    if (GetQPInternalSpaceProfile(&internal) == 0 && GetProfileForCurrentDisplay(&display) == 0)
      cms::NewColorWorld(internal, display, &made);
    world = mem::Owned<cms::WorldRef>(made, &cms::DisposeColorWorld);
    if (display) cms::CloseProfile(display);  // the working space's is kept for the run
  }
  RGBColor Of(int16_t index) const {
    AColor a{};
    GetAColor(index, &a);
    // Components run from 0 to 10000 and are clamped before scaling to 16 bits: 5000 gives 5000 *
    // 65535 / 10000 = 32767. The largest product, 655350000, still fits an int.
    auto scale = [](int16_t v) { return uint16_t(std::min(10000, std::max(0, int(v))) * 65535 / 10000); };
    cms::Color c{{scale(a.red), scale(a.green), scale(a.blue), 0}};
    if (world) cms::MatchColors(world.Get(), &c, 1);
    return RGBColor{c.w[0], c.w[1], c.w[2]};
  }
};

// The grey frame goes first, one pixel right and down; erasing and framing the part then covers
// all of it but the right and bottom edges. Leaves black on white set for the caller.
void ShadowEraseFrame(const Rect& part) {
  gfx::PenNormal();
  gfx::RGBForeColor(kMediumGrey);
  gfx::FrameRect(Offset(part, 1, 1));
  gfx::RGBBackColor(RGBwhite);
  gfx::RGBForeColor(RGBblack);
  gfx::EraseRect(part);
  gfx::FrameRect(part);
}

void Reset() {
  StandardGraphics(nullptr);
  gfx::BackPat(kWhitePattern);
}

// Text of the small interface font centred in the rectangle: measured
// first, then drawn with the box moved down to centre it vertically.
void CentredText(const std::string& text, const Rect& r) {
  if (text.empty()) return;
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
  gfx::RGBForeColor(RGBblack);
  txt::TextBoxOptions options;
  options.flush = 0.5;
  // The first pass only fills in measured. The same options, with this bit cleared, serve the
  // second pass, so both lay the text out alike.
  options.bits |= txt::kBoxDoNotDraw;
  txt::TextRect measured{};
  txt::DrawTextBoxInPort(text.data(), text.size(), r, &options, &measured);
  Rect box = r;
  int height = int(measured.bottom - measured.top);
  // A text 12 high in a box 20 high starts 4 lower. Text as tall as the box or taller keeps the
  // box's own top.
  if (height < r.bottom - r.top) box.top = int16_t(r.top + (r.bottom - r.top - height) / 2);
  options.bits &= ~uint32_t(txt::kBoxDoNotDraw);
  txt::DrawTextBoxInPort(text.data(), text.size(), box, &options, nullptr);
  gfx::TextFont(0);
  gfx::TextSize(0);
}

void PopUp(MenuRef menu, Point globalTopLeft, int16_t* chosen) {
  *chosen = 0;
  if (!menu) return;
  // The position is passed as v, then h. The chosen item stays 0 when the menu is missing or
  // closed without a choice, and callers take 0 as leave everything alone.
  int32_t choice = menus::PopUpMenuSelect(menu, globalTopLeft.v, globalTopLeft.h, 1);
  *chosen = int16_t(menus::ChoiceItem(choice));
}

void DrawFillsEntry(ControlRef control, int16_t part) {
  if (PaletteOf(control)) DrawMyFillsControl(control, part);
}
void DrawWidthEntry(ControlRef control, int16_t part) {
  if (PaletteOf(control)) DrawMyLineWidthControl(control, part);
}
void DrawTransparencyEntry(ControlRef control, int16_t part) {
  if (PaletteOf(control)) DrawMyTransparencyControl(control, part);
}
// The action proc is not used: the tracking functions run a pop-up of their own and have applied
// the change by the time they return.
int16_t TrackFillsEntry(ControlRef control, Point start, ProcRef) {
  return PaletteOf(control) ? TrackMyFillsControl(control, start) : 0;
}
int16_t TrackWidthEntry(ControlRef control, Point start, ProcRef) {
  return PaletteOf(control) ? TrackMyLineWidthControl(control, start) : 0;
}
int16_t TrackTransparencyEntry(ControlRef control, Point start, ProcRef) {
  return PaletteOf(control) ? TrackMyTransparencyControl(control, start) : 0;
}
// The whole pane is a single part to the control code. Which swatch was hit is worked out later,
// from the point, by the tracking function.
int16_t HitPaneEntry(ControlRef control, Point where) {
  Rect b = ctl::GetControlBounds(control);
  return In(where, b) ? ctl::kUserPaneClickedPart : 0;
}

// Waits for the next press and answers it in the window's coordinates;
// false when no input can come.
bool TakePress(WindowRef window, Point* where) {
  Point global{};
  char key = 0;
  // Input other than a press is taken and dropped here, so keys typed while the pop-up is open go
  // nowhere else.
  for (;;) {
    ev::InputKind kind = ev::TakeNextInput(&global, &key);
    if (kind == ev::kInputNone) return false;
    if (kind == ev::kInputPress) break;
  }
  *where = win::GlobalToLocal(window, global);
  return true;
}

void SetPane(ControlRef c, ProcRef draw, ProcRef track) {
  // A palette that lacks one of the controls still gets its procs on the others.
  if (!c) return;
  ctl::UserPaneProcs procs{};
  procs.draw = draw;
  procs.hitTest = procs::RefOf(HitPaneEntry);
  procs.tracking = track;
  ctl::SetUserPaneProcs(c, procs);
}

}  // namespace

void InstallAttributeControlProcs(CToolPalette* p) {
  if (!p) return;
  // Fills and lines share one pair of procs, which tell the two apart by the control's ID: 1 for
  // fills, otherwise lines.
  SetPane(p->fillsControl, procs::RefOf(DrawFillsEntry), procs::RefOf(TrackFillsEntry));
  SetPane(p->linesControl, procs::RefOf(DrawFillsEntry), procs::RefOf(TrackFillsEntry));
  SetPane(p->lineWidthControl, procs::RefOf(DrawWidthEntry), procs::RefOf(TrackWidthEntry));
  SetPane(p->transparencyControl, procs::RefOf(DrawTransparencyEntry), procs::RefOf(TrackTransparencyEntry));
}

// --- geometry -------------------------------------------------------------------------

void CalcFillForeColorRects(const Rect& b, Rect& part, Rect& inner, int16_t mode) {
  int height = b.bottom - b.top, width = b.right - b.left;
  int h = int(0.38 * height);
  part = Rect{b.top, b.left, int16_t(b.top + h), int16_t(b.left + int(0.62 * width))};
  InnerFor(part, inner, mode);
}

// The swatch behind, lower and to the right. In the same 40 by 40 bounds it covers rows 5 to 20
// and columns 16 to 39, overlapping the foreground swatch in columns 16 to 24. It ends one pixel
// short of the right bound, which leaves room for the frame's shadow.
void CalcFillBackColorRects(const Rect& b, Rect& part, Rect& inner, int16_t mode) {
  int height = b.bottom - b.top, width = b.right - b.left;
  int h = int(0.38 * height);
  part.top = int16_t(b.top + int(0.14 * height));
  part.bottom = int16_t(part.top + h);
  part.right = int16_t(b.right - 1);
  part.left = int16_t(b.right - int(0.62 * width));
  InnerFor(part, inner, mode);
}

// The strip along the bottom: rows 24 to 39 and columns 1 to 39 in 40 by 40 bounds, clear of both
// colour swatches.
void CalcFillPatternRects(const Rect& b, Rect& part, Rect& inner, int16_t mode) {
  int h = int(0.38 * (b.bottom - b.top));
  part = Rect{int16_t(b.bottom - 1 - h), int16_t(b.left + 1), int16_t(b.bottom - 1), int16_t(b.right - 1)};
  InnerFor(part, inner, mode);
}

// bounds is input and output: the control's full bounds go in, and only a hit replaces them. The
// mode passed on doesn't matter here, as it affects nothing but inner.
bool PointInPatPart(Point point, Rect& bounds) {
  Rect part, inner;
  CalcFillPatternRects(bounds, part, inner, 1);
  if (!In(point, part)) return false;
  bounds = part;
  return true;
}

bool PointInForePart(Point point, Rect& bounds) {
  Rect part, inner;
  CalcFillForeColorRects(bounds, part, inner, 1);
  if (!In(point, part)) return false;
  bounds = part;
  return true;
}

bool PointInBackPart(Point point, Rect& bounds) {
  Rect back, fore, inner;
  CalcFillBackColorRects(bounds, back, inner, 1);
  CalcFillForeColorRects(bounds, fore, inner, 1);
  // The foreground swatch is drawn over this one, so a point in their overlap belongs to the
  // foreground.
  if (!In(point, back) || In(point, fore)) return false;
  // What remains visible is L-shaped, so one arm is returned. In the 40 by 40 example a point at
  // column 20, row 18 gets the lower arm, rows 15 to 20; one at column 30, row 8 gets the right
  // arm, columns 24 to 39.
  if (point.h <= fore.right) back.top = fore.bottom;
  else back.left = fore.right;
  bounds = back;
  return true;
}

// Only these eight bytes are replaced. The pen width and transparency keep their 255 bytes, so
// code that reads them has to cope with that itself.
void FixupGraphics(GraphicElement* g) {
  struct { uint8_t* byte; uint8_t standIn; } fixes[] = {
      {&g->fillPattern, 2},   {&g->linePattern, 3},   {&g->fillForeColor, 0},     {&g->lineForeColor, 1},
      {&g->fillBackColor, 0}, {&g->lineBackColor, 0}, {&g->shadow.foreColor, 1}, {&g->shadow.backColor, 0}};
  for (auto& f : fixes)
    if (*f.byte == 255) *f.byte = f.standIn;
}

GraphicElement PaletteAttributes(const CToolPalette* p) {
  GraphicElement g;
  std::memset(&g, 255, sizeof g);
  if (WindowRef w = DrawingOf(p)) {
    Handle h = WindowOtherInfo(w);
    // The size is checked before the cast so that a short handle isn't read past its end. The
    // element is copied out, so callers hold no pointer into the handle.
    if (h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData))) g = reinterpret_cast<OtherDrawData*>(*h)->selectionGraphic;
  }
  FixupGraphics(&g);
  return g;
}

// --- drawing --------------------------------------------------------------------------

void DrawMyFillsControl(ControlRef control, int16_t) {
  CToolPalette* p = PaletteOf(control);
  if (!p || !p->paletteWindow) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(p->paletteWindow));
  DisplayMatch match;
  GraphicElement g = PaletteAttributes(p);
  // The control's ID doubles as the mode of the rectangle functions, which is why the lines
  // control shows its colours as bars.
  int16_t mode = int16_t(ctl::GetControlID(control).id);
  bool fills = mode == 1;
  int16_t pattern = fills ? g.fillPattern : g.linePattern;
  int16_t back = fills ? g.fillBackColor : g.lineBackColor;
  int16_t fore = fills ? g.fillForeColor : g.lineForeColor;
  bool live = DrawingOf(p) != 0;
  Reset();
  Rect bounds = ctl::GetControlBounds(control), part, inner;
  // Background first: the foreground swatch has to cover the overlap, as PointInBackPart assumes.
  const struct { void (*calc)(const Rect&, Rect&, Rect&, int16_t); int16_t colour; } swatches[] = {
      {CalcFillBackColorRects, back}, {CalcFillForeColorRects, fore}};
  for (const auto& s : swatches) {
    s.calc(bounds, part, inner, mode);
    ShadowEraseFrame(part);
    gfx::RGBForeColor(live ? match.Of(s.colour) : RGBblack);
    gfx::PaintRect(inner);
  }
  CalcFillPatternRects(bounds, part, inner, mode);
  ShadowEraseFrame(part);
  // Pattern 1 is shown as a word instead of a sample. The string is in Pascal form, with its
  // length in byte 0 and the characters after it.
  if (pattern == 1) {
    unsigned char text[256];
    QPGetIndString(text, kPopupTexts, kNoPatternText);
    CentredText(std::string(reinterpret_cast<const char*>(text + 1), text[0]), part);
  } else if (live) {
    // The selection's own colours are not passed here, so the strip shows the pattern alone.
    SetPatAndColor(pattern, 1, 0, nullptr);
    gfx::PaintRect(inner);
  } else {
    gfx::RGBForeColor(RGBblack);
    gfx::PaintRect(inner);
  }
  // The port's state is reset while the palette's port is still current; after SetPort the call
  // would act on the caller's port.
  Reset();
  gfx::SetPort(saved);
}

void DrawMyLineWidthControl(ControlRef control, int16_t) {
  CToolPalette* p = PaletteOf(control);
  if (!p || !p->paletteWindow) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(p->paletteWindow));
  GraphicElement g = PaletteAttributes(p);
  Reset();
  Rect r = ctl::GetControlBounds(control);
  // One pixel is given up at the bottom and right so that the shadow stays inside the control.
  r.bottom = int16_t(r.bottom - 1);
  r.right = int16_t(r.right - 1);
  ShadowEraseFrame(r);
  int pen = g.penWidth >> 8;
  const Pattern* pat = nullptr;
  // Widths below one point can't be drawn thinner than a pixel, so they are drawn lighter: 128 to
  // 255 in the denser grey, 20 to 127 in the lighter one, and less than 20 as no line.
  if (pen == 0) {
    if (g.penWidth >= 128) pen = 1, pat = &kGreyPattern;
    else if (g.penWidth >= 20) pen = 1, pat = &kLightGreyPattern;
  }
  if (pen > 0) {
    // The pen hangs down and right from its position, so its size comes off before halving: a pen
    // of 4 in a box 20 high starts at 8 and fills rows 8 to 11. The line's right end allows for
    // the pen in the same way.
    int y = r.top + (r.bottom - r.top - pen) / 2;
    gfx::PenSize(pen, pen);
    if (pat) gfx::PenPat(*pat);
    gfx::RGBForeColor(RGBblack);
    gfx::MoveTo(r.left + 2, y);
    gfx::LineTo(r.right - pen - 2, y);
  }
  Reset();
  gfx::SetPort(saved);
}

void DrawMyTransparencyControl(ControlRef control, int16_t part) {
  CToolPalette* p = PaletteOf(control);
  // The slider's action proc also calls this directly, outside the control's normal drawing, so
  // visibility is checked here.
  if (!p || !p->paletteWindow || !ctl::IsControlVisible(control)) return;
  gfx::Port saved = gfx::GetPort();
  gfx::Port port = win::GetWindowPort(p->paletteWindow);
  gfx::SetPort(port);
  GraphicElement g = PaletteAttributes(p);
  Rect b = ctl::GetControlBounds(control);
  // The height is doubled so that the fills geometry, made for a control with a pattern strip
  // below, fits one without it. A control 20 high counts as 40, which puts the swatches at rows 0
  // to 15 and 5 to 20.
  b.bottom = int16_t(b.top + 2 * (b.bottom - b.top));
  Rect fore, back, inner;
  CalcFillForeColorRects(b, fore, inner, 1);
  CalcFillBackColorRects(b, back, inner, 1);
  gfx::CGContextRef cg = nullptr;
  if (gfx::QDBeginCGContext(port, &cg) != 0 || !cg) {
    gfx::SetPort(saved);
    return;
  }
  gfx::CGContextSaveGState(cg);
  double height = gfx::GetPortBounds(port).bottom - gfx::GetPortBounds(port).top;
  // Quartz measures y upward from the bottom of the port: in a port 200 high a part with bottom 60
  // gets y = 140.5. The half pixel puts the one-pixel strokes on pixel centres, where they stay
  // sharp.
  CGRect F{{CGFloat(fore.left - 0.5), CGFloat(height - fore.bottom + 0.5)},
           {CGFloat(fore.right - fore.left + 1), CGFloat(fore.bottom - fore.top)}};
  CGRect B{{CGFloat(back.left + 1.5), CGFloat(height - back.bottom + 0.5)},
           {CGFloat(back.right - back.left), CGFloat(back.bottom - back.top)}};
  gfx::CGContextSetLineWidth(cg, 1);
  SetBackColor(0, 0, 0, cg);
  gfx::CGContextFillRect(cg, F);
  gfx::CGContextSetRGBStrokeColor(cg, 0, 0, 0, 1);
  gfx::CGContextStrokeRect(cg, F);
  CGRect shadow = B;
  shadow.origin.x += 1;
  // Down on the screen, because y grows upward here.
  shadow.origin.y -= 1;
  gfx::CGContextSetRGBFillColor(cg, 0.5, 0.5, 0.5, 1);
  gfx::CGContextSetRGBStrokeColor(cg, 0.5, 0.5, 0.5, 1);
  gfx::CGContextFillRect(cg, shadow);
  gfx::CGContextStrokeRect(cg, shadow);
  SetBackColor(int16_t(g.fillBackColor), 0, 0, cg);
  // The background swatch must be painted before the foreground, which is translucent and lets it
  // show through where they overlap.
  gfx::CGContextFillRect(cg, B);
  SetForeColor(1, 0, 0, cg);
  gfx::CGContextStrokeRect(cg, B);
  // A transparency of 30 gives opacity 70. The 255 of a mixed selection is clamped to 100 and so
  // gives 0.
  int opacity = 100 - std::min<int>(100, g.transparency);
  if (part == ctl::kIndicatorPart && gLiveOpacity >= 0) opacity = gLiveOpacity;
  // This inner save confines the alpha to the fill; the outline and the shadow after it are drawn
  // opaque.
  gfx::CGContextSaveGState(cg);
  SetForeColor(int16_t(g.fillForeColor), 0, 0, cg);
  SetBackColor(int16_t(g.fillForeColor), 0, 0, cg);
  gfx::CGContextSetAlpha(cg, opacity / 100.0);
  gfx::CGContextFillRect(cg, F);
  gfx::CGContextRestoreGState(cg);
  SetForeColor(1, 0, 0, cg);
  gfx::CGContextStrokeRect(cg, F);
  gfx::CGContextSetRGBStrokeColor(cg, 0.5, 0.5, 0.5, 1);
  // The shadow is just a line along the bottom and right edges, since a filled one drawn now would
  // cover the swatch.
  gfx::CGContextMoveToPoint(cg, F.origin.x + 1, F.origin.y - 1);
  gfx::CGContextAddLineToPoint(cg, F.origin.x + F.size.width + 1, F.origin.y - 1);
  gfx::CGContextAddLineToPoint(cg, F.origin.x + F.size.width + 1, F.origin.y - 1 + F.size.height);
  gfx::CGContextStrokePath(cg);
  gfx::CGContextFlush(cg);
  gfx::CGContextRestoreGState(cg);
  gfx::QDEndCGContext(port, &cg);
  gfx::SetPort(saved);
}

// --- tracking --------------------------------------------------------------------------

int16_t TrackMyFillsControl(ControlRef control, Point point) {
  CToolPalette* p = PaletteOf(control);
  WindowRef window = DrawingOf(p);
  if (!window) return 0;
  GraphicElement g = PaletteAttributes(p);
  bool isFill = ctl::GetControlID(control).id == 1;
  // Colour marks are the index plus 1. The pattern mark has nothing added, because SetPatFromMenu
  // stores the item number itself as the pattern.
  int16_t foreMark = int16_t((isFill ? g.fillForeColor : g.lineForeColor) + 1);
  int16_t backMark = int16_t((isFill ? g.fillBackColor : g.lineBackColor) + 1);
  int16_t patternMark = isFill ? g.fillPattern : g.linePattern;
  Rect part = ctl::GetControlBounds(control);
  int16_t item = 0;
  auto at = [&](const Rect& r) { return win::LocalToGlobal(p->paletteWindow, Point{int16_t(r.top + 1), int16_t(r.right + 1)}); };
  // Each test gets the control's full bounds, and a hit narrows part to the swatch, beside which
  // the pop-up then opens. The marks are set before PopUp, which returns only when the menu has
  // closed.
  if (PointInPatPart(point, part)) {
    CurrentPattern = patternMark;
    PopUp(PaletteMenu(&ToolPaletteMenus::pattern), at(part), &item);
    if (item) SetPatFromMenu(window, item, isFill);
  } else if ((part = ctl::GetControlBounds(control), PointInBackPart(point, part))) {
    CurrentColor = backMark;
    ColorMenuTitle = kBackTitle;
    PopUp(PaletteMenu(&ToolPaletteMenus::color), at(part), &item);
    if (item) SetColorFromMenu(window, item, isFill, false);
  } else if ((part = ctl::GetControlBounds(control), PointInForePart(point, part))) {
    CurrentColor = foreMark;
    ColorMenuTitle = kForeTitle;
    PopUp(PaletteMenu(&ToolPaletteMenus::color), at(part), &item);
    if (item) SetColorFromMenu(window, item, isFill, true);
  }
  return 0;
}

int16_t TrackMyLineWidthControl(ControlRef control, Point point) {
  CToolPalette* p = PaletteOf(control);
  if (!DrawingOf(p)) return 0;
  Rect b = ctl::GetControlBounds(control);
  if (!In(point, b)) return 0;
  GraphicElement g = PaletteAttributes(p);
  CurrentLine = g.penWidth;
  int16_t item = 0;
  PopUp(PaletteMenu(&ToolPaletteMenus::lineWeight),
        win::LocalToGlobal(p->paletteWindow, Point{int16_t(b.top + 1), int16_t(b.right + 2)}), &item);
  if (item) SetWeightFromMenu(item);
  return 0;
}

// Item 1 is the real width 0, so failure needs a negative value. The range test also guards the
// array index.
int32_t LineWeightOfItem(int16_t item) {
  static const int32_t kWidths[8] = {0, 256, 512, 768, 1024, 1280, 64, 128};
  return item >= 1 && item <= 8 ? kWidths[item - 1] : -1;
}

void SetPatFromMenu(WindowRef window, int16_t item, int16_t isFill) {
  if (!window) return;
  AttribChangeRec r = ChangeFor(window, isFill ? kFillPatternMask : kLinePatternMask);
  (isFill ? r.graphic.fillPattern : r.graphic.linePattern) = uint8_t(item);
  Send(window, &r);
  UpdatePaletteFor(window);
}

void SetColorFromMenu(WindowRef window, int16_t item, int16_t isFill, int16_t isForeground) {
  int16_t colour = GetColorFromMenu(item);
  if (!window || colour < 0) return;
  AttribChangeRec r = ChangeFor(window, 0);
  // Each branch pairs one field with its own mask bit, and the two must agree: a line foreground
  // sets lineForeColor and 0x8, and the other fields are not marked as changed.
  if (isFill && isForeground) r.graphic.fillForeColor = uint8_t(colour), r.changeMask = 0x4;
  else if (isForeground) r.graphic.lineForeColor = uint8_t(colour), r.changeMask = 0x8;
  else if (isFill) r.graphic.fillBackColor = uint8_t(colour), r.changeMask = 0x10;
  else r.graphic.lineBackColor = uint8_t(colour), r.changeMask = 0x20;
  if (const WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
  Send(window, &r);
  // Comes after Send so that the palette is updated for the changed selection, not the old one.
  UpdatePaletteFor(window);
}

void SetWeightFromMenu(int16_t item) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  WindowRef window = DrawingOf(p);
  if (!window) return;
  int32_t width = LineWeightOfItem(item);
  // Item 9 has no width in the table, so the pen dialog asks for one, starting from the current
  // width. For a mixed selection that reads -1, which PenDialog turns into 256. Cancel leaves
  // without sending a change.
  if (item == 9) {
    int16_t w = 256;
    GraphicElement g = PaletteAttributes(p);
    w = g.penWidth;
    if (!PenDialog(&w)) return;
    width = w;
  }
  if (width < 0) return;
  AttribChangeRec r = ChangeFor(window, kPenWidthMask);
  r.graphic.penWidth = int16_t(width);
  Send(window, &r);
  UpdatePaletteFor(window);
}

void SetTransparency(int16_t opacity, bool updatePalette) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  WindowRef window = DrawingOf(p);
  if (!window) return;
  AttribChangeRec r = ChangeFor(window, kTransparencyMask);
  // Opacity 70 becomes transparency 30; values outside 0 to 100 are clamped, so 120 becomes 0 and
  // -5 becomes 100.
  uint8_t t = uint8_t(std::max(0, std::min(100, 100 - opacity)));
  r.graphic.transparency = t;
  r.text.transparency = t;
  // Graphics and text change together: one step for Undo.
  SetAllGraphicsAndText(window, &r, 0x4000, 0x40000000 | 0x20000000);
  GetSelectedInfo(window);
  if (updatePalette) UpdatePaletteFor(window);
}

// --- the transparency pop-up ---------------------------------------------------------------

void drawSliderFeedback(ControlRef slider) {
  WindowRef w = ctl::GetControlOwner(slider);
  ControlRef label = 0;
  if (ctl::GetControlByID(w, ctl::ControlID{FourCC("tran"), 2}, &label) != ctl::kNoErr || !label) return;
  int value = ctl::GetControlValue(slider);
  char text[16];
  std::snprintf(text, sizeof text, "%d%%", 100 - value);
  ctl::SetControlTitle(label, text);
  Rect s = ctl::GetControlBounds(slider), l = ctl::GetControlBounds(label);
  int labelWidth = l.right - l.left;
  // The thumb's centre travels the slider's width less 10, starting 5 in from the left. For a
  // slider from 0 to 110, a label 30 wide and value 50, h = 50 - 15 + 0 + 5 = 40, so the label
  // spans 40 to 70 and is centred on 55.
  int h = int(value / 100.0 * (s.right - s.left - 10) - labelWidth / 2 + s.left + 5.0);
  ctl::SetControlBounds(label, Rect{l.top, int16_t(h), l.bottom, int16_t(h + labelWidth)});
  win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
  win::UpdateWindowNow(w);  // the label leaves its old place while the thumb moves
}

void transparencySliderProc(ControlRef slider, int16_t) {
  CToolPalette* p = ToolPaletteOfRef(ctl::GetControlReference(slider));
  if (p && p->transparencyControl) {
    // The drawing function takes only a part code, so the value reaches it through the global.
    // Setting it back to -1 makes later redraws use the selection again. The selection itself
    // isn't touched during the drag.
    gLiveOpacity = ctl::GetControlValue(slider);
    DrawMyTransparencyControl(p->transparencyControl, ctl::kIndicatorPart);
    gLiveOpacity = -1;
  }
  drawSliderFeedback(slider);
}

int16_t TrackMyTransparencyControl(ControlRef control, Point) {
  CToolPalette* p = PaletteOf(control);
  if (!DrawingOf(p)) return 0;
  gfx::Port saved = gfx::GetPort();
  WindowRef popup = 0;
  nib::NibRef nib = 0;
  try {
    throwIfError(nib::Open("transparency", &nib));
    OSStatus made = nib::CreateWindowFromLayout(nib, "transparency", &popup);
    // Closed before the result is tested, so that the nib is released whether or not the window
    // was made.
    nib::Close(nib);
    throwIfError(made);
    // An error here is thrown with the window already made; the handler disposes of it and
    // restores the port.
    if (!ctl::GetRootControl(popup)) throwIfError(ctl::CreateRootControl(popup, nullptr, nullptr));
  } catch (long) {
    if (popup) win::DisposeWindow(popup);
    gfx::SetPort(saved);
    return 0;
  }
  GraphicElement g = PaletteAttributes(p);
  ControlRef slider = 0;
  ctl::GetControlByID(popup, ctl::ControlID{FourCC("tran"), 1}, &slider);
  if (slider) {
    ctl::SetControlValue(slider, 100 - std::min<int>(100, g.transparency));
    drawSliderFeedback(slider);
    // transparencySliderProc finds the palette through this reference. Without it the label would
    // still follow the thumb, but the palette's control would not.
    ctl::SetControlReference(slider, kToolPaletteRef);
  }
  Rect b = ctl::GetControlBounds(control);
  Point corner = win::LocalToGlobal(p->paletteWindow, Point{b.top, b.right});
  win::MoveWindow(popup, corner.h, corner.v, true);
  win::ShowWindow(popup);
  ctl::DrawControls(popup);
  win::InvalWindowRect(popup, gfx::GetPortBounds(win::GetWindowPort(popup)));
  win::UpdateWindowNow(popup);
  // The first press: on the thumb it drags the slider, anywhere it ends the pop-up.
  Point where{};
  if (TakePress(popup, &where) && slider && ctl::TestControl(slider, where) == ctl::kIndicatorPart) {
    ctl::TrackControl(slider, where, procs::RefOf(transparencySliderProc));
    // Sent once, after the thumb is released, so that a whole drag makes one change and not one
    // for each step.
    SetTransparency(int16_t(ctl::GetControlValue(slider)), true);
  }
  win::HideWindow(popup);
  ctl::DisposeWindowControls(popup);
  win::DisposeWindow(popup);
  gfx::SetPort(saved);
  return 0;
}

// --- help tags ------------------------------------------------------------------------------

int16_t HelpItemForControl(ControlRef control, Point local, Rect* hot) {
  ctl::ControlID id = ctl::GetControlID(control);
  Rect b = ctl::GetControlBounds(control);
  *hot = b;
  if (id.signature == FourCC("colr")) {
    bool fills = id.id == 1;
    Rect part = b;
    // The tests narrow their argument on a hit, so each works on a fresh copy of the bounds. A
    // point between the swatches gives 0, with hot left as the whole control.
    if (PointInPatPart(local, part)) return *hot = part, int16_t(fills ? 78 : 79);
    part = b;
    if (PointInBackPart(local, part)) return *hot = part, int16_t(fills ? 83 : 84);
    part = b;
    if (PointInForePart(local, part)) return *hot = part, int16_t(fills ? 80 : 81);
    return 0;
  }
  if (id.signature == FourCC("widt")) return 82;
  if (id.signature == FourCC("tran")) return 92;
  return 0;
}
