// Blends drawn through a Quartz context: the blend record set up in Quartz
// geometry (floats, y up, the rectangle the bounding box of the current
// path), and the three kinds drawn as smooth shadings -- 13 axial, 14
// mirrored axial, 15 radial -- which alone honour the element's
// transparency. Every other kind goes through the step loop of blends.h.
#pragma once

#include <cstdint>

#include "drawkit/blends.h"
#include "platform/graphics/color_space.h"

// The information of a shading's colour function.
struct ShadingInfo {
  uint8_t mirrored;      // kind 14
  int16_t count;         // components of the internal space + alpha: 4 RGB, 5 CMYK
  float start[8];
  float end[8];
};

void CGGradClip(gfx::CGContextRef context, const GraphicElement* graphic);
int16_t CGGradDraw(gfx::CGContextRef context, const GraphicElement* graphic, CGRect rect);
void CGInitBlend(BlendRec* b, CGRect rect);
void CalcCGRect(const BlendRec* b, int16_t step, CGRect* out);
void CGMapCGRect(CGRect* r, const CGRect& from, const CGRect& to);
void DrawQuartzBlend(BlendRec* b);

// Fills the information block of a shading from kind 14 or another, the two
// colours and the opacity, in the current drawing mode.
void FillShadingInfo(int16_t kind, const AColor& start, const AColor& end, float opacity, ShadingInfo* info);
// The colour function of a shading; the caller releases it. Null when the
// information block cannot be had.
gfx::CGFunctionRef GetShadingFunction(int16_t kind, const AColor& start, const AColor& end, float opacity);
gfx::CGShadingRef GetAxialShading(gfx::CGColorSpaceRef space, gfx::CGFunctionRef function, CGPoint start,
                                  CGPoint end);
gfx::CGShadingRef GetRadialShading(gfx::CGColorSpaceRef space, gfx::CGFunctionRef function, CGPoint startCentre,
                                   float startRadius, CGPoint endCentre, float endRadius);
void CalcShading(void* info, const CGFloat* in, CGFloat* out);
void ReleaseMe(void* info);
