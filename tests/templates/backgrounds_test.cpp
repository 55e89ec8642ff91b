// Layers behind pages, background editing and applying templates to the
// pages of a notebook.
#include "template_fixture.h"

#include "platform/alerts/alerts.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
#include "templates/page_size_change.h"
#include "docfiles/window_linking.h"
#include "templates/template_view.h"
#include "drawing/window/draw_window.h"
#include "drawkit/color_records.h"
#include "ui/windows/window_events.h"
#include "drawkit/update_area.h"

namespace templatetest {
namespace {

class Pages : public Notebook {
 protected:
  void TearDown() override {
    EditingBackground = 0;
    BackgroundID = PageID = 0;
    Notebook::TearDown();
  }
  Handle Nb() const { return GetCurrentNoteBook(); }
  std::vector<int16_t> Ids(uint16_t family) const {
    std::vector<int16_t> out;
    for (int16_t i = 0; i < NoteBookPtr(Nb())->drawingCount; ++i) {
      const DrawingRec* d = DrawingAtIndex(Nb(), i);
      if (d && (d->kind & kDrawingFamilyMask) == family) out.push_back(d->id);
    }
    return out;
  }
  OtherDrawData* Info(int16_t id) const {
    DrawingRec* d = nullptr;
    if (!IDtoPDrawHandle(Nb(), id, &d) || !d || !Handle(d->otherInfo)) return nullptr;
    return reinterpret_cast<OtherDrawData*>(*Handle(d->otherInfo));
  }
  Handle TableOf(int16_t id) const {
    DrawingRec d;
    return IDtoDrawHandle(Nb(), id, &d) ? Handle(d.table) : Handle();
  }
  // A template with a title master, the first page shown again.
  int16_t MakeTemplate() {
    int16_t first = ShownDrawingID(window);
    EXPECT_TRUE(ChooseNewSheet(5));
    std::vector<int16_t> templates = Ids(kDrawingTemplate);
    EXPECT_EQ(templates.size(), 1u);
    int16_t id = templates.empty() ? -1 : templates.back();
    Handle table = TableOf(id);
    if (!TableHeader(table)) {
      ADD_FAILURE() << "no table for template " << id << " shown " << ShownDrawingID(window);
      return id;
    }
    AddText(&table, "Title", 30, 40, 90, 560, kMasterTitle, procs::RefOf(MasterClass));
    DisplaySheet(window, first, -1);
    return id;
  }
  // The notebook's page and count - 1 new ones, all following a new
  // template (*temp); the last page is shown.
  std::vector<int16_t> PagesOnANewTemplate(int count, int16_t* temp) {
    for (int i = 1; i < count; ++i) EXPECT_EQ(Command("CVNS"), ev::kNoErr);
    *temp = MakeTemplate();
    EXPECT_TRUE(ApplyTheTemplate(*temp, true));
    const std::vector<int16_t> pages = Ids(0);
    EXPECT_EQ(pages.size(), size_t(count));
    return pages;
  }
  // A new background holding one filled rectangle (top, left, bottom,
  // right in points) of the colour; the page shown before is shown again.
  int16_t MakeBackground(int top, int left, int bottom, int right, uint8_t colour) {
    const int16_t shown = ShownDrawingID(window);
    EXPECT_TRUE(MakeNewDrawingWindow(Nb(), false, 1));
    const int16_t id = int16_t(NoteBookPtr(Nb())->lastDrawingId);
    Handle table = TableOf(id);
    AddFilledRect(&table, top, left, bottom, right, colour);
    DisplaySheet(window, shown, -1);
    return id;
  }
  void AddFilledRect(Handle* table, int top, int left, int bottom, int right, uint8_t colour) {
    const int16_t n = AddChart(table, top, left, bottom, right);
    ElementRec* e = ElementAt(*table, n);
    e->kind = kKindRect;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = colour;
    e->attr.graphic.linePattern = 1;
  }
  // The drawing uses the background (-1: none).
  void UseBackground(int16_t drawing, int16_t back) {
    DrawingRec d;
    const bool found = back >= 1 && IDtoDrawHandle(Nb(), back, &d);
    Info(drawing)->backgroundId = back;
    Info(drawing)->backgroundWindow = found ? Handle(d.state) : Handle();
  }
  std::string NameOf(int16_t id) const {
    DrawingRec d;
    if (!IDtoDrawHandle(Nb(), id, &d)) return "<none>";
    return std::string(reinterpret_cast<const char*>(d.name + 1), d.name[0]);
  }
  static int16_t AnswerNo(const alerts::AlertInfo& alert, void*) {
    shelltest::alertsShown.push_back(alert.Message());
    return 2;
  }
};

TEST_F(Pages, ALayerIsDrawnOncePerPageUpToTenAcross) {
  const LargeRect everything{0, 0, 1 << 30, 1 << 30};
  EXPECT_EQ(LayerPages(12, 1, 100, 100, everything).size(), 10u);
  EXPECT_EQ(LayerPages(0, 0, 100, 100, everything).size(), 1u);  // a count below 1 is one page
  EXPECT_EQ(LayerPages(3, 2, 100, 100, everything).size(), 6u);
  // Only the pages that meet the update area.
  std::vector<LargeRect> met = LayerPages(3, 2, 100, 100, LargeRect{150, 150, 160, 160});
  ASSERT_EQ(met.size(), 1u);
  EXPECT_EQ(met[0].top, 100);
  EXPECT_EQ(met[0].left, 100);
}

TEST_F(Pages, ApplyToAllReachesThePagesOnly) {
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  int16_t temp = MakeTemplate();
  ASSERT_EQ(Ids(0).size(), 3u);
  std::vector<int16_t> backgroundCounts;
  for (int16_t id : Ids(kDrawingBackground)) backgroundCounts.push_back(CountTable(TableOf(id), false));
  ASSERT_TRUE(ApplyTheTemplate(temp, true));
  for (int16_t id : Ids(0)) {
    ASSERT_TRUE(Info(id));
    EXPECT_EQ(Info(id)->templateId, temp) << id;
    Handle t = TableOf(id);
    bool placeholder = false;
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next)
      placeholder |= ElementAt(t, n)->kind == kKindTitlePlaceholder;
    EXPECT_TRUE(placeholder) << id;
  }
  std::vector<int16_t> after;
  for (int16_t id : Ids(kDrawingBackground)) after.push_back(CountTable(TableOf(id), false));
  EXPECT_EQ(after, backgroundCounts);
  EXPECT_EQ(CountTable(TableOf(temp), false), 1);
}

TEST_F(Pages, AGoneTemplateIsReportedAndChangesNothing) {
  int16_t temp = MakeTemplate();
  ASSERT_TRUE(ApplyTheTemplate(temp, true));
  int16_t pageId = Ids(0)[0];
  shelltest::alertsShown.clear();
  EXPECT_FALSE(ApplyTheTemplate(int16_t(temp + 50), true));
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("no longer"), std::string::npos);
  EXPECT_EQ(Info(pageId)->templateId, temp);
}

