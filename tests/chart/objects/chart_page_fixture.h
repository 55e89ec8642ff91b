// A notebook in its document window, headless, with the chart engine, the
// axes, the two-dimensional kinds and the chart element installed: a data
// sheet of 3 series by 6 categories selected as a user would, from which
// NewChart makes a column chart on a new drawing page.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chart/engine/chart_info.h"
#include "foundation/chart_kinds.h"
#include "drawkit/element_table.h"
#include "tests/sheet/data_window_fixture.h"

namespace chartpage {


struct ChartOnPage : sheetfixture::DataWindow {
  void SetUp() override;
  void TearDown() override;
  // Series names in row 1, months in column 1, values from row 2, column 2.
  void FillSheet(int16_t series = 3, int16_t categories = 6);
  void SetValue(int16_t row, int16_t column, double value);
  void SelectBlock(int16_t top, int16_t left, int16_t bottom, int16_t right);
  // NewChart(0) for the kind: 1 when made; the new chart's id in chartId.
  int16_t MakeChart(ChartKind kind = kColumnKind);
  Handle PageTable() const { return WindowElementTable(window); }
  OtherDrawData* Info() const { return reinterpret_cast<OtherDrawData*>(*WindowOtherInfo(window)); }
  // The chart element of a chart id on the page, and its number.
  ElementRec* ChartElement(int16_t id, int16_t* number = nullptr) const;
  Handle Parts(int16_t id) const;
  // The pieces of a part id, series and category (0 any) of the chart.
  std::vector<int16_t> Pieces(int16_t id, int16_t part, int16_t series = 0) const;
  std::vector<int16_t> Selected(int16_t id) const;
  // The chart's stored plot frame and its legend frame (item 96).
  LargeRect PlotFrame() const;
  LargeRect LegendFrame() const;
  // Draws the window: its pixels row by row.
  std::vector<unsigned char> Picture();
  // Draws the window and compares its port with a reference beside the tests.
  void ExpectPageLike(const std::string& name);
  int16_t chartId = 0;
};

}  // namespace chartpage
