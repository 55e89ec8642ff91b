// Printing the slide show: every drawing page of the notebook that is in
// the show (no background, no template, not left out) is printed full size
// through the drawing window's own printing, on pages the size of the
// printer's printable page. When the printer's orientation differs from
// the notebook's pages, the user is asked once per notebook.
#pragma once

#include <cstdint>

#include "platform/print/print_info.h"
#include "platform/windows/windows.h"

constexpr int16_t kOrientationMessage = 1008;
constexpr uint16_t kOrientationAnswered = 0x1;   // the page record's options word

// Prints drawings first to last of the drawing table (first -1: all) on the
// job's session from the window. 1, also when the user declines.
int16_t PrintSlides(WindowRef window, int16_t first, int16_t last, bool dialogShown, QPPrintInfo* job);
