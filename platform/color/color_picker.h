// The system colour picker: the display backend's colour chooser, run on a
// colour in a profile. Headless there is no chooser and a run answers
// cancelled, unless a backend (or a test) installs one.
#pragma once

#include <cstdint>
#include <string>

#include "platform/color/color_profiles.h"

namespace cms {

enum : Status { kCMUserCancelled = -128 };

struct PickerColor {
  ProfileRef profile;
  Color color;
};

// What the caller hands the chooser.
struct PickerInfo {
  PickerColor initial;
  ProfileRef destination;       // the profile the caller works in
  uint32_t flags;
  uint32_t pickerType;          // 'CMYK' or 'RGB '
  std::string prompt;           // UTF-8
  // Called with each colour the user tries while the chooser is up.
  void (*colorChanged)(void* data, const PickerColor& colour);
  void* data;
};

// What it answers: whether a new colour was chosen, and that colour in a
// profile of the chooser's (the caller closes it).
struct PickerResult {
  bool newColorChosen;
  PickerColor chosen;
};

typedef Status (*PickColorProc)(const PickerInfo& info, PickerResult* result);
void SetColorPickerBackend(PickColorProc proc);   // null: none
Status PickColor(const PickerInfo& info, PickerResult* result);

}  // namespace cms
