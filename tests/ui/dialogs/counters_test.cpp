// Counters: stepping and checking against the range, the arrows, step
// procedures and the keys a counter field takes.
#include <clocale>
#include <string>

#include "platform/cf/locale.h"
#include "tests/ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"

namespace {

struct Counters : Dialogs {
  WindowRef w = 0;
  DialogItemListH list;  // the chart view panel: counters at items 2 and 5
  void SetUp() override {
    Dialogs::SetUp();
    ASSERT_EQ(GetAPanelDialog(9000, PanelTable({9001}, nullptr), 0, 0, &w), 1);
    list = GetCurrentPanelData(w);
    ASSERT_TRUE(list);
    ShowADialog(w);
  }
  void TearDown() override {
    CloseAPanelDialog(w);
    Dialogs::TearDown();
  }
  void Init(double value, double minimum, double maximum, ProcRef step = 0, uint16_t format = 0) {
    CounterRecord params{};
    params.format = format;
    params.value = value;
    params.increment = 1;
    params.minimum = minimum;
    params.maximum = maximum;
    params.stepProc = step;
    InitCounter(list, 2, &params);
  }
  ControlRef Field() { return ItemOf(list, 2)->control; }
  std::string Text() { return ctl::GetEditText(Field()); }
  double Value() { return reinterpret_cast<CounterRecord*>(*Handle(ItemOf(list, 2)->dataHandle))->value; }
};

TEST_F(Counters, StepAndCheckClampToTheBounds) {
  const struct {
    const char* typed;
    double minimum, maximum;
    int16_t direction, valid;
    double value;
    const char* shown;
  } cases[] = {
      {"10", 0, 10, 1, 0, 10, "10"},          // the up arrow at the top stays there
      {"0", 0, 10, -1, 0, 0, "0"},
      {"5", 0, 10, 1, 1, 6, "6"},
      {"12", 0, 10, 0, 0, 10, "10"},          // a check pins and shows the limit
      {"-3", 0, 10, 0, 0, 0, "0"},
      {"10.00000000001", 0, 10, 0, 1, 10.00000000001, "10.00000000001"},  // within the tolerance
      {"", 2, 10, 0, 0, 2, "2"},              // empty counts as 0
      {"-", -5, 5, 0, 1, 0, "-"},             // a lone minus is 0 and valid
  };
  for (const auto& c : cases) {
    Init(0, c.minimum, c.maximum);
    ctl::SetEditText(Field(), c.typed);
    EXPECT_EQ(IncCounter(list, 2, c.direction), c.valid) << c.typed;
    EXPECT_DOUBLE_EQ(Value(), c.value) << c.typed;
    EXPECT_EQ(Text(), c.shown) << c.typed;
  }
}

// Counters read the decimal separator of the program's locale, whatever
// the C library's numeric locale says: the desktop toolkit sets that one
// from the environment, so it is set here too (where the system has it).
TEST_F(Counters, TypedNumbersReadWithTheLocalesDecimalSeparator) {
  const struct {
    const char* locale;  // the program's locale, and the C library's as "<locale>.UTF-8"
    const char* typed;
    int16_t valid;
    double value;
  } cases[] = {
      {"de_DE", "2,5", 1, 2.5},
      {"de_DE", "0,25", 1, 0.25},
      {"en_US", "2.5", 1, 2.5},
      {"en_US", "1,234.5", 0, 10},  // grouped, read whole, then pinned to the maximum
      {"en_US", "2.5.1", 0, 3},     // no number: the value stays
  };
  std::string savedNumeric = std::setlocale(LC_NUMERIC, nullptr);
  for (const auto& c : cases) {
    cf::SetCurrentLocale(c.locale);
    std::setlocale(LC_NUMERIC, (std::string(c.locale) + ".UTF-8").c_str());  // stays "C" where missing
    Init(3, 0, 10);
    ctl::SetEditText(Field(), c.typed);
    EXPECT_EQ(IncCounter(list, 2, 0), c.valid) << c.locale << " " << c.typed;
    EXPECT_DOUBLE_EQ(Value(), c.value) << c.locale << " " << c.typed;
  }
  std::setlocale(LC_NUMERIC, savedNumeric.c_str());
  cf::SetCurrentLocale("");
}

TEST_F(Counters, UnreadableTextKeepsTheValueAndAlertsOnlyWhenChecked) {
  Init(4, 0, 10);
  ctl::SetEditText(Field(), "4x");
  ev::ResetBeepCount();
  double v = 0;
  EXPECT_EQ(GetCounterValue(list, 2, &v), 0);
  EXPECT_EQ(v, 4);
  EXPECT_EQ(Text(), "4");
  EXPECT_EQ(ev::BeepCount(), 1u);
  ctl::SetEditText(Field(), "4x");
  EXPECT_EQ(CheckCounter(list, 2), 0);
  EXPECT_EQ(ev::BeepCount(), 3u);  // the unreadable text and the alert
  ctl::SetEditText(Field(), "4x");
  (*mainDialogData)->resultItem = 2;  // a cancelled dialog checks nothing
  EXPECT_EQ(CheckAllCounters(list), 1);
  EXPECT_EQ(ev::BeepCount(), 3u);
  (*mainDialogData)->resultItem = 0;
  Init(kBlankCounter, 3, 10);
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(GetCounterValue(list, 2, &v), 0);
  EXPECT_EQ(v, 3);
}

TEST_F(Counters, TheFieldShowsTheValueInTheCountersNumberFormat) {
  const struct { uint16_t format; double value; const char* shown; } cases[] = {
      {0, 2.5, "2.5"},           // general: as many decimals as it takes
      {0x0602, 2.5, "2.50"},     // fixed, two decimals
      {0x0600, 2.6, "3"},        // fixed, none: rounded
      {0x1600, 12345, "12,345"}, // with digit groups
  };
  for (const auto& c : cases) {
    Init(c.value, -1e6, 1e6, 0, c.format);
    EXPECT_EQ(Text(), c.shown) << c.format;
  }
  Init(2.5, 0, 10, 0, 0x0602);
  ctl::SetEditText(Field(), "2.5");
  IncCounter(list, 2, 1);  // stepped: shown again in its format
  EXPECT_EQ(Text(), "3.50");
}

// The ends of a time scale: a counter in the date and time format reads
// back the dates it shows (a value in seconds), while a plain counter still
// refuses a date.
TEST_F(Counters, ACounterInADateFormatReadsBackTheDatesItShows) {
  const double value = 3.0 * 86400 + 2 * 3600 + 9;  // three days, two hours and nine seconds in
  Init(value, -1e12, 1e12, 0, 0x8000);
  const std::string shown = Text();
  ASSERT_FALSE(shown.empty());
  ev::ResetBeepCount();
  EXPECT_EQ(CheckCounter(list, 2), 1) << shown;
  EXPECT_EQ(Value(), value);
  EXPECT_EQ(Text(), shown);
  EXPECT_EQ(ev::BeepCount(), 0u);
  Init(4, -1e12, 1e12);
  ctl::SetEditText(Field(), shown);
  EXPECT_EQ(CheckCounter(list, 2), 0);
  EXPECT_EQ(Value(), 4);
}

int16_t steps = 0;
void Doubles(DialogItemListH list, int16_t item, int16_t direction) {
  ++steps;
  auto* c = reinterpret_cast<CounterRecord*>(*Handle(ItemOf(list, item)->dataHandle));
  c->value = direction > 0 ? c->value * 2 : c->value / 2;
}

TEST_F(Counters, TheArrowsStepThroughTheIncrementOrTheStepProcedure) {
  Init(3, 0, 10);
  ControlRef arrows = ItemOf(list, 2)->secondRef;
  ASSERT_EQ(ctl::GetControlKind(arrows), ctl::kLittleArrows);
  (*list)->changed = 0;
  CounterActionProc(arrows, 20);
  EXPECT_EQ(Text(), "4");
  EXPECT_EQ((*list)->changed, 1);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), Field());
  CounterActionProc(arrows, 21);
  EXPECT_EQ(Text(), "3");
  ev::ResetBeepCount();
  CounterActionProc(arrows, 22);
  EXPECT_EQ(ev::BeepCount(), 1u);
  double increment = 1;
  SetCounterInc(list, 2, &increment, procs::RefOf(Doubles));
  steps = 0;
  CounterActionProc(arrows, 20);
  CounterActionProc(arrows, 20);
  EXPECT_EQ(Text(), "10");  // 3, 6, then 12 pinned to the maximum
  EXPECT_EQ(steps, 2);
  // A real press on the lower arrow.
  Rect b = ctl::GetControlBounds(arrows);
  Point g = win::LocalToGlobal(w, Point{int16_t(b.bottom - 3), int16_t((b.left + b.right) / 2)});
  ev::PostMouseDown(g, 0);
  ev::PostMouseUp(g, 0);
  ev::RunUntilIdle();
  EXPECT_EQ(Text(), "5");
  EXPECT_EQ(steps, 3);
  // A disabled counter neither steps nor takes clicks.
  SetItemFlagEX(list, 2, kItemDisabled, 2);
  EXPECT_EQ(IncCounter(list, 2, 1), 0);
  EXPECT_EQ(CounterClick(list, 2, nullptr), 0);
  EXPECT_EQ(Text(), "5");
}

