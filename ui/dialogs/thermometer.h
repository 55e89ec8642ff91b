// The thermometer: the progress window of long work done inside one command,
// a dialog (1776) with the Stop button (item 1), the message (item 2) and a
// progress bar of 0 to 1000 (item 3).
//
// The worker keeps control all the time: it makes the thermometer with the
// amount of work, asks it to appear only once the work has taken a while,
// reports progress and polls it for Stop. The thermometer draws and looks
// for mouse presses only when called, throttled by the tick clock. Below the
// bar a line estimates the time left from the pace so far. Once Stop was
// pressed every update answers kThermStopped.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/item_list.h"

constexpr int16_t kThermStopped = 1234;

#pragma pack(push, 2)
struct ThermometerRecord {
  int32_t maximum;          // selector 0
  int32_t value;            // selector 1
  uint32_t redrawInterval;  // selector 2: ticks between redraws of the bar; 10
  uint32_t pollInterval;    // selector 3: ticks between looks for a press; 30
  WindowRef dialog;
  uint32_t nextRedraw;
  uint32_t nextPoll;
  int16_t cancelled;
  uint32_t showTime;        // tick count at which a delayed dialog appears; 0 once shown
  int16_t noStop;           // selector 4: no Stop button, presses are never looked at
  gfx::Port savedPort;
  uint32_t startTime;       // tick count at creation, for the time left
  ControlRef timeLeft;      // the line that tells the time left
};
#pragma pack(pop)
static_assert(sizeof(ThermometerRecord) == 48, "ThermometerRecord keeps its layout");

typedef HandleTo<ThermometerRecord> ThermHandle;

extern bool ThermIsUp;
extern ThermHandle thermHdl;

// A hidden thermometer for the message (length-prefixed) and amount of work;
// null without windows or when the dialog cannot be made.
ThermHandle NewThermometer(const unsigned char* message, int32_t maximum);
// Shows the dialog now (delay 0) or at the first update after the delay.
int16_t PutUpThermometer(ThermHandle therm, uint32_t delay);
// A new message (or null), redraw the bar, the work is done; 0 or kThermStopped.
int16_t UpdateThermometer(ThermHandle therm, const unsigned char* message, bool redraw, bool final);
// Positive: the value; negative: adds its magnitude; 0: no change. Then updates.
int16_t UpdateThermValue(ThermHandle therm, int32_t value);
void SetThermoField(ThermHandle therm, int16_t selector, int32_t value);
int16_t DrawTherm(DialogItemListH list, int16_t item, const Rect* rect);
// The time left, in ticks, at the pace of the work so far; -1 before any.
int32_t ThermTimeLeft(ThermHandle therm);
void DisposeThermometer(ThermHandle therm);

// The one shared thermometer.
void InitThermometer(const unsigned char* message, int16_t listId, int16_t index, int32_t maximum, bool noStop,
                     uint32_t delay);
int16_t SetThermometer(int32_t value, const unsigned char* message, bool redraw, bool final);
void TrashThermometer();
