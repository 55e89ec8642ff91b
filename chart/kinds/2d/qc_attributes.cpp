// Saving and restoring the General record around a build of a chart with
// quality-control options.
#include "chart/kinds/2d/qc_attributes.h"

#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"

namespace {
uint32_t saveCHFlags = 0;
}  // namespace

bool SetupQCAttributes(int16_t* counter) {
  std::vector<uint8_t> options(kQCOptionsSize);
  if (GetFormat(kQCOptionsItem, 0, 0, options.data(), kQCOptionsSize) != 0) {
    *counter = -30000;
    return false;
  }
  saveCHFlags = theGeneral.flags;
  *counter = 0;
  return true;
}

int16_t RestoreQCAttributes() {
  theGeneral.flags = saveCHFlags;
  return SetListItem(theFormatList, 0, 1, &theGeneral, sizeof theGeneral);
}