TEST_F(Counters, TheFieldTakesOnlyNumericKeysUnlessModified) {
  Init(4, 0, 100);
  SelectTextItem(list, 2, false);
  ctl::SetEditSelection(Field(), 1, 1);
  ev::ResetBeepCount();
  const struct { char key; uint32_t modifiers; const char* text; uint32_t beeps; } cases[] = {
      {'a', 0, "4", 1}, {'2', 0, "42", 1}, {'A', ev::kShiftKey, "42A", 1}, {'.', 0, "42A.", 1}};
  for (const auto& c : cases) {
    ev::PostKeyDown(0, c.key, c.modifiers);
    ev::PostKeyUp(0, c.key, c.modifiers);
    ev::RunUntilIdle();
    EXPECT_EQ(Text(), c.text) << c.key;
    EXPECT_EQ(ev::BeepCount(), c.beeps) << c.key;
  }
  ItemOf(list, 2)->handlerSlot = 1;  // any character
  ev::PostKeyDown(0, 'b', 0);
  ev::PostKeyUp(0, 'b', 0);
  ev::RunUntilIdle();
  EXPECT_EQ(Text(), "42A.b");
}

TEST_F(Counters, LeavingTheFieldChecksIt) {
  Init(4, 0, 10);
  SelectTextItem(list, 2, true);
  ctl::SetEditText(Field(), "50");
  ev::ResetBeepCount();
  SelectTextItem(list, 5, true);  // the focus moves on
  EXPECT_EQ(Text(), "10");
  EXPECT_EQ(ev::BeepCount(), 1u);  // with the counter alert
}

}  // namespace

