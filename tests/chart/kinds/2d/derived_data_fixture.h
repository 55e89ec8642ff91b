// Charts whose data are processed before they are built: the values are
// gathered, the process-data record names the processing, and the derived
// slick it makes is read back cell by cell.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/engine/slick.h"
#include "foundation/cellpack.h"
#include "tests/chart/kinds/2d/kinds_fixture.h"

class DerivedDataTest : public KindsTest {
 protected:
  void TearDown() override;
  // Gather for more series than the fixture's sheet has columns.
  void GatherWide(const std::vector<std::vector<double>>& values, ChartKind kind);
  // Runs the processing of the kind (2, 3 or 4) over the gathered data; the
  // derived slick is current afterwards. 0 or the processing's error.
  int16_t Process(int16_t processingKind);
  // Ends the making of the chart, for one more case in a test.
  void Reset();
  // Derived cells: a number (NaN when the cell holds none), whether it is
  // empty, its text.
  double Number(int16_t row, int16_t column);
  bool IsEmpty(int16_t row, int16_t column);
  std::string Text(int16_t row, int16_t column);
  FormEntry Entry(int16_t dataType);
  int16_t SeriesCount();
  // The numbers of a column from row first, count rows.
  std::vector<double> Column(int16_t column, int16_t first, int16_t count);
  // Replaces a gathered cell of series s at category c (before processing).
  void PutGathered(int16_t series, int16_t category, const tCell& cell);
};
