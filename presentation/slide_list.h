// The slide list of a notebook's sorter sheet: a 374-byte header followed by
// one 90-byte record per slide, in outline order. A slide is a title item of
// the notebook's outline and shows that item's page; its slide ID is the
// item's ID. This file holds the records, the transition list the sheet
// keeps beside them, and the operations that make, find, add, delete and
// move slides and keep the list in step with the outline.
//
// Every operation works on gSorterList (the current document's list) unless
// a notebook or handle is passed. Indexes are 0-based; IDs are 16-bit.
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
// One text style of the handout settings: the first six bytes of a text
// attribute record.
struct HandoutStyle {
  uint16_t font;
  uint8_t size, style, further, colour;
};

// The handout settings kept in the list header (54 bytes).
struct HandoutInfo {
  uint8_t layout;          // 1 to 10
  uint8_t options;         // bits 1, 2, 4, 8, 16, 32
  uint8_t heading[34];     // length-prefixed
  HandoutStyle styles[3];
};
static_assert(sizeof(HandoutInfo) == 54, "HandoutInfo is 54 bytes");

struct SorterDataRec {
  uint16_t flags;          // kSlideListThumbnails and bits kept as stored
  uint8_t title[256];      // the notebook's title, length-prefixed
  int16_t count;
  int16_t scaleNumerator, scaleDenominator;
  int16_t currentSlide;    // -1 none
  uint16_t font;
  uint8_t size, style, colour, reserved271;
  int16_t ascent, descent, widMax, leading;
  int16_t reserved280;
  int32_t rowHeight;       // 24.8 points
  HandoutInfo handout;
  LargeRect cell;          // thumbnail cell
  int16_t columns;
  int16_t printChoices;
  int16_t nextSlideID;
  int16_t laidOutCount;
  uint16_t reserved364[5];
};
static_assert(sizeof(SorterDataRec) == 374, "SorterDataRec is 374 bytes");
static_assert(offsetof(SorterDataRec, count) == 258 && offsetof(SorterDataRec, rowHeight) == 282 &&
                  offsetof(SorterDataRec, cell) == 340 && offsetof(SorterDataRec, nextSlideID) == 360,
              "SorterDataRec field offsets");

struct SlideDataRec {
  uint16_t flags;          // kSlideHilited; other bits kept
  uint8_t name[33];        // length-prefixed, at most 32 bytes
  uint8_t reserved35;
  uint16_t pageID;         // 0 none
  uint32_t pageState;      // the page's window state handle; kNoWindowState none yet
  uint8_t reserved42[4];
  uint16_t reserved46;
  uint16_t selectionOrder; // 0 not selected, else 1-based
  LargeRect frame;         // document coordinates
  int16_t pageRect[4];     // top, left, bottom (height), right (width) in points
  uint32_t picture2;
  uint32_t thumbnail;      // 0 not made yet
  uint16_t slideID;        // the outline title item's ID
  uint8_t level;
  uint8_t reserved85;
  uint16_t position;       // 1-based outline position: the sort key
  uint16_t reserved88;
};
static_assert(sizeof(SlideDataRec) == 90, "SlideDataRec is 90 bytes");
static_assert(offsetof(SlideDataRec, frame) == 50 && offsetof(SlideDataRec, thumbnail) == 78 &&
                  offsetof(SlideDataRec, slideID) == 82 && offsetof(SlideDataRec, position) == 86,
              "SlideDataRec field offsets");

// One entry of the transition list (100 bytes); stored and translated
// unchanged, read by nothing.
struct SlideTransRec {
  uint8_t name[33];
  uint8_t reserved33;
  uint16_t settings[5];
  uint32_t value;
  uint8_t name2[33];
  uint8_t reserved81;
  uint16_t settings2[2];
  uint32_t values[3];
  uint8_t reserved98[2];
};
static_assert(sizeof(SlideTransRec) == 100, "SlideTransRec is 100 bytes");
#pragma pack(pop)

