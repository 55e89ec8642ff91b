// The drawing window in the document window: making pages, backgrounds and
// layouts, installing a page on its first display, interrupted redraws,
// clicks posted through the event queue, and how a page looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "prefs/prefs_file.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/table_edit.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drawing_tools.h"
#include "drawing/window/grids.h"
#include "drawing/window/rulers.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/tool_hooks.h"
#include "drawkit/tracking.h"
#include "drawing/elements/poly_class.h"
#include "drawing/elements/bezier_class.h"
#include "drawing_page_fixture.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/windows/float_window.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_services.h"

namespace {

using drawfixture::DrawingPage;
// The page's fixture holds no preferences; a test that loads them has them
// forgotten again, even when it stops early.
struct DrawingWindow : DrawingPage {
  void TearDown() override {
    ForgetPrefs();
    DrawingPage::TearDown();
  }
};

WStateData* StateOfDrawing(Handle notebook, int16_t id) {
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, id, &d) || !d || !HasWindowState(d)) return nullptr;
  return reinterpret_cast<WStateData*>(*Handle(d->state));
}

int16_t LastDrawing(Handle notebook) { return int16_t(NoteBookPtr(notebook)->lastDrawingId); }

TEST_F(DrawingWindow, TheFirstPageOpensAtThreeHalvesAndLaterPagesTakeItsZoom) {
  EXPECT_EQ(uint32_t(page()->viewScale), 0x00030002u);
  EXPECT_EQ(page()->topInset, 36);
  EXPECT_EQ(page()->pagesAcross, 1);
  EXPECT_EQ(page()->pagesDown, 1);
  EXPECT_TRUE(page()->flags & kDrawingShownFlag);
  page()->viewScale = 0x00020001;
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 0), 1);
  EXPECT_EQ(uint32_t(StateOfDrawing(notebook(), LastDrawing(notebook()))->viewScale), 0x00020001u);
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 1), 1);
  EXPECT_EQ(uint32_t(StateOfDrawing(notebook(), LastDrawing(notebook()))->viewScale), kScale100);
  // The page is named from its list's format.
  DrawingRec* d = nullptr;
  IDtoPDrawHandle(notebook(), pageId, &d);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(d->name + 1), d->name[0]), "Page 1");
}

TEST_F(DrawingWindow, APageInstalledOnItsFirstDisplayTakesThePreferredPageCountsClamped) {
  ASSERT_TRUE(InitPrefs(true));
  (*currentPrefs)->pagesAcross = 0;
  (*currentPrefs)->pagesDown = 12;
  DrawingRec* empty = MakeNewEmptyDrawingWindow(notebook(), 0, 0);
  ASSERT_TRUE(empty);
  EXPECT_EQ(MakeNewEmptyDrawingWindow(notebook(), 0, 1), nullptr);   // backgrounds are not made empty
  int16_t id = empty->id;
  EXPECT_EQ(empty->state.ref(), kNoWindowState);
  ASSERT_EQ(DisplaySheet(window, id, -1), 1);
  EXPECT_EQ(page()->sheetID, id);
  EXPECT_EQ(page()->pagesAcross, 1);
  EXPECT_EQ(page()->pagesDown, 10);
  DrawingRec* d = nullptr;
  IDtoPDrawHandle(notebook(), id, &d);
  EXPECT_FALSE(d->kind & kDrawingNeedsWindow);
  ForgetPrefs();
}

