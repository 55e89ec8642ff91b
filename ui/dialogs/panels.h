// Panel dialogs: the panel table ('PNEL') a dialog's item list owns and the
// item list of the entered panel.
#pragma once

#include <cstdint>

#include "ui/dialogs/dialog_items.h"

#pragma pack(push, 2)
struct PanelEntry {
  uint8_t unused[32];
  int16_t dialogNumber;  // the panel's 'DLGI' and the ID number of its pane
  int32_t value;
  Handle data;           // the panel procedure's own
  Handle items;          // the panel's item list, made on enter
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

// The entered panel's item list; null when the list owns no panel table, no
// panel is entered (254, 255) or the current panel lies beyond the table.
DialogItemListH PanelListOf(DialogItemListH list);
