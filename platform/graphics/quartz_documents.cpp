// Data providers, PDF documents through poppler, and pictures drawn into
// Quartz contexts. See quartz_documents.h.
#include "platform/graphics/quartz_documents.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>

#include "platform/graphics/picture.h"
#include "platform/graphics/picture_internal.h"
#include "platform/graphics/pointer_ref_table.h"
#include "platform/graphics/quartz_internal.h"
#include "platform/memory/memory.h"

namespace gfx {

namespace {

struct ProviderObj {
  void* info;
  const void* data;
  size_t size;
  CGDataProviderReleaseDataCallback release;
  int refs;   // the provider itself, and each document or picture made from it
};

struct DocumentObj {
  CGDataProviderRef provider;
  PopplerDocument* doc;
};

struct PictObj {
  CGDataProviderRef provider;
};

PointerRefTable<ProviderObj>& Providers() { static auto* t = new PointerRefTable<ProviderObj>(0x27); return *t; }
PointerRefTable<DocumentObj>& Documents() { static auto* t = new PointerRefTable<DocumentObj>(0x28); return *t; }
PointerRefTable<PictObj>& Picts() { static auto* t = new PointerRefTable<PictObj>(0x29); return *t; }

ProviderObj* Retain(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (p) ++p->refs;
  return p;
}

void Unref(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (!p || --p->refs > 0) return;
  Providers().Remove(provider.ref);
  if (p->release) p->release(p->info, p->data, p->size);
  delete p;
}

// A document over bytes that outlive it; null when they are not a PDF.
PopplerDocument* OpenPDF(const void* data, size_t size) {
  if (!data || size == 0) return nullptr;
  GBytes* bytes = g_bytes_new_static(data, size);
  PopplerDocument* doc = poppler_document_new_from_bytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  return doc;
}

// Page (0 the first) of a document, drawn with its top-left at the origin,
// y down, one unit a point.
bool RenderPage(PopplerDocument* doc, int index, cairo_t* cr) {
  if (index < 0 || index >= poppler_document_get_n_pages(doc)) return false;
  PopplerPage* page = poppler_document_get_page(doc, index);
  if (!page) return false;
  poppler_page_render(page, cr);
  g_object_unref(page);
  return true;
}

}  // namespace

bool RenderPDFPage(cairo_t* cr, const uint8_t* bytes, size_t size, int index) {
  PopplerDocument* doc = OpenPDF(bytes, size);
  if (!doc) return false;
  bool drawn = RenderPage(doc, index, cr);
  g_object_unref(doc);
  return drawn;
}

// --- providers --------------------------------------------------------------

CGDataProviderRef CGDataProviderCreateWithData(void* info, const void* data, size_t size,
                                               CGDataProviderReleaseDataCallback release) {
  ProviderObj* p = data ? new ProviderObj{info, data, size, release, 1} : nullptr;
  uint32_t ref = p ? Providers().Add(p) : 0;
  if (!ref) {
    if (release) release(info, data, size);
    delete p;
  }
  return CGDataProviderRef(ref);
}

void CGDataProviderRelease(CGDataProviderRef provider) { Unref(provider); }

// --- PDF documents ------------------------------------------------------------

CGPDFDocumentRef CGPDFDocumentCreateWithProvider(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (!p) return nullptr;
  PopplerDocument* doc = OpenPDF(p->data, p->size);
  if (!doc) return nullptr;
  DocumentObj* d = new DocumentObj{provider, doc};
  uint32_t ref = Documents().Add(d);
  if (!ref) {
    g_object_unref(doc);
    delete d;
    return nullptr;
  }
  Retain(provider);
  return CGPDFDocumentRef(ref);
}

void CGPDFDocumentRelease(CGPDFDocumentRef doc) {
  DocumentObj* d = Documents().Remove(doc.ref);
  if (!d) return;
  g_object_unref(d->doc);
  Unref(d->provider);
  delete d;
}

size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef doc) {
  DocumentObj* d = Documents().Get(doc.ref);
  return d ? size_t(poppler_document_get_n_pages(d->doc)) : 0;
}

CGRect CGPDFDocumentGetMediaBox(CGPDFDocumentRef doc, int page) {
  DocumentObj* d = Documents().Get(doc.ref);
  if (!d || page < 1 || page > poppler_document_get_n_pages(d->doc)) return CGRectMake(0, 0, 0, 0);
  PopplerPage* p = poppler_document_get_page(d->doc, page - 1);
  double w = 0, h = 0;
  if (p) {
    poppler_page_get_size(p, &w, &h);
    g_object_unref(p);
  }
  return CGRectMake(0, 0, CGFloat(w), CGFloat(h));
}

