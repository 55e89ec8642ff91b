// The sample dialog as the program gets it: a window of the window server
// made from its layout through the controls' factory, driven by posted mouse
// and key events on the fake clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock/clock.h"
#include "platform/controls/control_layouts.h"
#include "platform/events/input.h"
#include "platform/memory/procs.h"
#include "platform/nib/nib_windows.h"
#include "platform/scrap/scrap.h"
#include "platform/windows/windows.h"

namespace {

constexpr OSType kSample = ev::Code("SMPL");

std::vector<OSType> gCommands;
std::vector<int16_t> gHits;
std::vector<double> gSteps;

OSStatus RecordCommand(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  ev::Command c{};
  ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c);
  gCommands.push_back(c.commandID);
  return ev::kNoErr;
}
OSStatus RecordHit(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  int16_t part = 0;
  ev::GetEventParameter(e, ctl::kParamControlPart, ev::kTypeSInt16, nullptr, sizeof part, nullptr, &part);
  gHits.push_back(part);
  return ev::kEventNotHandledErr;
}
bool DigitsOnly(ControlRef, char* ch, uint32_t) { return *ch >= '0' && *ch <= '9'; }
void StepArrows(ControlRef c, int16_t part) {
  gSteps.push_back(clk::UptimeSeconds());
  ctl::SetControlValue(c, ctl::GetControlValue(c) + (part == ctl::kUpButtonPart ? 1 : -1));
}

// A field's own key handler that takes Tab for itself, as a grid's edit
// line takes it for a move, and leaves every other key to the field.
int gTabsTaken = 0;
OSStatus TakeTab(ev::EventHandlerCallRef, ev::EventRef e, void*) {
  char ch = 0;
  ev::GetEventParameter(e, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  if (ch != '\t') return ev::kEventNotHandledErr;
  ++gTabsTaken;
  return ev::kNoErr;
}

class SampleDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    clk::SetFakeTime(3000000000.0, 100);
    ev::FlushEventQueue();
    ev::ResetInputState();
    ctl::SetTrackingInput({nullptr, nullptr});
    gCommands.clear();
    gHits.clear();
    gSteps.clear();
    nib::SetLayoutFile("");
    ASSERT_EQ(nib::Open("sample", &nib), kNoErr);
    ctl::InstallNibControlFactory();
    ASSERT_EQ(nib::CreateWindowFromLayout(nib, "Sample Dialog", &window), ev::kNoErr);
    win::ShowWindow(window);
    win::SelectWindow(window);
    ev::RunUntilIdle();
    static const ev::EventTypeSpec kCommand = {ev::kClassCommand, ev::kCommandProcess};
    ev::InstallEventHandler(ev::GetApplicationTarget(), RecordCommand, 1, &kCommand, nullptr, &appHandler);
  }
  void TearDown() override {
    ev::RemoveEventHandler(appHandler);
    ctl::DisposeWindowControls(window);
    win::DisposeWindow(window);
    nib::SetControlFactory(nullptr);
    nib::Close(nib);
    ev::FlushEventQueue();
    ev::ResetInputState();
    clk::UseRealTime();
  }
  ControlRef Find(int32_t id) {
    ControlRef c = 0;
    EXPECT_EQ(ctl::GetControlByID(window, {kSample, id}, &c), ctl::kNoErr) << id;
    return c;
  }
  // A global point dh, dv inside the control.
  Point At(ControlRef c, int dh, int dv) {
    Rect b = ctl::GetControlBounds(c);
    return win::LocalToGlobal(window, Point{int16_t(b.top + dv), int16_t(b.left + dh)});
  }
  void Click(Point down, Point up) {
    ev::PostMouseDown(down, 0);
    if (up.h != down.h || up.v != down.v) ev::PostMouseMoved(up, 0);
    ev::PostMouseUp(up, 0);
    ev::RunUntilIdle();
  }
  void Type(const std::string& keys, uint32_t modifiers = 0) {
    for (char k : keys) ev::PostKeyDown(0, k, modifiers);
    ev::RunUntilIdle();
  }
  nib::NibRef nib = 0;
  WindowRef window = 0;
  EventHandlerRef appHandler = 0;
};

