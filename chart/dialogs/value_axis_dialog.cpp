// The value axis dialog (see value_axis_dialog.h).
#include "chart/dialogs/value_axis_dialog.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "chart/axes/axis_breaks.h"
#include "chart/dialogs/axis_break_dialog.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/title_index.h"
#include "chart/dialogs/value_placement_3d_dialog.h"
#include "chart/dialogs/value_placement_dialog.h"
#include "chart/engine/axis_scaling.h"
#include "chart/engine/build_pipeline.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/display_scaling.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/2d/kind_predicates.h"
#include "foundation/dates.h"
#include "foundation/maths.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Set by InitAxisValuesDialog and cleared when DoDialog returns, so that GetAxisRange can read the
// counters while the dialog is up and give up when it is not.
DialogItemListH theDialogSpecCopy;
WindowRef stc_currentChartWindow = 0;
// Whether the chart on screen already shows settings made here. It goes to RestoreOldChartFormat
// on a cancel, and ValueAxisDialog reports a change for result 2 only when it is set.
int16_t stc_shownStatus = 0;
// The plot frame as it was at opening, put back on a cancel if it has moved since.
LargeRect stc_oldPlotFrame{};
// The arrow step of the two end counters on a linear scale. Only InitAxisValuesDialog sets it,
// from the span at opening, so it stays the same while the ends are edited.
double current_increment = 1;

// Stand for no limit: plus and minus kHuge leave the end counters open, and kTiny is a lower limit
// that still keeps zero and negative steps out of the major counter.
constexpr double kHuge = 1e300, kTiny = 2e-300;
constexpr uint16_t kDateFormat = 0x8000;
constexpr int16_t kStoreFailed = 8, kBadLogValue = 10, kReversed3D = 36, kRefusedScale = 38, kDropBreak = 8009;
// The order matters: kAutoBits and the counters in FindFirstManualItem are matched to these boxes
// by index. The click and key procedures also rely on each box being the item right after its
// counter (item + 1).
constexpr int16_t kAutoBoxes[] = {kVAMinAuto, kVAMaxAuto, kVAMajorAuto, kVAMinorAuto};
constexpr uint32_t kAutoBits[] = {kAFAutoMin, kAFAutoMax, kAFAutoMajor, kAFAutoMinor};

int16_t ValueScaleChange(DialogItemListH items, Axis* a, int16_t fromRadio, int16_t fromLog);

bool OneOf(ChartKind kind, std::initializer_list<ChartKind> kinds) {
  for (ChartKind k : kinds)
    if (k == kind) return true;
  return false;
}

bool OneOf(int16_t v, std::initializer_list<int16_t> values) {
  for (int16_t x : values)
    if (x == v) return true;
  return false;
}

bool Ternary() { return theChartType == kTernaryKind || theChartType == kTernary2Kind; }
// Reads the shared theGeneral, so the answer is for whichever record is loaded there; LogInit
// loads the overlay's for a while and reloads the chart's own before anything asks this.
bool Percent() { return (theGeneral.flags & kGFPercent) != 0; }

// Gives 0 when GetCounterValue writes nothing, as v starts at 0.
double CV(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

// Null for a missing item, one that is not a counter, or one without a valid handle, so each
// caller tests the result. The pointer leads into the handle's block: use it at once and don't
// keep it.
CounterRecord* CounterOfItem(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it || it->type != kItemCounter || !it->dataHandle) return nullptr;
  Handle h(it->dataHandle);
  return mem::IsHandle(h) ? reinterpret_cast<CounterRecord*>(*h) : nullptr;
}

void Counter(DialogItemListH items, int16_t item, uint16_t format, double value, double increment, double maximum,
             double minimum, ProcRef step) {
  CounterRecord p{};
  p.format = format;
  p.value = value;
  p.increment = increment;
  p.maximum = maximum;
  p.minimum = minimum;
  p.stepProc = step;
  InitCounter(items, item, &p);
}

void Show(DialogItemListH items, int16_t item, double value) { SetCounterValue(items, item, &value); }

// Takes the minimum first, while SetCounterRange takes the maximum first; calling that one
// directly with this order would turn the limits round.
void Range(DialogItemListH items, int16_t item, double minimum, double maximum) {
  SetCounterRange(items, item, &maximum, &minimum);
}

void Step(DialogItemListH items, int16_t item, double increment, ProcRef proc) {
  SetCounterInc(items, item, &increment, proc);
}

// Changes the format alone and leaves the value, limits and step as they are, unlike Counter,
// which sets the whole record anew.
void FormatCode(DialogItemListH items, int16_t item, uint16_t code) {
  if (CounterRecord* c = CounterOfItem(items, item)) c->format = code;
}

// Switches the handler slot of the two end counters: 1 on a time scale, 0 on the others. The steps
// and divisions are not touched.
void FreeText(DialogItemListH items, bool on) {
  for (int16_t i : {kVAMin, kVAMax})
    if (DialogItem* it = ItemOf(items, i)) it->handlerSlot = on ? 1 : 0;
}

void KeyFilter(DialogItemListH items, int16_t item, ProcRef proc) {
  if (DialogItem* it = ItemOf(items, item)) it->keyDownProc = proc;
}

void Click(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}

void Enable(DialogItemListH items, std::initializer_list<int16_t> list, bool on) {
  for (int16_t i : list) EnableAnItem(items, i, on);
}

void Disable(DialogItemListH items, std::initializer_list<int16_t> list) { Enable(items, list, false); }

void Off(DialogItemListH items, std::initializer_list<int16_t> list) {
  for (int16_t i : list) SetItemValue(items, i, 0);
}

void On(DialogItemListH items, int16_t item) { SetItemValue(items, item, 1); }


ProcRef StepProc(void (*proc)(DialogItemListH, int16_t, int16_t)) { return procs::RefOf(proc); }

// Non-zero means success here, the opposite of ReadAxis. Axis 1 is read with its partner and a
// third record that is dropped; any other axis takes the extra axis route. The partner is the axis
// that this one crosses, and CheckAxisIntersection changes it.
int16_t ReadAxisAndPartner(Axis* record, Axis* partner) {
  Axis third{};
  return gl_currentAxis == 1 ? GetOriginalValueAxisFormats(record, partner, &third)
                             : GetExtraValueAxisFormats(record, partner);
}

// A positive result is treated as failure by the callers, while zero and below let them go on. It
// reads the axis of gl_currentOrientation, so that global must be right first.
int16_t ReadAxis(Axis* record) { return GetFormat(kFIAxis, gl_currentOrientation, 0, record, kAxisRecordBytes); }

// Scales the record in place for the current orientation, with the gather list, if there is one,
// locked for the length of the call. The result is 0 when the scale was accepted; pass null to
// ignore it.
void ScaleLocked(Axis* record, int16_t* result) {
  if (theGatherList) mem::Lock(theGatherList);
  int16_t r = ScaleOneAxis(record, gl_currentOrientation, 1);
  if (theGatherList) mem::Unlock(theGatherList);
  if (result) *result = r;
}

