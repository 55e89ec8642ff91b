#include "platform/text/text_layout.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::u16string U(const char* ascii) { return std::u16string(ascii, ascii + std::strlen(ascii)); }

// A style of a family, size and face; disposed with the fixture.
struct Fixture {
  std::vector<txt::StyleRef> styles;
  std::vector<txt::LayoutRef> layouts;
  ~Fixture() {
    for (auto l : layouts) txt::DisposeLayout(l);
    for (auto s : styles) txt::DisposeStyle(s);
  }
  txt::StyleRef Style(int16_t family, double size, uint8_t face) {
    txt::StyleRef s = txt::NewStyle();
    txt::FontRef font = 0;
    txt::FontForFamilyStyle(family, face, &font, nullptr);
    txt::SetStyleFont(s, font);
    txt::SetStyleSize(s, size);
    txt::SetStyleFace(s, face);
    styles.push_back(s);
    return s;
  }
  txt::LayoutRef Layout(const std::u16string& text, txt::StyleRef style) {
    auto l = txt::NewLayout(reinterpret_cast<const uint16_t*>(text.data()), 0, int32_t(text.size()),
                            int32_t(text.size()), style);
    layouts.push_back(l);
    return l;
  }
  double Width(const std::u16string& text, txt::StyleRef style) {
    double w = -1;
    txt::MeasureLayoutText(Layout(text, style), txt::kFromTextStart, txt::kToTextEnd, &w, nullptr,
                           nullptr);
    return w;
  }
};

const int16_t kHelvetica = 21;

TEST(TextMeasure, HelloAt12PointsIsStableAndHelveticaWide) {
  Fixture f;
  txt::StyleRef s = f.Style(kHelvetica, 12, 0);
  double first = f.Width(U("Hello"), s);
  double again = f.Width(U("Hello"), s);
  EXPECT_GT(first, 0);
  EXPECT_EQ(first, again);
  // H e l l o advance 722 + 556 + 222 + 222 + 556 thousandths of the size.
  EXPECT_NEAR(first, 2.278 * 12, 0.05);

  double width, ascent, descent;
  ASSERT_EQ(txt::MeasureLayoutText(f.Layout(U("Hello"), s), -1, -1, &width, &ascent, &descent), 0);
  EXPECT_GT(ascent, 8);
  EXPECT_GT(descent, 1);
  EXPECT_LT(descent, ascent);
}

TEST(TextMeasure, StyleBitsChangeAdvances) {
  Fixture f;
  double plain = f.Width(U("Hello"), f.Style(kHelvetica, 12, 0));
  EXPECT_GT(f.Width(U("Hello"), f.Style(kHelvetica, 12, txt::kStyleBold)), plain);
  // Condense and extend move each of the four gaps between characters by one point.
  EXPECT_NEAR(f.Width(U("Hello"), f.Style(kHelvetica, 12, txt::kStyleExtend)), plain + 4, 0.01);
  EXPECT_NEAR(f.Width(U("Hello"), f.Style(kHelvetica, 12, txt::kStyleCondense)), plain - 4, 0.01);
  EXPECT_NEAR(f.Width(U("Hello"), f.Style(kHelvetica, 24, 0)), 2 * plain, 0.01);
}

TEST(TextMeasure, RunStylesAreSnapshots) {
  Fixture f;
  txt::StyleRef plain = f.Style(kHelvetica, 12, 0);
  txt::StyleRef bold = txt::NewStyle();
  txt::SetStyleSize(bold, 24);
  auto l = f.Layout(U("Hello"), plain);
  ASSERT_EQ(txt::SetRunStyle(l, bold, 1, 2), 0);
  txt::DisposeStyle(bold);  // the layout keeps what the style said
  double w;
  txt::MeasureLayoutText(l, -1, -1, &w, nullptr, nullptr);
  EXPECT_GT(w, f.Width(U("Hello"), plain) + 3);
  EXPECT_EQ(txt::SetRunStyle(l, bold, 0, 1), txt::kTextInvalidRefErr);
}

