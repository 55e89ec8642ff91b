// The quality-control chart options (see qc_options_dialog.h).
//
// For an overlay the general record edited throughout is the overlay's
// (item 117); the base chart's (item 1) is read and written only for a base
// chart, so that neither record takes the other's contents.
#include "chart/dialogs/qc_options_dialog.h"

#include <cstring>
#include <string>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/data_changes.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/overlay.h"
#include "chart/kinds/2d/qc_attributes.h"
#include "chart/kinds/2d/qc_calc.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/menus/menus.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Edits the quality-control options record together with theGeneral, for a base chart or an
// overlay. BeginQCChartOptions has to run first, because the init, the save and the Show click
// read the window or the overlay flag from the file statics. Once Init has filled the items,
// OptionsClick and CounterTyped keep the radios, counters and enabling of each pair of limit lines
// in step. The save reads both records again, folds the items into them and stores them, for item
// 1 and for Show alike. Init creates the statistic menu if there is none, and Dispose removes it.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
int16_t stc_isOverlay = 0;

constexpr int16_t kStoreFailed = 8;
constexpr uint32_t kQCSymbols = 0x200, kQCLegend = 0x1000, kQCLineLabels = 0x800;
constexpr int16_t kAxisTitleItem = -98;
constexpr int16_t kPercentTitle = 6;

// The pair of lines and the items of each pair.
struct Pair {
  // The item numbers of a pair must be consecutive and in this order: PairOf tests the range from
  // on to lower, and PairEnabling loops from byMultiple to lower.
  int16_t on, byMultiple, byValue, multiple, upper, lower;
  // Indexes into the line array of the options: first is the upper line, second the lower.
  int16_t first, second;  // the lines
};
const Pair kPairs[2] = {
    {kQOOuter, kQOOuterByMultiple, kQOOuterByValue, kQOOuterMultiple, kQOOuterUpper, kQOOuterLower,
     kQCUpperControl, kQCLowerControl},
    {kQOInner, kQOInnerByMultiple, kQOInnerByValue, kQOInnerMultiple, kQOInnerUpper, kQOInnerLower,
     kQCUpperWarning, kQCLowerWarning},
};

ChartKind Kind() { return theChartType; }

double CounterOf(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return v;
}

void Enable(DialogItemListH items, int16_t item, bool on) { EnableAnItem(items, item, on); }

void EnableGroup(DialogItemListH items, int16_t id, bool on) { ActivateGroup(items, id, on); }

// The pair's items follow its box and its placement radios.
void PairEnabling(DialogItemListH items, const Pair& p) {
  const bool on = ItemIsOn(items, p.on);
  // For the outer pair this covers items 19 to 23, the two radios and the three counters.
  for (int16_t i = p.byMultiple; i <= p.lower; ++i) Enable(items, i, on);
  // A group's number is 100 plus the item of its radio: 119 and 120 for the outer pair, 126 and
  // 127 for the inner. The groups are set after the loop, so the placement not chosen ends up
  // inactive even when the pair is on.
  EnableGroup(items, int16_t(100 + p.byMultiple), on && ItemIsOn(items, p.byMultiple));
  EnableGroup(items, int16_t(100 + p.byValue), on && ItemIsOn(items, p.byValue));
}

void SetLowerRanges(DialogItemListH items) {
  // Only the lower counters may go below zero, and only while the negative box is on. The upper
  // ones keep the bottom of 0 given by Init.
  const double top = 1e300, bottom = ItemIsOn(items, kQONegative) ? -1e300 : 0;
  for (int16_t item : {kQOOuterLower, kQOInnerLower}) SetCounterRange(items, item, &top, &bottom);
}

const Pair* PairOf(int16_t item) {
  // Items 18 to 23 give the outer pair and 25 to 30 the inner. Item 24 between them, the centre
  // line (16) and the negative box (31) give null.
  for (const Pair& p : kPairs)
    if (item >= p.on && item <= p.lower) return &p;
  return nullptr;
}

