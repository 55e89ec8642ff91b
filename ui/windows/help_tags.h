// The program's own help tags: for the button strip at the bottom of the
// document window and the five tools of the template tool palette, and the
// plot panel's explanations. Texts are items of string lists.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"

constexpr int16_t kHelpTagStrings = 8011;

// One button of the document window's button strip (the strip's handle
// holds a 16-bit count, then these records).
#pragma pack(push, 2)
struct StripButton {
  int16_t id;
  Rect bounds;         // window coordinates
  uint8_t helpIndex;   // item of string list 8011
  uint8_t flags;
  uint8_t spare[6];
};
#pragma pack(pop)
static_assert(sizeof(StripButton) == 18, "a strip button record is 18 bytes");

// Button ids with their own rules.
enum : int16_t {
  kNoTagButton = 10497,
  kSheetOrDrawingButton = 10758,  // tagged only over a data sheet or a drawing
  kNotOutlinerButton = 10496,     // not tagged over the outliner or the slide sorter
};

// Shows a tag when the global mouse point lies over a button of the current
// document window or a tool of the template tool palette.
void DoToolTips(WindowRef window, Point global);
// A tag for a rectangle of the current port with item index of list id; 1.
int16_t PopUpInfo(const Rect& rect, int16_t listId, int16_t index);
void LocalToGlobalRect(Rect* rect);
