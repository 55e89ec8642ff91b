/*
 * Installs the two-dimensional kinds and their build steps on top of the axes fixture for each
 * test and takes them out before that fixture's own tear-down, while helpers gather values, store
 * format records and convert values to large coordinates.
 */
#include "tests/chart/kinds/2d/kinds_fixture.h"

#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/filled_lines.h"
#include "chart/kinds/2d/install_kinds.h"
#include "tests/chart/kinds/2d/kind_build_steps.h"

void KindsTest::SetUp() {
  AxesTest::SetUp();
  InstallTwoDimensionalKinds();
  BuildSteps() = KindBuildSteps();
  mem::SetMoveOnEveryGrowth(true);  // a record pointer kept across NewElement shows up
}

void KindsTest::TearDown() {
  mem::SetMoveOnEveryGrowth(false);
  DeleteDepthHandle();
  DeleteIndexHandle();
  RemoveTwoDimensionalKinds();
  BuildSteps() = ChartBuildSteps{};
  AxesTest::TearDown();
}

void KindsTest::Gather(const std::vector<std::vector<double>>& values, uint32_t flags, ChartKind kind) {
  GatherAndPassOne(values, flags, kind);
  SetFrame(100, 100, 300, 400);  // the data set-up reloads the chart record
  // The record is cleared first, so the rebuild word is the one word left set.
  theDirty = Dirty{};
  theDirty.words[kDirtyRebuild] = 1;
}

int32_t KindsTest::Large(int16_t axis, double value) {
  Axis a{};
  GetFormat(-2, axis, 0, &a, sizeof a);
  int32_t out = 0;
  UserToLarge(value, &out, &a);
  return out;
}

void KindsTest::Store(int16_t id, int16_t series, const void* record, int32_t size) {
  // Zero and negative results both pass; a positive one fails the test.
  EXPECT_LE(SetFormat(id, series, 0, record, size), 0);
}
