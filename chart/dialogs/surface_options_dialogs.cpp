// The surface, contour fill and wire-frame options (see
// surface_options_dialogs.h).
#include "chart/dialogs/surface_options_dialogs.h"

#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/contour_ramp_dialog.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_3d_shared.h"
#include "chart/engine/kind_table.h"
#include "chart/engine/plot_frame.h"
#include "foundation/chart_kinds.h"
#include "chart/kinds/3d/series_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/contour/contour_context.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Runs three chart option dialogs: surfaces, contour fills and the wire frame. An entry function
// records the level, window and shown flag, then hands a table of init, save and dispose procs to
// the common dialog driver. Init reads format records into the controls and installs click
// handlers, which keep dependent controls consistent while the user works. Save answers both OK
// and the show button, and passes other items to OptionCancel with the snapshot. The surface and
// contour fill dialogs share the gl_ globals, while the wire frame keeps its own pair here.
WindowRef stc_currentChartWindow = 0;  // the wire frame's
int16_t stc_shownStatus = 0;
// Cancelling puts this copy back through SetPlotFrame, so it has to be taken before a click can
// change the frame.
LargeRect stc_plotFrame{};  // the contour fill chart's at init

constexpr int16_t kStoreFailed = 8;

bool LineSurface() { return theChartType == kSurfaceLineKind || theChartType == kXYZSurfaceLineKind; }

// Answers GetFormat's result unchanged; callers treat a value above 0 as failure and give up
// before using the record.
int16_t ReadContour(FreeContourOptions* o) { return GetFormat(kContourOptionsItem, 0, 0, o, sizeof *o); }

// --- surface ----------------------------------------------------------------------------

void EnableRamp(DialogItemListH items) {
  // Only the two line kinds tie the ramp to a floor choice. For other kinds the ramp button is
  // left in whatever state it has.
  if (LineSurface()) EnableAnItem(items, kSFRamp, ItemIsOn(items, kSFFloor20));
}

int16_t FloorOptionsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // A disabled radio answers 0 and changes nothing, which is how the skirt locks the floor choice.
  if (ItemIsOff(items, item)) return 0;
  // The group is items 24 to 26, so choosing kSFFloor40 (25) clears 24 and 26.
  ChooseInGroup(items, item, click, kSFNoFloor, kSFFloor20);
  EnableRamp(items);
  return 1;
}

int16_t SkirtClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  const bool skirt = ItemIsOn(items, item);
  // Save takes the floor bits straight from these radios, so selecting no floor here keeps a skirt
  // and a floor from being stored together. Turning the skirt off enables the radios again but
  // does not bring back the earlier floor.
  if (skirt) {
    SetItemValue(items, kSFNoFloor, 1);
    SetItemValue(items, kSFFloor40, 0);
    SetItemValue(items, kSFFloor20, 0);
  }
  // Covers items 23 to 26: the group item and its three radios.
  for (int16_t i = kSFFloorGroup; i <= kSFFloor20; i++) EnableAnItem(items, i, !skirt);
  // Has to follow the radio changes, because it reads kSFFloor20. On a line surface, turning the
  // skirt on therefore disables the ramp as well.
  EnableRamp(items);
  return 1;
}

int16_t SurfaceShowClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The dialog's own save proc is passed along, so showing stores the controls by the same path as
  // OK. That is why the save procs accept item 3 beside item 1.
  return OptionShow(items, SaveContour3DOptionsDialog, gl_currentChartWindow, &gl_shownStatus, 0);
}

// --- contour fill ------------------------------------------------------------------------

int16_t FillShowClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveContourFillOptionsDialog, gl_currentChartWindow, &gl_shownStatus, 0);
}

// --- wire frame ------------------------------------------------------------------------------

int16_t ColorByValueClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  // The ramp has a meaning only while colouring by value is on, so its button follows the box.
  EnableAnItem(items, kWFRamp, ItemIsOn(items, item));
  return 1;
}

int16_t WireShowClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, SaveWireFrame3DOptionsDialog, stc_currentChartWindow, &stc_shownStatus, 0);
}

// An entry that keeps its chart window and shown flag in the shared globals.
int16_t SharedEntry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t title) {
  // The globals are set before the driver starts because init and the click handlers read them:
  // the contour fill init tests gl_currentLevel, and the show handlers use the window and flag.
  gl_currentLevel = level;
  gl_currentChartWindow = window;
  gl_shownStatus = 0;
  return OptionDialogEntry(procs, level, window, 0, title, &gl_shownStatus);
}

}  // namespace

