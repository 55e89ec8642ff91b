// Legends following their plot frame (see legend_follow.h).
#include "chart/axes/legend_follow.h"

#include "chart/axes/legends.h"
#include "chart/engine/current_chart.h"

// Reads each legend's stored frame, shifts it by how far the plot frame's edges moved and writes
// it back; a legend whose frame cannot be read is skipped.
int16_t FixupLegends(int16_t chartId, const LargeRect* oldFrame, const LargeRect* newFrame) {
  SetFormatGlobals(chartId);
  for (int16_t n = 1; n <= 3; n++) {
    LargeRect legend;
    if (GetOneLegendFrame(&legend, n) != 0) continue;
    AdjustOne(&legend, oldFrame, newFrame);
    SetOneLegendFrame(&legend, n);
  }
  return 1;
}

// The size stays. With right edges 100 then 130, a legend at left 110 moves 30 right.
void AdjustOne(LargeRect* l, const LargeRect* o, const LargeRect* n) {
  int32_t dh = 0, dv = 0;
  if (l->left > o->right)
    dh = n->right - o->right;
  else if (l->right < o->left)
    dh = n->left - o->left;
  if (l->top > o->bottom)
    dv = n->bottom - o->bottom;
  else if (l->bottom < o->top)
    dv = n->top - o->top;
  OffsetLRect(l, dh, dv);
}
