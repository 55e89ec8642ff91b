// Panel dialogs: a dialog whose lower part is one of several panels chosen
// by the selector at item 3, each panel with an item list of its own. The
// panel table ('PNEL') belongs to the dialog's item list once the dialog is
// made; one panel procedure answers enter, revert, save and exit for every
// panel. Item 1 saves and leaves the panel and ends the dialog, item 2
// reverts and leaves it, the selector saves and leaves the panel and enters
// the chosen one.
#pragma once

#include <cstdint>

#include "platform/memory/packed_handle.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/item_list.h"

#pragma pack(push, 2)
struct PanelEntry {
  uint8_t unused[32];
  int16_t dialogNumber;  // the panel's 'DLGI' and the ID number of its pane
  int32_t value;
  PackedHandle data;     // the panel procedure's own
  PackedHandle items;    // the panel's item list, made on enter
  int32_t owner[4];
};
struct PanelTableHeader {
  int16_t count;
  ProcRef panelProc;
  ProcRef clickProc;
  uint8_t unused[4];
  int32_t values[2];
};
#pragma pack(pop)
static_assert(sizeof(PanelEntry) == 62, "panel entries are 62 bytes");
static_assert(sizeof(PanelTableHeader) == 22, "the panel table header is 22 bytes");

enum : int16_t { kPanelEnter = 0, kPanelRevert = 1, kPanelSave = 2, kPanelExit = 3 };

// A panel procedure: (dialog window, message, entry), non-zero on success.
typedef int16_t (*PanelProc)(WindowRef window, int16_t message, PanelEntry* entry);

// The item list of the panel dialog opened last (valid while it is open).
extern DialogItemListH mainDialogData;

// The panel table 'PNEL' id as the caller's own copy, its panel procedure
// set to proc and no click procedure; null when it is missing or holds
// fewer than least bytes.
Handle LoadPanelTable(int16_t id, PanelProc proc, int32_t least = int32_t(sizeof(PanelTableHeader)));

// Makes the dialog, gives it the table (whose panel procedure the owner has
// filled) and enters the first panel; 1 when the panel was entered. The
// window is put in *out whenever the dialog was made.
int16_t GetAPanelDialog(int16_t number, Handle table, int16_t first, int16_t value, WindowRef* out);
// 1 when panel index is now the current panel.
int16_t EnterPanel(WindowRef window, int16_t index);
// Sends exit to the current panel and frees its item list (the next enter
// reads a fresh one); 1 when no panel is current afterwards.
int16_t ExitPanel(WindowRef window);
// Send save or revert to the current panel: its answer; 1 when none is
// entered (nothing to save or put back).
int16_t SavePanel(WindowRef window);
int16_t RevertPanel(WindowRef window);
DialogItemListH GetCurrentPanelData(WindowRef window);
// Enter reads the panel's item list and marks it active, exit drops the
// focus and marks it inactive; save and revert answer 0.
int16_t DefPanelProc(WindowRef window, int16_t message, PanelEntry* entry);
int16_t DefClickItemProc(DialogItemListH list, int16_t item, WindowClickParams* click);
// Shows panel index's pane and hides the others.
void SelectItemOfTabControl(DialogItemListH list, int16_t selector, int16_t index);
// Frees every panel's item list and data, closes the dialog; the result item.
int16_t CloseAPanelDialog(WindowRef window);
int16_t SetPaneltem(int16_t item, bool enable);
// Save (PanelOK, DoPanelOK) or revert (PanelCancel), then leave the current
// panel; when both succeed the dialog ends with item 1 or 2. Whether it ended.
int16_t PanelOK(WindowRef window);
int16_t PanelCancel(WindowRef window);
int16_t DoPanelOK(WindowRef window, DialogItemListH list);
void SetPanelMenu(int16_t index);
int16_t KillPanel();

// The 'PNEL' byte-order flipper, for res::InstallFlipper: refuses a panel
// list shorter than its count says.
int32_t FlipPNEL(ResType domain, ResType type, int16_t id, void* data, int32_t size, bool currentlyNative,
                 void* refCon);

// The entered panel's item list; null when the list owns no panel table, no
// panel is entered (254, 255) or the current panel lies beyond the table.
DialogItemListH PanelListOf(DialogItemListH list);
