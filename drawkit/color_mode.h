// Whether drawing is in RGB or CMYK: bit 0x4000000 of the preferences' flag
// word. The preferences install the access to their record; until they do
// (and in tests) the bit is kept here.
#pragma once

#include <cstdint>

constexpr uint32_t kPrefsDrawInCMYK = 0x4000000;

// Reads and writes the preferences' flag word; each answers false when there
// is no preferences record.
struct PrefsFlagsAccess {
  bool (*get)(uint32_t* flags);
  bool (*set)(uint32_t flags);
};
void SetPrefsFlagsAccess(const PrefsFlagsAccess* access);   // null removes it

bool DrawingInCMYK();
void SetDrawingInCMYK(bool on);
