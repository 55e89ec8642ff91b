// Quartz-style drawing contexts on Cairo: graphics state with save and
// restore, transforms, paths, fill (non-zero and even-odd) and stroke, clip,
// alpha, transparency layers, axial and radial shadings from a colour
// function, and soft shadows.
//
// Contexts, paths, functions and shadings are 32-bit references, like ports.
// A context's user space has its origin at the bottom-left of its surface,
// one unit a pixel (a point on PDF and PostScript surfaces) and y pointing
// up. A context begun on a port is clipped to the port's clip and visible
// regions as they stand when it begins. A context begun on a port that is
// recording a picture draws into the picture instead, when it ends (see
// picture.h).
//
// Degenerate input never breaks a context: zero-width or zero-height
// ellipses and rectangles add a flat outline (strokes show it, fills paint
// nothing), a transform that cannot be inverted makes drawing a no-op until
// the state is restored, and an unmatched restore is ignored.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"

typedef float CGFloat;

struct CGPoint { CGFloat x, y; };
struct CGSize { CGFloat width, height; };
struct CGRect { CGPoint origin; CGSize size; };
struct CGAffineTransform { CGFloat a, b, c, d, tx, ty; };
static_assert(sizeof(CGRect) == 16, "CGRect is 16 bytes");

namespace gfx {

#define QP_GFX_REF(Name)                                                     \
  struct Name {                                                              \
    uint32_t ref;                                                            \
    Name() = default;                                                        \
    constexpr Name(std::nullptr_t) : ref(0) {}                               \
    constexpr explicit Name(uint32_t r) : ref(r) {}                          \
    explicit operator bool() const { return ref != 0; }                      \
    friend bool operator==(Name a, Name b) { return a.ref == b.ref; }        \
    friend bool operator!=(Name a, Name b) { return a.ref != b.ref; }        \
  };                                                                         \
  static_assert(sizeof(Name) == 4, #Name " is a 32-bit reference")
QP_GFX_REF(CGContextRef);
QP_GFX_REF(CGPathRef);
QP_GFX_REF(CGFunctionRef);
QP_GFX_REF(CGShadingRef);

enum CGLineCap { kCGLineCapButt, kCGLineCapRound, kCGLineCapSquare };
enum CGLineJoin { kCGLineJoinMiter, kCGLineJoinRound, kCGLineJoinBevel };
enum CGPathDrawingMode { kCGPathFill, kCGPathEOFill, kCGPathStroke, kCGPathFillStroke, kCGPathEOFillStroke };

CGRect CGRectMake(CGFloat x, CGFloat y, CGFloat w, CGFloat h);

// --- contexts -----------------------------------------------------------
// Begins Quartz drawing on a port: answers 0 and the context, or -50.
int32_t QDBeginCGContext(Port port, CGContextRef* out);
// Ends it: the context is released and *ctx set to null. Answers 0 or -50.
int32_t QDEndCGContext(Port port, CGContextRef* ctx);
// Keeping contexts (the brackets nest): between the outermost begin and its
// end, QDBorrowCGContext lends the same context for a port again while the
// port's clip and origin are unchanged, instead of beginning one each time.
// Every borrow starts from the state the context was begun with: the return
// restores it, ending layers and saves left open. Outside keeping, and for a
// port recording a picture, borrowing begins a context and returning ends it.
void BeginKeepingCGContexts();
void EndKeepingCGContexts();
int32_t QDBorrowCGContext(Port port, CGContextRef* out);
int32_t QDReturnCGContext(Port port, CGContextRef* ctx);
// A transform every context begun or lent on the port starts with, after
// its base (the port's local coordinates, y up from the port's bottom), so
// that the elements a turned element draws on a page's port turn with it
// as they do in a window's context; null clears it. Contexts already open
// keep what they had. GetPortCGTransform answers false when none is set.
void SetPortCGTransform(Port port, const CGAffineTransform* t);
bool GetPortCGTransform(Port port, CGAffineTransform* out);
// A rectangle every context begun or lent on the port starts clipped to,
// after the transform: in the port's local Quartz coordinates (x from the
// port's left, y up from its bottom, as elements draw), so that it turns
// with what it clips. Null clears it.
void SetPortCGClip(Port port, const CGRect* local);
// The same transform for the port's own drawing (its Cairo context's device
// space, y down from the port's top): false when none is set.
bool GetPortDeviceTransform(Port port, cairo_matrix_t* out);
// Puts the context's origin back at the bottom-left of the port's surface
// after the port's origin changed, keeping the state otherwise.
void SyncCGContextOriginWithPort(CGContextRef ctx, Port port);
// A context on a surface of the given size (image, PDF, PostScript).
CGContextRef CGContextCreateForSurface(cairo_surface_t* surface, double width, double height);
void CGContextRelease(CGContextRef ctx);
bool IsCGContext(CGContextRef ctx);
cairo_t* CGContextCairo(CGContextRef ctx);   // the Cairo context behind it
void CGContextFlush(CGContextRef ctx);

// --- graphics state -----------------------------------------------------
void CGContextSaveGState(CGContextRef ctx);
void CGContextRestoreGState(CGContextRef ctx);
int CGContextStateDepth(CGContextRef ctx);   // saves not yet restored

void CGContextTranslateCTM(CGContextRef ctx, CGFloat tx, CGFloat ty);
void CGContextScaleCTM(CGContextRef ctx, CGFloat sx, CGFloat sy);
void CGContextRotateCTM(CGContextRef ctx, CGFloat radians);   // anti-clockwise
void CGContextConcatCTM(CGContextRef ctx, const CGAffineTransform& t);

void CGContextSetLineWidth(CGContextRef ctx, CGFloat width);
void CGContextSetLineCap(CGContextRef ctx, CGLineCap cap);
void CGContextSetLineJoin(CGContextRef ctx, CGLineJoin join);
void CGContextSetMiterLimit(CGContextRef ctx, CGFloat limit);
// Dash lengths in user units; count 0 (or all zero lengths) is a solid line.
void CGContextSetLineDash(CGContextRef ctx, CGFloat phase, const CGFloat* lengths, int count);
void CGContextSetRGBFillColor(CGContextRef ctx, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetRGBStrokeColor(CGContextRef ctx, CGFloat r, CGFloat g, CGFloat b, CGFloat a);
void CGContextSetGrayFillColor(CGContextRef ctx, CGFloat gray, CGFloat a);
void CGContextSetGrayStrokeColor(CGContextRef ctx, CGFloat gray, CGFloat a);
// An 8 x 8 one-bit pattern (row 0 at the top) as the fill or stroke: the
// pixels whose bit is 0 are painted in rgba, those whose bit is 1 are left as
// they are. Tiles lie on the device pixel grid. Setting a colour ends it.
void CGContextSetFillPattern8(CGContextRef ctx, const uint8_t bits[8], const CGFloat rgba[4]);
void CGContextSetStrokePattern8(CGContextRef ctx, const uint8_t bits[8], const CGFloat rgba[4]);
void CGContextSetAlpha(CGContextRef ctx, CGFloat alpha);   // multiplies all drawing
void CGContextSetShouldAntialias(CGContextRef ctx, bool on);
// A soft shadow under everything drawn next: offset in base space (y up),
// blur radius, colour (alpha in c[3]); a null colour is black at 1/3 alpha.
void CGContextSetShadowWithColor(CGContextRef ctx, CGSize offset, CGFloat blur, const CGFloat* rgba);
void CGContextSetShadow(CGContextRef ctx, CGSize offset, CGFloat blur);

// --- the current path ---------------------------------------------------
void CGContextBeginPath(CGContextRef ctx);
void CGContextMoveToPoint(CGContextRef ctx, CGFloat x, CGFloat y);
void CGContextAddLineToPoint(CGContextRef ctx, CGFloat x, CGFloat y);
void CGContextAddCurveToPoint(CGContextRef ctx, CGFloat c1x, CGFloat c1y, CGFloat c2x, CGFloat c2y,
                              CGFloat x, CGFloat y);
void CGContextAddRect(CGContextRef ctx, CGRect r);
void CGContextAddEllipseInRect(CGContextRef ctx, CGRect r);
// A circular arc about (x, y); angles in radians from the x axis, clockwise
// 1 to go clockwise in user space (y up).
void CGContextAddArc(CGContextRef ctx, CGFloat x, CGFloat y, CGFloat radius, CGFloat startAngle,
                     CGFloat endAngle, int clockwise);
void CGContextClosePath(CGContextRef ctx);
void CGContextAddPath(CGContextRef ctx, CGPathRef path);
bool CGContextIsPathEmpty(CGContextRef ctx);
CGRect CGContextGetPathBoundingBox(CGContextRef ctx);   // user space; empty path: zero rect

// --- painting (each consumes the current path) --------------------------
void CGContextFillPath(CGContextRef ctx);
void CGContextEOFillPath(CGContextRef ctx);
void CGContextStrokePath(CGContextRef ctx);
void CGContextDrawPath(CGContextRef ctx, CGPathDrawingMode mode);
void CGContextFillRect(CGContextRef ctx, CGRect r);
void CGContextStrokeRect(CGContextRef ctx, CGRect r);
void CGContextFillEllipseInRect(CGContextRef ctx, CGRect r);
void CGContextStrokeEllipseInRect(CGContextRef ctx, CGRect r);
void CGContextClearRect(CGContextRef ctx, CGRect r);    // to transparent (white on opaque surfaces)
void CGContextClip(CGContextRef ctx);
void CGContextEOClip(CGContextRef ctx);
void CGContextClipToRect(CGContextRef ctx, CGRect r);

// Everything drawn between begin and end is composited as one image, with
// the alpha and shadow in force at the begin.
void CGContextBeginTransparencyLayer(CGContextRef ctx);
void CGContextEndTransparencyLayer(CGContextRef ctx);

// --- paths as objects ---------------------------------------------------
CGPathRef CGPathCreateMutable();
void CGPathRelease(CGPathRef path);
// m, when given, transforms the points as they are added.
void CGPathMoveToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddLineToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat x, CGFloat y);
void CGPathAddCurveToPoint(CGPathRef path, const CGAffineTransform* m, CGFloat c1x, CGFloat c1y,
                           CGFloat c2x, CGFloat c2y, CGFloat x, CGFloat y);
void CGPathAddRect(CGPathRef path, const CGAffineTransform* m, CGRect r);
void CGPathAddEllipseInRect(CGPathRef path, const CGAffineTransform* m, CGRect r);
// Bounds of every point, control points included.
CGRect CGPathGetBoundingBox(CGPathRef path);
// The tight bounds of the drawn outline, without control points.
CGRect CGPathGetPathBoundingBox(CGPathRef path);

// --- shadings -----------------------------------------------------------
// A colour function: evaluate(info, t, out) writes `components` values (1 to
// 5) for t in 0..1. Shadings take red, green, blue, alpha (4) or cyan,
// magenta, yellow, black, alpha (5); the tint of a DeviceN space gives its
// alternate space's components (color_space.h). release(info), when given, is
// called when the function goes.
typedef void (*CGFunctionEvaluate)(void* info, const CGFloat* in, CGFloat* out);
typedef void (*CGFunctionReleaseInfo)(void* info);
CGFunctionRef CGFunctionCreate(void* info, int components, CGFunctionEvaluate evaluate,
                               CGFunctionReleaseInfo release);
void CGFunctionRelease(CGFunctionRef f);
CGShadingRef CGShadingCreateAxial(CGPoint start, CGPoint end, CGFunctionRef f, bool extendStart,
                                  bool extendEnd);
CGShadingRef CGShadingCreateRadial(CGPoint startCentre, CGFloat startRadius, CGPoint endCentre,
                                   CGFloat endRadius, CGFunctionRef f, bool extendStart, bool extendEnd);
void CGShadingRelease(CGShadingRef s);
// Paints the shading within the current clip.
void CGContextDrawShading(CGContextRef ctx, CGShadingRef s);

}  // namespace gfx
