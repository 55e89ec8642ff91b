// The picture entry of the import on a drawing page: a 300-dpi PNG becomes
// a picture element of 72/300 of its pixels, JPEG, TIFF and BMP files
// are read too, a truncated file gets the alert naming it and no element,
// and data formats, EPS, PDF, PICT files and a missing file record are
// left to the program's own importers.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "drawing/window/file_kinds.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "io/import_entry.h"
#include "platform/files/file_records.h"
#include "platform/graphics/image_files.h"
#include "platform/graphics/surface.h"
#include "tests/drawing/window/drawing_page_fixture.h"
#include "tests/support/alert_texts.h"

namespace {

struct ImportEntry : drawfixture::DrawingPage {
  void SetUp() override {
    DrawingPage::SetUp();
    base_ = std::string(QP_BUILD_DIR) + "/import_entry_" + std::to_string(getpid());
  }
  void TearDown() override {
    for (const std::string& p : made_) std::remove(p.c_str());
    SetImExService(0);
    SetSavePreviewFlag(1);
    DrawingPage::TearDown();
  }
  // A white image of width x height pixels written as the type at dpi.
  std::string Image(const char* ext, OSType type, int width, int height, double dpi) {
    cairo_surface_t* s = gfx::NewImageSurface(width, height);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(gfx::EncodeImage(s, type, dpi, &bytes));
    gfx::ReleaseSurface(s);
    return Write(ext, bytes);
  }
  std::string Write(const char* ext, const std::vector<uint8_t>& bytes) {
    const std::string path = base_ + "_" + std::to_string(made_.size()) + "." + ext;
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    made_.push_back(path);
    return path;
  }
  FileRec FileOf(const std::string& path) {
    FileRec file{};
    EXPECT_EQ(files::SpecFromPath(path, &file.spec), kNoErr);
    return file;
  }
  int Elements() {
    int n = 0;
    for (int16_t i = TableHeader(table())->first; i >= 0; i = Element(i)->next) ++n;
    return n;
  }
  ElementRec* Last() {
    ElementRec* last = nullptr;
    for (int16_t i = TableHeader(table())->first; i >= 0; i = Element(i)->next) last = Element(i);
    return last;
  }
  std::string base_;
  std::vector<std::string> made_;
};

TEST_F(ImportEntry, AStillImageBecomesAPictureAtItsResolution) {
  FileRec png = FileOf(Image("png", gfx::kImagePNG, 600, 300, 300));
  ASSERT_EQ(QTImportEntry(kServicePicture, window, &png), 0);
  ASSERT_EQ(Elements(), 1);
  const LargeRect& b = Last()->bounds;
  EXPECT_NEAR((b.right - b.left) / 256.0, 600 * 72 / 300.0, 1);
  EXPECT_NEAR((b.bottom - b.top) / 256.0, 300 * 72 / 300.0, 1);
  // The other formats the platform reads, at 72 dpi their pixels are points.
  struct Case {
    const char* ext;
    OSType type;
  };
  for (const Case& c : {Case{"jpg", gfx::kImageJPEG}, Case{"tif", gfx::kImageTIFF}, Case{"bmp", gfx::kImageBMP}}) {
    FileRec f = FileOf(Image(c.ext, c.type, 90, 40, 72));
    EXPECT_EQ(QTImportEntry(kServicePicture, window, &f), 0) << c.ext;
    EXPECT_NEAR((Last()->bounds.right - Last()->bounds.left) / 256.0, 90, 1) << c.ext;
  }
  EXPECT_EQ(Elements(), 4);
}

TEST_F(ImportEntry, ATruncatedFileIsNamedInAnAlertAndMakesNothing) {
  const std::string good = Image("png", gfx::kImagePNG, 200, 200, 72);
  std::ifstream in(good, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  bytes.resize(bytes.size() / 2);
  const std::string cut = Write("png", bytes);
  FileRec file = FileOf(cut);
  const bool quiet = ShowNoWindows;
  ShowNoWindows = false;
  alerttexts::Start();
  EXPECT_EQ(QTImportEntry(kServicePicture, window, &file), gfx::kImageDamagedErr);
  alerttexts::Stop();
  ShowNoWindows = quiet;
  ASSERT_EQ(alerttexts::shown.size(), 1u);
  const std::string name = cut.substr(cut.rfind('/') + 1);
  EXPECT_NE(alerttexts::shown[0].find(name + "\u201D could not be read as a picture"), std::string::npos)
      << alerttexts::shown[0];
  EXPECT_EQ(Elements(), 0);
}

TEST_F(ImportEntry, OtherServicesAreLeftToTheProgramsOwnImporters) {
  FileRec png = FileOf(Image("png", gfx::kImagePNG, 20, 20, 72));
  for (int16_t service : {kServiceTabText, kServiceWorksheet, kServiceMultiSpaceText, kServiceEPS, kServicePDF})
    EXPECT_EQ(QTImportEntry(service, window, &png), kNotImportedHere) << service;
  EXPECT_EQ(QTImportEntry(kServicePicture, window, nullptr), kNotImportedHere);
  FileRec pict = png;
  pict.fileType = FourCC("PICT");
  EXPECT_EQ(QTImportEntry(kServicePicture, window, &pict), kNotImportedHere);
  // A pending request takes the place of the service, once.
  EXPECT_EQ(SetImExService(kServiceWorksheet), 0);
  EXPECT_EQ(QTImportEntry(kServicePicture, window, &png), kNotImportedHere);
  EXPECT_EQ(SetImExService(0), 0);
  EXPECT_EQ(Elements(), 0);
}

// The preview flag starts on and keeps 1 for any non-zero value; string
// handles hold the length byte, the text and a zero byte.
TEST_F(ImportEntry, ThePreviewFlagAndStringHandles) {
  EXPECT_EQ(GetSavePreviewFlag(), 1);
  EXPECT_EQ(SetSavePreviewFlag(0), 1);
  EXPECT_EQ(GetSavePreviewFlag(), 0);
  EXPECT_EQ(SetSavePreviewFlag(7), 0);
  EXPECT_EQ(GetSavePreviewFlag(), 1);

  const unsigned char text[] = "\x03" "abc";
  Handle h = MakePStringHandle(text);
  ASSERT_NE(h, Handle());
  ASSERT_EQ(mem::GetSize(h), 5);
  EXPECT_EQ(std::string(*h, 5), std::string("\x03" "abc\0", 5));
  mem::DisposeHandle(h);
  EXPECT_EQ(MakePStringHandle(nullptr), Handle());

  unsigned char title[256] = {};
  QPGetIndString(title, 1299, 15);
  ASSERT_GT(title[0], 0) << "the page title of the drawing strings";
  h = GetPStringHandle(1299, 15);
  ASSERT_NE(h, Handle());
  EXPECT_EQ(std::string(*h, size_t(title[0]) + 1), std::string(reinterpret_cast<char*>(title), size_t(title[0]) + 1));
  mem::DisposeHandle(h);
  EXPECT_EQ(GetPStringHandle(1299, 999), Handle()) << "an empty item";
}

}  // namespace
