// The dialog kit: item lists read from the application's 'DLGI' resources,
// their binding to the layouts' controls, running and closing dialogs, item
// state, text items, units and counters, and how a dialog looks.
#include <cairo.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/events/timers.h"
#include "tests/support/reference_images.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/units_popup.h"
#include "ui/windows/window_idle.h"

namespace {

// Counts the calls of AnswersZero. It outlives a test, so a test that reads it sets it to 0 first.
int16_t clicks = 0;
int16_t AnswersZero(DialogItemListH, int16_t, WindowClickParams*) {
  ++clicks;
  return 0;
}

// A shorter number is padded to four characters and the padding byte is then zeroed, so 128 gives
// '1', '2', '8', 0. A longer one loses its tail: 14000 gives "1400", the same as 1400 would.
TEST(DialogSignature, IsTheNumbersFirstFourCharacters) {
  EXPECT_EQ(ProcIDToSignature(1594), FourCC("1594"));
  EXPECT_EQ(ProcIDToSignature(128), uint32_t(FourCC("128 ") & 0xFFFFFF00u));
  EXPECT_EQ(ProcIDToSignature(14000), FourCC("1400"));
  EXPECT_EQ(ProcIDToSignature(-12), uint32_t(FourCC("-12 ") & 0xFFFFFF00u));
}

// 0.12341 is 1234.1 ten-thousandths and goes up to 1235, and the negative value goes down to
// -1235. A value already on four places, such as 0.1234, must not be pushed to the next step by
// its inexact binary form.
TEST(UnitsRound, RoundsAwayFromZeroToTenThousandths) {
  const struct { double in, out; } cases[] = {
      {0.12341, 0.1235}, {0.1234, 0.1234}, {-0.12341, -0.1235}, {0, 0}, {2.5, 2.5}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(UnitsRound(c.in), c.out) << c.in;
}

// An inch is 18432 length units, so a point is 18432 / 72 = 256 of them and 2.5 inches are 46080.
TEST(LengthUnits, ConvertBothWaysWithoutDrift) {
  double v = 0, length = 0;
  LengthToCounterValue(0, 18432, &v);
  EXPECT_DOUBLE_EQ(v, 1);
  LengthToCounterValue(2, 18432, &v);
  EXPECT_DOUBLE_EQ(v, 72);
  CounterValueToLength(4, 1, &length);
  EXPECT_DOUBLE_EQ(length, 3273.5);
  for (int16_t unit = 0; unit < 4; ++unit) {  // inch, centimetre, point, pica
    double value = 2.5, back = 0;
    // Each trip starts from the result of the one before, so even a tiny rounding loss would add
    // up over the 50 rounds.
    for (int round = 0; round < 50; ++round) {
      CounterValueToLength(unit, value, &length);
      LengthToCounterValue(unit, length, &back);
      value = back;
    }
    EXPECT_DOUBLE_EQ(value, 2.5) << "unit " << unit;
  }
  CounterValueToLength(9, 1, &length);  // any other unit is inch
  EXPECT_DOUBLE_EQ(length, 18432);
}

// Valid slots run from 0 to 99. Writes outside them are dropped and reads outside them give 0;
// slot 99 still holding 3 shows that the write to 100 did not land on its neighbour.
TEST(OldUnits, HoldOneHundredSlotsAndIgnoreTheRest) {
  SetOldUnits(99, 3);
  SetOldUnits(100, 4);
  SetOldUnits(-1, 4);
  EXPECT_EQ(GetOldUnits(99), 3);
  EXPECT_EQ(GetOldUnits(100), 0);
  EXPECT_EQ(GetOldUnits(-1), 0);
}

TEST(FlipDLGI, RefusesItemsRunningPastTheData) {
  // One item whose text length byte says 100 in a 30-byte resource.
  unsigned char data[30] = {0, 0, 0, 100, 0, 50, 0, 0};
  // The item starts after the 8-byte header and its text length is its byte 20, the last of 21
  // fixed bytes. A length of 100 would need 8 + 21 + 100 = 129 bytes, far past the 30 given.
  data[8 + 20] = 100;
  EXPECT_EQ(FlipDLGI(res::kResourceDomain, FourCC("DLGI"), 1, data, sizeof data, false, nullptr),
            res::kFlipperSizeErr);
  unsigned char longText[8 + 21 + 128] = {0, 0, 0, 100, 0, 50, 0, 0};
  // The buffer is exactly 8 + 21 + 128 bytes, so the refusal comes from the text's length alone.
  // The limit lies between 127, which list 9201 uses, and 128.
  longText[8 + 20] = 128;  // a text of 128 bytes is refused even where the data hold it
  EXPECT_EQ(FlipDLGI(res::kResourceDomain, FourCC("DLGI"), 1, longText, sizeof longText, false, nullptr),
            res::kFlipperSizeErr);
  data[8 + 20] = 1;  // now it fits exactly: 8 + 21 + 1
  EXPECT_EQ(FlipDLGI(res::kResourceDomain, FourCC("DLGI"), 1, data, sizeof data, false, nullptr), kNoErr);
  // This also shows that the refused call above left the header as it was: had it swapped the
  // width already, the second call would have swapped it back and this byte would be 0.
  EXPECT_EQ(data[2], 100);  // the width, now little-endian
}

TEST_F(Dialogs, ItemListsBindEveryItemToItsControl) {
  WindowRef w = Open(1776);
  DialogItemListH list = DialogItemsOf(w);
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)->itemCount, 3);
  EXPECT_EQ((*list)->dialogNumber, 1776);
  // Item numbers start at 1. A control belongs to the dialog by its signature, the dialog's number
  // as four characters, and an item without a control would hold 0 here.
  for (int16_t i = 1; i <= 3; ++i) {
    ASSERT_NE(uint32_t(ItemOf(list, i)->control), 0u) << i;
    EXPECT_EQ(ctl::GetControlID(ItemOf(list, i)->control).signature, FourCC("1776"));
    EXPECT_EQ(ItemOf(list, i)->itemNumber, i);
  }
  // Numbers on either side of the list give null, so callers can test the pointer instead of
  // checking the range first.
  EXPECT_EQ(ItemOf(list, 0), nullptr);
  EXPECT_EQ(ItemOf(list, 4), nullptr);
  // Item texts carry their length in byte 0, with no reliance on a closing zero, so the string is
  // built from the count.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(ItemOf(list, 1)->text + 1), ItemOf(list, 1)->text[0]), "Stop");
  EXPECT_EQ(GetCurrentTextItem(list), 0);  // no field has the focus
  CloseADialog(w);
}

