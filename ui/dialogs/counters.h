// Counters: numeric fields (item type 15) with optional little arrows,
// keeping a double value with a range and an increment.
#pragma once

#include <cstdint>
#include <string>

#include "platform/events/events.h"
#include "ui/dialogs/item_list.h"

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

// A step procedure leaves the value stepped in direction (1, -1) in the counter.
typedef void (*CounterStepProc)(DialogItemListH list, int16_t item, int16_t direction);

Handle MakeCounter(const uint8_t* text);
// The text as a number, read as a counter reads its field (the program's
// own scanner, in the current locale): false when it is not a number.
bool ScanNumberText(const std::string& text, double* out);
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
// Stores the increment and replaces the step procedure (0 for none).
void SetCounterInc(DialogItemListH list, int16_t item, const double* increment, ProcRef stepProc);

// The counter item's click and draw procedures: a click focuses the field
// without selecting its text (0 for a disabled counter); the controls draw.
int16_t CounterClick(DialogItemListH list, int16_t item, WindowClickParams* click);
void CounterDraw(DialogItemListH list, int16_t item, const Rect* update);
// The little arrows' action: parts 20 and 21 step up and down.
void CounterActionProc(ControlRef arrows, int16_t part);
// On the field: keeps typing to digits, "-", "." and "," (unless the item's
// handler slot is set), moves the focus on clicks and checks the counter
// when the field loses the focus.
OSStatus CounterKeyHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* list);
