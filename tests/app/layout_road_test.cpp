// The layout road: a notebook of three pages (a column chart made from typed
// data, and texts), a layout drawn with the template tools (title, text and
// chart masters), dragged from the applicator onto the window with "apply
// to all" ticked, saved and reopened, and its layout file loaded into a
// second notebook whose new page takes it. The pages are compared with
// reference pictures after each step.
#include "app/sheet_commands.h"
#include "chart_road_fixture.h"

#include <cstdio>

#include "docfiles/template_file.h"
#include "document/drawing_table.h"
#include "sheet/sheet_selection.h"
#include "templates/template_view.h"
#include "drawing/window/draw_clicks.h"
#include "drawkit/large_coords.h"
#include "templates/applicator.h"
#include "templates/masters.h"
#include "templates/template_apply.h"
#include "templates/template_tools.h"
#include "ui/windows/window_state.h"
#include "text/elements/text_class.h"
#include "text/text_element.h"

namespace roadtest {
namespace {

constexpr int32_t kPt = 256;

struct Adopted {
  int16_t title = 0, text = 0, chart = 0, titlePlaceholders = 0, textPlaceholders = 0, chartPlaceholders = 0;
};

class LayoutRoad : public NewChartRoad {
 protected:
  void TearDown() override {
    for (const std::string& p : removed_) std::remove(p.c_str());
    if (ApplicatorData* a = Applicator()) a->applyToAll = 0;
    // A window showing a drawing closes by the command, unasked.
    for (int tries = 0; tries < 8 && NextDocIndex(-1) >= 0; ++tries) {
      SwitchToDoc(NextDocIndex(-1));  // as the window's activation does
      SetDirty(0);
      Command(FourCC("clos"));
    }
    NewChartRoad::TearDown();
  }
  // The mouse pressed at one global point, moved to another while down and
  // let go there, around the click the window is given.
  template <typename Click>
  static void Pressed(Point from, Point to, Click click) {
    ev::FlushEvents(ev::kEveryEvent);
    ev::SetMouseState(from, true);
    if (from.v != to.v || from.h != to.h) ev::PostMouseMoved(to, 0);
    ev::PostMouseUp(to, 0);
    click();
    ev::FlushEvents(ev::kEveryEvent);
    ev::SetMouseState(to, false);
  }
  static void ClickAt(WindowRef w, Point where) {
    WindowClickParams click{};
    click.where = where;
    click.clickCount = 1;
    SendWindowMessage(w, kMsgClick, intptr_t(&click));
  }
  // A text of one line typed on the page shown, in points.
  static void AddText(const char* text, int top, int left, int bottom, int right) {
    WindowRef w = Window();
    Handle table = WindowElementTable(w);
    const int16_t n = MakeNewElement(w, &table, kKindText, procs::RefOf(TXClass));
    ElementRec* e = ElementAt(table, n);
    SetLRect(&e->bounds, top * kPt, left * kPt, bottom * kPt, right * kPt);
    e->defining = e->bounds;
    e->flags = (e->flags | kElemText) & ~kElemSelected;
    ASSERT_TRUE(InitATXClassObject(uint32_t(w), table, n, text));
  }
  // The template tool's master drawn by a press dragged across its box.
  static void DrawMaster(int16_t tool, int top, int left, int bottom, int right) {
    Rect cell;
    ASSERT_TRUE(ToolBoundN(CellOfTool(tool), &cell));
    ClickAt(TemplateToolWindow, win::LocalToGlobal(TemplateToolWindow, Point{int16_t((cell.top + cell.bottom) / 2),
                                                                          int16_t((cell.left + cell.right) / 2)}));
    ASSERT_TRUE(WindowStatePtr(Window()));
    ASSERT_EQ(WindowStatePtr(Window())->tool, tool);  // the page's window takes the tool
    Point a, b;
    LargeToLocal(Window(), LargePoint{top * kPt, left * kPt}, &a);
    LargeToLocal(Window(), LargePoint{bottom * kPt, right * kPt}, &b);
    const Point ga = win::LocalToGlobal(Window(), a), gb = win::LocalToGlobal(Window(), b);
    Pressed(ga, gb, [&] {
      WindowClickParams click{};
      click.where = a;  // the drawing window's clicks are local
      click.clickCount = 1;
      ClickProc(Window(), &click);
    });
  }
  static std::vector<int16_t> Kinds(Handle table) {
    std::vector<int16_t> out;
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) out.push_back(ElementAt(table, n)->kind);
    return out;
  }
  static int16_t TemplateOf(int16_t page) {
    DrawingRec d;
    if (!IDtoDrawHandle(GetCurrentNoteBook(), page, &d) || !d.otherInfo) return -2;
    return reinterpret_cast<const OtherDrawData*>(*Handle(d.otherInfo))->templateId;
  }
  // What of the page follows the layout: adopted items by their master, and
  // placeholders by role.
  static Adopted Following(int16_t page) {
    Adopted a;
    DisplaySheet(Window(), page, -1);
    Handle t = WindowElementTable(Window());
    const ElementTableHeader* h = TableHeader(t);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(t, n)->next) {
      const ElementRec* e = ElementAt(t, n);
      switch (e->kind) {
        case kKindTitlePlaceholder: a.titlePlaceholders++; break;
        case kMasterText + kPlaceholderShift: a.textPlaceholders++; break;
        case kMasterChart + kPlaceholderShift: a.chartPlaceholders++; break;
        default:
          if (!(e->flags & kElemFromTemplate)) break;
          if (LinkKind(e) == kMasterTitle) a.title++;
          if (LinkKind(e) == kMasterText) a.text++;
          if (LinkKind(e) == kMasterChart && e->kind == kKindChart) a.chart++;
      }
    }
    return a;
  }
  static void ExpectFollowing(int16_t page, Adopted want, const char* when) {
    const Adopted got = Following(page);
    EXPECT_EQ(TemplateOf(page), layout_) << when << ", page " << page;
    EXPECT_EQ(got.title, want.title) << when << ", page " << page;
    EXPECT_EQ(got.text, want.text) << when << ", page " << page;
    EXPECT_EQ(got.chart, want.chart) << when << ", page " << page;
    EXPECT_EQ(got.titlePlaceholders, want.titlePlaceholders) << when << ", page " << page;
    EXPECT_EQ(got.textPlaceholders, want.textPlaceholders) << when << ", page " << page;
    EXPECT_EQ(got.chartPlaceholders, want.chartPlaceholders) << when << ", page " << page;
  }
  // The applicator's thumbnail pressed and dragged onto the middle of the
  // notebook's window.
  static void DragTheApplicator() {
    WindowRef palette = TheTemplateFloater;
    const Rect port = gfx::GetPortBounds(win::GetWindowPort(palette));
    const Point start = win::LocalToGlobal(
        palette, Point{int16_t((port.top + kApplicatorTitleBand + port.bottom - kApplicatorPlacard) / 2),
                       int16_t((port.left + port.right) / 2)});
    const Rect doc = gfx::GetPortBounds(win::GetWindowPort(Window()));
    const Point drop =
        win::LocalToGlobal(Window(), Point{int16_t((doc.top + doc.bottom) / 2), int16_t((doc.left + doc.right) / 2)});
    Pressed(start, drop, [&] { ClickAt(palette, start); });
  }
  // A click on the applicator's "apply to all" checkbox.
  static void TickApplyToAll() {
    ControlRef box = 0;
    ASSERT_EQ(ctl::GetControlByID(TheTemplateFloater, ctl::ControlID{FourCC("ALYO"), 9999}, &box), 0);
    const Rect r = ctl::GetControlBounds(box);
    const Point at = win::LocalToGlobal(TheTemplateFloater, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 6)});
    Pressed(at, at, [&] { ClickAt(TheTemplateFloater, at); });
  }
  void LookAtPages(const char* step) {
    for (size_t i = 0; i < pages_.size(); ++i) {
      ASSERT_EQ(DisplaySheet(Window(), pages_[i], -1), 1);
      ExpectWindowLike(std::string("layout_road_page") + std::to_string(i + 1) + "_" + step);
    }
  }

  static inline int16_t layout_ = -1;
  std::vector<int16_t> pages_;
  std::vector<std::string> removed_;
};

