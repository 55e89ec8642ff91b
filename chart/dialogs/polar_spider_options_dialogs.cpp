// The polar and spider options dialogs (see polar_spider_options_dialogs.h).
#include "chart/dialogs/polar_spider_options_dialogs.h"

#include <cmath>

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/round/polar_chart.h"
#include "chart/kinds/round/spider_chart.h"
#include "foundation/messages.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Runs the options dialogs of polar and spider charts. Each entry hands its own procedure table to
// the shared option driver through Entry. The Init procedures fill the items from the stored
// record and theGeneral, the click procedures keep dependent boxes in step while the dialog is
// open, and the Save procedures write the items back, both for item 1 and for the Show button,
// item 3. Any other item goes to OptionCancel with the snapshot. Both dialogs share the two file
// statics for the chart window and the shown status.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kStoreFailed = 8;
// The distance limit is in points. In 1/256 point it is 32767 * 256 = 8388352, which fits an
// int32_t easily.
constexpr double kFullCircle = 360, kLongestDistance = 32767;

struct FlagItem {
  int16_t item;
  uint32_t flag;
};
// Init and save both walk this table, so a box is read from and written to the same bit. A new
// place needs only a row here and its item number.
constexpr FlagItem kRadiusAxisPlaces[] = {{kPOTop, 0x2}, {kPOBottom, 0x1}, {kPOLeft, 0x4},
                                          {kPORight, 0x8}, {kPOFirstAngle, 0x10}, {kPOLastAngle, 0x20}};

int16_t Entry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t title) {
  // The kind is looked up before the driver is entered. With no chart kind the title number passed
  // on is 0 instead of the dialog's own.
  const ChartKind kind = CurrentOptionKind(window, 0);
  return EnterOptionDialog(procs, level, window, 0, kind != kNoChartKind ? title : 0, &stc_currentChartWindow, &stc_shownStatus);
}

// Show, then the dialog's own window is the port again.
int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool polar = (*items)->dialogNumber == kPolarOptionsDialog;
  // One click procedure serves both dialogs, so the dialog number picks the save procedure that
  // Show runs.
  OptionShow(items, polar ? SavePolarOptionsDialog : SaveSpiderOptionsDialog, stc_currentChartWindow,
             &stc_shownStatus, 0);
  if (polar && (*items)->window) gfx::SetPort(win::GetWindowPort((*items)->window));
  return 1;
}

int16_t PolarConnectPointsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Bridging missing points matters only while points are connected. The box is disabled rather
  // than cleared, so its setting returns when connecting is turned on again.
  EnableAnItem(items, kPOAcrossMissing, ItemIsOn(items, item));
  return 1;
}

// --- spider -----------------------------------------------------------------------------------

int16_t SpiderShowDataOnlyClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Turning data only on clears the seven frame boxes. Turning it off brings none of them back, as
  // their earlier values are not kept.
  if (ItemIsOn(items, item))
    for (int16_t i : {kSOArrows, kSOLabels, kSOCategoryGrid, kSOMajorGrid, kSOMinorGrid, kSOAxes, kSOBack})
      SetItemValue(items, i, 0);
  return 1;
}

// A part of the spider's frame turned on: the chart is no longer data only.
int16_t SpiderFramePartClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // This works one way only: turning the last frame part off does not turn data only on.
  if (ItemIsOn(items, item)) SetItemValue(items, kSODataOnly, 0);
  return 1;
}

int16_t SpiderDirectionClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  if (!GenericButtonClick(items, item, click)) return 0;
  // Both radios are set from the item number, not from their old values, so a click on the one
  // already on leaves it on.
  SetItemValue(items, kSOClockwise, item == kSOClockwise ? 1 : 0);
  SetItemValue(items, kSOCounterClockwise, item == kSOCounterClockwise ? 1 : 0);
  return 1;
}

void Flag(uint16_t* flags, uint16_t flag, bool on) {
  // The complement is computed as an int, and the cast brings it back to 16 bits. With 0x5 stored,
  // turning 0x4 off leaves 0x1.
  if (on) *flags |= flag;
  else *flags &= uint16_t(~flag);
}

// A distance in points into 1/256 point; an untouched counter keeps the
// stored value (its shown value is the stored one shifted, so would lose
// the low bits).
int32_t DistanceFrom(DialogItemListH items, int16_t item, int32_t stored) {
  double points = 0;
  GetCounterValue(items, item, &points);
  // A stored 400 is 1.5625 points and shows as 1. If the counter still reads 1, 400 is returned
  // and the fraction survives; writing 1 * 256 = 256 would lose it.
  if (points == double(stored >> 8)) return stored;
  // A changed value is cut toward zero at 1/256 point: 2.5 gives 640, and 1.999 gives 511.
  return int32_t(std::trunc(points * 256));
}

}  // namespace

// These dialogs allocate nothing of their own, but both procedure tables need a dispose entry.
void DisposePolarSpiderDialog(DialogItemListH) {}

