// Page > Apply Layout… on a new drawing page shows the template applicator
// (no templates yet: a crossed frame under "No Template"); Page > Edit
// Background on a page that uses the default background asks first, and Yes
// shows the page's own copy of it for editing.
#include "tests/journeys/journey.h"

namespace {

using journey::Journey;
using journey::Point;

constexpr int kPageTitleX = 284;
constexpr int kApplyLayoutItem = 3, kEditBackgroundItem = 7;
// The Yes button of the question.
constexpr Point kYesButton{365, 106};

struct TemplatesJourney : Journey {
  int ChoosePageItem(int item, int separatorsAbove) {
    Point o = Origin(window_);
    return X({"xdotool", "mousemove", std::to_string(o.x + kPageTitleX), std::to_string(o.y + journey::kMenuBarY),
              "mousedown", "1", "sleep", "0.2", "mousemove", std::to_string(o.x + kPageTitleX + 10),
              std::to_string(o.y + journey::MenuItemY(item, separatorsAbove)), "sleep", "0.2", "mouseup", "1"});
  }
};

TEST_F(TemplatesJourney, ApplyLayoutShowsTheApplicatorAndEditBackgroundAsksFirst) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(ChoosePageItem(kApplyLayoutItem, 1), 0);
  const std::string applicator = WaitForWindow("Templates");
  ASSERT_FALSE(applicator.empty()) << "Page > Apply Layout… shows the applicator";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(applicator, &width, &height));
  EXPECT_TRUE(LooksLike("templates_applicator.png", applicator, {0, 0}, width, height));

  Focus(window_);
  ASSERT_EQ(ChoosePageItem(kEditBackgroundItem, 1), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  const std::string question = WaitForWindow("quillplot");
  ASSERT_FALSE(question.empty()) << "Edit Background asks whether the page gets a background of its own";
  EXPECT_TRUE(LooksLike("templates_edit_background_question.png", question, {0, 0}, 420, 130));
  Focus(question);
  ASSERT_EQ(Click(question, kYesButton), 0);  // Yes: a background of the page's own
  EXPECT_TRUE(WaitUntilGone("quillplot"));
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Background").empty()) << "the copy is shown for editing";
}

}  // namespace
