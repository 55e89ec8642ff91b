/*
 * Drives menu marking, key polling, redraw interruption, window placement, titles and button
 * tracking through a simulated window server, event queue and clock. Most tests share a fixture
 * that opens one window; they set the key map, queue or screens by hand, call a helper, then check
 * both its answer and what is left in the queue. Polling helpers keep state between calls, so the
 * order of calls and clock steps within a test matters. Points are written vertical first and
 * rectangles as top, left, bottom, right.
 */
#include "foundation/uitools.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/maths.h"
#include "foundation/screenutils.h"
#include "platform/clock/clock.h"
#include "platform/encoding/encoding.h"
#include "platform/events/events.h"
#include "platform/graphics/port.h"
#include "tests/support/fake_clock.h"

namespace {

// A shown document window with its content at (100, 100)-(500, 400) on a
// fake clock, the queue and the keyboard empty.
// The key map, redraw and user-break tests remember their last poll, so the
// clock starts past every earlier test's.
class InterfaceTest : public ::testing::Test {
 protected:
  // The second flush comes after the window is shown and selected, so any event those calls queue
  // is gone before a test counts what it posted itself.
  void SetUp() override {
    fixtures::StartFakeClockAfterEarlierTests();
    IsCommandPeriod = false;
    ev::FlushEventQueue();
    ev::ResetInputState();
    win::ResetScreens();
    win::InitWindowServer();
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument,
                                   Rect{100, 100, 400, 500}, &window_),
              0);
    win::ShowWindow(window_);
    win::SelectWindow(window_);
    ev::FlushEventQueue();
    clk::AdvanceFake(10);
  }
  // The event and palette sources are hooks that outlast a test, so they are cleared here;
  // otherwise a later test would still call functions set by this one.
  void TearDown() override {
    win::DisposeWindow(window_);
    ev::SetEventSource(nullptr);
    ev::FlushEventQueue();
    ev::ResetInputState();
    SetToolPaletteSource(nullptr);
    win::ResetScreens();
    clk::UseRealTime();
  }
  // A tick is a sixtieth of a second, so Ticks(15) moves the clock a quarter of a second.
  static void Ticks(int n) { clk::AdvanceFake(n / 60.0); }
  // The queued keys typed, in order.
  static std::string QueuedKeys() {
    std::string keys;
    // The walk ends at the first index without an event. Other kinds of event are skipped, and the
    // low byte of a key's message is its character.
    for (uint32_t i = 0; ev::EventRef e = ev::GetQueuedEvent(i); i++) {
      ev::EventRecord r;
      if (ev::ToEventRecord(e, &r) && r.what == ev::kKeyDownEvt) keys += char(r.message & 0xFF);
    }
    return keys;
  }
  WindowRef window_ = 0;
};

TEST_F(InterfaceTest, MenuMasksEnableAndMarkItems) {
  MenuRef menu = menus::NewMenu(300, "Test");
  for (int i = 0; i < 4; i++) menus::AppendMenuItem(menu, "item");
  // Bit 0 stands for item 1: 0x5 is binary 0101, so items 1 and 3 are enabled and 2 and 4 are not.
  SetEnable(menu, 0x5);
  EXPECT_TRUE(menus::IsMenuItemEnabled(menu, 1));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, 2));
  EXPECT_TRUE(menus::IsMenuItemEnabled(menu, 3));
  EXPECT_FALSE(menus::IsMenuItemEnabled(menu, 4));
  // 0xA is binary 1010, which marks items 2 and 4 with character 18.
  SetCheck(menu, 0xA, 18);
  EXPECT_EQ(menus::GetItemMark(menu, 1), 0);
  EXPECT_EQ(menus::GetItemMark(menu, 4), 18);
  // Marking one item clears the others, so item 4 loses the mark it got from the mask.
  SetItemCheck(menu, 3, 18);
  EXPECT_EQ(menus::GetItemMark(menu, 3), 18);
  EXPECT_EQ(menus::GetItemMark(menu, 4), 0);
  SetItemCheck(menu, 4, 18);
  // No item has index -1, so this call only clears, taking away the mark just given to item 4.
  SetItemCheck(menu, -1, 18);
  for (MenuItemIndex i = 1; i <= 4; i++) EXPECT_EQ(menus::GetItemMark(menu, i), 0) << i;
  SetEnable(0, 0xFFFF);  // a null menu is ignored
  menus::DisposeMenu(menu);
}

