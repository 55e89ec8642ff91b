// The pictograph dialog answered as a user answers it: the type and anchor
// it opens on, what OK writes into the graphic (or, with No pictograph, the
// fill removed), Cancel, the lists and boxes a chart part gets, the two
// copies the tick types draw in the example, and the copy button.
#include "tests/drawing/tools/tools_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"

#include "drawing/elements/rect_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/tools/pictograph_dialog.h"
#include "drawing/window/drawing_clipboard.h"
#include "foundation/handles.h"
#include "tests/support/window_images.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/clipboard.h"

namespace {

using dialoganswer::Cancel;
using dialoganswer::Ok;

// Runs the pictograph dialog with scripted clicks and checks what it leaves in the graphic, the
// flags and the clipboard, then checks IsJustSymbols on a table nested in a page element. In the
// Pictograph tests, Run opens the dialog and the answer passed to it clicks items and ends with OK
// or Cancel, which becomes the true or false result. The fixture owns the picture table and
// disposes of it, so one test can open the dialog on it several times. This counter is global
// because the clipboard callback that raises it captures nothing.
int gCollected = 0;

struct Pictograph : toolsfixture::ToolsPage {
  dialoganswer::Answering answering;
  dialoganswer::ScriptedPopUps popUps;
  DrawingClipServices savedClip{};
  Handle picture;

