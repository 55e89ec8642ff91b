// The three-dimensional wire-frame kind (see wire_frame.h).
#include "chart/kinds/3d/wire_frame.h"

#include <cstring>
#include <new>

#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/data_access.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/3d/scene.h"
#include "chart/kinds/3d/series_kinds.h"
#include "drawkit/poly_builder.h"
#include "foundation/sorting.h"

namespace {

// Draws the grid of values either as open lines along each series and each category, or as filled
// four-cornered cells. The line form collects neighbouring values into runs and breaks a run at a
// missing value. The filled form first orders the cells from far to near, then reads all heights
// once, and builds the cells in that order so that near ones cover far ones. The perspective sort
// passes its arrays to its callbacks through two file-level pointers, which are set only while it
// runs.
constexpr int16_t kValueData = 4096;

// The cells and their distances while the perspective order is sorted.
std::vector<WireCell>* hOrder = nullptr;
std::vector<double>* hDistances = nullptr;

// Positive when j is the farther one, which brings the farthest cell to the front. Equal distances
// give -1, not 0.
int32_t OrderComp(int32_t i, int32_t j) { return (*hDistances)[size_t(j)] > (*hDistances)[size_t(i)] ? 1 : -1; }

// Both arrays move together, so that a distance keeps belonging to its cell.
void OrderSwap(int32_t i, int32_t j) {
  std::swap((*hDistances)[size_t(i)], (*hDistances)[size_t(j)]);
  std::swap((*hOrder)[size_t(i)], (*hOrder)[size_t(j)]);
}

// The value of category index c of an open reader; false when missing.
bool Value(DataAccessRec* reader, int16_t c, double* v, int16_t* err) {
  tCell cell{};
  *err = GetValue(reader, c, &cell);
  if (*err != 0 || !(cell.flags & kCellValue)) return false;
  *v = cell.number.value;
  return true;
}

// Ends the current run, if there is one, and builds its element. The handle is reset to -1 before
// anything can fail, so the caller's error path does not close the same item twice.
int16_t EndRun(int32_t* poly, const GraphicElement* graphic, const PartSpec* part) {
  if (*poly < 0) return 0;
  const int32_t item = *poly;
  *poly = -1;
  if (ClosePolyListItem() <= 0) return 0;
  return BuildPolyElement(graphic, part, item, 0) < 0 ? kChartNoMemory : 0;
}

// The item is opened by the first point of a run, so a stretch of missing values opens nothing.
int16_t AddToRun(int32_t* poly, const Point3d& p) {
  if (*poly < 0 && (*poly = OpenPolyListItem()) < 0) {
    *poly = -1;
    return kChartNoMemory;
  }
  return Add3dPolyListItem(&p);
}

int16_t BuildLines(GraphicElement graphic) {
  graphic.fillPattern = 1;
  const PartSpec part{kWireLine, 0, 0};
  int32_t poly = -1;
  auto fail = [&](int16_t err) {
    if (poly >= 0) ClosePolyListItem();
    return err;
  };
  for (int16_t s = 1; s <= theNumSeries; s++) {
    DataAccessRec reader{};
    if (int16_t err = InitGetValue(&reader, kValueData, GetSeriesIndex(s), &AxisZ)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++) {
      double v;
      int16_t readErr;
      // A missing value ends the run instead of being bridged: with category 3 missing out of 5,
      // one line joins 1 and 2 and another joins 4 and 5.
      int16_t err = Value(&reader, GetCategoryIndex(c), &v, &readErr)
                        ? AddToRun(&poly, MakePoint3d(c - 1.0, s - 1.0, v))
                        : EndRun(&poly, &graphic, &part);
      if (err) return fail(err);
    }
    // Without this the last point of one series would be joined to the first point of the next.
    if (int16_t err = EndRun(&poly, &graphic, &part)) return err;
  }
  for (int16_t c = 1; c <= theNumCategories; c++) {
    const int16_t category = GetCategoryIndex(c);
    for (int16_t s = 1; s <= theNumSeries; s++) {
      // A reader serves one series, so going across the series takes a new one for every point.
      DataAccessRec reader{};
      if (int16_t err = InitGetValue(&reader, kValueData, GetSeriesIndex(s), &AxisZ)) return fail(err);
      double v;
      int16_t readErr;
      int16_t err = Value(&reader, category, &v, &readErr) ? AddToRun(&poly, MakePoint3d(c - 1.0, s - 1.0, v))
                                                           : EndRun(&poly, &graphic, &part);
      if (err) return fail(err);
    }
    if (int16_t err = EndRun(&poly, &graphic, &part)) return err;
  }
  return 0;
}

double Distance(double x, double y, double z) {
  const Point3d p = MakePoint3d(x, y, z);
  double d = 0;
  DistanceToEye(&p, &d);
  return d;
}

}  // namespace