TEST_F(InterfaceTest, ModifiersAndCommandPeriodComeFromTheKeyMap) {
  ev::SetKeyState(ev::kKeyCodeControl, true);
  ev::SetKeyState(ev::kKeyCodeShift, true);
  EXPECT_EQ(GetModKeys(), 0x200 | 0x1000);
  ev::ResetInputState();

  ev::SetKeyState(ev::kKeyCodeCommand, true);
  ev::SetKeyState(ev::kKeyCodePeriod, true);
  EXPECT_TRUE(CommandPeriod());
  EXPECT_EQ(TermCheck(), 1);  // the user-break test asks the keyboard here
  ev::ResetInputState();
  // The keys are already up, but the answer from the last read stands for 14 ticks; the fifteenth
  // allows a new read, which sees them released.
  Ticks(14);
  EXPECT_TRUE(CommandPeriod());  // kept between reads of the key map
  Ticks(1);
  EXPECT_FALSE(CommandPeriod());
  EXPECT_FALSE(IsCommandPeriod);
}

TEST_F(InterfaceTest, CommandPeriodDuringARedrawInterruptsItAtMostEvery15Ticks) {
  ev::PostKeyDown(ev::kKeyCodePeriod, '.', ev::kCmdKey);
  // A null window answers false without using up the interval: the next call, at the same clock
  // time, still finds the key.
  EXPECT_FALSE(InterruptUpdate(0));
  EXPECT_TRUE(InterruptUpdate(window_));
  EXPECT_FALSE(InterruptUpdate(window_));  // tested too recently
  Ticks(14);
  EXPECT_FALSE(InterruptUpdate(window_));
  Ticks(1);
  EXPECT_TRUE(InterruptUpdate(window_));
  EXPECT_EQ(QueuedKeys(), ".");   // the key is left for the program
}

TEST_F(InterfaceTest, OtherInputStaysQueued) {
  // Neither a plain key nor a click in the content is a reason to stop drawing.
  ev::PostKeyDown(0, 'a', 0);
  ev::PostMouseDown(Point{200, 200}, 0);  // in the window's own content
  EXPECT_FALSE(InterruptUpdate(window_));
  EXPECT_EQ(QueuedKeys(), "a");
  ev::EventRecord click;
  EXPECT_TRUE(ev::EventAvail(ev::kMouseDownMask, &click));
}

int gSourceCalls = 0;
// Posts one key on its first call and reports that it did; later calls report nothing, so exactly
// one action arrives during the wait.
bool TypeOnce(EventTime) {
  if (gSourceCalls++ > 0) return false;
  ev::PostKeyDown(0, 'b', 0);
  return true;
}

TEST_F(InterfaceTest, ASecondActionWhileWaitingInterrupts) {
  gSourceCalls = 0;
  ev::SetEventSource(TypeOnce);
  ev::PostKeyDown(0, 'a', 0);
  EXPECT_TRUE(InterruptUpdate(window_));
  EXPECT_EQ(QueuedKeys(), "ab");  // both keys are still there
}

