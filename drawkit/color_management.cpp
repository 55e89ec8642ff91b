// Profiles, colour spaces, conversions, spot colour records and the system
// colour picker. See color_management.h.
#include "drawkit/color_management.h"

#include <cstring>

#include "drawkit/color_mode.h"
#include "platform/cf/bundle.h"
#include "platform/memory/owned_handle.h"

// Colours are converted between the internal RGB profile and the default CMYK profile, for
// drawing, for colour records and for the system picker. The two profiles and the two colour
// spaces are made on first use and then kept for the whole process, so callers borrow them and
// must not close them. Conversions go through a colour world built from a pair of profiles; the
// CMYK-to-RGB world is remembered between calls, while the others last for one call or one
// object's lifetime.
cms::ProfileRef gsRGBInternalProfile;
cms::ProfileRef gsDefaultCMYKProfile;
gfx::CGColorSpaceRef gsRGBInternalSpace = nullptr;
gfx::CGColorSpaceRef gsCMYKInternalSpace = nullptr;
cms::PickerColor chosenColor;

namespace {

// The last CMYK-to-RGB world and the profiles it was made for.
struct RememberedWorld {
  cms::WorldRef world;
  cms::ProfileRef from, to;
};
RememberedWorld gCMYKToRGB;

cms::Color ToCMS(const CMColor& c) { return cms::Color{{c.w[0], c.w[1], c.w[2], c.w[3]}}; }
CMColor FromCMS(const cms::Color& c) { return CMColor{{c.w[0], c.w[1], c.w[2], c.w[3]}}; }

// Converts in place and writes the result back only on success, so after a failure the caller's
// colour still holds its unconverted components.
int16_t Match(cms::WorldRef world, CMColor* colour) {
  cms::Color c = ToCMS(*colour);
  cms::Status err = cms::MatchColors(world, &c, 1);
  if (err == cms::kCMNoErr) *colour = FromCMS(c);
  return int16_t(err);
}

}  // namespace

cms::Status GetQPInternalSpaceProfile(cms::ProfileRef* profile) {
  cms::Status err = cms::kCMNoErr;
  if (!gsRGBInternalProfile) {
    const std::string path = bundle::ResourcePath("sRGB Profile.icc");
    // The profile in the bundle comes first, then the system's sRGB default. The general RGB
    // default is tried only when the sRGB request is refused as a bad parameter, not after other
    // errors.
    if (path.empty() || cms::OpenProfileFile(path, &gsRGBInternalProfile) != cms::kCMNoErr) {
      err = cms::GetDefaultProfileBySpace(cms::kSpaceSRGB, &gsRGBInternalProfile);
      if (err == cms::kCMParamErr) err = cms::GetDefaultProfileBySpace(cms::kSpaceRGB, &gsRGBInternalProfile);
    }
  }
  if (profile) *profile = gsRGBInternalProfile;
  // Success is judged by whether a profile is now held, not by the last error; a later call that
  // finds one kept skips the search.
  return gsRGBInternalProfile ? cms::kCMNoErr : err;
}

cms::Status GetDefaultCMYKProfile(cms::ProfileRef* profile) {
  cms::Status err = cms::kCMNoErr;
  if (!gsDefaultCMYKProfile) err = cms::GetDefaultProfileBySpace(cms::kSpaceCMYK, &gsDefaultCMYKProfile);
  if (profile) *profile = gsDefaultCMYKProfile;
  return gsDefaultCMYKProfile ? cms::kCMNoErr : err;
}

gfx::CGColorSpaceRef GetQPInternalColorSpace() {
  // The mode is asked on each call, so a change of mode takes effect at once; each space is kept
  // separately and survives the switch.
  if (DrawingInCMYK()) {
    if (!gsCMYKInternalSpace) gsCMYKInternalSpace = gfx::CGColorSpaceCreateDeviceCMYK();
    return gsCMYKInternalSpace;
  }
  if (!gsRGBInternalSpace) {
    // Without a profile drawing in RGB falls back to the device RGB space,
    // which on this platform is the same space.
    GetQPInternalSpaceProfile(nullptr);
    gsRGBInternalSpace = gfx::CGColorSpaceCreateInternalRGB();
  }
  return gsRGBInternalSpace;
}

