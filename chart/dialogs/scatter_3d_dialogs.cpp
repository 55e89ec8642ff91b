// The 3-D scatter and scatter-line options (see scatter_3d_dialogs.h).
#include "chart/dialogs/scatter_3d_dialogs.h"

#include <cstring>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/dialog_records.h"
#include "chart/dialogs/line_options_dialogs.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/options_3d_shared.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "foundation/messages.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_state.h"

namespace {

// Fills and saves the options dialogs of the 3-D scatter and 3-D scatter-line charts. Both run
// through InitCommon and SaveCommon, where a flag picks the item numbers and adds the drop lines
// and symbol shapes that only the scatter dialog has. The shared 3-D controls are handled first,
// then the series records, and the general record last. The window and shown status here are set
// on entry and used by the Show button and the cancel path.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;

constexpr int16_t kStoreFailed = 8, kSymbolItem = -21, kSymbolBytes = 38;

// The two values kept side by side in a series record, at kSymbolShapeA and kSymbolShapeB.
struct ShapePair {
  int16_t a, b;
};
// The shape pair each radio button stores.
constexpr ShapePair kShapes[3] = {{5, 9}, {5, 7}, {9, 7}};

// Copies the two bytes out of the raw record, so the offset needs no particular alignment. The
// value is in the machine's own byte order.
int16_t Field(const uint8_t* record, int16_t at) {
  int16_t v;
  std::memcpy(&v, record + at, 2);
  return v;
}
void SetField(uint8_t* record, int16_t at, int16_t v) { std::memcpy(record + at, &v, 2); }

int16_t DropLinesRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  ChooseInGroup(items, item, click, kS3DropZ, kS3DropNone);
  return 1;
}

int16_t SymbolRadioButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  ChooseInGroup(items, item, click, kS3Shape1, kS3Shape3);
  return 1;
}

// Tells the two dialogs apart by the list's own number, since they share the Show button's
// handler.
bool Scatter(DialogItemListH items) { return (*items)->dialogNumber == kScatter3DOptionsDialog; }

int16_t ShowButtonClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  return OptionShow(items, Scatter(items) ? SaveScatter3DOptionsDialog : SaveScatterLine3DOptionsDialog,
                    stc_currentChartWindow, &stc_shownStatus, 0);
}

// Shows a message for a failed store and passes the result on. Callers here ignore it, so saving
// goes on with the next step.
int16_t Report(int16_t result) {
  if (result > 0) ShowError(kStoreFailed, 0);
  return result;
}

// The series records: drop lines and shape pair from the dialog, the other
// bits kept. 0 when a record cannot be read (those before it stay written).
int16_t SaveSeriesSymbols(DialogItemListH items) {
  // The third pair is used if no shape button is on.
  ShapePair shape = kShapes[2];
  for (int16_t i = 0; i < 3; i++)
    if (ItemIsOn(items, int16_t(kS3Shape1 + i))) shape = kShapes[i];
  for (int16_t s = 1; s <= theNumSeries; s++) {
    uint8_t record[kSymbolBytes];
    if (GetFormat(kSymbolItem, s, 0, record, kSymbolBytes) > 0) return 0;
    // Going through uint16_t stops a set top bit from spreading: 0x8000 stays 0x8000 and does not
    // become 0xFFFF8000.
    uint32_t flags = uint16_t(Field(record, kSymbolFlags));
    // Only the three drop line bits are touched. The None button needs no code of its own: with it
    // chosen, the other three are off and their bits are cleared.
    GenericCheckboxSave(items, kS3DropZ, &flags, kDropZ);
    GenericCheckboxSave(items, kS3DropX, &flags, kDropX);
    GenericCheckboxSave(items, kS3DropY, &flags, kDropY);
    SetField(record, kSymbolFlags, int16_t(flags));
    SetField(record, kSymbolShapeA, shape.a);
    SetField(record, kSymbolShapeB, shape.b);
    Report(SetFormat(kSymbolItem, s, 0, record, kSymbolBytes));
  }
  return 1;
}

