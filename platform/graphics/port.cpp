// The port table, the current port and the port's state setters. See port.h.
#include "platform/graphics/port.h"

#include <cairo.h>

#include <algorithm>

#include "platform/graphics/pointer_ref_table.h"
#include "platform/graphics/port_clip.h"
#include "platform/graphics/port_internal.h"

namespace gfx {

namespace {

// Keeps the table of drawing ports, the current port, and the code that holds each port's Cairo
// context in step with its record. Callers hold 32-bit references, which are looked up in the
// table at each use, so one whose port is gone finds nothing. Setters change just the record:
// origin, clip and visible region reach Cairo when ApplyClip next compares them with the state
// last applied. Code that swaps the surface or the context therefore has to reset the applied
// origin. A window's image is made on first use, so surface and context are reached through
// PortSurface and PortContext.
PointerRefTable<PortObj>& Table() {
  static auto* table = new PointerRefTable<PortObj>(0x22);
  return *table;
}

Port gCurrent = nullptr;

const Rect kWideOpen = {-32767, -32767, 32767, 32767};

// Fills in a new port's record and sizes. Rect is ordered top, left, bottom, right, so 640 x 480
// gives {0, 0, 480, 640}. The applied regions start as empty regions, not null, because ApplyClip
// compares and destroys them without a check.
void InitRecord(PortObj* p, int width, int height, int depth) {
  PortRec& r = p->rec;
  r = PortRec{};
  r.portRect = Rect{0, 0, int16_t(height), int16_t(width)};
  r.clipRgn = NewRgn();
  RectRgn(r.clipRgn, kWideOpen);
  r.visRgn = NewRgn();
  SetRectRgn(r.visRgn, 0, 0, width, height);
  r.depth = int16_t(depth);
  r.pnSize = Point{1, 1};
  r.pnMode = patCopy;
  r.pnPat = kBlackPat;
  r.bkPat = kWhitePat;
  r.fillPat = kBlackPat;
  r.rgbFgColor = RGBColor{0, 0, 0};
  r.rgbBkColor = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
  r.txMode = srcOr;
  p->width = width;
  p->height = height;
  p->appliedClip = cairo_region_create();
  p->appliedVis = cairo_region_create();
  p->appliedOrigin = Point{-32768, -32768};  // forces the first apply
}

// Takes ownership of p: when the table gives no reference, p goes with its surface, context and
// regions, and the caller gets a null port with nothing left to release.
Port AddPort(PortObj* p) {
  uint32_t ref = Table().Add(p);
  if (!ref) {
    DisposePortObj(p);
    return nullptr;
  }
  return Port(ref);
}

PortRec* Cur() { return GetPortRec(gCurrent); }

// Cairo creates image surfaces zeroed, which is black in RGB24, so a new image has to be painted
// before it is shown or read.
void FillWhite(cairo_surface_t* s) {
  cairo_t* cr = cairo_create(s);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
}

}  // namespace

// Frees what the port holds but leaves the table alone: the caller has taken p out of the table
// first, or p never got in.
void DisposePortObj(PortObj* p) {
  if (p->backingCr) cairo_destroy(p->backingCr);
  if (p->backing) cairo_surface_destroy(p->backing);
  if (p->appliedClip) cairo_region_destroy(p->appliedClip);
  if (p->appliedVis) cairo_region_destroy(p->appliedVis);
  DisposeRgn(p->rec.clipRgn);
  DisposeRgn(p->rec.visRgn);
  if (p->rgnRecorder) cairo_destroy(p->rgnRecorder);
  DisposeRgn(p->pict.clip);
  delete p;
}

PortObj* GetPortObj(Port port) { return Table().Get(port.ref); }

cairo_surface_t* PortSurface(PortObj* p) {
  if (p->deferred) {
    // Cleared before the attempt, so the image is tried for once; later calls return the same
    // surface, even one in its error state. A 300 x 200 window at scale 2 gets 600 x 400 pixels
    // and is still drawn on in points.
    p->deferred = false;
    const double sx = p->deferredScaleX, sy = p->deferredScaleY;
    // An image that cannot be made stays in its error state, on which cairo
    // draws nothing and which reads back no pixels.
    p->backing = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(p->width * sx), int(p->height * sy));
    if (cairo_surface_status(p->backing) == CAIRO_STATUS_SUCCESS) {
      if (sx != 1 || sy != 1) cairo_surface_set_device_scale(p->backing, sx, sy);
      FillWhite(p->backing);
    }
    p->backingCr = cairo_create(p->backing);
    // The new context has no clip and no origin yet; this value makes ApplyClip set both at the
    // next use.
    p->appliedOrigin = Point{-32768, -32768};
  }
  return p->backing;
}

