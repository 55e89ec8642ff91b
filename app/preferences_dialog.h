// The Preferences dialog: a panel dialog ('PNEL' 1000, dialog 1595) whose
// panels edit the preferences record in place and the update check's keys.
// OK saves the record to the preferences file; Cancel puts back the copy
// taken when the dialog opened, the rulers the Rulers and Grids button gave
// the front window and the update keys the panel changed.
#pragma once

#include <cstdint>

#include "ui/dialogs/panels.h"

constexpr int16_t kPrefsPanelTable = 1000;
constexpr int16_t kPrefsDialog = 1595;
enum : int16_t {
  kChartViewPanel = 1100, kDrawPanel = 1101, kExportPanel = 1102, kChartPanel = 1103, kGeneralPanel = 1104,
  kExportPanel2 = 1105, kUpdatesPanel = 1106,
};

// Runs the dialog; 1. The argument is not used.
int16_t PrefDialog(int16_t panel);
int16_t PrefPanels(WindowRef window, int16_t message, PanelEntry* entry);

// The check box shows value != 0 (same sense 1) or value == 0 (same sense 0).
void SetCheckBox(DialogItemListH list, int16_t item, uint32_t value, int16_t sameSense);
// Clears the bit, then sets it when the item is on (same sense 1) or off.
void SetFlagFrom(DialogItemListH list, int16_t item, uint32_t* flags, uint32_t bit, int16_t sameSense);

// The Preferences command: the dialog opened on the panel.
namespace shell_entry {
void PrefDialog(int16_t panel);
}  // namespace shell_entry
