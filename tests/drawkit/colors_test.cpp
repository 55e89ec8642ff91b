// Colour indices into drawing colours: lookup in both modes, the setters in
// QuickDraw and Quartz, spot colours, bounds of indices, colour tables and
// matching, and the default resources.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/color_management.h"
#include "drawkit/color_mode.h"
#include "drawkit/colors.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/port.h"
#include "platform/graphics/surface.h"
#include "platform/resources/resources.h"
#include "tests/drawkit/colour_fixture.h"

namespace {

using drawfix::gColors;
using drawfix::TestColors;
void TestSetTable(Handle table) {
  if (gColors.colorTable) mem::DisposeHandle(gColors.colorTable);
  gColors.colorTable = table;
}

struct Colors : drawfix::ColourTest {
  // A notebook whose list is 'COLL' 1003 with `changes` put in.
  void OpenNotebook(std::vector<std::pair<int, AColor>> changes = {}) {
    Handle coll = res::Get(res::FourCC("COLL"), 1003);
    ASSERT_TRUE(coll);
    int32_t size = mem::GetSize(coll);
    gColors.colorList = mem::NewClearHandle(size);
    // Stored big-endian: swap every word.
    const uint8_t* b = reinterpret_cast<const uint8_t*>(*coll);
    int16_t* w = reinterpret_cast<int16_t*>(*gColors.colorList);
    for (int32_t i = 0; i + 1 < size; i += 2) w[i / 2] = int16_t(b[i] << 8 | b[i + 1]);
    res::Release(coll);
    AColorList* list = reinterpret_cast<AColorList*>(*gColors.colorList);
    for (auto& c : changes) list->colors[c.first] = c.second;
    gColors.extendedValues = mem::NewClearHandle(32 * sizeof(ExtendedColorValue));
    gColors.spotRecords = mem::NewClearHandle(32 * sizeof(ExtendedPantoneColor));
    static const NotebookColorsAccess access = {TestColors, TestSetTable};
    SetNotebookColorsAccess(&access);
    gColors.colorTable = ColorListToColorTable(gColors.colorList);
  }
  ExtendedColorValue& Extended(int index) {
    return reinterpret_cast<ExtendedColorValue*>(*gColors.extendedValues)[index - 90];
  }
  ExtendedPantoneColor& Spot(int index) {
    return reinterpret_cast<ExtendedPantoneColor*>(*gColors.spotRecords)[index - 90];
  }
  std::vector<float> Data(int16_t index) {
    float c[5] = {9, 9, 9, 9, 9};
    uint8_t spot = 0;
    char name[256] = "";
    GetColorData(index, DrawingInCMYK(), c, &spot, name);
    return {c[0], c[1], c[2], c[3], c[4]};
  }
  RGBColor Fore() {
    RGBColor c;
    gfx::GetForeColor(&c);
    return c;
  }
};

bool Same(const RGBColor& a, const RGBColor& b) {
  return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

const AColor kPink = {10000, 0, 5000, 100, 9000, 4000, 200, 0};

TEST_F(Colors, PlainEntryInBothModesAndInTheTable) {
  OpenNotebook({{20, kPink}});
  EXPECT_EQ(Data(20), (std::vector<float>{1.0f, 0.0f, 0.5f, 1.0f, 1.0f}));
  SetDrawingInCMYK(true);
  EXPECT_EQ(Data(20), (std::vector<float>{0.01f, 0.9f, 0.4f, 0.02f, 1.0f}));
  const ColorTable* t = reinterpret_cast<const ColorTable*>(*gColors.colorTable);
  EXPECT_TRUE(Same(t->ctTable[20].rgb, RGBColor{65535, 0, 32767}));
  // The table: 122 colours, then the 8 colours of 'clut' 1005.
  EXPECT_EQ(t->ctSize, 122 + 8 - 1);
  EXPECT_TRUE(Same(t->ctTable[0].rgb, RGBwhite));
  EXPECT_TRUE(Same(t->ctTable[1].rgb, RGBblack));
  EXPECT_TRUE(Same(t->ctTable[124].rgb, RGBColor{65535, 0, 0}));
}

TEST_F(Colors, ReplacedBlackStrokesButDoesNotFill) {
  OpenNotebook();
  ReplaceBlackColor = 5;
  SetForeColor(1, 1, 1, ctx);
  SetBackColor(1, 1, 1, ctx);
  gfx::CGColorInfo stroke, fill;
  ASSERT_TRUE(gfx::CGContextGetStrokeColorInfo(ctx, &stroke));
  ASSERT_TRUE(gfx::CGContextGetFillColorInfo(ctx, &fill));
  EXPECT_FLOAT_EQ(stroke.components[0], 0.6f);   // grey 60% is colour 5
  EXPECT_FLOAT_EQ(fill.components[0], 0.0f);
  SetForeColor(1, 1, 1, nullptr);                // QuickDraw reads the table
  EXPECT_EQ(Fore().red, 39321);
}

TEST_F(Colors, WithoutANotebookTheEightOldColoursServe) {
  SetForeColor(40, 1, 1, ctx);
  EXPECT_TRUE(Same(Fore(), RGBColor{0, 65535, 0}));
  SetForeColor(95, 1, 1, nullptr);
  EXPECT_TRUE(Same(Fore(), RGBwhite));
  SetForeColor(3, 1, 1, nullptr);
  EXPECT_TRUE(Same(Fore(), RGBblack));
  const std::vector<std::pair<int, int>> table = {{0, 30},   {1, 33},   {9, 33},   {10, 205}, {25, 205},
                                                  {26, 69},  {33, 69},  {34, 341}, {49, 341}, {50, 273},
                                                  {65, 273}, {66, 409}, {73, 409}, {74, 137}, {89, 137},
                                                  {90, 30},  {121, 30}};
  for (auto& c : table) EXPECT_EQ(RGBToOldQD(int16_t(c.first)), c.second) << c.first;
}

TEST_F(Colors, SpotColourIsFullTintOfItsOwnDeviceNSpaceAndLeavesNothingBehind) {
  AColor spot = {9000, 2000, 2000, 0, 8000, 8000, 0, kSpotColor};
  OpenNotebook({{100, spot}});
  ExtendedPantoneColor& rec = Spot(100);
  const char* name = "PANTONE 185 C";
  rec.color.name[0] = uint8_t(std::strlen(name));
  std::memcpy(rec.color.name + 1, name, std::strlen(name));
  rec.color.red = 60000, rec.color.green = 6000, rec.color.blue = 13000;
  size_t spaces = gfx::CGColorSpaceLiveCount(), colors = gfx::CGColorLiveCount();
  for (int i = 0; i < 100; ++i) SetBackColor(100, 1, 1, ctx);
  gfx::CGColorInfo fill;
  ASSERT_TRUE(gfx::CGContextGetFillColorInfo(ctx, &fill));
  EXPECT_EQ(fill.model, gfx::kCGColorSpaceModelDeviceN);
  EXPECT_STREQ(fill.colorant, name);
  EXPECT_EQ(fill.count, 2);
  EXPECT_FLOAT_EQ(fill.components[0], 1.0f);
  EXPECT_NEAR(fill.rgba[0], 60000 / 65535.0, 1e-6);   // full tint: the record's RGB
  EXPECT_EQ(gfx::CGColorSpaceLiveCount(), spaces);
  EXPECT_EQ(gfx::CGColorLiveCount(), colors);
  // QuickDraw draws the colour table's RGB equivalent (slot 10 of the values).
  Extended(100) = {{60000, 6000, 13000, 0}};
  TestSetTable(ColorListToColorTable(gColors.colorList));
  SetForeColor(100, 1, 1, nullptr);
  EXPECT_TRUE(Same(Fore(), RGBColor{60000, 6000, 13000}));
}

TEST_F(Colors, IndicesOutsideTheListDrawBlack) {
  OpenNotebook();
  for (int16_t index : {122, 200, 255, -1, -128}) {
    EXPECT_EQ(Data(index), (std::vector<float>{0, 0, 0, 1, 1})) << index;
    gfx::RGBForeColor(RGBwhite);
    SetForeColor(index, 1, 1, nullptr);
    EXPECT_TRUE(Same(Fore(), RGBblack)) << index;
  }
  // A list whose count claims more than its handle holds.
  mem::SetSize(gColors.colorList, 2 + 10 * 16);
  EXPECT_EQ(Data(50), (std::vector<float>{0, 0, 0, 1, 1}));
  EXPECT_EQ(Data(0), (std::vector<float>{1, 1, 1, 1, 1}));
}

TEST_F(Colors, ExactColoursConvertThroughTheProfilesOrKeepTheEntrysWords) {
  AColor rgbExact = {1000, 2000, 3000, 4000, 5000, 6000, 7000, kExtendedRGBColor};
  AColor cmykExact = {8000, 7000, 6000, 500, 600, 700, 800, kExtendedCMYKColor};
  OpenNotebook({{91, rgbExact}, {92, cmykExact}, {20, cmykExact}});
  Extended(91) = {{65535, 0, 0, 0}};
  Extended(92) = {{1000, 2000, 3000, 4000}};
  auto near = [](std::vector<float> got, std::vector<float> want) {
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], 0.05f) << i;
  };
  EXPECT_EQ(Data(91), (std::vector<float>{1, 0, 0, 1, 1}));   // exact RGB in RGB
  near(Data(92), {0.92f, 0.9f, 0.89f, 1, 1});                 // a little ink: near white
  EXPECT_EQ(Data(20), (std::vector<float>{0.8f, 0.7f, 0.6f, 1, 1}));   // marker ignored below 90
  SetDrawingInCMYK(true);
  near(Data(91), {0, 1, 1, 0, 1});                             // red in ink
  EXPECT_EQ(Data(92), (std::vector<float>{1000 / 65535.0f, 2000 / 65535.0f, 3000 / 65535.0f,
                                          4000 / 65535.0f, 1}));   // exact inks kept
  // Without a CMYK profile the conversions fail and the entry's own words hold.
  cms::CloseProfile(gsDefaultCMYKProfile);
  gsDefaultCMYKProfile = cms::ProfileRef{};
  cms::SetDefaultCMYKProfilePath("/nonexistent/cmyk.icc");
  EXPECT_EQ(Data(91), (std::vector<float>{0.4f, 0.5f, 0.6f, 0.7f, 1}));
  SetDrawingInCMYK(false);
  EXPECT_EQ(Data(92), (std::vector<float>{0.8f, 0.7f, 0.6f, 1, 1}));
  cms::SetDefaultCMYKProfilePath("");
}

