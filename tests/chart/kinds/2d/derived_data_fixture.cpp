/*
 * Runs data processing over gathered chart values and reads the derived cells back by row and
 * column. Values are gathered first, PutGathered may then replace single cells, and Process stores
 * the processing record and runs it. After that the readers look in the shared s_slick, so their
 * answers depend on the last Process call. Reset clears that state between cases, and TearDown
 * does so before the base fixture goes.
 */
#include "tests/chart/kinds/2d/derived_data_fixture.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/engine/chart_state.h"
#include "chart/engine/data_access.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/process_data.h"
#include "foundation/cellgrid.h"
#include "foundation/liststore.h"

void DerivedDataTest::TearDown() {
  Reset();
  KindsTest::TearDown();
}

void DerivedDataTest::Reset() {
  DeleteSlick();
  CleanProcess();
}

void DerivedDataTest::GatherWide(const std::vector<std::vector<double>>& values, ChartKind kind) {
  ChartTest::Gather(values, 0, kind, int16_t(values.size() + 2));
  // A fatal failure inside Gather returns from Gather alone, so it has to be tested for here.
  if (HasFatalFailure()) return;
  SetFrame(100, 100, 300, 400);
  theDirty = Dirty{};
  theDirty.words[kDirtyRebuild] = 1;
}

int16_t DerivedDataTest::Process(int16_t processingKind) {
  ProcessDataFormat f{};
  f.kind = processingKind;
  f.reserved = -1;
  Store(kProcessDataItem, 0, &f, sizeof f);
  if (int16_t err = StartProcessData()) return err;
  return DoProcessData();
}

double DerivedDataTest::Number(int16_t row, int16_t column) {
  tCell cell;
  // A failed read and a cell without a number both give NaN.
  if (CellGet(s_slick.cells, &cell, row, column) != 0 || !(cell.flags & kCellValue)) return NAN;
  return cell.number.value;
}

bool DerivedDataTest::IsEmpty(int16_t row, int16_t column) {
  tCell cell;
  return CellGet(s_slick.cells, &cell, row, column) != 0 || !(cell.flags & (kCellValue | kCellText));
}

std::string DerivedDataTest::Text(int16_t row, int16_t column) {
  tCell cell;
  if (CellGet(s_slick.cells, &cell, row, column) != 0 || !(cell.flags & kCellText)) return "";
  return cell.text;
}

FormEntry DerivedDataTest::Entry(int16_t dataType) {
  // Fields left at -1 show that the lookup filled nothing in.
  FormEntry e{-1, -1, -1, -1};
  EXPECT_EQ(GetFormEntry(s_slick.form, dataType, &e), 0) << std::hex << dataType;
  return e;
}

int16_t DerivedDataTest::SeriesCount() {
  int16_t header[2] = {-1, -1};
  EXPECT_EQ(GetListItem(s_slick.form, 0, 1, header, sizeof header), 0);
  return header[0];
}

std::vector<double> DerivedDataTest::Column(int16_t column, int16_t first, int16_t count) {
  std::vector<double> out;
  for (int16_t r = first; r < first + count; r++) out.push_back(Number(r, column));
  return out;
}

void DerivedDataTest::PutGathered(int16_t series, int16_t category, const tCell& cell) {
  FormEntry e{};
  // Series s is filed under 0x1000 + s, so series 2 is 0x1002. Categories count from 1, hence
  // category 1 lies in the entry's own row.
  ASSERT_EQ(GetFormEntry(GetSlickForm(), int16_t(0x1000 + series), &e), 0);
  // CellSet takes a pointer to a cell it may change, so it gets a copy.
  tCell copy = cell;
  ASSERT_EQ(CellSet(GetSlickCells(), &copy, int16_t(e.row + category - 1), e.column), 0);
}
