// The windows' idle time. While the program waits for input, in the main loop
// or a modal loop, one repeating timer on the main loop walks the visible
// windows every 4 ticks and gives each its two idle calls: first its
// controls' idle time (IdleControls: a focused text field's caret blinks, an
// indeterminate progress bar moves), then its class's Idle message
// (WindowIdleTimer: a drawing window redraws what an interrupted update left
// undone). Started with the other idle services at start-up and stopped at
// shut-down.
#pragma once

#include <cstdint>

// Ticks between two idle times of the windows.
constexpr uint32_t kWindowIdleTicks = 4;

void StartWindowIdle();
void StopWindowIdle();