TEST_F(Dialogs, ItemListsReadBackEveryFieldAsCompiled) {
  WindowRef w = Open(9200);  // a stored count of 0
  EXPECT_EQ((*DialogItemsOf(w))->itemCount, 1);
  CloseADialog(w);
  w = Open(9201);
  DialogItemListH list = DialogItemsOf(w);
  ASSERT_TRUE(list);
  EXPECT_EQ((*list)->itemCount, 3);
  EXPECT_EQ((*list)->width, 300);
  EXPECT_EQ((*list)->height, 120);
  // The values are picked to expose reading errors: a negative top and short value for the sign,
  // -70000 and 2147483647 for numbers wider than 16 bits, and a text of 126 + 1 = 127 characters.
  // Texts vary in length within the resource, so the third item reads correctly only if the second
  // one's length was counted right.
  const struct {
    Rect rect;
    uint8_t type, flags;
    int16_t shortValue;
    uint8_t data[4];
    int32_t value;
    std::string text;
  } items[] = {
      {{-4, 8, 28, 40}, kItemIcon, kItemDisabled | kItemSmallFont, -7, {1, 2, 3, 4}, -70000, ""},
      {{40, 8, 72, 40}, kItemIcon, 0, 300, {0, 1, 0, 3}, 5, std::string(126, 'x') + "y"},
      {{80, 8, 112, 290}, kItemPicture, kItemHidden | kItemCentred, 129, {0, 0, 0, 0}, 2147483647, "after"},
  };
  for (int16_t i = 1; i <= 3; ++i) {
    const auto& want = items[i - 1];
    const DialogItem* it = ItemOf(list, i);
    Rect r = it->rect;
    int16_t shortValue = it->shortValue;
    int32_t value = it->value;
    EXPECT_TRUE(r.top == want.rect.top && r.left == want.rect.left && r.bottom == want.rect.bottom &&
                r.right == want.rect.right) << i;
    EXPECT_EQ(it->type, want.type) << i;
    EXPECT_EQ(it->flags, want.flags) << i;
    EXPECT_EQ(shortValue, want.shortValue) << i;
    // These four bytes are compared one by one because they must not be swapped like the numbers
    // around them: 1, 2, 3, 4 stays in that order.
    EXPECT_EQ(std::memcmp(it->dataBytes, want.data, 4), 0) << i;  // kept in stored order
    EXPECT_EQ(value, want.value) << i;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]), want.text) << i;
  }
  CloseADialog(w);
}

