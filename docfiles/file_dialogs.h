// The program's side of the file dialogs: the Open dialog, the Save dialog,
// the choose-folder dialog, the question whether to save a document's changes before it is closed or
// the program quits, and the question whether to discard them for the saved
// version.
//
// The dialogs themselves are the platform's (platform/nav/nav.h): these
// calls turn a FileRec into a request and the reply back into the record.
// A cancelled dialog leaves the record as it was, apart from the chosen
// byte, which the Save dialog clears first. A reply is checked before it is
// taken: the Open dialog takes only a file that exists and is a file, the
// Save dialog only a name in a folder that exists, never a folder, and never
// a locked file to replace (the user is told and nothing is chosen).
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/nav/nav.h"

// The Open dialog for the record's prompt and types, with the link row for a
// text file and the layout row for a layout file: 1 when a file was
// chosen (chosen, replacing 0, the file's location, long and Unicode names and
// Finder information set), 0 otherwise. The dialog shows what `filter`
// shows (open_filters.h); without one, what NSSimpleFileFilter shows when
// the record has types, else every file. The file object's Open chooses the
// filter by the record's file type (OpenFilterFor).
int16_t NSGetFile(FileRec* file, nav::FilterProc filter = nullptr);
// The choose-folder dialog with the record's prompt and `actionLabel` (a
// length-prefixed UTF-8 label for its default button; null or empty: the
// chooser's own): 1 when a folder was chosen (chosen, replacing 0 and the
// folder in the record's `spec`; names and Finder information are left
// alone), 0 otherwise, the record then as it was.
int16_t NSGetFolder(FileRec* file, const unsigned char* actionLabel = nullptr);
// The Save dialog proposing the record's long name in its file's folder
// (for a document or a template library with the ending of the format the
// version box starts at, which is the record's): 1
// when a place was chosen (chosen, replacing, parent folder, Unicode and
// long names, the file's location, existing or not, and for a document or a
// template library the format: the version check box when the dialog
// answered it, else the name's extension (.qp6, .lb6 the version-6 format,
// else the current one), the name's extension following the box), 0
// otherwise.
int16_t NSPutFile(FileRec* file);

// The Save dialog's record of a document or library save: the version
// check box's value as the dialog last reported it.
struct SaveDialogData {
  uint8_t documentV6;   // 1: save the document in the version-6 format
  uint8_t libraryV6;    // 1: save the template library in the version-6 format
};
// The event procedures of the document and library Save dialogs: a click on
// the version check box stores its value in the record and switches the
// ending of the name the dialog shows at once (.qp6 or .qp7, .lb6 or .lb7;
// a dialog showing no name is left alone). `data` is a SaveDialogData.
void DocumentSaveCallbackProc(const nav::Event& event, nav::Dialog& dialog, void* data);
void LibrarySaveCallbackProc(const nav::Event& event, nav::Dialog& dialog, void* data);
// Whether to save the changes of the document (its name in UTF-8) before it
// is closed, or before the program quits: 1 save, -1 do not save, 0 cancel.
int16_t NSAskSave(const char* documentName, bool quitting);
// Whether to discard the changes for the saved version (a length-prefixed
// UTF-8 name): true to revert.
bool NSDoRevert(const unsigned char* documentName);

// Makes these dialogs the file object's Open and Save dialogs (file
// messages 29 and 30), and has every open of a file object begin the
// conversion tables of old stored records and every close end them.
void InstallFileDialogs();
