// Still-image files from image surfaces (see image_files.h).
#include "platform/graphics/image_files.h"

#include <cairo.h>
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>

#include <jpeglib.h>
#include <openjpeg.h>
#include <png.h>
#include <tiffio.h>

#include "platform/bytes/big_endian.h"
#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/memory/memory.h"
#include "platform/program/lazy_library.h"

namespace gfx {

namespace {

// The image's pixels as rows of 8-bit R, G, B.
struct RGBRows {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;   // height rows of width * 3
  // Rows lie end to end with no padding, so at width 5 row 2 begins at byte 30. The factors are
  // widened before multiplying so that a large image does not overflow int, and y is not checked:
  // it must be from 0 to height - 1.
  const uint8_t* Row(int y) const { return bytes.data() + size_t(y) * size_t(width) * 3; }
};

// The TIFF and JPEG 2000 libraries' calls, each library opened at the first
// export in its format: starting the program loads neither.
struct TiffCalls {
  // Tiff() fills these by position, so the fields and its list must stay in the same order.
  decltype(&TIFFClientOpen) ClientOpen;
  decltype(&TIFFSetField) SetField;
  decltype(&TIFFDefaultStripSize) DefaultStripSize;
  decltype(&TIFFWriteScanline) WriteScanline;
  decltype(&TIFFClose) Close;
};

// Every call, or null when the library or one of its calls is missing.
const TiffCalls* Tiff() {
  // Every lookup below is handed this flag, so it has to be set up before calls. Both statics are
  // initialised once, at the first call, and later calls reuse that result without looking
  // anything up again.
  static bool all = true;
  static const TiffCalls calls = {
      lazylib::Get<decltype(TIFFClientOpen)>(QP_TIFF_SONAME, "TIFFClientOpen", &all),
      lazylib::Get<decltype(TIFFSetField)>(QP_TIFF_SONAME, "TIFFSetField", &all),
      lazylib::Get<decltype(TIFFDefaultStripSize)>(QP_TIFF_SONAME, "TIFFDefaultStripSize", &all),
      lazylib::Get<decltype(TIFFWriteScanline)>(QP_TIFF_SONAME, "TIFFWriteScanline", &all),
      lazylib::Get<decltype(TIFFClose)>(QP_TIFF_SONAME, "TIFFClose", &all),
  };
  return all ? &calls : nullptr;
}

// Filled by position in Jp2(), so a new call goes at the same place in both lists. The three
// message handler setters share one type, as do encode and end_compress: swapping two of those
// would still compile and would call the wrong function.
struct Jp2Calls {
  decltype(&opj_set_default_encoder_parameters) set_default_encoder_parameters;
  decltype(&opj_image_create) image_create;
  decltype(&opj_create_compress) create_compress;
  decltype(&opj_stream_default_create) stream_default_create;
  decltype(&opj_set_info_handler) set_info_handler;
  decltype(&opj_set_warning_handler) set_warning_handler;
  decltype(&opj_set_error_handler) set_error_handler;
  decltype(&opj_stream_set_write_function) stream_set_write_function;
  decltype(&opj_stream_set_skip_function) stream_set_skip_function;
  decltype(&opj_stream_set_seek_function) stream_set_seek_function;
  decltype(&opj_stream_set_user_data) stream_set_user_data;
  decltype(&opj_setup_encoder) setup_encoder;
  decltype(&opj_start_compress) start_compress;
  decltype(&opj_encode) encode;
  decltype(&opj_end_compress) end_compress;
  decltype(&opj_stream_destroy) stream_destroy;
  decltype(&opj_destroy_codec) destroy_codec;
  decltype(&opj_image_destroy) image_destroy;
};

// Every call, or null when the library or one of its calls is missing.
const Jp2Calls* Jp2() {
  // Works as in Tiff(): set up before the lookups that receive it, and settled once for the whole
  // run.
  static bool all = true;
  static const Jp2Calls calls = {
      lazylib::Get<decltype(opj_set_default_encoder_parameters)>(QP_OPENJP2_SONAME,
                                                                 "opj_set_default_encoder_parameters", &all),
      lazylib::Get<decltype(opj_image_create)>(QP_OPENJP2_SONAME, "opj_image_create", &all),
      lazylib::Get<decltype(opj_create_compress)>(QP_OPENJP2_SONAME, "opj_create_compress", &all),
      lazylib::Get<decltype(opj_stream_default_create)>(QP_OPENJP2_SONAME, "opj_stream_default_create", &all),
      lazylib::Get<decltype(opj_set_info_handler)>(QP_OPENJP2_SONAME, "opj_set_info_handler", &all),
      lazylib::Get<decltype(opj_set_warning_handler)>(QP_OPENJP2_SONAME, "opj_set_warning_handler", &all),
      lazylib::Get<decltype(opj_set_error_handler)>(QP_OPENJP2_SONAME, "opj_set_error_handler", &all),
      lazylib::Get<decltype(opj_stream_set_write_function)>(QP_OPENJP2_SONAME, "opj_stream_set_write_function", &all),
      lazylib::Get<decltype(opj_stream_set_skip_function)>(QP_OPENJP2_SONAME, "opj_stream_set_skip_function", &all),
      lazylib::Get<decltype(opj_stream_set_seek_function)>(QP_OPENJP2_SONAME, "opj_stream_set_seek_function", &all),
      lazylib::Get<decltype(opj_stream_set_user_data)>(QP_OPENJP2_SONAME, "opj_stream_set_user_data", &all),
      lazylib::Get<decltype(opj_setup_encoder)>(QP_OPENJP2_SONAME, "opj_setup_encoder", &all),
      lazylib::Get<decltype(opj_start_compress)>(QP_OPENJP2_SONAME, "opj_start_compress", &all),
      lazylib::Get<decltype(opj_encode)>(QP_OPENJP2_SONAME, "opj_encode", &all),
      lazylib::Get<decltype(opj_end_compress)>(QP_OPENJP2_SONAME, "opj_end_compress", &all),
      lazylib::Get<decltype(opj_stream_destroy)>(QP_OPENJP2_SONAME, "opj_stream_destroy", &all),
      lazylib::Get<decltype(opj_destroy_codec)>(QP_OPENJP2_SONAME, "opj_destroy_codec", &all),
      lazylib::Get<decltype(opj_image_destroy)>(QP_OPENJP2_SONAME, "opj_image_destroy", &all),
  };
  return all ? &calls : nullptr;
}

// Fills out with the colours of a 32-bit image surface; any other surface type or pixel format, or
// an empty image, answers false. The top byte of a pixel is ignored, so an ARGB32 pixel gives its
// premultiplied colour, as if laid over black.
bool ReadRGB(cairo_surface_t* image, RGBRows* out) {
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_format_t format = cairo_image_surface_get_format(image);
  if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32) return false;
  // Cairo may still hold drawing that has not reached the pixels; it must be flushed before the
  // memory is read directly.
  cairo_surface_flush(image);
  out->width = cairo_image_surface_get_width(image);
  out->height = cairo_image_surface_get_height(image);
  if (out->width < 1 || out->height < 1) return false;
  // Cairo chooses the distance between rows, so each row is found by the stride and not by width *
  // 4.
  const int stride = cairo_image_surface_get_stride(image);
  const uint8_t* data = cairo_image_surface_get_data(image);
  out->bytes.resize(size_t(out->width) * size_t(out->height) * 3);
  uint8_t* d = out->bytes.data();
  for (int y = 0; y < out->height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (int x = 0; x < out->width; ++x) {
      // Cairo keeps a pixel as one 32-bit number in the machine's own byte order, so shifting
      // gives the same channels on any machine: 0xFF336699 becomes the bytes 33, 66, 99.
      const uint32_t p = row[x];
      *d++ = uint8_t(p >> 16);
      *d++ = uint8_t(p >> 8);
      *d++ = uint8_t(p);
    }
  }
  return true;
}

// The four Put functions append to the vector and drop the bits above their width. Here 0x1234 is
// stored as 34 12.
void Put16LE(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x));
  v.push_back(uint8_t(x >> 8));
}
void Put32LE(std::vector<uint8_t>& v, uint32_t x) {
  Put16LE(v, x & 0xFFFF);
  Put16LE(v, x >> 16);
}
// High byte first: 0x1234 is stored as 12 34.
void Put16BE(std::vector<uint8_t>& v, uint32_t x) {
  v.push_back(uint8_t(x >> 8));
  v.push_back(uint8_t(x));
}
void Put32BE(std::vector<uint8_t>& v, uint32_t x) {
  Put16BE(v, x >> 16);
  Put16BE(v, x & 0xFFFF);
}
// Resolution as 16.16 fixed point, rounded to the nearest step: 72 gives 0x00480000 and 72.5 gives
// 0x00488000. The value must stay below 65536 to fit; FixedDpi reads it back.
uint32_t Fixed16(double dpi) { return uint32_t(dpi * 65536.0 + 0.5); }

