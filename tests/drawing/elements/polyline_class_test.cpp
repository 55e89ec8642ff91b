// The poly-line: joined segments stroked as one path or as capped strokes
// by the preference, and its segments mapped by resizes and flips.
#include <gtest/gtest.h>

#include "drawkit/element_bounds.h"
#include "drawing/elements/polyline_class.h"
#include "drawkit/rotation.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;

bool gJoined = true;
bool Joined() { return gJoined; }

struct PolyLines : elemfix::ElementTest {
  // Two segments meeting at (50, 150): across, then down.
  int16_t Corner() {
    int16_t n = Add(kKindPolyLine, 0, 0, 0, 0);
    Element(n)->data = Points({{50, 50}, {50, 150}, {50, 150}, {120, 150}});
    BoundPoly(Element(n));
    Element(n)->attr.graphic.penWidth = 10 * 256;
    return n;
  }
  LargePoint At(int16_t n, int k) { return PointAt(Element(n)->data, k); }
};

TEST_F(PolyLines, JoinedSegmentsAreOnePathUnderThePreference) {
  struct Case {
    const char* what;
    bool services, joined, roundCapAtStart;
  } cases[] = {
      {"preference set", true, true, false},
      {"preference clear", true, false, true},
      {"no preferences", false, false, false},
  };
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    ElementDrawServices s = {};
    gJoined = c.joined;
    if (c.services) s.joinPolyLines = Joined;
    SetElementDrawServices(&s);
    int16_t n = Corner();
    EXPECT_EQ(Draw(n), 1);
    EXPECT_TRUE(Inked(100, 50)) << c.what;
    EXPECT_EQ(Inked(46, 50), c.roundCapAtStart) << c.what;   // inside a round cap only
    DeleteAnElement(&table, n);
  }
}

// Segments stroked by themselves show through each other where they are
// transparent: the corner where two half-transparent caps lie over each
// other is darker than the middle of a segment. Opaque, they are one ink.
TEST_F(PolyLines, SeparateSegmentsOverlapWhereTheyAreTransparent) {
  ElementDrawServices s = {};
  gJoined = false;
  s.joinPolyLines = Joined;
  SetElementDrawServices(&s);
  struct Case {
    uint8_t transparency;
    bool darkerCorner;
  } cases[] = {{50, true}, {0, false}};
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Corner();
    Element(n)->attr.graphic.transparency = c.transparency;
    EXPECT_EQ(Draw(n), 1);
    const uint32_t middle = Pixel(100, 50), corner = Pixel(150, 50);
    EXPECT_NE(middle, 0xFFFFFFu) << int(c.transparency);
    EXPECT_EQ((corner & 0xFF) < (middle & 0xFF), c.darkerCorner) << std::hex << corner << " " << middle;
    DeleteAnElement(&table, n);
  }
}

TEST_F(PolyLines, AResizeMapsTheSegments) {
  int16_t n = Corner();   // bounds (50, 50)-(120, 150)
  PostDrag({{120, 150, 0}, {190, 250, 0}});
  ASSERT_EQ(ResizeObject(window, n, LargePoint{120 * kPt, 150 * kPt}), 1);
  EXPECT_EQ(At(n, 1).h, 250 * kPt);
  EXPECT_EQ(At(n, 3).v, 190 * kPt);
  EXPECT_EQ(At(n, 0).v, 50 * kPt);
  EXPECT_EQ(Element(n)->bounds.bottom, 190 * kPt);
}

TEST_F(PolyLines, AFlipMirrorsTheSegments) {
  int16_t n = Corner();
  LargeRect frame;
  SetLRect(&frame, 50 * kPt, 50 * kPt, 120 * kPt, 150 * kPt);
  Rotate(n, kFlipHorizontal, &frame);
  EXPECT_EQ(At(n, 0).h, 150 * kPt);
  EXPECT_EQ(At(n, 1).h, 50 * kPt);
  EXPECT_EQ(At(n, 3).h, 50 * kPt);
}

}  // namespace
