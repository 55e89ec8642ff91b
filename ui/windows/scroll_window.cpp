// The scrolling window class.
#include "ui/windows/scroll_window.h"

#include <cstdlib>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/cellgrid.h"
#include "platform/events/input.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/region.h"
#include "platform/memory/fourcc.h"
#include "ui/windows/quartz_glue.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Handles the messages of scrolling windows on top of WindClass and keeps the origin, the two bars
// and the content and active rectangles in step. A size change runs SizeStructure, which lays out
// bars and rectangles and then, unless kMsgCheckForSplit answers nonzero, has SetAScrollBar clamp
// the origin and set the bars. A press on a bar (TrackScrollWindowBar) and a mouse resting outside
// the content (GetMouse) both fill the one shared localScroll and send kMsgScroll, which Scroll
// carries out. The bars must be current before a line or page request arrives, because
// ScrollAllowed judges it by their values.
WindowScrollParams localScroll{};
int16_t gAllowInterrupt = 1;

namespace {

constexpr int16_t kBarThickness = 16;
constexpr int16_t kBarStrip = 15;       // the bar overlaps the frame by one pixel
constexpr int16_t kMinimumBar = 50;
constexpr int16_t kStillPixels = 2;
constexpr uint32_t kAutoScrollDelay = 15;  // ticks

// Starts far from any real point, so the first call of GetMouse with the mouse outside the content
// counts as a move and starts the delay instead of scrolling at once.
Point gLastMouse{-32000, -32000};
uint32_t gLastMove = 0;

// The current sheet of the current notebook, or null.
SheetRec* CurrentSheet() {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  return nb ? SheetAtIndex(notebook, nb->currentSheetIndex) : nullptr;
}

// The references given here are what FindAControl later looks the bars up by. The bounds are only
// placeholders until SizeStructure places the bars. A bar that can't be created is skipped, so
// code using the bars has to allow for a missing one.
void MakeScrollBars(WindowRef w) {
  for (uint32_t ref : {kVerticalBar, kHorizontalBar}) {
    ctl::ControlLayout layout;
    layout.kind = ctl::kScrollBar;
    layout.bounds = Rect{0, 0, 16, 16};
    layout.maximum = 0;
    ControlRef bar = 0;
    if (ctl::CreateControl(w, layout, &bar) != ctl::kNoErr) continue;
    ctl::SetControlReference(bar, ref);
    ctl::SetControlMaximum(bar, 0);
    ctl::ShowControl(bar);
  }
}

int32_t NewScrollWindow(NewWindowParams* p) {
  if (!WindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(p))) return 0;
  WindowRef w = p->window;
  // From here on the window's messages reach ScrollWindClass. This has to come before
  // kMsgSizeStructure is sent below, or the bars would not be laid out by SizeStructure.
  SetWindowClassProc(w, ScrollWindClass);
  WStateData* s = WindowStatePtr(w);
  // Set before the first layout, since SetAScrollBar takes these as the bar maxima for windows
  // that don't count rows.
  s->scrollMaxV = s->scrollMaxH = kInitialScrollMax;
  if (!(p->flags & kNewNoWindow)) {
    MakeScrollBars(w);
    SendWindowMessage(w, kMsgSizeStructure, 0);
  }
  return 1;
}

