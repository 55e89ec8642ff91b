// The PDF element. See pdf_class.h.
#include "drawing/elements/pdf_class.h"

#include <cstring>

#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/image_elements.h"
#include "drawkit/handles.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"

namespace {

constexpr CGFloat kHitSlop = 8;

// The PDF bytes after the preview, copied into a block of their own.
gfx::CGPDFDocumentRef OpenElementPDF(const ElementRec* e) {
  if (!e->data) return nullptr;
  int64_t size = mem::GetSize(e->data), preview = e->data2;
  if (preview < 0 || preview >= size || size - preview > INT32_MAX) return nullptr;
  int32_t length = int32_t(size - preview);
  Ptr block = mem::NewBlock(length);
  if (!block) return nullptr;
  std::memcpy(block, *e->data + preview, size_t(length));
  return CreatePDFDocument(block, size_t(length));
}

int16_t CGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  ElementQuartz q;
  CGRect box;
  if (IsPlain(e)) {
    // The hit box reaches 8 pixels beyond the page on every side.
    if (!BeginTurnedImage(window, e, &q, &box)) return 1;
    CGRect wide = {{box.origin.x - kHitSlop, box.origin.y - kHitSlop},
                   {box.size.width + 2 * kHitSlop, box.size.height + 2 * kHitSlop}};
    gfx::CGContextSetRGBFillColor(q.context, 0, 0, 0, 1);
    gfx::CGContextFillRect(q.context, wide);
    EndTurnedImage(&q);
    return 1;
  }
  gfx::CGPDFDocumentRef doc = OpenElementPDF(e);
  if (!doc) return 1;
  if (e->attr.graphic.shadow.kind == kShadowOffset) ShadowCall(window, parameter, CGDrawProc, 1);
  if (BeginTurnedImage(window, e, &q, &box)) {
    bool layer = BeginSoftShadow(window, e, q.context);
    // The page is fitted into the box, so that a resized element draws at its new size.
    gfx::CGContextDrawPDFDocument(q.context, box, doc, 1);
    if (layer) gfx::CGContextEndTransparencyLayer(q.context);
    EndTurnedImage(&q);
  }
  gfx::CGPDFDocumentRelease(doc);
  return 1;
}

// The element's data, fill and line pattern 1 (none), and its box invalidated.
void SetPDFData(WindowRef window, ElementRec* e, Handle data, uint32_t previewSize) {
  e->data = data;
  e->data2 = previewSize;
  e->attr.graphic.fillPattern = 1;
  e->attr.graphic.linePattern = 1;
  InvalXRect(window, &e->bounds);
}

}  // namespace

bool ExportBounds(Handle table, bool selectionOnly, LargeRect* out) {
  bool any = false;
  for (int16_t n = TableHeader(table)->first; n >= 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (!selectionOnly || (e->flags & kElemSelected)) {
      LargeRect b = e->bounds;
      NormalLRect(&b);
      if (!any) *out = b;
      else UnionLRect(&b, out);
      any = true;
    }
    n = e->next;
  }
  return any;
}

gfx::CGPDFDocumentRef CreatePDFDocument(Ptr block, size_t length) {
  gfx::CGDataProviderRef provider = gfx::CGDataProviderCreateWithData(nullptr, block, length, DisposeBlockOnRelease);
  if (!provider) return nullptr;   // the provider has disposed of the block
  gfx::CGPDFDocumentRef doc = gfx::CGPDFDocumentCreateWithProvider(provider);
  gfx::CGDataProviderRelease(provider);   // the document, when there is one, keeps the block
  return doc;
}

int16_t MakePDFObject(WindowRef window, Handle* table, PDFSourceRecord* source, Handle preview, const Point* drop,
                      int16_t placeholder) {
  uint32_t previewSize = 0;
  mem::OwnedHandle owned(JoinPreview(preview, source->pdf, &previewSize));
  const Handle data = owned.Get();
  source->pdf = nullptr;
  if (!data) return 0;
  // A filled placeholder keeps its defining rectangle, which the page is
  // drawn into: the media box would put the page where it was pasted.
  if (ElementRec* e = FillPlaceholder(*table, placeholder, kKindPDF, procs::RefOf(PDFClass))) {
    SetPDFData(window, e, owned.Release(), previewSize);
    return 1;
  }
  // The media box's size in window pixels, back in large units.
  Rect pixels;
  LargeRectToRect(window, &source->mediaBox, &pixels);
  int32_t width = (int32_t(pixels.right) - pixels.left) * 256, height = (int32_t(pixels.bottom) - pixels.top) * 256;
  LargeRect r;
  SetLRect(&r, 0, 0, height, width);
  PlaceImageRect(window, &r, drop);
  int16_t n = MakeNewElement(window, table, kKindPDF, procs::RefOf(PDFClass));
  if (n < 0) {
    OKAlert(kImageNoMemoryMessage);
    return 0;
  }
  ElementRec* e = ElementAt(*table, n);
  e->bounds = e->defining = r;
  e->flags = kElemSelected;
  SetPDFData(window, e, owned.Release(), previewSize);
  return 1;
}

void DrawExportArea(WindowRef window, Handle table, bool selectionOnly, const LargeRect& area, gfx::Port port) {
  int pw = int((area.right - area.left) / 256.0 + 0.999), ph = int((area.bottom - area.top) / 256.0 + 0.999);
  gfx::Port keep = gfx::GetPort();
  // One point to the pixel, the exported area at the port's origin.
  if (LargeWindowView* view = HoldWindowView(window)) {
    view->scrollOrigin = LargePoint{area.top, area.left};
    view->zoomNumerator = view->zoomDenominator = 1;
    view->firstOffset = view->secondOffset = Point{0, 0};
    view->drawingArea = Rect{0, 0, int16_t(ph), int16_t(pw)};
    view->printMap = 0;
  }
  if (gfx::IsPort(port)) {
    gfx::SetPort(port);
    // No selection handles, also of the pieces selected inside a chart.
    MakingImage = 1;
    for (int16_t n = TableHeader(table)->first; n >= 0;) {
      ElementRec* e = ElementAt(table, n);
      if (!e) break;
      if (!selectionOnly || (e->flags & kElemSelected)) {
        ElementRec copy = *e;
        copy.flags &= ~kElemSelected;
        SendElementMessage(&copy, kMsgElementDraw, window, intptr_t(&copy));
      }
      n = ElementAt(table, n) ? ElementAt(table, n)->next : -1;
    }
    MakingImage = 0;
    gfx::SetPort(keep);
  }
  ReleaseWindowView();
}

namespace {
PDFDataServices gPDFData;
}

void SetPDFDataServices(const PDFDataServices* services) { gPDFData = services ? *services : PDFDataServices{}; }
const PDFDataServices& PDFDataServicesNow() { return gPDFData; }

Handle MakePDFData(WindowRef window, bool selectionOnly) {
  if (!window) return nullptr;
  return CallEntry(gPDFData, &PDFDataServices::makePDFData, window, uint8_t(selectionOnly ? 1 : 0));
}

int32_t PDFClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgElementDraw: return CGDrawProc(WindowRef(object), parameter);
    case kMsgSizeSetup: return ImageSizeSetup(WindowRef(object), parameter, true);
    case kMsgCanFlip: return 0;
    default: return ElementClass(message, object, parameter);
  }
}
