// Reading a document file into a notebook: the file library builds it, and
// the repairs by file version and origin make it whole for the window
// building of window_linking.h, which takes it from LoadedNoteBook.
//
// A drawing that cannot be read (it has no element table) is taken out of
// the notebook alone: the drawings after it stay, and the user is told its
// name.
#pragma once

#include <cstdint>

#include "foundation/fileclass.h"
#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

namespace QPIO {
struct MFileHeaderStruct;
}

#pragma pack(push, 2)
// The program's copy of the legacy 100-byte file header of the file read.
struct LegacyFileHead {
  uint32_t creator;
  int16_t version;
  int16_t programVersion;
  int16_t sheets;
  int16_t drawings;
  uint32_t optionalParts;     // kHeadOptionalOutline ...
  int16_t slideShows;
  uint8_t reserved[82];
};
#pragma pack(pop)
static_assert(sizeof(LegacyFileHead) == 100, "the legacy file header is 100 bytes");

constexpr uint32_t kHeadOptionalOutline = 0x10;

extern LegacyFileHead head;
// The notebook most recently read; set only when a read succeeds.
extern Handle LoadedNoteBook;

// The code of the last read that failed, and a switch by which a caller
// that names the file to the user itself asks the read for no alert.
extern int32_t LastReadError;
extern bool ReadFailureToldByCaller;

// While set (every run starts with it), opening a notebook of an older
// format shows the old-file message window; its check box clears it.
extern uint8_t showFileLibMsg;
// The old-file message window: made hidden from its layout (0 when it cannot
// be made), then shown and run as an application-modal window until its
// button ends it; running disposes of it. The handler answers every event
// as not handled, so the controls keep their standard behaviour.
WindowRef MakeOldFileMessage();
void RunOldFileMessage(WindowRef window);
OSStatus fileLibMsgHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* windowAddress);

// Reads the record's file into LoadedNoteBook; 1, or 0 with an alert. A
// read that fails leaves nothing allocated and LoadedNoteBook as it was.
int16_t FileToNotebook(FileRec* file);
// Frees a notebook as a read hands it over, before any window shows it:
// its sheets' handles, every handle of its head, its drawings' element
// tables, other data and state records, and the window-record list.
void DisposeReadNotebook(Handle notebook);
// The stored format version of a file read, major times ten plus minor,
// which FileToNotebook leaves in the record for the window that shows the
// notebook: a Mac block file of version 2 or lower holds a version-2.0
// notebook (20), which that window converts; every later form is taken as
// the current one (70).
constexpr int16_t kVersion20Format = 20;
constexpr int16_t kCurrentFormat = 70;
int16_t StoredFormatVersion(const QPIO::MFileHeaderStruct& h);
// Re-links the references inside a table's elements, groups included.
int16_t HookupRefValues(Handle table);
// Renumbers old element kinds (30 -> 1; 55 -> 76 from Windows 5.0, else 75).
int16_t FixupTable(Handle table, uint8_t fromWindows);

// An outliner sheet's outline data after reading: the item indent step back
// at 22 points, no item being edited, and the item texts found in the
// sheet's text list (the stored handle means nothing once read). Outline
// data of version 1 is converted to version 2 when the outline is first
// fetched (GetOutlineHandleV2, in the outline library above this one); its
// item indents are not set from their levels here.
constexpr int32_t kOutlineHeadSize = 26;
constexpr int32_t kOutlineIndentStep = 5632;  // 22 points in 24.8 fixed
void FixupOutline(Handle notebook, int16_t index, Handle* outline, Handle cellList);

// Takes the slide sorter sheet out of a notebook of file version 2 or
// older, which kept it as a sheet: its handles freed, the later sheets moved
// down, the current sheet still the same one and the index tables rebuilt.
// 1 when a sheet was removed; a sorter ID that names no sheet is only
// cleared.
int16_t RemoveOldSorter(Handle notebook);
// Rebuilds a slide sorter record of the old layout (152 bytes and 90 per
// slide, the count at 36, byte-reversed first when swap is set) in the
// current one (464 + 90 per slide) and disposes of the old record; none
// when the old one is too short for its head or memory ran out (the old
// record then stays the caller's).
Handle FixupSorterData(Handle old, uint8_t swap);

// Widening of old 16-byte attribute records to the 30-byte form; old and
// new may overlap.
int16_t ExpandTextInfo(const void* oldRecord, void* newRecord);
void ExpandGraphicInfo(const void* oldRecord, void* newRecord);
// The chart fonts read old text and graphic records through the expanders above.
void InstallRecordExpanders();
// Stored drawings of the other byte order are read through SwapIt and
// FixupTable.
void InstallStoredTableConversion();
int16_t UpdateTextGraphicInfo(void* textRecord);
void UpdateColorsGraphicInfo(void* graphicRecord);
// Through the drawing code's old colour map; without one a colour stays.
void ConvertColorSet(uint8_t* color);
