// Colour spaces and colours of Quartz contexts: the internal RGB space, the
// device CMYK space and one-colorant DeviceN spaces (spot colours) whose tint
// function maps a tint to the components of an alternate space.
//
// Cairo draws RGB only, so every colour reaches the surface converted: CMYK
// as (1 - c)(1 - k) and so on, uncalibrated, and a DeviceN colour through its
// tint function and then its alternate space. A context keeps what was set
// -- the space's model, the components as given and a DeviceN space's
// colorant name -- so that callers and tests can read it back; it holds no
// reference to the space or colour, which callers release when they like.
//
// Spaces and colours are 32-bit references. The two device spaces are made
// once and never go; releasing them does nothing. A DeviceN space owns its
// tint function and releases it when the space is released.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/graphics/quartz.h"

namespace gfx {

QP_GFX_REF(CGColorSpaceRef);
QP_GFX_REF(CGColorRef);

enum CGColorSpaceModel : int16_t {
  kCGColorSpaceModelUnknown = -1,
  kCGColorSpaceModelRGB = 1,
  kCGColorSpaceModelCMYK = 2,
  kCGColorSpaceModelDeviceN = 7,
};

constexpr int kColorantNameSize = 64;   // a colorant name kept by a context, with its zero byte

// --- spaces ---------------------------------------------------------------
CGColorSpaceRef CGColorSpaceCreateInternalRGB();   // the same space every call
CGColorSpaceRef CGColorSpaceCreateDeviceCMYK();    // the same space every call
// A DeviceN space of one colorant: tint takes one input (the tint, 0..1) and
// gives the components of alternate (RGB or CMYK). The space takes over the
// function. Null for a bad alternate, a null name or a stale function (the
// function is released then too).
CGColorSpaceRef CGColorSpaceCreateDeviceN(const char* name, CGColorSpaceRef alternate,
                                          CGFunctionRef tint);
void CGColorSpaceRelease(CGColorSpaceRef space);
CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space);   // unknown when stale
int CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space);    // without alpha; 0 when stale
size_t CGColorSpaceLiveCount();   // DeviceN spaces not yet released

// --- colours ----------------------------------------------------------------
// A colour of space: the space's components, then alpha. The colour keeps a
// copy of what it needs; the space may go first.
CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components);
void CGColorRelease(CGColorRef color);
size_t CGColorLiveCount();

// --- on a context -------------------------------------------------------------
// Components are the space's count plus alpha. Setting a space makes the
// colour that space's initial one: black in RGB and CMYK, full tint in DeviceN.
void CGContextSetFillColorSpace(CGContextRef ctx, CGColorSpaceRef space);
void CGContextSetStrokeColorSpace(CGContextRef ctx, CGColorSpaceRef space);
void CGContextSetFillColor(CGContextRef ctx, const CGFloat* components);
void CGContextSetStrokeColor(CGContextRef ctx, const CGFloat* components);
void CGContextSetFillColorWithColor(CGContextRef ctx, CGColorRef color);
void CGContextSetStrokeColorWithColor(CGContextRef ctx, CGColorRef color);

// What a context's fill or stroke colour was set as.
struct CGColorInfo {
  CGColorSpaceModel model;
  int count;                       // components given, alpha included
  CGFloat components[5];
  char colorant[kColorantNameSize];  // DeviceN: the colorant's name; else empty
  double rgba[4];                  // what Cairo draws
};
bool CGContextGetFillColorInfo(CGContextRef ctx, CGColorInfo* out);
bool CGContextGetStrokeColorInfo(CGContextRef ctx, CGColorInfo* out);

}  // namespace gfx
