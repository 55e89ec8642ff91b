// The sheet pop-up menus and choosing sheets (see sheet_popups.h).
#include "sheet/sheet_popups.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "prefs/prefs_file.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/button_strip.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_services.h"
#include "foundation/dispatch.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_defs.h"
#include "platform/menus/menu_layouts.h"
#include "platform/menus/menu_tracking.h"
#include "platform/nib/nib.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Builds the menus that list a notebook's sheets and drawings, and turns a chosen item back into a
// record to show. BuildASheetMenu lists a family in table order, and NthSheet and NthDrawing count
// through the same table, so an item number holds only while that table stays unchanged. Picking a
// template menu's last item starts editing the default background: fromSheet then holds what was
// in front, and while EditingBackground is non-zero the background and template menus begin with
// an item leading back to it. Strip buttons use QuickClick to tell a click from a held press.
int16_t EditingBackground = 0;
ASheetToken fromSheet{-1, -1};
int16_t PageID = -1;
int16_t BackgroundID = -1;
int16_t PromptingForTemplate = 0;

namespace {

constexpr int32_t kMaxItemBytes = 33;  // 31 bytes and room for the ellipsis rule
constexpr uint32_t kTemplatePromptOption = 0x80;
constexpr int16_t kTemplatePromptItem = 3;
constexpr uint32_t kNoChoice = 0x80008000;
constexpr uint8_t kCheckMarkChar = 18;

const DataSheetServices& D() { return DataSheet(); }

bool IsDrawingKind(int16_t kind) {
  return kind == kMenuKindPage || kind == kMenuKindBackground || kind == kMenuKindTemplate ||
         kind == kMenuKindTemplates2;
}

// Whether a sheet belongs to the family of a sheet pop-up kind.
bool SheetInFamily(const SheetRec* s, int16_t kind) {
  switch (kind) {
    case 1: return !(s->flags & kSheetNotDataMask);
    case 2: return (s->flags & kSheetText) != 0;
    case 6: return (s->flags & kSheetSorter) != 0;
    default: return false;
  }
}

bool DrawingInFamily(const DrawingRec* d, int16_t kind) {
  uint16_t family = d->kind & kDrawingFamilyMask;
  switch (kind) {
    case 3: return family == 0;
    case 4: return family == kDrawingBackground;
    case 5:
    case 7: return family == kDrawingTemplate;
    default: return false;
  }
}

std::string PString(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

// The item text: the name shortened with an ellipsis beyond 31 bytes,
// behind the drawing's number; empty becomes one space.
bool ItemText(const std::string& prefix, const uint8_t* name, std::string* out) {
  std::u16string shortened;
  // The prefix is added after the shortening, so a drawing's number takes nothing from the room
  // for its name.
  if (!CreateEllipsisCFString(name, kMaxItemBytes, kTextEncodingUTF8, &shortened)) return false;
  *out = prefix + UnicodeToUTF8(shortened);
  if (out->empty()) *out = " ";
  return true;
}

void AppendItem(MenuRef menu, const std::string& text, bool checked) {
  // The item starts with a placeholder because Menu Manager appends read characters such as '('
  // and ';' as item markup; SetMenuItemText takes the name literally.
  MenuItemIndex item = menus::AppendMenuItem(menu, "Temp");
  menus::SetMenuItemText(menu, item, text);
  menus::EnableMenuItem(menu, item);
  if (checked) menus::CheckMenuItem(menu, item, true);
}

std::string ListItem(int16_t list, int16_t index) {
  unsigned char text[256];
  QPGetIndString(text, list, index);
  return PString(text);
}

bool EditingReturnKind(int16_t kind) {
  return EditingBackground && (kind == kMenuKindBackground || kind == kMenuKindTemplate);
}

// The n-th member (from 1) of a family; -1 when none.
int16_t NthSheet(Handle notebook, int16_t kind, int16_t n) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0, k = 0; nb && i < nb->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook, i);
    // k counts family members only: with a data, a text and another data sheet, n = 2 for kind 1
    // gives the id of the third sheet.
    if (s && SheetInFamily(s, kind) && ++k == n) return s->id;
  }
  return -1;
}

