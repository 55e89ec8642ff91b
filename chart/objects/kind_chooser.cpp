// The chart-kind chooser (see kind_chooser.h).
#include "chart/objects/kind_chooser.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>

#include "foundation/chart_kinds.h"
#include "chart/objects/advisor_dialog.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/gallery_lists.h"
#include "chart/objects/new_chart_dialog.h"  // CurrentClass
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menu_tracking.h"
#include "platform/nib/nib.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/window_storage.h"

// Runs the modal dialog that changes a chart's kind and builds the catalogue and menus it works
// from. ConstructChartMenu collects the templates that pass a filter, sorts and indexes them, and
// makes a submenu for the classes listed in kSubmenuClasses. The pop-up, the example and the
// rotation check box share one state, CurrentClass and CurrentItem, which ReturnInfo turns into a
// template through the class index. A template therefore has to be copied out before TossChartMenu
// frees the catalogue. The remembered choices outlive the dialog and give SetInitialChart its
// starting template the next time.
int16_t CurrentItem = 0;
ChartKind OldChartType = kNoChartKind;
DialogItemListH DialogData;
uint32_t ClassEnable = 0;

namespace {

constexpr int16_t kNameRoom = 31;
constexpr int16_t kTextKindsDefault = 37;  // 'STR#' 1600 item for the text-built kinds
constexpr int16_t kDataPlotDefault = 2;
constexpr int16_t kPopupTextInset = 7;
// BuildAllMenus makes submenus from this list and TossAllMenus disposes of them from the same
// list, so a class added here is handled on both sides. Classes 11, 15 and 18 get no submenu.
constexpr int16_t kSubmenuClasses[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 19, 20, 21, 22};

KindChooserServices gServices{};

// A remembered choice: its name (length-prefixed) and library file.
struct Remembered {
  // One length byte and up to 31 bytes of text. A length of 0 means that nothing is remembered,
  // and SetInitialChart then takes a default name.
  uint8_t name[kNameRoom + 1];
  uint16_t file;
};
Remembered gPlotText{}, gChangeData{}, gChangeText{}, gPlotData{};
// The library file whose entries ScanChartNames compares. It is set before a scan, and the value 0
// also allows the scan to fall back on the first entry of the catalogue.
uint16_t saveResFileID = 0;

// The null result for kRememberNothing means that there is no record to read or write. An unknown
// selector shares the record of kRememberDataPlot.
Remembered* RememberedOf(int16_t selector) {
  switch (selector) {
    case kRememberTextPlot: return &gPlotText;
    case kRememberDataChange: return &gChangeData;
    case kRememberTextChange: return &gChangeText;
    case kRememberNothing: return nullptr;
    default: return &gPlotData;
  }
}

bool TextBuilt(ChartKind kind) { return kind == kOrgKind || kind == kBulletKind; }

// The class index entry of a class: first position and count.
bool ClassSpan(int16_t menuClass, uint16_t* first, uint16_t* count) {
  // The index holds two 16-bit values per class, hence the 4 bytes: class 3 has its first position
  // in index[6] and its count in index[7]. On failure the outputs keep what the caller put in
  // them, so callers start them at 0.
  if (!ClassIndex || menuClass < 0 || menuClass >= kMenuClassCount) return false;
  if (mem::GetSize(ClassIndex) < kMenuClassCount * 4) return false;
  const uint16_t* index = reinterpret_cast<const uint16_t*>(*ClassIndex);
  *first = index[2 * menuClass];
  *count = index[2 * menuClass + 1];
  return true;
}

std::string NameOf(const uint8_t* pstring) {
  return std::string(reinterpret_cast<const char*>(pstring + 1), pstring[0]);
}

void SetName(uint8_t* to, const std::string& text) {
  // A text of 30 plain letters and one two-byte character is 32 bytes long: n starts at 31, byte
  // 31 is the second half of the character, and n goes back to 30, which drops the character
  // whole.
  size_t n = std::min<size_t>(text.size(), kNameRoom);
  // Never cut inside a character.
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) --n;
  to[0] = uint8_t(n);
  std::memcpy(to + 1, text.data(), n);
}

