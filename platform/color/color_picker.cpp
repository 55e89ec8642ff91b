// The system colour picker's hook. See color_picker.h.
#include "platform/color/color_picker.h"

namespace cms {

namespace {
PickColorProc gBackend = nullptr;
}

void SetColorPickerBackend(PickColorProc proc) { gBackend = proc; }

Status PickColor(const PickerInfo& info, PickerResult* result) {
  if (!result) return kCMParamErr;
  *result = PickerResult{false, {}};
  return gBackend ? gBackend(info, result) : kCMUserCancelled;
}

}  // namespace cms
