// Printing a data sheet (see sheet_printing.h).
#include "sheet/sheet_printing.h"

#include <algorithm>

#include "document/notebook.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "drawkit/update_area.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/window_state.h"

namespace {

// Both label helpers answer pixels and fall back to 0 without window state, so callers subtract
// them from page pixels directly or convert them with QDtoLCS first.
int16_t LabelWidth(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s ? s->leftHeader : 0;
}
int16_t LabelHeight(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  return s ? s->topHeader : 0;
}

}  // namespace

// Packs columns greedily and returns the page count n, or 0 when there is nothing to work on. It
// fills n + 1 entries: page i covers breaks[i] up to but not including breaks[i + 1]. With edges
// 0, 100, 200, 300, 400, a width of 250 and columns 0 to 3, breaks becomes 0, 2, 4 and the answer
// is 2.
int16_t SetHPageBreaks(WindowRef window, const CellRect* cells, const Rect& page, uint16_t options,
                       int16_t* breaks, int16_t count) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !cells || count < 2) return 0;
  int16_t pixels = int16_t(page.right - page.left - ((options & kPrintLabels) ? LabelWidth(window) : 0));
  int32_t width = QDtoLCS(window, std::max<int16_t>(pixels, 1));
  int16_t k = 0, first = cells->left, last = std::min<int16_t>(cells->right, kLastSheetColumn);
  breaks[0] = first;
  int32_t limit = sheet->columnEdges[first] + width;
  // The first column is taken without a test, so even one wider than the page gets printed and the
  // loop moves on.
  int16_t c = int16_t(first + 1);
  // Two entries stay in reserve, one for a further page start and one for the closing entry. When
  // the array runs out, the remaining columns all fall to the last page.
  while (c <= last && k + 2 < count) {
    // The comparison is strict: a column ending exactly at the limit goes to the next page.
    if (sheet->columnEdges[c + 1] < limit) {  // the column fits
      ++c;
    } else if (c == breaks[k]) {  // wider than a page: alone, the next one starts a page
      if (c + 1 > last) break;
      breaks[++k] = int16_t(c + 1);
      limit = sheet->columnEdges[c + 1] + width;
      // Column c + 1 has just been accepted as the start of its page, like the very first column,
      // so testing resumes one column after it.
      c = int16_t(c + 2);
    } else {  // a new page starts here; the column is tried again on it
      breaks[++k] = c;
      limit = sheet->columnEdges[c] + width;
    }
  }
  breaks[k + 1] = int16_t(last + 1);
  return int16_t(k + 1);
}

// Rows share one height, so a single rowsPerPage describes every page and no break list is needed.
// The result is rounded up: 100 rows at 45 a page give (100 + 44) / 45 = 3 pages. On a 0 answer
// rowsPerPage is left untouched, so the caller must have set it.
int16_t SetVPageBreaks(WindowRef window, const CellRect* cells, const Rect& page, uint16_t options,
                       int16_t* rowsPerPage) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !cells || sheet->rowHeight <= 0) return 0;
  int16_t pixels = int16_t(page.bottom - page.top - ((options & kPrintLabels) ? LabelHeight(window) : 0));
  // At least one row is counted per page, even if a row is taller than the paper; this also keeps
  // the division below from dividing by zero.
  int32_t rows = std::max<int32_t>(QDtoLCS(window, std::max<int16_t>(pixels, 1)) / sheet->rowHeight, 1);
  *rowsPerPage = int16_t(std::min<int32_t>(rows, 32000));
  int32_t total = cells->bottom - cells->top + 1;
  return int16_t((total + *rowsPerPage - 1) / *rowsPerPage);
}