TEST_F(Pages, EditingTheDefaultBackgroundOfAPageAsksFirst) {
  int16_t pageId = ShownDrawingID(window);
  int16_t def = NoteBookPtr(Nb())->defaultBackgroundId;
  ASSERT_GE(def, 1);
  ASSERT_TRUE(Info(pageId)) << pageId << " " << Ids(0).size();
  Info(pageId)->backgroundId = def;
  // No: nothing changes.
  alerts::SetAlertAnswerer(AnswerNo, nullptr);
  EXPECT_EQ(EditBackgroundDo(FourCC("EDTB")), 1);
  EXPECT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_EQ(Info(pageId)->backgroundId, def);
  EXPECT_EQ(EditingBackground, 0);
  EXPECT_EQ(ShownDrawingID(window), pageId);
  // Yes: the page gets a copy of its own, shown for editing.
  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  size_t backgrounds = Ids(kDrawingBackground).size();
  EXPECT_EQ(Command("EDTB"), ev::kNoErr);
  int16_t own = Info(pageId)->backgroundId;
  EXPECT_NE(own, def);
  EXPECT_EQ(Ids(kDrawingBackground).size(), backgrounds + 1);
  EXPECT_EQ(EditingBackground, 1);
  EXPECT_EQ(BackgroundID, own);
  EXPECT_EQ(ShownDrawingID(window), own);
  EXPECT_EQ(GetWindowClassProc(window), ClassProc(BackgroundWindClass));
  ASheetToken front{};
  GetFrontSheet(window, &front);
  EXPECT_EQ(front.kind, kTokenBackground);
  EXPECT_EQ(win::GetWindowTitle(window), "Notebook 1:Background");
}

