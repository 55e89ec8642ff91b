// The output devices (see output_devices.h).
#include "io/output_devices.h"

#include <algorithm>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "io/palette_optimize.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quartz.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

OutputRec* currentOutput = nullptr;
LargeRect pageRect = {};

namespace {

constexpr int32_t kPrintMargin = 37 * 256;     // elements this near a page are drawn on it
constexpr uint32_t kHiddenElement = 0x100 | 0x400000;
constexpr int32_t kFarOff = 0x40000000;

bool FrontIsTemplate(WindowRef window) {
  ASheetToken front{};
  GetFrontSheet(window, &front);
  return front.kind == kTokenTemplate;
}

// Every element of the table in drawing order, bottom first.
template <typename Visit>
void ForEachElement(Handle table, Visit visit) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  int16_t steps = t->allocated;
  for (int16_t n = t->first; n >= 0 && steps-- >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) return;
    int16_t next = e->next;
    if (!visit(e)) return;
    n = next;
  }
}

// The element table of a drawing of the current notebook, null when none.
Handle DrawingTable(int16_t id) {
  DrawingRec d;
  if (id < 1 || !IDtoDrawHandle(GetCurrentNoteBook(), id, &d)) return Handle();
  Handle table = Handle(d.table);
  return TableHeader(table) ? table : Handle();
}

// The window's layers behind its page: its background and its master
// (template) drawing, each null when there is none.
void LayerTables(WindowRef window, Handle* background, Handle* master) {
  *background = *master = Handle();
  Handle h = window ? WindowOtherInfo(window) : Handle();
  if (!h || mem::GetSize(h) < int32_t(sizeof(OtherDrawData))) return;
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*h);
  *background = DrawingTable(info->backgroundId);
  *master = DrawingTable(info->templateId);
}

// The pages of the window's page grid that meet the area, row by row.
template <typename Visit>
void ForEachPageIn(WindowRef window, const LargeRect& area, Visit visit) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || s->pageHeight <= 0 || s->pageWidth <= 0) return;
  const int16_t down = std::max<int16_t>(s->pagesDown, 1), across = std::max<int16_t>(s->pagesAcross, 1);
  for (int16_t r = 0; r < down; ++r)
    for (int16_t c = 0; c < across; ++c) {
      LargeRect page{r * s->pageHeight, c * s->pageWidth, (r + 1) * s->pageHeight, (c + 1) * s->pageWidth};
      if (Lintersect(&page, &area)) visit(page);
    }
}

// The background and master layers under each page the area meets. The
// layers are laid out for one page: each is drawn at the page's place,
// whole (selectedOnly is not passed on).
int16_t PrintLayers(WindowRef window, const LargeRect& area, int16_t message) {
  Handle background, master;
  LayerTables(window, &background, &master);
  if (!background && !master) return 0;
  int16_t drawn = 0;
  const LargePoint origin = PrintingOrigin;
  ForEachPageIn(window, area, [&](const LargeRect& page) {
    BackgroundOrigin = LargePoint{page.top, page.left};
    // Points of the layer map as the page's own would at the page's place.
    PrintingOrigin = LargePoint{origin.v - page.top, origin.h - page.left};
    LargeRect onPage{area.top - page.top, area.left - page.left, area.bottom - page.top, area.right - page.left};
    if (background) drawn |= PrintTable(window, &onPage, background, message, 0, 0);
    if (master) drawn |= PrintTable(window, &onPage, master, message, 0, 2);
  });
  BackgroundOrigin = LargePoint{0, 0};
  PrintingOrigin = origin;
  return drawn;
}

// InitDoc: the record cleared for the window, the driver's print record kept.
int16_t InitDoc(WindowRef window, OutputRec* out) {
  QPPrintInfo* job = out->job;
  whatWindow = window;
  currentOutput = out;
  *out = OutputRec{};
  out->job = job;
  out->window = window;
  IAmPrinting = 1;
  return 1;
}

// OpenDoc: the drawing's page grid, from the window's state.
int16_t OpenDoc(WindowRef window, OutputRec* out) {
  const WStateData* s = WindowStatePtr(window);
  out->currentPage = Point{1, 1};
  out->pageCount = s ? Point{s->pagesDown, s->pagesAcross} : Point{0, 0};
  out->pageSize = s ? LargePoint{s->pageHeight, s->pageWidth} : LargePoint{0, 0};
  out->pageOrigin = LargePoint{0, 0};
  out->pageArea = LargeRect{0, 0, out->pageSize.v, out->pageSize.h};
  out->pageNumber = 0;
  out->firstTile = 0;
  out->lastTile = kLastPageAtOpen;
  return 1;
}

int16_t OpenPage(WindowRef window, OutputRec* out) {
  const int32_t H = out->pageSize.v, W = out->pageSize.h;
  const int32_t r = out->currentPage.v, c = out->currentPage.h;
  out->pageArea = LargeRect{(r - 1) * H, (c - 1) * W, r * H, c * W};
  out->pageRect = out->pageArea;
  pageRect = out->pageArea;
  out->pageOrigin = LargePoint{out->pageArea.top, out->pageArea.left};
  // The page's top-left is the printed page's origin: points map by their
  // distance from it. The print offset stays as the job set it (the file
  // devices, which draw from an origin of zero, set it to the area instead).
  PrintingOrigin = out->pageOrigin;
  updateRect = wideOpen;
  if (out->pageNumber < out->firstTile) return 0;
  return PageNeeded(window, &out->pageArea, WindowElementTable(window), out->selectedOnly);
}

