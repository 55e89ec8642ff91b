// A chart's default formats in a saved notebook: a series record the chart
// does not store is made from the chart's default pattern and colour tables
// each time it is asked for; those tables, and so every default series
// graphic, read the same after the notebook is opened again as when new.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/kind_table.h"
#include "document/drawing_table.h"
#include "chart/objects/chart_element.h"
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

constexpr int16_t kKind = 40;
constexpr int16_t kPatternsItem = 293, kColorsItem = 294;
constexpr LargeRect kFrame{2560, 5120, 25600, 38400};

// The kind's new format list holds its General record only; every other
// item is left to the defaults.
int16_t FormatGeneralOnly() {
  General g{};
  g.kind = theChartType;
  g.flags = theGeneral.flags;
  int16_t err = SetFormat(1, 0, 0, &g, sizeof g);
  return err > 0 ? err : 0;
}
int16_t GeneralDefaults(FormatRequest* r) {
  if (r->id != 1) return DefaultPart(r);
  General g{};
  g.kind = theChartType;
  std::memcpy(r->buffer, &g, r->size < sizeof g ? r->size : sizeof g);
  return 0;
}
const ChartKindEntry kGeneralOnly{FormatGeneralOnly, GeneralDefaults, nullptr, nullptr};

struct ChartReopen : DocumentFiles {
  void SetUp() override {
    DocumentFiles::SetUp();
    // The default sequences read in host order, as start-up has them.
    res::InstallFlipper(res::kResourceDomain, res::FourCC("CLST"), FlipCLST, nullptr);
    ForgetDefaultTables();
    if (!NoteBookPtr(notebook())->chartList) NoteBookPtr(notebook())->chartList = InitChList();
    SetChartKindEntry(kKind, &kGeneralOnly);
  }
  void TearDown() override {
    SetChartKindEntry(kKind, nullptr);
    ForgetCurrentChart();
    ForgetDefaultTables();
    res::InstallFlipper(res::kResourceDomain, res::FourCC("CLST"), nullptr, nullptr);
    DocumentFiles::TearDown();
  }
  int16_t MakeChart() {
    int16_t id = -1;
    EXPECT_EQ(GetNewChart(&id), 1);
    ChartRec rec{};
    EXPECT_EQ(GetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0);
    EXPECT_EQ(InitChFormat(kKind, &rec), 0);
    rec.plotFrame = kFrame;
    EXPECT_EQ(SetListItem(GetChartList(), 0, id, &rec, sizeof rec), 0);
    EXPECT_EQ(MakeGatherStub(id, kKind), 1);
    Handle table = nullptr;
    EXPECT_EQ(MakeNewElemTable(&table), 1);
    int16_t n = MakeNewElement(0, &table, kKindChart, 0);
    ElementRec* e = ElementAt(table, n);
    e->bounds = e->defining = kFrame;
    e->seriesId = id;
    e->category = kKind;
    AddDrawing(1, "Page 1", table);
    return id;
  }
  // The chart's default graphics of series 0 to 9 and its two tables.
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
  static Defaults DefaultsOf(int16_t chartId) {
    theChartID = -1;
    EXPECT_EQ(SetFormatGlobals(chartId), 0);
    Defaults d;
    for (int16_t s = 0; s < 10; s++) {
      uint8_t g[30] = {};
      GetDefaultGraphic(g, s);
      d.graphics.emplace_back(g, g + sizeof g);
    }
    d.patterns = Item(kPatternsItem);
    d.colours = Item(kColorsItem);
    return d;
  }
};

TEST_F(ChartReopen, DefaultSeriesGraphicsReadTheSameAfterTheNotebookIsOpenedAgain) {
  ASSERT_EQ(Enter(1, 1, "4"), 0);
  const int16_t id = MakeChart();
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
