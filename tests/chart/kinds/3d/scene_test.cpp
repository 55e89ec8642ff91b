// The scene: the projected box lands on its page point, the nearest corner
// and the eye side follow the turn, perspective keeps the eye where its
// value says, the options are adjusted and stored only when they change, and
// a degenerate view is refused.
#include <gtest/gtest.h>

#include <cmath>

#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/3d/three_d_fixture.h"

namespace {

// SetScene leaves its results in globals. PerspectiveOn is reset after each test so that a
// perspective view does not carry over into the next one.
class Scene : public ::testing::Test {
 protected:
  void TearDown() override { PerspectiveOn = 0; }
};

TEST_F(Scene, TheProjectedBoxIsCentredOnItsPagePointWhateverTheRanges) {
  struct Ranges {
    double x0, x1, y0, y1, z0, z1;
  };
  // The ranges differ widely in size and sign, the second spanning 52 by 1 by 99000, yet the box
  // must land on the same page point, because the scale of each axis follows from its own range.
  for (const Ranges& r : {Ranges{0, 6, 0, 3, 0, 10}, Ranges{-50, 2, 10, 11, 1e3, 1e5}, Ranges{0, 1, 0, 1, -1, 0}}) {
    ASSERT_EQ(SetScene(r.x0, r.x1, r.y0, r.y1, r.z0, r.z1), 0);
    LargeRect b{};
    GetFramBound(&b);
    EXPECT_NEAR((b.top + b.bottom) / 2, 55296, 1) << r.x0;
    EXPECT_NEAR((b.left + b.right) / 2, 55296, 1) << r.x0;
    EXPECT_GT(b.right - b.left, 55296);  // the box turned by 40 degrees is wider than one side
  }
}

// Perspective 50: the nearest corner lies at the eye distance, and the
// rotation centre twice as far (as far behind the corner as the eye before it).
TEST_F(Scene, TheTurnChoosesTheNearestCornerAndPerspectiveItsDistance) {
  // The corner changes by quarter turns, and 90 still belongs to the first quarter: 90 gives (6,
  // 3) but 91 gives (6, 0). A negative turn wraps round, so -40 is 320 and shares its corner with
  // 300. The corner is at Z 10, the top, since the view is tilted from above.
  struct Case {
    int16_t turn;
    double x, y;
  };
  for (const Case& c : {Case{40, 6, 3}, Case{90, 6, 3}, Case{91, 6, 0}, Case{200, 0, 0}, Case{300, 0, 3},
                        Case{-40, 0, 3}}) {
    // A lambda without captures can still read a static local, which is how each case's turn
    // reaches the options.
    static int16_t turn;
    turn = c.turn;
    ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 10, [](tOptions3d* o) { o->turn = turn, o->perspective = 50; }), 0);
    ASSERT_EQ(PerspectiveOn, 1);
    LargePoint lp;
    // The call is made for TP, the global in which the projection leaves the point's view
    // coordinates; the page point itself is not used.
    AxToLarge(c.x, c.y, 10, &lp);
    EXPECT_NEAR(TP.z, EyeDistance, 1e-6 * EyeDistance) << c.turn;
    // The middle of the ranges 0..6, 0..3 and 0..10, which is the rotation centre here.
    AxToLarge(3, 1.5, 5, &lp);
    EXPECT_NEAR(TP.z, 2 * EyeDistance, 1e-6 * EyeDistance) << c.turn;
  }
}

// A parallel view has no real eye point, so the eye is put one whole range beyond the box on the
// side it looks from: X 6 + 6 = 12 or 0 - 6 = -6, Y 3 + 3 = 6 or 0 - 3 = -3, Z 10 + 10 = 20 or 0 -
// 10 = -10. A tilt of 0 counts as seen from above.
TEST_F(Scene, TheEyeOfAParallelViewStandsOnTheSideTheViewComesFrom) {
  struct Case {
    int16_t turn, tilt;
    double x, y, z;
  };
  // Ranges X 0..6, Y 0..3, Z 0..10.
  for (const Case& c : {Case{90, 25, 12, 6, 20}, Case{91, 25, 12, -3, 20}, Case{181, 0, -6, -3, 20},
                        Case{271, -10, -6, 6, -10}, Case{-40, 25, -6, 6, 20}}) {
    static int16_t turn, tilt;
    turn = c.turn, tilt = c.tilt;
    ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 10, [](tOptions3d* o) { o->turn = turn, o->tilt = tilt; }), 0);
    EXPECT_EQ(userEye.x, c.x) << c.turn;
    // The unary plus makes a temporary value, so the check does not bind a reference to the
    // struct's field.
    EXPECT_EQ(+userEye.y, +c.y) << c.turn;
    EXPECT_EQ(+userEye.z, +c.z) << c.turn;
  }
}