// The ring takes 4 on each side, so the item's rectangle is 8 wider and 8 higher than the control:
// a button of 70 by 20 has an item of 78 by 28.
TEST_F(Dialogs, DefaultButtonsRectangleHasRoomForItsRing) {
  WindowRef w = Open(2001);
  DialogItemListH list = DialogItemsOf(w);
  Rect b = ctl::GetControlBounds(ItemOf(list, 1)->control);
  Rect r = ItemOf(list, 1)->rect;
  EXPECT_EQ(r.right - r.left, b.right - b.left + 8);
  EXPECT_EQ(r.bottom - r.top, b.bottom - b.top + 8);
  EXPECT_EQ(ItemOf(list, 3)->value, 1);  // pop-ups start at their first item
  CloseADialog(w);
}

TEST_F(Dialogs, AMissingItemListMakesNoDialog) {
  // Starts at a value other than 0, so that the 0 below proves the failed call cleared it.
  WindowRef w = 1;
  EXPECT_EQ(GetADialog(4321, &w), 0);
  EXPECT_EQ(w, 0u);
  // A failure must leave nothing behind, neither a saved record nor a half-made window.
  EXPECT_EQ(gSavedDataCnt, 0);
  EXPECT_EQ(win::GetNextWindow(0), 0u);
}

TEST_F(Dialogs, AnEndButtonEndsTheDialogEvenWhenItsProcedureAnswersZero) {
  WindowRef w = Open(2001);
  DialogItemListH list = DialogItemsOf(w);
  // Item 2 is one of the dialog's end buttons. Its procedure is called once, but the 0 it returns
  // does not keep the loop running.
  ItemOf(list, 2)->clickProc = procs::RefOf(AnswersZero);
  ShowADialog(w);
  clicks = 0;
  // The click is made before RunDialog starts, which then finds it waiting and can return.
  ClickControl(w, ItemOf(list, 2)->control);
  RunDialog(w);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ((*list)->running, 0);
  // The result is read before CloseADialog, because closing frees the item list.
  EXPECT_EQ((*list)->resultItem, 2);
  EXPECT_FALSE(inOurDialog);
  CloseADialog(w);
  EXPECT_EQ(numDialogsOpen, 0);
}

