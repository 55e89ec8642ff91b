// The drawing colour mode. See color_mode.h.
#include "drawkit/color_mode.h"

#include "foundation/entry_call.h"

namespace {
const PrefsFlagsAccess* gAccess = nullptr;
uint32_t gOwnFlags = 0;
}

void SetPrefsFlagsAccess(const PrefsFlagsAccess* access) { gAccess = access; }

bool DrawingInCMYK() {
  uint32_t flags = gOwnFlags;
  if (gAccess) CallEntry(*gAccess, &PrefsFlagsAccess::get, &flags);
  return (flags & kPrefsDrawInCMYK) != 0;
}

void SetDrawingInCMYK(bool on) {
  uint32_t flags = gOwnFlags;
  const bool prefs = gAccess && CallEntry(*gAccess, &PrefsFlagsAccess::get, &flags);
  flags = on ? (flags | kPrefsDrawInCMYK) : (flags & ~kPrefsDrawInCMYK);
  if (prefs && CallEntry(*gAccess, &PrefsFlagsAccess::set, flags)) return;
  gOwnFlags = flags;
}
