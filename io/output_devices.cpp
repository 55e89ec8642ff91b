// The output devices (see output_devices.h).
#include "io/output_devices.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "drawing/tools/font_usage.h"
#include "foundation/dispatch.h"
#include "foundation/fileclass.h"
#include "foundation/fillhandle.h"
#include "io/palette_optimize.h"
#include "io/print_header.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quartz.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_state.h"

OutputRec* currentOutput = nullptr;
LargeRect pageRect = {};

namespace {

constexpr int32_t kDataBlocking = 1024, kExtraBlocking = 256;
constexpr int16_t kIOErr = -36;

constexpr int32_t kPrintMargin = 37 * 256;     // elements this near a page are drawn on it (XIntersect's)
constexpr uint32_t kHiddenElement = 0x100 | 0x400000;
constexpr int32_t kFarOff = 0x40000000;

bool FrontIsTemplate(WindowRef window) {
  ASheetToken front{};
  GetFrontSheet(window, &front);
  return front.kind == kTokenTemplate;
}

// Every element of the table in drawing order, bottom first, with its
// record number.
template <typename Visit>
void ForEachRecord(Handle table, Visit visit) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  int16_t steps = t->allocated;
  for (int16_t n = t->first; n >= 0 && steps-- >= 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) return;
    int16_t next = e->next;
    if (!visit(n, e)) return;
    n = next;
  }
}

// The job's page index: for each page of the grid, the records of the
// elements that may meet it, in drawing order. A page asks only its own
// elements whether it is needed and what to draw, instead of the whole
// table once a page. It is made at the job's first page, for the table and
// grid printed, and goes at the job's end; a table whose shape changes in
// between is walked whole again.
struct PageIndex {
  Handle table = Handle();
  int16_t first = -1, last = -1, allocated = 0, used = 0;
  int32_t pageHeight = 0, pageWidth = 0;
  int16_t down = 0, across = 0;
  std::vector<std::vector<int16_t>> pages;   // row by row
};
PageIndex gPageIndex;

// Wide enough for the printing margin and a point for the edges.
constexpr int64_t kIndexSlack = int64_t(kPrintMargin) + 256;
constexpr int64_t kIndexFar = int64_t(1) << 30;   // bounds past this go on every page

int64_t FloorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

bool IndexMatches(const PageIndex& x, Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  return t && x.table == table && x.first == t->first && x.last == t->last && x.allocated == t->allocated &&
         x.used == t->used;
}

void ClearPageIndex() { gPageIndex = PageIndex{}; }

void BuildPageIndex(Handle table, const OutputRec& out) {
  ClearPageIndex();
  const ElementTableHeader* t = TableHeader(table);
  const int32_t H = out.pageSize.v, W = out.pageSize.h;
  const int16_t down = out.pageCount.v, across = out.pageCount.h;
  if (!t || H <= 0 || W <= 0 || down <= 0 || across <= 0 || int32_t(down) * across > 1 << 16) return;
  PageIndex x;
  x.table = table;
  x.first = t->first, x.last = t->last, x.allocated = t->allocated, x.used = t->used;
  x.pageHeight = H, x.pageWidth = W, x.down = down, x.across = across;
  x.pages.resize(size_t(down) * size_t(across));
  ForEachRecord(table, [&](int16_t n, ElementRec* e) {
    const LargeRect& b = e->bounds;
    int64_t top = std::min(b.top, b.bottom), bottom = std::max(b.top, b.bottom);
    int64_t left = std::min(b.left, b.right), right = std::max(b.left, b.right);
    int64_t r0 = 0, r1 = down - 1, c0 = 0, c1 = across - 1;
    if (std::max({-top, bottom, -left, right}) < kIndexFar) {
      r0 = std::max<int64_t>(r0, FloorDiv(top - kIndexSlack, H));
      r1 = std::min<int64_t>(r1, FloorDiv(bottom + kIndexSlack, H));
      c0 = std::max<int64_t>(c0, FloorDiv(left - kIndexSlack, W));
      c1 = std::min<int64_t>(c1, FloorDiv(right + kIndexSlack, W));
    }
    for (int64_t r = r0; r <= r1; ++r)
      for (int64_t c = c0; c <= c1; ++c) x.pages[size_t(r) * size_t(across) + size_t(c)].push_back(n);
    return true;
  });
  gPageIndex = std::move(x);
}

// The indexed records of the table that may meet the area, when the area is
// a page of the index's grid; null otherwise (walk the whole table).
const std::vector<int16_t>* IndexedPage(Handle table, const LargeRect& area) {
  const PageIndex& x = gPageIndex;
  if (!IndexMatches(x, table)) return nullptr;
  const int32_t H = x.pageHeight, W = x.pageWidth;
  if (area.top % H != 0 || area.left % W != 0 || area.bottom != area.top + H || area.right != area.left + W)
    return nullptr;
  const int32_t r = area.top / H, c = area.left / W;
  if (r < 0 || r >= x.down || c < 0 || c >= x.across) return nullptr;
  return &x.pages[size_t(r) * size_t(x.across) + size_t(c)];
}

