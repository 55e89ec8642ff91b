// Which files the Open dialog shows: the filter procedures that the file
// object's Open chooses by the kind of file asked for, and the type handle
// they read the caller's file types from.
//
// Where a filter looks at an item's Finder type or locked flag, this
// platform's stand-ins are used (nav::FilterItem): the stored type attribute
// or the type derived from the name and first bytes, and whether the file
// can be written.
#pragma once

#include <cstdint>

#include "foundation/service_types.h"
#include "foundation/fileclass.h"
#include "platform/memory/memory.h"
#include "platform/nav/nav.h"

// The type handle of an Open dialog: signature 'QPM7', a reserved 16-bit
// word, a 16-bit count, then that many types: the record's types, '????'
// and 0. The two closing entries are never matched. Null when the record
// has no types or memory is short; the caller disposes of it.
Handle NewOpenHandle(const FileRec* record);

// What the filters are given as the dialog's callback data: the type handle
// (may be null) and the document-types list (may be null).
struct OpenFilterData {
  Handle types;
  const QPTypeList* documentTypes;
};

// Folders are shown; a file of one of the caller's types is shown; else a
// name whose fourth character from the end is "." is shown when the three
// characters after it begin the extension of a document type (ASCII letters
// compared ignoring case). Anything else is hidden.
bool NSSimpleFileFilter(const nav::FilterItem& item, void* data);
// Folders are shown; a file is shown only when it is of one of the caller's
// types.
bool NSFileFilter(const nav::FilterItem& item, void* data);
// NSFileFilter, then, for a file that is not locked, its name's extension
// against the filter's own (ignoring case): "qpl", "qlo", "qcf", and "lb2",
// "lb6", "lb7".
bool ColorPaletteFilesFilter(const nav::FilterItem& item, void* data);
bool LayoutFilesFilter(const nav::FilterItem& item, void* data);
bool CurveFitFilesFilter(const nav::FilterItem& item, void* data);
bool LibFilesFilesFilter(const nav::FilterItem& item, void* data);

// The filter the file object's Open uses for a record of this file type;
// null for the types that leave the choice to the dialog (which then uses
// NSSimpleFileFilter when the record has types).
nav::FilterProc OpenFilterFor(OSType fileType);
