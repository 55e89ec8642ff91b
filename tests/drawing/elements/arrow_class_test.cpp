// Arrow lines: the head's geometry, equal ends, the shaft ending at the
// head's base, dashes on the shaft only, and creation with the arrow tool.
#include <gtest/gtest.h>

#include "drawing/elements/arrow_class.h"
#include "drawkit/dashes.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

struct Arrows : elemfix::ElementTest {
  int16_t Arrow(int v1, int h1, int v2, int h2, uint32_t heads) {
    int16_t n = Add(kKindArrowLine, v1, h1, v2, h2);
    Element(n)->flags |= heads;
    GraphicElement& g = Element(n)->attr.graphic;
    g.cornerCompanion = 4, g.cornerSize = 8;
    g.fillPattern = 3, g.fillForeColor = g.fillBackColor = elemfix::kRed;
    return n;
  }
};

TEST_F(Arrows, TheHeadOfTheToolsSizeEndsEightPointsBackAndFourAside) {
  ElementRec e = {};
  e.attr.graphic.cornerCompanion = 4, e.attr.graphic.cornerSize = 8;
  ArrowPoints a = {};
  a.tail = LargePoint{0, 0}, a.tip = LargePoint{0, 100 * kPt};
  SetArrowSize(&a, &e);
  MakeArrowPoints(&a);
  EXPECT_EQ(a.base.v, 0);
  EXPECT_EQ(a.base.h, 92 * kPt);
  EXPECT_EQ(a.wing1.v, -4 * kPt);
  EXPECT_EQ(a.wing2.v, 4 * kPt);
  EXPECT_EQ(a.wing1.h, 92 * kPt);
  EXPECT_EQ(a.wing2.h, 92 * kPt);
  EXPECT_EQ(a.tipAgain.h, 100 * kPt);
  EXPECT_EQ(a.wing1Again.v, a.wing1.v);
}

TEST_F(Arrows, EqualEndsDrawNothingWhereALineDrawsADot) {
  int16_t n = Arrow(50, 50, 50, 50, kElemArrowAtSecond);
  Element(n)->attr.graphic.penWidth = 6 * 256;
  EXPECT_EQ(Draw(n), 1);
  for (int v = 40; v < 60; ++v)
    for (int h = 40; h < 60; ++h) ASSERT_FALSE(Inked(h, v)) << h << "," << v;
}

TEST_F(Arrows, HeadsFillAtTheEndsTheyAreSetFor) {
  struct Case {
    uint32_t heads;
    bool atSecond, atFirst;
  } cases[] = {{kElemArrowAtSecond, true, false},
               {kElemArrowAtFirst, false, true},
               {kElemArrowAtSecond | kElemArrowAtFirst, true, true},
               {0, false, false}};
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Arrow(100, 50, 100, 250, c.heads);
    Draw(n);
    // 3 points off the shaft, 3 points back from the tip: inside a head.
    EXPECT_EQ(Pixel(244, 101) == 0xFF0000, c.atSecond) << c.heads;
    EXPECT_EQ(Pixel(56, 101) == 0xFF0000, c.atFirst) << c.heads;
    EXPECT_TRUE(Inked(150, 100));
    DeleteAnElement(&table, n);
  }
}

TEST_F(Arrows, OnlyTheShaftIsDashed) {
  int16_t n = Arrow(100, 20, 100, 280, kElemArrowAtSecond);
  GraphicElement& g = Element(n)->attr.graphic;
  g.fillPattern = 1;   // a hollow head, outlined
  g.cornerCompanion = 20, g.cornerSize = 40;
  g.penWidth = 2 * 256;
  g.dash = 1;
  Draw(n);
  int gaps = 0;
  for (int h = 22; h < 230; ++h) gaps += !Inked(h, 100);
  EXPECT_GT(gaps, 10);
  // The base of the head, 40 points back from the tip, is outlined solid.
  for (int v = 85; v <= 115; ++v) EXPECT_TRUE(Inked(240, v)) << v;
  // The shaft stops at the base.
  EXPECT_FALSE(Inked(260, 100));
}

TEST_F(Arrows, TheArrowToolMakesAHeadAtTheRelease) {
  PostDrag({{60, 40, 0}, {80, 100, 0}, {100, 160, 0}});
  EXPECT_EQ(CreateObject(window, ToolToClass(kKindArrowLine), Point{60, 40}, false), 1);
  int16_t n = Chain().back();
  const ElementRec* e = Element(n);
  EXPECT_EQ(e->kind, kKindArrowLine);
  EXPECT_EQ(e->flags & (kElemArrowAtSecond | kElemArrowAtFirst), kElemArrowAtSecond);
  EXPECT_EQ(e->attr.graphic.cornerCompanion, 4);
  EXPECT_EQ(e->attr.graphic.cornerSize, 8);
  EXPECT_EQ(e->defining.bottom, 100 * kPt);
  EXPECT_EQ(e->defining.right, 160 * kPt);
  // The bounds carry the head's margin beyond the pen.
  EXPECT_EQ(e->bounds.right, 160 * kPt + e->attr.graphic.penWidth + 8 * kPt);
}

}  // namespace