int16_t NthDrawing(Handle notebook, int16_t kind, int16_t n) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  for (int16_t i = 0, k = 0; nb && i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (d && DrawingInFamily(d, kind) && ++k == n) return d->id;
  }
  return -1;
}

Point ToGlobal(Point p) {
  WindowRef window = GetCurrentDocumentWindow();
  return window ? win::LocalToGlobal(window, p) : p;
}

int16_t ShowDrawing(int16_t id) { return DisplaySheet(GetCurrentDocumentWindow(), id, -1); }
int16_t ShowSheet(int16_t id) { return DisplaySheet(GetCurrentDocumentWindow(), id, 1); }

}  // namespace

// Waits while the button is down, so it must be called during the press; a button already up
// counts as quick.
bool QuickClick() {
  uint32_t start = ev::TickCount();
  while (ev::StillDown()) {
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFFA to 4 gives 10.
    if (ev::TickCount() - start >= kHeldPressTicks) return false;
    ev::EventRecord ignored;
    ev::EventAvail(ev::kMouseUpMask, &ignored);
  }
  return true;
}

MenuRef GetSheetPopupMenuHandle() {
  MenuRef menu = menus::GetMenuHandle(kSheetPopupMenu);
  if (!menu) {
    menu = menus::NewMenu(kSheetPopupMenu, "");
    if (!menu) return 0;
    menus::InsertMenu(menu, -1);
  }
  // The same menu is handed out on each call, so the items of its previous use are cleared first.
  menus::SetMenuItemCount(menu, 0);
  return menu;
}

MenuRef GetStripMenu(MenuID id) {
  static MenuRef made[3] = {0, 0, 0};
  int slot = id == kScaleMenu ? 0 : id == kSorterMenu ? 1 : id == kThumbnailMenu ? 2 : -1;
  if (slot < 0) return 0;
  // A cached menu is used again only while it is still valid; otherwise it is made afresh from the
  // nib. A failed creation leaves 0 in the slot, so the next call tries again.
  if (made[slot] && menus::IsValidMenu(made[slot])) return made[slot];
  static const char* kNames[3] = {"Scale Menu", "Sorter Menu", "Thumbnail Menu"};
  nib::NibRef nib = 0;
  if (nib::Open("sheetpopups", &nib) != 0) return 0;
  MenuRef menu = 0;
  if (menus::CreateMenuFromNib(nib, kNames[slot], &menu) != 0) menu = 0;
  nib::Close(nib);
  return made[slot] = menu;
}

