// Template files: every template and background of a notebook written to
// one file (".qlo"), and such a file merged into another notebook, from
// Page > Layouts' Load and Save items.
//
// The file is a 308-byte header (mark 258 in the writer's byte order,
// version, counts, the default background's ID, the 16 scheme colours),
// then blocks, each an 8-byte 'QPRH' header (tag and length) and its data:
// the page size record, the font table, one name per background and then per
// template, and for each of them its item record (62 bytes) and its
// drawing's objects in library form. A last block keeps the preview: a
// resource file of the program's own form (resource_format.h) holding the
// preview picture as 'PICT' 0 and its colour table as 'clut' 0. A reader
// that stops after the drawings reads the file as it always did, and a file
// without that block simply has no preview.
//
// A template file comes from outside: every length and count is checked
// against what is left of the file, and the whole file is read into new
// drawings before any of them joins the notebook. A file that is refused
// leaves the notebook as it was.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"
#include "platform/menus/menus.h"

constexpr uint16_t kTemplateFileMark = 258;
constexpr uint16_t kTemplateFileVersion = 9;
constexpr int32_t kTemplateFileHeaderSize = 308;
constexpr int32_t kTemplateItemRecordSize = 62;

// Option bits of whatLayoutPartsToLoad.
enum : uint8_t { kLoadTemplates = 1, kLoadBackgrounds = 2, kLoadSchemeColors = 4 };

// Messages of template files.
enum : int16_t {
  kTemplateNameConflictAlert = 1005,      // the Replace / Cancel / Rename alert
  kTemplateNameConflictMessage = 1010,    // "A template named ^1 ..."
  kTemplateFileDamagedMessage = 1011,     // "^1 is not a template file ..."
  kTemplateFileNotWrittenMessage = 1012,  // "The template file ^1 could not be written ..."
};

// The templates (drawing flag 16) and backgrounds (flag 4) of the current
// notebook.
void CountTemplatesBackgrounds(int16_t* templates, int16_t* backgrounds);
// Templates plus backgrounds: 0 when there is nothing to save.
int16_t AnyTemplatesToSave();

// Writes the current notebook's template file to path, through a pending
// file that replaces the old one only when it is complete: true on success.
// Quiet: the caller reports.
bool SaveThem(const std::string& path);
// Merges the template file at path into the current notebook, with the
// parts whatLayoutPartsToLoad names: 1 loaded (or the user cancelled at a
// name conflict), 0 refused with an alert naming the file, the notebook
// unchanged.
int16_t LoadTemplateFile(const std::string& path);

// The preview the template file at path keeps: its picture of the first
// template (or of the default background) and, when one was kept, the colour
// table it shows with (else null), both the caller's. False, both null, for a
// file that keeps no preview (files written before previews were kept) or
// is damaged.
bool ReadTemplatePreview(const std::string& path, Handle* picture, Handle* colourTable);

// The save dialog, then SaveThem; always 1.
int16_t SaveTemplatesToFile();
// The open dialog, then LoadTemplateFile; 0 when the dialog is cancelled.
int16_t LoadTemplates();
// 1 loads, any other selector saves.
int16_t DoTemplates(int16_t selector);