TEST_F(LayoutRoad, ALayoutAppliedToAllIsSavedReopenedAndLoadedIntoAnotherNotebook) {
  // Three pages: the chart's, with a title above the chart, and two of a
  // title and a text each.
  TypeTheData();
  SelectTheBlock();
  MakeTheColumnChart();
  pages_.push_back(chartPage_);
  AddText("Tree growth", 20, 40, 60, 400);
  for (const char* title : {"North woods", "South woods"}) {
    ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
    pages_.push_back(ShownDrawingID(Window()));
    AddText(title, 24, 40, 64, 500);
    AddText("Oak and elm grew fastest", 200, 60, 240, 520);
  }

  // The layout, from Page > Layouts, drawn with the template tools.
  ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 1, 5), 1);
  layout_ = ShownDrawingID(Window());
  {
    DrawingRec d;
    ASSERT_TRUE(IDtoDrawHandle(GetCurrentNoteBook(), layout_, &d));
    ASSERT_TRUE(d.kind & kDrawingTemplate) << "the layout shown";
  }
  ASSERT_TRUE(TemplateToolsVisible());
  DrawMaster(kMasterTitle, 30, 40, 90, 560);
  DrawMaster(kMasterText, 110, 40, 300, 560);
  DrawMaster(kMasterChart, 320, 40, 620, 560);
  ASSERT_EQ(Kinds(WindowElementTable(Window())),
            (std::vector<int16_t>{kMasterTitle, kMasterText, kMasterChart}));
  ExpectWindowLike("layout_road_layout");

  // Dragged from the applicator onto the first page, every page ticked.
  ASSERT_EQ(DisplaySheet(Window(), pages_[0], -1), 1);
  ASSERT_EQ(LayoutDo(FourCC("ALYO")), 1);
  SetPickerToID(layout_);
  TickApplyToAll();
  ASSERT_EQ(Applicator()->applyToAll, 1);
  DragTheApplicator();
  const Adopted chartPage{1, 0, 1, 0, 1, 0}, textPage{1, 1, 0, 0, 0, 1};
  ExpectFollowing(pages_[0], chartPage, "applied");
  ExpectFollowing(pages_[1], textPage, "applied");
  ExpectFollowing(pages_[2], textPage, "applied");
  LookAtPages("applied");

  // Saved, closed and opened again: the same.
  const std::string notebook = home_ + "/Woods.qp7";
  SaveAs(notebook);
  CloseTheNotebook();
  ChooseInDialog(notebook);
  ASSERT_EQ(Command(FourCC("open")), ev::kNoErr);
  ASSERT_TRUE(Window());
  ExpectFollowing(pages_[0], chartPage, "reopened");
  ExpectFollowing(pages_[1], textPage, "reopened");
  ExpectFollowing(pages_[2], textPage, "reopened");
  LookAtPages("reopened");

  // Its layouts saved to a file and loaded into a second notebook, where a
  // new page with a title takes the layout.
  const std::string file = home_ + "/Woods.qlo";
  removed_.push_back(file);
  ChooseInDialog(file);
  ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 3, 6), 1);
  const std::string saved = filetest::Contents(file);
  ASSERT_GT(saved.size(), size_t(kTemplateFileHeaderSize));
  EXPECT_EQ(uint8_t(saved[0]) | uint8_t(saved[1]) << 8, 258);
  ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
  ASSERT_EQ(Command(FourCC("CVNS")), ev::kNoErr);
  const int16_t page = ShownDrawingID(Window());
  AddText("Fir and yew", 24, 40, 64, 500);
  ChooseInDialog(file);
  ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 2, 5), 1);
  EXPECT_TRUE(filetest::asked.empty()) << filetest::asked.front();
  DisplaySheet(Window(), page, -1);
  ASSERT_EQ(ShownDrawingID(Window()), page);
  ASSERT_EQ(LayoutDo(FourCC("ALYO")), 1);
  std::vector<int16_t> listed = ApplicatorListed();
  ASSERT_EQ(listed.size(), 1u);
  layout_ = listed[0];
  SetPickerToID(layout_);
  DragTheApplicator();
  ExpectFollowing(page, Adopted{1, 0, 0, 0, 1, 1}, "second notebook");
  ExpectWindowLike("layout_road_second_notebook");
}

