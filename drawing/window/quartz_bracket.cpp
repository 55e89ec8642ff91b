// The per-window Quartz bracket (see quartz_bracket.h).
#include "drawing/window/quartz_bracket.h"

#include <map>

#include "ui/windows/quartz_glue.h"
#include "ui/windows/window_state.h"

namespace {

// Open records by their number; the state record keeps the number.
std::map<uint32_t, QuartzDrawingRec>& Records() {
  // A map keeps its other elements in place when one is added or erased, so the pointers
  // WindowQuartzRecord and WindowQuartzTextStyle hand out stay good until that record itself is
  // erased.
  static std::map<uint32_t, QuartzDrawingRec> records;
  return records;
}
uint32_t gNextRecord = 1;

}  // namespace

bool PrepareForQuartzDrawing(WindowRef window) {
  if (!IsQuartzAvailable() || !gQDBeginCGContext) return false;
  WStateData* s = WindowStatePtr(window);
  // A nonzero quartzState means an outer bracket is open; the false answer is what later makes the
  // nested DoneWithQuartzDrawing leave that context alone.
  if (!s || s->quartzState) return false;
  gfx::Port port = win::GetWindowPort(window);
  if (!gfx::IsPort(port)) return false;
  QuartzDrawingRec record{};
  if (gQDBeginCGContext(port, &record.context) != 0 || !record.context) return false;
  if (gCGContextSaveGState) gCGContextSaveGState(record.context);
  record.port = port;
  record.portBounds = gfx::GetPortBounds(port);
  uint32_t number = gNextRecord++;
  // After the counter wraps, 0 is skipped because in quartzState it means that no context is open.
  if (gNextRecord == 0) gNextRecord = 1;
  Records()[number] = record;
  if ((s = WindowStatePtr(window))) s->quartzState = number;
  return true;
}

void DoneWithQuartzDrawing(WindowRef window, bool prepared) {
  if (!prepared || !IsQuartzAvailable()) return;
  WStateData* s = WindowStatePtr(window);
  uint32_t number = s ? uint32_t(s->quartzState) : 0;   // a packed field: read by value
  if (!number) return;
  auto found = Records().find(number);
  // Cleared before the lookup result is tested, so a number without a record still leaves the
  // window ready for a new bracket.
  s->quartzState = 0;
  if (found == Records().end()) return;
  // Copied out because erasing destroys the map's record, while the port and context are still
  // needed to restore, flush and end, in that order.
  QuartzDrawingRec record = found->second;
  Records().erase(found);
  if (record.textStyle) txt::DisposeStyle(record.textStyle);
  if (gCGContextRestoreGState) gCGContextRestoreGState(record.context);
  gfx::CGContextFlush(record.context);
  if (gQDEndCGContext) gQDEndCGContext(record.port, &record.context);
}

const QuartzDrawingRec* WindowQuartzRecord(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  uint32_t number = s ? uint32_t(s->quartzState) : 0;
  if (!number) return nullptr;
  auto found = Records().find(number);
  return found == Records().end() ? nullptr : &found->second;
}

txt::StyleRef* WindowQuartzTextStyle(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  uint32_t number = s ? uint32_t(s->quartzState) : 0;
  if (!number) return nullptr;
  auto found = Records().find(number);
  return found == Records().end() ? nullptr : &found->second.textStyle;
}

void StrokeLocalLine(const QuartzDrawingRec* q, double x1, double y1, double x2, double y2) {
  // With port bounds from 0 to 400 vertically, local y 30 becomes 370 in the context.
  double height = q->portBounds.bottom - q->portBounds.top;
  gfx::CGContextBeginPath(q->context);
  gfx::CGContextMoveToPoint(q->context, x1 - q->portBounds.left, height - (y1 - q->portBounds.top));
  gfx::CGContextAddLineToPoint(q->context, x2 - q->portBounds.left, height - (y2 - q->portBounds.top));
  gfx::CGContextStrokePath(q->context);
}