// The menus the chooser made, by ID. The menu bar installed when a window
// comes to the front brings its own list of submenus, so a menu made here
// may no longer be found by its ID when the chooser lets it go.
std::map<int16_t, MenuRef>& MadeMenus() {
  static std::map<int16_t, MenuRef> made;
  return made;
}
MenuRef MadeMenu(int16_t id) {
  // The installed menu with this ID wins over the one in the map. The map's reference is used only
  // while it is still a valid menu carrying the same ID, since it may have been disposed of since
  // it was noted.
  if (MenuRef m = menus::GetMenuHandle(id)) return m;
  auto found = MadeMenus().find(id);
  if (found == MadeMenus().end()) return 0;
  MenuRef m = found->second;
  return menus::IsValidMenu(m) && menus::GetMenuID(m) == id ? m : 0;
}

MenuRef ClassMenuFromNib() {
  nib::NibRef nib = 0;
  if (nib::Open("chartchooser", &nib) != 0) return 0;
  MenuRef menu = 0;
  if (menus::CreateMenuFromNib(nib, "Chart Class Menu", &menu) != 0) menu = 0;
  nib::Close(nib);
  // The ID is set here because MadeMenu and the pop-up item look the class menu up by kClassMenu.
  if (menu) menus::SetMenuID(menu, kClassMenu);
  return menu;
}

void InstallItemPane(DialogItemListH items, int16_t item, ctl::UserPaneDrawProc draw);

void DrawChooserPane(ControlRef pane, int16_t) {
  // The pane's reference carries the handle of the dialog's item list and its control ID the item
  // number, so one procedure serves both panes.
  DialogItemListH items(Handle(uint32_t(ctl::GetControlReference(pane))));
  if (!IsValidHdl(items)) return;
  gfx::SetPort(win::GetWindowPort(ctl::GetControlOwner(pane)));
  int16_t item = int16_t(ctl::GetControlID(pane).id);
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  // The item's own rectangle is passed as the update area, so the Meets test in the drawing
  // procedures lets a pane that is not empty be drawn in full.
  Rect update = it->rect;
  if (item == kChooserExample) DrawExample(items, item, &update);
  else if (item == kChooserPopup) DrawTypePopup(items, item, &update);
}

void InstallItemPane(DialogItemListH items, int16_t item, ctl::UserPaneDrawProc draw) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !ctl::IsValidControl(it->control)) return;
  // The pane's procedures are read, changed in the draw entry alone and written back, so the
  // others stay as they were. A null draw removes the entry.
  ctl::UserPaneProcs panes = ctl::GetUserPaneProcs(it->control);
  panes.draw = draw ? procs::RefOf(draw) : 0;
  ctl::SetUserPaneProcs(it->control, panes);
}

void ForgetItemPanes(DialogItemListH items) {
  // Takes back what ChangeChartTypeDialog put on these two items. It needs the item list, so it
  // has to run before the dialog is closed.
  for (int16_t n : {kChooserExample, kChooserPopup}) {
    InstallItemPane(items, n, nullptr);
    if (DialogItem* it = ItemOf(items, n)) {
      it->drawProc = 0;
      it->clickProc = 0;
    }
  }
}

bool Meets(const Rect& a, const Rect* b) {
  // No update rectangle means that everything is to be drawn. Rectangles that only share an edge
  // do not meet: a right side of 10 against a left side of 10 gives false.
  if (!b) return true;
  return a.left < b->right && b->left < a.right && a.top < b->bottom && b->top < a.bottom;
}

void InvalItem(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// The chosen template and, when the option allows it, the kept view.
void TakeChoice(TemplateDesc* result, int16_t* rotation) {
  ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, result);
  DialogItem* check = ItemOf(DialogData, kChooserRotation);
  // A disabled check box counts as off even when its value is on. *rotation is only ever raised to
  // 1 here, so the caller must set its starting value.
  if (check && !(check->flags & kItemDisabled) && check->value && rotation) *rotation = 1;
}

}  // namespace

void SetKindChooserServices(const KindChooserServices* services) {
  // The structure is copied, so the caller's need not outlive the call. Null leaves all entries
  // empty.
  gServices = services ? *services : KindChooserServices{};
}
const KindChooserServices& KindChooserServicesNow() { return gServices; }

int16_t FilterChanges(const TemplateDesc* descriptor, intptr_t kind) {
  if (!descriptor) return 0;
  uint16_t a = ChangeGroupOfKind(int16_t(kind)), b = ChangeGroupOfKind(descriptor->kind());
  // Two kinds in the same change group may replace one another. As soon as either belongs to
  // kChangeSameKindOnly, only a template of exactly the same kind passes.
  if (a != kChangeSameKindOnly && b != kChangeSameKindOnly) return int16_t(a == b);
  return int16_t(descriptor->kind() == kind);
}

