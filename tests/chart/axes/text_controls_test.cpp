// Style attributes and layout controls set and read one at a time.
#include "chart/axes/text_controls.h"

#include "chart/axes/label_layout.h"
#include "chart/axes/port_text_toolkit.h"
#include "platform/cf/locale.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "tests/support/reference_images.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cairo.h>

namespace {

// Sets style attributes and layout controls through the text layer's typed setters, reads them
// back by tag, and checks what reaches the pixels. The first fixture gives each test a fresh style
// and a three-unit layout made with it; the second makes an offscreen port current and measures
// the ink left on it. Calls report success as 0, and a setter whose type does not suit the tag
// answers kTextParamErr. The current port and the current locale outlive a test, so whatever
// changes them saves the old value and puts it back.
struct TextControls : ::testing::Test {
  void SetUp() override {
    style = txt::NewStyle();
    // Static storage keeps the units alive after SetUp returns, while the test bodies still use
    // the layout made from them.
    static const uint16_t text[] = {'A', 'b', 'c'};
    layout = txt::NewLayout(text, 0, 3, 3, style);
  }
  void TearDown() override {
    // The layout goes first because it was made with the style.
    txt::DisposeLayout(layout);
    txt::DisposeStyle(style);
  }
  txt::StyleRef style = 0;
  txt::LayoutRef layout = 0;
};

TEST_F(TextControls, AttributesOfAFreshStyleReadAsDefaults) {
  // Starts at a value no default is expected to have, so a getter that returned 0 without writing
  // would fail the comparison. The same holds for bold, which starts true below.
  txt::FontRef font = 0xFFFFFFFF;
  // The third argument is the size in bytes of the receiving variable: 4 for a font, Fixed or
  // Fract, 1 for a bool.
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
  // Fixed values carry 16 fraction bits, so 18 points is 18 << 16, or 1179648.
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
  // The descent comes back as a positive distance: 0.212 × 18 = 3.816.
  EXPECT_NEAR(FixedToPoints(GetATSUFontDescent(style)), 3.82, 0.2);
  // Only horizontal text is laid out; tags without a counterpart change nothing.
  EXPECT_EQ(atsuSetShortAttribute(style, 0, kTagVerticalChar), 0);
  // The value decides, not the tag alone: 0 asks for what is already in force and succeeds, 1 asks
  // for something else and is refused.
  EXPECT_EQ(atsuSetShortAttribute(style, 1, kTagVerticalChar), txt::kTextParamErr);
  EXPECT_EQ(atsuSetFixedAttribute(style, 1, 271), txt::kTextParamErr);
}

TEST_F(TextControls, LayoutControlsSetAndReadByTag) {
  EXPECT_EQ(atsuSetFixedLayoutControl(layout, 72 << 16, kTagLineWidth), 0);
  // Half of kFractOne is the factor 0.5, the one the centred alignment codes give in FlushFactors
  // below.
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
  // This control's value is the pointer itself, so the size is that of a pointer and not the 4
  // bytes of the numeric controls.
  EXPECT_EQ(atsuGetOneLayoutControl(layout, kTagQuartzContext, int32_t(sizeof read), &read), 0);
  EXPECT_EQ(read, cr);
  // The layout lives on until TearDown, so the context is taken out of it before being destroyed;
  // otherwise the layout would hold a dangling pointer.
  atsuSetPtrLayoutControl(layout, nullptr, kTagQuartzContext);
  cairo_destroy(cr);
  cairo_surface_destroy(s);
  EXPECT_EQ(atsuSetBooleanLayoutControl(layout, true, kTagLineDirection), txt::kTextParamErr);
}

// Attributes the layer lays out without (hanging punctuation, baseline
// class, justification priorities, caret angle) are taken and read back as
// their defaults; no attribute takes a pointer.
TEST_F(TextControls, AttributesWithoutAnEffectHereAreTakenAndReadAsDefaults) {
  // A nonzero value is set so that the 0 read back further down shows it was accepted but not
  // kept.
  EXPECT_EQ(atsuSetFractAttribute(style, 1, kTagHangingInhibit), 0);
  // Size is a Fixed attribute. Fract is just as wide but scaled differently, so the setter has to
  // refuse the tag instead of storing the bits.
  EXPECT_EQ(atsuSetFractAttribute(style, 1, kTagSize), txt::kTextParamErr);
  EXPECT_EQ(atsuSetBaselineClass(style, 3), 0);
  const uint8_t priorities[kPriorityJustOverrideSize] = {1, 2, 3};
  EXPECT_EQ(atsuSetPriorityJustOverride(style, priorities), 0);
  EXPECT_EQ(atsuSetPriorityJustOverride(style, nullptr), txt::kTextParamErr);
  EXPECT_EQ(atsuSetBooleanAttribute(style, true, kTagNoCaretAngle), 0);
  int x = 0;
  EXPECT_EQ(atsuSetPtrAttribute(style, &x, kTagFont), txt::kTextParamErr);
  // Both variables start away from 0, so the zeros expected below must have been written by the
  // getter.
  Fract hanging = -1;
  uint32_t baseline = 9;
  EXPECT_EQ(atsuGetOneAttribute(style, kTagHangingInhibit, 4, &hanging), 0);
  EXPECT_EQ(atsuGetOneAttribute(style, kTagBaselineClass, 4, &baseline), 0);
  EXPECT_EQ(hanging, 0);
  EXPECT_EQ(baseline, 0u);
  txt::StyleRef gone = txt::NewStyle();
  txt::DisposeStyle(gone);
  EXPECT_NE(atsuSetBaselineClass(gone, 1), 0) << "a stale style is refused";
}

// A line's own controls read back for that line; a control the line never
// set, and any control of another line, read as the layout's.
TEST_F(TextControls, LineControlsFallBackToTheLayoutsOwn) {
  ASSERT_EQ(atsuSetFixedLayoutControl(layout, 200 << 16, kTagLineWidth), 0);
  ASSERT_EQ(atsuSetLayoutLineSpan(layout, 10 << 16, 3 << 16), 0);
  Fixed ascent = 0, descent = 0;
  EXPECT_EQ(atsuGetLayoutLineSpan(layout, &ascent, &descent), 0);
  EXPECT_EQ(ascent, 10 << 16);
  EXPECT_EQ(descent, 3 << 16);
  EXPECT_EQ(atsuSetFractLineControl(layout, 2, kFractOne, kTagFlush), 0);
  EXPECT_EQ(atsuSetLineSpan(layout, 2, 14 << 16, 4 << 16), 0);
  EXPECT_EQ(atsuSetLineOptions(layout, 2, txt::kLayoutDisplayOnly), 0);
  const uint8_t baseline[kBaselineValuesSize] = {};
  EXPECT_EQ(atsuSetLineBaselineValues(layout, 2, baseline), 0);
  EXPECT_EQ(atsuSetLayoutBaselineValues(layout, baseline), 0);
  // The refused call must also leave the line's flush alone: the read below still gives kFractOne,
  // not 1.
  EXPECT_EQ(atsuSetFixedLineControl(layout, 2, 1, kTagFlush), txt::kTextParamErr) << "a Fract tag as Fixed";
  Fract flush = 0;
  Fixed width = 0;
  uint32_t options = 0;
  EXPECT_EQ(atsuGetOneLineControl(layout, 2, kTagFlush, 4, &flush), 0);
  EXPECT_EQ(flush, kFractOne);
  EXPECT_EQ(atsuGetOneLineControl(layout, 2, kTagLineWidth, 4, &width), 0);
  EXPECT_EQ(width, 200 << 16) << "the line has no width of its own";
  EXPECT_EQ(atsuGetOneLineControl(layout, 2, kTagLayoutOptions, 4, &options), 0);
  EXPECT_EQ(options, txt::kLayoutDisplayOnly);
  EXPECT_EQ(atsuGetLineSpan(layout, 2, &ascent, &descent), 0);
  EXPECT_EQ(ascent, 14 << 16);
  EXPECT_EQ(descent, 4 << 16);
  EXPECT_EQ(atsuGetOneLineControl(layout, 0, kTagFlush, 4, &flush), 0);
  EXPECT_EQ(flush, 0) << "line 0 reads the layout's";
  EXPECT_EQ(atsuGetLineSpan(layout, 0, &ascent, &descent), 0);
  EXPECT_EQ(ascent, 10 << 16);
  // A copy keeps the line's controls.
  txt::LayoutRef copy = 0;
  ASSERT_EQ(txt::CopyLayout(layout, &copy), 0);
  EXPECT_EQ(atsuGetOneLineControl(copy, 2, kTagFlush, 4, &flush), 0);
  EXPECT_EQ(flush, kFractOne);
  txt::DisposeLayout(copy);
}

// The system direction follows the locale's script, for chart text and the
// program's UTF-8 text boxes alike.
TEST(SysDirection, FollowsTheLocalesScript) {
  // The checks that follow are EXPECTs, which carry on after a failure, so the last line of the
  // test still restores the locale for the tests after it.
  const std::string before = cf::CurrentLocale();
  cf::SetCurrentLocale("ar_EG");
  EXPECT_EQ(GetSysDirection(), 1);
  // Code 0 means the system direction. Right to left puts the text fully to the right, kFractOne;
  // with a left-to-right locale the same code gives 0.
  EXPECT_EQ(atsuFlushFactorFromTEAlignment(0), kFractOne);
  EXPECT_EQ(atsuFlushFactorFromQPAlignment(0), kFractOne);
  EXPECT_EQ(atsuFlushFactorFromTEAlignment(-2), 0) << "flush left stays left";
  // This function answers a plain floating-point factor, so fully right is 1.0 and not kFractOne.
  EXPECT_EQ(FlushnessForAlignment(0), 1.0) << "the program's text boxes follow it too";
  cf::SetCurrentLocale("en_US");
  EXPECT_EQ(GetSysDirection(), 0);
  cf::SetCurrentLocale(before);
}

// The port toolkit on an offscreen port of 300 by 120 pixels.
struct PortText : ::testing::Test {
  void SetUp() override {
    saved = gfx::GetPort();
    port = gfx::NewPort(300, 120);
    // The erase and the text settings that follow act on the current port, so it has to be
    // selected first.
    gfx::SetPort(port);
    // A Rect runs top, left, bottom, right, so the port of 300 by 120 is {0, 0, 120, 300}. The
    // white it leaves is the background that Ink measures against.
    gfx::EraseRect(Rect{0, 0, 120, 300});
    gfx::TextFont(txt::FindFamilyByName("Helvetica"));
    gfx::TextSize(18);
  }
  void TearDown() override {
    // The old port is selected before this one is disposed, so the current port is never a
    // disposed one.
    gfx::SetPort(saved);
    gfx::DisposePort(port);
  }
  // A Box runs left, top, right, bottom, unlike a Rect, so the whole port is {0, 0, 300, 120}
  // here.
  refimages::Box Ink(refimages::Box area = {0, 0, 300, 120}) {
    cairo_surface_t* s = gfx::GetPortSurface(port);
    // Cairo may hold back drawing; the flush completes it before the pixels are read directly.
    cairo_surface_flush(s);
    return refimages::InkBounds(s, 0xFFFFFF, area);
  }
  // Each byte becomes one 16-bit unit with no decoding, so the text passed in has to be ASCII.
  static std::vector<uint16_t> Units(const std::string& text) { return std::vector<uint16_t>(text.begin(), text.end()); }
  gfx::Port saved, port;
};

TEST_F(PortText, AStyleFromThePortTakesItsFontSizeFaceAndColour) {
  gfx::TextFace(txt::kStyleBold | txt::kStyleUnderline);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0, 0});
  txt::StyleRef style = txt::NewStyle();
  const gfx::Port other = gfx::NewPort(2, 2);
  // Another port is made current so that the style can only get the expected values from the port
  // named in the call.
  gfx::SetPort(other);
  ASSERT_EQ(atsuSetStyleFromGrafPtr(style, port, true), 0);
  EXPECT_EQ(gfx::GetPort(), other) << "the current port stays";
  Fixed size = 0;
  // Italic starts true because it is expected to read false; underline starts false because it is
  // expected to read true.
  bool bold = false, underline = false, italic = true;
  atsuGetOneAttribute(style, kTagSize, 4, &size);
  atsuGetOneAttribute(style, kTagBold, 1, &bold);
  atsuGetOneAttribute(style, kTagUnderline, 1, &underline);
  atsuGetOneAttribute(style, kTagItalic, 1, &italic);
  EXPECT_EQ(size, 18 << 16);
  // The bold face's own font is bold by itself: bold is its font, not an
  // attribute as well.
  txt::FontRef boldFont = 0, font = 0;
  uint8_t intrinsic = 0;
  ASSERT_EQ(txt::FontForFamilyStyle(txt::FindFamilyByName("Helvetica"), txt::kStyleBold | txt::kStyleUnderline,
                                    &boldFont, &intrinsic),
            0);
  atsuGetOneAttribute(style, kTagFont, 4, &font);
  EXPECT_EQ(font, boldFont);
  // If the font found for the face is already bold, the attribute must be off, or the text would
  // be emboldened twice; if it is not, the attribute must supply the bold.
  EXPECT_EQ(bold, !(intrinsic & txt::kStyleBold));
  EXPECT_TRUE(underline);
  EXPECT_FALSE(italic);
  txt::RGBColor16 colour{};
  EXPECT_EQ(txt::GetStyleColor(style, &colour), 0);
  EXPECT_EQ(colour.red, 0xFFFF);
  EXPECT_EQ(colour.green, 0);
  // A size of 0 is the script's preferred size.
  gfx::SetPort(port);
  gfx::TextSize(0);
  // An empty Port stands for the current one, which is why port was selected just before. The
  // style still holds 18 points from the first call, so the 12 read next is newly set.
  ASSERT_EQ(atsuSetStyleFromGrafPtr(style, gfx::Port(), true), 0);
  atsuGetOneAttribute(style, kTagSize, 4, &size);
  EXPECT_EQ(size, 12 << 16);
  txt::DisposeStyle(style);
  gfx::DisposePort(other);
  gfx::SetPort(port);
}

