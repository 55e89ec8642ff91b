// Hit testing and tracking: parts under points, scripted clicks, repeating
// arrows on the fake clock, live thumb dragging, pop-up choices, user panes.
#include <string>

#include <cairo.h>

#include "platform/memory/procs.h"
#include "tests/platform/controls/control_fixture.h"

using namespace ctltest;

namespace {
std::vector<std::pair<double, int16_t>> gActions;
void RecordAction(ControlRef, int16_t part) { gActions.push_back({clk::UptimeSeconds(), part}); }
void RecordValue(ControlRef c, int16_t) { gActions.push_back({double(ctl::GetControlValue(c)), 0}); }
}  // namespace

TEST_F(ControlsTest, ScriptedClickTogglesTheCheckBoxOnlyWhenReleasedInside) {
  ControlRef box = Make(ctl::kCheckBox, R(20, 20, 180, 40), 1, "Show grid");
  EXPECT_EQ(Click(box, P(25, 30)), ctl::kCheckBoxPart);
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOn);
  EXPECT_EQ(Click(box, P(25, 30)), ctl::kCheckBoxPart);
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOff);
  // Mixed becomes on.
  ctl::SetControlValue(box, ctl::kCheckMixed);
  Click(box, P(25, 30));
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOn);
  // Dragged out before the release: no part, no change, highlight back to normal.
  EXPECT_EQ(Click(box, P(25, 30), 0.1, {P(25, 30), P(300, 200)}), ctl::kNoPart);
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOn);
  EXPECT_EQ(ctl::GetControlHilite(box), ctl::kHiliteNormal);
  // A dimmed box takes no click.
  ctl::DisableControl(box);
  EXPECT_EQ(Click(box, P(25, 30)), ctl::kNoPart);
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOn);
}

TEST_F(ControlsTest, FindControlAnswersTheFrontmostVisibleControl) {
  ControlRef back = Make(ctl::kPushButton, R(10, 10, 110, 40), 1, "Back");
  ControlRef front = Make(ctl::kCheckBox, R(50, 10, 150, 40), 2, "Front");
  ControlRef found = 0;
  EXPECT_EQ(ctl::FindControl(P(60, 20), kWindow, &found), ctl::kCheckBoxPart);
  EXPECT_EQ(found, front);
  ctl::HideControl(front);
  EXPECT_EQ(ctl::FindControl(P(60, 20), kWindow, &found), ctl::kButtonPart);
  EXPECT_EQ(found, back);
  ctl::DisableControl(back);
  EXPECT_EQ(ctl::FindControl(P(60, 20), kWindow, &found), ctl::kNoPart);
  EXPECT_EQ(found, back);  // found, but dimmed
  EXPECT_EQ(ctl::FindControl(P(300, 200), kWindow, &found), ctl::kNoPart);
  EXPECT_EQ(found, 0u);
}

TEST_F(ControlsTest, AGroupBoxListedAfterTheControlsItFramesLeavesThemTheirClicks) {
  ControlRef popup = Make(ctl::kPopupButton, R(20, 30, 200, 50), 25, "");
  ControlRef frame = Make(ctl::kGroupBox, R(10, 10, 220, 80), 112, "Bin labels");
  ControlRef found = 0;
  ctl::FindControl(P(100, 40), kWindow, &found);
  EXPECT_EQ(found, popup);
  // Inside the frame but on none of its controls: the frame itself.
  ctl::FindControl(P(100, 70), kWindow, &found);
  EXPECT_EQ(found, frame);
}

TEST_F(ControlsTest, ScrollBarPartsFollowTheThumb) {
  // Vertical, 16 wide, 116 high: arrows of 16, a track of 84, a 16 thumb.
  ControlRef bar = Make(ctl::kScrollBar, R(100, 0, 116, 116), 1, "", 0, 0, 100);
  struct Case {
    int32_t value;
    Point where;
    int16_t part;
  } cases[] = {
      {0, P(108, 5), ctl::kUpButtonPart},    {0, P(108, 110), ctl::kDownButtonPart},
      {0, P(108, 20), ctl::kIndicatorPart},  {0, P(108, 60), ctl::kPageDownPart},
      {100, P(108, 20), ctl::kPageUpPart},   {100, P(108, 95), ctl::kIndicatorPart},
      {50, P(108, 58), ctl::kIndicatorPart},
  };
  for (const Case& c : cases) {
    ctl::SetControlValue(bar, c.value);
    EXPECT_EQ(ctl::TestControl(bar, c.where), c.part) << c.value << " at " << c.where.v;
  }
  // No range: nothing to click.
  ctl::SetControlMaximum(bar, 0);
  EXPECT_EQ(ctl::TestControl(bar, P(108, 5)), ctl::kNoPart);
}