TEST_F(Dialogs, ReturnAndEscapePressTheDefaultAndCancelButtons) {
  // Return has key code 36 and chooses item 1; Escape has character 27 and key code 53 and chooses
  // item 2.
  const struct { char key; uint16_t code; int16_t result; } cases[] = {{'\r', 36, 1}, {27, 53, 2}};
  for (const auto& c : cases) {
    WindowRef w = Open(2001);
    DialogItemListH list = DialogItemsOf(w);
    ShowADialog(w);
    // The keys are queued before the loop is entered, since RunDialog does not return until
    // something ends the dialog.
    ev::PostKeyDown(c.code, c.key, 0);
    ev::PostKeyUp(c.code, c.key, 0);
    RunDialog(w);
    EXPECT_EQ((*list)->resultItem, c.result) << int(c.key);
    EXPECT_EQ((*list)->running, 0);
    CloseADialog(w);
  }
}

TEST_F(Dialogs, ReopenWhereTheyClosedAndStartCentredBelowTheMenuBar) {
  WindowRef w = Open(1776);
  Rect first = win::GetWindowPortBounds(w);
  // A Rect lists top, left, bottom and right, so this is the dialog's size, 100 high and 380 wide,
  // for CenterOnMainScreen to place. The true asks for room for the menu bar.
  Rect centred{0, 0, 100, 380};
  CenterOnMainScreen(&centred, true);
  EXPECT_EQ(first.left, centred.left);
  EXPECT_EQ(first.top, centred.top);
  // The two numbers differ so that a swap of across and down would show: 200 must come back as h
  // and left, 150 as v and top.
  win::MoveWindow(w, 200, 150, false);
  CloseADialog(w);
  Point corner{0, 0};
  ASSERT_EQ(GetDialogCorner(1776, &corner), 1);
  EXPECT_EQ(corner.h, 200);
  EXPECT_EQ(corner.v, 150);
  w = Open(1776);
  Rect again = win::GetWindowPortBounds(w);
  EXPECT_EQ(again.left, 200);
  EXPECT_EQ(again.top, 150);
  CloseADialog(w);
}

// Ends the dialog by itself: it stores the result, clears the running flag and answers 1.
// RunDialog has to notice the flag, as no end button is involved.
int16_t EndsThroughTheWindow(DialogItemListH list, int16_t item, WindowClickParams*) {
  (*list)->running = 0;
  (*list)->resultItem = item;
  return 1;
}

TEST_F(Dialogs, AClickProcedureReachedThroughTheWindowEndsTheLoop) {
  WindowRef w = Open(1776);
  DialogItemListH list = DialogItemsOf(w);
  // An area of the window no control covers, given to a click procedure.
  DialogItem* it = ItemOf(list, 2);
  // The area spans 80 to 96 down and 16 to 100 across, and the click below, at 88 down and 40
  // across, falls inside it.
  it->rect = Rect{80, 16, 96, 100};
  // A visible control could take the click itself; with it hidden, the click reaches the window,
  // which looks for the item by its rectangle.
  ctl::HideControl(it->control);
  it->clickProc = procs::RefOf(EndsThroughTheWindow);
  ShowADialog(w);
  // Mouse events carry screen positions, so the point is converted from the window's own
  // coordinates first.
  Point g = win::LocalToGlobal(w, Point{88, 40});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  ev::PostKeyDown(0, 'x', 0);  // would keep a loop that missed the end busy
  RunDialog(w);
  EXPECT_EQ((*list)->resultItem, 2);
  // Leaving the loop must also give up modality, or the other windows would stay blocked.
  EXPECT_EQ(win::GetModalWindow(), 0u);
  CloseADialog(w);
}

