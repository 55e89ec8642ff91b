// The pixels of a PDF's first page, drawn by poppler at 72 dpi on white.
#pragma once

#include <cairo.h>
#include <gio/gio.h>
#include <poppler.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pdftest {

// Each pixel as 0xRRGGBB, row by row; empty when the PDF has no page.
inline std::vector<uint32_t> PagePixels(const std::string& pdf) {
  std::vector<uint32_t> pixels;
  GBytes* b = g_bytes_new(pdf.data(), pdf.size());
  PopplerDocument* doc = poppler_document_new_from_bytes(b, nullptr, nullptr);
  g_bytes_unref(b);
  PopplerPage* page = doc ? poppler_document_get_page(doc, 0) : nullptr;
  if (page) {
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w), int(h));
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    cairo_surface_flush(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < int(h); ++y)
      for (int x = 0; x < int(w); ++x) pixels.push_back(*reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF);
    cairo_surface_destroy(s);
    g_object_unref(page);
  }
  if (doc) g_object_unref(doc);
  return pixels;
}

}  // namespace pdftest