TEST_F(PortText, TextAtThePenIsDrawnOnItsBaselineAndMovesThePen) {
  const std::vector<uint16_t> text = Units("xxHello");
  gfx::MoveTo(20, 60);
  // Draws five units from offset 2, which skips "xx" and leaves "Hello".
  ASSERT_EQ(atsuDrawText(text.data(), 2, 5), 0);
  const Point pen = gfx::GetPen();
  EXPECT_EQ(pen.v, 60);
  // Helvetica's widths for "Hello" add up to 2.278 of the size, about 41 at 18 points, so a pen
  // starting at 20 ends near 61.
  EXPECT_GT(pen.h, 60) << "past five letters at 18 points";
  const refimages::Box ink = Ink();
  EXPECT_NEAR(ink.left, 21, 2);
  EXPECT_NEAR(ink.bottom, 60, 1) << "no descenders: the ink ends on the baseline";
  EXPECT_LE(ink.right, pen.h + 1);
}

TEST_F(PortText, ATextBoxWrapsInsideTheBoxAndAnswersItsBounds) {
  const std::vector<uint16_t> text = Units("one two three four five six");
  // Top 10, left 20, bottom 110, right 120: a square of 100 pixels, narrower than the text on one
  // line.
  const Rect box{10, 20, 110, 120};
  Rect bounds{};
  ASSERT_EQ(atsuTextBox(text.data(), int32_t(text.size()), box, 0, 0, 0, false, true, &bounds), 0);
  const refimages::Box ink = Ink();
  EXPECT_GE(ink.left, 20);
  EXPECT_LE(ink.right, 121);
  EXPECT_GE(ink.top, 10);
  EXPECT_LE(ink.bottom, 110);
  // Lines at 18 points stand about 20 pixels apart, so ink taller than 40 cannot come from a
  // single line.
  EXPECT_GT(ink.bottom - ink.top, 40) << "several lines";
  EXPECT_EQ(bounds.left, 20);
  EXPECT_GT(bounds.right, bounds.left);
  // Centred: the ink's middle is the box's.
  gfx::EraseRect(Rect{0, 0, 120, 300});
  const std::vector<uint16_t> word = Units("mid");
  // Alignment 1 centres. The box runs from 20 to 220 across, so its middle is 120. The caller may
  // pass no bounds.
  ASSERT_EQ(atsuTextBox(word.data(), 3, Rect{10, 20, 40, 220}, 1, 0, 0, false, true, nullptr), 0);
  const refimages::Box centred = Ink();
  EXPECT_NEAR((centred.left + centred.right) / 2.0, 120, 2);
}

