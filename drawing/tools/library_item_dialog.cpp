// The library item name dialog (see library_item_dialog.h).
#include "drawing/tools/library_item_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/entry_call.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/memory/procs.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

// Runs the name dialog for a new library item and reports the name, the template choice and any
// item to be replaced. A locked library or a chart inside a group ends it with an alert before the
// dialog opens. After that the dialog runs again until a name is settled or the user cancels. The
// radio choice is kept in RadioIsTemplate, which outlives the dialog.
int16_t RadioIsTemplate = 1;

namespace {

LibraryItemServices Services{};

bool LibraryLocked(WindowRef library) { return CallEntry(Services, &LibraryItemServices::isLocked, library); }

}  // namespace

void SetLibraryItemServices(const LibraryItemServices* services) {
  // The entries are copied, so the caller's struct need not outlive the call.
  Services = services ? *services : LibraryItemServices{};
}

int16_t ClickRadProc(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // Set to 1 outright, so a click on the button that is already on leaves it on.
  SetItemValue(items, item, 1);
  SetItemValue(items, item == kLibItemTemplate ? kLibItemData : kLibItemTemplate, 0);
  return 1;
}

bool NameLibItemDialog(WindowRef source, WindowRef library, uint8_t* name, int16_t* isTemplate, int16_t wholePage,
                       int16_t* replacing) {
  if (!name || !isTemplate || !replacing) return false;
  *replacing = -1;
  if (LibraryLocked(library)) {
    OKAlert(kLibraryLockedMessage);
    return false;
  }
  ChartScanRecord scan{};
  const int16_t charts = ScanForCharts(source, WindowElementTable(source), true, &scan, wholePage == 0);
  if (charts < 0) {
    OKAlert(kChartInGroupMessage);
    return false;
  }
  gfx::Port saved = gfx::GetPort();
  name[0] = 0;
  int16_t result = 0;
  WindowRef dialog = 0;
  if (GetADialog(kLibItemDialog, &dialog)) {
    DialogItemListH items = DialogItemsOf(dialog);
    SetNewText(items, kLibItemName, name);
    const bool choose = charts > 0 && !wholePage;
    // Without charts, or for a whole page, there is nothing to choose: template is forced, also in
    // the remembered value, and both buttons are disabled.
    if (!choose) {
      RadioIsTemplate = 1;
      SetItemValue(items, kLibItemTemplate, 1);
      SetItemValue(items, kLibItemData, 0);
      EnableAnItem(items, kLibItemTemplate, false);
      EnableAnItem(items, kLibItemData, false);
    } else {
      SetItemValue(items, kLibItemTemplate, RadioIsTemplate ? 1 : 0);
      SetItemValue(items, kLibItemData, RadioIsTemplate ? 0 : 1);
      for (int16_t item : {kLibItemTemplate, kLibItemData})
        if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(ClickRadProc);
    }
    ShowADialog(dialog);
    do {
      RunDialog(dialog);
      result = (*items)->resultItem;
      if (result == kLibItemOK) {
        SaveTextItem(items, kLibItemName);
        const DialogItem* it = ItemOf(items, kLibItemName);
        // 127 characters and the length byte just fill the caller's 128 bytes.
        const uint8_t length = it ? std::min<uint8_t>(it->text[0], 127) : 0;
        name[0] = length;
        if (length) std::memcpy(name + 1, it->text + 1, length);
        int16_t index = -1;
        if (CallEntry(Services, &LibraryItemServices::checkForDupLibName, library, name, &index)) {
          const std::string text(reinterpret_cast<const char*>(name + 1), length);
          if (YesNoAlert(kReplaceLibItemMessage, text.c_str())) {
            *replacing = index;
          } else {
            // 3 is none of the values that end the loop. As name is already filled here, a later
            // Cancel can leave text in it, so callers go by the return value.
            result = 3;   // the dialog runs again with the name as typed
          }
        }
      }
      if (charts > 0) RadioIsTemplate = ItemOf(items, kLibItemTemplate)->value ? 1 : 0;
    } while (result != kLibItemOK && result != kLibItemCancel && result != 0);
    CloseADialog(dialog);
  }
  gfx::SetPort(saved);
  *isTemplate = RadioIsTemplate;
  return result == kLibItemOK;
}