int32_t SizeStructure(WindowRef w) {
  if (IsDataWindow(w) || IsDrawingWindow(w)) CallWindowKit(&WindowKitServices::unpreparePane, w);
  WStateData* s = WindowStatePtr(w);
  if (!s) return 1;
  Rect r = gfx::GetPortBounds(win::GetWindowPort(w));
  if (!(s->flags & kNewNoPageButtons)) s->scrollAreaH = CallWindowKit(&WindowKitServices::scrollButtonsWidth, w);
  r.top = int16_t(r.top + s->topInset);
  Rect c = r;
  c.left = int16_t(c.left + s->leftInset);
  if (ControlRef v = FindAControl(w, kVerticalBar)) {
    ctl::HideControl(v);
    // The bar starts one pixel above the area and ends 14 pixels above its bottom, one pixel into
    // the horizontal bar's strip. With an area from 0 to 400 and no scroll area, top is -1 and
    // height 387, so the bar ends at 386 while the horizontal bar begins at 385.
    int top = r.top - 1 + s->scrollAreaV;
    int height = r.bottom - r.top - 13 - s->scrollAreaV;
    if (height < kMinimumBar) {
      // A bar that is too short grows upwards, so its lower end stays clear of the corner: a
      // height of 37 moves top up by 13 and becomes 50.
      top -= kMinimumBar - height;
      height = kMinimumBar;
    }
    ctl::SetControlBounds(v, Rect{int16_t(top), int16_t(r.right - kBarStrip), int16_t(top + height),
                                  int16_t(r.right - kBarStrip + kBarThickness)});
    ctl::ShowControl(v);
    c.right = int16_t(c.right - kBarStrip);
  }
  if (ControlRef h = FindAControl(w, kHorizontalBar)) {
    ctl::HideControl(h);
    int left = r.left - 1 + s->scrollAreaH;
    int width = r.right - r.left - 13 - s->scrollAreaH - ((s->flags & kNewShortHorizontal) ? 19 : 0);
    if (width < kMinimumBar) {
      left -= kMinimumBar - width;
      width = kMinimumBar;
    }
    ctl::SetControlBounds(h, Rect{int16_t(r.bottom - kBarStrip), int16_t(left),
                                  int16_t(r.bottom - kBarStrip + kBarThickness), int16_t(left + width)});
    ctl::ShowControl(h);
    c.bottom = int16_t(c.bottom - kBarStrip);
  }
  c.top = int16_t(c.top + s->topHeader);
  c.left = int16_t(c.left + s->leftHeader);
  // Both rectangles start out equal. SetAScrollBar, reached through kMsgSetScroll, then trims the
  // active one to the drawing's edge where the drawing is smaller than the content.
  s->contentRect = s->activeRect = c;
  if (SendWindowMessage(w, kMsgCheckForSplit, 0)) {
    if ((s = WindowStatePtr(w))) s->activeRect.bottom = 0;
  } else {
    SendWindowMessage(w, kMsgSetScroll, 0);
  }
  return 1;
}

// Bar value for an origin within [0, maxOrigin] on a bar of maximum m.
int32_t BarValue(int32_t m, int32_t origin, int32_t maxOrigin) {
  // A drawing that exactly fills the content has no range to scroll, so this gives 0 instead of
  // dividing by zero.
  if (maxOrigin == 0) return 0;
  // Worked in double because the product of two 32-bit values could overflow. The fraction is cut
  // off: m 19998, origin 350 and maxOrigin 1400 give 4999.
  return int32_t(double(m) * double(origin) / double(maxOrigin));
}

// A line or page step is refused when its bar is missing or already at that end, which stops
// repeated scrolling at the edges. The thumb is let through because tracking has already put the
// bar at its new value.
bool ScrollAllowed(WindowRef w, uint16_t direction) {
  ControlRef v = FindAControl(w, kVerticalBar), h = FindAControl(w, kHorizontalBar);
  switch (direction) {
    case kScrollLineUp:
    case kScrollPageUp: return v && ctl::GetControlValue(v) > ctl::GetControlMinimum(v);
    case kScrollLineDown:
    case kScrollPageDown: return v && ctl::GetControlValue(v) < ctl::GetControlMaximum(v);
    case kScrollLineLeft:
    case kScrollPageLeft: return h && ctl::GetControlValue(h) > ctl::GetControlMinimum(h);
    case kScrollLineRight:
    case kScrollPageRight: return h && ctl::GetControlValue(h) < ctl::GetControlMaximum(h);
    case kScrollThumb: return true;
    default: return false;
  }
}

int32_t Scroll(WindowRef w, WindowScrollParams* request) {
  WStateData* s = WindowStatePtr(w);
  if (!s || !request) return 1;
  Point shift{0, 0};
  Rect area = s->contentRect;
  if (ScrollAllowed(w, request->direction)) {
    // All three are called whatever the direction; those that don't handle it leave shift at zero,
    // and a zero shift moves no pixels.
    ScrollUpDown(request, &area, &shift.v);
    ScrollRightLeft(request, &area, &shift.h);
    ScrollThumb(request, &area, &shift.h, &shift.v);
  }
  if (shift.v || shift.h) ScrollTheWindow(w, &area, shift, false);
  gfx::Port port = win::GetWindowPort(w);
  const gfx::OwnedRgn open = gfx::NewOwnedRgn();
  // The clip is opened wide even when nothing moved, so drawing after a scroll request is not held
  // to a narrower clip.
  gfx::RectRgn(open.Get(), wideOpen);
  gfx::SetPortClipRegion(port, open.Get());
  return 1;
}

