// Page growth, table memory and the selection's PDF (see shadow_fill.h).
#include "drawing/window/shadow_fill.h"

#include "drawing/elements/pdf_class.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_panes.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"

namespace {

// Grows a drawing's page grid, adds up the memory of an element table and puts a PDF of the
// selection on the clipboard. The three services are independent and share no state; each works
// from the window or table it is given.
constexpr scrap::FlavorType kFlavorPDF = 0x50444620;   // 'PDF '

int32_t SizeOf(Handle h) { return IsValidHdl(h) ? mem::GetSize(h) : 0; }

// An edge exactly on a page boundary needs the next page: with a page size of 500, edge 999 gives
// 2 and edge 1000 gives 3. A size of zero keeps the current count and avoids the division.
int16_t Pages(int32_t edge, int32_t pageSize, int16_t current) {
  return pageSize > 0 ? int16_t(edge / pageSize + 1) : current;
}

}  // namespace

void AutoExpandPages(WindowRef window, const LargeRect* bounds) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !bounds) return;
  if (bounds->right <= s->drawingWidth && bounds->bottom <= s->drawingHeight) return;
  int16_t across = Pages(bounds->right, s->pageWidth, s->pagesAcross);
  int16_t down = Pages(bounds->bottom, s->pageHeight, s->pagesDown);
  if (across <= s->pagesAcross && down <= s->pagesDown) return;
  // Takes the larger count and caps it: wanted 12 with current 4 gives 10.
  auto settle = [](int16_t wanted, int16_t current) {
    int16_t n = wanted > current ? wanted : current;
    return n > kMaxPagesEachWay || n < 1 ? kMaxPagesEachWay : n;
  };
  across = settle(across, s->pagesAcross);
  down = settle(down, s->pagesDown);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  SetPageData(window, across, down);
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
  // Fetched again, since the page change and the message may have moved or removed the record.
  if ((s = WindowStatePtr(window))) win::InvalWindowRect(window, s->contentRect);
  gfx::SetPort(saved);
}

// Only adds, so the caller must zero the total first; nested tables add to the same total.
int16_t GetTableMemory(WindowRef window, Handle table, int32_t* total) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t || !total) return 0;
  *total += SizeOf(table) + SizeOf(t->polyList);
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->flags & kElemSecondIsTable) GetTableMemory(window, e->second, total);
    else if (e->flags & kElemDataIsTable) GetTableMemory(window, e->data, total);
    else *total += SizeOf(e->data);
    n = e->next;
  }
  return 1;
}

int16_t PutPDFScrap(WindowRef window) {
  const mem::OwnedHandle pdf(MakePDFData(window, true));
  if (!pdf) return 0;
  QPPutScrap(mem::GetSize(pdf.Get()), kFlavorPDF, *pdf.Get());
  return 1;
}