// One click procedure for items 12 to 31: radio groups, pairs, ranges.
int16_t OptionsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (item == kQOLabels || item == kQOLegend || item == kQONoLabels) {
    // The radios are set from the item number, so clicking the one already on leaves it on. Values
    // can be chosen only when the labels stand on the lines.
    for (int16_t i : {kQOLabels, kQOLegend, kQONoLabels}) SetItemValue(items, i, i == item ? 1 : 0);
    Enable(items, kQOLineValues, item == kQOLabels);
    return 1;
  }
  if (const Pair* p = PairOf(item)) {
    if (item == p->byMultiple || item == p->byValue) {
      SetItemValue(items, p->byMultiple, item == p->byMultiple ? 1 : 0);
      SetItemValue(items, p->byValue, item == p->byValue ? 1 : 0);
    } else if (item == p->multiple) {
      // Working a counter also selects its placement; otherwise the save would ignore the new
      // number, as it writes only the chosen placement.
      CounterClick(items, item, click);
      SetItemValue(items, p->byMultiple, 1);
      SetItemValue(items, p->byValue, 0);
    } else if (item == p->upper || item == p->lower) {
      CounterClick(items, item, click);
      SetItemValue(items, p->byMultiple, 0);
      SetItemValue(items, p->byValue, 1);
    } else {
      // Within a pair only the on box is left for this branch.
      GenericButtonClick(items, item, click);
    }
    PairEnabling(items, *p);
    return 1;
  }
  GenericButtonClick(items, item, click);
  // The range is set after the click, because SetLowerRanges reads the new state of the box.
  if (item == kQONegative) SetLowerRanges(items);
  return 1;
}

// Typing in a counter chooses its placement as a click does.
void CounterTyped(DialogItemListH items, int16_t item) {
  const Pair* p = PairOf(item);
  if (!p) return;
  // This procedure is installed only on the three counters of each pair, so an item that is not
  // the multiple is the upper or lower value.
  const bool multiple = item == p->multiple;
  SetItemValue(items, p->byMultiple, multiple ? 1 : 0);
  SetItemValue(items, p->byValue, multiple ? 0 : 1);
  PairEnabling(items, *p);
}

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  ChartDialogShow(items, SaveQCChartOptionsDialog, stc_currentChartWindow, &stc_shownStatus);
  // For an overlay theGeneral is loaded again after the show, so that later clicks work on the
  // overlay's record. A failed load returns 0.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  return 1;
}

// The statistic pop-up: for kinds 58 to 60 two entries of 'STR#' 8009.
void InitStatistic(DialogItemListH items, uint32_t flags) {
  SetItemValue(items, kQOStatistic, 1);
  const ChartKind kind = Kind();
  // Other kinds have no choice of statistic: the pop-up stays at 1, disabled, and the save sets
  // neither variant flag for them.
  if (!KindIn(kind, {kQCRSKind, kQCPKind, kQCUCKind})) {
    Enable(items, kQOStatistic, false);
    return;
  }
  MenuRef menu = menus::GetMenuHandle(kQCStatisticMenu);
  DialogItem* it = ItemOf(items, kQOStatistic);
  if (!menu || !it || !it->control) return;
  // The menu may still hold entries from an earlier opening, so it is emptied before the new texts
  // are added. Deleting from the end needs no renumbering.
  ctl::SetControlMenu(it->control, menu);
  while (menus::CountMenuItems(menu) > 0) menus::DeleteMenuItem(menu, menus::CountMenuItems(menu));
  // For kQCPKind the value is 2, so the loop reads strings 3 and 4.
  const int16_t before = kind == kQCRSKind ? 0 : kind == kQCPKind ? 2 : 4;  // the texts of the kinds before it
  for (int16_t i = 1; i <= 2; ++i) {
    unsigned char text[256];
    QPGetIndString(text, kQCStatisticTexts, int16_t(before + i));
    // The text has its length in the first byte and no terminator to rely on, so the string is
    // built from an explicit count.
    menus::AppendMenuItem(menu, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    menus::EnableMenuItem(menu, MenuItemIndex(i));
  }
  // The maximum is set before the value at the end, so that entry 2 is within the control's range.
  ctl::SetControlMaximum(it->control, 2);
  int16_t entry = 1;
  if (kind == kQCRSKind) {
    // A stored variant wins over the other flags. With only kQCValuesInLabels set, entry 1 is
    // disabled and entry 2 chosen; with none of the four flags, entry 1 stays.
    if (flags & kQCFirstVariant) entry = 1;
    else if (flags & kQCSecondVariant) entry = 2;
    else if (flags & kQCRangePossible) entry = 1;
    else if (flags & kQCValuesInLabels) {
      menus::DisableMenuItem(menu, 1);
      entry = 2;
    }
  } else if (!(flags & kQCValuesInLabels)) {
    menus::DisableMenuItem(menu, 2);
  } else {
    // For these two kinds the order is turned round: the second variant is entry 1 and the first
    // is entry 2. The save uses the same mapping.
    entry = (flags & kQCSecondVariant) ? 1 : (flags & kQCFirstVariant) ? 2 : 1;
  }
  SetItemValue(items, kQOStatistic, entry);
}

}  // namespace

