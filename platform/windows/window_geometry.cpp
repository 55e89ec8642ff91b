// Window geometry: the frame and its parts, bounds, moving, sizing, zooming,
// collapsing, keeping on screen, hit testing and coordinate conversion.
//
// The frame of a standard window is a title bar above the content. Its boxes
// sit at the title bar's left, 4 pixels from its top, each (title bar height
// - 8) pixels square and 6 apart: close, collapse, zoom. A resizable window's
// grow box is the 15 x 15 corner at the content's bottom right. A window
// with a toolbar band has it between the title bar and the content.
#include <algorithm>

#include "platform/events/input.h"
#include "platform/graphics/region.h"
#include "platform/windows/screens.h"
#include "platform/windows/window_internal.h"

namespace win {

namespace {

// A height of 0 means no title bar: TitleBar then comes out empty and Box returns no box. Custom
// windows get 0 because their definition procedure supplies the frame.
int16_t TitleBarHeightOf(const WindowRec& r) {
  if (r.def || (r.attributes & kAttrNoTitleBar)) return 0;
  switch (r.cls) {
    case kDocumentWindowClass:
    case kMovableModalWindowClass:
    case kMovableAlertWindowClass:
      return 22;
    case kFloatingWindowClass:
    case kUtilityWindowClass:
      return 16;
    default:
      return 0;
  }
}

Rect MakeRect(int top, int left, int bottom, int right) {
  return Rect{int16_t(top), int16_t(left), int16_t(bottom), int16_t(right)};
}

// Title bar and band together: what lies above the content.
int FrameTopOf(const WindowRec& r) { return TitleBarHeightOf(r) + BandHeightOf(r); }

// The band's height comes off first, so the bar sits above the band. With content.top 100, a
// 30-pixel band and a 22-pixel bar, the bar spans 48 to 70 and the band 70 to 100.
Rect TitleBar(const WindowRec& r) {
  int t = TitleBarHeightOf(r), top = r.content.top - BandHeightOf(r);
  return MakeRect(top - t, r.content.left, top, r.content.right);
}

// Box slot 0 close, 1 collapse, 2 zoom; empty when the window lacks it.
Rect Box(const WindowRec& r, int slot, uint32_t attribute) {
  // Slots are fixed, so a window without a collapse box still has its zoom box in slot 2. A
  // 22-pixel bar gives 14-pixel boxes at 8, 28 and 48 from the content's left; a 16-pixel bar
  // gives 8-pixel boxes at 8, 22 and 36.
  int t = TitleBarHeightOf(r);
  if (t == 0 || !(r.attributes & attribute)) return Rect{0, 0, 0, 0};
  int size = t - 8, left = r.content.left + 8 + slot * (size + 6), top = r.content.top - BandHeightOf(r) - t + 4;
  return MakeRect(top, left, top + size, left + size);
}

Rect GrowBox(const WindowRec& r) {
  if (r.def || !(r.attributes & kAttrResizable) || r.collapsed) return Rect{0, 0, 0, 0};
  return MakeRect(r.content.bottom - 15, r.content.right - 15, r.content.bottom, r.content.right);
}

// The bottom and right edges are outside, so an empty rectangle contains no point. Box and GrowBox
// rely on this when they return zeros for a part the window lacks.
bool In(const Rect& r, Point p) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

// Requires a non-null r.def. The region is emptied before the call, so a definition that writes
// nothing leaves it empty; false means the definition did not return 0.
bool DefRegion(WindowRef w, const WindowRec& r, uint16_t code, RgnHandle out) {
  WindowDefRegion req{out, code};
  gfx::SetEmptyRgn(out);
  return r.def(0, w, kWDefGetRegion, reinterpret_cast<intptr_t>(&req)) == 0;
}

Rect Offset(Rect r, int dh, int dv) {
  return MakeRect(r.top + dv, r.left + dh, r.bottom + dv, r.right + dh);
}

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// The caller owns the returned event and must release it after sending. The same starting
// rectangle fills both the original and the previous bounds.
ev::EventRef BoundsEvent(uint32_t kind, WindowRef w, uint32_t attributes, const Rect& original, const Rect& current) {
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassWindow, kind, 0, &e);
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  ev::SetParamUInt32(e, ev::kParamAttributes, ev::kTypeUInt32, attributes);
  ev::SetEventParameter(e, ev::kParamOriginalBounds, ev::kTypeRect, sizeof original, &original);
  ev::SetEventParameter(e, ev::kParamPreviousBounds, ev::kTypeRect, sizeof original, &original);
  ev::SetEventParameter(e, ev::kParamCurrentBounds, ev::kTypeRect, sizeof current, &current);
  return e;
}

}  // namespace

