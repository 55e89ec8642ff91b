// The click history and double clicks on chart pieces (see click_history.h).
#include "chart/objects/click_history.h"

#include <cstring>

#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "chart/objects/chart_general.h"
#include "drawing/window/draw_undo.h"
#include "ui/windows/undo.h"

// Keeps a growable block of picked-piece identities and turns a double click on a piece into a
// dialog request. AddClick appends to the block behind Clicks, and ClickCount and ClickAt read it
// back. DoubleClickedPiece does not touch that history: it reads the chart's record, lets Choose
// map the part id to a dialog, and calls the entry installed through SetChartDialogServices. While
// it runs, ClickedOnChartInfo holds the clicked identity, and its part is back at 0 on every
// return after it was set.
Handle Clicks = nullptr;
ClickIdentity ClickedOnChartInfo{};

namespace {

ChartDialogServices gDialogs;

// The block is a 4-byte head followed by 6-byte identities, so its size must stay 4 + 6 * count;
// AddClick relies on this to append at the old end.
constexpr int32_t kHeadSize = int32_t(sizeof(ClickHistoryHead));
constexpr int32_t kEntrySize = int32_t(sizeof(ClickIdentity));
constexpr int16_t kShowValuesItem = 108;

// Requires a non-null Clicks. It dereferences the handle anew on each call, so no pointer is kept
// across a resize.
ClickHistoryHead* Head() { return reinterpret_cast<ClickHistoryHead*>(*Clicks); }

// Null when the window has no info handle or one too small for the record, so callers must test
// the result.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

// What a double click on part p opens: the dialog and its words; false when
// the part opens none. For a value axis of a radius-angle vector chart the
// answer is "handled, nothing opens" (open false, handled true).
struct Choice {
  bool opens = false;
  ChartDialogRequest request{};
};

// Clears known only for a part with no case here. A known part may still open nothing, and the
// caller then reports the click as handled.
Choice Choose(int16_t p, int16_t series, ChartKind kind, bool threeD, const uint8_t* stuff, int16_t overlay,
              bool* known) {
  Choice c;
  *known = true;
  auto open = [&](ChartDialog d, int16_t word, int16_t second = 0) {
    c.opens = true;
    c.request = ChartDialogRequest{d, word, second};
  };
  switch (p) {
    case 2: {
      if (kind == kSpiderKind) {
        // A spider chart's axis is always sent with second word 1, without reading its axis
        // record.
        open(kValueAxisDialog, series, 1);
        break;
      }
      Axis a{};
      // Axis records are numbered from 1 to 6; any other series leaves the record zeroed instead
      // of reading outside the table.
      if (series >= 1 && series <= 6) std::memcpy(&a, stuff + 58 + 166 * series, sizeof a);
      uint32_t type = a.options & 0xC;
      // Axis 3 gives 1, axis 4 gives 0.
      const int16_t odd = int16_t(series & 1);
      if (type == kAxisValue) {
        if (kind != kRTVectorKind) open(kValueAxisDialog, series, odd);
      } else if (threeD) {
        open(kCategorySeriesAxis3DDialog, series, type == 0 ? 2 : 3);
      } else {
        open(kCategoryAxisDialog, series, odd);
      }
      break;
    }
    case 3: case 4: case 5: case 6:
      if (kind != kRTVectorKind) open(kValueTicksGridsDialog, series);
      break;
    // The second word carries the part id, since four different parts share this dialog.
    case 21: case 39: case 64: case 65: open(kSymbolDialog, series, p); break;
    // The legend's frame (41, an overlay's 118) opens its dialog as its entries do.
    case 38: case 40: case 41: case 46: case 118: open(kLegendOptionsDialog, 0); break;
    case 42: open(threeD ? kLabels3DDialog : kLabelOptionsDialog, series); break;
    case 43: case 44: case 69: case 130: case 242: open(kLabelOptionsDialog, series); break;
    case 45: case 70: case 222: open(kShowValuesDialog, 0, overlay); break;
    case 48: case 49: case 50: case 51: case 254: case 255:
      // Choose runs before the dialog opens, so for these parts the dialog already finds part 0 in
      // ClickedOnChartInfo; the other dialogs find the real part id.
      ClickedOnChartInfo.part = 0;
      open(kTicksGridsDialog3D, series);
      break;
    case 58: case 59: case 120: case 121: open(kLabels3DDialog, series); break;
    case 103: case 104: case 111: case 112: case 113: case 114: open(kErrorBarsDialog, 0); break;
    case 129: open(kEventTickDialog, 0); break;
    case 216: case 217: case 221: open(kSpiderLabelOptions, 0); break;
    // These parts name their axis themselves: the word is a fixed 3, 1 or 5, and the piece's
    // series is ignored.
    case 263: case 264: open(kTicksGridsDialog3D, 3); break;
    case 265: case 266: open(kTicksGridsDialog3D, 1); break;
    case 267: case 268: open(kTicksGridsDialog3D, 5); break;
    case 269: case 301: open(kLabels3DDialog, 3); break;
    case 270: case 302: open(kLabels3DDialog, 1); break;
    case 271: case 303: open(kLabels3DDialog, 5); break;
    case 318: open(kAxisBreakDialog, series); break;
    default: *known = false; break;
  }
  return c;
}

}  // namespace