// Layouts of the same text share its laid-out line (a category axis draws a
// few names thousands of times); whatever lays a line out otherwise gets one
// of its own. Each case lays out the plain text first, then the same text
// changed in one thing, and finds the change in what is measured or drawn.
TEST(TextLayouts, LayoutsOfOneTextShareTheirLineAndEveryDifferenceShows) {
  Fixture f;
  txt::StyleRef plain = f.Style(kHelvetica, 12, 0);
  auto width = [](txt::LayoutRef l, int32_t start, int32_t length) {
    double w = -1;
    txt::MeasureLayoutText(l, start, length, &w, nullptr, nullptr);
    return w;
  };
  auto inkTop = [](txt::LayoutRef l) {
    txt::TextRect ink{};
    txt::MeasureTextImage(l, txt::kFromTextStart, txt::kToTextEnd, 0, 0, &ink);
    return ink.top;
  };
  auto colour = [](txt::LayoutRef l) {
    txt::LineGlyphs g;
    if (!txt::GetLineGlyphs(l, txt::kFromTextStart, txt::kToTextEnd, &g)) return -1;
    cairo_scaled_font_destroy(g.font);
    return int(g.color.red);
  };
  const double hello = f.Width(U("Hello"), plain);

  // The colour each layout's style gives is the colour its glyphs are drawn in.
  for (uint16_t red : {0xFFFF, 0x1000}) {
    txt::StyleRef s = f.Style(kHelvetica, 12, 0);
    txt::SetStyleColor(s, txt::RGBColor16{red, 0, 0});
    EXPECT_EQ(colour(f.Layout(U("Hello"), s)), red);
  }
  // A shifted style stands higher.
  txt::StyleRef raised = f.Style(kHelvetica, 12, 0);
  txt::SetStyleShift(raised, 3);
  EXPECT_NEAR(inkTop(f.Layout(U("Hello"), raised)), inkTop(f.Layout(U("Hello"), plain)) - 3, 0.01);
  // A larger run where it stands: the H or the o.
  txt::StyleRef big = f.Style(kHelvetica, 24, 0);
  auto first = f.Layout(U("Hello"), plain), last = f.Layout(U("Hello"), plain);
  txt::SetRunStyle(first, big, 0, 1);
  txt::SetRunStyle(last, big, 4, 1);
  EXPECT_GT(width(first, -1, -1), width(last, -1, -1) + 1);
  // Kerning, taken off by the layout's controls.
  auto kerned = f.Layout(U("AVAVAV"), plain), unkerned = f.Layout(U("AVAVAV"), plain);
  txt::LayoutControls noKerning;
  noKerning.options = txt::kLayoutNoAdjustments;
  txt::SetLayoutControls(unkerned, noKerning);
  EXPECT_GT(width(unkerned, -1, -1), width(kerned, -1, -1) + 1);
  // The same characters at another place of a text.
  EXPECT_EQ(width(f.Layout(U("xHello"), plain), 1, 5), hello);
  EXPECT_EQ(width(f.Layout(U("Hellox"), plain), 0, 5), hello);
  // Another family: Courier's five characters of 0.6 of the size.
  EXPECT_NEAR(f.Width(U("Hello"), f.Style(22, 12, 0)), 5 * 0.6 * 12, 0.05);
  // Many more texts than are kept: every one measures as it did alone.
  for (int i = 0; i < 8000; i++) {
    std::u16string text = U(("Hello " + std::to_string(i % 6000)).c_str());
    txt::LayoutRef l = txt::NewLayout(reinterpret_cast<const uint16_t*>(text.data()), 0, int32_t(text.size()),
                                      int32_t(text.size()), plain);
    double w = width(l, 0, 5);
    txt::DisposeLayout(l);
    if (w != hello) ADD_FAILURE() << "text " << i << " measures " << w << ", not " << hello;
  }
  EXPECT_EQ(f.Width(U("Hello"), plain), hello);
  // A line longer than the lines kept is laid out each time it is asked for.
  std::string line;
  for (int i = 0; i < 60; i++) line += "Hello ";
  const double sixty = f.Width(U(line.c_str()), plain);
  EXPECT_NEAR(sixty, 60 * f.Width(U("Hello "), plain), 0.5);
  EXPECT_EQ(f.Width(U(line.c_str()), plain), sixty);
}

