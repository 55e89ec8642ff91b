// The tool palette: the one floating window of the program in which the user
// picks the drawing tool of the front drawing window (fourteen tool buttons)
// and changes the fill, line, line width and transparency of its selection
// (the attribute controls, palette_controls.h).
//
// Each drawing window keeps its own tool in its state record; the palette
// mirrors the tool of one window at a time, its current window. A click on a
// button writes the tool into that window; the drawing windows tell the
// palette which window is current through SetToolPalette, UpdatePaletteFor
// and ResetToolPalette, and show and hide it as they come and go. Open (the
// user's wish, changed by Show Tool Palette and the close box) and visible
// (following the front window) are two states.
//
// The palette object is created once (CreateNewToolPalette at start-up, or
// the first call that needs it). When its window cannot be made it keeps no
// window, and every entry then does nothing and answers false or null.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "platform/controls/controls.h"
#include "platform/menus/menus.h"

// The tools of the buttons 1 to 14, in order; buttons 8 and 12 switch
// between two tools (5 and 7, 44 and 45) through their pop-up menus.
extern const int16_t Tools[14];

struct CToolPalette {
  bool isOpen = true;
  WindowRef paletteWindow = 0;
  int16_t rectTool = 1;     // button 8: 1 rectangle, 2 rounded rectangle
  int16_t dropperTool = 1;  // button 12: 1 eyedropper, 2 bucket
  WindowRef currentWindow = 0;
  ControlRef toolButtons[14] = {};
  ControlRef fillsControl = 0, linesControl = 0, lineWidthControl = 0, transparencyControl = 0;

  static CToolPalette* stGlobalToolPalette;
  static bool stToolIsLocked;

  CToolPalette();
  ~CToolPalette();
  void Show();
  void Hide();
  bool IsVisible() const;
  void Open();
  void Close();
  void SetWindowTool(WindowRef window, int16_t tool);
  void ResetTool(WindowRef window);
  void UpdateFor(WindowRef window);
  void GetSelectedToolButton(int16_t& button, int16_t& dropper, int16_t& rect) const;
  void SetSelectedToolButton(int16_t button, int16_t dropper, int16_t rect);
  void SetRectTool(int16_t choice);
  void SetDropperTool(int16_t choice);
  void ConnectToControls();
  void InstallEventHandlers();
  void InstallRectPopupMenu();
  void InstallEyeDropperPopupMenu();
  // A click ('cntl' 13) or hit ('cntl' 1) of one of the palette's controls.
  OSStatus DoControlHit(ev::EventHandlerCallRef call, ev::EventRef event);
};

// The reference the palette's window state record and its attribute
// controls hold for the palette (the registry's one entry); the palette for
// a reference, null for any other or before the palette exists.
constexpr uint32_t kToolPaletteRef = 1;
CToolPalette* ToolPaletteOfRef(uint32_t ref);

short CreateNewToolPalette();
void ShowToolPalette();
void HideToolPalette();
bool IsToolPaletteVisible();
void OpenToolPalette();
void CloseToolPalette();
bool ToolPaletteIsOpen();
void SetToolPalette(WindowRef window, int16_t tool);
void ResetToolPalette(WindowRef window);
void UpdatePaletteFor(WindowRef window);
bool IsToolLocked();
void LockTool();
void UnlockTool();
WindowRef ToolPaletteWindow();
int32_t CToolPaletteClass(int32_t message, intptr_t window, intptr_t parameter);
// Throws err (as a long) when it is not 0.
void throwIfError(long err);

int16_t GetToolButtonID(int16_t tool);
int16_t GetToolFromButtonID(int16_t button);

// Shows the palette when the user keeps it open (a drawing window that
// becomes active).
void ShowToolPaletteIfOpen();

// The Show Tool Palette command: enabled for a drawing window in front;
// its text says Hide while the palette is visible.
int16_t ToolItemCheck(MenuRef menu, MenuCommand command);
int16_t ToolItemDo(MenuCommand command);

// Seam for tests: forgets the palette and disposes its window, so that the
// next call creates a fresh one.
void DisposeToolPaletteForTests();

// The shell's pop-up menus the palette uses, as the addresses of the
// shell's own variables (so a menu made after the palette is still found):
// the rectangle and eyedropper button menus, the colour, pattern and
// line-weight menus.
struct ToolPaletteMenus {
  MenuRef* toolRect;
  MenuRef* toolEye;
  MenuRef* color;
  MenuRef* pattern;
  MenuRef* lineWeight;
};
void SetToolPaletteMenus(const ToolPaletteMenus& menus);
MenuRef PaletteMenu(MenuRef* const ToolPaletteMenus::*which);
