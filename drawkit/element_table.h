// Element tables: every drawing page, background, template and chart keeps its
// drawing elements in one relocatable handle, a 20-byte header followed by
// 128-byte element records addressed by element number.
//
// Records are chained into a doubly linked drawing order (first drawn first,
// last on top) and recycled through a free list; freed records are reused
// first, and a table never shrinks or renumbers, so element numbers stay
// valid references for the life of the table. A table grows by 12 records at
// a time and holds at most 32000 elements.
//
// The three records below are also stored formats: offsets, widths and sizes
// are fixed (asserted here), and the file layer translates them field by field.
//
// Pointers answered by TableHeader and ElementAt point into the handle and are
// valid until the table is resized (NewElement, AddElements, the copies).
#pragma once

#include <cstddef>
#include <cstdint>

#include "drawkit/large_coords.h"
#include "platform/memory/memory.h"
#include "platform/memory/packed_handle.h"
#include "platform/memory/procs.h"

#pragma pack(push, 2)

// Shadow of a graphic element (8 bytes).
struct ShadowRec {
  uint8_t foreColor;    // 1
  uint8_t backColor;    // 0
  uint8_t pattern;      // pattern index, or the blur of a Quartz shadow: 3
  int8_t offsetH;       // points: 5
  int8_t offsetV;       // points: 5
  uint8_t kind;         // 0 none, 1 pattern shadow, 3 Quartz shadow
  uint8_t reserved[2];
};
static_assert(sizeof(ShadowRec) == 8, "ShadowRec is 8 bytes");

// Attributes of a graphic element (30 bytes).
struct GraphicElement {
  uint8_t fillPattern;     // 1 no fill, 2 fill background colour alone; 3
  uint8_t linePattern;     // 1 no line; 3
  uint8_t fillForeColor;   // colour-list index; 0
  uint8_t lineForeColor;   // 1
  uint8_t fillBackColor;   // 1
  uint8_t lineBackColor;   // 0
  int16_t penWidth;        // 1/256 point; 256
  uint8_t blend;           // bits 0-6 kind, bit 7 stored in the current form
  uint8_t dash;            // dash byte: style in bits 0-3, flags 16, 32, 64
  int16_t cornerCompanion; // copied together with cornerSize as one point
  int16_t cornerSize;      // rounded rectangles, 1/256 point; 8192
  uint8_t blendCentre;     // low nibble horizontal, high nibble vertical
  uint8_t blendSteps;      // also the shade count of a fractional fill
  ShadowRec shadow;
  uint8_t fillFlags;       // bit 0 fractional RGB fill colour, bit 5 blend option
  uint8_t shadeNumber;
  uint8_t further;
  uint8_t transparency;    // percent, 0 opaque
  uint8_t reserved[2];
};
static_assert(sizeof(GraphicElement) == 30, "GraphicElement is 30 bytes");
static_assert(offsetof(GraphicElement, penWidth) == 6 && offsetof(GraphicElement, dash) == 9 &&
                  offsetof(GraphicElement, cornerSize) == 12 &&
                  offsetof(GraphicElement, shadow) == 16 &&
                  offsetof(GraphicElement, transparency) == 27,
              "GraphicElement field offsets");

// Shadow of a text element (8 bytes).
struct TextShadowRec {
  uint8_t color;        // 1
  int8_t offsetH;       // points: 2
  int8_t offsetV;       // points: 2
  uint8_t kind;         // 0 none, 1 shadow, 3 Quartz shadow
  uint32_t further;     // changed together with TextElement::further
};
static_assert(sizeof(TextShadowRec) == 8, "TextShadowRec is 8 bytes");

