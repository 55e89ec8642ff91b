// A style or layout owner disposes of what it holds once: when it goes, on
// Reset, never after Release or a move, so a reference the table hands out
// again is never freed by an old holder.
#include "platform/text/owned_text.h"

#include <gtest/gtest.h>

#include <utility>

namespace {

bool StyleLives(txt::StyleRef s) {
  double points = 0;
  return txt::GetStyleSize(s, &points) == txt::kTextNoErr;
}

bool LayoutLives(txt::LayoutRef l) {
  int32_t offset = 0, length = 0;
  return txt::GetLayoutTextRange(l, &offset, &length) == txt::kTextNoErr;
}

TEST(OwnedText, AStyleGoesOnceWithItsLastHolderAndReleaseKeepsIt) {
  txt::StyleRef first = txt::NewStyle();
  txt::StyleRef second = txt::NewStyle();
  txt::StyleRef kept = txt::NewStyle();
  txt::StyleRef later = 0;
  {
    txt::OwnedStyle moved;
    {
      txt::OwnedStyle owner(first);
      owner.Reset(second);  // first goes now
      EXPECT_FALSE(StyleLives(first));
      moved = std::move(owner);
      EXPECT_FALSE(owner);
      txt::OwnedStyle keeper(kept);
      EXPECT_EQ(keeper.Release(), kept);
    }
    EXPECT_TRUE(StyleLives(second));
    EXPECT_TRUE(StyleLives(kept));
    moved.Reset();
    EXPECT_FALSE(StyleLives(second));
    later = txt::NewStyle();  // may take a freed reference again
  }
  EXPECT_TRUE(StyleLives(later));
  EXPECT_EQ(txt::DisposeStyle(later), txt::kTextNoErr);
  EXPECT_EQ(txt::DisposeStyle(kept), txt::kTextNoErr);
}

TEST(OwnedText, ALayoutGoesWithItsHolderAndAMoveHandsItOn) {
  const uint16_t units[] = {'a', 'b', 'c'};
  txt::OwnedStyle style(txt::NewStyle());
  txt::LayoutRef made = txt::NewLayout(units, 0, 3, 3, style.Get());
  ASSERT_NE(made, 0u);
  txt::OwnedLayout outer;
  {
    txt::OwnedLayout inner(made);
    outer = std::move(inner);
  }
  EXPECT_TRUE(LayoutLives(made));
  outer = txt::OwnedLayout();
  EXPECT_FALSE(LayoutLives(made));
}

}  // namespace
