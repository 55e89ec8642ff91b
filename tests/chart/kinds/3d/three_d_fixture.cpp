/*
 * Puts charts, scenes, element tables and tick lists into the engine's globals, then reads back
 * what a build made. A test either prepares a whole notebook chart, optionally with the eye
 * overridden, or calls SetScene and runs single builders against a BuilderTable. PartsOf and
 * PolyPoints then turn the resulting elements into vectors. As the state is global, the fixtures
 * that replace it tidy up when they end.
 */
#include "tests/chart/kinds/3d/three_d_fixture.h"

#include <cstring>

#include "chart/axes/axis_records.h"
#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_table.h"
#include "chart/kinds/3d/build_frame.h"
#include "chart/kinds/3d/column_chart.h"
#include "chart/kinds/3d/default_parts.h"
#include "chart/kinds/3d/install_kinds.h"
#include "chart/kinds/3d/scene.h"
#include "drawkit/poly_builder.h"
#include "foundation/liststore.h"

void PrepareColumnChart(ChartNotebook* notebook, int16_t categories, int16_t series) {
  InstallThreeDimensionalKinds();
  ASSERT_EQ(notebook->Prepare(k3DColumnKind, 0, 0, categories, series), 0);
  // Light tops and fronts, darker sides, in the series' colours.
  for (int16_t s = 1; s <= series; s++) {
    // Colours repeat after three series: series 4 has index (4 - 1) % 3 = 0, the same as series 1.
    const uint8_t fill = kSeriesFill[(s - 1) % 3], line = kSeriesLine[(s - 1) % 3];
    for (int16_t id : {-10, -11, -12, -13, -14, -15}) {
      uint8_t record[32] = {};
      GraphicElement g{};
      g.fillPattern = 3;
      g.linePattern = 3;
      g.fillForeColor = g.fillBackColor = (id == -12 || id == -13) ? line : fill;
      g.lineForeColor = 1;
      g.penWidth = 64;
      std::memcpy(record, &g, sizeof g);
      SetFormat(id, s, 0, record, sizeof record);
    }
  }
}

namespace {
Point3d gEye;
bool gMoveEye = false;
int16_t BuildWithEye() {
  if (int16_t err = Build3dCommonBack()) return err;
  // The eye is replaced only after the back stage has succeeded, so walls and columns can be built
  // for different eyes.
  if (gMoveEye) userEye = gEye;
  if (int16_t err = Build3dBoxes()) return err;
  return Build3dCommonFront();
}
}  // namespace

void MoveEyeInBuilds(double x, double y, double z) {
  // Static because the kind table is given its address, which must outlive this call.
  static const ChartKindEntry entry{Format3DColumnChart, Default3DColumnParts, BuildWithEye, nullptr};
  SetChartKindEntry(k3DColumnKind, &entry);
  gEye = MakePoint3d(x, y, z);
  gMoveEye = true;
}

// The replaced kind entry stays installed; with the flag clear, its builds keep the eye they have.
void StopMovingEye() { gMoveEye = false; }

int16_t SetScene(double xMin, double xMax, double yMin, double yMax, double zMin, double zMax,
                 void (*change)(tOptions3d*)) {
  AxisX = Axis{};
  AxisY = Axis{};
  AxisZ = Axis{};
  AxisX.minimum.set(xMin), AxisX.maximum.set(xMax);
  AxisY.minimum.set(yMin), AxisY.maximum.set(yMax);
  AxisZ.minimum.set(zMin), AxisZ.maximum.set(zMax);
  Default3dOptions(&Options3d);
  // The change must come before the centre and factors below, which are computed from the options.
  if (change) change(&Options3d);
  tOptions3d& o = Options3d;
  // Each fraction is measured from the axis minimum: 0.5 over a range of 2 to 6 puts the centre at
  // 4.
  o.rotationCentre = MakePoint3d(xMin + (xMax - xMin) * o.centreFraction.x, yMin + (yMax - yMin) * o.centreFraction.y,
                                 zMin + (zMax - zMin) * o.centreFraction.z);
  // An empty range gets factor 0 instead of a division by zero.
  const double fX = (xMax - xMin) != 0 ? o.axis3Length / (xMax - xMin) : 0;
  const double fY = (yMax - yMin) != 0 ? o.axis1Length / (yMax - yMin) : 0;
  const double fZ = (zMax - zMin) != 0 ? o.axis5Length / (zMax - zMin) : 0;
  std::memset(AxisFactors, 0, sizeof AxisFactors);
  AxisFactors[2] = fX, AxisFactors[5] = fY, AxisFactors[8] = fZ;
  return InitUser3dToLarge();
}

// The pointers lead into the table itself, so use them before it is disposed of.
std::vector<const ElementRec*> PartsOf(Handle table, int16_t part) {
  std::vector<const ElementRec*> out;
  const ElementTableHeader* t = TableHeader(table);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(table, n)->next)
    if (part == 0 || ElementAt(table, n)->partId == part) out.push_back(ElementAt(table, n));
  return out;
}

std::vector<LargePoint> PolyPoints(const ElementRec* e) {
  int16_t count = 0;
  std::memcpy(&count, *e->second + e->data2, 2);
  std::vector<LargePoint> out(size_t(count > 0 ? count : 0));
  // Points follow the two-byte count at 8 bytes each, so point 1 starts at data2 + 10; copying
  // avoids unaligned reads.
  for (int16_t k = 0; k < count; k++) std::memcpy(&out[size_t(k)], *e->second + e->data2 + 2 + 8 * k, 8);
  return out;
}

BuilderTable::BuilderTable() {
  MakeNewElemTable(&table);
  TableHeader(table)->chartPartTable = 1;
  TableHeader(table)->polyList = StartPolyList();
  theEHH = table;
  theChartWindow = 0;
}

BuilderTable::~BuilderTable() {
  // The list handle returned at the end goes back into the header before the table is disposed of.
  if (Handle poly = EndPolyList()) TableHeader(theEHH)->polyList = poly;
  DisposeElemTable(theEHH);
  theEHH = nullptr;
}

void TickListTest::SetUp() {
  kept = theTickList;
  theTickList = NewListHandle(kListSorted);
  theGeneral.kind = 5;
}

void TickListTest::TearDown() {
  mem::DisposeHandle(theTickList);
  theTickList = kept;
  // The record returns to its defaults, not to what it held before SetUp.
  theGeneral = General{};
}

void TickListTest::Store(int16_t axis, const std::vector<bool>& major) {
  // A two-byte count, then 12 bytes an entry: three flags make 38 bytes.
  std::vector<uint8_t> bytes(2 + 12 * major.size());
  const int16_t count = int16_t(major.size());
  std::memcpy(bytes.data(), &count, 2);
  for (size_t i = 0; i < major.size(); i++) {
    TickListEntry e{};
    e.value.set(double(i));
    e.kind = major[i] ? kTickMajor : 0;
    std::memcpy(bytes.data() + 2 + 12 * i, &e, 12);
  }
  ASSERT_EQ(SetListItem(theTickList, 0, axis, bytes.data(), int32_t(bytes.size())), 0);
}
