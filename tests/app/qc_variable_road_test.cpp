// The quality-control chart of variables through the shell: subgroups typed
// and selected, New Chart's "Quality Control, Variable" picked, and the chart
// made on a new page as an X-bar chart and a range chart laid out in its
// plot frame, one above the other; resized to a wide frame (as a template's
// frame resizes it) they stand side by side, and in a tall one stacked again.
#include "chart/engine/chart_info.h"
#include "tests/app/chart_road_fixture.h"

namespace {

using namespace roadtest;

struct SubChartSeen {
  int16_t id = 0;
  LargeRect bounds{}, frame{};
  int16_t parts = 0;
};

class QCVariableRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    filetest::answers = {2};  // Don't Save
    if (Window()) {
      EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr);
    }
    NewChartRoad::TearDown();
  }
  static void TypeSubgroups() {
    static const char* const kValues[4][3] = {{"10", "12", "11"}, {"13", "11", "12"}, {"9", "10", "12"}, {"12", "14", "13"}};
    for (int16_t c = 0; c < 3; ++c) Type(1, int16_t(c + 2), ("S" + std::to_string(c + 1)).c_str());
    for (int16_t r = 0; r < 4; ++r) {
      Type(int16_t(r + 2), 1, ("Day " + std::to_string(r + 1)).c_str());
      for (int16_t c = 0; c < 3; ++c) Type(int16_t(r + 2), int16_t(c + 2), kValues[r][c]);
    }
    Select(1, 1, 5, 4);
  }
  // The variable chart's element on the front page and its number there.
  static int16_t VariableChart(Handle* table) {
    *table = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(*table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(*table, n)->next)
      if (ElementAt(*table, n)->kind == kKindMultiChart) return n;
    return -1;
  }
  static std::vector<SubChartSeen> SubCharts(const ElementRec* variable) {
    std::vector<SubChartSeen> seen;
    const ElementTableHeader* h = TableHeader(variable->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(variable->data, n)->next) {
      const ElementRec* e = ElementAt(variable->data, n);
      SubChartSeen s;
      s.id = e->seriesId;
      s.bounds = e->bounds;
      GetAPlotFrame(s.id, &s.frame);
      const ElementTableHeader* parts = TableHeader(e->data);
      for (int16_t p = parts ? parts->first : -1; p >= 0; p = ElementAt(e->data, p)->next) s.parts++;
      seen.push_back(s);
    }
    return seen;
  }
  // The two sub-charts lie apart, each drawn whole, within the variable
  // chart's frame: stacked (A above B) or side by side.
  static void ExpectLaidOut(const ElementRec* variable, bool stacked, const std::string& what) {
    SCOPED_TRACE(what);
    const std::vector<SubChartSeen> s = SubCharts(variable);
    ASSERT_EQ(s.size(), 2u);
    LargeRect F{};
    GetAPlotFrame(variable->seriesId, &F);
    for (const SubChartSeen& c : s) {
      EXPECT_GT(c.parts, 5) << "sub-chart " << c.id << " is drawn";
      EXPECT_GE(c.frame.left, F.left - 256);
      EXPECT_GE(c.frame.top, F.top - 256);
      EXPECT_LE(c.frame.right, F.right + 256) << "sub-chart " << c.id;
      EXPECT_LE(c.frame.bottom, F.bottom + 256) << "sub-chart " << c.id;
    }
    if (stacked) {
      EXPECT_LE(s[0].bounds.bottom, s[1].bounds.top) << "the X-bar chart's parts end above the range chart's";
      EXPECT_EQ(s[0].frame.left, s[1].frame.left);
    } else {
      EXPECT_LE(s[0].bounds.right, s[1].bounds.left) << "the X-bar chart's parts end left of the range chart's";
    }
  }
};

TEST_F(QCVariableRoad, TheVariableChartIsLaidOutInItsFrameWideAndTall) {
  TypeSubgroups();
  const GalleryCell cell = GalleryCellOfKind(kQCVariableKind);
  ASSERT_GE(cell.row, 0) << "New Chart offers the chart for subgroups";
  plotInfo.cell = cell;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  Handle table = nullptr;
  int16_t n = VariableChart(&table);
  ASSERT_GE(n, 0) << "a variable chart on the new page";
  LargeRect F{};
  GetAPlotFrame(ElementAt(table, n)->seriesId, &F);
  ExpectLaidOut(ElementAt(table, n), F.bottom - F.top >= F.right - F.left, "as made");
  ExpectWindowLike("qc_variable_made");

  const LargeRect wide{F.top, F.left, F.top + 220 * 256, F.left + 620 * 256};
  ResizeChartForTemplate(Window(), table, n, &wide);
  ExpectLaidOut(ElementAt(table, n), false, "wide");
  ExpectWindowLike("qc_variable_wide");

  const LargeRect tall{F.top, F.left, F.top + 560 * 256, F.left + 300 * 256};
  ResizeChartForTemplate(Window(), table, n, &tall);
  ExpectLaidOut(ElementAt(table, n), true, "tall");
  ExpectWindowLike("qc_variable_tall");
}

}  // namespace
