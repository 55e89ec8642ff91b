// The program's side of the file dialogs: the Open dialog, the Save dialog,
// the question whether to save a document's changes before it is closed or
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

// The Open dialog for the record's prompt and types, with the link row for a
// text file and the layout row for a layout file: 1 when a file was
// chosen (chosen, replacing 0, the file's location, long and Unicode names and
// Finder information set), 0 otherwise.
int16_t NSGetFile(FileRec* file);
// The Save dialog proposing the record's long name in its file's folder: 1
// when a place was chosen (chosen, replacing, parent folder, Unicode and
// long names, the file's location, existing or not, and for a document or a
// template library the format: the version check box when the dialog
// answered it, else the name's extension (.qp6, .lb6 the version-6 format,
// else the current one), the name's extension following the box), 0
// otherwise.
int16_t NSPutFile(FileRec* file);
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
