// The chart dialog driver: every chart option, axis, label, tick and grid
// dialog runs through DoDialog, which makes the chart of the window current,
// keeps a byte copy (the snapshot) of its format list for Cancel, builds and
// titles the dialog, runs it until its save procedure accepts the item that
// ended it, and answers what happened. Beside it: the protocol globals the
// chart dialogs and the chart menu share, the Show button every such dialog
// carries, and the four procedures that bind a checkbox to bits of a flag
// word.
//
// A dialog hands the driver three procedures: init (0: the dialog cannot be
// shown), save (the ending item and the snapshot, none from a Show button;
// 0 keeps the dialog running) and dispose. Save procedures store on OK (1)
// and Show (3) and put the snapshot back for any other ending item.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/windows/window_state.h"

typedef int16_t (*ChartDialogInit)(DialogItemListH items);
typedef int16_t (*ChartDialogSave)(DialogItemListH items, int16_t item, Handle snapshot);
typedef void (*ChartDialogDispose)(DialogItemListH items);

// The chart-menu codes of the chart dialogs. The axis, grids and labels
// codes (2 to 43 and 52 to 57) go by the axis type chosen in the chart
// menu's submenus: in each group the value, category and series axes of the
// first set, then of the second set, then the X, Y and Z value axes of the
// first set and of the second, then the polar radius and angle; the ternary
// sides A, B and C have grids and labels codes of their own. The grids
// codes open the ticks and grids dialog, the labels codes the label options.
enum : int16_t {
  kValueAxisDialogCode = 2, kCategoryAxisDialogCode = 3, kSeriesAxisDialogCode = 4,
  kSecondValueAxisDialogCode = 5, kSecondCategoryAxisDialogCode = 6, kSecondSeriesAxisDialogCode = 7,
  kXValueAxisDialogCode = 8, kYValueAxisDialogCode = 9, kZValueAxisDialogCode = 10,
  kSecondXValueAxisDialogCode = 11, kSecondYValueAxisDialogCode = 12, kSecondZValueAxisDialogCode = 13,
  kRadiusAxisDialogCode = 14, kAngleAxisDialogCode = 15,
  kValueGridsDialogCode = 16, kCategoryGridsDialogCode = 17, kSeriesGridsDialogCode = 18,
  kSecondValueGridsDialogCode = 19, kSecondCategoryGridsDialogCode = 20, kSecondSeriesGridsDialogCode = 21,
  kXValueGridsDialogCode = 22, kYValueGridsDialogCode = 23, kZValueGridsDialogCode = 24,
  kSecondXValueGridsDialogCode = 25, kSecondYValueGridsDialogCode = 26, kSecondZValueGridsDialogCode = 27,
  kRadiusGridsDialogCode = 28, kAngleGridsDialogCode = 29,
  kValueLabelsDialogCode = 30, kCategoryLabelsDialogCode = 31, kSeriesLabelsDialogCode = 32,
  kSecondValueLabelsDialogCode = 33, kSecondCategoryLabelsDialogCode = 34, kSecondSeriesLabelsDialogCode = 35,
  kXValueLabelsDialogCode = 36, kYValueLabelsDialogCode = 37, kZValueLabelsDialogCode = 38,
  kSecondXValueLabelsDialogCode = 39, kSecondYValueLabelsDialogCode = 40, kSecondZValueLabelsDialogCode = 41,
  kRadiusLabelsDialogCode = 42, kAngleLabelsDialogCode = 43,
  kOptionsDialogCode = 44, kOptionsBottomDialogCode = 45, kOptionsOverlayDialogCode = 46,
  kShowValuesDialogCode = 47, kSymbolDialogCode = 48, kDepthDialogCode = 49,
  kErrorBarsDialogCode = 50, kCurveFitDialogCode = 51,
  kSideAGridsDialogCode = 52, kSideBGridsDialogCode = 53, kSideCGridsDialogCode = 54,
  kSideALabelsDialogCode = 55, kSideBLabelsDialogCode = 56, kSideCLabelsDialogCode = 57,
  kRotationDialogCode = 20001, kOverlayDialogCode = 20002, kLegendDialogCode = 20003,
  kSpiderLabelsDialogCode = 20004, kSpiderAxisDialogCode = 20005, kSpiderGridsDialogCode = 20006,
  kShowValuesBottomDialogCode = 20007, kShowValuesOverlayDialogCode = 20008,
};

