// Data providers, PDF documents through poppler, and pictures drawn into
// Quartz contexts. See quartz_documents.h.
#include "platform/graphics/quartz_documents.h"

#include <cairo.h>
#include <poppler.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/graphics/picture.h"
#include "platform/graphics/picture_internal.h"
#include "platform/graphics/pointer_ref_table.h"
#include "platform/graphics/quartz_internal.h"
#include "platform/memory/memory.h"
#include "platform/memory/owned_handle.h"
#include "platform/program/lazy_library.h"

namespace gfx {

namespace {

// The longest side of the image that stands in for a PostScript program.
constexpr int kMaxEPSImageSide = 2048;

// A provider starts with one reference, owned by whoever created it, and each document or picture
// built on it adds one. The bytes are borrowed, not copied, so data must stay readable until the
// count reaches zero and release, when given, hands them back.
struct ProviderObj {
  void* info;
  const void* data;
  size_t size;
  CGDataProviderReleaseDataCallback release;
  int refs;   // the provider itself, and each document or picture made from it
};

// Holds one reference on the provider for as long as it is in the table, because doc reads
// straight from the provider's bytes.
struct DocumentObj {
  CGDataProviderRef provider;
  PopplerDocument* doc;
};

// Only the provider is kept: the picture's bytes are read afresh at each draw.
struct PictObj {
  CGDataProviderRef provider;
};

// The three tables are allocated on first use and never freed, so a release that runs during
// static destruction at exit still finds them.
PointerRefTable<ProviderObj>& Providers() { static auto* t = new PointerRefTable<ProviderObj>(0x27); return *t; }
PointerRefTable<DocumentObj>& Documents() { static auto* t = new PointerRefTable<DocumentObj>(0x28); return *t; }
PointerRefTable<PictObj>& Picts() { static auto* t = new PointerRefTable<PictObj>(0x29); return *t; }

// A stale or null reference answers null and counts nothing. Callers take the reference only once
// their own object is in its table, which leaves their failure paths nothing to undo.
ProviderObj* Retain(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (p) ++p->refs;
  return p;
}

// Releasing a reference that is no longer in the table does nothing. At zero the entry leaves the
// table before the release callback runs, so a callback that looks the provider up again finds
// nothing rather than an object about to be deleted.
void Unref(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  if (!p || --p->refs > 0) return;
  Providers().Remove(provider.ref);
  if (p->release) p->release(p->info, p->data, p->size);
  delete p;
}

// The PDF library's calls, the library opened when a PDF is first read;
// null when it cannot be opened.
struct PopplerCalls {
  decltype(&poppler_document_new_from_bytes) newFromBytes;
  decltype(&poppler_document_get_n_pages) pageCount;
  decltype(&poppler_document_get_page) page;
  decltype(&poppler_page_render) render;
  decltype(&poppler_page_get_size) size;
};
// The lookups run once, on the first call, and the result is kept, failure included. It is all or
// nothing: a single missing function makes this null, so callers test one pointer and may then use
// every entry.
const PopplerCalls* Poppler() {
  static const PopplerCalls calls = {
      lazylib::Get<decltype(poppler_document_new_from_bytes)>(QP_POPPLER_SONAME, "poppler_document_new_from_bytes"),
      lazylib::Get<decltype(poppler_document_get_n_pages)>(QP_POPPLER_SONAME, "poppler_document_get_n_pages"),
      lazylib::Get<decltype(poppler_document_get_page)>(QP_POPPLER_SONAME, "poppler_document_get_page"),
      lazylib::Get<decltype(poppler_page_render)>(QP_POPPLER_SONAME, "poppler_page_render"),
      lazylib::Get<decltype(poppler_page_get_size)>(QP_POPPLER_SONAME, "poppler_page_get_size")};
  static const bool all = calls.newFromBytes && calls.pageCount && calls.page && calls.render && calls.size;
  return all ? &calls : nullptr;
}

// A document over bytes that outlive it; null when they are not a PDF.
PopplerDocument* OpenPDF(const void* data, size_t size) {
  if (!data || size == 0 || !Poppler()) return nullptr;
  // The static variant wraps the memory without copying it, which is why the caller's bytes must
  // outlive the document. The unref below gives up only this function's hold on the wrapper; the
  // bytes themselves are never freed here.
  GBytes* bytes = g_bytes_new_static(data, size);
  PopplerDocument* doc = Poppler()->newFromBytes(bytes, nullptr, nullptr);
  g_bytes_unref(bytes);
  return doc;
}

// Page (0 the first) of a document, drawn with its top-left at the origin,
// y down, one unit a point.
bool RenderPage(PopplerDocument* doc, int index, cairo_t* cr) {
  if (index < 0 || index >= Poppler()->pageCount(doc)) return false;
  PopplerPage* page = Poppler()->page(doc, index);
  if (!page) return false;
  Poppler()->render(page, cr);
  g_object_unref(page);
  return true;
}

}  // namespace

// The document lives only for this call, so the bytes need to stay valid no longer than that.
// Answers false for bytes that do not open and for an index out of range; index counts from 0,
// unlike the page numbers of the CGPDFDocument calls.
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
  // Ownership passes in even on failure: with null data, or when the table gives no reference, the
  // release callback runs at once, so the caller must not free the data again after a null answer.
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
  // Taken last, and matched by the Unref in CGPDFDocumentRelease. The creator may release its own
  // reference straight afterwards and the document keeps the bytes alive.
  Retain(provider);
  return CGPDFDocumentRef(ref);
}

