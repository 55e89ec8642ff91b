// The drawing objects code above this layer holds and hands from one
// platform call to another without drawing on them itself: a surface (an
// image, or a PDF or PostScript file being made) and the drawing context of
// a port or a Quartz context. Drawing on them is this layer's.
#pragma once

typedef struct _cairo_surface cairo_surface_t;
typedef struct _cairo cairo_t;
typedef struct _cairo_matrix cairo_matrix_t;

namespace gfx {

using Surface = cairo_surface_t;
using DrawContext = cairo_t;

}  // namespace gfx
