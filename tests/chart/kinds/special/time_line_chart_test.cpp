// The time-line chart's build: its defaults, the squashed frame, the axis
// with its ticks, the event labels and event ticks, and the picture.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/axes/value_label_placement.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart/kinds/special/event_ticks.h"
#include "chart/kinds/special/time_line_chart.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "tests/chart/kinds/special/time_line_fixture.h"

namespace {

// Reads the 32-bit flags at byte 30 of a record of any type. Offset 30 is no multiple of four,
// hence the copy instead of a cast.
uint32_t Flags30(const void* record) {
  uint32_t f;
  std::memcpy(&f, static_cast<const uint8_t*>(record) + 30, 4);
  return f;
}

// Reads the frame from the chart list, which shows what a build has saved there and not just what
// the globals hold.
LargeRect StoredFrame() {
  ChartRec rec{};
  GetListItem(GetChartList(), 0, 1, &rec, sizeof rec);
  return rec.plotFrame;
}

int32_t Position(double date) {
  Axis a{};
  GetFormat(kAxisItem, DateAxis(), 0, &a, sizeof a);
  int32_t p = 0;
  UserToLarge(date, &p, &a);
  return p;
}

// The date axis turned to run vertically, as the options dialog turns it.
void SwitchToVertical() {
  // SwitchAxes runs with the flag already set in the global record, and the record is then stored
  // so that the format list agrees with it. A failed ASSERT leaves only this helper, not the test
  // that called it.
  theGeneral.flags |= kGeneralAxesSwitched;
  ASSERT_EQ(SwitchAxes(), 0);
  SetFormat(1, 0, 0, &theGeneral, sizeof theGeneral);
}

}  // namespace

TEST_F(TimeLineTest, ANewChartTakesTheKindsDefaults) {
  // Only prepared, not built, so the values read below are those the new chart starts with.
  ASSERT_EQ(notebook.PrepareEvents(FiveEvents()), 0);
  TimeLineOptions o = Options();
  EXPECT_EQ(o.nearLength, 0x600);
  EXPECT_EQ(o.midLength, 0xC00);
  EXPECT_EQ(o.farLength, 0x600);
  EXPECT_EQ(o.labelSpacing, 0xA00);
  EXPECT_EQ(o.innerMargin, 0x600);
  // The plus makes a plain value of the field, since EXPECT_EQ binds its arguments by reference.
  // 15 means that the four lowest flags are on.
  EXPECT_EQ(+o.flags, 15u);
  General g{};
  GetFormat(1, 0, 0, &g, sizeof g);
  EXPECT_EQ(g.kind, StoredChartKind(kTimeLineKind));
  EXPECT_TRUE(g.flags & 0x80);
  struct Row {
    int16_t id, series;
    uint32_t flags;
    int16_t pen;  // 0: not checked
  };
  // Each row names a format item, its series, the flags at byte 30 and, unless 0, the pen width at
  // byte 6.
  const Row rows[] = {{-2, 3, 0x3C04, 0}, {-2, 1, 0x3C00, 0}, {-5, 3, 1, 0x80}, {-6, 3, 1, 0x40}, {-129, 1, 2, 0}};
  for (const Row& r : rows) {
    uint8_t record[166] = {};
    // Item -2 is read as 166 bytes and the others as 36; the buffer has room for the longest. Item
    // -129 alone is asked for category 1.
    GetFormat(r.id, r.series, r.id == -129 ? 1 : 0, record, r.id == -2 ? 166 : 36);
    EXPECT_EQ(Flags30(record), r.flags) << "item " << r.id << " series " << r.series;
    int16_t pen;
    std::memcpy(&pen, record + 6, 2);
    if (r.pen) {
      EXPECT_EQ(pen, r.pen) << "item " << r.id;
    }
  }
}

