// The rulers of a drawing window: the units and flags of its ruler record,
// the scale and tick table of each unit, switching the rulers on and off,
// drawing the top and left rulers with their ticks and labels, conversion
// of lengths into ruler units. The Rulers and Grids command is
// rulers_dialog.h.
//
// The ruler record (RulerRec, ui/windows/window_state.h) is stored as: units,
// flags, the vertical then the horizontal spacing as whole large units, then
// the exact horizontal and the exact vertical spacing as doubles in 10-byte
// slots. The grid and its snap read the spacings through grids.h.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/geometry.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_state.h"

// Flags of a ruler record.
enum : uint8_t {
  kRulersShown = 1,
  kGridVerticalLines = 2,    // one line at each horizontal grid position
  kGridHorizontalLines = 4,
  kSnapHorizontal = 8,
  kSnapVertical = 16,
};

enum : uint8_t { kUnitsInches = 0, kUnitsCentimetres = 1, kUnitsPoints = 2, kUnitsPicas = 3, kUnitsCiceros = 4 };

constexpr int16_t kRulerSize = 17;   // pixels the rulers take at the top and left

// One tick of a table: drawn at the current position, which then advances
// by step; level 0 ends the table. Length = ruler thickness / level.
struct RulerTick {
  uint8_t level;
  uint8_t whenZoomedOut;   // drawn also below 1:1
  uint16_t step;           // large units
};

struct RulerScale {
  const RulerTick* ticks;
  int32_t major;           // large units between labelled marks
  int16_t multiplier;      // label = mark number x multiplier
};
// The scale of the units (0 to 4; any other value counts as inches).
RulerScale RulerScaleOf(uint8_t units);

struct RulerDrawRec {
  int32_t vStart, hStart;  // the first major mark of the left and top ruler
  int32_t major;
  int16_t labelNumber;
  int16_t multiplier;
  Rect rulerRect;
  const RulerTick* ticks;
  int16_t thickness;
  int16_t horizontal;      // 1 the top ruler, 0 the left one
  int16_t zoomedOut;
  int16_t zoomedOutFlag;
  int32_t hShift;          // 0 for drawing windows
};

// value brought down to a whole number of major units (toward zero).
int32_t MajorMark(int32_t value, int32_t major);
// A ruler drawing record for the window's units over the update area.
RulerDrawRec MakeRulerDrawRec(WindowRef window);

// A length in large units as a length in the ruler units (0 to 4).
double LCSToRuler(int32_t length, int16_t units);

// 17-pixel rulers at the top and left when shown, none otherwise; with
// redraw the window below its top inset is erased and invalidated and it
// lays itself out again (message 14).
void SetRuler(WindowRef window, int16_t shown, int16_t redraw);
// Draws the wanted rulers over the update area; nothing while they are hidden.
void UpdateRulers(WindowRef window, bool top, bool left);
void DrawTopRuler(WindowRef window, RulerDrawRec* r);
void DrawLeftRuler(WindowRef window, RulerDrawRec* r);
void DrawTable(WindowRef window, RulerDrawRec* r);
void DrawDigit(WindowRef window, RulerDrawRec* r);
// The label of the mark at the record's start; empty when none is drawn
// (odd marks while zoomed out).
std::string RulerLabel(const RulerDrawRec* r);
