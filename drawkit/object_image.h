// Element images: a window's elements (or its selected ones) rendered into a
// square offscreen world at a zoom that fits their bounds, and recorded as a
// picture -- the preview of a library item, for one.
//
// The drawing window provides the bounds of the elements and the Quartz
// set-up around drawing them (ObjectImageServices); without the bounds there
// is nothing to show.
#pragma once

#include <cstdint>

#include "drawkit/element_loop.h"
#include "platform/graphics/picture.h"

struct ObjectImageServices {
  // The bounds of the elements of table (only the selected ones); negative
  // when there is nothing to show.
  int16_t (*objectsBound)(WindowRef window, Handle table, LargeRect* bounds, bool selectedOnly);
  void (*prepareForQuartzDrawing)(WindowRef window);
  void (*doneWithQuartzDrawing)(WindowRef window);
};
void SetObjectImageServices(const ObjectImageServices* services);   // null removes them
const ObjectImageServices& ObjectImageServicesNow();

// A picture of size by size pixels, or 0. The busy cursor it shows is left
// for the caller to end. The window's zoom, scroll origin and pixel offsets
// are changed for the rendering only.
gfx::PicHandle ConstructObjectImage(WindowRef window, bool selectedOnly, int16_t size);
// Draws the members of the multi-chart the loop stands at: the selected
// ones, or all when none or all are selected.
void ConstructMultiChartImage(WindowRef window, const LoopRec* outerLoop);
