// The organization chart's road through the shell: a page whose outline
// family is an organization, its chart made from the family, the page drawn,
// saved, closed and opened again with the same boxes on its page. The whole
// road also runs once with the arrow tool's presses: a box dragged, another
// pulled by its handle, the direction turned in Chart > Options, saved,
// reopened, drawn and printed.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/chart_menu.h"
#include "app/print_commands.h"
#include "chart/dialogs/org_options_dialog.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_clicks.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/kinds/table-org/org_tree.h"
#include "sheet/sheet_popups.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "outline/bullet_pages.h"
#include "outline/outline_data.h"
#include "chart/objects/chart_updating.h"
#include "chart/engine/chart_list.h"
#include "outline/outline_delete.h"
#include "outline/outline_org.h"
#include "outline/outline_pages.h"
#include "outline/outline_texts.h"
#include "drawing/elements/rect_class.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/file_kinds.h"
#include "platform/drag/drag.h"
#include "platform/memory/procs.h"
#include "drawing/window/draw_update.h"
#include "drawkit/table_edit.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "text/elements/text_class.h"
#include "text/text_element.h"
#include "tests/app/chart_road_fixture.h"
#include "tests/app/org_family.h"
#include "platform/print/print_dialog.h"
#include "tests/support/dialog_script.h"
#include "tests/support/pdf_pages.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/window_services.h"
#include "text/styled_text.h"

namespace {

using roadtest::ChartSeen;
using roadtest::NewChartRoad;

class OrgChartRoad : public NewChartRoad {
 protected:
  int32_t keptMinDist = orgMinDist;
  void TearDown() override {
    // The builds leave the last spacing and root item behind.
    orgMinDist = keptMinDist;
    Org() = OrgStorage{};
    ForgetOrgClickState(Window());
    ExceptionFlag = 0;
    prt::ClearHeadlessReplies();
    NewChartRoad::TearDown();
  }
  // The page printed holds every box's text, and its first page looks like
  // the reference of the name given.
  void ExpectPrintedLike(const std::string& name) {
    const std::string pdf = home_ + "/" + name + ".pdf";
    const std::string text = PrintedText(pdf);
    for (const char* shown : {"President", "Sales", "Research", "Labs", "Finance"})
      EXPECT_NE(text.find(shown), std::string::npos) << shown;
    cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, 612, 792);
    ASSERT_NE(printed, nullptr);
    EXPECT_LT(refimages::CompareWithReference(printed, std::string(QP_TEST_DATA) + "/" + name + ".png",
                                              std::string(QP_BUILD_DIR) + "/" + name + ".png", 96)
                  .farFraction,
              0.02);
    cairo_surface_destroy(printed);
    std::remove(pdf.c_str());
  }
  // Puts the organization family after the page's title item: its root at
  // level 1, the boxes below it.
  static void WriteTheFamily(int16_t pageID) { orgfamily::WriteFamily(pageID); }
  // A new page, as the sheet pop-up's Drawing makes it (its title joins the
  // outline, which becomes the current one).
  void MakeThePage() {
    TypeTheData();
    ASSERT_EQ(ChooseNewSheet(3), 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    ASSERT_EQ(front.kind, kTokenDrawing);
    chartPage_ = front.id;
    ASSERT_GE(GetAnOutliner(Window(), GetCurrentNoteBook()), 0);
  }
  // The same with the family under its title.
  void MakeTheFamilyPage() {
    ASSERT_NO_FATAL_FAILURE(MakeThePage());
    WriteTheFamily(chartPage_);
  }
  // The family's organization chart on its page, selected, the menus as
  // they are for it.
  void MakeTheSelectedChart() {
    ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
    const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
    ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
    SelectTheChart(TheChart());
    ChartMenuCheck();
  }
  static const ElementRec* LastChart() {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    const ElementRec* last = nullptr;
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart) last = ElementAt(t, n);
    return last;
  }
  // The box of a node in the chart's part table, and the selected pieces.
  static const ElementRec* BoxOf(const ElementRec* chart, int16_t category) {
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(chart->data, e)->next)
      if (ElementAt(chart->data, e)->partId == -kOrgBoxItem && ElementAt(chart->data, e)->category == category)
        return ElementAt(chart->data, e);
    return nullptr;
  }
  static std::vector<const ElementRec*> PiecesOf(const ElementRec* chart, int16_t part, int16_t series) {
    std::vector<const ElementRec*> out;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(chart->data, e)->next)
      if (ElementAt(chart->data, e)->partId == part && ElementAt(chart->data, e)->seriesId == series)
        out.push_back(ElementAt(chart->data, e));
    return out;
  }
  static std::vector<std::pair<int16_t, int16_t>> Selected(const ElementRec* chart) {
    std::vector<std::pair<int16_t, int16_t>> out;  // (part, category)
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(chart->data, e)->next)
      if (ElementAt(chart->data, e)->flags & kElemSelected)
        out.push_back({ElementAt(chart->data, e)->partId, ElementAt(chart->data, e)->category});
    std::sort(out.begin(), out.end());
    return out;
  }
  static void ClickOn(const ElementRec* box) {
    const int32_t v = (box->bounds.top + box->bounds.bottom) / 2, h = (box->bounds.left + box->bounds.right) / 2;
    WindowClickParams click{};
    click.clickCount = 1;
    ClickChart(Window(), WindowElementTable(Window()), v, h, &click);
  }
  // The chart made the window's selected one, as a click on it makes it.
  static void SelectTheChart(const ElementRec* chart) {
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n) == chart) SelectChart(Window(), t, n);
  }
  // A press of the arrow tool at one large point, the mouse moved to another
  // while down and let go there, as the drawing window takes a click.
  static void PressAndDrag(LargePoint from, LargePoint to) {
    Point a, b;
    LargeToLocal(Window(), from, &a);
    LargeToLocal(Window(), to, &b);
    const Point ga = win::LocalToGlobal(Window(), a), gb = win::LocalToGlobal(Window(), b);
    ev::FlushEvents(ev::kEveryEvent);
    ev::SetMouseState(ga, true);
    if (ga.v != gb.v || ga.h != gb.h) ev::PostMouseMoved(gb, 0);
    ev::PostMouseUp(gb, 0);
    WindowClickParams click{};
    click.where = a;
    click.clickCount = 1;
    ClickProc(Window(), &click);
    ev::FlushEvents(ev::kEveryEvent);
    ev::SetMouseState(gb, false);
  }
  static LargePoint Centre(const ElementRec* box) {
    return LargePoint{(box->bounds.top + box->bounds.bottom) / 2, (box->bounds.left + box->bounds.right) / 2};
  }
  static OrgOptions StoredOptions(const ElementRec* chart) {
    OrgOptions o{};
    SetFormatGlobals(chart->seriesId);
    GetFormat(kOrgOptionsItem, 0, 0, &o, sizeof o);
    return o;
  }
  static int16_t Boxes(const ElementRec* chart) {
    int16_t n = 0;
    const ElementTableHeader* h = TableHeader(chart->data);
    for (int16_t e = h ? h->first : -1; e >= 0; e = ElementAt(chart->data, e)->next)
      if (ElementAt(chart->data, e)->partId == -kOrgBoxItem) n++;
    return n;
  }
};