// Without a header the items are appended to the menu as it is, so the caller empties it first, as
// GetSheetPopupMenuHandle does. The result is 1 when anything besides the listed records was
// added, else the number of records listed: three data sheets without a header give 3.
int16_t BuildASheetMenu(int16_t kind, MenuRef menu, int16_t header) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb || !menu) return 0;
  int16_t extras = 0, listed = 0;
  if (header) {
    menus::SetMenuItemCount(menu, 0);
    AppendItem(menu, ListItem(kPopupTitleList, kind), false);
    if (kind == kMenuKindTemplate) {
      AppendItem(menu, ListItem(kPopupTitleList, 11), false);
      AppendItem(menu, ListItem(kPopupTitleList, 12), false);
    } else if (kind == kMenuKindTemplates2) {
      AppendItem(menu, ListItem(kPopupTitleList, 11), false);
    }
    menus::AppendSeparator(menu);
    extras = 1;
  }
  // The loops below hold pointers into the notebook while other calls run; locking keeps the block
  // from moving, and the earlier state is put back at the end.
  int8_t lock = mem::GetState(notebook);
  mem::Lock(notebook);
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  if (kind == kMenuKindData || kind == kMenuKindText) {
    SheetRec* current = CurrentSheet(notebook);
    for (int16_t i = 0; i < nb->sheetCount; ++i) {
      SheetRec* s = SheetAtIndex(notebook, i);
      std::string text;
      if (!s || !SheetInFamily(s, kind) || !ItemText("", s->name, &text)) continue;
      AppendItem(menu, text, current && current->id == s->id);
      ++listed;
    }
  } else if (IsDrawingKind(kind)) {
    // Sorting comes before the listing because an item's number follows the order of the drawing
    // table, and nb is read again after the call.
    if (kind == kMenuKindPage) CallDataSheet(&DataSheetServices::sortOutlines);
    nb = NoteBookPtr(notebook);
    if (EditingReturnKind(kind)) extras = int16_t(extras + BuildReturnMenu(menu, fromSheet));
    int16_t number = 0;
    for (int16_t i = 0; i < nb->drawingCount; ++i) {
      DrawingRec* d = DrawingAtIndex(notebook, i);
      if (!d || !DrawingInFamily(d, kind)) continue;
      std::string text;
      ++number;
      if (!ItemText(std::to_string(number) + " - ", d->name, &text)) continue;
      // The kind is tested along with the id because a sheet in front could have the same id as a
      // drawing.
      AppendItem(menu, text, IsDrawingTokenKind(front.kind) && front.id == d->id);
      ++listed;
    }
    // The trailing item is not in the drawing table, which is how PopupItemToDrawID knows it: with
    // three templates and no return item it is item 5, after the separator at 4, and NthDrawing
    // finds no fifth template.
    if (kind == kMenuKindTemplate || kind == kMenuKindTemplates2) {
      menus::AppendSeparator(menu);
      AppendItem(menu, ListItem(kPopupTitleList, kDefaultBackgroundItem), false);
      extras = 1;
    }
  }
  mem::SetState(notebook, lock);
  return extras ? 1 : listed;
}

int16_t BuildReturnMenu(MenuRef menu, ASheetToken token) {
  Handle notebook = GetCurrentNoteBook();
  std::string name;
  if (IsDrawingTokenKind(token.kind) || token.kind == 7) {
    DrawingRec* d = nullptr;
    if (IDtoPDrawHandle(notebook, token.id, &d) && d) name = PString(d->name);
  } else if (SheetRec* s = SheetToPtr(notebook, token.id)) {
    name = PString(s->name);
  }
  AppendItem(menu, name.empty() ? " " : name, false);
  menus::AppendSeparator(menu);
  // Two items were added, the name and the separator, and PopupItemToDrawID subtracts the same 2.
  return 2;
}

int16_t AdjustPickPopUp(MenuRef menu, Point* point) {
  Rect title = TitleBounds;
  menus::CalcMenuSize(menu);
  int16_t width = menus::GetMenuWidth(menu);
  Point mouse;
  win::GetMouse(&mouse);
  int16_t x = int16_t(title.right - width);
  int16_t left = point->h;
  // With the title from 100 to 400 and a menu 120 wide, x is 280; a mouse at 300 gives min(290,
  // 280), so the menu ends at the title's right edge. With the mouse at 150 the test fails and a
  // point at 100 stays where it is.
  if (mouse.h + 30 > title.left + width) left = std::min<int16_t>(int16_t(mouse.h - 10), x);
  if (x >= title.left) left = std::min(left, x);
  // Applied last, so that a menu too wide for the title still starts no further left than the
  // title itself.
  left = std::max(left, title.left);
  point->h = left;
  return left;
}

void DoPickSheetMenusUp(int16_t kind, Point point) {
  if (QuickClick()) {
    CallDataSheet(&DataSheetServices::viewMenuGoTo);
    return;
  }
  if (!kind) return;
  MenuRef menu = GetSheetPopupMenuHandle();
  if (!menu) return;
  BuildASheetMenu(kind, menu, 0);
  AdjustPickPopUp(menu, &point);
  Point global = ToGlobal(point);
  int32_t choice = menus::PopUpMenuSelect(menu, global.v, global.h, 999);
  // Closing the menu without a choice gives item 0, which PickSheet ignores.
  PickSheet(kind, int16_t(menus::ChoiceItem(choice)));
}

