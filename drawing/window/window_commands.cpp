// Edit, arrangement and rotation commands (see window_commands.h).
#include "drawing/window/window_commands.h"

#include <cstdlib>

#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "sheet/sheet_selection.h"
#include "drawkit/element_loop.h"
#include "drawkit/selection_edits.h"
#include "drawkit/table_edit.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_panes.h"
#include "foundation/dispatch.h"
#include "foundation/uitools.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

namespace {

// Decides whether edit and arrangement commands are allowed in a drawing window and carries them
// out. Edit commands arrive with their window; a text element being worked in gets the first
// chance at them, except for Paste, and what it leaves unhandled goes to the operations on the
// whole drawing. The command table procedures get no window, so they look up the current document
// window and do nothing when it shows no drawing. Pile, lock and alignment commands save undo
// before they touch the elements and mark the document dirty afterwards.
constexpr uint32_t Code4(const char (&c)[5]) {
  // The first character takes the highest byte, so "copy" becomes 0x636F7079.
  return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
         uint32_t(uint8_t(c[3]));
}

constexpr uint32_t kCut = Code4("cut "), kCopy = Code4("copy"), kClear = Code4("clea"), kPaste = Code4("past"),
                   kDuplicate = Code4("DUPL"), kInsert = Code4("INSE"), kSelectAll = Code4("sall");
constexpr uint32_t kGraphicPlaceholder = 0x20000;

constexpr uint16_t kShiftModifier = 0x200;
PastePictoProc gPastePicto = nullptr;

const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  // Null covers both a window without the block and a block too small for the record, so callers
  // have one value to test.
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

void Dirty() {
  SetDirty(1);
}

// Index 0 is a real element; only a negative selectedChart means that nothing is being worked in.
bool Editing(const OtherDrawData* info) { return info && info->selectedChart >= 0; }
bool Selection(const OtherDrawData* info) { return info && (info->oneSelected || info->severalSelected); }

bool PlaceholderSelected(WindowRef window) {
  Handle table = WindowElementTable(window);
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    // This is an open range: every kind numbered from kKindTitlePlaceholder upward counts as a
    // placeholder, so a new kind added above it would also block Cut, Copy, Duplicate and Select
    // All.
    if ((e->flags & kElemSelected) && e->kind >= kKindTitlePlaceholder) return true;
  }
  return false;
}

// The current document window when it shows a drawing.
WindowRef DrawingInFront() {
  WindowRef window = GetCurrentDocumentWindow();
  return window && IsDrawWindow(window) ? window : WindowRef(0);
}

// After Duplicate: a lone copy that is a chart is selected as a chart, so that
// the chart commands act on the new one.
void SelectLoneDuplicatedChart(WindowRef window) {
  Handle table = WindowElementTable(window);
  // With two or more copies selected no chart is singled out. With exactly one, the loop below
  // stops at it whether or not it is a chart.
  if (CountTable(table, true) != 1) return;
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    bool chart = e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart;
    if (chart) CallChartWindow(&ChartWindowServices::selectChart, window, table, n);
    return;
  }
}

}  // namespace

void SetPastePictoProc(PastePictoProc proc) { gPastePicto = proc; }
bool PastePictoProcInstalled() { return gPastePicto != nullptr; }

bool GraphicTemplateSelected(WindowRef window) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !info->oneSelected) return false;
  Handle table = WindowElementTable(window);
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if (!(e->flags & kElemSelected)) continue;
    return e->kind == kKindGraphicPlaceholder || (e->kind == kKindRect && (e->flags & kGraphicPlaceholder));
  }
  return false;
}

int32_t CheckButtonProc(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  constexpr int16_t kDrawingButton = 10259, kFirstChartButton = 10242, kLastChartButton = 10280;
  // This id lies inside the chart range 10242 to 10280, so it has to be tested before the range
  // turns it down.
  if (button->id == kDrawingButton) return window && IsDrawWindow(window);
  if (button->id >= kFirstChartButton && button->id <= kLastChartButton) return 0;
  return DefaultCheckButton(window, button);
}

