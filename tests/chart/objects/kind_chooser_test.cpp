// The chart-kind chooser: which templates a chart may change to, the class
// pop-up's menus, the remembered choice, the rotation option, and the dialog
// run headless (OK, Cancel and how it looks).
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "app/plot_commands.h"
#include "app/services_installers.h"
#include "chart/objects/kind_chooser.h"
#include "foundation/handles.h"
#include "tests/chart/objects/gallery_fixture.h"
#include "tests/support/reference_images.h"
#include "tests/support/window_images.h"
#include "platform/menus/menu_tracking.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/windows/window_storage.h"

namespace {

using galleryfixture::PressEscape;
using galleryfixture::PressReturn;

// Template kinds as kept in byte 3 of a TemplateDesc. The filter cases below show how they group:
// 2 and 3 may replace each other, 5 and 6 may replace each other, and 10 may only be replaced by
// its own kind.
constexpr int16_t kColumn = 2, kLine = 3, kHighLow = 10, kColumn3d = 5, kLine3d = 6;

// The name carries its length in its first byte and the text after it, so the string is built from
// pointer and length, not by looking for a terminating zero.
std::string Name(const TemplateDesc& t) { return std::string(reinterpret_cast<const char*>(t.name() + 1), t.name()[0]); }

// Builds a template as a library would hold it, with the kind in byte 3, the name's length in byte
// 42 and its text from byte 43. "Trend" gives 5 in byte 42 and fills bytes 43 to 47. The name must
// fit the one-byte length and the room left in the record.
TemplateDesc LibraryChart(uint8_t kind, const char* name) {
  TemplateDesc t{};
  t.bytes[0] = kItemIsChart;
  t.bytes[2] = 3;
  t.bytes[3] = kind;
  SetTemplateItemNumber(&t, 130);
  SetTemplateLibraryFile(&t, 52);
  t.bytes[42] = uint8_t(std::strlen(name));
  std::memcpy(t.bytes + 43, name, t.bytes[42]);
  return t;
}

// One open template library window, with its record.
WindowRef gLibrary = 0;
// Owned by the fixture: OpenLibrary allocates it, the service below hands it out for gLibrary
// alone, and TearDown deletes it.
Handle gLibraryRecord;
const TemplateLibraryServices kLibraryServices{
    [] { return Handle(); }, [](WindowRef w) { return w == gLibrary; },
    [](WindowRef w) { return w == gLibrary ? gLibraryRecord : Handle(); }};

// The first chooser of a run opens on class 1: read in a fresh run of this
// program, before any test has set it.
TEST(KindChooserStart, TheCurrentClassIsOneAtStart) {
  // The threadsafe style starts the test program again for the child process instead of just
  // forking, so the two globals are seen with their initial values whatever tests ran before. The
  // child reports what it saw through its exit code, 0 for class 1 and item 0.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(CurrentClass == 1 && CurrentItem == 0 ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Runs each test with fresh chooser state. The current class, the current item and the remembered
// choices outlive a dialog, so SetUp resets them; otherwise one test's choice would decide where
// the next one opens.
struct KindChooser : galleryfixture::Gallery {
  void SetUp() override {
    Gallery::SetUp();
    ForgetInitialCharts();
    CurrentClass = 1;
    CurrentItem = 0;
    KindChooserServices services{};
    services.isUserLibraryWindow = [](WindowRef w) { return w == gLibrary; };
    SetKindChooserServices(&services);
  }
  // The menus go first, while the library window and its record still exist, and the record is
  // deleted only after its window. Both globals are cleared so that a following test without a
  // library finds no stale window or handle.
  void TearDown() override {
    TossChartMenu();
    SetKindChooserServices(nullptr);
    if (gLibrary) DisposeOfAWindow(gLibrary);
    gLibrary = 0;
    DeleteHandle(gLibraryRecord);
    gLibraryRecord = Handle();
    Gallery::TearDown();
  }
  // Lays the record out as a header, with the 16-bit template count at byte 6, followed by the
  // templates packed end to end: item 1 starts at kLibraryHeaderSize + sizeof(TemplateDesc). The
  // services are installed last, when window and record are complete. It must run before
  // ConstructChartMenu for the templates to be collected.
  void OpenLibrary(const std::vector<TemplateDesc>& items, const char* title) {
    ASSERT_TRUE(GetANewWindow(128, kKindDocumentClass, &gLibrary));
    win::SetWindowTitle(gLibrary, title);
    gLibraryRecord = NewZeroHandle(kLibraryHeaderSize + int32_t(items.size() * sizeof(TemplateDesc)));
    int16_t count = int16_t(items.size());
    std::memcpy(*gLibraryRecord + 6, &count, 2);
    for (size_t i = 0; i < items.size(); ++i)
      std::memcpy(*gLibraryRecord + kLibraryHeaderSize + i * sizeof(TemplateDesc), &items[i], sizeof(TemplateDesc));
    SetTemplateLibraryServices(&kLibraryServices);
  }
  // The class and position of the basic template of a kind in the catalogue.
  static void BasicPlace(int16_t kind, int16_t* menuClass, int16_t* position) {
    // Walks the classes from 1 and, in each, the zero-based positions until ReturnInfo answers 0.
    // The first basic template of the kind wins; if there is none, both results are -1. The
    // catalogue must already be built, as it is inside a running dialog.
    for (int16_t c = 1; c < kMenuClassCount; ++c) {
      TemplateDesc t;
      for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
        if (TemplateOrigin(t) == kOriginBasic && t.kind() == kind) {
          *menuClass = c, *position = p;
          return;
        }
    }
    *menuClass = -1, *position = -1;
  }
  // Runs the chooser for a chart of kind with the step as the user's answer.
  int16_t Change(int16_t kind, Step answer, TemplateDesc* result, int16_t* rotation) {
    // The dialog call blocks, so the answer is stored first and a timer without delay runs it from
    // inside the dialog's own event loop. When no dialog opens the timer gets no chance to fire,
    // stepRan stays false, and removing the timer keeps it from firing in a later loop.
    step = std::move(answer);
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunStep, this, &timer);
    int16_t chosen = ChangeChartTypeDialog(kind, result, rotation);
    ev::RemoveEventLoopTimer(timer);
    return chosen;
  }
};

bool Disabled(DialogItemListH list, int16_t item) { return ItemOf(list, item)->flags & kItemDisabled; }

TEST(KindChooserFilter, TemplatesPassByChangeGroupOrSameKindOnly) {
  struct Case {
    int16_t chart, candidate, passes;
  } cases[] = {
      {kColumn, kLine, 1},      // both 0x11
      {kColumn, 9, 0},          // scatter is 0x12
      {kColumn3d, kLine3d, 1},  // both 3-D, 0x21
      {kColumn, kColumn3d, 0},
      {kHighLow, kHighLow, 1},  // 0x80: its own kind only
      {kHighLow, kLine, 0},
      {kLine, kHighLow, 0},
      {21, 22, 0},  // two kinds of group 0x80
  };
  // Only the kind byte is filled in, so the verdict rests on the two kinds and not on a name,
  // origin or library.
  for (const Case& c : cases) {
    TemplateDesc t{};
    t.bytes[3] = uint8_t(c.candidate);
    EXPECT_EQ(FilterChanges(&t, c.chart), c.passes) << c.chart << " to " << c.candidate;
  }
}

TEST_F(KindChooser, ASameKindOnlyGroupOffersOnlyItsOwnKind) {
  // Alone with its basic template the chooser has nothing to offer.
  EXPECT_EQ(ConstructChartMenu(FilterChanges, kHighLow), 0);
  TemplateDesc result{};
  // 77 and 5 are marker values: finding them unchanged after the call shows that neither output
  // was written.
  result.bytes[3] = 77;
  int16_t rotation = 5;
  EXPECT_EQ(Change(kHighLow, [](WindowRef, DialogItemListH, DialogItemListH) { PressReturn(); }, &result, &rotation),
            0);
  EXPECT_FALSE(stepRan);  // no dialog opened
  EXPECT_EQ(result.kind(), 77);
  EXPECT_EQ(rotation, 5);

  // The basic template and "Stocks" make the expected two. "Trend" is in the same library but is a
  // line template, so the filter drops it.
  OpenLibrary({LibraryChart(kHighLow, "Stocks"), LibraryChart(kLine, "Trend")}, "Market Charts");
  ASSERT_EQ(ConstructChartMenu(FilterChanges, kHighLow), 1);
  ASSERT_EQ(ChartCount, 2);
  for (int16_t p = 0; p < ChartCount; ++p) EXPECT_EQ(ChartTemplateAt(p)->kind(), kHighLow) << p;
}

TEST_F(KindChooser, TheClassMenuEnablesClassesWithTemplatesAndNamesTheOpenLibrary) {
  OpenLibrary({LibraryChart(kLine, "Trend"), LibraryChart(kColumn, "Sales")}, "My Charts");
  ASSERT_EQ(ConstructChartMenu(FilterChanges, kColumn), 1);
  MenuRef classes = menus::GetMenuHandle(kClassMenu);
  ASSERT_TRUE(classes);
  EXPECT_EQ(menus::CountMenuItems(classes), 19);  // one library: 20 to 22 are gone
  EXPECT_EQ(menus::GetMenuItemText(classes, 19), "My Charts");
  EXPECT_TRUE(menus::IsMenuItemEnabled(classes, 1));   // column kinds
  EXPECT_TRUE(menus::IsMenuItemEnabled(classes, 3));   // line kinds
  EXPECT_FALSE(menus::IsMenuItemEnabled(classes, 4));  // scatter: another group
  EXPECT_FALSE(menus::IsMenuItemEnabled(classes, 11));
  // Each class has four bytes in ClassIndex: the catalogue position of its first template, then
  // its template count, both 16-bit. Class 1 therefore starts at byte 4, with its count at byte 6.
  uint16_t first = 0, count = 0;
  std::memcpy(&first, *ClassIndex + 4, 2);
  std::memcpy(&count, *ClassIndex + 6, 2);
  MenuRef columns = menus::GetMenuHandle(kClassSubmenuBase + 1);
  ASSERT_TRUE(columns);
  EXPECT_EQ(menus::CountMenuItems(columns), count);
  EXPECT_EQ(menus::GetMenuItemHierarchicalMenu(classes, 1), columns);
  TemplateDesc t;
  // Positions in a submenu count from 0, so position 1 is the catalogue entry first + 1. The last
  // valid position is count - 1, and asking for count itself must answer 0, which the loops over
  // ReturnInfo rely on to stop.
  ASSERT_EQ(ReturnInfo(kClassSubmenuBase + 1, 1, &t), 1);
  EXPECT_EQ(std::memcmp(&t, ChartTemplateAt(int16_t(first + 1)), sizeof t), 0);
  EXPECT_EQ(ReturnInfo(kClassSubmenuBase + 1, int16_t(count), &t), 0);

  TossChartMenu();
  EXPECT_FALSE(menus::GetMenuHandle(kClassMenu));
  EXPECT_FALSE(menus::GetMenuHandle(kClassSubmenuBase + 1));
  EXPECT_FALSE(ClassIndex);
  EXPECT_FALSE(ChartFiller.handle);
}

// Kept at file level because the callback below captures nothing and so can't reach the test's
// locals.
int16_t gRows = 0, gColumns = 0;
TEST_F(KindChooser, SubmenuGridsFollowTheirTemplateCount) {
  KindChooserServices services{};
  services.makePictureMenu = [](MenuRef, int16_t rows, int16_t columns, int16_t) { gRows = rows, gColumns = columns; };
  SetKindChooserServices(&services);
  // Rows and columns for one to eight templates. The grid may have spare cells: five templates get
  // 2 by 3 with one left over, seven get 3 by 3 with two left over.
  const int16_t expected[][2] = {{1, 1}, {1, 2}, {1, 3}, {2, 2}, {2, 3}, {2, 3}, {3, 3}, {3, 3}};
  ClassIndex = NewZeroHandle(kMenuClassCount * 4);
  for (int16_t n = 1; n <= 8; ++n) {
    uint16_t count = uint16_t(n);
    // The index is filled by hand, without a catalogue. The entry of class 5 starts at byte 20 and
    // its count is at byte 22; the first position stays 0.
    std::memcpy(*ClassIndex + 4 * 5 + 2, &count, 2);
    EXPECT_EQ(MakeAMenu(kClassSubmenuBase + 5), 1);
    EXPECT_EQ(gRows, expected[n - 1][0]) << n;
    EXPECT_EQ(gColumns, expected[n - 1][1]) << n;
  }
  TossAllMenus();
}

TEST_F(KindChooser, OKGivesTheChosenTemplateAndRemembersItCancelChangesNothing) {
  ShowDataSheet();
  TemplateDesc result{};
  int16_t rotation = 0;
  int16_t opened = -1;
  int16_t chosen = Change(
      kColumn,
      [&](WindowRef, DialogItemListH items, DialogItemListH) {
        // It opens on the chart's own kind.
        TemplateDesc now;
        ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &now), 1);
        opened = now.kind();
        EXPECT_EQ(int32_t(ItemOf(items, kChooserPopup)->value), int32_t(CurrentClass));
        EXPECT_TRUE(Disabled(items, kChooserRotation));  // not a 3-D chart
        int16_t c, p;
        BasicPlace(kLine, &c, &p);
        // Stands in for a pick in the submenu: OK takes whatever template the two globals name at
        // that moment.
        CurrentClass = c, CurrentItem = p;
        PressReturn();
      },
      &result, &rotation);
  EXPECT_EQ(opened, kColumn);
  EXPECT_EQ(chosen, 1);
  EXPECT_EQ(result.kind(), kLine);
  EXPECT_EQ(Name(result), "Line");
  EXPECT_EQ(rotation, 0);
  EXPECT_FALSE(ChartFiller.handle);  // the catalogue and menus go with the dialog
  EXPECT_FALSE(menus::GetMenuHandle(kClassMenu));

  // The next change of a data chart opens on the remembered template.
  ASSERT_EQ(ConstructChartMenu(FilterChanges, kColumn), 1);
  // The globals still name the line template from the dialog. Moving them away first means that
  // finding it again proves it came from the remembered choice.
  CurrentClass = 1, CurrentItem = 0;
  SetInitialChart(kRememberDataChange, kColumn);
  TemplateDesc now;
  ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &now), 1);
  EXPECT_EQ(now.kind(), kLine);
  TossChartMenu();

  TemplateDesc untouched{};
  untouched.bytes[3] = 77;
  rotation = 4;
  // The first dialog left this true, so without the reset the check below would pass even if no
  // second dialog opened.
  stepRan = false;
  EXPECT_EQ(Change(kColumn, [](WindowRef, DialogItemListH, DialogItemListH) { PressEscape(); }, &untouched,
                   &rotation),
            0);
  EXPECT_TRUE(stepRan);
  EXPECT_EQ(untouched.kind(), 77);
  EXPECT_EQ(rotation, 4);
}