// Sets the globals the sheet drawing works from for one page: PrintingOrigin, updateRect in page
// pixels and LUpdateRect in large units. across and down count from 1, and breaks must hold an
// entry at index across. With 40 rows a page and 60 rows, down = 2 covers rows 40 to 59, because
// the bottom is cut at the row total.
void SetLUpdateRect(WindowRef window, LargeRect* rect, uint16_t options, int16_t across, int16_t down,
                    const int16_t* breaks, int16_t rowsPerPage, int16_t rows) {
  SheetRec* sheet = CurrentDataSheet();
  if (!sheet || !rect) return;
  int32_t rowHeight = sheet->rowHeight;
  rect->top = int32_t(down - 1) * rowsPerPage * rowHeight;
  rect->left = sheet->columnEdges[breaks[across - 1]];
  rect->bottom = std::min<int32_t>(int32_t(down) * rowsPerPage, rows) * rowHeight;
  rect->right = sheet->columnEdges[std::min<int16_t>(breaks[across], 256)];
  PrintingOrigin = LargePoint{rect->top, rect->left};
  if (options & kPrintLabels) {
    const int32_t labelHeight = QDtoLCS(window, LabelHeight(window)), labelWidth = QDtoLCS(window, LabelWidth(window));
    rect->bottom += labelHeight;
    rect->right += labelWidth;
    // The cells and their lines stand beside the labels, not under them: the
    // labels' strips would hide the header row and column.
    PrintingOrigin.v -= labelHeight;
    PrintingOrigin.h -= labelWidth;
  }
  updateRect = Rect{0, 0, LCStoQD(window, rect->bottom - rect->top), LCStoQD(window, rect->right - rect->left)};
  LUpdateRect = LargeRect{rect->top - kPrintSlop, rect->left - kPrintSlop, rect->bottom + kPrintSlop,
                          rect->right + kPrintSlop};
}

// With labels on, the active area starts below and to the right of them, leaving strips of
// topHeader and leftHeader pixels free on the page. This overwrites the window's own activeRect,
// which DataPrintProc saves beforehand and restores at the end.
void SetActiveRect(WindowRef window, uint16_t options, const Rect& rect) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  s->activeRect = rect;
  if (options & kPrintLabels) {
    s->activeRect.top = int16_t(s->activeRect.top + s->topHeader);
    s->activeRect.left = int16_t(s->activeRect.left + s->leftHeader);
  }
}

