// Drawing text elements (message 45 of the text element class): the box,
// then the text, turned with the element. The Quartz path draws rich text
// from a PDF of its RTF, rendered once and cached in the element, and other
// text through the text engine; the QuickDraw path, when Quartz drawing is
// off, shows a freely rotated element as its turned box only.
//
// Every step that changes shared state -- the graphics state, the clip, the
// Quartz bracket, the utility record's permission -- is undone by a guard,
// so that leaving early (a text that cannot be unpacked) leaves the window
// as it was.
#include <cstring>
#include <optional>

#include "drawing/elements/pdf_class.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/cached_pdf.h"
#include "drawkit/large_coords.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/tracking.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/owned_handle.h"
#include "platform/print/print_info.h"
#include "text/elements/text_class.h"
#include "text/elements/text_element_parts.h"
#include "text/rtf/rtf_pdf.h"
#include "text/text_drawing.h"
#include "text/text_element.h"
#include "text/text_rotation.h"
#include "ui/windows/quartz_glue.h"

namespace {

constexpr uint16_t kTxQuickDraw = 0x0004;
constexpr uint16_t kMakingPictureExport = 0xFFFF;
// The picture comments around a string of text in a picture.
constexpr int kStringBeginComment = 152, kStringEndComment = 153;

bool IsMasterKind(int16_t kind) { return kind >= 100 && kind <= 125; }

double ZoomOf(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  return v && v->zoomNumerator > 0 && v->zoomDenominator > 0 ? double(v->zoomNumerator) / v->zoomDenominator : 1.0;
}

bool PictoMapping(WindowRef window) {
  const LargeWindowView* v = GetWindowView(window);
  return v && v->pictoMode;
}

// The element's text for one use: the open text, or one unpacked (with the
// utility record's permission) that the guard disposes of.
struct TextForDrawing {
  TxHandle tx;
  bool own = false;
  TextForDrawing(WindowRef window, const ElementRec* e) {
    tx = OpenTextOf(e);
    if (!tx) {
      StaticTXIsOK = 1;
      tx = ExtractTX(window, e, true);
      own = bool(tx);
    }
  }
  ~TextForDrawing() {
    if (own) TXDispose(tx);
    StaticTXIsOK = 0;
  }
  TextForDrawing(const TextForDrawing&) = delete;
  TextForDrawing& operator=(const TextForDrawing&) = delete;
};

struct ClipGuard {
  RgnHandle saved = nullptr;
  ClipGuard() { SaveClip(&saved); }
  ~ClipGuard() { RestoreClip(saved); }
  ClipGuard(const ClipGuard&) = delete;
  ClipGuard& operator=(const ClipGuard&) = delete;
};

// The element's Quartz context (the window's while it draws with one, else
// one begun on the current port: hit tests, pictures, printing), its
// graphics state saved for the guard's life.
struct QuartzGuard {
  ElementQuartz q;
  bool ok;
  QuartzGuard(WindowRef window, const ElementRec* e) : ok(BeginElementQuartz(window, e, &q)) {
    if (ok) gfx::CGContextSaveGState(q.context);
  }
  ~QuartzGuard() {
    if (!ok) return;
    gfx::CGContextRestoreGState(q.context);
    EndElementQuartz(&q);
  }
  QuartzGuard(const QuartzGuard&) = delete;
  QuartzGuard& operator=(const QuartzGuard&) = delete;
};

// Page 1 of the PDF bytes drawn into the large rectangle, at the scale, with
// the element's soft shadow.
void DrawPDFInto(WindowRef window, const ElementRec* e, const ElementQuartz& q, Handle pdf, const LargeRect* rect,
                 double scale) {
  gfx::CGContextRef ctx = q.context;
  int32_t size = 0;
  const char* bytes = ValidBlock(pdf, &size);
  if (!bytes || size <= 0) return;
  Ptr block = mem::NewBlock(size);
  if (!block) return;
  std::memcpy(block, bytes, size_t(size));
  gfx::CGPDFDocumentRef doc = CreatePDFDocument(block, size_t(size));
  if (!doc) return;
  gfx::CGContextSaveGState(ctx);
  gfx::CGContextSetShouldAntialias(ctx, true);
  CGRect target = LargeRectToCGRect(window, rect, &q.portRect);
  const ShadowRec& s = e->attr.graphic.shadow;
  bool soft = s.kind == kShadowSoft;
  if (soft) {
    CGSize offset = {CGFloat(SoftShadowOffset(s.offsetH, scale)), CGFloat(SoftShadowOffset(s.offsetV, scale) * -1.0)};
    gfx::CGContextSetShadow(ctx, offset, CGFloat((int(s.pattern) - 100) * 10));
    gfx::CGContextBeginTransparencyLayer(ctx);
  }
  CGRect box = gfx::CGPDFDocumentGetMediaBox(doc, 1);
  // The page's top-left at the rectangle's, half a pixel up and left.
  CGFloat w = CGFloat(box.size.width * scale), h = CGFloat(box.size.height * scale);
  CGFloat x = target.origin.x - 0.5, y = target.origin.y + target.size.height - h - 0.5;
  gfx::CGContextDrawPDFDocument(ctx, CGRect{{x, y}, {w, h}}, doc, 1);
  if (soft) gfx::CGContextEndTransparencyLayer(ctx);
  gfx::CGPDFDocumentRelease(doc);
  gfx::CGContextRestoreGState(ctx);
}

// Clips the port to the element's rectangle within the window's drawing area.
void ClipToElement(WindowRef window, const ElementRec* e) {
  Rect r;
  LargeRectToRect(window, &e->bounds, &r);
  if (const LargeWindowView* v = GetWindowView(window)) {
    const Rect& a = v->drawingArea;
    if (a.right > a.left && a.bottom > a.top) {
      if (r.top < a.top) r.top = a.top;
      if (r.left < a.left) r.left = a.left;
      if (r.bottom > a.bottom) r.bottom = a.bottom;
      if (r.right > a.right) r.right = a.right;
    }
  }
  gfx::ClipRect(r);
}

// The angle and the centre of an element's turn, and the rectangle drawn in.
double TurnOf(WindowRef window, ElementRec* e, LargeRect* drawn, LargePoint* centre) {
  *drawn = e->bounds;
  *centre = {0, 0};
  double angle = 0;
  if (!(e->flags & (kElemRotated | kElemQuarterTurnMask))) return 0;
  TxRotationInfo info;
  if (IsFreeRotated(e) && ReadPackedRotation(e->data, &info)) {
    angle = info.angle;
    *centre = info.centre;
    *drawn = info.unrotated;
  } else {
    uint32_t turn = e->flags & kElemQuarterTurnMask;
    angle = turn == kElemTurnMinus90 ? -90 : turn == kElemQuarterTurnMask ? 180 : turn == kElemTurn90 ? 90 : 0;
    UnrotateLR(e, drawn);
  }
  if (centre->v == 0 && centre->h == 0)
    *centre = {drawn->top + (drawn->bottom - drawn->top) / 2, drawn->left + (drawn->right - drawn->left) / 2};
  (void)window;
  return angle;
}

// The context the draw procedure has begun for the element it draws, while
// it draws the text: TXDrawAsPDF draws into it (turned as the element is)
// rather than begin another on the same port.
const ElementQuartz* gDrawingQuartz = nullptr;
struct DrawingQuartz {
  explicit DrawingQuartz(const ElementQuartz* q) { gDrawingQuartz = q; }
  ~DrawingQuartz() { gDrawingQuartz = nullptr; }
  DrawingQuartz(const DrawingQuartz&) = delete;
  DrawingQuartz& operator=(const DrawingQuartz&) = delete;
};
}  // namespace

