// A chart request that another program put on the clipboard, pasted into a
// data sheet of the running program: its data go to a new data sheet and
// the chart it names is made on a new page and put on the clipboard,
// instead of the request being pasted as text.
#include "tests/app/chart_road_fixture.h"

#include "platform/scrap/scrap.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;

constexpr int16_t kDontSave = 2;

class ChartRequests : public NewChartRoad {
 protected:
  void TearDown() override {
    filetest::answers.assign(1, kDontSave);
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  static void FromAnotherProgram(const std::u16string& text) {
    scrap::TakeExternal(
        {{scrap::kUnicodeTextFlavor, std::string(reinterpret_cast<const char*>(text.data()), text.size() * 2)}});
  }
};

TEST_F(ChartRequests, ARequestPastedIntoASheetMakesItsChartAndPutsItOnTheClipboard) {
  const int16_t sheets = NoteBookPtr(GetCurrentNoteBook())->sheetCount;
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  FromAnotherProgram(u"QuillplotChart;Template=Column;Width=300;Height=200\r\tNorth\tSouth\rOak\t4\t6\rElm\t5\t8\r");
  ASSERT_TRUE(Enabled(FourCC("past")));
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->sheetCount, sheets + 1);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr) << "no chart on the new page";
  EXPECT_EQ(ChartKindOrNone(chart->category), kColumnKind);
  LargeRect frame{};
  ASSERT_TRUE(GetAPlotFrame(chart->seriesId, &frame));
  EXPECT_GT(frame.right, frame.left);
  std::string pdf;
  EXPECT_EQ(scrap::Get(scrap::kPDFFlavor, &pdf), kNoErr) << "the chart is on the clipboard";
  EXPECT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
}

TEST_F(ChartRequests, ARequestNamingNoTemplatePastesNothingAsText) {
  Select(1, 1, 1, 1);
  FromAnotherProgram(u"QuillplotChart;Template=No such chart\r1\t2\r");
  ASSERT_EQ(Command(FourCC("past")), ev::kNoErr);
  EXPECT_EQ(Text(1, 1), "") << "the request is not text for the sheet";
  EXPECT_EQ(TheChart(), nullptr);
}

}  // namespace