// A layout that carries a drawing context draws in its frame (y up), the
// last line's baseline one descent above the box's lower edge.
TEST(TextInABox, WithAContextTheLinesStandFromTheBoxsLowerEdge) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 100);
  cairo_t* cr = cairo_create(surface);
  // A new RGB24 surface is black; it is painted white because the ink is measured against white,
  // and the source is then set to black for the text.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  // The frame: origin 90 pixels down, y up.
  cairo_translate(cr, 10, 90);
  // With the translation before it, a point y in the frame lands on pixel row 90 - y, so larger y
  // is higher up.
  cairo_scale(cr, 1, -1);
  const std::vector<uint16_t> text = {'H', 'H', ' ', 'H', 'H'};
  txt::StyleRef style = txt::NewStyle();
  atsuSetFixedAttribute(style, 20 << 16, kTagSize);
  txt::LayoutRef layout = txt::NewLayout(text.data(), 0, 5, 5, style);
  ASSERT_EQ(atsuSetPtrLayoutControl(layout, cr, kTagQuartzContext), 0);
  // "HH HH" at 20 points is about 63 wide and "HH" about 29, so a width of 40 breaks the text at
  // the space into two lines.
  ASSERT_EQ(atsuSetFixedLayoutControl(layout, 40 << 16, kTagLineWidth), 0);
  const Rect box{-80, 0, 0, 180};   // its bottom-left corner at the frame's origin
  ASSERT_EQ(atsuDrawTextInBox(layout, &box, true), 0);
  cairo_surface_flush(surface);
  const refimages::Box ink = refimages::InkBounds(surface, 0xFFFFFF);
  const double descent = FixedToPoints(GetATSUFontDescent(style));
  // The box's lower edge is row 90 and rows count downward, so a baseline one descent above it is
  // at 90 - descent. An H has nothing below its baseline, so its ink ends there.
  EXPECT_NEAR(ink.bottom, 90 - descent, 1.5) << "the last H sits on its baseline";
  // A capital at 20 points is only about 14 pixels high, so one line could not reach 30.
  EXPECT_GT(90 - ink.top, 30) << "two lines";
  EXPECT_NEAR(ink.left, 11, 2);
  EXPECT_EQ(atsuDrawTextInBox(layout, nullptr, true), 0) << "no box draws nothing";
  // The layout still carries the context, so it is disposed before the context is destroyed.
  txt::DisposeLayout(layout);
  txt::DisposeStyle(style);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