TEST_F(OrgChartRoad, AnOutlineFamilyBecomesAChartThatIsSavedAndReopened) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
  const ElementRec* chart = TheChart();
  ASSERT_NE(chart, nullptr);
  const ChartSeen made = Seen(chart);
  EXPECT_EQ(made.kind, kOrgKind);
  EXPECT_EQ(Boxes(chart), 5);
  // The plot frame keeps its corner and takes the tree's size.
  EXPECT_EQ(made.frame.top, bounds.top);
  EXPECT_EQ(made.frame.left, bounds.left);
  ExpectWindowLike("road_org_chart");
  // A click on Sales selects the boxes and texts of its level; a second, on
  // Research, selects Research alone as a per-box exception.
  ClickOn(BoxOf(chart, 2));
  const std::vector<std::pair<int16_t, int16_t>> level = {
      {-kOrgBoxItem, 2}, {-kOrgBoxItem, 3}, {-kOrgBoxItem, 5}, {-kOrgTextItem, 2}, {-kOrgTextItem, 3}, {-kOrgTextItem, 5}};
  EXPECT_EQ(Selected(TheChart()), level);
  EXPECT_EQ(ExceptionFlag, 0);
  ClickOn(BoxOf(TheChart(), 3));
  const std::vector<std::pair<int16_t, int16_t>> research = {{-kOrgBoxItem, 3}, {-kOrgTextItem, 3}};
  EXPECT_EQ(Selected(TheChart()), research);
  EXPECT_EQ(ExceptionFlag, 1);
  ExpectWindowLike("road_org_selected");
  // A click on one of the level's lines selects every line of the level.
  std::vector<std::pair<int16_t, int16_t>> lines;
  const ElementRec* line = nullptr;
  for (const ElementRec* e : PiecesOf(TheChart(), -kOrgLineItem, 2)) lines.push_back({e->partId, e->category}), line = e;
  ASSERT_NE(line, nullptr);
  std::sort(lines.begin(), lines.end());
  ClickOn(line);
  EXPECT_EQ(Selected(TheChart()), lines);
  // The root box: a first click selects it with its text, a second moves the
  // chart and leaves the level selected.
  ClickOn(BoxOf(TheChart(), 1));
  ClickOn(BoxOf(TheChart(), 1));
  const std::vector<std::pair<int16_t, int16_t>> root = {{-kOrgBoxItem, 1}, {-kOrgTextItem, 1}};
  EXPECT_EQ(Selected(TheChart()), root);
  EXPECT_EQ(OrgClickStateFor(Window(), TheChart()->data).stage, 1);
  chart = TheChart();
  // Printed, the page's PDF holds the boxes' texts and looks like the page.
  ExpectPrintedLike("road_org_printed");

  const std::string path = home_ + "/Org.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  ShowTheChartPage();
  chart = TheChart();
  ASSERT_NE(chart, nullptr);
  ExpectSameChart(Seen(chart), made);
  EXPECT_EQ(Boxes(chart), 5);
  ExpectWindowLike("road_org_reopened");
  CloseTheNotebook();
}

