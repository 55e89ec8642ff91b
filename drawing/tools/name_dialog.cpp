// The name question (see name_dialog.h).
#include "drawing/tools/name_dialog.h"

#include <algorithm>
#include <cstring>

#include "platform/graphics/port.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/clipboard.h"

namespace {

// Runs a dialog with one text field until a name is accepted or the user leaves it. The caller's
// buffer is read to fill the field and written only once a name is accepted, so cancelling leaves
// it as it was.
constexpr int16_t kOK = 1, kNameField = 4;
constexpr int16_t kLargestBuffer = 256;

}  // namespace

bool NameDialog(int16_t dialogId, unsigned char* name, int16_t size, NameCheck accept, void* data) {
  if (!name || size < 1 || size > kLargestBuffer) return false;
  // One byte goes to the count: a 32-byte buffer keeps 31 characters, and longer text is cut.
  const int keep = size - 1;
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(dialogId, &dialog)) {
    gfx::SetPort(saved);
    return false;
  }
  // Cells copied in the data sheet can be pasted into the field.
  if (CheckScrap(1)) ClipToScrap(false);
  DialogItemListH items = DialogItemsOf(dialog);
  unsigned char shown[256] = {0};
  shown[0] = uint8_t(std::min<int>(name[0], keep));
  std::memcpy(shown + 1, name + 1, shown[0]);
  SetNewText(items, kNameField, shown);
  SaveTextItem(items, kNameField);
  ShowADialog(dialog);
  bool ok = false;
  for (;;) {
    SelectTextItem(items, kNameField, true);
    RunDialog(dialog);
    if ((*items)->resultItem != kOK) break;
    SaveTextItem(items, kNameField);
    const unsigned char* typed = ItemOf(items, kNameField)->text;
    unsigned char entered[256];
    entered[0] = uint8_t(std::min<int>(typed[0], keep));
    std::memcpy(entered + 1, typed + 1, entered[0]);
    // Done before the check, so accept sees the name as it would be stored: "-Total" is tested as
    // "|Total".
    if (entered[0] > 0 && entered[1] == '-') entered[1] = '|';
    // A name refused keeps the dialog open for another.
    if (accept && !accept(entered, data)) continue;
    std::memcpy(name, entered, size_t(entered[0]) + 1);
    ok = true;
    break;
  }
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return ok;
}
