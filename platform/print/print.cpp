// The smallest print session (see print.h).
#include "platform/print/print.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <vector>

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
  bool printer = false;                   // recording pages for the printer
  PrintSettings settings;
  std::vector<cairo_surface_t*> recorded;
};

PrintPagesProc gPrinter = nullptr;

void ReleaseRecorded(Session* s) {
  for (cairo_surface_t* page : s->recorded) cairo_surface_destroy(page);
  s->recorded.clear();
}

// Without a printer backend: the recorded pages as PDF at the output path.
int16_t WriteRecorded(const std::vector<cairo_surface_t*>& pages, const PageFormat& f, const PrintSettings& settings) {
  if (settings.outputPath.empty()) return kPrintError;
  const std::string pending = settings.outputPath + ".partial";
  cairo_surface_t* pdf = gfx::NewPDFSurface(pending.c_str(), f.paperWidth, f.paperHeight);
  if (!pdf) return kWriteErr;
  cairo_t* cr = cairo_create(pdf);
  for (cairo_surface_t* page : pages) {
    cairo_set_source_surface(cr, page, f.left, f.top);
    cairo_paint(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  int16_t err = gfx::FinishSurface(pdf);
  if (err == kNoErr && std::rename(pending.c_str(), settings.outputPath.c_str()) != 0) err = kWriteErr;
  if (err != kNoErr) std::remove(pending.c_str());
  return err;
}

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

Session* OpenPrinterSession(const PageFormat& format, const PrintSettings& settings) {
  if (format.right <= format.left || format.bottom <= format.top) return nullptr;
  Session* s = new Session;
  s->format = format;
  s->printer = true;
  s->settings = settings;
  SetPageRange(s, settings.first, settings.last);
  return s;
}

void SetSessionSettings(Session* s, const PageFormat& format, const PrintSettings& settings) {
  if (!s || s->documentOpen) return;
  if (format.right > format.left && format.bottom > format.top) s->format = format;
  s->settings = settings;
  SetPageRange(s, settings.first, settings.last);
}

void SetPrinterBackend(PrintPagesProc proc) { gPrinter = proc; }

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
  if (s->printer) {
    s->documentOpen = true;
    return kNoErr;
  }
  s->surface = gfx::NewPDFSurface(s->path.c_str(), s->format.paperWidth, s->format.paperHeight);
  if (!s->surface) return s->error = kWriteErr;
  s->documentOpen = true;
  return kNoErr;
}

int16_t OpenPage(Session* s) {
  if (!s || !s->documentOpen || s->pageOpen) return kPrintError;
  Rect page = AdjustedPageRect(s->format);
  if (s->printer) {
    cairo_rectangle_t extents{0, 0, double(page.right), double(page.bottom)};
    s->surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
  } else {
    cairo_surface_set_device_offset(s->surface, s->format.left, s->format.top);
  }
  s->port = gfx::NewPortForSurface(s->surface, page.right, page.bottom);
  if (!s->port) {
    if (s->printer) cairo_surface_destroy(s->surface), s->surface = nullptr;
    return s->error = kPrintError;
  }
  s->pageOpen = true;
  return kNoErr;
}

gfx::Port PagePort(const Session* s) { return s && s->pageOpen ? s->port : nullptr; }

int16_t ClosePage(Session* s) {
  if (!s || !s->pageOpen) return kPrintError;
  gfx::DisposePort(s->port);
  s->port = nullptr;
  if (s->printer) {
    s->recorded.push_back(s->surface);
    s->surface = nullptr;
  } else {
    gfx::ShowPage(s->surface);
  }
  s->pageOpen = false;
  ++s->pages;
  return kNoErr;
}

int16_t CloseDocument(Session* s) {
  if (!s || !s->documentOpen) return kPrintError;
  if (s->pageOpen) ClosePage(s);
  int16_t err;
  if (s->printer) {
    // A job with an output file writes it here, printer backend or not. A
    // job that failed (a page without a port to draw on) prints nothing of
    // what it recorded, and a file at the output path stays as it was.
    if (s->error) err = s->error;
    else
      err = gPrinter && s->settings.outputPath.empty() ? gPrinter(s->recorded, s->format, s->settings)
                                                       : WriteRecorded(s->recorded, s->format, s->settings);
    ReleaseRecorded(s);
  } else {
    err = gfx::FinishSurface(s->surface);
  }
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
  ReleaseRecorded(s);
  delete s;
}

}  // namespace prt
