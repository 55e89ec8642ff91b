// Colour management: the internal RGB working profile (the bundle's "sRGB
// Profile.icc", else the system's default sRGB or RGB profile), the default
// CMYK profile, the Quartz colour spaces drawing uses, RGB to CMYK and back
// through colour worlds, the spot (Pantone) colour records, and the system
// colour picker.
//
// Profiles, spaces and the last CMYK-to-RGB colour world are looked up or
// made on first use (and again while still missing) and kept for the whole
// run; nothing releases them. Conversions answer 0 or the colour layer's
// error, and a caller keeps its values on a non-zero answer.
#pragma once

#include <cstdint>

#include "drawkit/color_records.h"
#include "platform/color/color_picker.h"
#include "platform/color/color_profiles.h"
#include "platform/graphics/color_space.h"

extern cms::ProfileRef gsRGBInternalProfile;
extern cms::ProfileRef gsDefaultCMYKProfile;
extern gfx::CGColorSpaceRef gsRGBInternalSpace;
extern gfx::CGColorSpaceRef gsCMYKInternalSpace;

cms::Status GetQPInternalSpaceProfile(cms::ProfileRef* profile);
cms::Status GetDefaultCMYKProfile(cms::ProfileRef* profile);
// Device CMYK while drawing in CMYK, else the space of the internal profile
// (device RGB when that cannot be had). Neither is made before it is asked.
gfx::CGColorSpaceRef GetQPInternalColorSpace();
// The profile of the display; the caller closes it.
cms::Status GetProfileForCurrentDisplay(cms::ProfileRef* profile);

// Colour matching from the internal working space to the display on the
// current port while it lives: what is painted there is matched (nothing
// is when either profile or the colour world cannot be had).
class DisplayColorMatching {
 public:
  DisplayColorMatching();
  ~DisplayColorMatching();
  DisplayColorMatching(const DisplayColorMatching&) = delete;
  DisplayColorMatching& operator=(const DisplayColorMatching&) = delete;
  bool Matching() const { return bool(world_); }

 private:
  static void Match(RGBColor* color, void* data);
  cms::ProfileRef display_{};  // the working space's profile is kept for the run
  cms::WorldRef world_{};
  gfx::Port port_{};
};

// The output starts as a copy of the input and is converted in place.
int16_t MatchedCMYKColorFromCMRGBColor(const CMColor* rgb, CMColor* cmyk);
int16_t MatchedRGBColorFromCMCMYKColor(const CMColor* cmyk, CMColor* rgb);
int16_t MatchedRGBColorFromExtendedPantoneColor(const ExtendedPantoneColor* colour, CMColor* rgb);
int16_t MatchedCMYKColorFromExtendedPantoneColor(const ExtendedPantoneColor* colour, CMColor* cmyk);

// --- spot colour records -------------------------------------------------------
void InitAPantoneColor(PantoneColor* colour);
void InitAnExtendedPantoneColor(ExtendedPantoneColor* colour);
void CopyAPantoneColor(const PantoneColor* from, PantoneColor* to);
void CopyAnExtendedPantoneColor(const ExtendedPantoneColor* from, ExtendedPantoneColor* to);
// A record holds a spot colour when its book and colour numbers are both set.
bool HoldsPantoneColor(const ExtendedPantoneColor* colour);

// --- the system colour picker ----------------------------------------------------
#pragma pack(push, 2)
struct ColorPickerRecord {
  uint8_t own[8];          // the caller's
  CMColor initial;
  CMColor chosen;          // written when a colour was chosen
  uint8_t prompt[256];     // length-prefixed
  uint32_t pickerType;     // 'CMYK' or 'RGB '
  uint8_t cmyk;            // the colour is edited as CMYK
};
#pragma pack(pop)

// The colour the picker reported last while the user edits.
extern cms::PickerColor chosenColor;

bool PickAColorWithColorPicker(ColorPickerRecord* record);
void MyColorChangedProc(void* data, const cms::PickerColor& colour);
typedef void (*ColorChangedUPP)(void* data, const cms::PickerColor& colour);
ColorChangedUPP GetMyColorChangeUPP();