int16_t Build3dWireFrames() {
  tOptions3dWireFrame options{};
  int16_t err = GetFormat(kWireFrameOptionsItem, 0, 0, &options, sizeof options);
  if (err > 0) return err;
  uint8_t line[30] = {};
  if ((err = GetFormat(kWireLine, 0, 0, line, sizeof line)) > 0) return err;
  if (options.flags & kWireFrameFilled) return Build3dFillWireFrames(options.flags);
  GraphicElement graphic;
  std::memcpy(&graphic, line, sizeof graphic);
  return BuildLines(graphic);
}

bool GetWireFrameOrder(std::vector<WireCell>* order) {
  return PerspectiveOn ? GetPerspectiveWireFrameOrder(order) : GetFlatWireFrameOrder(order);
}

bool GetPerspectiveWireFrameOrder(std::vector<WireCell>* order) {
  std::vector<double> distances;
  // Cells lie between grid points: 4 categories and 3 series give 3 by 2, that is 6 cells.
  const size_t cells = size_t(theNumCategories - 1) * size_t(theNumSeries - 1);
  try {
    order->assign(cells, WireCell{});
    distances.assign(cells, 0);
  } catch (const std::bad_alloc&) {
    order->clear();
    return false;
  }
  const double zMin = AxisZ.minimum.get();
  size_t n = 0;
  for (int16_t s = 1; s < theNumSeries; s++)
    for (int16_t c = 1; c < theNumCategories; c++, n++) {
      (*order)[n] = WireCell{c, s};
      // Measured to the middle of the cell on the floor of the box, so the heights play no part in
      // the order; cell 1, 1 is taken at x 0.5, y 0.5.
      distances[n] = Distance(c - 0.5, s - 0.5, zMin);
    }
  hOrder = order;
  hDistances = &distances;
  DoLongShellSort(int32_t(cells), OrderComp, OrderSwap);
  // The distances are local to this function, so the pointers must not outlive the call.
  hOrder = nullptr;
  hDistances = nullptr;
  return true;
}

// Needs no sort: comparing the origin corner with the far end of each direction tells which way to
// walk the rows and columns.
bool GetFlatWireFrameOrder(std::vector<WireCell>* order) {
  order->clear();
  try {
    order->reserve(size_t(theNumCategories - 1) * size_t(theNumSeries - 1));
  } catch (const std::bad_alloc&) {
    return false;
  }
  const double z0 = Options3d.base.z;
  const double d0 = Distance(0, 0, z0), d1 = Distance(0, theNumSeries, z0), d2 = Distance(theNumCategories, 0, z0);
  const int16_t lastS = int16_t(theNumSeries - 1), lastC = int16_t(theNumCategories - 1);
  for (int16_t i = 1; i <= lastS; i++) {
    // If the origin is the farther end, the series run upwards; otherwise, with 4 series, the rows
    // come out as 3, 2, 1.
    const int16_t s = d0 > d1 ? i : int16_t(lastS - i + 1);
    for (int16_t j = 1; j <= lastC; j++) order->push_back(WireCell{d0 > d2 ? j : int16_t(lastC - j + 1), s});
  }
  return true;
}

