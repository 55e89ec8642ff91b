// Large coordinates, the polygon buffer and poly lists, Bezier tables and
// freehand conversion.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "drawkit/bezier.h"
#include "drawkit/element_table.h"
#include "drawkit/freehand.h"
#include "drawkit/large_coords.h"
#include "drawkit/poly_builder.h"
#include "drawkit/update_area.h"
#include "foundation/handles.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/windows/windows.h"

namespace {

// A window whose coordinate view the test controls.
LargeWindowView gView;
// Counts the calls of ViewOf, so that a test can show how often a conversion asks for the view.
int gViewLookUps = 0;
// Only window 1 has a view; windows 0 and 2 get null and so exercise the conversions without one.
LargeWindowView* ViewOf(WindowRef w) {
  ++gViewLookUps;
  return w == 1 ? &gView : nullptr;
}

// Gives each test a fresh view at 1:1 zoom and clears the global printing and picture modes
// afterwards. The global origins are not reset here, so a test that sets PrintingOrigin,
// XPrintOffset or BackgroundOrigin has to zero them itself.
struct ViewFixture : ::testing::Test {
  void SetUp() override {
    gView = LargeWindowView{};
    gView.zoomDenominator = gView.zoomNumerator = 1;
    SetWindowViewProc(ViewOf);
  }
  void TearDown() override {
    SetWindowViewProc(nullptr);
    IAmPrinting = 0;
    MakingPicture = 0;
  }
  void Zoom(int16_t numerator, int16_t denominator) {
    gView.zoomNumerator = numerator;
    gView.zoomDenominator = denominator;
  }
};

using LargeCoords = ViewFixture;

// A pixel is 256 large units, and 32 units are added before rounding down. 224 + 32 = 256 gives 1,
// while 223 + 32 = 255 gives 0; -33 + 32 = -1 rounds down to -1, not to 0. Results beyond 16 bits
// stop at -32768 and 32767.
TEST_F(LargeCoords, LCStoQDRoundsUpFromSevenEighthsAndClamps) {
  struct Case { int32_t value; int16_t pixels; } cases[] = {
      {255, 1}, {224, 1}, {223, 0}, {256, 1}, {-1, 0}, {-33, -1}, {-32, 0}, {8388607, 32767},
      {-9000000, -32768}};
  for (auto c : cases) EXPECT_EQ(LCStoQD(1, c.value), c.pixels) << c.value;
  EXPECT_EQ(LCStoQD(0, 255), 1);
  Zoom(2, 1);
  // (256 + 32) * 2 / 256 = 2.25, which gives 2; the way back is 256 / 2 = 128 without the 32.
  EXPECT_EQ(LCStoQD(1, 256), 2);
  EXPECT_EQ(QDtoLCS(1, 1), 128);
  Zoom(1, 2);
  EXPECT_EQ(LCStoQD(1, 512), 1);
  EXPECT_EQ(QDtoLCS(1, 3), 1536);
  // The fraction shows the order of steps: adding 32 before the zoom gives 1.0625, adding it
  // afterwards would give 1.125.
  EXPECT_NEAR(LCStoFloat(1, 512), (512 + 32) / 2 / 256.0, 1e-9);
}

TEST_F(LargeCoords, ValueConversions) {
  EXPECT_DOUBLE_EQ(LCStoDouble(384), 1.5);
  EXPECT_DOUBLE_EQ(LCStoDouble(-384), -1.5);
  double d = 2.9;
  // The fraction is dropped towards zero before scaling: 2.9 becomes 2 * 256 = 512, and -2.9
  // becomes -512 rather than -768.
  EXPECT_EQ(DoubleToLCS(&d), 512);
  d = -2.9;
  EXPECT_EQ(DoubleToLCS(&d), -512);
  LargePoint a{0, 0}, b{300, 400};
  EXPECT_EQ(LCSDistance(&a, &b), 500);
  // Coincident points are reported as 1 apart, not 0.
  EXPECT_EQ(LCSDistance(&a, &a), 1);
  // Unlike DoubleToLCS, this keeps the fraction: 1.5 * 256 = 384.
  EXPECT_EQ(QDFloatToLCS(1, 1.5f), 384);
}

TEST_F(LargeCoords, LocalPointsFollowScrollOffsetsAndModes) {
  gView.scrollOrigin = LargePoint{2560, 5120};  // (10, 20) points
  gView.firstOffset = Point{3, 4};
  gView.secondOffset = Point{10, 20};
  Point p{0, 0};
  LargeToLocal(1, LargePoint{2560 + 256, 5120 + 512}, &p);
  // The scroll origin is subtracted first, leaving 256 units or 1 pixel; then both window offsets
  // are added.
  EXPECT_EQ(p.v, 1 + 3 + 10);
  EXPECT_EQ(p.h, 2 + 4 + 20);
  LargePoint back;
  LocalToLarge(1, p, &back);
  EXPECT_EQ(back.v, 2560 + 256);
  EXPECT_EQ(back.h, 5120 + 512);

  // Window 0 has no view, so only the rounding applies and no scrolling or offset.
  LargeToLocal(0, LargePoint{-33, 255}, &p);
  EXPECT_EQ(p.v, -1);
  EXPECT_EQ(p.h, 1);

  // While a picture is recorded, scroll origin and offsets are ignored: 2560 / 256 = 10.
  MakingPicture = 1;
  LargeToLocal(1, LargePoint{2560, 2560}, &p);
  EXPECT_EQ(p.v, 10);
  MakingPicture = 0;

  IAmPrinting = 1;
  gView.printMap = kPrintMapDrawing;
  PrintingOrigin = LargePoint{256, 256};
  XPrintOffset = LargePoint{512, 0};
  LargeToLocal(1, LargePoint{2560, 2560}, &p);
  // In this print mapping PrintingOrigin is subtracted (256 units, 1 pixel) and XPrintOffset is
  // added (512 units, 2 pixels); the scroll origin and both window offsets play no part.
  EXPECT_EQ(p.v, 10 - 1 + 2);
  EXPECT_EQ(p.h, 10 - 1);
  gView.printMap = kPrintMapNone;
  p = Point{77, 77};
  LargeToLocal(1, LargePoint{2560, 2560}, &p);
  EXPECT_EQ(p.v, 77);  // left unchanged
  LocalToLarge(1, Point{2, 3}, &back);
  // The way back does write its result in this mode, as a plain multiplication by 256: 2 gives 512
  // and 3 gives 768.
  EXPECT_EQ(back.v, 512);
  EXPECT_EQ(back.h, 768);
  // The fixture's TearDown leaves these two globals as they are, so they would shift later tests.
  PrintingOrigin = XPrintOffset = LargeZero;
}

// Point stores v before h, but the array of doubles stores h first, so xy[0] is compared with
// local.h. The pictograph mapping doubles p from (2560, 1280) to (5120, 2560) before the scroll
// origin is applied, or left out while recording.
TEST_F(LargeCoords, DoublesFollowTheBranchesOfLocalPoints) {
  gView.scrollOrigin = LargePoint{2560, 5120};
  gView.firstOffset = Point{3, 4};
  gView.pictoMode = 1;  // a pictograph drawn at twice its size
  gView.pictoSource = LargeRect{0, 0, 2560, 2560};
  gView.pictoDestination = LargeRect{0, 0, 5120, 5120};
  const LargePoint p{2560, 1280};
  for (uint16_t picture : {0, 1}) {
    SCOPED_TRACE(picture);
    MakingPicture = picture;
    Point local{0, 0};
    double xy[2] = {0, 0};
    LargeToLocal(1, p, &local);
    LargeToDoubleLocal(1, p, xy);
    // Half a pixel is allowed because the doubles keep the fraction that the whole-pixel result
    // drops.
    EXPECT_NEAR(xy[0], local.h, 0.5);
    EXPECT_NEAR(xy[1], local.v, 0.5);
  }
  // MakingPicture is still 1 from the last round of the loop, and the next two checks depend on
  // it.
  double xy[2] = {0, 0};
  LargeToDoubleLocal(1, p, xy);  // still recording: mapped, not scrolled
  EXPECT_DOUBLE_EQ(xy[0], (2560 + 32) / 256.0);
  EXPECT_DOUBLE_EQ(xy[1], (5120 + 32) / 256.0);
}

// The batch conversion has to give the same bits as the single one in each mode, with one look-up
// of the view for the whole batch. The points cover zero, the rounding edge at -32, fractions, and
// coordinates far outside the port.
TEST_F(LargeCoords, PointsConvertedTogetherMatchEachOnItsOwnAndReadTheViewOnce) {
  const std::vector<LargePoint> points = {{0, 0}, {-32, -32}, {2560 + 37, 1280 + 211}, {-70000, 90000},
                                          {256 * 400 + 128, 256 * 300 - 1}, {7, 255}};
  const Rect port{10, 20, 410, 320};
  struct Case {
    const char* name;
    WindowRef window;
    // A plain function pointer is enough, since the lambdas change only globals and capture
    // nothing.
    void (*set)();
  };
  const Case cases[] = {
      {"plain", 1, [] {}},
      {"zoomed and scrolled", 1,
       [] {
         gView.zoomNumerator = 3, gView.zoomDenominator = 2;
         gView.scrollOrigin = LargePoint{2560, -5120};
         gView.firstOffset = Point{3, 4};
         gView.secondOffset = Point{-1, 2};
         BackgroundOrigin = LargePoint{256, 512};
       }},
      {"a pictograph", 1,
       [] {
         gView.pictoMode = 1;
         gView.pictoSource = LargeRect{0, 0, 2560, 2560};
         // The source is stretched by 5120 / 2560 = 2 downwards and by 7680 / 2560 = 3 across, so
         // mixing up the axes would change the result.
         gView.pictoDestination = LargeRect{100, 200, 5220, 7880};
       }},
      {"printing slides", 1,
       [] {
         IAmPrinting = 1;
         gView.printMap = kPrintMapSlides;
         XPrintOffset = LargePoint{512, 768};
         PrintingOrigin = LargePoint{256, 0};
         gView.secondOffset = Point{5, 6};
       }},
      {"printing a window of no mapping", 1,
       [] {
         IAmPrinting = 1;
         gView.printMap = kPrintMapNone;
       }},
      {"recording a picture", 1, [] { MakingPicture = 1; }},
      {"no view", 2, [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture's own SetUp ran once for the whole test; calling it again here gives each case a
    // clean view before set() changes it.
    SetUp();
    c.set();
    std::vector<CGPoint> together(points.size());
    gViewLookUps = 0;
    LargeToCGLocalPoints(c.window, points.data(), points.size(), &port, together.data());
    // The count was cleared after set(), so it covers the batch alone. One look-up is expected for
    // window 2 as well, where the answer is null.
    EXPECT_EQ(gViewLookUps, 1);
    for (size_t i = 0; i < points.size(); ++i) {
      CGPoint alone = LargeToCGLocal(c.window, points[i], &port);
      // Comparing bytes is stricter than comparing values: a last-bit difference fails, and so
      // does 0.0 against -0.0.
      EXPECT_EQ(std::memcmp(&alone, &together[i], sizeof alone), 0) << i << ": " << alone.x << "," << alone.y
                                                                    << " against " << together[i].x << ","
                                                                    << together[i].y;
    }
    TearDown();
    // TearDown clears the modes but not these origins, which would otherwise carry over into the
    // next case.
    PrintingOrigin = XPrintOffset = BackgroundOrigin = LargeZero;
  }
}

// Quartz measures y upwards from the bottom, so y is the port height less v. The 32 units taken
// off cancel the 32 added by the conversion: v is exactly 100 pixels and y = 400 - 100 = 300. The
// way back does not take the 32 off again, so it returns 256 * 100.
TEST_F(LargeCoords, QuartzFlipsIntoAPortHeight) {
  Rect port{0, 0, 400, 300};
  CGPoint c = LargeToCGLocal(1, LargePoint{256 * 100 - 32, 256 * 50 - 32}, &port);
  EXPECT_FLOAT_EQ(c.x, 50);
  EXPECT_FLOAT_EQ(c.y, 300);
  LargePoint back = CGLocalToLarge(1, &port, 50, 300);
  EXPECT_EQ(back.v, 256 * 100);
  EXPECT_EQ(back.h, 256 * 50);
  LargeRect r{256 * 10 - 32, 256 * 20 - 32, 256 * 30 - 32, 256 * 60 - 32};
  CGRect cg = LargeRectToCGRect(1, &r, &port);
  EXPECT_FLOAT_EQ(cg.origin.x, 20);
  // The origin of the flipped rectangle is its lower edge: bottom is 30 pixels, so y = 400 - 30 =
  // 370.
  EXPECT_FLOAT_EQ(cg.origin.y, 400 - 30);
  EXPECT_FLOAT_EQ(cg.size.width, 40);
  EXPECT_FLOAT_EQ(cg.size.height, 20);
  LargeRect round = CGRectToLargeRect(1, &port, cg);
  EXPECT_EQ(round.top, 256 * 10);
  EXPECT_EQ(round.right, 256 * 60);
}

// Lives outside the fixture because the service callback is a lambda without captures and can only
// reach static data.
bool gOtherSheet = false;

// A shown document window of 200 x 100 pixels whose view is gView.
struct UpdateArea : ViewFixture {
  WindowRef window = 0;
  // Static, to fit the plain function pointer of SetWindowViewProc; the window therefore comes
  // through the static current.
  static LargeWindowView* ViewOfWindow(WindowRef w) { return w == current ? &gView : nullptr; }
  static WindowRef current;

  // The base SetUp runs first because it resets gView and installs ViewOf, which knows only window
  // 1; ViewOfWindow then replaces it for the real window.
  void SetUp() override {
    ViewFixture::SetUp();
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, Rect{100, 100, 200, 300}, &window),
              ev::kNoErr);
    win::ShowWindow(window);
    // Clears whatever update area showing the window may have left, so Pending reports only what a
    // test invalidates.
    win::ValidWindowRect(window, Rect{0, 0, 100, 200});
    current = window;
    SetWindowViewProc(ViewOfWindow);
    gView.drawingArea = Rect{0, 0, 100, 200};
    WindowDrawingServices services{};
    services.showsOtherSheet = [](WindowRef) { return gOtherSheet; };
    SetWindowDrawingServices(&services);
    gOtherSheet = false;
  }
  void TearDown() override {
    SetWindowDrawingServices(nullptr);
    win::DisposeWindow(window);
    ViewFixture::TearDown();
  }
  // The window's pending update area in its local coordinates.
  Rect Pending() {
    RgnHandle rgn = gfx::NewRgn();
    win::GetWindowRegion(window, win::kUpdateRgn, rgn);
    Rect r = gfx::GetRegionBounds(rgn);
    gfx::DisposeRgn(rgn);
    // The region comes in global coordinates, and the window's content starts at (100, 100). An
    // empty rectangle is not shifted.
    if (!gfx::EmptyRect(r)) gfx::OffsetRect(&r, -100, -100);
    // Reading also validates the window, so each call of Pending sees only what was invalidated
    // since the last one.
    win::ValidWindowRect(window, Rect{0, 0, 100, 200});
    return r;
  }
};
WindowRef UpdateArea::current = 0;

TEST_F(UpdateArea, InvalidationRecordsPendingAndGrowsByThreePixels) {
  LargeRect r{2560, 2560, 5120, 5120};
  InvalLRect(window, &r);
  // The rectangle covers pixels 10 to 20 and grows by 3 on each side, to 7 and 23. The pending
  // rectangle in the view keeps the size without the growth.
  EXPECT_TRUE(gfx::EqualRect(Pending(), Rect{7, 7, 23, 23}));
  EXPECT_EQ(gView.pendingInvalid, 1);
  EXPECT_TRUE(EqualLargeRect(&gView.pendingRect, &r));

  gView.stateFlags = kDrawsExactly;
  LargeRect s{0, 256 * 190, 256 * 150, 256 * 250};  // runs past the drawing area
  InvalLRect(window, &s);
  // With kDrawsExactly there is no growth: the left edge stays at 190, while bottom and right are
  // cut to the drawing area of 100 by 200.
  EXPECT_TRUE(gfx::EqualRect(Pending(), Rect{0, 190, 100, 200}));
  // pendingRect is the union of both calls and is not cut to the drawing area, so its right edge
  // stays at 250 pixels.
  EXPECT_EQ(gView.pendingRect.top, 0);
  EXPECT_EQ(gView.pendingRect.right, 256 * 250);

  gOtherSheet = true;
  // While the service reports another sheet, nothing is invalidated.
  InvalLRect(window, &r);
  EXPECT_TRUE(gfx::EmptyRect(Pending()));
  gOtherSheet = false;
  LargeRect outside{256 * 500, 0, 256 * 600, 256 * 10};
  InvalLRect(window, &outside);
  InvalLRect(0, &r);
  EXPECT_TRUE(gfx::EmptyRect(Pending()));
  InvalXRect(window, &r);
  // The wider margin applies although kDrawsExactly is still set: 20 + 37 = 57 at the bottom and
  // right, and 10 - 37 is cut to 0 at the top and left.
  EXPECT_TRUE(gfx::EqualRect(Pending(), Rect{0, 0, 57, 57}));
}

TEST_F(UpdateArea, SetupDrawingTakesTheVisibleAreaWithSlop) {
  ASSERT_EQ(SetupDrawing(window, false), 1);
  EXPECT_EQ(whatWindow, window);
  EXPECT_TRUE(gfx::EqualRect(updateRect, Rect{0, 0, 100, 200}));
  // A single rectangle is described by updateRect alone, so no region is kept.
  EXPECT_FALSE(gUpdateRgn);
  // The large rectangle is the visible area plus 1280 units, or 5 pixels, on each side.
  EXPECT_EQ(LUpdateRect.top, -1280);
  EXPECT_EQ(LUpdateRect.right, 200 * 256 + 1280);
  // SetupDrawing leaves its results in globals, so each call is paired with a CleanupDrawing
  // before the next.
  CleanupDrawing();

  // A visible region of two pieces is kept as the update region.
  RgnHandle two = gfx::NewRgn(), b = gfx::NewRgn();
  gfx::RectRgn(two, Rect{0, 0, 10, 10});
  gfx::RectRgn(b, Rect{50, 50, 60, 60});
  gfx::UnionRgn(two, b, two);
  gfx::SetPortVisibleRegion(win::GetWindowPort(window), two);
  SetupDrawing(window, false);
  EXPECT_TRUE(gUpdateRgn);
  // updateRect is now only the bounding box of both pieces; the gap between them is known from
  // gUpdateRgn alone.
  EXPECT_TRUE(gfx::EqualRect(updateRect, Rect{0, 0, 60, 60}));
  CleanupDrawing();
  EXPECT_FALSE(gUpdateRgn);
  gfx::DisposeRgn(two);
  gfx::DisposeRgn(b);
}

TEST(LargeRects, EdgesAndMarkers) {
  LargeRect a{0, 0, 100, 100}, b{0, 100, 100, 200}, out{1, 1, 1, 1};
  // Rectangles that merely share an edge, here h = 100, do not intersect, and SectLRect then
  // leaves its output as it was.
  EXPECT_FALSE(Lintersect(&a, &b));
  EXPECT_FALSE(SectLRect(&a, &b, &out));
  EXPECT_EQ(out.top, 1);  // untouched
  LargeRect c{50, 50, 150, 150};
  ASSERT_TRUE(SectLRect(&a, &c, &out));
  LargeRect expected{50, 50, 100, 100};
  EXPECT_TRUE(EqualLargeRect(&out, &expected));
  // Points are treated differently from rectangles: the right edge itself counts as inside.
  EXPECT_TRUE(LPtInRect(&a, LargePoint{50, 100}));
  EXPECT_FALSE(LPtInRect(&a, LargePoint{50, 101}));
  EXPECT_TRUE(LinL(&out, &a));

  LargeRect d = a;
  LargeRect marker{-16777217, 0, 5, 5};
  UnionLRect(&marker, &d);
  // A rectangle with this top value is skipped by the union; merged as a normal one, it would pull
  // the top down to -16777217.
  EXPECT_EQ(d.top, 0);
  UnionLRect(&c, &d);
  EXPECT_EQ(d.bottom, 150);
  // The same value as a point's v makes the whole point be skipped, so right stays 150 instead of
  // growing to 500.
  UnionPtLRect(-16777217, 500, &d);
  EXPECT_EQ(d.right, 150);

  LargeRect n;
  // The two points may come in either order: each edge takes the smaller or larger coordinate by
  // itself.
  LPtoLRect(&n, LargePoint{10, 20}, LargePoint{0, 5});
  EXPECT_EQ(n.top, 0);
  EXPECT_EQ(n.left, 5);
  EXPECT_EQ(n.bottom, 10);
  LargePoint p{500, -50};
  PinLRect(&p, &a);
  EXPECT_EQ(p.v, 100);
  EXPECT_EQ(p.h, 0);

  LargeRect far{0, 0, 10, 10}, near{0, 10 + 9471, 10, 20000};
  // A gap of 9471 units still counts as an intersection here, unlike in Lintersect.
  EXPECT_TRUE(XIntersect(&far, &near));
  // The margin around the rectangle is 13 * 256 = 3328 units, its end included: 10 + 3328 is
  // inside, one unit more is not.
  EXPECT_TRUE(XPtInRect(0, &far, LargePoint{0, 10 + 13 * 256}));
  EXPECT_FALSE(XPtInRect(0, &far, LargePoint{0, 11 + 13 * 256}));
}

TEST(LargeRects, PictographMapping) {
  LargeRect src{0, 0, 100, 100}, dst{0, 1000, 200, 1200};
  LargePoint p{50, 25};
  // Each axis scales by itself: v = 50 * 200 / 100 = 100, and h = 1000 + 25 * 200 / 100 = 1050.
  MapLPoint(&p, &src, &dst);
  EXPECT_EQ(p.v, 100);
  EXPECT_EQ(p.h, 1050);
  LargeRect flat{0, 40, 100, 40};
  p = LargePoint{10, 12345};
  MapLPoint(&p, &flat, &dst);
  EXPECT_EQ(p.h, 1200);  // a source of zero width maps to the right edge
  // A point of a damaged file far outside a small source stops at the end
  // of the coordinates, as a number (no overflow under the sanitizers).
  LargeRect tiny{0, 0, 1, 1}, page{0, 0, 792 * 256, 612 * 256};
  p = LargePoint{INT32_MIN, INT32_MAX};
  MapLPoint(&p, &tiny, &page);
  EXPECT_EQ(p.v, INT32_MIN);
  EXPECT_EQ(p.h, INT32_MAX);
}

// --- polygon buffer --------------------------------------------------------------

TEST(PolygonBuffer, OnePointAndTheLimit) {
  ASSERT_EQ(OpenAPoly(), 1);
  EXPECT_EQ(PolyPoint(Point{5, 7}), 1);
  gfx::PolyHandle poly = CloseAPoly();
  ASSERT_TRUE(poly);
  // 2 bytes of size, 8 of bounding box and 4 for the single point.
  EXPECT_EQ((**poly).polySize, 14);
  EXPECT_EQ((**poly).polyBBox.top, 5);
  EXPECT_EQ((**poly).polyBBox.left, 7);
  EXPECT_EQ((**poly).polyBBox.bottom, 5);
  EXPECT_EQ((**poly).polyBBox.right, 7);
  TossPoly();

  ASSERT_EQ(OpenAPoly(), 1);
  for (int i = 0; i < kMaxPolyPoints; i++) ASSERT_EQ(PolyPoint(Point{int16_t(i % 100), 1}), 1) << i;
  // A full buffer refuses the point with 0 and keeps what it has, so the polygon can still be
  // closed and used.
  EXPECT_EQ(PolyPoint(Point{1, 1}), 0);
  poly = CloseAPoly();
  EXPECT_EQ((**poly).polySize, 10 + 4 * kMaxPolyPoints);
  EXPECT_EQ(gfx::PolyPointCount(poly), kMaxPolyPoints);
  TossPoly();
}

// --- poly lists ----------------------------------------------------------------------

struct PolyListFixture : ::testing::Test {
  Handle list = nullptr;
  void SetUp() override { list = StartPolyList(); ASSERT_TRUE(list); }
  // EndPolyList hands back the list, and the fixture then deletes it.
  void TearDown() override { DeleteHandle(EndPolyList()); }
  Handle Current() { return CurrentPolyList(); }
  // Copies the value out because an offset such as 2 is not aligned for a LargePoint. The handle
  // is dereferenced anew on each call, since its block may move when the list grows.
  template <class T> T At(int32_t offset) {
    T v;
    std::memcpy(&v, *Current() + offset, sizeof v);
    return v;
  }
};

// A sub-polygon as AddOnePoly takes it.
std::vector<uint8_t> SubPolygon(std::vector<LargePoint> points) {
  // A 2-byte count, then 8 bytes per point: four points take 34 bytes, three take 26.
  std::vector<uint8_t> bytes(2 + 8 * points.size());
  uint16_t n = uint16_t(points.size());
  std::memcpy(bytes.data(), &n, 2);
  std::memcpy(bytes.data() + 2, points.data(), 8 * points.size());
  return bytes;
}

using PolyLists = PolyListFixture;

TEST_F(PolyLists, ItemsFollowEachOther) {
  EXPECT_EQ(OpenPolyListItem(), 0);
  for (int i = 0; i < 3; i++) EXPECT_EQ(AddPolyListItem(LargePoint{i, 10 * i}), 0);
  EXPECT_EQ(ClosePolyListItem(), 3);
  // Opening returns the item's byte offset in the list: the first item takes 2 + 3 * 8 = 26 bytes.
  EXPECT_EQ(OpenPolyListItem(), 26);
  EXPECT_EQ(At<uint16_t>(0), 3);
  EXPECT_EQ(At<LargePoint>(2 + 16).h, 20);

  // The item closed here has no points but keeps its 2-byte count, so the next one starts at 28.
  ClosePolyListItem();
  int32_t multi = StartMultiPoly();
  EXPECT_EQ(multi, 28);
  auto four = SubPolygon({{0, 0}, {0, 2560}, {2560, 2560}, {2560, 0}});
  auto three = SubPolygon({{0, 0}, {2560, 0}, {0, 2560}});
  EXPECT_EQ(AddOnePoly(four.data(), multi), 0);
  EXPECT_EQ(AddOnePoly(three.data(), multi), 0);
  // The size field counts its own 8-byte header as well: 8 + 34 + 26 = 68. The number of
  // sub-polygons follows it.
  EXPECT_EQ(At<uint32_t>(multi), 8u + 34 + 26);
  EXPECT_EQ(At<uint32_t>(multi + 4), 2u);

  // Copies of items, and a kind that has no item.
  int32_t copy = CopyPolyListItem(kKindChartMultiPoly, Current(), multi);
  EXPECT_EQ(copy, multi + 68);
  EXPECT_EQ(std::memcmp(*Current() + multi, *Current() + copy, 68), 0);
  int32_t size = mem::GetSize(Current());
  EXPECT_EQ(CopyPolyListItem(kKindPolygon, Current(), 0), -1);
  // The copy lands directly after the previous one, which shows that the refused kind added
  // nothing to the list.
  EXPECT_EQ(CopyPolyListItem(kKindChartPolygon, Current(), 0), copy + 68);
  EXPECT_GE(mem::GetSize(Current()), size);
}

TEST(PolyClockwise, ReversesCounterClockwiseAndKeepsTinyPolygons) {
  // On screen (v down) the order top-left, top-right, bottom-right is clockwise.
  std::vector<LargePoint> cw{{0, 0}, {0, 2560}, {2560, 2560}, {2560, 0}};
  std::vector<LargePoint> ccw(cw.rbegin(), cw.rend());
  std::vector<LargePoint> p = cw;
  MakePolyClockwise(p.data(), int32_t(p.size()));
  EXPECT_EQ(std::memcmp(p.data(), cw.data(), 32), 0);
  p = ccw;
  MakePolyClockwise(p.data(), int32_t(p.size()));
  EXPECT_EQ(std::memcmp(p.data(), cw.data(), 32), 0);
  // This one runs counter-clockwise too, yet it must come back unchanged because it is so small.
  std::vector<LargePoint> tiny{{0, 0}, {200, 0}, {0, 200}, {100, 100}};
  p = tiny;
  MakePolyClockwise(p.data(), int32_t(p.size()));
  EXPECT_EQ(std::memcmp(p.data(), tiny.data(), 32), 0);
}

TEST_F(PolyLists, BoundsOfAChartPolygonPart) {
  LargePoint clamp{9000000, -9000000};
  ClampAPoint(&clamp);
  EXPECT_EQ(clamp.v, 8192000);
  EXPECT_EQ(clamp.h, -8192000);

  Handle table = nullptr;
  ASSERT_EQ(MakeNewElemTable(&table), 1);
  int16_t n = MakeNewElement(0, &table, kKindChartPolygon, 0);
  int32_t offset = OpenPolyListItem();
  AddPolyListItem(LargePoint{100, 50});
  AddPolyListItem(LargePoint{-20, 300});
  AddPolyListItem(LargePoint{9000000, 10});
  ClosePolyListItem();
  // The element refers to its points by their byte offset in the poly list, kept in data2.
  ElementAt(table, n)->data2 = uint32_t(offset);
  ElementAt(table, n)->origin = LargePoint{1000, 2000};
  // The points are relative to the element's origin: top = 1000 - 20 = 980 and left = 2000 + 10 =
  // 2010. The clamp comes before the origin is added, so 9000000 becomes 8192000 and bottom is
  // 8193000, beyond the clamp limit.
  CSetPolyBounds(&table, n);
  const ElementRec* e = ElementAt(table, n);
  EXPECT_EQ(e->bounds.top, 980);
  EXPECT_EQ(e->bounds.left, 2010);
  EXPECT_EQ(e->bounds.bottom, 8193000);
  EXPECT_EQ(e->bounds.right, 2300);
  EXPECT_TRUE(EqualLargeRect(&e->bounds, &e->defining));
  DisposeElemTable(table);
}

// --- Bezier curves -----------------------------------------------------------------

TEST(BezierTables, WeightsAreExactWhereTheStepIsDyadic) {
  // Fills the four global tables; the weights are 16.16 fixed point, so 65536 is 1.
  SetupBeziers();
  for (BezierWeights* w : {&TenWeight, &TwentyWeight, &FortyWeight, &EightyWeight}) {
    int n = w->count;
    ASSERT_TRUE(w->a) << n;
    EXPECT_EQ(w->a[0], 65536);
    EXPECT_EQ(w->b[0], 0);
    EXPECT_EQ(w->a[n], 0);
    EXPECT_EQ(w->b[n], 0);
    // t = 1/2 and t = 1/4 are exact in 16.16: (1/8, 3/8) and (27/64, 27/64).
    EXPECT_EQ(w->a[n / 2], 8192) << n;
    EXPECT_EQ(w->b[n / 2], 24576) << n;
    // Ten steps have no sample at t = 1/4, since 10 / 4 is not whole.
    if (n % 4 == 0) {
      EXPECT_EQ(w->a[n / 4], 27648) << n;
      EXPECT_EQ(w->b[n / 4], 27648) << n;
      EXPECT_EQ(w->a[3 * n / 4], 1024) << n;  // (1/4)^3
      EXPECT_EQ(w->b[3 * n / 4], 9216) << n;  // 3 * 3/4 * 1/16
    }
    for (int i = 0; i <= n; i++) {
      // Two arrays serve all four weights: the last two are the first two read backwards. Each
      // entry is rounded by itself, so the sum may miss 65536 by a little.
      int sum = w->a[i] + w->b[i] + w->b[n - i] + w->a[n - i];
      EXPECT_NEAR(sum, 65536, 2) << n << " step " << i;
    }
  }
}

TEST(BezierTables, SelectionFallsBackToTheFilledTenTable) {
  SetCurrentBezierWeight(30);
  // There is no table of 30 steps, so the one of 10 is selected, and it must have its weights.
  EXPECT_EQ(GetCurrentWeights()->count, 10);
  EXPECT_TRUE(GetCurrentWeights()->a);
  SetCurrentBezierWeight(80);
  EXPECT_EQ(GetCurrentWeights()->count, 80);
  // The selection is global and would otherwise stay at 80 for later tests.
  SetCurrentBezierWeight(40);
}

TEST(BezierSegments, EndsAreExactAndCoincidentPointsStay) {
  const BezierWeights* w = &EightyWeight;
  // 80 steps give 81 points, because both ends are included.
  std::vector<Point> out(81);
  ComputeSegments(Point{1, 2}, Point{100, -50}, Point{-30, 400}, Point{7, 9}, out.data(), w);
  EXPECT_EQ(out[0].v, 1);
  EXPECT_EQ(out[0].h, 2);
  EXPECT_EQ(out[80].v, 7);
  EXPECT_EQ(out[80].h, 9);
  // A straight segment with evenly spaced controls is sampled evenly.
  ComputeSegments(Point{0, 0}, Point{0, 80}, Point{0, 160}, Point{0, 240}, out.data(), w);
  for (int i = 0; i <= 80; i++) EXPECT_NEAR(out[i].h, 3 * i, 1) << i;

  std::vector<double> d(2 * 41);
  CGComputeCGSegments(5.5, 6.5, 5.5, 6.5, 5.5, 6.5, 5.5, 6.5, d.data(), &FortyWeight);
  EXPECT_EQ(d[0], 5.5);
  EXPECT_EQ(d[81], 6.5);
  // With four equal points the result is the coordinate times the sum of the weights, so only
  // their rounding shows; the tolerance allows 3 units of 1/65536.
  for (int i = 0; i <= 40; i++) EXPECT_NEAR(d[2 * i], 5.5, 5.5 * 3 / 65536.0) << i;
}

TEST(BezierSegments, ChainsFillThePolygonUntilItsLimit) {
  SetCurrentBezierWeight(40);
  Point pts[4] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  ASSERT_EQ(OpenAPoly(), 1);
  for (int k = 0; k < 3; k++) BuildBezier(pts);
  gfx::PolyHandle poly = CloseAPoly();
  // Each curve adds all of its 41 points, so where two curves join the shared end is stored twice.
  EXPECT_EQ(gfx::PolyPointCount(poly), 3 * 41);
  TossPoly();
  ASSERT_EQ(OpenAPoly(), 1);
  // 200 * 41 = 8200 points are offered; those beyond the limit are dropped and the polygon stays
  // usable.
  for (int k = 0; k < 200; k++) BuildBezier(pts);
  EXPECT_EQ(gfx::PolyPointCount(CloseAPoly()), kMaxPolyPoints);
  TossPoly();
}

// --- freehand ------------------------------------------------------------------------

std::vector<LargePoint> Convert(std::vector<LargePoint> in) {
  Handle points = mem::HandleFromBytes(in.data(), int32_t(8 * in.size()));
  Handle out = nullptr;
  EXPECT_EQ(Pt2Bez(points, &out), kNoErr);
  std::vector<LargePoint> result(size_t(mem::GetSize(out)) / 8);
  std::memcpy(result.data(), *out, 8 * result.size());
  DeleteHandle(points);
  DeleteHandle(out);
  return result;
}

TEST(Freehand, StraightStrokesAndEnds) {
  auto one = Convert({{5, 7}});
  ASSERT_EQ(one.size(), 3u);
  for (auto p : one) EXPECT_TRUE(p.v == 5 && p.h == 7);

  auto two = Convert({{0, 0}, {300, 600}});
  ASSERT_EQ(two.size(), 6u);
  // On a straight stroke the controls lie at thirds: 300 / 3 = 100 after the first point and 200
  // before the second.
  EXPECT_EQ(two[2].v, 100);
  EXPECT_EQ(two[2].h, 200);
  EXPECT_EQ(two[3].v, 200);
  EXPECT_EQ(two[3].h, 400);

  auto three = Convert({{0, 0}, {0, 300}, {0, 600}});
  ASSERT_EQ(three.size(), 9u);
  EXPECT_EQ(three[2].h, 100);
  EXPECT_EQ(three[3].h, 200);
  EXPECT_EQ(three[2].v, 0);
  EXPECT_EQ(three[4].h, 300);
  EXPECT_EQ(three[5].h, 400);
  EXPECT_EQ(three[6].h, 500);
  // The ends have no neighbour on their outer side, so that control coincides with the end point.
  EXPECT_TRUE(EqualLargePoint(&three[0], &three[1]));
  EXPECT_TRUE(EqualLargePoint(&three[7], &three[8]));
}

// The slopes m solve 2a + b = 3, a + 4b + c = 0 and b + 2c = -3 for a, b, c = 1.5, 0, -1.5. Scaled
// by 256, the first is 384, and a control lies a third of the slope away from its point.
TEST(Freehand, CurveIsTheNaturalSpline) {
  // Through (0,0), (1,1), (2,0) in h: the natural spline has slopes 1.5, 0, -1.5.
  auto r = Convert({{0, 0}, {256, 256}, {0, 512}});
  ASSERT_EQ(r.size(), 9u);
  EXPECT_EQ(r[2].v, 128);       // 0 + 384 / 3
  EXPECT_EQ(r[3].v, 256);       // 256 - 0 / 3
  EXPECT_EQ(r[6].v, 128);       // 0 + 384 / 3 from the end
  EXPECT_EQ(r[2].h, 85);        // slope 256 in h, truncated
}

TEST(Freehand, MemoryErrorsLeaveTheOutputAlone) {
  std::vector<LargePoint> in(500, LargePoint{1, 2});
  Handle points = mem::HandleFromBytes(in.data(), 8 * 500);
  // A made-up handle value that is only compared, never dereferenced or freed; it shows whether
  // Pt2Bez wrote to its output.
  Handle out = Handle(0x1234u);
  size_t budget = mem::GetBudget();
  // The result for 500 points takes 500 * 3 * 8 = 12000 bytes, far more than the 100 left here.
  mem::SetBudget(mem::BytesInUse() + 100);
  EXPECT_EQ(Pt2Bez(points, &out), kMemFullErr);
  mem::SetBudget(budget);
  EXPECT_EQ(out.ref, 0x1234u);
  Handle empty = mem::NewHandle(0);
  EXPECT_EQ(Pt2Bez(empty, &out), kParamErr);
  DeleteHandle(points);
  DeleteHandle(empty);
}

// With less memory than the conversion needs, at every step of the way, the
// answer is the memory error with the output untouched, or the whole curve:
// never a curve of straight pieces reported as made.
TEST(Freehand, ACurveIsMadeWholeOrNotAtAll) {
  std::vector<LargePoint> zigzag;
  for (int32_t i = 0; i < 200; i++) zigzag.push_back(LargePoint{(i % 2) * 4096, i * 1024});
  // The reference curve is made under the normal budget, before any limit is set.
  const std::vector<LargePoint> whole = Convert(zigzag);
  Handle points = mem::HandleFromBytes(zigzag.data(), int32_t(8 * zigzag.size()));
  const size_t budget = mem::GetBudget();
  int refused = 0;
  for (size_t extra = 0; extra < 200000; extra += 512) {
    Handle out = Handle(0x1234u);
    mem::SetBudget(mem::BytesInUse() + extra);
    const OSErr err = Pt2Bez(points, &out);
    // Restored before the checks, so that only Pt2Bez runs short of memory.
    mem::SetBudget(budget);
    if (err == kMemFullErr) {
      EXPECT_EQ(out.ref, 0x1234u) << extra;
      refused++;
      continue;
    }
    ASSERT_EQ(err, kNoErr) << extra;
    ASSERT_EQ(size_t(mem::GetSize(out)), 8 * whole.size()) << extra;
    EXPECT_EQ(std::memcmp(*out, whole.data(), 8 * whole.size()), 0) << "the curve made with " << extra << " bytes";
    DeleteHandle(out);
    // The first success ends the search; each smaller budget has been refused by then.
    break;
  }
  // Without a single refusal the loop would have tested no failure at all.
  EXPECT_GT(refused, 0);
  DeleteHandle(points);
}

}  // namespace