TEST_F(Colors, MatchingAnswersColourIndicesOnly) {
  OpenNotebook();
  // Pure red is a 'clut' 1005 colour after the list; the answer is the nearest
  // colour of the notebook.
  EXPECT_LT(MatchRGB(RGBColor{65535, 0, 0}), kNotebookColors);
  EXPECT_LT(MatchRGB(RGBColor{0, 0, 65535}), kNotebookColors);
  EXPECT_EQ(MatchRGB(RGBColor{0, 0, 0}), 1);
  ColorSpec two[3] = {{0, {100, 0, 0}}, {1, {0, 100, 0}}, {2, {50, 50, 0}}};
  RGBColor probe = {50, 50, 0};
  int16_t index = -1;
  EXPECT_EQ(MatchColorWithList(two, 2, &probe, &index), 1);
  EXPECT_EQ(index, 0);   // a tie keeps the lower index; entry 2 is past the count
  EXPECT_EQ(MatchColorWithList(nullptr, 2, &probe, &index), -50);
  EXPECT_EQ(index, 0);
  SetNotebookColorsAccess(nullptr);
  EXPECT_EQ(MatchRGB(RGBwhite), 1);
}

TEST_F(Colors, TheDefaultTableOutlivesTheNotebook) {
  OpenNotebook();
  Set256Colors(WindowRef(1));
  ASSERT_TRUE(initColorTable);
  EXPECT_NE(initColorTable.ref, gColors.colorTable.ref);
  mem::DisposeHandle(gColors.colorTable);
  gColors.colorTable = nullptr;
  EXPECT_TRUE(mem::IsHandle(initColorTable));
  EXPECT_EQ(ColorEnvirons(0), 32);
}

