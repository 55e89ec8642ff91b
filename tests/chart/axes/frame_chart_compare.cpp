// The loose comparison of a rendered chart with its reference, as PNG and as PDF.
#include <cairo-pdf.h>

#include "tests/chart/axes/frame_chart_page.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"

// The table is rendered twice, once per surface type, and both results are held against the same
// reference PNG. The PNG must keep its far fraction under 0.01 at 64; the PDF, read back into
// pixels first, gets the looser 0.03 at 96.
void FramePage::ExpectRenderedLike(Handle table, const std::string& name, void (*check)(cairo_surface_t* png)) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  Render(png, table);
  if (check) check(png);
  std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
  std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
  EXPECT_LT(refimages::CompareWithReference(png, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
  cairo_surface_destroy(png);

  std::string pdfPath = std::string(QP_BUILD_DIR) + "/" + name + ".pdf";
  cairo_surface_t* pdf = cairo_pdf_surface_create(pdfPath.c_str(), kPageWidth, kPageHeight);
  Render(pdf, table);
  // Finishing writes the rest of the PDF and closes the file, so it has to come before
  // ReadFirstPage opens it.
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
  cairo_surface_t* read = pdfpages::ReadFirstPage(pdfPath, kPageWidth, kPageHeight);
  // Fatal, so a null page leaves here and never reaches the calls below.
  ASSERT_NE(read, nullptr);
  std::string readOut = std::string(QP_BUILD_DIR) + "/" + name + "_pdf.png";
  cairo_surface_write_to_png(read, readOut.c_str());
  cairo_surface_t* want = cairo_image_surface_create_from_png(ref.c_str());
  EXPECT_LT(refimages::Compare(read, want, 96).farFraction, 0.03) << readOut << " against " << ref;
  cairo_surface_destroy(want);
  cairo_surface_destroy(read);
}