TEST_F(Scene, APerspectiveEyeMapsToTheViewOrigin) {
  ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 10, [](tOptions3d* o) { o->perspective = 30; }), 0);
  LargePoint lp;
  // The eye has depth 0, so it has no meaningful page point; only TP is checked.
  User3dToLarge(&userEye, &lp);
  EXPECT_NEAR(TP.x, 0, 1e-6);
  EXPECT_NEAR(TP.y, 0, 1e-6);
  EXPECT_NEAR(TP.z, 0, 1e-6);
  EXPECT_GT(+userEye.z, 10);  // tilted 25 degrees: above the box
}

// One page point fits a whole line in space, so LCSto3dUser needs one coordinate given. Axis 1
// fixes Y, 3 fixes X and 5 fixes Z, and the other two are solved for. The point is projected and
// brought back in both a parallel and a perspective view.
TEST_F(Scene, APointComesBackFromTheLargePlaneOfAFixedCoordinate) {
  for (int16_t perspective : {100, 40}) {
    static int16_t p;
    p = perspective;
    ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 10, [](tOptions3d* o) { o->perspective = p; }), 0);
    // The matrix and the eye distance are the only fields filled in; the way back needs no more
    // here.
    tTransform3d t{};
    t.matrix = PMatrix;
    t.eyeDistance = EyeDistance;
    for (int16_t axis : {1, 3, 5}) {
      const Point3d q = MakePoint3d(2.5, 1.25, 7.5);
      LargePoint lp;
      User3dToLarge(&q, &lp);
      // The offsets come off first; large points are whole units.
      LargePoint bare{lp.v - Yfo, lp.h - Xfo};
      Point3d back{};
      const double fixed = axis == 1 ? q.y : axis == 3 ? q.x : q.z;
      // Rounding to whole large units loses a little, hence the tolerance of 1e-3 below.
      ASSERT_EQ(LCSto3dUser(&bare, &t, &back, axis, fixed), 1);
      EXPECT_NEAR(back.x, q.x, 1e-3) << axis << " " << perspective;
      EXPECT_NEAR(back.y, q.y, 1e-3) << axis << " " << perspective;
      EXPECT_NEAR(back.z, q.z, 1e-3) << axis << " " << perspective;
    }
    // Axis 2 is none of the three codes: the answer is 0 and the output point must keep its old
    // values.
    Point3d untouched = MakePoint3d(9, 9, 9);
    LargePoint any{0, 0};
    EXPECT_EQ(LCSto3dUser(&any, &t, &untouched, 2, 0), 0);
    EXPECT_EQ(untouched.x, 9);
  }
}

TEST_F(Scene, DegenerateViewsAnswer2701) {
  EXPECT_EQ(SetScene(0, 0, 0, 3, 0, 10), kViewError);  // an empty X range
  EXPECT_EQ(SetScene(0, 6, 0, 3, 5, 5), kViewError);
  // The rotation centre at the nearest corner: nothing lies before it.
  EXPECT_EQ(SetScene(0, 6, 0, 3, 0, 10, [](tOptions3d* o) {
              o->perspective = 50;
              // Fractions of 1 put the centre at (6, 3, 10), which is the nearest corner at the
              // default turn of 40.
              o->centreFraction = MakePoint3d(1, 1, 1);
            }),
            kViewError);
}

// The sign tells which way round the three points run as seen in the view, so swapping the last
// two reverses it, and three points on one line give 0.
TEST_F(Scene, WhichSideOfPlaneTellsTheTurningOfATriangle) {
  ASSERT_EQ(SetScene(0, 6, 0, 3, 0, 10), 0);
  const Point3d a = MakePoint3d(0, 0, 0), b = MakePoint3d(6, 0, 0), c = MakePoint3d(6, 0, 10);
  const Point3d onLine = MakePoint3d(3, 0, 0);
  const int16_t side = WhichSideOfPlane(&a, &b, &c, 0);
  EXPECT_NE(side, 0);
  EXPECT_EQ(WhichSideOfPlane(&a, &c, &b, 0), -side);
  EXPECT_EQ(WhichSideOfPlane(&a, &onLine, &b, 0), 0);
}