// The table is copied, so the caller's struct need not outlive the call, though the functions it
// points to must.
void SetChartDialogServices(const ChartDialogServices* services) {
  gDialogs = services ? *services : ChartDialogServices{};
}
const ChartDialogServices& ChartDialogServicesNow() { return gDialogs; }

void InitClicks() {
  if (Clicks && mem::IsHandle(Clicks)) return;
  Clicks = mem::NewClearHandle(kHeadSize);
}

void ClearClicks() {
  InitClicks();
  if (!Clicks) return;
  mem::SetSize(Clicks, kHeadSize);
  *Head() = ClickHistoryHead{0, 0};
}

// An exception click empties the history first, even if the piece then proves invalid. A piece
// already listed is not added twice, and the exception flag then stays as it was.
void AddClick(Handle parts, int16_t piece, int16_t isException) {
  InitClicks();
  if (!Clicks) return;
  if (isException) ClearClicks();
  const ElementRec* e = ElementAt(parts, piece);
  if (!e) return;
  ClickIdentity id{e->partId, e->seriesId, e->category};
  for (int16_t i = 0; i < ClickCount(); i++) {
    ClickIdentity c = ClickAt(i);
    if (c.part == id.part && c.series == id.series && c.category == id.category) return;
  }
  int32_t size = mem::GetSize(Clicks);
  // The count rises only after the block has grown and the identity is written, so a failed resize
  // leaves the list readable.
  if (mem::SetSize(Clicks, size + kEntrySize) != kNoErr) return;
  std::memcpy(*Clicks + size, &id, sizeof id);
  Head()->count++;
  Head()->exception = isException;
}

// Hands out the live block, not a copy; it is null if the allocation failed.
Handle GetClickInfoHandle() {
  InitClicks();
  return Clicks;
}

int16_t ClickCount() { return Clicks && mem::IsHandle(Clicks) ? Head()->count : 0; }

// An index outside the history yields an all-zero identity. Index 2 is read at byte 4 + 2 * 6 =
// 16.
ClickIdentity ClickAt(int16_t index) {
  ClickIdentity c{};
  if (index >= 0 && index < ClickCount()) std::memcpy(&c, *Clicks + kHeadSize + index * kEntrySize, sizeof c);
  return c;
}

// Answers 1 when the double click was used up, even if no dialog opened, and 0 when the caller may
// treat it otherwise.
int16_t DoubleClickedPiece(WindowRef window, Handle parts, int16_t piece) {
  const PrefsRecord* prefs = currentPrefs ? *currentPrefs : nullptr;
  if (!prefs || !(prefs->flags & kPrefsDoubleClickDialogs)) return 0;
  const OtherDrawData* d = InfoOf(window);
  const ElementRec* e = ElementAt(parts, piece);
  if (!d || d->selectedChartId <= 0 || !e) return 0;
  const int16_t chartId = d->selectedChartId;
  // One static buffer serves all calls, so it is zeroed each time to keep an earlier chart's bytes
  // out.
  static uint8_t stuff[kChartStuffSize];
  std::memset(stuff, 0, sizeof stuff);
  if (!GetChartStuff(stuff, chartId)) return 0;
  General g;
  std::memcpy(&g, stuff, sizeof g);
  ClickedOnChartInfo = ClickIdentity{e->partId, e->seriesId, e->category};
  // Part ids may be negative; -42 and 42 lead to the same dialog, while ClickedOnChartInfo keeps
  // the sign.
  const int16_t p = int16_t(e->partId < 0 ? -e->partId : e->partId);
  const int16_t series = e->seriesId;
  int16_t overlay = 0;
  uint8_t showValues[8] = {};
  if (GetFormat(kShowValuesItem, 0, 0, showValues, sizeof showValues) == 0 && IsThereAnOverlay()) {
    int16_t firstOverlay;
    std::memcpy(&firstOverlay, showValues + 6, 2);
    // With a first overlay series of 3, series 3 gives 1 and series 2 gives 0. Without an overlay
    // the word stays 0.
    overlay = series >= firstOverlay ? 1 : 0;
  }
  // Arrows bypass Choose and the undo step below, and count as handled whatever the entry answers.
  if (p == 272) {
    CallEntry(gDialogs, &ChartDialogServices::editChartArrow, window, parts, piece);
    ClickedOnChartInfo.part = 0;
    return 1;
  }
  bool known = false;
  Choice c = Choose(p, series, ChartKindOrNone(g.kind), (g.flags & kGeneralThreeD) != 0, stuff, overlay, &known);
  if (!known) {
    ClickedOnChartInfo.part = 0;
    return 0;
  }
  // The undo step is recorded only for a dialog that opens, so a double
  // click that opens nothing keeps the window's pending undo; without the
  // option dialogs it is a single click.
  if (c.opens && !HasEntry(gDialogs, &ChartDialogServices::open)) {
    ClickedOnChartInfo.part = 0;
    return 0;
  }
  if (c.opens) {
    // Must come before the dialog, which may change the chart while it is open.
    SaveDrawUndo(window, kUndoChart);
    int16_t answer = CallEntry(gDialogs, &ChartDialogServices::open, window, &c.request);
    if (answer == 1)
      UShowTheChart(window, chartId, 1);
    else
      CommitUndo(window);
  }
  ClickedOnChartInfo.part = 0;
  return 1;
}
