// The View menu's commands (see view_commands.h).
#include "app/view_commands.h"

#include "app/common_checks.h"
#include "app/drawing_object_commands.h"
#include "app/sorter_hookup.h"
#include "app/sorter_services.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/arrange_dialogs.h"
#include "foundation/dispatch.h"
#include "platform/events/input.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_services.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "outline/outline_families.h"
#include "presentation/presentation_install.h"

const uint32_t MenuScales[7] = {0x10001, 0x40001, 0x20001, 0x30004, 0x20003, 0x10002, 0x10004};

namespace {

constexpr uint32_t kScaleFitWindow = 0xFFFFFFFF;
constexpr uint32_t kOtherScale = 0x10004;

struct ScaleRow {
  MenuCommand command;
  uint32_t scale;
  int16_t divisor, steps;
};
const ScaleRow kScaleRows[] = {
    {FourCC("SCL4"), 0x40001, 1, 2},  {FourCC("SCL2"), 0x20001, 1, 4},  {FourCC("SC15"), 0x30002, 3, 16},
    {FourCC("SCL1"), 0x10001, 1, 8},  {FourCC("SCL7"), 0x30004, 3, 32}, {FourCC("SCL6"), 0x20003, 1, 12},
    {FourCC("SCL5"), 0x10002, 1, 16}, {FourCC("SC25"), 0x10004, 1, 32}, {FourCC("SCLF"), kScaleFitWindow, 1, 4},
};

const ScaleRow* RowOf(MenuCommand command) {
  for (const ScaleRow& r : kScaleRows)
    if (r.command == command) return &r;
  return nullptr;
}

int16_t Divisor(uint32_t reduction) { return int16_t(reduction & 0xFFFF); }
int16_t Steps(uint32_t reduction) { return int16_t(reduction >> 16); }

// The sorter's window and list, when the sorter is part of the program and
// has them.
WindowRef SorterWindow() { return sorter::SorterWindow(); }
uint16_t ListFlags() { return sorter::ListFlags(); }
uint32_t CurrentReduction() { return sorter::Reduction(); }

// The window's view scale, or 0 when it has no state record.
uint32_t ScaleOf(WindowRef window) {
  const WStateData* state = WindowStatePtr(window);
  return state ? state->viewScale : 0;
}

bool DrawingOrSlide(WindowRef window) { return window && (DrawOrBackwindow(window) || SlideWindow(window)); }

// Whether a sheet or drawing of the ID is still in the notebook.
bool HasDrawing(Handle notebook, int16_t id) {
  DrawingRec* d = nullptr;
  return id > 0 && IDtoPDrawHandle(notebook, id, &d) && d && !(d->kind & kDrawingFamilyMask);
}
bool HasDataSheet(Handle notebook, int16_t id) {
  if (id < 0) return false;
  int16_t index = SheetToIndex(notebook, id);
  SheetRec* s = index >= 0 ? SheetAtIndex(notebook, index) : nullptr;
  return s && IsDataSheet(s);
}

// The sorter's sheet, looked up and made when the notebook has none; 0 none.
int16_t SorterSheet(bool make) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  if (nb->sorterId < 1) nb->sorterId = GetSorterID(notebook);
  if (nb->sorterId < 1 && make) {
    int16_t id = sheet_entry::GetASorter();
    nb = NoteBookPtr(notebook);
    if (nb && id > 0) nb->sorterId = id;
  }
  return nb && nb->sorterId > 0 ? nb->sorterId : 0;
}

// The number of the front sheet's kind that a go-to asks for: 1 data,
// 3 pages, 0 any other.
int16_t GotoKind(WindowRef window) {
  int16_t kind = window ? ReturnSheetItemType(window) : int16_t(kMenuKindNone);
  return kind == kMenuKindData || kind == kMenuKindPage ? kind : 0;
}

}  // namespace

uint32_t ScaleCommandToScale(MenuCommand command) {
  const ScaleRow* r = RowOf(command);
  return r ? r->scale : kOtherScale;
}

uint32_t ScaleCommandToReduction(MenuCommand command) {
  const ScaleRow* r = RowOf(command);
  return r ? MakeReduction(r->divisor, r->steps) : kDefaultReduction;
}

