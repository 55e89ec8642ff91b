// ForEachAxisSegment over the vertical axis's segments, and inside them the
// horizontal axis's.
#include "chart/kinds/2d/axis_segments.h"

#include "chart/axes/axis_breaks.h"
#include "chart/axes/axis_records.h"
#include "chart/engine/chart_state.h"

// Rescales both axes to each pair of break segments and runs the builder on them, stopping at the
// first failure; an unbroken axis counts as one segment.
int16_t ForEachAxisSegment(Axis vertical, Axis horizontal, SegmentBuilder build, void* context) {
  const uint32_t clipWas = SaveAndSetClipFlag(&vertical, &horizontal);
  for (int16_t i = 0; i <= (vertical.broken > 0 ? 1 : 0); i++) {
    for (int16_t j = 0; j <= (horizontal.broken > 0 ? 1 : 0); j++) {
      // Rescaling writes into the record, so each pair starts from fresh copies.
      Axis v = vertical, h = horizontal;
      int16_t err = GetBrokenAxisRecord(&v, i);
      if (err <= 0) err = GetBrokenAxisRecord(&h, j);
      if (err > 0) return err;
      if ((err = build(v, h, context))) return err;
    }
  }
  if (!clipWas) theGeneral.flags &= ~kGeneralClipAtBreaks;
  return 0;
}
