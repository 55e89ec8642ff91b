// Multi-polygons: holes where polygons overlap an even number of times,
// data that disagrees with its handle, and turning.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawing/elements/multipoly_class.h"
#include "drawing/elements/poly_class.h"
#include "drawkit/rotation.h"
#include "tests/drawing/elements/element_fixture.h"

namespace {

using elemfix::kPt;
using Outline = std::vector<std::pair<int, int>>;

// The data of the polygons (points in points).
Handle MultiPolyData(const std::vector<Outline>& polys) {
  // Eight bytes are kept free in front for the two header words, which can be filled in only after
  // the loop, when the length of the records behind them is known.
  std::vector<uint8_t> bytes(8);
  for (const Outline& p : polys) {
    uint16_t n = uint16_t(p.size());
    // A record is a two-byte point count followed directly by its points of 8 bytes, without
    // padding. A square takes 2 + 4 * 8 = 34 bytes, so a second record starts at byte 42, which is
    // no multiple of 4; copying byte by byte avoids depending on alignment.
    bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&n), reinterpret_cast<uint8_t*>(&n) + 2);
    for (auto [v, h] : p) {
      LargePoint q = {v * kPt, h * kPt};
      bytes.insert(bytes.end(), reinterpret_cast<uint8_t*>(&q), reinterpret_cast<uint8_t*>(&q) + 8);
    }
  }
  // The size word leaves out the header itself: one square gives 34 in a handle of 42 bytes. The
  // second word counts polygons, not points.
  uint32_t size = uint32_t(bytes.size() - 8), m = uint32_t(polys.size());
  std::memcpy(bytes.data(), &size, 4);
  std::memcpy(bytes.data() + 4, &m, 4);
  Handle h = mem::NewHandle(int32_t(bytes.size()));
  std::memcpy(*h, bytes.data(), bytes.size());
  return h;
}

struct MultiPolys : elemfix::ElementTest {
  int16_t Multi(const std::vector<Outline>& polys) {
    int16_t n = Add(kKindMultiPoly, 0, 0, 0, 0);
    ElementRec* e = Element(n);
    e->data = MultiPolyData(polys);
    e->flags |= kElemClosed;
    // The element was added with an empty rectangle, so its bounds have to come from the points;
    // the data must be in place before this call.
    SetMultiPolyBounds(table, n);
    GraphicElement& g = e->attr.graphic;
    g.fillPattern = 3, g.fillForeColor = g.fillBackColor = elemfix::kBlue;
    return n;
  }
  static Outline Square(int top, int left, int side) {
    // The corners are v before h and run round from the top left: Square(80, 80, 40) spans 80 to
    // 120 both ways.
    return {{top, left}, {top, left + side}, {top + side, left + side}, {top + side, left}};
  }
};

TEST_F(MultiPolys, ARingLeavesItsCentreAndOverlapsTheirOverlapUnfilled) {
  int16_t ring = Multi({Square(40, 40, 120), Square(80, 80, 40)});
  EXPECT_EQ(Draw(ring), 1);
  EXPECT_EQ(Pixel(60, 100), 0x0000FFu);
  EXPECT_FALSE(Inked(100, 100));
  gfx::EraseRect(Rect{0, 0, 200, 300});
  DeleteAnElement(&table, ring);
  int16_t overlap = Multi({Square(40, 40, 80), Square(80, 80, 80)});
  Draw(overlap);
  EXPECT_EQ(Pixel(60, 60), 0x0000FFu);
  EXPECT_EQ(Pixel(140, 140), 0x0000FFu);
  EXPECT_FALSE(Inked(100, 100));
  // Without a fill the polygons are outlined one over the other.
  gfx::EraseRect(Rect{0, 0, 200, 300});
  // Both points below lie on edges of the second square, its top at v 80 and its left side at h
  // 80, and inside the first one. An outline of the joined figure would miss them.
  Element(overlap)->attr.graphic.fillPattern = 1;
  Draw(overlap);
  EXPECT_TRUE(Inked(100, 80) && Inked(80, 100));
}

TEST_F(MultiPolys, NoPolygonsOrDataThatDisagreesWithItsHandleDrawNothing) {
  struct Case {
    const char* what;
    int32_t sizeWord, countWord, trimBy;
  } cases[] = {
      {"no polygons", 0, 0, -1},
      {"a size beyond the handle", 1000, -1, 0},
      {"a count beyond the records", -1, 3, 0},
      {"a polygon cut short", -1, -1, 8},
  };
  for (const Case& c : cases) {
    gfx::EraseRect(Rect{0, 0, 200, 300});
    int16_t n = Multi({Square(40, 40, 120)});
    ElementRec* e = Element(n);
    LargeRect bounds = e->bounds;
    // A negative trimBy cuts the handle to its bare header, and -1 in a word column keeps what
    // MultiPolyData wrote. Trimming 8 of 42 bytes takes the last point away, so the size word
    // still says 34 where 26 bytes follow.
    if (c.trimBy < 0) mem::SetSize(e->data, 8);
    if (c.trimBy > 0) mem::SetSize(e->data, mem::GetSize(e->data) - c.trimBy);
    if (c.sizeWord >= 0) std::memcpy(*e->data, &c.sizeWord, 4);
    if (c.countWord >= 0) std::memcpy(*e->data + 4, &c.countWord, 4);
    EXPECT_EQ(Draw(n), 1) << c.what;
    // The grid of 5 points passes through 40 and 160, so it meets the square's edges as well as
    // its inside.
    for (int v = 30; v < 170; v += 5)
      for (int h = 30; h < 170; h += 5) ASSERT_FALSE(Inked(h, v)) << c.what << " " << h << "," << v;
    Rotate(n, kRotateRight);
    EXPECT_EQ(Element(n)->bounds.right, bounds.right) << c.what;
    DeleteAnElement(&table, n);
  }
}

TEST_F(MultiPolys, FreeRotationTurnsThePointsAsAPolygonDoes) {
  // A bar from (100, 50) to (100, 150), thin and level, turned 90 degrees
  // about its centre stands upright.
  int16_t n = Multi({{{99, 50}, {99, 150}, {101, 150}, {101, 50}}});
  Rotate(n, kRotateFree + 90);
  LargeRect b = Element(n)->bounds;
  EXPECT_NEAR(b.top, 50 * kPt, kPt);
  EXPECT_NEAR(b.bottom, 150 * kPt, kPt);
  EXPECT_NEAR(b.left, 99 * kPt, kPt);
  EXPECT_NEAR(b.right, 101 * kPt, kPt);
  EXPECT_EQ(Element(n)->rotation, kRotateFree + 90);
  // A quarter turn in a frame maps the points too.
  Rotate(n, kRotateRight);
  // The bounds are a copy and have to be read again. The upright bar was 2 points wide; turned
  // within its frame it is 100 wide.
  b = Element(n)->bounds;
  EXPECT_NEAR(b.right - b.left, 100 * kPt, kPt);
}

}  // namespace
