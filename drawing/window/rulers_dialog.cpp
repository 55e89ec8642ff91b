// The Rulers and Grids dialog (see rulers_dialog.h).
#include "drawing/window/rulers_dialog.h"

#include "document/notebook_services.h"
#include "drawing/window/grids.h"
#include "drawing/window/rulers.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "drawing/window/status_box.h"

namespace {

// The divisor is the number of large units in one ruler unit; the other values are in the ruler
// unit itself. For inches the counter runs from 0.1 to 2 in steps of 0.05.
struct UnitCounter {
  double divisor, minimum, maximum, increment, afterChange;
};
// By unit: inch, centimetre, point, pica, cicero.
constexpr UnitCounter kCounters[] = {
    {18432, 0.1, 2, 0.05, 0.25}, {7257, 0.1, 5, 0.2, 0.5}, {256, 4, 144, 4, 8},
    {3072, 0.5, 12, 0.5, 1},     {3273.5, 0.5, 12, 0.5, 1},
};

const UnitCounter& CounterFor(int16_t unit) { return kCounters[unit >= 0 && unit <= 4 ? unit : 0]; }

int16_t ItemValue(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  // A control's own value wins over the item's stored one. RulerUnitsPopupClick relies on the two
  // differing just after a new choice.
  if (it->control) return int16_t(ctl::GetControlValue(it->control));
  return int16_t(it->value);
}

void SetCounter(DialogItemListH items, int16_t item, int16_t unit, double value) {
  const UnitCounter& u = CounterFor(unit);
  CounterRecord params{};
  params.format = 0;
  params.value = value;
  params.increment = u.increment;
  params.maximum = u.maximum;
  params.minimum = u.minimum;
  InitCounter(items, item, &params);
}

// The units of item 4 into the record; the counter's spacing in large units.
int32_t SaveGridSize(DialogItemListH items, RulerRec* ruler, int16_t item, double* exact) {
  // Menu items count from 1 and stored units from 0. UnitsToMicroPoints again counts from 1, hence
  // the 1 added back below.
  ruler->units = uint8_t(ItemValue(items, kRGUnits) - 1);
  double value = 0;
  GetCounterValue(items, item, &value);
  *exact = UnitsToMicroPoints(int16_t(ruler->units + 1), value);
  // The fraction is cut off here: 0.35 inch is 6451.2 large units exactly but returns 6451. The
  // exact value goes out through the pointer.
  return int32_t(*exact);
}

}  // namespace

// The unit counts from 1 here, unlike in CounterFor: unit 1 with 0.25 gives 4608. A unit outside 1
// to 5 gives 0.
double UnitsToMicroPoints(int16_t unit, double value) {
  switch (unit) {
    case 1: return value * 18432;
    case 2: return value * 7257;
    case 3: return value * 256;
    case 4: return value * 3072;
    case 5: return value * 3273.5;
    default: return 0;
  }
}

void SetGridSize(DialogItemListH items, int16_t item, int16_t unit, double spacing) {
  // The reverse of UnitsToMicroPoints, with the unit counted from 0: a spacing of 4608 in inches
  // shows as 0.25.
  SetCounter(items, item, unit, spacing / CounterFor(unit).divisor);
}

void UnitChangeUpdate(DialogItemListH items, int16_t item, int16_t unitMenuItem) {
  int16_t unit = int16_t(unitMenuItem - 1);
  // The old spacing is replaced, not converted: choosing menu item 3, points, sets the counter to
  // 8 whatever it showed before.
  SetCounter(items, item, unit, CounterFor(unit).afterChange);
}

int16_t RulerUnitsPopupClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  int16_t before = int16_t(it->value), now = ItemValue(items, item);
  // Choosing the same unit again stops here, so a spacing the user has typed is not reset.
  if (now < 1 || now > 5 || now == before) return 1;
  // Stores the choice in the item, so that the next click is compared with this unit.
  SetItemValue(items, item, now);
  UnitChangeUpdate(items, kRGHSpacing, now);
  UnitChangeUpdate(items, kRGVSpacing, now);
  return 1;
}

