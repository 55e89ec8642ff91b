// The fill, shadow, arrow heads and name dialogs, answered through the
// event queue while they run (a timer acts as the user once the dialog is
// up), and how each looks.
#include "tests/drawing/tools/tools_fixture.h"

#include <cstring>
#include <functional>
#include <vector>
#include <string>

#include "drawing/elements/arrow_class.h"
#include "drawing/tools/arrow_heads_dialog.h"
#include "drawing/tools/attribute_dialog.h"
#include "drawing/tools/fill_dialog.h"
#include "drawing/tools/name_dialog.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawing/window/arrange_dialogs.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/element_table.h"
#include "foundation/chart_kinds.h"
#include "platform/events/input.h"
#include "ui/windows/undo.h"
#include "platform/events/timers.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/quartz_glue.h"

namespace {

// Mac virtual key codes; Ok and Cancel post them together with the characters 13 and 27.
constexpr uint16_t kReturnKey = 36, kEscapeKey = 53;

// A dialog runs its own event loop inside the call that opens it, so a test cannot act on it from
// the next statement. WithAnswer therefore arms a timer first; the timer fires inside that loop,
// finds the modal window and hands it to the test's answer, which has to post whatever ends the
// dialog.
struct AttributeDialogs : toolsfixture::ToolsPage {
  using Answer = std::function<void(WindowRef dialog, DialogItemListH items)>;
  // Held in the fixture because the timer's callback is given nothing but a pointer to it.
  Answer answer;
  // Set by RunAnswer before the answer runs and cleared by WithAnswer, so one dialog run gets one
  // answer.
  bool answered = false;
  std::string picture;   // when set, the dialog is drawn and compared under this name

  void SetUp() override {
    ToolsPage::SetUp();
    // This state is shared by the dialogs and would carry over from a test before, so each test
    // starts with no dialog open.
    ClearDialogCorners();
    numDialogsOpen = 0;
    inOurDialog = false;
  }
  void TearDown() override {
    ClearDialogCorners();
    ToolsPage::TearDown();
  }

  // An answer for a dialog that the first answer's dialog opens.
  Answer nested;
  // The answer goes to whichever dialog is modal when the timer fires, without a check that it is
  // the inner one. The step that opens the inner dialog should therefore follow AnswerNested
  // directly.
  static void RunNested(EventLoopTimerRef, void* data) {
    auto* self = static_cast<AttributeDialogs*>(data);
    WindowRef dialog = win::GetModalWindow();
    if (!dialog || !self->nested) return;
    // The answer is moved out and the member emptied before the call, so a second firing finds
    // nothing to do and the answer itself may set up another one.
    Answer a = std::move(self->nested);
    self->nested = nullptr;
    a(dialog, DialogItemsOf(dialog));
  }
  // Call this before the step that opens the inner dialog: that step may not return until the
  // inner dialog has closed, which is too late to arm a timer.
  void AnswerNested(Answer a) {
    nested = std::move(a);
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunNested, this, &timer);
    nestedTimers.push_back(timer);
  }
  // Timers armed during one dialog run, kept so that WithAnswer can remove them when the command
  // has returned.
  std::vector<EventLoopTimerRef> nestedTimers;

  static void RunAnswer(EventLoopTimerRef, void* data) {
    auto* self = static_cast<AttributeDialogs*>(data);
    WindowRef dialog = win::GetModalWindow();
    if (!dialog || self->answered) return;
    // Must come before the answer: the answer and the drawing below may run the event loop, and a
    // timer firing there would otherwise start the same answer again.
    self->answered = true;
    DialogItemListH items = DialogItemsOf(dialog);
    if (!self->picture.empty()) {
      // Work still waiting in the queue is done first, so the picture shows the dialog as it
      // opens, before the answer changes anything.
      ev::RunUntilIdle();
      toolsfixture::ExpectLooksAsReference(Render(dialog), self->picture);
    }
    self->answer(dialog, items);
  }
  // Runs the command, which opens a dialog and blocks, and returns its result once the answer has
  // ended that dialog. The result is kept in a variable for the clean-up, so the command must
  // return a value.
  template <typename Command>
  auto WithAnswer(Answer a, Command command) {
    answer = std::move(a);
    answered = false;
    EventLoopTimerRef timer = 0;
    ev::InstallEventLoopTimer(0, 0, RunAnswer, this, &timer);
    auto result = command();
    // The timers hold a pointer to this fixture and lead to lambdas that refer to the test's
    // locals, so none may outlive this call.
    ev::RemoveEventLoopTimer(timer);
    for (EventLoopTimerRef t : nestedTimers) ev::RemoveEventLoopTimer(t);
    nestedTimers.clear();
    // Catches a command that returned without ever showing a dialog; the checks inside the answer
    // would then have been skipped in silence.
    EXPECT_TRUE(answered);
    // A picture name serves one run; left in place, it would have the next dialog compared with
    // this one's reference.
    picture.clear();
    return result;
  }

