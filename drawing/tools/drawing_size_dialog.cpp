// The drawing size dialog (see drawing_size_dialog.h).
#include "drawing/tools/drawing_size_dialog.h"

#include <algorithm>
#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "foundation/handles.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/tools/checked_format.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "foundation/dispatch.h"
#include "foundation/unitext.h"
#include "formula/formatcodes.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "sheet/cell_entry.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kFormatList = 1299;
constexpr int16_t kCountsFormat = 1, kInchesFormat = 2, kCentimetresFormat = 3;

// Shared by the dialog's draw and click procedures, which get no pointer to data of their own.
// SetSizeDialog fills it before the dialog is shown and reads the choice back after the run. Down
// comes first, as in the caller's counts.
int16_t pages[2];        // down, across
int32_t pageSize[2];     // height, width in 1/256 point

// The string arrives with its length in byte 0 and its text from byte 1, so the buffer needs no
// terminator.
std::string Resource(int16_t index) {
  uint8_t text[256];
  QPGetIndString(text, kFormatList, index);
  return std::string(reinterpret_cast<char*>(text + 1), text[0]);
}

// Text beyond 255 bytes is cut, since the length has to fit in the first byte. The item's
// rectangle is invalidated so that the new text gets drawn.
void SetText(DialogItemListH items, int16_t item, const std::string& text) {
  uint8_t p[256];
  size_t n = std::min<size_t>(text.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
  SetNewText(items, item, p);
  if (DialogItem* it = ItemOf(items, item)) win::InvalWindowRect((*items)->window, it->rect);
}

void DrawMessages(DialogItemListH items) {
  std::string counts, size;
  SizeTexts(pages[0], pages[1], pageSize[0], pageSize[1], gIsMetric != 0, &counts, &size);
  SetText(items, kSizeCounts, counts);
  SetText(items, kSizeInches, size);
}

// The chosen block, highlighted.
void DrawPages(const Rect& r) {
  // Starts one pixel inside the grid and stops short of the closing line. With the grid at 0, 0
  // and 3 pages down by 2 across, the block runs from 1, 1 to 30, 20.
  Rect block{int16_t(r.top + 1), int16_t(r.left + 1), int16_t(r.top + pages[0] * kSizeSquare),
             int16_t(r.left + pages[1] * kSizeSquare)};
  gfx::RGBForeColor(RGBColor{0x3333, 0x7777, 0xDDDD});
  gfx::PaintRect(block);
}

// Paints from back to front: the well, the white grid area, the chosen block and last the grid
// lines, which would be hidden if the block came after them. The caller's port is put back at the
// end.
void SpecialDraw(DialogItemListH items, int16_t item, const Rect*) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort((*items)->window));
  Rect r = it->rect, well = r;
  // A negative inset grows the rectangle, here by 10 pixels on each side.
  gfx::InsetRect(&well, -10, -10);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0xF4F4, 0xF4F4, 0xF4F4});
  gfx::PaintRect(well);
  gfx::RGBForeColor(RGBColor{0x9999, 0x9999, 0x9999});
  gfx::FrameRect(well);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::PaintRect(r);
  DrawPages(r);
  // The grid of page squares.
  gfx::RGBForeColor(RGBColor{0xAAAA, 0xAAAA, 0xAAAA});
  // The test includes the right edge, so a grid whose width is a multiple of the square size gets
  // its closing line.
  for (int16_t x = r.left; x <= r.right; x = int16_t(x + kSizeSquare)) {
    gfx::MoveTo(x, r.top);
    gfx::LineTo(x, r.bottom);
  }
  for (int16_t y = r.top; y <= r.bottom; y = int16_t(y + kSizeSquare)) {
    gfx::MoveTo(r.left, y);
    gfx::LineTo(r.right, y);
  }
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::SetPort(saved);
}

// Follows the mouse from the click until the button is released, updating the block and both texts
// as the counts change. The choice stays in pages; nothing reaches the window or the caller's
// counts until OK.
int16_t SpecialClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !click) return 1;
  WindowRef w = (*items)->window;
  Rect active = it->rect;
  // Trims the edge where a pixel past the last square would count as another page. In an item 101
  // pixels wide, offset 100 would be page 11; the trim ends at offset 98, which is page 10.
  active.bottom = int16_t(active.bottom - 2);
  active.right = int16_t(active.right - 2);
  auto follow = [&](Point local) {
    // A point outside is ignored, not clamped, so dragging off the grid keeps the last choice.
    if (local.v < active.top || local.v >= active.bottom || local.h < active.left || local.h >= active.right) return;
    int16_t down, across;
    CountsAt(it->rect, local, &down, &across);
    // Moving within one square changes no count and so causes no redraw.
    if (down == pages[0] && across == pages[1]) return;
    pages[0] = down;
    pages[1] = across;
    win::InvalWindowRect(w, it->rect);
    DrawMessages(items);
  };
  follow(Point{int16_t(click->where.v), int16_t(click->where.h)});
  while (ev::StillDown()) {
    Point g;
    ev::GetGlobalMouse(&g);
    // The polled mouse position is global and has to be made local to the window, unlike the
    // click's own point.
    follow(win::GlobalToLocal(w, g));
  }
  return 1;
}

