// Whether drawing goes through Quartz contexts, and the four context
// operations every caller uses: begin and end Quartz drawing on a port, save
// and restore a context's graphics state.
//
// The save and restore wrappers count the nesting of the one context in use;
// a restore without a matching save is never passed on, so an error path
// that restores once too often cannot unbalance the context. Beginning or
// ending a context starts the count again.
#pragma once

#include <cstdint>

#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"

typedef void (*CGContextStateProc)(gfx::CGContextRef context);
typedef int32_t (*QDBeginCGContextProc)(gfx::Port port, gfx::CGContextRef* outContext);
typedef int32_t (*QDEndCGContextProc)(gfx::Port port, gfx::CGContextRef* context);

extern uint8_t QuartzIsAvailable;
// What the program calls (empty until initQuartzCFMDrawing fills them).
extern CGContextStateProc gCGContextSaveGState;
extern CGContextStateProc gCGContextRestoreGState;
extern QDBeginCGContextProc gQDBeginCGContext;
extern QDEndCGContextProc gQDEndCGContext;
// The platform's own save and restore.
extern CGContextStateProc gCGContextSaveGStateOrig;
extern CGContextStateProc gCGContextRestoreGStateOrig;
extern int32_t gContextStackCount;

void initQuartzCFMDrawing();
bool IsQuartzAvailable();
bool GetQuartzAvailable();
void SetQuartzAvailable(bool flag);

void QP_CGContextSaveGStateFunc(gfx::CGContextRef context);
void QP_CGContextRestoreGStateFunc(gfx::CGContextRef context);
int32_t QP_QDBeginCGContext(gfx::Port port, gfx::CGContextRef* outContext);
int32_t QP_QDEndCGContext(gfx::Port port, gfx::CGContextRef* context);
