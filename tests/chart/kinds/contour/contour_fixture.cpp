/*
 * Feeds contour tests at two depths. The chart fixture writes rows or a Z table into the
 * notebook's sheet, edits formats by reading, changing and writing them back, and builds an
 * element table that the tests then read. The net fixture goes round the sheet: it swaps its own
 * tick list and element table into the engine's globals, fills a context directly, and runs the
 * ordering, triangulation and check in turn. Those globals are shared with the engine, so its
 * teardown restores or clears them. Both draw on the same seeded landscape.
 */
#include "tests/chart/kinds/contour/contour_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <set>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/contour/contour_kinds.h"
#include "chart/kinds/contour/net_edges.h"
#include "chart/kinds/contour/net_points.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

double Landscape(double x, double y) {
  auto bump = [](double x, double y, double cx, double cy, double r) {
    return std::exp(-((x - cx) * (x - cx) + (y - cy) * (y - cy)) / (r * r));
  };
  // Each bump falls to 1/e of its height at distance r from its centre, and the last term tilts
  // the whole surface up along X. At (3, 3) the first hill gives 6, the tilt 0.6 and the others
  // almost nothing, so the height is about 6.6.
  return 6 * bump(x, y, 3, 3, 2.2) + 4 * bump(x, y, 7.5, 6.5, 1.8) - 3 * bump(x, y, 6, 2.5, 1.2) + 0.2 * x;
}

std::vector<XYZRow> SeededRows(int n, uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> at(0, 10);
  std::vector<XYZRow> rows;
  for (int i = 0; i < n; i++) {
    // X is drawn before Y, so a seed fixes the order in which numbers are used. The height is
    // taken from the rounded coordinates and so belongs to the point as stored.
    const double x = std::round(at(random) * 1000) / 1000, y = std::round(at(random) * 1000) / 1000;
    rows.push_back({x, y, std::round(Landscape(x, y) * 1000) / 1000});
  }
  return rows;
}

void ContourChartTest::SetUp() {
  ChartPagesTest::SetUp();
  InstallContourKinds();
}

void ContourChartTest::TearDown() {
  ChartPagesTest::TearDown();
  RemoveContourKinds();
  // A surface build leaves its axes in the scene's globals; the net tests
  // read them as their own.
  AxisX = Axis{}, AxisY = Axis{}, AxisZ = Axis{};
}

void ContourChartTest::PrepareXYZ(ChartKind kind, const std::vector<XYZRow>& rows) {
  // The row count is passed as int16_t, so at most 32767 rows fit. A failed assertion leaves only
  // this function, and the calling test runs on.
  ASSERT_EQ(notebook.Prepare(kind, 0, 0, int16_t(rows.size()), 3), 0);
  notebook.SetText(1, 2, "X");
  notebook.SetText(1, 3, "Y");
  notebook.SetText(1, 4, "Z");
  for (size_t r = 0; r < rows.size(); r++)
    for (int k = 0; k < 3; k++) notebook.SetNumber(int16_t(r + 2), int16_t(k + 2), rows[r][size_t(k)]);
}

void ContourChartTest::PrepareTable(ChartKind kind, int16_t series, int16_t categories,
                                    const std::function<double(int, int)>& z) {
  // Series run across the columns and categories down the rows, so z(s, k) goes to row k + 2,
  // column s + 2.
  ASSERT_EQ(notebook.Prepare(kind, 0, 0, categories, series), 0);
  for (int s = 0; s < series; s++)
    for (int k = 0; k < categories; k++) {
      const double v = z(s, k);
      if (std::isnan(v))
        notebook.SetText(int16_t(k + 2), int16_t(s + 2), "");
      else
        notebook.SetNumber(int16_t(k + 2), int16_t(s + 2), v);
    }
}

void ContourChartTest::Options(const std::function<void(FreeContourOptions*)>& change) {
  FreeContourOptions o{};
  // The current options are read first, so fields that the callback leaves alone keep their
  // values.
  GetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
  change(&o);
  SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o);
}

