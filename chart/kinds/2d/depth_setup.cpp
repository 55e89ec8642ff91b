// InitBuildDepth: reads the depth vector and the two axes only while the
// General depth flag is set; a read served from defaults counts as success.
#include "chart/kinds/2d/depth_setup.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"

int16_t InitBuildDepth(BuildDepthRec* r) {
  *r = BuildDepthRec{};
  if (!(theGeneral.flags & kGeneralDepth)) return 0;
  r->depthOn = 1;
  int16_t err = GetFormat(kDepthItem, 0, 0, &r->depth, sizeof r->depth);
  if (err > 0) return err;
  err = GetFormat(kAxisItem, 1, 0, &r->axis1, sizeof r->axis1);
  if (err > 0) return err;
  err = GetFormat(kAxisItem, 3, 0, &r->axis3, sizeof r->axis3);
  return err > 0 ? err : 0;
}