// Leaving a template's view brings the pages that follow it along when the
// template changed there, drawn or not yet; looking at it changes no page.
TEST_F(Pages, LeavingAChangedTemplateBringsItsPagesAlongAndOnlyThen) {
  const int16_t temp = MakeTemplate();
  ASSERT_TRUE(ApplyTheTemplate(temp, true));
  const int16_t pageId = Ids(0)[0];
  auto placeholder = [&]() -> ElementRec* {
    Handle t = TableOf(pageId);
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next)
      if (ElementAt(t, n)->kind == kKindTitlePlaceholder) return ElementAt(t, n);
    return nullptr;
  };
  ASSERT_TRUE(placeholder());
  const int32_t placed = placeholder()->bounds.top;
  // The page's own placement of the title.
  OffsetLRect(&placeholder()->bounds, 0, 50 * kPt);
  OffsetLRect(&placeholder()->defining, 0, 50 * kPt);
  const int32_t moved = placeholder()->bounds.top;

  struct Step {
    const char* what;
    bool change, draw;
  } steps[] = {{"looked at", false, true}, {"changed and drawn", true, true}, {"changed, not drawn yet", true, false}};
  int32_t expected = moved;
  for (const Step& step : steps) {
    ASSERT_EQ(DisplaySheet(window, temp, -1), 1) << step.what;
    if (step.change) {
      Handle t = WindowElementTable(window);
      ElementRec* master = ElementAt(t, TableHeader(t)->first);
      OffsetLRect(&master->bounds, 0, 10 * kPt);
      OffsetLRect(&master->defining, 0, 10 * kPt);
      InvalXRect(window, &master->bounds);
      expected = master->bounds.top;
    } else {
      win::InvalWindowRect(window, win::GetWindowPortBounds(window));
    }
    if (step.draw) UpdateWindow(window, false);
    ASSERT_EQ(DisplaySheet(window, pageId, -1), 1) << step.what;
    ASSERT_TRUE(placeholder());
    EXPECT_EQ(placeholder()->bounds.top, expected) << step.what << " (first placed at " << placed << ")";
  }
}

// A master removed in the template view takes its placeholders off every
// page that follows the template when the view is left; the pages' own items
// that followed it stay.
TEST_F(Pages, AMasterRemovedInTheTemplateViewLeavesEveryPage) {
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  const int16_t pageId = ShownDrawingID(window);
  {
    Handle own = TableOf(pageId);
    AddText(&own, "Quarterly", 30, 50, 50, 200);  // this page's title
  }
  const int16_t temp = MakeTemplate();
  ASSERT_TRUE(ApplyTheTemplate(temp, true));
  const std::vector<int16_t> pages = Ids(0);
  ASSERT_EQ(pages.size(), 3u);
  auto kinds = [&](int16_t id) {
    std::vector<int16_t> out;
    Handle t = TableOf(id);
    for (int16_t n = TableHeader(t)->first; n >= 0; n = ElementAt(t, n)->next) out.push_back(ElementAt(t, n)->kind);
    return out;
  };
  for (int16_t id : pages)
    EXPECT_EQ(kinds(id), std::vector<int16_t>{id == pageId ? int16_t(kKindText) : int16_t(kKindTitlePlaceholder)}) << id;

  ASSERT_EQ(DisplaySheet(window, temp, -1), 1);
  Handle t = WindowElementTable(window);
  const LargeRect gone = ElementAt(t, TableHeader(t)->first)->bounds;
  DeleteAnElement(&t, TableHeader(t)->first);
  InvalXRect(window, &gone);
  UpdateWindow(window, false);
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  for (int16_t id : pages)
    EXPECT_EQ(kinds(id), id == pageId ? std::vector<int16_t>{kKindText} : std::vector<int16_t>{}) << id;
}