TEST_F(Dialogs, ItemStateFollowsIntoTheControls) {
  WindowRef w = Open(2001);
  DialogItemListH list = DialogItemsOf(w);
  // Both flags must reach the control, which then is neither visible nor active.
  SetItemFlagEX(list, 4, kItemHidden | kItemDisabled, 2);
  EXPECT_FALSE(ctl::IsControlVisible(ItemOf(list, 4)->control));
  EXPECT_FALSE(ctl::IsControlActive(ItemOf(list, 4)->control));
  // With 1 as the last argument the new flags replace the old ones, so hidden and disabled are
  // both gone afterwards.
  SetItemFlagEX(list, 4, kItemPlain, 1);
  EXPECT_EQ(ItemOf(list, 4)->flags, kItemPlain);
  EXPECT_TRUE(ctl::IsControlActive(ItemOf(list, 4)->control));
  // The changes above may have left areas to redraw. Clearing them over a rectangle larger than
  // the window means that an update found below could only come from EnableAnItem.
  win::ValidWindowRect(w, Rect{-32000, -32000, 32000, 32000});
  EnableAnItem(list, 4, true);  // already enabled: nothing to redraw
  EXPECT_FALSE(win::IsWindowUpdatePending(w));
  EXPECT_EQ(SetItemValue(list, 99, 3), 0);  // beyond the list: nothing
  CloseADialog(w);
}

TEST_F(Dialogs, PanelIndexesOutsideTheTableFindNoList) {
  WindowRef w = Open(2001);
  DialogItemListH list = DialogItemsOf(w);
  // The table has room for its header and one entry, so the only index inside it is 0. The loop
  // tries the first one past it and the two markers for having no panel.
  Handle table = NewZeroHandle(int32_t(sizeof(PanelTableHeader) + sizeof(PanelEntry)));
  reinterpret_cast<PanelTableHeader*>(*table)->count = 1;
  (*list)->panelTable = table;
  (*list)->ownsPanelTable = 1;
  for (uint8_t current : {kNoPanelYet, kNoPanel, uint8_t(1)}) {
    (*list)->currentPanel = current;
    // The answer must be an empty handle, not an entry read from beyond the table.
    EXPECT_FALSE(PanelListOf(list)) << int(current);
  }
  CloseADialog(w);  // frees the table with the list
  EXPECT_FALSE(IsValidHdl(table));
}

TEST_F(Dialogs, TheSortDialogLooksAsItsReferenceShows) {
  WindowRef w = Open(2001);
  ShowADialog(w);
  cairo_surface_t* s = Render(w);
  // By hand: the Sort button's ink lies within its control's bounds.
  DialogItemListH list = DialogItemsOf(w);
  Rect b = ctl::GetControlBounds(ItemOf(list, 1)->control);
  // The search goes 6 beyond the button while the checks allow ink only 3 beyond it, so ink that
  // strays would be found and not cut off by the search box.
  refimages::Box ink = refimages::InkBounds(s, 0xFFFFFF, {b.left - 6, b.top - 6, b.right + 6, b.bottom + 6});
  EXPECT_GE(ink.left, b.left - 3);
  EXPECT_LE(ink.right, b.right + 3);
  // Without a least width, an empty or nearly blank button could satisfy the two edge checks.
  EXPECT_GT(ink.right - ink.left, (b.right - b.left) / 2);
  std::string name = "sort_dialog.png";
  refimages::Difference d = refimages::CompareWithReference(s, std::string(QP_TEST_DATA) + "/" + name,
                                                            std::string(QP_BUILD_DIR) + "/" + name, 64);
  EXPECT_LT(d.farFraction, 0.01);
  CloseADialog(w);
}

}  // namespace

namespace {

// The test panel dialog on its second panel, whose item 7 is an edit text.
struct TextCommands : Dialogs {
  WindowRef w = 0;
  // The item list of the panel being shown, which is not the dialog's own list: the OK button is
  // found through DialogItemsOf(w), the edit text through this.
  DialogItemListH panel;
  void SetUp() override {
    Dialogs::SetUp();
    // The index counts from 0, so 1 opens the panel of list 9002.
    ASSERT_EQ(GetAPanelDialog(9000, PanelTable({9001, 9002}, nullptr), 1, 0, &w), 1);
    ShowADialog(w);
    panel = GetCurrentPanelData(w);
    ASSERT_TRUE(panel);
  }
  void TearDown() override {
    // The dialog goes first, while what the base fixture set up is still there.
    CloseAPanelDialog(w);
    Dialogs::TearDown();
  }
  // Sends the command straight to the window's target, past the event queue, so the returned
  // status is the handler's own answer. The parameter type accepts only literals of four
  // characters and a closing zero, which is why "cut " has a space.
  OSStatus Command(const char (&id)[5]) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e);
    ev::Command c{0, FourCC(id), 0, 0, 0};
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
    OSStatus result = ev::SendEventToTarget(e, win::GetWindowEventTarget(w));
    ev::ReleaseEvent(e);
    return result;
  }
  // Reads the text kept in the item, not the one in the control; a comparison with it shows
  // whether an edit was saved.
  std::string ItemText() {
    const DialogItem* it = ItemOf(panel, 7);
    return std::string(reinterpret_cast<const char*>(it->text + 1), it->text[0]);
  }
};