// Attributes of a text element (30 bytes).
struct TextElement {
  int16_t font;            // document font number
  uint8_t size;            // points: 12
  uint8_t style;           // 1 bold, 2 italic, 4 underline, 8 outline, 16 shadow, 32 condense, 64 extend
  uint8_t alignment;       // groups 0x87 and 0x78
  uint8_t color;           // 1
  int16_t further;
  int16_t labelTextId;     // chart labels: id in the owner's label text list
  PackedHandle ownerTable;  // chart labels: the element table owning the label
  uint8_t boxForeColor;    // 0
  uint8_t boxPattern;      // 1 = no box fill
  TextShadowRec shadow;
  uint8_t attributes;      // 2: the text is not drawn
  uint8_t boxBackColor;    // 0
  uint8_t moreFurther[3];
  uint8_t transparency;    // percent; above 100 counts as 0
};
static_assert(sizeof(TextElement) == 30, "TextElement is 30 bytes");
static_assert(offsetof(TextElement, ownerTable) == 10 && offsetof(TextElement, shadow) == 16 &&
                  offsetof(TextElement, attributes) == 24 && offsetof(TextElement, transparency) == 29,
              "TextElement field offsets");

// One element (128 bytes).
struct ElementRec {
  int16_t kind;             // tool number; kFreeKind marks a free record
  uint16_t rotation;        // above 100: degrees + 100
  uint32_t memoryWord;
  ProcRef classProc;        // the element's class function (memory only)
  uint32_t flags;
  LargeRect bounds;
  LargeRect defining;       // the rectangle the element was drawn into
  LargePoint origin;
  union {
    GraphicElement graphic;
    TextElement text;       // when flags & kElemText
  } attr;
  int16_t partId;
  int16_t seriesId;         // chart parts: series; chart elements: chart id
  int16_t category;         // chart parts: category; chart elements: chart kind
  Handle data;              // the kind's data; an element table with kElemDataIsTable
  uint32_t data2;           // text: styled-text cache; chart polygons: poly list offset
  Handle second;            // an element table with kElemSecondIsTable
  int16_t next;             // drawing order; -1 at the end; the free list's link
  int16_t previous;         // -1 at the start
  uint32_t kindData108;
  int32_t startAngle;       // arcs, 1/256 degree
  int32_t arcAngle;         // arcs, 1/256 degree
  int32_t kindData120;
  int32_t kindData124;
};
static_assert(sizeof(ElementRec) == 128, "ElementRec is 128 bytes");
static_assert(offsetof(ElementRec, classProc) == 8 && offsetof(ElementRec, bounds) == 16 &&
                  offsetof(ElementRec, defining) == 32 && offsetof(ElementRec, origin) == 48 &&
                  offsetof(ElementRec, attr) == 56 && offsetof(ElementRec, partId) == 86 &&
                  offsetof(ElementRec, data) == 92 && offsetof(ElementRec, second) == 100 &&
                  offsetof(ElementRec, next) == 104 && offsetof(ElementRec, kindData108) == 108 &&
                  offsetof(ElementRec, kindData124) == 124,
              "ElementRec field offsets");

// The header at the start of every element table (20 bytes).
struct ElementTableHeader {
  Handle labelTextList;     // chart part tables: the label texts (list store)
  uint8_t platform;         // the platform that made the table: 1
  uint8_t chartPartTable;   // 1: holds a chart's parts, owns labelTextList and polyList
  int16_t first;            // first element in drawing order, -1 when empty
  int16_t last;             // topmost element, -1 when empty
  int16_t freeHead;         // head of the free list, -1 when none
  Handle polyList;          // chart part tables: the poly list
  int16_t allocated;        // records that follow the header
  int16_t used;             // records in use (linked or unlinked)
};
static_assert(sizeof(ElementTableHeader) == 20, "the table header is 20 bytes");
static_assert(offsetof(ElementTableHeader, first) == 6 &&
                  offsetof(ElementTableHeader, polyList) == 12 &&
                  offsetof(ElementTableHeader, used) == 18,
              "ElementTableHeader field offsets");