// The control under a local point that is not a drawing control.
int16_t FindScrollControl(WindowRef w, Point local, ControlRef* out) {
  ControlRef c = 0;
  int16_t part = ctl::FindControl(local, w, &c);
  // Drawing controls are reported as no control at all, so a press on one goes on to the content
  // click instead of being tracked as a bar.
  if (c && ctl::GetControlID(c).signature == FourCC("drwC")) c = 0, part = 0;
  *out = c;
  return part;
}

int32_t Click(WindowRef w, WindowClickParams* click) {
  if (!click) return 0;
  // WindClass sees the click first, with the point still global; an answer of 1 means it has dealt
  // with it. Only afterwards is the point turned local in the record itself, so the content and
  // scroll-area handlers receive local coordinates.
  if (WindClass(kMsgClick, intptr_t(w), reinterpret_cast<intptr_t>(click)) == 1) return 1;
  if (IsDrawingWindow(w)) CallWindowKit(&WindowKitServices::clearGuides, w);
  click->where = win::GlobalToLocal(w, click->where);
  Point p = click->where;
  ControlRef c = 0;
  int16_t part = FindScrollControl(w, p, &c);
  if (c && ctl::GetControlKind(c) == ctl::kEditText) {
    // An edit text takes its own click: the keyboard focus, the caret and
    // the click handlers of its owner.
    ctl::HandleControlClick(c, p, click->modifiers, 0);
    return 1;
  }
  if (c && part >= 1 && part <= 253) return TrackScrollWindowBar(w, c, part, p);
  WStateData* s = WindowStatePtr(w);
  if (!s) return 0;
  if (p.h < s->leftInset && p.v <= s->contentRect.bottom) return 1;
  // Only the bottom and right edges are tested, so presses in the header strips above and left of
  // the content are sent on as content clicks too.
  if (p.v < s->contentRect.bottom && p.h < s->contentRect.right)
    return SendWindowMessage(w, kMsgContentClick, reinterpret_cast<intptr_t>(click));
  if (!LockOut && (s->scrollAreaV || s->scrollAreaH))
    return SendWindowMessage(w, kMsgScrollAreaClick, reinterpret_cast<intptr_t>(click));
  return 0;
}

// Tracks scroll bars only and answers 0 for everything else, sending no content click. The local
// point is kept in a copy, so the caller's record stays global, unlike in Click.
int32_t NoSelectClick(WindowRef w, WindowClickParams* click) {
  if (!click) return 0;
  Point p = win::GlobalToLocal(w, click->where);
  ControlRef c = 0;
  int16_t part = FindScrollControl(w, p, &c);
  if (c && part >= 1 && part <= 253 && ctl::GetControlKind(c) == ctl::kScrollBar)
    return TrackScrollWindowBar(w, c, part, p);
  return 0;
}

bool IsFrontDocumentWindow(WindowRef w) {
  return win::GetFrontWindowOfClass(win::kDocumentWindowClass, true) == w;
}

int32_t DrawControls(WindowRef w) {
  ControlRef root = ctl::GetRootControl(w);
  if (root) {
    std::vector<ControlRef> subs = ctl::GetSubControls(root);
    // Goes from the last sub-control to the first.
    for (size_t i = subs.size(); i-- > 0;) ctl::DrawOneControl(subs[i]);
  }
  WStateData* s = WindowStatePtr(w);
  if (s && IsFrontDocumentWindow(w) && (s->scrollAreaV || s->scrollAreaH))
    return SendWindowMessage(w, kMsgScrollAreaDraw, 0);
  return 0;
}