cairo_t* PortContext(PortObj* p) {
  // Run for its side effect: backingCr is null until a deferred image has been made.
  PortSurface(p);
  return p->backingCr;
}
PortObj* CurrentPortObj() { return Table().Get(gCurrent.ref); }

Port NewPort(int width, int height, int depth) {
  // The port rectangle holds its edges as int16_t, so 32767 is the largest size that fits.
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
  if (depth != 1 && depth != 32) return nullptr;
  // Both depths draw on a 32-bit surface; a 1-bit world reads back any pixel
  // that is not white as set (see GetPixel).
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return nullptr;
  }
  FillWhite(s);
  PortObj* p = new PortObj;
  p->backing = s;
  p->backingCr = cairo_create(s);
  p->image = true;
  p->ownImage = true;
  InitRecord(p, width, height, depth);
  return AddPort(p);
}

Port NewWindowPort(int width, int height) {
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
  PortObj* p = new PortObj;
  // No image is made here, so a lack of memory for it does not show in the result; only the record
  // and its table entry can fail now.
  p->deferred = true;
  p->image = true;
  p->ownImage = true;
  InitRecord(p, width, height, 32);
  return AddPort(p);
}

Port NewPortForSurface(cairo_surface_t* surface, int width, int height) {
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) return nullptr;
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
  PortObj* p = new PortObj;
  // The caller may drop its own reference afterwards. Nothing is painted, so what the surface
  // already holds stays. ownImage stays false, so the first SetPortSize moves the contents to an
  // image of the port's own.
  p->backing = cairo_surface_reference(surface);
  p->backingCr = cairo_create(surface);
  p->image = cairo_surface_get_type(surface) == CAIRO_SURFACE_TYPE_IMAGE;
  InitRecord(p, width, height, 32);
  return AddPort(p);
}

void DisposePort(Port port) {
  // Removed from the table before anything is freed, so the reference already finds nothing while
  // the port is taken apart. A second call with the same reference ends at the null check.
  PortObj* p = Table().Remove(port.ref);
  if (!p) return;
  if (gCurrent == port) gCurrent = nullptr;
  DisposePortObj(p);
}

bool IsPort(Port port) { return GetPortObj(port) != nullptr; }

namespace {

// Puts a new white image of width x height points at sx x sy pixels a point
// under the port, with the old contents drawn at its top-left.
bool ReplaceImage(PortObj* p, int width, int height, double sx, double sy) {
  if (p->deferred) {
    // Still white: the image made later is white at the new size and scale.
    p->deferredScaleX = sx;
    p->deferredScaleY = sy;
    return true;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(width * sx), int(height * sy));
  // On failure the port keeps its old image and context untouched, and SetPortSize returns before
  // it changes the record.
  if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(s);
    return false;
  }
  // Set before the copy, so that the old contents are drawn in points: a 300 x 200 image at scale
  // 1 covers all 600 x 400 pixels of its successor at scale 2.
  cairo_surface_set_device_scale(s, sx, sy);
  FillWhite(s);
  cairo_t* cr = cairo_create(s);
  cairo_set_source_surface(cr, p->backing, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_destroy(p->backingCr);
  cairo_surface_destroy(p->backing);
  p->backing = s;
  p->backingCr = cairo_create(s);
  p->ownImage = true;
  p->appliedOrigin = Point{-32768, -32768};
  return true;
}

// A window that only moves asks for the size it has: its own image already
// holds exactly what a new one would, so only the context starts afresh.
bool SameOwnImage(const PortObj& p, int width, int height, double sx, double sy) {
  // The deferred test comes before the size calls because backing is still null then. The sizes
  // are cut to int just as when the image was made, so fractional products still compare equal.
  return p.ownImage && !p.deferred && cairo_image_surface_get_width(p.backing) == int(width * sx) &&
         cairo_image_surface_get_height(p.backing) == int(height * sy);
}

void RenewContext(PortObj* p) {
  cairo_destroy(p->backingCr);
  p->backingCr = cairo_create(p->backing);
  p->appliedOrigin = Point{-32768, -32768};
}

}  // namespace

