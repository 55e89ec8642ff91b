// What the files of platform/graphics that draw into Quartz contexts share
// with the contexts themselves. Internal.
#pragma once

#include <cairo.h>

#include "platform/graphics/quartz.h"

namespace gfx {

// Runs draw on the context's Cairo context (user space, y up) under the
// context's alpha and shadow; nothing while its transform is singular.
// False for a stale context.
bool RenderInContext(CGContextRef ctx, void (*draw)(cairo_t* cr, void* data), void* data);

}  // namespace gfx

namespace gfx {

// Evaluates a function at t: its outputs into out (room for 8) and their
// count into *count. False for a stale function.
bool EvaluateFunction(CGFunctionRef f, CGFloat t, CGFloat* out, int* count);

}  // namespace gfx
