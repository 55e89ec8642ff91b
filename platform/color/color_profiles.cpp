// Colour profiles and colour worlds on Little CMS 2. See color_profiles.h.
#include "platform/color/color_profiles.h"

#include <lcms2.h>

#include <cstring>

#include "platform/memory/ref_table.h"

namespace cms {

namespace {

const char kGhostscriptCMYK[] = "/usr/share/color/icc/ghostscript/default_cmyk.icc";

struct World {
  cmsHTRANSFORM transform;
  int inChannels, outChannels;
};

mem::RefTable<cmsHPROFILE>& Profiles() { static auto* t = new mem::RefTable<cmsHPROFILE>(0x31); return *t; }
mem::RefTable<World>& Worlds() { static auto* t = new mem::RefTable<World>(0x32); return *t; }
std::string& CMYKPath() { static auto* p = new std::string(kGhostscriptCMYK); return *p; }
size_t gWorldsMade = 0;
DisplayProfileSource gDisplaySource{};
// A display profile is a few kilobytes; a property larger than this is
// not one.
constexpr size_t kMaxDisplayProfileBytes = 4u << 20;

// The display's own profile from the bytes its desktop gave, when they are
// a whole ICC profile of RGB data for a display, an output device or a
// colour space; otherwise none.
cmsHPROFILE DisplayProfileFrom(const std::vector<uint8_t>& bytes) {
  if (bytes.size() < 128 || bytes.size() > kMaxDisplayProfileBytes) return nullptr;
  cmsHPROFILE h = cmsOpenProfileFromMem(bytes.data(), cmsUInt32Number(bytes.size()));
  if (!h) return nullptr;
  const cmsProfileClassSignature kind = cmsGetDeviceClass(h);
  const bool usable = cmsGetColorSpace(h) == cmsSigRgbData &&
                      (kind == cmsSigDisplayClass || kind == cmsSigOutputClass || kind == cmsSigColorSpaceClass) &&
                      cmsIsIntentSupported(h, INTENT_PERCEPTUAL, LCMS_USED_AS_OUTPUT);
  if (!usable) {
    cmsCloseProfile(h);
    return nullptr;
  }
  return h;
}

cmsHPROFILE ProfileOf(ProfileRef p) {
  cmsHPROFILE* h = Profiles().Get(p.ref);
  return h ? *h : nullptr;
}

Status Keep(cmsHPROFILE h, ProfileRef* out) {
  if (!h) return kCMProfileNotFoundErr;
  out->ref = Profiles().Add(h);
  if (!out->ref) {
    cmsCloseProfile(h);
    return kCMParamErr;
  }
  return kCMNoErr;
}

int Channels(cmsColorSpaceSignature space) {
  switch (space) {
    case cmsSigRgbData: return 3;
    case cmsSigCmykData: return 4;
    case cmsSigGrayData: return 1;
    default: return 0;
  }
}

cmsUInt32Number Format16(cmsColorSpaceSignature space) {
  switch (space) {
    case cmsSigRgbData: return TYPE_RGB_16;
    case cmsSigCmykData: return TYPE_CMYK_16;
    case cmsSigGrayData: return TYPE_GRAY_16;
    default: return 0;
  }
}

}  // namespace

Status OpenProfileFile(const std::string& path, ProfileRef* out) {
  if (!out || path.empty()) return kCMParamErr;
  return Keep(cmsOpenProfileFromFile(path.c_str(), "r"), out);
}

Status OpenBuiltInSRGB(ProfileRef* out) {
  if (!out) return kCMParamErr;
  return Keep(cmsCreate_sRGBProfile(), out);
}

Status GetDefaultProfileBySpace(uint32_t space, ProfileRef* out) {
  if (!out) return kCMParamErr;
  switch (space) {
    case kSpaceSRGB:
    case kSpaceRGB: return OpenBuiltInSRGB(out);
    case kSpaceCMYK: return OpenProfileFile(CMYKPath(), out);
    default: return kCMParamErr;
  }
}

Status GetDisplayProfile(ProfileRef* out) {
  if (!out) return kCMParamErr;
  std::vector<uint8_t> bytes;
  if (gDisplaySource.read && gDisplaySource.read(&bytes))
    if (cmsHPROFILE h = DisplayProfileFrom(bytes)) return Keep(h, out);
  return OpenBuiltInSRGB(out);
}

void SetDisplayProfileSource(const DisplayProfileSource& source) { gDisplaySource = source; }

void CloseProfile(ProfileRef profile) {
  cmsHPROFILE h = nullptr;
  if (Profiles().Remove(profile.ref, &h) && h) cmsCloseProfile(h);
}

uint32_t ProfileDataSpace(ProfileRef profile) {
  cmsHPROFILE h = ProfileOf(profile);
  return h ? uint32_t(cmsGetColorSpace(h)) : 0;
}

size_t LiveProfiles() { return Profiles().Live(); }

void SetDefaultCMYKProfilePath(const std::string& path) { CMYKPath() = path.empty() ? kGhostscriptCMYK : path; }
std::string DefaultCMYKProfilePath() { return CMYKPath(); }

bool WriteBuiltInSRGBProfile(const std::string& path) {
  cmsHPROFILE h = cmsCreate_sRGBProfile();
  if (!h) return false;
  cmsMLU* desc = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(desc, "en", "US", "sRGB");
  cmsWriteTag(h, cmsSigProfileDescriptionTag, desc);
  cmsMLUfree(desc);
  bool ok = cmsSaveProfileToFile(h, path.c_str()) != 0;
  cmsCloseProfile(h);
  return ok;
}

void LabToSRGB(double L, double a, double b, double rgb[3]) {
  static cmsHTRANSFORM labToRGB = [] {
    cmsHPROFILE lab = cmsCreateLab4Profile(cmsD50_xyY());
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM t = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return t;
  }();
  cmsCIELab in{L, a, b};
  double out[3] = {0, 0, 0};
  if (labToRGB) cmsDoTransform(labToRGB, &in, out, 1);
  for (int i = 0; i < 3; ++i) rgb[i] = out[i] < 0 ? 0 : out[i] > 1 ? 1 : out[i];
}

Status NewColorWorld(ProfileRef source, ProfileRef destination, WorldRef* out) {
  if (!out) return kCMParamErr;
  out->ref = 0;
  cmsHPROFILE src = ProfileOf(source), dst = ProfileOf(destination);
  if (!src || !dst) return kCMParamErr;
  cmsColorSpaceSignature in = cmsGetColorSpace(src), outSpace = cmsGetColorSpace(dst);
  if (!Format16(in) || !Format16(outSpace)) return kCMWorldErr;
  cmsHTRANSFORM t = cmsCreateTransform(src, Format16(in), dst, Format16(outSpace), INTENT_PERCEPTUAL, 0);
  if (!t) return kCMWorldErr;
  out->ref = Worlds().Add(World{t, Channels(in), Channels(outSpace)});
  if (!out->ref) {
    cmsDeleteTransform(t);
    return kCMParamErr;
  }
  ++gWorldsMade;
  return kCMNoErr;
}

Status MatchColors(WorldRef world, Color* colors, int count) {
  World* w = Worlds().Get(world.ref);
  if (!w || !colors || count < 0) return kCMParamErr;
  for (int i = 0; i < count; ++i) {
    uint16_t in[4] = {0, 0, 0, 0}, out[4] = {0, 0, 0, 0};
    std::memcpy(in, colors[i].w, sizeof(uint16_t) * size_t(w->inChannels));
    cmsDoTransform(w->transform, in, out, 1);
    // Words the destination does not use keep what they held.
    std::memcpy(colors[i].w, out, sizeof(uint16_t) * size_t(w->outChannels));
  }
  return kCMNoErr;
}

void DisposeColorWorld(WorldRef world) {
  World w{};
  if (Worlds().Remove(world.ref, &w) && w.transform) cmsDeleteTransform(w.transform);
}

size_t LiveColorWorlds() { return Worlds().Live(); }
size_t ColorWorldsMade() { return gWorldsMade; }

}  // namespace cms
