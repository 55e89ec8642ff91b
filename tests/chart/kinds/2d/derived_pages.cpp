/*
 * Prepares quality-control charts from fixed subgroups and reads the texts of their limit labels.
 * SubgroupChart only fills the sheet, so the table must be built before LimitLabels can find
 * anything. The formula tokens are shared by the whole process, and the fixture frees them only if
 * it loaded them itself.
 */
#include "tests/chart/kinds/2d/derived_pages.h"

#include "chart/axes/label_elements.h"
#include "chart/axes/label_records.h"
#include "chart/kinds/2d/qc_kinds.h"
#include "foundation/handles.h"
#include "foundation/keywords.h"
#include "tests/chart/kinds/2d/derived_stats_fixture.h"

void DerivedChartPagesTest::SetUp() {
  ChartPagesTest::SetUp();
  loadedTokens_ = !hTokenStrings;
  if (loadedTokens_) SKeyInit();
}

void DerivedChartPagesTest::TearDown() {
  if (loadedTokens_) {
    DeleteHandle(hTokenStrings);
    hTokenStrings = nullptr;
  }
  ChartPagesTest::TearDown();
}

void DerivedChartPagesTest::SubgroupChart(ChartKind kind, uint32_t generalFlags) {
  const int16_t subgroups = 12, size = 5;
  ASSERT_EQ(notebook.Prepare(kind, generalFlags, 0, subgroups, size), 0);
  // Each subgroup takes a row and each of its values a column, both from 2.
  for (int16_t r = 0; r < subgroups; r++)
    for (int16_t i = 0; i < size; i++)
      notebook.SetNumber(int16_t(r + 2), int16_t(i + 2), derived_fixture::kSubgroups[r][i]);
}

std::vector<std::string> DerivedChartPagesTest::LimitLabels() {
  std::vector<std::string> out;
  for (const ElementRec* e : Part(kQCLimitLabelPart)) {
    Handle h = GetLabelRecord(e);
    out.push_back(RecoverText(h));
    mem::DisposeHandle(h);
  }
  return out;
}
