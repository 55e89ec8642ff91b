// Gradient blends: an element's fill drawn as a run of stepped shapes from
// its fill foreground colour (the start) to its fill background colour (the
// end) -- parallel bands, pie wedges, concentric rectangles, ovals, diamonds
// or stars shrinking toward a centre point -- each step in one colour,
// interpolated in equal increments.
//
// One step loop (DrawBlend) draws through QuickDraw (integer and 16.16 fixed
// geometry, the element's outline region as clip) and through a Quartz
// context (float geometry with y up, the current path as clip). The Quartz
// set-up and the three smooth shadings (kinds 13 to 15) are in shadings.h.
//
// Blend kinds (bits 0-6 of GraphicElement::blend): 1 linear, 2 arc, 3
// rectangle, 4 oval, 5 diamond, 6 star, 12 mirrored linear, 13 axial, 14
// mirrored axial, 15 radial; 13 to 15 fall back to 1, 12 and 4 without a
// context, and every other kind draws nothing.
#pragma once

#include <cstdint>

#include "drawkit/color_records.h"
#include "drawkit/element_table.h"
#include "drawkit/fixed_point.h"
#include "platform/graphics/quartz.h"
#include "platform/graphics/region.h"

extern const double SquareRtOf2m1;   // the square root of 2, less 1

// The blend kinds, as the comment above lists them.
enum : uint8_t {
  kBlendLinear = 1,
  kBlendArc = 2,
  kBlendRectangle = 3,
  kBlendOval = 4,
  kBlendDiamond = 5,
  kBlendStar = 6,
  kBlendMirroredLinear = 12,
  kBlendAxial = 13,
  kBlendMirroredAxial = 14,
  kBlendRadial = 15,
};

// The state of one blend being drawn; lives on the caller's stack.
struct BlendRec {
  uint8_t kind;
  Rect blendRect;        // the geometry the steps shrink
  Rect elementRect;      // kept for arcs and stars
  Rect stepRect;
  int32_t up, down, left, right;   // centre to the blend rectangle's edges
  Fixed xStep, yStep;              // band line of the linear kinds
  Fixed lineH1, lineV1, lineH2, lineV2;
  int16_t loopSteps;               // n, or 2n - 1 for kind 12
  Handle poly;                     // QuickDraw polygon of diamonds and stars
  int16_t startIndex, endIndex;
  AColor startColor, endColor, current1, current2;
  float increment[7];              // red, green, blue, cyan, magenta, yellow, black
  float opacity;                   // Quartz shadings only
  int16_t lowDepth;
  int16_t vPercent, hPercent;
  int16_t arcAngle;                // current angle, degrees
  Fixed arcStart, arcPerStep;
  int16_t startAngle, sweep;       // degrees
  int16_t steps;                   // n
  int16_t shadePattern;
  int16_t swapped;
  gfx::CGContextRef context;       // null: QuickDraw
  Handle cgPoly;                   // Quartz polygon: 20-byte head, 8-byte points
  CGRect cgBlendRect, cgElementRect, cgStepRect;
  float cgUp, cgDown, cgLeft, cgRight;
  float cgXStep, cgYStep;
  CGPoint cgLine1, cgLine2;
};

// The head of a Quartz polygon handle: the point count and the bounds.
struct CGPolyHead {
  int32_t count;
  CGRect bounds;
};
static_assert(sizeof(CGPolyHead) == 20, "a Quartz polygon head is 20 bytes");

// Draws the blend and then disposes the region (when not null). The element
// argument is not used.
int16_t GradClip(RgnHandle region, const Rect& rect, const GraphicElement* graphic, bool noClip, int32_t zoom,
                 void* element);
// Draws the blend of graphic in rect of the current port, clipped to region
// intersected with the port's clip unless noClip. zoom: numerator in the high
// 16 bits, denominator in the low (0x00010001 is 1:1). 1 when drawn, 0 when
// the clip left nothing.
int16_t GradDraw(RgnHandle region, const Rect& rect, const GraphicElement* graphic, bool noClip, int32_t reserved,
                 int32_t zoom);

void InitBlend(BlendRec* b, const Rect& rect);
// The band line: QuickDraw from size (v = height, h = width), Quartz from
// width and height when the record has a context.
void SetupLine(BlendRec* b, Point size, float width, float height);
void SwapColors(BlendRec* b);
int16_t CalcArcAngles(BlendRec* b);
void CalcRect(const BlendRec* b, int16_t step, Rect* out);
void CalcAColor(const BlendRec* b, AColor* out, int16_t step);
void CalcAPatternFill(BlendRec* b, int16_t step);
void AColorToRGBColor(const AColor& color, RGBColor* out);
void MapOldSpecialFills(uint8_t* blend, uint8_t* centre, uint8_t* steps);
// The colour increments of the record's start and end colours, and the
// recomputed start after a swap (shared by both set-ups).
void InitBlendColors(BlendRec* b);
// The steps a blend of `steps` takes in a rectangle of that size: unless
// printing at most the larger side in pixels plus one; never fewer than 4.
int16_t BlendSteps(int steps, float width, float height);
// The centre percentage of a nibble: nibble x 50 / 7.
int16_t BlendCentrePercent(int nibble);

void DrawBlend(BlendRec* b, int32_t zoom);
void DrawLine(BlendRec* b, int16_t step);
void DrawDiamond(BlendRec* b, int16_t step);
void DrawStar(BlendRec* b, int16_t step);
void DrawArc(BlendRec* b, int16_t step);