  // The point is halfway down the item and dh from its left edge. An item from 20 to 36 down and
  // 50 from the left gives v 28 and h 58, which is then made global because mouse events carry
  // global points.
  static Point Global(WindowRef dialog, DialogItemListH items, int16_t item, int dh = 8) {
    Rect b = ItemOf(items, item)->rect;
    return win::LocalToGlobal(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t(b.left + dh)});
  }
  // This only queues the events. An answer that wants to see the effect has to call
  // ev::RunUntilIdle before it reads the items.
  static void Click(WindowRef dialog, DialogItemListH items, int16_t item) {
    Point g = Global(dialog, items, item);
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
  }
  static void Key(uint16_t code, char c) {
    ev::PostKeyDown(code, c, 0);
    ev::PostKeyUp(code, c, 0);
  }
  // Return is queued behind earlier clicks, so those are handled before the dialog ends.
  static void Ok() { Key(kReturnKey, '\r'); }
  static void Cancel() { Key(kEscapeKey, 27); }
  // User items and colour pop-ups keep their value in the item itself even when they have a
  // control; other items with a control are read from the control.
  static int32_t ValueOf(DialogItemListH items, int16_t item) {
    DialogItem* it = ItemOf(items, item);
    return it->control && it->type != kItemUser && it->type != kItemColourPopup ? ctl::GetControlValue(it->control)
                                                                                  : it->value;
  }
  static double CounterOf(DialogItemListH items, int16_t item) {
    double v = 0;
    GetCounterValue(items, item, &v);
    return v;
  }
  // A pop-up choice as the kit leaves it, then the dialog's own procedure.
  static void Choose(DialogItemListH items, int16_t item, int16_t value, void (*chosen)(DialogItemListH, int16_t)) {
    // The value is stored before the procedure is called because the procedure is told the item's
    // number and not the new value.
    SetItemValue(items, item, value);
    chosen(items, item);
  }
  // An ID without a control also gives false, so a check for true elsewhere on the same ID is what
  // shows that the control exists.
  static bool Active(DialogItemListH items, int16_t id) {
    ControlRef c = ItemControlByID(items, id);
    return c && ctl::IsControlActive(c);
  }
  static cairo_surface_t* Render(WindowRef dialog) {
    gfx::Port port = win::GetWindowPort(dialog);
    // The port is painted white first so that nothing drawn earlier shows in the comparison. The
    // current port is put back afterwards, since this runs in the middle of a live dialog.
    cairo_t* cr = gfx::GetPortCairo(port);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    gfx::Port saved = gfx::GetPort();
    gfx::SetPort(port);
    ctl::DrawControls(dialog);
    gfx::SetPort(saved);
    return gfx::GetPortSurface(port);
  }
};

// An element with no blend and its shadow switched off (kind 0) though the offsets are 5 and 5.
// Pen widths count 256 to the point, so this line is one point wide.
GraphicElement Plain(uint8_t fillPattern) {
  GraphicElement g{};
  g.fillPattern = fillPattern;
  g.linePattern = 3;
  g.fillForeColor = 10;
  g.fillBackColor = 1;
  g.penWidth = 256;
  g.shadow = ShadowRec{1, 0, 3, 5, 5, 0, {0, 0}};
  return g;
}

// --- the fill dialog -------------------------------------------------------------------------

TEST_F(AttributeDialogs, TheFillDialogProposesABlendAndMapsOldOnes) {
  // The first four numbers are what the element holds, the rest what the dialog must show for it.
  // A current blend has 0x80 set beside its kind: 0x84 is kind 4 and shows as menu item 5, one
  // more than the kind. A plain 2 is the old form, which opens on item 1 with 64 steps.
  const struct {
    const char* name;
    uint8_t blend, steps, centre, pattern;
    int32_t kindItem;
    uint8_t wantCentre, wantSteps;
    int32_t noBlend;
  } cases[] = {
      {"no blend, no fill", 0, 0, 0, 1, 1, 0xEE, 40, 1},
      {"no blend, a pattern", 0, 12, 0x11, 3, 1, 0xEE, 40, 0},
      {"old kind 2", 2, 10, 0x11, 3, 1, 0xE7, 64, 0},
      {"current kind 4", 0x84, 20, 0x77, 3, 5, 0x77, 20, 0},
  };
  for (const auto& c : cases) {
    GraphicElement g = Plain(c.pattern);
    g.blend = c.blend;
    g.blendSteps = c.steps;
    g.blendCentre = c.centre;
    uint32_t mask = 0;
    // Start values that no case expects, so an answer that did not run cannot pass as a match.
    int32_t kindItem = -1, noBlend = -1;
    double steps = -1;
    bool ok = WithAnswer(
        [&](WindowRef, DialogItemListH items) {
          kindItem = ValueOf(items, kFillKind);
          noBlend = ValueOf(items, kFillNoBlend);
          steps = CounterOf(items, kFillSteps);
          Cancel();
        },
        [&] { return FillDialog(window, &g, &mask, 1); });
    EXPECT_FALSE(ok) << c.name;
    EXPECT_EQ(kindItem, c.kindItem) << c.name;
    // The centre is read from the element, not from the dialog: it is filled in on opening and
    // stays even though the dialog is cancelled, while the mask stays 0.
    EXPECT_EQ(g.blendCentre, c.wantCentre) << c.name;
    EXPECT_EQ(steps, c.wantSteps) << c.name;
    // The box opens ticked for pattern 1 alone; an element with another pattern and no blend is
    // offered a blend.
    EXPECT_EQ(noBlend, c.noBlend) << c.name;
    EXPECT_EQ(mask, 0u) << c.name;
  }
  EXPECT_EQ(menus::GetMenuHandle(kBlendKindMenu), 0u) << "the kind menu goes with the dialog";
}

TEST_F(AttributeDialogs, OkWithNoBlendClearsTheBlendAndOtherwiseGivesItToTheBlendTool) {
  // No blend wins over colours chosen before it.
  GraphicElement g = Plain(3);
  uint32_t mask = 0;
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        Choose(items, kFillFirstColour, 12, FillPopupChanged);
        // Checked before the click so that the 1 found after it must come from the click.
        EXPECT_EQ(ValueOf(items, kFillNoBlend), 0);
        Click(dialog, items, kFillNoBlend);
        ev::RunUntilIdle();
        EXPECT_EQ(ValueOf(items, kFillNoBlend), 1);
        EXPECT_FALSE(Active(items, kFillBlendGroup));
        Ok();
      },
      [&] { return FillDialog(window, &g, &mask, 1); }));
  EXPECT_EQ(g.blend, 0);
  // The mask tells the caller which attributes to apply. It holds the blend's bit and none for the
  // colour chosen earlier, so that choice is dropped.
  EXPECT_EQ(mask, 0x200000u);

  g = Plain(3);
  // Mask and tool settings are cleared here so that what is found below comes from this OK.
  mask = 0;
  *toolSettings = GraphicElement{};
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        Choose(items, kFillKind, 5, FillPopupChanged);   // kind 4
        Choose(items, kFillSecondColour, 7, FillPopupChanged);
        Ok();
      },
      [&] { return FillDialog(window, &g, &mask, 1); }));
  // Kind 4 with the 0x80 mark gives 0x84, and colour item 7 is stored as 6, as the pop-up counts
  // from 1. The second colour adds 0x10 to the mask. Steps and centre were not touched, so the
  // tool receives the proposed 40 and 0xEE.
  EXPECT_EQ(g.blend, 0x84);
  EXPECT_EQ(g.fillBackColor, 6);
  EXPECT_EQ(mask, 0x200000u | 0x10u);
  EXPECT_EQ(toolSettings->blend, 0x84);
  EXPECT_EQ(toolSettings->blendSteps, 40);
  EXPECT_EQ(toolSettings->blendCentre, 0xEE);
}

