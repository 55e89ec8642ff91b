// The drawing window's keys, edit commands, arrangement and rotation: keys
// posted through the event queue nudge the selection, the menu checks, Cut,
// Copy and Duplicate, alignment, ungrouping, quarter turns with their undo,
// and the growth of a drawing's page grid.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/chart_kinds.h"
#include "drawkit/attrib_change.h"
#include "sheet/sheet_selection.h"
#include "drawing/elements/group_class.h"
#include "drawing/window/draw_undo.h"
#include "drawkit/selection_edits.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/grids.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/shadow_fill.h"
#include "drawing/window/window_commands.h"
#include "drawing/window/window_keys.h"
#include "drawing_page_fixture.h"
#include "foundation/handles.h"
#include "io/export_pages.h"
#include "drawing/elements/pdf_class.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/undo.h"

namespace {

// Bounds are kept in 256ths of a point while AddRect takes whole points, so an edge given as 40 is
// stored as 10240.
constexpr int32_t kPt = 256;
constexpr uint32_t kCut = 0x63757420, kCopy = 0x636F7079, kClear = 0x636C6561, kDuplicate = 0x4455504C;

struct DrawingCommands : drawfixture::DrawingPage {
  // Adds to the selection and clears nothing, so a test that needs a fresh selection must call
  // UnHiliteAll first. The flags are written directly, and GetSelectedInfo then brings the
  // window's summary into line with them.
  void Select(std::initializer_list<int16_t> elements) {
    for (int16_t n : elements) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }
  // Posts the press and the release and runs the queue dry, so the key's whole effect can be
  // checked on return.
  void Key(uint16_t code, uint32_t modifiers = 0) {
    ev::PostKeyDown(code, 0, modifiers);
    ev::PostKeyUp(code, 0, modifiers);
    ev::RunUntilIdle();
  }
  bool Dirty() const { return page()->dirty != 0; }
  void Clean() { page()->dirty = 0; }
  LargeRect Bounds(int16_t n) const { return Element(n)->bounds; }
  // Gives the selected elements in the order of the table's pile, not in the order in which they
  // were selected.
  std::vector<int16_t> Selected() const {
    std::vector<int16_t> out;
    for (int16_t n : TablePile(table()))
      if (Element(n)->flags & kElemSelected) out.push_back(n);
    return out;
  }
};

TEST_F(DrawingCommands, ArrowKeysNudgeByAPointOrAGridStepAndOnlyAChangeMarksTheDocument) {
  WriteGridSpacing(&page()->rulers, 4608, 4608);
  int16_t a = AddRect(40, 40, 80, 80);
  Clean();
  Key(kDrawKeyRight);   // nothing selected: nothing moves, nothing changes
  EXPECT_EQ(Bounds(a).left, 40 * kPt);
  EXPECT_FALSE(Dirty());
  Key(kDrawKeyEscape);
  Key(kDrawKeyReturn);
  EXPECT_FALSE(Dirty());

  Select({a});
  Key(kDrawKeyRight);
  // The nudges add up from here: right 40 + 1 = 41, and later, with Shift, left 41 - 18 = 23.
  // Vertically it is 40 + 18 = 58 and then 58 - 1 = 57.
  EXPECT_EQ(Bounds(a).left, 41 * kPt);
  EXPECT_TRUE(Dirty());
  Key(kDrawKeyDown, ev::kShiftKey);   // a grid step of 4608: 18 points
  EXPECT_EQ(Bounds(a).top, 58 * kPt);
  Key(kDrawKeyLeft, ev::kShiftKey);
  EXPECT_EQ(Bounds(a).left, 23 * kPt);
  Key(kDrawKeyUp);
  EXPECT_EQ(Bounds(a).top, 57 * kPt);
}

TEST_F(DrawingCommands, PageKeysAreTakenAndEveryOtherKeyGoesOn) {
  int16_t a = AddRect(40, 40, 80, 80);
  Select({a});
  EXPECT_TRUE(DrawKey(window, kDrawKeyPageDown, 0));
  EXPECT_TRUE(DrawKey(window, kDrawKeyPageUp, 0));
  // False means the key is passed on, not that it did nothing: Escape is among these codes and
  // still clears the selection, as the count below shows.
  for (uint16_t code : {uint16_t(kDrawKeyRight), uint16_t(kDrawKeyReturn), uint16_t(kDrawKeyEscape), uint16_t(kDrawKeyHome), uint16_t(0)})
    EXPECT_FALSE(DrawKey(window, code, 0)) << code;
  EXPECT_EQ(CountTable(table(), true), 0);   // Escape deselected

  // Delete clears the selection as one undoable step.
  Select({a});
  Key(kDrawKeyDelete);
  EXPECT_EQ(CountTable(table(), false), 0);
  DoUndo(window);
  EXPECT_EQ(CountTable(table(), false), 1);
}

TEST_F(DrawingCommands, ASelectedPlaceholderDisablesCutAndCopyButNotClear) {
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(100, 40, 140, 80);
  for (uint32_t c : {kCut, kCopy, kClear, kDuplicate}) EXPECT_EQ(CheckProc(window, c), 0) << c;
  Select({a});
  for (uint32_t c : {kCut, kCopy, kClear, kDuplicate}) EXPECT_EQ(CheckProc(window, c), 1) << c;
  // Select does not clear, so a is still selected when b joins it. One placeholder among two
  // elements is enough to turn off Cut, Copy and Duplicate.
  Element(b)->kind = 121;   // a text placeholder
  Select({b});
  EXPECT_EQ(CheckProc(window, kCut), 0);
  EXPECT_EQ(CheckProc(window, kCopy), 0);
  EXPECT_EQ(CheckProc(window, kDuplicate), 0);
  EXPECT_EQ(CheckProc(window, kClear), 1);
}

TEST_F(DrawingCommands, ButtonsOfTheBarAreCheckedHereAndCommitTheUndo) {
  SheetButton button{};
  button.id = 10259;   // shows a drawing
  EXPECT_EQ(CheckButtonProc(window, &button), 1);
  button.id = 10265;   // a chart button: the chart menu decides, not here
  EXPECT_EQ(CheckButtonProc(window, &button), 0);
  int16_t a = AddRect(40, 40, 80, 80);
  Select({a});
  // An undo record has to exist first, or its absence after the button would prove nothing.
  SaveDrawUndo(window, kUndoMove);
  ASSERT_TRUE(page()->undoRecord);
  // The button still has the id that the check above answered with 0, so the undo is committed
  // even for a button that is not enabled here.
  DoButtonProc(window, &button);
  EXPECT_FALSE(page()->undoRecord);
}

TEST_F(DrawingCommands, TheTextAttributesOfTheSelectionReachTheMenuChecks) {
  int16_t t = AddRect(40, 40, 80, 80);
  // The element keeps the rectangle class. Its kind and flag are what make it count as text for
  // the two messages below.
  Element(t)->kind = kKindText;
  Element(t)->flags |= kElemText;
  Element(t)->attr.text.size = 24;
  Element(t)->attr.text.style = 1;
  Select({t});
  EXPECT_EQ(SendWindowMessage(window, kMsgCalcText, 0), 1);
  // The record serves both ways: the window is filled in before the message, and the selection's
  // text attributes are read from it afterwards.
  AttribChangeRec request{};
  request.window = window;
  ASSERT_EQ(SendWindowMessage(window, kMsgGetAttrib, reinterpret_cast<intptr_t>(&request)), 1);
  EXPECT_EQ(request.text.size, 24);
  EXPECT_EQ(request.text.style, 1);
}

TEST_F(DrawingCommands, DuplicatesStepByTheGridAndComeBackInsideThePage) {
  WriteGridSpacing(&page()->rulers, 4608, 4608);
  int16_t a = AddRect(40, 40, 80, 80);
  Select({a});
  ASSERT_EQ(DupDraw(window), 1);
  // A duplicate leaves the copy selected in place of its source, so the second DupDraw works on
  // the first copy. That is why the steps are measured from one copy to the next, and the table
  // ends with three elements.
  std::vector<int16_t> first = Selected();
  ASSERT_EQ(first.size(), 1u);
  ASSERT_EQ(DupDraw(window), 1);
  std::vector<int16_t> second = Selected();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(CountTable(table(), false), 3);
  EXPECT_EQ(Bounds(first[0]).left - Bounds(a).left, 4608);
  EXPECT_EQ(Bounds(second[0]).left - Bounds(first[0]).left, 4608);   // one step between the copies
  EXPECT_EQ(Bounds(second[0]).top - Bounds(first[0]).top, 4608);

  // A copy pushed wholly past the right edge comes back 10 points inside.
  UnHiliteAll(window, table());
  Select({a});
  // The vertical step comes first in a LargePoint. With a at 40 points, the copy would start 240
  // points beyond the page's right edge. It is brought back sideways only, and its top stays at
  // 40.
  DuplicateOffset = LargePoint{0, page()->drawingWidth + 200 * kPt};
  ASSERT_EQ(DupDraw(window), 1);
  int16_t far = Selected()[0];
  EXPECT_EQ(Bounds(far).right, page()->drawingWidth - 10 * kPt);
  EXPECT_EQ(Bounds(far).top, 40 * kPt);
}

Handle gCollected;
// Takes the place of the collector and hands back whatever the test has put in gCollected. A null
// handle plays the copy that cannot be made.
Handle Collect(WindowRef) { return gCollected; }

TEST_F(DrawingCommands, ACopyThatCannotBeMadeLeavesTheClipboardsAsTheyWere) {
  int16_t a = AddRect(40, 40, 80, 80);
  Select({a});
  Handle old = NewZeroHandle(8);
  SetOurClip(kClipCells, old, ProcRef());
  DrawingClipServices services{};
  services.collectDrawingData = Collect;
  SetDrawingClipServices(&services);
  gCollected = Handle();
  EXPECT_EQ(CopyDraw(window), 0);
  EXPECT_EQ(ourClipBoard.kind, kClipCells);
  // The handle is compared as well as the kind, so an old clipboard replaced by another of the
  // same kind would be noticed.
  EXPECT_EQ(ourClipBoard.data.ref, old.ref);
  // Cut with nothing copied removes nothing.
  CutDraw(window);
  EXPECT_EQ(CountTable(table(), false), 1);

  gCollected = NewZeroHandle(20);
  EXPECT_EQ(CopyDraw(window), 1);
  EXPECT_EQ(ourClipBoard.kind, kClipElements);
  // The clipboard holds the collector's own handle, not a duplicate of it.
  EXPECT_EQ(ourClipBoard.data.ref, gCollected.ref);
  // The services record is a local of this test, so it is withdrawn before it goes out of scope.
  SetDrawingClipServices(nullptr);
  KillScraps();
}

TEST_F(DrawingCommands, WithoutADeepCopyPasteMakesAPDFElementOfTheCopiedSelection) {
  int16_t a = AddRect(40, 40, 80, 140);
  Select({a});
  InstallPDFDataExport();   // the clipboard's PDF, as start-up installs it
  ASSERT_EQ(CopyDraw(window), 1);
  // The PDF services are needed for the copy alone and are taken away before the paste, so later
  // tests do not find them installed.
  SetPDFDataServices(nullptr);
  EXPECT_EQ(ourClipBoard.kind, kClipNone);
  ASSERT_TRUE(PasteDraw(window));
  std::vector<int16_t> pasted = Selected();
  ASSERT_EQ(CountTable(table(), false), 2);
  ASSERT_EQ(pasted.size(), 1u);
  EXPECT_NE(pasted[0], a);
  const LargeRect& r = Element(pasted[0])->bounds;
  // The PDF is the size of the copied bounds, drawn lines and all, and 2
  // points around.
  EXPECT_NEAR((r.right - r.left) / double(kPt), 104, 2.5);
  // The rectangle is 100 points wide and 40 high, and 2 points on either side make 104 and 44. The
  // tolerance leaves room for rounding to the PDF's own size.
  EXPECT_NEAR((r.bottom - r.top) / double(kPt), 44, 2.5);
  KillScraps();
}

int gPictoPastes = 0;
// Counts its calls and returns the new count, which is never zero, so the paste is reported as
// done.
int16_t PictoPaste(WindowRef, int16_t) { return int16_t(++gPictoPastes); }

TEST_F(DrawingCommands, AShiftPasteOnOneElementOrAPasteOnAGraphicPlaceholderIsAPictograph) {
  constexpr uint32_t kPaste = 0x70617374;
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(100, 40, 140, 80);
  SetPastePictoProc(PictoPaste);
  gPictoPastes = 0;
  Select({a});
  // MenuProc is given no modifiers, so Shift is set in the keyboard state. That state is shared,
  // and it must be released again before the plain paste.
  ev::SetKeyState(ev::kKeyCodeShift, true);
  MenuProc(window, kPaste);
  ev::SetKeyState(ev::kKeyCodeShift, false);
  EXPECT_EQ(gPictoPastes, 1);
  MenuProc(window, kPaste);   // no Shift: the drawing is pasted
  EXPECT_EQ(gPictoPastes, 1);
  // The drawing paste may have left other elements selected. They are cleared so that the
  // placeholder is the whole selection.
  UnHiliteAll(window, table());
  Element(b)->flags |= 0x20000;   // a graphic placeholder
  Select({b});
  EXPECT_TRUE(GraphicTemplateSelected(window));
  MenuProc(window, kPaste);
  EXPECT_EQ(gPictoPastes, 2);
  SetPastePictoProc(nullptr);
}

TEST_F(DrawingCommands, AlignLeftTakesThePageForOneAndTheShadowedEdgeForSeveral) {
  int16_t a = AddRect(40, 40, 80, 80), b = AddRect(100, 100, 140, 140), c = AddRect(150, 60, 190, 90);
  Select({a});
  AlignObjects(window, kAlignLeft);
  EXPECT_EQ(Bounds(a).left, 0);

  // The first alignment moved a to the page's edge, so both of its rectangles are put back to 40
  // points before the second part.
  Element(a)->bounds = Element(a)->defining = LargeRect{40 * kPt, 40 * kPt, 80 * kPt, 80 * kPt};
  Element(a)->attr.graphic.shadow = ShadowRec{4, 0, 3, -6, 4, 1, {0, 0}};   // 6 points to the left
  Element(c)->flags |= kElemLocked;
  Select({a, b, c});
  AlignObjects(window, kAlignLeft);
  // The shadow reaches to 40 - 6 = 34, further left than any other edge, so 34 is the line. The
  // bounds themselves are set on it, and a therefore moves 6 points too.
  EXPECT_EQ(Bounds(a).left, 34 * kPt);
  EXPECT_EQ(Bounds(b).left, 34 * kPt);
  EXPECT_EQ(Bounds(c).left, 60 * kPt);   // locked: stays
  EXPECT_EQ(Bounds(b).top, 100 * kPt);   // no vertical flag: no vertical move
}

TEST_F(DrawingCommands, LockIsOffForASelectionWithALockedElementAndAlignStaysOn) {
  int16_t a = AddRect(10, 10, 20, 20), b = AddRect(30, 30, 40, 40);
  EXPECT_EQ(LockItemCheck(0, 0), 0);
  EXPECT_EQ(AlignItemCheck(0, 0), 0);
  Select({a, b});
  EXPECT_EQ(LockItemCheck(0, 0), 1);
  // GetSelectedInfo is not called again, so the check has to find the lock on the element itself
  // rather than in the summary.
  Element(b)->flags |= kElemLocked;
  EXPECT_EQ(LockItemCheck(0, 0), 0);
  EXPECT_EQ(AlignItemCheck(0, 0), 1);
}

TEST_F(DrawingCommands, UngroupingThreeLeavesThreeSelectedOnTopInOrder) {
  int16_t under = AddRect(0, 0, 10, 10);
  int16_t m1 = AddRect(20, 20, 30, 30, 1), m2 = AddRect(20, 40, 30, 50, 2), m3 = AddRect(20, 60, 30, 70, 3);
  int16_t over = AddRect(0, 100, 10, 110);
  Select({m1, m2, m3});
  Handle members;
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  // Takes the three out of the page's table and into the group's. With the group added, the page
  // then holds under, over and the group, the 3 counted after the failed attempt.
  ASSERT_TRUE(SelectedToNewTable(window, table(), &members));
  Handle t = table();
  int16_t g = MakeNewElement(window, &t, kKindGroup, procs::RefOf(GroupClass));
  ElementAt(t, g)->data = members;
  ElementAt(t, g)->flags |= kElemDataIsTable | kElemSelected;
  // The union of the members: they share 20 to 30 vertically and run from 20 to 70 across.
  ElementAt(t, g)->bounds = LargeRect{20 * kPt, 20 * kPt, 30 * kPt, 70 * kPt};
  GetSelectedInfo(window);

  // Out of memory half-way: the group stays whole.
  mem::SetBudget(mem::BytesInUse());
  EXPECT_EQ(UngroupSelected(window), 0);
  // The budget stood at exactly the bytes in use, leaving nothing for a new table or element. It
  // must be lifted before the attempt that is meant to succeed.
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(Element(g)->kind, kKindGroup);
  EXPECT_EQ(CountTable(Element(g)->data, false), 3);
  EXPECT_EQ(CountTable(table(), false), 3);

  ASSERT_EQ(UngroupSelected(window), 1);
  std::vector<int16_t> pile = TablePile(table());
  // The group element itself is gone, leaving the two bystanders and the three members.
  ASSERT_EQ(pile.size(), 5u);
  EXPECT_EQ(pile[0], under);
  EXPECT_EQ(pile[1], over);
  std::vector<uint8_t> colours;
  for (size_t k = 2; k < 5; ++k) {
    EXPECT_TRUE(Element(pile[k])->flags & kElemSelected);
    // The fill colours tell the members apart, since their element numbers may differ once they
    // are back in the page's table.
    colours.push_back(Element(pile[k])->attr.graphic.fillForeColor);
  }
  EXPECT_EQ(colours, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(info()->severalSelected, 1);
}

// A group among the parts of the chart being worked in: Ungroup is offered
// and takes it apart among the chart's parts, its members selected there.
TEST_F(DrawingCommands, AGroupAmongAChartsPartsIsUngroupedThere) {
  Handle t = table();
  // The chart gets no class procedure. It serves as a holder for the table of parts, which the
  // test hangs on it below.
  const int16_t chart = MakeNewElement(window, &t, kKindChart, 0);
  Handle parts = nullptr, members = nullptr;
  ASSERT_EQ(MakeNewElemTable(&parts), 1);
  ASSERT_EQ(MakeNewElemTable(&members), 1);
  for (int16_t i = 0; i < 2; ++i) {
    const int16_t m = MakeNewElement(window, &members, kKindRect, procs::RefOf(RectClass));
    ElementAt(members, m)->bounds = LargeRect{int32_t(i * 20 * kPt), 0, int32_t((i * 20 + 10) * kPt), 10 * kPt};
  }
  const int16_t axis = MakeNewElement(window, &parts, kKindRect, procs::RefOf(RectClass));
  const int16_t g = MakeNewElement(window, &parts, kKindGroup, procs::RefOf(GroupClass));
  ElementAt(parts, g)->data = members;
  ElementAt(parts, g)->partId = kKindGroup;
  ElementAt(parts, g)->flags |= kElemDataIsTable | kElemSelected;
  t = table();
  ElementAt(t, chart)->data = parts;
  ElementAt(t, chart)->flags |= kElemDataIsTable | kElemSelected;
  // The summary is filled in by hand: the chart is the single selected element and also the one
  // being worked in. The second is what points Ungroup at the chart's parts instead of the page's
  // table.
  info()->oneSelected = 1;
  info()->singleSelected = chart;
  info()->selectedChart = chart;
  EXPECT_EQ(UngroupItemCheck(0, 0), 1) << "offered for the chart's group";
  ASSERT_EQ(UngroupSelected(window), 1);
  // The table is read from the chart again, because ungrouping may have put another handle in its
  // place.
  parts = Element(chart)->data;
  const std::vector<int16_t> pile = TablePile(parts);
  // The axis and the two former members; the group no longer counts.
  ASSERT_EQ(pile.size(), 3u);
  EXPECT_EQ(pile[0], axis);
  for (size_t k = 1; k < 3; ++k) {
    EXPECT_EQ(ElementAt(parts, pile[k])->kind, kKindRect);
    EXPECT_TRUE(ElementAt(parts, pile[k])->flags & kElemSelected);
  }
  EXPECT_EQ(UngroupItemCheck(0, 0), 0) << "no group left to take apart";
}

bool gAsked = false;
// Notes that the angle was asked for and returns false, which is the answer for a cancelled
// dialog. Angle30 below fills in the angle and returns true.
bool CancelAngle(WindowRef, int16_t, int16_t*) { return gAsked = true, false; }
bool Angle30(WindowRef, int16_t, int16_t* angle) { return *angle = 30, true; }

TEST_F(DrawingCommands, AQuarterTurnUndoesAsOneStepAndACancelledAngleChangesNothing) {
  int16_t a = AddRect(0, 0, 100, 200), b = AddRect(300, 300, 320, 340);
  Select({a, b});
  // Copies of the bounds, not references, so the turn cannot change what it is compared with.
  LargeRect before[2] = {Bounds(a), Bounds(b)};
  ASSERT_TRUE(RotateCheck(window, 0x524F5452));   // 'ROTR'
  EXPECT_EQ(RotateDo(window, 0x524F5452), 1);
  EXPECT_FALSE(EqualLargeRect(&before[0], &Element(a)->bounds));
  DoUndo(window);
  EXPECT_TRUE(EqualLargeRect(&before[0], &Element(a)->bounds));
  EXPECT_TRUE(EqualLargeRect(&before[1], &Element(b)->bounds));
  // Drops what is left of the quarter turn's undo. Otherwise a record found after the cancelled
  // angle could be the old one.
  CommitUndo(window);

  SetRotationAngleProc(CancelAngle);
  Clean();
  // A cancelled angle still returns 1, so the result cannot tell it from a turn. The checks below
  // look at the element, the undo and the dirty mark instead.
  EXPECT_EQ(RotateItemDo(0x524F544F), 1);   // 'ROTO', cancelled
  EXPECT_TRUE(gAsked);
  EXPECT_LE(Element(a)->rotation, 100);
  EXPECT_TRUE(EqualLargeRect(&before[0], &Element(a)->bounds));
  EXPECT_FALSE(WindowStatePtr(window)->undoRecord);
  EXPECT_FALSE(Dirty());
  SetRotationAngleProc(Angle30);
  EXPECT_EQ(RotateDo(window, 0x524F544F), 1);
  // A free angle is stored with 100 added, so 30 becomes 130. A value of at most 100, as checked
  // after the cancel, means no free angle was set.
  EXPECT_EQ(Element(a)->rotation, 130);
  SetRotationAngleProc(nullptr);
}

// A chart selected as a whole turns and flips like any element; a table
// chart selected has its cells in editing, and a text being edited keeps
// the selection from turning.
TEST_F(DrawingCommands, AChartSelectedAsAWholeMayTurnButATableChartOrATextBeingEditedMayNot) {
  const uint32_t kTurnRight = 0x524F5452;   // 'ROTR'
  struct Case {
    int16_t elementKind;
    ChartKind chartKind;
    bool turns;
  } cases[] = {{kKindChart, kColumnKind, true},
               {kKindChart3D, k3DColumnKind, true},
               {kKindChart, kTable2Kind, false},
               {kKindText, kNoChartKind, false}};
  for (const Case& c : cases) {
    Handle t = table();
    const int16_t n = MakeNewElement(window, &t, c.elementKind, 0);
    ElementAt(t, n)->category = StoredChartKind(c.chartKind);
    ElementAt(t, n)->flags |= kElemSelected;
    info()->oneSelected = 1;
    info()->singleSelected = n;
    info()->selectedChart = n;
    EXPECT_EQ(RotateCheck(window, kTurnRight), c.turns) << "element kind " << c.elementKind;
    // The same element, still selected, may turn once no chart is marked as being worked in, so a
    // refusal above comes from that mark and not from the element's kind.
    info()->selectedChart = -1;
    EXPECT_TRUE(RotateCheck(window, kTurnRight)) << "nothing being edited";
    // Elements of earlier cases stay in the table, so each is deselected to leave the next case
    // with one selected element.
    ElementAt(t, n)->flags &= ~kElemSelected;
  }
}

TEST_F(DrawingCommands, AnElementPastTheEdgeGrowsTheDrawingToAtMostTenPages) {
  SetPageData(window, 1, 1);
  int32_t width = page()->pageWidth, height = page()->pageHeight;
  LargeRect inside{0, 0, height / 2, width / 2};
  AutoExpandPages(window, &inside);
  EXPECT_EQ(page()->pagesAcross, 1);
  // Ten units are less than a twentieth of a point, yet passing the edge by that much already adds
  // a page.
  LargeRect twoDown{0, 0, height + 10, width / 2};
  AutoExpandPages(window, &twoDown);
  EXPECT_EQ(page()->pagesDown, 2);
  // This would need 25 pages across but stops at 10. It is only 10 units high, and the two pages
  // down remain, so a smaller rectangle does not shrink the grid.
  LargeRect far{0, 0, 10, 25 * width};
  AutoExpandPages(window, &far);
  EXPECT_EQ(page()->pagesAcross, 10);
  EXPECT_EQ(page()->pagesDown, 2);
}

}  // namespace