TEST(TextBreak, BreaksAtSpacesAndReportsBreaksInsideWords) {
  Fixture f;
  txt::StyleRef s = f.Style(kHelvetica, 12, 0);
  struct Case {
    const char* text;
    double width;
    int32_t end;
    txt::Status status;
  };
  const Case cases[] = {
      {"Hello world", 40, 6, txt::kTextNoErr},            // after "Hello "
      {"Hello world", 200, 11, txt::kTextNoErr},          // fits
      {"ab\rcd", 200, 3, txt::kTextNoErr},                // a carriage return ends the line
      {"Incomprehensibilities", 30, -1, txt::kLineBreakInWordErr},
      {"", 30, 0, txt::kTextNoErr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto l = f.Layout(U(c.text), s);
    int32_t end = -2;
    EXPECT_EQ(txt::BreakLine(l, 0, c.width, true, &end), c.status);
    if (c.end >= 0) {
      EXPECT_EQ(end, c.end);
    } else {
      EXPECT_GT(end, 0);
      EXPECT_LT(end, int32_t(std::strlen(c.text)));
      double w;
      txt::MeasureLayoutText(l, 0, end, &w, nullptr, nullptr);
      EXPECT_LE(w, c.width);
    }
  }
}

TEST(TextBreak, BatchBreaksMatchLineByLineBreaking) {
  Fixture f;
  txt::StyleRef s = f.Style(kHelvetica, 12, 0);
  std::u16string text = U("The quick brown fox jumps over the lazy dog\rand runs away");
  auto batch = f.Layout(text, s);
  int32_t count = 0;
  ASSERT_EQ(txt::BatchBreakLines(batch, -1, -1, 60, &count), 0);
  ASSERT_GT(count, 3);
  std::vector<int32_t> breaks(size_t(count) + 4);
  int32_t got = 0;
  ASSERT_EQ(txt::GetSoftLineBreaks(batch, -1, -1, int32_t(breaks.size()), breaks.data(), &got), 0);
  ASSERT_EQ(got, count);

  auto single = f.Layout(text, s);
  int32_t start = 0;
  for (int32_t i = 0; i < count; i++) {
    int32_t end = 0;
    txt::BreakLine(single, start, 60, true, &end);
    EXPECT_EQ(end, breaks[size_t(i)]) << i;
    start = end;
  }
  int32_t singleCount = 0;
  txt::GetSoftLineBreaks(single, -1, -1, 0, nullptr, &singleCount);
  EXPECT_EQ(singleCount, count);

  // Breaking again at a wider width replaces the old breaks.
  txt::BatchBreakLines(batch, -1, -1, 1000, &count);
  txt::GetSoftLineBreaks(batch, -1, -1, 0, nullptr, &got);
  EXPECT_EQ(count, 1);  // only the carriage return
  EXPECT_EQ(got, 1);
}

// A range copy covers its range alone: runs cut to it, the soft breaks
// and line controls inside it kept, the rest dropped; a range outside the
// text is refused.
TEST(TextLayouts, ARangeCopyKeepsItsRunsBreaksAndLineControls) {
  Fixture f;
  txt::StyleRef plain = f.Style(kHelvetica, 12, 0), bold = f.Style(kHelvetica, 12, txt::kStyleBold);
  auto l = f.Layout(U("one two three four"), plain);
  ASSERT_EQ(txt::SetRunStyle(l, bold, 4, 3), 0);   // "two"
  int32_t count = 0;
  ASSERT_EQ(txt::BatchBreakLines(l, 0, 18, 30, &count), 0);
  ASSERT_GE(count, 2);
  txt::LayoutControls line;
  line.flush = 1;
  ASSERT_EQ(txt::SetLineControls(l, 8, line), 0);
  ASSERT_EQ(txt::SetLineControls(l, 0, line), 0);
  txt::LayoutControls c;
  EXPECT_EQ(txt::GetLineControls(l, 4, &c), txt::kTextNotSetErr);
  txt::LayoutRef part = 0;
  ASSERT_EQ(txt::CopyLayoutRange(l, 4, 10, &part), 0);
  f.layouts.push_back(part);
  int32_t offset = 0, length = 0;
  txt::GetLayoutTextRange(part, &offset, &length);
  EXPECT_EQ(offset, 4);
  EXPECT_EQ(length, 10);
  EXPECT_EQ(txt::GetLineControls(part, 8, &c), 0);
  EXPECT_EQ(c.flush, 1);
  EXPECT_EQ(txt::GetLineControls(part, 0, &c), txt::kTextNotSetErr) << "outside the range";
  int32_t breaks[8] = {};
  ASSERT_EQ(txt::GetSoftLineBreaks(part, 4, 10, 8, breaks, &count), 0);
  for (int i = 0; i < count; ++i) {
    EXPECT_GT(breaks[i], 4);
    EXPECT_LT(breaks[i], 14);
  }
  double copied = 0, original = 0;
  txt::MeasureLayoutText(part, 4, 3, &copied, nullptr, nullptr);
  txt::MeasureLayoutText(l, 4, 3, &original, nullptr, nullptr);
  EXPECT_DOUBLE_EQ(copied, original) << "the bold run came along";
  txt::LayoutRef none = 0;
  EXPECT_EQ(txt::CopyLayoutRange(l, 10, 20, &none), txt::kTextParamErr);
  EXPECT_EQ(none, 0u);
}

TEST(TextBounds, TrapezoidsFollowLinesSlantAndRotation) {
  Fixture f;
  txt::StyleRef s = f.Style(kHelvetica, 12, 0);
  auto l = f.Layout(U("Hello world"), s);
  txt::BatchBreakLines(l, -1, -1, 40, nullptr);
  txt::TextTrapezoid t[4];
  int32_t n = 0;
  ASSERT_EQ(txt::GetGlyphBounds(l, 0, 0, -1, -1, 4, t, &n), 0);
  ASSERT_EQ(n, 2);
  EXPECT_LT(t[0].upperLeft.y, -8);   // ascent above the baseline
  EXPECT_GT(t[0].lowerLeft.y, 1);    // descent below
  EXPECT_NEAR(t[0].upperRight.x - t[0].upperLeft.x, f.Width(U("Hello "), s), 0.01);
  EXPECT_EQ(t[0].upperLeft.x, t[0].lowerLeft.x);  // upright text: a rectangle

  auto italic = f.Layout(U("Hello"), f.Style(kHelvetica, 12, txt::kStyleItalic));
  ASSERT_EQ(txt::GetGlyphBounds(italic, 0, 0, -1, -1, 1, t, &n), 0);
  EXPECT_GT(t[0].upperLeft.x, t[0].lowerLeft.x);  // leans right

  auto turned = f.Layout(U("Hello"), s);
  txt::LayoutControls c;
  c.rotation = 90;
  txt::SetLayoutControls(turned, c);
  ASSERT_EQ(txt::GetGlyphBounds(turned, 10, 100, -1, -1, 1, t, &n), 0);
  // Turned counter-clockwise, the text runs up the page from (10, 100).
  double w = f.Width(U("Hello"), s);
  EXPECT_NEAR(t[0].upperRight.y - t[0].upperLeft.y, -w, 0.01);
  EXPECT_NEAR(t[0].upperRight.x, t[0].upperLeft.x, 0.01);
}

TEST(TextBounds, CaretAndInkOfText) {
  Fixture f;
  txt::StyleRef s = f.Style(kHelvetica, 12, 0);
  // "A" then a character outside the basic plane then a lone surrogate.
  std::u16string text = U("A");
  text += char16_t(0xD83D);
  text += char16_t(0xDE00);
  text += char16_t(0xDC00);
  auto l = f.Layout(text, s);
  txt::SetFontFallback(l, true);
  double a = -1, end = -1;
  ASSERT_EQ(txt::OffsetToCaret(l, 1, false, &a), 0);
  ASSERT_EQ(txt::OffsetToCaret(l, 4, false, &end), 0);
  EXPECT_NEAR(a, f.Width(U("A"), s), 0.01);
  EXPECT_GT(end, a);
  EXPECT_EQ(txt::OffsetToCaret(l, 5, false, &end), txt::kTextParamErr);

  txt::TextRect ink;
  ASSERT_EQ(txt::MeasureTextImage(f.Layout(U("Hello"), s), -1, -1, 5, 20, &ink), 0);
  EXPECT_GT(ink.left, 5);
  EXPECT_LT(ink.top, 20 - 7);
  EXPECT_NEAR(ink.bottom, 20, 0.5);  // no descenders
}

TEST(TextLayouts, BadArgumentsAndStaleReferences) {
  uint16_t text[3] = {'a', 'b', 'c'};
  EXPECT_EQ(txt::NewLayout(nullptr, 0, 1, 1, 0), 0u);
  EXPECT_EQ(txt::NewLayout(text, 2, 2, 3, 0), 0u);
  txt::LayoutRef l = txt::NewLayout(text, 1, 2, 3, 0);
  ASSERT_NE(l, 0u);
  int32_t offset, length;
  ASSERT_EQ(txt::GetLayoutTextRange(l, &offset, &length), 0);
  EXPECT_EQ(offset, 1);
  EXPECT_EQ(length, 2);
  int32_t end = 0;
  EXPECT_EQ(txt::BreakLine(l, 0, 10, false, &end), txt::kTextParamErr);  // before the range
  ASSERT_EQ(txt::DisposeLayout(l), 0);
  EXPECT_EQ(txt::DisposeLayout(l), txt::kTextInvalidRefErr);
  EXPECT_EQ(txt::BreakLine(l, 1, 10, false, &end), txt::kTextInvalidRefErr);
  txt::LayoutRef again = txt::NewLayout(text, 0, 3, 3, 0);
  EXPECT_NE(again, l);  // the reused slot has a new generation
  EXPECT_EQ(txt::DisposeStyle(again), txt::kTextInvalidRefErr);  // not a style
  txt::DisposeLayout(again);
}

// Draws "Hello" black on white and answers the image's pixels.
std::vector<uint32_t> Render(bool yUp, double flush, double lineWidth) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 120, 40);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  double y = 30;
  if (yUp) {  // a Quartz-like space: origin at the bottom, y up
    cairo_translate(cr, 0, 40);
    cairo_scale(cr, 1, -1);
    y = 10;
  }
  Fixture f;
  auto l = f.Layout(U("Hello"), f.Style(kHelvetica, 12, 0));
  txt::LayoutControls c;
  c.flush = flush;
  c.lineWidth = lineWidth;
  txt::SetLayoutControls(l, c);
  EXPECT_EQ(txt::DrawLayoutText(l, cr, -1, -1, 5, y), 0);
  cairo_surface_flush(surface);
  std::vector<uint32_t> pixels(120 * 40);
  for (int row = 0; row < 40; row++)
    std::memcpy(&pixels[size_t(row) * 120],
                cairo_image_surface_get_data(surface) + row * cairo_image_surface_get_stride(surface),
                120 * 4);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return pixels;
}