// A page that shares its template's background asks before it gets a copy
// of its own; the template and its other pages keep the shared one.
TEST_F(Pages, APageSharingItsTemplatesBackgroundAsksBeforeItGetsItsOwn) {
  int16_t temp = -1;
  const std::vector<int16_t> pages = PagesOnANewTemplate(2, &temp);
  ASSERT_EQ(pages.size(), 2u);
  const int16_t shared = MakeBackground(10, 10, 100, 100, 2);
  UseBackground(temp, shared);
  for (int16_t id : pages) UseBackground(id, shared);
  const int16_t pageId = ShownDrawingID(window);
  const int16_t other = pages[0] == pageId ? pages[1] : pages[0];
  const size_t backgrounds = Ids(kDrawingBackground).size();

  alerts::SetAlertAnswerer(AnswerNo, nullptr);
  EXPECT_EQ(EditBackgroundDo(FourCC("EDTB")), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("shares its template's background"), std::string::npos)
      << shelltest::alertsShown[0];
  EXPECT_EQ(Info(pageId)->backgroundId, shared);
  EXPECT_EQ(Ids(kDrawingBackground).size(), backgrounds);
  EXPECT_EQ(EditingBackground, 0);
  EXPECT_EQ(ShownDrawingID(window), pageId);

  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  shelltest::alertsShown.clear();
  ASSERT_EQ(Command("EDTB"), ev::kNoErr);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  const int16_t own = Info(pageId)->backgroundId;
  EXPECT_NE(own, shared);
  EXPECT_EQ(Ids(kDrawingBackground).size(), backgrounds + 1);
  EXPECT_EQ(CountTable(TableOf(own), false), CountTable(TableOf(shared), false));  // a copy of the shared one
  EXPECT_EQ(Info(temp)->backgroundId, shared);
  EXPECT_EQ(Info(other)->backgroundId, shared);
  EXPECT_EQ(EditingBackground, 2);
  EXPECT_EQ(BackgroundID, own);
  EXPECT_EQ(ShownDrawingID(window), own);
  // Back to the page from the copy: nothing more to ask.
  shelltest::alertsShown.clear();
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  EXPECT_TRUE(shelltest::alertsShown.empty());
  EXPECT_EQ(EditingBackground, 0);
  EXPECT_EQ(Info(pageId)->backgroundId, own);
}

// Editing the default background, moving to another background and leaving
// asks whether the one shown becomes the default: No stays in the
// backgrounds; Yes puts it in the default's place under the default's name,
// names the old default anew, and every user of the default follows.
TEST_F(Pages, LeavingAnotherBackgroundThanTheDefaultAsksToMakeItTheDefault) {
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  const int16_t temp = MakeTemplate();
  const int16_t def = NoteBookPtr(Nb())->defaultBackgroundId;
  ASSERT_GE(def, 1);
  const int16_t pageId = ShownDrawingID(window);
  const std::vector<int16_t> pages = Ids(0);
  for (int16_t id : pages) UseBackground(id, def);
  UseBackground(temp, def);
  const int16_t other = MakeBackground(10, 10, 100, 100, 2);
  const std::string defaultName = NameOf(def);
  const int16_t otherItems = CountTable(TableOf(other), false);
  const size_t backgrounds = Ids(kDrawingBackground).size();
  ASSERT_EQ(backgrounds, 2u);

  // The layouts submenu's last item edits the default background.
  ASSERT_EQ(TemplateMenuGoTo(5, 7, 7), 1);
  EXPECT_EQ(EditingBackground, 3);
  EXPECT_EQ(ShownDrawingID(window), def);
  ASSERT_EQ(DisplaySheet(window, other, -1), 1);  // within the backgrounds: nothing asked
  EXPECT_TRUE(shelltest::alertsShown.empty());
  EXPECT_EQ(EditingBackground, 3);

  alerts::SetAlertAnswerer(AnswerNo, nullptr);
  DisplaySheet(window, pageId, -1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("default background"), std::string::npos) << shelltest::alertsShown[0];
  EXPECT_EQ(EditingBackground, 3);
  EXPECT_EQ(ShownDrawingID(window), other);
  EXPECT_EQ(NoteBookPtr(Nb())->defaultBackgroundId, def);

  alerts::SetAlertAnswerer(shelltest::RecordAlert, nullptr);
  shelltest::alertsShown.clear();
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_EQ(EditingBackground, 0);
  EXPECT_EQ(ShownDrawingID(window), pageId);
  EXPECT_EQ(NoteBookPtr(Nb())->defaultBackgroundId, other);
  EXPECT_EQ(NameOf(other), defaultName);
  EXPECT_EQ(NameOf(def), "Background " + std::to_string(backgrounds + 1));
  EXPECT_EQ(CountTable(TableOf(other), false), otherItems);
  for (int16_t id : pages) EXPECT_EQ(Info(id)->backgroundId, other) << id;
  EXPECT_EQ(Info(temp)->backgroundId, other);
  // The old default is still a background of the notebook, used by none.
  EXPECT_EQ(Ids(kDrawingBackground).size(), backgrounds);
}

