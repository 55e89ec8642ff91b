// The keyboard script services of the text engine (see text_keyboard.h).
#include "text/text_keyboard.h"

namespace {
TextKeyboardServices gKeyboard = {nullptr, nullptr};
}

void SetTextKeyboardServices(const TextKeyboardServices* services) {
  gKeyboard = services ? *services : TextKeyboardServices{nullptr, nullptr};
}

const TextKeyboardServices& TextKeyboard() { return gKeyboard; }

int16_t TXKeyboardScript() { return gKeyboard.keyboardScript ? gKeyboard.keyboardScript() : int16_t(kTxRomanScript); }

void TXSetKeyboardScript(int16_t script) {
  if (gKeyboard.keyScript) gKeyboard.keyScript(script);
}