// The same road with the arrow tool's presses: Research selected alone and
// dragged 40 points right and 30 down (Labs comes along), Finance pulled by
// its lower right handle, Chart > Options with the tree turned upward, saved
// and reopened, the page drawn and printed.
TEST_F(OrgChartRoad, DraggedResizedAndTurnedTheChartIsSavedReopenedDrawnAndPrinted) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
  ASSERT_NE(TheChart(), nullptr);
  // Presses on Research without moving: the chart, its level, Research alone.
  const std::vector<std::pair<int16_t, int16_t>> research = {{-kOrgBoxItem, 3}, {-kOrgTextItem, 3}};
  for (int i = 0; i < 3 && Selected(TheChart()) != research; i++)
    PressAndDrag(Centre(BoxOf(TheChart(), 3)), Centre(BoxOf(TheChart(), 3)));
  ASSERT_EQ(Selected(TheChart()), research);

  // Dragged: Research and Labs under it move by the drag, Sales stays.
  const LargeRect researchWas = BoxOf(TheChart(), 3)->bounds, labsWas = BoxOf(TheChart(), 4)->bounds,
                  salesWas = BoxOf(TheChart(), 2)->bounds;
  const LargePoint from = Centre(BoxOf(TheChart(), 3));
  PressAndDrag(from, LargePoint{from.v + 30 * 256, from.h + 40 * 256});
  const LargeRect researchNow = BoxOf(TheChart(), 3)->bounds, labsNow = BoxOf(TheChart(), 4)->bounds;
  EXPECT_NEAR(researchNow.left - researchWas.left, 40 * 256, 256);
  EXPECT_NEAR(researchNow.top - researchWas.top, 30 * 256, 256);
  EXPECT_NEAR(labsNow.left - labsWas.left, 40 * 256, 256);
  EXPECT_NEAR(labsNow.top - labsWas.top, 30 * 256, 256);
  EXPECT_EQ(BoxOf(TheChart(), 2)->bounds.left, salesWas.left);
  EXPECT_EQ(Selected(TheChart()), research) << "Research stays selected";

  // Resized from its lower right handle: Research grows 30 by 15 points.
  const int32_t width = researchNow.right - researchNow.left, height = researchNow.bottom - researchNow.top;
  PressAndDrag(LargePoint{researchNow.bottom, researchNow.right},
               LargePoint{researchNow.bottom + 15 * 256, researchNow.right + 30 * 256});
  const LargeRect grown = BoxOf(TheChart(), 3)->bounds;
  EXPECT_NEAR(grown.right - grown.left, width + 30 * 256, 2 * 256);
  EXPECT_NEAR(grown.bottom - grown.top, height + 15 * 256, 2 * 256);
  ExpectWindowLike("road_org_dragged");

  // Chart > Options: the direction pop-up's second choice, the upward tree,
  // taken as a pop-up choice marks the dialog; OK.
  ChartMenuCheck();
  ASSERT_TRUE(Enabled(FourCC("COPT")));
  dialogscript::Answer({[](DialogItemListH items) {
                          SetItemValue(items, kOODirection, 2);
                          (*items)->changed = 1;
                        },
                        dialogscript::PressReturn()},
                       [] { filetest::Command(FourCC("COPT")); });
  ASSERT_NE(TheChart(), nullptr);
  EXPECT_EQ(StoredOptions(TheChart()).direction, 2);
  const LargeRect rootUp = BoxOf(TheChart(), 1)->bounds, salesUp = BoxOf(TheChart(), 2)->bounds;
  EXPECT_GT(rootUp.top, salesUp.bottom) << "the root stands below its level";
  const ChartSeen turned = Seen(TheChart());
  const LargeRect researchTurned = BoxOf(TheChart(), 3)->bounds;
  ExpectWindowLike("road_org_turned");

  const std::string path = home_ + "/Turned.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  ShowTheChartPage();
  ASSERT_NE(TheChart(), nullptr);
  ExpectSameChart(Seen(TheChart()), turned);
  EXPECT_EQ(Boxes(TheChart()), 5);
  EXPECT_EQ(StoredOptions(TheChart()).direction, 2);
  const LargeRect researchBack = BoxOf(TheChart(), 3)->bounds;
  EXPECT_EQ(researchBack.right - researchBack.left, researchTurned.right - researchTurned.left);
  EXPECT_EQ(researchBack.bottom - researchBack.top, researchTurned.bottom - researchTurned.top);
  ExpectWindowLike("road_org_turned_reopened");

  // Printed, the reopened page holds the boxes' texts and looks like the page.
  ExpectPrintedLike("road_org_turned_printed");
  CloseTheNotebook();
}

// Chart > Append Data on the organization chart shows its outline, a view
// that draws no rows: Print prints its one page of items, empty, beside Page
// Setup; back on the page, Print is on still.
TEST_F(OrgChartRoad, PrintInTheOutlineThatAppendDataShowsGivesItsPages) {
  ASSERT_NO_FATAL_FAILURE(MakeTheSelectedChart());
  ASSERT_TRUE(Enabled(FourCC("prnt")));
  ASSERT_TRUE(Enabled(FourCC("RVSD")));
  ASSERT_EQ(filetest::Command(FourCC("RVSD")), ev::kNoErr);
  ASSERT_TRUE(IsOutlinerWindow(Window()));

  EXPECT_TRUE(Enabled(FourCC("prnt")));
  EXPECT_TRUE(Enabled(FourCC("page")));
  const std::string pdf = home_ + "/outline.pdf";
  prt::DialogReply reply;
  reply.accepted = true;
  reply.settings.outputPath = pdf;
  prt::PushHeadlessReply(reply);
  EXPECT_EQ(filetest::Command(FourCC("prnt")), ev::kNoErr);
  EXPECT_EQ(pdfpages::PageCount(pdf), 1u) << "the family fits one page";
  std::remove(pdf.c_str());

  ShowTheChartPage();
  ASSERT_TRUE(IsDrawingWindow(Window()));
  EXPECT_TRUE(Enabled(FourCC("prnt")));
  SaveAs(home_ + "/Outline.qp7");
  CloseTheNotebook();
}