// A new page, and a page installed on its first display, receive the next
// chart; the installed page's outline title names its window record; a new
// layout is shown in the applicator palette's picker, which follows the
// layout of a page that comes in.
TEST_F(DrawingWindow, NewPagesReceiveTheNextChartAndTheirOutlineAndPickerFollow) {
  auto chartPage = [&] { return LongToToken(NoteBookPtr(notebook())->chartPageToken); };
  EXPECT_EQ(chartPage().id, pageId);
  EXPECT_EQ(chartPage().kind, 0);
  static std::vector<std::pair<int16_t, uint32_t>> outlined;
  static std::vector<int16_t> picked;
  static int shown;
  outlined.clear();
  picked.clear();
  shown = 0;
  const WindowKitServices saved = WindowKit();
  WindowKitServices kit = saved;
  kit.updateOutliner = [](int16_t id, uint32_t record) { return outlined.push_back({id, record}), int16_t(1); };
  kit.setPickerToID = [](int16_t id) { picked.push_back(id); };
  kit.showNewLayout = [] { ++shown; };
  SetWindowKitServices(&kit);

  DrawingRec* empty = MakeNewEmptyDrawingWindow(notebook(), 0, 0);
  ASSERT_TRUE(empty);
  const int16_t id = empty->id;
  ASSERT_EQ(DisplaySheet(window, id, -1), 1);
  EXPECT_EQ(chartPage().id, id);
  DrawingRec* d = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(notebook(), id, &d) && d);
  ASSERT_EQ(outlined.size(), 1u);
  EXPECT_EQ(outlined[0].first, id);
  EXPECT_EQ(outlined[0].second, d->state.ref());

  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 2), 1);
  const int16_t layout = LastDrawing(notebook());
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], layout);
  EXPECT_EQ(shown, 1);
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 2), 1);
  EXPECT_EQ(shown, 1) << "made without being shown: the palette stays as it is";

  // The first page, following the layout, puts the picker on it when it comes in.
  picked.clear();
  OtherDrawData* other = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(notebook(), pageId, &d) && d);
  other = reinterpret_cast<OtherDrawData*>(*Handle(d->otherInfo));
  DrawingRec* layoutRecord = nullptr;
  ASSERT_TRUE(IDtoPDrawHandle(notebook(), layout, &layoutRecord) && layoutRecord);
  other->templateId = layout;
  other->templateWindow = Handle(layoutRecord->state);
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  EXPECT_EQ(picked, std::vector<int16_t>{layout});
  if (IDtoPDrawHandle(notebook(), pageId, &d) && d) {
    other = reinterpret_cast<OtherDrawData*>(*Handle(d->otherInfo));
    other->templateId = -1;
    other->templateWindow = Handle();
  }
  SetWindowKitServices(&saved);
}

// A new page remembers the page in front, or the page shown last when the
// front sheet is not a page (the data sheet's page pop-up); backgrounds and
// layouts leave it alone. A trashed drawing sets the palette to no window
// and the arrow, and hides it.
TEST_F(DrawingWindow, ANewPageRemembersThePageBeforeItAndATrashedOneHidesThePalette) {
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 0), 1);
  EXPECT_EQ(BeforeNewDrawingSheet, pageId);
  const int16_t second = LastDrawing(notebook());
  ASSERT_EQ(DisplaySheet(window, 1, 0), 1);   // the data sheet in front
  NoteBookPtr(notebook())->lastPageId = second;
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 0), 1);
  EXPECT_EQ(BeforeNewDrawingSheet, second);
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 2), 1);
  EXPECT_EQ(BeforeNewDrawingSheet, second) << "a layout is no page";

  static std::vector<std::pair<WindowRef, int16_t>> set;
  static int hidden;
  set.clear();
  hidden = 0;
  DrawingToolHooks hooks{};
  hooks.setToolPalette = [](WindowRef w, int16_t tool) { set.push_back({w, tool}); };
  hooks.hideToolPalette = [] { ++hidden; };
  SetDrawingToolHooks(&hooks);
  ASSERT_EQ(DisplaySheet(window, second, -1), 1);
  set.clear();
  DrawWindClass(kMsgTrash, intptr_t(window), 0);
  SetDrawingToolHooks(nullptr);
  EXPECT_EQ(set, (std::vector<std::pair<WindowRef, int16_t>>{{WindowRef(0), kToolArrow}}));
  EXPECT_EQ(hidden, 1);
  DrawingRec* gone = nullptr;
  EXPECT_FALSE(IDtoPDrawHandle(notebook(), second, &gone) && gone);
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
}

// A drawing coming forward shows the applicator palette and the libraries
// again; leaving it puts the drawings in the outline's order; a new sheet
// takes the tool of the drawing shown, and a new background or layout is
// shown in the applicator palette (its setup message).
TEST_F(DrawingWindow, PalettesComeBackWithTheDrawingAndNewSheetsFollowIt) {
  static int applicators, drawingLists, setups;
  static std::vector<int16_t> libraries;
  applicators = drawingLists = setups = 0;
  libraries.clear();
  NewWindowParams params{};
  params.kind = kKindFloating;
  ASSERT_TRUE(FloatWindClass(kMsgNew, 0, intptr_t(&params)) && params.window);
  static WindowRef floater;
  floater = params.window;
  SetWindowClassProc(floater, [](int32_t message, intptr_t object, intptr_t parameter) -> int32_t {
    if (message == kMsgSetup) ++setups;
    return FloatWindClass(message, object, parameter);
  });
  const WindowKitServices saved = WindowKit();
  WindowKitServices kit = saved;
  kit.showApplicator = [] { ++applicators; };
  kit.hideShowLibraries = [](int16_t show) { libraries.push_back(show); };
  kit.updateDrawingList = [](Handle) { return ++drawingLists, int16_t(1); };
  kit.templateFloater = [] { return floater; };
  SetWindowKitServices(&kit);

  SendWindowMessage(window, kMsgActivate, 0);
  EXPECT_EQ(applicators, 1);
  EXPECT_EQ(libraries, std::vector<int16_t>{1});

  page()->tool = kToolText;
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 0), 1);
  const WStateData* made = StateOfDrawing(notebook(), LastDrawing(notebook()));
  ASSERT_TRUE(made);
  EXPECT_EQ(made->tool, kToolText);
  EXPECT_EQ(setups, 0) << "a page is not the applicator's";
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 1), 1);
  EXPECT_EQ(setups, 1);
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 2), 1);
  EXPECT_EQ(setups, 2);

  const int16_t next = LastDrawing(notebook());
  EXPECT_EQ(drawingLists, 0);
  ASSERT_EQ(DisplaySheet(window, next, -1), 1);   // the first page goes out
  EXPECT_GE(drawingLists, 1);
  ASSERT_EQ(DisplaySheet(window, pageId, -1), 1);
  SetWindowKitServices(&saved);
  page()->tool = kToolArrow;
  ctl::DisposeWindowControls(floater);
  DisposeOfAWindow(floater);
}

