// Change Chart Type through the shell: a column chart made with New Chart,
// selected on its page, and the chart-kind chooser answered headless.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "app/services_installers.h"
#include "app/chart_menu.h"
#include "app/plot_commands.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/append_window.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/chart_general.h"
#include "chart/objects/chart_undo.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "drawing/window/status_box.h"
#include "document/notebook.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "file_commands_fixture.h"
#include "platform/events/timers.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/window_state.h"

namespace {

using filetest::Command;

constexpr int16_t kColumn = 2, kLine = 3;
constexpr GalleryCell kColumnCell{0, 0};  // the gallery's Column chart, its first

int16_t gWanted = 0;  // the basic kind the user picks; 0 cancels, -1 a library template

void Answer(EventLoopTimerRef, void*) {
  if (!win::GetModalWindow()) return;
  if (gWanted) {
    for (int16_t c = 1; c < kMenuClassCount; ++c) {
      TemplateDesc t;
      for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
        if (gWanted < 0 ? TemplateOrigin(t) != kOriginBasic
                        : TemplateOrigin(t) == kOriginBasic && t.kind() == gWanted)
          CurrentClass = c, CurrentItem = p;
    }
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  } else {
    ev::PostKeyDown(53, 27, 0);
    ev::PostKeyUp(53, 27, 0);
  }
}

class ChangeChart : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    static const char* const kRows[4][3] = {{"", "North", "South"}, {"Oak", "4", "6"}, {"Elm", "5", "8"},
                                            {"Ash", "3", "5"}};
    for (int16_t r = 0; r < 4; ++r)
      for (int16_t c = 0; c < 3; ++c)
        if (*kRows[r][c]) Type(int16_t(r + 1), int16_t(c + 1), kRows[r][c]);
    Select(1, 1, 4, 3);
    plotInfo.cell = kColumnCell;
    EventLoopTimerRef timer = 0;
    gWanted = 0;
    ev::InstallEventLoopTimer(0, 0, PressOK, nullptr, &timer);
    ASSERT_EQ(Command(FourCC("CHTN")), ev::kNoErr);
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
  }
  void TearDown() override {
    // The notebook closes with its chart page in front, unsaved.
    filetest::answers = {2};  // Don't Save
    if (Window()) { EXPECT_EQ(Command(FourCC("clos")), ev::kNoErr); }
    EXPECT_EQ(Window(), WindowRef(0));
    Files::TearDown();
  }
  static void PressOK(EventLoopTimerRef, void*) {
    if (!win::GetModalWindow()) return;
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }
  // Selects the page's chart; its element number.
  static int16_t SelectTheChart() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (IsItAChart(ElementAt(t, n)->kind)) {
        SelectChart(Window(), t, n);
        return n;
      }
    return -1;
  }
  static int16_t ChartsOnPage() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    int16_t count = 0;
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next) count += IsItAChart(ElementAt(t, n)->kind);
    return count;
  }
  static int16_t ChartKind(int16_t n) {
    General g{};
    return ReadGeneral(ElementAt(WindowElementTable(Window()), n)->seriesId, &g) ? g.kind : int16_t(-1);
  }
  static OSStatus ChangeAnswered(int16_t wanted) {
    gWanted = wanted;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, Answer, nullptr, &timer);
    OSStatus status = Command(FourCC("CHTP"));
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
    return status;
  }
};

TEST_F(ChangeChart, AColumnChartBecomesALineChartThroughTheChooser) {
  const int16_t n = SelectTheChart();
  ASSERT_GE(n, 0);
  ASSERT_EQ(ChartKind(n), kColumn);
  ChartMenuCheck();  // as the menu does when it opens
  ASSERT_TRUE(Enabled(FourCC("CHTP")));

  // Cancelled: nothing changes and no undo step is recorded.
  const Handle undoBefore = WindowStatePtr(Window())->undoRecord;
  ASSERT_EQ(ChangeAnswered(0), ev::kNoErr);
  EXPECT_EQ(ChartKind(n), kColumn);
  EXPECT_EQ(WindowStatePtr(Window())->undoRecord, undoBefore);

  ASSERT_EQ(ChangeAnswered(kLine), ev::kNoErr);
  EXPECT_EQ(ChartKind(n), kLine);
  const ElementRec* chart = ElementAt(WindowElementTable(Window()), n);
  EXPECT_EQ(chart->category, kLine);  // rebuilt as a line chart
  EXPECT_TRUE(WindowStatePtr(Window())->undoRecord);
  // The status box names the selected chart's new kind at once.
  EXPECT_EQ(StatusFieldText(Window(), kStatusObject), "Line");
}

