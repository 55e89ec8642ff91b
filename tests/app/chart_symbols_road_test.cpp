// What the symbols of a chart read of it on its page, through the program's
// own start-up: an intensity scatter chart made from typed X, Y and Z
// columns draws each point in the ramp colour of its third value.
#include "tests/app/chart_road_fixture.h"

#include <cstdlib>
#include <map>

#include "chart/objects/chart_symbols.h"
#include "chart/objects/template_collection.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawkit/large_coords.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;

constexpr int16_t kDontSave = 2;

struct PointSeen {
  int16_t category;
  Point pixel;
};

class ChartSymbolsRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    // The notebook closes unsaved, as the user leaves it.
    filetest::answers.assign(1, kDontSave);
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  // Where the members of the chart's fast-symbol elements are drawn.
  static std::vector<PointSeen> Points(const ElementRec* chart) {
    std::vector<PointSeen> points;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(chart->data, n)->next) {
      const ElementRec* e = ElementAt(chart->data, n);
      if (e->kind != kKindFastSymbol) continue;
      for (int32_t i = 0; i < GetNumberOfFastSymbols(e->data); ++i) {
        FastSymbolMember m;
        std::memcpy(&m, *e->data + kFastSymbolHeader + i * int32_t(sizeof m), sizeof m);
        PointSeen p{m.category, {}};
        LargeToLocal(Window(), LargePoint{m.anchorV, m.anchorH}, &p.pixel);
        points.push_back(p);
      }
    }
    return points;
  }
  struct Colour {
    int red, green, blue;
  };
  static Colour PixelAt(cairo_surface_t* s, Point p) {
    cairo_surface_flush(s);
    const uint8_t* at = cairo_image_surface_get_data(s) + p.v * cairo_image_surface_get_stride(s) + p.h * 4;
    return Colour{at[2], at[1], at[0]};
  }
};

TEST_F(ChartSymbolsRoad, AnIntensityScatterColoursEachPointByItsThirdValue) {
  // Z climbs from 0 to 100 along the rows.
  static const char* const kRows[6][3] = {{"1", "2", "0"},  {"2", "4", "20"}, {"3", "3", "40"},
                                          {"4", "6", "60"}, {"5", "5", "80"}, {"6", "7", "100"}};
  Type(1, 1, "X"), Type(1, 2, "Y"), Type(1, 3, "Z");
  for (int16_t r = 0; r < 6; ++r)
    for (int16_t c = 0; c < 3; ++c) Type(int16_t(r + 2), int16_t(c + 1), kRows[r][c]);
  Select(1, 1, 7, 3);
  plotInfo.cell = GalleryCellOfKind(kIntensityScatterKind);
  ASSERT_GE(plotInfo.cell.row, 0);
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ASSERT_EQ(chart->category, StoredChartKind(kIntensityScatterKind));
  EXPECT_EQ(DrawnChartKind(chart->seriesId), kIntensityScatterKind);

  WindowRef w = Window();
  gfx::SetPort(win::GetWindowPort(w));
  win::InvalWindowRect(w, win::GetWindowPortBounds(w));
  UpdateWindow(w, false);
  cairo_surface_t* surface = gfx::GetPortSurface(win::GetWindowPort(w));
  cairo_surface_write_to_png(surface, (std::string(QP_BUILD_DIR) + "/intensity_scatter_page.png").c_str());
  std::map<int16_t, PointSeen> byCategory;
  for (const PointSeen& p : Points(chart)) byCategory[p.category] = p;
  ASSERT_EQ(byCategory.size(), 6u);
  // The ramp runs from blue at 0 to orange at 100; the top of the scale is
  // the colour above it.
  const Colour low = PixelAt(surface, byCategory[1].pixel), middle = PixelAt(surface, byCategory[3].pixel),
               high = PixelAt(surface, byCategory[5].pixel);
  EXPECT_GT(low.blue, low.red + 60) << "Z 0 is drawn blue";
  EXPECT_GT(high.red, high.blue + 60) << "Z 80 is drawn orange";
  EXPECT_LT(std::abs(middle.red - middle.blue), std::abs(low.red - low.blue)) << "Z 40 lies between";
}

}  // namespace
