// Ending the application-modal loops from outside them: a request to quit
// that comes from outside the program (a termination signal) ends every
// dialog that runs, as the user's Cancel would, before the quit goes on.
// The loops themselves are RunAppModalLoopForWindow and its kin (windows.h),
// defined beside these in modal_loops.cpp.
#pragma once

#include "platform/windows/windows.h"

namespace win {

// What RunAppModalLoopForWindow answers for a loop ended by CancelModalLoops;
// the code that ran the loop takes it as Cancel.
constexpr OSStatus kModalLoopCancelledErr = -128;

// Ends every modal loop now; each one not already ended answers
// kModalLoopCancelledErr when it returns.
void CancelModalLoops();
// Whether a modal loop runs, also one that has ended and not yet returned
// to the code that ran it.
bool InModalLoop();

}  // namespace win
