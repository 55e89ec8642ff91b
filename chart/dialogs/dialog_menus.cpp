// The chart dialogs' shared pop-up menus (see dialog_menus.h).
#include "chart/dialogs/dialog_menus.h"

#include "platform/controls/controls.h"
#include "platform/menus/menu_layouts.h"
#include "platform/nib/nib.h"

namespace {

// Maps a menu id to the name of its layout in the nib, and from that name builds the pop-up menu
// and puts it in the menu list under the same id. The menu list is the only record of what is
// installed: a second install finds the menu there by id, and removal looks it up the same way. A
// dialog installs a menu, attaches it to its pop-up item, and removes it by id when it closes.
const char* LayoutName(int16_t id) {
  switch (id) {
    case kLengthUnitsMenu: return "Length Units Menu";
    case kTimeUnitsMenu: return "Time Units Menu";
    case kLabelRotationMenu: return "Label Rotation Menu";
    case kSpiderLabelMenu: return "Spider Label Menu";
    case kBreakMarksMenu: return "Break Marks Menu";
    case kPivotPointMenu: return "Pivot Point Menu";
    case kVectorDataTypeMenu: return "Vector Data Menu";
    case 87: return "Symbol Sizes Menu";
    case 88: return "Error Bar Sides";
    case 92: return "Bar Value Locations";
    case 93: return "Point Value Locations";
    case 94: return "Pie Value Locations";
    case 96: return "Value Rotations";
    case 97: return "Value Texts";
    case 99: return "Pie Label Direction Menu";
    case 238: return "Contour Label Menu";
    case 101: return "Table Value Locations";
    case 127: return "Table Value Texts";
    case 246: return "Tick Direction Menu";
    case 247: return "Label Twist Menu";
    case 248: return "Walls Menu";
    case 242: return "Org Framed Level Menu";
    case 243: return "Org Grouped Level Menu";
    default: return nullptr;
  }
}

}  // namespace

MenuRef InstallChartDialogMenu(int16_t id) {
  // A menu already in the list is handed back as it is and no use count is kept, so a single
  // removal takes it away from whoever else attached it.
  if (MenuRef there = menus::GetMenuHandle(id)) return there;
  const char* name = LayoutName(id);
  nib::NibRef nib = 0;
  if (!name || nib::Open("chartdialogs", &nib) != 0) return 0;
  MenuRef menu = 0;
  if (menus::CreateMenuFromNib(nib, name, &menu) != 0) menu = 0;
  nib::Close(nib);
  if (!menu) return 0;
  // The id is set before the insertion, since later lookups and the removal find the menu by this
  // id alone.
  menus::SetMenuID(menu, id);
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  return menu;
}

void RemoveChartDialogMenu(int16_t id) {
  MenuRef menu = menus::GetMenuHandle(id);
  if (!menu) return;
  // The menu leaves the list before it is disposed of, so the list never holds a dead reference.
  menus::DeleteMenu(id);
  menus::DisposeMenu(menu);
}

void AttachPopupMenu(DialogItemListH items, int16_t item, MenuRef menu) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !menu) return;
  if (it->control) {
    ctl::SetControlMenu(it->control, menu);
    ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
  }
  // A picture pop-up whose short value names no menu finds it here.
  if (it->type == kItemGraphicPopup || it->type == kItemColourPopup) it->secondRef = menu;
}
