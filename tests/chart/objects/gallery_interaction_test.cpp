// Working the gallery in the running New Chart dialog: clicks and double
// clicks, arrow keys, Return, command keys and type-to-select.
#include <cstring>

#include "chart/objects/gallery_interaction.h"
#include "chart/objects/gallery_lists.h"
#include "platform/events/input.h"
#include "platform/windows/help_tags.h"
#include "ui/windows/help_tags.h"
#include "tests/chart/objects/gallery_fixture.h"
#include "tests/support/fake_clock.h"

namespace {

using galleryfixture::PressEscape;
using galleryfixture::PressReturn;
// Runs the steps in the New Chart dialog over a data sheet; the dialog's result.
struct GalleryInteraction : galleryfixture::Gallery {
  TemplateDesc request{};
  int16_t InDialog(Step steps) {
    ShowDataSheet();
    uint16_t options = 0;
    int16_t result = NewChart(std::move(steps), &request, &options);
    EXPECT_TRUE(stepRan);
    return result;
  }
};

bool Disabled(DialogItemListH list, int16_t item) { return ItemOf(list, item)->flags & kItemDisabled; }
std::string Name(const TemplateDesc* t) {
  return t ? std::string(reinterpret_cast<const char*>(t->name() + 1), t->name()[0]) : "";
}
void SetName(TemplateDesc* t, const std::string& name) {
  unsigned char* n = const_cast<unsigned char*>(t->name());
  n[0] = uint8_t(name.size());
  std::memcpy(n + 1, name.data(), name.size());
}
// Types "li" into the running dialog; the name of the first kind that
// begins so.
std::string TypeLi() {
  std::string expected;
  for (int16_t p = 0; p < ChartCount && expected.empty(); ++p) {
    std::string n = Name(GalleryTemplateAt(p));
    if (n.size() >= 2 && tolower(n[0]) == 'l' && tolower(n[1]) == 'i') expected = n;
  }
  ev::PostKeyDown(37, 'l', 0);
  ev::PostKeyUp(37, 'l', 0);
  ev::PostKeyDown(34, 'i', 0);
  ev::PostKeyUp(34, 'i', 0);
  return expected;
}
// A click at the centre of an icon cell, in the dialog window's coordinates.
WindowClickParams ClickOn(GalleryCell cell) {
  Rect r = LCellRect(PlotIconList, cell);
  WindowClickParams click{};
  click.where = Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)};
  click.clickCount = 1;
  return click;
}

TEST_F(GalleryInteraction, AClickPicksTheTemplateAndEnablesOK) {
  static const TemplateDesc* picked = nullptr;
  int16_t result = InDialog(
      [](WindowRef, DialogItemListH main, DialogItemListH panel) {
        ASSERT_TRUE(PlotIconList);
        EXPECT_TRUE(Disabled(main, 1));
        // An empty cell past the last template changes nothing.
        int16_t columns = PlotIconList->columns;
        GalleryCell empty{2, int16_t(columns - 1)};
        if (int32_t(empty.column) * 3 + empty.row >= ChartCount) {
          WindowClickParams none = ClickOn(empty);
          PlotTemplateClick(panel, kItemGallery, &none);
          EXPECT_TRUE(Disabled(main, 1));
          EXPECT_EQ(LastSelection, nullptr);
        }
        WindowClickParams click = ClickOn(GalleryCell{1, 1});
        EXPECT_EQ(PlotTemplateClick(panel, kItemGallery, &click), 0);
        picked = LastSelection;
        ASSERT_TRUE(picked);
        EXPECT_EQ(picked, GalleryTemplateAt(4));
        EXPECT_FALSE(Disabled(main, 1));
        EXPECT_EQ(ctl::GetControlTitle(ItemOf(panel, kItemTemplateName)->control), Name(picked));
        PressReturn();
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Name(&request), "Stacked Column Segmentation");  // position 4 of the gallery
}

TEST_F(GalleryInteraction, ADoubleClickOnATemplateEndsTheDialogAsOK) {
  int16_t result = InDialog(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        WindowClickParams click = ClickOn(GalleryCell{0, 0});
        PlotTemplateClick(panel, kItemGallery, &click);
        PlotTemplateClick(panel, kItemGallery, &click);  // within the double-click time
      });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(Name(&request), "Column");
}

