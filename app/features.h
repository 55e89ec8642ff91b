// The feature record: what the system offers, asked once at start-up and read
// throughout the program, with the keyboard script and the default fonts
// chosen from it.
//
// GetFeatures fills the record from the system's answers (platform/program/
// gestalt.h), notes the script the program starts in and chooses the
// keyboard's default font. The keyboard itself (which script it types in,
// whether the Japanese script is installed, and its system font) is the
// display backend's to tell; without one the keyboard types Roman and no
// Japanese script is installed.
#pragma once

#include <cstdint>

#pragma pack(push, 2)
struct FeatureRec {
  int32_t qdVersion;
  int32_t osAttributes;
  int32_t systemVersion;  // packed decimal digits: 0x1050 is 10.5.0
  int16_t unused;
  int32_t appleEventsAttributes;
  int32_t soundAttributes;
  int32_t quickTimeVersion;  // 0 when missing or below major version 3
  int16_t twoByteScript;     // 1 while the keyboard types Japanese
  int32_t hasColorSync;
};
#pragma pack(pop)
static_assert(sizeof(FeatureRec) == 32, "FeatureRec is 32 bytes");

// The record; null until GetFeatures, then filled once and never freed.
extern FeatureRec* Features;

// The oldest system the program runs on.
constexpr int32_t kMinimumSystemVersion = 0x1050;

// What the keyboard tells (the display backend's; each may be null).
struct KeyboardServices {
  int16_t (*keyScript)();          // the script the keyboard types in now
  bool (*japaneseInstalled)();     // the Japanese script is installed
  int16_t (*japaneseSystemFont)(); // its system font
};
// The keyboard's script is the desktop's input source (the display
// backend's, through the platform layer), and KeyScript switches it; the
// Japanese script's fonts are not told here.
void InstallDesktopKeyboard();
// Replaces the answers, null removes them.
void SetKeyboardServices(const KeyboardServices* services);
const KeyboardServices& KeyboardServicesNow();
// The keyboard's script: the backend's answer, else the application script.
int16_t KeyboardScript();

// Fills Features, sets startupScript and currentScript to the application
// script, may switch the keyboard to Japanese in the Japanese edition, and
// hands the keyboard's default font to InitKeyboardDefaultFont.
void GetFeatures();
// Forgets the record and the scripts (tests).
void ForgetFeatures();
