// Colour profiles and colour worlds on Little CMS 2: profiles opened from
// ICC files or made from the library's built-in sRGB, the default profile of
// a colour space, and colour worlds (transforms) that match 16-bit colours
// from one profile to another.
//
// The default sRGB and RGB profiles are the built-in sRGB; the default CMYK
// profile is read from a file that is a setting (DefaultCMYKProfilePath), by
// default the one Ghostscript's data package installs. A display's profile
// is the one its desktop tells (DisplayProfileSource); where it tells none,
// or tells one that is not an RGB profile, the display is sRGB.
//
// Profiles and worlds are 32-bit references; a reference that is not live is
// a parameter error. Colours are four 16-bit words: RGB in the first three
// (the fourth unused) or CMYK in all four, 0 to 65535 (65535 full ink).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cms {

typedef int32_t Status;
enum : Status {
  kCMNoErr = 0,
  kCMParamErr = -50,
  kCMProfileNotFoundErr = -4204,   // no file, or a file that is not a profile
  kCMWorldErr = -4210,             // the two profiles cannot be matched
};

// The colour space signature of a profile's data (ICC four-character codes).
enum Space : uint32_t {
  kSpaceRGB = 0x52474220,    // 'RGB '
  kSpaceSRGB = 0x73524742,   // 'sRGB': a default-profile request only
  kSpaceCMYK = 0x434D594B,   // 'CMYK'
  kSpaceGray = 0x47524159,   // 'GRAY'
};

struct ProfileRef {
  uint32_t ref = 0;
  explicit operator bool() const { return ref != 0; }
  friend bool operator==(ProfileRef a, ProfileRef b) { return a.ref == b.ref; }
  friend bool operator!=(ProfileRef a, ProfileRef b) { return a.ref != b.ref; }
};
struct WorldRef {
  uint32_t ref = 0;
  explicit operator bool() const { return ref != 0; }
};

struct Color {
  uint16_t w[4];
};

// --- profiles ---------------------------------------------------------------
Status OpenProfileFile(const std::string& path, ProfileRef* out);
// A new reference to the built-in sRGB profile.
Status OpenBuiltInSRGB(ProfileRef* out);
// The default profile of a space: sRGB and RGB the built-in sRGB, CMYK the
// file of the setting. A new reference each call; the caller closes it.
Status GetDefaultProfileBySpace(uint32_t space, ProfileRef* out);
// The display's profile: a new reference each call; the caller closes it.
Status GetDisplayProfile(ProfileRef* out);
// Where the display's profile comes from: read fills the bytes of an ICC
// profile and answers true, or answers false when the display has none.
// The bytes come from outside the program and are checked before use.
struct DisplayProfileSource {
  bool (*read)(std::vector<uint8_t>* bytes) = nullptr;
};
void SetDisplayProfileSource(const DisplayProfileSource& source);
void CloseProfile(ProfileRef profile);
uint32_t ProfileDataSpace(ProfileRef profile);   // 0 when not live
size_t LiveProfiles();

// The default CMYK profile's file ("" goes back to the default path).
void SetDefaultCMYKProfilePath(const std::string& path);
std::string DefaultCMYKProfilePath();

// Writes the built-in sRGB profile to path as an ICC file.
bool WriteBuiltInSRGBProfile(const std::string& path);

// CIE Lab (D50; L 0..100) as sRGB components 0..1, clipped.
void LabToSRGB(double L, double a, double b, double rgb[3]);

// --- colour worlds ------------------------------------------------------------
Status NewColorWorld(ProfileRef source, ProfileRef destination, WorldRef* out);
// Matches count colours in place.
Status MatchColors(WorldRef world, Color* colors, int count);
void DisposeColorWorld(WorldRef world);
size_t LiveColorWorlds();
size_t ColorWorldsMade();   // every world made in this run

}  // namespace cms
