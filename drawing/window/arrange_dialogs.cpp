// The Align dialog and the value dialog (see arrange_dialogs.h).
#include "drawing/window/arrange_dialogs.h"

#include "drawing/window/arrangement.h"
#include "drawing/window/rotation_commands.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

namespace {

// Holds the kAlign flags ticked in the dialog. It outlives the dialog, so AlignState still gives
// the last outcome until AlignDialog clears it at the next start.
int16_t gAlignState = 0;

struct AlignBox {
  int16_t item, flag, direction;   // direction: the flags of its row of choices
};
constexpr int16_t kHorizontal = kAlignLeft | kAlignCentreH | kAlignRight;
constexpr int16_t kVertical = kAlignTop | kAlignCentreV | kAlignBottom;
constexpr AlignBox kBoxes[] = {
    {kAlLeft, kAlignLeft, kHorizontal},     {kAlTop, kAlignTop, kVertical},
    {kAlRight, kAlignRight, kHorizontal},   {kAlBottom, kAlignBottom, kVertical},
    {kAlCentreV, kAlignCentreV, kVertical}, {kAlCentreH, kAlignCentreH, kHorizontal},
};

// Makes, shows and runs dialog number until check accepts the result item;
// the result, or 0 when the dialog could not be made.
template <typename Prepare, typename Accept>
int16_t RunModal(int16_t number, Prepare prepare, Accept accept) {
  // The port is put back on both paths, also when no dialog could be made.
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  int16_t result = 0;
  if (GetADialog(number, &dialog)) {
    DialogItemListH items = DialogItemsOf(dialog);
    prepare(items);
    ShowADialog(dialog);
    do {
      RunDialog(dialog);
      // The result is read while the dialog is open, since its items belong to it. When accept
      // refuses, the same dialog runs on with its entries kept.
      result = (*items)->resultItem;
    } while (!accept(items, result));
    CloseADialog(dialog);
  }
  gfx::SetPort(saved);
  return result;
}

}  // namespace

int16_t AlignState() { return gAlignState; }

void SetChecks(DialogItemListH items) {
  for (const AlignBox& b : kBoxes) SetItemValue(items, b.item, (gAlignState & b.flag) ? 1 : 0);
}

int16_t CheckBoxProc(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  for (const AlignBox& b : kBoxes) {
    if (b.item != item) continue;
    // The other flags of the row are cleared, then the clicked one is toggled. With Left on, a
    // click on the horizontal centre leaves only the centre; a second click leaves that row empty.
    // The other row is untouched.
    gAlignState = int16_t((gAlignState & ~(b.direction & ~b.flag)) ^ b.flag);
  }
  SetChecks(items);
  return 1;
}

int16_t AlignDialog() {
  gAlignState = 0;
  int16_t result = RunModal(
      kAlignDialog,
      [](DialogItemListH items) {
        for (const AlignBox& b : kBoxes)
          if (DialogItem* it = ItemOf(items, b.item)) it->clickProc = procs::RefOf(CheckBoxProc);
        SetChecks(items);
      },
      [](DialogItemListH, int16_t) { return true; });
  // To Grid keeps the ticked boxes and adds its flag, so it gives a nonzero result even with no
  // box ticked. OK with no box gives 0, the same as cancelling.
  if (result == kAlToGrid) gAlignState = int16_t(gAlignState | kAlignGridFirst);
  else if (result != kAlOK) gAlignState = 0;
  return gAlignState;
}

bool OtherDialog(int16_t dialogId, int16_t minimum, int16_t maximum, int16_t* value) {
  double chosen = *value;
  int16_t result = RunModal(
      dialogId,
      [&](DialogItemListH items) {
        CounterRecord params{};
        params.value = *value;
        params.increment = 1;
        params.maximum = maximum;
        params.minimum = minimum;
        InitCounter(items, kValueCounter, &params);
      },
      [&](DialogItemListH items, int16_t result) {
        // Leaving by another item skips the check, so a bad entry cannot hold the user in the
        // dialog.
        if (result != kAlOK) return true;
        if (!CheckAllCounters(items)) return false;   // the counter has said what is wrong
        GetCounterValue(items, kValueCounter, &chosen);
        return true;
      });
  // The caller's value is written only after OK; otherwise it stays as passed in.
  if (result != kAlOK) return false;
  *value = int16_t(chosen);
  return true;
}

bool AlignDialogForWindow(WindowRef, int16_t* flags) {
  *flags = AlignDialog();
  return *flags != 0;
}

// A start outside 0 to 359, such as -1 or 360, opens the dialog at 0. The angle is overwritten
// with the start even when the user cancels, so callers must test the result.
bool AskRotationAngle(WindowRef, int16_t start, int16_t* angle) {
  *angle = start >= 0 && start <= 359 ? start : 0;
  return OtherDialog(kAngleDialog, 0, 359, angle);
}