// Moving from the background being edited to another one and leaving asks
// whether the one shown now serves the page (editing began on a page) or the
// template and its pages that used the old one (editing began on the
// template); a page with a background of its own keeps it.
TEST_F(Pages, LeavingAnotherBackgroundAsksToGiveItToThePageOrTheTemplate) {
  int16_t temp = -1;
  const std::vector<int16_t> pages = PagesOnANewTemplate(3, &temp);
  ASSERT_EQ(pages.size(), 3u);
  const int16_t layoutBack = MakeBackground(10, 10, 100, 100, 2);
  const int16_t ownBack = MakeBackground(10, 10, 100, 100, 3);
  const int16_t other = MakeBackground(10, 10, 100, 100, 4);
  UseBackground(temp, layoutBack);
  UseBackground(pages[0], layoutBack);
  UseBackground(pages[1], layoutBack);
  UseBackground(pages[2], ownBack);

  // On the page with its own background: the page takes the other one.
  DisplaySheet(window, pages[2], -1);
  ASSERT_EQ(ShownDrawingID(window), pages[2]);
  ASSERT_EQ(Command("EDTB"), ev::kNoErr);
  EXPECT_TRUE(shelltest::alertsShown.empty()) << "a background of the page's own is edited at once";
  EXPECT_EQ(EditingBackground, 1);
  EXPECT_EQ(ShownDrawingID(window), ownBack);
  ASSERT_EQ(DisplaySheet(window, other, -1), 1);
  ASSERT_EQ(DisplaySheet(window, pages[2], -1), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("to this page"), std::string::npos) << shelltest::alertsShown[0];
  EXPECT_EQ(Info(pages[2])->backgroundId, other);
  EXPECT_EQ(EditingBackground, 0);
  UseBackground(pages[2], ownBack);

  // On the template: it and its pages on the old background take the other.
  shelltest::alertsShown.clear();
  ASSERT_EQ(DisplaySheet(window, temp, -1), 1);
  ASSERT_EQ(Command("EDTB"), ev::kNoErr);
  EXPECT_TRUE(shelltest::alertsShown.empty());
  EXPECT_EQ(EditingBackground, 2);
  EXPECT_EQ(ShownDrawingID(window), layoutBack);
  ASSERT_EQ(DisplaySheet(window, other, -1), 1);
  ASSERT_EQ(DisplaySheet(window, temp, -1), 1);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("to this template"), std::string::npos) << shelltest::alertsShown[0];
  EXPECT_EQ(Info(temp)->backgroundId, other);
  EXPECT_EQ(Info(pages[0])->backgroundId, other);
  EXPECT_EQ(Info(pages[1])->backgroundId, other);
  EXPECT_EQ(Info(pages[2])->backgroundId, ownBack);
  EXPECT_EQ(EditingBackground, 0);
}

// A page without a background shows its template's background in place of
// the template; with backgrounds hidden it shows the template itself.
TEST_F(Pages, APageWithoutABackgroundShowsItsTemplatesBackground) {
  const int16_t temp = MakeTemplate();
  ASSERT_TRUE(ApplyTheTemplate(temp, true));
  const int16_t pageId = ShownDrawingID(window);
  {
    ASSERT_EQ(DisplaySheet(window, temp, -1), 1);
    Handle t = WindowElementTable(window);
    AddFilledRect(&t, 200, 300, 260, 360, 5);  // the template's own rectangle
    ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  }
  const int16_t back = MakeBackground(200, 100, 260, 160, 2);
  UseBackground(temp, back);
  UseBackground(pageId, -1);
  // Draws the page and answers which of the two rectangles show: each is
  // told from the page between them.
  auto shown = [&]() {
    cairo_surface_t* s = Drawn(window);
    auto at = [&](int h) {
      Point p;
      LargeToLocal(window, LargePoint{230 * kPt, h * kPt}, &p);
      return refimages::PixelAt(s, p.h, p.v) & 0xFFFFFF;
    };
    const uint32_t between = at(230);
    return std::make_pair(at(130) != between, at(330) != between);
  };
  EXPECT_EQ(shown(), std::make_pair(true, false)) << "the template's background, not the template";
  NoteBookPtr(Nb())->flags |= kNotebookBackgroundsHidden;
  EXPECT_EQ(shown(), std::make_pair(false, true)) << "the template itself";
  // A page with a background of its own shows it and the template.
  NoteBookPtr(Nb())->flags &= ~kNotebookBackgroundsHidden;
  UseBackground(pageId, NoteBookPtr(Nb())->defaultBackgroundId);
  EXPECT_EQ(shown(), std::make_pair(false, true));
  NoteBookPtr(Nb())->flags &= ~kNotebookBackgroundsHidden;
}

