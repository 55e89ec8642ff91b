// The font panel (see font_panel.h).
#include "platform/text/font_panel.h"

#include <deque>
#include <utility>

#include "platform/text/fonts.h"

namespace txt {
namespace {

// RunFontPanel works on a copy of the caller's selection, answered either by the installed
// procedure or by the front reply of the headless queue. Both answers pass the same checks before
// the selection is written. Panels are counted while the procedure runs, so FontPanelShowing can
// be asked from inside its loop.
FontPanelProc gPanel = nullptr;
std::deque<std::pair<bool, FontSelection>> gReplies;
std::string gLastTitle;
int gShowing = 0;  // panels up (a panel may open another's nested loop)

struct Showing {
  Showing() { ++gShowing; }
  ~Showing() { --gShowing; }
};

}  // namespace

bool RunFontPanel(const std::string& title, FontSelection* selection) {
  FontSelection chosen = *selection;
  bool accepted = false;
  if (gPanel) {
    // Lives until the procedure returns, so nested panels count up and down in step; a headless
    // answer never raises the count.
    Showing up;
    accepted = gPanel(title, &chosen);
  } else {
    gLastTitle = title;
    if (!gReplies.empty()) {
      accepted = gReplies.front().first;
      chosen = gReplies.front().second;
      gReplies.pop_front();
    }
  }
  if (!accepted || !IsFamilyInstalled(chosen.family)) return false;
  if (chosen.size < 1) chosen.size = 1;
  if (chosen.size > 1000) chosen.size = 1000;
  *selection = chosen;
  return true;
}

bool FontPanelShowing() { return gShowing > 0; }
void SetFontPanelBackend(FontPanelProc proc) { gPanel = proc; }
void PushHeadlessFontReply(bool accepted, const FontSelection& selection) { gReplies.emplace_back(accepted, selection); }
void ClearHeadlessFontReplies() { gReplies.clear(); }
const std::string& LastHeadlessFontTitle() { return gLastTitle; }

}  // namespace txt
