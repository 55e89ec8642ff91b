// Charts of obsolete kinds in a saved notebook: after opening, a chart of
// kind 15 inside a group on the second drawing is a chart of kind 40 with
// the same plot frame, marked for rebuilding; a three-dimensional chart of
// kind 12 is one of kind 35 with its three-dimensional options. A chart's
// default pattern and colour tables, and so the default series graphics made
// from them, read the same after opening as when the chart was new.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/new_chart_format.h"
#include "chart/objects/chart_3d_element.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "document/drawing_table.h"
#include "docfiles/open_selection.h"
#include "docfiles/required_events.h"
#include "document_files_fixture.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/resource_flippers.h"
#include "platform/resources/resources.h"

namespace {

using namespace filesfixture;

// A kind's new format list: its General record, as the chart kinds make it.
int16_t FormatGeneralOnly() {
  General g{};
  g.kind = StoredChartKind(theChartType);
  g.flags = theGeneral.flags;
  int16_t err = SetFormat(1, 0, 0, &g, sizeof g);
  return err > 0 ? err : 0;
}
// Its defaults: a cleared General of the kind, the rest generic.
int16_t GeneralDefaults(FormatRequest* r) {
  if (r->id != 1) return DefaultPart(r);
  General g{};
  g.kind = StoredChartKind(theChartType);
  std::memcpy(r->buffer, &g, r->size < sizeof g ? r->size : sizeof g);
  return 0;
}
const ChartKindEntry kGeneralOnly{FormatGeneralOnly, GeneralDefaults, nullptr, nullptr};
// A three-dimensional kind's new format list.
int16_t FormatGeneral3D() {
  General g{};
  g.kind = StoredChartKind(theChartType);
  g.flags = theGeneral.flags | kGeneralThreeD;
  int16_t err = SetFormat(1, 0, 0, &g, sizeof g);
  return err > 0 ? err : 0;
}
const ChartKindEntry kGeneral3D{FormatGeneral3D, GeneralDefaults, nullptr, nullptr};

constexpr LargeRect kFrame{2560, 5120, 25600, 38400};

struct OldCharts : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    // The program's new notebooks get their chart list from the chart code.
    if (!NoteBookPtr(notebook())->chartList) NoteBookPtr(notebook())->chartList = InitChList();
    for (int16_t kind : {15, 40}) SetChartKindEntry(ChartKind(kind), &kGeneralOnly);
    for (int16_t kind : {12, 35}) SetChartKindEntry(ChartKind(kind), &kGeneral3D);
  }
  void TearDown() override {
    for (int16_t kind : {12, 15, 35, 40}) SetChartKindEntry(ChartKind(kind), nullptr);
    ForgetCurrentChart();
    DocumentFiles::TearDown();
  }

  // A new chart of the kind with the plot frame and a gather of its own.
  int16_t MakeChart(int16_t kind, const LargeRect& frame) {
    int16_t id = -1;
    EXPECT_EQ(GetNewChart(&id), 1);
    ChartRec rec{};
    EXPECT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0);
    EXPECT_EQ(InitChFormat(ChartKindOrNone(kind), &rec), 0);
    rec.plotFrame = frame;
    EXPECT_EQ(SetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0);
    EXPECT_EQ(MakeGatherStub(id, ChartKindOrNone(kind)), 1);
    return id;
  }
  static Handle TableWith(int16_t kind, int16_t chartKind, int16_t chartId, Handle member = nullptr) {
    Handle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table), 1);
    int16_t n = MakeNewElement(0, &table, kind, 0);
    EXPECT_GE(n, 0);
    ElementRec* e = ElementAt(table, n);
    e->bounds = e->defining = kFrame;
    e->seriesId = chartId;
    e->category = chartKind;
    if (member) {
      e->flags |= kElemDataIsTable;
      e->data = member;
    }
    return table;
  }
  static uint16_t GatherState(int16_t chartId) {
    Handle list = GetGatherList();
    int32_t off = GatherOffsetOf(list, chartId);
    int32_t at = off ? GetItemOffset(list, off, kGatherHeader) : 0;
    if (!at) return 0xFFFF;
    RangeHead h;
    std::memcpy(&h, *list + off + at, sizeof h);
    return h.state;
  }
};