namespace {

// The heights of the grid, read once: every corner is shared by up to four
// cells. Indexed by series and category in plotting order, from 1.
struct WireHeights {
  int16_t categories = 0;
  std::vector<double> value;
  std::vector<uint8_t> present;
  bool At(int16_t c, int16_t s, double* v) const {
    // With 5 categories, category 2 of series 3 is at 2 * 5 + 1 = 11. The caller keeps both
    // numbers within the grid, as nothing is checked here.
    const size_t i = size_t(s - 1) * size_t(categories) + size_t(c - 1);
    *v = value[i];
    return present[i] != 0;
  }
};

int16_t ReadHeights(WireHeights* h) {
  h->categories = theNumCategories;
  const size_t n = size_t(theNumSeries) * size_t(theNumCategories);
  try {
    h->value.assign(n, 0);
    h->present.assign(n, 0);
  } catch (const std::bad_alloc&) {
    return kChartNoMemory;
  }
  // This index runs through the categories within each series, which is the layout At relies on.
  size_t i = 0;
  for (int16_t s = 1; s <= theNumSeries; s++) {
    DataAccessRec reader{};
    if (int16_t err = InitGetValue(&reader, kValueData, GetSeriesIndex(s), &AxisZ)) return err;
    for (int16_t c = 1; c <= theNumCategories; c++, i++) {
      int16_t readErr = 0;
      // A failed read is recorded as a missing value, and the reading goes on.
      h->present[i] = Value(&reader, GetCategoryIndex(c), &h->value[i], &readErr) ? 1 : 0;
    }
  }
  return 0;
}

}  // namespace

int16_t Build3dFillWireFrames(uint16_t options) {
  ContourRamp ramp{};
  int16_t err = GetFormat(232, 0, 0, &ramp, sizeof ramp);
  if (err > 0) return err;
  std::vector<WireCell> order;
  if (!GetWireFrameOrder(&order)) return kChartNoMemory;
  WireHeights heights;
  if ((err = ReadHeights(&heights))) return err;
  // Ramp cells start from one graphic, the same for every cell (the ramp's
  // default one when the chart stores none); a cell's own graphic is read
  // only when no ramp colours it.
  const bool ramped = (options & kWireFrameRamp) != 0;
  uint8_t rampGraphic[32] = {};
  if (ramped) {
    const int16_t fromDefaults = GetFormat(kWireRampCell, 1, 0, rampGraphic, sizeof rampGraphic);
    if (fromDefaults > 0) return fromDefaults;
    if (fromDefaults == -1) GetDefaultRampGraphic(rampGraphic);
  }
  const TickIndexer ticks;
  // Kept outside the loop because every ramp call is handed the same variable.
  int16_t first = 1;
  for (const WireCell& cell : order) {
    const int16_t c = cell.first, s = cell.second;
    double v[4];
    // All four corners must be present. The cell numbers stop one short of the grid, so c + 1 and
    // s + 1 stay inside it.
    if (!heights.At(c, s, &v[0]) || !heights.At(int16_t(c + 1), s, &v[1]) || !heights.At(c, int16_t(s + 1), &v[2]) ||
        !heights.At(int16_t(c + 1), int16_t(s + 1), &v[3]))
      continue;
    const Point3d P1 = MakePoint3d(c - 1.0, s - 1.0, v[0]), P2 = MakePoint3d(c, s - 1.0, v[1]),
                  P3 = MakePoint3d(c - 1.0, s, v[2]), P4 = MakePoint3d(c, s, v[3]);
    int16_t category = GetCategoryIndex(c), series = GetSeriesIndex(s);
    // On a reversed axis the neighbouring point has the lower number: if c maps to 5 and c + 1 to
    // 4, the cell is named 4, as it would be unreversed.
    if (AxisX.options & kAxisReversed) category--;
    if (AxisY.options & kAxisReversed) series--;
    PartSpec part{kWireCell, series, category};
    uint8_t graphic[32] = {};
    if (ramped) {
      // Each cell starts from a fresh copy, so that nothing set for one band carries over to the
      // next cell.
      std::memcpy(graphic, rampGraphic, sizeof graphic);
      const double mean = (v[0] + v[1] + v[2] + v[3]) / 4.0;
      // The band comes from the mean of the four corners and also takes the place of the series in
      // the part.
      const int16_t band = int16_t(ticks.Index(mean) + 2);
      if ((err = SetupRampFormat(68, graphic, &ramp, band, &first, 0)) > 0) return err;
      part = PartSpec{kWireRampCell, band, category};
    } else if ((err = GetFormat(kWireCell, series, category, graphic, sizeof graphic)) > 0) {
      return err;
    }
    GraphicElement g;
    std::memcpy(&g, graphic, sizeof g);
    // P4 comes before P3 so that the corners go round the cell; in numerical order the outline
    // would cross itself.
    if (Build3d4Poly(&g, &part, &P1, &P2, &P4, &P3) < 0) return kChartNoMemory;
  }
  // A cell whose values cannot be read is skipped, the last one as well.
  return 0;
}
