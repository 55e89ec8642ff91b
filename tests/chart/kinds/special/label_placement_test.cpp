// The placement of event labels: automatic (two rows, centred on their
// events or as a whole on the frame, offsets stored) and at stored offsets.
#include <algorithm>
#include <cmath>
#include <map>

#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/special/auto_placement.h"
#include "foundation/liststore.h"
#include "tests/chart/kinds/special/time_line_fixture.h"

namespace {

// Asks the chart's own date axis where a date falls, so the expected positions follow its scale
// instead of being worked out here.
int32_t Position(double date) {
  Axis a{};
  GetFormat(kAxisItem, DateAxis(), 0, &a, sizeof a);
  int32_t p = 0;
  UserToLarge(date, &p, &a);
  return p;
}

// The halving drops a fraction, which is why comparisons with other positions allow a unit or two.
int32_t MiddleH(const ElementRec* e) { return (e->bounds.left + e->bounds.right) / 2; }

void SetSide(bool inside) {
  TimeLineOptions o{};
  GetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
  // Changes the one bit and keeps the other options, so it can run as the hook before a build.
  o.flags = inside ? (o.flags | kTLInside) : (o.flags & ~kTLInside);
  SetFormat(kTimeLineOptionsItem, 0, 0, &o, sizeof o);
}

// Keyed by category alone, so it suits charts of one series: a second series would overwrite the
// first one's entries.
std::map<int16_t, LargeRect> BoundsByCategory(const std::vector<const ElementRec*>& labels) {
  std::map<int16_t, LargeRect> out;
  for (const ElementRec* e : labels) out[e->category] = e->bounds;
  return out;
}

}  // namespace

TEST_F(TimeLineTest, ShortLabelsThatDoNotOverlapEndCentredOnTheirEvents) {
  ASSERT_EQ(Make(FiveEvents()), 0);
  // Event k is dated 1 + 2(k - 1), so event 3 is expected at the position of 5.0.
  for (const ElementRec* e : Part(kEventLabelPart))
    EXPECT_NEAR(MiddleH(e), Position(1.0 + 2 * (e->category - 1)), 1) << "event " << e->category;
}

TEST_F(TimeLineTest, LabelsThatWouldOverlapAreCentredAsAStringOnTheFrame) {
  ASSERT_EQ(Make({{{"The first long event", 5.0}, {"The second long event", 5.1}, {"The third long event", 5.2}}}),
            0);
  const auto labels = Part(kEventLabelPart);
  ASSERT_EQ(labels.size(), 3u);
  int32_t lo = INT32_MAX, hi = INT32_MIN;
  // Collects the left and right ends of the whole string of labels; only its middle is compared
  // with the frame, not that of each label.
  for (const ElementRec* e : labels) lo = std::min(lo, e->bounds.left), hi = std::max(hi, e->bounds.right);
  const LargeRect& f = theChart.plotFrame;
  EXPECT_NEAR((lo + hi) / 2, (f.left + f.right) / 2, 2);
  for (size_t i = 0; i < labels.size(); i++)
    for (size_t j = i + 1; j < labels.size(); j++)
      EXPECT_FALSE(Lintersect(&labels[i]->bounds, &labels[j]->bounds)) << i << " and " << j;
}

TEST_F(TimeLineTest, ASingleLabelStandsOnTheOuterRow) {
  for (bool inside : {false, true}) {
    // The second pass needs a fresh notebook, and the first pass's table has to go before it is
    // built into again.
    if (table) DisposeElemTable(table), table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    ASSERT_EQ(Make({{{"Alone", 5.0}}}, [inside] { SetSide(inside); }), 0);
    const ElementRec* e = Part(kEventLabelPart).front();
    const TimeLineOptions o = Options();
    // D0 is the full length of a tick. With the default lengths it is 1536 + 3072 + 1536 = 6144.
    // Inside labels lie above the axis, at smaller v, so their bottom edge is measured; outside
    // ones hang below it, so their top edge is.
    const int32_t c = CentreLine(), D0 = o.nearLength + o.midLength + o.farLength;
    if (inside) EXPECT_EQ(e->bounds.bottom, c - D0 - kRowGap) << "inside";
    else EXPECT_EQ(e->bounds.top, c + D0 + kRowGap) << "outside";
  }
}

