// The user guide's pictures of the program are the program as a user sees
// it: the new notebook's empty data sheet, the data sheet with the trees
// typed in and selected, the New Chart
// dialog's gallery, and the chart's page after Column is picked. Each is
// compared loosely with the guide's own picture beside its text; a run with
// QP_UPDATE_REFERENCES=1 takes them anew from the screen.
#include "tests/journeys/chart_page_journey.h"

namespace {

using namespace journey;
using GuidePictures = ChartPageJourney;

std::string GuidePicture(const std::string& name) { return "../../resources/help/" + name; }

TEST_F(GuidePictures, TheDataSheetTheGalleryAndTheChartPageAreAsTheGuideShowsThem) {
  ASSERT_TRUE(Start());
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  EXPECT_TRUE(LooksLike(GuidePicture("guide_empty_notebook.png"), window_, {0, 0}, width, 330));
  TypeTheTrees();
  EXPECT_TRUE(LooksLike(GuidePicture("guide_data_sheet.png"), window_, {0, 0}, width, 330));

  ASSERT_EQ(Key("ctrl+m"), 0);
  const std::string dialog = WaitForWindow("New Chart");
  ASSERT_FALSE(dialog.empty());
  int dialogWidth = 0, dialogHeight = 0;
  ASSERT_TRUE(Size(dialog, &dialogWidth, &dialogHeight));
  EXPECT_TRUE(LooksLike(GuidePicture("guide_new_chart.png"), dialog, {0, 0}, dialogWidth, dialogHeight));

  ASSERT_EQ(Click(dialog, kColumnInGallery), 0);
  ASSERT_EQ(Key("Return"), 0);
  ASSERT_TRUE(WaitUntilGone("New Chart"));
  Focus(window_);
  EXPECT_TRUE(LooksLike(GuidePicture("guide_chart_page.png"), window_, {0, 0}, width, std::min(height, 660)));
}

}  // namespace
