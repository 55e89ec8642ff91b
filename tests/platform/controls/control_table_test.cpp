// The control table, lookup by control ID, embedding, values and states.
#include "tests/platform/controls/control_fixture.h"

using namespace ctltest;

TEST_F(ControlsTest, ReferencesGoStaleWithTheirControlAndItsEmbeddedOnes) {
  ControlRef group = Make(ctl::kGroupBox, R(10, 10, 200, 100), 1, "Group");
  ControlRef box = MakeIn(group, ctl::kCheckBox, R(20, 30, 150, 50), 2, "Inside");
  EXPECT_EQ(ctl::GetSuperControl(box), group);

  ctl::DisposeControl(group);
  EXPECT_FALSE(ctl::IsValidControl(group));
  EXPECT_FALSE(ctl::IsValidControl(box));
  EXPECT_TRUE(ctl::GetSubControls(root).empty());
  // A new control reusing the slot does not answer to the old reference.
  ControlRef again = Make(ctl::kCheckBox, R(20, 30, 150, 50), 3);
  EXPECT_NE(again, box);
  EXPECT_FALSE(ctl::IsValidControl(box));
  EXPECT_EQ(ctl::GetControlValue(box), 0);
  ctl::SetControlValue(box, 1);  // harmless
}

TEST_F(ControlsTest, ControlsAreFoundBySignatureAndIdInsideContainers) {
  // Signatures of dialogs 128 and 1280: '128' with a zero byte is not '1280'.
  const OSType sig128 = Sig("128\0"), sig1280 = Sig("1280");
  ctl::ControlLayout l;
  l.kind = ctl::kPushButton;
  l.bounds = R(10, 10, 90, 30);
  l.id = {sig1280, 5};
  ControlRef b1280 = 0, b128 = 0;
  ASSERT_EQ(ctl::CreateControl(kWindow, l, &b1280), ctl::kNoErr);
  ControlRef group = Make(ctl::kGroupBox, R(0, 0, 300, 200), 9);
  l.id = {sig128, 5};
  ASSERT_EQ(ctl::CreateControl(kWindow, l, &b128, group), ctl::kNoErr);

  ControlRef found = 0;
  ASSERT_EQ(ctl::GetControlByID(kWindow, {sig128, 5}, &found), ctl::kNoErr);
  EXPECT_EQ(found, b128);
  ASSERT_EQ(ctl::GetControlByID(kWindow, {sig1280, 5}, &found), ctl::kNoErr);
  EXPECT_EQ(found, b1280);
  EXPECT_EQ(ctl::GetControlByID(kWindow, {sig128, 6}, &found), ctl::kControlNotFoundErr);
  EXPECT_EQ(found, 0u);
  EXPECT_EQ(ctl::GetControlByID(99, {sig128, 5}, &found), ctl::kNoRootControlErr);
  EXPECT_EQ(ctl::CreateControl(99, l, &found), ctl::kNoRootControlErr);
}

TEST_F(ControlsTest, ValuesStayInsideTheRangeOfEachKind) {
  struct Case {
    ctl::ControlKind kind;
    int32_t min, max;  // as given; 0, 0 takes the kind's range
    int32_t set;
    int32_t expectMin, expectMax, expectValue;
  } cases[] = {
      {ctl::kCheckBox, 0, 0, 5, 0, 2, 2},            // mixed is the top
      {ctl::kRadioButton, 0, 0, 5, 0, 1, 1},
      {ctl::kBevelButton, 0, 0, 1, 0, 1, 1},         // made without a range: off or on
      {ctl::kBevelButton, 0, 0, 5, 0, 1, 1},
      {ctl::kBevelButton, 0, 0, -1, 0, 1, 0},
      {ctl::kBevelButton, 0, 7, 5, 0, 7, 5},         // a range given is kept (a menu's items)
      {ctl::kProgressBar, 0, 0, -3, 0, 100, 0},
      {ctl::kScrollBar, -2000000000, 2000000000, 1999999999, -2000000000, 2000000000, 1999999999},
      {ctl::kLittleArrows, -100, 100, 101, -100, 100, 100},
  };
  for (const Case& c : cases) {
    ControlRef ref = Make(c.kind, R(0, 0, 100, 20), 1, "", 0, c.min, c.max);
    ctl::SetControlValue(ref, c.set);
    EXPECT_EQ(ctl::GetControlMinimum(ref), c.expectMin) << c.kind;
    EXPECT_EQ(ctl::GetControlMaximum(ref), c.expectMax) << c.kind;
    EXPECT_EQ(ctl::GetControlValue(ref), c.expectValue) << c.kind;
    ctl::DisposeControl(ref);
  }
  // Narrowing the range carries the value with it.
  ControlRef bar = Make(ctl::kScrollBar, R(0, 0, 16, 100), 2, "", 80, 0, 100);
  ctl::SetControlMaximum(bar, 50);
  EXPECT_EQ(ctl::GetControlValue(bar), 50);
  ctl::SetControlMinimum(bar, 70);
  EXPECT_EQ(ctl::GetControlMaximum(bar), 70);
  EXPECT_EQ(ctl::GetControlValue(bar), 70);
}

