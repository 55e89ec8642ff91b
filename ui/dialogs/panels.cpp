// Panel dialogs (see panels.h).
#include "ui/dialogs/panels.h"

#include "foundation/handles.h"

namespace {

int16_t EntryCount(Handle table) {
  if (!IsValidHdl(table) || mem::GetSize(table) < int32_t(sizeof(PanelTableHeader))) return 0;
  int16_t n = reinterpret_cast<PanelTableHeader*>(*table)->count;
  int32_t room = (mem::GetSize(table) - int32_t(sizeof(PanelTableHeader))) / int32_t(sizeof(PanelEntry));
  return int16_t(n < 0 ? 0 : (n > room ? room : n));
}

}  // namespace

DialogItemListH PanelListOf(DialogItemListH list) {
  if (!IsValidHdl(list) || !(*list)->ownsPanelTable) return DialogItemListH();
  uint8_t current = (*list)->currentPanel;
  Handle table = (*list)->panelTable;
  if (current == kNoPanelYet || current == kNoPanel || current >= EntryCount(table)) return DialogItemListH();
  PanelEntry* e = reinterpret_cast<PanelEntry*>(*table + sizeof(PanelTableHeader)) + current;
  return IsValidHdl(e->items) ? DialogItemListH(e->items) : DialogItemListH();
}