int16_t TXDrawAsPDF(WindowRef window, const ElementRec* e, Handle pdf, const LargeRect* rect, double scale) {
  if (gDrawingQuartz) {
    gfx::CGContextSaveGState(gDrawingQuartz->context);
    DrawPDFInto(window, e, *gDrawingQuartz, pdf, rect, scale);
    gfx::CGContextRestoreGState(gDrawingQuartz->context);
    return 1;
  }
  QuartzGuard quartz(window, e);
  if (quartz.ok) DrawPDFInto(window, e, quartz.q, pdf, rect, scale);
  return 1;
}

bool MakeRotRectPoly(const ElementRec* element, ElementRec* copy) {
  TxRotationInfo info;
  if (!ReadPackedRotation(element->data, &info)) return false;
  Handle points = mem::NewHandle(5 * int32_t(sizeof(LargePoint)));
  if (!points) return false;
  LargePoint* p = reinterpret_cast<LargePoint*>(*points);
  for (int i = 0; i < 4; i++) {
    p[i] = info.corners[i];
    if (info.handleCorner < 0) MapLPoint(&p[i], &info.bounds, &copy->defining);
  }
  p[4] = p[0];
  copy->data = points;
  copy->origin = {0, 0};
  return true;
}

int16_t TXCGDrawProc(WindowRef window, intptr_t parameter) {
  ElementRec* e = reinterpret_cast<ElementRec*>(parameter);
  double zoom = ZoomOf(window);
  const ShadowRec& shadow = e->attr.graphic.shadow;
  bool tracking = e->flags & kElemTracking;
  if (!tracking && shadow.kind == kShadowOffset) ShadowCall(window, parameter, TXCGDrawProc, 1);
  if ((MakingPicture == kMakingPictureExport && IsMasterKind(e->kind)) || (e->flags & kElemBeingEdited)) return 1;
  TxHandle open = OpenTextOf(e);
  if (open && ((*open)->flags & kTxInEditor)) return 1;
  LargeRect unrotated = e->bounds;
  UnrotateLR(e, &unrotated);
  Rect local;
  LargeRectToRect(window, &unrotated, &local);
  ClipGuard clip;
  bool rich = false;
  // Points to pixels: the zoom, and in a picture of the page (a slide's
  // thumbnail) the picture's own reduction too.
  double scale = zoom;
  if (const LargeWindowView* v = GetWindowView(window); v && v->pictoMode) {
    int32_t dh = v->pictoDestination.bottom - v->pictoDestination.top;
    int32_t sh = v->pictoSource.bottom - v->pictoSource.top;
    if (dh != 0 && sh != 0) scale *= double(dh) / sh;
  }
  {
    TextForDrawing text(window, e);
    if (!text.tx) return 1;
    rich = (*text.tx)->flags & kTxRichText;
    if (!tracking) RectClass(kMsgElementDraw, intptr_t(window), parameter);
    if (rich) {
      Point size{int16_t((local.bottom - local.top) / scale), int16_t((local.right - local.left) / scale)};
      bool shadowCopy = shadow.kind == kShadowCopy;
      if (shadowCopy || !CachedPDF(e)) {
        Handle rtf = Handle((*text.tx)->text);
        Handle pdf = shadowCopy ? GetPDFDataForRTFShadow(rtf, size, e->attr.graphic.lineForeColor)
                                : GetPDFDataForRTF(rtf, size);
        if (!shadowCopy) DiscardCachedPDF(e);
        if (pdf) {
          e->second = pdf;
          e->flags |= kElemPDFValid;
        }
      }
    }
  }
  QuartzGuard quartz(window, e);
  if (!quartz.ok) return 1;
  gfx::CGContextRef ctx = quartz.q.context;
  LargeRect drawn;
  LargePoint centre;
  double angle = TurnOf(window, e, &drawn, &centre);
  RotateContextAboutCenterPoint(window, ctx, &quartz.q.portRect, angle, centre);
  CGRect box = LargeRectToCGRect(window, &drawn, &quartz.q.portRect);
  if (tracking) {
    gfx::CGContextSetRGBStrokeColor(ctx, 0, 0, 0.6, 1);
    gfx::CGContextStrokeRect(ctx, box);
    return 1;
  }
  if (e->flags & kElemSilhouette) {
    gfx::CGContextSetRGBFillColor(ctx, 0, 0, 0, 1);
    gfx::CGContextFillRect(ctx, box);
    return 1;
  }
  if (OpenTextOf(e) && !PictoMapping(window)) ClipToElement(window, e);
  TextForDrawing text(window, e);
  if (!text.tx) return 1;
  bool picto = PictoMapping(window);
  if (picto) (*text.tx)->flags |= kTxKeepClip;
  if (Handle pdf = CachedPDF(e)) {
    LargeRect at = drawn;
    OffsetLRect(&at, e->origin.h, e->origin.v);
    const DrawingQuartz drawing(&quartz.q);
    TXDrawAsPDF(window, e, pdf, &at, scale);
    if (shadow.kind == kShadowCopy) DiscardCachedPDF(e);
  } else {
    // The engine zooms its text itself; the context stays at 1:1. Without
    // the window's context it draws on the port, which turns it instead.
    std::optional<PortTurn> turn;
    if (quartz.q.own && angle != 0) turn.emplace(window, angle, centre);
    TXDraw(text.tx, &e->bounds);
  }
  if (picto) (*text.tx)->flags &= uint16_t(~kTxKeepClip);
  return 1;
}

