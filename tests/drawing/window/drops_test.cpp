// Drags posted over a drawing page and its data sheet: the cells' text,
// acceptance by flavour, a move on a half-inch grid, files recognised by
// extension, the program's object reference honoured only from inside the
// program, every text item of a drop handled, and promised data that
// cannot be made.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "sheet/sheet_display.h"
#include "drawing/window/drag_image.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/grids.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/rulers.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawing_page_fixture.h"
#include "sheet/sheet_geometry.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/scrap/scrap.h"
#include "ui/windows/window_events.h"
#include "platform/graphics/gworld.h"
#include "tests/support/recorded_pictures.h"
#include "tests/support/reference_images.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

struct Drops : drawfixture::DrawingPage {
  drag::DragRef d = 0;
  static int copies, texts;
  void SetUp() override {
    drawfixture::DrawingPage::SetUp();
    drag::ClearPostedPaths();
    InstallDragWindowHandlers(window);
    d = drag::NewDrag();
    copies = texts = 0;
    PageDropServices s{};
    s.copyFromWindToWind = [](WindowRef, WindowRef, LargePoint) { ++copies; };
    s.pasteTextIntoPage = [](WindowRef, const std::string&, const std::string&, Point) { ++texts; };
    SetPageDropServices(&s);
  }
  void TearDown() override {
    SetPageDropServices(nullptr);
    drag::DisposeDrag(d);
    RemoveDragWindowHandlers(window);
    drawfixture::DrawingPage::TearDown();
  }
  Point Global(int v, int h) { return win::LocalToGlobal(window, Local(v, h)); }
};
int Drops::copies, Drops::texts;

TEST_F(Drops, TwoByThreeCellsGiveTabbedRowsWithoutAFinalReturn) {
  const char* values[] = {"a", "b", "c", "d", "e", "f"};
  for (int i = 0; i < 6; ++i) Put(int16_t(i / 3), int16_t(i % 3), values[i]);
  sheet()->selTop = 0, sheet()->selLeft = 0, sheet()->selBottom = 1, sheet()->selRight = 2;
  std::string utxt = GetSelectedText();
  std::u16string text(reinterpret_cast<const char16_t*>(utxt.data()), utxt.size() / 2);
  EXPECT_EQ(text, u"a\tb\tc\rd\te\tf");
}

TEST_F(Drops, UnicodeTextAloneIsRefusedByAPageAndTakenByASheet) {
  drag::AddDragItemFlavor(d, 1, kFlavorUnicode, "a\0", 2, 0);
  EXPECT_FALSE(TargetAccepts(kTargetDrawing, d));
  EXPECT_TRUE(TargetAccepts(kTargetData, d));
  drag::PostDragPath({{Global(100, 100), Global(120, 120)}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), drag::kCantAcceptDragErr);
  // A second item without an acceptable flavour refuses the whole drag.
  drag::AddDragItemFlavor(d, 1, kFlavorPICT, "x", 1, 0);
  EXPECT_TRUE(TargetAccepts(kTargetDrawing, d));
  drag::AddDragItemFlavor(d, 2, kFlavorUnicode, "b\0", 2, 0);
  EXPECT_FALSE(TargetAccepts(kTargetDrawing, d));
}