TEST_F(InterfaceTest, MouseDownsBreakOutsideTheWindowOrInTheMenuBar) {
  Rect structure;
  ASSERT_EQ(win::GetWindowBounds(window_, win::kStructureRgn, &structure), 0);
  const struct {
    Point where;
    bool breaks;
  } cases[] = {
      {{5, 300}, true},                                          // menu bar
      {{200, 200}, false},                                       // content
      {{int16_t(structure.bottom - 5), 200}, true},              // horizontal scroll-bar strip
      {{200, int16_t(structure.right - 5)}, true},               // vertical scroll-bar strip
      {{600, 800}, true},                                        // desktop
  };
  for (const auto& c : cases) {
    // The record is passed in directly, so neither the queue nor the 15-tick interval affects
    // these cases.
    ev::EventRecord e{ev::kMouseDownEvt, 0, 0, c.where, 0};
    EXPECT_EQ(BreakRedrawCycle(e, window_), c.breaks) << c.where.v << "," << c.where.h;
  }
  // With a tool procedure answering 3, the content point that did not break in the table above now
  // does.
  SetWindowToolProc([](WindowRef) -> int16_t { return 3; });
  ev::EventRecord inside{ev::kMouseDownEvt, 0, 0, Point{200, 200}, 0};
  EXPECT_TRUE(BreakRedrawCycle(inside, window_));
  SetWindowToolProc(nullptr);

  ev::PostMouseDown(Point{5, 300}, 0);
  EXPECT_TRUE(InterruptUpdate(window_));
}

TEST(Geometry, RectangleTests) {
  // The right edge 10 of the first meets the left edge 10 of the second; touching edges enclose no
  // common area.
  EXPECT_FALSE(Intersect(Rect{0, 0, 10, 10}, Rect{0, 10, 10, 20}));  // sharing an edge
  EXPECT_TRUE(Intersect(Rect{0, 0, 10, 10}, Rect{9, 9, 20, 20}));
  // Both pairs are reversed here, bottom above top and right before left; each is swapped and the
  // answer is 1.
  Rect r{10, 20, 0, 5};
  EXPECT_EQ(NormalRect(&r), 1);
  EXPECT_TRUE(gfx::EqualRect(r, Rect{0, 5, 10, 20}));
  const struct {
    Point in, out;
  } pins[] = {{{-5, 50}, {0, 50}}, {{50, 200}, {50, 100}}, {{100, 100}, {100, 100}}, {{20, -1}, {20, 0}}};
  // The far edges count as inside: (100, 100) stays put, while a horizontal 200 is pulled back to
  // 100.
  for (const auto& p : pins) {
    Point pt = p.in;
    PinToRect(&pt, Rect{0, 0, 100, 100});
    EXPECT_EQ(pt.v, p.out.v);
    EXPECT_EQ(pt.h, p.out.h);
  }
}

TEST_F(InterfaceTest, CentringAndPlacementStayInTheScreensArea) {
  Rect area = win::GetAvailableWindowPositioningBounds(win::GetMainScreen());
  Rect r{0, 0, 100, 200};
  CenterOnMainScreen(&r, true);
  EXPECT_EQ(r.left, area.left + ((area.right - area.left) - 200) / 2);
  EXPECT_EQ(r.right - r.left, 200);
  EXPECT_EQ(r.bottom - r.top, 100);
  EXPECT_EQ(r.top, 80);
  // Too tall to centre normally, the rectangle must keep its height and start no lower than 80.
  Rect tall{0, 0, 2000, 100};
  CenterOnMainScreen(&tall, true);
  EXPECT_LE(tall.top, 80);
  EXPECT_EQ(tall.bottom - tall.top, 2000);

  Rect structure;
  // The first point is the wanted corner and the second the fallback; both place the window's
  // outer frame, not its content.
  PositionWindow(window_, Point{60, 40}, Point{30, 10});
  win::GetWindowBounds(window_, win::kStructureRgn, &structure);
  EXPECT_EQ(structure.top, 60);
  EXPECT_EQ(structure.left, 40);
  PositionWindow(window_, Point{800, 1300}, Point{50, 20});  // would not fit: the fallback
  win::GetWindowBounds(window_, win::kStructureRgn, &structure);
  EXPECT_EQ(structure.top, 50);
  EXPECT_EQ(structure.left, 20);

  Rect menuBounds;
  EXPECT_EQ(GetMenuBoundsRect(Point{10, 10}, &menuBounds), 1);
  EXPECT_EQ(menuBounds.top, win::GetMBarHeight());
  EXPECT_EQ(getNumDeviceColors(Point{-100, -100}), 0);
}