// ---- PNG ------------------------------------------------------------------

void PNGWrite(png_structp png, png_bytep data, png_size_t length) {
  // The pointer is the output vector EncodePNG gave to png_set_write_fn.
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Nothing is held back, so there is nothing to flush. It is still passed because libpng replaces a
// null flush function with one that treats the output pointer as a FILE.
void PNGFlush(png_structp) {}

bool EncodePNG(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  // With no error handler of its own, libpng reports a failure by jumping back here from any later
  // call, and this branch then frees both structs. The jump must be armed before the first call
  // that can fail; bytes already written stay in out.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  png_set_write_fn(png, out, PNGWrite, PNGFlush);
  png_set_IHDR(png, info, png_uint_32(rgb.width), png_uint_32(rgb.height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // PNG stores whole pixels a metre, rounded: 72 dpi is 2834.6 and becomes 2835, 300 dpi becomes
  // 11811.
  const png_uint_32 perMetre = png_uint_32(dpi / 0.0254 + 0.5);
  // Has to be set before png_write_info, which writes the chunks that precede the pixels.
  png_set_pHYs(png, info, perMetre, perMetre, PNG_RESOLUTION_METER);
  png_write_info(png, info);
  for (int y = 0; y < rgb.height; ++y) png_write_row(png, const_cast<png_bytep>(rgb.Row(y)));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

// ---- TIFF -----------------------------------------------------------------

// libtiff writes through these onto a growing buffer it may seek in.
struct TIFFBuffer {
  // Borrowed from the caller of EncodeTIFF. The position below may lie past its end after a seek;
  // the next write then grows it.
  std::vector<uint8_t>* bytes;
  toff_t at;
};
// The file is only written, so a read answers that there are no bytes.
tmsize_t TIFFReadNone(thandle_t, void*, tmsize_t) { return 0; }
tmsize_t TIFFWriteBuffer(thandle_t h, void* data, tmsize_t n) {
  auto* b = static_cast<TIFFBuffer*>(h);
  if (n < 0) return -1;
  // Grows the buffer only for what passes its end; a write after seeking back replaces bytes in
  // place. A gap left by seeking beyond the end is filled with zeros by resize.
  if (b->at + toff_t(n) > b->bytes->size()) b->bytes->resize(size_t(b->at + toff_t(n)));
  std::memcpy(b->bytes->data() + b->at, data, size_t(n));
  b->at += toff_t(n);
  return n;
}
toff_t TIFFSeekBuffer(thandle_t h, toff_t off, int whence) {
  auto* b = static_cast<TIFFBuffer*>(h);
  // The offset type is unsigned, so a backward move arrives as a huge number, and the sum wraps
  // round to the right place: from 100, an offset of -20 gives 80.
  toff_t base = whence == SEEK_CUR ? b->at : whence == SEEK_END ? toff_t(b->bytes->size()) : 0;
  b->at = base + off;
  return b->at;
}
// The vector belongs to the caller, so closing releases nothing here.
int TIFFCloseBuffer(thandle_t) { return 0; }
toff_t TIFFSizeBuffer(thandle_t h) { return toff_t(static_cast<TIFFBuffer*>(h)->bytes->size()); }
// Zero says the file cannot be mapped into memory, which leaves libtiff with the read and write
// functions above.
int TIFFMapNone(thandle_t, void**, toff_t*) { return 0; }
void TIFFUnmapNone(thandle_t, void*, toff_t) {}

bool EncodeTIFF(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  if (!Tiff()) return false;
  // Must stay alive until Close, since libtiff keeps its address and writes through it even while
  // closing.
  TIFFBuffer buffer{out, 0};
  TIFF* tiff = Tiff()->ClientOpen("export", "w", &buffer, TIFFReadNone, TIFFWriteBuffer, TIFFSeekBuffer,
                              TIFFCloseBuffer, TIFFSizeBuffer, TIFFMapNone, TIFFUnmapNone);
  if (!tiff) return false;
  // SetField takes variable arguments, so the compiler does not convert them: each value has to be
  // passed in the type libtiff reads for its tag, hence the casts here and at the resolutions.
  Tiff()->SetField(tiff, TIFFTAG_IMAGEWIDTH, uint32_t(rgb.width));
  Tiff()->SetField(tiff, TIFFTAG_IMAGELENGTH, uint32_t(rgb.height));
  Tiff()->SetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
  Tiff()->SetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
  Tiff()->SetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
  Tiff()->SetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
  Tiff()->SetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
  Tiff()->SetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
  Tiff()->SetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
  Tiff()->SetField(tiff, TIFFTAG_XRESOLUTION, float(dpi));
  Tiff()->SetField(tiff, TIFFTAG_YRESOLUTION, float(dpi));
  // Comes after the other fields because the strip size is worked out from the width, the samples
  // and the compression already set.
  Tiff()->SetField(tiff, TIFFTAG_ROWSPERSTRIP, Tiff()->DefaultStripSize(tiff, 0));
  bool ok = true;
  for (int y = 0; ok && y < rgb.height; ++y)
    ok = Tiff()->WriteScanline(tiff, const_cast<uint8_t*>(rgb.Row(y)), uint32_t(y), 0) == 1;
  // Closing writes what is still pending, the directory included, into out and frees the handle,
  // so it runs even after a row has failed.
  Tiff()->Close(tiff);
  return ok;
}

// ---- JPEG -----------------------------------------------------------------

struct JPEGError {
  // Must remain the first member: JPEGFail is given a pointer to the manager and casts it to the
  // whole struct.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
// The library's own handler would end the program. This one must not return either, so it jumps
// back into EncodeJPEG without printing the message.
void JPEGFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JPEGError*>(info->err)->jump, 1); }

bool EncodeJPEG(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  jpeg_compress_struct info{};
  JPEGError error{};
  // The error manager is in place before jpeg_create_compress, since that call can already fail.
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = JPEGFail;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  // Armed before the compressor is created. Because info starts zeroed, jpeg_destroy_compress can
  // be called here even when creation failed halfway.
  if (setjmp(error.jump)) {
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return false;
  }
  jpeg_create_compress(&info);
  // Starting from a null buffer, the library allocates the memory with malloc and enlarges it as
  // needed. Destroying the compressor does not release it, so this function frees it.
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = JDIMENSION(rgb.width);
  info.image_height = JDIMENSION(rgb.height);
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // Needs in_color_space set beforehand, and overwrites the quality and density, so both are set
  // after it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  info.density_unit = 1;   // dots an inch
  // The file holds a 16-bit whole number, so 72.4 is stored as 72.
  info.X_density = info.Y_density = UINT16(dpi + 0.5);
  jpeg_start_compress(&info, TRUE);
  // The library advances next_scanline itself as rows are accepted; the loop has no counter of its
  // own.
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.Row(int(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // Buffer and size are final only after jpeg_finish_compress, so the copy waits until then.
  out->assign(buffer, buffer + size);
  std::free(buffer);
  return true;
}

// ---- BMP: 24-bit rows, bottom row first, each padded to 4 bytes ----------

bool EncodeBMP(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  // Rounds up to a multiple of 4: width 5 needs 15 bytes, and (15 + 3) & ~3 gives 16, one byte of
  // padding.
  const uint32_t rowBytes = (uint32_t(rgb.width) * 3 + 3) & ~3u;
  const uint64_t pixels = uint64_t(rowBytes) * uint64_t(rgb.height);
  // The size fields have 32 bits. The 54 bytes are the 14-byte file header and the 40-byte
  // information header, which is also where the pixels begin.
  if (pixels + 54 > UINT32_MAX) return false;
  out->clear();
  out->reserve(size_t(pixels) + 54);
  out->push_back('B');
  out->push_back('M');
  Put32LE(*out, uint32_t(pixels + 54));
  Put32LE(*out, 0);
  Put32LE(*out, 54);
  Put32LE(*out, 40);   // BITMAPINFOHEADER
  Put32LE(*out, uint32_t(rgb.width));
  // A positive height means that the bottom row comes first, which the row loop below relies on.
  Put32LE(*out, uint32_t(rgb.height));
  Put16LE(*out, 1);
  Put16LE(*out, 24);
  Put32LE(*out, 0);    // no compression
  Put32LE(*out, uint32_t(pixels));
  // Pixels a metre, rounded; BMPResolution turns them back into dots an inch.
  const uint32_t perMetre = uint32_t(dpi / 0.0254 + 0.5);
  Put32LE(*out, perMetre);
  Put32LE(*out, perMetre);
  // The two zeros are the counts of colours used and of important colours; 24-bit pixels need no
  // colour table.
  Put32LE(*out, 0);
  Put32LE(*out, 0);
  // y must be signed: the loop ends when it falls to -1.
  for (int y = rgb.height - 1; y >= 0; --y) {
    const uint8_t* p = rgb.Row(y);
    for (int x = 0; x < rgb.width; ++x, p += 3) {
      // BMP stores blue first, while the rows hold red first.
      out->push_back(p[2]);
      out->push_back(p[1]);
      out->push_back(p[0]);
    }
    for (uint32_t pad = uint32_t(rgb.width) * 3; pad < rowBytes; ++pad) out->push_back(0);
  }
  return true;
}

// ---- Flat Photoshop: version 1, RGB, 8 bits, raw planes ----------------

bool EncodePhotoshop(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  // The version 1 format allows at most 30000 pixels a side.
  if (rgb.width > 30000 || rgb.height > 30000) return false;
  out->clear();
  for (char c : std::string("8BPS")) out->push_back(uint8_t(c));
  Put16BE(*out, 1);
  // Six reserved bytes, which must be zero.
  for (int i = 0; i < 6; ++i) out->push_back(0);
  Put16BE(*out, 3);   // channels
  // Height comes before width in this header, the reverse of the BMP one.
  Put32BE(*out, uint32_t(rgb.height));
  Put32BE(*out, uint32_t(rgb.width));
  Put16BE(*out, 8);
  Put16BE(*out, 3);   // RGB
  Put32BE(*out, 0);   // no colour mode data
  // One image resource, the resolution (0x03ED): 28 bytes in all.
  Put32BE(*out, 28);
  for (char c : std::string("8BIM")) out->push_back(uint8_t(c));
  Put16BE(*out, 0x03ED);
  Put16BE(*out, 0);   // empty name, padded
  // The data's size: two groups of a 4-byte resolution and two 2-byte units. With the signature
  // (4), the number (2), the name (2) and this field (4) it makes the 28 bytes announced above.
  Put32BE(*out, 16);
  Put32BE(*out, Fixed16(dpi));
  Put16BE(*out, 1);   // dots an inch
  Put16BE(*out, 1);   // widths in inches
  Put32BE(*out, Fixed16(dpi));
  Put16BE(*out, 1);
  Put16BE(*out, 1);
  Put32BE(*out, 0);   // no layers
  Put16BE(*out, 0);   // raw image data, plane by plane
  const size_t n = size_t(rgb.width) * size_t(rgb.height);
  out->reserve(out->size() + 3 * n);
  // Turns interleaved pixels into planes, so two pixels R1 G1 B1 R2 G2 B2 are written R1 R2 G1 G2
  // B1 B2. One flat index over the whole image works because the rows have no padding.
  for (int c = 0; c < 3; ++c)
    for (size_t i = 0; i < n; ++i) out->push_back(rgb.bytes[i * 3 + size_t(c)]);
  return true;
}

// ---- JPEG 2000 (openjpeg): a JP2 file, lossless, written into memory ----

// The encoder writes, skips and seeks within the bytes made so far.
struct JP2Bytes {
  // Borrowed from EncodeJPEG2000. The position below never passes its end, since each move grows
  // the vector when necessary.
  std::vector<uint8_t>* out;
  size_t at = 0;
};

OPJ_SIZE_T JP2Write(void* buffer, OPJ_SIZE_T count, void* data) {
  auto* b = static_cast<JP2Bytes*>(data);
  // Only the part beyond the end makes the vector grow; after a seek back, the bytes there are
  // replaced.
  if (b->at + count > b->out->size()) b->out->resize(b->at + count);
  std::memcpy(b->out->data() + b->at, buffer, count);
  b->at += count;
  return count;
}

OPJ_OFF_T JP2Skip(OPJ_OFF_T count, void* data) {
  auto* b = static_cast<JP2Bytes*>(data);
  // A backward skip may reach the first byte but not pass it: at position 10, -10 is accepted and
  // -11 answers -1.
  if (count < 0 && size_t(-count) > b->at) return -1;
  b->at = size_t(OPJ_OFF_T(b->at) + count);
  if (b->at > b->out->size()) b->out->resize(b->at);
  return count;
}

OPJ_BOOL JP2Seek(OPJ_OFF_T position, void* data) {
  auto* b = static_cast<JP2Bytes*>(data);
  if (position < 0) return OPJ_FALSE;
  b->at = size_t(position);
  // Unlike TIFFSeekBuffer, the gap is filled with zeros at once and not at the next write.
  if (b->at > b->out->size()) b->out->resize(b->at);
  return OPJ_TRUE;
}

// Messages are dropped; a failure still shows in the result of the encoder call.
void JP2Quiet(const char*, void*) {}

// The 32-bit big-endian number at at.
uint32_t Get32BE(const std::vector<uint8_t>& v, size_t at) {
  // Does not check the range: at + 4 must not exceed the vector's size.
  return uint32_t(v[at]) << 24 | uint32_t(v[at + 1]) << 16 | uint32_t(v[at + 2]) << 8 | v[at + 3];
}

// Adds the display resolution to a JP2 file openjpeg wrote (it writes none):
// a resolution box ('res ') holding a default display resolution box
// ('resd') at the end of the header box ('jp2h'), whose length grows by it.
// The resolution is in points a metre, N / D x 10^E with 16-bit N and D:
// dpi / 0.0254 = dpi x 50 / 127 x 10^2. False when the file has no header
// box in the usual place.
bool AddJP2Resolution(std::vector<uint8_t>* file, double dpi) {
  size_t at = 0;
  while (at + 8 <= file->size()) {
    // A box starts with its length, which counts these 8 bytes, and its four-character type.
    const uint32_t length = Get32BE(*file, at), type = Get32BE(*file, at + 4);
    if (length < 8 || at + length > file->size()) return false;   // no box of 64-bit or open length here
    if (type != FourCC("jp2h")) {
      // Steps to the next box: after boxes of 12 and 20 bytes the next is looked for at 32. The
      // length is at least 8 here, so the walk always moves on.
      at += length;
      continue;
    }
    // 72 dpi gives 3600, and 3600 / 127 x 10^2 is 2834.6 points a metre. For 2400 dpi the 120000
    // is too large for 16 bits, so it becomes 12000 with exponent 3.
    double n = dpi * 50;
    int8_t exponent = 2;
    while (n > 65535 && exponent < 10) n /= 10, exponent++;
    const uint32_t numerator = uint32_t(n + 0.5);
    // Refuses a resolution so small that it rounds to 0, or one still too large when the exponent
    // has reached its limit of 10.
    if (numerator < 1 || numerator > 65535) return false;
    std::vector<uint8_t> box;
    // The outer box is its own 8-byte header plus the inner box. The inner 18 are a header of 8,
    // two fractions of 4 and two exponents of 1.
    Put32BE(box, 8 + 18);
    Put32BE(box, FourCC("res "));
    Put32BE(box, 18);
    Put32BE(box, FourCC("resd"));
    for (int i = 0; i < 2; ++i) {   // vertical, then horizontal
      Put16BE(box, numerator);
      Put16BE(box, 127);
    }
    // The exponents follow both fractions; they do not alternate with them.
    box.push_back(uint8_t(exponent));
    box.push_back(uint8_t(exponent));
    const uint32_t grown = length + uint32_t(box.size());
    (*file)[at] = uint8_t(grown >> 24);
    (*file)[at + 1] = uint8_t(grown >> 16);
    (*file)[at + 2] = uint8_t(grown >> 8);
    (*file)[at + 3] = uint8_t(grown);
    // Inserted just past the header box's old end, which the enlarged length now covers. Later
    // boxes move by 26 bytes but keep their own lengths, and the length field rewritten above lies
    // before the insertion and stays put.
    file->insert(file->begin() + std::ptrdiff_t(at + length), box.begin(), box.end());
    return true;
  }
  return false;
}

// Lossless, with the display resolution of the image.
bool EncodeJPEG2000(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  if (!Jp2()) return false;
  opj_cparameters_t p;
  // Fills the whole struct, so it must come before the settings below.
  Jp2()->set_default_encoder_parameters(&p);
  p.tcp_numlayers = 1;
  p.tcp_rates[0] = 0;  // lossless
  p.cp_disto_alloc = 1;
  // As many wavelet levels as the smaller side allows, at most the usual 6.
  int levels = 6;
  while (levels > 1 && ((rgb.width >> (levels - 1)) < 1 || (rgb.height >> (levels - 1)) < 1)) levels--;
  // For 20 by 300 pixels this is 5, as 20 >> 5 is 0 but 20 >> 4 is 1. An image one pixel wide or
  // high gets 1, which means no wavelet split.
  p.numresolution = levels;
  opj_image_cmptparm_t planes[3];
  // Zero stands for an origin at (0, 0) and unsigned samples, which are not set again below.
  std::memset(planes, 0, sizeof planes);
  for (opj_image_cmptparm_t& c : planes) {
    // No subsampling: each plane has a sample for every pixel.
    c.dx = c.dy = 1;
    c.w = OPJ_UINT32(rgb.width);
    c.h = OPJ_UINT32(rgb.height);
    c.prec = 8;
  }
  opj_image_t* image = Jp2()->image_create(3, planes, OPJ_CLRSPC_SRGB);
  if (!image) return false;
  // The planes' sizes do not set the extent of the image itself, so its right and bottom edges are
  // given here.
  image->x1 = OPJ_UINT32(rgb.width);
  image->y1 = OPJ_UINT32(rgb.height);
  const size_t n = size_t(rgb.width) * size_t(rgb.height);
  // openjpeg wants one array of integers for each colour, so the interleaved bytes are spread over
  // the three planes.
  for (int c = 0; c < 3; ++c)
    for (size_t i = 0; i < n; ++i) image->comps[c].data[i] = rgb.bytes[i * 3 + size_t(c)];
  opj_codec_t* codec = Jp2()->create_compress(OPJ_CODEC_JP2);
  // OPJ_FALSE makes it an output stream.
  opj_stream_t* stream = Jp2()->stream_default_create(OPJ_FALSE);
  out->clear();
  // Declared outside the block that uses it, so that it outlives the stream holding its address.
  JP2Bytes bytes{out};
  bool ok = codec && stream;
  if (ok) {
    Jp2()->set_info_handler(codec, JP2Quiet, nullptr);
    Jp2()->set_warning_handler(codec, JP2Quiet, nullptr);
    Jp2()->set_error_handler(codec, JP2Quiet, nullptr);
    Jp2()->stream_set_write_function(stream, JP2Write);
    Jp2()->stream_set_skip_function(stream, JP2Skip);
    Jp2()->stream_set_seek_function(stream, JP2Seek);
    // The null is the function that would free the user data; bytes is a local, so the stream must
    // not free it.
    Jp2()->stream_set_user_data(stream, &bytes, nullptr);
    // The calls depend on one another in this order, and the first failure skips the rest.
    ok = Jp2()->setup_encoder(codec, &p, image) && Jp2()->start_compress(codec, image, stream) &&
         Jp2()->encode(codec, stream) && Jp2()->end_compress(codec, stream);
  }
  // Reached on success and on failure alike, including when only one of the two could be created.
  if (stream) Jp2()->stream_destroy(stream);
  if (codec) Jp2()->destroy_codec(codec);
  Jp2()->image_destroy(image);
  // Works on the finished file. If the resolution cannot be added, the whole export fails and out
  // is emptied.
  if (ok) ok = AddJP2Resolution(out, dpi);
  if (!ok) out->clear();
  return ok && !out->empty();
}

// ---- QuickTime image: an image description atom, then the raw pixels ----

bool EncodeQuickTimeImage(const RGBRows& rgb, double dpi, std::vector<uint8_t>* out) {
  // The description holds width and height in 16 bits each.
  if (rgb.width > 32767 || rgb.height > 32767) return false;
  const uint64_t data = uint64_t(rgb.width) * uint64_t(rgb.height) * 3;
  // The data atom's 32-bit length covers the pixels and its own 8-byte header.
  if (data + 8 > UINT32_MAX) return false;
  out->clear();
  // The atom is an 8-byte header and the 86-byte description, so the data atom begins at byte 94
  // and the pixels at 102. Adding or removing a field means changing the 86 here and below, and
  // the skips in DecodeQuickTimeImage.
  Put32BE(*out, 8 + 86);
  for (char c : std::string("idsc")) out->push_back(uint8_t(c));
  Put32BE(*out, 86);   // the description's size
  for (char c : std::string("raw ")) out->push_back(uint8_t(c));
  Put32BE(*out, 0);    // reserved
  Put16BE(*out, 0);
  Put16BE(*out, 0);    // data reference index
  Put16BE(*out, 0);    // version, revision
  Put16BE(*out, 0);
  Put32BE(*out, 0);    // vendor
  Put32BE(*out, 0);    // temporal, spatial quality
  Put32BE(*out, 0x3FF);
  Put16BE(*out, uint32_t(rgb.width));
  Put16BE(*out, uint32_t(rgb.height));
  Put32BE(*out, Fixed16(dpi));
  Put32BE(*out, Fixed16(dpi));
  Put32BE(*out, uint32_t(data));
  Put16BE(*out, 1);    // frames
  for (int i = 0; i < 32; ++i) out->push_back(0);   // no compressor name
  Put16BE(*out, 24);   // depth
  Put16BE(*out, 0xFFFF);   // no colour table
  Put32BE(*out, uint32_t(data + 8));
  for (char c : std::string("idat")) out->push_back(uint8_t(c));
  // The rows go out just as they are held, with no padding between them; the decoder counts on
  // width * 3 bytes a row.
  out->insert(out->end(), rgb.bytes.begin(), rgb.bytes.end());
  return true;
}

// ---- Reading back what the writers above make, where no loader does ----

// The bytes of the file, at most most of them; false when it cannot be read
// or is longer.
bool ReadFileBytes(const std::string& path, size_t most, std::vector<uint8_t>* out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out->clear();
  char block[65536];
  // The last, partial block makes read fail but still leaves a count, so it must be let in: 70000
  // bytes arrive as 65536 and then 4464.
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    // Checked before appending, so the vector never holds more than the limit.
    if (out->size() + size_t(in.gcount()) > most) return false;
    out->insert(out->end(), block, block + in.gcount());
  }
  // Reaching the end of the file also stops the loop and is no error; only a real read failure
  // answers false.
  return !in.bad();
}

// A resolution stored as 16.16 fixed, or 72 when it is none.
double FixedDpi(uint32_t fixed) {
  const double dpi = fixed / 65536.0;
  // 0x00480000 gives 72; zero and anything outside 1 to 100000 fall back to 72.
  return dpi >= 1 && dpi <= 100000 ? dpi : 72.0;
}

// A QuickTime image of uncompressed 24-bit pixels, as EncodeQuickTimeImage
// writes it: the image description atom, then the data atom. Null with
// *error set for anything else.
cairo_surface_t* DecodeQuickTimeImage(const std::vector<uint8_t>& file, double* hDpi, double* vDpi,
                                      int16_t* error) {
  *error = kImageDamagedErr;
  // The fields are read in file order without separate checks. One Overrun test after the last of
  // them covers a file that ends early.
  be::Reader in(file.data(), file.size());
  const uint32_t atomSize = in.U32();
  in.Skip(4);   // "idsc"
  const uint32_t descSize = in.U32();
  const uint32_t codec = in.U32();
  in.Skip(6 + 2 + 2 + 2 + 4 + 4 + 4);   // reserved, data reference, version, revision, vendor, qualities
  const int width = in.U16(), height = in.U16();
  const uint32_t hRes = in.U32(), vRes = in.U32();
  in.Skip(4 + 2 + 32);   // data size, frames, compressor name
  const uint16_t depth = in.U16();
  if (in.Overrun() || codec != FourCC("raw ") || depth != 24 || descSize < 86 || descSize + 8 != atomSize ||
      width < 1 || height < 1) {
    // A complete description naming another codec is an image this code has no reader for, not a
    // damaged one; a truncated file stays damaged.
    if (!in.Overrun() && codec != FourCC("raw ")) *error = kImageNoReaderErr;
    return nullptr;
  }
  // Widened before multiplying, and tested before any memory is taken for the image.
  if (int64_t(width) * height > kMaxDecodedPixels) {
    *error = kImageNoMemoryErr;
    return nullptr;
  }
  // Goes by the length in the file and not by 94, so a description longer than 86 bytes is stepped
  // over.
  in.Seek(atomSize);
  const uint32_t dataAtom = in.U32();
  const uint32_t dataKind = in.U32();
  const size_t rowBytes = size_t(width) * 3;
  const size_t need = rowBytes * size_t(height);
  const uint8_t* pixels = in.Bytes(need);
  // The data atom may be longer than the pixels need, but not shorter.
  if (in.Overrun() || dataKind != FourCC("idat") || dataAtom < need + 8) return nullptr;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  // Cairo reports failure through an error surface instead of null, so the status is tested and
  // the surface is still released.
  if (cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(out);
    *error = kImageNoMemoryErr;
    return nullptr;
  }
  uint8_t* dst = cairo_image_surface_get_data(out);
  const int stride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = pixels + size_t(y) * rowBytes;
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(stride));
    for (int x = 0; x < width; ++x, p += 3) d[x] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
  // Tells cairo that its pixels were changed behind its back.
  cairo_surface_mark_dirty(out);
  if (hDpi) *hDpi = FixedDpi(hRes);
  if (vDpi) *vDpi = FixedDpi(vRes);
  *error = 0;
  return out;
}

// The resolution a BMP file's information header gives (pixels a metre);
// false when the file gives none.
bool BMPResolution(const std::vector<uint8_t>& head, double* hDpi, double* vDpi) {
  // The last field read, the vertical resolution, occupies bytes 42 to 45.
  if (head.size() < 46 || head[0] != 'B' || head[1] != 'M') return false;
  auto le32 = [&](size_t at) {
    return uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 | uint32_t(head[at + 3]) << 24;
  };
  if (le32(14) < 40) return false;   // an old core header holds no resolution
  // 2835 pixels a metre comes back as 72.009 dots an inch.
  const double h = le32(38) * 0.0254, v = le32(42) * 0.0254;
  // Both directions must be usable. A header with zeros, meaning no resolution given, fails here
  // and leaves the caller's values as they were.
  if (h < 1 || h > 100000 || v < 1 || v > 100000) return false;
  *hDpi = h;
  *vDpi = v;
  return true;
}

// Whether a file that begins as a BMP has an information header the BMP
// loader can be given: a known header size, within the file, a size of
// image within the largest read, a known depth and a colour table within
// the file. A damaged one would have the loader
// take memory by what its header claims.
bool PlausibleBMP(const std::vector<uint8_t>& head, int64_t fileSize) {
  // Enough for the width and height of the larger headers, which end at byte 26.
  if (head.size() < 26) return false;
  auto le32 = [&](size_t at) {
    return uint32_t(head[at]) | uint32_t(head[at + 1]) << 8 | uint32_t(head[at + 2]) << 16 | uint32_t(head[at + 3]) << 24;
  };
  const uint32_t headerSize = le32(14);
  if (headerSize != 12 && headerSize != 16 && headerSize != 40 && headerSize != 52 && headerSize != 56 &&
      headerSize != 64 && headerSize != 108 && headerSize != 124)
    return false;
  // The information header follows a 14-byte file header; the number at 10 is where the pixels
  // start.
  if (14 + int64_t(headerSize) > fileSize || int64_t(le32(10)) > fileSize) return false;
  int64_t width = 0, height = 0;
  // The 12-byte header has 16-bit unsigned sides; the others have 32-bit signed ones.
  if (headerSize == 12) {
    width = uint16_t(head[18] | head[19] << 8);
    height = uint16_t(head[20] | head[21] << 8);
  } else {
    width = int32_t(le32(18));
    height = int32_t(le32(22));
  }
  // A negative height marks rows stored top first. In 64 bits even the lowest 32-bit value can be
  // negated.
  if (height < 0) height = -height;
  // The limits on each side are tested first, and a negative width is refused with them.
  if (width < 1 || height < 1 || width > 32767 || height > 32767 || width * height > kMaxDecodedPixels) return false;
  // The 12 and 16 byte headers have no count of colours to check.
  if (headerSize < 40) return true;
  // The colour table the header claims must lie within the file too.
  if (head.size() < 50) return false;
  const uint16_t depth = uint16_t(head[28] | head[29] << 8);
  const int64_t colours = le32(46);
  // With 256 colours and a 40-byte header, the file must have at least 14 + 40 + 1024 = 1078
  // bytes. A count of zero passes.
  return (depth == 1 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32) && colours <= 256 &&
         14 + int64_t(headerSize) + 4 * colours <= fileSize;
}

// The image-reading library's calls, the library opened at the first image
// read: starting the program does not load it.
struct PixbufCalls {
  // Filled by position in Pixbuf(). Several of the getters have the same type, so a changed order
  // in one list alone would compile and, for example, swap width and height.
  decltype(&gdk_pixbuf_get_file_info) get_file_info;
  decltype(&gdk_pixbuf_new_from_file) new_from_file;
  decltype(&gdk_pixbuf_error_quark) error_quark;
  decltype(&gdk_pixbuf_get_width) get_width;
  decltype(&gdk_pixbuf_get_height) get_height;
  decltype(&gdk_pixbuf_get_colorspace) get_colorspace;
  decltype(&gdk_pixbuf_get_bits_per_sample) get_bits_per_sample;
  decltype(&gdk_pixbuf_get_n_channels) get_n_channels;
  decltype(&gdk_pixbuf_get_rowstride) get_rowstride;
  decltype(&gdk_pixbuf_get_has_alpha) get_has_alpha;
  decltype(&gdk_pixbuf_read_pixels) read_pixels;
  decltype(&gdk_pixbuf_get_option) get_option;
};

// Every call, or null when the library or one of its calls is missing.
const PixbufCalls* Pixbuf() {
  static bool all = true;
  static const PixbufCalls calls = {
      lazylib::Get<decltype(gdk_pixbuf_get_file_info)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_file_info", &all),
      lazylib::Get<decltype(gdk_pixbuf_new_from_file)>(QP_PIXBUF_SONAME, "gdk_pixbuf_new_from_file", &all),
      lazylib::Get<decltype(gdk_pixbuf_error_quark)>(QP_PIXBUF_SONAME, "gdk_pixbuf_error_quark", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_width)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_width", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_height)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_height", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_colorspace)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_colorspace", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_bits_per_sample)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_bits_per_sample", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_n_channels)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_n_channels", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_rowstride)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_rowstride", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_has_alpha)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_has_alpha", &all),
      lazylib::Get<decltype(gdk_pixbuf_read_pixels)>(QP_PIXBUF_SONAME, "gdk_pixbuf_read_pixels", &all),
      lazylib::Get<decltype(gdk_pixbuf_get_option)>(QP_PIXBUF_SONAME, "gdk_pixbuf_get_option", &all),
  };
  return all ? &calls : nullptr;
}

