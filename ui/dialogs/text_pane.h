// The multilingual text pane: a user-pane control turned into a scrolling,
// editable or read-only Unicode text field in one font, size and colour,
// with its own frame and focus ring, keyboard focus, clicks, typing, Tab to
// the next control, undo and redo of every edit, and the edit commands on
// the system clipboard.
//
// Offsets count UTF-16 units; the text is the range from 0 to its end. The
// pane's record is found through the control's reference constant.
#pragma once

#include <cstdint>
#include <string>

#include "platform/controls/controls.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

typedef uint32_t TextEncoding;

// Edit commands of mUPDoEditCommand.
enum : int16_t { kPaneCut = 1, kPaneCopy = 2, kPanePaste = 3, kPaneClear = 4 };
constexpr TextEncoding kApplicationEncoding = 0xFFFF;

OSStatus mUPOpenControl(ControlRef pane);
OSStatus mUPOpenReadOnlyControl(ControlRef pane);
OSStatus mUPCloseControl(ControlRef pane);
OSStatus mUPCreateControl(WindowRef window, const Rect& bounds, ControlRef* out);
OSStatus mUPDisposeControl(ControlRef pane);
bool IsmUPControl(ControlRef control);

// Each replaces the selection with the text.
OSStatus mUPSetText(ControlRef pane, const char16_t* text, int32_t byteCount);
OSStatus mUPSetAsciiText(ControlRef pane, const char* bytes, int32_t count);
OSStatus mUPSetCFStringText(ControlRef pane, const std::u16string& text);
OSStatus mUPSetEncodedText(ControlRef pane, const char* bytes, int32_t count, TextEncoding encoding);

// New handles the caller disposes of: UTF-16 units, or bytes of 'TEXT'.
OSStatus mUPGetText(ControlRef pane, Handle* out);
OSStatus mUPGetAsciiText(ControlRef pane, Handle* out);
OSStatus mUPGetSelectedText(ControlRef pane, Handle* out);
OSStatus mUPGetSelectedAsciiText(ControlRef pane, Handle* out);
OSStatus mUPGetCFStringText(ControlRef pane, std::u16string* out);
OSStatus mUPGetEncodedText(ControlRef pane, Handle* out, TextEncoding* encoding, const TextEncoding* preferred);

OSStatus mUPGetSelection(ControlRef pane, int32_t* start, int32_t* end);
OSStatus mUPSetSelection(ControlRef pane, int32_t start, int32_t end);
OSStatus mUPSelectAll(ControlRef pane);

OSStatus mUPSetTextFont(ControlRef pane, int16_t family);
OSStatus mUPSetTextSize(ControlRef pane, int16_t points);
OSStatus mUPSetTextColor(ControlRef pane, const RGBColor& colour);
OSStatus mUPSetBackgroundColor(ControlRef pane, const RGBColor& colour);
OSStatus mUPDoEditCommand(ControlRef pane, int16_t command);

// The whole text with its font, size and colour in one handle, and a
// handle of that form put in place of the selection. The contents pass in
// memory: no file is made.
OSStatus mUPGetContents(ControlRef pane, Handle* out);
OSStatus mUPSetContents(ControlRef pane, Handle contents);