TEST_F(KindChooser, ARememberedLibraryTemplateGoesWithItsLibrary) {
  OpenLibrary({LibraryChart(kLine, "Trend")}, "Mine");
  ASSERT_EQ(ConstructChartMenu(FilterChanges, kColumn), 1);
  const TemplateDesc* trend = nullptr;
  for (int16_t p = 0; p < ChartCount; ++p)
    if (Name(*ChartTemplateAt(p)) == "Trend") trend = ChartTemplateAt(p);
  ASSERT_TRUE(trend);
  // Must come before TossChartMenu, since trend points into the catalogue that is dropped there.
  SaveInitialChart(trend, kRememberDataChange);
  SetInitialChart(kRememberDataChange, kColumn);
  TemplateDesc now;
  ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &now), 1);
  EXPECT_EQ(Name(now), "Trend");
  TossChartMenu();

  // The library closed: the chart's own kind, and the memory is cleared.
  DisposeOfAWindow(gLibrary);
  gLibrary = 0;
  // The first pass meets the memory of a library that is gone and falls back to the chart's own
  // kind; the second checks that the fallback still holds on a later opening.
  for (int pass = 0; pass < 2; ++pass) {
    ASSERT_EQ(ConstructChartMenu(FilterChanges, kColumn), 1);
    SetInitialChart(kRememberDataChange, kColumn);
    ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &now), 1);
    EXPECT_EQ(now.kind(), kColumn) << pass;
    EXPECT_EQ(TemplateOrigin(now), kOriginBasic) << pass;
    TossChartMenu();
  }
}