// A double click as the desktop delivers it, to the gallery pane's control:
// the dialog ends as OK with the kind clicked, in either view.
TEST_F(GalleryInteraction, ADoubleClickOnThePaneEndsTheDialogsLoopWithThatKind) {
  for (bool icons : {true, false}) {
    SCOPED_TRACE(icons ? "pictures" : "names");
    plotInfo.flags = icons ? plotInfo.flags | uint32_t(kPlotIconView) : plotInfo.flags & ~uint32_t(kPlotIconView);
    static std::string clicked;
    // A dialog that does not end is ended after a while, so the test fails
    // rather than waiting for ever.
    EventLoopTimerRef guard = 0;
    ev::InstallEventLoopTimer(3, 0, [](EventLoopTimerRef, void*) { KillPanel(); }, nullptr, &guard);
    int16_t result = InDialog([](WindowRef dialog, DialogItemListH, DialogItemListH) {
      GalleryList* list = PlotList;
      ASSERT_TRUE(list);
      GalleryCell cell{0, 0};
      if (list == PlotScrollList)
        for (int16_t r = 0; r < list->rows; ++r)
          if (TemplateDesc* t = CellToTemplatePtr(GalleryCell{r, 0}); t && Name(t) == "Column") cell = GalleryCell{r, 0};
      clicked = Name(CellToTemplatePtr(cell));
      Rect r = LCellRect(list, cell);
      Point at = win::LocalToGlobal(dialog, Point{int16_t((r.top + r.bottom) / 2), int16_t((r.left + r.right) / 2)});
      // The desktop hands each press of the pane to the pane's control.
      ControlRef pane = ItemOf(GetCurrentPanelData(dialog), kItemGallery)->control;
      for (uint32_t count = 1; count <= 2; ++count) {
        ev::EventRef click = nullptr;
        ASSERT_EQ(ev::CreateEvent(ev::kClassControl, ev::kControlClick, 0, &click), ev::kNoErr);
        ev::SetParamUInt32(click, ev::kParamDirectObject, ev::kTypeControlRef, pane);
        ev::SetParamPoint(click, ev::kParamMouseLocation, at);
        ev::SetParamUInt32(click, ev::kParamClickCount, ev::kTypeUInt32, count);
        ev::SendEventToTarget(click, ctl::GetControlEventTarget(pane));
        ev::ReleaseEvent(click);
        if (!win::GetModalWindow()) break;
      }
      // The double click ended the dialog's loop, not only marked it ended.
      EXPECT_EQ(win::GetModalWindow(), WindowRef(0));
    });
    ev::RemoveEventLoopTimer(guard);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(clicked, "Column");
    EXPECT_EQ(Name(&request), "Column");
    ev::FlushEventQueue();
  }
}

// Every kind can be reached in the icon view: its scroll bar's arrows step
// a column, its track pages, and the last page shows the last kind.
TEST_F(GalleryInteraction, TheScrollBarBringsEveryKindIntoView) {
  InDialog([](WindowRef, DialogItemListH, DialogItemListH panel) {
    GalleryList* list = PlotIconList;
    ASSERT_TRUE(list);
    ASSERT_GT(list->columns, 4);  // more kinds than one page shows
    Rect bar = LScrollBarRect(list);
    auto press = [&](int16_t h) {
      WindowClickParams click{};
      click.where = Point{int16_t((bar.top + bar.bottom) / 2), h};
      click.clickCount = 1;
      PlotTemplateClick(panel, kItemGallery, &click);
    };
    press(int16_t(bar.right - 4));  // the right arrow
    EXPECT_EQ(list->leftColumn, 1);
    press(int16_t(bar.left + 4));  // the left arrow
    EXPECT_EQ(list->leftColumn, 0);
    for (int n = 0; n < list->columns; ++n) press(int16_t(bar.right - kScrollBarStrip - 2));  // the track
    EXPECT_EQ(list->leftColumn, list->columns - 4);
    GalleryCell last{int16_t((ChartCount - 1) % 3), int16_t((ChartCount - 1) / 3)};
    EXPECT_TRUE(gfx::PtInRect(Point{LCellRect(list, last).top, LCellRect(list, last).left}, list->view));
    EXPECT_EQ(LastSelection, nullptr);  // scrolling picks nothing
    PressEscape();
  });
}