int16_t ReturnInfo(int16_t menuId, int16_t position, TemplateDesc* out) {
  uint16_t first = 0, count = 0;
  if (!out || !ClassSpan(int16_t(menuId - kClassSubmenuBase), &first, &count)) return 0;
  // The position is checked against the count of the class, because one past the end would reach
  // into the next class of the sorted catalogue. With menu 205 the class is 5, and position 2 is
  // the entry at first + 2. *out is left untouched on failure.
  if (position < 0 || position >= count) return 0;
  const TemplateDesc* t = ChartTemplateAt(int16_t(first + position));
  if (!t) return 0;
  *out = *t;
  return 1;
}

int16_t MakeAMenu(int16_t menuId) {
  uint16_t first = 0, count = 0;
  ClassSpan(int16_t(menuId - kClassSubmenuBase), &first, &count);
  int16_t n = int16_t(count), rows, columns;
  // Up to three templates stand in one row, four make a square, and more are set in rows of three:
  // 7 templates give (7 - 1) / 3 + 1 = 3 rows. A class without an index entry has n = 0 and gets
  // an empty menu.
  if (n <= 3) rows = 1, columns = n;
  else if (n == 4) rows = 2, columns = 2;
  else rows = int16_t((n - 1) / 3 + 1), columns = 3;
  // A menu left under this ID has to go first, or the lookup by ID could find the old one.
  TossMyMenu(menuId);
  MenuRef menu = menus::NewMenu(menuId, "");
  if (!menu) return 1;
  MadeMenus()[menuId] = menu;
  // The installed picture menu, else n empty items.
  if (!CallEntryIf(gServices, &KindChooserServices::makePictureMenu, menu, rows, columns, n))
    for (int16_t i = 0; i < n; ++i) menus::AppendMenuItem(menu, "");
  menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  return 1;
}

int16_t SetLibMenuNames(MenuRef menu, int16_t firstItem, int16_t count) {
  int16_t item = firstItem, given = 0;
  // Titles go to consecutive items in the order of the window slots. Windows that are not user
  // libraries use up neither an item nor the count.
  for (int16_t slot = 0; slot < WindowsAllocated && given < count; ++slot) {
    WindowRef w = WindowInSlot(slot);
    if (!w || !CallEntry(gServices, &KindChooserServices::isUserLibraryWindow, w)) continue;
    menus::SetMenuItemText(menu, MenuItemIndex(item++), win::GetWindowTitle(w));
    ++given;
  }
  return 1;
}

int16_t BuildAllMenus() {
  MenuRef classes = MadeMenu(kClassMenu);
  if (!classes) {
    classes = ClassMenuFromNib();
    if (!classes) return 0;
    MadeMenus()[kClassMenu] = classes;
  }
  menus::InsertMenu(classes, menus::kInsertHierarchicalMenu);  // none if listed
  // The mask is rebuilt from the catalogue as filtered now. Class c sets bit c - 1, so class 5
  // sets the value 16; class 0 and classes beyond the table set nothing.
  ClassEnable = 0;
  for (int16_t p = 0; p < CatalogueSize(); ++p) {
    uint8_t c = TemplateClass(*ChartTemplateAt(p));
    if (c > 0 && c < kMenuClassCount) ClassEnable |= 1u << (c - 1);
  }
  SetEnable(classes, ClassEnable);
  for (int16_t c : kSubmenuClasses) {
    int16_t id = int16_t(kClassSubmenuBase + c);
    // The submenu has to be made and inserted before the next statement, which finds it by its ID
    // to attach it to the class item.
    MakeAMenu(id);
    if (MenuItemIndex(c) <= menus::CountMenuItems(classes))
      menus::SetMenuItemHierarchicalMenu(classes, MenuItemIndex(c), menus::GetMenuHandle(id));
  }
  int16_t libraries = kLibraryClasses;
  // Works from the last library class down, so a deletion does not shift the items still to be
  // looked at. It stops at the first class with templates: if only the second library class has
  // some, the empty first one keeps its item too. Deleted items come back only with a menu loaded
  // anew from the nib, for which TossAllMenus disposes of this one.
  for (int16_t c = kFirstLibraryClass + kLibraryClasses - 1; c >= kFirstLibraryClass; --c) {
    if (ClassEnable & (1u << (c - 1))) break;
    if (menus::CountMenuItems(classes) >= MenuItemIndex(c)) menus::DeleteMenuItem(classes, MenuItemIndex(c));
    --libraries;
  }
  if (libraries > 0) SetLibMenuNames(classes, kFirstLibraryClass, libraries);
  return 1;
}

