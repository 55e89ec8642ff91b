// The edit text: typing at the caret, the key filter, UTF-8 editing, the
// edit commands and the keyboard focus moving between fields.
#include <string>

#include <cairo.h>

#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/memory/procs.h"
#include "tests/platform/controls/control_fixture.h"
#include "tests/support/reference_images.h"

using namespace ctltest;

namespace {
void Type(ControlRef c, const std::string& keys, uint32_t modifiers = 0) {
  for (char k : keys) ctl::HandleControlKey(c, 0, k, modifiers);
}
bool DigitsOnly(ControlRef, char* ch, uint32_t) { return *ch >= '0' && *ch <= '9'; }
bool Upper(ControlRef, char* ch, uint32_t) {
  if (*ch >= 'a' && *ch <= 'z') *ch = char(*ch - 'a' + 'A');
  return true;
}
bool AnyKey(ControlRef, char*, uint32_t) { return true; }
}  // namespace

class EditTextTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    field = Make(ctl::kEditText, R(10, 10, 200, 32), 3, "");
    ASSERT_EQ(ctl::SetKeyboardFocus(kWindow, field, ctl::kEditTextPart), ctl::kNoErr);
  }
  std::string Sel() {
    int32_t a, b;
    ctl::GetEditSelection(field, &a, &b);
    return std::to_string(a) + "-" + std::to_string(b);
  }
  ControlRef field = 0;
};

TEST_F(EditTextTest, TypedKeysLandAtTheCaretAndAFilterCanRefuseOne) {
  Type(field, "12");
  ctl::HandleControlKey(field, 0, 28, 0);  // left arrow
  Type(field, "x");
  EXPECT_EQ(ctl::GetEditText(field), "1x2");
  ctl::SetEditKeyFilter(field, procs::RefOf(&DigitsOnly));
  EXPECT_EQ(ctl::HandleControlKey(field, 0, 'y', 0), ctl::kEditTextPart);  // taken, refused
  Type(field, "9");
  EXPECT_EQ(ctl::GetEditText(field), "1x92");
  // A filter may change the character it lets through.
  ctl::SetEditKeyFilter(field, procs::RefOf(&Upper));
  Type(field, "q");
  EXPECT_EQ(ctl::GetEditText(field), "1x9Q2");
  // Return, Tab and Command keys are not the field's.
  EXPECT_EQ(ctl::HandleControlKey(field, 0, '\r', 0), ctl::kNoPart);
  EXPECT_EQ(ctl::HandleControlKey(field, 0, '\t', 0), ctl::kNoPart);
  EXPECT_EQ(ctl::HandleControlKey(field, 0, 'c', 0x100), ctl::kNoPart);
  EXPECT_EQ(ctl::GetEditText(field), "1x9Q2");
}

// Text beyond Mac Roman (an input method's) is refused with a beep by a
// filtered field, which holds Mac Roman; a field that takes wide text lets
// it through its filter when the filter lets a letter through as it is (a
// field of digits still refuses it, so does one that changes letters).
TEST_F(EditTextTest, TextBeyondMacRomanPassesOnlyAFieldThatTakesWideText) {
  ctl::SetEditText(field, "");
  ev::ResetBeepCount();
  ctl::SetEditKeyFilter(field, procs::RefOf(&AnyKey));
  ctl::HandleControlText(field, "\xD0\xB6", 0);  // Cyrillic zhe
  EXPECT_EQ(ctl::GetEditText(field), "");
  EXPECT_EQ(ev::BeepCount(), 1u);
  ctl::SetEditTakesWideText(field, true);
  ctl::SetEditKeyFilter(field, procs::RefOf(&DigitsOnly));
  ctl::HandleControlText(field, "\xD0\xB6", 0);
  EXPECT_EQ(ev::BeepCount(), 2u);
  ctl::SetEditKeyFilter(field, procs::RefOf(&Upper));
  ctl::HandleControlText(field, "\xD0\xB6", 0);
  EXPECT_EQ(ev::BeepCount(), 3u);
  ctl::SetEditKeyFilter(field, procs::RefOf(&AnyKey));
  EXPECT_EQ(ctl::HandleControlText(field, "\xD0\xB6\xD0\xB0", 0), ctl::kEditTextPart);
  EXPECT_EQ(ctl::GetEditText(field), "\xD0\xB6\xD0\xB0");
  EXPECT_EQ(ev::BeepCount(), 3u);
  ev::ResetBeepCount();
}

