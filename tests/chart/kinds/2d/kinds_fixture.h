// The axes fixture (a current chart, an empty part table with an open poly
// list, axes set by hand) with the two-dimensional kinds installed and a
// helper that gathers values and runs the data pass one of a kind.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/axes/tick_list.h"
#include "chart/engine/build_state.h"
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

// Kinds built straight through their procedures, without the pipeline: a
// build that labels ticks makes the tick lists first. The lists go with the
// test.
class KindsWithoutPipelineTest : public KindsTest {
 protected:
  void SetUp() override {
    KindsTest::SetUp();
    kept_ = theTickList;
    theTickList = nullptr;
  }
  void TearDown() override {
    if (theTickList) mem::DisposeHandle(theTickList);
    theTickList = kept_;
    KindsTest::TearDown();
  }
  // Makes the tick lists of the axes as they stand, as the pipeline does
  // after scaling them.
  void MakeTickLists() { ASSERT_EQ(SetTickList(), 0); }

 private:
  Handle kept_ = nullptr;
};