void PickSheet(int16_t kind, int16_t item) {
  if (item <= 0 || kind >= 8 || kind <= 0) return;
  Handle notebook = GetCurrentNoteBook();
  if (IsDrawingKind(kind)) {
    // The return item is caught before the number is turned into an id, because fromSheet may name
    // a sheet rather than a drawing and DisplayToken gets the whole token, kind included.
    if (EditingReturnKind(kind) && item == 1) {
      DisplayToken(fromSheet);
      return;
    }
    int16_t id = PopupItemToDrawID(kind, item);
    if (!id) return;
    NoteBookRec* nb = NoteBookPtr(notebook);
    if (kind == kMenuKindPage) nb->lastPageId = id;
    if (kind == kMenuKindTemplate) nb->lastTemplateId = id;
    ShowDrawing(id);
    return;
  }
  int16_t id = PopupItemToSheetID(kind, item);
  if (!id) return;
  if (kind == kMenuKindData) NoteBookPtr(notebook)->lastDataSheetId = id;
  ShowSheet(id);
}

int16_t PopupItemToSheetID(int16_t kind, int16_t item) {
  if (EditingBackground) {
    if (item == 1) return int16_t(fromSheet.id);
    item = int16_t(item - 2);
  }
  int16_t id = NthSheet(GetCurrentNoteBook(), kind, item);
  return id < 0 ? 0 : id;
}

int16_t PopupItemToDrawID(int16_t kind, int16_t item) {
  if (EditingBackground) {
    if (item == 1) return int16_t(fromSheet.id);
    // The return item and its separator come first, so item 3 is member 1.
    item = int16_t(item - 2);
  }
  Handle notebook = GetCurrentNoteBook();
  int16_t id = NthDrawing(notebook, kind, item);
  if (id >= 0) return id;
  if (kind != kMenuKindTemplate && kind != kMenuKindTemplates2) return 0;
  // The trailing item: edit the notebook's default background.
  WindowRef window = GetCurrentDocumentWindow();
  // fromSheet is stored before the background is shown; afterwards the front sheet would be the
  // background itself.
  GetFrontSheet(window, &fromSheet);
  ASheetToken shown;
  GetFrontSheet(window, &shown);
  PageID = IsDrawingTokenKind(shown.kind) ? shown.id : -1;
  EditingBackground = 3;
  BackgroundID = NoteBookPtr(notebook)->defaultBackgroundId;
  return BackgroundID;
}

int16_t DoPickSheetByName(int16_t kind, const unsigned char* name) {
  if (!kind || !name) return 0;
  MenuRef menu = GetSheetPopupMenuHandle();
  if (!menu) return 0;
  BuildASheetMenu(kind, menu, 0);
  std::string wanted = PString(name);
  // Matching is against the text as shown, so a drawing needs its number, as in "2 - Intro", and a
  // long name its shortened form. With equal texts the first item wins.
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i) {
    if (menus::GetMenuItemText(menu, i) == wanted) {
      PickSheet(kind, int16_t(i));
      return int16_t(i);
    }
  }
  return 0;
}

void DoPickSheetMenus(int16_t kind) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  switch (kind) {
    case 3:
      if (CallDataSheet(&DataSheetServices::outlineIsEmpty))
        CallDataSheet(&DataSheetServices::newOutline, GetCurrentDocumentWindow());
      nb = NoteBookPtr(notebook);
      // A negative id means no page is remembered yet, so the first one is taken; if there is none
      // either, nothing is shown.
      if (nb->lastPageId < 0) nb->lastPageId = GetFirstDrawing(0);
      if (NoteBookPtr(notebook)->lastPageId >= 0) ShowDrawing(NoteBookPtr(notebook)->lastPageId);
      return;
    case 1:
      if (nb->lastDataSheetId < 0) nb->lastDataSheetId = FirstSheet(notebook);
      if (NoteBookPtr(notebook)->lastDataSheetId >= 0) ShowSheet(NoteBookPtr(notebook)->lastDataSheetId);
      return;
    case 5:
      if (D().tempApplicClass) QPSendMessage(D().tempApplicClass, kMsgShow, GetCurrentDocumentWindow(), 0);
      return;
    case 4: DisplayToken(fromSheet); return;
    default: return;
  }
}