// Brings each drawing to the front of the window in turn and writes the new size into its window
// state. The sheet that was in front is remembered before the loop and put back after it, then the
// notebook is marked changed.
void ApplyToAllDrawings(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  const int16_t count = nb->drawingCount;
  for (int16_t i = 0; i < count; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) continue;
    SetFrontSheet(window, notebook, ASheetToken{d->id, 0});
    // Looked up again after the switch, so that nothing below relies on a pointer taken before it.
    d = DrawingAtIndex(notebook, i);
    Handle state = d ? Handle(d->state) : Handle();
    // A drawing without a usable state is passed over. This test must come before the handle is
    // dereferenced.
    if (!d || state.ref == 0 || state.ref == kNoWindowState || !IsValidHdl(state)) continue;
    auto* s = reinterpret_cast<WStateData*>(*state);
    s->pagesDown = pages[0];
    s->pagesAcross = pages[1];
    // Heights and widths are in 1/256 point: a 792-point page is 202752, and two down make 405504.
    s->drawingHeight = s->pageHeight * pages[0];
    s->drawingWidth = s->pageWidth * pages[1];
    // Only the state that the window is using now needs its controls and structure brought up to
    // date.
    if (window && WindowStatePtr(window) == s) {
      gfx::SetPort(win::GetWindowPort(window));
      QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgInvalidateControls, intptr_t(window), 0);
      QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
      win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    }
  }
  SetFrontSheet(window, notebook, front);
  SetDirty(1);
}

}  // namespace

void SizeTexts(int16_t down, int16_t across, int32_t pageHeight, int32_t pageWidth, bool metric,
               std::string* counts, std::string* size) {
  *counts = FormatChecked(Resource(kCountsFormat), {double(across), double(down)});
  // Points per centimetre or per inch. The quotient is cut to a whole 1/256 before the last
  // division: two pages of 612 points are 313344 / 72 = 4352, and 4352 / 256 gives 17 inches.
  const double divisor = metric ? 28.346 : 72.0;
  double width = double(int64_t(across * double(pageWidth) / divisor)) / 256.0;
  double height = double(int64_t(down * double(pageHeight) / divisor)) / 256.0;
  *size = FormatChecked(Resource(metric ? kCentimetresFormat : kInchesFormat), {width, height});
}

void CountsAt(const Rect& grid, Point where, int16_t* down, int16_t* across) {
  *down = int16_t((where.v - grid.top) / kSizeSquare + 1);
  *across = int16_t((where.h - grid.left) / kSizeSquare + 1);
}

// Works in two modes, chosen by counts[1]. With counts given, OK writes the choice back to them
// and touches no window; otherwise the window's state supplies the start values and receives the
// result. With neither counts nor a state it returns 0 without opening the dialog.
int16_t SetSizeDialog(WindowRef window, int16_t counts[2]) {
  gfx::Port saved = gfx::GetPort();
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  const bool given = counts && counts[1] != 0;
  if (!given && !state) return 0;
  WindowRef dialog = 0;
  if (!GetADialog(kDrawingSizeDialog, &dialog)) {
    gfx::SetPort(saved);
    return 0;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  if (DialogItem* it = ItemOf(items, kSizeGrid)) {
    it->drawProc = procs::RefOf(SpecialDraw);
    it->clickProc = procs::RefOf(SpecialClick);
  }
  if (given) {
    pages[0] = counts[0];
    pages[1] = counts[1];
    // pageSize is not set in this mode, so the size text has no page to describe and is hidden.
    if (ControlRef c = ItemControlByID(items, kSizeInches)) ctl::SetControlVisibility(c, false);
  } else {
    // A stored count below 1 is raised to 1, so the grid opens with at least one page chosen.
    pages[0] = std::max<int16_t>(1, state->pagesDown);
    pages[1] = std::max<int16_t>(1, state->pagesAcross);
    pageSize[0] = state->pageHeight;
    pageSize[1] = state->pageWidth;
  }
  DrawMessages(items);
  ShowADialog(dialog);
  RunDialog(dialog);
  // The result and the check box are read before CloseADialog, while the dialog's items still
  // exist.
  const bool ok = (*items)->resultItem == 1;
  ControlRef all = ItemControlByID(items, kSizeAllDrawings);
  const bool toAll = all && ctl::GetControlValue(all) != 0;
  if (DialogItem* it = ItemOf(items, kSizeGrid)) it->control = 0;
  CloseADialog(dialog);
  if (ok && given) {
    counts[0] = pages[0];
    counts[1] = pages[1];
  } else if (ok) {
    // Fetched again, because the pointer from before the dialog ran may be out of date.
    state = WindowStatePtr(window);
    if (toAll) {
      // Unlike the branch below, this one does not compare counts first: other drawings may differ
      // even when this one does not.
      ApplyToAllDrawings(window);
    } else if (state && (state->pagesDown != pages[0] || state->pagesAcross != pages[1])) {
      gfx::SetPort(win::GetWindowPort(window));
      win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
      // Takes across before down, the reverse of the order in pages.
      SetPageData(window, pages[1], pages[0]);
      QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
      SetDirty(1);
    }
  }
  gfx::SetPort(saved);
  return ok ? 1 : 0;
}
