// A notebook with a chart list and a gather list, made current through the
// notebook services, and a chart kind whose format procedure stores its
// General and Axis records itself, as the chart kinds will.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"
#include "document/notebook_records.h"
#include "platform/memory/memory.h"

constexpr ChartKind kTestKind = kColumnKind;

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes chart id with a fresh format list of the test kind and makes it current.
  void MakeChart(int16_t id);
  // Gives the notebook one data sheet (id 1, series in columns unless told),
  // current, with a cell grid of rows x columns positions.
  void AddDataSheet(int16_t rows, int16_t columns, bool seriesInColumns = true);
  Handle Cells();
  void SetNumber(int16_t row, int16_t column, double value);
  void SetText(int16_t row, int16_t column, const char* text);
  // Series in columns 1 to n of rows 1 to m, from values[series][category]
  // (NaN leaves the cell empty), gathered as chart 1 of the kind with the
  // General flags, then the build's data set-up and pass one.
  // Puts the values (one vector a series) in a new data sheet of 40 rows and
  // the given columns, selects them and gathers them for the kind.
  void Gather(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind, int16_t columns);
  void GatherAndPassOne(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind);
  // Selects the rectangle and, after it, the further rectangles (top, left,
  // bottom, right each) of a discontiguous selection.
  void Select(const int16_t (&rect)[4], std::initializer_list<std::array<int16_t, 4>> extra = {});
  // Appends a drawing (id) shown in the window with its element table.
  void AddDrawingRec(int16_t id, uint32_t window, Handle table);
  Handle notebook = nullptr;
};

// A test with chart 1 made and current.
class OneChartTest : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    MakeChart(1);
  }
};