// A 'dclp' control of the window's layout stands at the drawing pane's left
// edge (0 unsplit) and shows only while a drawing is shown.
TEST_F(DrawingWindow, TheDrawingStripFollowsThePaneAndShowsOnlyWithTheDrawing) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kStaticText;
  layout.bounds = Rect{400, 50, 416, 150};
  layout.id = ctl::ControlID{0x64636C70, 0};
  ControlRef strip = 0;
  ASSERT_EQ(ctl::CreateControl(window, layout, &strip), 0);
  ctl::ShowControl(strip);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  EXPECT_EQ(ctl::GetControlBounds(strip).left, 0);
  EXPECT_EQ(ctl::GetControlBounds(strip).right, 100);
  EXPECT_TRUE(ctl::IsControlVisible(strip));
  SendWindowMessage(window, kMsgOut, 0);
  EXPECT_FALSE(ctl::IsControlVisible(strip));
  SendWindowMessage(window, kMsgIn, 0);
  EXPECT_TRUE(ctl::IsControlVisible(strip));
  ctl::DisposeControl(strip);
}

TEST_F(DrawingWindow, AnInterruptedRedrawIsCompletedOnlyAfter120Ticks) {
  for (uint32_t age : {120u, 121u}) {
    page()->updateState = ev::TickCount() - age;
    EXPECT_EQ(SendWindowMessage(window, kMsgIdle, 0), 1);
    EXPECT_EQ(uint32_t(page()->updateState) != 0, age == 120) << age;
  }
  page()->updateState = ev::TickCount();
  ClearUpdateInterrupted(window, true);
  EXPECT_EQ(uint32_t(page()->updateState), 0u);
}

// A new background's first element is the page, filled with the tint of
// colour 106 while the special colours are on, as new preferences have
// them, and hollow while they are off. Made with no preferences held (as
// a test that never loads them makes it), it is what new preferences give,
// not what the last test left behind.
TEST_F(DrawingWindow, ANewBackgroundsPageIsTintedAsThePreferencesSay) {
  struct Case {
    const char* what;
    int prefs;  // -1 none held, 0 special colours off, 1 on
    uint8_t fillPattern;
  };
  const Case cases[] = {{"no preferences held", -1, 3}, {"special colours on", 1, 3}, {"special colours off", 0, 1}};
  for (const Case& c : cases) {
    ForgetPrefs();
    if (c.prefs >= 0) {
      ASSERT_TRUE(InitPrefs(true));
      if (c.prefs == 0) (*currentPrefs)->flags &= ~uint32_t(kPrefsSpecialColours);
    }
    ASSERT_EQ(MakeNewDrawingWindow(notebook(), false, 1), 1) << c.what;
    WStateData* back = StateOfDrawing(notebook(), LastDrawing(notebook()));
    ASSERT_TRUE(back) << c.what;
    Handle t(back->elementTable);
    const ElementRec* first = ElementAt(t, TableHeader(t)->first);
    ASSERT_TRUE(first) << c.what;
    EXPECT_EQ(first->attr.graphic.fillPattern, c.fillPattern) << c.what;
    EXPECT_EQ(first->attr.graphic.fillForeColor, 106) << c.what;
    EXPECT_EQ(first->attr.graphic.linePattern, 1) << c.what;
    EXPECT_TRUE(first->flags & kElemPageBackground) << c.what;
  }
}