int FirstInkColumn(const std::vector<uint32_t>& pixels) {
  for (int x = 0; x < 120; x++)
    for (int y = 0; y < 40; y++)
      if ((pixels[size_t(y) * 120 + x] & 0xFFFFFF) != 0xFFFFFF) return x;
  return -1;
}

TEST(TextDraw, TextStandsUprightInYUpContextsAndFollowsFlush) {
  auto down = Render(false, 0, 0);
  int left = FirstInkColumn(down);
  EXPECT_TRUE(left == 5 || left == 6) << left;  // the H's side bearing, antialiased
  EXPECT_EQ(Render(true, 0, 0), down);
  // Flush right in a 100-point line: the text ends at 5 + 100.
  int right = FirstInkColumn(Render(false, 1.0, 100));
  EXPECT_NEAR(right, 5 + 100 - 2.278 * 12 + 1, 1.5);
}

}  // namespace

namespace {

// The ink bounding box of a layout line drawn at (20, 60) in a 160 x 120 image.
struct Ink {
  int left = 1000, top = 1000, right = -1, bottom = -1;
};

Ink DrawAndFindInk(const txt::LayoutControls& controls, const std::u16string& text, int32_t length) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 160, 120);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  Fixture f;
  auto l = f.Layout(text, f.Style(kHelvetica, 12, 0));
  txt::SetLayoutControls(l, controls);
  EXPECT_EQ(txt::DrawLayoutText(l, cr, 0, length, 20, 60), 0);
  cairo_surface_flush(surface);
  Ink ink;
  for (int y = 0; y < 120; y++) {
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface) +
                                            y * cairo_image_surface_get_stride(surface));
    for (int x = 0; x < 160; x++) {
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
    }
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return ink;
}