TEST_F(TimeLineTest, TheFrameIsALineThroughTheMiddleAndTurnsWithTheAxis) {
  ASSERT_EQ(notebook.PrepareEvents(FiveEvents()), 0);
  // Taken before the build, which replaces the stored frame with the thin one.
  const LargeRect given = StoredFrame();
  ASSERT_EQ(Rebuild(), 0);
  const LargeRect thin = StoredFrame();
  // A frame from 1000 to 9000 becomes a line at 5000 with its bottom at 5001, one unit thick.
  EXPECT_EQ(thin.top, (given.top + given.bottom) / 2);
  EXPECT_EQ(thin.bottom, thin.top + 1);
  EXPECT_EQ(thin.left, given.left);
  EXPECT_EQ(thin.right, given.right);
  SwitchToVertical();
  ASSERT_EQ(Rebuild(), 0);
  const LargeRect turned = StoredFrame();
  const int32_t w = thin.right - thin.left;
  // The line turns about its middle and keeps its length. A line from 2000 to 10000 at height 5000
  // has w = 8000, so it then runs from 1000 to 5001 + 4000 - 1 = 9000, at h = 6000.
  EXPECT_EQ(turned.top, thin.top - w / 2);
  EXPECT_EQ(turned.bottom, thin.bottom + w / 2 - 1);
  EXPECT_EQ(turned.left, (thin.left + thin.right) / 2);
  EXPECT_EQ(turned.right, turned.left + 1);
}

TEST_F(TimeLineTest, EveryDatedEventGetsALabelAndABentTickThatStopsShortOfIt) {
  ASSERT_EQ(Make(FiveEvents()), 0);
  const auto labels = Part(kEventLabelPart), ticks = Part(kEventTickPart);
  ASSERT_EQ(labels.size(), 5u);
  ASSERT_EQ(ticks.size(), 5u);
  const TimeLineOptions o = Options();
  const int32_t c = CentreLine();
  for (const ElementRec* tick : ticks) {
    const ElementRec* label = nullptr;
    // Matched by series and category, so the test does not depend on labels and ticks coming in
    // the same order.
    for (const ElementRec* l : labels)
      if (l->seriesId == tick->seriesId && l->category == tick->category) label = l;
    ASSERT_NE(label, nullptr);
    const std::vector<LargePoint> p = Points(tick);
    // Three segments of two points each: 0 and 1 near the axis, 2 and 3 the slanting middle, 4 and
    // 5 the far end.
    ASSERT_EQ(p.size(), 6u);
    const int32_t at = Position(1.0 + 2 * (tick->category - 1));
    // Inside (the default): the near segment rises from the axis at the date.
    EXPECT_EQ(p[0].v, c);
    EXPECT_EQ(p[1].v, c - o.nearLength);
    EXPECT_EQ(p[0].h, at);
    // With the default lengths the bend lies 1536 + 3072 = 4608 above the centre line.
    EXPECT_EQ(p[3].v, c - o.nearLength - o.midLength);
    EXPECT_EQ(p[4].v, p[3].v);
    EXPECT_EQ(p[4].h, p[3].h);
    // The far segment ends 2 points below the label it reaches.
    EXPECT_EQ(p[5].v, label->bounds.bottom + 512);
    EXPECT_EQ(p[5].h, (label->bounds.left + label->bounds.right) / 2);
  }
  // The labels are drawn over the axis and the ticks.
  const ElementTableHeader* t = TableHeader(table);
  bool labelSeen = false;
  // The list is walked in drawing order and a negative index ends it. Once a label has been met,
  // no axis or tick part may follow.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const int16_t part = ElementAt(table, n)->partId;
    if (part == kEventLabelPart) labelSeen = true;
    if (part == kEventTickPart || part == -5 || part == -6 || part == kAxisItem) {
      EXPECT_FALSE(labelSeen) << "part " << part << " drawn over a label";
    }
  }
}