// A text file of three titles with tabbed bullets dropped on the outline
// that Append Data shows becomes items there, the bullets under their
// titles, and three new slides: back on the page, each title has a page.
TEST_F(OrgChartRoad, ATextFileDroppedOnTheOutlineViewGivesThreeNewSlides) {
  ASSERT_NO_FATAL_FAILURE(MakeTheSelectedChart());
  ASSERT_EQ(filetest::Command(FourCC("RVSD")), ev::kNoErr);
  ASSERT_TRUE(IsOutlinerWindow(Window()));
  auto titles = [] {
    std::vector<std::string> out;
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) {
      const OutlineItemRec* item = OutlineItemAt(gOut, i);
      if (item->level != 0) continue;
      const char* text = nullptr;
      int16_t length = 0;
      JustGetText(gOut, int16_t(item->itemID), &text, &length);
      out.push_back(std::string(text ? text : "", size_t(length)) + (item->pageID ? "" : " (no page)"));
    }
    return out;
  };
  const std::vector<std::string> before = titles();
  const int16_t items = OutlineItemCount(gOut);

  const std::string path = home_ + "/plans.txt";
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fputs("Plans\n\tOne\n\tTwo\nCosts\n\tRent\nStaff\n", f);
    std::fclose(f);
  }
  drag::DragRef files = drag::NewDrag();
  const std::string flavor = MakeFileFlavor(FileFlavor{0, 0, 0, path});
  drag::AddDragItemFlavor(files, 1, kFlavorFile, flavor.data(), int32_t(flavor.size()), 0);
  const Rect content = WindowStatePtr(Window())->contentRect;
  drag::PostDragPath({{win::LocalToGlobal(Window(), Point{int16_t(content.top + 40), int16_t(content.left + 80)})}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(files), 0) << "the outline takes a text file";
  drag::DisposeDrag(files);
  ReceiveDrop();   // as the program does once it is in front

  std::vector<std::string> after = before;
  for (const char* title : {"Plans", "Costs", "Staff"}) after.push_back(title);
  EXPECT_EQ(OutlineItemCount(gOut), items + 6) << "three titles and their three bullets";
  std::remove(path.c_str());
  ShowTheChartPage();
  EXPECT_EQ(titles(), after);
  SaveAs(home_ + "/Imported.qp7");
  CloseTheNotebook();
}

// With Research selected alone in one chart, a click on Research in a second
// chart of the same family starts there again: its whole level is selected.
TEST_F(OrgChartRoad, ASelectionInOneChartIsNotCarriedToAnother) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect first{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  const LargeRect second{72 * 256, 420 * 256, 300 * 256, 750 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &first, 1), 1) << LastChartError;
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &second, 1), 1) << LastChartError;
  ASSERT_NE(TheChart(), LastChart());
  // Each chart is selected before its boxes are clicked.
  SelectTheChart(TheChart());
  ClickOn(BoxOf(TheChart(), 3));
  ClickOn(BoxOf(TheChart(), 3));
  ASSERT_EQ(ExceptionFlag, 1);
  SelectTheChart(LastChart());
  ClickOn(BoxOf(LastChart(), 3));
  const std::vector<std::pair<int16_t, int16_t>> level = {
      {-kOrgBoxItem, 2}, {-kOrgBoxItem, 3}, {-kOrgBoxItem, 5}, {-kOrgTextItem, 2}, {-kOrgTextItem, 3}, {-kOrgTextItem, 5}};
  EXPECT_EQ(Selected(LastChart()), level);
  EXPECT_EQ(ExceptionFlag, 0);
  SaveAs(home_ + "/Two.qp7");
  CloseTheNotebook();
}

// Gives the chart (its format list made current) count bullet items at the
// levels 1, 2, 2.
void GiveBullets(int16_t chart, int16_t count) {
  SetFormatGlobals(chart);
  uint8_t options[50] = {};
  std::memcpy(options + 48, &count, 2);
  ASSERT_LE(SetFormat(kBulletOptionsItem, 0, 0, options, sizeof options), 0);
  const int16_t levels[3] = {1, 2, 2};
  Handle h = mem::HandleFromBytes(levels, sizeof levels);
  ASSERT_LE(SetFormatHandle(h, kBulletLevelsItem, 0, 0, 0), 0);
  DeleteHandle(h);
}

