// The program's first start, as the build tree runs it: the welcome notebook
// opens on its page, and File > New then makes the first untitled notebook.
#include "tests/journeys/journey.h"

namespace {

using namespace journey;

class FirstStart : public Journey {};

TEST_F(FirstStart, TheWelcomeNotebookOpensOnItsPageAndNewMakesNotebookOne) {
  firstStart_ = true;
  ASSERT_TRUE(Start({}, "Welcome:.*"));
  int width = 0, height = 0;
  ASSERT_TRUE(Size(window_, &width, &height));
  EXPECT_TRUE(LooksLike("welcome_page.png", window_, {0, 0}, std::min(width, 640), std::min(height, 420)));
  ASSERT_EQ(Key("ctrl+n"), 0);
  EXPECT_FALSE(WaitForWindow("Notebook 1:Data").empty());
}

}  // namespace