TEST_F(AttributeDialogs, SmoothKindsTurnTheStepsOffAndAClickPlacesTheCentre) {
  GraphicElement g = Plain(3);
  uint32_t mask = 0;
  WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        for (int16_t item = 9; item <= 11; ++item) {
          Choose(items, kFillKind, item, FillPopupChanged);
          EXPECT_FALSE(Active(items, kFillStepsGroup)) << item;
        }
        // An item outside the smooth ones must bring the steps back, which also shows that the
        // group was there to be switched off.
        Choose(items, kFillKind, 3, FillPopupChanged);
        EXPECT_TRUE(Active(items, kFillStepsGroup));
        Cancel();
      },
      [&] { return FillDialog(window, &g, &mask, 1); });

  const Rect r{0, 0, 141, 141};
  // The centre packs the vertical place in the high four bits and the horizontal in the low four,
  // each from 0 to 14, about ten pixels a step here. Kind 4 takes the place as it is: 20 down and
  // 100 across give 0x2A. Kinds 1 and 12 snap both to 0, 7 or 14, so 130 and 30 give 0xE0.
  const struct {
    int16_t kind, v, h;
    uint8_t centre;
  } clicks[] = {
      {1, 10, 10, 0x00}, {1, 70, 70, 0x77}, {1, 130, 30, 0xE0}, {12, 60, 140, 0x7E},
      {2, 30, 70, 0x07},   // nearer the top edge: the vertical position snaps
      {2, 70, 130, 0x7E},  // nearer the right edge
      {2, 70, 70, 0x77},   // as far from both: nothing snaps
      {4, 20, 100, 0x2A},
  };
  for (const auto& c : clicks)
    EXPECT_EQ(BlendCentreForClick(r, Point{c.v, c.h}, c.kind), c.centre) << c.kind << " " << c.v << "," << c.h;
}

TEST_F(AttributeDialogs, TheFillDialogLooksAsItsReference) {
  GraphicElement g = Plain(3);
  // Kind 1 in the current form; the centre 0x7E below lies halfway down at the right edge.
  g.blend = 0x81;
  g.blendSteps = 40;
  g.blendCentre = 0x7E;
  g.fillForeColor = 11;
  g.fillBackColor = 0;
  uint32_t mask = 0;
  picture = "fill_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return FillDialog(window, &g, &mask, 1); });
}

// --- the shadow dialog -----------------------------------------------------------------------

TEST_F(AttributeDialogs, TheDefaultShadowOpensSwitchedOffAndComesBackAtFiveFive) {
  // Kind 0 means no shadow, whatever the offsets say: the dialog shows 0 and 0 with the settings
  // off, and clearing the box brings 5 and 5 back.
  GraphicElement g = Plain(3);
  *toolSettings = GraphicElement{};
  int32_t none = -1, style = -1;
  double down = -1, right = -1, downAfter = -1, rightAfter = -1;
  bool settingsActive = true;
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        none = ValueOf(items, kShNone);
        style = ValueOf(items, kShStyle);
        down = CounterOf(items, kShDown);
        right = CounterOf(items, kShRight);
        settingsActive = Active(items, kShSettings);
        Click(dialog, items, kShNone);
        // The click has to be handled before the counters are read, or they would still show 0.
        ev::RunUntilIdle();
        downAfter = CounterOf(items, kShDown);
        rightAfter = CounterOf(items, kShRight);
        Ok();
      },
      [&] { return ShadowDialog(&g, false, false); }));
  EXPECT_EQ(none, 1);
  EXPECT_EQ(style, 1);
  EXPECT_EQ(down, 0);
  EXPECT_EQ(right, 0);
  EXPECT_FALSE(settingsActive);
  EXPECT_EQ(downAfter, 5);
  EXPECT_EQ(rightAfter, 5);
  const ShadowRec want{1, 0, 3, 5, 5, 1, {0, 0}};
  // Only the first six bytes are compared, up to and including the style; the pair at the end of
  // the record may differ.
  EXPECT_EQ(std::memcmp(&g.shadow, &want, 6), 0);
  EXPECT_EQ(std::memcmp(&toolSettings->shadow, &want, 6), 0) << "the shadow tool takes it";

  // No shadow changes only the style byte, and not the tool settings.
  GraphicElement before = g;
  *toolSettings = GraphicElement{};
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        Click(dialog, items, kShNone);
        Ok();
      },
      [&] { return ShadowDialog(&g, false, false); }));
  // With the style set to 0 in the copy, the whole elements must match byte for byte, so a change
  // to any other field would show.
  before.shadow.kind = 0;
  EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
  EXPECT_EQ(toolSettings->shadow.kind, 0);
  // Still 0 from the reset above. Had the dialog passed its shadow on to the tool, the offset
  // would be 5.
  EXPECT_EQ(toolSettings->shadow.offsetH, 0);

  // Cancel writes nothing.
  before = g;
  EXPECT_FALSE(WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); },
                          [&] { return ShadowDialog(&g, false, false); }));
  EXPECT_EQ(std::memcmp(&g, &before, sizeof g), 0);
}

