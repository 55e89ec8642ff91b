// Colour spaces and colours on Cairo. See color_space.h.
#include "platform/graphics/color_space.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/graphics/color_space_internal.h"
#include "platform/graphics/pointer_ref_table.h"
#include "platform/graphics/quartz_internal.h"

namespace gfx {

namespace {

// Keeps colour spaces and colours as objects in two reference tables and works out, for a colour,
// the RGBA that Cairo draws. CGColorCreate resolves its components once through ResolveColor and
// stores the result, so drawing with a colour later needs no look at its space. ResolveColor
// converts through ToRGB, after first running the tint function when the space is DeviceN. The
// device spaces are created on first request, and their references are kept in two globals that
// also mark them as exempt from release.
struct SpaceObj {
  CGColorSpaceModel model;
  std::string name;                  // DeviceN: the colorant
  CGColorSpaceModel alternate;       // DeviceN: RGB or CMYK
  CGFunctionRef tint;                // DeviceN: owned
};

struct ColorObj {
  CGColorInfo info;
};

PointerRefTable<SpaceObj>& Spaces() { static auto* t = new PointerRefTable<SpaceObj>(0x2A); return *t; }
PointerRefTable<ColorObj>& Colors() { static auto* t = new PointerRefTable<ColorObj>(0x2B); return *t; }

// The two device spaces live for the whole run.
SpaceObj* DeviceSpace(CGColorSpaceModel model, uint32_t* ref) {
  // A zero from Add leaves *ref at zero, so the next request tries again.
  if (!*ref) *ref = Spaces().Add(new SpaceObj{model, {}, kCGColorSpaceModelUnknown, nullptr});
  return Spaces().Get(*ref);
}
uint32_t gRGBSpace = 0, gCMYKSpace = 0;

// Both globals are 0 until their space is first asked for; without the test of ref itself a null
// reference would pass as a device space.
bool IsDeviceSpace(uint32_t ref) { return ref && (ref == gRGBSpace || ref == gCMYKSpace); }

// NaN comes out as 0: max compares 0.0 with it, finds it not greater and returns its first
// argument.
double Clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

void ToRGB(CGColorSpaceModel model, const CGFloat* c, double rgb[3]) {
  if (model == kCGColorSpaceModelCMYK) {
    // For example, c = (0.5, 0, 0) with k = 0.5 gives (0.25, 0.5, 0.5).
    for (int i = 0; i < 3; ++i) rgb[i] = (1 - Clamp01(c[i])) * (1 - Clamp01(c[3]));
  } else {
    for (int i = 0; i < 3; ++i) rgb[i] = Clamp01(c[i]);
  }
}

int ComponentsOf(CGColorSpaceModel model) {
  switch (model) {
    case kCGColorSpaceModelRGB: return 3;
    case kCGColorSpaceModelCMYK: return 4;
    case kCGColorSpaceModelDeviceN: return 1;
    default: return 0;
  }
}

}  // namespace

CGColorSpaceRef CGColorSpaceCreateInternalRGB() {
  DeviceSpace(kCGColorSpaceModelRGB, &gRGBSpace);
  return CGColorSpaceRef(gRGBSpace);
}

CGColorSpaceRef CGColorSpaceCreateDeviceCMYK() {
  DeviceSpace(kCGColorSpaceModelCMYK, &gCMYKSpace);
  return CGColorSpaceRef(gCMYKSpace);
}

CGColorSpaceRef CGColorSpaceCreateDeviceN(const char* name, CGColorSpaceRef alternate,
                                          CGFunctionRef tint) {
  SpaceObj* alt = Spaces().Get(alternate.ref);
  CGFloat probe[8];
  int n = 0;
  // The function is run once at full tint to learn its output count, which must be 3 for RGB or 4
  // for CMYK. ResolveColor relies on this check and ignores the result of its own call.
  if (!name || !alt || !IsDeviceSpace(alternate.ref) || !EvaluateFunction(tint, 1, probe, &n) ||
      n != ComponentsOf(alt->model)) {
    CGFunctionRelease(tint);
    return nullptr;
  }
  // The name is copied into the object, so the caller's string need not outlive the call.
  SpaceObj* s = new SpaceObj{kCGColorSpaceModelDeviceN, name, alt->model, tint};
  uint32_t ref = Spaces().Add(s);
  if (!ref) {
    // SpaceObj has no destructor that releases its function, so this is done by hand before the
    // delete, as in CGColorSpaceRelease.
    CGFunctionRelease(tint);
    delete s;
  }
  return CGColorSpaceRef(ref);
}

void CGColorSpaceRelease(CGColorSpaceRef space) {
  if (IsDeviceSpace(space.ref)) return;
  SpaceObj* s = Spaces().Remove(space.ref);
  if (!s) return;
  CGFunctionRelease(s->tint);
  delete s;
}

CGColorSpaceModel CGColorSpaceGetModel(CGColorSpaceRef space) {
  SpaceObj* s = Spaces().Get(space.ref);
  return s ? s->model : kCGColorSpaceModelUnknown;
}

int CGColorSpaceGetNumberOfComponents(CGColorSpaceRef space) {
  SpaceObj* s = Spaces().Get(space.ref);
  return s ? ComponentsOf(s->model) : 0;
}

size_t CGColorSpaceLiveCount() {
  // The device spaces sit in the same table but are never released, so they are taken off the
  // count once made.
  return Spaces().Live() - (gRGBSpace ? 1 : 0) - (gCMYKSpace ? 1 : 0);
}

void ResolveColor(CGColorSpaceRef space, const CGFloat* components, CGColorInfo* info) {
  SpaceObj* s = Spaces().Get(space.ref);
  CGColorSpaceModel model = s ? s->model : kCGColorSpaceModelRGB;
  static const CGFloat kBlack[5] = {0, 0, 0, 0, 1};
  if (!s) components = kBlack;
  int n = ComponentsOf(model);
  info->model = model;
  info->count = n + 1;
  // The caller must supply n + 1 values: 4 for RGB, 5 for CMYK, 2 for DeviceN. Five fill
  // info->components exactly.
  std::copy(components, components + n + 1, info->components);
  info->colorant[0] = 0;
  double rgb[3] = {0, 0, 0};
  if (model == kCGColorSpaceModelDeviceN) {
    CGFloat alt[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    int count = 0;
    // Only the value on its way to RGBA is clamped: a tint of 1.5 is evaluated at 1 but stays 1.5
    // in info->components.
    EvaluateFunction(s->tint, CGFloat(Clamp01(components[0])), alt, &count);
    ToRGB(s->alternate, alt, rgb);
    // A name longer than 63 bytes is cut there to leave room for the zero byte.
    size_t len = std::min(s->name.size(), size_t(kColorantNameSize - 1));
    std::memcpy(info->colorant, s->name.data(), len);
    info->colorant[len] = 0;
  } else {
    ToRGB(model, components, rgb);
  }
  std::copy(rgb, rgb + 3, info->rgba);
  info->rgba[3] = Clamp01(components[n]);
}

CGColorRef CGColorCreate(CGColorSpaceRef space, const CGFloat* components) {
  if (!components || !Spaces().Get(space.ref)) return nullptr;
  ColorObj* c = new ColorObj;
  ResolveColor(space, components, &c->info);
  uint32_t ref = Colors().Add(c);
  if (!ref) delete c;
  return CGColorRef(ref);
}

void CGColorRelease(CGColorRef color) { delete Colors().Remove(color.ref); }

size_t CGColorLiveCount() { return Colors().Live(); }

bool ColorInfoOf(CGColorRef color, CGColorInfo* info) {
  ColorObj* c = Colors().Get(color.ref);
  if (!c) return false;
  *info = c->info;
  return true;
}

}  // namespace gfx
