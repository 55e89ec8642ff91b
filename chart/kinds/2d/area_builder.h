// The area builder: every series becomes one chart polygon (part -24) whose
// top runs through the running sum of the series values and whose bottom is
// the previous series' top, or the baseline for the first series. Built per
// axis-break segment; with the General clip flag the outline is held to the
// value axis's range, crossing its ends where it leaves and re-enters it.
#pragma once

#include <cstdint>

enum : int16_t { kAreaPart = -24 };

int16_t BuildAreas(int16_t switched);
// Whether nothing that shapes areas changed since the last build.
bool AreasAreClean();

// One point of an outline clamped to the value range [lower, upper]: the
// vertices to add for the step from the previous point to this one. Points
// are (horizontal, vertical) user values; the value coordinate is the
// horizontal one when switched. state is the previous clip state (0 above,
// 1 inside, 2 below) and becomes the new one.
struct AreaClip {
  double lower, upper;
  bool switched;
  int16_t state;
};
// The vertex count (1 to 3) written to out.
int16_t GetHowMany(AreaClip* clip, const double previous[2], const double point[2], double out[3][2]);