bool InitRulersGridsDialog(DialogItemListH items, const RulerRec* ruler) {
  if (!items || !ruler) return false;
  if (DialogItem* it = ItemOf(items, kRGUnits)) it->clickProc = procs::RefOf(RulerUnitsPopupClick);
  // A stored unit above 4 is shown as inches, matching the fallback in RulerScaleOf.
  int16_t unit = ruler->units <= 4 ? ruler->units : 0;
  SetItemValue(items, kRGUnits, int16_t(unit + 1));
  const struct { int16_t item; uint8_t flag; } boxes[] = {
      {kRGRulers, kRulersShown}, {kRGVGrid, kGridVerticalLines}, {kRGHGrid, kGridHorizontalLines},
      {kRGHSnap, kSnapHorizontal}, {kRGVSnap, kSnapVertical}};
  for (const auto& b : boxes) SetItemValue(items, b.item, (ruler->guideFlags & b.flag) ? 1 : 0);
  // The counters are filled from the exact spacings, so fractions of a large unit are kept.
  GridSpacing g = ReadGridSpacing(*ruler);
  EnableAnItem(items, kRGVSpacing, true);
  SetGridSize(items, kRGVSpacing, unit, g.exactV);
  EnableAnItem(items, kRGHSpacing, true);
  SetGridSize(items, kRGHSpacing, unit, g.exactH);
  return true;
}

bool SaveRulersGridsDialog(DialogItemListH items, int16_t resultItem, RulerRec* ruler) {
  // True lets the dialog close. With a result other than OK the record is left untouched.
  if (resultItem != kRGOK) return true;
  // Checked before the record is written, so a refused entry changes nothing; false makes
  // DoRulersGridsDialog run the dialog again.
  if (!CheckAllCounters(items)) return false;
  // Built from zero, so a flag without a checkbox here does not survive an OK.
  uint8_t flags = 0;
  if (ItemValue(items, kRGRulers)) flags |= kRulersShown;
  if (ItemValue(items, kRGVGrid)) flags |= kGridVerticalLines;
  if (ItemValue(items, kRGHGrid)) flags |= kGridHorizontalLines;
  if (ItemValue(items, kRGHSnap)) flags |= kSnapHorizontal;
  if (ItemValue(items, kRGVSnap)) flags |= kSnapVertical;
  ruler->guideFlags = flags;
  double exactH = 0, exactV = 0;
  SaveGridSize(items, ruler, kRGHSpacing, &exactH);
  SaveGridSize(items, ruler, kRGVSpacing, &exactV);
  // Takes the vertical spacing first, the opposite of the order in which the two were read.
  WriteGridSpacing(ruler, exactV, exactH);
  return true;
}

int16_t DoRulersGridsDialog(int16_t dialogId, int16_t titleIndex, RulerRec* ruler) {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(dialogId, &dialog)) return 0;
  DialogItemListH items = DialogItemsOf(dialog);
  if (!InitRulersGridsDialog(items, ruler)) {
    CloseADialog(dialog);
    gfx::SetPort(saved);
    return 0;
  }
  std::string title = res::GetIndexedString(kRulersGridsTitles, titleIndex);
  if (!title.empty()) win::SetWindowTitle(dialog, title);
  ShowADialog(dialog);
  int16_t result;
  // The dialog stays open between rounds, so after a refused OK the user goes on with the values
  // already entered.
  do {
    RunDialog(dialog);
    result = (*items)->resultItem;
  } while (!SaveRulersGridsDialog(items, result, ruler));
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return result;
}

bool RulersGridsDialog(int16_t, RulerRec* ruler) {
  return DoRulersGridsDialog(kRulersGridsDialog, kRulersGridsTitle, ruler) == kRGOK;
}

int16_t RulerDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  // The dialog works on a copy, so cancelling leaves the window's own rulers as they were.
  RulerRec copy = s->rulers;
  if (!RulersGridsDialog(0, &copy)) return 0;
  // Looked up again because the dialog has run since the first lookup; without a state record the
  // choice is dropped.
  if (!(s = WindowStatePtr(window))) return 0;
  // Stored before SetRuler, whose redraw must find the new units and flags in place.
  s->rulers = copy;
  SetRuler(window, copy.guideFlags & kRulersShown, 1);
  UpdateStatusBox(window, 6);
  return 1;
}
