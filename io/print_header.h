// The print header and footer: one line a document prints on every page (the
// page's name with the document's title, a date and time, the page number),
// at one of eight places on the page, in its own text style.
//
// The settings live in the notebook as the 356-byte print header block
// (PrintHeaderRec, written with the document by the file library) and one
// notebook flag that switches the line on. The drawing code and the dialog
// work on the plain UserSignature record the block is read into. The data
// sheet's and the drawing window's print operations reach the queries and
// the drawing through the services InstallOutputDevices fills in.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "foundation/cellpack.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "sheet/sheet_services.h"

// The notebook flag that switches the header and footer on. Bit 0x4 of the
// flags word hides backgrounds; the line takes the same bit of the word's
// upper half.
constexpr uint32_t kNotebookPrintsHeaderFooter = 0x40000;

#pragma pack(push, 2)
struct PrintHeaderRec {
  uint32_t flags;         // 0: the flag groups below
  tCell cell;             // 4: flags 64, alignment 36, the stored date (value) and its format code
  TextElement text;       // 262: font, size, style, justification (0 left, 1 centre, 2 right), colour
  uint8_t title[64];      // 292: not used
};
#pragma pack(pop)
static_assert(sizeof(PrintHeaderRec) == 356, "the print header block is 356 bytes");
static_assert(offsetof(PrintHeaderRec, text) == 262, "the text attributes stand at 262");

// Flag groups of PrintHeaderRec::flags.
enum : uint32_t {
  kHeaderLocationMask = 0xFF000,
  kHeaderDateSourceMask = 0xF00000,
  kHeaderFileNameMask = 0x700, kHeaderFileNameOn = 0x100, kHeaderFileNameOff = 0x400,
  kHeaderPageNumberMask = 0x1F, kHeaderPageNumberOn = 0x1, kHeaderPageNumberOff = 0x10,
  kHeaderNumberAfter = 0x20,
  kHeaderOnFirstPage = 0x40,
  kNewHeaderFlags = 0x180141,
};
constexpr uint16_t kNewHeaderDateFormat = 0xEE00;

// The working form the drawing and the dialog use.
struct UserSignature {
  int16_t show;             // the notebook flag
  int16_t location;         // 1 to 9 row by row (5, the page's centre, is never used)
  int16_t dateSource;       // 0 the moment of printing, else the stored date
  uint8_t showFileName;     // the page's name and the document's title
  uint8_t onFirstPage;
  uint8_t showPageNumber;
  uint8_t numberAfter;      // the number after (1) or before (0) the text
  uint32_t date;            // stored date, whole seconds since 1904
  TextElement textAttributes;
  uint16_t dateFormat;      // high byte: 0x80 a date or time, 0x70 time style, 0x0F date style
};

// Reading leaves show, and any field whose group holds no listed value, as
// the record had them.
void CopyPrintHeaderInfoToUserSignature(Handle header, UserSignature* signature);
void CopyUserSignatureToPrintHeader(const UserSignature* signature, Handle header);

// The window's notebook's block, or null.
Handle WindowPrintHeader(WindowRef window);
bool ShouldShowHeaderFooter(WindowRef window);
void SetShouldShowHeaderFooter(WindowRef window, bool on);
// 1 to 9, or -1 when the line is off or the block has no location.
int16_t GetHeaderFooterLocation(WindowRef window);
// The stored text size plus 5, or 0 when the line is off.
int16_t GetHeaderFooterHeight(WindowRef window);
// Fills a new block: the defaults of a new document; 0.
int16_t InitDefaultPrintHeader(Handle header);

// The line's pieces. text is length-prefixed (ConcatFileNDate, at most 255
// bytes) or zero-terminated in 256 bytes (ConcatPageNum); longer results are
// cut at a character. The first argument of ConcatFileNDate is not read.
void ConcatFileNDate(int16_t spare, uint8_t* text, const uint8_t* pageName);
void ConcatPageNum(int32_t pageNumber, char* text, bool after);
// The whole line of one page for the settings; now is the moment of
// printing (seconds since 1904). Length-prefixed, at most 255 bytes.
void ComposeUserSignature(const UserSignature& signature, double now, int32_t pageNumber,
                          const uint8_t* pageName, uint8_t out[256]);
// The band a line of height h takes on the page for the location's row, and
// the left end of a line w wide for the justification.
void SignatureBand(const Rect& page, int16_t location, int16_t h, int16_t* top, int16_t* bottom);
int16_t SignatureStart(const Rect& page, int16_t justification, int16_t w);

// Draws the line of one page into the current port; 1.
int16_t DrawUserSignature(WindowRef window, const Rect* page, int16_t spare, int32_t pageNumber, bool isFirstPage,
                          const uint8_t* pageName);

// Entries of the NotebookServices this file defines.
namespace notebook_entry {
void InitDefaultPrintHeader(Handle header);
}  // namespace notebook_entry

// Entries of the DataSheetServices this file defines.
namespace sheet_entry {
void DrawUserSignature(WindowRef window, const Rect* page, int16_t field, int32_t pageNumber, bool firstPage, const uint8_t* name);

}  // namespace sheet_entry
