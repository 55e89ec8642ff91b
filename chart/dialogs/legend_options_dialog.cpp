// The legend options dialog (see legend_options_dialog.h).
#include "chart/dialogs/legend_options_dialog.h"

#include "chart/axes/legends.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/overlay.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Shows and stores the visibility, order and key sizes of the chart's legend, and of a second one
// for a colour scale or a separate overlay legend. InitLegendOptionsDialog measures the window and
// buttons, lays them out for one or two legends and fills the items. The boxes only enable or
// disable their groups while the dialog is open; SaveLegendOptionsDialog writes the records on OK
// or Show. Between the two, stc_theOverlay carries the overlay's general record, which is loaded
// only when there is a second legend.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
General stc_theOverlay{};
int16_t lastTabIndex = 1;
// Height and width of the window's content as the layout makes it, and of
// the three buttons.
Point legendLargeDialogSize{}, legendShrunkDialogSize{}, legendOKButtonSize{}, legendCancelButtonSize{},
    legendShowButtonSize{};

constexpr int16_t kStoreFailed = 8;
// The GetFormat result that means the chart has no such legend record yet; ReadLegend does not
// treat it as an error.
constexpr int16_t kNoLegendRecord = 4101;
constexpr int16_t kSecondLegendTitles = 2010;
// Sizes are stored in 256ths of a point, so 5 points are kept as 1280.
constexpr int32_t kPoint = 256;

// The legend record of the item, the defaults when the chart has none yet;
// false on another failure.
bool ReadLegend(int16_t id, tLegendInfo* legend) {
  int16_t r = GetFormat(id, 0, 0, legend, sizeof *legend);
  // This code is itself above 0, so it must be tested before the general failure test below.
  if (r == kNoLegendRecord) {
    GetLegendDefaults(legend, id);
    return true;
  }
  return r <= 0;
}

// Turns a stored size into whole points for the counter: 1280 / 256 shows as 5. The limits are
// given in points too.
void InitPointCounter(DialogItemListH items, int16_t item, int32_t stored, double minimum, double maximum,
                      double increment) {
  InitPlainCounter(items, item, double(stored / kPoint), minimum, maximum, increment);
}

// Goes back to the stored unit: 12.5 points become 3200, and anything finer than a 256th is cut
// off.
int32_t StoredPoints(DialogItemListH items, int16_t item) {
  double v = 0;
  GetCounterValue(items, item, &v);
  return int32_t(v * kPoint);
}

// Width and height run from 0 to 127 points. The gap may be negative, down to -40.
void InitKeyCounters(DialogItemListH items, const tLegendInfo& legend, int16_t width, int16_t height, int16_t gap) {
  InitPointCounter(items, width, legend.swatchWidth, 0, 127, 5);
  InitPointCounter(items, height, legend.swatchHeight, 0, 127, 5);
  InitPointCounter(items, gap, legend.gap, -40, 40, 1);
}

// Changes only these three fields, so the caller must pass a record it has already read if the
// others are to survive.
void TakeKeyCounters(DialogItemListH items, tLegendInfo* legend, int16_t width, int16_t height, int16_t gap) {
  legend->swatchWidth = StoredPoints(items, width);
  legend->swatchHeight = StoredPoints(items, height);
  legend->gap = StoredPoints(items, gap);
}

int16_t ShowButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  return ChartDialogShow(items, SaveLegendOptionsDialog, stc_currentChartWindow, &stc_shownStatus);
}

// The Legend and Overlay legend boxes turn their groups on and off at once.
int16_t LegendShownClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The group belonging to a box has the box's item number plus 100. The box is read after
  // GenericButtonClick has dealt with the click.
  ActivateGroup(items, int16_t(item + 100), ItemIsOn(items, item));
  return 1;
}

Point ContentSize(WindowRef window) {
  // Point holds the vertical measure first, so height comes before width here and in ControlSize.
  Rect r = win::GetWindowPortBounds(window);
  return Point{int16_t(r.bottom - r.top), int16_t(r.right - r.left)};
}

Point ControlSize(DialogItemListH items, int16_t id) {
  ControlRef c = ItemControlByID(items, id);
  // A missing control gives a size of zero, and the layout still works with it.
  if (!c) return Point{0, 0};
  Rect r = ctl::GetControlBounds(c);
  return Point{int16_t(r.bottom - r.top), int16_t(r.right - r.left)};
}