int16_t ClosePage(OutputRec* out) {
  ++out->pageNumber;
  if (out->pageNumber > out->lastTile) return 0;
  if (++out->currentPage.h <= out->pageCount.h) return 1;
  out->currentPage.h = 1;
  return ++out->currentPage.v <= out->pageCount.v ? 1 : 0;
}

int16_t DisposeDoc(OutputRec* out) {
  currentOutput = nullptr;
  IAmPrinting = 0;
  // The job's window is no longer the one being drawn.
  whatWindow = 0;
  (void)out;
  return 1;
}

}  // namespace

int16_t PageNeeded(WindowRef, const LargeRect* area, Handle table, int16_t selectedOnly) {
  int16_t needed = 0;
  ForEachElement(table, [&](ElementRec* e) {
    if (selectedOnly && !(e->flags & kElemSelected)) return true;
    if (Lintersect(&e->bounds, area)) needed = 1;
    return needed == 0;
  });
  return needed;
}

int16_t GetBkGrndBounds(WindowRef window, Handle table, LargeRect* bounds, int16_t selectedOnly) {
  *bounds = LargeEmptyRect;
  int16_t needed = 0;
  const LargeRect everywhere{-kFarOff, -kFarOff, kFarOff, kFarOff};
  ForEachPageIn(window, everywhere, [&](const LargeRect& page) {
    if (!PageNeeded(window, &page, table, selectedOnly)) return;
    if (needed) UnionLRect(&page, bounds);
    else *bounds = page;
    needed = 1;
  });
  return needed;
}

bool HasPageLayers(WindowRef window) {
  Handle background, master;
  LayerTables(window, &background, &master);
  return background || master;
}

int16_t PrintTable(WindowRef window, const LargeRect* area, Handle table, int16_t message, int16_t selectedOnly,
                   int16_t drawMode) {
  int16_t count = 0;
  const int16_t allow = gAllowInterrupt;
  gAllowInterrupt = 0;
  if (drawMode == 1 && PrintLayers(window, *area, message)) ++count;
  // Each element draws into the current port, the page's: no window
  // context is begun for the page. The port's Quartz context is kept from
  // element to element while its clip stays, each starting from its state;
  // the notebook's colour handles are looked up once for the page.
  LUpdateRect = *area;
  gfx::BeginKeepingCGContexts();
  HoldNotebookColors();
  const bool showMasters = FrontIsTemplate(window);
  ForEachElement(table, [&](ElementRec* e) {
    if (!e->classProc || (e->flags & kHiddenElement)) return true;
    if (selectedOnly && !(e->flags & kElemSelected)) return true;
    if (e->kind >= kKindMaster && !showMasters) return true;
    LargeRect grown{e->bounds.top - kPrintMargin, e->bounds.left - kPrintMargin, e->bounds.bottom + kPrintMargin,
                    e->bounds.right + kPrintMargin};
    if (!XIntersect(&grown, area)) return true;
    ++count;
    if (message == kMsgElementDraw) {
      SendElementMessage(e, message, window, intptr_t(e));
      StandardGraphics(nullptr);
    } else {
      SendElementMessage(e, message, window, 0);
    }
    return true;
  });
  ReleaseNotebookColors();
  gfx::EndKeepingCGContexts();
  gAllowInterrupt = allow;
  return count > 0 ? 1 : 0;
}

int16_t OutputClass(int16_t message, WindowRef window, OutputRec* out) {
  if (!out) return 0;
  switch (message) {
    case kOutputStartDocument: return InitDoc(window, out);
    case kOutputOpenDocument: return OpenDoc(window ? window : out->window, out);
    case kOutputOpenPage: return OpenPage(out->window ? out->window : window, out);
    case kOutputImagePage: {
      WindowRef w = out->window ? out->window : window;
      return PrintTable(w, &out->pageArea, WindowElementTable(w), out->elementMessage, out->selectedOnly,
                        out->drawMode);
    }
    case kOutputClosePage: return ClosePage(out);
    case kOutputCloseDocument: return 1;
    case kOutputDisposeDocument: return DisposeDoc(out);
    case kOutputSaveDocument: return out->error == 0 ? 1 : 0;
    case kOutputScanDocument: return 1;
    default: return 0;
  }
}

int16_t OutputQDClass(int16_t message, WindowRef window, OutputRec* out) {
  if (!out) return 0;
  switch (message) {
    case kOutputOpenDocument:
      out->elementMessage = kMsgElementDraw;
      out->error = POpenDocument(out->job);
      return out->error == 0 ? 1 : 0;
    case kOutputOpenPage:
      if (OutputClass(kOutputOpenPage, window, out) == 0) return 0;
      out->error = POpenPage(out->job);
      return out->error == 0 ? 1 : 0;
    case kOutputClosePage: {
      int16_t more = OutputClass(kOutputClosePage, window, out);
      out->error = PClosePage(out->job);
      return more;
    }
    case kOutputCloseDocument:
      OutputClass(kOutputCloseDocument, window, out);
      out->error = PCloseDocument(out->job);
      if (window) OptimizeColors(window, 0, nullptr);
      return out->error == 0 ? 1 : 0;
    default: return OutputClass(message, window, out);
  }
}

void DevicePictureComment(int, const uint8_t*, int) {}

void InstallOutputDevices() {
  gfx::SetPicCommentProc(DevicePictureComment);
  PrintServices services = PrintServicesNow();
  services.device = OutputQDClass;
  services.base = OutputClass;
  SetPrintServices(&services);
}