int32_t DoButtonProc(WindowRef window, const SheetButton* button) {
  CommitUndo(window);
  return DefaultDoButton(window, button);
}

int32_t CheckProc(WindowRef window, uint32_t command) {
  const OtherDrawData* info = InfoOf(window);
  bool editing = Editing(info), selection = Selection(info);
  // Work inside a chart allows Cut and Copy at once; the pile is searched for placeholders only
  // when the answer rests on the selection.
  if (command == kCut || command == kCopy) return editing || (selection && !PlaceholderSelected(window));
  // Unlike Cut and Copy, Clear is allowed on a selected placeholder.
  if (command == kClear) return editing || selection;
  // One usable kind on the clipboard is enough, whatever is selected.
  if (command == kPaste)
    return CheckScrap(kClipElements) || CheckScrap(kClipPicture) || CheckScrap(kClipText) ||
           CheckScrap(kClipCells) || CheckScrap(kClipPDF);
  if (command == kDuplicate) {
    // Working in a chart whose id is -1 rules Duplicate out. With another id the ordinary
    // selection still decides, so editing alone is not enough here as it is for Cut.
    if (editing && (!info || info->selectedChartId == -1)) return 0;
    return selection && !PlaceholderSelected(window);
  }
  if (command == kInsert) return 1;
  if (command == kSelectAll)
    return editing || (CountTable(WindowElementTable(window), false) > 0 && !PlaceholderSelected(window));
  return 0;
}

int32_t MenuProc(WindowRef window, uint32_t command) {
  const OtherDrawData* info = InfoOf(window);
  bool handled = false;
  // Paste skips the element being worked in and goes straight to the drawing's own paste below.
  if (Editing(info) && command != kPaste) {
    ElementRec* e = ElementAt(WindowElementTable(window), info->selectedChart);
    // An element that is not of a text class is never asked. The command then falls through to the
    // drawing, as it does when the element's class answers 0.
    if (e && CallEntry(*GetCreationServices(), &CreationServices::isTextClass, e->classProc)) {
      uint32_t record[2] = {window, command};
      handled = SendElementMessage(e, kMsgMenuCommand, window, intptr_t(record)) != 0;
    }
  }
  if (!handled) {
    if (command == kSelectAll) {
      // The rectangle spans the whole 32-bit range, so no element is left out because of where it
      // lies.
      LargeRect all{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
      SectATable(window, WindowElementTable(window), &all);
    } else if (command == kClear) {
      DeleteDraw(window);
      Dirty();
    } else if (command == kCopy) {
      CopyDraw(window);
    } else if (command == kCut) {
      CutDraw(window);
      Dirty();
    } else if (command == kPaste) {
      // A selected graphic placeholder takes the picture by itself; another element takes it only
      // with Shift held and as the single selection. Without an installed procedure both cases end
      // in the ordinary paste.
      bool picto = GraphicTemplateSelected(window) || ((GetModKeys() & kShiftModifier) && info && info->oneSelected);
      if (picto && gPastePicto) gPastePicto(window, 0);
      else PasteDraw(window);
      Dirty();
    } else if (command == kDuplicate) {
      Dirty();
      // The new selection is examined only when DupDraw reports success, so a failed duplicate
      // does not select the old chart again.
      if (DupDraw(window)) SelectLoneDuplicatedChart(window);
    }
  }
  // This also runs when the element handled the command itself, since either path can change what
  // the summary describes.
  GetSelectedInfo(window);
  return 0;
}

int16_t SendItemCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingInFront();
  // The count takes in the whole page, because a single element has nothing to change places with.
  // One selected element among two is enough.
  return window && Selection(InfoOf(window)) && CountTable(WindowElementTable(window), false) >= 2;
}