double DpiOption(GdkPixbuf* image, const char* key) {
  const gchar* text = Pixbuf()->get_option(image, key);
  // atof gives 0 for text that is no number, which then falls back to 72 like a missing option.
  // The text belongs to the image and is not freed.
  const double dpi = text ? std::atof(text) : 0;
  return dpi >= 1 && dpi <= 100000 ? dpi : 72.0;
}

}  // namespace

// Checks the file in stages: plain file, first bytes, claimed size, and only then the full
// decoding. The caller owns the surface it gets; on failure the answer is null, with the reason in
// *error when error is given. hDpi and vDpi may be null and are set only on success.
cairo_surface_t* DecodeImageFile(const std::string& path, double* hDpi, double* vDpi, int16_t* error) {
  int16_t unused = 0;
  // Lets the rest write to *error without testing for null each time.
  if (!error) error = &unused;
  *error = 0;
  // Only a plain file is read: a FIFO or a device would block or never end.
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    *error = kImageDamagedErr;
    return nullptr;
  }
  std::vector<uint8_t> head;
  {
    std::ifstream in(path, std::ios::binary);
    char bytes[64] = {};
    in.read(bytes, sizeof bytes);
    // Keeps only what was really read: a shorter file gives a shorter head, and the tests below
    // look at its size before its bytes.
    head.assign(bytes, bytes + in.gcount());
  }
  // The mark EncodeQuickTimeImage leaves after its first length. Such files are decoded here and
  // never reach the loader.
  if (head.size() >= 8 && std::memcmp(head.data() + 4, "idsc", 4) == 0) {
    std::vector<uint8_t> file;
    // The limit leaves room for the largest pixel data accepted and 4096 bytes of atoms around it.
    if (!ReadFileBytes(path, size_t(kMaxDecodedPixels) * 3 + 4096, &file)) {
      *error = kImageNoMemoryErr;
      return nullptr;
    }
    return DecodeQuickTimeImage(file, hDpi, vDpi, error);
  }
  if (head.size() >= 2 && head[0] == 'B' && head[1] == 'M' && !PlausibleBMP(head, int64_t(st.st_size))) {
    *error = kImageDamagedErr;
    return nullptr;
  }
  int width = 0, height = 0;
  // Learns the type and size without decoding the pixels, so that too large an image is refused
  // before memory is spent on it.
  if (!Pixbuf() || !Pixbuf()->get_file_info(path.c_str(), &width, &height)) {
    *error = kImageNoReaderErr;
    return nullptr;
  }
  if (width < 1 || height < 1 || width > 32767 || height > 32767 || int64_t(width) * height > kMaxDecodedPixels) {
    *error = kImageNoMemoryErr;
    return nullptr;
  }
  GError* failure = nullptr;
  GdkPixbuf* image = Pixbuf()->new_from_file(path.c_str(), &failure);
  if (!image) {
    // An error code has a meaning only within its domain, so the domain is compared before the
    // code.
    const GQuark domain = Pixbuf()->error_quark();
    *error = failure && failure->domain == domain && failure->code == GDK_PIXBUF_ERROR_INSUFFICIENT_MEMORY
                 ? kImageNoMemoryErr
             : failure && failure->domain == domain && failure->code == GDK_PIXBUF_ERROR_UNKNOWN_TYPE
                 ? kImageNoReaderErr
                 : kImageDamagedErr;
    if (failure) g_error_free(failure);
    return nullptr;
  }
  if (failure) g_error_free(failure);
  // The loaded image's own size replaces the one announced earlier, and is checked again below.
  width = Pixbuf()->get_width(image);
  height = Pixbuf()->get_height(image);
  cairo_surface_t* out = nullptr;
  if (Pixbuf()->get_colorspace(image) == GDK_COLORSPACE_RGB && Pixbuf()->get_bits_per_sample(image) == 8 &&
      width >= 1 && height >= 1 && width <= 32767 && height <= 32767)
    out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  if (!out || cairo_surface_status(out) != CAIRO_STATUS_SUCCESS) {
    if (out) cairo_surface_destroy(out);
    g_object_unref(image);
    *error = kImageNoMemoryErr;
    return nullptr;
  }
  // Each pixel over white by its alpha.
  const int channels = Pixbuf()->get_n_channels(image), stride = Pixbuf()->get_rowstride(image);
  // Alpha is used only when it is the fourth channel of four.
  const bool alpha = Pixbuf()->get_has_alpha(image) && channels == 4;
  const uint8_t* src = Pixbuf()->read_pixels(image);
  uint8_t* dst = cairo_image_surface_get_data(out);
  const int dstStride = cairo_image_surface_get_stride(out);
  for (int y = 0; y < height; ++y) {
    const uint8_t* p = src + size_t(y) * size_t(stride);
    uint32_t* d = reinterpret_cast<uint32_t*>(dst + size_t(y) * size_t(dstStride));
    for (int x = 0; x < width; ++x, p += channels) {
      // With fewer than three channels, the first is a grey that serves for all three colours.
      uint32_t r = p[0], g = channels >= 3 ? p[1] : p[0], b = channels >= 3 ? p[2] : p[0];
      if (alpha) {
        const uint32_t a = p[3];
        // The 127 rounds to the nearest value: 200 at alpha 128 over white is (25600 + 32385 +
        // 127) / 255 = 227. Alpha 255 keeps the colour and alpha 0 gives white.
        r = (r * a + 255 * (255 - a) + 127) / 255;
        g = (g * a + 255 * (255 - a) + 127) / 255;
        b = (b * a + 255 * (255 - a) + 127) / 255;
      }
      d[x] = 0xFF000000u | r << 16 | g << 8 | b;
    }
  }
  cairo_surface_mark_dirty(out);
  double h = DpiOption(image, "x-dpi"), v = DpiOption(image, "y-dpi");
  // Overwrites h and v only for a BMP with a usable resolution; otherwise the loader's values, or
  // 72, remain.
  BMPResolution(head, &h, &v);   // the BMP loader gives none
  if (hDpi) *hDpi = h;
  if (vDpi) *vDpi = v;
  // After the options are read, since they are looked up in the image.
  g_object_unref(image);
  return out;
}

