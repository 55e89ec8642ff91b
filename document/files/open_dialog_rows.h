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

// Adds the rows that go with the record's file type ('TEXT' the link row,
// 'QTP7' the layout row) to the request.
void AddOpenDialogRows(const FileRec* record, nav::OpenRequest* request);
// Takes the rows' values from a reply of that request: the link box into
// bLinkImportFile; the layout boxes into whatLayoutPartsToLoad, unless all
// three are off, which leaves it as it was (the last box cannot be cleared).
void TakeOpenDialogRows(const FileRec* record, const nav::Reply& reply);
