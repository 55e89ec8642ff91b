// The 3-D series kinds' road through the program's own start-up, every step
// a posted key or click: 4 series x 6 categories typed into the data sheet
// and selected with the mouse, Data > New Chart with the kind's name typed
// into the gallery and Return, the chart page drawn and printed to PDF; then
// an axis title typed into the chart's Labels dialog, and the same pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <ostream>
#include <string>

#include "app/axis_menus.h"
#include "app/menu_bars.h"
#include "app/print_commands.h"
#include "chart/dialogs/labels_3d_dialog.h"
#include "chart/engine/chart_selection.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/menus/menu_events.h"
#include "platform/print/print_dialog.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_keys.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/dialog_script.h"
#include "tests/support/pdf_pages.h"
#include "ui/dialogs/text_items.h"

namespace {

using filetest::Command;
using roadtest::NewChartRoad;
namespace ds = dialogscript;

struct Road3d {
  const char* name;  // as the gallery lists it
  ChartKind kind;
  const char* picture;
};
void PrintTo(const Road3d& road, std::ostream* out) { *out << road.name; }

void Key(uint16_t code, char ch, uint32_t modifiers = 0) {
  ev::PostKeyDown(code, ch, modifiers);
  ev::PostKeyUp(code, ch, modifiers);
}
// Posts the keys of the text as a keyboard does: Tab and Return by their
// key codes, everything else as the character it types.
void PostText(const std::string& text) {
  for (char c : text) {
    if (c == '\t') Key(kKeyTab, '\t');
    else if (c == '\n') Key(kKeyReturn, '\r');
    else Key(0, c);
  }
}

// The characters of the second text that the first lacks, sorted: what a
// change put on the page, whatever order a PDF reader finds it in.
std::string Added(std::string before, std::string after) {
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  std::string added;
  std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
  return added;
}
// The title's letters, sorted, the title shown n times (at least once).
std::string TitleTimes(size_t n) {
  std::string letters;
  for (size_t i = 0; i < std::max<size_t>(n, 1); ++i) letters += "Height";
  std::sort(letters.begin(), letters.end());
  return letters;
}

// The kind's name typed into the running gallery, a second after any
// earlier typing so that it starts a new prefix, then Return.
const Road3d* gTyping = nullptr;
void TypeTheKindAndPressReturn(EventLoopTimerRef timer, void*) {
  if (!win::GetModalWindow() || !gTyping) return;
  ev::RemoveEventLoopTimer(timer);
  if (clk::IsFake()) clk::AdvanceFake(2.0);
  PostText(gTyping->name);
  Key(kKeyReturn, '\r');
}

class Series3dRoad : public NewChartRoad, public ::testing::WithParamInterface<Road3d> {
 protected:
  void TearDown() override {
    prt::ClearHeadlessReplies();
    gTyping = nullptr;
    NewChartRoad::TearDown();
  }
  // Series down the columns from the second, categories along the rows
  // from the second, each row begun with a click on its first cell.
  static void TypeTheTable() {
    ClickCell(1, 2);
    PostText("North\tSouth\tEast\tWest\n");
    const char* const kTrees[] = {"Oak", "Elm", "Ash", "Fir", "Yew", "Box"};
    for (int16_t c = 0; c < 6; ++c) {
      std::string row = std::string(kTrees[c]);
      for (int s = 0; s < 4; ++s) row += "\t" + std::to_string(2 + (3 * c + 5 * s) % 7);
      ClickCell(int16_t(c + 2), 1);
      PostText(row + "\n");
      ev::RunUntilIdle();
    }
  }
  // The page's three-dimensional chart, -1 when there is none.
  static int16_t The3dChart() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart3D) return n;
    return -1;
  }
  static void ChooseFromMenu(MenuRef menu, int16_t item) {
    menus::SendMenuCommand((int32_t(menus::GetMenuID(menu)) << 16) | item);
    ev::RunUntilIdle();
  }
  // The chart page printed through the headless print queue, drawn again
  // and compared with the reference; the text a PDF reader finds in it.
  std::string PrintedLike(const std::string& name) const {
    const std::string pdf = home_ + "/" + name + ".pdf";
    prt::DialogReply reply;
    reply.accepted = true;
    reply.settings.outputPath = pdf;
    reply.settings.options = {{kPrintOnlyCurrentKey, true}};
    prt::PushHeadlessReply(reply);
    EXPECT_EQ(Command(FourCC("prnt")), ev::kNoErr);
    std::string text = commandoutput::Of("pdftotext '" + pdf + "' - 2>/dev/null");
    // A slanted title comes out a letter a line.
    text.erase(std::remove_if(text.begin(), text.end(), [](char c) { return std::isspace(uint8_t(c)); }), text.end());
    cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, 612, 792);
    if (!printed) {
      ADD_FAILURE() << "nothing printed to " << pdf;
      return text;
    }
    EXPECT_LT(refimages::CompareWithReference(printed, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 96)
                  .farFraction,
              0.02)
        << name;
    cairo_surface_destroy(printed);
    std::remove(pdf.c_str());
    return text;
  }
};