// Passes each box the opposite of its own state, as ValueItemAutoClick does for a single one. Call
// it after the boxes have their final values, or the companions follow an old state.
void AutoCompanions(DialogItemListH items) {
  for (int16_t box : kAutoBoxes) EnableDisableCheckBox(items, box, !ItemIsOn(items, box));
}

bool AllAutoOn(DialogItemListH items) {
  for (int16_t box : kAutoBoxes)
    if (!ItemIsOn(items, box)) return false;
  return true;
}

// --- opening ---------------------------------------------------------------------------------------

int16_t LogInit(DialogItemListH items, uint32_t flags) {
  const bool additional = gl_currentAxis != 1;
  // An additional axis is judged by the overlay's general record, so that record takes the place
  // of theGeneral for the stacked tests. A negative result falls back to the chart's own record, a
  // positive one ends the set-up.
  if (additional) {
    General overlay{};
    int16_t r = GetFormat(kFIOverlayGeneral, 0, 0, &overlay, sizeof overlay);
    if (r > 0) return 0;
    if (r < 0) GetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral);
    else theGeneral = overlay;
  }
  const bool log = (flags & kAFLog) != 0;
  if (log) {
    On(items, kVALog);
    Off(items, {kVALinear, kVATime});
    Disable(items, {kVAMinorLabel, kVAMinorAuto, kVAMajorLabel, kVAMajorAuto});
  } else {
    Off(items, {kVALog});
  }
  if (theGeneral.flags & kGFStacked) Disable(items, {kVALog});
  // Worked out while the overlay's flags are still loaded; the next line reloads the chart's own
  // record, which ValueScaleChange needs for its percent test.
  bool cannotStay = log && ((theGeneral.flags & kGFStacked) || theChartType == kStackedCakeKind);
  if (additional && GetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) return 0;
  if (cannotStay) {
    Disable(items, {kVALog});
    Off(items, {kVALog});
    On(items, kVALinear);
    Enable(items, {kVAMinorLabel, kVAMinorAuto, kVAMajorLabel, kVAMajorAuto}, true);
    Axis record{};
    // The record still holds exponents, hence both arguments are 1: take the radio route, which
    // does not read counters that are not filled yet, and treat the crossings as logarithms.
    if (ReadAxis(&record) <= 0) ValueScaleChange(items, &record, 1, 1);
  }
  return log ? 1 : 0;
}

// Dates in the end counters and whole numbers in the two step counters; NoTimeUpdate undoes it.
// LeaveOrEnterScale calls either one before ValueScaleChange refills the counters.
void TimeUpdate(DialogItemListH items) {
  FormatCode(items, kVAMin, kDateFormat);
  FormatCode(items, kVAMax, kDateFormat);
  KeyFilter(items, kVAMajor, procs::RefOf(IntegerTextFilter));
  KeyFilter(items, kVAMinor, procs::RefOf(IntegerTextFilter));
  ChangeRadioText(items, 15, kVAMinorLabel);
}

void NoTimeUpdate(DialogItemListH items) {
  FormatCode(items, kVAMin, 0);
  FormatCode(items, kVAMax, 0);
  KeyFilter(items, kVAMajor, ProcRef());
  KeyFilter(items, kVAMinor, ProcRef());
  ChangeRadioText(items, 16, kVAMinorLabel);
}

// The unit popups are set from the record on any scale but enabled only for time. On a time axis
// the integer filter takes the place of the key procedures from InitValueProcs, so that one has to
// run first.
int16_t TimeInit(DialogItemListH items, const Axis& a) {
  const bool time = (a.options & kAFTime) != 0;
  SetItemValue(items, kVAMajorUnit, a.majorUnit);
  SetItemValue(items, kVAMinorUnit, a.minorUnit);
  if (time) {
    On(items, kVATime);
    FreeText(items, true);
    Off(items, {kVALog, kVALinear});
    Enable(items, {kVAMajorUnit, kVAMinorUnit}, true);
    KeyFilter(items, kVAMajor, procs::RefOf(IntegerTextFilter));
    KeyFilter(items, kVAMinor, procs::RefOf(IntegerTextFilter));
  } else {
    Off(items, {kVATime});
    Disable(items, {kVAMajorUnit, kVAMinorUnit});
  }
  return time ? 1 : 0;
}

// The counters for the scale in force, from a record's values.
void SetUpCounters(DialogItemListH items, const Axis& a, bool isTime, bool isLog, double minimum, double maximum) {
  // A logarithmic axis keeps exponents in its record and shows plain values: a stored 2 appears as
  // 100. StoredValue goes the other way on saving.
  auto shown = [&](double v) { return isLog ? std::pow(10, v) : v; };
  // Percent charts come here with the ends in axis direction, so a reversed one is turned round to
  // put the lower value in the minimum counter.
  const bool swap = (a.options & kAFReversed) && Percent();
  double lo = shown(swap ? maximum : minimum), hi = shown(swap ? minimum : maximum);
  // A hundredth of the shown span is both the step and the lowest value of the major counter: ends
  // of 0 and 500 give 5, which allows at most 100 major steps.
  double s = std::fabs(hi - lo) / 100;
  if (isTime) {
    Counter(items, kVAMin, a.valueFormat, lo, 1, kHuge, -kHuge, StepProc(AlphaOmegaIncrement));
    Counter(items, kVAMax, a.valueFormat, hi, 1, kHuge, -kHuge, StepProc(AlphaOmegaIncrement));
    Counter(items, kVAMajor, 0, a.majorStep.get(), 1, 100, 1, StepProc(MajorArrowIncrement));
    Counter(items, kVAMinor, 0, a.minorDivisions, 1, 100, 1, ProcRef());
    FreeText(items, true);
  } else {
    Counter(items, kVAMin, 0, lo, 1, kHuge, -kHuge, StepProc(LinearOrLogIncrement));
    Counter(items, kVAMax, 0, hi, 1, kHuge, -kHuge, StepProc(LinearOrLogIncrement));
    Counter(items, kVAMajor, 0, shown(a.majorStep.get()), s, kHuge, s, StepProc(MajorArrowIncrement));
    Counter(items, kVAMinor, 0, a.minorDivisions, 1, 200, 1, ProcRef());
    FreeText(items, false);
  }
}

