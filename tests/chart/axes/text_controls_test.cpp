// Style attributes and layout controls set and read one at a time.
#include "chart/axes/text_controls.h"

#include "chart/axes/label_layout.h"

#include <gtest/gtest.h>

#include <cairo.h>

namespace {

struct TextControls : ::testing::Test {
  void SetUp() override {
    style = txt::NewStyle();
    static const uint16_t text[] = {'A', 'b', 'c'};
    layout = txt::NewLayout(text, 0, 3, 3, style);
  }
  void TearDown() override {
    txt::DisposeLayout(layout);
    txt::DisposeStyle(style);
  }
  txt::StyleRef style = 0;
  txt::LayoutRef layout = 0;
};

TEST_F(TextControls, AttributesOfAFreshStyleReadAsDefaults) {
  txt::FontRef font = 0xFFFFFFFF;
  EXPECT_EQ(atsuGetOneAttribute(style, kTagFont, 4, &font), 0);
  txt::FontRef system = 0;
  ASSERT_EQ(txt::GetStyleFont(style, &system), 0);
  EXPECT_EQ(font, system);
  bool bold = true;
  EXPECT_EQ(atsuGetOneAttribute(style, kTagBold, 1, &bold), 0);
  EXPECT_FALSE(bold);
}

TEST_F(TextControls, AttributesSetOneAtATimeReadBack) {
  txt::FontRef font = 0;
  ASSERT_EQ(txt::FontForFamilyStyle(21, 0, &font, nullptr), 0);
  EXPECT_EQ(atsuSetIntAttribute(style, int32_t(font), kTagFont), 0);
  EXPECT_EQ(atsuSetFixedAttribute(style, 18 << 16, kTagSize), 0);
  EXPECT_EQ(atsuSetBooleanAttribute(style, true, kTagItalic), 0);
  EXPECT_EQ(atsuSetFixedAttribute(style, 3 << 16, kTagShift), 0);
  Fixed size = 0;
  bool italic = false;
  EXPECT_EQ(atsuGetOneAttribute(style, kTagSize, 4, &size), 0);
  EXPECT_EQ(atsuGetOneAttribute(style, kTagItalic, 1, &italic), 0);
  EXPECT_EQ(size, 18 << 16);
  EXPECT_TRUE(italic);
  EXPECT_EQ(GetATSUShift(style), 3 << 16);
  // Liberation Sans at 18 points: ascent 0.905, descent 0.212 of the size.
  EXPECT_NEAR(FixedToPoints(GetATSUFontAscent(style)), 16.29, 0.2);
  EXPECT_NEAR(FixedToPoints(GetATSUFontDescent(style)), 3.82, 0.2);
  // Only horizontal text is laid out; tags without a counterpart change nothing.
  EXPECT_EQ(atsuSetShortAttribute(style, 0, kTagVerticalChar), 0);
  EXPECT_EQ(atsuSetShortAttribute(style, 1, kTagVerticalChar), txt::kTextParamErr);
  EXPECT_EQ(atsuSetFixedAttribute(style, 1, 271), txt::kTextParamErr);
}

TEST_F(TextControls, LayoutControlsSetAndReadByTag) {
  EXPECT_EQ(atsuSetFixedLayoutControl(layout, 72 << 16, kTagLineWidth), 0);
  EXPECT_EQ(atsuSetFractLayoutControl(layout, kFractOne / 2, kTagFlush), 0);
  EXPECT_EQ(atsuSetLayoutOptions(layout, txt::kLayoutLastLineNotJustified), 0);
  Fixed width = 0;
  Fract flush = 0;
  uint32_t options = 0;
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kTagLineWidth, 4, &width), 0);
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kTagFlush, 4, &flush), 0);
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kTagLayoutOptions, 4, &options), 0);
  EXPECT_EQ(width, 72 << 16);
  EXPECT_EQ(flush, kFractOne / 2);
  EXPECT_EQ(options, txt::kLayoutLastLineNotJustified);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 4, 4);
  cairo_t* cr = cairo_create(s);
  EXPECT_EQ(atsuSetPtrLayoutControl(layout, cr, kTagQuartzContext), 0);
  cairo_t* read = nullptr;
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kTagQuartzContext, int32_t(sizeof read), &read), 0);
  EXPECT_EQ(read, cr);
  atsuSetPtrLayoutControl(layout, nullptr, kTagQuartzContext);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  EXPECT_EQ(atsuSetBooleanLayoutControl(layout, true, kTagLineDirection), txt::kTextParamErr);
}

TEST(FlushFactors, ClassicAndLabelAlignmentCodes) {
  struct {
    int16_t code;
    Fract flush;
  } classic[] = {{-2, 0}, {1, kFractOne / 2}, {-1, kFractOne}, {0, 0}, {7, 0}};
  for (const auto& c : classic) EXPECT_EQ(atsuFlushFactorFromTEAlignment(c.code), c.flush) << c.code;
  struct {
    int16_t code;
    Fract flush;
  } label[] = {{1, 0}, {2, kFractOne / 2}, {4, kFractOne}, {0, 0}, {0x80, 0}};
  for (const auto& c : label) EXPECT_EQ(atsuFlushFactorFromQPAlignment(c.code), c.flush) << c.code;
}

}  // namespace