// The list view's rows are reached the same way through the bar at their
// right: its arrows step a row, its track pages down to the last row.
TEST_F(GalleryInteraction, TheListViewsScrollBarBringsEveryRowIntoView) {
  plotInfo.flags &= ~uint32_t(kPlotIconView);
  InDialog([](WindowRef, DialogItemListH, DialogItemListH panel) {
    GalleryList* list = PlotScrollList;
    ASSERT_TRUE(list);
    const int16_t shown = int16_t((list->view.bottom - list->view.top) / list->cellHeight);
    ASSERT_GT(list->rows, shown);  // more rows than the view shows
    Rect bar = LScrollBarRect(list);
    EXPECT_EQ(bar.left, list->view.right);
    EXPECT_EQ(bar.right - bar.left, kScrollBarStrip);
    auto press = [&](int16_t v) {
      WindowClickParams click{};
      click.where = Point{v, int16_t((bar.left + bar.right) / 2)};
      click.clickCount = 1;
      PlotListClick(panel, kItemGallery, &click);
    };
    press(int16_t(bar.bottom - 4));  // the down arrow
    EXPECT_EQ(list->topRow, 1);
    press(int16_t(bar.top + 4));  // the up arrow
    EXPECT_EQ(list->topRow, 0);
    for (int n = 0; n < list->rows; ++n) press(int16_t(bar.bottom - kScrollBarStrip - 2));  // the track
    EXPECT_EQ(list->topRow, list->rows - shown);
    EXPECT_EQ(LastSelection, nullptr);  // scrolling picks nothing
    PressEscape();
  });
}

// Posts a press at from, moves to to and a release there, and takes the
// press as the dialog would have; the click procedure then tracks the rest.
void PostPress(WindowRef dialog, Point from, Point to) {
  ev::PostMouseDown(win::LocalToGlobal(dialog, from), 0);
  ev::PostMouseMoved(win::LocalToGlobal(dialog, to), 0);
  ev::PostMouseUp(win::LocalToGlobal(dialog, to), 0);
  ev::EventRecord down;
  ev::GetNextEvent(ev::kMouseDownMask, &down);
}

// Clicks the triangle of the list view's first header row, as a user would.
void ClickFirstHeadersTriangle(WindowRef dialog, DialogItemListH panel) {
  Rect header = LCellRect(PlotScrollList, GalleryCell{0, 0});
  WindowClickParams click{};
  click.where = Point{int16_t(header.top + 8), int16_t(header.left + 8)};
  PostPress(dialog, click.where, click.where);
  PlotListClick(panel, kItemGallery, &click);
}

TEST_F(GalleryInteraction, DraggingMovesThePickToTheCellUnderTheMouse) {
  InDialog([](WindowRef dialog, DialogItemListH main, DialogItemListH panel) {
    WindowClickParams click = ClickOn(GalleryCell{0, 0});
    PostPress(dialog, click.where, ClickOn(GalleryCell{1, 0}).where);
    PlotTemplateClick(panel, kItemGallery, &click);
    EXPECT_EQ(LastSelection, GalleryTemplateAt(1));
    EXPECT_EQ(LastCell.row, 1);
    EXPECT_EQ(ctl::GetControlTitle(ItemOf(panel, kItemTemplateName)->control), Name(GalleryTemplateAt(1)));
    EXPECT_FALSE(Disabled(main, 1));
    PressEscape();
  });
}

TEST_F(GalleryInteraction, ATriangleClickClosesItsCategoryAndLeavesTheHeaderSelected) {
  plotInfo.flags &= ~uint32_t(kPlotIconView);
  InDialog([](WindowRef dialog, DialogItemListH main, DialogItemListH panel) {
    ASSERT_TRUE(PlotScrollList);
    int16_t before = ChartCount;
    ClickFirstHeadersTriangle(dialog, panel);
    EXPECT_EQ(ItemOf(panel, kItemFirstCategory)->value, 0);
    // The columns and bars are gone; the closed header stays, directly
    // above the next one.
    EXPECT_LT(ChartCount, before);
    for (int16_t p = 0; p < ChartCount; ++p) EXPECT_GT(GalleryCategoryAt(p), 2) << p;
    int32_t number = 0;
    ASSERT_EQ(LGetCellNumber(PlotScrollList, GalleryCell{1, 0}, &number), 4);
    EXPECT_EQ(number, -8);
    EXPECT_EQ(LastCell.row, 0);
    GalleryCell selected = LGetSelect(PlotScrollList);
    EXPECT_EQ(selected.row, 0);
    EXPECT_TRUE(Disabled(main, 1));
    PressEscape();
  });
}

