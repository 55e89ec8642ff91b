// The keyboard script as the text engine sees it: which script typed bytes
// are in (Japanese keys arrive as two Shift-JIS bytes) and the switch to the
// script of the text at the caret. The application keeps the keyboard
// script; it installs these at start-up. Without them the keyboard is Roman.
#pragma once

#include <cstdint>

enum : int16_t { kTxRomanScript = 0, kTxJapaneseScript = 1 };

struct TextKeyboardServices {
  int16_t (*keyboardScript)();
  void (*keyScript)(int16_t script);
};
void SetTextKeyboardServices(const TextKeyboardServices* services);   // null removes them
const TextKeyboardServices& TextKeyboard();

int16_t TXKeyboardScript();
void TXSetKeyboardScript(int16_t script);
