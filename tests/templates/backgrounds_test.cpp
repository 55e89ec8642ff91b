// Layers behind pages, background editing and applying templates to the
// pages of a notebook.
#include "template_fixture.h"

#include "platform/alerts/alerts.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_popups.h"
#include "templates/applicator.h"
#include "templates/backgrounds.h"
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
      placeholder |= ElementAt(t, n)->kind == kPlaceholderTitle;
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
      if (ElementAt(t, n)->kind == kPlaceholderTitle) return ElementAt(t, n);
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

}  // namespace
}  // namespace templatetest