TEST_F(Drops, ObjectsDraggedAnInchOnAHalfInchGridMoveAnInch) {
  page()->viewScale = kScale100;
  WriteGridSpacing(&page()->rulers, 9216, 9216);
  page()->rulers.guideFlags |= kSnapHorizontal;
  int16_t a = AddRect(100, 100, 150, 150), b = AddRect(200, 120, 220, 170), c = AddRect(300, 140, 320, 190);
  for (int16_t n : {a, b, c}) Element(n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  LargeRect selection;
  TableLRectWithShadows(window, table(), &selection, true, nullptr);
  // Pressed at 110 points, dragged 72 points and a little to the right.
  ev::SetMouseState(Global(110, 110), true);
  ev::PostMouseMoved(Global(110, 115), 0);
  drag::PostDragPath({{Global(110, 110), Global(110, 150), Global(112, 185)}, 0, 0, ""});
  DragMouseDown down{Local(110, 110), 0};
  Rect bounds{Local(100, 100).v, Local(100, 100).h, Local(320, 190).v, Local(320, 190).h};
  EXPECT_EQ(DragStuff(window, bounds, 0, table(), &selection, &down), 1);
  EXPECT_EQ(Element(a)->bounds.left, 172 * 256);
  EXPECT_EQ(Element(b)->bounds.left, 192 * 256);
  EXPECT_EQ(Element(c)->bounds.left, 212 * 256);
  EXPECT_EQ(Element(a)->bounds.top, 100 * 256);   // vertical snapping is off: no step down
  EXPECT_EQ(DuplicateOffset.h, 72 * 256);
}

TEST_F(Drops, FilesAreRecognisedByTheirExtensionWithCaseCounting) {
  struct Case {
    const char* name;
    int16_t list, service;
  } cases[] = {{"/tmp/x.xls", kDataTypeList, kServiceWorkbook}, {"/tmp/X.XLS", kDataTypeList, kServiceNone},
               {"/tmp/xls", kDataTypeList, kServiceNone},       {"/tmp/a.pdf", kImportTypeList, kServicePDF},
               {"/tmp/a.mov", kMovieTypeList, kServiceMovie}};
  for (const Case& c : cases) {
    FileFlavor f{0, 0, 0, c.name};
    EXPECT_EQ(getFileAndServiceTypeFromExtentsion(&f, c.list), c.service) << c.name;
  }
  // Text files by their contents, except an EPS file, whose text has spaces.
  std::string stem = std::string(QP_BUILD_DIR) + "/kinds_" + std::to_string(getpid());
  struct TextCase {
    const char *suffix, *contents;
    uint32_t fileType;
    int16_t list, service;
  } texts[] = {{".eps", "%!PS-Adobe-3.0 EPSF-3.0\n", 0, kImportTypeList, kServiceEPS},
               {".txt", "a,b\tc\n", 0, kDataTypeList, kServiceCommaText},
               {"", "a\tb c\n", kTextFileType, kDataTypeList, kServiceTabText}};
  for (const TextCase& c : texts) {
    std::string path = stem + c.suffix;
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fputs(c.contents, out);
    std::fclose(out);
    FileFlavor f{c.fileType, 0, 0, path};
    EXPECT_EQ(getFileAndServiceTypeFromExtentsion(&f, c.list), c.service) << path;
    EXPECT_EQ(f.fileType, kTextFileType) << path;
    std::remove(path.c_str());
  }
  FileFlavor tiff{0x54494646, 0, 0, "/tmp/p"};
  EXPECT_EQ(getServiceTypeFromFileType(tiff), kServiceTIFF);
}

TEST_F(Drops, AnObjectReferenceIsHonouredOnlyFromInsideTheProgramAndALiveWindow) {
  int16_t docIndex = page()->docIndex;
  std::string good = MakeObjectFlavor(window, docIndex, LargeRect{0, 0, 2560, 2560});
  std::string stale = MakeObjectFlavor(window, int16_t(docIndex + 7), LargeRect{0, 0, 2560, 2560});
  ObjectReference ref;
  ASSERT_TRUE(ReadObjectFlavor(good, &ref));
  EXPECT_TRUE(TrustedObjectSource(ref));
  ASSERT_TRUE(ReadObjectFlavor(stale, &ref));
  EXPECT_FALSE(TrustedObjectSource(ref));
  EXPECT_FALSE(ReadObjectFlavor(good.substr(1), &ref));
  // The same reference from another program is not even seen.
  drag::AddDragItemFlavor(d, 1, kFlavorObjects, good.data(), int32_t(good.size()), 0);
  drag::PostDragPath({{Global(100, 100)}, 0, 0, ""});
  drag::DeliverDrag(d);
  EXPECT_EQ(copies, 0);
}

TEST_F(Drops, EveryTextItemIsHandledAndTheClipboardIsLeftAlone) {
  scrap::ScrapRef before = scrap::Current();
  drag::AddDragItemFlavor(d, 1, kFlavorText, "one", 3, 0);
  drag::AddDragItemFlavor(d, 1, kFlavorStyles, "\0\0", 2, 0);
  drag::AddDragItemFlavor(d, 2, kFlavorText, "two", 3, 0);
  drag::PostDragPath({{Global(100, 100)}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  EXPECT_EQ(texts, 2);
  EXPECT_EQ(scrap::Current(), before);
}

TEST_F(Drops, APictographDroppedFromBehindIsPastedWhenTheWindowComesToTheFront) {
  static bool front;
  front = false;
  DropServices services{};
  services.isFrontProcess = [] { return front; };
  SetDropServices(&services);
  int16_t n = AddRect(100, 100, 200, 200);
  Element(n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  std::string pict = pictures::Record(Rect{0, 0, 20, 40}, [] { gfx::PaintRect(Rect{2, 2, 18, 38}); });
  drag::AddDragItemFlavor(d, 1, kFlavorPICT, pict.data(), int32_t(pict.size()), 0);
  drag::PostDragPath({{Global(150, 150)}, ev::kShiftKey, ev::kShiftKey, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  // Another program is in front: the picture waits, the rectangle is as it was.
  EXPECT_EQ(pasteDraggedPicto, 1);
  EXPECT_FALSE(Element(n)->flags & kElemSecondIsTable);
  front = true;
  ActivateTheWindow(window, kMsgActivate, 0);
  EXPECT_EQ(pasteDraggedPicto, 0);
  EXPECT_TRUE(Element(n)->flags & kElemSecondIsTable);
  EXPECT_NE(Element(n)->attr.graphic.blend, 0);
  SetDropServices(nullptr);
}

// With the page's pane of a split window in front, a picture dropped on
// the page lands where it was let go, not a data pane's width to the right.
TEST_F(Drops, APictureDroppedOnTheFrontPageOfASplitWindowLandsUnderTheMouse) {
  page()->viewScale = kScale100;
  win::SizeWindow(window, 500, 420, false);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
  Handle split = NoteBookPtr(notebook())->splitRecord;
  Rect pane;
  ASSERT_EQ(GetSplitPaneRect(window, true, &pane), 1);
  const Point at{200, int16_t(pane.left + 100)};
  ClickAt(at);   // the page's pane comes to the front
  ASSERT_TRUE(IsDrawWindow(window));
  std::string pict = pictures::Record(Rect{0, 0, 20, 40}, [] { gfx::PaintRect(Rect{0, 0, 20, 40}); });
  drag::AddDragItemFlavor(d, 1, kFlavorPICT, pict.data(), int32_t(pict.size()), 0);
  drag::PostDragPath({{win::LocalToGlobal(window, at)}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  Draw();
  cairo_surface_t* image = gfx::GetPortSurface(win::GetWindowPort(window));
  // The picture (40 by 20) has its middle where the mouse was.
  EXPECT_EQ(refimages::PixelAt(image, at.h, at.v) & 0xFFFFFF, 0u);
  EXPECT_EQ(refimages::PixelAt(image, at.h - 30, at.v) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(refimages::PixelAt(image, at.h + 30, at.v) & 0xFFFFFF, 0xFFFFFFu);
  ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);   // the split ends
  EXPECT_FALSE(IsWindowSplit(window));
  NoteBookPtr(notebook())->splitRecord = nullptr;
  DeleteSplitInfo(split);
}

// A split window with the page's pane and the sheet's pane, the hilite
// looked at as the drag steps over them.
struct SplitDrops : Drops {
  Handle split;
  Rect pagePane{}, sheetPane{};
  gfx::OwnedRgn shown = gfx::NewOwnedRgn();
  void SetUp() override {
    Drops::SetUp();
    page()->viewScale = kScale100;
    win::SizeWindow(window, 500, 420, false);
    ASSERT_EQ(SplitWindClass(kMsgNew, intptr_t(window), 0), 1);
    split = NoteBookPtr(notebook())->splitRecord;
    ASSERT_EQ(GetSplitPaneRect(window, true, &pagePane), 1);
    ASSERT_EQ(GetSplitPaneRect(window, false, &sheetPane), 1);
    drag::AddDragItemFlavor(d, 1, kFlavorText, "words", 5, 0);
  }
  void TearDown() override {
    SplitWindClass(kMsgNew, intptr_t(window), 0);   // the split ends
    NoteBookPtr(notebook())->splitRecord = nullptr;
    DeleteSplitInfo(split);
    Drops::TearDown();
  }
  static Point Middle(const Rect& r) { return Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)}; }
  // Where the hilite shows: "page", "sheet", "none", or "both" (a fault).
  std::string Shown() {
    if (!drag::GetShownDragHilite(window, shown.Get())) return "none";
    const Rect b = gfx::GetRegionBounds(shown.Get());
    auto within = [&](const Rect& p) {
      return b.top >= p.top && b.left >= p.left && b.bottom <= p.bottom && b.right <= p.right;
    };
    return within(pagePane) ? "page" : within(sheetPane) ? "sheet" : "both";
  }
  std::string StepTo(const Rect& pane) {
    drag::TrackDragStep(d, win::LocalToGlobal(window, Middle(pane)), 0);
    return Shown();
  }
};

// Text from another program: the pane under the mouse shows the hilite,
// the other none, back and forth; it goes when the drag leaves.
TEST_F(SplitDrops, TheHiliteMovesToThePaneUnderTheMouse) {
  ASSERT_EQ(drag::BeginDragSteps(d, false, win::LocalToGlobal(window, Middle(sheetPane)), 0), 0);
  EXPECT_EQ(StepTo(sheetPane), "sheet");
  EXPECT_EQ(StepTo(pagePane), "page");
  EXPECT_EQ(StepTo(sheetPane), "sheet");
  EXPECT_EQ(StepTo(pagePane), "page");
  // The frame runs two pixels inside the pane's content.
  EXPECT_TRUE(gfx::PtInRgn(Point{int16_t(Middle(pagePane).v), int16_t(pagePane.right - 1)}, shown.Get()));
  EXPECT_FALSE(gfx::PtInRgn(Middle(pagePane), shown.Get()));
  drag::TrackDragStep(d, Point{-30000, -30000}, 0);
  EXPECT_EQ(Shown(), "none");
}

// Cells dragged from the sheet's pane (the front one) show no hilite there,
// the page's pane does while the drag is over it, and none is left after
// the drop on the page.
TEST_F(SplitDrops, ADragFromTheFrontPaneHilitesOnlyTheOtherPane) {
  ClickAt(Middle(sheetPane));   // the sheet's pane comes to the front
  ASSERT_TRUE(DataWindowThroughSplit(window));
  static SplitDrops* self;
  static std::string seen;
  self = this;
  seen.clear();
  drag::SetDesktopDragProc([](drag::DragRef drag, WindowRef) -> OSErr {
    const Rect sheet = self->sheetPane, pagePane = self->pagePane;
    drag::BeginDragSteps(drag, true, win::LocalToGlobal(self->window, Middle(sheet)), 0);
    for (const Rect* r : {&sheet, &pagePane, &sheet, &pagePane}) seen += self->StepTo(*r) + " ";
    drag::PostDragPath({{win::LocalToGlobal(self->window, Middle(pagePane))}, 0, 0, ""});
    return drag::TrackDrag(drag, self->window);
  });
  drag::TrackDrag(d, window);
  drag::SetDesktopDragProc(nullptr);
  EXPECT_EQ(seen, "none page none page ");
  EXPECT_EQ(Shown(), "none");
}

// The page's own objects dragged inside the split window and let go over
// the page's pane: with option up they move there, and with option at
// mouse-up they are copied and stay where they were. The two panes are one
// window: a drop there with the sheet's pane in front is no insert either.
TEST_F(SplitDrops, ObjectsLetGoOverThePagesPaneMoveUnlessOptionCopiesThem) {
  ClickAt(Middle(pagePane));   // the page's pane comes to the front
  ASSERT_TRUE(IsDrawWindow(window));
  const Handle pageTable = table();
  const int16_t docIndex = page()->docIndex;
  const int16_t n = AddRect(100, 100, 150, 150);
  ElementAt(pageTable, n)->flags |= kElemSelected;
  GetSelectedInfo(window);
  struct Case {
    bool sheetInFront;
    uint16_t up;
    int moved, copied;   // moved: -1 not looked at
  };
  for (const Case& c : {Case{false, 0, 36, 0}, Case{false, ev::kOptionKey, 0, 1}, Case{true, 0, -1, 0},
                        Case{true, ev::kOptionKey, -1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.sheetInFront << " " << c.up);
    copies = 0;
    if (c.sheetInFront) {
      ClickAt(Middle(sheetPane));
      ASSERT_TRUE(DataWindowThroughSplit(window));
    }
    const int32_t left = ElementAt(pageTable, n)->bounds.left;
    const std::string reference = MakeObjectFlavor(window, docIndex, ElementAt(pageTable, n)->defining);
    drag::DragRef objects = drag::NewDrag();
    drag::AddDragItemFlavor(objects, 1, kFlavorObjects, reference.data(), int32_t(reference.size()),
                            drag::kFlavorSenderOnly);
    const Point from = win::LocalToGlobal(window, Middle(pagePane));
    const Point to{from.v, int16_t(from.h + 36)};
    drag::PostDragPath({{from, to}, 0, c.up, ""});
    EXPECT_EQ(drag::TrackDrag(objects, window), 0);
    drag::DisposeDrag(objects);
    if (c.moved >= 0) EXPECT_EQ(ElementAt(pageTable, n)->bounds.left, left + c.moved * 256);
    EXPECT_EQ(copies, c.copied);
  }
}

TEST_F(Drops, UnicodeTextDroppedOnASheetFillsTheCellsUnderTheMouse) {
  ASSERT_EQ(DisplaySheet(window, sheet()->id, 1), 1);
  ASSERT_EQ(GetWindowClassProc(window), DataWindClass);
  Rect cell;
  CellToRect(window, SheetCell{3, 2}, &cell);
  Point at{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)};
  const char16_t text[] = u"one\ttwo\rthree\tfour";
  drag::AddDragItemFlavor(d, 1, kFlavorUnicode, text, int32_t(sizeof text - 2), 0);
  mouseOffset = Point{0, 0};
  drag::PostDragPath({{win::LocalToGlobal(window, at)}, 0, 0, ""});
  EXPECT_EQ(drag::DeliverDrag(d), 0);
  EXPECT_STREQ(Cell(3, 2).text, "one");
  EXPECT_STREQ(Cell(3, 3).text, "two");
  EXPECT_STREQ(Cell(4, 2).text, "three");
  EXPECT_STREQ(Cell(4, 3).text, "four");
  EXPECT_STREQ(Cell(2, 2).text, "");   // nothing above the cell dropped on
}

// A data file dropped on the sheet goes to the import (a ".csv" one too); a
// drop of files the sheet does not import, or that are gone, is refused (the
// desktop then offers them to Open, which says why it cannot), and a drop
// with one it does import is taken.
TEST_F(Drops, FilesTheSheetDoesNotImportAreRefused) {
  ASSERT_EQ(DisplaySheet(window, sheet()->id, 1), 1);
  static std::vector<int16_t> imported;
  imported.clear();
  const DropServices saved = DropServicesNow();
  DropServices s = saved;
  s.doImports = [](WindowRef, int16_t service, const FileFlavor&) { imported.push_back(service); };
  SetDropServices(&s);
  const std::string stem = std::string(QP_BUILD_DIR) + "/dropped_" + std::to_string(getpid());
  const std::string text = stem + ".txt", csv = stem + ".csv";
  for (const auto& [path, bytes] : {std::pair{text, "a\tb\n"}, std::pair{csv, "a,b\n"}}) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(out);
    std::fputs(bytes, out);
    std::fclose(out);
  }
  Rect cell;
  CellToRect(window, SheetCell{2, 2}, &cell);
  const Point at = win::LocalToGlobal(window, Point{int16_t(cell.top + 2), int16_t(cell.left + 2)});
  struct Case {
    std::vector<std::string> files;
    OSErr answer;
    std::vector<int16_t> imported;
  } cases[] = {
      {{"/tmp/harvest.csv"}, drag::kCantAcceptDragErr, {}},
      {{"/tmp/notes.pdf", "/tmp/harvest.csv"}, drag::kCantAcceptDragErr, {}},
      {{text}, 0, {kServiceTabText}},
      {{"/tmp/harvest.csv", text}, 0, {kServiceTabText}},
      {{"/tmp/harvest.ods", csv}, 0, {kServiceCommaText}},
  };
  for (const Case& c : cases) {
    imported.clear();
    drag::DragRef files = drag::NewDrag();
    for (size_t i = 0; i < c.files.size(); ++i) {
      const std::string flavor = MakeFileFlavor(FileFlavor{0, 0, 0, c.files[i]});
      drag::AddDragItemFlavor(files, drag::ItemRef(i + 1), kFlavorFile, flavor.data(), int32_t(flavor.size()), 0);
    }
    drag::PostDragPath({{at}, 0, 0, ""});
    EXPECT_EQ(drag::DeliverDrag(files), c.answer) << c.files.front();
    EXPECT_EQ(imported, c.imported) << c.files.front();
    drag::DisposeDrag(files);
  }
  SetDropServices(&saved);
  std::remove(text.c_str());
  std::remove(csv.c_str());
}

// A block moved within its sheet leaves its place and is put back whole by
// one Undo.
TEST_F(Drops, CellsMovedWithinTheSheetAreUndoneAsOne) {
  ASSERT_EQ(DisplaySheet(window, sheet()->id, 1), 1);
  auto centre = [&](int16_t row, int16_t column) {
    Rect cell;
    CellToRect(window, SheetCell{row, column}, &cell);
    return win::LocalToGlobal(window, Point{int16_t((cell.top + cell.bottom) / 2), int16_t((cell.left + cell.right) / 2)});
  };
  const char16_t text[] = u"one\ttwo";
  drag::AddDragItemFlavor(d, 1, kFlavorUnicode, text, int32_t(sizeof text - 2), 0);
  mouseOffset = Point{0, 0};
  drag::PostDragPath({{centre(1, 1)}, 0, 0, ""});
  ASSERT_EQ(drag::DeliverDrag(d), 0);
  ASSERT_STREQ(Cell(1, 2).text, "two");
  CommitUndo(window);

  drag::DragRef move = drag::NewDrag();
  drag::AddDragItemFlavor(move, 1, kFlavorUnicode, text, int32_t(sizeof text - 2), 0);
  ourDragGlobals.sourceTop = ourDragGlobals.sourceBottom = 1;
  ourDragGlobals.sourceLeft = 1;
  ourDragGlobals.sourceRight = 2;
  drag::PostDragPath({{centre(1, 1), centre(4, 3)}, 0, 0, ""});
  EXPECT_EQ(drag::TrackDrag(move, window), 0);
  drag::DisposeDrag(move);
  EXPECT_STREQ(Cell(1, 1).text, "");
  EXPECT_STREQ(Cell(4, 3).text, "one");
  EXPECT_STREQ(Cell(4, 4).text, "two");

  EXPECT_EQ(DoUndo(window), 1);
  EXPECT_STREQ(Cell(1, 1).text, "one");
  EXPECT_STREQ(Cell(1, 2).text, "two");
  EXPECT_STREQ(Cell(4, 3).text, "");
  EXPECT_STREQ(Cell(4, 4).text, "");
  ourDragGlobals = DragGlobals{};
}

TEST_F(Drops, TheDragImageShowsTheSelectionAndItsMaskKeepsEnclosedWhite) {
  page()->viewScale = kScale100;
  int16_t frame = AddRect(100, 100, 160, 160), filled = AddRect(120, 200, 160, 240, 5);
  AddRect(300, 300, 340, 340, 5);   // not selected: not in the image
  Element(frame)->attr.graphic.fillPattern = 1;   // an outline with white inside
  for (int16_t n : {frame, filled}) Element(n)->flags |= kElemSelected;
  LargeRect bounds;
  TableLRectWithShadows(window, table(), &bounds, true, nullptr);
  gfx::Port image = makeDragWorld(window, table(), &bounds, true);
  ASSERT_TRUE(image);
  EXPECT_FALSE(Element(frame)->flags & kElemDragImage);   // the mark is gone again
  Rect r = gfx::GetPortBounds(image);
  EXPECT_EQ(r.right - r.left, 141);   // 140 points wide at 100 per cent, and one pixel
  EXPECT_EQ(r.bottom - r.top, 61);
  refimages::Difference diff = refimages::CompareWithReference(
      gfx::GetPortSurface(image), std::string(QP_TEST_DATA) + "/drag_image.png",
      std::string(QP_BUILD_DIR) + "/drag_image.png", 64);
  EXPECT_LT(diff.farFraction, 0.01);
  RgnHandle mask = makeDragImageMask(image);
  ASSERT_TRUE(mask);
  EXPECT_TRUE(gfx::PtInRgn(Point{30, 30}, mask));    // white inside the outline
  EXPECT_TRUE(gfx::PtInRgn(Point{40, 120}, mask));   // the filled rectangle
  EXPECT_FALSE(gfx::PtInRgn(Point{5, 120}, mask));   // white above it, open to the border
  EXPECT_FALSE(gfx::PtInRgn(Point{30, 80}, mask));   // white between the two
  gfx::DisposeRgn(mask);
  gfx::DisposePort(image);
  // A drag of the objects carries the image, its mask placed at the outline's top-left.
  static drag::DragImage seen;
  static bool had, inside;
  static Point probe;
  had = inside = false;
  probe = win::LocalToGlobal(window, Local(130, 130));
  drag::ReceiveHandler receive = [](WindowRef, void*, drag::DragRef dr) -> OSErr {
    had = drag::GetDragImage(dr, &seen);
    inside = had && gfx::PtInRgn(probe, seen.mask);
    return drag::kCantAcceptDragErr;
  };
  RemoveDragWindowHandlers(window);
  drag::InstallReceiveHandler(receive, window, nullptr);
  ev::SetMouseState(Global(110, 110), true);
  ev::PostMouseMoved(Global(110, 115), 0);
  drag::PostDragPath({{Global(110, 110), Global(130, 150)}, 0, 0, ""});
  Rect outline{Local(100, 100).v, Local(100, 100).h, Local(160, 240).v, Local(160, 240).h};
  DragMouseDown down{Local(110, 110), 0};
  EXPECT_EQ(DragStuff(window, outline, 0, table(), &bounds, &down), 1);
  drag::RemoveReceiveHandler(receive, window);
  InstallDragWindowHandlers(window);
  ASSERT_TRUE(had);
  EXPECT_EQ(seen.flags, drag::kDragImageWithOutline);
  EXPECT_TRUE(inside);
  EXPECT_FALSE(makeDragWorld(window, table(), nullptr, true));
  EXPECT_FALSE(makeDragImageMask(nullptr));
}

TEST_F(Drops, PromisedDataThatCannotBeMadeIsReportedAsAnError) {
  SetDragOutServices(nullptr);
  EXPECT_EQ(QPSendDataProc(kFlavorPICT, reinterpret_cast<void*>(uintptr_t(window)), 1, d), kCantMakeFlavorErr);
  // Nothing selected: no PDF either.
  EXPECT_EQ(QPSendDataProc(kFlavorPDF, reinterpret_cast<void*>(uintptr_t(window)), 1, d), kCantMakeFlavorErr);
}

TEST_F(Drops, OnlyTheUsersTrashIsTheTrash) {
  std::string trash = UserTrashPath();
  ASSERT_FALSE(trash.empty());
  EXPECT_TRUE(DropLocationIsFinderTrash(trash));
  EXPECT_FALSE(DropLocationIsFinderTrash(trash + "/some folder"));
  EXPECT_FALSE(DropLocationIsFinderTrash(""));
}

}  // namespace