MenuCommand ReductionToCommandNumber(uint32_t reduction) {
  int16_t divisor = Divisor(reduction), steps = Steps(reduction);
  if (divisor == 3) {
    if (steps == 16) return FourCC("SC15");
    if (steps == 32) return FourCC("SCL7");
  } else if (divisor == 1) {
    switch (steps) {
      case 32: return FourCC("SC25");
      case 16: return FourCC("SCL5");
      case 12: return FourCC("SCL6");
      case 2: return FourCC("SCL4");
      case 4: return FourCC("SCL2");
      case 8: return FourCC("SCL1");
      default: break;
    }
  }
  return FourCC("SCLF");
}

bool SlideWindow(WindowRef window) { return window && IsSlideWindow(window); }
bool IsSorterTypeWindow(WindowRef window) { return window && (IsSorterWindow(window) || IsSlideWindow(window)); }

void FixWindowTitle(unsigned char* title) {
  if (!title) return;
  // Notebook names may hold a colon of their own: the view name follows
  // the last one.
  for (int16_t i = title[0]; i >= 1; --i)
    if (title[i] == ':') {
      title[0] = uint8_t(i - 1);
      return;
    }
}

// --- scale ------------------------------------------------------------------------------
void SetSlideViewScale(uint32_t reduction) {
  sorter::CommitUndo();
  if (reduction == CurrentReduction()) return;
  sorter::ScaleSorterSlides(int16_t(2), int16_t(1), reduction);
  sorter::SetReduction(reduction);
}

int16_t DoScaleView(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (SlideWindow(window)) {
    SetSlideViewScale(ScaleCommandToReduction(command));
    return 1;
  }
  if (window && DrawOrBackwindow(window)) ScaleWindow(window, ScaleCommandToScale(command));
  return 1;
}

int16_t ChangeViewSize(int16_t item) {
  uint32_t reduction;
  switch (item) {
    case 2: reduction = MakeReduction(3, 16); break;
    case 3: reduction = MakeReduction(1, 8); break;
    case 4: reduction = MakeReduction(1, 16); break;
    default: reduction = MakeReduction(1, 4); break;
  }
  SetSlideViewScale(reduction);
  return 1;
}

int16_t ViewSizeChk(MenuRef menu) {
  uint32_t r = CurrentReduction();
  int16_t item = r == MakeReduction(1, 8) ? 3 : r == MakeReduction(1, 16) ? 4 : Divisor(r) == 3 ? 2 : 1;
  if (menu)
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
      menus::SetItemMark(menu, i, i == item ? menus::kCheckMark : menus::kNoMark);
  uint16_t flags = ListFlags();
  return SorterWindow() && !(flags & kSlideCommandsOff) && (flags & kSlideViewMode) ? item : 0;
}

int16_t ScaleItemDo(int16_t item) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!DrawingOrSlide(window) || item < 1 || item > 7) return 0;
  ScaleWindow(window, MenuScales[item - 1]);
  return 1;
}

int16_t ScaleItemCheck(MenuRef menu, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!menu) menu = GetStripMenu(kScaleMenu);
  if (!DrawingOrSlide(window) || !menu) return 0;
  uint32_t scale = ScaleOf(window);
  int16_t item = 8;
  for (int16_t i = 0; i < 7; ++i)
    if (MenuScales[i] == scale) item = int16_t(i + 1);
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    menus::SetItemMark(menu, i, i == item ? menus::kCheckMark : menus::kNoMark);
  return item;
}

// --- views ------------------------------------------------------------------------------
int16_t GotoDrawView(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  int16_t id = HasDrawing(notebook, nb->lastPageId) ? nb->lastPageId : GetFirstDrawing(0);
  if (id < 1) {
    ChooseNewSheet(kMenuKindPage);
    return 1;
  }
  DisplaySheet(window, id, -1);
  return 1;
}

int16_t GotoDataView(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  int16_t id = HasDataSheet(notebook, nb->lastDataSheetId) ? nb->lastDataSheetId : FirstSheet(notebook);
  if (id < 0) {
    ChooseNewSheet(kMenuKindData);
    return 1;
  }
  DisplaySheet(window, id, 1);
  return 1;
}

int16_t GotoSorterView(WindowRef window) {
  int16_t id = SorterSheet(true);
  if (id > 0) DisplaySheet(window, id, 0);
  return 1;
}