// The band is looked up afresh, so a reference to a band window that has since been disposed of
// counts as height 0.
int16_t BandHeightOf(const WindowRec& r) {
  WindowRec* band = r.band ? Get(r.band) : nullptr;
  return band ? int16_t(band->content.bottom - band->content.top) : 0;
}

Rect BandBounds(const WindowRec& r) {
  return MakeRect(r.content.top - BandHeightOf(r), r.content.left, r.content.top, r.content.right);
}

int16_t GetTitleBarHeight(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? TitleBarHeightOf(*r) : 0;
}

// Collapsing cuts the structure off at the content's top without touching r.content, so expanding
// needs no saved size. Content from 100 to 400 under a 22-pixel bar gives 78 to 400, or 78 to 100
// when collapsed.
Rect StructureBounds(const WindowRec& r) {
  Rect s = r.content;
  s.top = int16_t(s.top - FrameTopOf(r));
  if (r.collapsed) s.bottom = r.content.top;
  return s;
}

void StructureRegion(WindowRef w, const WindowRec& r, RgnHandle out) {
  // When the definition declines the request, the plain rectangle stands in for its shape.
  if (r.def && DefRegion(w, r, kStructureRgn, out)) return;
  gfx::RectRgn(out, StructureBounds(r));
}

void ContentRegion(WindowRef w, const WindowRec& r, RgnHandle out) {
  // Tested before the definition is asked, so a collapsed custom window has no content region
  // either.
  if (r.collapsed) {
    gfx::SetEmptyRgn(out);
    return;
  }
  if (r.def && DefRegion(w, r, kContentRgn, out)) return;
  gfx::RectRgn(out, r.content);
}

void ApplyContentBounds(WindowRef w, Rect content, uint32_t changeAttributes) {
  WindowRec* r = Get(w);
  if (!r) return;
  Rect original = r->content;
  // Unchanged bounds end here with no events. This also makes the repeated placing of a band that
  // already sits in its place harmless.
  if (SameRect(original, content)) return;
  bool sized = content.right - content.left != original.right - original.left ||
               content.bottom - content.top != original.bottom - original.top;
  bool moved = content.top != original.top || content.left != original.left;
  uint32_t attributes = changeAttributes | (sized ? uint32_t(kBoundsChangeSizeChanged) : 0u) |
                        (moved ? uint32_t(kBoundsChangeOriginChanged) : 0u);

  // The changing event's handlers may adjust the bounds in the event.
  ev::EventRef changing = BoundsEvent(ev::kWindowBoundsChanging, w, attributes, original, content);
  ev::SendEventToTarget(changing, r->target);
  ev::GetEventParameter(changing, ev::kParamCurrentBounds, ev::kTypeRect, nullptr, sizeof content, nullptr,
                        &content);
  ev::ReleaseEvent(changing);
  // The handlers run arbitrary code and may have disposed of the window, so the record is looked
  // up again. If they left an inverted rectangle, the whole change is dropped: nothing is stored
  // and no changed event follows.
  r = Get(w);
  if (!r || content.right < content.left || content.bottom < content.top) return;
  r->content = content;
  // The content may be empty, but the port is kept at least 1 by 1, as it is when a window is
  // made.
  gfx::SetPortSize(r->port, std::max(1, content.right - content.left), std::max(1, content.bottom - content.top));
  // The band follows its window: BandBounds is worked out from the content just stored, so the
  // band keeps its height and takes the new width. The nested call sends the band's own events,
  // after which this window must be looked up again.
  if (r->band && Get(r->band)) {
    WindowRef band = r->band;
    ApplyContentBounds(band, BandBounds(*r), changeAttributes);
    r = Get(w);
    if (!r) return;
  }
  WindowsChanged();
  r = Get(w);
  if (!r) return;
  // Sent once the record and port hold the new bounds. It carries the final rectangle, including
  // what the changing event's handlers altered.
  ev::EventRef changed = BoundsEvent(ev::kWindowBoundsChanged, w, attributes, original, content);
  ev::SendEventToTarget(changed, r->target);
  ev::ReleaseEvent(changed);
}

