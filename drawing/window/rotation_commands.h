// The rotate and flip commands of a drawing window: quarter turns, flips
// and a turn to an angle the user gives, each one undoable step (kind 20).
//
// The angle comes from the small value dialog (arrange_dialogs.h), which
// the drawing window installs with SetRotationAngleProc; without one the
// angle command does nothing.
#pragma once

#include <cstdint>

#include "platform/windows/windows.h"

// Asks for an angle from 0 to 359, offering start: false when cancelled.
typedef bool (*RotationAngleProc)(WindowRef window, int16_t start, int16_t* angle);
void SetRotationAngleProc(RotationAngleProc proc);
bool RotationAngleProcInstalled();

// The code of a command ('ROTR', 'ROTL', 'FLPV', 'FLPH', 'ROTO'), -1 for any other.
int16_t RotationCode(uint32_t command);
// Whether the command may rotate the window's selection: something is
// selected, no element is being edited and the selection may turn; the
// flips also ask the first selected element (message 140).
bool RotateCheck(WindowRef window, uint32_t command);
// Turns the window's selection by the command: 1, or 0 when nothing
// turned (a cancelled angle, an unknown command).
int16_t RotateDo(WindowRef window, uint32_t command);

// Entries of the RotateServices this file defines.
namespace rotate_entry {
// Asks the angle through the installed rotation angle question.
bool AskAngle(WindowRef window, int16_t start, int16_t* angle);
// Records the rotation's undo step (the selection turns).
void SaveRotateUndo(WindowRef window);
}  // namespace rotate_entry
