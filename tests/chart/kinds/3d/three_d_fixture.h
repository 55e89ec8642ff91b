// Three-dimensional charts for the tests: the two-dimensional tests'
// notebook of 3 series by 6 categories with the three-dimensional kinds
// installed, a 3-D column chart of it with shaded series faces, and a scene
// set straight into the globals for the projection tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "chart/engine/options_3d.h"
#include "drawkit/element_table.h"
#include "tests/chart/kinds/2d/chart_pages.h"

// A chart of kind 5 ready to build (Prepare done, faces shaded).
void PrepareColumnChart(ChartNotebook* notebook, int16_t categories = 6, int16_t series = 3);
// From now on a build of kind 5 puts the eye at (x, y, z) after the back
// stage, before the columns; StopMovingEye ends it.
void MoveEyeInBuilds(double x, double y, double z);
void StopMovingEye();
// The scene of a box over the ranges, with default options changed by the
// caller, made into a view; the result of InitUser3dToLarge.
int16_t SetScene(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax,
                 void (*change)(tOptions3d* options) = nullptr);
// The elements of a table in drawing order, of one part (0: every part).
std::vector<const ElementRec*> PartsOf(Handle table, int16_t part = 0);

// The points of a chart polygon element from its poly-list item.
std::vector<LargePoint> PolyPoints(const ElementRec* e);

// A part table with a poly list, as the chart engine gives the builders.
struct BuilderTable {
  BuilderTable();
  ~BuilderTable();
  Handle table = nullptr;
};

// A fresh sorted tick list in place of the chart's for each test, on a 3-D
// column chart's general record; Store fills one axis with entries of
// values 0, 1, ... and the major flags given.
class TickListTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Store(int16_t axis, const std::vector<bool>& major);
  Handle kept = nullptr;
};