TEST_F(SampleDialog, ControlsAreFoundByIDAndAPostedClickTogglesTheCheckBox) {
  struct Case {
    int32_t id;
    ctl::ControlKind kind;
  } cases[] = {{2, ctl::kCheckBox}, {3, ctl::kEditText}, {1003, ctl::kLittleArrows}, {1, ctl::kPushButton}};
  for (const Case& c : cases) EXPECT_EQ(ctl::GetControlKind(Find(c.id)), c.kind) << c.id;
  EXPECT_EQ(ctl::GetControlMinimum(Find(1003)), -100);
  EXPECT_TRUE(ctl::IsDefaultButton(Find(1)));
  EXPECT_EQ(ctl::GetControlCommandID(Find(1)), ev::Code("ok  "));

  ControlRef box = Find(2);
  static const ev::EventTypeSpec kHit = {ev::kClassControl, ev::kControlHit};
  ev::InstallEventHandler(ctl::GetControlEventTarget(box), RecordHit, 1, &kHit, nullptr, nullptr);
  Click(At(box, 5, 9), At(box, 5, 9));
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOn);
  Click(At(box, 5, 9), At(box, 5, 9));
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOff);
  // Dragged off before the release: no change, no hit.
  Click(At(box, 5, 9), At(box, 5, 120));
  EXPECT_EQ(ctl::GetControlValue(box), ctl::kCheckOff);
  EXPECT_EQ(gHits, (std::vector<int16_t>{ctl::kCheckBoxPart, ctl::kCheckBoxPart}));
  EXPECT_TRUE(gCommands.empty());  // the box has no command

  // The OK button's click sends its command up to the application.
  Click(At(Find(1), 10, 10), At(Find(1), 10, 10));
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("ok  ")});
}

TEST_F(SampleDialog, TypedKeysLandInTheFocusedFieldThroughItsFilter) {
  ControlRef field = Find(3);
  Click(At(field, 30, 10), At(field, 30, 10));  // the click gives the field the focus
  ASSERT_EQ(ctl::GetKeyboardFocus(window), field);
  ctl::EditSelectAll(field);
  ctl::SetEditKeyFilter(field, procs::RefOf(&DigitsOnly));
  Type("4x2");
  EXPECT_EQ(ctl::GetEditText(field), "42");
  EXPECT_TRUE(gCommands.empty());

  // Return presses the default button; with no cancel button Escape does nothing.
  Type("\x1b");
  EXPECT_TRUE(gCommands.empty());
  Type("\r");
  EXPECT_EQ(gCommands, std::vector<OSType>{ev::Code("ok  ")});

  // The edit commands go through the clipboard as 'utxt'.
  ctl::EditSelectAll(field);
  auto send = [&](const char (&id)[5]) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e);
    ev::Command c{1, ev::Code(id), 0, 0, 0};
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
    ev::PostEvent(e, ev::kPriorityStandard);
    ev::ReleaseEvent(e);
    ev::RunUntilIdle();
  };
  send("cut ");
  EXPECT_EQ(ctl::GetEditText(field), "");
  std::string utxt;
  ASSERT_EQ(scrap::Get(scrap::kUnicodeTextFlavor, &utxt), kNoErr);
  EXPECT_EQ(utxt, std::string("4\0" "2\0", 4));
  send("past");
  send("past");
  EXPECT_EQ(ctl::GetEditText(field), "4242");

  // The cursor is an I-beam over the field.
  ev::PostMouseMoved(At(field, 20, 10), 0);
  ev::RunUntilIdle();
  EXPECT_EQ(ev::GetCursorState().number, ev::kThemeIBeamCursor);
}

TEST_F(SampleDialog, AKeyTheFieldsOwnHandlerTakesGoesNoFurther) {
  ControlRef field = Find(3);
  Click(At(field, 30, 10), At(field, 30, 10));
  ASSERT_EQ(ctl::GetKeyboardFocus(window), field);
  gTabsTaken = 0;
  EventHandlerRef taker = 0;
  static const ev::EventTypeSpec kKey = {ev::kClassKeyboard, ev::kRawKeyDown};
  ev::InstallEventHandler(ctl::GetControlEventTarget(field), TakeTab, 1, &kKey, nullptr, &taker);
  ctl::SetEditText(field, "");
  Type("\t7");
  EXPECT_EQ(gTabsTaken, 1);
  EXPECT_EQ(ctl::GetKeyboardFocus(window), field);  // the window did not move the focus too
  EXPECT_EQ(ctl::GetEditText(field), "7");
  ev::RemoveEventHandler(taker);
  Type("\t");
  EXPECT_NE(ctl::GetKeyboardFocus(window), field);  // a Tab nobody takes moves it on
}

