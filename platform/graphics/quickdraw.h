// QuickDraw drawing on the current port: lines, rectangles, rounded
// rectangles, ovals, arcs, polygons and regions, each framed, painted, erased,
// inverted or filled; regions and polygons recorded from drawing.
//
// The pen hangs below and to the right of its location: a line is the area
// the pen rectangle sweeps, a frame lies inside its shape's rectangle. Paint
// and frame use the pen pattern and mode; erase uses the back pattern in
// patCopy; fill takes a pattern; invert inverts every colour. The modes are
// copy, or, xor and bic (and their "not" forms): for patterns, "or" draws the
// set bits only, xor inverts under the set bits and bic draws the set bits in
// the background colour. Shapes are drawn without antialiasing, pixel-exact.
//
// Arcs take angles in degrees clockwise from 12 o'clock, relative to the
// rectangle (45 degrees points at the top-right corner of any oval).
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"
#include "platform/memory/memory.h"

namespace gfx {

// A polygon record, held in a Handle: size in bytes, bounds, points.
struct Polygon {
  int16_t polySize;
  Rect polyBBox;
  Point polyPoints[1];
};
typedef HandleTo<Polygon> PolyHandle;
int PolyPointCount(PolyHandle poly);   // points in a live polygon handle, else 0

// --- lines ---------------------------------------------------------------
void LineTo(int h, int v);
void Line(int dh, int dv);

// --- shapes --------------------------------------------------------------
void FrameRect(const Rect& r);
void PaintRect(const Rect& r);
void EraseRect(const Rect& r);
void InvertRect(const Rect& r);
void FillRect(const Rect& r, const Pattern& pat);

void FrameOval(const Rect& r);
void PaintOval(const Rect& r);
void EraseOval(const Rect& r);
void InvertOval(const Rect& r);
void FillOval(const Rect& r, const Pattern& pat);

void FrameRoundRect(const Rect& r, int ovalWidth, int ovalHeight);
void PaintRoundRect(const Rect& r, int ovalWidth, int ovalHeight);
void EraseRoundRect(const Rect& r, int ovalWidth, int ovalHeight);
void InvertRoundRect(const Rect& r, int ovalWidth, int ovalHeight);
void FillRoundRect(const Rect& r, int ovalWidth, int ovalHeight, const Pattern& pat);

// Wedges of the oval in r from startAngle through arcAngle (negative: anti-clockwise).
void FrameArc(const Rect& r, int startAngle, int arcAngle);
void PaintArc(const Rect& r, int startAngle, int arcAngle);
void EraseArc(const Rect& r, int startAngle, int arcAngle);
void InvertArc(const Rect& r, int startAngle, int arcAngle);
void FillArc(const Rect& r, int startAngle, int arcAngle, const Pattern& pat);

// Polygons are filled even-odd; a frame is the pen swept along each edge.
void FramePoly(PolyHandle poly);
void PaintPoly(PolyHandle poly);
void ErasePoly(PolyHandle poly);
void InvertPoly(PolyHandle poly);
void FillPoly(PolyHandle poly, const Pattern& pat);

void FrameRgn(RgnHandle rgn);
void PaintRgn(RgnHandle rgn);
void EraseRgn(RgnHandle rgn);
void InvertRgn(RgnHandle rgn);
void FillRgn(RgnHandle rgn, const Pattern& pat);

// --- recording polygons and regions --------------------------------------
// OpenPoly starts a polygon on the current port: MoveTo and LineTo add its
// points (nothing is drawn) until ClosePoly. Answers null without a port.
PolyHandle OpenPoly();
void ClosePoly();
void KillPoly(PolyHandle poly);

// OpenRgn starts recording a region's outline on the current port: lines
// (MoveTo / LineTo) and framed rectangles, ovals, rounded rectangles,
// polygons and regions; nothing is drawn meanwhile. CloseRgn puts into dst
// the area enclosed an odd number of times, so overlapping outlines cancel.
void OpenRgn();
void CloseRgn(RgnHandle dst);

// --- images -------------------------------------------------------------
// Paints the image with its top-left pixel at the local point (left, top)
// of the current port, within the port's clip; nothing without an image or
// a port.
void DrawImage(Surface* image, int left, int top);

}  // namespace gfx
