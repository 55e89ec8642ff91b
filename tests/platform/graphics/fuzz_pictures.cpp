// Fuzz target: picture data of arbitrary bytes drawn into an offscreen
// world; a damaged picture must be refused, never read outside its data.
#include <cstdint>

#include "platform/graphics/gworld.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/memory.h"

using namespace gfx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  static Port port = [] {
    Port p{};
    NewGWorld(&p, 32, Rect{0, 0, 64, 64});
    return p;
  }();
  SetPort(port);
  Handle pic = mem::HandleFromBytes(data, int32_t(size));
  if (!pic) return 0;
  GetPictureFrame(pic);
  DrawPicture(pic, Rect{0, 0, 64, 64});
  mem::DisposeHandle(pic);
  return 0;
}