// Must list the same types as EncodeImage handles: those in its switch, and PICT, which it treats
// before the switch.
bool CanEncodeImage(OSType type) {
  switch (type) {
    case kImagePNG: case kImageTIFF: case kImageJPEG: case kImageBMP: case kImagePhotoshop:
    case kImageQuickTime: case kImagePICT: case kImageJPEG2000: return true;
    default: return false;
  }
}

bool EncodePicture(cairo_surface_t* image, std::vector<uint8_t>* out) {
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const int w = cairo_image_surface_get_width(image), h = cairo_image_surface_get_height(image);
  // The frame's coordinates are 16-bit, so 32767 is the largest side.
  if (w < 1 || h < 1 || w > 32767 || h > 32767) return false;
  // The pixels through a port of their own, one unit a pixel, copied into
  // a picture being recorded on a world of the same size.
  cairo_surface_flush(image);
  // This surface uses the image's own memory without copying it, so the image has to outlive its
  // use. Naming it RGB24 makes cairo ignore the top byte of each pixel.
  cairo_surface_t* pixels = cairo_image_surface_create_for_data(
      cairo_image_surface_get_data(image), CAIRO_FORMAT_RGB24, w, h, cairo_image_surface_get_stride(image));
  Port source = NewPortForSurface(pixels, w, h);
  cairo_surface_destroy(pixels);
  Port world = nullptr;
  // The order is top, left, bottom, right, so the height comes before the width.
  const Rect frame{0, 0, int16_t(h), int16_t(w)};
  if (!source || NewGWorld(&world, 32, frame) != 0) {
    if (source) DisposePort(source);
    return false;
  }
  // The caller's current port is put back below whether or not a picture could be opened.
  Port keep = GetPort();
  // The world must be current before the picture is opened, and it is also the destination of
  // CopyBits, so the pixels go into the recording.
  SetPort(world);
  PicHandle pic = OpenPicture(frame);
  if (pic) {
    CopyBits(source, world, frame, frame, srcCopy);
    ClosePicture();
  }
  SetPort(keep);
  DisposePort(world);
  DisposePort(source);
  if (!pic) return false;
  const int32_t size = mem::GetSize(pic);
  bool ok = size > 10;
  // The bytes are copied out before KillPicture disposes of the picture they belong to.
  if (ok) out->assign(reinterpret_cast<const uint8_t*>(*pic), reinterpret_cast<const uint8_t*>(*pic) + size);
  KillPicture(pic);
  return ok;
}

