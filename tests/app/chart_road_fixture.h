// What the tests of the chart road share: the shell started with a new
// notebook in front, data typed in and selected, New Chart and Change Chart
// Type answered as a user answers their dialogs, what is seen of the chart
// on its page, and the window compared with a reference picture.
#pragma once

#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/services_installers.h"
#include "app/chart_menu.h"
#include "app/print_commands.h"
#include "app/plot_commands.h"
#include "foundation/chart_kinds.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_selection.h"
#include "chart/objects/chart_element.h"
#include "chart/objects/kind_chooser.h"
#include "chart/objects/new_chart_dialog.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/plot_panel.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "sheet/sheet_display.h"
#include "drawkit/element_table.h"
#include "tests/app/file_commands_fixture.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "platform/print/print_dialog.h"
#include "platform/toolbar/toolbar.h"
#include "tests/support/command_output.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/window_events.h"

namespace roadtest {

using filetest::Command;

constexpr GalleryCell kColumnCell{0, 0};  // the gallery's Column chart, its first

struct ChartSeen {
  ChartKind kind = kNoChartKind;
  LargeRect frame{};
  int16_t parts = 0;
};

class NewChartRoad : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    windowsBefore_ = WindowsLeft();
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    EXPECT_TRUE(tb::IsWindowToolbarVisible(Window()));
  }
  static WindowRef Window() { return GetCurrentDocumentWindow(); }

  // Presses Return in the New Chart dialog once its loop runs.
  static void PressOK(EventLoopTimerRef, void*) {
    if (!win::GetModalWindow()) return;
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  }
  // New Chart from the Chart menu, its dialog answered by `answer` once its
  // loop runs (Return by default).
  static OSStatus NewChartAnswered(ev::EventLoopTimerProc answer = PressOK) {
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, answer, nullptr, &timer);
    OSStatus status = Command(FourCC("CHTN"));
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();  // the key-up after the key that ended the dialog
    return status;
  }

  // The gallery's cell of the kind, as a user finds it in New Chart
  // before cancelling the dialog (three to a column): {-1, -1} when the
  // gallery shows no chart of the kind for the selected data.
  static GalleryCell GalleryCellOfKind(ChartKind kind) {
    static ChartKind wanted = kNoChartKind;
    static int16_t position = -1;
    wanted = kind, position = -1;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(
        0, 0,
        [](EventLoopTimerRef, void*) {
          if (!win::GetModalWindow()) return;
          for (int16_t p = 0; p < ChartCount && position < 0; ++p)
            if (const TemplateDesc* t = GalleryTemplateAt(p); t && ChartKindOrNone(t->kind()) == wanted) position = p;
          ev::PostKeyDown(53, 0x1b, 0);
          ev::PostKeyUp(53, 0x1b, 0);
        },
        nullptr, &timer);
    Command(FourCC("CHTN"));
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
    return position < 0 ? GalleryCell{-1, -1} : GalleryCell{int16_t(position % 3), int16_t(position / 3)};
  }
  // The chart element on the front page, if New Chart left one (two- and
  // three-dimensional charts alike).
  static const ElementRec* ChartOnFront() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (IsItAChart(ElementAt(t, n)->kind)) return ElementAt(t, n);
    return nullptr;
  }

  // Every part of the chart lies at a sound place: within a range far
  // beyond any page, and not turned inside out.
  static void ExpectSoundParts(const ElementRec* chart, const std::string& what) {
    constexpr int32_t kFar = 1 << 28;
    const ElementTableHeader* h = TableHeader(chart->data);
    int32_t parts = 0;
    for (int16_t n = h ? h->first : -1; n >= 0 && parts < 1000000; n = ElementAt(chart->data, n)->next, ++parts) {
      const LargeRect& b = ElementAt(chart->data, n)->bounds;
      const bool sound = b.left > -kFar && b.right < kFar && b.top > -kFar && b.bottom < kFar &&
                         b.left <= b.right && b.top <= b.bottom;
      if (!sound) {
        ADD_FAILURE() << what << ": part " << n << " (id " << ElementAt(chart->data, n)->partId << ") at " << b.left
                      << "," << b.top << " " << b.right << "," << b.bottom;
        return;
      }
      // A label lies on the page: one of a huge number is written short
      // enough to stand beside its axis rather than run off the page's edge.
      if ((ElementAt(chart->data, n)->flags & kElemText) && (b.left < 0 || b.top < 0)) {
        ADD_FAILURE() << what << ": label " << n << " (id " << ElementAt(chart->data, n)->partId << ") at " << b.left
                      << "," << b.top << " " << b.right << "," << b.bottom << " off the page";
        return;
      }
    }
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
    s.kind = ChartKindOrNone(e->category);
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

  // The road's steps, in order; each checks what a user would see of it.
  static void TypeTheData() {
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
  }
  static void SelectTheBlock() {
    Select(1, 1, 7, 4);  // the block from the corner to the last value
    SheetRec* sheet = Sheet();
    EXPECT_EQ(sheet->selTop, 1);
    EXPECT_EQ(sheet->selLeft, 1);
    EXPECT_EQ(sheet->selBottom, 7);
    EXPECT_EQ(sheet->selRight, 4);
  }
  // New Chart with the gallery's Column chart picked: a new page in front.
  ChartSeen MakeTheColumnChart() {
    EXPECT_TRUE(Enabled(FourCC("CHTN")));
    plotInfo.cell = kColumnCell;  // the pick the dialog remembers
    const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
    EXPECT_EQ(NewChartAnswered(), ev::kNoErr);
    EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    EXPECT_EQ(front.kind, kTokenDrawing);
    chartPage_ = front.id;
    const ElementRec* chart = TheChart();
    if (!chart) {
      ADD_FAILURE() << "no chart on the new page";
      return ChartSeen{};
    }
    const ChartSeen made = Seen(chart);
    EXPECT_EQ(made.kind, kColumnKind);
    EXPECT_GT(made.parts, 18);  // 18 bars and the axes, labels and legend
    EXPECT_GT(made.frame.right, made.frame.left);
    EXPECT_EQ(uint16_t(ChartProtoSheetID), 65535);
    EXPECT_TRUE(Enabled(FourCC("CHTN")));
    EXPECT_FALSE(Enabled(FourCC("CHTA")));  // the advisor needs a sheet in front
    return made;
  }
  // Picks the basic line chart in the chart-kind chooser and presses Return.
  static void PickLine(EventLoopTimerRef, void*) {
    if (!win::GetModalWindow()) return;
    for (int16_t c = 1; c < kMenuClassCount; ++c) {
      TemplateDesc t;
      for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
        if (TemplateOrigin(t) == kOriginBasic && ChartKindOrNone(t.kind()) == kLineKind) CurrentClass = c, CurrentItem = p;
    }
    ev::PostKeyDown(36, '\r', 0);
    ev::PostKeyUp(36, '\r', 0);
  }
  // The chart selected on its page, then Change Chart Type answered with
  // the line chart: the same chart, of the new kind, in its plot frame.
  static ChartSeen ChangeToLine(const ChartSeen& made) {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart) SelectChart(Window(), t, n);
    ChartMenuCheck();  // as the Chart menu does when it opens
    EXPECT_TRUE(Enabled(FourCC("CHTP")));
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, PickLine, nullptr, &timer);
    EXPECT_EQ(Command(FourCC("CHTP")), ev::kNoErr);
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
    const ElementRec* chart = TheChart();
    if (!chart) {
      ADD_FAILURE() << "the chart went with its change";
      return ChartSeen{};
    }
    const ChartSeen changed = Seen(chart);
    EXPECT_EQ(changed.kind, kLineKind);
    EXPECT_GT(changed.parts, 3);  // three lines and the axes, labels and legend
    EXPECT_EQ(changed.frame.top, made.frame.top);
    EXPECT_EQ(changed.frame.left, made.frame.left);
    EXPECT_EQ(changed.frame.bottom, made.frame.bottom);
    EXPECT_EQ(changed.frame.right, made.frame.right);
    return changed;
  }
  // The page shown printed to the PDF through the headless print queue,
  // the current page only; the text a PDF reader finds in it.
  static std::string PrintedText(const std::string& pdf) {
    prt::DialogReply reply;
    reply.accepted = true;
    reply.settings.outputPath = pdf;
    reply.settings.options = {{kPrintOnlyCurrentKey, true}};
    prt::PushHeadlessReply(reply);
    EXPECT_EQ(Command(FourCC("prnt")), ev::kNoErr);
    return commandoutput::Of("pdftotext -layout '" + pdf + "' - 2>/dev/null");
  }
  static void SaveAs(const std::string& path) {
    ChooseInDialog(path);
    ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr) << (filetest::asked.empty() ? "" : filetest::asked.back());
    files::FinderInfo info{};
    EXPECT_EQ(files::GetInfo(path, &info), kNoErr);
    EXPECT_FALSE(Dirty());
  }
  // Closing leaves none of the notebook's windows behind, hidden or shown.
  void CloseTheNotebook() const {
    ASSERT_EQ(Command(FourCC("clos")), ev::kNoErr);
    EXPECT_EQ(Window(), WindowRef(0));
    EXPECT_EQ(WindowsLeft(), windowsBefore_);
  }
  static void Reopen(const std::string& path) {
    ChooseInDialog(path);
    ASSERT_EQ(Command(FourCC("open")), ev::kNoErr);
    ASSERT_NE(Window(), WindowRef(0));
    EXPECT_TRUE(tb::IsWindowToolbarVisible(Window()));
    EXPECT_EQ(Text(1, 3), "South");
  }
  // Shows the page the chart was made on, as the page pop-up does.
  void ShowTheChartPage() const {
    ASSERT_EQ(DisplaySheet(Window(), chartPage_, -1), 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    EXPECT_EQ(front.kind, kTokenDrawing);
    EXPECT_EQ(front.id, chartPage_);
  }
  static void ExpectSameChart(const ChartSeen& seen, const ChartSeen& made) {
    EXPECT_EQ(seen.kind, made.kind);
    EXPECT_EQ(seen.parts, made.parts);
    EXPECT_EQ(seen.frame.top, made.frame.top);
    EXPECT_EQ(seen.frame.left, made.frame.left);
    EXPECT_EQ(seen.frame.bottom, made.frame.bottom);
    EXPECT_EQ(seen.frame.right, made.frame.right);
  }
  // The titles of the windows the server still has, hidden ones included.
  static std::vector<std::string> WindowsLeft() {
    std::vector<std::string> titles;
    for (WindowRef w = win::GetNextWindow(0); w; w = win::GetNextWindow(w))
      titles.push_back(win::GetWindowTitle(w) + " (kind " + std::to_string(win::GetWindowKind(w)) + ")");
    return titles;
  }

  std::vector<std::string> windowsBefore_;  // the program's own, before any notebook
  int16_t chartPage_ = -1;
};

