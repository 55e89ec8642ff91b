// Byte-order flippers of counted resource types and small records (see
// resource_flippers.h).
#include "foundation/resource_flippers.h"

#include <cstring>

#include "platform/resources/flippers.h"

namespace {


bool Ours(ResType domain, ResType type, ResType want) {
  return domain == res::kResourceDomain && type == want;
}

// A 16-bit or 32-bit count in native order, whichever form the data is in.
int32_t NativeCount(const void* data, int32_t width, bool currentlyNative) {
  uint8_t b[4];
  std::memcpy(b, data, size_t(width));
  if (!currentlyNative) width == 2 ? SwapBytes16(b) : SwapBytes32(b);
  if (width == 4) {
    int32_t v;
    std::memcpy(&v, b, 4);
    return v;
  }
  int16_t v;
  std::memcpy(&v, b, 2);
  return v;
}

// Swaps `count` 16-bit values in place and answers the last one swapped.
int16_t SwapShorts(void* p, int32_t count) {
  uint8_t* b = static_cast<uint8_t*>(p);
  int16_t last = 0;
  for (int32_t i = 0; i < count; i++) {
    SwapBytes16(b + 2 * i);
    std::memcpy(&last, b + 2 * i, 2);
  }
  return last;
}

// Replaces a 32-bit field by the 16-bit value its first two bytes hold,
// byte-swapped and widened.
void WidenShort(uint8_t* field, bool signExtend) {
  uint8_t b[2] = {field[0], field[1]};
  SwapBytes16(b);
  uint16_t u;
  std::memcpy(&u, b, 2);
  const int32_t v = signExtend ? int32_t(int16_t(u)) : int32_t(u);
  std::memcpy(field, &v, 4);
}

// Applies `swap` to every `stride`-byte record of a handle, at most `limit`.
OSErr SwapBlock(Handle h, int32_t stride, int32_t limit, int16_t (*swap)(void*)) {
  if (!h || !mem::IsHandle(h)) return kParamErr;
  int32_t count = mem::GetSize(h) / stride;
  if (count > limit) count = limit;
  const int8_t state = mem::GetState(h);
  mem::Lock(h);
  for (int32_t i = 0; i < count; i++) swap(*h + i * stride);
  mem::SetState(h, state);
  return kNoErr;
}

}  // namespace

int32_t FlipCLST(ResType domain, ResType type, int16_t, void* data, int32_t size, bool native, void*) {
  if (!Ours(domain, type, FourCC("CLST"))) return res::kFlipperDeclined;
  if (size < 2) return res::kFlipperSizeErr;
  const int32_t n = NativeCount(data, 2, native);
  if (n < 0 || size != 2 * (n + 1)) return res::kFlipperSizeErr;
  SwapShorts(data, n + 1);
  return kNoErr;
}

int32_t FlipCOLL(ResType domain, ResType type, int16_t, void* data, int32_t size, bool native, void*) {
  if (!Ours(domain, type, FourCC("COLL"))) return res::kFlipperDeclined;
  if (size < 2) return res::kFlipperSizeErr;
  const int32_t n = NativeCount(data, 2, native);
  if (n < 0 || size != 2 + 16 * n) return res::kFlipperSizeErr;
  SwapShorts(data, 1 + 8 * n);
  return kNoErr;
}

int32_t FlipSRVC(ResType domain, ResType type, int16_t, void* data, int32_t size, bool native, void*) {
  if (!Ours(domain, type, FourCC("SRVC"))) return res::kFlipperDeclined;
  if (size < 4) return res::kFlipperSizeErr;
  const int32_t n = NativeCount(data, 4, native);
  if (n < 0 || n > (size - 4) / 66 || size != 4 + 66 * n) return res::kFlipperSizeErr;
  uint8_t* b = static_cast<uint8_t*>(data);
  SwapBytes32(b);
  for (int32_t i = 0; i < n; i++) {
    SwapBytes32(b + 4 + 66 * i);
    SwapBytes32(b + 4 + 66 * i + 4);
  }
  return kNoErr;
}

// The list names its count but not its size: entries the data does not hold
// are a size mismatch rather than bytes read past its end.
int32_t FlipPCL(ResType domain, ResType type, int16_t, void* data, int32_t size, bool native, void*) {
  if (!Ours(domain, type, FourCC("PCL#"))) return res::kFlipperDeclined;
  if (size < 4) return res::kFlipperSizeErr;
  uint8_t* b = static_cast<uint8_t*>(data);
  const int32_t n = NativeCount(b + 2, 2, native);
  if (n < 0 || size < 4 + 78 * n) return res::kFlipperSizeErr;
  SwapShorts(b, 2);
  for (int32_t i = 0; i < n; i++) SwapShorts(b + 4 + 78 * i + 64, 7);
  return kNoErr;
}

int32_t FlipCMAP(ResType, ResType, int16_t, void*, int32_t, bool, void*) { return kNoErr; }

int32_t FlipLNDX(ResType domain, ResType type, int16_t, void* data, int32_t size, bool, void*) {
  if (!Ours(domain, type, FourCC("LNDX"))) return res::kFlipperDeclined;
  if (size > 0) SwapShorts(data, size / 2);
  return kNoErr;
}

int32_t FlipHEXA(ResType domain, ResType type, int16_t id, void* data, int32_t size, bool, void*) {
  if (!Ours(domain, type, FourCC("HEXA")) || id != 8001) return res::kFlipperDeclined;
  if (size > 0) SwapShorts(data, (size / 46) * 23);
  return kNoErr;
}

int32_t FlipUnflipped(ResType, ResType, int16_t, void*, int32_t, bool, void*) { return res::kFlipperDeclined; }

int16_t FlipRect(void* rect, bool) { return rect ? SwapShorts(rect, 4) : 0; }
int16_t FlipRsrcHeader(void* head, bool) { return head ? SwapShorts(head, 4) : 0; }
int16_t FlipAColor(void* color, bool) { return color ? SwapShorts(color, 8) : 0; }
int16_t SwapCMColor(void* color) { return color ? SwapShorts(color, 4) : 0; }

int16_t SwapExtendedPantoneColor(void* color) {
  return color ? SwapShorts(static_cast<uint8_t*>(color) + 64, 9) : 0;
}

OSErr SwapExtendedColors(Handle colors) { return SwapBlock(colors, 8, 32, SwapCMColor); }
OSErr SwapPantoneColors(Handle colors) { return SwapBlock(colors, 82, 32, SwapExtendedPantoneColor); }

OSErr SwapEpsPDFList(Handle list) {
  if (!list || !mem::IsHandle(list)) return kParamErr;
  if (mem::GetSize(list) < 16) return kParamErr;
  uint8_t* b = reinterpret_cast<uint8_t*>(*list);
  WidenShort(b, false);
  for (int at = 4; at <= 12; at += 4) WidenShort(b + at, false);
  return kNoErr;
}

int16_t FlipRotTextRec(void* rec, bool) {
  if (rec) SwapBytes16(static_cast<uint8_t*>(rec) + 2);
  return 0;
}

int16_t FlipRotCenter(void* rec, bool) {
  if (!rec) return 0;
  SwapBytes32(rec);
  SwapBytes32(static_cast<uint8_t*>(rec) + 4);
  return 0;
}
