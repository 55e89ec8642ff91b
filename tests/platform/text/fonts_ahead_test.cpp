// The fonts read ahead on a thread of their own: a program of its own, since
// the work can be begun once in a process and only before any text.
#include "platform/text/fonts_ahead.h"

#include <gtest/gtest.h>

#include "platform/text/fonts.h"
#include "platform/text/pango_support.h"

namespace {

struct Metrics {
  double ascent = 0, descent = 0, height = 0;
};

// The font's metrics in a Pango context of the test's own, on a font map
// of its own, so that nothing read ahead can answer for it.
Metrics FromAContextOfOurOwn(int16_t family, double size, uint8_t style) {
  static PangoContext* own = txt::NewMeasuringContext();
  PangoFontDescription* d = txt::NewFontDescription(family, size, style);
  PangoFont* font = pango_context_load_font(own, d);
  pango_font_description_free(d);
  Metrics m;
  if (!font) return m;
  PangoFontMetrics* pm = pango_font_get_metrics(font, nullptr);
  m = {txt::FromPango(pango_font_metrics_get_ascent(pm)), txt::FromPango(pango_font_metrics_get_descent(pm)),
       txt::FromPango(pango_font_metrics_get_height(pm))};
  pango_font_metrics_unref(pm);
  g_object_unref(font);
  return m;
}

// Asked for at once, while the thread may still be reading: the families and
// sizes it reads and others, as a first reading would give them.
TEST(FontsAhead, TheFirstTextWaitsForTheWorkAndReadsWhatAFirstReadingWould) {
  txt::ReadInstalledFontsAhead({{txt::kSystemFont, 12}, {21, 12}, {23, 12}, {20, 9, txt::kStyleBold}});
  // Those read ahead, in another order, and others.
  const txt::FontToRead cases[] = {{20, 9, txt::kStyleBold}, {txt::kSystemFont, 12}, {21, 12},
                                   {23, 12}, {txt::kSystemFont, 10}, {21, 8.4}};
  for (const txt::FontToRead& c : cases) {
    SCOPED_TRACE(testing::Message() << c.family << " at " << c.size);
    Metrics m;
    ASSERT_TRUE(txt::FontMetrics(c.family, c.size, c.style, &m.ascent, &m.descent, &m.height));
    const Metrics own = FromAContextOfOurOwn(c.family, c.size, c.style);
    EXPECT_GT(m.height, 0);
    EXPECT_EQ(m.ascent, own.ascent);
    EXPECT_EQ(m.descent, own.descent);
    EXPECT_EQ(m.height, own.height);
  }
  EXPECT_EQ(txt::FindFamilyByName("Helvetica"), 21);
  txt::FinishFontsAhead();
}

}  // namespace