TEST_F(InterfaceTest, ThePaletteDockedAtTheLeftKeepsWindowsClearOfIt) {
  // These are static so that the lambda can use them without a capture, which it needs to convert
  // to a plain function pointer.
  static WindowRef palette = 0;
  static int16_t savedLeft = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kFloatingWindowClass, 0, Rect{40, 3, 500, 80}, &palette), 0);
  SetToolPaletteSource([](int16_t* left) {
    *left = savedLeft;
    return palette;
  });
  Rect area = win::GetAvailableWindowPositioningBounds(win::GetMainScreen()), paletteBounds, bounds;
  win::GetWindowBounds(palette, win::kStructureRgn, &paletteBounds);

  // The palette counts as docked when the reported left is 3, where it was created; other windows
  // then start one past its right edge. A left of 40 gives them the full area.
  savedLeft = 3;
  QPGetAvailableWindowPositioningBounds(0, window_, &bounds);
  EXPECT_EQ(bounds.left, paletteBounds.right + 1);
  QPGetAvailableWindowPositioningBounds(0, palette, &bounds);  // the palette's own bounds
  EXPECT_EQ(bounds.left, area.left);
  savedLeft = 40;
  QPGetAvailableWindowPositioningBounds(0, window_, &bounds);
  EXPECT_EQ(bounds.left, area.left);

  win::ScreenInfo two[2] = {{Rect{0, 0, 900, 1440}, Rect{22, 0, 900, 1440}, 32},
                            {Rect{0, 1440, 1080, 3360}, Rect{0, 1440, 1040, 3360}, 32}};
  win::SetScreens(two, 2);
  savedLeft = 3;
  // Horizontally 2000 to 2200 lies on the second screen, so the docked palette on the first takes
  // nothing away.
  QPGetAvailableWindowPositioningBoundsForRect(Rect{100, 2000, 200, 2200}, &bounds);
  EXPECT_TRUE(gfx::EqualRect(bounds, two[1].available));
  win::DisposeWindow(palette);
}

TEST_F(InterfaceTest, TitlesThatAreNotUTF8AreShownAsClassicText) {
  // The length counts bytes, so the two-byte é makes it 5. The literal is split because C, a and f
  // are hex digits that would otherwise join the escape.
  const unsigned char utf8[] = "\x05" "Caf\xC3\xA9";
  QPIntlSetWTitle(window_, utf8);
  EXPECT_EQ(win::GetWindowTitle(window_), "Caf\xC3\xA9");
  const unsigned char roman[] = "\x04" "Caf\x8E";
  QPIntlSetWTitle(window_, roman);
  EXPECT_EQ(win::GetWindowTitle(window_), "Caf\xC3\xA9");
}

int gPresses = 0;
// Adding the parameter checks in one number that the callback ran and that it was given the right
// value.
void CountPress(intptr_t parameter) { gPresses += int(parameter); }

TEST_F(InterfaceTest, RectButtonCallsItsCallbackAtThePress) {
  gfx::Port port = gfx::NewPort(100, 100);
  gfx::SetPort(port);
  Rect button{10, 10, 30, 60};
  gPresses = 0;
  EXPECT_EQ(RectButton(Point{50, 50}, button, CountPress, 1), 0);  // started outside
  EXPECT_EQ(gPresses, 0);
  EXPECT_EQ(RectButton(Point{20, 20}, button, CountPress, 1), 2);  // released at once
  EXPECT_EQ(gPresses, 1);
  // The result tells where the button came up: 2 inside, 1 outside. A null callback is accepted.
  ev::SetMouseState(Point{20, 20}, false);
  EXPECT_EQ(RectButton(Point{20, 20}, button, nullptr, 0), 2);
  ev::SetMouseState(Point{80, 80}, false);
  EXPECT_EQ(RectButton(Point{20, 20}, button, nullptr, 0), 1);
  gfx::DisposePort(port);
}

}  // namespace