void TossMyMenu(int16_t menuId) {
  // The menu is looked up before its map entry is erased, because the map may be the only way left
  // to find it. The picture service lets go while the menu still exists, and the menu leaves the
  // menu list before it is disposed of.
  MenuRef menu = MadeMenu(menuId);
  MadeMenus().erase(menuId);
  if (!menu) return;
  CallEntry(gServices, &KindChooserServices::releasePictureMenu, menu);
  menus::DeleteMenu(menuId);
  menus::DisposeMenu(menu);
}

void TossAllMenus() {
  for (int16_t c : kSubmenuClasses) TossMyMenu(int16_t(kClassSubmenuBase + c));
  TossMyMenu(kClassMenu);
  DeleteHandle(ClassIndex);
  // With the index gone, ClassSpan fails and ReturnInfo answers 0 until the next build.
  ClassIndex = Handle();
}

int16_t ConstructChartMenu(TemplateFilter filter, intptr_t argument) {
  TossAllTemplates();
  if (!CollectAllChartTemplates(filter, argument)) return 0;
  // The order matters: the class index records where a class begins in the sorted catalogue, and
  // the menus take their item counts from that index.
  SortChartTemplates();
  BuildClassIndex();
  BuildAllMenus();
  return 1;
}

void TossChartMenu() {
  TossAllTemplates();
  TossAllMenus();
}

int16_t ScanChartNames(const uint8_t* name, TemplateDesc* out, int16_t* position) {
  const std::string wanted = name ? NameOf(name) : std::string();
  int16_t inClass = 0;
  // A starting value that differs from the class of the first entry makes the count begin at 0.
  uint8_t lastClass = 0xFF;
  for (int16_t p = 0; p < CatalogueSize(); ++p) {
    const TemplateDesc* t = ChartTemplateAt(p);
    if (!t) break;
    // The position is counted before the file and name tests, so entries that are passed over
    // still count. Classes 1, 1, 2 give positions 0, 1, 0, which is right only while the catalogue
    // is sorted by class.
    inClass = TemplateClass(*t) == lastClass ? int16_t(inClass + 1) : int16_t(0);
    lastClass = TemplateClass(*t);
    if (TemplateLibraryFile(*t) != saveResFileID) continue;
    if (!cf::EqualIgnoringCase(NameOf(t->name()), wanted)) continue;
    *out = *t;
    *position = inClass;
    return 1;
  }
  // With file 0 the first entry stands in for a name that was not found. With any other file the
  // caller learns of the failure and can forget the remembered choice.
  if (saveResFileID == 0 && CatalogueSize() > 0) {
    *out = *ChartTemplateAt(0);
    *position = 0;
    return 1;
  }
  return 0;
}