TEST_F(AttributeDialogs, TextShadowsTakeOneColourAndStylesSwapOrResetTheirBytes) {
  GraphicElement g = Plain(3);
  // Nothing is chosen in this run: OK alone has to turn the first colour from 0 to 1 and the
  // pattern from 9 to 3.
  g.shadow = ShadowRec{0, 4, 9, 2, 2, 1, {0, 0}};
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        EXPECT_TRUE(ItemOf(items, kShBackColour)->flags & kItemDisabled);
        EXPECT_TRUE(ItemOf(items, kShPattern)->flags & kItemDisabled);
        MenuRef styles = menus::GetMenuHandle(kShadowStyleMenu);
        EXPECT_FALSE(styles && menus::IsMenuItemEnabled(styles, 2)) << "no inner line for text";
        Ok();
      },
      [&] { return ShadowDialog(&g, true, false); }));
  EXPECT_EQ(g.shadow.foreColor, 1);
  EXPECT_EQ(g.shadow.pattern, 3);

  // Styles 1 and 2 use the two colours in opposite roles, so moving between them swaps 4 and 6.
  // Style 3 keeps its blur in the pattern byte as 100 and up: entering it turns pattern 3 into
  // 100, and leaving it turns 104 back into 3.
  const struct {
    const char* name;
    ShadowRec start;
    int16_t style;
    uint8_t fore, back, pattern;
  } cases[] = {
      {"1 to 2 swaps", {4, 6, 3, 2, 2, 1, {0, 0}}, 2, 6, 4, 3},
      {"2 to 3 swaps", {4, 6, 3, 2, 2, 2, {0, 0}}, 3, 6, 4, 100},
      {"3 to 1 keeps, a blur becomes pattern 3", {4, 6, 104, 2, 2, 3, {0, 0}}, 1, 4, 6, 3},
      {"1 to 2 with pattern 60", {4, 6, 60, 2, 2, 1, {0, 0}}, 2, 6, 4, 3},
  };
  for (const auto& c : cases) {
    GraphicElement s = Plain(3);
    s.shadow = c.start;
    ASSERT_TRUE(WithAnswer(
        [&](WindowRef, DialogItemListH items) {
          // The item number is the style itself here, unlike the fill's kind menu, where it is one
          // more than the kind.
          Choose(items, kShStyle, c.style, ShadowPopupChanged);
          Ok();
        },
        [&] { return ShadowDialog(&s, false, false); }))
        << c.name;
    EXPECT_EQ(s.shadow.foreColor, c.fore) << c.name;
    EXPECT_EQ(s.shadow.backColor, c.back) << c.name;
    EXPECT_EQ(s.shadow.pattern, c.pattern) << c.name;
    EXPECT_EQ(s.shadow.kind, c.style) << c.name;
  }
}

TEST_F(AttributeDialogs, DraggingTheExampleMovesTheOffsetWithinFifteen) {
  GraphicElement g = Plain(3);
  g.shadow = ShadowRec{1, 0, 3, 5, 5, 1, {0, 0}};
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        // 80 pixels in from the left edge, which leaves room for the drag to go 20 pixels to the
        // left.
        Point from = Global(dialog, items, kShExample, 80);
        ev::PostMouseDown(from, 0);
        for (int step = 1; step <= 4; ++step) ev::PostMouseMoved(Point{from.v, int16_t(from.h - 5 * step)}, 0);
        ev::PostMouseUp(Point{from.v, int16_t(from.h - 20)}, 0);
        Ok();
      },
      [&] { return ShadowDialog(&g, false, false); }));
  // A drag to the left raises the horizontal offset: 5 and 20 more would be 25, which is held at
  // 15. The pointer keeps its height, so the vertical offset stays at 5.
  EXPECT_EQ(g.shadow.offsetH, 15);
  EXPECT_EQ(g.shadow.offsetV, 5);
  for (int offset : {-200, -16, -15, 0, 15, 16, 300}) EXPECT_EQ(FixOffset(offset), std::clamp(offset, -15, 15));
}

TEST_F(AttributeDialogs, TheShadowDialogLooksAsItsReferenceInStylesOneAndThree) {
  // The flag is shared with other tests, so it is forced on for both pictures, to make them
  // independent of its earlier value, and put back at the end.
  uint8_t quartz = QuartzIsAvailable;
  QuartzIsAvailable = 1;
  for (const auto& [style, name] : {std::pair<uint8_t, const char*>{1, "shadow_dialog_1"}, {3, "shadow_dialog_3"}}) {
    GraphicElement g = Plain(3);
    // The pattern has to suit the style: 102 is a blur for style 3, and 12 an ordinary pattern for
    // style 1.
    g.shadow = ShadowRec{5, 0, uint8_t(style == 3 ? 102 : 12), 6, 4, style, {0, 0}};
    picture = name;
    WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return ShadowDialog(&g, false, false); });
  }
  QuartzIsAvailable = quartz;
}

// --- the arrow heads dialog ------------------------------------------------------------------

TEST_F(AttributeDialogs, TheArrowHeadsDialogOpensOnTheEndsAndKeepsOtherFlags) {
  int16_t n = AddRect(40, 40, 80, 200);
  ElementRec* e = Element(n);
  e->kind = kKindArrowLine;
  // For an arrow line these two corner fields hold the head's half width and its length, as the
  // last checks of this test show with 30 and 40.
  e->attr.graphic.cornerCompanion = 4;
  e->attr.graphic.cornerSize = 9;
  // Flags that have nothing to do with the heads; they must come through OK unchanged.
  const uint32_t kOther = kElemSelected | 0x1000;
  const struct {
    uint32_t heads;
    int16_t on;
  } cases[] = {
      {kElemArrowAtFirst | kElemArrowAtSecond, kAhAtBoth},
      {kElemArrowAtFirst, kAhAtStart},
      {kElemArrowAtSecond, kAhAtEnd},
      {0, kAhAtEnd},
  };
  for (const auto& c : cases) {
    Element(n)->flags = kOther | c.heads;
    int32_t on[3] = {};
    ASSERT_TRUE(WithAnswer(
        [&](WindowRef, DialogItemListH items) {
          for (int16_t r = kAhAtStart; r <= kAhAtBoth; ++r) on[r - kAhAtStart] = ValueOf(items, r);
          Ok();
        },
        [&] { return SetArrowDialog(window, table(), n); }));
    for (int16_t r = kAhAtStart; r <= kAhAtBoth; ++r) EXPECT_EQ(on[r - kAhAtStart], r == c.on) << c.heads << " " << r;
    // An arrow without heads opens on the end choice, so a plain OK gives it a head there.
    uint32_t want = c.heads ? c.heads : kElemArrowAtSecond;
    EXPECT_EQ(Element(n)->flags, kOther | want) << c.heads;
  }
  // Both ends and larger sizes; the largest sizes are 30 and 40.
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        Click(dialog, items, kAhAtBoth);
        double w = 30, l = 40;
        SetCounterValue(items, kAhHalfWidth, &w);
        SetCounterValue(items, kAhLength, &l);
        EXPECT_EQ(CheckAllCounters(items), 1);
        // Both counters already stand at their largest value, so a step up must leave them as they
        // are.
        IncCounter(items, kAhHalfWidth, 1);
        IncCounter(items, kAhLength, 1);
        EXPECT_EQ(CounterOf(items, kAhHalfWidth), 30);
        EXPECT_EQ(CounterOf(items, kAhLength), 40);
        Ok();
      },
      [&] { return SetArrowDialog(window, table(), n); }));
  EXPECT_EQ(Element(n)->flags, kOther | kElemArrowAtFirst | kElemArrowAtSecond);
  EXPECT_EQ(Element(n)->attr.graphic.cornerCompanion, 30);
  EXPECT_EQ(Element(n)->attr.graphic.cornerSize, 40);
}

