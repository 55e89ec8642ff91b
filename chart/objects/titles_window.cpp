// The chart titles view (see titles_window.h).
#include "chart/objects/titles_window.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/axis_titles.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/gather.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/chart_updating.h"
#include "document/notebook_services.h"
#include "foundation/chart_kinds.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_undo.h"
#include "document/sheet_tokens.h"
#include "drawing/window/split_window.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "ui/windows/float_window.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

// Lets the user turn cells of the data sheet into a chart's three titles. Opening the view sets
// AppendingType to 4, keeps the earlier mode and the sheet's selection in the variables below, and
// loads the title record from the chart's gather. Each title button then writes the sheet's
// current selection into that record and the labels are redrawn. Accept puts the saved selection
// and mode back and goes on with the append; Cancel empties the titles and ends it. Both rely on
// NewProc having saved that state first, and there is room for one saved state at a time.
int16_t SaveAppendingType = 0;
int16_t CellsAreSet = 0;

namespace {

constexpr int16_t kTitleCount = 3;
constexpr int16_t kNoTitleText = 9;
// A title item of the gather is 6 bytes of its own followed by the 138 bytes of a TitleEntry: 6 +
// 138 = 144. GetTitlesRect therefore reads the kind at byte 6 and the cells at byte 8.
constexpr int16_t kTitleItemSize = 144;

// The data sheet's selection when the view opened.
int16_t SaveCurrentSelection = 0;
SheetCell SaveCurrentCell{};
CellRect SaveCurrentRect{-1, -1, -1, -1};
// Owned here from NewProc until RestoreSelection hands it to the sheet.
Handle SaveRectHandle;

const ChartKind kNoTitleKinds[] = {kPieKind, kReservedKind15, kStackedPieKind, kTimeLineKind, kPolarKind, kOrgKind, kBulletKind, kMultiPieKind, kTable2Kind, kSpiderKind, kMatrixSingleKind, kMatrixMultipleKind, kProbabilityKind, kXYProbabilityKind, kQCVariableKind};

SheetRec* NotebookSheet() { return CurrentSheet(GetCurrentNoteBook()); }

bool CellsKind(int16_t kind) { return kind >= 1 && kind <= 4; }

// Grows range to the smallest rectangle holding both. A negative top means nothing is collected
// yet, and the cells are then taken whole; a plain minimum would leave the -1 in place. Rows 2 to
// 2 widened by rows 5 to 5 give rows 2 to 5.
void Widen(CellRect* range, const CellRect& cells) {
  if (range->top < 0) {
    *range = cells;
    return;
  }
  range->top = std::min(range->top, cells.top), range->left = std::min(range->left, cells.left);
  range->bottom = std::max(range->bottom, cells.bottom), range->right = std::max(range->right, cells.right);
}

// Puts the selection saved at the opening back into the sheet.
void RestoreSelection(SheetRec* sheet) {
  // The handle of the selection made while the view was open is freed first, as the next line
  // overwrites the sheet's only reference to it.
  if (Handle extra = sheet->extra; extra && mem::IsHandle(extra)) mem::DisposeHandle(extra);
  sheet->extra = SaveRectHandle;
  // The sheet owns the handle now. Were it kept here too, the next NewProc would delete it under
  // the sheet.
  SaveRectHandle = Handle();
  sheet->kept1128 = SaveCurrentSelection;
  sheet->currentRow = SaveCurrentCell.row;
  sheet->currentColumn = SaveCurrentCell.column;
  sheet->selTop = SaveCurrentRect.top, sheet->selLeft = SaveCurrentRect.left;
  sheet->selBottom = SaveCurrentRect.bottom, sheet->selRight = SaveCurrentRect.right;
}

// Writes the three labels in a column placed from the clear button: as wide as the button and 7
// pixels to its right. A button from 300 to 370 gives a column from 377 to 447. Without that
// button nothing is drawn.
void DrawLabels(WindowRef w) {
  ControlRef last = AppendButton(kClearTitlesButton);
  if (!last) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  Rect column = ctl::GetControlBounds(last);
  int16_t width = int16_t(column.right - column.left);
  column.left = int16_t(column.left + width + 7);
  column.right = int16_t(column.right + width + 7);
  const WStateData* s = WindowStatePtr(w);
  const int16_t t = s ? s->topInset : 0;
  const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn(), ownedKeep = gfx::NewOwnedRgn();
  const RgnHandle clip = ownedClip.Get(), keep = ownedKeep.Get();
  gfx::GetClip(keep);
  gfx::TextFont(0);
  gfx::TextSize(0);
  for (int16_t i = 0; i < kTitleCount; ++i) {
    // Rows are 20 high and 30 apart: with no top inset they run 10 to 30, 40 to 60 and 70 to 90.
    Rect r{int16_t(t + 30 * i + 10), column.left, int16_t(t + 30 * i + 30), column.right};
    gfx::EraseRect(r);
    // A label longer than its column is cut at the column's edge. The port's own clip comes back
    // after each row, so the next erase isn't confined to this one.
    gfx::RectRgn(clip, r);
    gfx::SetClip(clip);
    std::string text = TitleLabel(i);
    gfx::MoveTo(r.left + 2, r.bottom - 6);
    txt::DrawText(text.c_str(), 0, int16_t(text.size()));
    gfx::SetClip(keep);
  }
  gfx::SetPort(saved);

}

int16_t NewProc(WindowRef w) {
  SaveAppendingType = AppendingType;
  AppendingType = 4;
  SetWindowClassProc(w, TitleWindClass);
  LockOut = true;
  if (ControlRef titles = AppendButton(kAppendTitles)) ctl::HideControl(titles);
  if (ControlRef accept = AppendButton(kAppendAccept)) {
    Rect b = ctl::GetControlBounds(accept);
    Rect port = win::GetWindowPortBounds(w);
    // Makes room on the right for the label column: a 400 wide window with a 70 wide accept button
    // becomes 400 + 140 + 7 = 547 wide.
    win::SizeWindow(w, port.right - port.left + 2 * (b.right - b.left) + 7, port.bottom - port.top, false);
  }
  win::BringToFront(w);
  win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));

  SheetRec* sheet = NotebookSheet();
  if (!sheet) return 1;
  SaveCurrentCell = SheetCell{sheet->currentRow, sheet->currentColumn};
  SaveCurrentSelection = sheet->kept1128;
  SaveCurrentRect = CellRect{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
  // A copy of its own: later selection changes free the sheet's.
  DeleteHandle(SaveRectHandle);
  Handle extra = sheet->extra;
  SaveRectHandle = extra && mem::IsHandle(extra) ? mem::Duplicate(extra) : Handle();
  // Called for its effect alone: it gives a sheet without a title record a cleared one.
  TitlesOf(sheet);

  CellRect range;
  GetTitlesRect(&range);
  WindowRef doc = GetCurrentDocumentWindow();
  // When titles already come from cells, those cells become the sheet's selection. A top of -1
  // means there are none, and the user's selection stays as it is.
  if (doc && range.top >= 0) {
    Handle split = PreparePane(DataWindClass, doc);
    MoveCellSelectionTo(&range, 1, 1);
    UnpreparePane(DataWindClass, doc, split);
  }
  return AppDataWindow ? 1 : 0;
}