// An organization chart carrying bullet items, appended while the data
// sheet is in front, gives a new text sheet one empty item per bullet
// at its level; appended again onto that sheet, the items follow the first
// ones. Its item map goes and a chart without bullets adds nothing.
TEST_F(OrgChartRoad, AppendedBulletItemsBecomeTextSheetItems) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
  const int16_t chart = TheChart()->seriesId;
  auto giveBullets = [&](int16_t count) {
    ASSERT_NO_FATAL_FAILURE(GiveBullets(chart, count));
    const uint8_t entry[6] = {0, 1, 0, 1, 0, 0};
    ASSERT_LE(SetFormat(kBulletItemMapItem, 0, 0, entry, sizeof entry), 0);
  };
  // What the accepted append of a rebuilt library chart runs, as the
  // program's start-up installed it.
  auto append = [&] {
    ASSERT_NE(ChartUpdateServicesNow().buildBulletTextPage, nullptr);
    ASSERT_EQ(ChartUpdateServicesNow().buildBulletTextPage(chart), 0);
  };
  auto textSheetLevels = [&](const SheetRec* sheet) {
    std::vector<int> levels;
    if (!sheet || !(sheet->flags & kSheetText)) return levels;
    Handle texts, outline;
    if (!SheetIDToOutlineData(GetCurrentNoteBook(), sheet->id, &texts, &outline)) return levels;
    int32_t top = 0;
    for (int16_t i = 0; i < OutlineItemCount(outline); ++i) {
      EXPECT_EQ(int32_t(OutlineItemAt(outline, i)->top), top) << i;  // a packed field
      top += OutlineItemAt(outline, i)->height;
      levels.push_back(OutlineItemAt(outline, i)->level);
    }
    EXPECT_EQ(OutlineHeader(outline)->totalHeight, top);
    return levels;
  };
  const int16_t sheetsBefore = NoteBookPtr(GetCurrentNoteBook())->sheetCount;
  const int16_t dataSheet = CurrentSheet(GetCurrentNoteBook())->id;

  ASSERT_NO_FATAL_FAILURE(giveBullets(3));
  ASSERT_NO_FATAL_FAILURE(append());
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->sheetCount, sheetsBefore + 1);
  EXPECT_EQ(textSheetLevels(CurrentSheet(GetCurrentNoteBook())), (std::vector<int>{0, 1, 1}));
  SetFormatGlobals(chart);
  EXPECT_EQ(GetItemSize(theFormatList, 0, kBulletItemMapItem), 0) << "the item map is dropped";

  ASSERT_NO_FATAL_FAILURE(giveBullets(3));
  ASSERT_NO_FATAL_FAILURE(append());
  EXPECT_EQ(NoteBookPtr(GetCurrentNoteBook())->sheetCount, sheetsBefore + 1) << "the text sheet takes them";
  EXPECT_EQ(textSheetLevels(CurrentSheet(GetCurrentNoteBook())), (std::vector<int>{0, 1, 1, 0, 1, 1}));

  ASSERT_NO_FATAL_FAILURE(giveBullets(0));
  EXPECT_EQ(BuildBulletTextPage(chart), 1);
  EXPECT_EQ(textSheetLevels(CurrentSheet(GetCurrentNoteBook())).size(), 6u);

  // Saved and opened again, the text sheet is there with its items. The
  // data sheet is shown again first: the window cannot show a text sheet.
  const int16_t textSheet = CurrentSheet(GetCurrentNoteBook())->id;
  ASSERT_EQ(DisplaySheet(Window(), dataSheet, 1), 1);
  const std::string path = home_ + "/Bullets.qp7";
  SaveAs(path);
  CloseTheNotebook();
  Reopen(path);
  Handle notebook = GetCurrentNoteBook();
  ASSERT_NE(notebook, nullptr);
  EXPECT_EQ(NoteBookPtr(notebook)->sheetCount, sheetsBefore + 1);
  const SheetRec* reopened = SheetToPtr(notebook, textSheet);
  ASSERT_NE(reopened, nullptr) << "the text sheet is saved";
  EXPECT_EQ(textSheetLevels(reopened), (std::vector<int>{0, 1, 1, 0, 1, 1}));
  CloseTheNotebook();
  std::remove(path.c_str());
}

