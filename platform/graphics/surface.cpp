// Image, PDF, PostScript and EPS surfaces through Cairo. See surface.h.
#include "platform/graphics/surface.h"

#include <cairo-pdf.h>
#include <cairo-ps.h>
#include <cairo.h>

namespace gfx {

namespace {
// Cairo's constructors answer a surface in an error state, not null, when they fail; the status
// tells, and destroying such a surface is allowed.
cairo_surface_t* Checked(cairo_surface_t* s) {
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  cairo_surface_destroy(s);
  return nullptr;
}

// Bytes go behind whatever the vector already holds. The vector must outlive the surface, since
// Cairo writes the end of the document only on finishing.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

cairo_status_t SinkBytes(void* closure, const unsigned char* data, unsigned int length) {
  const auto* sink = static_cast<const ByteSink*>(closure);
  // A refusal by the sink becomes an error status that stays on the surface, which is how
  // FinishSurface comes to answer -36.
  return sink->write(sink->closure, data, length) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
}  // namespace

cairo_surface_t* NewImageSurface(int width, int height) {
  if (width < 1 || height < 1 || width > 32767 || height > 32767) return nullptr;
  cairo_surface_t* s = Checked(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  if (!s) return nullptr;
  cairo_t* cr = cairo_create(s);
  // A new image surface starts zeroed, which is black in RGB24, so it is painted white.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // Drops only the context's reference; the caller's own keeps the surface alive.
  cairo_destroy(cr);
  return s;
}

int16_t WriteSurfacePNG(cairo_surface_t* image, const char* path) {
  if (!image || !path) return -36;
  // Pending drawing must reach the pixels before they are read.
  cairo_surface_flush(image);
  return cairo_surface_write_to_png(image, path) == CAIRO_STATUS_SUCCESS ? 0 : -36;
}

cairo_surface_t* ReadSurfacePNG(const char* path) {
  return path ? Checked(cairo_image_surface_create_from_png(path)) : nullptr;
}

cairo_surface_t* NewPDFSurface(const char* path, double width, double height) {
  if (!path || width <= 0 || height <= 0) return nullptr;
  return Checked(cairo_pdf_surface_create(path, width, height));
}

cairo_surface_t* NewPostScriptSurface(const char* path, double width, double height) {
  if (!path || width <= 0 || height <= 0) return nullptr;
  return Checked(cairo_ps_surface_create(path, width, height));
}

cairo_surface_t* NewPDFStreamSurface(std::vector<uint8_t>* out, double width, double height) {
  if (!out || width <= 0 || height <= 0) return nullptr;
  return Checked(cairo_pdf_surface_create_for_stream(AppendBytes, out, width, height));
}

cairo_surface_t* NewPDFSinkSurface(const ByteSink* sink, double width, double height) {
  if (!sink || !sink->write || width <= 0 || height <= 0) return nullptr;
  return Checked(cairo_pdf_surface_create_for_stream(SinkBytes, const_cast<ByteSink*>(sink), width, height));
}

cairo_surface_t* NewEPSSinkSurface(const ByteSink* sink, double width, double height) {
  if (!sink || !sink->write || width <= 0 || height <= 0) return nullptr;
  cairo_surface_t* s =
      Checked(cairo_ps_surface_create_for_stream(SinkBytes, const_cast<ByteSink*>(sink), width, height));
  // EPS has to be chosen before anything is drawn on the page.
  if (s) cairo_ps_surface_set_eps(s, 1);
  return s;
}

cairo_surface_t* NewScaledImageSurface(int columns, int rows, double scale) {
  if (scale <= 0) return nullptr;
  cairo_surface_t* s = NewImageSurface(columns, rows);
  // Set after the white fill, which so covers every pixel. With 1200 columns and a scale of 2,
  // drawing sees a width of 600, while GetImageSize still answers 1200.
  if (s) cairo_surface_set_device_scale(s, scale, scale);
  return s;
}

void ShowPage(cairo_surface_t* surface) {
  if (!surface) return;
  cairo_t* cr = cairo_create(surface);
  cairo_show_page(cr);
  cairo_destroy(cr);
}

int16_t FinishSurface(cairo_surface_t* surface) {
  if (!surface) return -36;
  cairo_surface_finish(surface);
  // Read after finishing, which writes the last bytes and may fail, and before the reference is
  // given up. Finishing ends drawing for other holders too.
  bool ok = cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return ok ? 0 : -36;
}

void ReleaseSurface(cairo_surface_t* surface) {
  if (surface) cairo_surface_destroy(surface);
}

// Answers the same pointer with its count raised, so each call needs its own release.
Surface* RetainSurface(Surface* surface) { return surface ? cairo_surface_reference(surface) : nullptr; }

// Both results are written in every case, so neither pointer may be null.
void GetImageSize(Surface* image, int* width, int* height) {
  const bool isImage = image && cairo_surface_get_type(image) == CAIRO_SURFACE_TYPE_IMAGE;
  *width = isImage ? cairo_image_surface_get_width(image) : 0;
  *height = isImage ? cairo_image_surface_get_height(image) : 0;
}

}  // namespace gfx
