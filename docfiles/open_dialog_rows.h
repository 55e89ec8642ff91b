// The extra rows of the Open dialog: the link check box of a text file open,
// and the three check boxes of a layout file open that choose which parts of
// the file are loaded. What the user sets outlives the dialog in
// bLinkImportFile (import_export_dialogs.h) and whatLayoutPartsToLoad.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/nav/nav.h"

// Bit 1 and 2: the two kinds of items of a layout file; bit 4: its colours.
// At least one bit stays set. Initially 7.
extern uint8_t whatLayoutPartsToLoad;

// The rows' event procedures, told of each click while the dialog is open:
// the link box's value goes to bLinkImportFile at once; a layout box sets
// or clears its part in whatLayoutPartsToLoad, and a click that would leave
// no part turns the box on again.
void NSLinkItemProc(const nav::Event& event, nav::Dialog& dialog, void* data);
void NSPreItemProc(const nav::Event& event, nav::Dialog& dialog, void* data);
// The break-link row's procedure: a click on its box cancels the dialog.
// No Open request carries that row at present.
void NSBreakLinkItemProc(const nav::Event& event, nav::Dialog& dialog, void* data);

// The layout file open's preview of the file under the cursor, which the
// template file code installs at start-up; without one the dialog shows none.
void SetLayoutPreviewProc(nav::PreviewProc proc);
bool LayoutPreviewProcInstalled();

// Adds the rows that go with the record's file type ('TEXT' the link row,
// 'QTP7' the layout row, with the layout preview) and their event procedure
// to the request.
void AddOpenDialogRows(const FileRec* record, nav::OpenRequest* request);
// Takes the rows' values as the dialog closed from a reply of that request
// (for a dialog that did not report the clicks): the link box into
// bLinkImportFile; the layout boxes into whatLayoutPartsToLoad, unless all
// three are off, which leaves it as it was (the last box cannot be cleared).
void TakeOpenDialogRows(const FileRec* record, const nav::Reply& reply);
