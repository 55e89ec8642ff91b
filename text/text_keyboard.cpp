// The keyboard script services of the text engine (see text_keyboard.h).
#include "text/text_keyboard.h"

#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"

namespace {
// Keeps one shared table of keyboard callbacks, through which the script is read and switched.
TextKeyboardServices gKeyboard{};
}

void SetTextKeyboardServices(const TextKeyboardServices* services) {
  // The table is copied, so the caller's struct need not outlive the call; null leaves both
  // entries null.
  gKeyboard = services ? *services : TextKeyboardServices{};
}

const TextKeyboardServices& TextKeyboard() { return gKeyboard; }

int16_t TXKeyboardScript() {
  return CallEntryOr(gKeyboard, int16_t(kTxRomanScript), &TextKeyboardServices::keyboardScript);
}

void TXSetKeyboardScript(int16_t script) {
  CallEntry(gKeyboard, &TextKeyboardServices::keyScript, script);
}