// A printed page holds the notebook's colours: asked for once, the held
// handles serve (a new colour table included) until the outermost release.
int gAsked = 0;
bool CountedColors(NotebookColors* out) {
  ++gAsked;
  return TestColors(out);
}

TEST_F(Colors, HeldColoursAreAskedForOnceUntilTheOutermostRelease) {
  OpenNotebook({{20, kPink}});
  static const NotebookColorsAccess counted = {CountedColors, TestSetTable};
  SetNotebookColorsAccess(&counted);
  gAsked = 0;
  HoldNotebookColors();
  HoldNotebookColors();
  EXPECT_EQ(Data(20), (std::vector<float>{1.0f, 0.0f, 0.5f, 1.0f, 1.0f}));
  SetForeColor(20, 1, 1, ctx);
  Set256Colors(WindowRef(1));
  NotebookColors held;
  ASSERT_TRUE(GetNotebookColors(&held));
  EXPECT_EQ(held.colorTable, gColors.colorTable);   // the new table, not the disposed one
  ReleaseNotebookColors();
  EXPECT_EQ(Data(20)[0], 1.0f);
  EXPECT_EQ(gAsked, 1);
  ReleaseNotebookColors();
  ReleaseNotebookColors();   // unmatched: ignored
  SetNotebookColorsAccess(nullptr);
  EXPECT_EQ(Data(20), (std::vector<float>{0.0f, 0.0f, 0.0f, 1.0f, 1.0f}));   // asked again: none
}

