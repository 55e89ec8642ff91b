// The Quartz switch and the counting context wrappers.
#include "ui/windows/quartz_glue.h"

// Routes Quartz context calls through wrappers that count saves against restores.
// initQuartzCFMDrawing fills the procedure pointers and keeps the graphics layer's own save and
// restore in the Orig pair, which the wrappers call on. The count is one global, not one per
// context, and beginning or ending a context sets it to 0.
uint8_t QuartzIsAvailable = 0;
CGContextStateProc gCGContextSaveGState = nullptr;
CGContextStateProc gCGContextRestoreGState = nullptr;
QDBeginCGContextProc gQDBeginCGContext = nullptr;
QDEndCGContextProc gQDEndCGContext = nullptr;
CGContextStateProc gCGContextSaveGStateOrig = nullptr;
CGContextStateProc gCGContextRestoreGStateOrig = nullptr;
int32_t gContextStackCount = 0;

void initQuartzCFMDrawing() {
  // The graphics layer always offers Quartz contexts.
  gCGContextSaveGStateOrig = gfx::CGContextSaveGState;
  gCGContextRestoreGStateOrig = gfx::CGContextRestoreGState;
  gCGContextSaveGState = QP_CGContextSaveGStateFunc;
  gCGContextRestoreGState = QP_CGContextRestoreGStateFunc;
  gQDBeginCGContext = QP_QDBeginCGContext;
  gQDEndCGContext = QP_QDEndCGContext;
  gContextStackCount = 0;
  QuartzIsAvailable = 1;
}

bool IsQuartzAvailable() { return QuartzIsAvailable != 0; }
bool GetQuartzAvailable() { return IsQuartzAvailable(); }
void SetQuartzAvailable(bool flag) { QuartzIsAvailable = flag ? 1 : 0; }

void QP_CGContextSaveGStateFunc(gfx::CGContextRef context) {
  ++gContextStackCount;
  if (gCGContextSaveGStateOrig) gCGContextSaveGStateOrig(context);
}

void QP_CGContextRestoreGStateFunc(gfx::CGContextRef context) {
  --gContextStackCount;
  // From 1 the count falls to 0 and the restore goes through; from 0 it falls to -1 and the
  // restore is dropped.
  if (gContextStackCount >= 0 && gCGContextRestoreGStateOrig) gCGContextRestoreGStateOrig(context);
}

int32_t QP_QDBeginCGContext(gfx::Port port, gfx::CGContextRef* outContext) {
  int32_t result = gfx::QDBeginCGContext(port, outContext);
  // Only a result of 0 promises a context to align with the port's origin.
  if (result == 0) gfx::SyncCGContextOriginWithPort(*outContext, port);
  gContextStackCount = 0;
  return result;
}

int32_t QP_QDEndCGContext(gfx::Port port, gfx::CGContextRef* context) {
  gContextStackCount = 0;
  return gfx::QDEndCGContext(port, context);
}