int16_t Accept() {
  TossAppendWind();
  WindowRef doc = GetCurrentDocumentWindow();
  // A pending cell edit is stored while the sheet still names the cell selected in this view;
  // RestoreSelection below overwrites the current row and column.
  if (doc && MoveEditToCell(doc) == 0) UpdateCurrentCell(doc);
  SheetRec* sheet = NotebookSheet();
  if (doc && sheet) {
    Handle split = PreparePane(DataWindClass, doc);
    RestoreSelection(sheet);
    DataWindowDirty = true;
    win::InvalWindowRect(doc, gfx::GetPortBounds(win::GetWindowPort(doc)));
    UnpreparePane(DataWindClass, doc, split);
  }
  if (SaveAppendingType == 1 || SaveAppendingType == 2) {
    TitleRecord* titles = sheet ? TitlesOf(sheet) : nullptr;
    // CellsAreSet is still 1 from the opening if the chart had titles taken from cells. It is
    // worked out again from the record, and when no such title remains, an existing chart's title
    // information is cleared.
    if (CellsAreSet && titles) {
      CellsAreSet = 0;
      for (const TitleEntry& e : titles->titles)
        if (CellsKind(e.kind)) CellsAreSet = 1;
      if (!CellsAreSet && theChartID > 0) ClearTitleInfo();
    }
    AppendingType = SaveAppendingType;
    if (!ReviseLibraryAppend(1)) {
      // The mode is set a second time so that the append window opens in it, whatever the failed
      // call left there.
      AppendingType = SaveAppendingType;
      OpenAppendWindow();
    }
  } else if (SaveAppendingType == 3) {
    AppendingType = 3;
    ChartAppend(1);
  }
  return 1;
}