// Paints grey over the part of the content that the drawing doesn't reach. The right strip takes
// the full content height and the bottom strip stops at active.right, so the corner is painted
// once. With content 600 wide and 400 high and active 500 by 300, the fills are 100 by 400 and 500
// by 100.
int32_t DrawContent(WindowRef w) {
  WStateData* s = WindowStatePtr(w);
  if (!s || (s->flags & kNewNoGreyOutside)) return 1;
  Rect content = s->contentRect, active = s->activeRect;
  gfx::Port port = win::GetWindowPort(w);
  Rect bounds = gfx::GetPortBounds(port);
  gfx::CGContextRef ctx = nullptr;
  if (!gQDBeginCGContext || gQDBeginCGContext(port, &ctx) != 0) return 1;
  gCGContextSaveGState(ctx);
  double height = bounds.bottom - bounds.top;
  // Quartz's y axis points up from the port's bottom.
  auto fill = [&](const Rect& r) {
    // Quartz reads a negative width or height as the same rectangle measured from its other
    // corner, so a reversed rectangle must be dropped here or it would still be painted.
    if (r.right <= r.left || r.bottom <= r.top) return;
    // In a port 400 high, a rectangle whose bottom is at 300 gets y = 100.
    gfx::CGContextFillRect(ctx, gfx::CGRectMake(r.left - bounds.left, float(height - (r.bottom - bounds.top)),
                                                r.right - r.left, r.bottom - r.top));
  };
  // Leaves out the bottom and right bar strips. The y of kBarStrip skips the bottom one, as y
  // counts upwards here.
  gfx::CGContextAddRect(ctx, gfx::CGRectMake(0, kBarStrip, bounds.right - bounds.left - kBarStrip,
                                              float(height - kBarStrip)));
  gfx::CGContextClip(ctx);
  gfx::CGContextSetRGBFillColor(ctx, 0.5f, 0.5f, 0.5f, 1.0f);
  fill(Rect{content.top, active.right, content.bottom, content.right});
  fill(Rect{active.bottom, content.left, content.bottom, active.right});
  gCGContextRestoreGState(ctx);
  gQDEndCGContext(port, &ctx);
  return 1;
}

// Answers 1 when the mouse is in the content or a scroll was sent. Outside, the mouse must first
// rest for the delay; gLastMove is not reset by a scroll, so every further call with the mouse
// still scrolls again. Stillness is measured from the previous call, so a slow drift of up to 2
// pixels a call still counts as resting.
int32_t GetMouse(WindowRef w, GetMouseParams* params) {
  WStateData* s = WindowStatePtr(w);
  if (!s || !params) return 0;
  gfx::Port old = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  if (!params->given) win::GetMouse(&params->mouse);
  Point p = params->mouse;
  localScroll = WindowScrollParams{};
  localScroll.window = w;
  int32_t result = 0;
  uint32_t now = ev::TickCount();
  Rect c = s->contentRect;
  if (gfx::PtInRect(p, c)) {
    result = 1;
  } else if (std::abs(p.h - gLastMouse.h) <= kStillPixels && std::abs(p.v - gLastMouse.v) <= kStillPixels) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFFA to 9 is 15
    // ticks.
    if (now - gLastMove >= kAutoScrollDelay) {
      uint16_t direction = 0;
      // One direction is chosen per call, in this order, so a mouse past the bottom right corner
      // scrolls down only.
      if (p.v >= c.bottom) direction = kScrollLineDown;
      else if (p.h >= c.right) direction = kScrollLineRight;
      else if (p.v < c.top) direction = params->noUp ? 0 : kScrollLineUp;
      else if (p.h < c.left) direction = params->noLeft ? 0 : kScrollLineLeft;
      if (direction) {
        CallWindowKit(&WindowKitServices::clearGuides, w);
        localScroll.direction = direction;
        localScroll.where = p;
        SendWindowMessage(w, kMsgScroll, reinterpret_cast<intptr_t>(&localScroll));
        result = 1;
      }
    }
  } else {
    gLastMove = now;
  }
  gLastMouse = p;
  gfx::SetPort(old);
  return result;
}

}  // namespace

int32_t TrackScrollWindowBar(WindowRef w, ControlRef bar, int16_t part, Point local) {
  // Filled before tracking starts, because MyScrollWindProc is handed only the control and the
  // part and takes the window from this record.
  localScroll = WindowScrollParams{};
  localScroll.window = w;
  localScroll.control = bar;
  localScroll.where = local;
  if (part == ctl::kIndicatorPart) {
    // Tracked without an action procedure, so nothing scrolls during the drag. If the button is
    // let go away from the thumb, the part differs and no scroll is sent.
    if (ctl::TrackControl(bar, local, 0) == ctl::kIndicatorPart) {
      localScroll.direction = kScrollThumb;
      SendWindowMessage(w, kMsgScroll, reinterpret_cast<intptr_t>(&localScroll));
    }
    return 1;
  }
  // The old value is put back rather than 1, so a caller that already holds interruption off keeps
  // it off.
  int16_t allow = gAllowInterrupt;
  gAllowInterrupt = 0;
  ctl::TrackControl(bar, local, procs::RefOf(MyScrollWindProc));
  gAllowInterrupt = allow;
  return 1;
}

