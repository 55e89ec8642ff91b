// Keys typed into a drawing window: the window installs HandleDrawKeys on
// its target when its drawing comes in (message 79) and removes it when it
// goes out (80). Return picks the arrow tool, Delete clears the selection,
// Escape deselects, Page Up and Page Down scroll a page, and the arrow keys
// nudge the selection by a point (by a grid step with Shift). Every other
// key goes on to the next handler. Only a key that changes the drawing marks
// the document changed.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/events/events.h"
#include "platform/windows/windows.h"

enum : uint16_t {
  kDrawKeyReturn = 36, kDrawKeySpace = 49, kDrawKeyDelete = 51, kDrawKeyEscape = 53, kDrawKeyHome = 115,
  kDrawKeyPageUp = 116, kDrawKeyEnd = 119, kDrawKeyPageDown = 121, kDrawKeyLeft = 123, kDrawKeyRight = 124,
  kDrawKeyDown = 125, kDrawKeyUp = 126,
};

// The raw key handler; its user data is the window. 0 after Page Up and
// Page Down, kEventNotHandledErr otherwise.
OSStatus HandleDrawKeys(ev::EventHandlerCallRef call, ev::EventRef event, void* window);
// The key's action, as the handler carries it out: true when consumed.
// character: the character the key typed (0 when not known).
bool DrawKey(WindowRef window, uint16_t keyCode, uint32_t modifiers, uint8_t character = 0);

void InstallDrawKeys(WindowRef window);
void RemoveDrawKeys(WindowRef window);

// Message 135: the selected elements move by the offset; the old and the new
// bounds are redrawn. 0.
int32_t NudgeSelection(WindowRef window, LargePoint offset);