bool SetPortSize(Port port, int width, int height) {
  PortObj* p = GetPortObj(port);
  if (!p || !p->image || width < 1 || height < 1 || width > 32767 || height > 32767) return false;
  // A high-density image keeps its pixels per point.
  double sx = p->deferredScaleX, sy = p->deferredScaleY;
  // A deferred port has no surface to ask, so its scale comes from the fields that
  // SetPortBackingScale filled.
  if (!p->deferred) cairo_surface_get_device_scale(p->backing, &sx, &sy);
  if (SameOwnImage(*p, width, height, sx, sy)) RenewContext(p);
  else if (!ReplaceImage(p, width, height, sx, sy)) return false;
  p->width = width;
  p->height = height;
  // The origin stays and the far edges move: with top at 10, a height of 200 puts bottom at 210.
  // The visible region is in surface pixels, so it restarts at (0, 0) and loses any narrower shape
  // set before.
  Rect& pr = p->rec.portRect;
  pr.bottom = int16_t(pr.top + height);
  pr.right = int16_t(pr.left + width);
  SetRectRgn(p->rec.visRgn, 0, 0, width, height);
  return true;
}

bool SetPortBackingScale(Port port, int scale) {
  PortObj* p = GetPortObj(port);
  if (!p || !p->image || scale < 1 || scale > 4) return false;
  return ReplaceImage(p, p->width, p->height, scale, scale);
}

Port GetPort() { return IsPort(gCurrent) ? gCurrent : nullptr; }
void SetPort(Port port) { gCurrent = IsPort(port) ? port : nullptr; }

// The pointer leads into the port itself, so writes through it count; ApplyClip notices regions
// and origins changed this way.
PortRec* GetPortRec(Port port) {
  PortObj* p = GetPortObj(port);
  return p ? &p->rec : nullptr;
}

Rect GetPortBounds(Port port) {
  PortRec* r = GetPortRec(port);
  return r ? r->portRect : Rect{0, 0, 0, 0};
}

Point GetPortOrigin(Port port) {
  PortRec* r = GetPortRec(port);
  return r ? Point{r->portRect.top, r->portRect.left} : Point{0, 0};
}

void SetPortOrigin(Port port, int h, int v) {
  PortObj* p = GetPortObj(port);
  if (!p) return;
  // Origin (h 10, v 20) on a 300 x 200 port gives {20, 10, 220, 310}. The context is not touched
  // here; it follows when it is next asked for.
  p->rec.portRect = Rect{int16_t(v), int16_t(h), int16_t(v + p->height), int16_t(h + p->width)};
}

void SetOrigin(int h, int v) { SetPortOrigin(gCurrent, h, v); }

void GetClip(RgnHandle dst) { GetPortClipRegion(gCurrent, dst); }
void SetClip(RgnHandle rgn) { SetPortClipRegion(gCurrent, rgn); }

void ClipRect(const Rect& r) {
  if (PortRec* rec = Cur()) RectRgn(rec->clipRgn, r);
}

void SetPortClipRegion(Port port, RgnHandle rgn) {
  if (PortRec* rec = GetPortRec(port)) CopyRgn(rgn, rec->clipRgn);
}

void GetPortClipRegion(Port port, RgnHandle dst) {
  if (PortRec* rec = GetPortRec(port)) CopyRgn(rec->clipRgn, dst);
}

// Moves the copy from surface pixels to local coordinates: with origin (h 10, v 20), a region from
// (0, 0) to (300, 200) comes back as (10, 20) to (310, 220). SetPortVisibleRegion does the
// reverse.
void GetPortVisibleRegion(Port port, RgnHandle dst) {
  PortRec* rec = GetPortRec(port);
  if (!rec) return;
  CopyRgn(rec->visRgn, dst);
  OffsetRgn(dst, rec->portRect.left, rec->portRect.top);
}