int16_t SetAScrollBar(WindowRef window, int16_t doVertical, int16_t doHorizontal) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  Rect content = s->contentRect, active = s->activeRect;
  // The distance of the content from where insets and headers end, zero when it starts right
  // there. It is added to the origin for the comparisons below and taken off again before the
  // origin is stored.
  int32_t offsetV = QDtoLCS(window, int16_t(content.top - s->topInset - s->topHeader));
  int32_t offsetH = QDtoLCS(window, int16_t(content.left - s->leftInset - s->leftHeader));
  int32_t originV = s->originV + offsetV, originH = s->originH + offsetH;
  int32_t contentV = QDtoLCS(window, int16_t(content.bottom - content.top));
  int32_t contentH = QDtoLCS(window, int16_t(content.right - content.left));
  int32_t visibleBottom = originV + contentV, visibleRight = originH + contentH;
  int32_t maxOriginV = s->drawingHeight - contentV, maxOriginH = s->drawingWidth - contentH;
  bool changed = false;
  if (doVertical) {
    ControlRef bar = FindAControl(window, kVerticalBar);
    // Leaving here skips the writes at the end, so the stored origin and active rectangle stay as
    // they were.
    if (!bar) return 0;
    int32_t m = s->scrollMaxV;
    if (IsDataWindow(window)) {
      SheetRec* sheet = CurrentSheet();
      int32_t rows = sheet ? CellSizeRows(CellGetSize(sheet->data)) : 0;
      // A data window's bar counts rows, rounded up past the used ones to leave room to scroll
      // beyond them. 250 rows give 300, which is raised to 1000; 1250 give 1300; 32000 give 32100,
      // which is cut to 32001 to fit the 16-bit field.
      m = (rows / 100 + 1) * 100;
      if (m < 900) m = 1000;
      if (m > 32000) m = 32001;
      s->scrollMaxV = int16_t(m);
      maxOriginV = m * (sheet ? sheet->rowHeight : 0) - contentV;
    } else if ((IsSorterWindow(window) && HasWindowKit(&WindowKitServices::sorterRows)) ||
               (IsSlideWindow(window) && HasWindowKit(&WindowKitServices::slideRows))) {
      m = IsSorterWindow(window) ? CallWindowKit(&WindowKitServices::sorterRows, window)
                                 : CallWindowKit(&WindowKitServices::slideRows, window);
      SheetRec* sheet = CurrentSheet();
      maxOriginV = m * (sheet ? sheet->rowHeight : 0) - contentV;
      // The state is looked up again after the window kit calls instead of relying on the earlier
      // pointer.
      s = WindowStatePtr(window);
      s->scrollMaxV = int16_t(m);
    }
    int32_t pixelBottom = active.top + LCStoQD(window, s->drawingHeight);
    if (pixelBottom >= content.bottom) {
      active.bottom = content.bottom;
      // Pulls the origin back when the view runs past the drawing's end. In a generic window with
      // a drawing 2000 high, a view of 600 and an origin of 1500, the view would end at 2100, so
      // the origin becomes 1400.
      if (visibleBottom > s->drawingHeight) {
        originV = maxOriginV;
        changed = true;
      }
      // The maximum goes first, because a control limits a new value to its current range; the
      // other way round, a value above the old maximum would be cut.
      ctl::SetControlMaximum(bar, m);
      ctl::SetControlValue(bar, BarValue(m, originV, maxOriginV));
    } else {
      // The whole drawing fits, so the origin returns to 0 if the view runs past its end. A
      // maximum of 0 leaves the bar nothing to scroll, and the active rectangle ends where the
      // drawing does, which leaves DrawContent the rest to paint grey.
      if (visibleBottom > s->drawingHeight && originV != 0) {
        originV = 0;
        changed = true;
      }
      ctl::SetControlMaximum(bar, 0);
      active.bottom = int16_t(pixelBottom);
    }
  }
  if (doHorizontal) {
    ControlRef bar = FindAControl(window, kHorizontalBar);
    if (!bar) return 0;
    int32_t m = s->scrollMaxH;
    int32_t pixelRight = active.left + LCStoQD(window, s->drawingWidth);
    // The same cases as for the vertical bar, except that the maximum is always the stored
    // scrollMaxH; columns are not counted.
    if (pixelRight >= content.right) {
      active.right = content.right;
      if (visibleRight > s->drawingWidth) {
        originH = maxOriginH;
        changed = true;
      }
      ctl::SetControlMaximum(bar, m);
      ctl::SetControlValue(bar, BarValue(m, originH, maxOriginH));
    } else {
      if (visibleRight > s->drawingWidth && originH != 0) {
        originH = 0;
        changed = true;
      }
      ctl::SetControlMaximum(bar, 0);
      active.right = int16_t(pixelRight);
    }
  }
  s = WindowStatePtr(window);
  s->originV = originV - offsetV;
  s->originH = originH - offsetH;
  s->activeRect = active;
  return changed ? 1 : 0;
}

