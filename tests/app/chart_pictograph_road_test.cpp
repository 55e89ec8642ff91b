// A pictograph pasted on a column chart's series through the program's own
// start-up: the chart keeps the picture in its store, its bars draw it, and
// it stays through a rebuild and a saved and reopened notebook.
#include "chart/engine/current_chart.h"
#include "app/chart_pictographs.h"
#include "tests/app/chart_road_fixture.h"

#include <cstdlib>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/engine/pictographs.h"
#include "chart/objects/chart_clicks.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "platform/memory/procs.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;

constexpr int16_t kBarPart = -11;
constexpr int16_t kDontSave = 2;
constexpr uint8_t kGrey = 5, kDarkGrey = 6;

// Stands in for the pictograph dialog's OK with the blend kind chosen.
uint8_t gChosenBlend = 0;
bool ChooseBlend(WindowRef, GraphicElement* attributes, int16_t, Handle table, int16_t*) {
  EXPECT_NE(TableHeader(table), nullptr) << "the dialog previews the chart's picture";
  attributes->blend = gChosenBlend;
  return true;
}

class ChartPictographRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    filetest::answers.assign(1, kDontSave);
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  // Draw > Pictograph… with the dialog answered by the blend kind.
  void PictographOptions(uint8_t blend) {
    const PictoCommandServices saved = PictoCommandServicesNow();
    PictoCommandServices picto = saved;
    picto.pictoDialog = ChooseBlend;
    SetPictoCommandServices(&picto);
    gChosenBlend = blend;
    EXPECT_TRUE(Enabled(FourCC("PCTO"))) << "the series has a pictograph to set";
    EXPECT_EQ(Command(FourCC("PCTO")), ev::kNoErr);
    SetPictoCommandServices(&saved);
  }
  static std::vector<const ElementRec*> Bars(const ElementRec* chart, int16_t series) {
    std::vector<const ElementRec*> out;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(chart->data, e)->next)
      if (ElementAt(chart->data, e)->partId == kBarPart && ElementAt(chart->data, e)->seriesId == series)
        out.push_back(ElementAt(chart->data, e));
    return out;
  }
  // A grey square with a darker one inside, as a drawn shape copied would be.
  static Handle Picture() {
    Handle t;
    EXPECT_EQ(MakeNewElemTable(&t), 1);
    const int16_t boxes[2][5] = {{0, 0, 20, 20, kGrey}, {5, 5, 15, 15, kDarkGrey}};
    for (const auto& b : boxes) {
      int16_t n = MakeNewElement(Window(), &t, kKindRect, procs::RefOf(RectClass));
      ElementRec* e = ElementAt(t, n);
      SetLRect(&e->defining, b[0] * 256, b[1] * 256, b[2] * 256, b[3] * 256);
      e->bounds = e->defining;
      e->attr.graphic.fillPattern = 3;
      e->attr.graphic.linePattern = 1;
      e->attr.graphic.fillForeColor = uint8_t(b[4]);
    }
    return t;
  }
  // The first series of the chart selected by a click on one of its bars.
  static void ClickTheFirstSeries(const ElementRec* chart) {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n) == chart) {
        ElementAt(t, n)->flags |= kElemSelected;  // as the click that selects the chart
        SelectChart(Window(), t, n);
      }
    const ElementRec* bar = Bars(chart, 1).at(2);
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(Window(), t, (bar->bounds.top + bar->bounds.bottom) / 2, (bar->bounds.left + bar->bounds.right) / 2,
               &click);
    GetSelectedInfo(Window());  // as the window's click does after it
  }
  // Every bar of the series names the chart's pictograph 1.
  static void ExpectPictographBars(const ElementRec* chart, int16_t series) {
    std::vector<const ElementRec*> bars = Bars(chart, series);
    ASSERT_EQ(bars.size(), 6u);
    for (const ElementRec* bar : bars) {
      const GraphicElement& g = bar->attr.graphic;
      EXPECT_GE(g.blend & 0x7F, kPictoFirstMode) << bar->category;
      EXPECT_TRUE(g.fillFlags & kPictoFromChart) << bar->category;
      EXPECT_EQ(g.shadeNumber, 1) << bar->category;
    }
  }
  // The bar's middle column shows the picture's greys between its own blue
  // fill, where a plain bar is one colour.
  static bool ShowsThePicture(const ElementRec* bar) {
    WindowRef w = Window();
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(w));
    Point top, bottom;
    LargeToLocal(w, LargePoint{bar->bounds.top, (bar->bounds.left + bar->bounds.right) / 2}, &top);
    LargeToLocal(w, LargePoint{bar->bounds.bottom, (bar->bounds.left + bar->bounds.right) / 2}, &bottom);
    cairo_surface_flush(s);
    int grey = 0, rows = 0;
    for (int v = top.v + 3; v < bottom.v - 3; ++v, ++rows) {
      uint32_t p = refimages::PixelAt(s, top.h, v);
      int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      if (std::abs(r - g) < 16 && std::abs(g - b) < 16 && r > 60 && r < 210) ++grey;
    }
    return rows > 0 && grey * 4 > rows;
  }
};

