// Counters: numeric fields (item type 15) with optional little arrows,
// keeping a double value with a range and an increment.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

#pragma pack(push, 2)
struct CounterRecord {
  uint16_t format;
  double value;
  double increment;
  double maximum;
  double minimum;
  uint8_t text[128];
  ProcRef stepProc;  // (list, item, direction)
  uint32_t reserved;
};
#pragma pack(pop)
static_assert(sizeof(CounterRecord) == 170, "CounterRecord keeps its layout");

constexpr double kBlankCounter = 1e300;

Handle MakeCounter(const uint8_t* text);
// Binds a counter item: its record, its field and its little arrows (+1000).
void InstallCounterItem(WindowRef window, DialogItemListH list, int16_t item, ControlRef field);
void InitCounter(DialogItemListH list, int16_t item, const CounterRecord* params);
void SetCounterValue(DialogItemListH list, int16_t item, double* value);
int16_t GetCounterValue(DialogItemListH list, int16_t item, double* value);
// Steps (direction 1, -1) or checks (0); 1 when the input was valid and in range.
int16_t IncCounter(DialogItemListH list, int16_t item, int16_t direction);
int16_t CheckCounter(DialogItemListH list, int16_t item);
int16_t CheckAllCounters(DialogItemListH list);
void SetCounterRange(DialogItemListH list, int16_t item, const double* maximum, const double* minimum);
