// Plot frames of new charts, chart records from requests and libraries,
// the creation pipeline up to the chart element, and the quick charts.
#include <gtest/gtest.h>

#include <cstring>

#include "chart/engine/build_pipeline.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "platform/resources/resources.h"

namespace {

// Frame coordinates count 256 units to the point, so 72 points is stored as 18432. Expected values
// are written as points times P.
constexpr int32_t P = 256;

// The availableHeight lambda reads this variable at each call, so a test can change the height
// after the services are installed. SetUp puts it back to 1024, so one test's small screen does
// not reach the next.
int16_t gAvailable = 1024;

class ChartCreation : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    gAvailable = 1024;
    ChartCreationServices s{};
    s.availableHeight = [](WindowRef) { return gAvailable; };
    SetChartCreationServices(&s);
    ShowNoWindows = true;
  }
  void TearDown() override {
    SetChartCreationServices(nullptr);
    // The options handle is a global that outlives the test. It is disposed of and cleared here so
    // that the next test does not start with it.
    if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
    NewCharts3dOptions = nullptr;
    ChartTest::TearDown();
  }
  // Writes the request's bytes directly: the source at 0, the stored kind at 3, then the name as a
  // length byte at 42 and its characters from 43. "Lib" gives 3 at byte 42 and 'L' at 43, without
  // a closing zero. The length must fit in one byte and the name inside the array.
  static TemplateDesc Request(int16_t kind, const char* name = "", uint8_t source = 0) {
    TemplateDesc d{};
    d.bytes[0] = source;
    d.bytes[3] = uint8_t(kind);
    d.bytes[42] = uint8_t(std::strlen(name));
    std::memcpy(d.bytes + 43, name, std::strlen(name));
    return d;
  }
};

struct FrameCase {
  int16_t kind;  // as stored: 90 names no kind
  int top, left, bottom, right;  // points
};

// With 1024 available, no frame is shrunk. Kind 2 gets 216 by 288 points, while 90 falls back to
// the same 250-point square as kind 5. Unlike most calls in these tests, MakeDefPlotFrame answers
// 1 for success.
TEST_F(ChartCreation, DefaultPlotFramesByKind) {
  const FrameCase cases[] = {{2, 72, 72, 288, 360},  {9, 72, 108, 288, 324}, {21, 72, 72, 360, 360},
                             {31, 36, 36, 288, 288}, {56, 72, 72, 576, 360}, {5, 72, 72, 322, 322},
                             {90, 72, 72, 322, 322}};
  for (const FrameCase& c : cases) {
    LargeRect f{};
    EXPECT_EQ(MakeDefPlotFrame(0, ChartKindOrNone(c.kind), &f), 1);
    EXPECT_EQ(f.top, c.top * P) << c.kind;
    EXPECT_EQ(f.left, c.left * P) << c.kind;
    EXPECT_EQ(f.bottom, c.bottom * P) << c.kind;
    EXPECT_EQ(f.right, c.right * P) << c.kind;
  }
}

TEST_F(ChartCreation, ASmallScreenShrinksAndMovesTheFrame) {
  // The limit is inclusive: 600 gives the small frame and 601 the full one. At 600 the top moves
  // from 72 to 36 and the left from 72 to 54, while the height drops from 216 to 180 and the width
  // from 288 to 252.
  gAvailable = 600;
  LargeRect f{};
  MakeDefPlotFrame(0, kColumnKind, &f);
  EXPECT_EQ(f.top, 36 * P);
  EXPECT_EQ(f.left, 54 * P);
  EXPECT_EQ(f.bottom, 216 * P);
  EXPECT_EQ(f.right, 306 * P);
  gAvailable = 601;
  MakeDefPlotFrame(0, kColumnKind, &f);
  EXPECT_EQ(f.top, 72 * P);
}

TEST_F(ChartCreation, TernaryFramesAreAsHighAsAnEquilateralTriangle) {
  LargeRect f{};
  MakeDefPlotFrame(0, kTernaryKind, &f);
  EXPECT_EQ(f.bottom, 288 * P);
  // The bottom stays at 288 points and the top moves down instead. The height is 216 points times
  // half the square root of three: 55296 units become 47887 once the fraction is cut off.
  EXPECT_EQ(f.bottom - f.top, int32_t(216 * P * 0.8660254037844386));
}

TEST_F(ChartCreation, TheFrameStartsFromTheViewOrigin) {
  ChartCreationServices s{};
  // The origin is added to the usual 72-point corner: 1000 + 72 down and 20 + 72 across. This
  // replaces all the services of SetUp, so no available height is supplied here.
  s.viewOrigin = [](WindowRef) { return LargePoint{1000 * P, 20 * P}; };
  SetChartCreationServices(&s);
  LargeRect f{};
  MakeDefPlotFrame(0, kColumnKind, &f);
  EXPECT_EQ(f.top, 1072 * P);
  EXPECT_EQ(f.left, 92 * P);
}

