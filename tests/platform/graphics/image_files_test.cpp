// Still-image files written and read back: each format the writers make
// reads back with its pixels and its resolution; damaged QuickTime images
// and what is not a plain file are refused.
#include "platform/graphics/image_files.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Encodes one small image in memory, writes the bytes to a scratch file and decodes that file
// again, since the reader takes a path. Colours makes the image and Pixel compares it without the
// unused top byte; the refusal test spoils single bytes of a good file instead. The process id in
// the scratch name keeps parallel runs apart, and the tests remove their files themselves.
std::string Scratch(const std::string& name) {
  const char* tmp = std::getenv("TEST_TMPDIR");
  return std::string(tmp ? tmp : "/tmp/") + "/image_files_" + std::to_string(getpid()) + "_" + name;
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
  // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
  // before anyone decodes it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A 5 x 3 image, each pixel its own colour.
cairo_surface_t* Colours() {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 5, 3);
  auto* d = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  // The stride counts bytes, so the row offset is added before the cast. The pixel at x 4, y 2
  // gets red 200, green 200, blue 77.
  for (int y = 0; y < 3; y++)
    for (int x = 0; x < 5; x++)
      reinterpret_cast<uint32_t*>(d + y * stride)[x] = 0xFF000000u | uint32_t(x * 50) << 16 | uint32_t(y * 100) << 8 | 77;
  // Cairo has to be told that pixels were changed behind its back.
  cairo_surface_mark_dirty(s);
  return s;
}

uint32_t Pixel(cairo_surface_t* s, int x, int y) {
  cairo_surface_flush(s);
  return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s))[x] &
         0xFFFFFFu;
}

TEST(ImageFiles, WhatIsWrittenReadsBackWithItsResolution) {
  cairo_surface_t* image = Colours();
  struct Case {
    OSType type;
    const char* ext;
    bool exact;  // lossless
  };
  for (const Case& c : {Case{gfx::kImagePNG, "png", true}, Case{gfx::kImageTIFF, "tif", true},
                        Case{gfx::kImageBMP, "bmp", true}, Case{gfx::kImageQuickTime, "qtif", true},
                        Case{gfx::kImageJPEG, "jpg", false}}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(gfx::EncodeImage(image, c.type, 150, &bytes)) << c.ext;
    const std::string path = Scratch(std::string("w.") + c.ext);
    Write(path, bytes);
    double h = 0, v = 0;
    // Starts at 1 so that the check for 0 proves the reader set it.
    int16_t error = 1;
    cairo_surface_t* back = gfx::DecodeImageFile(path, &h, &v, &error);
    // Removed before the first ASSERT, which would otherwise leave the file behind.
    std::remove(path.c_str());
    ASSERT_NE(back, nullptr) << c.ext << " error " << error;
    EXPECT_EQ(error, 0);
    // Some formats round the resolution: BMP stores whole pixels a metre, so 150 becomes 5906,
    // which reads back as 150.01.
    EXPECT_NEAR(h, 150, 0.5) << c.ext;
    EXPECT_NEAR(v, 150, 0.5) << c.ext;
    EXPECT_EQ(cairo_image_surface_get_width(back), 5);
    EXPECT_EQ(cairo_image_surface_get_height(back), 3);
    if (c.exact) {
      for (int y = 0; y < 3; y++)
        for (int x = 0; x < 5; x++) EXPECT_EQ(Pixel(back, x, y), Pixel(image, x, y)) << c.ext << " " << x << "," << y;
    }
    cairo_surface_destroy(back);
  }
  cairo_surface_destroy(image);
}

TEST(ImageFiles, DamagedQuickTimeImagesAndOtherFilesAreRefused) {
  cairo_surface_t* image = Colours();
  std::vector<uint8_t> good;
  ASSERT_TRUE(gfx::EncodeImage(image, gfx::kImageQuickTime, 72, &good));
  cairo_surface_destroy(image);
  auto damaged = [&](size_t at, uint8_t value) {
    // Works on a copy, so each case differs from the good file in one byte. The offsets below
    // follow the layout EncodeImage writes and move if that changes.
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  std::vector<uint8_t> cut(good.begin(), good.end() - 1);
  const std::vector<std::vector<uint8_t>> cases = {
      cut, damaged(12, 'j'), damaged(91, 32), damaged(40, 0xFF), damaged(3, 0xFF), damaged(101, 0), damaged(41, 0)};
  const std::string path = Scratch("bad.qtif");
  for (size_t i = 0; i < cases.size(); i++) {
    Write(path, cases[i]);
    // Starts at 0, so a refusal that sets no error fails the test.
    int16_t error = 0;
    EXPECT_EQ(gfx::DecodeImageFile(path, nullptr, nullptr, &error), nullptr) << i;
    EXPECT_NE(error, 0) << i;
  }
  std::remove(path.c_str());
  // A BMP whose header claims more than the file could hold is refused
  // before the loader takes memory by the claim.
  for (const char* name : {"crash-bmp-header-claims-4gb", "crash-bmp-colour-table-claims-4gb"}) {
    int16_t bmpError = 0;
    EXPECT_EQ(gfx::DecodeImageFile(std::string(QP_TEST_DATA) + "/fuzz/fuzz_images/" + name, nullptr, nullptr, &bmpError),
              nullptr)
        << name;
    EXPECT_EQ(bmpError, gfx::kImageDamagedErr) << name;
  }
  const std::string fifo = Scratch("fifo");
  // No one writes to this pipe, so a plain blocking open for reading would hang the test rather
  // than fail it.
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  int16_t error = 0;
  EXPECT_EQ(gfx::DecodeImageFile(fifo, nullptr, nullptr, &error), nullptr);
  EXPECT_EQ(error, gfx::kImageDamagedErr);
  std::remove(fifo.c_str());
}

}  // namespace
