// The windows' idle time. While the program waits for input, in the main loop
// or a modal loop, every visible program window's class gets the Idle message
// (WindowIdleTimer) from one repeating timer on the main loop: a drawing
// window redraws what an interrupted update left undone. Started with the
// other idle services at start-up and stopped at shut-down.
#pragma once

#include <cstdint>

// Ticks between two idle times of the windows.
constexpr uint32_t kWindowIdleTicks = 4;

void StartWindowIdle();
void StopWindowIdle();