void BeginQCChartOptions(WindowRef chartWindow, int16_t overlay) {
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_isOverlay = overlay ? 1 : 0;
}

int16_t QCChartOptionsDialog(int16_t level, WindowRef chartWindow, int16_t overlay) {
  BeginQCChartOptions(chartWindow, overlay);
  static const OptionDialogProcs kProcs{InitQCChartOptionsDialog, SaveQCChartOptionsDialog,
                                        DisposeQCChartOptionsDialog, kQCDialogId};
  CurrentOptionKind(chartWindow, 0);
  return OptionDialogEntry(kProcs, level, chartWindow, stc_isOverlay, 127, &stc_shownStatus);
}

int16_t InitQCChartOptionsDialog(DialogItemListH items) {
  if (!menus::GetMenuHandle(kQCStatisticMenu)) {
    MenuRef menu = menus::NewMenu(kQCStatisticMenu, "");
    if (!menu) return 0;
    // GetMenuHandle finds only menus in the menu list, so the menu is inserted there; the
    // hierarchical position keeps it off the menu bar.
    menus::InsertMenu(menu, menus::kInsertHierarchicalMenu);
  }
  QCOptions options{};
  if (GetFormat(kQCOptionsItem, 0, 0, &options, sizeof options) > 0) return 0;
  // An overlay's general record has to be in theGeneral before the items below are filled from its
  // flags.
  if (stc_isOverlay && !LoadOverlayGeneral()) return 0;
  InstallClick(items, kQOShow, ShowButtonClick);
  InstallClick(items, kQODataOnly, GenericShowDataOnlyClick);
  InstallClick(items, kQOFrame, ShowFrameClick);
  // One procedure is installed on every number from 12 to 31, so an item added in that range gets
  // OptionsClick too.
  for (int16_t i = kQOLabels; i <= kQONegative; ++i) InstallClick(items, i, OptionsClick);
  for (const Pair& p : kPairs)
    for (int16_t i : {p.multiple, p.upper, p.lower}) InstallKeyUp(items, i, CounterTyped);
  InitStatistic(items, options.flags);
  SetItemValue(items, kQOSymbols, (options.flags & kQCSymbols) ? 1 : 0);
  InitShowOptions(items, kQODataOnly, kQOFrame);
  GenericCheckboxInit(items, kQOClip, theGeneral.flags, kGFClip);
  if (!InitAxesSwitch(items, kQOSwitch)) return 0;
  // The value axis title: a percentage title leaves no label choice.
  uint8_t title[24] = {};
  // With the axes switched, the value axis title is stored under axis 3 instead of 1.
  const int16_t axis = (theGeneral.flags & kGFSwitched) ? 3 : 1;
  int16_t titleKind = 0;
  // The title kind is a 16-bit value at byte 6, copied out to avoid an unaligned read. If the
  // title cannot be read the kind stays 0 and the stored flags decide.
  if (GetFormat(kAxisTitleItem, axis, 0, title, sizeof title) <= 0) std::memcpy(&titleKind, title + 6, 2);
  int16_t choice = kQONoLabels;
  if (titleKind != kPercentTitle) {
    // When both flags are stored, labels on the lines win over the legend.
    if (options.flags & kQCLabelLines) choice = kQOLabels;
    else if (options.flags & kQCLegend) choice = kQOLegend;
  }
  for (int16_t i : {kQOLabels, kQOLegend, kQONoLabels}) SetItemValue(items, i, i == choice ? 1 : 0);
  SetItemValue(items, kQOLineValues, (options.flags & kQCLineLabels) ? 1 : 0);
  Enable(items, kQOLineValues, choice == kQOLabels);
  SetItemValue(items, kQOCentre, (options.line[kQCCentre].flags & kQCLineShown) ? 1 : 0);
  SetItemValue(items, kQONegative, (options.flags & kQCAllowZero) ? 1 : 0);
  const bool negative = options.flags & kQCAllowZero;
  for (const Pair& p : kPairs) {
    const QCControlOption& first = options.line[p.first];
    const QCControlOption& second = options.line[p.second];
    // The pair's box and radios are read from the upper line alone; the save writes these flags to
    // both lines alike.
    SetItemValue(items, p.on, (first.flags & kQCLineShown) ? 1 : 0);
    const bool byMultiple = first.flags & kQCLineComputed;
    SetItemValue(items, p.byMultiple, byMultiple ? 1 : 0);
    SetItemValue(items, p.byValue, byMultiple ? 0 : 1);
    auto notNegative = [](double v) { return v < 0 ? 0 : v; };
    InitPlainCounter(items, p.multiple, notNegative(first.k.get()), 0.5, 9, 0.5);
    InitPlainCounter(items, p.upper, notNegative(first.value.get()), 0, 1e300, 1);
    // With negative values allowed a stored lower value of -3 shows as -3 with a range down to
    // -1e300; otherwise it shows as 0.
    InitPlainCounter(items, p.lower, negative ? second.value.get() : notNegative(second.value.get()),
                    negative ? -1e300 : 0, 1e300, 1);
    PairEnabling(items, p);
  }
  // An overlay cannot change the data only and frame choices. They are disabled last, after
  // InitShowOptions has set them up.
  if (stc_isOverlay) DisableItems(items, {kQODataOnly, kQOFrame});
  return 1;
}