OSStatus GetWindowBounds(WindowRef w, uint16_t regionCode, Rect* out) {
  WindowRec* r = Get(w);
  if (!r || !out) return ev::kParamErr;
  const gfx::OwnedRgn rgn = gfx::NewOwnedRgn();
  OSStatus result = GetWindowRegion(w, regionCode, rgn.Get());
  *out = gfx::GetRegionBounds(rgn.Get());
  // For a collapsed standard window the content region is empty, yet this reports the stored
  // content rectangle. Custom windows keep the bounding box of the region their definition gave.
  if (result == ev::kNoErr && (regionCode == kStructureRgn || regionCode == kContentRgn) && !r->def)
    *out = regionCode == kStructureRgn ? StructureBounds(*r) : r->content;  // exact even when empty
  return result;
}

// The caller supplies an existing region, which is overwritten with global coordinates. An unknown
// code empties it and returns an error.
OSStatus GetWindowRegion(WindowRef w, uint16_t regionCode, RgnHandle out) {
  WindowRec* r = Get(w);
  if (!r || !gfx::IsRgn(out)) return ev::kParamErr;
  switch (regionCode) {
    case kStructureRgn:
      StructureRegion(w, *r, out);
      return ev::kNoErr;
    case kContentRgn:
      ContentRegion(w, *r, out);
      return ev::kNoErr;
    case kUpdateRgn:
      // The update region is kept relative to the content's top left, so it is shifted to global
      // here. With the content at left 50, a damaged strip from 0 to 10 becomes 50 to 60.
      gfx::CopyRgn(r->update, out);
      gfx::OffsetRgn(out, r->content.left, r->content.top);
      return ev::kNoErr;
    case kDragRgn:
      if (r->def) {
        DefRegion(w, *r, kDragRgn, out);
      } else {
        gfx::RectRgn(out, TitleBar(*r));
      }
      return ev::kNoErr;
    case kTitleBarRgn:
    case kTitleTextRgn:
      gfx::RectRgn(out, r->def ? Rect{0, 0, 0, 0} : TitleBar(*r));
      return ev::kNoErr;
    case kCloseBoxRgn:
      gfx::RectRgn(out, Box(*r, 0, kAttrCloseBox));
      return ev::kNoErr;
    case kCollapseBoxRgn:
      gfx::RectRgn(out, Box(*r, 1, kAttrCollapseBox));
      return ev::kNoErr;
    case kZoomBoxRgn:
      gfx::RectRgn(out, Box(*r, 2, kAttrFullZoom));
      return ev::kNoErr;
    case kGrowRgn:
      gfx::RectRgn(out, GrowBox(*r));
      return ev::kNoErr;
  }
  gfx::SetEmptyRgn(out);
  return ev::kParamErr;
}

// The rectangle is in global coordinates, so its top left is the window's position and not 0, 0.
Rect GetWindowPortBounds(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->content : Rect{0, 0, 0, 0};
}

OSStatus SetWindowBounds(WindowRef w, uint16_t regionCode, const Rect& bounds) {
  WindowRec* r = Get(w);
  if (!r || bounds.right < bounds.left || bounds.bottom < bounds.top) return ev::kParamErr;
  // For structure bounds only the top differs from the content: a structure top of 50 with a
  // 22-pixel bar and no band puts the content's top at 72.
  Rect content = bounds;
  if (regionCode == kStructureRgn)
    content.top = int16_t(content.top + FrameTopOf(*r));
  else if (regionCode != kContentRgn)
    return ev::kParamErr;
  // A structure shorter than the frame would invert the content, so it becomes empty at the
  // requested bottom edge instead.
  if (content.top > content.bottom) content.top = content.bottom;
  ApplyContentBounds(w, content, 0);
  return ev::kNoErr;
}

// h and v place the content's top left, so the title bar ends up above v.
void MoveWindow(WindowRef w, int h, int v, bool front) {
  WindowRec* r = Get(w);
  if (!r) return;
  ApplyContentBounds(w, Offset(r->content, h - r->content.left, v - r->content.top), 0);
  if (front) SelectWindow(w);
}

// The top left stays put. Zero sizes are accepted, negative ones ignored, and the last argument
// has no effect.
void SizeWindow(WindowRef w, int width, int height, bool) {
  WindowRec* r = Get(w);
  if (!r || width < 0 || height < 0) return;
  Rect c = r->content;
  ApplyContentBounds(w, MakeRect(c.top, c.left, c.top + height, c.left + width), 0);
}