TEST_F(AttributeDialogs, InAChartOnlyTheSizesChange) {
  Handle parts = nullptr;
  // The chart's parts live in an element table of their own, apart from the window's. The test
  // makes the table and has to dispose of it at the end.
  ASSERT_EQ(MakeNewElemTable(&parts), 1);
  int16_t n = MakeNewElement(window, &parts, kKindArrowLine, procs::RefOf(LineArrowClass));
  ASSERT_GE(n, 0);
  ElementRec* part = ElementAt(parts, n);
  part->flags = 0;   // the chart's arrow draws its head where the chart says
  part->attr.graphic.cornerCompanion = 4;
  part->attr.graphic.cornerSize = 8;
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        for (int16_t r = kAhAtStart; r <= kAhAtBoth; ++r)
          EXPECT_TRUE(ItemOf(items, r)->flags & kItemDisabled) << r;
        double w = 10;
        SetCounterValue(items, kAhHalfWidth, &w);
        Ok();
      },
      [&] { return SetArrowDialog(window, parts, n); }));
  // Outside a chart an arrow with no head flags would come back with one at its end; here OK must
  // leave them at 0.
  EXPECT_EQ(ElementAt(parts, n)->flags, 0u);
  EXPECT_EQ(ElementAt(parts, n)->attr.graphic.cornerCompanion, 10);
  DisposeElemTable(parts);
}

TEST_F(AttributeDialogs, TheArrowHeadsDialogLooksAsItsReference) {
  int16_t n = AddRect(40, 40, 80, 200);
  Element(n)->kind = kKindArrowLine;
  Element(n)->flags = kElemArrowAtSecond;
  Element(n)->attr.graphic.penWidth = 512;
  Element(n)->attr.graphic.cornerCompanion = 6;
  Element(n)->attr.graphic.cornerSize = 14;
  picture = "arrow_heads_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return SetArrowDialog(window, table(), n); });
}

// --- the name and value questions ------------------------------------------------------------

TEST_F(AttributeDialogs, NamesKeepTheirBufferLessOneAndLoseALeadingMinus) {
  const std::string long63(63, 'n');
  // The buffer is a Pascal string: one count byte and then the characters, so 64 bytes hold 63. A
  // 64th typed character is lost, and a leading minus is stored as "|".
  const struct {
    const char* name;
    std::string typed;
    bool ok;
    std::string want;
  } cases[] = {
      {"63 characters in 64 bytes", long63, true, long63},
      {"64 characters cut to 63", long63 + "x", true, long63},
      {"a leading minus", "-Sales", true, "|Sales"},
      {"empty", "", true, ""},
      {"cancelled", "Other", false, "Start"},
  };
  for (const auto& c : cases) {
    unsigned char name[64] = {5, 'S', 't', 'a', 'r', 't'};
    bool ok = WithAnswer(
        [&](WindowRef, DialogItemListH) {
          Key(51, '\b');   // the whole name is selected
          // For the empty case the Delete above is all the typing there is, which leaves a name of
          // length 0.
          if (!c.typed.empty()) ev::PostUnicodeText(c.typed, 0);
          if (c.ok) Ok();
          else Cancel();
        },
        [&] { return NameDialog(kNameDialog, name, 64); });
    EXPECT_EQ(ok, c.ok) << c.name;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.want) << c.name;
  }
  // One count byte reaches 255, so 256 bytes is the most such a name can use and 257 is turned
  // down. No dialog opens, which is why this call is made without WithAnswer.
  unsigned char big[300] = {1, 'a'};
  EXPECT_FALSE(NameDialog(kNameDialog, big, 257)) << "refused at once";
}

TEST_F(AttributeDialogs, APointSizeIsTakenAsAWholeNumber) {
  int16_t size = 10;
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        SelectTextItem(items, kValueCounter, true);
        // The fraction is cut off, not rounded: 12.7 must give 12 and not 13.
        ev::PostUnicodeText("12.7", 0);
        Ok();
      },
      [&] { return OtherDialog(kPointSizeDialog, 3, 127, &size); }));
  EXPECT_EQ(size, 12);

  // A page beyond the last is refused by the counter; the last is taken.
  int16_t page = 1;
  bool refused = false;
  ASSERT_TRUE(WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        // The text goes straight into the control, so SaveTextItem has to carry it over to the
        // item before the counters are checked. 9 lies outside 1 to 5, and the check returns 0.
        ctl::SetEditText(ItemOf(items, kValueCounter)->control, "9");
        SaveTextItem(items, kValueCounter);
        refused = CheckAllCounters(items) == 0;
        // Empties the queue so that the typing and the Return below are all the dialog gets.
        ev::FlushEventQueue();
        SelectTextItem(items, kValueCounter, true);
        ev::PostUnicodeText("5", 0);
        Ok();
      },
      [&] { return OtherDialog(kGoToPageDialog, 1, 5, &page); }));
  EXPECT_TRUE(refused);
  EXPECT_EQ(page, 5);
}