TEST_F(ChartPictographRoad, APictographPastedOnASeriesFillsItsBarsThroughRebuildAndReopenAndItsOptionsChangeIt) {
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  const int16_t chartId = chart->seriesId;
  ClickTheFirstSeries(chart);
  const OtherDrawData* info = reinterpret_cast<const OtherDrawData*>(*WindowOtherInfo(Window()));
  ASSERT_NE(info->selectedPart, -1) << "a series is selected";

  // The pictograph dialog asks; Return takes its first layout.
  Handle picture = Picture();
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0, PressOK, nullptr, &timer);
  EXPECT_EQ(PastePicto(Window(), picture), 1);
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  DisposeElemTable(picture);
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(chartId), 0);
  Handle stored = GetPictoHandle(1);
  ASSERT_NE(stored, nullptr) << "the chart keeps the picture";
  mem::DisposeHandle(stored);
  chart = TheChart();
  ExpectPictographBars(chart, 1);
  EXPECT_EQ(Bars(chart, 2).at(0)->attr.graphic.shadeNumber, 0) << "the other series keep their fill";
  EXPECT_EQ(Bars(chart, 1).at(0)->attr.graphic.fillPattern, 1) << "a series starts on only the picture";
  EXPECT_NE(Bars(chart, 2).at(0)->attr.graphic.fillPattern, 1);
  EXPECT_TRUE(ShowsThePicture(Bars(chart, 1).at(3)));
  EXPECT_FALSE(ShowsThePicture(Bars(chart, 2).at(3)));
  ExpectWindowLike("road_pictograph_bars");
  // One drawing of the chart builds the picture once for its six bars.
  const uint32_t built = gPictoTablesBuilt;
  EXPECT_TRUE(ShowsThePicture(Bars(chart, 1).at(3)));
  EXPECT_EQ(gPictoTablesBuilt, built + 1);

  // Rebuilt from its format list, the chart draws the picture again.
  UShowTheChart(Window(), chartId, 0);
  chart = TheChart();
  ExpectPictographBars(chart, 1);
  EXPECT_TRUE(ShowsThePicture(Bars(chart, 1).at(3)));

  const std::string path = home_ + "/Pictograph.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  ShowTheChartPage();
  chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ExpectPictographBars(chart, 1);
  EXPECT_TRUE(ShowsThePicture(Bars(chart, 1).at(3)));
  ExpectWindowLike("road_pictograph_reopened");

  // Draw > Pictograph… stretches one copy over each bar, then takes it off.
  ClickTheFirstSeries(chart);
  PictographOptions(uint8_t(kPictoFirstMode + 1));
  chart = TheChart();
  ExpectPictographBars(chart, 1);
  EXPECT_EQ(Bars(chart, 1).at(0)->attr.graphic.blend & 0x7F, kPictoFirstMode + 1);
  EXPECT_TRUE(ShowsThePicture(Bars(chart, 1).at(3)));
  PictographOptions(0);
  UShowTheChart(Window(), chartId, 0);
  chart = TheChart();
  for (const ElementRec* bar : Bars(chart, 1)) {
    EXPECT_LT(bar->attr.graphic.blend & 0x7F, kPictoFirstMode);
    EXPECT_FALSE(bar->attr.graphic.fillFlags & kPictoFromChart);
    EXPECT_NE(bar->attr.graphic.fillPattern, 1) << "its own fill is back";
    EXPECT_NE(bar->attr.graphic.linePattern, 1) << "and its frame";
  }
  EXPECT_FALSE(ShowsThePicture(Bars(chart, 1).at(3)));
  EXPECT_FALSE(Enabled(FourCC("PCTO"))) << "nothing left to set";
}

}  // namespace