cms::Status GetProfileForCurrentDisplay(cms::ProfileRef* profile) { return cms::GetDisplayProfile(profile); }

// Matching starts only when both profiles and the world between them are available. On an early
// return world_ stays empty, which tells the destructor that there is no matching to end.
DisplayColorMatching::DisplayColorMatching() : port_(gfx::GetPort()) {
  cms::ProfileRef source{};
  if (GetQPInternalSpaceProfile(&source) != cms::kCMNoErr) return;
  if (GetProfileForCurrentDisplay(&display_) != cms::kCMNoErr) return;
  if (cms::NewColorWorld(source, display_, &world_) != cms::kCMNoErr) {
    world_ = cms::WorldRef{};
    return;
  }
  // The object's own address goes along as the callback's data, so the object must stay where it
  // is until its destructor ends the matching.
  gfx::BeginColorMatching(Match, this);
}

DisplayColorMatching::~DisplayColorMatching() {
  if (world_) {
    const gfx::Port now = gfx::GetPort();
    // Matching is ended with the port that was current at construction, since another may have
    // been set meanwhile; the present port is then put back.
    gfx::SetPort(port_);
    gfx::EndColorMatching();
    gfx::SetPort(now);
    cms::DisposeColorWorld(world_);
  }
  // Only the display profile belongs to this object. The source profile is the shared internal one
  // and stays open.
  if (display_) cms::CloseProfile(display_);
}

void DisplayColorMatching::Match(RGBColor* color, void* data) {
  auto* self = static_cast<DisplayColorMatching*>(data);
  // RGB fills three of the four components, and the fourth is passed as 0. If the match fails, the
  // colour is left as it came.
  cms::Color c{{color->red, color->green, color->blue, 0}};
  if (cms::MatchColors(self->world_, &c, 1) == cms::kCMNoErr) *color = RGBColor{c.w[0], c.w[1], c.w[2]};
}

int16_t MatchedCMYKColorFromCMRGBColor(const CMColor* rgb, CMColor* cmyk) {
  if (!rgb || !cmyk) return int16_t(cms::kCMParamErr);
  *cmyk = *rgb;
  cms::ProfileRef from, to;
  cms::Status err = GetQPInternalSpaceProfile(&from);
  if (err == cms::kCMNoErr) err = GetDefaultCMYKProfile(&to);
  cms::WorldRef world;
  if (err == cms::kCMNoErr) err = cms::NewColorWorld(from, to, &world);
  if (err != cms::kCMNoErr) return int16_t(err);
  // The world serves this one conversion and is disposed on return, after the match in the next
  // line.
  const mem::Owned<cms::WorldRef> owned(world, &cms::DisposeColorWorld);
  return Match(world, cmyk);
}

int16_t MatchedRGBColorFromCMCMYKColor(const CMColor* cmyk, CMColor* rgb) {
  if (!cmyk || !rgb) return int16_t(cms::kCMParamErr);
  *rgb = *cmyk;
  cms::ProfileRef from, to;
  cms::Status err = GetDefaultCMYKProfile(&from);
  if (err == cms::kCMNoErr) err = GetQPInternalSpaceProfile(&to);
  if (err != cms::kCMNoErr) return int16_t(err);
  // The remembered world serves as long as both profiles are the ones it was made for, which
  // spares building a world for each colour.
  if (!gCMYKToRGB.world || gCMYKToRGB.from != from || gCMYKToRGB.to != to) {
    if (gCMYKToRGB.world) cms::DisposeColorWorld(gCMYKToRGB.world);
    // Cleared before the new world is made, so that a failure below does not leave a disposed
    // world to be used by the next call.
    gCMYKToRGB = RememberedWorld{};
    cms::WorldRef world;
    err = cms::NewColorWorld(from, to, &world);
    if (err != cms::kCMNoErr) return int16_t(err);
    gCMYKToRGB = RememberedWorld{world, from, to};
  }
  return Match(gCMYKToRGB.world, rgb);
}