// Text from an input method: characters outside Mac Roman go into the UTF-8
// field as they are; a filtered field sees Mac Roman bytes only and refuses
// the others with a beep.
TEST_F(SampleDialog, PostedTextLandsInTheFocusedFieldAndAFilteredFieldRefusesWhatItCannotJudge) {
  ControlRef field = Find(3);
  Click(At(field, 30, 10), At(field, 30, 10));
  ASSERT_EQ(ctl::GetKeyboardFocus(window), field);
  ctl::SetEditText(field, "");
  ev::ResetBeepCount();
  const std::string zhe = "\xD0\xB6", nichi = "\xE6\x97\xA5", eAcute = "\xC3\xA9";
  ev::PostUnicodeText(zhe + "a" + nichi + eAcute + "\t", 0);  // the tab, a control character, is dropped
  ev::RunUntilIdle();
  EXPECT_EQ(ctl::GetEditText(field), zhe + "a" + nichi + eAcute);
  EXPECT_EQ(ev::BeepCount(), 0u);
  EXPECT_TRUE(gCommands.empty());

  ctl::SetEditText(field, "");
  ctl::SetEditKeyFilter(field, procs::RefOf(&DigitsOnly));
  ev::PostUnicodeText("4" + zhe + "x2", 0);
  ev::RunUntilIdle();
  EXPECT_EQ(ctl::GetEditText(field), "42");
  EXPECT_EQ(ev::BeepCount(), 1u);
  ev::ResetBeepCount();
}

TEST_F(SampleDialog, LittleArrowsRepeatWhileThePostedPressIsHeld) {
  ControlRef arrows = Find(1003);
  ctl::SetControlAction(arrows, procs::RefOf(&StepArrows));
  // A press held for one second: each poll of the tracking loop takes one
  // queued move and waits a tick.
  Point up = At(arrows, 6, 4);
  ev::PostMouseDown(up, 0);
  for (int i = 0; i < 60; ++i) ev::PostMouseMoved(up, 0);
  ev::PostMouseUp(up, 0);
  double t0 = clk::UptimeSeconds();
  ev::RunUntilIdle();
  ASSERT_GE(gSteps.size(), 10u);
  EXPECT_EQ(gSteps[0], t0);  // at once on the press
  EXPECT_NEAR(gSteps[1] - gSteps[0], ctl::kRepeatDelay, 1.0 / 60 + 1e-9);
  for (size_t i = 2; i < gSteps.size(); ++i) EXPECT_NEAR(gSteps[i] - gSteps[i - 1], ctl::kRepeatInterval, 1.0 / 60 + 1e-9);
  EXPECT_EQ(ctl::GetControlValue(arrows), int32_t(gSteps.size()));
  EXPECT_LE(gSteps.back(), t0 + 1.1);
}

// A window disposed without its controls leaves nothing for the next window
// that is given its reference: that one gets controls of its own, and its
// field takes the keys typed into it.
TEST(ReusedWindowReference, FindsNoControlsOfTheWindowBefore) {
  const Rect bounds{40, 40, 200, 300};
  WindowRef old = 0;
  ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, bounds, &old), ev::kNoErr);
  ControlRef oldRoot = 0;
  ASSERT_EQ(ctl::CreateRootControl(old, 0, &oldRoot), ctl::kNoErr);
  win::DisposeWindow(old);  // its owner forgot its controls
  EXPECT_FALSE(ctl::IsValidControl(oldRoot));
  // References come back once their slot's generations have gone round.
  WindowRef again = 0;
  for (int tries = 0; tries < 100000 && again != old; ++tries) {
    if (again) win::DisposeWindow(again);
    ASSERT_EQ(win::CreateNewWindow(win::kDocumentWindowClass, 0, bounds, &again), ev::kNoErr);
  }
  ASSERT_EQ(again, old);
  EXPECT_EQ(ctl::GetRootControl(again), 0u);
  ControlRef root = 0, field = 0;
  ASSERT_EQ(ctl::CreateRootControl(again, 0, &root), ctl::kNoErr);
  ctl::ControlLayout l;
  l.kind = ctl::kEditText;
  l.bounds = Rect{10, 10, 30, 150};
  l.id = {kSample, 1};
  ASSERT_EQ(ctl::CreateControl(again, l, &field), ctl::kNoErr);
  win::ShowWindow(again);
  win::SelectWindow(again);
  ASSERT_EQ(ctl::SetKeyboardFocus(again, field, ctl::kEditTextPart), ctl::kNoErr);
  for (char k : std::string("42")) ev::PostKeyDown(0, k, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(ctl::GetEditText(field), "42");
  win::DisposeWindow(again);
  EXPECT_FALSE(ctl::IsValidControl(field));
}

}  // namespace