// The control's bounds and the item's own rectangle are set to the same place; changing just one
// would leave the two apart.
void MoveButton(DialogItemListH items, int16_t item, Point size, int h, int v) {
  Rect r{int16_t(v), int16_t(h), int16_t(v + size.v), int16_t(h + size.h)};
  if (ControlRef c = ItemControlByID(items, item)) ctl::SetControlBounds(c, r);
  if (DialogItem* it = ItemOf(items, item)) it->rect = r;
}

}  // namespace

// Both Init and Save ask this, and Save depends on the same answer, because stc_theOverlay is
// loaded only if it was true when the dialog opened.
bool IsSecondLegend() {
  return IntensityKind(theChartType) || (IsThereAnOverlay() && IsSeparateOverlayLegend());
}

// Places the buttons from the lower right corner, 20 from the edges and 12 apart. With W = 400, H
// = 300 and buttons of 70 by 20, OK starts at 310, Cancel at 228 and Show at 146, all at height
// 260. The narrow form has Show above Cancel instead, at 228 across and 228 down.
void LayoutLegendDialog(DialogItemListH items, bool second) {
  WindowRef window = (*items)->window;
  const Point size = second ? legendLargeDialogSize : legendShrunkDialogSize;
  win::SizeWindow(window, size.h, size.v, true);
  const int W = size.h, H = size.v;
  const Point ok = legendOKButtonSize, cancel = legendCancelButtonSize, show = legendShowButtonSize;
  MoveButton(items, 1, ok, W - ok.h - 20, H - ok.v - 20);
  MoveButton(items, 2, cancel, W - ok.h - 32 - cancel.h, H - cancel.v - 20);
  if (second) MoveButton(items, kLGShow, show, W - ok.h - 44 - cancel.h - show.h, H - show.v - 20);
  else MoveButton(items, kLGShow, show, W - ok.h - 32 - show.h, H - cancel.v - 32 - show.v);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
}

int16_t LegendOptionsDialog(int16_t level, WindowRef chartWindow) {
  // Set before the dialog runs, as the Show button's handler passes this window on.
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  static const OptionDialogProcs kProcs{InitLegendOptionsDialog, SaveLegendOptionsDialog, DisposeLegendOptionsDialog,
                                        kLegendOptionsDialog_};
  CurrentOptionKind(chartWindow, 0);
  return OptionDialogEntry(kProcs, level, chartWindow, 0, 92, &stc_shownStatus);
}

int16_t InitLegendOptionsDialog(DialogItemListH items) {
  WindowRef window = (*items)->window;
  // The window and button sizes must be measured before LayoutLegendDialog runs, which resizes the
  // window and works from these values.
  legendLargeDialogSize = ContentSize(window);
  // The form for one legend differs in width only; the height is kept.
  legendShrunkDialogSize = Point{legendLargeDialogSize.v, kLegendShrunkWidth};
  legendOKButtonSize = ControlSize(items, 1);
  legendCancelButtonSize = ControlSize(items, 2);
  legendShowButtonSize = ControlSize(items, kLGShow);
  const bool second = IsSecondLegend();
  if (ControlRef tabs = ItemControlByID(items, kLGTabs)) {
    ctl::SetControlValue(tabs, 1);
    ctl::HideControl(tabs);
    ctl::DeactivateControl(tabs);
  }
  lastTabIndex = 1;
  if (ControlRef pane = ItemControlByID(items, kLGLayoutPane)) {
    ctl::HideControl(pane);
    LayoutLegendDialog(items, second);
  }
  InstallClick(items, kLGShown, LegendShownClick);
  InstallClick(items, kLGSecondShown, LegendShownClick);
  tLegendInfo legend{};
  if (!ReadLegend(kLegendItem, &legend)) return 0;
  InstallClick(items, kLGShow, ShowButtonClick);
  // The flag says "no legend" while the box says "shown", so the box is set in reverse; Save
  // negates it again.
  ReverseGenericCheckboxInit(items, kLGShown, theGeneral.flags, kGFNoLegend);
  GenericCheckboxInit(items, kLGReverse, theGeneral.flags, kGFReverseLegend);
  InitKeyCounters(items, legend, kLGKeyWidth, kLGKeyHeight, kLGGap);
  ActivateGroup(items, int16_t(kLGShown + 100), ItemIsOn(items, kLGShown));
  if (second) {
    if (GetFormat(kFIOverlayGeneral, 0, 0, &stc_theOverlay, sizeof stc_theOverlay) > 0) return 0;
    tLegendInfo other{};
    if (!ReadLegend(kOverlayLegendItem, &other)) return 0;
    ReverseGenericCheckboxInit(items, kLGSecondShown, stc_theOverlay.flags, kGFNoLegend);
    GenericCheckboxInit(items, kLGSecondReverse, stc_theOverlay.flags, kGFReverseLegend);
    InitKeyCounters(items, other, kLGSecondKeyWidth, kLGSecondKeyHeight, kLGSecondGap);
    ActivateGroup(items, int16_t(kLGSecondShown + 100), ItemIsOn(items, kLGSecondShown));
    if (IntensityKind(theChartType)) {
      unsigned char title[256];
      QPGetIndString(title, kSecondLegendTitles, 1);
      // With an empty string the box keeps the title it has.
      if (ControlRef box = ItemControlByID(items, kLGSecondShown); box && title[0])
        ctl::SetControlTitle(box, std::string(reinterpret_cast<const char*>(title + 1), title[0]));
    }
  } else {
    // Without a second legend its record is not read and its items are disabled.
    DisableItems(items, {kLGSecondShown, kLGSecondReverse, kLGSecondKeyWidth, kLGSecondKeyHeight, kLGSecondGap});
  }
  // Keys of points without lines take no size.
  const bool xyUnconnected = (theGeneral.flags & kGFXYData) && !(theGeneral.flags & kGFConnected);
  if (xyUnconnected || theChartType == kVolumeWhiskerKind)
    DisableItems(items, {kLGKeyWidth, kLGKeyHeight, kLGSecondKeyHeight, kLGSecondKeyWidth});
  // At a level other than 0 the Show button is hidden.
  if (gl_currentLevel != 0) SetItemFlagsTo(items, kLGShow, kItemHidden);
  return 1;
}