int16_t SurfaceTitleIndex(ChartKind kind) {
  return KindFact(kind, &ChartKindRow::optionsTitle);
}

int16_t Contour3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitContour3DOptionsDialog, SaveContour3DOptionsDialog,
                                        DisposeContour3DOptionsDialog, kSurfaceOptionsDialog};
  return SharedEntry(kProcs, level, chartWindow, SurfaceTitleIndex(CurrentOptionKind(chartWindow, 0)));
}

// Answers 0 when the shared 3-D controls or the contour record cannot be set up, and 1 once the
// controls match the stored options.
int16_t InitContour3DOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, SurfaceShowClick);
  InstallClick(items, kSFRamp, RampClick);
  for (int16_t i = kSFNoFloor; i <= kSFFloor20; i++) InstallClick(items, i, FloorOptionsClick);
  InstallClick(items, kSFSkirt, SkirtClick);
  if (!Init3dShared(items, kSFOuter)) return 0;
  FreeContourOptions o{};
  if (ReadContour(&o) > 0) return 0;
  // The 0x20 bit wins when both floor bits are stored: bits of 0x60 give high true and low false,
  // so only kSFFloor20 is selected. With neither bit, kSFNoFloor is.
  const bool high = o.bits & kSurfaceFloor20, low = (o.bits & kSurfaceFloor40) && !high;
  SetItemValue(items, kSFNoFloor, !high && !low ? 1 : 0);
  SetItemValue(items, kSFFloor40, low ? 1 : 0);
  SetItemValue(items, kSFFloor20, high ? 1 : 0);
  // A stored skirt disables the floor items just as a click on the box does.
  const bool skirt = GenericCheckboxInit(items, kSFSkirt, o.bits, kSurfaceSkirt) != 0;
  for (int16_t i = kSFFloorGroup; i <= kSFFloor20; i++) EnableAnItem(items, i, !skirt);
  GenericCheckboxInit(items, kSFFlag200, o.bits, kSurfaceFlag200);
  GenericCheckboxInit(items, kSFFlag10, o.bits, kSurfaceFlag10);
  if (LineSurface()) DisableItems(items, {kSFFlag10, kSFFlag200});
  // Runs after the radios are set, since it reads kSFFloor20 on line surfaces.
  EnableRamp(items);
  // Clipping lives in the chart's general flags, not in the contour record, so it is loaded from
  // and saved to a different place than the boxes above.
  GenericCheckboxInit(items, kSFClip, theGeneral.flags, kGFClip);
  return 1;
}

// Answers 1 when the options are stored. A 0 from the shared controls or the contour record stops
// the save before the general record is written.
int16_t SaveContour3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  if (item != 1 && item != 3) return OptionCancel(snapshot, gl_shownStatus);
  int16_t written = 0;
  if (!Save3dShared(items, kSFOuter, &written)) return 0;
  // A failed write leaves the chart half written: the dialog stays open.
  if (written > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  // The record is read afresh and only the bits bound to controls are changed, so its other fields
  // and bits survive the save.
  FreeContourOptions o{};
  if (ReadContour(&o) > 0) return 0;
  // Each floor radio is saved like a checkbox. No floor needs no bit of its own: with kSFNoFloor
  // on, both floor bits are cleared.
  GenericCheckboxSave(items, kSFFloor40, &o.bits, kSurfaceFloor40);
  GenericCheckboxSave(items, kSFFloor20, &o.bits, kSurfaceFloor20);
  GenericCheckboxSave(items, kSFFlag10, &o.bits, kSurfaceFlag10);
  GenericCheckboxSave(items, kSFSkirt, &o.bits, kSurfaceSkirt);
  GenericCheckboxSave(items, kSFFlag200, &o.bits, kSurfaceFlag200);
  if (SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o) > 0) {
    ShowError(kStoreFailed, 0);
    return 0;
  }
  // The clip box goes first so that WriteGeneral stores the general options with the new flag.
  SaveClipDataCheckbox(items, kSFClip);
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &gl_shownStatus);
  return 1;
}

void DisposeContour3DOptionsDialog(DialogItemListH items) { Dispose3dShared(items); }

