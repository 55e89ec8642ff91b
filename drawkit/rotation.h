// Rotation geometry: the rotation word of an element, the centre it turns
// about, the Quartz turn about that centre, points turned by an angle, and the
// mapping of points for quarter turns and flips inside a frame.
//
// A rotation word up to 100 is no rotation; above 100 it is degrees + 100.
// Degrees become radians through one fixed factor (kRotationRadians), so that
// drawing, highlighting and hit testing agree. A positive angle turns
// clockwise on the screen.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "platform/graphics/quartz.h"

constexpr double kRotationRadians = 0.017453303333333333;

// Rotation codes of message 75.
enum : int16_t {
  kRotateRight = 0, kRotateLeft = 1, kFlipVertical = 2, kFlipHorizontal = 3, kRotateAsk = 4,
  kRotateFree = 100,   // and above: to (code - 100) degrees
};

double WRotationToRealRotation(uint16_t word);
LargePoint CalcCenterOfRotation(const ElementRec* element);
void RotateContextAboutCenterPoint(WindowRef window, gfx::CGContextRef context, const Rect* portRect,
                                   double degrees, LargePoint centre);
void GetElementRotationTransform(CGAffineTransform* out, WindowRef window, const Rect* portRect,
                                 double degrees, LargePoint centre);
// Turns every Quartz context begun or lent on the current port from now on
// (a page being printed or exported, an offscreen world, a picture: no
// window's context) about the centre, as RotateContextAboutCenterPoint
// turns a window's context, so that what an element draws through
// contexts of its own on such a port turns with it; a turn already on the
// port stays under this one. The destructor puts the port's turn back.
class PortTurn {
 public:
  PortTurn(WindowRef window, double degrees, LargePoint centre);
  ~PortTurn();
  PortTurn(const PortTurn&) = delete;
  PortTurn& operator=(const PortTurn&) = delete;

 private:
  gfx::Port port_;
  bool turned_ = false, hadTurn_ = false;
  CGAffineTransform kept_{1, 0, 0, 1, 0, 0};
};
LargePoint RotateLPoint(int32_t v, int32_t h, WindowRef window, double degrees, LargePoint centre,
                        const Rect* portRect);
// The frame after a quarter turn (codes 0, 1) about its centre; the frame
// itself for any other code.
void MakeRotateRect(const LargeRect* frame, LargeRect* out, int16_t code);
// Maps p from frame into target (the frame after MakeRotateRect) by the code.
void MapRotate(LargePoint* p, const LargeRect* frame, const LargeRect* target, int16_t code);
