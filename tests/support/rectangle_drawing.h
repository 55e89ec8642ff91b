// The drawing the library fixtures hold: one outlined rectangle 60 by 40
// points, unfilled, with a black line of one point.
#pragma once

#include "drawing/elements/rect_class.h"
#include "drawkit/element_table.h"
#include "platform/memory/procs.h"
#include "templates/stored_table.h"

namespace rectangledrawing {

// The rectangle's element table in its stored form; null when it cannot be
// made.
inline Handle StoredRectangle() {
  Handle drawing = nullptr;
  if (MakeNewElemTable(&drawing) != 1) return nullptr;
  const int16_t n = MakeNewElement(0, &drawing, kKindRect, procs::RefOf(RectClass));
  if (n < 0) {
    DisposeElemTable(drawing);
    return nullptr;
  }
  SetLRect(&ElementAt(drawing, n)->defining, 0, 0, 40 * 256, 60 * 256);
  ElementAt(drawing, n)->bounds = ElementAt(drawing, n)->defining;
  GraphicElement& look = ElementAt(drawing, n)->attr.graphic;
  look.fillPattern = 1;  // no fill, a black line of one point
  look.linePattern = 3;
  look.lineForeColor = 1;
  look.penWidth = 256;
  Handle stored = StoreTable(drawing);
  DisposeElemTable(drawing);
  return stored;
}

}  // namespace rectangledrawing