// The chart's item map ties its text elements to the text sheet's items:
// a changed text element gives its item its text, a level shift moves the
// item's branch, and the lookups find entries, items and elements.
TEST_F(OrgChartRoad, TheItemMapTiesTextElementsToTheTextSheetsItems) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
  const int16_t chart = TheChart()->seriesId;
  ASSERT_NO_FATAL_FAILURE(GiveBullets(chart, 3));
  const int16_t dataSheet = CurrentSheet(GetCurrentNoteBook())->id;
  ASSERT_EQ(BuildBulletTextPage(chart), 0);
  const SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  ASSERT_TRUE(sheet && (sheet->flags & kSheetText));
  const int16_t sheetId = sheet->id;
  Handle texts, outline;
  ASSERT_TRUE(SheetIDToOutlineData(GetCurrentNoteBook(), sheetId, &texts, &outline));
  const int16_t second = int16_t(OutlineItemAt(outline, 1)->itemID);

  // A table of a rectangle, a text element for bullet item 2 and another
  // rectangle at the text's top; the map names the text at position 1.
  Handle table = nullptr;
  ASSERT_TRUE(MakeNewElemTable(&table));
  const int16_t first = MakeNewElement(Window(), &table, kKindRect, 0);
  const int16_t text = MakeNewElement(Window(), &table, kKindText, 0);
  const int16_t below = MakeNewElement(Window(), &table, kKindRect, 0);
  ElementAt(table, text)->bounds = ElementAt(table, below)->bounds = LargeRect{256, 256, 4096, 20480};
  ElementAt(table, first)->bounds = LargeRect{0, 0, 256, 256};
  ASSERT_TRUE(InitATXClassObject(Window(), table, text, "Sales"));
  ElementAt(table, text)->flags |= 0x4000000;
  const BulletItemEntry entry{2, uint16_t(second), 1};
  ASSERT_LE(SetFormat(kBulletItemMapItem, 0, 0, &entry, sizeof entry), 0);

  Handle map = GetFormatHandle(kBulletItemMapItem, 0, 0, 0, 0);
  EXPECT_EQ(GetIDNum(map, 1), second);
  EXPECT_EQ(GetItemNum(map, 1), 2);
  EXPECT_EQ(GetIDNum(map, 0), -1);
  DeleteHandle(map);
  int16_t index = -1;
  EXPECT_TRUE(GetItemPtr(sheetId, second, &index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(GetItemPtr(sheetId, 999));
  EXPECT_EQ(GetNextElementOfType(table, text, 1, kKindRect), below) << "the rectangle at its top";
  EXPECT_EQ(GetNextElementOfType(table, text, -1, kKindRect), -1) << "the first stands elsewhere";
  EXPECT_EQ(GetNextElementOfType(table, first, 1, kKindText), text);
  EXPECT_EQ(GetNextElementOfType(table, below, 1, kKindText), -1);

  EXPECT_EQ(CopyElemTxToSheetTx(Window(), sheetId, table), 1);
  EXPECT_FALSE(ElementAt(table, text)->flags & 0x4000000) << "the mark is cleared";
  const char* chars = nullptr;
  int16_t length = 0;
  ASSERT_TRUE(JustGetText(outline, second, &chars, &length));
  EXPECT_EQ(std::string(chars, size_t(length)), "Sales");
  EXPECT_EQ(CopyElemTxToSheetTx(Window(), sheetId, table), 0) << "nothing changed since";

  bool changed = false;
  EXPECT_EQ(ShiftTXLevel(-1, 1, &changed), 1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(OutlineItemAt(outline, 1)->level, 0);
  EXPECT_EQ(ShiftTXLevel(-1, 0, &changed), 0) << "no entry for the first rectangle";
  EXPECT_FALSE(changed);

  // A new bullet after the item takes the next bullet's level (2, so 1);
  // none deletes the item's branch.
  const int16_t items = OutlineItemCount(outline);
  EXPECT_EQ(MakeNewBulletItem(Window(), 1, 1, &changed), 1);
  EXPECT_TRUE(changed);
  ASSERT_EQ(OutlineItemCount(outline), items + 1);
  EXPECT_EQ(OutlineItemAt(outline, 2)->level, 1);
  EXPECT_EQ(MakeNewBulletItem(Window(), 0, 1, &changed), 1);
  EXPECT_FALSE(GetItemPtr(sheetId, second)) << "its branch went";
  EXPECT_EQ(MakeNewBulletItem(Window(), 1, 0, &changed), 0) << "no item for the rectangle";
  DisposeElemTable(table);

  // Editing leaves a text element: the rectangle at its top loses its mark;
  // with no text element after it, editing goes nowhere. (Where one
  // follows, it opens in the text editor, which a test cannot answer.)
  Handle page = WindowElementTable(Window());
  const int16_t one = MakeNewElement(Window(), &page, kKindText, procs::RefOf(TXClass));
  const int16_t box = MakeNewElement(Window(), &page, kKindRect, procs::RefOf(RectClass));
  ElementAt(page, one)->bounds = ElementAt(page, one)->defining = LargeRect{500 * 256, 72 * 256, 520 * 256, 300 * 256};
  ElementAt(page, box)->bounds = ElementAt(page, box)->defining = ElementAt(page, one)->bounds;
  ElementAt(page, box)->flags |= kElemSelected;
  ASSERT_TRUE(InitATXClassObject(Window(), page, one, "One"));
  EXPECT_EQ(ChangeTXSelection(Window(), one, 1), -1);
  EXPECT_FALSE(ElementAt(page, box)->flags & kElemSelected);
  EXPECT_EQ(ChangeTXSelection(Window(), box, 1), -1) << "a rectangle is no text";
  // The window cannot show a text sheet: the data sheet comes back first.
  ASSERT_EQ(DisplaySheet(Window(), dataSheet, 1), 1);
  const std::string path = home_ + "/ItemMap.qp7";
  SaveAs(path);
  CloseTheNotebook();
  std::remove(path.c_str());
}

// Organization charts made from the outline's side.
class OrgOutlineRoad : public OrgChartRoad {
 protected:
  void TearDown() override {
    ProtoChartToUse = -1;
    DoubleClickChartProto = 0;
    if (GetCurrentNoteBook()) {
      SaveAs(home_ + "/Outline.qp7");
      CloseTheNotebook();
    }
    OrgChartRoad::TearDown();
  }
  // An organization placeholder on the page, as a layout's organization
  // master leaves it.
  static int16_t AddPlaceholder(const LargeRect& bounds) {
    Handle layout = nullptr;
    EXPECT_TRUE(MakeNewElemTable(&layout));
    const int16_t m = MakeNewElement(Window(), &layout, 104, procs::RefOf(MasterClass));
    ElementRec* master = ElementAt(layout, m);
    master->bounds = master->defining = bounds;
    master->flags |= kElemText;
    master->flags &= ~kElemSelected;
    EXPECT_TRUE(InitATXClassObject(Window(), layout, m, "Master"));
    Handle table = WindowElementTable(Window());
    const int16_t n = CopyMasterToPage(Window(), layout, m, &table);
    DeleteATable(Window(), layout);
    EXPECT_EQ(ElementAt(table, n)->kind, 124);
    return n;
  }
  int16_t TitleIndex() const { return orgfamily::TitleIndex(chartPage_); }
  static std::string TextOf(int16_t index) { return orgfamily::TextOf(index); }
  using ItemSeen = orgfamily::ItemSeen;
  static std::vector<ItemSeen> Items(int16_t from, int16_t count) { return orgfamily::Items(from, count); }
  // The chart's range record: page, flags and ordinal.
  static std::vector<int16_t> RangeOf(const ElementRec* chart) { return orgfamily::RangeOf(chart->seriesId); }
  static std::vector<const ElementRec*> OrgCharts() {
    std::vector<const ElementRec*> out;
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindChart && ChartKindOrNone(ElementAt(t, n)->category) == kOrgKind) out.push_back(ElementAt(t, n));
    return out;
  }
};

// A double click on a layout's organization placeholder, on a page whose
// outline has no organization yet, makes an organization chart in its place
// with three default boxes under the page's title.
TEST_F(OrgOutlineRoad, ADoubleClickedPlaceholderBecomesAChartOfThreeDefaultBoxes) {
  ASSERT_NO_FATAL_FAILURE(MakeThePage());
  const LargeRect bounds{100 * 256, 80 * 256, 300 * 256, 400 * 256};
  const int16_t p = AddPlaceholder(bounds);
  Point where;
  LargeToLocal(Window(), LargePoint{(bounds.top + bounds.bottom) / 2, (bounds.left + bounds.right) / 2}, &where);
  for (int16_t count = 1; count <= 2; count++) {
    WindowClickParams click{};
    click.where = where;
    click.clickCount = count;
    ClickProc(Window(), &click);
  }
  std::vector<const ElementRec*> charts = OrgCharts();
  ASSERT_EQ(charts.size(), 1u) << LastChartError;
  EXPECT_EQ(ElementAt(WindowElementTable(Window()), p), charts[0]) << "the chart takes the placeholder's element";
  EXPECT_EQ(charts[0]->bounds.top, bounds.top);
  EXPECT_EQ(charts[0]->bounds.left, bounds.left);
  EXPECT_EQ(Boxes(charts[0]), 3);
  const int16_t title = TitleIndex();
  ASSERT_GE(title, 0);
  const std::vector<ItemSeen> family = {{1, 4, 0x500, "Box 1"}, {2, 1, 0x440, "Box 2"}, {2, 1, 0x440, "Box 3"}};
  EXPECT_EQ(Items(int16_t(title + 1), 3), family);
  EXPECT_EQ(RangeOf(charts[0]), (std::vector<int16_t>{chartPage_, int16_t(0x8000), 1}));
  EXPECT_EQ(DoubleClickChartProto, 0);
  ExpectWindowLike("road_org_from_placeholder");
}

// Converting the second placeholder of a page replaces the page's second
// organization family by the default one; the first stays as it was.
TEST_F(OrgOutlineRoad, TheSecondPlaceholderReplacesTheSecondFamily) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  WriteTheFamily(chartPage_);  // two families of five
  ASSERT_GE(GetAnOutliner(Window(), GetCurrentNoteBook()), 0);
  AddPlaceholder(LargeRect{72 * 256, 72 * 256, 200 * 256, 300 * 256});
  ProtoChartToUse = AddPlaceholder(LargeRect{300 * 256, 72 * 256, 500 * 256, 400 * 256});
  ASSERT_EQ(ConvertOrgProto(Window()), 1) << LastChartError;
  const int16_t title = TitleIndex();
  ASSERT_GE(title, 0);
  EXPECT_EQ(Items(int16_t(title + 1), 1)[0].text, "President");
  const std::vector<ItemSeen> family = {{1, 4, 0x500, "Box 1"}, {2, 1, 0x440, "Box 2"}, {2, 1, 0x440, "Box 3"}};
  EXPECT_EQ(Items(int16_t(title + 6), 3), family);
  EXPECT_EQ(OutlineItemCount(gOut), title + 9) << "the old second family is gone";
  std::vector<const ElementRec*> charts = OrgCharts();
  ASSERT_EQ(charts.size(), 1u);
  EXPECT_EQ(RangeOf(charts[0]), (std::vector<int16_t>{chartPage_, int16_t(0x8000), 2}));
  EXPECT_EQ(Boxes(charts[0]), 3);
  // Without a placeholder chosen nothing happens.
  ProtoChartToUse = -1;
  EXPECT_EQ(ConvertOrgProto(Window()), 0);
  EXPECT_EQ(OutlineItemCount(gOut), title + 9);
}

