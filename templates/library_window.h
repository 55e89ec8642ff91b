// The library window: a small floating window showing the items of one open
// template library as a grid of cells (picture and name), with a header band
// holding a tiny menu title, a vertical scroll bar and a resize box.
//
// LibClass is its class procedure; every message it does not take goes to
// the floating window class. The window keeps its library record (a
// LibraryRec handle) in its state record and owns it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chart/engine/template_desc.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// Geometry, in pixels (cells in large coordinates: 256 a point).
constexpr int16_t kLibWindowWidth = 93, kLibWindowHeight = 234;
constexpr int16_t kLibPlacementMargin = 10;
constexpr int16_t kLibHeaderHeight = 18;
constexpr int16_t kLibScrollWidth = 11, kLibScrollReduction = 10;
constexpr int16_t kLibCellWidth = 78, kLibCellHeight = 107;
constexpr int16_t kLibItemInset = 6, kLibGridMargin = 6;
constexpr int16_t kLibMinimumWidth = 78;
constexpr int16_t kLibGrowBox = 11;

// Window state flags.
enum : uint32_t {
  kLibCreated = 0x100,
  kLibBuilt = 0x80,
  kLibNeverShown = 0x400,
};

// The tiny menu's texts: 'STR#' 1205 items 1 rename, 2 delete, 3 title.
constexpr int16_t kLibraryTexts = 1205;
constexpr int16_t kLibraryMenuID = 82;

// The parameter of message 0.
struct LibWindowParams {
  uint16_t hidden;     // non-zero: never shown
  uint16_t standard;   // non-zero: the standard library window
  int16_t refNum;      // the open library file (OpenLibraryFile)
  uint8_t title[256];  // length-prefixed
  uint8_t resourceFile;
  uint8_t readOnly;
};

extern WindowRef StandardLibWindow;
extern uint16_t LibraryOffset;
// The item last pressed in a library window.
extern int16_t StartLibItem;

int32_t LibClass(int32_t message, intptr_t object, intptr_t parameter);

bool IsLibraryWindow(WindowRef window);
// The window's library record, or 0.
Handle LibraryOfWindow(WindowRef window);
// Every library window, in the window table's order.
std::vector<WindowRef> LibraryWindows();
// The library window of an open library file, or 0.
WindowRef GetLibWindowForLibraryFile(int16_t refNum);

Rect GetTinyMenuRect(WindowRef window);
// The item rectangle of item index, in window pixels.
void GetLibItemRect(WindowRef window, Handle library, int16_t index, Rect* out);
// The item whose rectangle grown by 2 holds the local point; -1 none.
int16_t FindLibItem(WindowRef window, Point local);
int16_t SelectLibItem(WindowRef window, int16_t index);
void HiliteLibItem(WindowRef window, int16_t index);
bool GetLibraryItem(TemplateDesc* out, WindowRef window, int16_t index);
// Scrolls so that item index's row is at the top and selects it.
void ShowLibItem(WindowRef window, int16_t index);

// The content of the type of an item of an open library (a copy the caller
// owns), by the library file's reference number; 0 when there is none.
Handle GetLibHandle(OSType type, int16_t itemID, int16_t libraryFile, uint8_t flag);