// The flag tells which layout the slots are in, 0 for the one MatrixTo80 makes and 1 for the one
// MatrixTo96 makes. Elements are read here only after converting back to flag 0.
TEST_F(Scene, MatrixSlotsConvertBetweenTheTwoLayoutsAndBack) {
  tMatrix3d m;
  UnitMatrix(&m);
  m.set(1, 3, -12.5);
  const tMatrix3d kept = m;
  MatrixTo80(&m);  // flag 0: nothing to do
  EXPECT_EQ(std::memcmp(&m, &kept, sizeof m), 0);
  MatrixTo96(&m);
  EXPECT_EQ(m.flag, 1);
  MatrixTo80(&m);
  EXPECT_EQ(m.flag, 0);
  EXPECT_EQ(m.at(1, 3), -12.5);
  EXPECT_EQ(m.at(2, 2), 1);
  tMatrix3d twice;
  UnitMatrix(&twice);
  // Doubling element (0, 0) of a unit matrix touches only row 0 or column 0 of the product, so (1,
  // 3) stays -12.5 whichever side it multiplies from. The product replaces the first argument.
  twice.set(0, 0, 2);
  TMatrixMult(&m, &twice);
  EXPECT_EQ(m.at(0, 0), 2);
  EXPECT_EQ(m.at(1, 3), -12.5);
}

// Loading from a chart's format list.
class SceneOfAChart : public ::testing::Test {
 protected:
  void SetUp() override {
    notebook.SetUp();
    PrepareColumnChart(&notebook);
  }
  void TearDown() override { notebook.TearDown(); }
  void StoreAxis(int16_t id, double maximum) {
    Axis a{};
    GetFormat(-2, id, 0, &a, sizeof a);
    a.minimum.set(0);
    a.maximum.set(maximum);
    SetFormat(-2, id, 0, &a, sizeof a);
  }
  tOptions3d Stored() {
    tOptions3d o{};
    GetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
    return o;
  }
  ChartNotebook notebook;
};

TEST_F(SceneOfAChart, LengthsAreRaisedAndKeptInProportionAndTheBaseClamped) {
  StoreAxis(3, 10);
  StoreAxis(1, 5);
  tOptions3d o = Stored();
  o.axis5Length = 100;
  o.flags |= k3dProportionalXY;
  o.base = MakePoint3d(-4, 99, 3);
  SetFormat(kOptions3dItem, 0, 0, &o, sizeof o);
  ASSERT_EQ(Init3dGlobals(), 0);
  const tOptions3d s = Stored();
  EXPECT_EQ(s.axis5Length, kMinBoxLength);
  EXPECT_EQ(s.axis3Length, 55296);
  EXPECT_EQ(s.axis1Length, 27648);
  EXPECT_EQ(+s.base.x, 0);
  EXPECT_EQ(s.base.y, 5);
  EXPECT_EQ(+s.base.z, 3);
  EXPECT_EQ(+s.rotationCentre.x, 5);
  EXPECT_DOUBLE_EQ(AxisFactors[2], 5529.6);
}

// The first call may adjust and store the options. With the dirt then cleared, the second call
// finds nothing to adjust and must leave the item unmarked.
TEST_F(SceneOfAChart, OptionsThatDidNotChangeAreNotWrittenAgain) {
  ASSERT_EQ(Init3dGlobals(), 0);
  Dirty clean{};
  clean.words[kDirtyRebuild] = 0;
  ASSERT_EQ(SetListItem(theFormatList, 0, kDirtyItem, &clean, sizeof clean), 0);
  ASSERT_EQ(Init3dGlobals(), 0);
  Dirty d{};
  GetListItem(theFormatList, 0, kDirtyItem, &d, sizeof d);
  EXPECT_FALSE(IsItemDirty(d, kOptions3dItem));
}

TEST_F(SceneOfAChart, MakingTheChartCurrentLoadsItsScene) {
  // The Z axis is blanked and the current chart id set to -1 first, so that the axis checked below
  // has to be loaded by SetFormatGlobals.
  AxisZ = Axis{};
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(1), 0);
  EXPECT_EQ(AxisZ.present, 1);
  EXPECT_EQ(Options3d.turn, 40);
}

}  // namespace