// --- polar ------------------------------------------------------------------------------------

int16_t PolarOptionsDialog(int16_t level, WindowRef chartWindow) {
  // The table is static, so it outlives this call and a reference to it stays valid.
  static const OptionDialogProcs kProcs{InitPolarOptionsDialog, SavePolarOptionsDialog, DisposePolarSpiderDialog,
                                        kPolarOptionsDialog};
  return Entry(kProcs, level, chartWindow, 26);
}

int16_t InitPolarOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kPOConnected, PolarConnectPointsClick);
  PolarOptions polar{};
  Axis angle{};
  // A result above zero counts as failure throughout. Returning 0 here leaves the items unfilled.
  if (GetFormat(kPolarOptionsItem, 0, 0, &polar, sizeof polar) > 0) return 0;
  if (GetFormat(kFIAxis, 1, 0, &angle, kAxisRecordBytes) > 0) return 0;
  // An axis from 0 to 270 is partial; one from -90 to 270 spans 360 and is a full circle. On a
  // full circle the first and last angles fall on the same ray, so those two places are disabled.
  const bool partial = angle.maximum.get() - angle.minimum.get() < kFullCircle;
  for (const FlagItem& f : kRadiusAxisPlaces) GenericCheckboxInit(items, f.item, polar.flags, f.flag);
  EnableAnItem(items, kPOFirstAngle, partial);
  EnableAnItem(items, kPOLastAngle, partial);
  GenericCheckboxInit(items, kPODataOnly, theGeneral.flags, kGFDataOnly);
  // The stored flag means no symbols while the box means symbols, hence the reversed helper here
  // and in the save.
  ReverseGenericCheckboxInit(items, kPOSymbols, theGeneral.flags, kGFNoSymbols);
  const bool connected = GenericCheckboxInit(items, kPOConnected, theGeneral.flags, kGFConnected) != 0;
  GenericCheckboxInit(items, kPOAcrossMissing, theGeneral.flags, kGFAcrossMissing);
  EnableAnItem(items, kPOAcrossMissing, connected);
  GenericCheckboxInit(items, kPOClip, theGeneral.flags, kGFClip);
  return 1;
}

int16_t SavePolarOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  PolarOptions polar{};
  Axis angle{};
  // The record is read afresh and only the flag bits of the table are changed, so its other
  // contents go back as they were.
  if (GetFormat(kPolarOptionsItem, 0, 0, &polar, sizeof polar) > 0) return 0;
  if (GetFormat(kFIAxis, 1, 0, &angle, kAxisRecordBytes) > 0) return 0;
  if (!CheckAllCounters(items)) return 0;
  for (const FlagItem& f : kRadiusAxisPlaces) GenericCheckboxSave(items, f.item, &polar.flags, f.flag);
  ReverseGenericCheckboxSave(items, kPOSymbols, &theGeneral.flags, kGFNoSymbols);
  // Kept as checked even while the box is disabled.
  GenericCheckboxSave(items, kPOAcrossMissing, &theGeneral.flags, kGFAcrossMissing);
  GenericCheckboxSave(items, kPOConnected, &theGeneral.flags, kGFConnected);
  SaveClipDataCheckbox(items, kPOClip);
  SaveShowOptionsToo(items, kPODataOnly, 0);
  // A failed store is reported, but the save carries on and still returns 1.
  if (SetFormat(kPolarOptionsItem, 0, 0, &polar, sizeof polar) > 0) ShowError(kStoreFailed, 0);
  if (SetFormat(kFIAxis, 1, 0, &angle, kAxisRecordBytes) > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

// --- spider -----------------------------------------------------------------------------------

int16_t SpiderOptionsDialog(int16_t level, WindowRef chartWindow) {
  static const OptionDialogProcs kProcs{InitSpiderOptionsDialog, SaveSpiderOptionsDialog, DisposePolarSpiderDialog,
                                        kSpiderOptionsDialog};
  return Entry(kProcs, level, chartWindow, 97);
}

int16_t InitSpiderOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, ShowButtonClick);
  InstallClick(items, kSODataOnly, SpiderShowDataOnlyClick);
  InstallClick(items, kSOClockwise, SpiderDirectionClick);
  InstallClick(items, kSOCounterClockwise, SpiderDirectionClick);
  // These are the same seven items that SpiderShowDataOnlyClick clears. A part added to one list
  // belongs in the other too, or the two settings can contradict each other.
  for (int16_t i : {kSOArrows, kSOLabels, kSOCategoryGrid, kSOMajorGrid, kSOMinorGrid, kSOAxes, kSOBack})
    InstallClick(items, i, SpiderFramePartClick);
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  SpiderOptions s{};
  if (GetFormat(kSpiderOptionsItem, 0, 0, &s, sizeof s) > 0) return 0;
  GenericCheckboxInit(items, kSODataOnly, theGeneral.flags, kGFDataOnly);
  // One stored bit drives both radios, so exactly one of them is on.
  SetItemValue(items, kSOClockwise, (s.flags & kSpiderCounterClockwise) ? 0 : 1);
  SetItemValue(items, kSOCounterClockwise, (s.flags & kSpiderCounterClockwise) ? 1 : 0);
  InitPlainCounter(items, kSOStartAngle, s.startAngle.get(), -360, 360, 10);
  // Distances are stored in 1/256 point and shown in whole points: 640 shows as 2. DistanceFrom
  // keeps the hidden half point if the counter is not touched.
  InitPlainCounter(items, kSOFirstDistance, double(s.separatorHalf >> 8), 0, kLongestDistance, 1);
  InitPlainCounter(items, kSOSecondDistance, double(s.labelPush >> 8), 0, kLongestDistance, 1);
  GenericCheckboxInit(items, kSOArrows, s.flags, kSpiderGroups);
  GenericCheckboxInit(items, kSOOneScale, s.flags, kSpiderCommonAxis);
  // For the reversed boxes the stored bit switches the part off, so a record with no bits set
  // shows them checked.
  ReverseGenericCheckboxInit(items, kSOLabels, s.flags, kSpiderNoMaximumLabels);
  GenericCheckboxInit(items, kSOCategoryGrid, s.flags, kSpiderCategoryGrids);
  GenericCheckboxInit(items, kSOMajorGrid, s.flags, kSpiderMajorRings);
  GenericCheckboxInit(items, kSOMinorGrid, s.flags, kSpiderMinorRings);
  ReverseGenericCheckboxInit(items, kSOAreas, s.flags, kSpiderNoAreas);
  ReverseGenericCheckboxInit(items, kSOOutlines, s.flags, kSpiderNoOutlines);
  ReverseGenericCheckboxInit(items, kSOAxes, s.flags, kSpiderNoAxes);
  // Symbols and the back live in theGeneral, not in the spider record, so the save has to store
  // both.
  ReverseGenericCheckboxInit(items, kSOSymbols, theGeneral.flags, kGFNoSymbols);
  GenericCheckboxInit(items, kSOBack, theGeneral.flags, kGFFrame);
  ReverseGenericCheckboxInit(items, kSOJoinMissing, s.flags, kSpiderBreakAtMissing);
  return 1;
}