void DoSorterPopUp(int16_t, Point point) {
  if (QuickClick()) {
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NoteBookPtr(notebook);
    if (!nb) return;
    // A quick click opens the notebook's sorter; without a stored one getASorter supplies it, and
    // its id is kept for the next click.
    if (nb->sorterId <= 0) {
      int16_t id = CallDataSheet(&DataSheetServices::getASorter);
      if (id > 0) NoteBookPtr(notebook)->sorterId = id;
    }
    if (NoteBookPtr(notebook)->sorterId > 0)
      DisplaySheet(GetCurrentDocumentWindow(), NoteBookPtr(notebook)->sorterId, 0);
    return;
  }
  MenuRef menu = GetStripMenu(kSorterMenu);
  if (!menu) return;
  Point global = ToGlobal(point);
  int32_t choice = menus::PopUpMenuSelect(menu, global.v, global.h, 1);
  if (menus::ChoiceItem(choice)) CallDataSheet(&DataSheetServices::viewMenuSorter, int16_t(menus::ChoiceItem(choice)));
}

// A held press offers the menu; a quick click swaps the window's scale with the one remembered in
// lastScale.
int16_t DoScalePopUp(WindowRef window, Point point, const Rect& buttonRect) {
  bool slides = CallDataSheet(&DataSheetServices::slideWindow, window);
  MenuRef menu = GetStripMenu(slides ? kThumbnailMenu : kScaleMenu);
  if (menu) {
    if (slides)
      CallDataSheet(&DataSheetServices::viewSizeChk, menu);
    else
      CallDataSheet(&DataSheetServices::scaleItemCheck, menu);
  }
  if (menu && !QuickClick()) {
    Point global = ToGlobal(point);
    int32_t choice = menus::PopUpMenuSelect(menu, global.v, global.h, 1);
    int16_t item = int16_t(menus::ChoiceItem(choice));
    if (choice != 0 && uint32_t(choice) != kNoChoice && item) {
      if (slides) {
        CallDataSheet(&DataSheetServices::changeViewSize, item);
      } else {
        CallDataSheet(&DataSheetServices::scaleItemDo, item);
        // The next quick click goes to this value, as it scales the window to lastScale.
        if (WStateData* s = WindowStatePtr(window)) s->lastScale = 0x10001;
      }
      return 1;
    }
    // Held but nothing chosen: a release over the button counts as a click and goes on to the swap
    // below, while elsewhere it does nothing.
    Point mouse;
    win::GetMouse(&mouse);
    if (!gfx::PtInRect(mouse, buttonRect)) return 0;
  }
  WStateData* s = WindowStatePtr(window);
  if (!s || s->lastScale == s->viewScale || !s->lastScale) return 0;
  uint32_t previous = s->lastScale;
  // The present scale is saved before ScaleWindow runs, so that another quick click can go back to
  // it.
  s->lastScale = s->viewScale;
  return ScaleWindow(window, previous);
}

int16_t DoSeriesPopUp(WindowRef, Point point) {
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  // The pop-up borrows the submenu of the menu item that has this command, so both show the same
  // items; without that item there is nothing to open.
  if (!menus::GetIndMenuItemWithCommandID(0, 0x44535342 /* 'DSSB' */, 1, &menu, &item)) return 0;
  MenuRef submenu = menus::GetMenuItemHierarchicalMenu(menu, item);
  if (!submenu) return 0;
  Point global = ToGlobal(point);
  int32_t choice = menus::PopUpMenuSelect(submenu, global.v, global.h, 1);
  if (!menus::ChoiceItem(choice)) return 0;
  return CallDataSheet(&DataSheetServices::seriesItemDo, int16_t(menus::ChoiceItem(choice)));
}

int16_t DoImportPopUp(WindowRef window, Point, int16_t) {
  // The import service runs with the window's port current; the caller's port is put back
  // afterwards.
  gfx::Port port = gfx::GetPort();
  if (window) gfx::SetPort(win::GetWindowPort(window));
  int16_t result = CallDataSheet(&DataSheetServices::importItemDo, 0);
  gfx::SetPort(port);
  return result;
}