// --- the protocol globals -----------------------------------------------------------
extern int16_t gl_currentLevel;        // 0 from a menu or double click, 1 from a button of a dialog
extern int16_t gl_currentOrientation;  // the axis (1 to 6) or spider spoke being edited
extern int16_t gl_currentAxis;         // 1 a primary axis, 0 an additional one
extern int16_t gl_thingsHaveChanged;   // 1 when the dialog changed the chart
extern int16_t gl_transferItem;        // 1 once a save procedure ended its dialog
extern int16_t gl_transferDestination; // the chart-menu code to open next; 1 none, 0 after a failure
extern int16_t gl_is3D;                // the current chart is three-dimensional
extern RulerRec theRuler;              // the chart window's rulers (first byte: the unit)
extern WindowRef gl_theWindow;         // the top-level chart dialog now running
constexpr int16_t kMaxChartDialogs = 10;
extern int16_t ResIDs[kMaxChartDialogs];  // the 'DLGI' id of each open program dialog
extern int16_t saveOldChartID;         // the chart whose format list the snapshot copies
// Shared by the option dialogs: their chart window and shown flag, the
// series where an overlay's series begin, the sheet and the first column a
// column pop-up lists.
extern WindowRef gl_currentChartWindow;
extern int16_t gl_shownStatus;
extern int16_t gl_baseOverlayDivision;
extern int16_t gl_sheetId;
extern int16_t gl_firstItemOffset;

// String lists of the chart dialogs: texts and titles.
constexpr int16_t kChartDialogTexts = 4021;
constexpr int16_t kChartDialogTitles = 4023;


// --- the driver -----------------------------------------------------------------------
// 0 when the dialog cannot run; else the item that ended it, or 2 when the
// format list ended equal to the snapshot or to what the last Show drew.
int16_t DoDialog(ChartDialogInit init, ChartDialogSave save, ChartDialogDispose dispose, int16_t dialogId,
                 int16_t topLevel, WindowRef chartWindow, int16_t titleIndex);
// save(items, item, snapshot); 0 when it refused, else dispose(items) and 1.
int16_t EndDialog(int16_t item, DialogItemListH items, ChartDialogSave save, ChartDialogDispose dispose,
                  Handle snapshot);
// A copy of theFormatList's bytes (none for an empty list or no memory).
Handle SaveOldChartFormat();
// The snapshot's bytes back into the recorded chart's format list; with
// rebuild set that chart is marked for a full rebuild. A list that cannot
// grow to the snapshot keeps its bytes and the failure is reported.
void RestoreOldChartFormat(Handle snapshot, int16_t rebuild);
// 1 when the handles differ in size or in any byte, else 0.
int16_t CompareForChange(Handle snapshot, Handle formatList);
// Remembers, for the sub-dialog about to open, a corner centred over
// gl_theWindow and 8 pixels higher, never above the menu bar.
void FixSubordinateDialogLocation();
// The dialog's title for a title index (item of list 4023): a 3-D prefix or
// a spider spoke's name before it as the driver composes it; empty for 0.
// The width is the dialog's, in pixels.
void ComposeChartDialogTitle(int16_t titleIndex, int16_t dialogWidth, unsigned char* title);

// The Show button of a chart dialog: saves with item 3 and no snapshot and,
// when that succeeds and the chart redraws, sets *shown and clears the
// item list's changed flag. Always 1 (the dialog stays open).
int16_t ChartDialogShow(DialogItemListH items, ChartDialogSave save, WindowRef chartWindow, int16_t* shown);
// Records the format list as what the running dialog's Show has drawn.
void RememberShownFormat();
// The save convention for an ending item other than OK and Show: the
// snapshot back (with a rebuild when the dialog had shown), 1.
int16_t RestoreOnCancel(Handle snapshot, int16_t shown);
// After a store on OK or Show: the shown flag cleared when nothing was
// touched since the last Show.
void ForgetShowWhenUntouched(DialogItemListH items, int16_t* shown);

// --- checkbox binders ---------------------------------------------------------------------
// Init: the box on when the word and the mask share a bit (Reverse: off);
// both answer whether they share one. Save: on sets the bits and answers 1,
// off clears them and answers 0 (Reverse: on clears and answers 1, off sets
// and answers 0).
int16_t GenericCheckboxInit(DialogItemListH items, int16_t item, uint32_t flags, uint32_t mask);
int16_t ReverseGenericCheckboxInit(DialogItemListH items, int16_t item, uint32_t flags, uint32_t mask);
// Sets or clears the mask's bits. The flags are often a field of a 2-packed
// stored record, so they are read and written by their bytes.
void SetFlagBits(uint32_t* flags, uint32_t mask, bool on);
int16_t GenericCheckboxSave(DialogItemListH items, int16_t item, uint32_t* flags, uint32_t mask);
int16_t ReverseGenericCheckboxSave(DialogItemListH items, int16_t item, uint32_t* flags, uint32_t mask);

// Small item helpers the chart dialogs share: an item's value (a control's
// own value when it has one), and whether an item is hidden or disabled.
int32_t ItemValueOf(DialogItemListH items, int16_t item);
bool ItemIsOn(DialogItemListH items, int16_t item);
bool ItemIsOff(DialogItemListH items, int16_t item);  // hidden or disabled