void CGContextDrawPDFDocument(CGContextRef ctx, CGRect rect, CGPDFDocumentRef doc, int page) {
  DocumentObj* d = Documents().Get(doc.ref);
  CGRect box = CGPDFDocumentGetMediaBox(doc, page);
  if (!d || box.size.width <= 0 || box.size.height <= 0) return;
  struct Job {
    PopplerDocument* doc;
    int index;
    CGRect rect, box;
  } job{d->doc, page - 1, rect, box};
  RenderInContext(ctx, [](cairo_t* cr, void* data) {
    Job* j = static_cast<Job*>(data);
    // The page is drawn y down from its top-left: the rectangle's top in user space.
    cairo_translate(cr, j->rect.origin.x, j->rect.origin.y + j->rect.size.height);
    cairo_scale(cr, j->rect.size.width / j->box.size.width, -j->rect.size.height / j->box.size.height);
    RenderPage(j->doc, j->index, cr);
  }, &job);
}

// --- pictures -----------------------------------------------------------------

QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (!p || p->size < 12) return nullptr;
  PictObj* pict = new PictObj{provider};
  uint32_t ref = Picts().Add(pict);
  if (!ref) {
    delete pict;
    return nullptr;
  }
  Retain(provider);
  return QDPictRef(ref);
}

void QDPictRelease(QDPictRef pict) {
  PictObj* p = Picts().Remove(pict.ref);
  if (!p) return;
  Unref(p->provider);
  delete p;
}

namespace {
Rect FrameOf(const ProviderObj* p) {
  be::Reader in(p->data, p->size, 2);
  return ReadRect(in);
}
}  // namespace

CGRect QDPictGetBounds(QDPictRef pict) {
  PictObj* p = Picts().Get(pict.ref);
  ProviderObj* data = p ? Providers().Get(p->provider.ref) : nullptr;
  if (!data) return CGRectMake(0, 0, 0, 0);
  Rect f = FrameOf(data);
  return CGRectMake(0, 0, CGFloat(f.right - f.left), CGFloat(f.bottom - f.top));
}

int32_t QDPictDrawToCGContext(CGContextRef ctx, CGRect rect, QDPictRef pict) {
  PictObj* p = Picts().Get(pict.ref);
  ProviderObj* data = p ? Providers().Get(p->provider.ref) : nullptr;
  if (!data || !IsCGContext(ctx)) return -50;
  Rect f = FrameOf(data);
  int fw = f.right - f.left, fh = f.bottom - f.top;
  if (fw <= 0 || fh <= 0) return kPictBadErr;
  // The picture is drawn once, as vectors, onto a recording surface through
  // a port of its frame's size, and that drawing scaled into the rectangle.
  Handle h = mem::HandleFromBytes(data->data, int32_t(std::min<size_t>(data->size, 0x7FFFFFFF)));
  if (!h) return kMemFullErr;
  cairo_rectangle_t extents = {0, 0, double(fw), double(fh)};
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  Port port = NewPortForSurface(recording, fw, fh);
  int16_t err = port ? 0 : kMemFullErr;
  if (port) {
    Port was = GetPort();
    SetPort(port);
    err = DrawPicture(h, Rect{0, 0, int16_t(fh), int16_t(fw)});
    SetPort(was);
    DisposePort(port);
  }
  mem::DisposeHandle(h);
  if (err == 0) {
    struct Job {
      cairo_surface_t* drawing;
      CGRect rect;
      int fw, fh;
    } job{recording, rect, fw, fh};
    RenderInContext(ctx, [](cairo_t* cr, void* d) {
      Job* j = static_cast<Job*>(d);
      cairo_translate(cr, j->rect.origin.x, j->rect.origin.y + j->rect.size.height);
      cairo_scale(cr, j->rect.size.width / j->fw, -j->rect.size.height / j->fh);
      cairo_set_source_surface(cr, j->drawing, 0, 0);
      cairo_paint(cr);
    }, &job);
  }
  cairo_surface_destroy(recording);
  return err;
}

// --- pixel images --------------------------------------------------------------

void CGContextDrawPixels(CGContextRef ctx, CGRect rect, const uint32_t* pixels, int width, int height, int stride,
                         bool interpolate) {
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) return;
  cairo_surface_t* image = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(pixels)), CAIRO_FORMAT_ARGB32, width, height, stride);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return;
  }
  struct Job {
    cairo_surface_t* image;
    CGRect rect;
    int width, height;
    bool smooth;
  } job{image, rect, width, height, interpolate};
  RenderInContext(ctx, [](cairo_t* cr, void* d) {
    Job* j = static_cast<Job*>(d);
    // Rows run down from the rectangle's top in user space.
    cairo_translate(cr, j->rect.origin.x, j->rect.origin.y + j->rect.size.height);
    cairo_scale(cr, j->rect.size.width / j->width, -j->rect.size.height / j->height);
    cairo_set_source_surface(cr, j->image, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), j->smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, j->width, j->height);
    cairo_fill(cr);
  }, &job);
  cairo_surface_destroy(image);
}

}  // namespace gfx