TEST_P(Series3dRoad, TypedTableBecomesTheKindsChartAndATitleEditKeepsItsPictures) {
  const Road3d& road = GetParam();
  TypeTheTable();
  EXPECT_EQ(Text(1, 5), "West");
  EXPECT_EQ(Text(7, 1), "Box");
  ClickCell(1, 1);
  ClickCell(7, 5, ev::kShiftKey);
  ASSERT_EQ(Sheet()->selBottom, 7);
  ASSERT_EQ(Sheet()->selRight, 5);

  gTyping = &road;
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0, 0.05, TypeTheKindAndPressReturn, nullptr, &timer);
  MenuRef menu = 0;
  MenuItemIndex item = 0;
  ASSERT_TRUE(menus::GetIndMenuItemWithCommandID(0, FourCC("CHTN"), 1, &menu, &item));
  const int16_t pages = NoteBookPtr(GetCurrentNoteBook())->drawingCount;
  ChooseFromMenu(menu, item);
  if (ev::IsValidTimer(timer)) ev::RemoveEventLoopTimer(timer);
  ev::FlushEventQueue();
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->drawingCount, pages + 1);
  int16_t at = The3dChart();
  ASSERT_GE(at, 0) << "no chart made";
  const ElementRec* chart = ElementAt(WindowElementTable(Window()), at);
  const roadtest::ChartSeen made = Seen(chart);
  EXPECT_EQ(made.kind, road.kind);
  EXPECT_GT(made.parts, 6);
  ExpectWindowLike(road.picture);
  const std::string before = PrintedLike(std::string(road.picture) + "_printed");

  // The first axis's title typed into its Labels dialog, and OK.
  SelectChart(Window(), WindowElementTable(Window()), at);
  ChartMenuCheck();
  ASSERT_EQ(BuildAxisOptionsMenus(gAxisSubMenu, gGridSubMenu, gLabelsSubMenu), 1);
  std::string shown;
  ds::Answer({[](DialogItemListH items) {
                SelectTextItem(items, kL3Title, true);
                PostText("Height");
              },
              [&shown](DialogItemListH items) {
                shown.assign(reinterpret_cast<const char*>(ItemOf(items, kL3Title)->text + 1),
                             ItemOf(items, kL3Title)->text[0]);
                ds::PressReturn()(items);
              }},
             [] {
               // The submenu's first item released, as the menu bar hands it on.
               HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, 0, uint32_t(gLabelsSubMenu), 1, 0});
             });
  EXPECT_EQ(shown, "Height");
  at = The3dChart();
  ASSERT_GE(at, 0);
  const roadtest::ChartSeen edited = Seen(ElementAt(WindowElementTable(Window()), at));
  EXPECT_EQ(edited.kind, made.kind);
  EXPECT_GT(edited.parts, made.parts);  // the title's own pieces
  EXPECT_EQ(edited.frame.left, made.frame.left);
  EXPECT_EQ(edited.frame.right, made.frame.right);
  ExpectWindowLike(road.picture);
  // The title is on the printed page; the rest of it is as before.
  const std::string after = PrintedLike(std::string(road.picture) + "_printed");
  EXPECT_EQ(Added(before, after), TitleTimes(Added(before, after).size() / 6)) << after;

  filetest::answers = {2};  // Don't Save
  CloseTheNotebook();
}

INSTANTIATE_TEST_SUITE_P(Kinds, Series3dRoad,
                         ::testing::Values(Road3d{"3-D Line", k3DLineKind, "road_3d_line"},
                                           Road3d{"3-D Ribbon", k3DRibbonKind, "road_3d_ribbon"},
                                           Road3d{"3-D Wire Frame", k3DWireFrameKind, "road_3d_wire_frame"},
                                           Road3d{"3-D Scatter", k3DScatterKind, "road_3d_scatter"},
                                           Road3d{"3-D Scatter Line", k3DScatterLineKind, "road_3d_scatter_line"}),
                         [](const ::testing::TestParamInfo<Road3d>& info) {
                           return std::string(info.param.picture + 8);
                         });

}  // namespace
