// External chart requests: another program puts text on the clipboard whose
// first line is a request header and whose other lines are tab-delimited
// data; when the user pastes it, the data go into a new data sheet, a chart
// of the named template is made on a new page and put back on the clipboard.
//
// The header: the signature word (item 1 of 'STR#' 2060) and ";", then
// entries each ended by ";": a keyword, and for the keywords with a value
// "=" and the value.
#pragma once

#include <cstdint>
#include <string>

#include "chart/engine/template_desc.h"
#include "drawkit/large_coords.h"
#include "foundation/chart_kinds.h"
#include "platform/memory/memory.h"

typedef uint32_t WindowRef;

constexpr int16_t kRequestKeywords = 2060;
constexpr int16_t kNotARequest = 2950;
constexpr int32_t kRequestHeaderMax = 1024;

#pragma pack(push, 2)
// The request record, 266 bytes.
struct XDataRec {
  uint32_t flags;        // 0: kRequestPlain, kRequestOption, kRequestHidden, kRequestSecondText
  char chartName[64];    // 4
  uint16_t width;        // 68: points, 0 none
  uint16_t height;       // 70
  char secondText[64];   // 72: kept, not used
  char fontName[64];     // 136
  uint16_t fontSize;     // 200
  char libraryName[64];  // 202
};
#pragma pack(pop)
static_assert(sizeof(XDataRec) == 266, "the request record is 266 bytes");

enum : uint32_t {
  kRequestPlain = 0x1,       // the first default-attribute variant during the request
  kRequestOption = 0x2,      // kept, not used
  kRequestHidden = 0x4,      // no windows; the program quits after the request
  kRequestSecondText = 0x8,
};

extern XDataRec XData;

// Reads a header line into the (zeroed) record: 0, or 2950 when the line is
// not a request.
int16_t ImportParams(const char* header, int32_t length, XDataRec* record);
// The header of a clipboard text read into the request record (a handle of
// 266 bytes), and the rest of the text made cells; null when the text is no
// request.
Handle ExtenalToCell(Handle text, Handle request);

// Whether a library name is a bare file name (no folders, no parent or
// hidden names), as the program's library folder can hold.
bool IsBareLibraryName(const std::string& name);

// What a request needs of the notebook, the template catalogue, the drawing
// window and the clipboard. Each may be null: a missing step fails the
// request (one beep), except where the comment says otherwise.
struct ExternalRequestServices {
  Handle (*textToCells)(const char* text, int32_t length);  // tab-separated cells
  bool (*unsavedDocuments)();       // null: none
  int16_t (*openLibrary)(const std::string& bareName);  // 0 when opened
  // The chart templates of every source; null with count 0 when there are none.
  const TemplateDesc* (*collectTemplates)(int16_t* count);
  void (*tossTemplates)();          // null: nothing to free
  bool (*documentWindowOpen)();     // null: none is open
  int16_t (*newDocument)();         // these five: 0 when done
  int16_t (*addDataSheet)();
  int16_t (*pasteData)(Handle cells);
  int16_t (*selectAll)();
  int16_t (*newDrawingPage)();      // with its title in the outline
  void (*displayChartPage)();       // null: nothing shown
  // The chart creation entry that NewChart fills (ChartCreationServices::
  // newChart); above 0 when the chart was made.
  int16_t (*newChart)(uint32_t how);
  void (*showDocument)();           // null: nothing shown
  // Selects every element of the page and puts them on the emptied
  // clipboard as PDF and picture; 0 when done.
  int16_t (*putSelectionOnClipboard)();
  void (*beep)();
  // Ends the event loop without asking about the documents: what the
  // request added to them is left unsaved.
  void (*quit)();
};
void SetExternalRequestServices(const ExternalRequestServices* services);  // null removes them
const ExternalRequestServices& ExternalRequestServicesNow();

// 1 when a template of the (length-prefixed) name is in the catalogue,
// compared without regard to case; the first match is copied out.
int16_t ICLScanChartNames(const uint8_t* name, const TemplateDesc* catalogue, int16_t count, TemplateDesc* out);
int16_t MakeUserRequestPlotFrame(ChartKind kind, LargeRect* frame);
int16_t MakeUserRequest3D(uint8_t* options);
// Carries the request out and disposes of the cells.
void ProcessExternData(Handle cells, Handle request);