// Computes the page grid once, then for each page sets the update globals, draws the window's
// contents into the page port and adds the header or footer. Window state, port and print map are
// borrowed for the job and put back at the end. The answer is 1 when no error was recorded,
// otherwise 0.
int16_t DataPrintProc(WindowRef window, QPPrintInfo* job) {
  WStateData* s = WindowStatePtr(window);
  SheetRec* sheet = CurrentDataSheet();
  if (!s || !sheet || !job || !job->session) return 0;
  Rect savedActive = s->activeRect;
  gfx::Port savedPort = gfx::GetPort();
  CellRect cells{0, 0, 32000, 256};
  int16_t headerHeight = CallDataSheet(&DataSheetServices::headerFooterHeight, window);
  const int16_t headerLocation = CallDataSheetOr(int16_t(-1), &DataSheetServices::headerFooterLocation, window);
  Rect page = prt::AdjustedPageRect(job->format);
  const Rect fullPage = page;
  IAmPrinting = 1;
  // The header and footer take their height off the top or the bottom of the page.
  const bool headed = CallDataSheet(&DataSheetServices::showHeaderFooter, window) &&
                      HasDataSheet(&DataSheetServices::drawUserSignature);
  if (headed && headerLocation >= 0 && headerLocation <= kHeaderAtTopLast) {
    page.top = int16_t(page.top + headerHeight);
  } else if (headed && headerLocation >= kFooterAtBottomFirst) {
    page.bottom = int16_t(page.bottom - headerHeight);
    // The footer's height is already off the page; zeroing it here keeps the later SetOrigin from
    // pushing the sheet down as it does for a header.
    headerHeight = 0;
  } else if (!headed) {
    headerHeight = 0;
  }
  bool firstPage = true;
  int32_t printed = 0;
  // Large points of the sheet map to the page from the page's origin.
  LargeWindowView* view = GetWindowView(window);
  int16_t savedMap = view ? view->printMap : int16_t(kPrintMapNone);
  if (view) view->printMap = kPrintMapData;
  int32_t size = CellGetSize(sheet->data);
  cells.bottom = std::min(cells.bottom, CellSizeRows(size));
  cells.right = std::min(cells.right, CellSizeColumns(size));
  // A sheet with nothing to clip to still prints one page, since 0, 0, 0, 0 is an inclusive range
  // holding one cell.
  if (!ClipCellRect(sheet->data, &cells)) cells = CellRect{0, 0, 0, 0};
  uint16_t options = printOptions;
  int16_t breaks[kPageBreakEntries];
  int16_t rowsPerPage = 1;
  int16_t across = SetHPageBreaks(window, &cells, page, options, breaks, kPageBreakEntries);
  int16_t down = SetVPageBreaks(window, &cells, page, options, &rowsPerPage);
  int32_t first = 1, last = 1;
  prt::GetPageRange(job->session, &first, &last);
  // The requested range may reach past the sheet, so it is cut to the pages that exist. If either
  // count is 0, last becomes 0 and a range starting at 1 never reaches the division by across.
  last = std::min<int32_t>(last, int32_t(across) * down);
  int16_t error = prt::OpenDocument(job->session);
  int16_t rows = int16_t(cells.bottom - cells.top + 1);
  for (int32_t n = first; !error && n <= last && !prt::SessionError(job->session); ++n) {
    if ((error = prt::OpenPage(job->session)) != 0) break;
    gfx::Port port = prt::PagePort(job->session);
    if (!port) {
      error = prt::kPrintError;
      break;
    }
    gfx::SetPort(port);
    ++printed;
    // Pages run across first, then down: with 3 across, page 5 is h = 4 % 3 + 1 = 2 and v = 4 / 3
    // + 1 = 2.
    int16_t h = int16_t((n - 1) % across + 1), v = int16_t((n - 1) / across + 1);
    LargeRect area;
    SetLUpdateRect(window, &area, options, h, v, breaks, rowsPerPage, rows);
    if (headed && headerLocation >= 0) gfx::SetOrigin(0, -headerHeight);  // the sheet below a header
    SetActiveRect(window, options, updateRect);
    DrawContents(window);
    // The page port is selected again in case the drawing left another one current.
    gfx::SetPort(port);
    if (options & (kPrintLabels | kPrintGridFrame)) {
      gfx::PenNormal();
      gfx::FrameRect(updateRect);
    }
    if (headed && headerLocation >= 0) {
      // Header and footer lie outside the sheet's area and use whole-page coordinates, so the
      // origin shift is undone and the clip widened first.
      gfx::SetOrigin(0, 0);
      gfx::ClipRect(fullPage);
      SheetRec* shown = CurrentDataSheet();
      CallDataSheet(&DataSheetServices::drawUserSignature, window, &fullPage, kSheetSignatureField, printed, firstPage,
                    shown ? shown->name : nullptr);
      firstPage = false;
    }
    gfx::SetPort(savedPort);
    if (prt::ClosePage(job->session) != 0) error = prt::kPrintError;
  }
  // An earlier error is kept; the session's own is fetched only if closing is the first thing to
  // fail.
  if (prt::CloseDocument(job->session) != 0 && !error) error = prt::SessionError(job->session);
  if (error) ErrorNumAlert(kPrintErrorContext, error);
  IAmPrinting = 0;
  // View and state are looked up again instead of reusing pointers obtained before the drawing,
  // and each is restored only if it still exists.
  if ((view = GetWindowView(window))) view->printMap = savedMap;
  if ((s = WindowStatePtr(window))) s->activeRect = savedActive;
  gfx::SetPort(savedPort);
  return error ? 0 : 1;
}