void SetWindowStandardState(WindowRef w, const Rect& contentBounds) {
  if (WindowRec* r = Get(w)) {
    r->standardState = contentBounds;
    // From now on GetWindowStandardState returns the stored rectangle instead of working one out
    // from the screen.
    r->hasStandardState = true;
  }
}

Rect GetWindowStandardState(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r) return Rect{0, 0, 0, 0};
  if (r->hasStandardState) return r->standardState;
  // The default is worked out on each call, so it follows the window to another screen. Its top is
  // lowered by the frame so that the title bar and band fit inside the available area too.
  Rect a = GetAvailableWindowPositioningBounds(GetScreenForRect(StructureBounds(*r)));
  a.top = int16_t(a.top + FrameTopOf(*r));
  return a;
}

void SetWindowUserState(WindowRef w, const Rect& contentBounds) {
  if (WindowRec* r = Get(w)) r->userState = contentBounds;
}

Rect GetWindowUserState(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? r->userState : Rect{0, 0, 0, 0};
}

// The four edges must match exactly, so a window whose bounds a handler adjusted during the zoom
// does not count as being in the standard state.
bool IsWindowInStandardState(WindowRef w) {
  WindowRec* r = Get(w);
  return r && SameRect(r->content, GetWindowStandardState(w));
}

void ZoomWindow(WindowRef w, int16_t part, bool front) {
  WindowRec* r = Get(w);
  if (!r) return;
  if (part == kInZoomOut) {
    // Saving is skipped when the window is already zoomed out; otherwise a second zoom out would
    // replace the user's bounds with the standard ones and leave nothing to zoom back to.
    if (!IsWindowInStandardState(w)) r->userState = r->content;
    ApplyContentBounds(w, GetWindowStandardState(w), kBoundsChangeZoom);
  } else if (part == kInZoomIn) {
    Rect user = r->userState;
    // The user state starts as an empty rectangle, so zooming in before one has been saved or set
    // leaves the bounds alone.
    if (user.right > user.left && user.bottom > user.top) ApplyContentBounds(w, user, kBoundsChangeZoom);
  }
  if (front) SelectWindow(w);
}

void CollapseWindow(WindowRef w, bool collapse) {
  WindowRec* r = Get(w);
  if (!r || r->collapsed == collapse) return;
  // The content bounds stay as they are and no bounds events go out. StructureBounds and
  // ContentRegion read this flag when WindowsChanged recomputes visibility.
  r->collapsed = collapse;
  WindowsChanged();
}

bool IsWindowCollapsed(WindowRef w) {
  WindowRec* r = Get(w);
  return r && r->collapsed;
}

ScreenRef GetWindowGreatestAreaScreen(WindowRef w) {
  WindowRec* r = Get(w);
  return r ? GetScreenForRect(StructureBounds(*r)) : GetMainScreen();
}

void ConstrainWindowToScreen(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r) return;
  Rect s;
  GetWindowBounds(w, kStructureRgn, &s);
  Rect a = GetAvailableWindowPositioningBounds(GetScreenForRect(s));
  int dh = 0, dv = 0;
  // The left and top tests come second so that they win when both sides overflow. In an area from
  // 0 to 800, a window from 700 to 900 gets dh -100; one from -50 to 950 first gets -150, then 50,
  // and so starts at 0.
  if (s.right > a.right) dh = a.right - s.right;
  if (s.left + dh < a.left) dh = a.left - s.left;
  if (s.bottom > a.bottom) dv = a.bottom - s.bottom;
  if (s.top + dv < a.top) dv = a.top - s.top;
  // A window larger than the area keeps its top-left there and loses what
  // lies past the area's right and bottom edges.
  Rect content = Offset(r->content, dh, dv);
  // The excess is taken from the right and bottom, leaving at least one pixel of content. The
  // 1000-wide window in the 800-wide area loses 200 and ends at 800.
  int overH = (s.right - s.left) - (a.right - a.left), overV = (s.bottom - s.top) - (a.bottom - a.top);
  if (overH > 0) content.right = int16_t(std::max(content.left + 1, content.right - overH));
  if (overV > 0) content.bottom = int16_t(std::max(content.top + 1, content.bottom - overV));
  if (dh || dv || overH > 0 || overV > 0) ApplyContentBounds(w, content, 0);
}