TEST_F(TimeLineTest, EventsWithoutTextsMakeNoLabelsButTheAxisStillStands) {
  // These events have dates but empty names, so it is the missing text alone that drops them.
  ASSERT_EQ(Make({{{"", 2.0}, {"", 4.0}, {"", 6.0}}}), 0);
  EXPECT_TRUE(Part(kEventLabelPart).empty());
  EXPECT_TRUE(Part(kEventTickPart).empty());
  EXPECT_EQ(Part(kAxisItem).size(), 1u);
  EXPECT_EQ(Part(-5).size(), 1u);
  EXPECT_EQ(Part(-6).size(), 1u);
  // The tick labels may come as either part, so this fails only when both are absent.
  EXPECT_FALSE(Part(-43).empty() && Part(-44).empty()) << "the date axis keeps its tick labels";
}

// A number or a date in an event's name cell names it as it shows in the
// sheet, in its own format: a date column and a column of numbers beside it
// make a time line of events named by their dates.
TEST_F(TimeLineTest, ANumberOrADateNamingAnEventShowsInItsOwnFormat) {
  ASSERT_EQ(Make({{{"", 2.0}, {"", 4.0}, {"Plain", 6.0}}}, [&] {
              tCell date{};
              date.flags = kCellValue | kCellDate | kCellFormat;  // as typing a date gives
              // The value counts seconds from the start of 1904: 43844 days of 86400 seconds.
              date.number.value = 3788121600.0;  // 15 January 2024
              date.number.formatCode = int16_t(0x8100);
              // Row 2, column 1 is the name cell of the first event; the number below goes into
              // the second event's name cell.
              ASSERT_EQ(CellFFSet(notebook.Cells(), &date, 2, 1), 0);
              notebook.SetNumber(3, 1, 2.5);
            }),
            0);
  std::vector<std::string> names;
  for (const ElementRec* label : Part(kEventLabelPart)) {
    Handle record = GetLabelRecord(label);
    names.push_back(RecoverText(record));
    mem::DisposeHandle(record);
  }
  // Sorted because the order of the elements is not under test; digits come before letters.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"1/15/24", "2.5", "Plain"}));
}

TEST_F(TimeLineTest, AnEventWithoutADateMakesNoLabelAndSortsLast) {
  ASSERT_EQ(Make({{{"Undated", NAN}, {"Late", 8.0}, {"Early", 2.0}}}), 0);
  const auto labels = Part(kEventLabelPart);
  ASSERT_EQ(labels.size(), 2u);
  TimeLineBuildState state;
  int32_t count = 0;
  // Runs the sort once more on the globals the build left. The count includes the undated event,
  // although it got no label.
  ASSERT_EQ(LoadIndexHandlesAndSort(&count, &state), 0);
  ASSERT_EQ(count, 3);
  // The indexes count from 0 in sheet order: Early (2.0) is 2, Late (8.0) is 1 and Undated is 0.
  EXPECT_EQ(state.sorted, (std::vector<int32_t>{2, 1, 0}));
  EXPECT_EQ(state.positions[0], kMissingPosition);
}

TEST_F(TimeLineTest, DataPartsOnlyMakesJustTheLabelsAndTicks) {
  ASSERT_EQ(Make(FiveEvents(), [] { SetGeneralFlags(kGeneralDataPartsOnly, 0); }), 0);
  const ElementTableHeader* t = TableHeader(table);
  int labels = 0, ticks = 0, axisParts = 0;
  // Walks the whole table and counts by part, so an axis part of any series would show up.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) {
    const int16_t part = ElementAt(table, n)->partId;
    if (part == kEventLabelPart) labels++;
    else if (part == kEventTickPart) ticks++;
    else if (part == kAxisItem || part == -5 || part == -6 || part == -43 || part == -44) axisParts++;
  }
  EXPECT_EQ(labels, 5);
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(axisParts, 0) << "no axis line, ticks or tick labels";
}