TEST_F(KindChooser, TheRotationOptionNeedsA3DChartAndItsOwnKindOrAPredefinedTemplate) {
  ShowDataSheet();
  TemplateDesc result{};
  int16_t rotation = 0;
  Change(
      kColumn3d,
      [&](WindowRef, DialogItemListH items, DialogItemListH) {
        int16_t c, p;
        BasicPlace(kColumn3d, &c, &p);
        CurrentClass = c, CurrentItem = p;
        // Writing the globals directly bypasses the pop-up, so the option's state has to be
        // brought up to date by hand after each change.
        DoRotateCheck();
        EXPECT_FALSE(Disabled(items, kChooserRotation));  // its own kind
        BasicPlace(kLine3d, &c, &p);
        CurrentClass = c, CurrentItem = p;
        DoRotateCheck();
        EXPECT_TRUE(Disabled(items, kChooserRotation));  // another basic kind
        // Back to the chart's own kind, which enables the option again, so that the value set next
        // is returned through rotation.
        BasicPlace(kColumn3d, &c, &p);
        CurrentClass = c, CurrentItem = p;
        DoRotateCheck();
        SetItemValue(items, kChooserRotation, 1);
        PressReturn();
      },
      &result, &rotation);
  EXPECT_EQ(result.kind(), kColumn3d);
  EXPECT_EQ(rotation, 1);
}

