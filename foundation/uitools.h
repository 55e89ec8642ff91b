// Small services of the user interface: menu enabling and marking by bit
// masks, modifier keys and Command-period, the test that lets a long redraw
// stop when the user acts, rectangles and window placement, clip and pen
// state, a rectangle that behaves as a button, resources of one file and the
// busy cursor.
#pragma once

#include <cstdint>

#include "platform/events/input.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/graphics/region.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "foundation/screenutils.h"

// --- menus (items from 1; bit i - 1 of a mask stands for item i) ------------------------
void SetEnable(MenuRef menu, uint32_t mask);
void SetCheck(MenuRef menu, uint32_t mask, uint8_t mark);
// The item gets the mark, every other item loses its mark (item -1: all lose it).
void SetItemCheck(MenuRef menu, int16_t item, uint8_t mark);
// Dims a rectangle with the grey pattern (inset by one pixel), then resets the pen.
void DrawIfDisabled(const Rect& rect);

// --- keyboard -------------------------------------------------------------------------------
bool ShiftKey();
bool OptKey();
bool CommandKey();
// Modifier bits from the key map: 0x100 Command, 0x200 Shift, 0x400 Caps
// Lock, 0x800 Option, 0x1000 Control.
uint16_t GetModKeys();
// Whether Command and period are held; the key map is read at most once
// every 15 ticks and the answer kept in IsCommandPeriod in between.
bool CommandPeriod();
extern bool IsCommandPeriod;

// Whether a long redraw of window should stop: at most once every 15 ticks,
// a pending mouse-down that BreakRedrawCycle accepts or a key-down with the
// Command key stops it. Another pending key or click is left in the queue,
// and the redraw stops when the user acts again within two seconds.
bool InterruptUpdate(WindowRef window);
// Whether a mouse-down breaks the redraw of window: in the menu bar, with a
// drawing tool chosen in the window, outside the window (less its 15-pixel
// scroll-bar strips), or on another window.
bool BreakRedrawCycle(const ev::EventRecord& event, WindowRef window);
// The tool chosen in a window (0 none), asked by BreakRedrawCycle; the
// window classes that keep tools install it.
typedef int16_t (*WindowToolProc)(WindowRef window);
void SetWindowToolProc(WindowToolProc proc);
bool WindowToolProcInstalled();

// --- geometry and placement ---------------------------------------------------------------
bool Intersect(const Rect& a, const Rect& b);  // overlap; touching edges do not count
int16_t NormalRect(Rect* rect);                 // top <= bottom, left <= right; 1
int16_t PinToRect(Point* point, const Rect& rect);  // clamps, edges included; 1
void SetRectEmpty(Rect* rect);
void SetEmptyPt(Point* point);
// Centres the rectangle horizontally in the main screen's positioning area
// and, with vertical, below the menu bar, its top at most 80.
void CenterOnMainScreen(Rect* rect, bool vertical);
// Moves the window's structure to wanted when it lies wholly in the
// positioning area of the screen there, else to fallback; then keeps it on
// its screen.
void PositionWindow(WindowRef window, Point wanted, Point fallback);
// The bounds of the screen holding the point (the main screen when none);
// on the main screen less the menu bar, answering 1, else 0.
int16_t GetMenuBoundsRect(Point point, Rect* outRect);
int16_t getNumDeviceColors(Point point);  // pixel depth of the screen there; 0 when none

// --- clip and drawing state --------------------------------------------------------------------
void SaveClip(RgnHandle* outRgn);
void RestoreClip(RgnHandle rgn);  // sets the clip to it and disposes of it
// Intersects rect in place with the bounds of the current clip; true when
// the result is not empty.
bool SectClip(Rect* rect);
void FlushQDState();
void CleanupAfterPictoOrBlend();
void SetDevice(gfx::Port world, GDHandle device);
void RestoreDevice();
GDHandle GetCurrentDevice();
void WaitToDraw();  // waits until the tick count changes
// Tracks a press that started at startPoint (current port's coordinates) in
// rect: inverted while the mouse is inside, the callback called at the press
// and then repeated at the keyboard's repeat rate while inside. Answers 0
// for a start outside, 2 with a callback, else 2 released inside, 1 outside.
typedef void (*RectButtonProc)(intptr_t parameter);
int16_t RectButton(Point startPoint, const Rect& rect, RectButtonProc callback, intptr_t parameter);
// The keyboard's initial repeat delay and repeat interval, in ticks.
constexpr uint32_t kKeyRepeatDelay = 24;
constexpr uint32_t kKeyRepeatInterval = 6;

// --- resources of one file --------------------------------------------------------------------
Handle ReadInResource(ResType type, ResFileRef resFile, int16_t id);  // the current file stays
void DisposeAResource(ResType type, ResFileRef resFile, int16_t id);

// --- busy cursor (the system shows its own) ------------------------------------------------------
void InitWatch();
void Show_Watch();
void SetWatch();
bool Stop_Watch(int32_t themeCursor);
bool IsWatchInstalled();