TEST_F(ControlsTest, ThumbDragChangesTheValueLiveOrOnRelease) {
  ControlRef bar = Make(ctl::kScrollBar, R(100, 0, 116, 116), 1, "", 0, 0, 2000000000,
                        ctl::kLayoutLiveTracking);
  gActions.clear();
  ctl::SetControlAction(bar, procs::RefOf(&RecordValue));
  // Grab the thumb at its middle (v 24) and drag to the bottom and beyond.
  std::vector<Point> path = {P(108, 24), P(108, 50), P(108, 80), P(108, 200)};
  EXPECT_EQ(Click(bar, P(108, 24), 0.5, path), ctl::kIndicatorPart);
  ASSERT_EQ(gActions.size(), 3u);
  EXPECT_LT(gActions[0].first, gActions[1].first);
  EXPECT_EQ(gActions[2].first, 2000000000.0);  // pinned to the maximum
  EXPECT_EQ(ctl::GetControlValue(bar), 2000000000);

  // Without live tracking the action is not called and the value comes on release.
  ControlRef plain = Make(ctl::kScrollBar, R(200, 0, 216, 116), 2, "", 0, 0, 100);
  ctl::SetControlAction(plain, procs::RefOf(&RecordValue));
  gActions.clear();
  path = {P(208, 24), P(208, 66)};  // half of the thumb's room down
  EXPECT_EQ(Click(plain, P(208, 24), 0.5, path), ctl::kIndicatorPart);
  EXPECT_TRUE(gActions.empty());
  EXPECT_EQ(ctl::GetControlValue(plain), 62);  // 42 of 68 pixels
}

TEST_F(ControlsTest, AnUprightSliderHasItsMinimumAtTheBottom) {
  // 16 wide, 110 high: a thumb of 10 with 100 pixels of travel.
  ControlRef slider = Make(ctl::kSlider, R(100, 0, 116, 110), 1, "", 90, -90, 90);
  EXPECT_EQ(ctl::TestControl(slider, P(108, 5)), ctl::kIndicatorPart);
  ctl::SetControlValue(slider, -90);
  EXPECT_EQ(ctl::TestControl(slider, P(108, 5)), ctl::kNoPart);
  EXPECT_EQ(ctl::TestControl(slider, P(108, 105)), ctl::kIndicatorPart);
  // Dragged from the bottom half way up: the middle of the range.
  std::vector<Point> path = {P(108, 105), P(108, 55)};
  EXPECT_EQ(Click(slider, P(108, 105), 0.5, path), ctl::kIndicatorPart);
  EXPECT_EQ(ctl::GetControlValue(slider), 0);
}

TEST_F(ControlsTest, LittleArrowsRepeatWhileHeldOnTheFakeClock) {
  ControlRef arrows = Make(ctl::kLittleArrows, R(200, 20, 213, 42), 1001, "", 0, -100, 100);
  gActions.clear();
  ctl::SetControlAction(arrows, procs::RefOf(&RecordAction));
  double t0 = clk::UptimeSeconds();
  EXPECT_EQ(Click(arrows, P(205, 24), 1.0), ctl::kUpButtonPart);
  ASSERT_GE(gActions.size(), 10u);
  EXPECT_EQ(gActions[0].first, t0);  // at once on the press
  EXPECT_NEAR(gActions[1].first - gActions[0].first, ctl::kRepeatDelay, 1.0 / 60);
  for (size_t i = 2; i < gActions.size(); ++i) {
    EXPECT_NEAR(gActions[i].first - gActions[i - 1].first, ctl::kRepeatInterval, 1.0 / 60 + 1e-9);
    EXPECT_EQ(gActions[i].second, ctl::kUpButtonPart);
  }
  EXPECT_LE(gActions.back().first, t0 + 1.0);

  // The lower half is the down arrow; moving off the arrows stops the repeat.
  gActions.clear();
  std::vector<Point> path(6, P(205, 38));
  path.push_back(P(300, 200));
  EXPECT_EQ(Click(arrows, P(205, 38), 1.0, path), ctl::kNoPart);
  ASSERT_EQ(gActions.size(), 1u);
  EXPECT_EQ(gActions[0].second, ctl::kDownButtonPart);
}

