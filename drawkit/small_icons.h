// Small one-bit pictures from the resource file drawn into the current
// port -- 16 x 16 'SICN' items, 32 x 32 'ICN#' icons with their masks, the
// two menu scroll arrows -- and the tracking of a press on a button drawn
// from a 'SICN' pair, with auto-repeat of an action while the mouse is held
// inside it.
//
// Every image is copied through a one-bit scratch world onto the port in a
// transfer mode: srcOr draws the set bits black, srcBic whitens under them,
// srcXor inverts under them, srcCopy draws the whole square. A resource
// that is missing, or too short for the item asked for, draws nothing.
#pragma once

#include <cstdint>

#include "drawkit/offscreen.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"

constexpr int32_t kSICNItemSize = 32;
constexpr int32_t kIconSize = 256;   // 'ICN#': image and mask of 128 bytes each

void PlotSICN(int16_t id, int16_t item, Point where);
void DrawIndSICN(int16_t id, Point where, int16_t item);
void DrawIndSICNForMDEFs(int16_t id, Point where, int16_t item);
void DrawSICN(int16_t id, Point where, int16_t normal);
// The top-left width x height pixels of the item (each at most 16), not scaled.
void PlotTinySICN(int16_t id, int16_t item, Point where, int16_t height, int16_t width);
void DrawIcon(int16_t id, Point where, int16_t pressed);
void DrawMenuArrow(int16_t up, Point where);
// Makes every menu's scroll arrows these (the menu layer draws them).
void InstallMenuArrows();
// The offscreen world's port as a CopyBits source; also kept in thePixMapHDL.
extern gfx::Port thePixMapHDL;
gfx::Port GetBitMap(const OffWorldRec* record);

// The delay before a held button repeats, in ticks (the system's key
// repeat threshold).
int16_t LMGetKeyThresh();
typedef void (*SICNButtonAction)(int16_t argument);
// Tracks a press that started at start on the button drawn from 'SICN' id;
// true when the mouse was released inside it. While inside, action (when
// given) runs at once, then, once the key threshold has passed, whenever
// more than 15 ticks have passed since the previous run.
bool FakeSICNButton(Point start, const Rect* button, int16_t id, SICNButtonAction action, int16_t argument);