// A drawing window's other-info record (180 bytes).
struct OtherDrawData {
  int16_t selectedChart;       // element number, -1 none
  int16_t singleSelected;
  int16_t selectedChartId;     // -1 none
  int16_t selectedSubChart;    // in subChartTable, -1 none
  int16_t selectedPart;        // -1 the chart as a whole
  int8_t oneSelected;
  int8_t selectionState1;
  int8_t severalSelected;
  int8_t screenUndecorated;    // 1 while the page is drawn for a picture: no screen frames
  GraphicElement selectionGraphic;
  TextElement selectionText;
  GraphicElement currentGraphic;  // given to new graphic elements
  TextElement currentText;        // given to new text elements
  uint16_t stateWord134;
  Handle unsavedHandle;           // stored as 0
  Handle partData;                // stored as 0
  Handle backgroundWindow;        // window state of the background; stored as 0
  int16_t backgroundId;           // -1 none
  uint16_t stateWord150;
  Handle templateWindow;          // window state of the template
  int16_t templateId;             // -1 none
  uint8_t selectionDetail;
  uint8_t stateByte159;
  Handle subChartTable;           // table of the selected sub-chart
  uint8_t further[16];
};
static_assert(sizeof(OtherDrawData) == 180, "OtherDrawData is 180 bytes");
static_assert(offsetof(OtherDrawData, selectionGraphic) == 14 &&
                  offsetof(OtherDrawData, selectionText) == 44 &&
                  offsetof(OtherDrawData, currentGraphic) == 74 &&
                  offsetof(OtherDrawData, currentText) == 104 &&
                  offsetof(OtherDrawData, unsavedHandle) == 136 &&
                  offsetof(OtherDrawData, backgroundId) == 148 &&
                  offsetof(OtherDrawData, templateWindow) == 152 &&
                  offsetof(OtherDrawData, subChartTable) == 160,
              "OtherDrawData field offsets");

#pragma pack(pop)

constexpr int32_t kTableHeaderSize = 20;
constexpr int32_t kElementSize = 128;
constexpr int16_t kTableGrowth = 12;
constexpr int16_t kMaxElements = 32000;
constexpr int16_t kFreeKind = 255;

// Element kinds the core itself tells apart.
enum : int16_t {
  kKindBezier = 2, kKindLine = 3, kKindOval = 4, kKindRect = 5, kKindArc = 6, kKindRRect = 7,
  kKindPolyLine = 8, kKindPolygon = 9, kKindChart = 10, kKindTIFF = 15, kKindGroup = 16,
  kKindLabel = 17, kKindChart3D = 18, kKindChartPolyLine = 24, kKindChartPolygon = 25,
  kKindChartBezier = 26, kKindArrowLine = 29, kKindText = 34, kKindChartMultiPoly = 35,
  kKindSubscriber = 36, kKindPublisher = 37, kKindUnchart = 41, kKindUnchart3D = 42,
  kKindMovie = 43, kKindBulletText = 49, kKindMultiChart = 50, kKindUnMultiChart = 51,
  kKindValueLabel = 78, kKindMaster = 100,
  // A template's placeholders, one kind for each master it stands for (the
  // master's kind plus 20).
  kKindTitlePlaceholder = 120, kKindTextPlaceholder = 121, kKindBulletPlaceholder = 122,
  kKindChartPlaceholder = 123, kKindOrgPlaceholder = 124, kKindGraphicPlaceholder = 125,
};

// Whether an element of the kind is a chart: a chart, a 3-D chart or a
// multi-chart, drawn or still to be built.
constexpr bool IsItAChart(int16_t kind) {
  return kind == kKindChart || kind == kKindChart3D || kind == kKindMultiChart || kind == kKindUnMultiChart ||
         kind == kKindUnchart || kind == kKindUnchart3D;
}

// Element flag bits.
enum : uint32_t {
  kElemSelected = 0x1,
  kElemDataIsTable = 0x10,
  kElemText = 0x20,
  kElemUnlinked = 0x200,
  kElemChartLive = 0x8000,
  kElemNotCopied = 0x20000,
  kElemPlotFrameBounds = 0x200000,
  kElemSecondIsTable = 0x2000000,
  kElemNewClear = 0x10000000,
  kElemDataPoint = 0x10000000,  // on a chart's elements: the element shows data points
  kElemPDFIndex = 0x80000000u,
};

// Options of CloneTable and CloneElement.
enum : int16_t {
  kCopyAsUncharts = 1,
  kCopyWithOwnCharts = 2,
  kCopyKeepMasters = 4,
  kCopyPassThrough = 16,
};