TEST_F(PortText, RotatedImagesTurnTheirCornersAndClonesTakeTheirRange) {
  const std::vector<uint16_t> text = Units("Turned text");
  txt::StyleRef style = txt::NewStyle();
  txt::LayoutRef layout = txt::NewLayout(text.data(), 0, int32_t(text.size()), int32_t(text.size()), style);
  FixedPoint ul{}, ur{}, lr{}, ll{};
  // Measured without rotation at the origin, these corners are the input for the expected values
  // of the turned ones.
  ASSERT_EQ(atsuMeasureRotatedTextImage(layout, 0, int32_t(text.size()), 0, 0, &ul, &ur, &lr, &ll), 0);
  ASSERT_EQ(atsuSetFixedLayoutControl(layout, 45 << 16, kTagLineRotation), 0);
  FixedPoint tul{}, tur{}, tlr{}, tll{};
  ASSERT_EQ(atsuMeasureRotatedTextImage(layout, 0, int32_t(text.size()), 10 << 16, 20 << 16, &tul, &tur, &tlr, &tll), 0);
  const double c = std::cos(M_PI / 4), sn = std::sin(M_PI / 4);
  const double x = FixedToPoints(ul.x), y = FixedToPoints(ul.y);
  // The turn is about the text's origin and comes before the move by (10, 20). With y growing
  // downward, a point (1, 0) turned by 45 degrees goes to about (0.71, -0.71), up and to the
  // right.
  EXPECT_NEAR(FixedToPoints(tul.x), x * c + y * sn + 10, 0.05);
  EXPECT_NEAR(FixedToPoints(tul.y), y * c - x * sn + 20, 0.05);
  Fixed rotation = 0;
  atsuGetOneLayoutControl(layout, kTagLineRotation, 4, &rotation);
  EXPECT_EQ(rotation, 45 << 16) << "the rotation is put back";
  FixedPoint p{};
  // The arguments are x, y, cosine, sine and the two moves. A quarter turn of (1, 0) gives x = 1 ×
  // 0 + 0 × 1 + 5 = 5 and y = 0 × 0 - 1 × 1 = -1.
  RotateAndTranslate(1 << 16, 0, 0, 1 << 16, 5 << 16, 0, &p);
  EXPECT_EQ(p.x, 5 << 16);
  EXPECT_EQ(p.y, -(1 << 16));

  // Clones: the whole text is a full copy, a range keeps its range, whole
  // lines widen it to its line.
  atsuSetFixedLayoutControl(layout, 0, kTagLineRotation);
  txt::LayoutRef clone = 0;
  int32_t offset = -1, length = -1;
  // A start and length of -1 ask for the whole text.
  ASSERT_EQ(atsuCloneTextLayout(layout, -1, -1, false, &clone), 0);
  txt::GetLayoutTextRange(clone, &offset, &length);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(length, int32_t(text.size()));
  txt::DisposeLayout(clone);
  ASSERT_EQ(atsuCloneTextLayout(layout, 2, 3, false, &clone), 0);
  txt::GetLayoutTextRange(clone, &offset, &length);
  EXPECT_EQ(offset, 2);
  EXPECT_EQ(length, 3);
  txt::DisposeLayout(clone);
  int32_t breaks = 0;
  // The width is passed as plain 60, not shifted like the Fixed controls. The clone of whole lines
  // below depends on the break this leaves at offset 7.
  ASSERT_EQ(txt::BatchBreakLines(layout, 0, int32_t(text.size()), 60, &breaks), 0);
  ASSERT_EQ(breaks, 1) << "\"Turned \" and \"text\"";
  // Offset 8 is the "e" of "text". Its line starts after the seven units of "Turned " and runs to
  // the end at 11, hence offset 7 and length 4.
  ASSERT_EQ(atsuCloneTextLayout(layout, 8, 1, true, &clone), 0);
  txt::GetLayoutTextRange(clone, &offset, &length);
  EXPECT_EQ(offset, 7);
  EXPECT_EQ(length, 4);
  txt::DisposeLayout(clone);
  // The end stays where it was asked for, at -5 + 8 = 3; only the start moves to 0, so the length
  // shrinks from 8 to 3.
  ASSERT_EQ(atsuCloneTextLayout(layout, -5, 8, false, &clone), 0) << "a start before the text moves up";
  txt::GetLayoutTextRange(clone, &offset, &length);
  EXPECT_EQ(offset, 0);
  EXPECT_EQ(length, 3);
  txt::DisposeLayout(clone);
  txt::DisposeLayout(layout);
  txt::DisposeStyle(style);
}

TEST(FlushFactors, ClassicAndLabelAlignmentCodes) {
  // Left, centre and right are -2, 1 and -1, and an unknown code such as 7 falls back to left.
  // Code 0 follows the system direction, so its 0 here needs a left-to-right locale.
  struct {
    int16_t code;
    Fract flush;
  } classic[] = {{-2, 0}, {1, kFractOne / 2}, {-1, kFractOne}, {0, 0}, {7, 0}};
  for (const auto& c : classic) EXPECT_EQ(atsuFlushFactorFromTEAlignment(c.code), c.flush) << c.code;
  // The label codes are 1, 2 and 4 for left, centre and right. Code 0 depends on the locale as
  // above, and 0x80, which is none of them, gives left.
  struct {
    int16_t code;
    Fract flush;
  } label[] = {{1, 0}, {2, kFractOne / 2}, {4, kFractOne}, {0, 0}, {0x80, 0}};
  for (const auto& c : label) EXPECT_EQ(atsuFlushFactorFromQPAlignment(c.code), c.flush) << c.code;
}

}  // namespace
