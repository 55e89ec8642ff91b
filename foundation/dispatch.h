// Class message dispatch: how a message reaches an object whose class is known
// only at run time.
//
// Windows, drawing elements, open files and output devices are objects of
// classes written as one class procedure each. A class procedure switches on
// the message number, runs the handlers it implements and passes every other
// message to its base class procedure; the root classes answer 0 for messages
// they do not know. The message numbers form one space shared by all families.
#pragma once

#include <cstdint>

#include "platform/graphics/geometry.h"

// A class procedure: (message, object, parameter) -> result. The object is a
// window reference, an element handle, or the address of a file or output
// record; the parameter is a small number or the address of a message record.
// The result register is wider than the 16 bits that QPSendMessage keeps.
typedef int32_t (*ClassProc)(int32_t message, intptr_t object, intptr_t parameter);

// Calls proc with the message sign-extended to 32 bits; the result is cut to 16
// bits and sign-extended. A null proc calls nothing and answers 0.
int16_t QPSendMessage(ClassProc proc, int16_t message, intptr_t object, intptr_t parameter);

// Message numbers. Where two families use the same number they mean related
// things; the comments name the window (W), element (E), file (F) and output
// device (O) meaning.
enum : int16_t {
  kMsgNew = 0,               // W New; O InitDoc
  kMsgClose = 1,             // W Close; O OpenDoc
  kMsgDraw = 2,              // W draw content; O OpenPage
  kMsgDrawControls = 3,      // W draw controls and frame; O ImagePage
  kMsgClick = 4,             // W Click (WindowClickParams); E Click; O ClosePage
  kMsgDrag = 5,              // W Drag; O CloseDoc
  kMsgGrow = 6,              // W Grow; O DisposeDoc
  kMsgActivate = 7,          // W Activate; O SaveDoc
  kMsgDeactivate = 8,        // W Deactivate; O ScanDoc
  kMsgKey = 9,               // E Key (text elements)
  kMsgShowHide = 13,
  kMsgSizeStructure = 14,
  kMsgInvalidateControls = 15,
  kMsgContentClick = 16,     // W (WindowClickParams, local point)
  kMsgScroll = 17,           // W (WindowScrollParams)
  kMsgIdle = 18,
  kMsgMenuCommand = 19,
  kMsgMenuCheck = 20,
  kMsgUndo = 21,
  kMsgCommitUndo = 22,
  kMsgSetScroll = 23,
  kMsgSetAttrib = 27,        // W SetAttrib; E Attrib / ChangeText
  kMsgGetAttrib = 28,
  kMsgGetFile = 29,          // F open dialog
  kMsgPutFile = 30,          // F save dialog
  kMsgOpen = 31,             // F
  kMsgFileClose = 32,        // F
  kMsgCreate = 33,           // F
  kMsgWrite = 34,            // W write the notebook; F Write
  kMsgRead = 35,             // W read the notebook; F Read
  kMsgSetEOF = 36,           // F
  kMsgNewOpened = 37,        // W New for an opened document; E make from stored data
  kMsgGetFiling = 44,        // W
  kMsgElementDraw = 45,      // E
  kMsgElementCreate = 46,    // E
  kMsgEdit = 47,             // E
  kMsgDelete = 48,           // W (library window), E, F
  kMsgHilite = 49,           // E
  kMsgUnHilite = 50,         // E
  kMsgSize = 53,             // E
  kMsgPrint = 54,            // W
  kMsgDuplicate = 55,        // W, E
  kMsgCalcText = 56,         // W, E
  kMsgSetAllGraphics = 57,   // W; E ChangeAttribute
  kMsgGetEOF = 58,           // F
  kMsgExists = 60,           // F
  kMsgTrash = 61,            // W, E
  kMsgShow = 62,             // W palette windows
  kMsgHide = 63,             // W palette windows
  kMsgCollect = 64,          // E fonts in use
  kMsgSelect = 65,           // E select / edit text
  kMsgNoSelectClick = 69,    // W
  kMsgOffset = 70,           // E
  kMsgSetup = 71,            // W, E
  kMsgSizeSetup = 72,        // E
  kMsgResize = 73,           // E
  kMsgGroupResize = 74,      // E
  kMsgRotate = 75,           // E
  kMsgAlignToGrid = 77,      // E
  kMsgSetFont = 78,          // E
  kMsgIn = 79,               // W, E: becomes the current view
  kMsgOut = 80,              // W, E: stops being the current view
  kMsgMasterTextClick = 81,  // E
  kMsgTableBorderDraw = 83,  // E
  kMsgTableBorderClick = 84, // E
  kMsgTableBorderInval = 85, // E
  kMsgRename = 86,           // F
  kMsgGetFileInfo = 87,      // F
  kMsgSetFileInfo = 88,      // F
  kMsgGetMouse = 89,         // W automatic scrolling
  kMsgShowChart = 90,        // E
  kMsgCreateChart = 91,      // E
  kMsgOpenRes = 92,          // F
  kMsgMakeRes = 93,          // F
  kMsgEditionScan = 94,      // E published-edition scan
  kMsgZoom = 95,             // W, parameter 7 (in) or 8 (out)
  kMsgScrollAreaClick = 96,  // W (WindowClickParams)
  kMsgScrollAreaDraw = 97,
  kMsgBeforeSave = 98,
  kMsgCheckButton = 99,
  kMsgDoButton = 100,
  kMsgInvalidate = 101,      // W, parameter 0 or 1
  kMsgSetTool = 104,
  kMsgSetCursor = 105,
  kMsgGetTool = 106,         // W, E
  kMsgEraseUpdateRgn = 108,
  kMsgSetOutlineColors = 109,
  kMsgCheckForSplit = 112,
  kMsgCheckForSwitch = 113,
  kMsgGetPaneRect = 114,
  kMsgHitTest = 121,         // E
  kMsgException = 122,       // E per-piece format exception
  kMsgFormatFile1 = 123,     // F current-format file class answers 0
  kMsgFormatFile2 = 124,
  kMsgResetPDFIndex = 125,   // E
  kMsgJustChangedSize = 126,
  kMsgAboutToChangeSize = 127,
  kMsgMouseMoved = 128,      // W, parameter the global mouse point
  kMsgDocActivated = 129,    // W sent to floating palettes
  kMsgDocDeactivated = 130,  // W sent to floating palettes
  kMsgMouseDragged = 131,    // W (WindowClickParams)
  kMsgCreateAndPaste = 132,  // E
  kMsgNextView = 133,        // W
  kMsgPreviousView = 134,    // W
  kMsgNudgeSelection = 135,  // W
  kMsgGetLabelAsAttributedString = 136,  // E
  kMsgElementInvalidate = 137,           // E
  kMsgTrackQuery = 138,      // E asked during mouse tracking
  kMsgGetPath = 139,         // E
  kMsgCanFlip = 140,         // E
};

