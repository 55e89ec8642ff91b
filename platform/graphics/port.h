// Graphics ports: where QuickDraw-style drawing goes.
//
// A port is a 32-bit reference (gfx::Port) into this layer's port table, so
// that window records and others can hold one. Each port owns the state the
// drawing calls read -- the port rectangle (whose top-left corner is the
// origin), the clip and visible regions, the pen, the fore and back colours,
// the text state -- and a Cairo surface the drawing lands on: an image surface
// for window content and offscreen worlds, or a caller's surface (PDF,
// PostScript) for printing and export.
//
// Coordinates are local: pixel (x, y) of the surface is the local point
// (h = x + origin.h, v = y + origin.v). The clip region is in local
// coordinates and stays put when the origin moves; the visible region follows
// the surface. Drawing is clipped to clip and visible regions together.
//
// There is one current port; the calls without a port argument (SetOrigin,
// ClipRect, PenSize, TextFont ...) act on it and do nothing while there is
// none. Drawing calls themselves are in quickdraw.h.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/drawing_types.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/region.h"
#include "platform/memory/procs.h"

namespace gfx {

struct Port {
  uint32_t ref;

  Port() = default;
  constexpr Port(std::nullptr_t) : ref(0) {}
  constexpr explicit Port(uint32_t r) : ref(r) {}
  explicit operator bool() const { return ref != 0; }
  friend bool operator==(Port a, Port b) { return a.ref == b.ref; }
  friend bool operator!=(Port a, Port b) { return a.ref != b.ref; }
};
static_assert(sizeof(Port) == 4, "ports are 32-bit references");

// Transfer modes of the pen and of CopyBits.
enum : int16_t {
  srcCopy = 0, srcOr = 1, srcXor = 2, srcBic = 3,
  notSrcCopy = 4, notSrcOr = 5, notSrcXor = 6, notSrcBic = 7,
  patCopy = 8, patOr = 9, patXor = 10, patBic = 11,
  notPatCopy = 12, notPatOr = 13, notPatXor = 14, notPatBic = 15,
  transparent = 36,
};

// Text style bits.
enum : uint8_t {
  normal = 0, bold = 1, italic = 2, underline = 4, outline = 8, shadow = 16,
  condense = 32, extend = 64,
};

struct PenState {
  Point pnLoc;
  Point pnSize;
  int16_t pnMode;
  Pattern pnPat;
};
static_assert(sizeof(PenState) == 18, "PenState is 18 bytes");

// The state of one port. Read it through GetPortRec; change it through the
// calls below so that the Cairo context follows.
struct PortRec {
  Rect portRect;          // local coordinates; top-left is the origin
  RgnHandle clipRgn;      // local coordinates
  RgnHandle visRgn;       // surface pixels (0,0 is the surface's top-left)
  int16_t depth;          // 1 or 32 for image ports, 32 for a caller's surface
  // pen
  Point pnLoc;
  Point pnSize;
  int16_t pnMode;
  Pattern pnPat;
  int16_t pnVis;          // 0 visible, negative hidden (HidePen / ShowPen)
  Pattern bkPat;
  Pattern fillPat;
  RGBColor rgbFgColor;
  RGBColor rgbBkColor;
  // text state
  int16_t txFont;         // font family number (0 the system font)
  uint8_t txFace;         // style bits
  int16_t txMode;         // transfer mode of text
  int16_t txSize;         // points; 0 the default size
  // The port's text procedures, when installed (0 none): the drawing and the
  // measuring of text at the pen call these in place of the standard ones.
  ProcRef textProc;
  ProcRef txMeasProc;
};

// --- creating and disposing ---------------------------------------------
// A port over a new image surface of width x height pixels, 32-bit colour
// (depth 32) or black and white (depth 1), erased to white. Port rectangle
// (0, 0, width, height), visible region the whole surface, clip wide open.
// Null when the size is not 1..32767 or the depth not 1 or 32.
Port NewPort(int width, int height, int depth = 32);
// The same 32-bit port for a window, its white image made only when it is
// first drawn on or read, so that a window never drawn (a run without a
// screen) holds none. Sizes and scales set before then are kept for it.
Port NewWindowPort(int width, int height);
// A port drawing on the caller's surface (PDF, PostScript, image); the port
// takes its own reference to the surface.
Port NewPortForSurface(cairo_surface_t* surface, int width, int height);
void DisposePort(Port port);        // the current port becomes none when it goes
bool IsPort(Port port);
// Gives an image port a new size (a window was resized): contents are kept at
// the top-left, new pixels white; port rectangle and visible region follow.
bool SetPortSize(Port port, int width, int height);
// Gives an image port scale x scale pixels a point (1 to 4): it keeps drawing
// in points, its contents scaled into the new image.
bool SetPortBackingScale(Port port, int scale);

// --- the current port ---------------------------------------------------
Port GetPort();                     // null when there is none
void SetPort(Port port);            // a stale port leaves none current

// The record of a live port (null otherwise); valid until it is disposed.
PortRec* GetPortRec(Port port);
Rect GetPortBounds(Port port);      // the port rectangle, local coordinates
Point GetPortOrigin(Port port);

// --- origin and regions (current port) -----------------------------------
// Makes (h, v) the local coordinates of the surface's top-left pixel.
void SetOrigin(int h, int v);
void SetPortOrigin(Port port, int h, int v);
void GetClip(RgnHandle dst);        // copies the current port's clip region
void SetClip(RgnHandle rgn);        // copies rgn into the clip region
void ClipRect(const Rect& r);
void SetPortClipRegion(Port port, RgnHandle rgn);
void GetPortClipRegion(Port port, RgnHandle dst);
// Visible region, in local coordinates at the time of the call.
void GetPortVisibleRegion(Port port, RgnHandle dst);
void SetPortVisibleRegion(Port port, RgnHandle rgn);

// --- pen (current port) ---------------------------------------------------
void PenSize(int width, int height);
void PenMode(int mode);
void PenPat(const Pattern& pat);
// Pen size 1 x 1, mode patCopy, pattern black; the location is kept.
void PenNormal();
void GetPenState(PenState* out);
void SetPenState(const PenState& state);
void HidePen();
void ShowPen();
void MoveTo(int h, int v);
void Move(int dh, int dv);
Point GetPen();
void BackPat(const Pattern& pat);

// --- colours (current port) ---------------------------------------------
void RGBForeColor(const RGBColor& c);
// Colour matching of the current port (as from the program's working space
// to the display): until it ends, the fore and back colours its shapes are
// painted in are matched by the procedure first; the colours the port holds
// and answers stay as they were set. Begun again, the new procedure holds.
typedef void (*ColorMatchProc)(RGBColor* color, void* data);
void BeginColorMatching(ColorMatchProc proc, void* data);
void EndColorMatching();
bool IsColorMatching();  // whether matching is begun on the current port
void RGBBackColor(const RGBColor& c);
void GetForeColor(RGBColor* out);
void GetBackColor(RGBColor* out);

// --- text state (current port) ------------------------------------------
void TextFont(int family);
void TextSize(int size);
void TextFace(int style);
void TextMode(int mode);

// --- Cairo ----------------------------------------------------------------
// The port's surface (owned by the port).
cairo_surface_t* GetPortSurface(Port port);
// The port's Cairo context, in local coordinates (one unit a pixel, v down)
// and clipped to clip and visible regions. Owned by the port and valid for its
// life; the port re-applies origin and clip when they have changed since the
// last call. Bracket changes of its state with cairo_save / cairo_restore.
cairo_t* GetPortCairo(Port port);
// Applies the port's origin, clip and visible region to its context now, as
// GetPortCairo does: for drawing that goes on with that context later (the
// controls drawn after a list pane), so that it is held to the port's clip
// of this moment.
void ApplyPortClip(Port port);

// The port's context for text drawn straight on it within r: while this
// lives the context's state is saved, clipped further to r (local
// coordinates) and black is its colour; the state is put back when it goes.
// get() is null when there is no such port.
class ClippedPortContext {
 public:
  ClippedPortContext(Port port, const Rect& r);
  ~ClippedPortContext();
  ClippedPortContext(const ClippedPortContext&) = delete;
  ClippedPortContext& operator=(const ClippedPortContext&) = delete;
  DrawContext* get() const { return cr_; }

 private:
  DrawContext* cr_;
};

}  // namespace gfx