TEST_F(ChartCreation, ThreeDOptionsFitARectangle) {
  uint8_t o[k3dOptionsSize] = {};
  LargeRect r{0, 0, 300, 600};
  Make3DFromRect(&r, o);
  int32_t v[5];
  // Five 32-bit values lie from byte 8 on, copied out because the options are a plain byte array.
  // For 300 by 600, the width and depth are 400, two thirds of 600, and the height is 150, half of
  // 300.
  std::memcpy(v, o + 8, sizeof v);
  EXPECT_EQ(v[0], 400);  // width
  EXPECT_EQ(v[1], 400);  // depth
  EXPECT_EQ(v[2], 150);  // height
  EXPECT_EQ(v[3], 150);  // vertical centre
  EXPECT_EQ(v[4], 300);  // horizontal centre
}

// The options are left in the global NewCharts3dOptions, which TearDown disposes of. The centre of
// a 1000 by 2000 frame is 500 down and 1000 across.
TEST_F(ChartCreation, DefaultThreeDOptionsAreCentredOnTheFrameAndShrinkOnSmallScreens) {
  LargeRect f{0, 0, 1000, 2000};
  gAvailable = 500;
  ASSERT_EQ(MakeDef3DOptions(0, ChartKind(kTestKind), &f), 0);
  ASSERT_NE(NewCharts3dOptions, nullptr);
  int32_t v[5];
  std::memcpy(v, *NewCharts3dOptions + 8, sizeof v);
  EXPECT_EQ(v[3], 500);
  EXPECT_EQ(v[4], 1000);
  EXPECT_EQ(theFormatList, nullptr);  // the temporary format list is gone, the globals kept
  EXPECT_EQ(MakeDef3DOptions(0, kReservedKind12, &f), kChartBadKind);
}

TEST_F(ChartCreation, ALibraryChartThatCannotBeReadIsAlert82) {
  Handle alert = res::Get(res::FourCC("ALRT"), kLibraryChartAlert);
  EXPECT_NE(alert, nullptr);
  TemplateDesc r = Request(StoredChartKind(kTestKind), "Lib", kTemplateFromLibrary);
  ChartRec rec{};
  // No libraryChart service is installed yet, so the request fails and the record's format list
  // stays null.
  EXPECT_EQ(SetupChartRec(&r, &rec), kLibraryChartUnreadable);
  EXPECT_EQ(Handle(rec.formatList), nullptr);
  // Static, so that the lambda below can return it without a capture.
  static Handle sLibrary;
  sLibrary = NewListHandle(kListSorted);
  ChartCreationServices s{};
  s.libraryChart = [](const TemplateDesc*) { return sLibrary; };
  SetChartCreationServices(&s);
  ASSERT_EQ(SetupChartRec(&r, &rec), 0);
  EXPECT_EQ(Handle(rec.formatList), sLibrary);
  // The record holds this same handle rather than a copy, so this one call disposes of the list
  // for both.
  mem::DisposeHandle(sLibrary);
}

// Eleven names go into ten places, so the first one falls off the end. Adding "e" again as kind 9
// moves its entry to the front with the new kind: entries are matched by name, not by kind.
TEST_F(ChartCreation, QuickChartsKeepTheTenLatestNamesMostRecentFirst) {
  InitQuickChart();
  const char* names[] = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"};
  for (const char* n : names) {
    TemplateDesc r = Request(2, n);
    AddToQuickChart(&r);
  }
  EXPECT_EQ(QuickPlot[0].name()[1], 'k');
  EXPECT_EQ(QuickPlot[9].name()[1], 'b');  // "a" dropped
  TemplateDesc again = Request(9, "e");
  AddToQuickChart(&again);
  EXPECT_EQ(QuickPlot[0].name()[1], 'e');
  EXPECT_EQ(QuickPlot[0].kind(), 9);
  EXPECT_EQ(QuickPlot[1].name()[1], 'k');
  EXPECT_EQ(QuickPlot[9].name()[1], 'b');  // nothing else dropped
  int count = 0;
  for (const TemplateDesc& q : QuickPlot) count += q.name()[1] == 'e';
  EXPECT_EQ(count, 1);
}

// The chart element classes as the creation pipeline meets them.
struct Made {
  Handle table = nullptr;
  ChartRec rec{};
  int16_t id = 0;
  int installs = 0;
  // What installTheChart answers: 1 lets GenerateChart succeed, 0 makes it fail after the chart
  // and its gather exist.
  int16_t answer = 1;
};
Made gMade;

