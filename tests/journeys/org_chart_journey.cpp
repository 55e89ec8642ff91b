// An organization chart opened with its notebook: the page shows the boxes
// of the outline family the chart was made from, and saved under another
// name and opened again it shows them still; clicks in it select its boxes.
// Chart Options on the selected chart turns the tree upward, and the turned
// chart comes back from its file. A box dragged with the arrow tool moves,
// Undo puts it back and Redo moves it again; pulled by a handle it grows,
// and the moved and grown box comes back from its file. A double click on a
// layout's organization placeholder makes a new organization chart of three
// default boxes in its place, which comes back from its file.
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
// The lower right handle of Research once it was dragged 40 right and 30 down.
constexpr journey::Point kMovedResearchCorner{458, 386};

// The options dialog: its direction pop-up, whose menu opens over it in a
// column of pictures 36 pixels apart, the second one the upward tree.
constexpr journey::Point kDirectionPopup{406, 47};
constexpr int kDirectionMenuX = 388;
constexpr int kMenuRow = 36;

// The organization placeholder a layout left on the page of
// org_placeholder.qp7.
constexpr journey::Point kPlaceholder{250, 300};

class OrgChartJourney : public journey::Journey {};

TEST_F(OrgChartJourney, ADoubleClickedOrganizationPlaceholderBecomesAChart) {
  const std::string path = home_ + "/layout.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_placeholder.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "layout.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_placeholder_page.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(Click(window_, kPlaceholder, 2), 0);
  sleep(1);
  EXPECT_TRUE(LooksLike("org_placeholder_chart.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/made.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({copy}, "made.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_placeholder_reopened.png", window_, kPageArea, kPageWidth, kPageHeight));
}

TEST_F(OrgChartJourney, TheChartOfAnOutlineFamilyShowsOnItsPage) {
  const std::string path = home_ + "/org.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "org.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_chart_opened.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/copy.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({copy}, "copy.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_chart_opened.png", window_, kPageArea, kPageWidth, kPageHeight));

  // The chart selected, then Research's level, then Research alone.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Click(window_, kResearch), 0);
    sleep(1);  // not a double click
  }
  EXPECT_TRUE(LooksLike("org_chart_box_selected.png", window_, kPageArea, kPageWidth, kPageHeight));
}

TEST_F(OrgChartJourney, ChartOptionsTurnTheTreeUpward) {
  const std::string path = home_ + "/org.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "org.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  ASSERT_EQ(Click(window_, kResearch), 0);  // the chart selected
  sleep(1);
  ASSERT_EQ(Key("ctrl+y"), 0);
  const std::string options = WaitForWindow("Organization Chart Options");
  ASSERT_FALSE(options.empty());
  EXPECT_TRUE(LooksLike("org_options_opened.png", options, {0, 0}, 540, 272));
  // Direction: from the downward tree to the upward one.
  const journey::Point o = Origin(options);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kDirectionPopup.x), std::to_string(o.y + kDirectionPopup.y),
               "mousedown", "1", "sleep", "0.4", "mousemove", std::to_string(o.x + kDirectionMenuX),
               std::to_string(o.y + kDirectionPopup.y + kMenuRow), "sleep", "0.4", "mouseup", "1"}),
            0);
  sleep(1);
  EXPECT_TRUE(LooksLike("org_options_upward.png", options, {0, 0}, 540, 272));
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("Organization Chart Options"));
  Focus(window_);
  EXPECT_TRUE(LooksLike("org_chart_upward.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/upward.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({copy}, "upward.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_chart_upward.png", window_, kPageArea, kPageWidth, kPageHeight));
}

TEST_F(OrgChartJourney, ABoxDraggedWithTheArrowToolMovesAndStaysMoved) {
  const std::string path = home_ + "/org.qp7";
  ASSERT_EQ(std::system(("cp '" + std::string(QP_TEST_DATA) + "/org_chart.qp7' '" + path + "'").c_str()), 0);
  ASSERT_TRUE(Start({path}, "org.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  // The chart selected, then Research's level, then Research alone.
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Click(window_, kResearch), 0);
    sleep(1);  // not a double click
  }
  EXPECT_TRUE(LooksLike("org_chart_box_selected.png", window_, kPageArea, kPageWidth, kPageHeight));
  // Research dragged down and to the right: its gap to Sales grows, Finance
  // keeps its gap, Labs comes along under it.
  ASSERT_EQ(Drag(window_, kResearch, journey::Point{kResearch.x + 40, kResearch.y + 30}), 0);
  sleep(1);
  EXPECT_TRUE(LooksLike("org_chart_box_moved.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(Key("ctrl+z"), 0);
  sleep(1);
  EXPECT_TRUE(LooksLike("org_chart_move_undone.png", window_, kPageArea, kPageWidth, kPageHeight));
  ASSERT_EQ(Key("ctrl+z"), 0);  // redo
  sleep(1);
  EXPECT_TRUE(LooksLike("org_chart_box_moved.png", window_, kPageArea, kPageWidth, kPageHeight));
  // Its lower right handle pulled out: Research alone grows.
  ASSERT_EQ(Drag(window_, kMovedResearchCorner,
                 journey::Point{kMovedResearchCorner.x + 30, kMovedResearchCorner.y + 15}),
            0);
  sleep(1);
  EXPECT_TRUE(LooksLike("org_chart_box_resized.png", window_, kPageArea, kPageWidth, kPageHeight));

  const std::string copy = home_ + "/moved.qp7";
  ASSERT_TRUE(SaveAsAndQuit(copy)) << "saved, and nothing is left to save";
  ASSERT_TRUE(Start({copy}, "moved.qp7.*"));
  ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
  EXPECT_TRUE(LooksLike("org_chart_moved_reopened.png", window_, kPageArea, kPageWidth, kPageHeight));
}

}  // namespace
