// The window state record every program window carries in its reference
// constant, the parameter block of the New message, and the helpers that read
// a window's state and send it messages.
//
// A program window's reference constant holds the handle of its 412-byte
// WStateData; the record's first field is the window's class procedure, kept
// as an entry of the procedure registry so that the record keeps its size.
// Sending a window a message means: take that class procedure and call
// QPSendMessage with it.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/files/file_records.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

// View scales: numerator in the high 16 bits, denominator in the low 16 bits.
constexpr uint32_t kScale100 = 0x00010001;
constexpr uint32_t kScaleFit = 0xFFFFFFFF;
inline int16_t ScaleNumerator(uint32_t scale) { return int16_t(scale >> 16); }
inline int16_t ScaleDenominator(uint32_t scale) { return int16_t(scale & 0xFFFF); }

// Flags of NewWindowParams (and of the state record's flags field).
enum : uint32_t {
  kNewNoGreyOutside = 0x80,       // no grey background outside the page
  kNewFloatNoClose = 0x20,        // floating window without close box
  kNewFloatFullZoom = 0x100,      // floating window with full zoom box
  kNewNoPageButtons = 0x4000,     // no page buttons beside the horizontal bar
  kNewShortHorizontal = 0x20000,  // horizontal bar 19 pixels shorter
  kNewNoWindow = 0x40000,         // no window and no scroll bars
};

#pragma pack(push, 2)

// The ruler and grid settings of a window.
struct RulerRec {
  uint8_t units;          // 0 inches, 1 centimetres
  uint8_t guideFlags;     // bit 0 rulers shown; grid and guide display
  int32_t gridH;          // large coordinates
  int32_t gridV;
  uint8_t gridHDouble[10];  // the spacing as a double in a 10-byte slot
  uint8_t gridVDouble[10];
};
static_assert(sizeof(RulerRec) == 30, "RulerRec is 30 bytes");

struct WStateData {
  ProcRef classProc;        // the window's ClassProc
  uint32_t flags;           // the New flags
  Rect contentRect;         // drawing area inside insets, headers and scroll bars
  Rect activeRect;          // the part of contentRect the page occupies
  int16_t topInset, leftInset;
  int16_t topHeader, leftHeader;
  int32_t drawingHeight, drawingWidth;  // large coordinates
  int32_t originV, originH;             // LC point at activeRect's top left
  int32_t pageHeight, pageWidth;
  int16_t pagesDown, pagesAcross;
  int16_t scrollMaxV, scrollMaxH;
  uint32_t viewScale;
  uint32_t editText;
  Handle undoRecord;
  int32_t lineStep;         // one line of scrolling in LC
  uint8_t further1[4];      // kept for other window classes (the notebook shown)
  int16_t tool;
  // Handle references kept as numbers: at these 2-byte boundaries a Handle
  // must not have its members called.
  uint32_t otherInfo;       // the window's current and default attributes
  uint32_t elementTable;    // drawing windows; the item list in dialogs
  uint8_t further2[4];
  RulerRec rulers;
  uint8_t windRecordA[22];
  int16_t marker;
  uint8_t further3[4];
  files::Spec fileSpec;
  uint8_t further4[4];
  int16_t invalPending;
  int32_t invalRect[4];     // top, left, bottom, right in LC
  int16_t scrollAreaV;      // pixels above the vertical bar
  int16_t scrollAreaH;      // pixels left of the horizontal bar (page buttons)
  int16_t scaledDraw;
  int32_t destRect[4];
  int32_t sourceRect[4];
  int16_t docIndex;
  int16_t sheetID;
  uint8_t further5[4];
  uint8_t windRecordB[46];
  uint32_t updateState;     // tick time of an interrupted redraw, 0 none
  uint32_t lastScale;
  uint8_t further6[4];
  uint32_t dragRgn;
  int16_t dragState[2];
  uint8_t further7[8];
  int16_t paneState;
  uint32_t rulerGuides;
  uint8_t further8[12];
  uint32_t quartzState;
  uint32_t activeData;
  uint32_t cellEditor;
  uint32_t printSettings, pageFormat;
  uint32_t keyHandler;
  uint8_t dirty;
  uint8_t further9;
};
static_assert(sizeof(WStateData) == 412, "WStateData is 412 bytes");

// The parameter block of window message 0 (New); creators clear it whole.
struct NewWindowParams {
  WindowRef window;         // returned
  uint32_t flags;
  int32_t drawingHeight, drawingWidth;
  int16_t topInset, leftInset;
  int16_t topHeader, leftHeader;
  uint8_t title[256];       // length-prefixed
  uint8_t further1[4];
  int16_t kind;
  int16_t dialogNumber;     // the 'WIND' template number of a dialog, else 0
  uint8_t further2[16];
};

#pragma pack(pop)

// The state record of a window: its reference constant when that is a live
// handle big enough to hold one, else null.
Handle WindowState(WindowRef window);
WStateData* WindowStatePtr(WindowRef window);  // valid until memory moves
ClassProc GetWindowClassProc(WindowRef window);
void SetWindowClassProc(WindowRef window, ClassProc proc);
// Sends the window a message through its class procedure; 0 without one.
int16_t SendWindowMessage(WindowRef window, int16_t message, intptr_t parameter);
// The procedure registry entry of a class procedure, and back.
ProcRef ClassProcRef(ClassProc proc);
ClassProc ClassProcOf(ProcRef ref);
