// JPEG 2000 files made from an image surface are lossless: read back by
// openjpeg they hold the very pixels, for sizes down to a single row or
// column, where fewer wavelet levels fit; and they keep the resolution they
// were made at.
#include <gtest/gtest.h>

#include <cairo.h>
#include <openjpeg.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/graphics/image_files.h"

namespace {

// Checks the JP2 bytes from EncodeImage in two independent ways: Decode runs them through openjpeg
// for the pixels, and DisplayResolution walks the boxes by hand for the resolution. Reading is the
// cursor that Read, Skip and Seek share while openjpeg pulls from memory; it only borrows the
// bytes, which must outlive the decoding.
struct Reading {
  const std::vector<uint8_t>* bytes;
  size_t at = 0;
};

OPJ_SIZE_T Read(void* buffer, OPJ_SIZE_T count, void* data) {
  auto* r = static_cast<Reading*>(data);
  const size_t left = r->bytes->size() - r->at;
  // openjpeg takes -1, not 0, as the end of the data.
  if (left == 0) return OPJ_SIZE_T(-1);
  const size_t n = count < left ? count : left;
  std::memcpy(buffer, r->bytes->data() + r->at, n);
  r->at += n;
  return n;
}
OPJ_OFF_T Skip(OPJ_OFF_T count, void* data) {
  auto* r = static_cast<Reading*>(data);
  // Added as signed numbers, so a negative count moves back.
  r->at = size_t(OPJ_OFF_T(r->at) + count);
  return count;
}
OPJ_BOOL Seek(OPJ_OFF_T at, void* data) {
  static_cast<Reading*>(data)->at = size_t(at);
  return OPJ_TRUE;
}

// The file's pixels as 0xRRGGBB, with its width and height; empty when it
// does not decode.
std::vector<uint32_t> Decode(const std::vector<uint8_t>& bytes, int* w, int* h) {
  std::vector<uint32_t> pixels;
  Reading reading{&bytes};
  opj_stream_t* stream = opj_stream_default_create(OPJ_TRUE);
  opj_stream_set_read_function(stream, Read);
  opj_stream_set_skip_function(stream, Skip);
  opj_stream_set_seek_function(stream, Seek);
  opj_stream_set_user_data(stream, &reading, nullptr);
  // openjpeg works out from this length how many bytes are left.
  opj_stream_set_user_data_length(stream, bytes.size());
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_JP2);
  opj_dparameters_t p;
  opj_set_default_decoder_parameters(&p);
  opj_image_t* image = nullptr;
  // The order matters: the header read creates the image that the decoding fills, and a failure at
  // any step skips the rest and leaves pixels empty.
  if (opj_setup_decoder(codec, &p) && opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) &&
      image->numcomps == 3) {
    *w = int(image->comps[0].w);
    *h = int(image->comps[0].h);
    for (int i = 0; i < *w * *h; ++i)
      pixels.push_back(uint32_t(image->comps[0].data[i]) << 16 | uint32_t(image->comps[1].data[i]) << 8 |
                       uint32_t(image->comps[2].data[i]));
  }
  // The header may have made an image even when the decoding failed, so it is freed on both paths.
  if (image) opj_image_destroy(image);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  return pixels;
}

TEST(JPEG2000, EverySizeReadsBackPixelForPixel) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{1, 1}, Size{300, 1}, Size{1, 70}, Size{37, 23}, Size{256, 128}}) {
    SCOPED_TRACE(std::to_string(s.w) + " x " + std::to_string(s.h));
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, s.w, s.h);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    std::vector<uint32_t> drawn;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        // At x 40, y 3 this gives red 24, green 39, blue 43, or 0x18272B. The top byte stays 0, as
        // in what Decode returns.
        const uint32_t p = uint32_t(x * 7 % 256) << 16 | uint32_t(y * 13 % 256) << 8 | uint32_t((x + y) % 256);
        *reinterpret_cast<uint32_t*>(data + y * stride + x * 4) = p;
        drawn.push_back(p);
      }
    cairo_surface_mark_dirty(image);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(gfx::EncodeImage(image, gfx::kImageJPEG2000, 72, &bytes));
    cairo_surface_destroy(image);
    ASSERT_GT(bytes.size(), 12u);
    EXPECT_EQ(std::memcmp(bytes.data() + 4, "jP  ", 4), 0) << "the JP2 signature box";
    int w = 0, h = 0;
    // Must come before the size checks, as Decode fills w and h; both stay 0 if it fails.
    EXPECT_EQ(Decode(bytes, &w, &h), drawn);
    EXPECT_EQ(w, s.w);
    EXPECT_EQ(h, s.h);
  }
}