int16_t Cancel() {
  // The token is read before the append is cancelled, and checked with ValidToken afterwards,
  // because the drawing sheet it names is shown again only if it still exists.
  const ASheetToken front = LongToToken(AppendingSheetToken);
  // Reference 0 is not the clear button, so this puts the saved selection back as well as emptying
  // the titles.
  if (SheetRec* sheet = NotebookSheet()) ClearTitles(sheet, 0);
  CancelAppendWind();
  AppendingChartID = -1;
  WindowRef doc = GetCurrentDocumentWindow();
  if (doc && front.kind == kTokenDrawing && front.id > 0 && ValidToken(front)) DisplaySheet(doc, front.id, -1);
  return 0;
}

int16_t ClickProc(WindowRef w, WindowClickParams* click) {
  if (FloatWindClass(kMsgClick, w, reinterpret_cast<intptr_t>(click))) return 1;
  Point local = win::GlobalToLocal(w, click->where);
  ControlRef c = 0;
  if (!ctl::FindControl(local, w, &c) || !c) return 0;
  int16_t reference = int16_t(ctl::GetControlID(c).id);
  // A title button needs selected cells. With both columns at -1 there are none, and the click
  // ends in a beep before the button is tracked, leaving the titles untouched.
  if (reference >= kFirstTitleButton && reference < kClearTitlesButton) {
    const SheetRec* sheet = NotebookSheet();
    if (!sheet || (sheet->selLeft == -1 && sheet->selRight == -1)) {
      ev::SysBeep(1);
      return 0;
    }
  }
  if (!TrackAppendButton(w, local)) return 0;
  if (reference == kAppendAccept) return Accept();
  if (reference == kAppendCancel) return Cancel();
  return HandleTitleButtons(reference);
}

}  // namespace

// Answers 1 for a kind that is not in kNoTitleKinds, so a new chart kind takes titles unless it is
// added to that list.
int16_t CheckForChartTitles() {
  const ChartKind kind = ChartKindOrNone(theGeneral.kind);
  return int16_t(std::find(std::begin(kNoTitleKinds), std::end(kNoTitleKinds), kind) == std::end(kNoTitleKinds));
}

TitleRecord* TitlesOf(SheetRec* sheet) {
  if (!sheet) return nullptr;
  Handle h = sheet->optional;
  // A handle too small for the record is disposed of and replaced by a cleared one, which loses
  // what it held.
  if (!h || !mem::IsHandle(h) || mem::GetSize(h) < int32_t(sizeof(TitleRecord))) {
    if (h && mem::IsHandle(h)) mem::DisposeHandle(h);
    h = mem::NewClearHandle(sizeof(TitleRecord));
    sheet->optional = h;
    if (!h) return nullptr;
  }
  // The pointer goes straight into the handle's block and holds only until that block moves; fetch
  // it again after calls that may allocate.
  return reinterpret_cast<TitleRecord*>(*h);
}

void GetTitlesRect(CellRect* out) {
  CellRect range{-1, -1, -1, -1};
  CellsAreSet = 0;
  TitleRecord* titles = TitlesOf(NotebookSheet());
  // For an existing chart the gather is the authority: each entry's kind is overwritten from its
  // item, or set to 0 when the item is missing or shorter than 144 bytes.
  if (theChartID > 0) {
    Handle list = GetGatherList();
    int32_t gather = list ? GatherOffsetOf(list, theChartID) : 0;
    for (int16_t i = 0; i < kTitleCount; ++i) {
      uint8_t item[kTitleItemSize];
      int16_t id = int16_t(kGatherCorner + 1 + i);
      bool present = gather && GetItemSize(list, gather, id) >= kTitleItemSize &&
                     GetListItem(list, gather, id, item, kTitleItemSize) == 0;
      // The record may have moved with the list store.
      titles = TitlesOf(NotebookSheet());
      if (!titles) break;
      TitleEntry& e = titles->titles[i];
      if (!present) {
        e.kind = 0;
        continue;
      }
      std::memcpy(&e.kind, item + 6, 2);
      CellRect cells;
      std::memcpy(&cells, item + 8, sizeof cells);
      Widen(&range, cells);
      if (CellsKind(e.kind)) {
        e.cells = cells;
        CellsAreSet = 1;
      }
    }
  } else if (titles) {
    for (const TitleEntry& e : titles->titles)
      if (CellsKind(e.kind)) {
        range = e.cells;
        break;
      }
  }
  *out = range;
}

