// The font panel: the user chooses a family, a size and a style. The program
// asks through RunFontPanel; the display backend installs the desktop's font
// chooser. Headless (tests and runs without a display) the answers come from
// a queue that a test fills beforehand; an empty queue answers as if the user
// had cancelled.
#pragma once

#include <cstdint>
#include <string>

namespace txt {

struct FontSelection {
  int16_t family = 0;   // a family number of the registry (fonts.h)
  uint8_t style = 0;    // QuickDraw style bits
  int16_t size = 12;    // points
};

// Runs the panel on the selection. False, with the selection unchanged, when
// cancelled or when the answer names a family that is not installed; an
// accepted size is kept to 1..1000 points.
bool RunFontPanel(const std::string& title, FontSelection* selection);

// True while a panel is up. The desktop's panel runs its own loop, in which
// the menus are checked too (Show Fonts becomes Hide Fonts).
bool FontPanelShowing();

// The desktop's panel; it answers as RunFontPanel does. Null: headless.
typedef bool (*FontPanelProc)(const std::string& title, FontSelection* selection);
void SetFontPanelBackend(FontPanelProc proc);

// Headless: the next panel answers this.
void PushHeadlessFontReply(bool accepted, const FontSelection& selection);
void ClearHeadlessFontReplies();
// The title of the last panel answered from the queue.
const std::string& LastHeadlessFontTitle();

}  // namespace txt
