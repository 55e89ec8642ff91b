// The controls' idle time. While the program waits for input, in the main
// loop or a dialog's modal loop, a focused text field's caret blinks and an
// indeterminate progress bar moves: one repeating timer on the main loop
// gives the controls of every visible window their idle time. Started with
// the other idle services at start-up and stopped at shut-down.
#pragma once

#include <cstdint>

// Ticks between two idle times of the controls.
constexpr uint32_t kControlIdleTicks = 4;

void StartControlIdle();
void StopControlIdle();
