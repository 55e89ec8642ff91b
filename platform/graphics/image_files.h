// Still-image files read into image surfaces through gdk-pixbuf (PNG, JPEG,
// GIF, TIFF, BMP, Targa, QuickTime image: whatever its loaders read), with
// the resolution the file gives. Still-image files made from an image
// surface: the bytes of a PNG (libpng),
// TIFF (libtiff), JPEG (libjpeg-turbo), BMP, flat Photoshop, QuickTime image
// or PICT file (the picture writer's DirectBitsRect after a 512-byte
// header), or a lossless JPEG 2000 file (openjpeg, its display resolution
// box added), each carrying the resolution it was drawn at.
//
// The surface is an opaque image (RGB24 or ARGB32, alpha ignored); the
// pixels are written as 8-bit RGB. Every writer works in memory: the caller
// puts the bytes into place in one step, so a failed write leaves no file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/drawing_types.h"
#include "platform/memory/fourcc.h"

namespace gfx {

// The Finder types of the formats written here.
constexpr OSType kImagePNG = FourCC("PNGf");
constexpr OSType kImageTIFF = FourCC("TIFF");
constexpr OSType kImageJPEG = FourCC("JPEG");
constexpr OSType kImageBMP = FourCC("BMP ");
constexpr OSType kImagePhotoshop = FourCC("8BPS");
constexpr OSType kImageQuickTime = FourCC("qtif");
constexpr OSType kImagePICT = FourCC("PICT");
constexpr OSType kImageJPEG2000 = FourCC("jp2 ");

// Whether EncodeImage writes files of this type.
bool CanEncodeImage(OSType type);

// The file's bytes for the image at dpi dots an inch; false for a type not
// written here, an image that is not one, or a failed encoder.
bool EncodeImage(cairo_surface_t* image, OSType type, double dpi, std::vector<uint8_t>* out);

// The picture data (no 512-byte file header) of the image as a version 2
// picture of one DirectBitsRect, its frame the image's pixels.
bool EncodePicture(cairo_surface_t* image, std::vector<uint8_t>* out);

// Errors of DecodeImageFile.
enum : int16_t {
  kImageNoMemoryErr = -108,     // too large to hold, or no memory
  kImageNoReaderErr = -8969,    // no reader knows the format
  kImageDamagedErr = -8960,     // damaged or cut short, or unreadable
};
// The largest picture read (pixels).
constexpr int64_t kMaxDecodedPixels = int64_t(100) * 1000 * 1000;

// The image of the file on white, null with *error set when it cannot be
// read; *hDpi and *vDpi its resolution (72 when the file gives none).
cairo_surface_t* DecodeImageFile(const std::string& path, double* hDpi, double* vDpi, int16_t* error);

}  // namespace gfx