int16_t SaveSpiderOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  gl_transferItem = 1;
  // The counters are checked before either record is changed, so a refused value returns 0 with
  // theGeneral as it was.
  if (!CheckAllCounters(items)) return 0;
  SpiderOptions s{};
  // This read also comes before the first change to theGeneral, so its failure leaves nothing half
  // edited.
  if (GetFormat(kSpiderOptionsItem, 0, 0, &s, sizeof s) > 0) return 0;
  GenericCheckboxSave(items, kSODataOnly, &theGeneral.flags, kGFDataOnly);
  ReverseGenericCheckboxSave(items, kSOSymbols, &theGeneral.flags, kGFNoSymbols);
  GenericCheckboxSave(items, kSOBack, &theGeneral.flags, kGFFrame);
  // The spider flags are 16 bits wide and go through Flag. Only the counterclockwise radio is
  // read, since the clockwise one is its opposite.
  Flag(&s.flags, kSpiderCounterClockwise, ItemIsOn(items, kSOCounterClockwise));
  Flag(&s.flags, kSpiderGroups, ItemIsOn(items, kSOArrows));
  Flag(&s.flags, kSpiderCommonAxis, ItemIsOn(items, kSOOneScale));
  Flag(&s.flags, kSpiderNoMaximumLabels, !ItemIsOn(items, kSOLabels));
  Flag(&s.flags, kSpiderCategoryGrids, ItemIsOn(items, kSOCategoryGrid));
  Flag(&s.flags, kSpiderMajorRings, ItemIsOn(items, kSOMajorGrid));
  Flag(&s.flags, kSpiderMinorRings, ItemIsOn(items, kSOMinorGrid));
  Flag(&s.flags, kSpiderNoAreas, !ItemIsOn(items, kSOAreas));
  Flag(&s.flags, kSpiderNoOutlines, !ItemIsOn(items, kSOOutlines));
  Flag(&s.flags, kSpiderNoAxes, !ItemIsOn(items, kSOAxes));
  Flag(&s.flags, kSpiderBreakAtMissing, !ItemIsOn(items, kSOJoinMissing));
  double angle = 0;
  GetCounterValue(items, kSOStartAngle, &angle);
  s.startAngle.set(angle);
  // The stored distance is passed in as well, because DistanceFrom returns it unchanged when the
  // shown points still match.
  s.separatorHalf = DistanceFrom(items, kSOFirstDistance, s.separatorHalf);
  s.labelPush = DistanceFrom(items, kSOSecondDistance, s.labelPush);
  if (SetFormat(kSpiderOptionsItem, 0, 0, &s, sizeof s) > 0) ShowError(kStoreFailed, 0);
  // The three general flags changed above are stored here, even when storing the spider record has
  // failed.
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}
