// Pictures of a drawing page at another size: the page renderer draws the
// page's background, layout and elements with the window's point mapping
// onto a destination rectangle into an offscreen world, kept as a pixel
// picture. Slide thumbnails are made this way.
#pragma once

#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

struct SlideDataRec;
struct OffWorldRec;

constexpr int16_t kNoMemoryAlert = 72;

// How a page is rendered: into a new picture (or into the world alone,
// the picture given, if any, drawn over it), the picture holding the
// world's pixels (or the page's drawing recorded again), and whether the
// caller keeps the world afterwards.
struct SorterPictMode {
  bool makePicture;
  bool copyFromOffscreen;
  bool keepWorld;
};

// Renders the page the window shows (source rectangle of the page onto the
// destination, placed at the world's top-left) into an offscreen world of
// the screen's depth: world, when given, receives it (a world it held is
// freed first) and keeps it with keepWorld; a picture made goes to
// *picture, which is released first. 1, -1 when a drawing step failed, -2
// when no offscreen world could be made (alert 72 shown, no picture made).
int16_t MakeSorterPict(WindowRef window, Handle* picture, const SorterPictMode& mode, OffWorldRec* world,
                       const LargeRect& source, const LargeRect& destination);
// The slide's thumbnail at the list's thumbnail area: 0 when the slide has
// no page, else MakeSorterPict's result.
int16_t MakeThumbNailPict(const SlideDataRec* slide, Handle* picture);
// The colour table a picture of the window's page shows with: the page's
// optimised palette (256 entries), counting all 256 when it holds more than
// 17 colours, each entry's value its own index, flag 0x4000 set. Null when
// no palette can be made; the caller disposes of it.
Handle CreateShowColorTable(WindowRef window);