int16_t InitAxisDlgValues(DialogItemListH items) {
  Axis a{}, partner{};
  if (!ReadAxisAndPartner(&a, &partner)) return 0;
  for (int i = 0; i < 4; i++) GenericCheckboxInit(items, kAutoBoxes[i], a.options, kAutoBits[i]);
  SetItemValue(items, kVAAutoScale, AllAutoOn(items) ? 1 : 0);
  const bool isLog = LogInit(items, a.options) != 0;
  // LogInit may have switched the axis to linear: read it again.
  if (isLog && !ItemIsOn(items, kVALog) && ReadAxis(&a) > 0) return 0;
  if (!(a.options & (kAFLog | kAFTime))) {
    On(items, kVALinear);
    Off(items, {kVALog, kVATime});
  } else {
    Off(items, {kVALinear});
  }
  const bool log = (a.options & kAFLog) != 0;
  const bool isTime = TimeInit(items, a) != 0;
  double minimum = a.minimum.get(), maximum = a.maximum.get();
  // Other charts show the unreversed pair, so a reversed axis still has its lower value under
  // minimum. Percent charts and the five kinds listed use the plain pair, which SetUpCounters
  // swaps for a reversed percent axis.
  if (!Percent() && !OneOf(theChartType, {kTernaryKind, kTernary2Kind, kSpiderKind, kPolarKind, kTimeLineKind})) {
    minimum = a.unreversedMin.get();
    maximum = a.unreversedMax.get();
  }
  // Time wins over the logarithmic flag, as a date must not be raised as an exponent.
  SetUpCounters(items, a, isTime, log && !isTime, minimum, maximum);
  if (isTime) TimeUpdate(items);
  SetItemValue(items, kVAStyle2, (a.options & kAFSecondStyle) ? 1 : 0);
  SetItemValue(items, kVAStyle1, (a.options & kAFSecondStyle) ? 0 : 1);
  GenericCheckboxInit(items, kVARange, a.options, kAFRangeScale);
  GenericCheckboxInit(items, kVAReverse, a.options, kAFReversed);
  return 1;
}

// Runs after InitAxisDlgValues, whose set-up may have enabled some of these items. The ends and
// scale radios are closed to the user, and the major step is held between 0 and 1.
void SetUpForTernary(DialogItemListH items) {
  Disable(items, {kVALog, kVATime, 25, kVAStyle1, kVAStyle2, kVARange, 5, kVAMinAuto, kVAMaxAuto, kVABreak,
                  kVAReverse, kVAAutoScale, kVAMajorUnit, kVAMinorUnit});
  Range(items, kVAMajor, 0, 1);
  Disable(items, {kVAMinLabel, kVAMin, kVAMaxLabel, kVAMax, kVALinear});
}

// Only takes items away, so it has to follow InitAxisDlgValues, where LogInit and TimeInit may
// enable some. The first two tests add to whatever the chain below them does; within the chain the
// first kind that matches decides.
void ItemRules(DialogItemListH items) {
  const int16_t o = gl_currentOrientation;
  const ChartKind kind = theChartType;
  if (gl_is3D || o == 5 || o == 6) Disable(items, {kVABreak, kVAReverse});
  if (o == 5 && KindHasAny(kind, kContourFamily | kIntensityFamily)) Disable(items, {kVAPlacement, kVABreak});
  if (kind == kSpiderKind) {
    Disable(items, {kVAPlacement, kVABreak});
  } else if (kind == kBubbleKind && (o == 5 || o == 6)) {
    Disable(items, {kVAPlacement, kVABreak});
  } else if (kind == kPolarKind || kind == kXYVectorKind) {
    SetItemFlagEX(items, kVABreak, kItemHidden, 2);
  } else if (ItIsASegmentationChart(kind) && (o == 5 || o == 6)) {
    ChangeRadioText(items, 4, kVAMinLabel);
    ChangeRadioText(items, 5, kVAMaxLabel);
    Disable(items, {kVALog, kVATime, kVAMajorUnit, kVAMinorUnit, 25, kVAStyle1, kVAStyle2, kVARange, kVAPlacement,
                    kVABreak, kVAReverse});
  } else if (ItIsAQCChart(kind) || kind == kTimeLineKind) {
    Disable(items, {kVABreak});
  }
}

// --- saving -----------------------------------------------------------------------------------------------

void AdjustCounterRange(DialogItemListH items, int16_t item) {
  if (ItemIsOn(items, kVATime)) {
    Range(items, item, 1, kHuge);
    for (int16_t end : {kVAMin, kVAMax}) {
      CounterRecord* c = CounterOfItem(items, end);
      Step(items, end, c ? c->increment : 1, StepProc(AlphaOmegaIncrement));
    }
    return;
  }
  const bool log = ItemIsOn(items, kVALog);
  if (item == kVAMinor) {
    // Equal limits and a step of zero pin the counter, so a logarithmic axis takes 9 minor
    // divisions and a major step of 10. StoredValue turns that 10 into 1, one power of ten for
    // each major step.
    if (log) Range(items, item, 9, 9), Step(items, item, 0, ProcRef());
    else Range(items, item, 1, 200), Step(items, item, 1, ProcRef());
  } else if (item == kVAMajor) {
    if (log) {
      Range(items, item, 10, 10);
      Step(items, item, 0, ProcRef());
    } else {
      // The step must cover a hundredth of the scale, unless the engine
      // chooses the step itself: then no typed end makes it invalid.
      double s = ItemIsOn(items, kVAMajorAuto) ? kTiny : std::fabs(CV(items, kVAMax) - CV(items, kVAMin)) / 100;
      Range(items, item, s, kHuge);
      CounterRecord* c = CounterOfItem(items, item);
      Step(items, item, c ? c->increment : s, StepProc(MajorArrowIncrement));
    }
  }
}

// The dialog's boxes, scale radios and time units into a record.
void StoreScaleChoices(DialogItemListH items, Axis* a) {
  for (int i = 0; i < 4; i++) GenericCheckboxSave(items, kAutoBoxes[i], &a->options, kAutoBits[i]);
  GenericCheckboxSave(items, kVALog, &a->options, kAFLog);
  GenericCheckboxSave(items, kVATime, &a->options, kAFTime);
  // The time units belong to a time scale; another keeps what it has.
  if (a->options & kAFTime) {
    a->majorUnit = int16_t(ItemValueOf(items, kVAMajorUnit));
    a->minorUnit = int16_t(ItemValueOf(items, kVAMinorUnit));
  }
}

// A counter's value in the record's units: false (message 10, the counter
// selected) for a logarithm of a value that has none.
bool StoredValue(DialogItemListH items, int16_t item, bool log, double* out) {
  double v = CV(items, item);
  if (!log) {
    *out = v;
    return true;
  }
  if (v <= 0) {
    SelectTextItem(items, item, true);
    ShowError(kBadLogValue, 0);
    return false;
  }
  *out = std::log10(v);
  return true;
}