// A cell dragged over in an earlier opening of the icon view is no row of
// the list view: a click there soon after a scroll bar click is a first
// click, and its header's triangle closes the category.
TEST_F(GalleryInteraction, AnEarlierOpeningsCellMakesNoDoubleClickInTheListView) {
  plotInfo.flags |= uint32_t(kPlotIconView);
  InDialog([](WindowRef dialog, DialogItemListH, DialogItemListH panel) {
    WindowClickParams click = ClickOn(GalleryCell{0, 0});
    PostPress(dialog, click.where, ClickOn(GalleryCell{1, 0}).where);
    PlotTemplateClick(panel, kItemGallery, &click);
    PressEscape();
  });
  plotInfo.flags &= ~uint32_t(kPlotIconView);
  InDialog([](WindowRef dialog, DialogItemListH, DialogItemListH panel) {
    ASSERT_TRUE(PlotScrollList);
    Rect bar = LScrollBarRect(PlotScrollList);
    WindowClickParams arrow{};
    arrow.where = Point{int16_t(bar.top + 4), int16_t((bar.left + bar.right) / 2)};
    arrow.clickCount = 1;
    PlotListClick(panel, kItemGallery, &arrow);
    ClickFirstHeadersTriangle(dialog, panel);
    EXPECT_EQ(ItemOf(panel, kItemFirstCategory)->value, 0);
    PressEscape();
  });
}

TEST_F(GalleryInteraction, ArrowsWalkColumnByColumnAndStopAtTheEnds) {
  InDialog(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        struct Step {
          int16_t key;
          GalleryCell after;
        };
        const Step steps[] = {
            {31, {1, 0}},  // down from the first cell (none selected: start at (0, 0))
            {31, {2, 0}},
            {31, {0, 1}},  // down from the bottom: the top of the next column
            {30, {2, 0}},  // up from the top: the bottom of the previous column
            {29, {2, 1}},
            {28, {2, 0}},
            {28, {2, 0}},  // nothing left of column 0
        };
        for (const Step& s : steps) {
          EXPECT_EQ(BeforeKeyProc(panel, s.key, 0), 1);
          EXPECT_EQ(LastCell.row, s.after.row) << s.key;
          EXPECT_EQ(LastCell.column, s.after.column) << s.key;
        }
        // At the grid's end: down from the last template stays on it.
        int16_t last = int16_t(ChartCount - 1);
        SelectGalleryCell(panel, GalleryCell{int16_t(last % 3), int16_t(last / 3)});
        BeforeKeyProc(panel, 31, 0);
        EXPECT_EQ(int32_t(LastCell.column) * 3 + LastCell.row, last);
        PressEscape();
      });
}

TEST_F(GalleryInteraction, TypedLettersPickTheFirstMatchBlindToCaseAndAccents) {
  fixtures::StartFakeClockAfterEarlierTests();
  InDialog(
      [](WindowRef, DialogItemListH main, DialogItemListH) {
        // The first name beginning with "li" in display order.
        int16_t first = -1;
        for (int16_t p = 0; p < ChartCount && first < 0; ++p) {
          std::string n = Name(GalleryTemplateAt(p));
          if (n.size() >= 2 && tolower(n[0]) == 'l' && tolower(n[1]) == 'i') first = p;
        }
        ASSERT_GE(first, 1);
        // An accented name before it is matched first.
        SetName(GalleryTemplateAt(int16_t(first - 1)), "L\xC3\xAD" "ne");     // "Líne"
        uint32_t lastKey = 0;
        TypedPrefix prefix{};
        EXPECT_EQ(ProcessTypeTo('l', &lastKey, &prefix), 1);
        EXPECT_EQ(ProcessTypeTo('i', &lastKey, &prefix), 1);
        EXPECT_EQ(LastSelection, GalleryTemplateAt(int16_t(first - 1)));
        EXPECT_EQ(int32_t(LastCell.column) * 3 + LastCell.row, first - 1);
        EXPECT_FALSE(Disabled(main, 1));
        // After a pause of more than a second "i" starts a new prefix.
        lastKey = ev::TickCount() - 61;
        TemplateDesc* before = LastSelection;
        int16_t found = ProcessTypeTo('i', &lastKey, &prefix);
        EXPECT_EQ(prefix.bytes[0], 1);
        if (found) EXPECT_EQ(Name(LastSelection).substr(0, 1), "I");
        else EXPECT_EQ(LastSelection, before);
        // Nothing matches "iq": the key goes on and the pick stays.
        before = LastSelection;
        EXPECT_EQ(ProcessTypeTo('q', &lastKey, &prefix), 0);
        EXPECT_EQ(LastSelection, before);
        // Keys typed a moment apart keep one prefix, however late a busy
        // program takes them: the pause counts by the keys' own times.
        prefix.bytes[0] = 0;
        const uint32_t typedAt = ev::TickCount() + 6000;
        EXPECT_EQ(ProcessTypeTo('l', &lastKey, &prefix, typedAt), 1);
        EXPECT_EQ(ProcessTypeTo('i', &lastKey, &prefix, typedAt + 4), 1);
        EXPECT_EQ(prefix.bytes[0], 2);
        EXPECT_EQ(LastSelection, GalleryTemplateAt(int16_t(first - 1)));
        PressEscape();
      });
}