TEST_F(EditTextTest, EditingKeepsWholeUtf8Characters) {
  ctl::SetEditText(field, "a\xC3\xA9\xE2\x82\xAC");  // a, e acute, euro sign
  EXPECT_EQ(Sel(), "6-6");
  ctl::HandleControlKey(field, 0, 8, 0);  // Backspace takes the whole euro sign
  EXPECT_EQ(ctl::GetEditText(field), "a\xC3\xA9");
  ctl::HandleControlKey(field, 0, 28, 0);
  EXPECT_EQ(Sel(), "1-1");
  ctl::HandleControlKey(field, 0, 127, 0);  // forward Delete
  EXPECT_EQ(ctl::GetEditText(field), "a");
  // A selection set inside a character snaps to its start.
  ctl::SetEditText(field, "\xC3\xA9\xC3\xA9");
  ctl::SetEditSelection(field, 1, 3);
  EXPECT_EQ(Sel(), "0-2");
  // A typed Mac Roman byte arrives as its UTF-8 character (0x8E is e acute).
  ctl::SetEditSelection(field, 4, 4);
  ctl::HandleControlKey(field, 0, char(0x8E), 0);
  EXPECT_EQ(ctl::GetEditText(field), "\xC3\xA9\xC3\xA9\xC3\xA9");
}

TEST_F(EditTextTest, EditCommandsWorkOnTheSelection) {
  ctl::SetEditText(field, "Sales 2024");
  ctl::SetEditSelection(field, 0, 6);
  EXPECT_EQ(ctl::EditCut(field), "Sales ");
  EXPECT_EQ(ctl::GetEditText(field), "2024");
  EXPECT_EQ(Sel(), "0-0");
  ctl::HandleControlKey(field, 0, 4, 0x200);  // Shift-End selects to the end
  EXPECT_EQ(ctl::EditCopy(field), "2024");
  ctl::EditSelectAll(field);
  ctl::EditClear(field);
  EXPECT_EQ(ctl::GetEditText(field), "");
  // Invalid bytes do not get in as they are.
  ctl::EditInsert(field, std::string("ok\xFF", 3));
  EXPECT_EQ(ctl::GetEditText(field), "ok\xEF\xBF\xBD");
}

TEST_F(EditTextTest, FocusMovesBetweenFieldsThatCanTakeIt) {
  ControlRef second = Make(ctl::kEditText, R(10, 40, 200, 62), 4, "two");
  ControlRef hidden = Make(ctl::kEditText, R(10, 70, 200, 92), 5, "", 0, 0, 0, ctl::kLayoutHidden);
  ControlRef button = Make(ctl::kPushButton, R(10, 100, 90, 120), 6, "OK");
  EXPECT_EQ(ctl::SetKeyboardFocus(kWindow, button, ctl::kButtonPart), ctl::kParamErr);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), field);
  ctl::AdvanceKeyboardFocus(kWindow);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), second);
  EXPECT_EQ(Sel(), "0-0");
  int32_t a, b;
  ctl::GetEditSelection(second, &a, &b);
  EXPECT_EQ(b - a, 3);  // Tab into a field selects all of it
  ctl::AdvanceKeyboardFocus(kWindow);  // skips the hidden field and the button
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), field);
  ctl::ReverseKeyboardFocus(kWindow);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), second);
  // Hiding the focused field leaves no focus; clicking a field gives it.
  ctl::HideControl(second);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), 0u);
  EXPECT_EQ(Click(field, P(190, 20)), ctl::kEditTextPart);
  EXPECT_EQ(ctl::GetKeyboardFocus(kWindow), field);
  (void)hidden;
}

// Text longer than its field: while the field has the focus it scrolls to
// keep the caret (at the end) in view; without the focus, as a disabled
// field set from a value is, it shows the text's beginning. The text is one
// digit and then spaces, so only its beginning leaves ink.
TEST_F(EditTextTest, ALongTextShowsItsBeginningUnlessTheCaretIsInView) {
  const Rect place = R(10, 50, 110, 72);
  ControlRef lone = Make(ctl::kEditText, place, 4, "");
  ctl::SetEditText(lone, "8" + std::string(60, ' '));
  cairo_surface_t* s = gfx::GetPortSurface(port);
  const auto inkAtLeft = [&] {
    ctl::DrawOneControl(lone);
    cairo_surface_flush(s);
    const refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, {place.left + 2, place.top + 3, place.left + 40, place.bottom - 3});
    return ink.right > ink.left;
  };
  EXPECT_TRUE(inkAtLeft()) << "unfocused: the digit at the beginning shows";
  ASSERT_EQ(ctl::SetKeyboardFocus(kWindow, lone, ctl::kEditTextPart), ctl::kNoErr);
  EXPECT_FALSE(inkAtLeft()) << "focused: the caret's end of the text shows";
}
