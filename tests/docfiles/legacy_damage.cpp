// Every converter of the legacy stored forms on the same bytes (see
// legacy_damage.h).
#include "tests/docfiles/legacy_damage.h"

#include <cstring>
#include <vector>

#include "docfiles/keyed_list_swap.h"
#include "docfiles/naturalization.h"
#include "docfiles/section_swap.h"
#include "docfiles/struct_swap.h"

namespace {

// Each run gets its own copy: a converter may change what it was given.
struct Copy {
  // The destructor disposes of this when it is not null, so a copy lives only as long as the block
  // or loop turn that made it.
  Handle h;
  Copy(const uint8_t* data, size_t size) : h(mem::HandleFromBytes(data, int32_t(size))) {}
  ~Copy() {
    if (h) mem::DisposeHandle(h);
  }
  uint8_t* bytes() const { return reinterpret_cast<uint8_t*>(*h); }
  int32_t size() const { return mem::GetSize(h); }
};

}  // namespace

void ConvertEveryWay(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return;
  // The first two bytes read as a big-endian count, or 0 for shorter input: 0x01 0x02 gives 258.
  // Passed as p3, it lets the input itself choose a count beside the fixed 0 and 1.
  const intptr_t count = size >= 2 ? intptr_t(data[0] << 8 | data[1]) : 0;
  for (int16_t kind = 0; kind <= 33; kind++)
    for (intptr_t p3 : {intptr_t(0), intptr_t(1), count}) {
      Copy c(data, size);
      if (!c.h) return;
      // Kind 10 gets the address of this array in p2, where the other kinds get the last input
      // byte as a number. It is 128 bytes long whatever the input, zero-filled behind short data,
      // and made anew on each turn.
      uint8_t element[128] = {};
      if (size) std::memcpy(element, data, size < sizeof element ? size : sizeof element);
      const intptr_t p2 = kind == 10 ? intptr_t(element) : (size ? data[size - 1] : 0);
      SwapIt(kind, SwapHandleArg(c.h), p2, p3, size ? int16_t(data[0] % 80) : 35);
      // Starts from the original bytes again, because SwapIt may have rewritten the first copy.
      // The third argument stays within 0 to 39: a first byte of 85 gives 5.
      Copy n(data, size);
      NaturalizeFileSection(kind, n.h, int16_t(p3 && size ? data[0] % 40 : 0), kToNative);
    }
  for (int16_t code = -1; code >= -173; code--) {
    Copy c(data, size);
    SwapData(c.bytes(), c.size(), code, 35);
  }
  for (int16_t code = 1002; code <= 1017; code++) {
    Copy c(data, size);
    SwapData(c.bytes(), c.size(), code, 35);
  }
  for (int16_t owner : {1, 2, 68, 101, 110, 213, 285, 322})
    for (int16_t level = 1; level <= 3; level++) {
      Copy c(data, size);
      SwapFormatTypes(c.bytes(), c.size(), 1, owner, level, true, 35);
    }
  for (OSType type : {FourCC("LFNT"), FourCC("DESC"), FourCC("CHRN"), FourCC("CHDA")}) {
    Copy c(data, size);
    SwapLibraryType(c.h, type);
    Copy n(data, size);
    NaturalizeLibraryType(type, n.h, kToNative);
  }
  for (int16_t part = 0; part <= 6; part++) {
    Copy c(data, size);
    SwapTemplatePart(part, c.bytes(), c.size());
  }
  Copy list(data, size);
  SwapListInOut(list.h, 0, 1, SwapFormatTypes, true, 35);
}