TEST_F(DrawingWindow, TheDefaultBackgroundIsNeverRemovedAndUnusedLayoutsAlwaysAre) {
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 1), 1);
  int16_t defaultBackground = LastDrawing(notebook());
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 1), 1);
  int16_t unused = LastDrawing(notebook());
  ASSERT_EQ(MakeNewDrawingWindow(notebook(), true, 2), 1);
  int16_t layout = LastDrawing(notebook());
  NoteBookPtr(notebook())->defaultBackgroundId = defaultBackground;
  // A new background starts with a page-sized rectangle as its first element.
  WStateData* back = StateOfDrawing(notebook(), unused);
  const ElementRec* first = ElementAt(Handle(back->elementTable), TableHeader(Handle(back->elementTable))->first);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->attr.graphic.fillForeColor, 106);
  EXPECT_EQ(first->bounds.right, int32_t(back->pageWidth));

  EXPECT_EQ(RemoveUnusedBackgrounds(notebook(), false), 1);
  EXPECT_EQ(RemoveUnusedLayouts(notebook(), false), 1);
  EXPECT_TRUE(IDtoDrawHandle(notebook(), defaultBackground, nullptr) || StateOfDrawing(notebook(), defaultBackground));
  EXPECT_EQ(StateOfDrawing(notebook(), unused), nullptr);
  EXPECT_EQ(StateOfDrawing(notebook(), layout), nullptr);
  EXPECT_NE(StateOfDrawing(notebook(), pageId), nullptr);
}

TEST_F(DrawingWindow, AClickSelectsAnElementAndAClickOnNothingClearsTheSelection) {
  int16_t a = AddRect(20, 20, 80, 120);
  ClickAt(Local(50, 70));
  EXPECT_TRUE(Element(a)->flags & kElemSelected);
  EXPECT_EQ(info()->oneSelected, 1);
  EXPECT_EQ(info()->singleSelected, a);
  ClickAt(Local(200, 300));
  EXPECT_FALSE(Element(a)->flags & kElemSelected);
  EXPECT_EQ(info()->oneSelected, 0);
  EXPECT_EQ(info()->singleSelected, -1);
}

// Closing a Bezier at its first anchor ends the drawing on the arrow, even
// with the Bezier tool locked; anchors placed before it leave the tool alone.
TEST_F(DrawingWindow, ClosingABezierAtItsFirstAnchorSelectsTheArrowEvenWhenLocked) {
  DrawingToolHooks hooks{};
  hooks.isToolLocked = [] { return true; };
  SetDrawingToolHooks(&hooks);
  const CreationServices saved = *GetCreationServices();
  CreationServices creation = saved;
  creation.bezierClass = procs::RefOf(BezierClass);
  creation.createBezier = CreateBezier;
  SetCreationServices(&creation);
  page()->tool = kKindBezier;
  ClickAt(Local(40, 40));
  ClickAt(Local(40, 140));
  ClickAt(Local(120, 90));
  EXPECT_EQ(page()->tool, kKindBezier) << "still drawing";
  EXPECT_EQ(PolyMode, 2);
  ClickAt(Local(41, 41));
  SetDrawingToolHooks(nullptr);
  SetCreationServices(&saved);
  EXPECT_EQ(PolyMode, 0);
  EXPECT_EQ(page()->tool, kToolArrow);
  const ElementRec* curve = Element(info()->singleSelected);
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->kind, kKindBezier);
  EXPECT_TRUE(curve->flags & kElemClosed);
}

TEST_F(DrawingWindow, AClickOnARulerDoesNothing) {
  page()->rulers.guideFlags |= kRulersShown;
  SetRuler(window, 1, 1);
  ASSERT_EQ(page()->topHeader, kRulerSize);
  int16_t a = AddRect(0, 20, 80, 120);
  Element(a)->flags |= kElemSelected;
  GetSelectedInfo(window);
  Point onRuler{int16_t(page()->contentRect.top - 5), int16_t(Local(10, 70).h)};
  ClickAt(onRuler);
  EXPECT_TRUE(Element(a)->flags & kElemSelected);   // a click on empty content would have cleared it
  SetRuler(window, 0, 1);
  EXPECT_EQ(page()->topHeader, 0);
  EXPECT_EQ(page()->leftHeader, 0);
}