  void SetUp() override {
    toolsfixture::ToolsPage::SetUp();
    popUps.Install();
    // Kept before any test installs its own services, so that TearDown can put them back.
    savedClip = DrawingClipServicesNow();
    gCollected = 0;
    // The picture: a grey square with a black frame.
    ASSERT_EQ(MakeNewElemTable(&picture), 1);
    int16_t n = MakeNewElement(window, &picture, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(picture, n);
    // Element coordinates are in 1/256 units, so the square is 20 by 20.
    SetLRect(&e->defining, 0, 0, 20 * 256, 20 * 256);
    e->bounds = e->defining;
    e->attr.graphic.fillPattern = 3;
    e->attr.graphic.fillForeColor = 7;   // grey
  }
  void TearDown() override {
    // The scrap is emptied while the test's services are still installed, because a copy made by
    // its collectTable belongs with its trashDrawingData.
    KillScraps();
    SetDrawingClipServices(&savedClip);
    popUps.Remove();
    DisposeElemTable(picture);
    toolsfixture::ToolsPage::TearDown();
  }

  bool Run(GraphicElement* g, int16_t context, Handle table, int16_t* flags, dialoganswer::Answer a) {
    return answering.With(std::move(a), [&] { return PictoDialog(g, context, table, flags); });
  }
  static void Click(WindowRef dialog, DialogItemListH items, int16_t item, int32_t choice = 0) {
    // The choice must be set before the click, since the scripted pop-up answers with it while the
    // click is handled. Check boxes and buttons are clicked with 0.
    dialoganswer::ScriptedPopUps::Choice() = choice;
    Rect b = ctl::GetControlBounds(ItemOf(items, item)->control);
    dialoganswer::ClickAt(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t(b.left + 8)});
  }
  static int32_t ValueOf(DialogItemListH items, int16_t item) { return ItemOf(items, item)->value; }
  static bool Enabled(DialogItemListH items, int16_t item) { return !(ItemOf(items, item)->flags & kItemDisabled); }
  static int32_t TypeCount(DialogItemListH items) {
    return menus::CountMenuItems(ctl::GetControlMenu(ItemOf(items, kPictoType)->control));
  }
  // Whether the example shows the picture's ink at this height (a share of
  // the example's), across its middle.
  static bool InkAt(WindowRef dialog, DialogItemListH items, double where) {
    Rect r = ItemOf(items, kPictoExample)->rect;
    cairo_surface_t* s = winimages::RenderControls(dialog);
    int x = (r.left + r.right) / 2, y = int(r.top + (r.bottom - r.top) * where);
    // A pixel takes four bytes, and rows are stride bytes apart, which may be more than the width
    // needs. All three colour bytes must be below 160, so the grey fill and the black frame count
    // as ink and a white background does not.
    const uint8_t* p = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4;
    return p[0] < 160 && p[1] < 160 && p[2] < 160;
  }
};

TEST_F(Pictograph, AGraphicWithoutAFillOpensOnTheFirstTypeAndAnchor) {
  GraphicElement g{};
  g.fillFlags = 0x20;
  int16_t flags = 0;
  EXPECT_TRUE(Run(&g, 0, picture, &flags, [&](WindowRef, DialogItemListH items) {
    EXPECT_EQ(ValueOf(items, kPictoType), 1);
    EXPECT_EQ(ValueOf(items, kPictoAnchor), 1);
    EXPECT_EQ(TypeCount(items), 5) << "a shape is offered the five types without ticks";
    EXPECT_FALSE(Enabled(items, kPictoPlotArea)) << "a shape has no plot area";
    Ok();
  }));
  // The first type is stored as 50 with bit 0x80 set, and the first anchor as 0.
  EXPECT_EQ(g.blend, 50 | 0x80);
  EXPECT_EQ(g.blendSteps, 0);
  EXPECT_EQ(flags, 0);
}

TEST_F(Pictograph, OkWritesTheChoiceAndNoPictographRemovesTheFill) {
  GraphicElement g{};
  g.blend = 52 | 0x80;
  // The anchor is stored from 0, so 3 opens as item 4, and bit 0x20 here is the shadows box. In
  // fillFlags the same bit marks the fill as a pictograph.
  g.blendSteps = 3 | 0x20;
  g.fillFlags = 0x20 | 0x01;
  int16_t flags = 0;
  EXPECT_TRUE(Run(&g, 0, picture, &flags, [&](WindowRef dialog, DialogItemListH items) {
    EXPECT_EQ(ValueOf(items, kPictoType), 3);
    EXPECT_EQ(ValueOf(items, kPictoAnchor), 4);
    EXPECT_EQ(ValueOf(items, kPictoShadows), 1);
    Click(dialog, items, kPictoType, 4);     // tiled
    Click(dialog, items, kPictoAnchor, 9);   // bottom right
    Click(dialog, items, kPictoShadows);     // off
    Ok();
  }));
  // Type item 4 becomes 53, as item 3 was read from 52. Anchor item 9 becomes 8, with no 0x20
  // because the shadows were switched off.
  EXPECT_EQ(g.blend, 53 | 0x80);
  EXPECT_EQ(g.blendSteps, 8);
  EXPECT_EQ(g.fillFlags, 0x21) << "the fill stays a pictograph";
  EXPECT_TRUE(Run(&g, 0, picture, &flags, [&](WindowRef dialog, DialogItemListH items) {
    // The type chosen here must not reach the graphic: No pictograph is chosen after it and clears
    // both bytes.
    Click(dialog, items, kPictoType, 2);
    Click(dialog, items, kPictoNone);
    EXPECT_FALSE(ctl::IsControlActive(ItemControlByID(items, kPictoGroup)));
    Ok();
  }));
  EXPECT_EQ(g.blend, 0);
  EXPECT_EQ(g.blendSteps, 0);
  EXPECT_EQ(g.fillFlags, 0x01) << "only the pictograph flag goes";
}

TEST_F(Pictograph, CancelLeavesTheGraphicAndTheFlags) {
  GraphicElement g{};
  g.blend = 51 | 0x80;
  g.blendSteps = 2;
  const GraphicElement before = g;
  int16_t flags = kPictoPictureOnlyDisabled;
  // Context 3 is used because it offers type 6 and ticks the picture-only box by itself; after OK
  // the flags would have gained the chosen bit, so their staying the same shows that Cancel writes
  // nothing.
  EXPECT_FALSE(Run(&g, 3, picture, &flags, [&](WindowRef dialog, DialogItemListH items) {
    Click(dialog, items, kPictoType, 6);
    Click(dialog, items, kPictoNone);
    Cancel();
  }));
  EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
  EXPECT_EQ(flags, kPictoPictureOnlyDisabled);
}

TEST_F(Pictograph, AChartPartGetsTheTickTypesAndTheOnlyThePictureBox) {
  // Each row gives the context and flags passed in, then the number of types offered, whether the
  // plot area and picture-only boxes are enabled, and the flags after OK on an untouched dialog.
  struct Case {
    int16_t context, flags;
    int32_t types;
    bool plotArea, wholeEnabled;
    int16_t flagsAfter;
  };
  const Case cases[] = {
      {1, 0, 7, true, true, 0},                                             // a chart
      {2, 0, 5, true, true, 0},                                             // its pictographs span the plot area
      {3, 0, 7, true, true, kPictoPictureOnlyChosen},                             // a part of a series
      {3, kPictoPictureOnlyDisabled, 7, true, false, kPictoPictureOnlyDisabled | kPictoPictureOnlyChosen},
  };
  for (const Case& c : cases) {
    GraphicElement g{};
    int16_t flags = c.flags;
    EXPECT_TRUE(Run(&g, c.context, picture, &flags, [&](WindowRef, DialogItemListH items) {
      EXPECT_EQ(TypeCount(items), c.types) << c.context;
      EXPECT_EQ(Enabled(items, kPictoPlotArea), c.plotArea) << c.context;
      EXPECT_EQ(Enabled(items, kPictoPictureOnly), c.wholeEnabled) << c.context;
      // Contexts above 2 open with the box ticked, even when it is disabled. That is why the last
      // row ends with both the disabled and the chosen bit.
      EXPECT_EQ(ValueOf(items, kPictoPictureOnly), c.context > 2 ? 1 : 0) << c.context;
      Ok();
    }));
    EXPECT_EQ(flags, c.flagsAfter) << c.context;
  }
}

TEST_F(Pictograph, TheTickTypesDrawTheExampleTwice) {
  GraphicElement g{};
  // 51 is the second type, a single stretched copy, so the example starts with ink in its middle.
  g.blend = 51 | 0x80;
  int16_t flags = 0;
  EXPECT_TRUE(Run(&g, 1, picture, &flags, [&](WindowRef dialog, DialogItemListH items) {
    // One stretched copy fills the example, its middle too.
    EXPECT_TRUE(InkAt(dialog, items, 0.25));
    EXPECT_TRUE(InkAt(dialog, items, 0.5));
    EXPECT_TRUE(ctl::IsControlVisible(ItemOf(items, kPictoCopy)->control));
    toolsfixture::ExpectLooksAsReference(winimages::RenderControls(dialog), "pictograph_dialog");
    for (int32_t type : {6, 7}) {
      Click(dialog, items, kPictoType, type);
      EXPECT_TRUE(InkAt(dialog, items, 0.25)) << type;
      EXPECT_TRUE(InkAt(dialog, items, 0.75)) << type;
      // With two copies, one above the other, 0.25 and 0.75 fall inside a copy and 0.5 falls
      // between them. The missing ink at 0.5 is what tells two copies from one stretched over the
      // whole example.
      EXPECT_FALSE(InkAt(dialog, items, 0.5)) << "the two copies meet at the middle: " << type;
    }
    toolsfixture::ExpectLooksAsReference(winimages::RenderControls(dialog), "pictograph_dialog_ticks");
    Ok();
  }));
  EXPECT_EQ(g.blend, 55 | 0x80);
}

TEST_F(Pictograph, CopyPicturePutsThePictureOnTheProgramsClipboard) {
  // Starting from the saved services keeps the others as they were; only collecting and trashing
  // are replaced.
  DrawingClipServices clip = savedClip;
  clip.collectTable = [](WindowRef, Handle table) {
    ++gCollected;
    Handle copy;
    // The clipboard gets a clone, so it and the fixture each dispose of their own table. A failed
    // clone gives a null handle.
    return CloneTable(0, table, &copy, false, 0) ? copy : Handle();
  };
  clip.trashDrawingData = [](Handle copy) { DisposeElemTable(copy); };
  SetDrawingClipServices(&clip);
  GraphicElement g{};
  int16_t flags = 0;
  EXPECT_FALSE(Run(&g, 0, picture, &flags, [&](WindowRef dialog, DialogItemListH items) {
    Click(dialog, items, kPictoCopy);
    // The copy is made at the click, so it is already on the clipboard before the dialog is
    // cancelled.
    EXPECT_EQ(gCollected, 1);
    EXPECT_EQ(ourClipBoard.kind, kClipElements);
    EXPECT_EQ(CountTable(ourClipBoard.data, false), 1);
    Cancel();
  }));
  // Without a picture the items have no procedures: the button copies nothing.
  KillScraps();
  // The scrap was emptied first, so the clipboard kind checked at the end can only come from this
  // run. The count staying at 1 shows that nothing was collected.
  EXPECT_FALSE(Run(&g, 0, Handle(), &flags, [&](WindowRef dialog, DialogItemListH items) {
    Click(dialog, items, kPictoCopy);
    Cancel();
  }));
  EXPECT_EQ(gCollected, 1);
  EXPECT_NE(ourClipBoard.kind, kClipElements);
}


// A selection of symbols only: the one selected element of the page holds
// a table whose selected elements are all symbols.
struct JustSymbols : toolsfixture::ToolsPage {
  Handle inner;
  int16_t holder = -1;
  void SetUp() override {
    toolsfixture::ToolsPage::SetUp();
    ASSERT_EQ(MakeNewElemTable(&inner), 1);
    holder = AddRect(10, 10, 60, 60);
    ElementRec* e = Element(holder);
    // The flag says that the element's data is itself an element table, which is how the symbols
    // come to lie inside it.
    e->flags |= kElemSelected | kElemDataIsTable;
    e->data = inner;
  }
  void TearDown() override {
    if (ElementRec* e = Element(holder)) {
      // The table is detached from its holder before it is disposed of, so that the page's own
      // teardown does not meet a handle that is already gone.
      e->flags &= ~uint32_t(kElemDataIsTable);
      e->data = Handle();
    }
    DisposeElemTable(inner);
    toolsfixture::ToolsPage::TearDown();
  }
  void Member(int16_t kind, bool selected) {
    int16_t n = MakeNewElement(window, &inner, kKindRect, procs::RefOf(RectClass));
    ElementRec* e = ElementAt(inner, n);
    // The element is made as a rectangle and only its kind is overwritten, which is enough here
    // because the answer depends on kind and selection.
    e->kind = kind;
    if (selected) e->flags |= kElemSelected;
  }
};

TEST_F(JustSymbols, OnlySelectedSymbolsInsideTheSelectedElementAnswerTrue) {
  struct Case { std::vector<std::pair<int16_t, bool>> members; bool holderSelected, secondSelected, answer; } cases[] = {
      {{{kKindChartSymbol, true}, {kKindChartSymbol, true}}, true, false, true},
      {{{kKindChartSymbol, true}, {kKindRect, false}}, true, false, true},  // an unselected rectangle does not count
      {{{kKindChartSymbol, true}, {kKindRect, true}}, true, false, false},
      {{}, true, false, false},
      {{{kKindChartSymbol, true}}, false, false, false},
      {{{kKindChartSymbol, true}}, true, true, false},  // two elements selected on the page
  };
  int16_t second = AddRect(70, 70, 90, 90);
  for (const Case& c : cases) {
    // Each case gets an empty table. The holder must be pointed at the new one at once, because
    // its data still names the table just disposed of.
    DisposeElemTable(inner);
    ASSERT_EQ(MakeNewElemTable(&inner), 1);
    Element(holder)->data = inner;
    for (const auto& [kind, selected] : c.members) Member(kind, selected);
    // Both selection flags are set or cleared in every case, so nothing carries over from the case
    // before.
    Element(holder)->flags = c.holderSelected ? Element(holder)->flags | kElemSelected
                                              : Element(holder)->flags & ~uint32_t(kElemSelected);
    Element(second)->flags = c.secondSelected ? Element(second)->flags | kElemSelected
                                              : Element(second)->flags & ~uint32_t(kElemSelected);
    GraphicElement g{};
    int16_t flags = 0;
    EXPECT_EQ(IsJustSymbols(&g, &flags), c.answer) << c.members.size() << " members";
    // 179 is 51 | 0x80, the stretched type. With a false answer both outputs keep the zeros they
    // started with.
    EXPECT_EQ(g.blend, c.answer ? 179 : 0);
    EXPECT_EQ(flags, c.answer ? 2 : 0);
  }
}

}  // namespace
