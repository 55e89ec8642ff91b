// The smallest print session (see print.h).
#include "platform/print/print.h"

#include <cairo.h>

#include <cmath>

#include "platform/graphics/surface.h"

namespace prt {

struct Session {
  std::string path;
  PageFormat format;
  cairo_surface_t* surface = nullptr;
  gfx::Port port = nullptr;
  int32_t first = 1, last = 9999;
  bool documentOpen = false, pageOpen = false;
  int16_t error = kNoErr;
  int32_t pages = 0;
};

PageFormat DefaultPageFormat() { return PageFormat{}; }

Rect AdjustedPageRect(const PageFormat& f) {
  return Rect{0, 0, int16_t(std::trunc(f.bottom - f.top)), int16_t(std::trunc(f.right - f.left))};
}

Session* OpenSession(const std::string& pdfPath, const PageFormat& format) {
  if (pdfPath.empty() || format.right <= format.left || format.bottom <= format.top) return nullptr;
  Session* s = new Session;
  s->path = pdfPath;
  s->format = format;
  return s;
}

void SetPageRange(Session* s, int32_t first, int32_t last) {
  if (!s) return;
  s->first = first < 1 ? 1 : first;
  s->last = last < s->first ? s->first : last;
}

void GetPageRange(const Session* s, int32_t* first, int32_t* last) {
  *first = s ? s->first : 1;
  *last = s ? s->last : 1;
}

int16_t OpenDocument(Session* s) {
  if (!s || s->documentOpen) return kPrintError;
  s->surface = gfx::NewPDFSurface(s->path.c_str(), s->format.paperWidth, s->format.paperHeight);
  if (!s->surface) return s->error = kWriteErr;
  s->documentOpen = true;
  return kNoErr;
}

int16_t OpenPage(Session* s) {
  if (!s || !s->documentOpen || s->pageOpen) return kPrintError;
  Rect page = AdjustedPageRect(s->format);
  cairo_surface_set_device_offset(s->surface, s->format.left, s->format.top);
  s->port = gfx::NewPortForSurface(s->surface, page.right, page.bottom);
  if (!s->port) return s->error = kPrintError;
  s->pageOpen = true;
  return kNoErr;
}

gfx::Port PagePort(const Session* s) { return s && s->pageOpen ? s->port : nullptr; }

int16_t ClosePage(Session* s) {
  if (!s || !s->pageOpen) return kPrintError;
  gfx::DisposePort(s->port);
  s->port = nullptr;
  gfx::ShowPage(s->surface);
  s->pageOpen = false;
  ++s->pages;
  return kNoErr;
}

int16_t CloseDocument(Session* s) {
  if (!s || !s->documentOpen) return kPrintError;
  if (s->pageOpen) ClosePage(s);
  int16_t err = gfx::FinishSurface(s->surface);
  s->surface = nullptr;
  s->documentOpen = false;
  if (err) s->error = err;
  return err;
}

int16_t SessionError(const Session* s) { return s ? s->error : int16_t(kPrintError); }
int32_t PagesPrinted(const Session* s) { return s ? s->pages : 0; }

void CloseSession(Session* s) {
  if (!s) return;
  if (s->documentOpen) CloseDocument(s);
  delete s;
}

}  // namespace prt
