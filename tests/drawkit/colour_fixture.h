// The set-up the colour and pattern tests share: the application's
// resources open, the default colours loaded, a port with a Quartz context
// current, and a notebook colour source that the test fills in. Tear-down
// frees the notebook's colour data and puts every drawing global back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "drawkit/patterns.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "tests/support/loaded_patterns.h"

namespace drawfix {

// The notebook colour data the tests hand the setters.
inline NotebookColors gColors;
inline bool TestColors(NotebookColors* out) {
  *out = gColors;
  return true;
}

// Hands the setters a notebook whose colour list is `list`.
inline void InstallColorList(const std::vector<AColor>& list) {
  gColors.colorList = mem::NewClearHandle(int32_t(2 + 16 * list.size()));
  AColorList* l = reinterpret_cast<AColorList*>(*gColors.colorList);
  l->count = int16_t(list.size());
  std::memcpy(l->colors, list.data(), 16 * list.size());
  static const NotebookColorsAccess access = {TestColors, nullptr};
  SetNotebookColorsAccess(&access);
}

struct ColourTest : ::testing::Test {
  ResFileRef app = 0;
  testpatterns::LoadedPatterns patterns;
  gfx::Port port = nullptr;
  gfx::CGContextRef ctx = nullptr;

  // A port of side `size` pixels.
  explicit ColourTest(int16_t size = 40) : side(size) {}

  void SetUp() override {
    app = res::OpenApplicationResources();
    ASSERT_NE(app, 0);
    patterns.Load();
    InitTheColors();
    port = gfx::NewPort(side, side);
    gfx::SetPort(port);
    ASSERT_EQ(gfx::QDBeginCGContext(port, &ctx), 0);
  }
  void TearDown() override {
    gfx::QDEndCGContext(port, &ctx);
    gfx::DisposePort(port);
    SetNotebookColorsAccess(nullptr);
    for (Handle h : {gColors.colorList, gColors.colorTable, gColors.extendedValues, gColors.spotRecords})
      if (h) mem::DisposeHandle(h);
    gColors = {};
    PixelDepth = 32;
    ReplaceBlackColor = -1;
    SetDrawingInCMYK(false);
    res::Close(app);
  }

 private:
  int16_t side;
};

}  // namespace drawfix