// --- the attribute dialog and the contextual menu --------------------------------------------

struct AttributeDialog : AttributeDialogs {
  // The flags alone are not enough: the dialogs and menus go by the summary that GetSelectedInfo
  // makes, so it has to be renewed after each change of flags.
  void Select(std::initializer_list<int16_t> elements) {
    for (int16_t n : elements) Element(n)->flags |= kElemSelected;
    GetSelectedInfo(window);
  }
  // Finds the box by its control ID, where Click goes by the dialog item's number.
  static void ClickBox(WindowRef dialog, DialogItemListH items, int16_t id) {
    Rect b = ctl::GetControlBounds(ItemControlByID(items, id));
    Point g = win::LocalToGlobal(dialog, Point{int16_t((b.top + b.bottom) / 2), int16_t(b.left + 8)});
    ev::PostMouseDown(g, 0);
    ev::PostMouseUp(g, 0);
  }
  static int32_t Box(DialogItemListH items, int16_t id) { return ctl::GetControlValue(ItemControlByID(items, id)); }
};

TEST_F(AttributeDialog, DifferingSelectionsOpenOnDefaults) {
  int16_t a = AddRect(20, 20, 60, 60), b = AddRect(80, 80, 120, 120);
  Element(a)->attr.graphic.fillPattern = 4;
  Element(b)->attr.graphic.fillPattern = 9;
  Element(a)->attr.graphic.penWidth = 512;
  Element(b)->attr.graphic.penWidth = 768;
  Select({a, b});
  int32_t pattern = 0, width = 0;
  int16_t result = WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        // What the swatches draw: the fill's pattern, the line's weight.
        pattern = ItemOf(items, kAtFillPattern)->dataBytes[2];
        // The weight is kept in whole points here, so the pen width of 256 reads as 1.
        width = ItemOf(items, kAtLineWidth)->dataBytes[3];
        Cancel();
      },
      [&] { return AttribDialog(window); });
  // AttribDialog returns 0 for Cancel and 1 for OK.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(pattern, 2) << "the default fill pattern";
  EXPECT_EQ(width, 1) << "the default pen width, one point (the elements have two and three)";
}

TEST_F(AttributeDialog, ShowThenOkIsOneUndoStepAndCancelTakesShowBack) {
  int16_t n = AddRect(20, 20, 60, 60);
  Element(n)->attr.graphic.fillForeColor = 2;
  Element(n)->attr.graphic.lineForeColor = 1;
  Select({n});
  ASSERT_EQ(WithAnswer(
                [&](WindowRef dialog, DialogItemListH items) {
                  // Item 6 is stored as colour 5, one less than the item, and item 8 below as 7.
                  Choose(items, kAtFillFore, 6, AttribPopupChanged);
                  Click(dialog, items, kAtShow);
                  // Show must have been applied while the dialog is still open, before the second
                  // colour is chosen; that makes two changes for one Undo to take back.
                  ev::RunUntilIdle();
                  EXPECT_EQ(Element(n)->attr.graphic.fillForeColor, 5) << "Show applies";
                  Choose(items, kAtLineFore, 8, AttribPopupChanged);
                  Ok();
                },
                [&] { return AttribDialog(window); }),
            1);
  EXPECT_EQ(Element(n)->attr.graphic.fillForeColor, 5);
  EXPECT_EQ(Element(n)->attr.graphic.lineForeColor, 7);
  DoUndo(window);
  EXPECT_EQ(Element(n)->attr.graphic.fillForeColor, 2) << "one Undo takes both back";
  EXPECT_EQ(Element(n)->attr.graphic.lineForeColor, 1);

  // Show, then Cancel: as before the dialog.
  WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        Choose(items, kAtFillFore, 9, AttribPopupChanged);
        // Show and Cancel are queued together and handled in this order, so Cancel has a change to
        // take back: colour 8 returns to the 2 that the Undo above had restored.
        Click(dialog, items, kAtShow);
        Cancel();
      },
      [&] { return AttribDialog(window); });
  EXPECT_EQ(Element(n)->attr.graphic.fillForeColor, 2);

  // Cancel without Show changes nothing, and the last undo step stays.
  WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        Choose(items, kAtFillFore, 12, AttribPopupChanged);
        Cancel();
      },
      [&] { return AttribDialog(window); });
  EXPECT_EQ(Element(n)->attr.graphic.fillForeColor, 2);
}

// OK tells the chart dialogs whether the attributes changed: a changed
// colour says so, an OK that changed nothing does not.
int16_t gChangeFlagSeen = -1;
TEST_F(AttributeDialog, OkTellsTheChartDialogsWhetherAnythingChanged) {
  int16_t n = AddRect(20, 20, 60, 60);
  Element(n)->attr.graphic.fillForeColor = 2;
  Select({n});
  // The lambda captures nothing, so it has to leave what it is told in a global. The proc is set
  // back to null at the end so that later dialogs do not call it.
  SetAttribChangeFlagProc([](int16_t changed) { gChangeFlagSeen = changed; });
  for (const bool change : {true, false}) {
    // -1 tells a proc that was never called from one that was told 0.
    gChangeFlagSeen = -1;
    WithAnswer(
        [&](WindowRef, DialogItemListH items) {
          if (change) Choose(items, kAtFillFore, 6, AttribPopupChanged);
          Ok();
        },
        [&] { return AttribDialog(window); });
    EXPECT_EQ(gChangeFlagSeen, change ? 1 : 0) << change;
  }
  SetAttribChangeFlagProc(nullptr);
}