TEST_F(TextCommands, CutAndPasteKeepTheItemsTextAndMarkTheDialogChanged) {
  ControlRef field = ItemOf(panel, 7)->control;
  ASSERT_EQ(ctl::GetKeyboardFocus(w), field);
  ctl::SetEditText(field, "0.75");
  // Cut and copy work on the selection, so the whole text is selected first; that is why the field
  // is empty after the cut.
  EXPECT_EQ(Command("sall"), ev::kNoErr);
  EXPECT_EQ(Command("copy"), ev::kNoErr);
  EXPECT_EQ((*panel)->changed, 0);  // copying changes nothing
  EXPECT_EQ(Command("cut "), ev::kNoErr);
  EXPECT_EQ(ctl::GetEditText(field), "");
  EXPECT_EQ(ItemText(), "");  // saved at once, not at the next key
  EXPECT_EQ((*panel)->changed, 1);
  (*panel)->changed = 0;
  // The flag was reset just before, so the 1 below comes from the paste and not from the cut.
  EXPECT_EQ(Command("past"), ev::kNoErr);
  EXPECT_EQ(ItemText(), "0.75");
  EXPECT_EQ((*panel)->changed, 1);
  // Without a text field in focus the commands are left to others.
  ctl::ClearKeyboardFocus(w);
  EXPECT_EQ(Command("cut "), ev::kEventNotHandledErr);
}

TEST_F(TextCommands, TheCursorIsAnIBeamOverActiveFieldsAndElseTheArrow) {
  ControlRef field = ItemOf(panel, 7)->control;
  Rect f = ctl::GetControlBounds(field);
  Rect ok = ctl::GetControlBounds(ItemOf(DialogItemsOf(w), 1)->control);
  // Moves the mouse through the event queue and handles what is waiting before reading the cursor,
  // since the cursor changes in response to the move. The point is in window coordinates.
  auto CursorAt = [&](Point local) {
    ev::PostMouseMoved(win::LocalToGlobal(w, local), 0);
    ev::RunUntilIdle();
    return ev::GetCursorState().number;
  };
  Point inField{int16_t((f.top + f.bottom) / 2), int16_t((f.left + f.right) / 2)};
  EXPECT_EQ(CursorAt(inField), ev::kThemeIBeamCursor);
  EXPECT_EQ(CursorAt(Point{int16_t((ok.top + ok.bottom) / 2), int16_t((ok.left + ok.right) / 2)}),
            ev::kThemeArrowCursor);
  // Coming back from the button shows that the I-beam is set again and was not just the cursor's
  // first state.
  EXPECT_EQ(CursorAt(inField), ev::kThemeIBeamCursor);
  EnableAnItem(panel, 7, false);
  // One pixel lower than the last point, so the mouse really moves after the field became inactive
  // while staying within it.
  EXPECT_EQ(CursorAt(Point{int16_t(inField.v + 1), inField.h}), ev::kThemeArrowCursor);  // inactive
}

}  // namespace

