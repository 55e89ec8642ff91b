// Window order, visibility, activation and update regions.
//
// Every change of order, visibility or geometry ends in WindowsChanged: it
// walks the windows front to back, gives each the part of its content that no
// window in front covers as its visible region, adds what became visible to
// its update region, and then moves activation to the frontmost visible
// window outside the floating layers.
#include <algorithm>

#include "platform/graphics/region.h"
#include "platform/windows/window_internal.h"

namespace win {

namespace {

// The window that activation last moved to, or 0. WindowsChanged compares against it to decide
// whether activation events are due.
WindowRef gActive = 0;
// Set while WindowsChanged runs. A nested call then only sets gAgain, and the outer call makes
// another pass.
bool gRecomputing = false;
bool gAgain = false;

void RemoveFromOrder(WindowRef w) {
  auto& order = Order();
  order.erase(std::remove(order.begin(), order.end(), w), order.end());
}

// The list runs from the highest layer down, so skipping the higher layers lands in front of the
// window's peers. The window must not be in the list already, or it would appear twice;
// BringToFront removes it first.
void InsertAtFrontOfLayer(WindowRef w, int layer) {
  auto& order = Order();
  auto it = order.begin();
  while (it != order.end() && LayerOf(Get(*it)->cls) > layer) ++it;
  order.insert(it, w);
}

// Content coordinates of a rectangle or region given in port (local) coordinates.
Point PortOrigin(const WindowRec& r) { return gfx::GetPortOrigin(r.port); }

// Shifts a copy, because callers pass the record's own visRgn, which must stay in content
// coordinates.
void SetPortVisible(const WindowRec& r, RgnHandle contentVis) {
  Point o = PortOrigin(r);
  const gfx::OwnedRgn local = gfx::NewOwnedRgn();
  gfx::CopyRgn(contentVis, local.Get());
  gfx::OffsetRgn(local.Get(), o.h, o.v);
  gfx::SetPortVisibleRegion(r.port, local.Get());
}

void RecomputeVisibility() {
  const gfx::OwnedRgn ownedCovered = gfx::NewOwnedRgn(), ownedVis = gfx::NewOwnedRgn(), ownedShape = gfx::NewOwnedRgn();
  const RgnHandle covered = ownedCovered.Get(), vis = ownedVis.Get(), shape = ownedShape.Get();
  // Front to back matters: covered holds the structures of the visible windows already passed,
  // which are the ones that can hide this one.
  for (WindowRef w : Order()) {
    WindowRec* r = Get(w);
    gfx::SetEmptyRgn(vis);
    if (r->visible) {
      ContentRegion(w, *r, vis);
      gfx::DiffRgn(vis, covered, vis);
      // Content coordinates make the comparison with the old visRgn independent of position, so a
      // window that moves without being covered differently gains no damage.
      gfx::OffsetRgn(vis, -r->content.left, -r->content.top);
      const gfx::OwnedRgn exposed = gfx::NewOwnedRgn();
      gfx::DiffRgn(vis, r->visRgn, exposed.Get());
      gfx::UnionRgn(r->update, exposed.Get(), r->update);
      // Added after the window's own content is done, or the window would cover itself. The whole
      // structure counts, so title bars hide what is behind them too.
      StructureRegion(w, *r, shape);
      gfx::UnionRgn(covered, shape, covered);
    }
    // A hidden window stores an empty region here, so when it is shown again its whole visible
    // content counts as newly exposed.
    gfx::CopyRgn(vis, r->visRgn);
    // During an update the port keeps the narrower clip set by BeginUpdate; EndUpdate installs the
    // latest visRgn.
    if (!r->inUpdate) SetPortVisible(*r, r->visRgn);
  }
}

// Modal and alert windows are not in a floating layer, so a visible one is chosen ahead of the
// documents.
WindowRef ComputeActive() {
  for (WindowRef w : Order()) {
    WindowRec* r = Get(w);
    if (r->visible && !IsFloatingLayer(r->cls)) return w;
  }
  return 0;
}

}  // namespace

void SendWindowEvent(WindowRef w, uint32_t kind) {
  WindowRec* r = Get(w);
  if (!r) return;
  ev::EventRef e = nullptr;
  ev::CreateEvent(ev::kClassWindow, kind, 0, &e);
  ev::SetParamUInt32(e, ev::kParamDirectObject, ev::kTypeWindowRef, w);
  ev::SendEventToTarget(e, r->target);
  ev::ReleaseEvent(e);
}

void WindowsChanged() {
  if (gRecomputing) {
    gAgain = true;  // a handler changed windows while we were sending events
    return;
  }
  gRecomputing = true;
  // Repeats until a pass finishes without a handler having changed windows, so the final state
  // reflects the handlers' changes as well.
  do {
    gAgain = false;
    RecomputeVisibility();
    for (WindowRef w : Order()) {
      WindowRec* r = Get(w);
      // Toolbar and floating windows look active whenever they are visible, whichever window holds
      // activation.
      if (IsFloatingLayer(r->cls)) r->hilited = r->visible;
    }
    WindowRef now = ComputeActive();
    if (now != gActive) {
      WindowRef old = gActive;
      // gActive and both hilited flags are settled before either event goes out, so handlers
      // asking which window is active get the new answer. Deactivation is sent first.
      gActive = now;
      if (WindowRec* r = Get(old)) r->hilited = false;
      if (WindowRec* r = Get(now)) r->hilited = true;
      SendWindowEvent(old, ev::kWindowDeactivated);
      SendWindowEvent(now, ev::kWindowActivated);
    }
  } while (gAgain);
  gRecomputing = false;
}

// Leaves visibility and activation for the caller to bring up to date through WindowsChanged.
void ForgetWindow(WindowRef w) {
  RemoveFromOrder(w);
  if (gActive == w) gActive = 0;  // a disposed window gets no deactivate
}

// --- visibility and order -----------------------------------------------------

void ShowWindow(WindowRef w) { ShowHide(w, true); }
void HideWindow(WindowRef w) { ShowHide(w, false); }

void ShowHide(WindowRef w, bool show) {
  WindowRec* r = Get(w);
  if (!r || r->visible == show) return;
  r->visible = show;
  // Old damage is dropped because showing the window again marks its visible content for update
  // anyway.
  if (!show) gfx::SetEmptyRgn(r->update);
  WindowsChanged();
}

bool IsWindowVisible(WindowRef w) {
  WindowRec* r = Get(w);
  return r && r->visible;
}

void BringToFront(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r) return;
  RemoveFromOrder(w);
  // The window comes to the front of its own layer only; a document stays behind visible floating
  // windows.
  InsertAtFrontOfLayer(w, LayerOf(r->cls));
  WindowsChanged();
}

