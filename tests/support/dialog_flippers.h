// The byte-order flippers of dialog item lists ('DLGI') and panels ('PNEL'),
// installed as the program's start-up installs them from its table, for
// tests that read dialogs without running start-up.
#pragma once

#include "platform/resources/resources.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/panels.h"

inline void InstallDialogFlippers() {
  res::InstallFlipper(res::kResourceDomain, FourCC("DLGI"), FlipDLGI, nullptr);
  res::InstallFlipper(res::kResourceDomain, FourCC("PNEL"), FlipPNEL, nullptr);
}