// Held colours are resolved once an index for Quartz: a changed entry shows
// at the next hold, or in the same hold once a new colour table comes; the
// mode a colour was resolved in is part of it.
TEST_F(Colors, HeldColoursResolveOnceAHoldAndMode) {
  OpenNotebook({{20, kPink}});
  auto stroke = [&](int16_t index) {
    SetForeColor(index, 1, 1, ctx);
    gfx::CGColorInfo info;
    EXPECT_TRUE(gfx::CGContextGetStrokeColorInfo(ctx, &info));
    return std::vector<float>{info.components[0], info.components[1], info.components[2]};
  };
  AColorList* list = reinterpret_cast<AColorList*>(*gColors.colorList);
  HoldNotebookColors();
  EXPECT_EQ(stroke(20), (std::vector<float>{1.0f, 0.0f, 0.5f}));
  list->colors[20].green = 10000;
  EXPECT_EQ(stroke(20), (std::vector<float>{1.0f, 0.0f, 0.5f}));   // resolved for this hold
  Set256Colors(WindowRef(1));
  EXPECT_EQ(stroke(20), (std::vector<float>{1.0f, 1.0f, 0.5f}));
  SetDrawingInCMYK(true);
  EXPECT_EQ(stroke(20), (std::vector<float>{0.01f, 0.9f, 0.4f}));
  SetDrawingInCMYK(false);
  ReleaseNotebookColors();
  list->colors[20].blue = 0;
  HoldNotebookColors();
  EXPECT_EQ(stroke(20), (std::vector<float>{1.0f, 1.0f, 0.0f}));
  ReleaseNotebookColors();
}

TEST_F(Colors, GreyLevelsAndDefaultResources) {
  EXPECT_EQ(RGBtoNTSCGray(RGBColor{0, 0, 0}), 3);
  EXPECT_EQ(RGBtoNTSCGray(RGBColor{65535, 65535, 65535}), 2);
  EXPECT_EQ(RGBtoNTSCGray(RGBColor{65534, 65535, 65535}), 33);
  EXPECT_EQ(RGBtoNTSCGray(RGBColor{1, 0, 0}), 64);
  // 'CMAP' 1002 and 1004 are loaded; every entry names a colour of the list.
  ASSERT_TRUE(OldToNewColorMap);
  for (int i = 0; i < 256; ++i) EXPECT_LT(uint8_t(OldToNewColorMap[i]), kNotebookColors);
  EXPECT_EQ(Color16Map[0], 0);
  EXPECT_EQ(Color16Map[15], 1);
  const ColorTable* t = reinterpret_cast<const ColorTable*>(*initColorTable);
  EXPECT_EQ(t->ctSize, 129);
}

}  // namespace
