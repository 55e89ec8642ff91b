// Files made into elements: a PDF file becomes a PDF element of its page's
// size; short or unreadable files make nothing and leave nothing allocated.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "drawing/elements/pdf_class.h"
#include "drawing/window/picture_import.h"
#include "drawing_page_fixture.h"
#include "platform/files/file_records.h"
#include "platform/graphics/surface.h"

namespace {

// Gives a test one scratch file and a FileRec naming it. The path joins the test's name and the
// process id, so runs side by side don't share a file, and TearDown removes it before the page is
// torn down.
struct PictureImport : drawfixture::DrawingPage {
  std::string path;
  FileRec file{};
  void TearDown() override {
    if (!path.empty()) std::remove(path.c_str());
    drawfixture::DrawingPage::TearDown();
  }
  // Within one test the path stays the same, so a second call truncates the file and size 0 leaves
  // it empty. A failed ASSERT here ends just this helper, not the test that called it.
  void WriteFile(const void* bytes, size_t size) {
    path = std::string(testing::TempDir()) + "/" + testing::UnitTest::GetInstance()->current_test_info()->name() +
           "_" + std::to_string(getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    if (size) std::fwrite(bytes, 1, size, f);
    std::fclose(f);
    ASSERT_EQ(files::SpecFromPath(path, &file.spec), 0);
  }
};

TEST_F(PictureImport, APDFFileBecomesAnElementOfItsPageSize) {
  int16_t a = AddRect(0, 0, 50, 120);
  Element(a)->flags |= kElemSelected;
  // A PDF of one page of 120 x 50 points.
  std::vector<uint8_t> pdf;
  // The surface writes into the vector, whose bytes are complete once FinishSurface has run; the
  // vector must outlive the surface.
  cairo_surface_t* surface = gfx::NewPDFStreamSurface(&pdf, 120, 50);
  ASSERT_TRUE(surface);
  ASSERT_EQ(gfx::FinishSurface(surface), 0);
  WriteFile(pdf.data(), pdf.size());
  EXPECT_EQ(ImportAsPDF(window, &file), 1);
  ASSERT_EQ(CountTable(table(), false), 2);
  int16_t made = TableHeader(table())->last;
  EXPECT_TRUE(Element(made)->flags & kElemSelected);
  EXPECT_FALSE(Element(a)->flags & kElemSelected);
  const LargeRect& r = Element(made)->bounds;
  // Bounds are in 1/256 point, so 120 points are 30720 units.
  EXPECT_NEAR((r.right - r.left) / 256.0, 120, 4);
  EXPECT_NEAR((r.bottom - r.top) / 256.0, 50, 4);
}

TEST_F(PictureImport, ShortOrBrokenFilesMakeNothingAndKeepNothing) {
  static const char kJunk[] = "%PDF-1.4 not really";
  struct Case {
    const char* name;
    int16_t (*import)(WindowRef, const FileRec*);
    size_t size;
  };
  for (Case c : {Case{"pdf", ImportAsPDF, sizeof kJunk}, Case{"picture", ImportPicture, sizeof kJunk},
                 Case{"empty pdf", ImportAsPDF, 0}, Case{"empty eps", ImportEPS, 0}}) {
    WriteFile(kJunk, c.size);
    // Counted after the file is written, so a difference can come from the import alone.
    size_t live = mem::LiveHandles(), blocks = mem::LiveBlocks();
    // An import that makes nothing still returns 1; the table's count tells the two outcomes
    // apart.
    EXPECT_EQ(c.import(window, &file), 1) << c.name;
    EXPECT_EQ(CountTable(table(), false), 0) << c.name;
    EXPECT_EQ(mem::LiveHandles(), live) << c.name;
    EXPECT_EQ(mem::LiveBlocks(), blocks) << c.name;
  }
  EXPECT_FALSE(LoadPict(&file));   // shorter than the picture file header
  FileRec missing{};
  EXPECT_FALSE(LoadPict(&missing));
}

}  // namespace