// Keeps the point where the two axes meet within both of them and records in the flags how it was
// found: at the minimum, the maximum or a value. The partner is stored here; the axis itself is
// left for the caller to store. Spider charts are left alone.
void CheckAxisIntersection(Axis* a, Axis* partner, bool additional) {
  if (theChartType == kSpiderKind) return;
  // An additional axis owns the partner's second crossing, the main one its first, so neither
  // overwrites the other's.
  DoubleSlot& crossing = additional ? partner->crossing2 : partner->crossing;
  const double min = a->minimum.get(), max = a->maximum.get();
  const bool reversed = min > max || (a->options & kAFReversed);
  bool A = false, B = false;
  // With neither flag set the axis sits at the partner's minimum, and both remembered flags are
  // dropped.
  if (!(a->options & (kAFAtMaximum | kAFAtValue))) {
    crossing.set(partner->minimum.get());
    a->options &= ~uint32_t(kAFAtMaximumToo | kAFAtValueToo);
    A = true;
  }
  // A field already at the end is left as it is: only a move counts, so
  // that saving an unchanged scale again changes nothing.
  for (DoubleSlot* f : {&a->crossing, &a->crossing2}) {
    double v = f->get();
    // Pulls a crossing that lies before the start of the axis up to it: with a minimum of 10 and a
    // maximum of 50, a crossing of 0 becomes 10 and one of 20 stays.
    if ((reversed ? v >= min : v <= min) && v != min) {
      f->set(min);
      a->options &= ~uint32_t(kAFAtMaximumToo | kAFAtValueToo);
      A = true;
    }
  }
  if (a->options & kAFAtMaximum) {
    crossing.set(partner->maximum.get());
    a->options |= kAFAtMaximumToo;
    a->options &= ~uint32_t(kAFAtValueToo);
    B = true;
  }
  const double pmin = partner->minimum.get(), pmax = partner->maximum.get();
  for (DoubleSlot* f : {&partner->crossing, &partner->crossing2}) {
    double v = f->get();
    // The same at the partner's far end: with a partner running from 0 to 50, a crossing of 80
    // becomes 50 and the axis counts as being at the maximum. The comparison turns round for a
    // partner that runs downwards.
    if ((pmin > pmax ? v <= pmax : v >= pmax) && v != pmax) {
      f->set(pmax);
      a->options |= kAFAtMaximumToo;
      a->options &= ~uint32_t(kAFAtValueToo);
      B = true;
    }
  }
  // If nothing had to move, the crossing is a value of its own. An explicit choice of a value also
  // counts, even when a field was moved.
  if ((!A && !B) || (a->options & kAFAtValue)) a->options |= kAFAtValueToo;
  // The partner is on the other direction: orientations 1 and 2 pair with 3, the rest with 1.
  int16_t n = gl_currentOrientation == 1 || gl_currentOrientation == 2 ? 3 : 1;
  if (SetFormat(kFIAxis, n, 0, partner, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
}

// Picks the counter to select after a refused scale: the first one that the user, not the engine,
// decides. With all four automatic it falls back to the minimum.
int16_t FindFirstManualItem(DialogItemListH items) {
  static const int16_t kCounters[] = {kVAMin, kVAMax, kVAMajor, kVAMinor};
  for (int i = 0; i < 4; i++)
    if (!ItemIsOn(items, kAutoBoxes[i])) return kCounters[i];
  return kVAMin;
}

// Leaves the record rescaled by the engine when it succeeds, so the automatic values are filled in
// from here on. A failure selects a counter and shows a message before returning false.
bool CheckAxisValues(DialogItemListH items, Axis* a) {
  if (gl_is3D && a->minimum.get() > a->maximum.get()) {
    SelectTextItem(items, kVAMin, true);
    ShowError(kReversed3D, 0);
    return false;
  }
  int16_t r = 0;
  ScaleLocked(a, &r);
  if (r != 0) {
    SelectTextItem(items, FindFirstManualItem(items), true);
    ShowError(kRefusedScale, 0);
    return false;
  }
  return true;
}

// Reads the whole dialog into the record, checks it and rescales it. Returns 0 if anything is
// refused, normally with a message already shown. The axis record itself is not stored here; that
// is for SaveAxisValuesDialog or ValueScaleChange.
int16_t UpdateAxisFormat(DialogItemListH items, Axis* a, int16_t check) {
  Axis partner{};
  if (!ReadAxisAndPartner(a, &partner)) return 0;
  const bool additional = gl_currentAxis != 1;
  // The order counts: the text being edited goes into its counter first, then the limits are
  // fitted to the scale in force, and only then does CheckAllCounters compare the values with
  // them.
  SaveCurrentTextItem(items);
  AdjustCounterRange(items, kVAMajor);
  AdjustCounterRange(items, kVAMinor);
  StoreScaleChoices(items, a);
  if (check && !CheckAllCounters(items)) return 0;
  const bool log = (a->options & kAFLog) != 0;
  double min, max, major;
  // All three are converted before the record gets any of them, so a value without a logarithm
  // leaves its ends and step untouched.
  if (!StoredValue(items, kVAMin, log, &min) || !StoredValue(items, kVAMax, log, &max) ||
      !StoredValue(items, kVAMajor, log, &major))
    return 0;
  a->unreversedMin.set(min);
  a->minimum.set(min);
  a->majorStep.set(major);
  a->unreversedMax.set(max);
  a->maximum.set(max);
  // Cuts off a fraction rather than rounding it: 4.9 becomes 4.
  a->minorDivisions = int16_t(std::trunc(CV(items, kVAMinor)));
  ReverseGenericCheckboxSave(items, kVAStyle1, &a->options, kAFSecondStyle);
  GenericCheckboxSave(items, kVARange, &a->options, kAFRangeScale);
  if (!gl_is3D) CheckAxisIntersection(a, &partner, additional);
  // Saved after CheckAxisIntersection, which therefore sees the direction the record had before
  // this dialog's choice.
  GenericCheckboxSave(items, kVAReverse, &a->options, kAFReversed);
  // True for a reversed axis with at least one end set by hand. The flag then added is meant for
  // the scaling alone and is cleared on both ways out, so it never gets into a stored record.
  const bool t = (a->options & kAFReversed) && (a->options & (kAFAutoMin | kAFAutoMax)) != (kAFAutoMin | kAFAutoMax);
  if (t) a->options |= kAFReversedManualEnd;
  if (!CheckAxisValues(items, a)) {
    if (t) a->options &= ~uint32_t(kAFReversedManualEnd);
    return 0;
  }
  if (t) a->options &= ~uint32_t(kAFReversedManualEnd);
  if (!gl_is3D && !(a->options & kAFSecondStyle) &&
      (partner.options & (kAFAtValue | kAFAtValueToo)) != (kAFAtValue | kAFAtValueToo)) {
    // On a linear axis the crossing goes to zero if the scale contains it, otherwise to the lower
    // end: -20 to 80 gives 0, and 10 to 80 gives 10. On a logarithmic axis the floor is an
    // exponent, so low that the lower end is used in practice.
    const double floor = log ? -500 : 0;
    const double mn = a->minimum.get(), mx = a->maximum.get();
    // An axis that runs upwards keeps the result in the first crossing, one that runs downwards in
    // the second, measured from its maximum, which is then the lower end.
    if (mx > mn) a->crossing.set(floor > mn ? floor : mn);
    else a->crossing2.set(floor > mx ? floor : mx);
  }
  // Comes last because the break is judged against the ends of the finished scale.
  ClearInvalidAxisBreak(a);
  return 1;
}

// A change of scale applied to the axis and the counters refilled (also
// used by the logarithmic set-up at opening).
int16_t ValueScaleChange(DialogItemListH items, Axis* a, int16_t fromRadio, int16_t fromLog) {
  const bool percent = Percent();
  if (fromRadio) {
    // A new kind of scale starts with automatic values, as the old ends may not suit it. On a
    // percent chart the ends are not the user's to choose, so only the steps go automatic.
    if (!percent) {
      On(items, kVAMinAuto);
      On(items, kVAMaxAuto);
      On(items, kVAAutoScale);
    }
    On(items, kVAMajorAuto);
    On(items, kVAMinorAuto);
    AutoCompanions(items);
    StoreScaleChoices(items, a);
    ScaleLocked(a, nullptr);
  } else if (!UpdateAxisFormat(items, a, 1)) {
    return 0;
  }
  double lo, hi, major;
  if (a->options & kAFLog) {
    // A percent scale of 0 to 1 has no logarithm at its lower end, so it becomes the exponents -1
    // to 0, shown as 0.1 to 1.
    if (percent && a->unreversedMin.get() == 0 && a->unreversedMax.get() == 1) {
      a->minimum.set(-1);
      a->maximum.set(0);
    }
    lo = std::pow(10, a->minimum.get());
    hi = std::pow(10, a->maximum.get());
    major = std::pow(10, a->majorStep.get());
    // With fromLog at 0 the crossings are taken as plain values: 100 becomes 2, and 0 or less,
    // which has no logarithm, goes to the smaller end.
    if (!fromLog) {
      double smaller = std::min(a->minimum.get(), a->maximum.get());
      for (DoubleSlot* f : {&a->crossing, &a->crossing2}) f->set(f->get() > 0 ? std::log10(f->get()) : smaller);
    }
  } else {
    if (percent) {
      if (IsClose(a->unreversedMin.get(), 0) && IsClose(a->unreversedMax.get(), 1)) {
        a->minimum.set(0);
        a->maximum.set(1);
      } else if (IsClose(a->unreversedMin.get(), -1) && IsClose(a->unreversedMax.get(), 0)) {
        // These are the exponents of a percent scale that was logarithmic; both pairs go back to 0
        // to 1, so that the unreversed one does not keep the old units.
        a->unreversedMin.set(0);
        a->minimum.set(0);
        a->unreversedMax.set(1);
        a->maximum.set(1);
      }
    }
    lo = a->minimum.get();
    hi = a->maximum.get();
    major = a->majorStep.get();
    // Only an axis that crosses at a value has crossings worth converting; an exponent of 2
    // becomes 100 again.
    if (fromLog && !percent && (a->options & (kAFAtValue | kAFAtValueToo)))
      for (DoubleSlot* f : {&a->crossing, &a->crossing2}) f->set(std::pow(10, f->get()));
  }
  // Goes into the chart's format at once, before the user accepts the dialog. Cancelling therefore
  // depends on the snapshot that SaveAxisValuesDialog restores.
  SetFormat(kFIAxis, gl_currentOrientation, 0, a, kAxisRecordBytes);
  const bool time = (a->options & kAFTime) != 0;
  ProcRef endStep = StepProc(time ? AlphaOmegaIncrement : LinearOrLogIncrement);
  for (int16_t end : {kVAMin, kVAMax}) Step(items, end, 1, endStep);
  if (time) {
    SetItemValue(items, kVAMajorUnit, a->majorUnit);
    SetItemValue(items, kVAMinorUnit, a->minorUnit);
    FormatCode(items, kVAMin, a->valueFormat);
    FormatCode(items, kVAMax, a->valueFormat);
  } else {
    // Clears the popups only. The record keeps its units, since StoreScaleChoices copies them for
    // a time scale alone.
    SetItemValue(items, kVAMajorUnit, 0);
    SetItemValue(items, kVAMinorUnit, 0);
  }
  // The ends are refilled before the steps because AdjustCounterRange works out the lowest major
  // step from the ends on display; the other way round it would use the old scale's span.
  CounterClick(items, kVAMin, nullptr);
  Show(items, kVAMin, lo);
  CounterClick(items, kVAMax, nullptr);
  Show(items, kVAMax, hi);
  Range(items, kVAMin, -kHuge, kHuge);
  Range(items, kVAMax, -kHuge, kHuge);
  CounterClick(items, kVAMajor, nullptr);
  AdjustCounterRange(items, kVAMajor);
  Show(items, kVAMajor, major);
  CounterClick(items, kVAMinor, nullptr);
  AdjustCounterRange(items, kVAMinor);
  Show(items, kVAMinor, a->minorDivisions);
  ctl::ClearKeyboardFocus((*items)->window);
  return 1;
}

// --- item procedures ----------------------------------------------------------------------------------------

void UpdateAutoAxisValues(DialogItemListH items) {
  Axis a{}, partner{};
  if (!ReadAxisAndPartner(&a, &partner)) return;
  TimeInit(items, a);
  LogInit(items, a.options);
  const bool log = (a.options & kAFLog) != 0, time = (a.options & kAFTime) != 0;
  auto shown = [&](double v) { return log ? std::pow(10, v) : v; };
  const bool reversed = (a.options & kAFReversed) != 0;
  double ends[2] = {shown(reversed ? a.maximum.get() : a.minimum.get()),
                    shown(reversed ? a.minimum.get() : a.maximum.get())};
  int16_t which[2] = {kVAMin, kVAMax};
  for (int i = 0; i < 2; i++) {
    CounterClick(items, which[i], nullptr);
    Show(items, which[i], ends[i]);
    Range(items, which[i], -kHuge, kHuge);
    Step(items, which[i], 1, StepProc(time ? AlphaOmegaIncrement : LinearOrLogIncrement));
  }
  CounterClick(items, kVAMajor, nullptr);
  CounterRecord* c = CounterOfItem(items, kVAMajor);
  // Taken before Range replaces it, as it becomes the increment of the counter below; 1 serves if
  // there is no counter.
  double oldMinimum = c ? c->minimum : 1;
  Show(items, kVAMajor, shown(a.majorStep.get()));
  if (time) Range(items, kVAMajor, 1, 100);
  else Range(items, kVAMajor, kTiny, kHuge);
  Step(items, kVAMajor, oldMinimum, StepProc(MajorArrowIncrement));
  CounterClick(items, kVAMinor, nullptr);
  Show(items, kVAMinor, a.minorDivisions);
  if (time) Range(items, kVAMinor, 1, 100);
  else Range(items, kVAMinor, 1, 200);
  Step(items, kVAMinor, 1, ProcRef());
}

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  Show_Watch();
  // The same save as for accepting the dialog, but with an empty snapshot, as this path restores
  // nothing. If the values are refused, the chart is not redrawn and the counters keep what was
  // typed.
  if (SaveAxisValuesDialog(items, kVAShow, Handle())) {
    if (ShowTheChart(stc_currentChartWindow)) {
      stc_shownStatus = 1;
      (*items)->changed = 0;
      RememberShownFormat();
    }
    // Drawing the chart may leave another port current, so the dialog's window gets it back before
    // its items are updated.
    if (gl_theWindow) gfx::SetPort(win::GetWindowPort(gl_theWindow));
    UpdateAutoAxisValues(items);
  }
  Stop_Watch(0);
  return 1;
}

int16_t AlphaOmegaTextClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  CounterClick(items, item, click);
  if (ItemIsOn(items, kVAAutoScale)) SetItemValue(items, kVAAutoScale, 0);
  // A click in an end counter makes that end manual: its automatic box, the next item, goes off,
  // and so does the box that stands for all four.
  int16_t box = int16_t(item + 1);
  if (ItemIsOn(items, box)) {
    SetItemValue(items, box, 0);
    EnableDisableCheckBox(items, box, true);
  }
  return 1;
}

