// The one-entry pictograph cache of a chart being drawn: the picture table
// built for one stored pictograph number, kept from the start of a chart's
// drawing to its end, so that the bars of a series filled with the same
// pictograph share one table instead of each building its own. Between
// charts the cache is empty; a chart drawn inside another's pictograph
// keeps the outer chart's entry for it.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Opens the cache for one chart's drawing; its end frees the table held and
// puts back the cache of an enclosing drawing.
class PictoCacheScope {
 public:
  PictoCacheScope();
  ~PictoCacheScope();
  PictoCacheScope(const PictoCacheScope&) = delete;
  PictoCacheScope& operator=(const PictoCacheScope&) = delete;

 private:
  int16_t savedID_;
  Handle savedTable_;
  WindowRef savedWindow_;
  bool savedOpen_;
};

// Whether a chart's drawing has the cache open.
bool PictoCacheOpen();
// The cached table of the pictograph number (the window is not compared);
// null when another number or none is cached.
Handle ReadPictoCache(int16_t number);
// Frees the table cached before (when a number was cached) and keeps the
// new number, window and table; the cache owns the table from then on.
void CachePicto(int16_t number, WindowRef window, Handle table);
