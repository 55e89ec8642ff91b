/*
 * Keeps one pending flag; several requests before a take count as one.
 */
#include "app/option_button_recheck.h"

namespace {
bool gRecheckAsked = false;
}  // namespace

void RecheckOptionButtons() { gRecheckAsked = true; }

bool TakeOptionButtonRecheck() {
  const bool asked = gRecheckAsked;
  gRecheckAsked = false;
  return asked;
}
