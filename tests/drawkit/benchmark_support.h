// What the drawing benchmarks share: C++ allocations counted (one benchmark
// program includes this once), and a notebook colour list handed to the
// colour setters.
#pragma once

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>

#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quartz.h"
#include "platform/resources/resources.h"

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
inline std::atomic<long> gAllocations{0};
void* operator new(size_t n) {
  ++gAllocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace benchfix {

inline NotebookColors gColors;
inline bool TestColors(NotebookColors* out) {
  *out = gColors;
  return true;
}

// A notebook of count colours, the first ones as given, the rest black.
inline void InstallColors(int16_t count, const AColor* first = nullptr, int16_t given = 0) {
  gColors.colorList = mem::NewClearHandle(2 + 16 * count);
  AColorList* l = reinterpret_cast<AColorList*>(*gColors.colorList);
  l->count = count;
  if (first) std::memcpy(l->colors, first, 16 * size_t(given));
  static const NotebookColorsAccess access = {TestColors, nullptr};
  SetNotebookColorsAccess(&access);
  gColors.colorTable = ColorListToColorTable(gColors.colorList);
}

// The resources, patterns and colours started, the notebook's colours
// installed, and a port of the given size current with a Quartz context.
struct Page {
  gfx::Port port;
  gfx::CGContextRef ctx = nullptr;
  Page(int width, int height, int16_t count, const AColor* first = nullptr, int16_t given = 0) {
    res::OpenApplicationResources();
    InitPatterns();
    InitTheColors();
    InstallColors(count, first, given);
    port = gfx::NewPort(width, height);
    gfx::SetPort(port);
    gfx::QDBeginCGContext(port, &ctx);
  }
};

}  // namespace benchfix