TEST_F(GalleryInteraction, KeysTypedInTheDialogSelectAndReturnMakesThePick) {
  fixtures::StartFakeClockAfterEarlierTests();
  static std::string expected;
  int16_t result = InDialog([](WindowRef, DialogItemListH, DialogItemListH) {
    expected = TypeLi();
    PressReturn();
  });
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Name(&request), expected);
}

// The kind's help up over the gallery (as holding the button on a cell
// brings it) takes the typed name all the same, and goes with the first key:
// left up, it would hide the pick and stay over the page the chart goes to.
TEST_F(GalleryInteraction, ANameTypedWhileAKindsHelpShowsIsThePick) {
  fixtures::StartFakeClockAfterEarlierTests();
  static std::string expected;
  static bool shown = false, gone = false;
  int16_t result = InDialog([](WindowRef, DialogItemListH, DialogItemListH) {
    const GalleryCell first{0, 0};
    const TemplateDesc* under = CellToTemplatePtr(first);
    ASSERT_TRUE(under);
    PopUpInfo(LCellRect(PlotIconList, first), kGalleryHelpTags, HelpIndexOfKind(under->kind()));
    clk::AdvanceFake(win::kHelpTagDelay);
    win::HelpTagContent tag{};
    shown = win::HMGetDisplayedTag(&tag) && tag.text.find("double-click") != std::string::npos;
    expected = TypeLi();
    ev::RunUntilIdle();
    gone = !win::HMTagPending();
    PressReturn();
  });
  EXPECT_TRUE(shown) << "the help showed before the name was typed";
  EXPECT_TRUE(gone) << "the help went with the typing";
  EXPECT_EQ(result, 1);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(Name(&request), expected);
}

TEST_F(GalleryInteraction, TheTypedPrefixNeverGrowsPastItsRoom) {
  fixtures::StartFakeClockAfterEarlierTests();
  struct {
    TypedPrefix prefix;
    uint8_t guard[16];
  } buffer;
  std::memset(&buffer, 0xEE, sizeof buffer);
  buffer.prefix.bytes[0] = 0;
  uint32_t lastKey = ev::TickCount();
  for (int i = 0; i < 200; ++i) {
    ProcessTypeTo('a' + i % 26, &lastKey, &buffer.prefix);
    ASSERT_LE(buffer.prefix.bytes[0], kTypedPrefixLimit) << i;
  }
  for (uint8_t g : buffer.guard) EXPECT_EQ(g, 0xEE);
  // A damaged length is taken as an empty prefix, not written beyond.
  buffer.prefix.bytes[0] = 200;
  ProcessTypeTo('x', &lastKey, &buffer.prefix);
  EXPECT_EQ(buffer.prefix.bytes[0], 1);
  for (uint8_t g : buffer.guard) EXPECT_EQ(g, 0xEE);
}

TEST_F(GalleryInteraction, CommandKeysTurnOnOneCategoryAndSwitchTheView) {
  InDialog(
      [](WindowRef, DialogItemListH, DialogItemListH panel) {
        auto on = [panel] {
          std::string s;
          for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) s += ItemOf(panel, n)->value ? '1' : '0';
          return s;
        };
        ClickAfterProc(panel, kItemNoCategories, nullptr);
        EXPECT_EQ(on(), "000000000");
        ProcessCommandKeys(panel, '1');  // no box on: the first
        EXPECT_EQ(on(), "100000000");
        ProcessCommandKeys(panel, '4');
        EXPECT_EQ(on(), "000000001");
        // Return in the list view on a header row toggles its category.
        ProcessCommandKeys(panel, 'l');
        EXPECT_EQ(st_currentValue, 6);
        ASSERT_TRUE(PlotScrollList);
        SelectGalleryCell(panel, GalleryCell{0, 0});  // header 7
        EXPECT_EQ(LastSelection, nullptr);
        EXPECT_EQ(BeforeKeyProc(panel, 13, 0), 1);
        EXPECT_EQ(ItemOf(panel, kItemFirstCategory)->value, 1);
        ProcessCommandKeys(panel, 'i');
        EXPECT_EQ(st_currentValue, 5);
        EXPECT_EQ(PlotList, PlotIconList);
        EXPECT_TRUE(ItemOf(panel, kItemPreview)->flags & kItemHidden);
        EXPECT_FALSE(ItemOf(panel, kItemFirstCategory)->flags & kItemHidden);
        PressEscape();
      });
}

}  // namespace