void SetPortVisibleRegion(Port port, RgnHandle rgn) {
  PortRec* rec = GetPortRec(port);
  if (!rec) return;
  CopyRgn(rgn, rec->visRgn);
  OffsetRgn(rec->visRgn, -rec->portRect.left, -rec->portRect.top);
}

void PenSize(int width, int height) {
  // Point is ordered v, h, so height comes first. Negative sizes become 0: PenSize(3, -1) stores v
  // 0, h 3.
  if (PortRec* r = Cur()) r->pnSize = Point{int16_t(std::max(0, height)), int16_t(std::max(0, width))};
}
void PenMode(int mode) {
  if (PortRec* r = Cur()) r->pnMode = int16_t(mode);
}
void PenPat(const Pattern& pat) {
  if (PortRec* r = Cur()) r->pnPat = pat;
}
void PenNormal() {
  if (PortRec* r = Cur()) {
    r->pnSize = Point{1, 1};
    r->pnMode = patCopy;
    r->pnPat = kBlackPat;
  }
}
void GetPenState(PenState* out) {
  if (PortRec* r = Cur()) *out = PenState{r->pnLoc, r->pnSize, r->pnMode, r->pnPat};
}
void SetPenState(const PenState& s) {
  if (PortRec* r = Cur()) {
    r->pnLoc = s.pnLoc;
    r->pnSize = s.pnSize;
    r->pnMode = s.pnMode;
    r->pnPat = s.pnPat;
  }
}
void HidePen() {
  // A count, not a flag: after two calls of HidePen it takes two of ShowPen to bring the pen back
  // to 0.
  if (PortRec* r = Cur()) --r->pnVis;
}
void ShowPen() {
  if (PortRec* r = Cur()) ++r->pnVis;
}
void MoveTo(int h, int v) {
  if (PortRec* r = Cur()) r->pnLoc = Point{int16_t(v), int16_t(h)};
}
void Move(int dh, int dv) {
  if (PortRec* r = Cur()) r->pnLoc = Point{int16_t(r->pnLoc.v + dv), int16_t(r->pnLoc.h + dh)};
}
Point GetPen() {
  PortRec* r = Cur();
  return r ? r->pnLoc : Point{0, 0};
}
void BackPat(const Pattern& pat) {
  if (PortRec* r = Cur()) r->bkPat = pat;
}

void RGBForeColor(const RGBColor& c) {
  if (PortRec* r = Cur()) r->rgbFgColor = c;
}
void RGBBackColor(const RGBColor& c) {
  if (PortRec* r = Cur()) r->rgbBkColor = c;
}
void BeginColorMatching(ColorMatchProc proc, void* data) {
  // Replaces what was set before; there is no stack, so one EndColorMatching ends it however often
  // it was begun. The port keeps data as a bare pointer, which has to stay valid until then.
  if (PortObj* p = CurrentPortObj()) p->match = proc, p->matchData = data;
}
void EndColorMatching() {
  if (PortObj* p = CurrentPortObj()) p->match = nullptr, p->matchData = nullptr;
}
bool IsColorMatching() {
  const PortObj* p = CurrentPortObj();
  return p && p->match;
}
void GetForeColor(RGBColor* out) {
  if (PortRec* r = Cur()) *out = r->rgbFgColor;
}
void GetBackColor(RGBColor* out) {
  if (PortRec* r = Cur()) *out = r->rgbBkColor;
}

void TextFont(int family) {
  if (PortRec* r = Cur()) r->txFont = int16_t(family);
}
void TextSize(int size) {
  if (PortRec* r = Cur()) r->txSize = int16_t(size);
}
void TextFace(int style) {
  if (PortRec* r = Cur()) r->txFace = uint8_t(style);
}
void TextMode(int mode) {
  if (PortRec* r = Cur()) r->txMode = int16_t(mode);
}

