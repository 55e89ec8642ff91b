// A new page size for the drawings of a notebook: after an accepted Page
// Setup every drawing with a window record (pages, backgrounds and
// templates) takes the notebook's page size and its drawing area as many
// pages of it as it had; the elements of backgrounds and templates are
// moved onto the new area (a page's stay where they are); a loaded
// template file's drawings are moved the same way from the file's page.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Whether a and b (large coordinates) differ by less than the points.
bool RealCloseTo(int32_t a, int32_t b, int32_t points);

// Moves the elements of a drawing's table from the old drawing area to the
// new one (both from the origin). In a background a rectangle that covers
// the old page within 16 points on every edge becomes the whole new area;
// every other element keeps its size, its centre mapped from the old area
// to the new one (an element that would leave the coordinates stays).
void AdjustForNewPageSize(WindowRef window, Handle table, bool background, const LargeRect& oldPage,
                          const LargeRect& oldDrawing, const LargeRect& newDrawing);

// Gives the current notebook's page size to every drawing of it that has a
// window record, moves the elements of its backgrounds and templates, redraws the drawing shown in the
// front document window, tells the template palette and marks the
// document changed. 1, or 0 when there is no notebook.
int16_t UpdatePageSizes();