// --- go to a numbered sheet -----------------------------------------------------------------
int16_t CountGotoItems(WindowRef window, int16_t kind, int16_t* current) {
  Handle notebook = GetCurrentNoteBook();
  int16_t count = 0, at = 0;
  ASheetToken front{-1, -1};
  if (window) GetFrontSheet(window, &front);
  if (kind == kMenuKindPage || kind == -kMenuKindPage) {
    if (kind == kMenuKindPage) SortOutlines();
    NoteBookRec* nb = NoteBookPtr(notebook);
    for (int16_t i = 0; nb && i < nb->drawingCount; ++i) {
      DrawingRec* d = DrawingAtIndex(notebook, i);
      if (!d || (d->kind & kDrawingFamilyMask)) continue;
      ++count;
      if (front.kind == kTokenDrawing && d->id == front.id) at = count;
    }
  } else if (kind == kMenuKindData || kind == -kMenuKindData) {
    NoteBookRec* nb = NoteBookPtr(notebook);
    SheetRec* currentSheet = CurrentSheet(notebook);
    int16_t currentId = currentSheet ? currentSheet->id : -1;
    for (int16_t i = 0; nb && i < nb->sheetCount; ++i) {
      SheetRec* s = SheetAtIndex(notebook, i);
      if (!s || !IsDataSheet(s)) continue;
      ++count;
      if (s->id == currentId) at = count;
    }
  }
  if (current) *current = at;
  return count;
}

int16_t ViewMenuGoToCheck(MenuRef menu, MenuCommand command) {
  if (!LoadedDocCheck(menu, command)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  int16_t kind = GotoKind(window);
  return kind && CountGotoItems(window, int16_t(-kind), nullptr) > 1 ? 1 : 0;
}

int16_t ViewMenuGoTo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  int16_t kind = GotoKind(window);
  if (!kind) return 0;
  int16_t current = 0;
  int16_t count = CountGotoItems(window, kind, &current);
  if (count < 1) return 0;
  int16_t number = current > 0 ? current : 1;
  if (!OtherDialog(kGoToSheetDialog, 1, count, &number)) return 1;
  int16_t editing = EditingBackground;
  EditingBackground = 0;
  PickSheet(kind, number);
  EditingBackground = editing;
  return 1;
}

// --- view groups and sheets -----------------------------------------------------------------
int16_t ViewMenuChangeGroupCheck(MenuRef menu, MenuCommand command) {
  if (!LoadedDocCheck(menu, command)) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  if (!WindowStatePtr(window)) return 0;
  // Only the data and drawing views switch groups; the way to the sorter
  // is open when its view is part of the program (the sorter makes the
  // notebook's sorter sheet when it has none).
  const bool sorter = NotebookServicesNow().sorterClass != nullptr;
  bool next = command == FourCC("NGRP");
  if (IsDataWindow(window)) return next || sorter ? 1 : 0;
  if (IsDrawingWindow(window)) return next ? (sorter ? 1 : 0) : 1;
  return 0;
}

int16_t ViewMenuChangeGroup(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!WindowStatePtr(window)) return 1;
  SendWindowMessage(window, command == FourCC("NGRP") ? kMsgNextView : kMsgPreviousView, 0);
  return 1;
}

int16_t ViewMenuChangeSheetCheck(MenuRef menu, MenuCommand command) { return ViewMenuGoToCheck(menu, command); }

int16_t ViewMenuChangeSheet(MenuCommand command) {
  if (command == FourCC("PSHT")) PreviousOrNextSheet(-1);
  else if (command == FourCC("NSHT")) PreviousOrNextSheet(1);
  else return 0;
  return 1;
}

namespace sheet_entry {

int16_t ViewMenuGoTo() { return ViewMenuGoToCheck(0, FourCC("GOPG")) ? ::ViewMenuGoTo(FourCC("GOPG")) : int16_t(0); }
void ScaleItemCheck(MenuRef menu) { ::ScaleItemCheck(menu, 0); }
void ViewSizeChk(MenuRef menu) { ::ViewSizeChk(menu); }

}  // namespace sheet_entry

namespace shell_entry {

MenuCommand SorterReductionCommand() {
  return ReductionToCommandNumber(sorter::Reduction());
}

}  // namespace shell_entry