void SetInitialChart(int16_t selector, int16_t kind) {
  Remembered none{};
  Remembered* r = RememberedOf(selector);
  // For kRememberNothing a local empty record is used, so the code below needs no special case and
  // nothing is kept.
  if (!r) r = &none;
  saveResFileID = r->file;
  uint8_t name[kNameRoom + 1];
  // The name is worked on in a copy, so a default filled in below does not become a remembered
  // choice.
  std::memcpy(name, r->name, sizeof name);
  if (name[0] == 0) {
    int16_t index = selector == kRememberTextPlot || selector == kRememberTextChange ? kTextKindsDefault
                    : selector == kRememberDataChange || selector == kRememberNothing ? kind
                                                                                      : kDataPlotDefault;
    uint8_t text[256] = {};
    // An index of 0 or less fetches no string. The name then stays empty, and the scan ends in the
    // first entry unless an entry of file 0 has an empty name.
    if (index > 0) QPGetIndString(text, kChartKindNames, index);
    SetName(name, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    saveResFileID = 0;
  }
  TemplateDesc found;
  int16_t position = 0;
  if (ScanChartNames(name, &found, &position)) {
    CurrentClass = TemplateClass(found);
    CurrentItem = position;
    return;
  }
  // Its library was closed: forget it and take the default of the kind.
  // (The default name with file 0 always finds an entry: this recurses once.)
  *r = Remembered{};
  // The test also ends the recursion when the catalogue is empty, since the second pass runs with
  // file 0.
  if (saveResFileID != 0) SetInitialChart(selector, kind);
}

void SaveInitialChart(const TemplateDesc* descriptor, int16_t selector) {
  Remembered* r = RememberedOf(selector);
  if (!r || !descriptor) return;
  r->file = TemplateLibraryFile(*descriptor);
  SetName(r->name, NameOf(descriptor->name()));
}

void ForgetInitialCharts() {
  gPlotText = gChangeData = gChangeText = gPlotData = Remembered{};
  saveResFileID = 0;
}

void DoRotateCheck() {
  TemplateDesc t;
  bool enable = false;
  // Keeping the view makes sense only when the chart being changed belongs to the 3D group. The
  // current template is looked up only then, and without one the option stays disabled.
  if ((ChangeGroupOfKind(StoredChartKind(OldChartType)) & kChangeGroup3d) &&
      ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &t)) {
    uint8_t origin = TemplateOrigin(t);
    // A basic template allows the option only when its kind is the chart's present kind; the other
    // two origins allow it whatever their kind.
    enable = (origin == kOriginBasic && t.kind() == StoredChartKind(OldChartType)) || origin == 3 || origin == kOriginPredefined;
  }
  EnableAnItem(DialogData, kChooserRotation, enable);
}

int16_t HPopupClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & (kItemHidden | kItemDisabled))) return 0;
  Rect box = GetPopupRect(it);
  // An item without a menu ID of its own uses the class menu.
  int16_t menuId = it->shortValue ? it->shortValue : kClassMenu;
  int16_t current = int16_t(it->value);
  MenuRef menu = menus::GetMenuHandle(menuId);
  if (!menu) return 0;
  WindowRef window = (*items)->window;
  Point at = win::LocalToGlobal(window, Point{int16_t(box.top + 1), int16_t(box.left + 1)});
  InvertPopupTitle(it);
  int32_t choice = menus::PopUpMenuSelect(menu, at.v, at.h, MenuItemIndex(current));
  if (IsValidHdl(items) && (it = ItemOf(items, item))) InvertPopupTitle(it);
  int16_t chosenMenu = int16_t(menus::ChoiceMenuID(choice));
  int16_t chosenItem = int16_t(menus::ChoiceItem(choice));
  // A choice counts only when it comes from a submenu: item 3 of menu 205 becomes class 5,
  // position 2. Letting go on the class menu itself, ID 46, leaves the current template alone.
  if (!choice || chosenMenu <= kClassSubmenuBase || chosenItem < 1) return 0;
  CurrentClass = int16_t(chosenMenu - kClassSubmenuBase);
  CurrentItem = int16_t(chosenItem - 1);
  ItemOf(items, item)->value = CurrentClass;
  InvalItem(items, item);
  // The example shows the current template, so it has to be redrawn along with the pop-up.
  InvalItem(items, kChooserExample);
  return 1;
}

int16_t APopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Whether the view can be kept depends on the template, so the check box is set again after a
  // change. The click is reported as handled even when nothing was chosen.
  if (HPopupClick(items, item, click)) DoRotateCheck();
  return 1;
}

void DrawTypePopup(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & kItemHidden) || !Meets(it->rect, update)) return;
  MenuRef menu = menus::GetMenuHandle(it->shortValue ? it->shortValue : kClassMenu);
  if (!menu) return;
  Rect box = GetPopupRect(it);
  std::string text = menus::GetMenuItemText(menu, MenuItemIndex(it->value));
  gfx::EraseRect(box);
  // The frame is one unit smaller than the box at the bottom and right, which leaves room for the
  // shadow lines.
  Rect frame{box.top, box.left, int16_t(box.bottom - 1), int16_t(box.right - 1)};
  gfx::FrameRect(frame);
  // The drop shadow and the arrow that mark a pop-up.
  gfx::MoveTo(frame.left + 1, frame.bottom);
  gfx::LineTo(frame.right, frame.bottom);
  gfx::LineTo(frame.right, frame.top + 1);
  int16_t mid = int16_t((frame.top + frame.bottom) / 2);
  // Five lines, each shorter by one unit at both ends, form the downward triangle: the first runs
  // from right - 16 to right - 8, the last is the single point at right - 12.
  for (int16_t i = 0; i < 5; ++i) {
    gfx::MoveTo(frame.right - 16 + i, mid - 2 + i);
    gfx::LineTo(frame.right - 8 - i, mid - 2 + i);
  }
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  gfx::MoveTo(box.left + kPopupTextInset, frame.bottom - 5);
  txt::DrawText(text.c_str(), 0, int16_t(text.size()));
}