TEST(TextDraw, RotationJustificationAndTruncation) {
  txt::LayoutControls turned;
  turned.rotation = 90;
  Ink up = DrawAndFindInk(turned, U("Hello"), 5);
  EXPECT_GT(up.bottom - up.top, 20);   // runs up the page from the baseline point
  EXPECT_LT(up.right - up.left, 14);
  EXPECT_LE(up.bottom, 60);
  EXPECT_LE(up.right, 21);

  // "Hi there" as the first line of a longer text fills a 120-point line.
  txt::LayoutControls justified;
  justified.lineWidth = 120;
  justified.justification = 1;
  justified.options = txt::kLayoutLastLineNotJustified;
  std::u16string text = U("Hi there and more");
  Ink full = DrawAndFindInk(justified, text, 9);
  EXPECT_NEAR(full.right, 20 + 120, 2);
  Ink last = DrawAndFindInk(justified, text, int32_t(text.size()));  // the last line stays natural
  EXPECT_LT(last.right, 20 + 100);

  txt::LayoutControls truncated;
  truncated.lineWidth = 40;
  truncated.truncateEnd = true;
  Ink cut = DrawAndFindInk(truncated, U("Incomprehensibilities"), 21);
  EXPECT_LE(cut.right, 20 + 40);
}

}  // namespace