int16_t InitCommon(DialogItemListH items, bool scatter) {
  InstallClick(items, 3, ShowButtonClick);
  if (!Init3dShared(items, scatter ? kS3Outer : kSL3Outer)) return 0;
  if (scatter) {
    for (int16_t i = kS3DropZ; i <= kS3DropNone; i++) InstallClick(items, i, DropLinesRadioButtonClick);
    for (int16_t i = kS3Shape1; i <= kS3Shape3; i++) InstallClick(items, i, SymbolRadioButtonClick);
    uint8_t record[kSymbolBytes];
    // Series 1 stands for the whole chart in the dialog, while saving gives every series the same
    // drop lines and shape.
    if (GetFormat(kSymbolItem, 1, 0, record, kSymbolBytes) > 0) return 0;
    const uint32_t flags = uint16_t(Field(record, kSymbolFlags));
    const bool z = GenericCheckboxInit(items, kS3DropZ, flags, kDropZ) != 0;
    const bool x = GenericCheckboxInit(items, kS3DropX, flags, kDropX) != 0;
    const bool y = GenericCheckboxInit(items, kS3DropY, flags, kDropY) != 0;
    // None is on only when no drop line bit is set.
    SetItemValue(items, kS3DropNone, z || x || y ? 0 : 1);
    const int16_t shape = ShapeItemOf(Field(record, kSymbolShapeA), Field(record, kSymbolShapeB));
    for (int16_t i = kS3Shape1; i <= kS3Shape3; i++) SetItemValue(items, i, i == shape ? 1 : 0);
  }
  GenericCheckboxInit(items, scatter ? kS3Clip : kSL3Clip, theGeneral.flags, kGFClip);
  return 1;
}

int16_t SaveCommon(DialogItemListH items, int16_t item, Handle snapshot, bool scatter) {
  gl_transferItem = 1;
  // OK and Show both save; any other item cancels.
  if (item != 1 && item != 3) return OptionCancel(snapshot, stc_shownStatus);
  int16_t written = 0;
  if (!Save3dShared(items, scatter ? kS3Outer : kSL3Outer, &written)) return 0;
  Report(written);
  // Series written before a failed read keep their new values, and the general record is then not
  // written.
  if (scatter && !SaveSeriesSymbols(items)) return 0;
  SaveClipDataCheckbox(items, scatter ? kS3Clip : kSL3Clip);
  // Must follow the clip box, which changes the general flags that this stores.
  WriteGeneral(0);
  ForgetShowWhenUntouched(items, &stc_shownStatus);
  return 1;
}

}  // namespace

int16_t ShapeItemOf(int16_t a, int16_t b) {
  // Tested before the check for 7, because this pair also has 7 as its second value: 9 and 7 would
  // otherwise show as the second shape.
  if (a == kShapes[2].a && b == kShapes[2].b) return kS3Shape3;
  if (b == 7) return kS3Shape2;
  if (b == 6) return kS3Shape3;  // charts stored with the older pair
  // Any other pair shows as the first shape, so one button is always on.
  return kS3Shape1;
}

int16_t Scatter3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitScatter3DOptionsDialog, SaveScatter3DOptionsDialog,
                                        DisposeScatter3DOptionsDialog, kScatter3DOptionsDialog};
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 31, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t ScatterLine3DOptionsDialog(int16_t level, WindowRef chartWindow, int16_t) {
  static const OptionDialogProcs kProcs{InitScatterLine3DOptionsDialog, SaveScatterLine3DOptionsDialog,
                                        DisposeScatter3DOptionsDialog, kScatterLine3DOptionsDialog};
  return EnterOptionDialog(kProcs, level, chartWindow, 0, 32, &stc_currentChartWindow, &stc_shownStatus);
}

int16_t InitScatter3DOptionsDialog(DialogItemListH items) { return InitCommon(items, true); }
int16_t InitScatterLine3DOptionsDialog(DialogItemListH items) { return InitCommon(items, false); }
int16_t SaveScatter3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveCommon(items, item, snapshot, true);
}
int16_t SaveScatterLine3DOptionsDialog(DialogItemListH items, int16_t item, Handle snapshot) {
  return SaveCommon(items, item, snapshot, false);
}
void DisposeScatter3DOptionsDialog(DialogItemListH items) { Dispose3dShared(items); }