// A point as the message records carry it: the 4-byte QuickDraw point,
// vertical, then horizontal.
typedef Point MessagePoint;

// The classic event record embedded in WindowClickParams.
struct MessageEvent {
  uint16_t what;       // always 1, mouse-down
  uint32_t message;    // unset by the sender
  uint32_t when;       // ticks
  MessagePoint where;
  uint16_t modifiers;  // unset by the sender
};

// Parameter of Click (4), ContentClick (16), ScrollAreaClick (96) and
// MouseDragged (131).
struct WindowClickParams {
  MessagePoint where;   // global for message 4, converted to local in place
  uint16_t modifiers;
  uint32_t when;        // event seconds * 60 + 0.5, truncated
  uint32_t window;
  int32_t clickCount;
  MessageEvent event;
  uint8_t zero;         // always 0
};

// Parameter of window messages 19 (kMsgMenuCommand) and 20 (kMsgMenuCheck).
struct MenuCommandRecord {
  uint32_t window;
  uint32_t command;
};
static_assert(sizeof(MenuCommandRecord) == 8, "a menu command record is two words");

// Scroll directions of WindowScrollParams.
enum : uint16_t {
  kScrollLineUp = 1, kScrollLineDown, kScrollLineLeft, kScrollLineRight,
  kScrollPageUp, kScrollPageDown, kScrollPageLeft, kScrollPageRight,
  kScrollThumb,
  kScrollSorter10, kScrollSorter11,  // the slide sorter's own two
};

// Parameter of Scroll (17).
struct WindowScrollParams {
  uint32_t window;
  MessagePoint where;
  uint16_t direction;
  uint32_t control;     // the scroll bar tracked; 0 for the wheel and autoscroll
};
