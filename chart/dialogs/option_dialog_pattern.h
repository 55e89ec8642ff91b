// What every chart option dialog shares: the entry that runs it on the
// driver and works out whether the chart changed, the overlay variant's
// general record (format item 117 in theGeneral while the dialog runs,
// item 1 put back afterwards), the Show button, and the small item helpers
// the option dialogs use to wire and enable their items.
//
// A module keeps its own statics (its chart window, shown flag, overlay
// flag); its entry sets them and calls OptionDialogEntry.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "chart/dialogs/chart_dialog_driver.h"
#include "foundation/chart_kinds.h"
#include "ui/dialogs/dialog_items.h"

struct OptionDialogProcs {
  ChartDialogInit init;
  ChartDialogSave save;
  ChartDialogDispose dispose;
  int16_t dialogId;
};

// Runs the dialog at the level on the window's selected chart. The chart
// changed when the dialog ended with OK on a changed list, or after a Show
// (the chart on screen shows the dialog's settings, so the undo step stays
// even when OK changed nothing further). Without a change the overlay
// variant reads the base general record back. Answers the transfer
// destination when it is not 1, else 1 for a change and 0 without.
int16_t OptionDialogEntry(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay,
                          int16_t titleIndex, const int16_t* shown);
// Makes the window's selected chart current: its kind, or 0 when it cannot
// (the entries then keep the resource's title). For an overlay, the
// overlay's kind (format item 108).
ChartKind CurrentOptionKind(WindowRef window, int16_t overlay);

// The overlay variant: format item 117 into theGeneral (0 when it cannot
// be read); item 1 back into theGeneral.
int16_t LoadOverlayGeneral();
void ReloadBaseGeneral();
// The Cancel path: the snapshot back (rebuilt when the dialog had shown)
// and theGeneral read again from it, so the next dialog opens on the
// chart as it was. 1.
int16_t OptionCancel(Handle snapshot, int16_t shown);
// theGeneral under item 1, or 117 for an overlay; a failed write reported
// as error 8. The write's result.
int16_t WriteGeneral(int16_t overlay);

// The Show button of an option dialog: the driver's Show with the module's
// save and shown flag; for an overlay theGeneral is the overlay's again
// afterwards. 1 (the dialog stays open).
int16_t OptionShow(DialogItemListH items, ChartDialogSave save, WindowRef chartWindow, int16_t* shown,
                   int16_t overlay);

// Item helpers.
void InstallClick(DialogItemListH items, int16_t item, ItemClickProc proc);
void InstallDraw(DialogItemListH items, int16_t item, ItemDrawProc proc);
void InstallKeyUp(DialogItemListH items, int16_t item, ItemKeyUpProc proc);
void SetItemFlagsTo(DialogItemListH items, int16_t item, uint8_t flags);   // exactly these flags
void DisableItems(DialogItemListH items, std::initializer_list<int16_t> list);
bool ItemHidden(DialogItemListH items, int16_t item);
bool ItemDisabled(DialogItemListH items, int16_t item);
bool KindIn(ChartKind kind, std::initializer_list<ChartKind> kinds);
// The two intensity scatter kinds, whose symbols take their colours from a ramp.
bool IntensityKind(ChartKind kind);
// The number typed into a counter's field so far (the field's text kept in
// the item); false while the text is not a number yet.
bool TypedNumber(DialogItemListH items, int16_t item, double* value);
// Sets a counter to the value with its range and step, format 0.
void InitPlainCounter(DialogItemListH items, int16_t item, double value, double minimum, double maximum,
                      double increment);
// Redraws a user item now (drags) in the dialog's port.
void DrawItemNow(DialogItemListH items, int16_t item);
// Activates or deactivates the control with ID n (a checkbox's group,
// n = item + 100) under the dialog's signature.
void ActivateGroup(DialogItemListH items, int16_t id, bool active);

// The grid-in-front checkbox: on when the chart script's grid step (2)
// stands after its data steps; saving moves the step in front of or behind
// the data (for the overlay's script with the overlay flag).
void InitGridOnTopOfDataCheckbox(DialogItemListH items, int16_t item, int16_t overlay);
void SaveGridOnTopOfDataCheckbox(DialogItemListH items, int16_t item, int16_t overlay);

// A module's entry: its chart window (also the shared gl_currentChartWindow)
// and shown flag set, then the dialog run as OptionDialogEntry runs it.
int16_t EnterOptionDialog(const OptionDialogProcs& procs, int16_t level, WindowRef window, int16_t overlay,
                          int16_t titleIndex, WindowRef* moduleWindow, int16_t* shown);
