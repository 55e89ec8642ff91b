// Bullet pages: the bullet items of a library organization or bullet chart
// (kinds 31 and 37) become outline items of a text sheet when the chart is
// appended to a notebook. Each bullet item gets an empty outline item at its
// level; the chart's item map (format item 300) is dropped, so that the
// chart's texts are matched to the new items afresh.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

constexpr int16_t kBulletOptionsItem = 137;   // 50 bytes; bullet count at byte 48
constexpr int16_t kBulletLevelsItem = 215;    // signed 16-bit levels, 1 the top
constexpr int16_t kBulletItemMapItem = 300;   // 6-byte entries: item, outline ID, element

// Adds one outline item per bullet item of the chart (its format list made
// current) to the current text sheet, or to a new text sheet made current
// when the current sheet is not one. 0 when the items were added; 1 when the
// chart has no bullet items or no level list; an error of reading the
// bullet options otherwise.
int16_t BuildBulletTextPage(int16_t chartId);
// Every item's top is the previous item's top plus its height; the outline's
// total height ends at the last item. With a sheet ID of 0 or more that
// sheet's outline is used, else the given one.
void UpdateItemStarts(int16_t sheetId, Handle outline);