int16_t TXDrawProc(WindowRef window, ElementRec* e) {
  if (MakingPicture == kMakingPictureExport && IsMasterKind(e->kind)) return 1;
  if (e->flags & kElemSilhouette) {
    if (IsFreeRotated(e)) {
      ElementRec copy = *e;
      if (MakeRotRectPoly(e, &copy)) {
        const mem::OwnedHandle outline(copy.data, &DeleteHandle);
        copy.attr.graphic.fillPattern = 3;
        PolyClass(kMsgElementDraw, intptr_t(window), intptr_t(&copy));
      }
    } else {
      Rect r;
      LargeRectToRect(window, &e->bounds, &r);
      gfx::PaintRect(r);
    }
    return 1;
  }
  ClipGuard clip;
  if (IsFreeRotated(e)) {
    ElementRec copy = *e;
    copy.classProc = 0;
    copy.attr.graphic.blend = 0;
    if (MakeRotRectPoly(e, &copy)) {
      const mem::OwnedHandle outline(copy.data, &DeleteHandle);
      PolyClass(kMsgElementDraw, intptr_t(window), intptr_t(&copy));
    }
    return 1;
  }
  if ((e->flags & kElemQuarterTurnMask) && !(e->flags & kElemBeingEdited)) {
    RectClass(kMsgElementDraw, intptr_t(window), intptr_t(e));
    return 1;
  }
  TxHandle open = OpenTextOf(e);
  GraphicElement kept = e->attr.graphic;
  if (open) {
    e->attr.graphic.fillPattern = 2;
    e->attr.graphic.fillBackColor = 0;
    e->attr.graphic.blend = 0;
    if (!PictoMapping(window)) ClipToElement(window, e);
  }
  RectClass(kMsgElementDraw, intptr_t(window), intptr_t(e));
  e->attr.graphic = kept;
  TextForDrawing text(window, e);
  if (!text.tx) return 1;
  // In a picture being made (not a printed page) the text is marked as a
  // string, so that a program reading the picture can take it as text.
  const bool marked = MakingPicture != 0 && !GetInPrintingLoop();
  if (marked) gfx::PicComment(kStringBeginComment, 0, nullptr);
  bool picto = PictoMapping(window);
  if (picto) (*text.tx)->flags |= kTxKeepClip;
  TXDraw(text.tx, &e->bounds);
  if (picto) (*text.tx)->flags &= uint16_t(~kTxKeepClip);
  if (marked) gfx::PicComment(kStringEndComment, 0, nullptr);
  return 1;
}

int16_t TXDrawElement(WindowRef window, ElementRec* e) {
  if (!e) return 0;
  uint16_t flags = 0;
  {
    TextForDrawing text(window, e);
    if (!text.tx) return 0;
    flags = (*text.tx)->flags;
  }
  if (!IsQuartzAvailable() || (flags & kTxQuickDraw)) return TXDrawProc(window, e);
  return TXCGDrawProc(window, intptr_t(e));
}