void SelectWindow(WindowRef w) { BringToFront(w); }

// Floating and toolbar windows count here, unlike in FrontNonFloatingWindow.
WindowRef FrontWindow() {
  for (WindowRef w : Order())
    if (Get(w)->visible) return w;
  return 0;
}

WindowRef FrontNonFloatingWindow() { return ComputeActive(); }

WindowRef GetNextWindow(WindowRef w) {
  auto& order = Order();
  // Passing 0 starts a walk at the front, and 0 comes back at the end or for an unlisted window.
  // Hidden windows are included.
  if (!w) return order.empty() ? 0 : order.front();
  auto it = std::find(order.begin(), order.end(), w);
  if (it == order.end() || ++it == order.end()) return 0;
  return *it;
}

WindowRef GetFrontWindowOfClass(WindowClass cls, bool mustBeVisible) {
  for (WindowRef w : Order()) {
    WindowRec* r = Get(w);
    if (r->cls == cls && (r->visible || !mustBeVisible)) return w;
  }
  return 0;
}

bool IsWindowActive(WindowRef w) {
  WindowRec* r = Get(w);
  return r && r->hilited;
}

WindowRef GetActiveWindow() { return gActive; }

WindowRef GetUserFocusWindow() {
  WindowRef modal = GetModalWindow();
  return modal ? modal : gActive;
}

// --- updates ----------------------------------------------------------------------

static void LocalToContent(const WindowRec& r, RgnHandle rgn) {
  // The reverse of the shift in SetPortVisible: callers give port coordinates, while the update
  // region is kept in content coordinates.
  Point o = PortOrigin(r);
  gfx::OffsetRgn(rgn, -o.h, -o.v);
}

void InvalWindowRgn(WindowRef w, RgnHandle rgn) {
  WindowRec* r = Get(w);
  if (!r || !gfx::IsRgn(rgn)) return;
  const gfx::OwnedRgn c = gfx::NewOwnedRgn();
  // Works on a copy so that the caller's region is left unshifted.
  gfx::CopyRgn(rgn, c.Get());
  LocalToContent(*r, c.Get());
  gfx::UnionRgn(r->update, c.Get(), r->update);
}

void InvalWindowRect(WindowRef w, const Rect& rect) {
  const gfx::OwnedRgn rgn = gfx::NewOwnedRgn();
  gfx::RectRgn(rgn.Get(), rect);
  InvalWindowRgn(w, rgn.Get());
}

void ValidWindowRgn(WindowRef w, RgnHandle rgn) {
  WindowRec* r = Get(w);
  if (!r || !gfx::IsRgn(rgn)) return;
  const gfx::OwnedRgn c = gfx::NewOwnedRgn();
  gfx::CopyRgn(rgn, c.Get());
  LocalToContent(*r, c.Get());
  gfx::DiffRgn(r->update, c.Get(), r->update);
}

void ValidWindowRect(WindowRef w, const Rect& rect) {
  const gfx::OwnedRgn rgn = gfx::NewOwnedRgn();
  gfx::RectRgn(rgn.Get(), rect);
  ValidWindowRgn(w, rgn.Get());
}

bool IsWindowUpdatePending(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r || !r->visible || r->inUpdate) return false;
  const gfx::OwnedRgn both = gfx::NewOwnedRgn();
  // Damage under other windows does not count as pending until it is uncovered.
  gfx::SectRgn(r->update, r->visRgn, both.Get());
  return !gfx::EmptyRgn(both.Get());
}

void BeginUpdate(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r || r->inUpdate) return;
  {
    const gfx::OwnedRgn part = gfx::NewOwnedRgn();
    // The drawing area must be worked out before the update region is emptied, since it is the
    // overlap of the two regions.
    gfx::SectRgn(r->visRgn, r->update, part.Get());
    SetPortVisible(*r, part.Get());
  }
  // This also drops damage that is still covered, but uncovering that part later adds it back as
  // newly exposed. Anything invalidated while drawing collects here for the next update.
  gfx::SetEmptyRgn(r->update);
  r->inUpdate = true;
}

void EndUpdate(WindowRef w) {
  WindowRec* r = Get(w);
  if (!r || !r->inUpdate) return;
  r->inUpdate = false;
  SetPortVisible(*r, r->visRgn);
}

}  // namespace win