// The mouse held on the pop-up's first class (item 1, where the pop-up
// shows it) until its submenu shows, then on the submenu's first template,
// released there.
int gMouseCalls = 0;
// Asks for the submenu (level 1) first and falls back to the pop-up's menu (level 0), so the
// pointer moves over as soon as the submenu shows. The point lies 8 down and 10 right of the
// menu's corner, inside its first item. The button counts as held for 29 calls and is released on
// the 30th, which also ends the tracking if no submenu ever appears.
bool MouseIntoSubmenu(Point* where) {
  MenuRef menu = 0;
  Rect bounds{};
  gfx::Port port = 0;
  if (menus::GetShownMenu(1, &menu, &bounds, &port) || menus::GetShownMenu(0, &menu, &bounds, &port))
    *where = Point{int16_t(bounds.top + 8), int16_t(bounds.left + 10)};
  return ++gMouseCalls < 30;
}

TEST_F(KindChooser, ASubmenuChoiceBecomesTheCurrentTemplate) {
  ShowDataSheet();
  TemplateDesc result{};
  int16_t rotation = 0;
  int16_t picked = 0, value = 0, taken = -1;
  Change(
      kColumn,
      [&](WindowRef, DialogItemListH items, DialogItemListH) {
        gMouseCalls = 0;
        menus::SetMouseSource(MouseIntoSubmenu);
        // Starts away from the expected position, so that the 0 found afterwards must come from
        // the click.
        CurrentItem = 2;
        taken = HPopupClick(items, kChooserPopup, nullptr);
        menus::SetMouseSource(nullptr);
        picked = CurrentItem;
        value = int16_t(ItemOf(items, kChooserPopup)->value);
        PressReturn();
      },
      &result, &rotation);
  EXPECT_EQ(taken, 1);
  EXPECT_EQ(picked, 0);
  EXPECT_EQ(value, 1);  // the column class
  EXPECT_EQ(TemplateClass(result), 1);
}

