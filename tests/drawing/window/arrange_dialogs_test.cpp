// The Align dialog and the angle question of Rotate by Angle, answered
// through the event queue as a user would, and what the commands do with
// their answers.
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "drawing/window/arrange_dialogs.h"
#include "drawing/window/arrangement.h"
#include "drawing/window/rotation_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/window_commands.h"
#include "drawing_page_fixture.h"
#include "platform/events/timers.h"
#include "platform/graphics/port.h"
#include "tests/support/reference_images.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "tests/support/dialog_flippers.h"

namespace {

// Element bounds are held in 256ths of the unit AddRect takes: a left edge given as 25 is stored
// as 6400.
constexpr int32_t kPt = 256;
constexpr uint32_t kRotateAngle = 0x524F544F;   // 'ROTO'
constexpr uint16_t kReturnKey = 36, kEscapeKey = 53;

// The commands under test open a modal dialog and return only when it has ended, so a test can't
// act after calling them. It hands over an answer beforehand, which a timer runs while the dialog
// is up.
struct ArrangeDialogs : drawfixture::DrawingPage {
  using Answer = std::function<void(WindowRef dialog, DialogItemListH items)>;
  Answer answer;
  bool answered = false;

  void SetUp() override {
    DrawingPage::SetUp();
    InstallDialogFlippers();
    // The dialog corners, the count of open dialogs and the flag are global, so they are put back
    // here lest an earlier test influence this one.
    ClearDialogCorners();
    numDialogsOpen = 0;
    inOurDialog = false;
  }
  void TearDown() override {
    ClearDialogCorners();
    DrawingPage::TearDown();
  }

  // Timer callback; data is the fixture that WithAnswer passed. If no modal window is up it
  // returns with answered still false, which is how a test can tell that the dialog never
  // appeared.
  static void RunAnswer(EventLoopTimerRef, void* data) {
    auto* self = static_cast<ArrangeDialogs*>(data);
    WindowRef dialog = win::GetModalWindow();
    if (!dialog) return;
    self->answered = true;
    self->answer(dialog, DialogItemsOf(dialog));
  }
  // Runs the command with the answer given to the dialog it opens.
  template <typename Command>
  auto WithAnswer(Answer a, Command command) {
    answer = std::move(a);
    answered = false;
    EventLoopTimerRef timer = 0;
    // Installed before the command starts, since the command blocks in its dialog; with no delay
    // it is due as soon as the dialog's event loop runs. The answer has to end the dialog, or the
    // command would not return.
    ev::InstallEventLoopTimer(0, 0, RunAnswer, this, &timer);
    auto result = command();
    ev::RemoveEventLoopTimer(timer);
    return result;
  }

  // A click on the item's control, near its left edge (on a box, not its title).
  static void Click(WindowRef dialog, DialogItemListH items, int16_t item) {
    Rect b = ctl::GetControlBounds(ItemOf(items, item)->control);
    Point g = win::LocalToGlobal(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t(b.left + 8)});
    // The events are only queued here. They are handled once the answer returns to the dialog's
    // loop, or when the answer itself runs the queue.
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
  }
  static void Key(uint16_t code, char c) {
    ev::PostKeyDown(code, c, 0);
    ev::PostKeyUp(code, c, 0);
  }
  static Answer Clicks(std::vector<int16_t> items) {
    // The list is captured by value because the answer runs after this function has returned. Its
    // last item must be one that closes the dialog.
    return [items](WindowRef dialog, DialogItemListH list) {
      for (int16_t item : items) Click(dialog, list, item);
    };
  }

  // Adds to the selection without clearing what was selected before, then has the window's
  // selection summary worked out again from the flags.
  void Select(std::initializer_list<int16_t> elements) {
    for (int16_t n : elements) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }

  cairo_surface_t* Render(WindowRef dialog) {
    gfx::Port port = win::GetWindowPort(dialog);
    cairo_t* cr = gfx::GetPortCairo(port);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    ctl::DrawControls(dialog);
    return gfx::GetPortSurface(port);
  }
};

// The horizontal and the vertical choice are independent. Within one direction a click replaces
// the earlier choice, and a click on the box that is on turns it off, so left, right, right ends
// at 0. Align to Grid ends the dialog by itself and adds its flag to the choice made; Cancel gives
// 0 whatever was chosen.
TEST_F(ArrangeDialogs, TheAlignBoxesChooseOneFlagForEachDirection) {
  const struct {
    const char* name;
    std::vector<int16_t> clicks;   // the last one ends the dialog
    int16_t flags;
  } cases[] = {
      {"left then right", {kAlLeft, kAlRight, kAlOK}, kAlignRight},
      {"right twice", {kAlLeft, kAlRight, kAlRight, kAlOK}, 0},
      {"top and horizontal centre", {kAlTop, kAlCentreH, kAlOK}, kAlignTop | kAlignCentreH},
      {"bottom then vertical centre", {kAlBottom, kAlCentreV, kAlOK}, kAlignCentreV},
      {"left, then Align to Grid", {kAlLeft, kAlToGrid}, kAlignLeft | kAlignGridFirst},
      {"cancelled", {kAlLeft, kAlTop, kAlCancel}, 0},
      {"nothing chosen", {kAlOK}, 0},
  };
  for (const auto& c : cases) {
    // A result of 0 is also what a cancelled dialog gives, so the answered check beside it shows
    // that the clicks really reached a dialog.
    int16_t flags = WithAnswer(Clicks(c.clicks), [] { return AlignDialog(); });
    EXPECT_TRUE(answered) << c.name;
    EXPECT_EQ(flags, c.flags) << c.name;
  }
  // The boxes show the choice as it is made.
  std::vector<int32_t> shown;
  WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        Click(dialog, items, kAlLeft);
        Click(dialog, items, kAlRight);
        // The two clicks are still waiting in the queue; without this the values would be read
        // before the boxes had changed.
        ev::RunUntilIdle();
        for (int16_t item : {kAlLeft, kAlRight, kAlCentreH}) shown.push_back(ctl::GetControlValue(ItemOf(items, item)->control));
        Key(kEscapeKey, 27);
      },
      [] { return AlignDialog(); });
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 0}));
}

