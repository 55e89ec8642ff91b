// A window's controls drawn on white into its own surface (or a copy of
// it), and a click at the centre of a control, for tests of windows made
// from layouts.
#pragma once

#include <cairo.h>

#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"

namespace winimages {

// Draws the window's controls on white; the window's surface.
inline cairo_surface_t* RenderControls(WindowRef w) {
  gfx::Port port = win::GetWindowPort(w);
  cairo_t* cr = gfx::GetPortCairo(port);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  ctl::DrawControls(w);
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  return s;
}

// The window's controls on white as they are now, in a surface of the
// caller's (to destroy): later drawing in the window does not change it.
inline cairo_surface_t* SnapshotControls(WindowRef w) {
  cairo_surface_t* s = RenderControls(w);
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(s), cairo_image_surface_get_height(s));
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, s, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

// Posts a click at the centre of a control, in global coordinates.
inline void ClickControl(WindowRef w, ControlRef c) {
  Rect b = ctl::GetControlBounds(c);
  Point local{int16_t((b.top + b.bottom) / 2), int16_t((b.left + b.right) / 2)};
  Point g = win::LocalToGlobal(w, local);
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
}

}  // namespace winimages