// The advisor leaves the line template current and answers as given.
int16_t gAdvisorAnswer = 0;
int16_t gAdvisorCalls = 0;
// Looks through the whole catalogue without stopping at a match, so the last basic line template
// found stays current. For an answer below 3 the chooser comes back and waits, hence the key press
// that confirms it; for 3 the choice is final and no key is pressed.
int16_t AdvisorPicksLine(int16_t) {
  ++gAdvisorCalls;
  for (int16_t c = 1; c < kMenuClassCount; ++c) {
    TemplateDesc t;
    for (int16_t p = 0; ReturnInfo(int16_t(kClassSubmenuBase + c), p, &t); ++p)
      if (TemplateOrigin(t) == kOriginBasic && t.kind() == kLine) CurrentClass = c, CurrentItem = p;
  }
  if (gAdvisorAnswer < 3) PressReturn();  // back in the chooser: OK
  return gAdvisorAnswer;
}

TEST_F(KindChooser, TheAdvisorsChoiceIsTakenOrShownBackInTheChooser) {
  ShowDataSheet();
  KindChooserServices services{};
  services.runAdvisor = AdvisorPicksLine;
  SetKindChooserServices(&services);
  for (int16_t answer : {0, 3}) {
    gAdvisorAnswer = answer;
    gAdvisorCalls = 0;
    // The pass with answer 0 leaves the line template remembered. Without forgetting it, the pass
    // with answer 3 would find it and fail its last check.
    ForgetInitialCharts();
    TemplateDesc result{};
    int16_t rotation = 0;
    int16_t chosen = Change(
        kColumn,
        [](WindowRef dialog, DialogItemListH items, DialogItemListH) {
          (*items)->resultItem = kChooserAdvisor;  // the advisor button
          (*items)->running = 0;
          win::QuitAppModalLoopForWindow(dialog);
        },
        &result, &rotation);
    EXPECT_EQ(gAdvisorCalls, 1) << answer;
    EXPECT_EQ(chosen, 1) << answer;
    EXPECT_EQ(result.kind(), kLine) << answer;
    // Only a choice made with OK in the chooser is remembered.
    ASSERT_EQ(ConstructChartMenu(FilterChanges, kColumn), 1);
    SetInitialChart(kRememberDataChange, kColumn);
    TemplateDesc now;
    ASSERT_EQ(ReturnInfo(int16_t(CurrentClass + kClassSubmenuBase), CurrentItem, &now), 1);
    // Answer 0 went back through the chooser's OK, so the line template is remembered; answer 3
    // skipped it, so the next opening starts on the chart's own column kind.
    EXPECT_EQ(now.kind(), answer < 3 ? kLine : kColumn) << answer;
    TossChartMenu();
  }
}