TEST_F(OldCharts, KindFifteenInAGroupReopensAsFortyMarkedForRebuild) {
  ASSERT_EQ(Enter(1, 1, "4"), 0);
  const int16_t plain = MakeChart(40, LargeRect{0, 0, 100, 100});
  const int16_t old = MakeChart(15, kFrame);
  AddDrawing(1, "Page 1", TableWith(kKindChart, 40, plain));
  Handle member = TableWith(kKindChart, 15, old);
  AddDrawing(2, "Page 2", TableWith(kKindGroup, 0, 0, member));
  ASSERT_EQ(GatherState(old) & 1, 0);
  const std::string path = folder + "/charts.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDocuments({path}), 0);
  ASSERT_EQ(NoteBookPtr(notebook())->drawingCount, 2);
  Handle group = DrawingAtIndex(notebook(), 1)->table;
  const ElementRec* outer = ElementAt(group, TableHeader(group)->first);
  ASSERT_TRUE(outer && (outer->flags & kElemDataIsTable));
  Handle inner = outer->data;
  const ElementRec* chart = ElementAt(inner, TableHeader(inner)->first);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->kind, kKindChart);
  EXPECT_EQ(chart->category, 40);
  EXPECT_EQ(chart->seriesId, old);
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, old, &rec, sizeof rec), 0);
  EXPECT_EQ(std::memcmp(&rec.plotFrame, &kFrame, sizeof kFrame), 0);
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(old), 0);
  EXPECT_EQ(theGeneral.kind, 40);  // a format list of the new kind
  EXPECT_EQ(GatherState(old) & 1, 1);
  // A chart of a current kind is left alone.
  const ElementRec* current = ElementAt(DrawingAtIndex(notebook(), 0)->table, 0);
  EXPECT_EQ(current->category, 40);
  EXPECT_EQ(GatherState(plain) & 1, 0);
}

TEST_F(OldCharts, AThreeDimensionalKindTwelveReopensAsThirtyFiveWithItsOptions) {
  ASSERT_EQ(Enter(1, 1, "4"), 0);
  const int16_t old = MakeChart(12, kFrame);
  ThreeDOptions options{};
  options.axis3Length = 12800;
  options.axis1Length = 25600;
  options.axis5Length = 6400;
  options.reference = LargePoint{3000, 4000};
  options.perspective = 7;
  theChartID = -1;
  ASSERT_LE(Set3dOpt(old, &options), 0);  // stored, or made
  AddDrawing(1, "Page 1", TableWith(kKindChart3D, 12, old));
  const std::string path = folder + "/surface.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDocuments({path}), 0);
  Handle table = DrawingAtIndex(notebook(), 0)->table;
  const ElementRec* chart = ElementAt(table, TableHeader(table)->first);
  ASSERT_TRUE(chart);
  EXPECT_EQ(chart->category, 35);
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(old), 0);
  EXPECT_EQ(theGeneral.kind, 35);
  ThreeDOptions kept{};
  ASSERT_EQ(Get3dOpt(old, &kept), 0);
  EXPECT_EQ(std::memcmp(&kept, &options, sizeof options), 0);
  // The new kind's own plot frame, not the old one.
  ChartRec rec{};
  ASSERT_EQ(GetListItem(GetChartList(), 0, old, &rec, sizeof rec), 0);
  EXPECT_NE(std::memcmp(&rec.plotFrame, &kFrame, sizeof kFrame), 0);
  EXPECT_EQ(GatherState(old) & 1, 1);
}

// The default sequences read in host order, as start-up has them.
struct ChartDefaultTables : OldCharts {
  void SetUp() override {
    OldCharts::SetUp();
    res::InstallFlipper(res::kResourceDomain, res::FourCC("CLST"), FlipCLST, nullptr);
    ForgetDefaultTables();
  }
  void TearDown() override {
    ForgetDefaultTables();
    res::InstallFlipper(res::kResourceDomain, res::FourCC("CLST"), nullptr, nullptr);
    OldCharts::TearDown();
  }
  struct Defaults {
    std::vector<std::vector<uint8_t>> graphics;
    std::vector<uint8_t> patterns, colours;
  };
  static std::vector<uint8_t> Item(int16_t id) {
    Handle h = GetFormatHandle(id, 0, 0, 0, 0);
    if (!h) return {};
    std::vector<uint8_t> bytes(*h, *h + mem::GetSize(h));
    mem::DisposeHandle(h);
    return bytes;
  }
  // The chart's tables (items 293, 294) and its default graphics of series 0 to 9.
  static Defaults DefaultsOf(int16_t chartId) {
    theChartID = -1;
    EXPECT_EQ(SetFormatGlobals(chartId), 0);
    Defaults d;
    for (int16_t s = 0; s < 10; s++) {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, s);
      d.graphics.emplace_back(g, g + sizeof g);
    }
    d.patterns = Item(293);
    d.colours = Item(294);
    return d;
  }
};

TEST_F(ChartDefaultTables, DefaultSeriesGraphicsReadTheSameAfterTheNotebookIsOpenedAgain) {
  ASSERT_EQ(Enter(1, 1, "4"), 0);
  const int16_t id = MakeChart(40, kFrame);
  AddDrawing(1, "Page 1", TableWith(kKindChart, 40, id));
  const Defaults made = DefaultsOf(id);
  ASSERT_FALSE(made.patterns.empty());
  ASSERT_FALSE(made.colours.empty());
  const std::string path = folder + "/defaults.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();

  ASSERT_EQ(OpenDocuments({path}), 0);
  const Defaults read = DefaultsOf(id);
  EXPECT_EQ(read.patterns, made.patterns);
  EXPECT_EQ(read.colours, made.colours);
  for (int16_t s = 0; s < 10; s++) EXPECT_EQ(read.graphics[s], made.graphics[s]) << "series " << s;
}

}  // namespace