namespace {
std::vector<std::string> gMenuItems = {"Linear", "Logarithmic", "Power"};
int32_t gChoice = 0;
int32_t MenuCount(MenuRef) { return int32_t(gMenuItems.size()); }
std::string MenuText(MenuRef, int32_t item) {
  return item >= 1 && item <= int32_t(gMenuItems.size()) ? gMenuItems[size_t(item - 1)] : "";
}
int32_t MenuPopUp(MenuRef, Point, int32_t) { return gChoice; }
}  // namespace

TEST_F(ControlsTest, PopupChoiceBecomesItsValueAndTabsChooseByClick) {
  ctl::SetPopupMenuProcs({&MenuCount, &MenuText, &MenuPopUp});
  ControlRef popup = Make(ctl::kPopupButton, R(10, 10, 200, 30), 1, "Scale:", 1, 1, 3);
  ctl::SetControlMenu(popup, 42);
  gChoice = 3;
  EXPECT_EQ(Click(popup, P(100, 20)), ctl::kMenuPart);
  EXPECT_EQ(ctl::GetControlValue(popup), 3);
  gChoice = 0;  // dismissed
  EXPECT_EQ(Click(popup, P(100, 20)), ctl::kNoPart);
  EXPECT_EQ(ctl::GetControlValue(popup), 3);
  ctl::SetPopupMenuProcs({nullptr, nullptr, nullptr});

  ctl::ControlLayout tabLayout;
  tabLayout.kind = ctl::kTabs;
  tabLayout.bounds = R(10, 50, 350, 200);
  tabLayout.id = {Sig("test"), 2};
  tabLayout.tabs = {"General", "Axes"};
  ControlRef tabs = 0;
  ASSERT_EQ(ctl::CreateControl(kWindow, tabLayout, &tabs), ctl::kNoErr);
  EXPECT_EQ(ctl::GetControlValue(tabs), 1);
  // Tab buttons are centred along the top; the right half of them is "Axes".
  int16_t part = ctl::TestControl(tabs, P(200, 60));
  EXPECT_EQ(part, 2);
  Click(tabs, P(200, 60));
  EXPECT_EQ(ctl::GetControlValue(tabs), 2);
  EXPECT_EQ(ctl::TestControl(tabs, P(200, 150)), ctl::kNoPart);  // the pane below

  // A disabled tab cannot be chosen by a click; enabled again, it can.
  Click(tabs, P(150, 60));
  ASSERT_EQ(ctl::GetControlValue(tabs), 1);
  ctl::SetTabEnabled(tabs, 2, false);
  EXPECT_FALSE(ctl::IsTabEnabled(tabs, 2));
  EXPECT_TRUE(ctl::IsTabEnabled(tabs, 1));
  EXPECT_FALSE(ctl::IsTabEnabled(tabs, 3));  // no such tab
  EXPECT_EQ(ctl::TestControl(tabs, P(200, 60)), ctl::kNoPart);
  Click(tabs, P(200, 60));
  EXPECT_EQ(ctl::GetControlValue(tabs), 1);
  ctl::SetTabEnabled(tabs, 2, true);
  Click(tabs, P(200, 60));
  EXPECT_EQ(ctl::GetControlValue(tabs), 2);
}

namespace {
struct PaneLog {
  int draws = 0, idles = 0;
  std::vector<int16_t> focusParts;
  std::vector<bool> activations;
} gPane;
void PaneDraw(ControlRef, int16_t) { ++gPane.draws; }
void PaneIdle(ControlRef) { ++gPane.idles; }
void PaneActivate(ControlRef, bool on) { gPane.activations.push_back(on); }
int16_t PaneFocus(ControlRef, int16_t part) {
  gPane.focusParts.push_back(part);
  return part == ctl::kFocusNoPart ? ctl::kFocusNoPart : ctl::kUserPaneClickedPart;
}
}  // namespace

TEST_F(ControlsTest, UserPaneGetsItsProceduresAndTheClickedPart) {
  gPane = PaneLog();
  ControlRef pane = Make(ctl::kUserPane, R(10, 10, 110, 110), 1);
  ctl::SetUserPaneProcs(pane, {procs::RefOf(&PaneDraw), 0, 0, procs::RefOf(&PaneIdle),
                               procs::RefOf(&PaneActivate), procs::RefOf(&PaneFocus)});
  ctl::DrawControls(kWindow);
  EXPECT_EQ(gPane.draws, 1);
  EXPECT_EQ(Click(pane, P(50, 50)), ctl::kUserPaneClickedPart);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), pane);
  ASSERT_EQ(gPane.focusParts.size(), 1u);
  EXPECT_EQ(gPane.focusParts[0], ctl::kUserPaneClickedPart);
  ctl::ClearKeyboardFocus(kWindow);
  EXPECT_EQ(gPane.focusParts.back(), ctl::kFocusNoPart);
  ctl::IdleControls(kWindow);
  EXPECT_EQ(gPane.idles, 1);
  ctl::DeactivateControl(pane);
  ctl::ActivateControl(pane);
  EXPECT_EQ(gPane.activations, (std::vector<bool>{false, true}));
  EXPECT_EQ(ctl::TestControl(pane, P(200, 200)), ctl::kNoPart);
}

