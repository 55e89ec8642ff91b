/*
 * Draws a test's element table and compares the pixels with stored reference images, both straight
 * to a raster and by way of a PDF written and read back. A test fills the table through the
 * notebook, then picks elements out with Part or hands a name to the comparisons. The same name
 * gives the output file in the build directory and the reference PNG in the test data.
 */
#include <cairo-pdf.h>

#include "tests/chart/kinds/2d/chart_pages.h"
#include "tests/support/pdf_pages.h"
#include "tests/support/reference_images.h"

void ChartPagesTest::SetUp() {
  page.SetUp();
  notebook.SetUp();
}

void ChartPagesTest::TearDown() {
  // Tests that dispose a table midway set the pointer to null, which keeps it from being disposed
  // twice.
  if (table) DisposeElemTable(table);
  notebook.TearDown();
  page.TearDown();
}

std::vector<const ElementRec*> ChartPagesTest::Part(int16_t part) {
  std::vector<const ElementRec*> out;
  const ElementTableHeader* t = TableHeader(table);
  // Follows the table's links, so the result is in drawing order; a negative index ends the chain.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next)
    if (ElementAt(table, n)->partId == part) out.push_back(ElementAt(table, n));
  return out;
}

cairo_surface_t* ChartPagesTest::RenderAndCompare(const std::string& name) {
  cairo_surface_t* png = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kPageWidth, kPageHeight);
  page.Render(png, table);
  std::string out = std::string(QP_BUILD_DIR) + "/" + name + ".png";
  std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
  EXPECT_LT(refimages::CompareWithReference(png, ref, out, 64).farFraction, 0.01) << out << " against " << ref;
  // The caller owns the surface and must destroy it.
  return png;
}

void ChartPagesTest::PdfMatchesReference(const std::string& name) {
  std::string path = std::string(QP_BUILD_DIR) + "/" + name + ".pdf";
  cairo_surface_t* pdf = cairo_pdf_surface_create(path.c_str(), kPageWidth, kPageHeight);
  page.Render(pdf, table);
  // Finishing completes the PDF on disk before it is read back.
  cairo_surface_finish(pdf);
  cairo_surface_destroy(pdf);
  cairo_surface_t* read = pdfpages::ReadFirstPage(path, kPageWidth, kPageHeight);
  ASSERT_NE(read, nullptr);
  std::string ref = std::string(QP_TEST_DATA) + "/" + name + ".png";
  cairo_surface_t* want = cairo_image_surface_create_from_png(ref.c_str());
  EXPECT_LT(refimages::Compare(read, want, 96).farFraction, 0.03) << path << " against " << ref;
  cairo_surface_destroy(want);
  cairo_surface_destroy(read);
}
