// A current chart with an empty part table and an open poly list, whose axes
// tests set directly (already scaled and mapped to the plot frame), and the
// readers of the elements the builders make.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/axis_records.h"
#include "tests/chart/engine/chart_fixture.h"

class AxesTest : public OneChartTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Frame in points: top, left, bottom, right.
  void SetFrame(int top, int left, int bottom, int right);
  // Stores axis id scaled from minimum to maximum and mapped to the frame.
  Axis SetAxis(int16_t id, double minimum, double maximum, double step = 1, int16_t minors = 0,
               uint32_t options = 0);
  void SetBreak(int16_t id, double start, double end, double position, int32_t gap, int16_t style = 1,
                int32_t markLength = 0);
  void SetDepth(int32_t v, int32_t h);
  // The elements of the table in drawing order.
  std::vector<const ElementRec*> Elements() const;
  std::vector<const ElementRec*> ElementsOf(int16_t partId, int16_t series) const;
  // Where a point of a category (centred in its slot) and value stands on
  // the stored axes 3 and 1.
  LargePoint CategoryPoint(int16_t category, double value) const;
  // The points of a chart polygon element.
  std::vector<LargePoint> Points(const ElementRec* e) const;
};

// Points to large units.
constexpr int32_t Pt(double points) { return int32_t(points * 256); }