namespace {
gfx::Port gPortWhenDrawn = nullptr;
void PaneNotesThePort(ControlRef, int16_t) { gPortWhenDrawn = gfx::GetPort(); }
}  // namespace

// A change redraws a pane at once, whichever port is current: the pane
// draws through the current port, so that must be its own window's, and the
// caller's is current again afterwards.
TEST_F(ControlsTest, APaneRedrawnFromAnotherPortDrawsInItsOwnWindow) {
  ControlRef pane = Make(ctl::kUserPane, R(10, 10, 110, 110), 1);
  ctl::SetUserPaneProcs(pane, {procs::RefOf(&PaneNotesThePort), 0, 0, 0, 0, 0});
  gfx::Port other = gfx::NewPort(50, 50);
  const gfx::Port kept = gfx::GetPort();
  gfx::SetPort(other);
  for (bool active : {false, true}) {
    gPortWhenDrawn = nullptr;
    if (active) ctl::ActivateControl(pane);
    else ctl::DeactivateControl(pane);
    EXPECT_EQ(gPortWhenDrawn, port) << active;
    EXPECT_EQ(gfx::GetPort(), other) << active;
  }
  gfx::SetPort(kept);
  gfx::DisposePort(other);
}

namespace {
uint32_t PortPixel(gfx::Port port, int h, int v) {
  cairo_surface_t* s = gfx::GetPortSurface(port);
  cairo_surface_flush(s);
  const unsigned char* d = cairo_image_surface_get_data(s);
  return *reinterpret_cast<const uint32_t*>(d + v * cairo_image_surface_get_stride(s) + 4 * h) & 0xFFFFFF;
}
}  // namespace

TEST_F(ControlsTest, ChangesAreDrawnAtOnceAndHiddenControlsLeaveNoTrace) {
  auto pixel = [&](int h, int v) { return PortPixel(port, h, v); };
  ControlRef box = Make(ctl::kCheckBox, R(20, 20, 180, 40), 1, "Show grid", 1);
  ctl::DrawControls(kWindow);
  uint32_t on = pixel(22, 30);  // inside the box, off the check mark
  EXPECT_NE(on, 0xFFFFFFu);
  Click(box, P(25, 30));
  EXPECT_EQ(pixel(22, 30), 0xFFFFFFu);  // an empty box is white inside
  ctl::SetControlValue(box, 1);
  EXPECT_EQ(pixel(22, 30), on);
  ctl::HideControl(box);
  EXPECT_EQ(pixel(22, 30), 0xFFFFFFu);  // the port's white background
}

TEST_F(ControlsTest, NothingIsDrawnWhileAllDrawingIsHeldAndWhatWasMissedIsDrawnAfter) {
  auto pixel = [&](int h, int v) { return PortPixel(port, h, v); };
  const uint32_t blank = pixel(22, 30);
  ControlRef box = Make(ctl::kCheckBox, R(20, 20, 180, 40), 1, "Show grid", 1);
  ctl::HoldAllControlDrawing(true);
  ctl::HoldAllControlDrawing(true);  // holds nest
  ctl::DrawControls(kWindow);
  ctl::SetControlValue(box, 0);
  ctl::SetControlValue(box, 1);
  EXPECT_EQ(pixel(22, 30), blank);
  ctl::HoldAllControlDrawing(false);
  EXPECT_EQ(pixel(22, 30), blank);
  ctl::HoldAllControlDrawing(false);
  const uint32_t drawn = pixel(22, 30);
  EXPECT_NE(drawn, blank);
  ctl::DrawControls(kWindow);
  EXPECT_EQ(pixel(22, 30), drawn);  // as a drawing without the hold makes it
  ctl::HoldAllControlDrawing(false);  // an unmatched end is harmless
  ctl::SetControlValue(box, 0);
  EXPECT_EQ(pixel(22, 30), 0xFFFFFFu);
}