// Called by the control while an arrow or page part is held. Each call turns the part into a
// direction for the bar's axis and sends a full kMsgScroll, so the content follows while the
// button is down.
void MyScrollWindProc(ControlRef control, int16_t part) {
  bool vertical = ctl::GetControlReference(control) == kVerticalBar;
  switch (part) {
    case ctl::kUpButtonPart: localScroll.direction = vertical ? kScrollLineUp : kScrollLineLeft; break;
    case ctl::kDownButtonPart: localScroll.direction = vertical ? kScrollLineDown : kScrollLineRight; break;
    case ctl::kPageUpPart: localScroll.direction = vertical ? kScrollPageUp : kScrollPageLeft; break;
    case ctl::kPageDownPart: localScroll.direction = vertical ? kScrollPageDown : kScrollPageRight; break;
    default: break;
  }
  localScroll.control = control;
  SendWindowMessage(localScroll.window, kMsgScroll, reinterpret_cast<intptr_t>(&localScroll));
}

void CalcMaxOrigin(WindowRef) {}

// Messages not listed go to WindClass. The handlers for kMsgNew and kMsgClick call WindClass
// themselves, so those two are not passed on again here. For kMsgNew the object is not used; the
// window comes from the parameter record once WindClass has made it.
int32_t ScrollWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewScrollWindow(reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgDraw: return DrawContent(w);
    case kMsgDrawControls: return DrawControls(w);
    case kMsgClick: return Click(w, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgSizeStructure: return SizeStructure(w);
    case kMsgInvalidateControls: {
      Rect r = gfx::GetPortBounds(win::GetWindowPort(w));
      win::InvalWindowRect(w, Rect{r.top, int16_t(r.right - kBarStrip), r.bottom, r.right});
      win::InvalWindowRect(w, Rect{int16_t(r.bottom - kBarStrip), r.left, r.bottom, r.right});
      return 1;
    }
    case kMsgScroll: return Scroll(w, reinterpret_cast<WindowScrollParams*>(parameter));
    case kMsgSetScroll:
      // The content is redrawn only when clamping moved the origin; otherwise the pixels already
      // shown still match it.
      if (SetAScrollBar(w, 1, 1))
        if (WStateData* s = WindowStatePtr(w)) win::InvalWindowRect(w, s->contentRect);
      return 1;
    case kMsgNoSelectClick: return NoSelectClick(w, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgGetMouse: return GetMouse(w, reinterpret_cast<GetMouseParams*>(parameter));
    case kMsgScrollAreaClick: {
      auto* click = reinterpret_cast<WindowClickParams*>(parameter);
      Rect r = gfx::GetPortBounds(win::GetWindowPort(w));
      // The point is already local, as Click converted it. Only the lowest 16 pixel rows count as
      // page buttons: in a port 400 high, v from 384 on.
      if (click && click->where.v >= r.bottom - kBarThickness &&
          HasWindowKit(&WindowKitServices::clickScrollButtons)) {
        CallWindowKit(&WindowKitServices::clickScrollButtons, w, click->where);
        return 1;
      }
      return 0;
    }
    case kMsgScrollAreaDraw: {
      WStateData* s = WindowStatePtr(w);
      if (s && s->scrollAreaH) CallWindowKit(&WindowKitServices::drawScrollButtons, w);
      return 1;
    }
    default: return WindClass(message, object, parameter);
  }
}
