// What the drawing files of platform/graphics know about a port beyond its
// public record: the surface, the Cairo context and the state last applied to
// it, and recording state (an open region or picture). Internal.
#pragma once

#include <cairo.h>

#include "platform/graphics/port.h"
#include "platform/memory/memory.h"

namespace gfx {

struct PortObj {
  PortRec rec;
  // Read only through PortSurface and PortContext: a window's white image is
  // made when first asked for (deferred until then).
  cairo_surface_t* backing = nullptr;
  cairo_t* backingCr = nullptr;
  bool deferred = false;
  double deferredScaleX = 1, deferredScaleY = 1;  // the deferred image's pixels a point
  bool image = false;          // an image surface: pixels can be read back
  bool ownImage = false;       // the image is the port's own, made to its size
  int width = 0;
  int height = 0;
  cairo_region_t* appliedClip = nullptr;
  cairo_region_t* appliedVis = nullptr;
  Point appliedOrigin = {0, 0};
  uint32_t clipGeneration = 0;     // numbers the clip and origin last set on cr
  cairo_t* rgnRecorder = nullptr;  // while OpenRgn records: outline path
  uint32_t openPoly = 0;           // while OpenPoly records: the polygon handle
  uint32_t openPicture = 0;        // while OpenPicture records: the picture handle
  // A transform every Quartz context begun or lent on the port starts with
  // (SetPortCGTransform): a turned element drawn on a port that is no window's.
  bool hasCGTransform = false;
  cairo_matrix_t cgTransform = {1, 0, 0, 1, 0, 0};
  // A rectangle those contexts start clipped to after the transform, in the
  // port's local Quartz coordinates (SetPortCGClip).
  bool hasCGClip = false;
  double cgClip[4] = {0, 0, 0, 0};   // x, y, width, height
  // While colour matching is begun on the port: the colours its shapes are
  // drawn in pass through this first (the port's own colours stay as set).
  ColorMatchProc match = nullptr;
  void* matchData = nullptr;
  // The state last written to the open picture, so that only changes are.
  struct PictState {
    Point pnSize;
    int16_t pnMode;
    Pattern pnPat, bkPat, fillPat;
    RGBColor fg, bg;
    Point ovSize;
    RgnHandle clip;
    bool failed;                   // memory ran out: ClosePicture answers nothing
    // Text: the font, face, mode and size once first written (textKnown),
    // the text ratio, and where the last text started (textLocKnown).
    bool textKnown;
    int16_t txFont, txMode, txSize;
    uint8_t txFace;
    Point txNumer, txDenom;
    bool textLocKnown;
    Point textLoc;
  } pict = {};
};

PortObj* GetPortObj(Port port);
// The port's surface and its context, a deferred image made white first.
cairo_surface_t* PortSurface(PortObj* p);
cairo_t* PortContext(PortObj* p);
void DisposePortObj(PortObj* p);
PortObj* CurrentPortObj();

// Paints a pattern on cr in a transfer mode: the port's colours give the set
// and clear bits; the pattern is aligned to the surface's pixel grid. The
// caller has set the path and the fill rule; cr's path is consumed.
void FillWithPattern(PortObj* p, cairo_t* cr, const Pattern& pat, int mode);
// Inverts every colour inside cr's path (the path is consumed).
void FillInverted(cairo_t* cr);
// Adds the rectangles of a Cairo region to cr's path (quickdraw.cpp).
void AddRegionToPath(cairo_t* cr, const cairo_region_t* r);

// Picture recording (picture.cpp). verb: 0 frame, 1 paint, 2 erase,
// 3 invert, 4 fill; base: 0x30 rectangles, 0x40 rounded, 0x50 ovals.
void PictShape(PortObj* p, int base, int verb, const Rect& r, const Pattern* fillPat, int ovalW, int ovalH);
void PictArc(PortObj* p, int verb, const Rect& r, int start, int arc, const Pattern* fillPat);
void PictLine(PortObj* p, Point from, Point to);
void PictPoly(PortObj* p, int verb, Handle poly, const Pattern* fillPat);
void PictRgn(PortObj* p, int verb, RgnHandle rgn, const Pattern* fillPat);
// CopyBits into a recording port: the source pixels (srcRect's size, its
// top-left pixel at pixels, rows stride bytes apart, 32 bits a pixel) as a
// packed DirectBitsRect, or DirectBitsRgn with a mask.
void PictPixels(PortObj* p, const uint8_t* pixels, size_t stride, const Rect& srcRect, const Rect& dstRect,
                int mode, RgnHandle mask);
// Quartz drawing on a recording port (a recording surface the size of the
// port, drawn while the port's origin was origin): recorded as a PDF of it
// carried in picture comments, so that curves, alpha and shadings survive.
void PictQuartz(PortObj* p, cairo_surface_t* recording, Point origin);

}  // namespace gfx
