// A new page size for the drawings of a notebook (see page_size_change.h).
#include "templates/page_size_change.h"

#include <cstdint>
#include <cstdlib>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/arrangement.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "sheet/cell_entry.h"
#include "templates/applicator.h"
#include "templates/template_apply.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int32_t kFullPageCloseness = 16;   // points

WStateData* StateOf(const DrawingRec* d) {
  Handle s = Handle(d->state);
  if (!s || d->state.ref() == kNoWindowState || !mem::IsHandle(s)) return nullptr;
  return mem::GetSize(s) >= int32_t(sizeof(WStateData)) ? reinterpret_cast<WStateData*>(*s) : nullptr;
}

bool CoversPage(const LargeRect& b, const LargeRect& page) {
  return RealCloseTo(b.top, page.top, kFullPageCloseness) && RealCloseTo(b.left, page.left, kFullPageCloseness) &&
         RealCloseTo(b.bottom, page.bottom, kFullPageCloseness) &&
         RealCloseTo(b.right, page.right, kFullPageCloseness);
}

bool Fits(int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; }

}  // namespace

bool RealCloseTo(int32_t a, int32_t b, int32_t points) { return std::llabs(int64_t(a) - b) < int64_t(points) * 256; }

void AdjustForNewPageSize(WindowRef window, Handle table, bool background, const LargeRect& oldPage,
                          const LargeRect& oldDrawing, const LargeRect& newDrawing) {
  const ElementTableHeader* h = TableHeader(table);
  const int32_t count = h ? h->allocated : 0;
  // The walk follows the table's chain, at most as many steps as it has
  // elements, so a damaged chain cannot hold it.
  int32_t steps = 0;
  for (int16_t n = h ? h->first : -1; n >= 0 && steps <= count; n = ElementAt(table, n)->next, ++steps) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    const LargeRect b = e->bounds;
    if (background && e->kind == kKindRect && CoversPage(b, oldPage)) {
      e->bounds = e->defining = newDrawing;
      continue;
    }
    // In 64 bits: a damaged file's bounds may lie anywhere in the 32.
    const LargePoint centre{int32_t((int64_t(b.top) + b.bottom) / 2), int32_t((int64_t(b.left) + b.right) / 2)};
    LargePoint moved = centre;
    MapLPoint(&moved, &oldDrawing, &newDrawing);
    const int64_t dh = int64_t(moved.h) - centre.h, dv = int64_t(moved.v) - centre.v;
    if (dh == 0 && dv == 0) continue;
    // An element that would leave the coordinates stays where it is.
    const LargeRect& d = e->defining;
    if (!Fits(dh) || !Fits(dv) || !Fits(b.left + dh) || !Fits(b.right + dh) || !Fits(b.top + dv) ||
        !Fits(b.bottom + dv) || !Fits(d.left + dh) || !Fits(d.right + dh) || !Fits(d.top + dv) ||
        !Fits(d.bottom + dv))
      continue;
    // Masters and placeholders move only in a template's own view: they are
    // moved here by hand.
    if (IsMasterKind(e->kind) || IsPlaceholderKind(e->kind)) {
      OffsetLRect(&e->bounds, int32_t(dh), int32_t(dv));
      OffsetLRect(&e->defining, int32_t(dh), int32_t(dv));
    } else {
      ShiftObject(window, table, n, int32_t(dh), int32_t(dv));
    }
  }
}

int16_t UpdatePageSizes() {
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  const int32_t pageHeight = nb->pageSize.pageHeight, pageWidth = nb->pageSize.pageWidth;
  if (pageHeight <= 0 || pageWidth <= 0) return 0;
  WindowRef window = GetCurrentDocumentWindow();
  ASheetToken front{};
  if (window) GetFrontSheet(window, &front);
  for (int16_t i = 0; NoteBookPtr(notebook) && i < NoteBookPtr(notebook)->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    WStateData* s = d ? StateOf(d) : nullptr;
    if (!s) continue;
    const int16_t across = s->pagesAcross > 0 ? s->pagesAcross : 1, down = s->pagesDown > 0 ? s->pagesDown : 1;
    const LargeRect oldPage{0, 0, s->pageHeight, s->pageWidth};
    const LargeRect oldDrawing{0, 0, s->drawingHeight, s->drawingWidth};
    const LargeRect newDrawing{0, 0, pageHeight * down, pageWidth * across};
    s->pageHeight = pageHeight;
    s->pageWidth = pageWidth;
    s->drawingHeight = newDrawing.bottom;
    s->drawingWidth = newDrawing.right;
    s->pagesAcross = across;
    s->pagesDown = down;
    const int16_t id = d->id;
    const bool background = (d->kind & kDrawingBackground) != 0;
    // Only backgrounds and templates lay their elements out for the page;
    // an ordinary page's elements stay where the user put them.
    if ((d->kind & kDrawingFamilyMask) && oldDrawing.bottom > 0 && oldDrawing.right > 0 &&
        (oldDrawing.bottom != newDrawing.bottom || oldDrawing.right != newDrawing.right))
      AdjustForNewPageSize(window, Handle(d->table), background, oldPage, oldDrawing, newDrawing);
    if (window && IsDrawingTokenKind(front.kind) && front.id == id) {
      SendWindowMessage(window, kMsgInvalidateControls, 0);
      SendWindowMessage(window, kMsgSizeStructure, 0);
      win::InvalWindowRect(window, win::GetWindowPortBounds(window));
    }
  }
  if (TheTemplateFloater) {
    SendWindowMessage(TheTemplateFloater, kMsgSetup, 0);
    SendWindowMessage(TheTemplateFloater, kMsgInvalidate, 0);
  }
  SetDirty(1);
  return 1;
}