TEST_F(ChangeChart, TheChartsOwnKindTakesTheTemplatesFormatAndKeepsThePlotFrame) {
  const int16_t n = SelectTheChart();
  ASSERT_GE(n, 0);
  const int16_t id = ElementAt(WindowElementTable(Window()), n)->seriesId;
  LargeRect before{};
  ASSERT_TRUE(GetAPlotFrame(id, &before));
  const Handle oldFormat = GetTheFormat(id);
  ASSERT_EQ(ChangeAnswered(kColumn), ev::kNoErr);
  EXPECT_EQ(ChartKind(n), kColumn);
  EXPECT_NE(GetTheFormat(id), oldFormat);  // a fresh format list
  LargeRect after{};
  ASSERT_TRUE(GetAPlotFrame(id, &after));
  EXPECT_EQ(after.top, before.top);
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.bottom, before.bottom);
  EXPECT_EQ(after.right, before.right);
}

// A standard library holding one column template whose chart cannot be read.
Handle gStandard;

TEST_F(ChangeChart, ALibraryChartThatCannotBeReadLeavesTheChartAsItWas) {
  TemplateDesc item{};
  item.bytes[0] = kItemIsChart;
  item.bytes[3] = kColumn;
  SetTemplateItemNumber(&item, 140);
  const char name[] = "Unreadable";
  item.bytes[42] = uint8_t(sizeof name - 1);
  std::memcpy(item.bytes + 43, name, sizeof name - 1);
  gStandard = NewZeroHandle(kLibraryHeaderSize + int32_t(sizeof item));
  int16_t count = 1;
  std::memcpy(*gStandard + 6, &count, 2);
  std::memcpy(*gStandard + kLibraryHeaderSize, &item, sizeof item);
  const TemplateLibraryServices libraries{[] { return gStandard; }, nullptr, nullptr};
  SetTemplateLibraryServices(&libraries);

  const int16_t n = SelectTheChart();
  ASSERT_GE(n, 0);
  const int16_t id = ElementAt(WindowElementTable(Window()), n)->seriesId;
  gWanted = -1;  // the library's template
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0, Answer, nullptr, &timer);
  EXPECT_EQ(Command(FourCC("CHTP")), ev::kNoErr);
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  SetTemplateLibraryServices(nullptr);
  DeleteHandle(gStandard);
  EXPECT_EQ(filetest::asked.size(), 1u);  // the alert that the chart cannot be read
  EXPECT_EQ(ChartKind(n), kColumn);
  EXPECT_TRUE(GetTheFormat(id));
  EXPECT_FALSE(WindowStatePtr(Window())->undoRecord);  // the step went with the undo
}

Point gReleasedAt{0, 0};

TEST_F(ChangeChart, NewChartFromADrawingPageWaitsInTheAppendWindowForItsData) {
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0, PressOK, nullptr, &timer);
  ASSERT_EQ(Command(FourCC("CHTN")), ev::kNoErr);
  ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  // The data sheet comes to the front with the window.
  ASSERT_TRUE(AppDataWindow);
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.kind, kTokenDataSheet);

  Select(1, 1, 3, 3);
  const Rect accept = ctl::GetControlBounds(AppendButton(kAppendAccept));
  gReleasedAt = Point{int16_t(accept.top + 5), int16_t(accept.left + 5)};
  ctl::SetTrackingInput({[] { return false; }, [](WindowRef) { return gReleasedAt; }});
  WindowClickParams click{};
  click.where = win::LocalToGlobal(AppDataWindow, gReleasedAt);
  SendWindowMessage(AppDataWindow, kMsgClick, reinterpret_cast<intptr_t>(&click));
  ctl::SetTrackingInput({nullptr, nullptr});
  EXPECT_FALSE(AppDataWindow);
  // The dialog offered the page in front: the second chart is made there.
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages);
  GetFrontSheet(Window(), &front);
  EXPECT_EQ(front.kind, kTokenDrawing);
  EXPECT_EQ(ChartsOnPage(), 2);
  EXPECT_TRUE(Enabled(FourCC("CHTN")));
}

TEST(Copy3dOptions, TheKeepFlagDecidesHowMuchOfTheOldViewStays) {
  uint8_t oldOptions[144], fresh[144];
  for (int i = 0; i < 144; ++i) oldOptions[i] = 1, fresh[i] = 2;
  // Keep flag clear: only the two fields at bytes 20 to 27 come from the old view.
  uint8_t out[144];
  std::memcpy(out, fresh, sizeof out);
  Copy3dOptions(oldOptions, out, 1);
  for (int i = 0; i < 144; ++i) EXPECT_EQ(out[i], i >= 20 && i < 28 ? 1 : 2) << i;
  // Keep flag set: all of the old view but the three fields at bytes 120 to 131.
  std::memcpy(out, fresh, sizeof out);
  Copy3dOptions(oldOptions, out, 0);
  for (int i = 0; i < 144; ++i) EXPECT_EQ(out[i], i >= 120 && i < 132 ? 2 : 1) << i;
}

}  // namespace
