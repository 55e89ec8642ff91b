// New Chart of every kind, through the New Chart dialog as a user picks the
// kind in its gallery, on a few shapes of data: a chart that is made stands
// on its page; a chart that is refused names its kind and what the kind
// needs of the cells, and leaves the notebook's pages, slides and outline as
// they were.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "chart/engine/kind_table.h"
#include "foundation/messages.h"
#include "chart/engine/chart_state.h"
#include "document/notebook.h"
#include "foundation/resstrings.h"
#include "outline/outline_data.h"
#include "tests/app/chart_road_fixture.h"

namespace {

using roadtest::NewChartRoad;

// A shape of data typed into the sheet from row 1, column 1: the first row
// and column are labels when the shape says so.
struct DataShape {
  const char* name;
  int16_t rows, columns;  // the numbers' block
  bool labels;
};

const DataShape kShapes[] = {
    {"ThreeColumnsFourRows", 4, 3, false},
    {"MonthsByRegions", 4, 3, true},
    {"OneColumn", 5, 1, false},
    {"FiveColumnsSixRows", 6, 5, true},
};

class ChartRefusal : public NewChartRoad, public testing::WithParamInterface<size_t> {
 protected:
  void TearDown() override {
    filetest::answers = {2};  // Don't Save
    if (Window()) {
      EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr);
    }
    NewChartRoad::TearDown();
  }
  static void TypeShape(const DataShape& shape) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun"};
    const int16_t top = shape.labels ? 2 : 1, left = shape.labels ? 2 : 1;
    if (shape.labels) {
      for (int16_t c = 0; c < shape.columns; ++c) Type(1, int16_t(left + c), "R" + std::to_string(c + 1));
      for (int16_t r = 0; r < shape.rows; ++r) Type(int16_t(top + r), 1, kMonths[r % 6]);
    }
    for (int16_t r = 0; r < shape.rows; ++r)
      for (int16_t c = 0; c < shape.columns; ++c)
        Type(int16_t(top + r), int16_t(left + c), std::to_string(3 + (r * 7 + c * 5) % 11));
    Select(1, 1, int16_t(top + shape.rows - 1), int16_t(left + shape.columns - 1));
  }
  struct Notebook {
    int16_t pages = 0, sheets = 0, outline = 0;
    bool operator==(const Notebook& o) const {
      return pages == o.pages && sheets == o.sheets && outline == o.outline;
    }
  };
  static Notebook Now() {
    Handle nb = GetCurrentNoteBook();
    Notebook n;
    n.pages = NoteBookPtr(nb)->drawingCount;
    n.sheets = NoteBookPtr(nb)->sheetCount;
    n.outline = OutlineItemCount(GetOutlineHandleV2(nb, GetOutlinerIndex(nb)));
    return n;
  }
};

TEST_P(ChartRefusal, ARefusedChartNamesItsNeedAndLeavesNothing) {
  const DataShape& shape = kShapes[GetParam()];
  TypeShape(shape);
  ASheetToken sheet;
  GetFrontSheet(Window(), &sheet);
  int refused = 0;
  for (int16_t kind = 1; kind < kChartKindCount; ++kind) {
    const GalleryCell cell = GalleryCellOfKind(ChartKindOrNone(kind));
    if (cell.row < 0) continue;
    const std::string name = GetCString(1600, kind);
    SCOPED_TRACE(name);
    const Notebook before = Now();
    filetest::asked.clear();
    plotInfo.cell = cell;
    EXPECT_EQ(NewChartAnswered(), ev::kNoErr);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    if (front.kind == kTokenDrawing && front.id != sheet.id) {  // made: the page goes again
      DeleteAnySheetID(front.id, &sheet, kTokenDrawing);
      SetFrontSheet(Window(), GetCurrentNoteBook(), sheet);
      continue;
    }
    ++refused;
    ASSERT_EQ(filetest::asked.size(), 1u);
    const std::string& said = filetest::asked.front();
    EXPECT_NE(said.find("The " + name + " chart was not made"), std::string::npos) << said;
    EXPECT_NE(said.find(GetCString(1601, ChartKindRowOf(ChartKind(kind))->need)), std::string::npos) << said;
    EXPECT_EQ(front.id, sheet.id);
    EXPECT_EQ(front.kind, kTokenDataSheet);
    const Notebook after = Now();
    EXPECT_EQ(after.pages, before.pages);
    EXPECT_EQ(after.sheets, before.sheets);
    EXPECT_EQ(after.outline, before.outline);
  }
  if (shape.columns == 1) {
    EXPECT_GT(refused, 10);
  }
}

// The X-Y vector chart takes a start point and a second pair of values in
// each row: three columns are one short, and the refusal says four.
TEST_F(ChartRefusal, AnXYVectorChartAsksForFourColumns) {
  TypeShape(kShapes[0]);
  plotInfo.cell = GalleryCellOfKind(kXYVectorKind);
  filetest::asked.clear();
  EXPECT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_EQ(filetest::asked.size(), 1u);
  EXPECT_NE(filetest::asked.front().find("The X-Y Vector chart was not made"), std::string::npos);
  EXPECT_NE(filetest::asked.front().find("four columns of numbers for each series"), std::string::npos)
      << filetest::asked.front();
}

// Every road that tells a chart's error names the chart and what it needs:
// no gap of the message is left empty and no reason dangles without the
// chart it belongs to, whatever the context the error comes with.
TEST_F(ChartRefusal, AChartErrorToldFromAnyRoadNamesTheChart) {
  TypeShape(kShapes[1]);
  plotInfo.cell = roadtest::kColumnCell;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  ASSERT_EQ(ChartKindOrNone(theGeneral.kind), kColumnKind);
  for (int16_t context : {int16_t(11), int16_t(12)})
    for (int16_t error : {900, 2201, 4002, 4004, 4013, 4025, 4031, 2203, 2701}) {
      SCOPED_TRACE(std::to_string(context) + " " + std::to_string(error));
      int16_t message = 0;
      if (!GetErrorMsg(context, error, &message) || !IsChartRefusalMessage(message)) continue;
      filetest::asked.clear();
      ShowError(context, error);
      ASSERT_EQ(filetest::asked.size(), 1u);
      const std::string& said = filetest::asked.front();
      EXPECT_EQ(said.rfind("The Column chart was not made", 0), 0u) << said;
      EXPECT_EQ(said.find('^'), std::string::npos) << said;
      EXPECT_EQ(said.find("  "), std::string::npos) << said;
    }
}

std::string ShapeName(const testing::TestParamInfo<size_t>& info) { return kShapes[info.param].name; }

INSTANTIATE_TEST_SUITE_P(Shapes, ChartRefusal, testing::Range(size_t(0), std::size(kShapes)), ShapeName);

}  // namespace
