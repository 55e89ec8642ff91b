// An organization chart opened with its notebook: the page shows the boxes
// of the outline family the chart was made from, and saved under another
// name and opened again it shows them still; clicks in it select its boxes.
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "tests/journeys/chart_page_journey.h"

namespace {

using journey::kChartButton;
using journey::kPageArea;
using journey::kPageHeight;
using journey::kPageWidth;

// The Research box on the page, as the window shows it.
constexpr journey::Point kResearch{350, 332};

class OrgChartJourney : public journey::Journey {};

TEST_F(OrgChartJourney, TheChartOfAnOutlineFamilyShowsOnItsPage) {
  const std::string path = home_ + "/org.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "org.qp7.*"));
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("org_chart_opened.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/copy.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({copy}, "copy.qp7.*"));
  ASSERT_EQ(Click(window_, kChartButton), 0);
  EXPECT_TRUE(LooksLike("org_chart_opened.png", window_, kPageArea, kPageWidth, kPageHeight));

  // The chart selected, then Research's level, then Research alone.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Click(window_, kResearch), 0);
    sleep(1);  // not a double click
  }
  EXPECT_TRUE(LooksLike("org_chart_box_selected.png", window_, kPageArea, kPageWidth, kPageHeight));
}

}  // namespace
