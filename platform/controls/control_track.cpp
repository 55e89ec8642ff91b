// Hit testing and tracking: which part of a control lies under a point, the
// frontmost control under a point, and the loop that follows the mouse while
// the button is held -- highlighting the pressed part, repeating arrows and
// page parts, dragging a scroll bar's thumb live -- and what a release does
// to check boxes, radio buttons, tabs and pop-up buttons. Also the idle time
// of controls.
#include <algorithm>
#include <cmath>

#include "platform/clock/clock.h"
#include "platform/controls/control_internal.h"
#include "platform/events/input.h"
#include "platform/windows/windows.h"

namespace ctl {
namespace {

PopupMenuProcs gMenuProcs{};
TrackingInput gInput{};

constexpr int kArrowSize = 16;   // scroll bar arrow boxes and the smallest thumb
constexpr int kSliderThumb = 10;  // the width of a slider's thumb
constexpr int kTabHeight = 24;

bool In(Point p, const Rect& r) { return gfx::PtInRect(p, r); }

int16_t TabAt(const ControlRec* r, Point p) {
  if (p.v < r->bounds.top || p.v >= r->bounds.top + kTabHeight) return kNoPart;
  LabelStyle s;
  double total = 0;
  std::vector<double> widths;
  for (const std::string& t : r->tabs) {
    widths.push_back(std::ceil(LabelWidth(t, s)) + 24);
    total += widths.back();
  }
  double left = std::floor((r->bounds.left + r->bounds.right - total) / 2);
  for (size_t i = 0; i < widths.size(); ++i) {
    if (p.h >= left && p.h < left + widths[i]) return i < r->tabsOff.size() && r->tabsOff[i] ? kNoPart : int16_t(i + 1);
    left += widths[i];
  }
  return kNoPart;
}

void CallAction(ControlRef c, ProcRef action, int16_t part) {
  if (auto* p = procs::Get<void(ControlRef, int16_t)>(action)) p(c, part);
}

bool Down() { return gInput.stillDown ? gInput.stillDown() : ev::StillDown(); }

// The mouse in the window's port coordinates: the window's own GetMouse with
// its port current; global for a window the server does not know.
Point Mouse(WindowRef w, Point) {
  if (gInput.mouse) return gInput.mouse(w);
  Point p{0, 0};
  if (!win::IsValidWindow(w)) {
    ev::GetGlobalMouse(&p);
    return p;
  }
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  win::GetMouse(&p);
  gfx::SetPort(saved);
  return p;
}

bool Repeats(ControlKind kind, int16_t part) {
  if (kind == kLittleArrows) return part == kUpButtonPart || part == kDownButtonPart;
  if (kind == kScrollBar) return part >= kUpButtonPart && part <= kPageDownPart;
  return false;
}

}  // namespace

void SetPopupMenuProcs(const PopupMenuProcs& procs) { gMenuProcs = procs; }
const PopupMenuProcs& PopupMenuProcsNow() { return gMenuProcs; }
void SetTrackingInput(const TrackingInput& input) { gInput = input; }

MenuRef MenuOfID(int16_t id) { return gMenuProcs.menuOfID ? gMenuProcs.menuOfID(id) : 0; }

std::string PopupItemText(const ControlRec* r) {
  if (!r->menu || !gMenuProcs.itemText || r->value < 1) return std::string();
  return gMenuProcs.itemText(r->menu, r->value);
}

ScrollGeometry GetScrollGeometry(const ControlRec* r) {
  ScrollGeometry g;
  const Rect& b = r->bounds;
  bool slider = r->kind == kSlider;
  // A slider taller than wide stands upright, its minimum at the bottom.
  g.vertical = slider ? (b.bottom - b.top) > (b.right - b.left) : (b.bottom - b.top) >= (b.right - b.left);
  int length = g.vertical ? b.bottom - b.top : b.right - b.left;
  int arrow = slider ? 0 : std::min(kArrowSize, length / 2);
  g.up = g.down = g.track = b;
  if (g.vertical) {
    g.up.bottom = int16_t(b.top + arrow);
    g.down.top = int16_t(b.bottom - arrow);
    g.track.top = g.up.bottom;
    g.track.bottom = g.down.top;
  } else {
    g.up.right = int16_t(b.left + arrow);
    g.down.left = int16_t(b.right - arrow);
    g.track.left = g.up.right;
    g.track.right = g.down.left;
  }
  g.thumb = Rect{0, 0, 0, 0};
  int trackLen = length - 2 * arrow;
  double span = double(r->maximum) - double(r->minimum);
  if (span <= 0 || trackLen < (slider ? kSliderThumb : kArrowSize)) return g;
  int thumbLen = slider ? kSliderThumb : kArrowSize;
  if (r->viewSize > 0 && !slider)
    thumbLen = std::max(kArrowSize, int(trackLen * (double(r->viewSize) / (span + r->viewSize))));
  thumbLen = std::min(thumbLen, trackLen);
  int pos = int(std::lround((trackLen - thumbLen) * ((double(r->value) - r->minimum) / span)));
  if (slider && g.vertical) pos = trackLen - thumbLen - pos;
  g.thumb = g.track;
  if (g.vertical) {
    g.thumb.top = int16_t(g.track.top + pos);
    g.thumb.bottom = int16_t(g.thumb.top + thumbLen);
  } else {
    g.thumb.left = int16_t(g.track.left + pos);
    g.thumb.right = int16_t(g.thumb.left + thumbLen);
  }
  return g;
}

int32_t ScrollValueAt(const ControlRec* r, int pos) {
  ScrollGeometry g = GetScrollGeometry(r);
  int trackLen = g.vertical ? g.track.bottom - g.track.top : g.track.right - g.track.left;
  int thumbLen = g.vertical ? g.thumb.bottom - g.thumb.top : g.thumb.right - g.thumb.left;
  int room = trackLen - thumbLen;
  if (room <= 0) return r->minimum;
  double frac = std::clamp(double(pos) / room, 0.0, 1.0);
  if (r->kind == kSlider && g.vertical) frac = 1 - frac;
  double span = double(r->maximum) - double(r->minimum);
  return int32_t(std::llround(r->minimum + frac * span));
}

void LittleArrowRects(const ControlRec* r, Rect* up, Rect* down) {
  *up = *down = r->bounds;
  up->bottom = down->top = int16_t((r->bounds.top + r->bounds.bottom) / 2);
}

int16_t StandardHitTest(ControlRef control, Point p) {
  ControlRec* r = Rec(control);
  if (!r || !IsControlVisible(control) || !IsControlActive(control)) return kNoPart;
  if (r->kind == kUserPane) {
    if (auto* hit = procs::Get<int16_t(ControlRef, Point)>(r->pane.hitTest)) return hit(control, p);
    return In(p, r->bounds) ? kUserPaneClickedPart : kNoPart;
  }
  if (!In(p, r->bounds)) return kNoPart;
  switch (r->kind) {
    case kPushButton:
    case kBevelButton: return kButtonPart;
    case kStaticText: return r->fontStyle.underline ? kButtonPart : kNoPart;
    case kCheckBox: return kCheckBoxPart;
    case kRadioButton: return kRadioButtonPart;
    case kPopupButton: return kMenuPart;
    case kEditText: return kEditTextPart;
    case kImageWell: return kImageWellPart;
    case kTabs: return TabAt(r, p);
    case kLittleArrows: {
      if (r->maximum <= r->minimum && r->action == 0) return kNoPart;
      Rect up, down;
      LittleArrowRects(r, &up, &down);
      return In(p, up) ? kUpButtonPart : kDownButtonPart;
    }
    case kScrollBar: {
      if (r->maximum <= r->minimum) return kNoPart;
      ScrollGeometry g = GetScrollGeometry(r);
      if (In(p, g.up)) return kUpButtonPart;
      if (In(p, g.down)) return kDownButtonPart;
      if (In(p, g.thumb)) return kIndicatorPart;
      bool before = g.vertical ? p.v < g.thumb.top : p.h < g.thumb.left;
      return before ? kPageUpPart : kPageDownPart;
    }
    case kSlider: {
      // Only the thumb is tracked; the rest of the slider takes no clicks.
      ScrollGeometry g = GetScrollGeometry(r);
      return r->maximum > r->minimum && In(p, g.thumb) ? kIndicatorPart : kNoPart;
    }
    default: return kNoPart;  // static text, group box, separator, progress, root, radio group
  }
}

// The topmost visible control under the point. A group box only frames the
// controls inside it, wherever a layout lists it: in the first pass
// (framesToo false) it is passed over, so that the controls it frames take
// their clicks; only a point on no other control finds it.
static bool FindIn(ControlRef c, Point p, bool framesToo, ControlRef* found) {
  ControlRec* r = Rec(c);
  if (!r || !r->visible) return false;
  for (auto it = r->children.rbegin(); it != r->children.rend(); ++it)
    if (FindIn(*it, p, framesToo, found)) return true;
  if (r->kind == kRootControl || (r->kind == kGroupBox && !framesToo) || !In(p, r->bounds)) return false;
  *found = c;
  return true;
}

int16_t FindControl(Point where, WindowRef window, ControlRef* outControl) {
  ControlRef found = 0;
  if (!FindIn(GetRootControl(window), where, false, &found)) FindIn(GetRootControl(window), where, true, &found);
  if (outControl) *outControl = found;
  return found ? TestControl(found, where) : kNoPart;
}

// An edit field: the caret follows the mouse, selecting, until release.
static int16_t TrackEditText(ControlRef control, Point start) {
  ControlRec* r = Rec(control);
  WindowRef w = r->window;
  EditPlaceCaret(r, start, false);
  Point last = start;
  while (Down()) {
    Point m = Mouse(w, last);
    if (m.h != last.h || m.v != last.v) {
      if (!(r = Rec(control))) return kNoPart;
      EditPlaceCaret(r, m, true);
      last = m;
    }
    clk::Delay(1);
  }
  return kEditTextPart;
}

// Pop-up buttons, and bevel buttons with a menu held past their delay, show
// the menu; a choice becomes the value.
static int16_t TrackMenuButton(ControlRef control, int16_t part) {
  ControlRec* r = Rec(control);
  WindowRef w = r->window;
  uint32_t until = clk::Ticks() + (r->kind == kBevelButton ? r->menuDelay : 0);
  HiliteControl(control, uint8_t(part));
  bool held = true;
  while (r->kind == kBevelButton && clk::Ticks() < until) {
    if (!Down()) {
      held = false;
      break;
    }
    clk::Delay(1);
  }
  if (!held) {
    // Released before the delay: a plain click of the button.
    HiliteControl(control, kHiliteNormal);
    return part;
  }
  // A bevel button's menu drops below it; a pop-up button's opens over its
  // button, right of the title, with the chosen item in its place.
  Point at = {r->bounds.bottom, r->bounds.left};
  if (r->kind == kPopupButton) at = Point{r->bounds.top, int16_t(r->bounds.left + r->titleWidth)};
  if (win::IsValidWindow(w)) at = win::LocalToGlobal(w, at);
  int32_t item = gMenuProcs.popUp(r->menu, at, r->value);
  if (!(r = Rec(control))) return kNoPart;
  HiliteControl(control, kHiliteNormal);
  if (item <= 0) return kNoPart;
  if (r->kind == kPopupButton) {
    SetControlMaximum(control, std::max(r->maximum, item));
    SetControlValue(control, item);
    return part;
  }
  r->menuChoice = item;
  return kMenuPart;
}

// Scroll bar thumb: with live tracking the value follows the mouse and the
// action sees every change; otherwise the value is taken on release.
static int16_t TrackThumb(ControlRef control, Point start, ProcRef action, int16_t part) {
  ControlRec* r = Rec(control);
  WindowRef w = r->window;
  ScrollGeometry g = GetScrollGeometry(r);
  int grab = g.vertical ? start.v - g.thumb.top : start.h - g.thumb.left;
  int origin = g.vertical ? g.track.top : g.track.left;
  bool live = r->liveTracking || r->kind == kSlider;
  HiliteControl(control, uint8_t(part));
  Point last = start;
  int32_t dragged = r->value;
  while (Down()) {
    Point m = Mouse(w, last);
    if (m.h != last.h || m.v != last.v) {
      last = m;
      dragged = ScrollValueAt(r, (g.vertical ? m.v : m.h) - grab - origin);
      if (live && dragged != r->value) {
        SetControlValue(control, dragged);
        CallAction(control, action, part);
        if (!(r = Rec(control))) return kNoPart;
      }
    }
    clk::Delay(1);
  }
  if (!live) SetControlValue(control, dragged);
  HiliteControl(control, kHiliteNormal);
  return part;
}

// Buttons, boxes, tabs, arrows and page parts: the part stays highlighted
// while the mouse is in it; arrows and page parts repeat. Released inside,
// a check box turns, a radio button and a tab are chosen.
static int16_t TrackPart(ControlRef control, Point start, ProcRef action, int16_t part) {
  ControlRec* r = Rec(control);
  WindowRef w = r->window;
  bool repeat = Repeats(r->kind, part);
  HiliteControl(control, uint8_t(part));
  double next = clk::UptimeSeconds() + kRepeatDelay;
  if (repeat) {
    CallAction(control, action, part);
    if (!(r = Rec(control))) return kNoPart;
  }
  bool inside = true;
  Point m = start;
  while (Down()) {
    m = Mouse(w, m);
    bool now = TestControl(control, m) == part;
    if (now != inside) {
      inside = now;
      HiliteControl(control, inside ? uint8_t(part) : kHiliteNormal);
    }
    if (repeat && inside && clk::UptimeSeconds() >= next) {
      CallAction(control, action, part);
      if (!(r = Rec(control))) return kNoPart;
      next += kRepeatInterval;
    } else if (!repeat && action) {
      CallAction(control, action, inside ? part : kNoPart);
      if (!(r = Rec(control))) return kNoPart;
    }
    clk::Delay(1);
  }
  if (!(r = Rec(control))) return kNoPart;
  HiliteControl(control, kHiliteNormal);
  if (!inside) return kNoPart;
  switch (r->kind) {
    case kCheckBox: SetControlValue(control, r->value == kCheckOn ? kCheckOff : kCheckOn); break;
    case kRadioButton: SetControlValue(control, 1); break;
    case kTabs: SetControlValue(control, part); break;
    default: break;
  }
  return part;
}

int16_t StandardTrack(ControlRef control, Point start, ProcRef action) {
  ControlRec* r = Rec(control);
  int16_t part = TestControl(control, start);
  if (!r || part == kNoPart) return kNoPart;
  if (action == 0) action = r->action;
  if (r->kind == kUserPane) {
    if (auto* t = procs::Get<int16_t(ControlRef, Point, ProcRef)>(r->pane.tracking)) return t(control, start, action);
  }
  if (r->kind == kEditText) return TrackEditText(control, start);
  bool menuButton = r->kind == kPopupButton || (r->kind == kBevelButton && r->menu);
  if (menuButton && gMenuProcs.popUp && r->menu) return TrackMenuButton(control, part);
  if ((r->kind == kScrollBar || r->kind == kSlider) && part == kIndicatorPart)
    return TrackThumb(control, start, action, part);
  return TrackPart(control, start, action, part);
}

int16_t StandardClick(ControlRef control, Point where, uint32_t modifiers, ProcRef action) {
  ControlRec* r = Rec(control);
  if (!r || TestControl(control, where) == kNoPart) return kNoPart;
  if (TakesFocus(r)) {
    WindowControls* ws = WindowState(r->window);
    if (ws && ws->focus != control)
      SetKeyboardFocus(r->window, control, r->kind == kUserPane ? kUserPaneClickedPart : kEditTextPart);
    if (!(r = Rec(control))) return kNoPart;
    if (r->kind == kEditText && (modifiers & 0x200)) {  // Shift extends the selection
      EditPlaceCaret(r, where, true);
      return kEditTextPart;
    }
  }
  return TrackControl(control, where, action);
}

void StandardIdle(ControlRef c) {
  ControlRec* r = Rec(c);
  WindowControls* ws = r ? WindowState(r->window) : nullptr;
  if (!ws || !IsControlVisible(c)) return;
  if (r->kind == kProgressBar && r->indeterminate) {
    r->phase = (r->phase + 1) % 16;
    Redraw(r);
  } else if (r->kind == kEditText && ws->focus == c && r->edit.selStart == r->edit.selEnd) {
    // The caret shows and hides for a caret time each.
    double now = clk::UptimeSeconds();
    if (now - r->edit.lastBlink >= ev::GetCaretTime() / 60.0) {
      r->edit.caretOn = !r->edit.caretOn;
      r->edit.lastBlink = now;
      Redraw(r);
    }
  } else if (r->kind == kUserPane) {
    if (auto* p = procs::Get<void(ControlRef)>(r->pane.idle)) p(c);
  }
}

}  // namespace ctl
