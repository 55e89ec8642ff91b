// Wall grids (see wall_grids.h).
#include "chart/kinds/3d/wall_grids.h"

#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/builders.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/tick_looper.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

namespace {

// Draws the grids of one wall in three steps. The wall number selects the two axes that run along
// it, the format item of each axis and grid kind selects the faces, and each selected face edge is
// then copied to the position of every tick that passes the filters. All segments of one face,
// axis and grid kind go into a single poly item.
struct Edge {
  uint16_t face;
  int first, second;
};
// By axis: the face edges that run across the axis, in order of building.
const Edge kZEdges[4] = {{4, 1, 0}, {8, 3, 2}, {1, 0, 2}, {2, 1, 3}};
// Both ends of an edge differ only in a direction across the axis: corners 5 and 7 share low X and
// high Z and differ in Y, so setting x on both slides the line along the X axis.
const Edge kXEdges[4] = {{16, 5, 7}, {32, 1, 3}, {4, 5, 1}, {8, 7, 3}};
const Edge kYEdges[4] = {{16, 5, 4}, {32, 1, 0}, {1, 4, 0}, {2, 5, 1}};

void SetCoordinate(Point3d* p, int16_t axis, double value) {
  if (axis == 1) p->y = value;
  else if (axis == 3) p->x = value;
  else p->z = value;
}

}  // namespace

int16_t Build3dWallGrids(const Point3d corners[8], int16_t wall, uint16_t shown) {
  int16_t a, b;
  switch (wall) {
    case 1: case 2: a = 1, b = 5; break;
    case 3: case 4: a = 3, b = 5; break;
    case 5: case 6: a = 3, b = 1; break;
    default: return 0;
  }
  // Both major grids are built before either minor one.
  const int16_t calls[4][2] = {{a, 1}, {b, 1}, {a, 0}, {b, 0}};
  for (const auto& call : calls)
    if (int16_t err = Build3dWallAxisGrids(corners, shown, wall, call[0], call[1])) return err;
  return 0;
}

int16_t Build3dWallAxisGrids(const Point3d corners[8], uint16_t shown, int16_t wall, int16_t axis, int16_t major) {
  t3dGrid grid{};
  // Only a positive result counts as an error here.
  int16_t err = GetFormat(major ? kMajorWallGridPart : kMinorWallGridPart, axis, 0, &grid, sizeof grid);
  if (err > 0) return err;
  const uint16_t faces = grid.faceMask[wall - 1] & shown;
  const Edge* edges = axis == 5 ? kZEdges : axis == 3 ? kXEdges : axis == 1 ? kYEdges : nullptr;
  if (!edges) return 0;
  for (int k = 0; k < 4; k++) {
    if (!(faces & edges[k].face)) continue;
    if ((err = Build3dGrid(axis, &corners[edges[k].first], &corners[edges[k].second], &grid, major))) return err;
  }
  return 0;
}

int16_t Build3dGrid(int16_t axis, const Point3d* first, const Point3d* second, const t3dGrid* grid, int16_t major) {
  int32_t count = 0;
  if (!TickItemEntries(TickItemOfAxis(axis), &count)) return ListError ? ListError : int16_t(kListNoItem);
  const int32_t poly = OpenPolyListItem();
  if (poly < 0) return kChartNoMemory;
  const Axis* record = GetAxisRecordPtr(axis);
  const bool otherTicks = (grid->flags & k3dGridOtherTicks) != 0;
  int32_t counter = -1, countdown = -1;
  for (int32_t i = 0; i < count; i++) {
    // Appending points may move the poly list, never the tick list: the
    // entries are read afresh each time all the same.
    const TickListEntry entry = TickItemEntries(TickItemOfAxis(axis), &count)[i];
    // Without the flag a major grid takes major ticks; with it the sense flips, so a major grid
    // takes the minor ticks and a minor grid the major ones.
    if ((major != 0) != (IsMajorTick(entry) != otherTicks)) continue;
    if (++counter < record->firstTickSkip) continue;
    if (--countdown > 0) continue;
    // A thinning of 1 sets 2, which lets every second remaining tick through.
    countdown = record->thinning + 1;
    Point3d a = *first, b = *second;
    SetCoordinate(&a, axis, entry.value.get());
    SetCoordinate(&b, axis, entry.value.get());
    if (Add3dPolyListItem(&a) || Add3dPolyListItem(&b)) {
      // The item is closed before leaving, so that a failed grid does not leave it open.
      ClosePolyListItem();
      return kChartNoMemory;
    }
  }
  const PartSpec part{major ? kMajorWallGridPart : kMinorWallGridPart, axis, 0};
  return BuildPolyLineElement(&grid->graphic, &part, poly) < 0 ? kChartNoMemory : 0;
}
