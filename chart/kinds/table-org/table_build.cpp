// The table chart's build driver. See table_build.h.
//
// A table that has no cell at all (no series or no categories) builds
// nothing and answers 0.
#include "chart/kinds/table-org/table_build.h"

#include "chart/axes/layering.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/kinds/table-org/table_borders.h"
#include "chart/kinds/table-org/table_cells.h"
#include "chart/kinds/table-org/table_formats.h"
#include "chart/kinds/table-org/table_inherit.h"
#include "chart/kinds/table-org/table_map.h"

namespace {

constexpr uint32_t kGeneralFrame = 0x8;

// Returns at the first failure, or with 0 once there is nothing to build, and leaves all clean-up
// to the caller; patched tells the caller whether a read cache was allocated. ReadTableOptions may
// answer -1 for default options, which is no failure, hence its test for above 0.
int16_t BuildSteps(TableInfo* info, bool* patched) {
  if (int16_t err = ReadTableOptions(&info->options); err > 0) return err;
  if (int16_t err = InitRowColMap(info)) return err;
  if (info->linkedChart > 0 && info->linkedCategories == 0) return 0;
  if (info->rows < 1 || info->columns < 1 || theNumSeries < 1 || theNumCategories < 1) return 0;
  // The cache is sized by the row and column counts, so it can only be set up after InitRowColMap;
  // the options read above goes straight to the format list.
  if (doCaching) {
    if (int16_t err = AllocateTablePatch(info->rows, info->columns, info->transposed != 0)) return err;
    *patched = true;
  }
  TableBuildState& b = TableBuild();
  if (int16_t err = AreThereLabels(*info, &b.labelRow, &b.labelColumn)) return err;
  if (int16_t err = SetDefaultBits(info)) return err;
  if (int16_t err = SetColRowInfo(info)) return err;
  if (int16_t err = SetMostRowsCols(info)) return err;
  if (!(info->options.flags & kTableNew)) {
    if (info->linkedChart > 0)
      if (int16_t err = ShiftOriginalCellFormats(*info)) return err;
    if (int16_t err = SearchForLastGoodCells(*info)) return err;
  }
  if (int16_t err = BuildCellTextContents(info)) return err;
  if (int16_t err = BuildCellBacks(info)) return err;
  if (int16_t err = ShiftTextToCells(*info)) return err;
  if (int16_t err = BuildBorders(*info)) return err;
  if (int16_t err = BuildTable2Back(*info)) return err;
  // Each part is moved behind the ones before it, so the elements end up as cell backs, then
  // border lines, then cell texts. The order of this list is what sets that stacking.
  for (int16_t part : {234, 164, 167, 170, 78, 79, 233, 163, 166, 169}) MoveToLast(part);
  if (theGeneral.flags & kGeneralFrame)
    if (int16_t err = BuildTable2FrontFrame(*info)) return err;
  if (int16_t err = SetNewChartPlotFrame(info)) return err;
  if (int16_t err = SetNumColsAndRowsAndAutosizeBit(info)) return err;
  return FindColAndRowZones(info);
}

}  // namespace

int16_t BuildTable2Chart() {
  TableInfo info{};
  TableBuild() = TableBuildState{};
  bool patched = false;
  const int16_t err = BuildSteps(&info, &patched);
  // Reached after a failure too, so neither the build state nor the cache outlives the build.
  // patched is tested rather than doCaching because an early return may have come before the
  // allocation.
  TableBuild() = TableBuildState{};
  DisposeLastGoodCells();
  if (patched) DisposeTablePatch();
  return err;
}