TEST_F(AttributeDialog, OtherSizesAskForASizeAndCancelKeepsTheSize) {
  int16_t n = AddRect(20, 20, 60, 60);
  Select({n});
  int16_t askedIn = 0, indexOfOdd = 0, indexOf12 = 0;
  double low = 0, high = 0;
  // The size dialog opens on the size the attribute dialog holds.
  double first = 0, afterCancel = 0, afterOk = 0;
  // Reads the number from the counter's own record, which shows what the size dialog opened with
  // before anything is typed.
  const auto shown = [](DialogItemListH asked) {
    return reinterpret_cast<CounterRecord*>(*Handle(ItemOf(asked, kValueCounter)->dataHandle))->value;
  };
  WithAnswer(
      [&](WindowRef, DialogItemListH items) {
        indexOfOdd = PointToIndex(11);
        // The menu lists 12 as its third entry but has no 11, so 11 falls to the last entry, the
        // one that asks for a size.
        indexOf12 = PointToIndex(12);
        AnswerNested([&](WindowRef, DialogItemListH asked) {
          askedIn = (*asked)->dialogNumber;
          CounterRecord* c = reinterpret_cast<CounterRecord*>(*Handle(ItemOf(asked, kValueCounter)->dataHandle));
          low = c->minimum;
          high = c->maximum;
          first = shown(asked);
          Cancel();
        });
        // Choosing entry 11 opens the size dialog inside this call. It returns when the nested
        // answer has closed that dialog, so the next nested answer can be armed straight after it.
        Choose(items, kAtSize, 11, AttribPopupChanged);
        AnswerNested([&](WindowRef, DialogItemListH asked) {
          afterCancel = shown(asked);
          SelectTextItem(asked, kValueCounter, true);
          ev::PostUnicodeText("30", 0);
          Ok();
        });
        Choose(items, kAtSize, 11, AttribPopupChanged);
        AnswerNested([&](WindowRef, DialogItemListH asked) {
          afterOk = shown(asked);
          Cancel();
        });
        // The size dialog is opened a third time just to read what the OK before it left in the
        // attribute dialog.
        Choose(items, kAtSize, 11, AttribPopupChanged);
        Cancel();
      },
      [&] { return AttribDialog(window); });
  EXPECT_EQ(askedIn, kPointSizeDialog);
  EXPECT_EQ(low, 3);
  EXPECT_EQ(high, 127);
  EXPECT_GT(first, 0);
  EXPECT_EQ(afterCancel, first) << "Cancel kept the size";
  EXPECT_EQ(afterOk, 30);
  EXPECT_EQ(indexOf12, 3);
  EXPECT_EQ(indexOfOdd, 11) << "a size not in the menu shows the last entry";
}

TEST_F(AttributeDialog, StyleBoxesKeepPlainAndTheOthersApart) {
  int16_t n = AddRect(20, 20, 60, 60);
  Select({n});
  // The boxes as shown: plain, then bold, italic, underline, outline,
  // shadow, condense and extend.
  std::vector<std::vector<int32_t>> seen;
  WithAnswer(
      [&](WindowRef dialog, DialogItemListH items) {
        // Lets the queued clicks take effect, then records the eight boxes from plain onwards, so
        // each entry in seen is the state after one or two clicks.
        auto look = [&] {
          ev::RunUntilIdle();
          std::vector<int32_t> boxes;
          for (int16_t id = kAtPlain; id <= kAtPlain + 7; ++id) boxes.push_back(Box(items, id));
          seen.push_back(boxes);
        };
        ClickBox(dialog, items, 31);  // bold
        look();
        ClickBox(dialog, items, 31);  // the only box on: plain comes back
        look();
        ClickBox(dialog, items, 36);  // condense
        ClickBox(dialog, items, 37);  // extend turns condense off
        look();
        ClickBox(dialog, items, 30);  // plain clears the rest
        ClickBox(dialog, items, 30);  // and stays on
        look();
        Cancel();
      },
      [&] { return AttribDialog(window); });
  using Boxes = std::vector<int32_t>;
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (Boxes{0, 1, 0, 0, 0, 0, 0, 0})) << "bold alone";
  EXPECT_EQ(seen[1], (Boxes{1, 0, 0, 0, 0, 0, 0, 0})) << "plain again";
  EXPECT_EQ(seen[2], (Boxes{0, 0, 0, 0, 0, 0, 0, 1})) << "extend alone";
  EXPECT_EQ(seen[3], (Boxes{1, 0, 0, 0, 0, 0, 0, 0})) << "plain clears the rest";
}

TEST_F(AttributeDialog, TheAttributeDialogLooksAsItsReference) {
  int16_t n = AddRect(20, 20, 60, 60);
  Element(n)->attr.graphic.fillForeColor = 11;
  Element(n)->attr.graphic.penWidth = 512;
  Select({n});
  picture = "attribute_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return AttribDialog(window); });
}

TEST_F(AttributeDialog, TheContextualMenuNeedsOneElementAndNoPlaceholderChart) {
  MenuRef chartMenu = menus::NewMenu(160, "Chart"), objectMenu = menus::NewMenu(161, "Object");
  static int checked = 0;
  checked = 0;
  // The menus are handed over by address, so both variables must stay alive until the structure is
  // cleared at the end. The check procedure counts its calls in a static because a lambda without
  // captures cannot reach a local.
  SetAttribPopupMenus(AttribPopupMenus{&chartMenu, &objectMenu, [] { return int16_t(++checked); }});
  int16_t a = AddRect(20, 20, 60, 60), b = AddRect(80, 80, 120, 120);
  GetSelectedInfo(window);
  EXPECT_EQ(AttribPopupMenuFor(window), 0u) << "nothing selected";
  ev::ResetBeepCount();
  HandleAttribPopup(window, Point{100, 100});
  // With no menu to show, the command answers with a single beep, so the point it was given plays
  // no part.
  EXPECT_EQ(ev::BeepCount(), 1u);
  Select({a, b});
  EXPECT_EQ(AttribPopupMenuFor(window), 0u) << "several selected";
  Element(b)->flags &= ~kElemSelected;
  // Taking the flag off does not renew the summary by itself; without this call two elements would
  // still count as selected.
  GetSelectedInfo(window);
  EXPECT_EQ(AttribPopupMenuFor(window), objectMenu);
  // A chart: its menu after the chart check; a placeholder chart has none.
  info()->selectedChartId = 3;
  // The summary is set by hand to say that the element is a chart, so GetSelectedInfo must not be
  // called after this, or it would make the summary anew from the rectangle.
  info()->selectedChart = a;
  Element(a)->category = 1;
  EXPECT_EQ(AttribPopupMenuFor(window), chartMenu);
  EXPECT_EQ(checked, 1);
  // Kinds 41, 42 and 51 of an element are chart placeholders; of a chart,
  // the spider, second ternary and probability kinds, which have their menu.
  for (ChartKind kind : {kSpiderKind, kTernary2Kind, kProbabilityKind}) {
    Element(a)->category = StoredChartKind(kind);
    EXPECT_EQ(AttribPopupMenuFor(window), chartMenu) << StoredChartKind(kind);
  }
  const int16_t rectangle = Element(a)->kind;
  for (int16_t placeholder : {kKindUnchart, kKindUnchart3D, kKindUnMultiChart}) {
    // The summary still says chart, so the 0 comes from the element's kind alone.
    Element(a)->kind = placeholder;
    EXPECT_EQ(AttribPopupMenuFor(window), 0u) << placeholder;
  }
  Element(a)->kind = rectangle;
  // Drops the pointers to the two local variables before the menus are disposed of and the test
  // returns.
  SetAttribPopupMenus(AttribPopupMenus{});
  menus::DisposeMenu(chartMenu);
  menus::DisposeMenu(objectMenu);
}