TEST_F(OrgOutlineRoad, ALevelListGivesLevelsCountedFromOne) {
  ASSERT_NO_FATAL_FAILURE(MakeThePage());
  const int16_t title = TitleIndex();
  const int16_t levels[] = {4, 5, 5, 6};
  asdf(levels, 4, title);
  std::vector<int> seen;
  for (const ItemSeen& item : Items(int16_t(title + 1), 4)) seen.push_back(item.level);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 2, 3}));
  EXPECT_EQ(Items(int16_t(title + 4), 1)[0].text, "Box 4");
}

// A family kept as text (a library item's, so from outside) comes in an item
// a line, each at most one level below the one before it and below the root,
// whatever its tabs say; lines end at a carriage return, a line feed or both.
TEST_F(OrgOutlineRoad, AFamilyFromTextKeepsItsLevelsInBounds) {
  ASSERT_NO_FATAL_FAILURE(MakeThePage());
  const int16_t title = TitleIndex();
  const int16_t count = OutlineItemCount(gOut);
  const std::string kept = "\t\tA\rB\r\t\t\t\t\t\tC\n\t\tD\r\n";
  Handle text = mem::HandleFromBytes(kept.data(), int32_t(kept.size()));
  ASSERT_EQ(InsertDefaultOrg(Window(), title, 0, text), 1);
  mem::DisposeHandle(text);
  using Seen = std::vector<std::pair<int, std::string>>;
  Seen seen;
  for (const ItemSeen& item : Items(int16_t(title + 1), 4)) seen.push_back({item.level, item.text});
  EXPECT_EQ(seen, (Seen{{1, "A"}, {2, "B"}, {3, "C"}, {2, "D"}}));
  EXPECT_EQ(OutlineItemCount(gOut), count + 4);
  EXPECT_EQ(Items(int16_t(title + 1), 1)[0].type, uint32_t(kOutlineOrgChart)) << "the root, its text no default";
}

