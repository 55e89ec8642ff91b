// The notebook's records: the NoteBookRec header, the SheetRec that follows it
// once per sheet, and the DrawingRec of the notebook's drawing table.
//
// A notebook is one relocatable block: the 1908-byte header, then one 1166-byte
// SheetRec per sheet (data sheets, text sheets, the outliner sheet and the
// sorter sheet). Drawings (pages, backgrounds, templates) live in a separate
// handle of 108-byte DrawingRecs named by the header. The three records are
// also stored formats, read and written field by field by the document files:
// offsets, widths and sizes are fixed and asserted here, and fields named
// `kept...` have no reader in the notebook code but are preserved with their
// width. In memory every field is in machine byte order; handle fields are
// 32-bit handle references (0 for none).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/memory/memory.h"
#include "platform/memory/packed_handle.h"


#pragma pack(push, 2)

// The drawing page size record of the header (20 bytes at offset 178).
struct DrawingPageSize {
  uint8_t byte178;
  uint8_t byte179;
  uint16_t word180;       // 1 when the size was taken from the page format
  uint16_t word182;
  uint16_t word184;
  int32_t pageHeight;     // 1/256 point
  int32_t pageWidth;      // 1/256 point
  uint32_t ratio;         // 0x30002 once set
};
static_assert(sizeof(DrawingPageSize) == 20, "the drawing page size record is 20 bytes");

// One sheet (1166 bytes).
struct SheetRec {
  uint8_t name[64];            // length-prefixed, at most 63 bytes
  int16_t id;                  // unique in the notebook, from 1 up
  uint32_t flags;              // kSheetEditDirty and the kind bits
  int32_t columnEdges[257];    // 1/256 point; column c runs from edge c to c + 1
  int32_t rowHeight;           // 1/256 point, the same for every row
  PackedHandle data;                 // data: cell grid; text, outliner: list; sorter: 4 zero bytes
  int32_t scrollV;             // saved scroll origin, large coordinates
  int32_t scrollH;
  int16_t font;
  uint8_t size;
  uint8_t style;               // QuickDraw face bits
  uint8_t justification;       // reported when the current cell cannot be read
  uint8_t textColor;           // colour-list index
  int16_t ascent;              // metrics of the sheet font
  int16_t descent;
  int16_t widMax;
  int16_t leading;
  int16_t kept1128;
  int16_t currentRow;
  int16_t currentColumn;
  int16_t selTop;              // selection: top row, left column, bottom row, right column
  int16_t selLeft;
  int16_t selBottom;
  int16_t selRight;
  PackedHandle extra;                // data: further ranges (8 bytes each); text and outliner:
                               // the 26-byte outline record; sorter: the 374-byte slide list
  uint8_t runTime1146[8];      // zero in a stored record
  uint16_t runTime1154;        // zero in a stored record
  uint8_t kept1156[2];
  PackedHandle optional;             // freed with the sheet
  uint8_t kept1162[2];
  int16_t rowLabelWidth;       // pixels; 0 in records of file versions before 33
};
static_assert(sizeof(SheetRec) == 1166, "SheetRec is 1166 bytes");

// One drawing page, background or template (108 bytes).
struct DrawingRec {
  uint16_t kind;               // kDrawingBackground, kDrawingTemplate, kDrawingNeedsWindow
  uint32_t window;             // the document window showing the drawing
  uint8_t kept6[8];            // a rectangle
  PackedHandle table;                // the element table
  PackedHandle otherInfo;            // the OtherDrawData record
  uint8_t name[64];            // length-prefixed UTF-8, at most 63 bytes
  uint32_t kept86;
  int16_t orderKey;            // sort key of the outline order (set before each sort)
  int16_t id;                  // unique among the notebook's drawings
  int16_t kept94[2];           // a point
  PackedHandle state;                // window state record; 0 or kNoWindowState: none
  uint8_t kept102[6];
};
static_assert(sizeof(DrawingRec) == 108, "DrawingRec is 108 bytes");