void CGPDFDocumentRelease(CGPDFDocumentRef doc) {
  DocumentObj* d = Documents().Remove(doc.ref);
  if (!d) return;
  // The document goes before the provider's reference, since dropping that reference may free the
  // bytes the document reads from.
  g_object_unref(d->doc);
  Unref(d->provider);
  delete d;
}

size_t CGPDFDocumentGetNumberOfPages(CGPDFDocumentRef doc) {
  DocumentObj* d = Documents().Get(doc.ref);
  return d ? size_t(Poppler()->pageCount(d->doc)) : 0;
}

// Pages count from 1 here and are turned into a 0-based index for the library. The origin is
// always (0, 0) and only the size comes from the page; an unknown document, a page out of range or
// one that fails to load gives a zero rectangle.
CGRect CGPDFDocumentGetMediaBox(CGPDFDocumentRef doc, int page) {
  DocumentObj* d = Documents().Get(doc.ref);
  if (!d || page < 1 || page > Poppler()->pageCount(d->doc)) return CGRectMake(0, 0, 0, 0);
  PopplerPage* p = Poppler()->page(d->doc, page - 1);
  double w = 0, h = 0;
  if (p) {
    Poppler()->size(p, &w, &h);
    g_object_unref(p);
  }
  return CGRectMake(0, 0, CGFloat(w), CGFloat(h));
}

void CGContextDrawPDFDocument(CGContextRef ctx, CGRect rect, CGPDFDocumentRef doc, int page) {
  DocumentObj* d = Documents().Get(doc.ref);
  CGRect box = CGPDFDocumentGetMediaBox(doc, page);
  // The empty box also covers a page number out of range, and it keeps the divisions in the scale
  // below from dividing by zero.
  if (!d || box.size.width <= 0 || box.size.height <= 0) return;
  struct Job {
    PopplerDocument* doc;
    int index;
    CGRect rect, box;
  } job{d->doc, page - 1, rect, box};
  // The lambda captures nothing and gets its values through job, which lives on this stack frame,
  // so the drawing has to happen before RenderInContext returns.
  RenderInContext(ctx, [](cairo_t* cr, void* data) {
    Job* j = static_cast<Job*>(data);
    // The page is drawn y down from its top-left: the rectangle's top in user space.
    cairo_translate(cr, j->rect.origin.x, j->rect.origin.y + j->rect.size.height);
    // The negative y scale turns the page's downward y into the context's upward y. A 600 x 800
    // page in a rectangle at (10, 20) of 300 x 400 is moved to (10, 420) and scaled by 0.5 and
    // -0.5, so its top-left lands on (10, 420) and its bottom-right on (310, 20).
    cairo_scale(cr, j->rect.size.width / j->box.size.width, -j->rect.size.height / j->box.size.height);
    RenderPage(j->doc, j->index, cr);
  }, &job);
}