int16_t ChooseNewSheet(int16_t kind) {
  Handle notebook = GetCurrentNoteBook();
  WindowRef window = GetCurrentDocumentWindow();
  int16_t made = 0;
  switch (kind) {
    case 1:
    case 2: made = CallDataSheet(&DataSheetServices::addSheetDo, int16_t(kind - 1)); break;
    case 3: {
      // The -1 stands in when the service is not installed, so that case and a failed creation
      // leave by the same test.
      int16_t id = CallDataSheetOr(int16_t(-1), &DataSheetServices::makeNewDrawingWindow, notebook, int16_t(0));
      if (id < 0) break;
      made = 1;
      CallDataSheet(&DataSheetServices::appendNewOutlineItem, id);
      DisplaySheet(window, id, -1);
      if (currentPrefs && ((*currentPrefs)->flags2 & kTemplatePromptOption)) {
        PromptingForTemplate = 1;
        if (D().tempApplicClass) QPSendMessage(D().tempApplicClass, kMsgShow, window, 0);
        CallDataSheet(&DataSheetServices::showMessageText, ListItem(kViewTitleList, kTemplatePromptItem).c_str());
      }
      break;
    }
    case 4:
    case 5: {
      int16_t id = CallDataSheetOr(int16_t(-1), &DataSheetServices::makeNewDrawingWindow, notebook,
                                   int16_t(kind == kMenuKindBackground ? kBackgroundDrawing : kTemplateDrawing));
      if (id < 0) break;
      made = 1;
      DisplaySheet(window, id, -1);
      break;
    }
    default: break;
  }
  if (made) SetDirty(1);
  return made;
}

int16_t PreviousOrNextSheet(int16_t direction) {
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  ASheetToken front;
  GetFrontSheet(window, &front);
  int16_t family = front.kind == kTokenDrawing ? 3 : front.kind == kTokenBackground ? 4
                 : front.kind == kTokenTemplate ? 5 : front.kind == kTokenDataSheet ? 1
                 : front.kind == kTokenTextSheet ? 2 : 0;
  if (!family) return 1;
  bool drawings = IsDrawingKind(family);
  int16_t count = drawings ? nb->drawingCount : nb->sheetCount;
  int16_t previous = -1, next = -1;
  bool passed = false;
  // With pages 4, 7 and 9 and page 7 in front, previous ends as 4 and next as 9; the loop stops at
  // the first member after the front one.
  for (int16_t i = 0; i < count; ++i) {
    int16_t id;
    if (drawings) {
      DrawingRec* d = DrawingAtIndex(notebook, i);
      if (!d || !DrawingInFamily(d, family)) continue;
      id = d->id;
    } else {
      SheetRec* s = SheetAtIndex(notebook, i);
      if (!s || !SheetInFamily(s, family)) continue;
      id = s->id;
    }
    if (passed) {
      next = id;
      break;
    }
    if (id == front.id)
      passed = true;
    else
      previous = id;
  }
  int16_t target = direction < 0 ? previous : next;
  // Without the test of passed, a front sheet missing from the table would leave previous at the
  // last member and jump there. Stepping past either end leaves the target at -1, and the view
  // stays.
  if (!passed || target < 0) return 1;
  if (drawings)
    ShowDrawing(target);
  else
    ShowSheet(target);
  return 1;
}

int16_t ShowSheetLabelsCheck(MenuRef menu, uint32_t command) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb || !IsDataWindow(window)) return 0;
  MenuItemIndex item = 0;
  MenuRef in = 0;
  if (menus::GetIndMenuItemWithCommandID(menu, command, 1, &in, &item))
    menus::SetItemMark(in, item, (nb->flags & kNotebookLabels) ? kCheckMarkChar : 0);
  return 1;
}

int16_t ToggleShowSheetLabels(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return 0;
  nb->flags ^= kNotebookLabels;
  // The flag is already flipped here, so the looks, the resized structure and the redrawn window
  // can all follow the new setting.
  CalcSheetLooks(window);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 1;
}