constexpr int32_t kSorterHeaderSize = 374;
constexpr int32_t kSlideSize = 90;
constexpr int32_t kTransHeadSize = 4;
constexpr uint16_t kNewSlideListFlags = 8600;
constexpr uint16_t kSlideListThumbnails = 0x200;  // the thumbnail view shows the list
constexpr uint16_t kSlideHilited = 0x4;
constexpr uint16_t kDrawingExcluded = 0x100;      // drawing flag: left out of the show
constexpr int16_t kSorterStrings = 6022;
constexpr int32_t kLargeOnePoint = 256;

extern int16_t gCharWidth;     // width of "n" in the list font, pixels
extern int16_t selectOrder;    // the next selection number; 1 when none is selected
extern WindowRef SlideSorterWindow;

// The header and slide i of a list, null when the handle is no list or i is
// outside it. Valid until the handle next moves.
SorterDataRec* SorterHeader(Handle list);
SlideDataRec* SlideAt(Handle list, int16_t index);
int16_t SlideListCount(Handle list);  // 0 for no list
// Every slide of a list from one check of the handle, for passes over all of
// them: the first record and the count (never past what the handle holds),
// null and 0 for no list. Valid until the handle next moves.
struct SlideRecords {
  SlideDataRec* first;
  int16_t count;
};
SlideRecords SlidesOf(Handle list);

// The sorter sheet of the current notebook, made when it has none (with the
// list initialised once); its ID, or 0 when it could not be added.
int16_t GetASorter(int16_t create);
// The current notebook's slide list, making the sorter when there is none.
Handle GetSorterHandle();
// The slide list of the notebook's sorter sheet, null none.
Handle SorterListOf(Handle notebook);
// Initialises the slide list and, when it holds no entry, the transition
// list of the sorter sheet with the ID. 0.
int16_t InitNewSorter(WindowRef window, Handle notebook, int16_t sheetID, int16_t clear);
void InitDefaultHandoutInfo(HandoutInfo* dest);
// Sets the window's port to the list font and stores the font's metrics in
// the header and the width of "n" in gCharWidth.
void MeasureListFont(WindowRef window, SorterDataRec* header);
// Sets gSorterList from the current notebook's sorter sheet.
void SetSorterGlobals(WindowRef window);
// Repairs the slide list of a notebook just read: a bad handle is dropped,
// a list shorter than its count is cut to the slides it holds, and no
// picture handle read from a file survives.
void FixUpSorters(Handle notebook);

// Appends a cleared slide (slideID 0: a new ID); its index, or -1 when
// memory is short (nothing added).
int16_t AddSlide(WindowRef window, int16_t slideID);
int16_t GetSlideIndex(int16_t slideID);      // -1 none
int16_t ActiveSlide();                       // first selected, made current; -1 none
int16_t DeleteSlide(int16_t index);          // -1 deleted, 1 refused
int16_t DeleteCurrentSlide();                // 1 refused (fewer than 2), -1 otherwise
bool DeleteInvalidSlides();                  // whether any was deleted
int16_t MoveSlide(int16_t from, int16_t to); // the next slot of a group move, 1 refused
// The selected slides moved to the target, and duplicated; the caller saves
// the sorter's undo first (SSaveSlideUndo).
int16_t MoveSlides(int16_t clicked, int16_t target);
int16_t DuplicateSlide(WindowRef window);

int16_t UpdateSorterList();
int16_t UpdateOneSorterItem(WindowRef window, int16_t slideID, int16_t pageID, int16_t level);
void UpdateSorterBounds();
void UpdateSlideBounds();
int32_t AdjustSlideHeight();
int16_t DeleteSelectedItemsInOutliner(WindowRef window);

// Entries of the NotebookServices this file defines.
namespace notebook_entry {
// A new sorter sheet gets its slide list.
void InitNewSorter(WindowRef window, Handle notebook, int16_t sheetId, int16_t clear);
}  // namespace notebook_entry