int16_t SaveLegendOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != kLGShow) return OptionCancel(snapshot, stc_shownStatus);
  // All counters in use are checked before the first record is written, so a size out of range
  // leaves the chart's stored records unchanged. Disabled counters are not checked, since the user
  // could not correct them.
  const bool second = IsSecondLegend();
  // A size out of its range keeps the dialog open (the counter says why).
  for (int16_t counter : {kLGKeyWidth, kLGKeyHeight, kLGGap})
    if (!ItemDisabled(items, counter) && !CheckCounter(items, counter)) return 0;
  if (second)
    for (int16_t counter : {kLGSecondKeyWidth, kLGSecondKeyHeight, kLGSecondGap})
      if (!ItemDisabled(items, counter) && !CheckCounter(items, counter)) return 0;
  tLegendInfo legend{};
  // The record is read again so that the fields the dialog does not show keep their stored values.
  if (!ReadLegend(kLegendItem, &legend)) return 0;
  TakeKeyCounters(items, &legend, kLGKeyWidth, kLGKeyHeight, kLGGap);
  if (SetFormat(kLegendItem, 0, 0, &legend, sizeof legend) >= 1) return 0;
  SetFlagBits(&theGeneral.flags, kGFNoLegend, !ItemIsOn(items, kLGShown));
  SetFlagBits(&theGeneral.flags, kGFReverseLegend, ItemIsOn(items, kLGReverse));
  if (second) {
    SetFlagBits(&stc_theOverlay.flags, kGFNoLegend, !ItemIsOn(items, kLGSecondShown));
    SetFlagBits(&stc_theOverlay.flags, kGFReverseLegend, ItemIsOn(items, kLGSecondReverse));
  }
  // A failure here is reported but does not stop the save; a failure to store a legend record
  // returns 0 instead.
  if (SetFormat(kFIGeneral, 0, 0, &theGeneral, sizeof theGeneral) > 0) ShowError(kStoreFailed, 0);
  if (second) {
    if (SetFormat(kFIOverlayGeneral, 0, 0, &stc_theOverlay, sizeof stc_theOverlay) > 0) ShowError(kStoreFailed, 0);
    tLegendInfo other{};
    if (!ReadLegend(kOverlayLegendItem, &other)) return 0;
    TakeKeyCounters(items, &other, kLGSecondKeyWidth, kLGSecondKeyHeight, kLGSecondGap);
    // The colour-scale legend keeps the two boxes' bits in its own flags;
    // only those two follow the boxes, so they clear again.
    if (IntensityKind(theChartType)) {
      const uint32_t bits = kGFNoLegend | kGFReverseLegend;
      other.flags = (other.flags & ~bits) | (stc_theOverlay.flags & bits);
    }
    if (SetFormat(kOverlayLegendItem, 0, 0, &other, sizeof other) >= 1) return 0;
  }
  gl_transferItem = 1;
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// Does nothing, since Init installs no menu that would have to be removed; the procedure table
// still names it.
void DisposeLegendOptionsDialog(DialogItemListH) {}