cairo_surface_t* GetPortSurface(Port port) {
  PortObj* p = GetPortObj(port);
  return p ? PortSurface(p) : nullptr;
}

// Brings p's context up to date with its record's origin, clip and visible
// region, when any of them changed since they were last applied.
static void ApplyClip(PortObj* p) {
  cairo_t* cr = PortContext(p);  // first, as a deferred image's context starts without a clip
  PortRec& r = p->rec;
  cairo_region_t* clip = RegionCairo(r.clipRgn);
  cairo_region_t* vis = RegionCairo(r.visRgn);
  bool originMoved = p->appliedOrigin.h != r.portRect.left || p->appliedOrigin.v != r.portRect.top;
  // Regions may have been changed in place through the record, so the state
  // last applied is compared, not tracked by the setters.
  if (!originMoved && clip && vis && cairo_region_equal(clip, p->appliedClip) &&
      cairo_region_equal(vis, p->appliedVis))
    return;
  // cairo_clip can only narrow a clip, so the old one is dropped first. With the identity matrix
  // the region's rectangles go in as surface coordinates.
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  // Clip in surface pixels: the visible region meets the clip moved by origin.
  cairo_region_t* area = vis ? cairo_region_copy(vis) : cairo_region_create();
  cairo_region_t* c = clip ? cairo_region_copy(clip) : cairo_region_create();
  // From local to surface coordinates: with origin (h 10, v 20), a clip starting at (10, 20) lands
  // on (0, 0). If nothing is left after the intersection, the path is empty and the clip shuts out
  // all drawing.
  cairo_region_translate(c, -r.portRect.left, -r.portRect.top);
  cairo_region_intersect(area, c);
  AddRegionToPath(cr, area);
  cairo_clip(cr);
  cairo_region_destroy(area);
  cairo_region_destroy(c);
  // Comes after the clip, which is already in place in surface coordinates; from here on the
  // context takes local ones.
  cairo_translate(cr, -r.portRect.left, -r.portRect.top);
  cairo_region_destroy(p->appliedClip);
  cairo_region_destroy(p->appliedVis);
  // Copies, since the record's regions can be edited in place and would otherwise compare equal to
  // themselves.
  p->appliedClip = clip ? cairo_region_copy(clip) : cairo_region_create();
  p->appliedVis = vis ? cairo_region_copy(vis) : cairo_region_create();
  p->appliedOrigin = Point{r.portRect.top, r.portRect.left};
  // Numbered across all ports, so that no other port or later state takes the number again.
  static uint32_t generations = 0;
  // QDBorrowCGContext compares this number to tell whether a kept context still fits the port. The
  // early return above leaves it alone, so an unchanged port keeps its number.
  p->clipGeneration = ++generations;
}

void ApplyPortClip(Port port) {
  if (PortObj* p = GetPortObj(port)) ApplyClip(p);
}

cairo_t* GetPortCairo(Port port) {
  PortObj* p = GetPortObj(port);
  if (!p) return nullptr;
  ApplyClip(p);
  // Read after ApplyClip, which creates the context of a deferred port.
  return p->backingCr;
}

bool ClipMisses(cairo_t* cr, const Rect& r, double margin) {
  if (!cr) return false;
  double x1, y1, x2, y2;
  cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
  // Cairo gives the extents in the context's own coordinates, so r has to be in those too. Merely
  // touching counts as a miss: with a clip ending at x 100 and margin 2, a rectangle starting at
  // 102 is missed. Without a context the answer is false, so the caller goes on to draw.
  return r.right + margin <= x1 || r.left - margin >= x2 || r.bottom + margin <= y1 || r.top - margin >= y2;
}

ClippedPortContext::ClippedPortContext(Port port, const Rect& r) : cr_(GetPortCairo(port)) {
  if (!cr_) return;
  // Paired with the restore in the destructor. Both are skipped for a null context, so the saves
  // stay balanced.
  cairo_save(cr_);
  cairo_rectangle(cr_, r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_clip(cr_);
  cairo_set_source_rgb(cr_, 0, 0, 0);
}

ClippedPortContext::~ClippedPortContext() {
  if (cr_) cairo_restore(cr_);
}

}  // namespace gfx