namespace {

TEST_F(Counters, TabMovesTheFocusThroughTheTextItemsAndRound) {
  ControlRef second = ItemOf(list, 5)->control;
  Init(4, 0, 10);
  double maximum = 10, minimum = 0;
  SetCounterRange(list, 5, &maximum, &minimum);
  ev::ResetBeepCount();
  ASSERT_EQ(ctl::GetKeyboardFocus(w), Field());  // showing focused the first
  for (ControlRef next : {second, Field()}) {
    ev::PostKeyDown(48, '\t', 0);
    ev::PostKeyUp(48, '\t', 0);
    ev::RunUntilIdle();
    EXPECT_EQ(ctl::GetKeyboardFocus(w), next);
  }
  EXPECT_EQ(ev::BeepCount(), 0u);  // leaving a valid counter raises nothing
}

TEST_F(Counters, TheFirstFocusSkipsAFieldThatIsDimmed) {
  ControlRef second = ItemOf(list, 5)->control;
  ctl::DeactivateControl(Field());  // as a dimmed group dims the fields inside it
  ASSERT_EQ(SelectFirstTextItem(list), 1);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), second);
  ctl::ActivateControl(Field());
  ASSERT_EQ(SelectFirstTextItem(list), 1);
  EXPECT_EQ(ctl::GetKeyboardFocus(w), Field());
}

}  // namespace
