// The window table and the making of program windows from their kinds.
//
// Every window the program makes itself is recorded in one table of 6-byte
// slots (window reference, kind, a zero byte; reference 1 marks a free
// slot). The table starts with 10 slots and grows by 5 when it is full.
// Scratch drawing windows (kind 2) take the first free slot from index 6,
// every other kind the first from index 0. Slots 0 to 5 keep their places;
// removing a window from slot 6 or later moves the later slots down one, so
// that they stay in the order the windows were made.
//
// A kind maps to a build code, which says how the window is made: from the
// nib "DocumentWindow", "bulletwindow" or "toolpalette", as a program dialog
// from its own nib or the nib "dialogs", as a floating palette or as a
// document-class window from a 'WIND' template.
#pragma once

#include <cstdint>

#include "foundation/strings.h"
#include "platform/controls/controls.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_state.h"

// Window kinds that window classes ask for.
enum : int16_t {
  kKindDocument = 1,
  kKindScratchDrawing = 2,
  kKindDialog = 3,
  kKindFloating = 4,
  kKindDocumentClass = 6,
  kKindDocument2 = 7,
  kKindFloating2 = 8,  // turned into kind 4 by the root class
  kKindBullet = 9,
  kKindToolPalette = 10,
  kKindDocumentClass2 = 11,
};

// Build codes (also the windows' window-server kind).
enum : int16_t {
  kBuildScratch = 2,
  kBuildDocumentClass = 6,
  kBuildNibDocument = 8,
  kBuildDocumentClass2 = 11,
  kBuildDialog = 14000,
  kBuildFloating = 30000,
  kBuildBullet = 30006,
  kBuildToolPalette = 30009,
};

constexpr int16_t kToolPaletteTemplate = 2003;

#pragma pack(push, 2)
struct WindowSlot {
  uint32_t window;  // 1: free
  uint8_t kind;
  uint8_t zero;
};
#pragma pack(pop)
static_assert(sizeof(WindowSlot) == 6, "WindowSlot is 6 bytes");

extern Handle Windows;
extern int16_t WindowsAllocated;
extern int16_t windowCount;
extern WindowRef gScratchDrawWindow;

// Makes the table empty and grows it by 10 slots; also installs the window
// kit's entries in the layers below (window views, tool and palette queries,
// the notebook's view states).
void InitWindowStorage();
bool ExpandWindowStorage(int16_t count);
bool WindowsAvail();
// The window recorded in a slot (0 when free or out of range).
WindowRef WindowInSlot(int16_t slot);

// The build code of a kind; 0 when the kind makes no window.
int16_t BuildCodeOfKind(int16_t kind);
bool GetANewWindow(int16_t templateId, int16_t kind, WindowRef* outWindow);
// Builds a window for a build code from template templateId (a dialog's
// number for build code 14000); 0 when none could be made.
WindowRef TGetNewWindow(int16_t buildCode, int16_t templateId, WindowRef behind);
bool DisposeOfAWindow(WindowRef window);
// The recorded kind (0 for a window that is not the program's), and its slot.
int16_t IsMyWindow(WindowRef window, int16_t* outSlot = nullptr);
bool NameToWindow(ConstStringPtr title, WindowRef* outWindow);
ControlRef FindAControl(WindowRef window, uint32_t number);
void ActivateControls(WindowRef window, bool active);
void InitWStateData(Handle state, const NewWindowParams* params);

struct WindowLooks {
  int32_t drawingHeight, drawingWidth;
  int32_t originV, originH;
  int32_t pageHeight, pageWidth;
  int16_t pagesDown, pagesAcross;
  Rect contentRect;
  Rect activeRect;  // with headers
  int32_t bottomRightV, bottomRightH;  // LC point of the content's bottom right
};
void GetWindowLooks(WindowRef window, WindowLooks* out);
void SetWindowRect(WindowRef window, int16_t topInset, int16_t leftInset, int16_t bottomInset,
                   int16_t rightInset);
bool FindActiveWindowAtPoint(Point global, WindowRef* outWindow);
void InvalidateAllWindows();
bool WindowExists(WindowRef window);
void TInitWindows();
void ClearTWindows();