// --- pictures -----------------------------------------------------------------

QDPictRef QDPictCreateWithProvider(CGDataProviderRef provider) {
  ProviderObj* p = Providers().Get(provider.ref);
  // Data under 12 bytes is refused here, so FrameOf can read from offset 2 without checking the
  // size itself. Nothing else about the contents is checked until the picture is drawn.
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
// The frame follows the first two bytes of the data.
Rect FrameOf(const ProviderObj* p) {
  be::Reader in(p->data, p->size, 2);
  return ReadRect(in);
}
}  // namespace

namespace {

// The picture drawn over the whole of a surface of width x height through a
// port of that size. Answers 0 or the picture's error.
int16_t DrawPictOnSurface(const ProviderObj* data, cairo_surface_t* surface, int width, int height) {
  const mem::OwnedHandle h(mem::HandleFromBytes(data->data, int32_t(std::min<size_t>(data->size, 0x7FFFFFFF))));
  if (!h) return kMemFullErr;
  const mem::Owned<Port> port(NewPortForSurface(surface, width, height), &DisposePort);
  if (!port) return kMemFullErr;
  // The new port is current only while the picture draws. The previous one is put back before the
  // function ends, because the owned port is disposed of on the way out and must not be left as
  // the current port.
  Port was = GetPort();
  SetPort(port.Get());
  const int16_t err = DrawPicture(h.Get(), Rect{0, 0, int16_t(height), int16_t(width)});
  SetPort(was);
  return err;
}

// The picture drawn over an image that starts white; white then becomes
// transparent, every other pixel opaque.
int16_t DrawPictMasked(const ProviderObj* data, cairo_surface_t* image, int width, int height) {
  int16_t err = DrawPictOnSurface(data, image, width, height);
  // Cairo must finish pending drawing before the pixels are touched directly, and be told
  // afterwards that they changed; without the two calls it could work from stale contents.
  cairo_surface_flush(image);
  uint8_t* bytes = cairo_image_surface_get_data(image);
  int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; bytes && y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(bytes + size_t(y) * size_t(stride));
    // Only the colour bits are compared, so the alpha the drawing left behind does not matter:
    // 0x00FFFFFF and 0xFFFFFFFF both become 0, while 0x00102030 becomes 0xFF102030. White that the
    // picture itself painted turns transparent too.
    for (int x = 0; x < width; ++x) row[x] = (row[x] & 0xFFFFFFu) == 0xFFFFFFu ? 0 : (row[x] | 0xFF000000u);
  }
  cairo_surface_mark_dirty(image);
  return err;
}

}  // namespace