int16_t FindWindow(Point p, WindowRef* outWindow) {
  if (outWindow) *outWindow = 0;
  Rect main = GetScreenBounds(GetMainScreen());
  if (p.v >= main.top && p.v < main.top + GetMBarHeight() && p.h >= main.left && p.h < main.right)
    return kInMenuBar;
  for (WindowRef w : Order()) {
    WindowRec* r = Get(w);
    if (!r->visible) continue;
    int16_t part = kInDesk;
    if (r->def) {
      // The point travels as one number, v in the high 16 bits and h in the low: v 2 and h 3 give
      // 0x20003. Going through uint16_t keeps a negative h from spilling into v's bits.
      intptr_t packed = intptr_t(uint16_t(p.h)) | (intptr_t(uint16_t(p.v)) << 16);
      int32_t hit = r->def(0, w, kWDefHit, packed);
      // A definition's other answers count as a miss, and the search goes on to the windows
      // behind.
      part = hit == kWDefInContent ? kInContent : hit == kWDefInDrag ? kInDrag : kInDesk;
      if (r->collapsed && part == kInContent) part = kInDesk;
    } else if (In(StructureBounds(*r), p)) {
      // The boxes lie inside the title bar and the grow box inside the content, so the smaller
      // parts must be tested before the larger ones.
      if (In(Box(*r, 0, kAttrCloseBox), p))
        part = kInGoAway;
      else if (In(Box(*r, 1, kAttrCollapseBox), p))
        part = kInCollapseBox;
      else if (In(Box(*r, 2, kAttrFullZoom), p))
        part = IsWindowInStandardState(w) ? kInZoomIn : kInZoomOut;
      else if (In(TitleBar(*r), p))
        part = kInDrag;
      else if (In(BandBounds(*r), p))
        part = kInToolbar;
      else if (In(GrowBox(*r), p))
        part = kInGrow;
      else
        part = kInContent;
    }
    if (part != kInDesk) {
      if (outWindow) *outWindow = w;
      return part;
    }
  }
  return kInDesk;
}

void SetWindowToolbarBand(WindowRef w, WindowRef band) {
  WindowRec* r = Get(w);
  if (!r || band == w || (band && !Get(band))) return;
  // Taken before the band changes, because the frame's height depends on it. The structure's top
  // and the content's height are kept: with a structure top of 78 and a 22-pixel bar, adding a
  // 30-pixel band moves the content's top from 100 to 130.
  Rect structure = StructureBounds(*r);
  int height = r->content.bottom - r->content.top;
  r->band = band;
  int top = structure.top + FrameTopOf(*r);
  // The band goes into its slot first. Moving the window then finds the band already in place, so
  // it is not moved twice.
  if (band) ApplyContentBounds(band, MakeRect(top - BandHeightOf(*r), r->content.left, top, r->content.right), 0);
  r = Get(w);
  if (!r) return;
  if (top != r->content.top) ApplyContentBounds(w, MakeRect(top, r->content.left, top + height, r->content.right), 0);
  WindowsChanged();
}

WindowRef GetWindowToolbarBand(WindowRef w) {
  WindowRec* r = Get(w);
  return r && r->band && Get(r->band) ? r->band : 0;
}

Point LocalToGlobal(WindowRef w, Point local) {
  WindowRec* r = Get(w);
  if (!r) return local;
  // The port's origin is the local coordinate of the content's top left. With origin v 10 and
  // content top 100, local v 15 becomes global 105; GlobalToLocal reverses this.
  Point o = gfx::GetPortOrigin(r->port);
  return Point{int16_t(local.v - o.v + r->content.top), int16_t(local.h - o.h + r->content.left)};
}

Point GlobalToLocal(WindowRef w, Point global) {
  WindowRec* r = Get(w);
  if (!r) return global;
  Point o = gfx::GetPortOrigin(r->port);
  return Point{int16_t(global.v - r->content.top + o.v), int16_t(global.h - r->content.left + o.h)};
}

void GetMouse(Point* out) {
  if (!out) return;
  ev::GetGlobalMouse(out);
  // The point is made local to the window that owns the current port. If no window owns it, the
  // point stays global.
  WindowRef w = GetWindowFromPort(gfx::GetPort());
  if (w) *out = GlobalToLocal(w, *out);
}

}  // namespace win