// With "Load templates after New" on, New offers a layout file and the new
// notebook has its layouts; cancelled, the notebook is made all the same;
// off, nothing is asked.
TEST_F(LayoutRoad, NewOffersALayoutFileWhenThePreferenceSaysSo) {
  ASSERT_EQ(LayoutsMenuGoTo(kMenuKindTemplate, 1, 5), 1);
  const std::string file = home_ + "/One.qlo";
  removed_.push_back(file);
  ASSERT_TRUE(SaveThem(file));
  const uint32_t kept = (*currentPrefs)->flags2;
  auto templates = [] {
    int16_t n = 0;
    Handle nb = GetCurrentNoteBook();
    for (int16_t i = 0; i < NoteBookPtr(nb)->drawingCount; ++i)
      if (DrawingRec* d = DrawingAtIndex(nb, i); d && (d->kind & kDrawingTemplate)) n++;
    return n;
  };
  (*currentPrefs)->flags2 |= 0x100;
  const WindowRef first = Window();
  ChooseInDialog(file);
  EXPECT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_NE(Window(), first);
  EXPECT_EQ(templates(), 1) << "the file's layout in the new notebook";
  const WindowRef second = Window();
  nav::PushHeadlessReply({false, {}, 0, -1, {}, {}});
  Command(FourCC("new "));
  EXPECT_NE(Window(), second) << "made, though no file was chosen";
  EXPECT_EQ(templates(), 0);
  (*currentPrefs)->flags2 = kept & ~0x100u;
  const WindowRef third = Window();
  ChooseInDialog(file);  // not taken
  EXPECT_EQ(Command(FourCC("new ")), ev::kNoErr);
  EXPECT_NE(Window(), third);
  EXPECT_EQ(templates(), 0);
  nav::ClearHeadlessReplies();
  (*currentPrefs)->flags2 = kept;
}

}  // namespace
}  // namespace roadtest
