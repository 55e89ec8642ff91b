// The rotate and flip commands (see rotation_commands.h).
#include "drawing/window/rotation_commands.h"

#include "drawkit/element_loop.h"
#include "drawkit/rotation.h"
#include "drawkit/selection_edits.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/selection_summary.h"
#include "foundation/chart_kinds.h"
#include "foundation/dispatch.h"
#include "ui/windows/window_state.h"

namespace {

constexpr uint32_t Code4(const char (&c)[5]) {
  return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
         uint32_t(uint8_t(c[3]));
}

RotationAngleProc gAngle = nullptr;
bool gTurned = false;   // the undo step was recorded: something turns


const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

// Whether an element of the window is being edited, which keeps the
// selection from turning. The selection summary's first slot holds that
// element; it also holds a chart selected as a whole, which is not being
// edited unless it is a table-like chart (its cells are) or a chart inside
// a multi-chart.
bool BeingEdited(WindowRef window, const OtherDrawData& info) {
  if (info.selectedChart < 0) return false;
  const ElementRec* e = ElementAt(WindowElementTable(window), info.selectedChart);
  if (!e || !IsItAChart(e->kind) || info.subChartTable) return true;
  return IsTableLikeChart(ChartKindOrNone(e->category));
}

}  // namespace

namespace rotate_entry {

bool AskAngle(WindowRef window, int16_t start, int16_t* angle) { return gAngle && gAngle(window, start, angle); }
void SaveRotateUndo(WindowRef window) {
  gTurned = true;
  SaveDrawUndo(window, kUndoRotate);
}

}  // namespace rotate_entry

void SetRotationAngleProc(RotationAngleProc proc) { gAngle = proc; }
bool RotationAngleProcInstalled() { return gAngle != nullptr; }

int16_t RotationCode(uint32_t command) {
  if (command == Code4("ROTR")) return kRotateRight;
  if (command == Code4("ROTL")) return kRotateLeft;
  if (command == Code4("FLPV")) return kFlipVertical;
  if (command == Code4("FLPH")) return kFlipHorizontal;
  if (command == Code4("ROTO")) return kRotateAsk;
  return -1;
}

bool RotateCheck(WindowRef window, uint32_t command) {
  int16_t code = RotationCode(command);
  const OtherDrawData* info = InfoOf(window);
  if (code < 0 || !info || !(info->oneSelected || info->severalSelected)) return false;
  if (BeingEdited(window, *info) || info->selectionState1) return false;
  if (code != kFlipVertical && code != kFlipHorizontal) return true;
  Handle table = WindowElementTable(window);
  for (int16_t n : TablePile(table)) {
    ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    return SendElementMessage(e, kMsgCanFlip, window, intptr_t(e)) != 0;
  }
  return false;
}

int16_t RotateDo(WindowRef window, uint32_t command) {
  int16_t code = RotationCode(command);
  if (code < 0) return 0;
  gTurned = false;
  RotateSelected(window, WindowElementTable(window), code, nullptr);
  GetSelectedInfo(window);
  return gTurned ? 1 : 0;
}