// Switching the box off changes nothing else. Switching it on turns on all four automatic boxes
// and rescales, which shows the computed values in the counters.
int16_t AutoScaleCheckClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (!ItemIsOn(items, item)) return 1;
  for (int16_t box : kAutoBoxes) On(items, box);
  AutoCompanions(items);
  Axis a{};
  ValueScaleChange(items, &a, 0, 0);
  return 1;
}

int16_t TimeUnitsPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericPopupClick(items, item, click)) return 1;
  // Choosing a unit makes the matching step manual. The box is cleared before the rescale, because
  // StoreScaleChoices reads it and an automatic step would be left to the engine.
  const int16_t box = item == kVAMajorUnit ? kVAMajorAuto : kVAMinorAuto;
  const bool minorWasAuto = ItemIsOn(items, kVAMinorAuto);
  SetItemValue(items, box, 0);
  Axis a{};
  if (ValueScaleChange(items, &a, 0, 0)) {
    EnableDisableCheckBox(items, box, true);
    if (ItemIsOn(items, kVAAutoScale)) SetItemValue(items, kVAAutoScale, 0);
  } else {
    if (minorWasAuto) On(items, box);
    SetItemValue(items, kVAMinorUnit, int16_t(ItemValueOf(items, kVAMajorUnit)));
  }
  return 1;
}