// Setting the kinds to 0 is enough to drop the titles; cells and text stay in the record. The
// clear button leaves the sheet's selection alone, while other references restore the saved one.
void ClearTitles(SheetRec* sheet, int16_t reference) {
  Handle h = sheet ? Handle(sheet->optional) : Handle();
  if (!h || !mem::IsHandle(h) || mem::GetSize(h) < int32_t(sizeof(TitleRecord))) return;
  if (reference != kClearTitlesButton && sheet->selTop >= 0) RestoreSelection(sheet);
  TitleRecord* titles = reinterpret_cast<TitleRecord*>(*h);
  for (TitleEntry& e : titles->titles) e.kind = 0;
}

int16_t HandleTitleButtons(int16_t reference) {
  SheetRec* sheet = NotebookSheet();
  if (reference == kClearTitlesButton) {
    ClearTitles(sheet, kClearTitlesButton);
  } else if (reference >= kFirstTitleButton && reference < kClearTitlesButton) {
    TitleRecord* titles = TitlesOf(sheet);
    if (!titles) return 1;
    const CellRect sel{sheet->selTop, sheet->selLeft, sheet->selBottom, sheet->selRight};
    int16_t n = int16_t(reference - kFirstTitleButton);
    // Buttons 4, 5 and 6 give the kinds 2, 3 and 4, inside the 1 to 4 that CellsKind accepts.
    titles->titles[n].kind = int16_t(reference - 2);
    titles->titles[n].cells = sel;
    const int16_t tall = int16_t(sel.bottom - sel.top), wide = int16_t(sel.right - sel.left);
    // A selection of several cells also fills the titles after the pressed one, each starting one
    // step further along the longer side. Rows 2 to 4 of one column on button 4 give title 0 rows
    // 2 to 4, title 1 rows 3 to 4 and title 2 row 4. A single cell leaves the other titles as they
    // were.
    if (tall != 0 || wide != 0) {
      CellRect start = sel;
      for (int16_t m = int16_t(n + 1); m < kTitleCount; ++m) {
        // In a square selection both edges move, so the start runs down the diagonal: for 2 by 2
        // cells the next title gets the last cell and the one after it gets kind 0.
        if (wide >= tall) start.left++;
        if (tall >= wide) start.top++;
        TitleEntry& e = titles->titles[m];
        if (start.top <= sel.bottom && start.left <= sel.right) {
          e.kind = int16_t(kFirstTitleButton + m - 2);
          e.cells = CellRect{start.top, start.left, sel.bottom, sel.right};
        } else {
          e.kind = 0;
        }
      }
    }
  }
  if (AppDataWindow) DrawLabels(AppDataWindow);
  return 1;
}

std::string TitleLabel(int16_t index) {
  TitleRecord* titles = TitlesOf(NotebookSheet());
  if (!titles || index < 0 || index >= kTitleCount) return std::string();
  // Copied by value, so the label calls below may move the record without harm.
  const TitleEntry e = titles->titles[index];
  if (!CellsKind(e.kind)) return AppendText(kTitlesTexts, kNoTitleText);
  char column[256], row[256];
  // Only the top left cell is named, even when the title covers more cells.
  GetColumnLabel(e.cells.left, column);
  GetRowLabel(e.cells.top, row);
  return std::string(column) + ":" + row;
}

int32_t TitleWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewProc(w ? w : AppDataWindow);
    case kMsgDraw:
      DrawAppendWindow(w);
      DrawLabels(w);
      return 1;
    case kMsgClick: return parameter ? ClickProc(w, reinterpret_cast<WindowClickParams*>(parameter)) : 0;
    case kMsgDocActivated: case kMsgDocDeactivated: return AppDataWindClass(message, object, parameter);
    // Other messages go to the floating window's class, with the append window in place of the
    // object whenever that window is open.
    default: return FloatWindClass(message, AppDataWindow ? intptr_t(AppDataWindow) : object, parameter);
  }
}
