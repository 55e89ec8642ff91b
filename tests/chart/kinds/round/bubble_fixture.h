// Bubble and polar charts built from a notebook through the chart engine
// with the round kinds installed: a sheet whose columns a case gives (X, Y
// and size for a bubble chart; radius and angle for a polar one), the
// axes and options a case fixes set before the build, and the built parts.
#pragma once

#include <functional>
#include <vector>

#include "chart/kinds/round/bubble_kind.h"
#include "tests/chart/kinds/round/pie_fixture.h"

class BubbleTest : public PieTest {
 protected:
  static int32_t Pt(double points) { return int32_t(points * 256); }
  // columns[k] is the k-th data column, one value per category.
  int16_t MakeBubbles(const std::vector<std::vector<double>>& columns, uint32_t flags = 0,
                      const std::function<void()>& before = nullptr);
  int16_t MakePolar(const std::vector<std::vector<double>>& columns, uint32_t flags = 0,
                    const std::function<void()>& before = nullptr);
  // The chart built again into a new table.
  int16_t Rebuild();
  // Fixed scales for an axis: minimum, maximum, major step, minor divisions.
  void SetAxis(int16_t axis, double min, double max, double step, int16_t minor = 1);
  void SetSizeAxis(double min, double max, double step, int16_t minor = 1) { SetAxis(5, min, max, step, minor); }
  void SetOptions(const std::function<void(BubbleOptions*)>& change);
  void SetLabelOrientation(int16_t orientation);
  const ElementRec* Bubble(int16_t series, int16_t category);
  // The size legend's parts of an id (series 5).
  std::vector<const ElementRec*> LegendPart(int16_t part);
  std::vector<const ElementRec*> PartOf(int16_t part, int16_t series);
  static int32_t Width(const ElementRec* e) { return e ? e->defining.right - e->defining.left : -1; }
  static int32_t CentreH(const ElementRec* e) { return (e->defining.left + e->defining.right) / 2; }
  static int32_t CentreV(const ElementRec* e) { return (e->defining.top + e->defining.bottom) / 2; }
  static bool Rotated(const ElementRec* e);
};
