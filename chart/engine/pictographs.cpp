/*
 * Keeps numbered pictures in the current chart's format list: the number InstallPicto returns is
 * the key GetPictoHandle later takes.
 */
#include "chart/engine/pictographs.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/liststore.h"

namespace {
constexpr int16_t kPictoContainer = -147;
constexpr int16_t kMaxPictos = 255;
}  // namespace

int16_t InstallPicto(Handle picture) {
  if (!picture || !theFormatList) return 0;
  int16_t number = 1;
  // Without a container the first picture gets number 1. With 1, 2 and 4 taken, the search stops
  // at 3.
  if (int32_t container = GetItemOffset(theFormatList, 0, kPictoContainer)) {
    while (number <= kMaxPictos && GetItemOffset(theFormatList, container, number) > 0) number++;
    if (number > kMaxPictos) return 0;
  }
  return SetFormatHandle(picture, kPictoContainer, number, 0, 0) ? int16_t(0) : number;
}

Handle GetPictoHandle(int16_t number) {
  if (number < 1 || number > kMaxPictos) return nullptr;
  return GetFormatHandle(kPictoContainer, number, 0, 0, 0);
}