int16_t SendItemDo(MenuCommand command) {
  WindowRef window = DrawingInFront();
  if (!window || CountTable(WindowElementTable(window), false) < 2) return 0;
  SaveDrawUndo(window, kUndoArrange);
  if (command == Code4("MVFT")) MoveInPile(window, 1);
  else if (command == Code4("MVBK")) MoveInPile(window, 0);
  else if (command == Code4("MVUP")) Shuffle(window, true);
  else if (command == Code4("MVDN")) Shuffle(window, false);
  else return 0;
  Dirty();
  return 1;
}

int16_t UngroupItemCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingInFront();
  if (!window) return 0;
  Handle table = WindowElementTable(window);
  // A selected group on the page settles the answer at once, before any chart is looked into.
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemSelected) && e->kind == kKindGroup) return 1;
  }
  // A group among the parts of the chart being worked in.
  const OtherDrawData* info = InfoOf(window);
  const ElementRec* chart = Editing(info) ? ElementAt(table, info->selectedChart) : nullptr;
  // The parts can be walked only when the chart's data is itself an element table; any other data
  // must not be read as a pile.
  if (!chart || !(chart->flags & kElemDataIsTable)) return 0;
  for (int16_t n : TablePile(chart->data)) {
    const ElementRec* part = ElementAt(chart->data, n);
    if ((part->flags & kElemSelected) && part->kind == kKindGroup) return 1;
  }
  return 0;
}

int16_t UngroupItemDo(MenuCommand) {
  WindowRef window = DrawingInFront();
  if (!window) return 0;
  CommitUndo(window);
  int16_t done = UngroupSelected(window);
  // The summary is read again after ungrouping, since the selected group it described may be gone.
  GetSelectedInfo(window);
  Dirty();
  return done;
}

int16_t LockItemCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingInFront();
  return window && Selection(InfoOf(window)) && !CheckForLocks(window);
}

int16_t LockItemDo(MenuCommand) {
  WindowRef window = DrawingInFront();
  if (!window) return 0;
  SaveDrawUndo(window, kUndoLock);
  SetLock(window, true);
  Dirty();
  return 1;
}

int16_t UnlockItemDo(MenuCommand) {
  WindowRef window = DrawingInFront();
  if (!window) return 0;
  // Locking and unlocking are saved under the same undo kind and differ only in the value given to
  // SetLock.
  SaveDrawUndo(window, kUndoLock);
  SetLock(window, false);
  Dirty();
  return 1;
}

namespace {
AlignDialogProc gAlignDialog = nullptr;
}  // namespace

void SetAlignDialogProc(AlignDialogProc proc) { gAlignDialog = proc; }
bool AlignDialogProcInstalled() { return gAlignDialog != nullptr; }

int16_t AlignItemCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingInFront();
  return window && Selection(InfoOf(window));
}

int16_t AlignItemDo(MenuCommand) {
  WindowRef window = DrawingInFront();
  int16_t flags = 0;
  // A missing dialog, a cancelled one and flags of 0 all leave here before undo is saved, so the
  // document is neither changed nor marked dirty. The answer is 1 in these cases too.
  if (!window || !gAlignDialog || !gAlignDialog(window, &flags) || !flags) return 1;
  // Alignment moves the elements; snapping to the grid may also size them.
  SaveDrawUndo(window, (flags & kAlignGridFirst) ? kUndoResize : kUndoMove);
  AlignObjects(window, flags);
  Dirty();
  return 1;
}

int16_t RotateItemCheck(MenuRef, MenuCommand command) {
  WindowRef window = DrawingInFront();
  return window && RotateCheck(window, command);
}

int16_t RotateItemDo(MenuCommand command) {
  WindowRef window = DrawingInFront();
  if (!window) return 0;
  int16_t turned = RotateDo(window, command);
  // Only a turn that took place marks the document dirty. The answer stays 1 either way; 0 is kept
  // for having no drawing in front.
  if (turned) Dirty();
  return 1;
}