TEST_F(TimeLineTest, MeetingPointsFollowTheSideTheBandAndTheTurn) {
  ASSERT_EQ(Make(FiveEvents()), 0);
  const int32_t c = CentreLine(), mid = Options().midLength;
  // Inside on a horizontal axis: a label exactly mid away is not too close.
  TimeLineOptions o = Options();
  // The limit itself still counts as clear: a bottom edge at c - mid passes, and one unit lower is
  // too close.
  EXPECT_FALSE(LabelTooClose(LargeRect{c - mid - 3000, 0, c - mid, 5000}, o));
  EXPECT_TRUE(LabelTooClose(LargeRect{c - mid - 3000, 0, c - mid + 1, 5000}, o));
  // `label` is given as top, left, bottom, right. `switched` is 1 where the tick has to leave on
  // the side of the axis opposite to the chosen one.
  struct Case {
    const char* what;
    bool inside;
    int16_t angle;
    LargeRect label;
    LargePoint meeting;
    int16_t switched;
  };
  // Only the turned label uses this: its meeting point moves half of it along h, from 3000 to 3000
  // + 300.
  const int32_t desc = 600;
  // With mid at its default 3072, a label ending at c - 5000 is clear and is met at its bottom.
  // One ending at c - 1000 is in the band and is met at its far edge, c - 2000. Across the line,
  // the tick goes to the other side and meets the bottom at c + 1000. In the upright cases h is
  // the label's middle, (1000 + 5000) / 2 = 3000.
  const Case cases[] = {
      {"inside, clear of the band", true, 0, {c - 9000, 1000, c - 5000, 5000}, {c - 5000, 3000}, 0},
      {"inside, in the band", true, 0, {c - 2000, 1000, c - 1000, 5000}, {c - 2000, 3000}, 0},
      {"inside, across the line", true, 0, {c - 1000, 1000, c + 1000, 5000}, {c + 1000, 3000}, 1},
      {"inside, beyond mid below", true, 0, {c + mid + 1, 1000, c + mid + 900, 5000}, {c + mid + 1, 3000}, 1},
      {"outside, beyond mid above", false, 0, {c - mid - 900, 1000, c - mid - 1, 5000}, {c - mid - 1, 3000}, 1},
      {"outside, turned a quarter", false, 90, {c + 9000, 1000, c + 12000, 5000}, {c + 9000, 3000 + desc / 2}, 0},
  };
  for (const Case& k : cases) {
    o.flags = k.inside ? (o.flags | kTLInside) : (o.flags & ~kTLInside);
    // Stored as well as passed on through LabelTooClose, so that both calls work from the same
    // side.
    SetOptions(o);
    const LargeRect& b = k.label;
    LargePoint m{};
    int16_t switched = 0;
    ASSERT_EQ(FindWhereLabelMeetsTick(3, k.angle, &m, b.top, b.left, b.bottom, b.right, &switched, desc,
                                      LabelTooClose(b, o)),
              0);
    EXPECT_EQ(m.v, k.meeting.v) << k.what;
    EXPECT_EQ(m.h, k.meeting.h) << k.what;
    EXPECT_EQ(switched, k.switched) << k.what;
  }
}

TEST_F(TimeLineTest, AnOutsideLabelDraggedAboveTheAxisGetsAnUpwardTick) {
  ASSERT_EQ(Make(FiveEvents(), [] {
              TimeLineOptions o = Options();
              o.flags &= ~kTLInside;
              SetOptions(o);
            }),
            0);
  const ElementRec* first = Part(kEventLabelPart).front();
  const int32_t c = CentreLine(), mid = Options().midLength;
  // The user's drag: wholly above the axis, more than mid away.
  const int32_t up = first->bounds.bottom - (c - mid - 2000);
  // The parts are handed out as const, while SetXOffset takes a record it may change.
  ElementRec copy = *first;
  // Vertical part first. Moving by -up puts the label's bottom at c - mid - 2000, which is 5072
  // above the line with the default mid.
  const int32_t drag[2] = {-up, 0};
  ASSERT_EQ(SetXOffset(&copy, drag, 1), 0);
  TimeLineOptions o = Options();
  // Automatic placement would set the label anew and the dragged offset would not show.
  o.flags &= ~(kTLAutoPlacement | kTLAutoWhenHorizontal);
  SetOptions(o);
  ASSERT_EQ(Rebuild(), 0);
  // Fetched again because `first` belongs to the earlier build.
  const ElementRec* label = Part(kEventLabelPart).front();
  const ElementRec* tick = Part(kEventTickPart).front();
  EXPECT_LT(label->bounds.bottom, c - mid);
  const std::vector<LargePoint> p = Points(tick);
  ASSERT_EQ(p.size(), 6u);
  EXPECT_LT(p[3].v, c) << "the tick turned upwards";
  EXPECT_EQ(p[5].v, label->bounds.bottom + 512);
}

