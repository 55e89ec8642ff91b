// Help tags: the mouse resting on a control of the tool palette, or on a
// button of the notebook window's strip, shows the tag that names what it
// does just below it; moving the mouse away takes the tag away.
#include <cstdio>

#include "tests/journeys/journey.h"
#include "tests/journeys/tool_palette.h"

namespace {

using journey::Journey;
using journey::Point;

// The strip's new page button, along the window's foot.
constexpr int kNewPageX = 15;
// A place on the page with nothing that has a tag.
constexpr Point kPlainPage{400, 400};

struct HelpTagsJourney : Journey {
  // Rests the mouse at a place of a window and answers the tag window shown
  // with the text, looked at against a reference picture.
  std::string RestOn(const std::string& id, Point at, const std::string& text) {
    const Point o = Origin(id);
    if (X({"xdotool", "mousemove", std::to_string(o.x + at.x), std::to_string(o.y + at.y), "sleep", "0.2",
           "mousemove", std::to_string(o.x + at.x + 1), std::to_string(o.y + at.y)}) != 0)
      return {};
    return WaitForWindow(text, 10);
  }
};

TEST_F(HelpTagsJourney, ATagNamesThePaletteControlUnderTheMouseAndGoesWhenItLeaves) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string palette = WaitForWindow("Tools");
  ASSERT_FALSE(palette.empty());

  // Where things are, found first: finding a window's place moves the mouse.
  const Point page = Origin(window_), swatch = Origin(palette);
  const std::string text = "Chooses the fill colour of the selection";
  const std::string tag = RestOn(palette, journey::palette::kFillSwatch, text);
  ASSERT_FALSE(tag.empty()) << "the tag shows while the mouse rests on the fills swatch";
  Point at;
  int width = 0, height = 0;
  ASSERT_TRUE(Placed(tag, &at, &width, &height));
  EXPECT_GT(at.y, swatch.y + journey::palette::kFillSwatch.y) << "below the control";
  EXPECT_TRUE(LooksLikeFrom("help_tag_fill_colour.png", at, {0, 0}, width, height));

  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(page.x + kPlainPage.x), std::to_string(page.y + kPlainPage.y)}), 0);
  EXPECT_TRUE(WaitUntilGone(text, 10)) << "moving away takes the tag away";
}

TEST_F(HelpTagsJourney, AStripButtonsTagSaysWhatItDoes) {
  ASSERT_TRUE(Start());
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  EXPECT_FALSE(RestOn(window_, {kNewPageX, height - 8}, "Makes a new sheet of the kind shown").empty());
}

}  // namespace
