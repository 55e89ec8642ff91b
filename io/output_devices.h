// The output devices: the base class OutputClass that lays a drawing out as
// a grid of pages, decides which pages hold anything and draws a page's
// elements, and the print device OutputQDClass that brackets the pages in
// the print session of the job's print record. The drawing window's print
// job (print_drawing.h) drives them; InstallOutputDevices makes them its
// devices.
#pragma once

#include <cstdint>

#include "drawing/window/print_drawing.h"

enum : int16_t { kOutputSaveDocument = 7 };
constexpr int16_t kLastPageAtOpen = 32766;

extern OutputRec* currentOutput;
// The page being output.
extern LargeRect pageRect;

int16_t OutputClass(int16_t message, WindowRef window, OutputRec* out);
int16_t OutputQDClass(int16_t message, WindowRef window, OutputRec* out);

// 1 when some element of the table (only selected ones with selectedOnly)
// overlaps the area, edges that only touch not counting.
int16_t PageNeeded(WindowRef window, const LargeRect* area, Handle table, int16_t selectedOnly);
// Sends the message (45 draws) to the elements of the table that meet the
// area grown by 37 points; 1 when at least one was sent it. drawMode 1
// first sends it to the page's background and master layers, on every page
// of the grid the area meets.
int16_t PrintTable(WindowRef window, const LargeRect* area, Handle table, int16_t message, int16_t selectedOnly,
                   int16_t drawMode);

// The union of the pages of the window's page grid on which some element of
// the table (only selected ones with selectedOnly) lies; 0 when no page is
// needed, the bounds then empty.
int16_t GetBkGrndBounds(WindowRef window, Handle table, LargeRect* bounds, int16_t selectedOnly);
// True when the window's page has a background or master layer behind it.
bool HasPageLayers(WindowRef window);

// What the devices do with the comments of a picture drawn on them (a
// pasted picture, or one printed or exported with its page). None of them is
// a PostScript device, so each comment is passed over as such a device must:
// the PostScript text of kinds 190 to 196 is never run or copied into the
// output (it comes with the picture, from anywhere), the line width (182) and
// the rotated-text brackets (150 to 159) are left to the drawing between
// them, which already holds what a screen shows.
void DevicePictureComment(int kind, const uint8_t* data, int size);

// The print device, its base and the print header and footer as the drawing
// window's print services, and the devices' handling of picture comments.
void InstallOutputDevices();
