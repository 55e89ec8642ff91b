// The data window's keys and the edit line's handlers: which keys move
// through the grid and which are typing, the Edit menu on the edit line,
// and clicks and key filtering in the edit line.
#pragma once

#include <cstdint>

#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/windows/windows.h"

// Virtual key codes the grid answers.
enum : uint16_t {
  kKeyReturn = 36,
  kKeyTab = 48,
  kKeySpace = 49,
  kKeyEscape = 53,
  kKeyEnter = 76,
  kKeyHome = 115,
  kKeyPageUp = 116,
  kKeyEnd = 119,
  kKeyPageDown = 121,
  kKeyLeft = 123,
  kKeyRight = 124,
  kKeyDown = 125,
  kKeyUp = 126,
};
constexpr int16_t kSampleDataId = 128;

// One key for the grid; true when it consumed the key, false when the edit
// line is to take it as typing.
bool SheetKey(WindowRef window, uint16_t keyCode, uint32_t modifiers);

OSStatus MyKeyHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
OSStatus MyEditMenuHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
OSStatus MyControlClickHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
bool MyMakeCellDirtyHandler(ControlRef control, char* charCode, uint32_t modifiers);
void EditSelection();
// Installs the handlers on the window's edit line.
void InstallEditLineHandlers(WindowRef window, ControlRef editLine);
