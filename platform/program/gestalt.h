// What the system this program runs on offers, asked for by selector: the
// system version, the drawing, Apple-event and sound attributes, the movie
// layer's version and colour matching.
//
// Each selector answers a 32-bit value or kGestaltUndefinedSelector when this
// platform has nothing behind it. The system version is packed decimal digits
// (0x1050 is 10.5.0): this platform stands for the system the program was
// written for, so it answers a version that start-up accepts. Tests replace
// an answer, or take one away, with SetGestaltValue.
#pragma once

#include <cstdint>

#include "platform/memory/fourcc.h"

namespace program {

constexpr int16_t kGestaltUndefinedSelector = -5551;

enum : OSType {
  kGestaltQuickDrawVersion = FourCC("qd  "),
  kGestaltOSAttributes = FourCC("os  "),
  kGestaltSystemVersion = FourCC("sysv"),
  kGestaltAppleEventsAttributes = FourCC("evnt"),
  kGestaltSoundAttributes = FourCC("snd "),
  kGestaltQuickTimeVersion = FourCC("qtim"),
  kGestaltColorMatchingVersion = FourCC("cmtc"),
};

// 0 with *response filled, or kGestaltUndefinedSelector.
int16_t Gestalt(OSType selector, int32_t* response);

// Replaces the answer of a selector (tests); defined false takes it away.
void SetGestaltValue(OSType selector, int32_t value, bool defined = true);
// Forgets every replacement.
void ResetGestalt();

}  // namespace program
