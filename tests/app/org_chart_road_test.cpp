// The organization chart's road through the shell: a page whose outline
// family is an organization, its chart made from the family, the page drawn,
// saved, closed and opened again with the same boxes on its page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/print_commands.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_clicks.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "chart/kinds/table-org/org_generate.h"
#include "chart/kinds/table-org/org_tree.h"
#include "sheet/sheet_popups.h"
#include "outline/outline_data.h"
#include "outline/outline_texts.h"
#include "tests/app/chart_road_fixture.h"
#include "platform/print/print_dialog.h"
#include "tests/support/pdf_pages.h"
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
  // The chart page printed to a PDF through the headless print queue; the
  // text a PDF reader finds in it.
  std::string PrintedText(const std::string& pdf) {
    prt::DialogReply reply;
    reply.accepted = true;
    reply.settings.outputPath = pdf;
    reply.settings.options = {{kPrintOnlyCurrentKey, true}};
    prt::PushHeadlessReply(reply);
    EXPECT_EQ(filetest::Command(FourCC("prnt")), ev::kNoErr);
    std::string text;
    if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
      char buffer[4096];
      size_t n;
      while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
      pclose(p);
    }
    return text;
  }
  // Puts the organization family after the page's title item: its root at
  // level 1, the boxes below it.
  static void WriteTheFamily(int16_t pageID) {
    Handle notebook = GetCurrentNoteBook();
    Handle texts = nullptr, outline = nullptr;
    ASSERT_EQ(SheetIDToOutlineData(notebook, NoteBookPtr(notebook)->outlinerId, &texts, &outline), 1);
    int16_t title = -1;
    for (int16_t i = 0; i < OutlineItemCount(outline); i++)
      if (OutlineItemAt(outline, i)->level == 0 && OutlineItemAt(outline, i)->pageID == uint16_t(pageID)) title = i;
    ASSERT_GE(title, 0) << "the page has no title item";
    struct Box {
      int8_t level;
      const char* text;
    };
    const std::vector<Box> boxes = {{1, "President"}, {2, "Sales"}, {2, "Research"}, {3, "Labs"}, {2, "Finance"}};
    const int16_t count = OutlineItemCount(outline);
    ASSERT_EQ(mem::SetSize(outline, kOutlineHeaderSize + kOutlineItemSize * (count + int32_t(boxes.size()))), 0);
    char* at = *outline + kOutlineHeaderSize + kOutlineItemSize * (title + 1);
    std::memmove(at + kOutlineItemSize * boxes.size(), at, size_t(kOutlineItemSize) * size_t(count - title - 1));
    OutlineDataRec* header = OutlineHeader(outline);
    header->itemCount = int16_t(count + boxes.size());
    for (size_t b = 0; b < boxes.size(); b++) {
      const int16_t id = header->nextItemID++;
      OutlineItemRec* item = OutlineItemAt(outline, int16_t(title + 1 + b));
      *item = OutlineItemRec{};
      item->itemID = uint16_t(id);
      item->level = boxes[b].level;
      item->flags = boxes[b].level == 1 ? kOutlineOrgChart : 0;
      item->height = 0x1000;
      TxRect rects{{0, 0, 0x7D0000, 0x18F00}, {0, 0, 0x7D0000, 0x18F00}};
      TxHandle tx = TXNew(0, &rects, nullptr, nullptr);
      ASSERT_EQ(TXSet(tx, boxes[b].text, int32_t(std::strlen(boxes[b].text))), 1);
      ASSERT_EQ(SetTxItem(id, tx, texts), 1);
      TXDispose(tx);
      header = OutlineHeader(outline);
    }
    FixupOutlineStarts(outline);
  }
  // A new page, as the sheet pop-up's Drawing makes it (its title joins the
  // outline), with the family under its title.
  void MakeTheFamilyPage() {
    TypeTheData();
    ASSERT_EQ(ChooseNewSheet(3), 1);
    ASheetToken front;
    GetFrontSheet(Window(), &front);
    ASSERT_EQ(front.kind, kTokenDrawing);
    chartPage_ = front.id;
    WriteTheFamily(chartPage_);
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
  const std::string pdf = home_ + "/org.pdf";
  const std::string text = PrintedText(pdf);
  for (const char* shown : {"President", "Sales", "Research", "Labs", "Finance"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  cairo_surface_t* printed = pdfpages::ReadFirstPage(pdf, 612, 792);
  ASSERT_NE(printed, nullptr);
  EXPECT_LT(refimages::CompareWithReference(printed, std::string(QP_TEST_DATA) + "/road_org_printed.png",
                                            std::string(QP_BUILD_DIR) + "/road_org_printed.png", 96)
                .farFraction,
            0.02);
  cairo_surface_destroy(printed);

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

}  // namespace