// Empties out first, then sends the image to the writer for its type. Except for PICT, the writers
// share one RGB copy of the pixels.
bool EncodeImage(cairo_surface_t* image, OSType type, double dpi, std::vector<uint8_t>* out) {
  if (!out || dpi <= 0) return false;
  out->clear();
  // Handled before ReadRGB because it is recorded from the surface itself; dpi is not used for it.
  if (type == kImagePICT) {
    std::vector<uint8_t> picture;
    if (!EncodePicture(image, &picture)) return false;
    // A PICT file has 512 bytes before the picture; they are left zero here.
    out->assign(512, 0);
    out->insert(out->end(), picture.begin(), picture.end());
    return true;
  }
  RGBRows rgb;
  // An unknown type is refused before the pixels are copied.
  if (!CanEncodeImage(type) || !ReadRGB(image, &rgb)) return false;
  switch (type) {
    case kImagePNG: return EncodePNG(rgb, dpi, out);
    case kImageTIFF: return EncodeTIFF(rgb, dpi, out);
    case kImageJPEG: return EncodeJPEG(rgb, dpi, out);
    case kImageBMP: return EncodeBMP(rgb, dpi, out);
    case kImagePhotoshop: return EncodePhotoshop(rgb, dpi, out);
    case kImageQuickTime: return EncodeQuickTimeImage(rgb, dpi, out);
    case kImageJPEG2000: return EncodeJPEG2000(rgb, dpi, out);
    default: return false;
  }
}

}  // namespace gfx
