// The font panel answered headless from its queue.
#include <gtest/gtest.h>

#include "platform/text/font_panel.h"
#include "platform/text/fonts.h"

namespace {

class FontPanel : public ::testing::Test {
 protected:
  void TearDown() override { txt::ClearHeadlessFontReplies(); }
};

TEST_F(FontPanel, RepliesAreTakenInOrderAndAnEmptyQueueCancels) {
  txt::FontSelection courierBold{22, txt::kStyleBold, 10};
  txt::FontSelection huge{20, txt::kStyleItalic | txt::kStyleUnderline, 5000};
  txt::PushHeadlessFontReply(true, courierBold);
  txt::PushHeadlessFontReply(true, huge);
  txt::PushHeadlessFontReply(false, courierBold);

  txt::FontSelection s{21, 0, 12};
  ASSERT_TRUE(txt::RunFontPanel("Label font", &s));
  EXPECT_EQ(txt::LastHeadlessFontTitle(), "Label font");
  EXPECT_EQ(s.family, 22);
  EXPECT_EQ(s.style, txt::kStyleBold);
  EXPECT_EQ(s.size, 10);
  ASSERT_TRUE(txt::RunFontPanel("Label font", &s));
  EXPECT_EQ(s.family, 20);
  EXPECT_EQ(s.style, txt::kStyleItalic | txt::kStyleUnderline);
  EXPECT_EQ(s.size, 1000);
  EXPECT_FALSE(txt::RunFontPanel("Label font", &s));  // cancelled
  EXPECT_FALSE(txt::RunFontPanel("Label font", &s));  // nothing queued
  EXPECT_EQ(s.family, 20);
  EXPECT_EQ(s.size, 1000);
}

bool gSeenUp = false;

TEST_F(FontPanel, ItIsShowingOnlyWhileTheDesktopsPanelRuns) {
  gSeenUp = false;
  txt::SetFontPanelBackend([](const std::string&, txt::FontSelection*) {
    gSeenUp = txt::FontPanelShowing();
    return false;
  });
  txt::FontSelection s{21, 0, 12};
  EXPECT_FALSE(txt::FontPanelShowing());
  EXPECT_FALSE(txt::RunFontPanel("Fonts", &s));
  txt::SetFontPanelBackend(nullptr);
  EXPECT_TRUE(gSeenUp);
  EXPECT_FALSE(txt::FontPanelShowing());
}

TEST_F(FontPanel, AFamilyThatIsNotInstalledOrASizeBelowOneIsNotTakenAsIs) {
  txt::PushHeadlessFontReply(true, txt::FontSelection{30000, 0, 12});
  txt::PushHeadlessFontReply(true, txt::FontSelection{txt::kInvalidFamily, 0, 12});
  txt::PushHeadlessFontReply(true, txt::FontSelection{21, 0, 0});
  txt::FontSelection s{22, 0, 9};
  EXPECT_FALSE(txt::RunFontPanel("Font", &s));
  EXPECT_FALSE(txt::RunFontPanel("Font", &s));
  EXPECT_EQ(s.family, 22);
  ASSERT_TRUE(txt::RunFontPanel("Font", &s));
  EXPECT_EQ(s.family, 21);
  EXPECT_EQ(s.size, 1);
}

}  // namespace
