// The quality-control options a line build honours: a chart holding item 316
// draws its second and later series as step lines, and the General record
// it changes on the way is put back when the build ends.
#pragma once

#include <cstdint>

constexpr int16_t kQCOptionsItem = 316;
constexpr int32_t kQCOptionsSize = 128;  // the part of the record that is read

// True when item 316 is stored (read without error and not from defaults):
// the General flags are saved and the counter set to 0; else the counter is
// -30000.
bool SetupQCAttributes(int16_t* counter);
// Puts the saved flags back and stores General as item 1 without dirt; the
// list store's error or 0.
int16_t RestoreQCAttributes();