void ContourChartTest::FixZ(double minimum, double maximum, double step) {
  Axis a{};
  GetFormat(-2, 5, 0, &a, sizeof a);
  // The automatic flags are cleared so that the limits and steps set here are the ones used.
  a.options &= ~uint32_t(kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor);
  a.minimum.set(minimum);
  a.maximum.set(maximum);
  a.majorStep.set(step);
  a.minorDivisions = 1;
  SetFormat(-2, 5, 0, &a, sizeof a);
}

std::vector<LargePoint> ContourChartTest::PolyOf(const ElementRec* e) {
  uint16_t n;
  // The element's second handle holds, at data2, a 16-bit count followed by 8-byte points. A
  // polygon of 17 points takes 2 + 136 bytes. Copying avoids reading points at an address that may
  // not be aligned for them.
  std::memcpy(&n, *e->second + e->data2, 2);
  std::vector<LargePoint> out(n);
  std::memcpy(out.data(), *e->second + e->data2 + 2, size_t(n) * 8);
  return out;
}

std::vector<int16_t> ContourChartTest::SeriesOf(int16_t part) {
  std::vector<int16_t> out;
  for (const ElementRec* e : Part(part)) out.push_back(e->seriesId);
  return out;
}

int16_t ContourChartTest::Build() {
  // The previous table goes first, so take what is needed from its elements before building again.
  if (table) DisposeElemTable(table), table = nullptr;
  return notebook.BuildTable(&table);
}

std::vector<const ElementRec*> ContourChartTest::Parts(int16_t part) { return Part(part); }

void NetTest::SetUp() {
  AxisX = Axis{}, AxisY = Axis{}, AxisZ = Axis{};
  // The engine's own list and table are kept aside here and put back by TearDown.
  keptTicks = theTickList;
  theTickList = NewListHandle(kListSorted);
  keptTable = theEHH;
  MakeNewElemTable(&theEHH);
  TableHeader(theEHH)->chartPartTable = 1;
  TableHeader(theEHH)->polyList = StartPolyList();
  theChart.plotFrame = LargeRect{-1000000, -1000000, 1000000, 1000000};
  // Stores an empty level list, so the context has a tick item and an offset even in tests that
  // set no levels.
  Levels({});
}

void NetTest::TearDown() {
  XYZEdges__Destroy(&c);
  // The open polygon list goes back into the header while theEHH still names this fixture's table,
  // before that table is disposed.
  if (Handle poly = EndPolyList()) TableHeader(theEHH)->polyList = poly;
  DisposeElemTable(theEHH);
  theEHH = keptTable;
  mem::DisposeHandle(theTickList);
  theTickList = keptTicks;
  AxisX = Axis{}, AxisY = Axis{}, AxisZ = Axis{};
  theChart = ChartRec{};
  EdgeShortCircut = 0;
}

void NetTest::Levels(const std::vector<double>& levels, const std::vector<bool>& labelled) {
  // The item is a 16-bit count followed by 12-byte entries: three levels take 38 bytes. Entries
  // start at offset 2, hence the memcpy.
  std::vector<uint8_t> bytes(2 + 12 * levels.size());
  const int16_t count = int16_t(levels.size());
  std::memcpy(bytes.data(), &count, 2);
  for (size_t i = 0; i < levels.size(); i++) {
    TickListEntry e{};
    e.value.set(levels[i]);
    // A labelled vector shorter than the levels leaves the remaining ones unlabelled.
    e.kind = (labelled.size() > i && labelled[i]) ? kTickMajor : 0;
    std::memcpy(bytes.data() + 2 + 12 * i, &e, 12);
  }
  ASSERT_EQ(SetListItem(theTickList, 0, kZTickListId, bytes.data(), int32_t(bytes.size())), 0);
  // The offset is looked up again after each store, because replacing the item can change where it
  // lies.
  c.zTickOffset = uint32_t(GetItemOffset(theTickList, 0, kZTickListId));
  c.levelCount = uint16_t(levels.size());
  if (!levels.empty()) {
    // The levels must be given in ascending order, since the first and last become the axis
    // limits. An empty list leaves the axis as it was.
    AxisZ.minimum.set(levels.front());
    AxisZ.maximum.set(levels.back());
  }
}

