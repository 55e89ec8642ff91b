// The colour arithmetic of the colour editor: the two scales of colour
// words (colour-list words in hundredths of a percent, 0 to 10000, and the
// 16-bit words of colour matching, 0 to 65535) and the rounding between
// them; filling a colour-list entry from an RGB colour, from a colour the
// system picker chose and from a spot colour; reading an entry back as a
// colour for the picker; RGB to hue, saturation and lightness; and the two
// colour worlds, kept per display, that show editor colours on the screen.
//
// The editor's working copies (one panel of sixteen colours, their extended
// values and spot records, the selected swatch and the edit-in-CMYK switch)
// live here, since the conversions read and write them.
#pragma once

#include <cstdint>

#include "drawkit/color_records.h"
#include "platform/color/color_profiles.h"

constexpr int kPanelColours = 16;

// The colours of the panel being edited.
extern AColor pAColor[kPanelColours];
extern ExtendedColorValue pExtendedColorData[kPanelColours];
extern ExtendedPantoneColor pExtendedPantoneColorData[kPanelColours];
extern uint8_t CurColor;      // the selected swatch, 0 to 15
extern int16_t EditCMYK;      // the system colour picker works in CMYK

// The ratio of the two scales: 65535 / 10000.
constexpr double ShortToPercent = 6.5535;

// A 16-bit word as a colour-list word: a whole tenth of a percent.
int16_t RoundToColorWord(uint16_t x);
// A colour-list word on the 16-bit scale (0 for a negative word).
uint16_t ScaleToShort(int16_t w);
// A colour-list word read as a signed value, in percent.
double ColorToPercent(int16_t word);

// Hue, saturation and lightness, 0 to 1, of an RGB colour given 0 to 1.
void RGB_to_HSL(double red, double green, double blue, double* hue, double* saturation, double* lightness);

// A whole plain entry from a 16-bit RGB colour (black is pure black ink).
void RGBColorToData(const uint16_t rgb[3], AColor* entry);
// Working entry index (and its extended slot) from a picked colour: an
// extended CMYK colour when isCMYK, else an extended RGB colour.
void CMColorToData(int index, const CMColor& colour, bool isCMYK);
// The working spot record and extended slot of CurColor, and the entry,
// from a picked spot colour.
void PantoneColorToData(const ExtendedPantoneColor& spot, AColor* entry);
// Working entry index as a colour for the picker, in CMYK when EditCMYK.
void ColorsToCMColor(int index, CMColor* colour, bool* isCMYK);

// The screen colour of working entry n - 2 from its RGB words, or from its
// CMYK words, as 16-bit RGB.
RGBColor PaletteColor(int n);
RGBColor PaletteColorFromCMYK(int n);
// The same made the port's foreground colour.
void SetPaletteColor(int n);
void SetPaletteColorFromCMYK(int n);

// The main display's ID; 0 when there is none.
uint32_t GetCurrentDeviceAVID();
// The internal RGB space to the display, and the default CMYK profile to
// the display; each rebuilt when the main display changed. None after a
// failure.
cms::WorldRef GetMyColorConversionWorld();
cms::WorldRef GetMyCMYKToMonitorColorConversionWorld();
// Releases both worlds and the display profile (the CMYK profile stays).
void CleanupColorConversions();

// Seam for tests: the display the next world is built for (0 goes back to
// the one display this platform has).
void SetDisplayIDForTesting(uint32_t id);
