// Draw-array section translation.
#include "filelib/records/doc/draw_blocks.h"

#include "filelib/core/errors.h"

namespace QPIO {

void WinBlockDrawSequencer::Translate(LinkValue<Handle>, LinkValue<Handle>, int16_t, QPStream&, QPStream&,
                                      TranslationData&) {
  LException::Throw(kErrNeverCalled, "WinBlockDrawSequencer::Translate is not built yet");
}

}  // namespace QPIO