TEST_F(KindChooser, TheChooserLooksRight) {
  // Replaces the reduced set of services from SetUp for this test; they are taken out again at its
  // end.
  InstallKindChooserServices();
  ShowDataSheet();
  TemplateDesc result{};
  int16_t rotation = 0;
  Change(
      kColumn,
      [](WindowRef dialog, DialogItemListH, DialogItemListH) {
        cairo_surface_t* image = winimages::RenderControls(dialog);
        // The example's picture fills its box beside the labels.
        refimages::Box ink = refimages::InkBounds(image, 0xFFFFFF, {184, 48, 304, 162});
        // Within the searched box, which spans 184 to 304 across and 48 to 162 down, the ink has
        // to begin in the first 31 pixels from the left and reach into the last 22 at the bottom.
        // A picture drawn too small or out of place fails here, before the comparison with the
        // reference.
        EXPECT_LT(ink.left, 215);
        EXPECT_GT(ink.bottom, 140);
        std::string name = "kind_chooser.png";
        refimages::Difference d = refimages::CompareWithReference(
            image, std::string(QP_TEST_DATA) + "/" + name, std::string(QP_BUILD_DIR) + "/" + name, 64);
        EXPECT_LT(d.farFraction, 0.01);
        PressEscape();
      },
      &result, &rotation);
  EXPECT_TRUE(stepRan);
  SetKindChooserServices(nullptr);
}

}  // namespace