namespace {
// What the timers get as their data. It lives in the test, which must remove the timers before it
// returns, and the test destroys the pictures collected here.
struct BlinkWatch {
  WindowRef window;
  std::vector<cairo_surface_t*> shots;
};
void SnapshotTheDialog(EventLoopTimerRef, void* data) {
  auto* watch = static_cast<BlinkWatch*>(data);
  watch->shots.push_back(winimages::SnapshotControls(watch->window));
}
// Stops the modal loop from outside, as no button or key will end this dialog.
void EndTheDialog(EventLoopTimerRef, void* data) {
  win::QuitAppModalLoopForWindow(static_cast<BlinkWatch*>(data)->window);
}
}  // namespace

// While the dialog waits with no input, the focused field's caret shows and
// hides for a caret time each: the dialog is seen at the middle of three
// caret times in a row, driven by the event clock.
TEST_F(Dialogs, AFieldsCaretBlinksWhileTheDialogWaits) {
  // The fake clock is set before idling and the timers start, so that they all count from the same
  // time.
  clk::SetFakeTime(3000000000.0, 100.0);
  StartWindowIdle();
  WindowRef w = Open(9100);
  ShowADialog(w);
  ControlRef field = ctl::GetKeyboardFocus(w);
  ASSERT_NE(field, 0u);
  ev::PostKeyDown(124, 0x1D, 0);  // the right arrow leaves a caret after the text
  // The caret time comes in ticks of a sixtieth of a second and timers take seconds: 30 ticks
  // would be 0.5 s, with pictures at 0.25, 0.75 and 1.25 s and the end at 1.5 s.
  const double caret = ev::GetCaretTime() / 60.0;
  BlinkWatch watch{w, {}};
  std::vector<EventLoopTimerRef> timers;
  for (double at : {0.5, 1.5, 2.5}) {
    timers.push_back(0);
    // The address of the last element is good for this call alone, because the next push_back may
    // move the vector's storage. An interval of 0 makes the timer fire once.
    ev::InstallEventLoopTimer(caret * at, 0, SnapshotTheDialog, &watch, &timers.back());
  }
  timers.push_back(0);
  ev::InstallEventLoopTimer(caret * 3, 0, EndTheDialog, &watch, &timers.back());
  RunDialog(w);
  StopWindowIdle();
  // Timers that have fired may be gone already, so each reference is tested before it is removed.
  for (EventLoopTimerRef t : timers)
    if (ev::IsValidTimer(t)) ev::RemoveEventLoopTimer(t);
  ASSERT_EQ(watch.shots.size(), 3u);
  const Rect b = ctl::GetControlBounds(field);
  // Drawn in by 2 at the sides and 3 at top and bottom, to keep the field's frame out of the
  // count.
  const refimages::Box inside{b.left + 2, b.top + 3, b.right - 2, b.bottom - 3};
  // Counts the pixels whose lowest byte is below half. The stride is in bytes, so the row is found
  // before the pointer is treated as 32-bit pixels.
  const auto dark = [&](cairo_surface_t* s) {
    int n = 0;
    const int stride = cairo_image_surface_get_stride(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    for (int y = inside.top; y < inside.bottom; ++y)
      for (int x = inside.left; x < inside.right; ++x)
        n += (reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xFF) < 0x80;
    return n;
  };
  const int on = dark(watch.shots[0]), off = dark(watch.shots[1]), again = dark(watch.shots[2]);
  EXPECT_GT(on, off) << "the caret hid after a caret time";
  EXPECT_EQ(again, on) << "and showed again after the next";
  EXPECT_GT(off, 0) << "the text stays";
  // A tolerance of 0 over the whole picture: apart from the caret's blinking nothing in the dialog
  // may change while it waits.
  EXPECT_EQ(refimages::Compare(watch.shots[0], watch.shots[2], 0).worst, 0);
  for (cairo_surface_t* s : watch.shots) cairo_surface_destroy(s);
  CloseADialog(w);
  // The clock is shared by the whole program, so later tests need real time back.
  clk::UseRealTime();
}