uint32_t Big32(const std::vector<uint8_t>& v, size_t at) {
  return uint32_t(v[at]) << 24 | uint32_t(v[at + 1]) << 16 | uint32_t(v[at + 2]) << 8 | v[at + 3];
}

// The display resolution of a JP2 file in dots an inch, read from its
// header box's resolution box as a reader finds it; 0 when there is none.
double DisplayResolution(const std::vector<uint8_t>& file, double* vertical) {
  for (size_t at = 0; at + 8 <= file.size();) {
    const uint32_t length = Big32(file, at);
    // Each box starts with its length, header included, then a four-letter type. A length below 8
    // could not cover that header, and a 0 would keep the loop in place for ever.
    if (length < 8 || at + length > file.size()) return 0;
    if (std::memcmp(file.data() + at + 4, "jp2h", 4) == 0) {
      for (size_t in = at + 8; in + 8 <= at + length;) {
        const uint32_t inner = Big32(file, in);
        if (inner < 8) return 0;
        // 26 is the least that holds the data: 8 bytes of outer header, 8 of the inner box's
        // header and 10 of resolution.
        if (std::memcmp(file.data() + in + 4, "res ", 4) == 0 && inner >= 26 &&
            std::memcmp(file.data() + in + 12, "resd", 4) == 0) {
          const uint8_t* r = file.data() + in + 16;
          auto perInch = [](const uint8_t* nd, int8_t e) {
            // A fraction times a power of ten gives dots a metre, and 0.0254 turns that into dots
            // an inch: 11811 / 1 with exponent 0 is 299.9994. The exponent is signed.
            return double(nd[0] << 8 | nd[1]) / double(nd[2] << 8 | nd[3]) * std::pow(10.0, e) * 0.0254;
          };
          *vertical = perInch(r, int8_t(r[8]));
          // The vertical fraction comes first, then the horizontal one at 4, then their exponents
          // at 8 and 9.
          return perInch(r + 4, int8_t(r[9]));
        }
        in += inner;
      }
      return 0;
    }
    at += length;
  }
  return 0;
}

TEST(JPEG2000, TheFileKeepsTheResolutionItWasMadeAt) {
  // 2400 dots an inch are about 94488 a metre, more than a 16-bit numerator holds, so this case
  // needs the exponent or a rounded fraction.
  for (double dpi : {72.0, 150.0, 300.0, 2400.0}) {
    SCOPED_TRACE(dpi);
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 4);
    cairo_surface_flush(image);
    std::memset(cairo_image_surface_get_data(image), 0x80, size_t(cairo_image_surface_get_stride(image)) * 4);
    cairo_surface_mark_dirty(image);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(gfx::EncodeImage(image, gfx::kImageJPEG2000, dpi, &bytes));
    cairo_surface_destroy(image);
    double vertical = 0;
    EXPECT_NEAR(DisplayResolution(bytes, &vertical), dpi, dpi * 0.001);
    EXPECT_NEAR(vertical, dpi, dpi * 0.001);
    int w = 0, h = 0;
    // 8 x 4 pixels make 32; a failed decoding would give 0.
    EXPECT_EQ(Decode(bytes, &w, &h).size(), 32u) << "still a file openjpeg reads";
  }
}

}  // namespace