// Untouched default text follows the item's type; typed-over text stays.
TEST_F(OrgOutlineRoad, DefaultTextFollowsTheTypeUntilTypedOver) {
  ASSERT_NO_FATAL_FAILURE(MakeThePage());
  const int16_t title = TitleIndex();
  const char kDefault[] = "Bullet...";
  ASSERT_EQ(SetNewOutlinerText(int16_t(title + 1), 1, kOutlineBullet | kOutlineDefaultText, 1, kDefault, 9), 1);
  ASSERT_EQ(SetNewOutlinerText(int16_t(title + 2), 1, kOutlineBullet | kOutlineDefaultText, 1, "Sales", 5), 1);
  SetItemFlags(WindowRef(0), int16_t(title + 1), 4, kOutlineOrgChart);
  SetItemFlags(WindowRef(0), int16_t(title + 2), 4, kOutlineOrgChart);
  EXPECT_EQ(TextOf(int16_t(title + 1)), "Organization...");
  EXPECT_EQ(TextOf(int16_t(title + 2)), "Sales");
}

// A changed outline rebuilds the page's organization charts as the page is
// shown again; a chart whose record names another page is left marked.
TEST_F(OrgOutlineRoad, AChangedOutlineRebuildsTheChartOfItsPageOnly) {
  ASSERT_NO_FATAL_FAILURE(MakeTheFamilyPage());
  const LargeRect bounds{72 * 256, 72 * 256, 300 * 256, 400 * 256};
  ASSERT_EQ(GenerateOrgChart(Window(), chartPage_, &bounds, 1), 1) << LastChartError;
  ASSERT_EQ(Boxes(TheChart()), 5);
  // Labs goes: the chart shows four boxes once rebuilt.
  ASSERT_GE(GetAnOutliner(Window(), GetCurrentNoteBook()), 0);
  const int16_t title = TitleIndex();
  ASSERT_EQ(TextOf(int16_t(title + 4)), "Labs");
  DeleteOutlineItems(gOut, int16_t(title + 4), int16_t(title + 4));
  SetOutlinerDirty(1);
  Handle table = WindowElementTable(Window());
  LoopRec loop{};
  int16_t n = -1;
  for (int16_t k = TableHeader(table)->first; k >= 0; k = ElementAt(table, k)->next)
    if (ElementAt(table, k) == TheChart()) n = k;
  ASSERT_GE(n, 0);
  loop.block.element = ElementAt(table, n);
  loop.block.elementNumber = n;
  EXPECT_EQ(UpdateOneOrgChart(Window(), &loop, 1), 1);
  EXPECT_EQ(Boxes(TheChart()), 4);
  EXPECT_FALSE(TheChart()->flags & 0x4000000);
  // The record names another page: not rebuilt, and still marked.
  uint8_t* range = GetRangeListPtr(TheChart()->seriesId, GetGatherList(), 0x1000);
  ASSERT_NE(range, nullptr);
  const int16_t other = int16_t(chartPage_ + 1);
  std::memcpy(range + 2, &other, 2);
  loop.block.element = ElementAt(WindowElementTable(Window()), n);
  EXPECT_EQ(UpdateOneOrgChart(Window(), &loop, 1), 0);
  EXPECT_TRUE(TheChart()->flags & 0x4000000);
}

}  // namespace