class Generate : public ChartCreation {
 protected:
  void SetUp() override {
    ChartCreation::SetUp();
    gMade = Made{};
    ChartCreationServices s{};
    s.availableHeight = [](WindowRef) { return gAvailable; };
    // MakeNewElemTable answers nonzero for success while this service answers 0, so the result is
    // turned round. 65535 becomes -1 as an int16_t.
    s.makeChartElementTable = [](Handle* t) { return MakeNewElemTable(t) ? int16_t(0) : int16_t(65535); };
    s.createMultiChart = [](int16_t id, ChartRec* rec, Handle table) {
      gMade.id = id;
      gMade.rec = *rec;
      gMade.table = table;
      return int16_t(0);
    };
    s.installTheChart = [](int16_t, Handle, ChartKind, int16_t) { return gMade.installs++, gMade.answer; };
    SetChartCreationServices(&s);
    // The sheet must exist before cells are set or selected. Three numbers in column 1 give the
    // gather something to find, and the frame comes last because it depends on the services
    // installed above.
    AddDataSheet(10, 5);
    for (int16_t r = 1; r <= 3; r++) SetNumber(r, 1, r);
    Select({1, 1, 3, 1});
    NewChartToPlot = Request(2, "Column");
    NewChartToPlotOptions = kPlotAtOnce;
    MakeDefPlotFrame(0, kColumnKind, &NewChartsPlotFrame);
  }
  void TearDown() override {
    // The table is disposed of here only after an install that answered 1. With 0 the test leaves
    // it alone.
    if (gMade.table && gMade.answer > 0) DisposeElemTable(gMade.table);
    ChartCreation::TearDown();
  }
};

TEST_F(Generate, AColumnChartGetsItsRecordGatherAndFrameAndIsInstalled) {
  ASSERT_EQ(GenerateChart(), 1);
  EXPECT_EQ(gMade.installs, 1);
  EXPECT_EQ(justMadeChartID, gMade.id);
  LargeRect f = gMade.rec.plotFrame;
  EXPECT_EQ(f.top, 72 * P);
  EXPECT_EQ(f.right, 360 * P);
  EXPECT_NE(Handle(gMade.rec.formatList), nullptr);
  // The chart in the list and the record handed to createMultiChart share one format list handle.
  EXPECT_EQ(GetTheFormat(gMade.id), Handle(gMade.rec.formatList));
  EXPECT_NE(GatherOffsetOf(GetGatherList(), gMade.id), 0);
  EXPECT_EQ(ProtoChartToUse, -1);
}

TEST_F(Generate, AFailedStepRemovesTheNewChartAndItsGather) {
  // The failure comes before the install step, so installs stays 0. An offset of 0 means that the
  // item is not in the list.
  Select({5, 3, 6, 4});  // empty cells gather nothing
  EXPECT_EQ(GenerateChart(), 0);
  EXPECT_EQ(gMade.installs, 0);
  EXPECT_EQ(GetItemOffset(GetChartList(), 0, justMadeChartID), 0);
  EXPECT_EQ(GatherOffsetOf(GetGatherList(), justMadeChartID), 0);
  EXPECT_NE(LastChartError, 0);
}

TEST_F(Generate, AChartElementThatIsNotMadeLeavesNothingBehind) {
  // Here the pipeline does reach the install step, so the chart and gather already made have to be
  // taken out again.
  gMade.answer = 0;
  EXPECT_EQ(GenerateChart(), 0);
  EXPECT_EQ(gMade.installs, 1);
  EXPECT_EQ(GetItemOffset(GetChartList(), 0, justMadeChartID), 0);
  EXPECT_EQ(GatherOffsetOf(GetGatherList(), justMadeChartID), 0);
}

TEST_F(Generate, ALibraryChartGetsAFrameOfItsStoredSize) {
  Handle list = NewListHandle(kListSorted);
  General g{};
  g.kind = 2;
  g.plotHeight = 100 * P;
  g.plotWidth = 50 * P;
  ASSERT_EQ(SetListItem(list, 0, 1, &g, sizeof g), 0);
  // The new chart takes the list over as its own format list, without copying it. The stored size
  // of 100 by 50 points is laid from the default corner at 72, 72, giving a bottom of 172 and a
  // right edge of 122.
  int16_t id = SetupChartFromLibrary(0, list, kColumnKind);
  ASSERT_GT(id, 0);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0);
  EXPECT_EQ(Handle(rec.formatList), list);
  LargeRect f = rec.plotFrame;
  EXPECT_EQ(f.top, 72 * P);
  EXPECT_EQ(f.bottom, 172 * P);
  EXPECT_EQ(f.right, 122 * P);
}

}  // namespace