int16_t ContourFillOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitContourFillOptionsDialog, SaveContourFillOptionsDialog, nullptr,
                                        kContourFillOptionsDialog};
  const ChartKind kind = CurrentOptionKind(chartWindow, 0);
  // The title index is 0 without a chart kind, 82 for kContourFillKind and 83 for any other kind.
  return SharedEntry(kProcs, level, chartWindow, kind == kNoChartKind ? 0 : kind == kContourFillKind ? 82 : 83);
}

int16_t InitContourFillOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, FillShowClick);
  InstallClick(items, kCFDataOnly, GenericShowDataOnlyClick);
  InstallClick(items, kCFFrame, ShowFrameClick);
  InstallClick(items, kCFRamp, RampClick);
  // At level 1 the show button is hidden.
  if (gl_currentLevel == 1) SetItemFlagsTo(items, 3, kItemHidden);
  stc_plotFrame = theChart.plotFrame;
  InitShowOptions(items, kCFDataOnly, kCFFrame);
  FreeContourOptions o{};
  if (ReadContour(&o) > 0) return 0;
  GenericCheckboxInit(items, kCFSquare, o.bits, kContourFillSquare);
  GenericCheckboxInit(items, kCFClip, theGeneral.flags, kGFClip);
  // For kContourFillKind the clip box only displays the flag. Save tests the disabled state and
  // leaves the stored flag alone.
  if (theChartType == kContourFillKind) EnableAnItem(items, kCFClip, false);
  return 1;
}

int16_t SaveContourFillOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  // Cancel restores the frame separately, after OptionCancel has dealt with the snapshot, from the
  // copy made at init.
  if (item != 1 && item != 3) {
    OptionCancel(snapshot, gl_shownStatus);
    SetPlotFrame(stc_plotFrame);
    return 1;
  }
  SaveShowOptions(items, kCFDataOnly, kCFFrame, 0);
  FreeContourOptions o{};
  if (ReadContour(&o) > 0) return 0;
  GenericCheckboxSave(items, kCFSquare, &o.bits, kContourFillSquare);
  if (SetFormat(kContourOptionsItem, 0, 0, &o, sizeof o) > 0) ShowError(kStoreFailed, 0);
  if (!ItemDisabled(items, kCFClip)) SaveClipDataCheckbox(items, kCFClip);
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &gl_shownStatus);
  return 1;
}

int16_t WireFrame3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitWireFrame3DOptionsDialog, SaveWireFrame3DOptionsDialog,
                                        DisposeWireFrame3DOptionsDialog, kWireFrameOptionsDialog};
  // The driver gets the addresses of this dialog's own window and shown flag, so it does not go
  // through SharedEntry and leaves the gl_ pair alone here.
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 33, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitWireFrame3DOptionsDialog(DialogItemListH items) {
  InstallClick(items, 3, WireShowClick);
  InstallClick(items, kWFByValue, ColorByValueClick);
  InstallClick(items, kWFRamp, RampClick);
  tOptions3dWireFrame w{};
  // The record is read before the shared controls are set up, so an unreadable one ends the init
  // early.
  if (GetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w) > 0) return 0;
  if (!Init3dShared(items, kWFOuter)) return 0;
  GenericCheckboxInit(items, kWFFilled, w.flags, kWireFrameFilled);
  const bool byValue = GenericCheckboxInit(items, kWFByValue, w.flags, kWireFrameRamp) != 0;
  // Sets the same ramp state that ColorByValueClick maintains afterwards.
  EnableAnItem(items, kWFRamp, byValue);
  return 1;
}

int16_t SaveWireFrame3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  gl_transferItem = 1;
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  // Reading the record first keeps its unbound fields, and a failed read stops the save before the
  // shared 3-D options are written.
  tOptions3dWireFrame w{};
  if (GetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w) > 0) return 0;
  int16_t written = 0;
  if (!Save3dShared(items, kWFOuter, &written)) return 0;
  // The checkbox helper works on a 32-bit word while the record's flags are 16 bits wide, so the
  // bits are edited in a wider copy and narrowed again.
  uint32_t flags = w.flags;
  GenericCheckboxSave(items, kWFFilled, &flags, kWireFrameFilled);
  GenericCheckboxSave(items, kWFByValue, &flags, kWireFrameRamp);
  w.flags = uint16_t(flags);
  if (SetFormat(kWireFrameOptionsItem, 0, 0, &w, sizeof w) > 0) ShowError(kStoreFailed, 0);
  if (written > 0) ShowError(kStoreFailed, 0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

void DisposeWireFrame3DOptionsDialog(DialogItemListH items) { Dispose3dShared(items); }