int16_t ScalingStyleRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  Off(items, {kVAStyle1, kVAStyle2});
  On(items, item);
  return 1;
}

// An axis with a break is dealt with only when the box goes on: the user is asked, and on a yes
// the break is removed from the stored record at once.
int16_t RangeScaleCheckClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  if (!ItemIsOn(items, item)) return 1;
  Axis a{};
  if (ReadAxis(&a) > 0 || a.broken <= 0) return 1;
  if (YesNoAlert(kDropBreak, "")) {
    a.broken = 0;
    SetFormat(kFIAxis, gl_currentOrientation, 0, &a, kAxisRecordBytes);
  }
  return 1;
}

int16_t PlacementButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The three globals tell every procedure here which axis it works on. They are kept over the
  // inner dialog and put back, so this one carries on with its own axis whatever the other did
  // with them.
  const int16_t orientation = gl_currentOrientation, axis = gl_currentAxis, level = gl_currentLevel;
  if (gl_is3D) Value3DPlacementDialog(uint16_t(orientation), uint16_t(axis), 1, stc_currentChartWindow);
  else ValuePlacementDialog(uint16_t(orientation), uint16_t(axis), 1, stc_currentChartWindow);
  gl_currentOrientation = orientation;
  gl_currentAxis = axis;
  gl_currentLevel = level;
  if (gl_theWindow) gfx::SetPort(win::GetWindowPort(gl_theWindow));
  (void)items;
  return 1;
}

int16_t AxisBreakButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const int16_t orientation = gl_currentOrientation, axis = gl_currentAxis, level = gl_currentLevel;
  AxisBreakDialog(uint16_t(orientation), uint16_t(axis), 1, stc_currentChartWindow);
  gl_currentOrientation = orientation;
  gl_currentAxis = axis;
  gl_currentLevel = level;
  // A break in use offers the range scale.
  Axis a{};
  // The inner dialog may have changed the stored axis, so the record is read afresh and the range
  // box follows its flag; otherwise the next save would clear that flag again.
  if (ReadAxis(&a) == 0 && (a.options & kAFRangeScale)) On(items, kVARange);
  if (gl_theWindow) gfx::SetPort(win::GetWindowPort(gl_theWindow));
  return 1;
}

// Moves from the radio that is on to the one clicked. The record is read here since
// ValueScaleChange, on its radio route, does not read it, and the pair of old and new scale
// decides which items open or close.
int16_t LeaveOrEnterScale(DialogItemListH items, int16_t now) {
  Axis a{};
  if (ReadAxis(&a) > 0) return 1;
  if (Percent()) Disable(items, {kVAMinAuto, kVAMaxAuto});
  int16_t before = 0;
  for (int16_t r : {kVALinear, kVALog, kVATime})
    if (r != now && ItemIsOn(items, r)) before = r;
  if (!before) {  // already on: only the free-text switch follows
    FreeText(items, now == kVATime);
    On(items, now);
    return 1;
  }
  SetItemValue(items, before, 0);
  On(items, now);
  if (now == kVALinear && before == kVATime) {
    Disable(items, {kVAMajorUnit, kVAMinorUnit});
    NoTimeUpdate(items);
    ValueScaleChange(items, &a, 1, 0);
    FreeText(items, false);
  } else if (now == kVALinear && before == kVALog) {
    Enable(items, {kVAMinorLabel, kVAMinorAuto, kVAMajorLabel, kVAMajorAuto}, true);
    // The last argument is 1 on the two ways out of a logarithmic scale, this one and the one to
    // time, so that the crossings are raised from exponents to plain values.
    ValueScaleChange(items, &a, 1, 1);
  } else if (now == kVALog && before == kVATime) {
    NoTimeUpdate(items);
    ValueScaleChange(items, &a, 1, 0);
    Disable(items, {kVAMajorUnit, kVAMinorUnit, kVAMajorLabel, kVAMajorAuto, kVAMinorLabel, kVAMinorAuto});
    FreeText(items, false);
  } else if (now == kVALog && before == kVALinear) {
    ValueScaleChange(items, &a, 1, 0);
    // The steps of a logarithmic axis are fixed, so their boxes are closed. That follows
    // ValueScaleChange, which sets the same boxes and runs AutoCompanions over them.
    Disable(items, {kVAMajorLabel, kVAMajorAuto, kVAMinorLabel, kVAMinorAuto});
  } else if (now == kVATime && before == kVALog) {
    Enable(items, {kVAMinorLabel, kVAMinorAuto, kVAMajorLabel, kVAMajorAuto, kVAMajorUnit, kVAMinorUnit}, true);
    TimeUpdate(items);
    ValueScaleChange(items, &a, 1, 1);
    FreeText(items, true);
  } else if (now == kVATime && before == kVALinear) {
    Enable(items, {kVAMajorUnit, kVAMinorUnit}, true);
    TimeUpdate(items);
    ValueScaleChange(items, &a, 1, 0);
    FreeText(items, true);
  }
  return 1;
}

