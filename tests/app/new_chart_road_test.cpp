// The New Chart road from a user's seat, through the shell: a new notebook,
// 3 series x 6 categories typed in, a selection made, New Chart with its
// dialog answered, then Save As with the chart page in front.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/plot_commands.h"
#include "app/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/plot_panel.h"
#include "document/notebook.h"
#include "document/sheet/sheet_display.h"
#include "drawing/element_table.h"
#include "file_commands_fixture.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/window_events.h"

namespace {

using filetest::Command;

constexpr int16_t kColumnKind = 2;
constexpr GalleryCell kColumnCell{2, 1};  // the gallery's Column chart

struct ChartSeen {
  int16_t kind = 0;
  LargeRect frame{};
  int16_t parts = 0;
};

class NewChartRoad : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }

  // Presses Return in the New Chart dialog once its loop runs.
  static void PressOK(EventLoopTimerRef, void*) {
    if (!win::GetModalWindow()) return;
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  }
  static OSStatus NewChartAnswered() {
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, PressOK, nullptr, &timer);
    OSStatus status = Command(FourCC("CHTN"));
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();  // the key-up after the key that ended the dialog
    return status;
  }

  static const ElementRec* TheChart() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart) return ElementAt(t, n);
    return nullptr;
  }
  static ChartSeen Seen(const ElementRec* e) {
    ChartSeen s;
    s.kind = e->category;
    GetAPlotFrame(e->seriesId, &s.frame);
    const ElementTableHeader* h = TableHeader(e->data);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(e->data, n)->next) s.parts++;
    return s;
  }
  static void ExpectWindowLike(const std::string& name) {
    WindowRef w = Window();
    gfx::SetPort(win::GetWindowPort(w));
    win::InvalWindowRect(w, win::GetWindowPortBounds(w));
    UpdateWindow(w, false);
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(w));
    refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 64);
    EXPECT_LT(d.farFraction, 0.01) << name;
  }
};

TEST_F(NewChartRoad, TypedDataBecomeAColumnChartOnANewPageThatIsSaved) {
  static const char* const kSeries[] = {"North", "South", "East"};
  static const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Bay"};
  static const char* const kValues[6][3] = {{"4.1", "6.2", "8.5"}, {"5.3", "7.9", "6.1"}, {"3.2", "5.0", "9.4"},
                                            {"6.8", "4.4", "7.7"}, {"2.5", "8.1", "5.6"}, {"4.9", "6.6", "8.8"}};
  for (int16_t s = 0; s < 3; s++) Type(1, int16_t(s + 2), kSeries[s]);
  for (int16_t c = 0; c < 6; c++) {
    Type(int16_t(c + 2), 1, kTrees[c]);
    for (int16_t s = 0; s < 3; s++) Type(int16_t(c + 2), int16_t(s + 2), kValues[c][s]);
  }
  ASSERT_EQ(Text(1, 3), "South");
  Select(1, 1, 7, 4);  // the block from the corner to the last value
  SheetRec* sheet = Sheet();
  EXPECT_EQ(sheet->selTop, 1);
  EXPECT_EQ(sheet->selLeft, 1);
  EXPECT_EQ(sheet->selBottom, 7);
  EXPECT_EQ(sheet->selRight, 4);
  ExpectWindowLike("road_sheet_selected");

  ASSERT_TRUE(Enabled(FourCC("CHTN")));
  plotInfo.cell = kColumnCell;  // the pick the dialog remembers
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ASSERT_EQ(NewChartAnswered(), ev::kNoErr);
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  ASheetToken front;
  GetFrontSheet(Window(), &front);
  ASSERT_EQ(front.kind, kTokenDrawing);
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  const ChartSeen made = Seen(chart);
  EXPECT_EQ(made.kind, kColumnKind);
  EXPECT_GT(made.parts, 18);  // 18 bars and the axes, labels and legend
  EXPECT_GT(made.frame.right, made.frame.left);
  EXPECT_EQ(uint16_t(ChartProtoSheetID), 65535);
  EXPECT_TRUE(Enabled(FourCC("CHTN")));
  EXPECT_FALSE(Enabled(FourCC("CHTA")));  // the advisor needs a sheet in front
  ExpectWindowLike("road_column_chart");

  const std::string path = home_ + "/Road.qp7";
  ChooseInDialog(path);
  ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr) << (filetest::asked.empty() ? "" : filetest::asked.back());
  files::FinderInfo info{};
  EXPECT_EQ(files::GetInfo(path, &info), kNoErr);
  EXPECT_FALSE(Dirty());

  // The notebook closes with the chart's page in front.
  ASSERT_EQ(Command(FourCC("clos")), ev::kNoErr);
  EXPECT_EQ(Window(), WindowRef(0));
}

// The advisor bit each command plots with, and after.
uint32_t gFlagsSeen = 0;
int16_t RecordFlags(TemplateDesc*, int16_t*, uint16_t*) {
  gFlagsSeen = (*currentPrefs)->flags & kAdvisorFirstPref;
  return 0;
}

TEST_F(NewChartRoad, TheAdvisorCommandPlotsWithTheAdvisorBitAndTheGalleryCommandWithout) {
  ChartCreationServices create = ChartCreationServicesNow();
  create.plotPanelDialog = RecordFlags;
  SetChartCreationServices(&create);
  struct Case {
    MenuCommand command;
    uint32_t before, during;
  } cases[] = {{FourCC("CHTA"), 0, kAdvisorFirstPref},
               {FourCC("CHTA"), kAdvisorFirstPref, kAdvisorFirstPref},
               {FourCC("CHTG"), kAdvisorFirstPref, 0},
               {FourCC("CHTG"), 0, 0},
               {FourCC("CHTN"), kAdvisorFirstPref, kAdvisorFirstPref}};
  for (const Case& c : cases) {
    (*currentPrefs)->flags = ((*currentPrefs)->flags & ~kAdvisorFirstPref) | c.before;
    gFlagsSeen = 0xFF;
    ASSERT_TRUE(Enabled(c.command)) << c.command;
    EXPECT_EQ(PlotItemFromMenu(c.command), 1);
    EXPECT_EQ(gFlagsSeen, c.during) << c.command;
    EXPECT_EQ((*currentPrefs)->flags & kAdvisorFirstPref, c.before) << c.command;
  }
  InstallPlotPanel();
}

}  // namespace