TEST_F(ControlsTest, ActiveStateFollowsEnablingHighlightAndContainers) {
  ControlRef group = Make(ctl::kGroupBox, R(0, 0, 300, 200), 1);
  ControlRef button = MakeIn(group, ctl::kPushButton, R(10, 10, 90, 30), 2, "OK");
  EXPECT_TRUE(ctl::IsControlActive(button));
  ctl::HiliteControl(button, ctl::kHiliteInactive);
  EXPECT_FALSE(ctl::IsControlActive(button));
  ctl::HiliteControl(button, ctl::kHiliteNormal);
  ctl::DisableControl(group);
  EXPECT_FALSE(ctl::IsControlActive(button));
  EXPECT_TRUE(ctl::IsControlEnabled(button));
  ctl::EnableControl(group);
  ctl::HideControl(group);
  EXPECT_FALSE(ctl::IsControlVisible(button));
  ctl::ShowControl(group);
  EXPECT_TRUE(ctl::IsControlVisible(button));
}

TEST_F(ControlsTest, RadioGroupKeepsOneButtonOnAndAnswersItsNumber) {
  ControlRef group = Make(ctl::kRadioGroup, R(10, 10, 200, 100), 1);
  ControlRef radios[3];
  for (int i = 0; i < 3; ++i) {
    radios[i] = MakeIn(group, ctl::kRadioButton, R(10, 10 + 25 * i, 200, 30 + 25 * i), 2 + i, "Choice");
  }
  EXPECT_EQ(Click(radios[1], P(15, 40)), ctl::kRadioButtonPart);
  EXPECT_EQ(ctl::GetControlValue(group), 2);
  EXPECT_EQ(ctl::GetControlValue(radios[1]), 1);
  EXPECT_EQ(Click(radios[2], P(15, 65)), ctl::kRadioButtonPart);
  EXPECT_EQ(ctl::GetControlValue(radios[1]), 0);
  EXPECT_EQ(ctl::GetControlValue(group), 3);
  ctl::SetControlValue(group, 1);
  EXPECT_EQ(ctl::GetControlValue(radios[0]), 1);
  EXPECT_EQ(ctl::GetControlValue(radios[2]), 0);
}

TEST_F(ControlsTest, FactoryBuildsEmbeddedControlsFromTheLayoutTree) {
  ctl::ControlLayout group;
  group.kind = ctl::kRadioGroup;
  group.bounds = R(10, 10, 200, 80);
  group.id = {Sig("1594"), 7};
  for (int i = 0; i < 2; ++i) {
    ctl::ControlLayout radio;
    radio.kind = ctl::kRadioButton;
    radio.bounds = R(10, 10 + 30 * i, 200, 30 + 30 * i);
    radio.id = {Sig("1594"), 8 + i};
    radio.value = i;  // the second is on
    group.children.push_back(radio);
  }
  ControlRef made = 0;
  ASSERT_EQ(ctl::CreateControl(kWindow, group, &made), ctl::kNoErr);
  ControlRef second = 0;
  ASSERT_EQ(ctl::GetControlByID(kWindow, {Sig("1594"), 9}, &second), ctl::kNoErr);
  EXPECT_EQ(ctl::GetSuperControl(second), made);
  EXPECT_EQ(ctl::GetControlValue(made), 2);

  // A layout with a bad embedded control makes nothing at all.
  group.id.id = 20;
  group.children[1].kind = ctl::ControlKind(99);
  EXPECT_EQ(ctl::CreateControl(kWindow, group, &made), ctl::kParamErr);
  EXPECT_EQ(made, 0u);
  EXPECT_EQ(ctl::GetControlByID(kWindow, {Sig("1594"), 20}, &made), ctl::kControlNotFoundErr);
  EXPECT_EQ(ctl::GetSubControls(root).size(), 1u);
}

TEST_F(ControlsTest, AWindowHasOneDefaultAndOneCancelButton) {
  ControlRef ok = Make(ctl::kPushButton, R(10, 10, 90, 30), 1, "OK", 0, 0, 0, ctl::kLayoutDefault);
  ControlRef cancel = Make(ctl::kPushButton, R(100, 10, 180, 30), 2, "Cancel", 0, 0, 0, ctl::kLayoutCancel);
  EXPECT_EQ(ctl::GetWindowDefaultButton(kWindow), ok);
  EXPECT_EQ(ctl::GetWindowCancelButton(kWindow), cancel);
  EXPECT_TRUE(ctl::IsDefaultButton(ok));
  EXPECT_FALSE(ctl::IsDefaultButton(cancel));
  ctl::DisposeControl(ok);
  EXPECT_EQ(ctl::GetWindowDefaultButton(kWindow), 0u);
}