int16_t SaveQCChartOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kQOShow) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // A refused counter ends the save before either record is read or changed.
  if (!CheckAllCounters(items)) return 0;
  // The record edited: the base chart's, or the overlay's throughout.
  if (GetFormat(GetGeneralID(stc_isOverlay), 0, 0, &theGeneral, sizeof theGeneral) > 0) return 0;
  QCOptions options{};
  if (GetFormat(kQCOptionsItem, 0, 0, &options, sizeof options) > 0) return 0;
  const int16_t entry = int16_t(ItemValueOf(items, kQOStatistic));
  // Both variant bits are cleared first, so at most one is set afterwards.
  options.flags &= ~(kQCFirstVariant | kQCSecondVariant);
  if (Kind() == kQCRSKind) options.flags |= entry == 1 ? kQCFirstVariant : kQCSecondVariant;
  else if (KindIn(Kind(), {kQCPKind, kQCUCKind})) options.flags |= entry == 1 ? kQCSecondVariant : kQCFirstVariant;
  // These five bits are rebuilt from the items, so a box that is off needs no branch of its own to
  // clear its bit.
  options.flags &= ~(kQCSymbols | kQCLabelLines | kQCLineLabels | kQCLegend | kQCAllowZero);
  if (ItemIsOn(items, kQOSymbols)) {
    options.flags |= kQCSymbols;
    // Symbols are recorded twice with opposite senses: a bit for symbols in the options and one
    // for no symbols in theGeneral. Both must change together.
    theGeneral.flags &= ~kGFNoSymbols;
  } else {
    theGeneral.flags |= kGFNoSymbols;
  }
  SaveShowOptions(items, kQODataOnly, kQOFrame, stc_isOverlay);
  // The old clip bit is kept so that the chart is marked dirty only when the setting really
  // changes.
  const uint32_t clipBefore = theGeneral.flags & kGFClip;
  GenericCheckboxSave(items, kQOClip, &theGeneral.flags, kGFClip);
  if ((theGeneral.flags & kGFClip) != clipBefore) SetChartDirty(theChartID);
  if (!SaveAxesSwitch(items, kQOSwitch, stc_isOverlay)) return 0;
  if (ItemIsOn(items, kQONegative)) options.flags |= kQCAllowZero;
  if (ItemIsOn(items, kQOLabels)) options.flags |= kQCLabelLines;
  if (ItemIsOn(items, kQOLegend)) options.flags |= kQCLegend;
  if (ItemIsOn(items, kQOLineValues)) options.flags |= kQCLineLabels;
  // The value setting is copied to every line, the centre included, and not just to those that are
  // shown.
  for (QCControlOption& line : options.line) {
    if (options.flags & kQCLineLabels) line.flags |= kQCLineValueInLabel;
    else line.flags &= ~kQCLineValueInLabel;
  }
  if (ItemIsOn(items, kQOLegend)) theGeneral.flags &= ~kGFNoLegend;
  else theGeneral.flags |= kGFNoLegend;
  // The centre line: on sets shown and above zero, off clears shown only.
  QCControlOption& centre = options.line[kQCCentre];
  if (ItemIsOn(items, kQOCentre)) centre.flags |= kQCLineShown | kQCLineAboveZero;
  else centre.flags &= ~kQCLineShown;
  for (const Pair& p : kPairs) {
    QCControlOption& first = options.line[p.first];
    QCControlOption& second = options.line[p.second];
    for (QCControlOption* line : {&first, &second}) {
      // Unlike the centre line, a pair that is turned off loses the above-zero bit as well as the
      // shown bit.
      if (ItemIsOn(items, p.on)) line->flags |= kQCLineShown | kQCLineAboveZero;
      else line->flags &= ~(kQCLineShown | kQCLineAboveZero);
    }
    // Only the chosen placement's numbers are written. With a multiple of 3, both lines get k = 3
    // and their typed values stay stored, ready for a later change back.
    if (ItemIsOn(items, p.byMultiple)) {
      first.flags |= kQCLineComputed;
      second.flags |= kQCLineComputed;
      first.k.set(CounterOf(items, p.multiple));
      second.k.set(CounterOf(items, p.multiple));
    } else {
      first.flags &= ~kQCLineComputed;
      second.flags &= ~kQCLineComputed;
      first.value.set(CounterOf(items, p.upper));
      second.value.set(CounterOf(items, p.lower));
    }
  }
  // A failure here is only reported and the options are still stored; a failure of the options
  // ends the save with 0.
  if (SetFormat(GetGeneralID(stc_isOverlay), 0, 0, &theGeneral, sizeof theGeneral) > 0) ShowError(kStoreFailed, 0);
  if (SetFormat(kQCOptionsItem, 0, 0, &options, sizeof options) > 0) return 0;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeQCChartOptionsDialog(DialogItemListH) {
  // The reference is fetched first, since the menu cannot be looked up once it has left the menu
  // list. It is taken off the list before it is disposed of, so the list never holds a freed menu.
  if (MenuRef menu = menus::GetMenuHandle(kQCStatisticMenu)) {
    menus::DeleteMenu(kQCStatisticMenu);
    menus::DisposeMenu(menu);
  }
}
