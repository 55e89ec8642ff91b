// Fuzz target: an image file of arbitrary bytes read through the platform's
// image reader (every loader it has, and its own QuickTime image reader).
#include <cairo.h>

#include <cstdint>
#include <string>

#include "platform/graphics/image_files.h"
#include "tests/support/fuzz_scratch.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  const std::string path = fuzzscratch::Write(data, size, ".img");
  if (path.empty()) return 0;
  double h = 0, v = 0;
  int16_t error = 0;
  if (cairo_surface_t* image = gfx::DecodeImageFile(path, &h, &v, &error)) cairo_surface_destroy(image);
  return 0;
}