void DrawExample(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  // Class 0 means that there is no current template, so nothing is drawn or erased.
  if (CurrentClass == 0 || !it || (it->flags & kItemHidden) || !Meets(it->rect, update)) return;
  Rect r = it->rect;
  gfx::EraseRect(r);
  // The gallery's picture of the template: the kind's glyph over its name.
  TemplateDesc t;
  if (ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &t)) DrawIconTemplate(&t, r);
}

int16_t ChangeChartTypeDialog(int16_t kind, TemplateDesc* result, int16_t* rotation) {
  OldChartType = ChartKindOrNone(kind);
  // The port is kept because drawing the panes switches to the dialog's port; it is set back after
  // the dialog is closed.
  gfx::Port port = gfx::GetPort();
  if (!ConstructChartMenu(FilterChanges, kind)) return 0;
  const bool text = TextBuilt(OldChartType);
  if (text) {
    // Class 7 goes with the text-built kinds, so a class left over from the other sort of chart is
    // replaced. SetInitialChart overrides this when it finds an entry.
    CurrentClass = 7;
    CurrentItem = 0;
  } else if (CurrentClass == 7) {
    CurrentClass = 1;
    CurrentItem = 0;
  }
  const int16_t selector = text ? kRememberTextChange : kRememberDataChange;
  SetInitialChart(selector, kind);

  int16_t resultItem = 0;
  WindowRef dialog = 0;
  if (GetADialog(kChooserDialog, &dialog)) {
    DialogData = DialogItemsOf(dialog);
    if (DialogItem* it = ItemOf(DialogData, kChooserExample)) it->drawProc = procs::RefOf(DrawExample);
    if (DialogItem* it = ItemOf(DialogData, kChooserPopup)) {
      it->drawProc = procs::RefOf(DrawTypePopup);
      it->clickProc = procs::RefOf(APopupClick);
      if (!it->shortValue) it->shortValue = kClassMenu;
    }
    InstallItemPane(DialogData, kChooserExample, DrawChooserPane);
    InstallItemPane(DialogData, kChooserPopup, DrawChooserPane);
    SetItemValue(DialogData, kChooserPopup, CurrentClass);
    DoRotateCheck();
    ShowADialog(dialog);
    for (;;) {
      RunDialog(dialog);
      // If the item list is gone after the run, the result is 0, which ends the loop like a
      // cancel.
      resultItem = IsValidHdl(DialogData) ? (*DialogData)->resultItem : 0;
      if (resultItem == kChooserOK) {
        TakeChoice(result, rotation);
        SaveInitialChart(result, selector);
        break;
      }
      if (resultItem != kChooserAdvisor) break;
      // The installed advisor, else the chooser's own advisor dialog.
      const auto installed = CallEntryIf(gServices, &KindChooserServices::runAdvisor, int16_t(text ? 1 : 0));
      int16_t advised = installed ? *installed : RunChartAdvisorDialog(text ? 1 : 0, &CurrentItem);
      // A choice made through the advisor ends the dialog like OK, but it is not saved as the
      // remembered choice. A lower answer returns to the dialog, with its pop-up and example
      // brought up to date with the current template.
      if (advised >= 3) {
        TakeChoice(result, rotation);
        resultItem = kChooserOK;
        break;
      }
      SetItemValue(DialogData, kChooserPopup, CurrentClass);
      InvalItem(DialogData, kChooserPopup);
      InvalItem(DialogData, kChooserExample);
    }
    ForgetItemPanes(DialogData);
    CloseADialog(dialog);
    DialogData = DialogItemListH();
  }
  // The catalogue and menus go only after the dialog is closed, since its drawing and click
  // procedures read both.
  TossChartMenu();
  DeleteChartAdvisor();
  gfx::SetPort(port);
  CleanUpMemory();
  return int16_t(resultItem == kChooserOK);
}
