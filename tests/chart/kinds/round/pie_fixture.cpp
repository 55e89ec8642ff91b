/*
 * Builds round charts from a matrix of numbers and reads the resulting element table back for the
 * checks. The round kinds are installed after the base fixture is set up and removed before it is
 * torn down. Make fills the sheet, runs the caller's step and only then builds, so formats stored
 * by that step are in place in time. The functions that walk the chain read `table`, so they need
 * a successful Make first.
 */
#include "tests/chart/kinds/round/pie_fixture.h"

#include <cstring>

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/build_state.h"
#include "chart/kinds/round/install_round_kinds.h"
#include "chart/kinds/round/spider_chart.h"

void PieTest::SetUp() {
  ChartPagesTest::SetUp();
  InstallRoundChartKinds();
  // The spider's axis formats, a build step the program installs with the others.
  BuildSteps().makeSpiderAxisFormats = MakeSpiderAxisFormats;
}

void PieTest::TearDown() {
  RemoveRoundChartKinds();
  ChartPagesTest::TearDown();
}

int16_t PieTest::Make(ChartKind kind, const std::vector<std::vector<double>>& values, uint32_t flags,
                      const std::function<void()>& before) {
  // The first series sets the category count, so `values` can't be empty and no series may be
  // shorter than the first.
  const int16_t series = int16_t(values.size()), categories = int16_t(values[0].size());
  if (int16_t err = notebook.Prepare(kind, flags, 0, categories, series)) return err;
  for (int16_t s = 0; s < series; s++)
    for (int16_t c = 0; c < categories; c++) {
      const double v = values[size_t(s)][size_t(c)];
      if (std::isnan(v))
        notebook.SetText(int16_t(c + 2), int16_t(s + 2), "n/a");
      else
        notebook.SetNumber(int16_t(c + 2), int16_t(s + 2), v);
    }
  if (before) before();
  return notebook.BuildTable(&table);
}

std::vector<const ElementRec*> PieTest::Chain() {
  std::vector<const ElementRec*> out;
  const ElementTableHeader* t = TableHeader(table);
  // Elements are linked by number, and a negative number ends the chain.
  for (int16_t n = t->first; n >= 0; n = ElementAt(table, n)->next) out.push_back(ElementAt(table, n));
  return out;
}

std::vector<LargePoint> PieTest::Points(const ElementRec* e) {
  // The list starts `data2` bytes into the second handle: a two-byte count, then 8 bytes a point.
  const uint8_t* list = reinterpret_cast<const uint8_t*>(*e->second) + e->data2;
  uint16_t count;
  std::memcpy(&count, list, 2);
  std::vector<LargePoint> points(count);
  std::memcpy(points.data(), list + 2, 8 * size_t(count));
  return points;
}

LargeRect PieTest::Frame() { return theChart.plotFrame; }

void PieTest::SetOptions(double reference, uint16_t flags, double hole, int16_t direction) {
  PieOptions o{};
  GetFormat(kPieOptionsItem, 0, 0, &o, sizeof o);
  o.referenceAngle.set(reference);
  o.flags = flags;
  o.holeSize.set(hole);
  o.seriesLabelsDirection = direction;
  SetFormat(kPieOptionsItem, 0, 0, &o, sizeof o);
}

void PieTest::SetExplode(int16_t category, int16_t series, int32_t explode) {
  uint8_t f[kSliceFormatSize] = {};
  // Reading the stored format first keeps its other fields when the distance is replaced.
  GetFormat(-kSlicePart, category, series, f, sizeof f);
  std::memcpy(f + kSliceExplodeAt, &explode, 4);
  SetFormat(-kSlicePart, category, series, f, sizeof f);
}

std::string PieTest::Text(const ElementRec* e) {
  Handle h = GetLabelRecord(e);
  std::string s = RecoverText(h);
  // The record's handle is released here, after its text has been copied.
  mem::DisposeHandle(h);
  return s;
}
