// The axes fixture (a current chart, an empty part table with an open poly
// list, axes set by hand) with the two-dimensional kinds installed and a
// helper that gathers values and runs the data pass one of a kind.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/kinds/2d/later_steps.h"
#include "tests/chart/axes/axes_fixture.h"

class KindsTest : public AxesTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Gathers values[series][category] (NaN: empty) as a chart of the kind
  // with the General flags, and marks everything dirty.
  void Gather(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind);
  // The large coordinate of a value on a stored axis.
  int32_t Large(int16_t axis, double value);
  void Store(int16_t id, int16_t series, const void* record, int32_t size);
};

// Kinds built straight through their procedures, without the pipeline, have
// no tick lists to label: the tick-label step is left out meanwhile.
class KindsWithoutPipelineTest : public KindsTest {
 protected:
  void SetUp() override {
    KindsTest::SetUp();
    kept_ = LaterSteps();
    LaterSteps().buildTickLabels = nullptr;
  }
  void TearDown() override {
    LaterSteps() = kept_;
    KindsTest::TearDown();
  }

 private:
  KindLaterSteps kept_{};
};