// The left edges are 40, 25 and 60, so all three move to the smallest, 25. Element a is 40 wide
// and its right edge lands at 65.
TEST_F(ArrangeDialogs, AlignLeftLinesUpThreeElements) {
  int16_t a = AddRect(10, 40, 30, 80), b = AddRect(50, 25, 70, 45), c = AddRect(90, 60, 120, 100);
  int16_t away = AddRect(150, 200, 160, 210);   // not selected: stays
  Select({a, b, c});
  WithAnswer(Clicks({kAlLeft, kAlOK}), [] { return AlignItemDo(0); });
  for (int16_t n : {a, b, c}) EXPECT_EQ(Element(n)->bounds.left, 25 * kPt) << n;
  EXPECT_EQ(Element(a)->bounds.right, 65 * kPt);   // each keeps its width and its height
  EXPECT_EQ(Element(c)->bounds.top, 90 * kPt);
  EXPECT_EQ(Element(away)->bounds.left, 200 * kPt);
  // Cancel moves nothing.
  Element(b)->bounds.left = Element(b)->defining.left = 5 * kPt;
  // Elements a, b and c are still selected and b now lies at 5, so a right alignment would show;
  // the edges checked below stay put because Cancel ended the dialog.
  WithAnswer(Clicks({kAlRight, kAlCancel}), [] { return AlignItemDo(0); });
  EXPECT_EQ(Element(b)->bounds.left, 5 * kPt);
  EXPECT_EQ(Element(a)->bounds.left, 25 * kPt);
}

TEST_F(ArrangeDialogs, RotateByAngleTurnsTheElementByTheAngleTyped) {
  int16_t a = AddRect(10, 10, 40, 60);
  Select({a});
  std::string offered;
  // Makes an answer that notes the text the field offers, types the given one and presses Return.
  // The note is written through a reference, which holds because the command ends before the test
  // does.
  auto typeAngle = [&](const char* text) {
    return [&offered, text](WindowRef, DialogItemListH items) {
      ControlRef field = ItemOf(items, kValueCounter)->control;
      offered = ctl::GetEditText(field);
      // Selects from 0 to far past the end of the text, so the typing replaces what is offered;
      // otherwise the digits would join the 0 already there.
      ctl::SetEditSelection(field, 0, 32767);
      for (const char* p = text; *p; ++p) Key(0, *p);
      Key(kReturnKey, '\r');
    };
  };
  EXPECT_EQ(WithAnswer(typeAngle("30"), [] { return RotateItemDo(kRotateAngle); }), 1);
  EXPECT_TRUE(answered);
  EXPECT_EQ(offered, "0");
  // The stored value is the angle plus 100: 30 is held as 130, and 275 below as 375.
  EXPECT_EQ(Element(a)->rotation, 130);   // 30 degrees
  // The question offers the present angle; Escape leaves it.
  WithAnswer([&](WindowRef, DialogItemListH items) {
               offered = ctl::GetEditText(ItemOf(items, kValueCounter)->control);
               Key(kEscapeKey, 27);
             },
             [] { return RotateItemDo(kRotateAngle); });
  EXPECT_EQ(offered, "30");
  EXPECT_EQ(Element(a)->rotation, 130);
  WithAnswer(typeAngle("275"), [] { return RotateItemDo(kRotateAngle); });
  EXPECT_EQ(Element(a)->rotation, 375);
}

TEST_F(ArrangeDialogs, TheDialogsLookAsTheirReferences) {
  const struct {
    int16_t number;
    const char* reference;
  } dialogs[] = {{kAlignDialog, "align_dialog.png"}, {kAngleDialog, "angle_dialog.png"}};
  for (const auto& d : dialogs) {
    WindowRef dialog = 0;
    // The dialog is opened directly, with no command and no modal loop, so it needs no answer and
    // stays as set while it is drawn.
    ASSERT_EQ(GetADialog(d.number, &dialog), 1);
    DialogItemListH items = DialogItemsOf(dialog);
    if (d.number == kAlignDialog) {
      SetItemValue(items, kAlLeft, 1);
      SetItemValue(items, kAlCentreV, 1);
    } else {
      // Fields not set here stay zero. The value 45 lies within the maximum of 359, so the picture
      // shows an ordinary angle.
      CounterRecord params{};
      params.value = 45;
      params.increment = 1;
      params.maximum = 359;
      InitCounter(items, kValueCounter, &params);
    }
    ShowADialog(dialog);
    cairo_surface_t* s = Render(dialog);
    refimages::Difference diff = refimages::CompareWithReference(
        s, std::string(QP_TEST_DATA) + "/" + d.reference, std::string(QP_BUILD_DIR) + "/" + d.reference, 64);
    // A mismatch is recorded without leaving the loop, so the dialog is still closed and the next
    // one still compared.
    EXPECT_LT(diff.farFraction, 0.01) << d.reference;
    CloseADialog(dialog);
  }
}

}  // namespace
