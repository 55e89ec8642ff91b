// The picture and movie entry of the import: files of the still-image
// formats the platform reads become picture elements at their resolution,
// movies become movie elements; every other service (the data formats, EPS,
// PDF, and PICT files, which the program reads itself) answers
// kNotImportedHere for the program's own importers to take.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "foundation/strings.h"
#include "platform/windows/windows.h"

constexpr int16_t kNotImportedHere = 1000;

// Messages of a picture that cannot be imported.
enum : int16_t { kPictureNoMemoryMessage = 7, kPictureNoReaderMessage = 108, kPictureDamagedMessage = 109 };

// The import of the file by the service (a pending request set with
// SetImExService takes its place): kNotImportedHere, 0 when imported, or
// the reader's error after an alert naming the file.
int16_t QTImportEntry(int16_t service, WindowRef window, FileRec* file);
// Stores a pending import service (0 none); answers the one it replaces.
int32_t SetImExService(int32_t service);

// Whether pictures are saved with a preview: 1 from start-up; setting
// stores 1 for any non-zero value and answers the value it replaces.
uint8_t GetSavePreviewFlag();
uint8_t SetSavePreviewFlag(uint8_t value);
// A handle of the length-prefixed string and a zero byte after it (null for
// a null string or when memory is short); the item of a string list so
// made, null when the item is empty.
Handle MakePStringHandle(ConstStringPtr s);
Handle GetPStringHandle(int16_t listId, int16_t index);