int32_t QDPictDrawWithEPS(CGContextRef ctx, CGRect rect, QDPictRef pict, const uint8_t* eps, size_t size,
                          CGRect boundingBox) {
  PictObj* p = Picts().Get(pict.ref);
  ProviderObj* data = p ? Providers().Get(p->provider.ref) : nullptr;
  if (!data || !IsCGContext(ctx) || !eps || size == 0) return -50;
  Rect f = FrameOf(data);
  int fw = f.right - f.left, fh = f.bottom - f.top;
  if (fw <= 0 || fh <= 0) return kPictBadErr;
  // A very large frame is drawn smaller: the image only stands in for the PostScript.
  double scale = std::min(1.0, double(kMaxEPSImageSide) / std::max(fw, fh));
  // A 4096 x 1024 frame gives a scale of 0.5 and an image of 2048 x 512. The floor of 1 matters
  // for thin frames: 5000 x 1 scales to a height of 0.41, which would truncate to 0.
  int width = std::max(1, int(fw * scale)), height = std::max(1, int(fh * scale));
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(image);
    return kMemFullErr;
  }
  // A new ARGB image starts transparent, so it is painted white first: DrawPictMasked tells
  // untouched ground from drawing by that white.
  cairo_t* white = cairo_create(image);
  cairo_set_source_rgb(white, 1, 1, 1);
  cairo_paint(white);
  cairo_destroy(white);
  int16_t err = DrawPictMasked(data, image, width, height);
  // Cairo keeps the PostScript with the image until the image goes.
  unsigned char* program = static_cast<unsigned char*>(std::malloc(size));
  char params[128];
  // Cairo wants corners, not a size: an origin of (10, 20) with a size of 100 x 50 is written as
  // bbox=[10 20 110 70].
  std::snprintf(params, sizeof params, "bbox=[%g %g %g %g]", double(boundingBox.origin.x),
                double(boundingBox.origin.y), double(boundingBox.origin.x + boundingBox.size.width),
                double(boundingBox.origin.y + boundingBox.size.height));
  size_t paramsLength = std::strlen(params);
  unsigned char* paramsCopy = static_cast<unsigned char*>(std::malloc(paramsLength));
  // Both buffers are needed before either is attached. Otherwise both are freed below, where a
  // null is harmless, and an error from the picture is kept in preference to the memory error.
  if (err == 0 && program && paramsCopy) {
    std::memcpy(program, eps, size);
    std::memcpy(paramsCopy, params, paramsLength);
    cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_EPS_PARAMS, paramsCopy, paramsLength, std::free, paramsCopy);
    // On a PostScript target Cairo can emit this program in place of the pixels; other targets
    // paint the image. The data is attached before the image is used as a source, and each copy is
    // freed through the callback given with it.
    cairo_surface_set_mime_data(image, CAIRO_MIME_TYPE_EPS, program, size, std::free, program);
    struct Job {
      cairo_surface_t* image;
      CGRect rect;
      int width, height;
    } job{image, rect, width, height};
    RenderInContext(ctx, [](cairo_t* cr, void* d) {
      Job* j = static_cast<Job*>(d);
      cairo_translate(cr, j->rect.origin.x, j->rect.origin.y + j->rect.size.height);
      // Dividing by the image's reduced size, not the frame's, makes the image fill the rectangle
      // whatever scale was chosen above.
      cairo_scale(cr, j->rect.size.width / j->width, -j->rect.size.height / j->height);
      cairo_rectangle(cr, 0, 0, j->width, j->height);
      cairo_clip(cr);
      cairo_set_source_surface(cr, j->image, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
    }, &job);
  } else {
    std::free(program);
    std::free(paramsCopy);
    if (err == 0) err = kMemFullErr;
  }
  cairo_surface_destroy(image);
  return err;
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
  cairo_rectangle_t extents = {0, 0, double(fw), double(fh)};
  // Areas the picture does not paint stay transparent here, so no white ground or masking is
  // needed as it is for the EPS image.
  cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  int16_t err = DrawPictOnSurface(data, recording, fw, fh);
  // A picture that fails part way leaves the context untouched, since its drawing has gone only to
  // the recording surface.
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
  // The stride is in bytes and must hold a full row of 4-byte pixels. Arguments that fail the test
  // draw nothing, and no error is reported.
  if (!pixels || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) return;
  // The surface uses the caller's pixels in place, without a copy. The const is cast away only
  // because Cairo's call takes a writable pointer; the image serves purely as a source.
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
    // Smoothing samples beyond the image's edge, and repeating the edge pixels there keeps the
    // border from fading into transparency. Since padding has no outer limit, the image's own
    // rectangle is filled instead of painting the whole clip.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, j->width, j->height);
    cairo_fill(cr);
  }, &job);
  cairo_surface_destroy(image);
}

}  // namespace gfx