int16_t NetTest::Points(const std::vector<XYZRow>& rows) {
  double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
  std::vector<tNetPoint> points;
  for (const XYZRow& r : rows) {
    tNetPoint p{};
    p.p = MakePoint3d(r[0], r[1], r[2]);
    p.yOrder = -1;
    p.tick = 1;
    points.push_back(p);
    x0 = std::min(x0, r[0]), x1 = std::max(x1, r[0]), y0 = std::min(y0, r[1]), y1 = std::max(y1, r[1]);
  }
  AxisX.minimum.set(x0), AxisX.maximum.set(x1);
  AxisY.minimum.set(y0), AxisY.maximum.set(y1);
  // Y is turned over and shifted by 100 units, so (3, 4) maps to h = 768 and v = 25600 - 1024 =
  // 24576.
  AxisX.displayScale.set(256), AxisY.displayScale.set(-256);
  AxisY.displayOffset.set(256 * 100);
  c.kind = kXYZEdges;
  c.points = mem::NewHandle(int32_t(points.size() * sizeof(tNetPoint)));
  std::memcpy(*c.points, points.data(), points.size() * sizeof(tNetPoint));
  c.pointCount = int32_t(points.size());
  if (int16_t err = XYZPoints__GetXYOrders(&c)) return err;
  // Tested after the ordering, which can merge points: three rows may no longer be three points.
  if (c.pointCount < 3) return kContourTooFewPoints;
  return 0;
}

int16_t NetTest::Net(const std::vector<XYZRow>& rows) {
  if (int16_t err = Points(rows)) return err;
  const int32_t size = c.pointCount * int32_t(sizeof(tEdge));
  if (!WithEdgeFill(&c, [size](tFillHandleControl* fill) { return InitFillHandle(fill, size); })) return kChartNoMemory;
  const double wide = std::fabs(AxisX.maximum.get() - AxisX.minimum.get());
  const double high = std::fabs(AxisY.maximum.get() - AxisY.minimum.get());
  // The radius is 500 times the longer side of the data's extent, so it exceeds the distance
  // between any two points. Data 10 wide and 4 high gives 5000.
  c.searchRadius.set(1000 * std::fmax(wide, high) / 2);
  int16_t err = XYZEdges__BuildEdges(&c);
  // The fill is closed and its handle stored in both the context and the fill before the error is
  // looked at, so TearDown finds the edges in c after a failed build too.
  c.edges = WithEdgeFill(&c, EndFillHandle);
  WithEdgeFill(&c, [this](tFillHandleControl* fill) { return fill->handle = c.edges; });
  if (err) return err;
  return XYZEdges__CheckNetwork(&c);
}

std::vector<std::array<uint32_t, 3>> NetTest::Triangles() {
  std::set<std::array<uint32_t, 3>> out;
  const tEdge* e = NetEdges(&c);
  for (int32_t i = 0; i < EdgeCount(&c); i++)
    for (int k = 0; k < 2; k++) {
      // link1 is the index of the next edge of a triangle at this end; a negative value means
      // there is no triangle to collect.
      const int32_t f = e[i].end[k].link1;
      if (f < 0) continue;
      const uint32_t a = e[i].end[k].point;
      // Edge f shares point a, so its other end is the third corner. For an edge from 5 to 2 with
      // f joining 5 and 1, the triple sorts to {1, 2, 5}. The set keeps one copy when several
      // edges lead to the same triangle.
      const uint32_t third = e[f].end[EndAt(e[f], a) ^ 1].point;
      std::array<uint32_t, 3> t{a, e[i].end[k ^ 1].point, third};
      std::sort(t.begin(), t.end());
      out.insert(t);
    }
  return {out.begin(), out.end()};
}
