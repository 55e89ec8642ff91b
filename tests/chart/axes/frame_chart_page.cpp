/*
 * Draws a part table into any Cairo surface by supplying the window's drawing context itself.
 * SetUp installs a service that answers with one file-wide context pointer, and Render aims that
 * pointer at the caller's surface for a single UpdateATable call. SetUp must therefore run before
 * Render, and outside Render the pointer is null.
 */
#include "tests/chart/axes/frame_chart_page.h"

#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "platform/graphics/quartz_documents.h"

#include <cairo-pdf.h>

namespace {

gfx::CGContextRef gPage = nullptr;
gfx::CGContextRef PageContext(WindowRef) { return gPage; }

cairo_status_t Discard(void*, const unsigned char*, unsigned int) { return CAIRO_STATUS_SUCCESS; }

}  // namespace

cairo_surface_t* NewPageSurface(bool pdf) {
  return pdf ? cairo_pdf_surface_create_for_stream(Discard, nullptr, kPageWidth, kPageHeight)
             : cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
}

void FramePage::SetUp() {
  ElementTest::SetUp();
  win::SizeWindow(window, kPageWidth, kPageHeight, false);
  // Rect runs top, left, bottom, right, so the height stands before the width.
  view.drawingArea = Rect{0, 0, kPageHeight, kPageWidth};
  view.zoomNumerator = 2;
  view.zoomDenominator = 1;
  // White, black, greys of 90, 80 and 60 per cent, a pale blue and a 50 per cent grey.
  std::vector<AColor> list = {{10000, 10000, 10000, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 10000, 0},
                              {9000, 9000, 9000, 0, 0, 0, 0, 0},    {8000, 8000, 8000, 0, 0, 0, 0, 0},
                              {8600, 9200, 10000, 0, 0, 0, 0, 0},   {6000, 6000, 6000, 0, 0, 0, 0, 0},
                              {5000, 5000, 5000, 0, 0, 0, 0, 0}};
  // Both globals are overwritten below, so the handles they hold are freed first.
  for (Handle h : {elemfix::gColors.colorList, elemfix::gColors.colorTable}) mem::DisposeHandle(h);
  // A two-byte count, then 16 bytes per colour: the 7 colours take 114 bytes.
  elemfix::gColors.colorList = mem::NewClearHandle(int32_t(2 + 16 * list.size()));
  AColorList* l = reinterpret_cast<AColorList*>(*elemfix::gColors.colorList);
  l->count = int16_t(list.size());
  std::memcpy(l->colors, list.data(), 16 * list.size());
  elemfix::gColors.colorTable = ColorListToColorTable(elemfix::gColors.colorList);
  // Static, so the address handed over stays valid after SetUp returns.
  static const WindowDrawingServices services = {nullptr, PageContext, nullptr};
  SetWindowDrawingServices(&services);
}

void FramePage::TearDown() {
  SetWindowDrawingServices(nullptr);
  ElementTest::TearDown();
}

void FramePage::Render(cairo_surface_t* surface, Handle table) {
  gPage = gfx::CGContextCreateForSurface(surface, kPageWidth, kPageHeight);
  gfx::CGContextSetRGBFillColor(gPage, 1, 1, 1, 1);
  gfx::CGContextFillRect(gPage, gfx::CGRectMake(0, 0, kPageWidth, kPageHeight));
  UpdateATable(window, table);
  gfx::CGContextFlush(gPage);
  gfx::CGContextRelease(gPage);
  // Cleared so that no later draw is given the released context.
  gPage = nullptr;
}
