// Saving the current document: the Save and Save As commands' road from the
// document's file records to the file on disk.
//
// Every save writes the whole notebook into a new temporary file in the
// target's folder, which has no name until it is whole where the
// filesystem allows, and only then puts it in the target's place: by
// exchanging the two files' contents, or where that is refused by replacing
// the target in one step. The old file is never deleted or emptied before
// the new one is whole and in place. Every step is checked: a save that
// fails tells the user once, removes its temporary file, and leaves the
// document marked changed, its file record and its flags as they were.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/fileclass.h"
#include "platform/files/files.h"
#include "platform/windows/windows.h"

// 1 when the current document must be saved under a new name: never saved,
// opened read-only or from an older format (notebook flags 0x80, 0x200).
int16_t IsNotebookNew(WindowRef window);
bool NeedsNewName();

// Save: in place, or through Save As when the document needs a name; 1 saved.
int16_t SaveItemDo(uint32_t command);
// Save As: asks for the file (file message 30) and saves there; 1 saved, 0
// cancelled or failed.
int16_t SaveAsItemDo(uint32_t command);

// The steps, for the commands above and for the tests.
// Fills a record from the current document: its file, name and Finder
// information, and the data window's filing information; 1.
int16_t GetFileStuffFromNotebook(FileRec* file);
// A new temporary file in target's folder (first removing those that killed
// saves left there), described by temp: unnamed until
// NamePendingFile where the filesystem allows, else made exclusively under
// an unpredictable name; and a note of the folder in the private temporary
// folder (see RemoveStaleSaveTemps). Closing *file removes it unless kept.
OSErr MakeTempFileStuff(FileRec* temp, const FileRec* target, files::PendingFile* file, files::PendingFile* note);
// Writes the current document into temp's file (window message 34). The
// message's answer.
int16_t SaveToFile(FileRec* temp);
// The path of the document being saved while SaveDocumentTo writes it to its
// temporary file (empty otherwise), so that a writer that fails names the
// user's file and not the temporary one.
extern std::string SavingToPath;
// Puts temp's file in target's place; 0, or the error (temp's file deleted,
// target untouched). temp then describes the saved file.
int16_t SwapFiles(FileRec* temp, FileRec* target);
// After a successful save: the document's file record, name and title come
// from file, the document is unchanged and no longer new.
void RecopyFileStuff(const FileRec* file);
// The whole road to target; 1 saved, 0 failed (told to the user).
int16_t SaveDocumentTo(FileRec* target);

// Removes the temporary files that saves killed in earlier runs left beside
// their documents, found through their notes in the private temporary
// folder: only files of this program's save prefix that no live process
// holds and that were last changed before changedBefore (seconds since
// 1970). The program's start-up calls it once. Answers how many went.
int32_t RemoveStaleSaveTemps(int64_t changedBefore = INT64_MAX);