// --- record access -------------------------------------------------------------
ElementTableHeader* TableHeader(Handle table);          // null for an invalid table
ElementRec* ElementAt(Handle table, int16_t n);         // null outside 0..allocated-1

// --- the services of the drawing window this core uses ---------------------------
// The window layer installs them; without them a window has no other-info record
// and no element table, and every window counts as an ordinary drawing window.
struct DrawWindowServices {
  Handle (*otherInfo)(WindowRef window);                  // the OtherDrawData handle
  void (*setOtherInfo)(WindowRef window, Handle info);
  Handle (*elementTable)(WindowRef window);               // the window's own table
  bool (*isTemplateEditor)(WindowRef window);
};
void SetDrawWindowServices(const DrawWindowServices* services);
const DrawWindowServices& DrawWindowServicesNow();
Handle WindowElementTable(WindowRef window);   // null without the service
Handle WindowOtherInfo(WindowRef window);      // null without the service
bool WindowIsTemplateEditor(WindowRef window); // false without the service

// The services of the chart and template subsystems this core uses. Each may be
// null until its subsystem installs it.
struct ElementCopyServices {
  ProcRef unChartClass;     // class of unchart placeholders
  ProcRef protoClass;       // placeholder elements
  ProcRef masterClass;      // master elements
  void (*movieAlert)();     // tells the user that movies are not copied
  // Gives a copied chart element its own chart records; answers the new chart id or -1.
  int16_t (*duplicateChart)(WindowRef window, Handle* table, int16_t n, int16_t oldChartId);
};
// The message movieAlert shows.
constexpr int16_t kMoviesNotCopiedMessage = 85;
void SetElementCopyServices(const ElementCopyServices* services);
const ElementCopyServices& ElementCopyServicesNow();

// --- tables ----------------------------------------------------------------------
int16_t MakeNewElemTable(Handle* table);                 // 1, or 0 when memory is short
int16_t AddElements(Handle* table, int16_t count);       // 1, 0 memory, -1 full
// Whether the table has grown to the most records it numbers (a record was
// refused for want of a number, rather than of memory, once it has).
bool ElementTableGrownToLimit(Handle table);
void InitFreeList(Handle* table, int16_t firstNew);
// Frees a table with everything its records own: data handles, member tables
// (recursively), and a chart part table's label text list and poly list.
void DisposeElemTable(Handle table);

// --- elements --------------------------------------------------------------------
int16_t NewElement(WindowRef window, Handle* table);     // element number or -1
int16_t MakeNewElement(WindowRef window, Handle* table, int16_t kind, ProcRef classProc);
void InitAnElement(WindowRef window, ElementRec* record, bool isText);
void InitDefaults(GraphicElement* graphic, TextElement* text);
void DeleteAnElement(Handle* table, int16_t n);
void MakeFree(Handle* table, int16_t n);
void RemoveElement(Handle table, int16_t n);
void InsertBefore(Handle* table, int16_t n, int16_t before);
void InsertAfter(Handle* table, int16_t n, int16_t after);
void TakeOut(Handle table, int16_t n, int16_t* listHead);
void CopyElement(const ElementRec* source, ElementRec* destination);
int16_t CountTable(Handle table, bool selectedOnly);

// --- copies ----------------------------------------------------------------------
bool IsChartKind(int16_t kind);  // 10, 18, 50, 51, 41, 42
int16_t CloneElement(WindowRef window, Handle source, int16_t n, Handle* destination,
                     int16_t options);
int16_t CloneTable(WindowRef window, Handle source, Handle* newTable, bool selectedOnly,
                   int16_t options);
int16_t AppendTable(WindowRef window, Handle source, Handle* destination);

// --- other-info record -------------------------------------------------------------
void InitOtherInfo(WindowRef window, bool create);
// Refreshes an other-info record held in a handle (grown to 180 bytes when
// shorter); the form InitOtherInfo uses and the notebook's drawing table can call.
int16_t InitOtherInfoHandle(Handle info);