// The notebook header (1908 bytes); the sheets follow it.
struct NoteBookRec {
  uint8_t name[32];              // 0: length-prefixed, at most 31 bytes
  uint32_t flags;                // 32: kNotebookLabels, kNotebookMadeNew ...
  uint8_t kept36[8];             // a rectangle
  uint32_t chartPageToken;       // 44: sheet token of the page new charts go to
  PackedHandle colorTable;             // 48
  PackedHandle gatherList;             // 52
  PackedHandle chartList;              // 56
  uint32_t kept60;
  PackedHandle calcList;               // 64: column formulas
  uint16_t lastDrawingId;        // 68: incremented before use
  int16_t drawingCount;          // 70
  uint8_t kept72[58];
  uint32_t serial[2];            // 130: creation date and tick count
  int16_t dataSheetCounter;      // 138
  int16_t textSheetCounter;      // 140
  int16_t kept142[3];
  int16_t lastPageId;            // 148: -1 none
  int16_t outlinerId;            // 150
  int16_t sorterId;              // 152
  PackedHandle oldDrawPrint;           // 154: old-style print record of drawing pages
  PackedHandle oldSheetPrint;          // 158: old-style print record of data sheets
  PackedHandle kept162[3];             // freed with the notebook
  int16_t lastDataSheetId;       // 174: -1 none
  int16_t lastTemplateId;        // 176: -1 none
  DrawingPageSize pageSize;      // 178
  int16_t defaultBackgroundId;   // 198: -1 none
  int16_t kept200;
  PackedHandle kept202;                // freed with the notebook
  PackedHandle splitRecord;            // 206
  int16_t indexTableSize;        // 210: 592
  int16_t sheetIndexOffset;      // 212: 618
  int16_t drawingIndexOffset;    // 214: 1210
  int16_t kept216[2];
  PackedHandle chartInfoList;          // 220
  uint8_t kept224[20];
  int16_t kept244;
  uint8_t kept246[72];           // a string field
  uint32_t kept318[2];
  uint8_t title[256];            // 326: length-prefixed, the window title
  PackedHandle liveDataLinks;          // 582
  PackedHandle userColorValues;        // 586
  PackedHandle userSpotColors;         // 590
  PackedHandle epsPdfData;             // 594
  PackedHandle printHeader;            // 598: 356-byte header and footer record
  uint32_t sheetPrintSettings;   // 602
  uint32_t sheetPageFormat;      // 606
  uint32_t drawPrintSettings;    // 610
  uint32_t drawPageFormat;       // 614
  uint8_t sheetIndex[592];       // 618: sheet ID -> array index, 255 none
  uint8_t drawingIndex[592];     // 1210: drawing ID -> table index, 255 none
  uint8_t kept1802[10];
  int16_t lastChartId;           // 1812: incremented before use
  uint32_t runTime1814;
  PackedHandle oldConvertedPrint;      // 1818
  PackedHandle colorList;              // 1822
  uint32_t kept1826[2];
  PackedHandle fontTable;              // 1834
  int16_t sheetCountKept;        // 1838: kept equal to sheetCount
  int16_t sheetCount;            // 1840: every walk uses this one
  int16_t nextSheetId;           // 1842: handed out, then incremented
  int16_t currentSheetId;        // 1844: -1 until a sheet is made current
  int16_t currentSheetIndex;     // 1846
  PackedHandle importLinks;            // 1848
  uint32_t kept1852;
  PackedHandle runTimeHandle;          // 1856
  PackedHandle drawings;               // 1860: the DrawingRec table
  PackedHandle sheetState;             // 1864: window state record of the sheet views
  uint8_t drawPaperName[20];     // 1868
  uint8_t sheetPaperName[20];    // 1888
};
static_assert(sizeof(NoteBookRec) == 1908, "NoteBookRec is 1908 bytes");

#pragma pack(pop)

constexpr int32_t kNoteBookHeaderSize = 1908;
constexpr int32_t kSheetRecSize = 1166;
constexpr int32_t kDrawingRecSize = 108;
constexpr int16_t kIndexTableSize = 592;   // IDs from 592 up have no entry
constexpr uint8_t kNoIndex = 255;
constexpr uint32_t kNoWindowState = 0x50FF8001u;

// Sheet flag bits.
enum : uint32_t {
  kSheetEditDirty = 0x1,
  kSheetText = 0x2,
  kSheetSorter = 0x10,
  kSheetOutliner = 0x20,
  kSheetData = 0x40,
  kSheetNotDataMask = kSheetText | kSheetSorter | kSheetOutliner,
};

// Notebook flag bits.
enum : uint32_t {
  kNotebookLabels = 0x10,          // row 0 and column 0 of data sheets are labels
  kNotebookMadeNew = 0x10000000,
};

// Drawing kind bits.
enum : uint16_t {
  kDrawingBackground = 0x4,
  kDrawingTemplate = 0x10,
  kDrawingFamilyMask = kDrawingBackground | kDrawingTemplate,
  kDrawingNeedsWindow = 0x20,      // the window must be built before it is shown
};
// A page's kind word has none of these bits.
constexpr uint16_t kDrawingPage = 0;

// The kind of drawing a new drawing window makes, or a count takes.
enum : int16_t { kPageDrawing = 0, kBackgroundDrawing = 1, kTemplateDrawing = 2 };

// Kinds passed to AddSheet; any other value makes a text sheet.
enum : int16_t {
  kAddDataSheet = 0,
  kAddTextSheet = 1,
  kAddSorterSheet = 8,
  kAddOutlinerSheet = 16,
};

// A sheet with none of the text, sorter and outliner bits is a data sheet.
inline bool IsDataSheet(const SheetRec* sheet) { return (sheet->flags & kSheetNotDataMask) == 0; }
// A drawing has a window record unless its state handle is 0 or kNoWindowState.
inline bool HasWindowState(const DrawingRec* d) {
  return d->state.ref() != 0 && d->state.ref() != kNoWindowState;
}
