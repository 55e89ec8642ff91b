// The thermometer on the fake clock: when it appears, what the bar and the
// time left show, Stop, the no-stop flag and a run without windows.
#include <cairo.h>

#include <string>

#include "platform/events/input.h"
#include "tests/support/fake_clock.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/thermometer.h"

namespace {

// Runs a progress dialog against simulated time, both as a thermometer owned by a handle and as
// the single shared one in thermHdl. A test creates it, gives PutUpThermometer a delay in ticks,
// then alternates Work with updates. An update stores the value, but shows the window, redraws or
// looks for a press on Stop only when enough ticks have gone by, so the order and size of the Work
// steps decide each result. The message is a Pascal string whose first byte, 0x0e, is its length
// of 14.
const unsigned char kMessage[] = "\x0eImporting data";

struct Thermometers : Dialogs {
  ThermHandle therm;
  void SetUp() override {
    Dialogs::SetUp();
    // One test sets this to true and leaves it so.
    ShowNoWindows = false;
    fixtures::StartFakeClockAfterEarlierTests();
  }
  void TearDown() override {
    // Tests that use the shared thermometer leave this handle empty; the next call deals with the
    // shared one.
    DisposeThermometer(therm);
    TrashThermometer();
    Dialogs::TearDown();
  }
  // Ticks of work pass between two updates.
  static void Work(uint32_t ticks) { clk::AdvanceFake(ticks / 60.0); }
  WindowRef Dialog() { return (*therm)->dialog; }
  DialogItemListH Items() { return DialogItemsOf(Dialog()); }
  // The bar counts to 1000 whatever the maximum: 40 of 100 reads 400.
  int32_t Bar() { return ctl::GetControlValue(ItemOf(Items(), 3)->control); }
  std::string TimeLeft() { return ctl::GetControlTitle((*therm)->timeLeft); }
};

TEST_F(Thermometers, NeverShowsForWorkShorterThanItsDelay) {
  therm = NewThermometer(kMessage, 100);
  ASSERT_TRUE(therm);
  EXPECT_TRUE(ThermIsUp);
  PutUpThermometer(therm, 120);
  // Six steps of 10 ticks make 60, half of the delay of 120.
  for (int32_t done = 1; done <= 6; ++done) {
    Work(10);
    EXPECT_EQ(UpdateThermValue(therm, done * 10), 0);
  }
  EXPECT_FALSE(win::IsWindowVisible(Dialog()));
  EXPECT_EQ(UpdateThermometer(therm, nullptr, true, true), 0);
  EXPECT_FALSE(win::IsWindowVisible(Dialog()));
  DisposeThermometer(therm);
  // Emptied so that TearDown does not dispose of the same thermometer again.
  therm = ThermHandle();
  EXPECT_FALSE(ThermIsUp);
  EXPECT_EQ(win::GetNextWindow(0), 0u);
}

TEST_F(Thermometers, ShowsProgressAndTimeLeftForLongerWork) {
  therm = NewThermometer(kMessage, 1000);
  PutUpThermometer(therm, 120);
  // One tick short of the delay; the next single tick brings the window up.
  Work(119);
  UpdateThermValue(therm, 100);
  EXPECT_FALSE(win::IsWindowVisible(Dialog()));
  Work(1);
  UpdateThermValue(therm, 120);  // shown, the bar waits for its next redraw
  ASSERT_TRUE(win::IsWindowVisible(Dialog()));
  Work(60);  // 180 ticks for 250 of 1000: 540 ticks to go
  UpdateThermValue(therm, 250);
  EXPECT_EQ(Bar(), 250);
  // 180 ticks for 250 units leave 750 units at the same pace: 180 * 750 / 250 = 540 ticks, or 9
  // seconds.
  EXPECT_EQ(ThermTimeLeft(therm), 540);
  EXPECT_EQ(TimeLeft(), "About 9 seconds left");
  Work(5);
  UpdateThermValue(therm, -50);  // adds; too soon to redraw
  EXPECT_EQ((*therm)->value, 300);
  EXPECT_EQ(Bar(), 250);
  Work(10);
  // The stored value is already 300, but the bar still shows the 250 of its last redraw.
  UpdateThermValue(therm, 0);  // no change, no redraw
  EXPECT_EQ(Bar(), 250);
  Work(10);
  UpdateThermValue(therm, 5000);  // more than the work: a full bar, no more
  EXPECT_EQ(Bar(), 1000);
  EXPECT_EQ(TimeLeft(), "");  // nothing left to estimate
  SetThermoField(therm, 1, 400);
  // Field 0 is the maximum; at 100000, a value of 400 gives a bar of 400 * 1000 / 100000 = 4.
  SetThermoField(therm, 0, 100000);
  Work(10);
  UpdateThermValue(therm, 400);
  EXPECT_EQ(Bar(), 4);
  // 215 * 99600 / 400 is 53535 ticks, about 892 seconds, which rounds to 15 minutes.
  EXPECT_EQ(TimeLeft(), "About 15 minutes left");  // 215 ticks for 400 of 100000
}

TEST_F(Thermometers, AfterStopEveryUpdateAnswers1234) {
  therm = NewThermometer(kMessage, 100);
  PutUpThermometer(therm, 0);
  ASSERT_TRUE(win::IsWindowVisible(Dialog()));
  Work(20);
  UpdateThermValue(therm, 40);
  ClickControl(Dialog(), ItemOf(Items(), 1)->control);
  Work(5);
  EXPECT_EQ(UpdateThermValue(therm, 41), 0);  // not yet time to look
  Work(30);
  // 35 ticks after the update to 40 the press is noticed, and its events are taken off the queue.
  EXPECT_EQ(UpdateThermValue(therm, 42), kThermStopped);
  EXPECT_EQ(ev::EventQueueLength(), 0u);
  for (int i = 0; i < 3; ++i) {
    Work(40);
    // The answer sticks without another click, while the values passed in are still stored.
    EXPECT_EQ(UpdateThermValue(therm, 50 + i), kThermStopped);
  }
  EXPECT_EQ(UpdateThermometer(therm, nullptr, true, true), kThermStopped);
  EXPECT_EQ((*therm)->value, 52);  // the final update did not fill the bar
  EXPECT_TRUE(win::IsWindowVisible(Dialog()));
}

TEST_F(Thermometers, WithoutStopPressesStayInTheQueue) {
  InitThermometer(kMessage, 0, 0, 100, true, 0);
  therm = ThermHandle();
  ASSERT_TRUE(thermHdl);
  DialogItemListH items = DialogItemsOf((*thermHdl)->dialog);
  EXPECT_NE(ItemOf(items, 1)->flags & kItemHidden, 0);
  EXPECT_FALSE(ctl::IsControlVisible(ItemOf(items, 1)->control));
  Point g = win::LocalToGlobal((*thermHdl)->dialog, Point{70, 320});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  for (int i = 0; i < 3; ++i) {
    Work(40);
    // Steps of 40 ticks are longer than the 35 after which a thermometer with Stop notices a
    // press, so the events stay because of the flag, not the timing.
    EXPECT_EQ(SetThermometer(10 * (i + 1), nullptr, true, false), 0);
  }
  EXPECT_EQ(ev::EventQueueLength(), 2u);
  InitThermometer(kMessage, 0, 0, 5, false, 0);  // one shared thermometer at a time
  // The second call, asking for 5, left the running thermometer as it was.
  EXPECT_EQ((*thermHdl)->maximum, 100);
}

TEST_F(Thermometers, WithoutWindowsThereIsNone) {
  ShowNoWindows = true;
  // Callers get an empty handle and may pass it to every later call, which then does nothing and
  // answers 0 where it has an answer.
  EXPECT_FALSE(NewThermometer(kMessage, 100));
  EXPECT_EQ(PutUpThermometer(ThermHandle(), 0), 0);
  EXPECT_EQ(UpdateThermValue(ThermHandle(), 10), 0);
  EXPECT_EQ(UpdateThermometer(ThermHandle(), kMessage, true, true), 0);
  SetThermoField(ThermHandle(), 1, 5);
  DisposeThermometer(ThermHandle());
  InitThermometer(kMessage, 0, 0, 100, false, 0);
  EXPECT_FALSE(thermHdl);
  EXPECT_EQ(SetThermometer(3, nullptr, true, false), 0);
  EXPECT_EQ(win::GetNextWindow(0), 0u);
}

TEST_F(Thermometers, LooksAsItsReferenceShows) {
  therm = NewThermometer(kMessage, 100);
  PutUpThermometer(therm, 0);
  // Simulated time makes the time-left text the same on each run, as the picture comparison needs.
  Work(120);
  UpdateThermValue(therm, 40);
  EXPECT_EQ(Bar(), 400);
  cairo_surface_t* s = Render(Dialog());
  std::string name = "thermometer.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
}

}  // namespace