// Has to come before the values are set up: on a time axis TimeInit replaces the key procedures of
// the two step counters, and running this later would undo that.
void InitValueProcs(DialogItemListH items) {
  Click(items, kVAShow, ShowButtonClick);
  for (int16_t i : {kVAMin, kVAMax}) {
    Click(items, i, AlphaOmegaTextClick);
    KeyFilter(items, i, procs::RefOf(AutoOffKeyProc));
  }
  for (int16_t box : kAutoBoxes) Click(items, box, ValueItemAutoClick);
  for (int16_t i : {kVAMajor, kVAMinor}) {
    Click(items, i, MajorMinorCounterClick);
    KeyFilter(items, i, procs::RefOf(AutoOffKeyProc));
  }
  Click(items, kVALinear, LinearRadioClick);
  Click(items, kVALog, LogRadioClick);
  Click(items, kVATime, TimeScaleRadioClick);
  Click(items, kVAAutoScale, AutoScaleCheckClick);
  Click(items, kVAMajorUnit, TimeUnitsPopupClick);
  Click(items, kVAMinorUnit, TimeUnitsPopupClick);
  Click(items, kVAStyle1, ScalingStyleRadioButtonClick);
  Click(items, kVAStyle2, ScalingStyleRadioButtonClick);
  Click(items, kVARange, RangeScaleCheckClick);
  Click(items, kVAPlacement, PlacementButtonClick);
  Click(items, kVABreak, AxisBreakButtonClick);
}

}  // namespace

// --- the entry and the driver's procedures --------------------------------------------------------------------

int16_t ValueAxisDialog(int16_t orientation, uint16_t axis, WindowRef chartWindow, uint16_t level) {
  gl_currentAxis = int16_t(axis);
  gl_currentOrientation = orientation;
  gl_currentLevel = int16_t(level);
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  int16_t title = FindTitleIndex(orientation, chartWindow, kTitleAxis);
  int16_t r = DoDialog(InitAxisValuesDialog, SaveAxisValuesDialog, DisposeAxisValuesDialog, kValueAxisDialogId,
                       level == 0 ? 1 : 0, chartWindow, title);
  theDialogSpecCopy = DialogItemListH();
  // Result 1 counts as a change; result 2 does so only if settings from the dialog are still shown
  // in the chart.
  if (r == 1 || (r == 2 && stc_shownStatus)) gl_thingsHaveChanged = 1;
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t InitAxisValuesDialog(DialogItemListH items) {
  theDialogSpecCopy = items;
  stc_shownStatus = 0;  // each opening starts unshown
  InitValueProcs(items);
  // Orientations 1 and 3 change places for this family, and ternary charts use 1 throughout. This
  // must be settled before the first record is read, as ReadAxis goes by the global.
  if (KindHas(theChartType, kXYZSpaceFamily))
    gl_currentOrientation = gl_currentOrientation == 1 ? 3 : gl_currentOrientation == 3 ? 1 : gl_currentOrientation;
  if (Ternary()) gl_currentOrientation = 1;
  const int16_t o = gl_currentOrientation;
  if (o == 3 || o == 4) {
    ChangeRadioText(items, gl_is3D ? 9 : 4, kVAMinLabel);
    ChangeRadioText(items, gl_is3D ? 10 : 5, kVAMaxLabel);
  } else if (o == 1 && gl_is3D) {
    ChangeRadioText(items, 9, kVAMinLabel);
    ChangeRadioText(items, 10, kVAMaxLabel);
  }
  // Both popups share this one menu; without it the dialog does not open.
  MenuRef units = InstallChartDialogMenu(kTimeUnitsMenu);
  if (!units) return 0;
  for (int16_t i : {kVAMajorUnit, kVAMinorUnit}) {
    AttachPopupMenu(items, i, units);
    // Choosing a unit must leave the dialog open, so the flag that would end it is taken off both
    // popups.
    if (DialogItem* it = ItemOf(items, i)) it->flags &= uint8_t(~kItemEndsDialog);
  }
  if (!InitAxisDlgValues(items)) return 0;
  if (Ternary()) SetUpForTernary(items);
  ItemRules(items);
  // Follows the general set-up, which ticks the boxes from the record. On a percent chart the
  // automatic ends and the time scale are then switched off or closed.
  if (Percent()) {
    Disable(items, {kVAMinAuto, kVAMaxAuto, kVATime, kVAAutoScale});
    Off(items, {kVAMinAuto, kVAMaxAuto, kVAAutoScale});
  }
  stc_oldPlotFrame = theChart.plotFrame;
  // Comes after the percent rule above, so that the companions follow the boxes as they finally
  // stand.
  AutoCompanions(items);
  // Uses the values as displayed: ends of 0 and 50 give an arrow step of 10.
  current_increment = EndsIncrement(std::fabs(CV(items, kVAMax) - CV(items, kVAMin)));
  return 1;
}

// Item 1 and the Show, placement and break buttons save; any other item cancels. Returning 0 means
// that a value was refused and nothing was stored through SetAxisRecord.
int16_t SaveAxisValuesDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  if (!OneOf(hitItem, {1, kVAShow, kVAPlacement, kVABreak})) {
    gl_transferItem = 1;
    RestoreOldChartFormat(snapshot, stc_shownStatus);
    const LargeRect& f = theChart.plotFrame;
    const LargeRect& o = stc_oldPlotFrame;
    // The frame is compared first and set only if it has moved, so a plain cancel leaves the plot
    // frame alone.
    if (f.top != o.top || f.left != o.left || f.bottom != o.bottom || f.right != o.right) SetPlotFrame(o);
    return 1;
  }
  gl_transferItem = 1;
  Axis a{};
  if (!UpdateAxisFormat(items, &a, 1)) return 0;
  SetAxisRecord(&a);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeAxisValuesDialog(DialogItemListH) {}

// Gives the ends now in the open dialog, without scaling or storing them. The record must already
// carry its options, as its own logarithmic flag, not the radio, decides the units. Returns 0 with
// no dialog up or an end that fails its check.
int16_t GetAxisRange(Axis* record) {
  DialogItemListH items = theDialogSpecCopy;
  if (!items || !mem::IsHandle(items)) return 0;
  if (!CheckCounter(items, kVAMin) || !CheckCounter(items, kVAMax)) return 0;
  const bool log = (record->options & kAFLog) != 0;
  double min, max;
  if (!StoredValue(items, kVAMin, log, &min) || !StoredValue(items, kVAMax, log, &max)) return 0;
  record->unreversedMin.set(min);
  record->minimum.set(min);
  record->unreversedMax.set(max);
  record->maximum.set(max);
  return 1;
}

// --- the item procedures tests reach ------------------------------------------------------------------------------

int16_t AutoOffKeyProc(DialogItemListH items, int16_t item, char) {
  const int16_t box = int16_t(item + 1);
  if (!Ternary() && ItemIsOn(items, box)) {
    SetItemValue(items, box, 0);
    EnableDisableCheckBox(items, box, true);
  }
  if (ItemIsOn(items, kVAAutoScale)) SetItemValue(items, kVAAutoScale, 0);
  (*items)->changed = 1;
  return 1;
}

int16_t ValueItemAutoClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool on = ItemIsOn(items, item);
  EnableDisableCheckBox(items, item, !on);
  const bool all = AllAutoOn(items);
  if (all != ItemIsOn(items, kVAAutoScale)) SetItemValue(items, kVAAutoScale, all ? 1 : 0);
  // Turning a box on rescales at once to show the computed value. Turning it off keeps the number
  // on display as the manual one, so nothing has to be worked out.
  if (on) {
    Axis a{};
    ValueScaleChange(items, &a, 0, 0);
  }
  return 1;
}