TEST_F(DrawingWindow, ShiftClicksToggleAndAMarqueeSelectsWhatItEncloses) {
  int16_t a = AddRect(20, 20, 60, 60), b = AddRect(20, 100, 60, 140), c = AddRect(100, 20, 140, 60);
  ClickAt(Local(40, 40));
  ClickAt(Local(40, 120), 0x200);
  EXPECT_TRUE(Element(a)->flags & kElemSelected);
  EXPECT_TRUE(Element(b)->flags & kElemSelected);
  EXPECT_EQ(info()->severalSelected, 1);
  ClickAt(Local(40, 40), 0x200);
  EXPECT_FALSE(Element(a)->flags & kElemSelected);

  Point from = win::LocalToGlobal(window, Local(10, 10)), to = win::LocalToGlobal(window, Local(150, 70));
  ev::PostMouseDown(from, 0);
  ev::PostMouseMoved(to, 0);
  ev::PostMouseUp(to, 0);
  ev::RunUntilIdle();
  EXPECT_TRUE(Element(a)->flags & kElemSelected);
  EXPECT_TRUE(Element(c)->flags & kElemSelected);
  EXPECT_FALSE(Element(b)->flags & kElemSelected);   // the marquee cleared the old selection first
}

TEST_F(DrawingWindow, AHandleIsHitFrom7PixelsLeftButNot7PixelsRight) {
  LargePoint handle;
  LocalToLarge(window, Point{100, 100}, &handle);
  struct Case {
    int16_t dh, dv;
    bool hit;
  };
  for (Case c : {Case{-7, 0, true}, Case{7, 0, false}, Case{0, -7, true}, Case{0, 7, false}, Case{6, 6, true}}) {
    LargePoint click;
    LocalToLarge(window, Point{int16_t(100 + c.dv), int16_t(100 + c.dh)}, &click);
    EXPECT_EQ(CheckHandle(window, click, handle), c.hit) << c.dh << "," << c.dv;
  }
}

TEST_F(DrawingWindow, APageWithASelectionRulersAndAGridLooksAsItsReference) {
  page()->viewScale = kScale100;
  SetPageData(window, 2, 2);
  page()->rulers.guideFlags = kRulersShown | kGridVerticalLines | kGridHorizontalLines;
  SetRuler(window, 1, 1);
  int32_t width = page()->pageWidth / 256, height = page()->pageHeight / 256;
  // Three overlapping rectangles across the page corner, the middle one selected.
  AddRect(height - 150, width - 120, height - 40, width - 10, 5);    // bottom: drawn first
  int16_t middle = AddRect(height - 110, width - 80, height + 10, width + 40, 6);
  AddRect(height - 60, width - 40, height + 50, width + 80, 7);
  Element(middle)->flags |= kElemSelected;
  // Scrolled so that the corner of the first page is in view.
  page()->originV = (height - 200) * 256;
  page()->originH = (width - 200) * 256;
  Draw();
  cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/drawing_page.png",
                                                            std::string(QP_BUILD_DIR) + "/drawing_page.png", 64);
  EXPECT_LT(d.farFraction, 0.01);
  // The page breaks at one page width and height, in blue.
  Point corner = Local(height, width);
  uint32_t line = refimages::PixelAt(s, corner.h, corner.v - 120);
  EXPECT_GT(int(line & 0xFF), int((line >> 16) & 0xFF)) << std::hex << line;
  // Lines at 0 and one page width, none at the far edge of the two pages.
  EXPECT_EQ(PageBreakPositions(page()->pageWidth, 2, 0, 4 * page()->pageWidth),
            (std::vector<int32_t>{0, page()->pageWidth}));
}

bool PaperOf(uint32_t, Rect* out) {
  *out = Rect{0, 0, 203, 150};   // 203 x 150 points: the paper is 200 x 148
  return true;
}

TEST_F(DrawingWindow, PaperBoundsShowInRedOnlyWhileTheNotebookAsks) {
  page()->viewScale = kScale100;
  NotebookServices ns = NotebookServicesNow();
  auto kept = ns.pageRect;
  ns.pageRect = PaperOf;
  SetNotebookServices(&ns);
  auto redAt = [&](int32_t v, int32_t h) {
    Draw();
    cairo_surface_t* s = gfx::GetPortSurface(win::GetWindowPort(window));
    Point p = Local(v, h);
    uint32_t pixel = refimages::PixelAt(s, p.h, p.v);
    return int((pixel >> 16) & 0xFF) > int(pixel & 0xFF) + 40;
  };
  EXPECT_FALSE(redAt(100, 148));
  NoteBookPtr(notebook())->flags |= kNotebookShowsPaperBounds;
  EXPECT_TRUE(redAt(100, 148));   // the right edge, at a multiple of 4 points
  EXPECT_TRUE(redAt(200, 70));    // the bottom edge
  EXPECT_FALSE(redAt(100, 150));
  NoteBookPtr(notebook())->flags &= ~kNotebookShowsPaperBounds;
  ns.pageRect = kept;
  SetNotebookServices(&ns);
}

}  // namespace