// The column chart made from the typed data and selected on its page, as
// the Chart menu finds it when it opens, with the chart rebuilds the shell
// asks for counted; the notebook closes unsaved.
struct SelectedChartRoad : NewChartRoad {
  void SetUp() override {
    NewChartRoad::SetUp();
    TypeTheData();
    SelectTheBlock();
    MakeTheColumnChart();
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart) SelectChart(Window(), t, n), id_ = ElementAt(t, n)->seriesId;
    ChartMenuCheck();
    ChartShowServices show = ChartShowServicesNow();
    updateOne_ = show.updateOne;
    show.updateOne = [](WindowRef w, int16_t id, int16_t mode) {
      ++Rebuilds();
      return UpdateOneWas()(w, id, mode);
    };
    SetChartShowServices(&show);
    UpdateOneWas() = updateOne_;
    Rebuilds() = 0;
  }
  void TearDown() override {
    ChartShowServices show = ChartShowServicesNow();
    show.updateOne = updateOne_;
    SetChartShowServices(&show);
    filetest::answers = {2};  // Don't Save
    if (Window()) { EXPECT_EQ(filetest::Command(FourCC("clos")), ev::kNoErr); }
    NewChartRoad::TearDown();
  }
  static int& Rebuilds() {
    static int count = 0;
    return count;
  }
  static int16_t (*&UpdateOneWas())(WindowRef, int16_t, int16_t) {
    static int16_t (*was)(WindowRef, int16_t, int16_t) = nullptr;
    return was;
  }
  // The chart template of the kind among the chooser's basic ones.
  static bool ChooseTemplateOfKind(ChartKind kind) {
    for (int16_t c = 1; c < kMenuClassCount; ++c) {
      TemplateDesc t;
      for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
        if (TemplateOrigin(t) == kOriginBasic && ChartKindOrNone(t.kind()) == kind) {
          CurrentClass = c, CurrentItem = p;
          return true;
        }
    }
    return false;
  }
  static ChartKind& ChangedKind() {
    static ChartKind kind = kNoChartKind;
    return kind;
  }
  // Change Chart Type answered with the chart of the kind.
  static void ChangeTheChartTo(ChartKind kind) {
    ASSERT_TRUE(Enabled(FourCC("CHTP")));
    ChangedKind() = kind;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(
        0, 0,
        [](EventLoopTimerRef, void*) {
          if (!win::GetModalWindow()) return;
          ChooseTemplateOfKind(ChangedKind());
          ev::PostKeyDown(36, '\r', 0);
          ev::PostKeyUp(36, '\r', 0);
        },
        nullptr, &timer);
    ASSERT_EQ(Command(FourCC("CHTP")), ev::kNoErr);
    ev::RemoveEventLoopTimer(timer);
    ev::FlushEventQueue();
    ASSERT_TRUE(TheChart());
    ASSERT_EQ(ChartKindOrNone(TheChart()->category), kind);
  }
  int16_t id_ = 0;
  int16_t (*updateOne_)(WindowRef, int16_t, int16_t) = nullptr;
};

}  // namespace roadtest