int16_t LinearRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return LeaveOrEnterScale(items, kVALinear);
}

int16_t LogRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return LeaveOrEnterScale(items, kVALog);
}

int16_t TimeScaleRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return LeaveOrEnterScale(items, kVATime);
}

int16_t MajorMinorCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // Limits and step are fitted first, so that the click is handled with those of the present scale
  // and ends. If CounterClick returns zero, the step stays automatic.
  AdjustCounterRange(items, item);
  if (!CounterClick(items, item, click)) return 1;
  if (ItemIsOn(items, kVAAutoScale)) SetItemValue(items, kVAAutoScale, 0);
  const int16_t box = int16_t(item + 1);
  if (ItemIsOn(items, box)) {
    SetItemValue(items, box, 0);
    EnableDisableCheckBox(items, box, true);
  }
  return 1;
}

// --- step procedures ----------------------------------------------------------------------------------------------

double EndsIncrement(double r) {
  // Without this case a span of 0 would stay 0 in the multiplying loop below and never leave it.
  if (r == 0) return 1;
  if (r > 1 && r <= 10) return 1;
  int n = 0;
  if (r > 10) {
    while (r > 10) r /= 10, n++;
    return std::pow(10, n);
  }
  while (r <= 1) r *= 10, n++;
  return std::pow(10, -n);
}

// Finds the next major step along 1, 2, 5, 10 and so on. For 3 the walk passes 10 and 5 and stops
// at 2, giving 5 upwards and 2 downwards. The 200 rounds are a limit in case no pair encloses x.
double MajorStepNeighbour(double x, int16_t direction) {
  if (!(x > 0)) return x;  // the walk has no neighbours for 0 and below
  int16_t e = 0;
  CloseCeiling(std::log10(x), 1, &e);
  double upper = std::pow(10, e + 1), last = upper, lower = upper;
  static const double kDivisors[] = {2, 2.5, 2};  // 10 to 5, 5 to 2, 2 to 1
  for (int i = 0; i < 200; i++) {
    lower = last / kDivisors[i % 3];
    last = lower;
    // Keeping upper is what makes a value already in the series move: for 5, upper stays 10 and
    // the walk goes on to 2, so both arrows lead away from 5.
    if (IsClose(lower, x)) continue;  // x itself: the walk goes on, upper kept
    if (upper >= x && x > lower) break;
    upper = lower;
  }
  return direction < 0 ? lower : upper;
}

void LinearOrLogIncrement(DialogItemListH items, int16_t item, int16_t direction) {
  CounterRecord* c = CounterOfItem(items, item);
  if (!c) return;
  double v = c->value;
  // At or past a limit the arrow in that direction does nothing. The new value itself is not cut
  // to the limit, so the last step may pass it.
  if ((direction < 0 && v <= c->minimum) || (direction > 0 && v >= c->maximum)) return;
  // On a logarithmic scale an arrow moves by a power of ten, 100 to 1000 or to 10; on a linear one
  // it adds or takes current_increment.
  if (ItemIsOn(items, kVALog)) v = direction > 0 ? v * 10 : v / 10;
  else v += current_increment * direction;
  c->value = v;
}

void AlphaOmegaIncrement(DialogItemListH items, int16_t item, int16_t direction) {
  CounterRecord* c = CounterOfItem(items, item);
  if (!c) return;
  double v = c->value;
  if ((direction < 0 && v <= c->minimum) || (direction > 0 && v >= c->maximum)) return;
  LongDateRec d{};
  DoubleToDateRec(&v, &d);
  const int16_t n = direction;
  // Both ends step by the unit of the minor divisions, so one click moves by a week, a quarter or
  // ten years when that is chosen. An item value outside 1 to 10 leaves the date alone.
  switch (ItemValueOf(items, kVAMinorUnit)) {
    case 1: d.second = int16_t(d.second + n); break;
    case 2: d.minute = int16_t(d.minute + n); break;
    case 3: d.hour = int16_t(d.hour + n); break;
    case 4: d.day = int16_t(d.day + n); break;
    case 5: d.day = int16_t(d.day + 7 * n); break;
    case 6: d.month = int16_t(d.month + n); break;
    case 7: d.month = int16_t(d.month + 3 * n); break;
    case 8: d.year = int16_t(d.year + n); break;
    case 9: d.year = int16_t(d.year + 10 * n); break;
    case 10: d.year = int16_t(d.year + 100 * n); break;
    default: return;
  }
  // A field may have left its usual range by now, such as month 13 after a step from December;
  // turning that into a date is left to this call.
  DateRecToDouble(&d, &v);
  c->value = v;
}

void MajorArrowIncrement(DialogItemListH items, int16_t item, int16_t direction) {
  CounterRecord* c = CounterOfItem(items, item);
  if (!c) return;
  double v = c->value;
  if ((direction < 0 && v <= c->minimum) || (direction > 0 && v >= c->maximum)) return;
  c->value = MajorStepNeighbour(v, direction);
}