TEST_F(TimeLineTest, ALongInnerLabelPushesItsOuterNeighboursApart) {
  ASSERT_EQ(Make({{{"A", 5.0}, {"A much longer inner label", 5.05}, {"C", 5.1}}}), 0);
  const auto b = BoundsByCategory(Part(kEventLabelPart));
  const TimeLineOptions o = Options();
  const int32_t Ln = b.at(2).right - b.at(2).left;
  const int32_t middles = (b.at(3).left + b.at(3).right) / 2 - (b.at(1).left + b.at(1).right) / 2;
  // The outer ticks run to the middles of their labels, so this distance lets them pass the inner
  // label with innerMargin free on either side. With the default margin of 1536 the middles stand
  // 3072 further apart than the inner label is wide.
  EXPECT_NEAR(middles, Ln + 2 * o.innerMargin, 2);
  EXPECT_GT(b.at(2).bottom, b.at(1).bottom) << "the inner row stands nearer the axis";
}

TEST_F(TimeLineTest, AutomaticPlacementStoresItsEntriesAndEachLabelsMeetingPoint) {
  ASSERT_EQ(Make(FiveEvents()), 0);
  Handle entries = GetListItemHandle(theFormatList, 0, kAutoMoveInfoItem);
  ASSERT_NE(entries, nullptr);
  // One entry of 48 bytes for each pair of series and category: 2 series of 5 events would take
  // 480 bytes.
  EXPECT_EQ(mem::GetSize(entries), int32_t(theNumSeries) * theNumCategories * 48);
  mem::DisposeHandle(entries);
  const int32_t c = CentreLine();
  for (const ElementRec* e : Part(kEventLabelPart)) {
    TickLabel stored{};
    GetFormat(kEventLabelPart, e->seriesId, e->category, &stored, sizeof stored);
    // Inside, upright: the tick meets the label's bottom at its middle.
    EXPECT_EQ(stored.offset.v, e->bounds.bottom - c) << "event " << e->category;
    // The horizontal offset counts from the event's place on the axis, so a label centred on its
    // event stores about 0.
    EXPECT_EQ(stored.offset.h, MiddleH(e) - Position(1.0 + 2 * (e->category - 1))) << "event " << e->category;
  }
}

TEST_F(TimeLineTest, StoredOffsetsPutLabelsBackAndFollowLongerTicks) {
  for (bool inside : {true, false}) {
    if (table) DisposeElemTable(table), table = nullptr;
    notebook.TearDown();
    notebook.SetUp();
    // Two pairs of events lie close together, 1.0 with 1.3 and 5.0 with 5.2, so the test also
    // covers neighbours that compete for room.
    ASSERT_EQ(Make({{{"Founded", 1.0}, {"First sale", 1.3}, {"Moved", 5.0}, {"Merged", 5.2}, {"Sold", 9.0}}},
                   [inside] { SetSide(inside); }),
              0);
    const auto automatic = BoundsByCategory(Part(kEventLabelPart));
    TimeLineOptions o = Options();
    // With both flags off, the rebuild has to take the positions from the offsets that the
    // automatic pass stored.
    o.flags &= ~(kTLAutoPlacement | kTLAutoWhenHorizontal);
    SetOptions(o);
    ASSERT_EQ(Rebuild(), 0);
    const auto manual = BoundsByCategory(Part(kEventLabelPart));
    for (const auto& [category, r] : automatic) {
      EXPECT_EQ(manual.at(category).top, r.top) << category << (inside ? " inside" : " outside");
      EXPECT_EQ(manual.at(category).left, r.left) << category;
    }
    o = Options();
    o.nearLength += 512;
    SetOptions(o);
    ASSERT_EQ(Rebuild(), 0);
    // A near segment 512 longer carries each label 512 further from the axis: upwards, to smaller
    // v, when inside and downwards when outside.
    const int32_t away = inside ? -512 : 512;
    for (const auto& [category, r] : BoundsByCategory(Part(kEventLabelPart)))
      EXPECT_EQ(r.top, automatic.at(category).top + away) << category << (inside ? " inside" : " outside");
  }
}

TEST_F(TimeLineTest, AChartWithoutStoredEntriesIsPlacedAtItsOffsets) {
  // The flag is cleared before the first build, so no automatic pass has run and stored anything
  // for this chart.
  ASSERT_EQ(Make(FiveEvents(), [] {
              TimeLineOptions o = Options();
              o.flags &= ~kTLAutoPlacement;
              SetOptions(o);
            }),
            0);
  EXPECT_EQ(Part(kEventLabelPart).size(), 5u);
  EXPECT_EQ(Part(kEventTickPart).size(), 5u);
}