// The elements of the table that may meet the area, in drawing order: the
// indexed ones when the area is an indexed page, else every element.
template <typename Visit>
void ForEachElementNear(Handle table, const LargeRect& area, Visit visit) {
  const std::vector<int16_t>* indexed = IndexedPage(table, area);
  if (!indexed) return ForEachRecord(table, visit);
  for (int16_t n : *indexed) {
    ElementRec* e = ElementAt(table, n);
    if (!e || !visit(n, e)) return;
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
  ClearPageIndex();
  *out = OutputRec{};
  out->job = job;
  out->window = window;
  InitFillHandle(&out->dataBuffer, kDataBlocking);
  InitFillHandle(&out->extraBuffer, kExtraBlocking);
  out->fontScanScope = -1;
  IAmPrinting = 1;
  return 1;
}

// CloseDoc: both buffers trimmed to what they hold.
int16_t CloseDoc(OutputRec* out) {
  EndFillHandle(&out->dataBuffer);
  EndFillHandle(&out->extraBuffer);
  return 1;
}

// SaveDoc: the data buffer written to the job's file; 1 when no file
// error came.
int16_t SaveDoc(WindowRef window, OutputRec* out) {
  FileRec* file = out->fileRec;
  Handle data = GetFillHandleHandle(&out->dataBuffer);
  if (!file) return out->error == 0 ? 1 : 0;
  file->window = window;
  LastFileError = 0;
  if (FileClass(kMsgCreate, 0, intptr_t(file)) && FileClass(kMsgOpen, 0, intptr_t(file))) {
    file->isHandle = 1;
    file->data = data;
    file->count = data ? mem::GetSize(data) : 0;
    if (FileClass(kMsgWrite, 0, intptr_t(file))) file->eof = file->count;
    out->error = LastFileError;
    FileClass(kMsgSetEOF, 0, intptr_t(file));
    FileClass(kMsgFileClose, 0, intptr_t(file));
  } else if (LastFileError == 0) {
    // A file that could not be made or opened, though no error was kept:
    // the data did not go anywhere.
    LastFileError = kIOErr;
  }
  out->error = LastFileError;
  return out->error == 0 ? 1 : 0;
}

// ScanDoc: the fonts the job's text uses, of the current drawing or of
// every sheet of the document.
int16_t ScanDoc(WindowRef window, OutputRec* out) {
  if (out->fontList && mem::IsHandle(out->fontList)) mem::DisposeHandle(out->fontList);
  out->fontList = out->fontScanScope < 0 ? CollectTextUsage(window, 1) : CollectRangeTextUsage(window, 0);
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
  Handle table = WindowElementTable(window);
  if (!IndexMatches(gPageIndex, table)) BuildPageIndex(table, *out);
  return PageNeeded(window, &out->pageArea, table, out->selectedOnly);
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
  ClearPageIndex();
  // The job's window is no longer the one being drawn.
  whatWindow = 0;
  DestroyFillHandle(&out->dataBuffer);
  DestroyFillHandle(&out->extraBuffer);
  if (out->fontList && mem::IsHandle(out->fontList)) mem::DisposeHandle(out->fontList);
  out->fontList = nullptr;
  return 1;
}

}  // namespace

int16_t PageNeeded(WindowRef, const LargeRect* area, Handle table, int16_t selectedOnly) {
  int16_t needed = 0;
  ForEachElementNear(table, *area, [&](int16_t, ElementRec* e) {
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
  // the notebook's colour handles and the window's view are looked up once
  // for the page (a view a device holds already stays as it holds it).
  LUpdateRect = *area;
  gfx::BeginKeepingCGContexts();
  HoldNotebookColors();
  const bool holdView = !WindowViewHeld(window) && HoldWindowView(window);
  const bool showMasters = FrontIsTemplate(window);
  bool moved = false;
  ForEachElementNear(table, *area, [&](int16_t n, ElementRec* e) {
    if (DrawingStoppedForQuit()) return false;
    if (!e->classProc || (e->flags & kHiddenElement)) return true;
    if (selectedOnly && !(e->flags & kElemSelected)) return true;
    if (e->kind >= kKindMaster && !showMasters) return true;
    // Its bounds grown by the margin meet the area.
    if (!XIntersect(&e->bounds, area)) return true;
    ++count;
    const LargeRect before = e->bounds;
    if (message == kMsgElementDraw) {
      SendElementMessage(e, message, window, intptr_t(e));
      StandardGraphics(nullptr);
    } else {
      SendElementMessage(e, message, window, 0);
    }
    // An element that moved or grew as it drew may meet other pages now.
    const ElementRec* after = ElementAt(table, n);
    if (!after || !EqualLargeRect(&before, &after->bounds)) moved = true;
    return true;
  });
  if (moved) ClearPageIndex();
  if (holdView && WindowViewHeld(window)) {
    // What the page's drawing left in the view that outlives a look-up (an
    // invalid area waiting, the print mapping) goes on to the window's own.
    const LargeWindowView held = *GetWindowView(window);
    ReleaseWindowView();
    if (LargeWindowView* live = GetWindowView(window)) {
      live->pendingInvalid = held.pendingInvalid;
      live->pendingRect = held.pendingRect;
      live->printMap = held.printMap;
    }
  }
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
    case kOutputCloseDocument: return CloseDoc(out);
    case kOutputDisposeDocument: return DisposeDoc(out);
    case kOutputSaveDocument: return SaveDoc(window ? window : out->window, out);
    case kOutputScanDocument: return ScanDoc(window ? window : out->window, out);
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
  PrintServices services{};
  services.device = OutputQDClass;
  services.base = OutputClass;
  services.showHeaderFooter = ShouldShowHeaderFooter;
  services.drawUserSignature = sheet_entry::DrawUserSignature;
  SetPrintServices(&services);
}