// --- the set-all-text dialog -----------------------------------------------------------------

TEST_F(AttributeDialog, SetAllTextOffersWhatItsCallerAllows) {
  AttribChangeRec r{};
  r.text.size = 12;
  r.text.color = 5;
  r.text.alignment = 0x11;
  // Black text only; no alignment offered at all.
  bool colourOff = false, alignOff = false;
  ASSERT_EQ(WithAnswer(
                [&](WindowRef, DialogItemListH items) {
                  colourOff = ItemOf(items, kSaColour)->flags & kItemDisabled;
                  alignOff = ItemOf(items, kSaAlign)->flags & kItemDisabled;
                  Ok();
                },
                [&] { return SetAllTextDialog(0, &r, kSaNoDefaultAlign, kSaBlackText); }),
            1);
  EXPECT_TRUE(colourOff);
  EXPECT_TRUE(alignOff);
  // The record came in with colour 5; a caller that allows black text only gets 1 back on OK
  // although nothing was chosen.
  EXPECT_EQ(r.text.color, 1);

  // Both alignment groups set apart: each choice changes its own group.
  const struct {
    std::vector<int16_t> choices;
    bool ok;
    uint8_t alignment;
  } aligned[] = {
      {{4}, true, 0x12},
      {{4, 8}, true, 0x0A},
      {{4, 8}, false, 0x11},  // cancel keeps the record
  };
  for (const auto& c : aligned) {
    // Each case works on a copy, so the choices of one do not carry over into the next.
    AttribChangeRec given = r;
    WithAnswer(
        [&](WindowRef, DialogItemListH items) {
          for (int16_t choice : c.choices) Choose(items, kSaAlign, choice, SetAllPopupChanged);
          if (c.ok)
            Ok();
          else
            Cancel();
        },
        [&] { return SetAllTextDialog(0, &given, 0x602F, kSaNoShadow); });
    EXPECT_EQ(given.text.alignment, c.alignment) << c.choices.size() << " " << c.ok;
  }
}

TEST_F(AttributeDialog, SetAllTextKeepsCondenseAndExtendApartAndMarksAGraphicShadow) {
  AttribChangeRec r{};
  r.text.size = 12;
  r.text.style = 0x20;   // condense
  AttribChangeRec extended = r;
  ASSERT_EQ(WithAnswer(
                [&](WindowRef dialog, DialogItemListH items) {
                  Click(dialog, items, kSaExtend);
                  ev::RunUntilIdle();
                  Ok();
                },
                [&] { return SetAllTextDialog(0, &extended, 0x87, 0); }),
            1);
  // Extend has to take condense's bit away as it sets its own; with both left on the style would
  // be 0x60.
  EXPECT_EQ(extended.text.style, 0x40);

  // One selected text element: its shadow is a graphic shadow.
  int16_t n = AddRect(20, 20, 60, 60);
  Element(n)->kind = 34;
  Select({n});
  r.changeMask = 0x40480000;
  ASSERT_EQ(WithAnswer(
                [&](WindowRef dialog, DialogItemListH items) {
                  AnswerNested([](WindowRef shadow, DialogItemListH list) {
                    // The shadow starts as none, so this click switches it on, which gives the
                    // kind 1 checked below.
                    Click(shadow, list, kShNone);
                    Ok();
                  });
                  Click(dialog, items, kSaDropShadow);
                  // The shadow dialog opens and closes within this call. Without it, the Return
                  // meant for the text dialog would be queued before the shadow dialog had been
                  // answered.
                  ev::RunUntilIdle();
                  Ok();
                },
                [&] { return SetAllTextDialog(window, &r, 0x87, 0); }),
            1);
  // The graphic shadow adds 0x800 and leaves the bits already in the mask. The unary plus gives
  // EXPECT_EQ a plain value instead of a reference to the field.
  EXPECT_EQ(+r.changeMask, 0x40480000u | 0x800u);
  EXPECT_EQ(r.graphic.shadow.kind, 1);
}

TEST_F(AttributeDialog, TheTextAndNameDialogsLookAsTheirReferences) {
  AttribChangeRec r{};
  r.text.size = 18;
  r.text.style = 0x3;
  r.text.color = 11;
  r.text.alignment = 0x2;
  // The name is set again before each of the three dialogs because WithAnswer clears it after
  // every run.
  picture = "set_all_text_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return SetAllTextDialog(0, &r, 0x87, 0); });
  unsigned char name[64] = {5, 'S', 'a', 'l', 'e', 's'};
  picture = "name_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); }, [&] { return NameDialog(kNameDialog, name, 64); });
  int16_t size = 12;
  picture = "point_size_dialog";
  WithAnswer([&](WindowRef, DialogItemListH) { Cancel(); },
             [&] { return OtherDialog(kPointSizeDialog, 3, 127, &size); });
}

}  // namespace