int16_t MatchedRGBColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMColor* rgb) {
  *rgb = CMColor{{c->color.red, c->color.green, c->color.blue, c->color.cyan}};
  return 0;
}

int16_t MatchedCMYKColorFromExtendedPantoneColor(const ExtendedPantoneColor* c, CMColor* cmyk) {
  *cmyk = CMColor{{c->color.cyan, c->color.magenta, c->color.yellow, c->color.black}};
  return 0;
}

void InitAPantoneColor(PantoneColor* c) { std::memset(c, 0, sizeof *c); }
void InitAnExtendedPantoneColor(ExtendedPantoneColor* c) { std::memset(c, 0, sizeof *c); }

void CopyAPantoneColor(const PantoneColor* from, PantoneColor* to) {
  to->red = from->red, to->green = from->green, to->blue = from->blue;
  to->cyan = from->cyan, to->magenta = from->magenta, to->yellow = from->yellow, to->black = from->black;
  // The first byte is the name's length and is capped at 63: a stored 70 copies 63 characters and
  // writes 63 as the length. Bytes after the name in the target keep their old contents.
  const uint8_t n = from->name[0] > 63 ? 63 : from->name[0];
  to->name[0] = n;
  std::memcpy(to->name + 1, from->name + 1, n);
}

void CopyAnExtendedPantoneColor(const ExtendedPantoneColor* from, ExtendedPantoneColor* to) {
  CopyAPantoneColor(&from->color, &to->color);
  to->bookNumber = from->bookNumber;
  to->colorNumber = from->colorNumber;
}

// Both numbers must be non-zero, so a record fresh from InitAnExtendedPantoneColor counts as
// holding no colour.
bool HoldsPantoneColor(const ExtendedPantoneColor* c) { return c->bookNumber != 0 && c->colorNumber != 0; }

void MyColorChangedProc(void*, const cms::PickerColor& colour) { chosenColor = colour; }

ColorChangedUPP GetMyColorChangeUPP() {
  static ColorChangedUPP upp = MyColorChangedProc;
  return upp;
}

bool PickAColorWithColorPicker(ColorPickerRecord* record) {
  cms::ProfileRef internal, working;
  if (GetQPInternalSpaceProfile(&internal) != cms::kCMNoErr) return false;
  // The working profile is the one the record's colours are expressed in: the default CMYK profile
  // for a CMYK record, otherwise the internal RGB one.
  working = internal;
  if (record->cmyk && GetDefaultCMYKProfile(&working) != cms::kCMNoErr) return false;
  chosenColor = cms::PickerColor{};
  cms::PickerInfo info{};
  CMColor initial = record->initial;
  info.initial = cms::PickerColor{working, ToCMS(initial)};
  info.destination = internal;
  info.flags = 19;   // movable, modal, aware of colour matching
  uint32_t type = record->pickerType;
  info.pickerType = type;
  // The prompt carries its length in its first byte, so the text starts at the second.
  info.prompt.assign(reinterpret_cast<const char*>(record->prompt + 1), record->prompt[0]);
  info.colorChanged = GetMyColorChangeUPP();
  info.data = nullptr;
  cms::PickerResult result;
  // On an error or when no new colour was chosen, the record's chosen colour is not touched.
  if (cms::PickColor(info, &result) != cms::kCMNoErr || !result.newColorChosen) return false;
  cms::Color c = result.chosen.color;
  // The picker may answer in another profile than it was given; the colour is then converted to
  // the working profile, so the record gets components of the kind it asked for.
  if (result.chosen.profile != working) {
    cms::WorldRef world;
    if (cms::NewColorWorld(result.chosen.profile, working, &world) == cms::kCMNoErr) {
      const mem::Owned<cms::WorldRef> owned(world, &cms::DisposeColorWorld);
      cms::MatchColors(world, &c, 1);
    }
    // The internal profile is shared and must stay open, even when a CMYK record gets its answer
    // in it; the working profile never reaches this line.
    if (result.chosen.profile != internal) cms::CloseProfile(result.chosen.profile);
  }
  record->chosen = FromCMS(c);
  return true;
}