TEST_F(TimeLineTest, PositionIndexesReachBeyondSixteenBits) {
  const int16_t kept = theNumCategories;
  theNumCategories = 20000;
  // The index is (series - 1) * categories + category - 1: 2 * 20000 + 0 = 40000, and 20000 +
  // 19999 = 39999. Both are beyond the 32767 that a signed 16-bit number can hold.
  EXPECT_EQ(Hai(3, 1), 40000);
  EXPECT_EQ(Hai(2, 20000), 39999);
  // The count is a global that outlives this test, so it is put back.
  theNumCategories = kept;
}

TEST_F(TimeLineTest, FiveEventsDrawAsATimeLine) {
  ASSERT_EQ(Make(FiveEvents()), 0);
  RenderAndCompare("time_line_five_events");
}

TEST_F(TimeLineTest, AVerticalTimeLineWithTwoSeriesDraws) {
  ASSERT_EQ(notebook.PrepareEvents({{{"Spring", 1.0}, {"Summer", 4.0}, {"Autumn", 7.0}},
                                    {{"Sowing", 2.0}, {"Harvest", 8.0}}}),
            0);
  // Turned before the build, which lays out the frame and labels for the direction it finds.
  SwitchToVertical();
  ASSERT_EQ(Rebuild(), 0);
  // The second series has one event fewer; its empty place makes no label, so 3 + 2 are left.
  EXPECT_EQ(Part(kEventLabelPart).size(), 5u);
  RenderAndCompare("time_line_vertical");
}

// Dates typed as the row titles, the event names beside them: no event has a
// date, and the build says where the dates go rather than draw an empty
// axis. Names without any dates still make the bare axis.
TEST_F(TimeLineTest, DatesInTheRowTitlesAreRefusedWithTheirAlert) {
  // Typed as a user would have them: numbers in the first column, names in the second.
  EXPECT_EQ(Make({{{"x", 1.0}, {"y", 2.0}}}, [&] {
              // The hook overwrites the sheet that Make has filled: column 1, where the names
              // belong, gets the years, and column 2, where the dates belong, gets the names.
              notebook.SetNumber(2, 1, 1990);
              notebook.SetNumber(3, 1, 1995);
              notebook.SetText(2, 2, "Founded");
              notebook.SetText(3, 2, "Moved");
            }),
            kTimeLineDatesInRowTitles);
  int16_t message = 0;
  // Turns the build's error code into the number of its message, which GetErrorString then reads.
  ASSERT_TRUE(GetErrorMsg(11, kTimeLineDatesInRowTitles, &message));
  unsigned char text[256] = {};
  GetErrorString(message, text);
  // The text is a Pascal string: its first byte holds the length and the characters follow.
  const std::string said(reinterpret_cast<const char*>(text + 1), text[0]);
  EXPECT_NE(said.find("row titles"), std::string::npos) << said;
  if (table) DisposeElemTable(table);
  table = nullptr;
  // Run by hand to give the second half of the test a fresh notebook and globals.
  TearDown();
  SetUp();
  // Here the row titles are ordinary names, so the lack of dates alone is no error and the build
  // returns 0.
  EXPECT_EQ(Make({{{"Undated", NAN}, {"Later", NAN}}}), 0);
}