// A new page size (portrait to landscape, as an accepted Page Setup gives)
// reaches every drawing: a background's full-page rectangle covers the new
// page and its other elements keep their centre's place on the page, while
// an ordinary page's elements stay where they were.
TEST_F(Pages, ANewPageSizeStretchesTheBackgroundAndLeavesAPagesElements) {
  const int32_t height = NoteBookPtr(Nb())->pageSize.pageHeight, width = NoteBookPtr(Nb())->pageSize.pageWidth;
  ASSERT_GT(height, width);
  const int16_t first = ShownDrawingID(window);
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  const int16_t second = ShownDrawingID(window);
  const int16_t back = MakeBackground(0, 0, height / kPt, width / kPt, 3);
  Handle table = TableOf(second);
  const int16_t low = AddChart(&table, height / kPt - 120, 100, height / kPt - 20, 300);
  const LargeRect before = ElementAt(TableOf(second), low)->bounds;
  Handle backTable = TableOf(back);
  const int16_t onBack = AddChart(&backTable, 100, 100, 200, 200);
  DisplaySheet(window, first, -1);
  SetDirty(0);

  NoteBookPtr(Nb())->pageSize.pageHeight = width;
  NoteBookPtr(Nb())->pageSize.pageWidth = height;
  ASSERT_EQ(UpdatePageSizes(), 1);
  EXPECT_NE(CheckIfDirty(), 0);
  for (int16_t id : {first, second, back}) {
    DrawingRec d;
    ASSERT_TRUE(IDtoDrawHandle(Nb(), id, &d));
    const WStateData* s = reinterpret_cast<const WStateData*>(*Handle(d.state));
    EXPECT_EQ(s->pageHeight, width) << id;
    EXPECT_EQ(s->pageWidth, height) << id;
    EXPECT_EQ(s->drawingHeight, width * s->pagesDown) << id;
    EXPECT_EQ(s->drawingWidth, height * s->pagesAcross) << id;
  }
  const ElementRec* rect = ElementAt(TableOf(back), TableHeader(TableOf(back))->first);
  ASSERT_TRUE(rect);
  EXPECT_EQ(rect->bounds.bottom, width);
  EXPECT_EQ(rect->bounds.right, height);
  const ElementRec* kept = ElementAt(TableOf(second), low);
  EXPECT_EQ(kept->bounds.top, before.top);
  EXPECT_EQ(kept->bounds.left, before.left);
  EXPECT_EQ(kept->bounds.bottom, before.bottom);
  EXPECT_EQ(kept->bounds.right, before.right);
  // The background's element: centre (150, 150) points mapped from the old
  // page to the new one, its size kept.
  const ElementRec* moved = ElementAt(TableOf(back), onBack);
  ASSERT_TRUE(moved);
  const double v = 150.0 * kPt * width / height, h = 150.0 * kPt * height / width;
  EXPECT_NEAR((moved->bounds.top + moved->bounds.bottom) / 2.0, v, kPt);
  EXPECT_NEAR((moved->bounds.left + moved->bounds.right) / 2.0, h, kPt);
  EXPECT_EQ(moved->bounds.bottom - moved->bounds.top, 100 * kPt) << "it keeps its size";
}

// After a notebook is read its drawings name their background and
// template by ID alone: each is pointed at that drawing's window record
// again, and an ID no drawing has is dropped.
TEST_F(Pages, ReattachedBackgroundsFindTheirDrawingsByID) {
  const int16_t first = ShownDrawingID(window);
  ASSERT_EQ(Command("CVNS"), ev::kNoErr);
  const int16_t second = ShownDrawingID(window);
  const int16_t back = MakeBackground(0, 0, 100, 100, 3);
  UseBackground(first, back);
  Info(first)->backgroundWindow = Handle();   // as read from a file
  Info(second)->backgroundId = 999;
  Info(second)->backgroundWindow = Handle();
  ReattachBackgrounds(Nb());
  DrawingRec d;
  ASSERT_TRUE(IDtoDrawHandle(Nb(), back, &d));
  EXPECT_EQ(Info(first)->backgroundId, back);
  EXPECT_EQ(Info(first)->backgroundWindow, Handle(d.state));
  EXPECT_EQ(Info(second)->backgroundId, -1);
  EXPECT_FALSE(Info(second)->backgroundWindow);
}

}  // namespace
}  // namespace templatetest
