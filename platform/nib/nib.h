// Window, dialog and menu layouts read by name from the application's nib
// files.
//
// A nib is a named group of layouts ("menubars", "dialogs", "2001" ...):
// windows with their controls, menus, and menu bars. The layouts are written
// in resources/*.qpr (window, menu and menubar declarations, see
// resources/FORMAT.md) and compiled by rezc into the application's resource
// file, one resource of type 'nib ' per nib, named after it. Open finds a nib
// there by name and answers a reference; the Get calls copy one layout out as
// a plain record (platform/layouts/layouts.h). The controls and menus layers
// turn those records into live controls and menus; this layer knows nothing
// of either, except that nib_windows.h makes a window from a layout and asks
// the controls layer's registered factory for its controls.
//
// All texts are UTF-8. Rectangles are in the window's content coordinates,
// embedded controls included. Every length, count and reference of a compiled
// nib is checked when it is opened; a damaged nib is refused whole.
#pragma once

#include <cstdint>
#include <string>

#include "platform/layouts/layouts.h"
#include "platform/memory/memory.h"

namespace nib {

// A reference to an open nib: a small positive number, 0 for none.
typedef uint32_t NibRef;

// Error numbers of the nib calls (beside kParamErr and kMemFullErr).
enum : OSErr {
  kNibNotFoundErr = -10960,        // no nib of that name, or no layout file
  kNibObjectNotFoundErr = -10962,  // the nib holds no such window, menu or bar
  kNibDamagedErr = -10963,         // the compiled nib or its file is damaged
};

// --- opening and reading ----------------------------------------------------------
// Opens the nib of that name: kNoErr and a reference in *out, or
// kNibNotFoundErr (no such nib, no layout file), kNibDamagedErr (the file or
// the nib is damaged) and 0 in *out.
OSErr Open(const std::string& name, NibRef* out);
// Forgets an open nib; layouts copied out of it stay valid.
void Close(NibRef nib);

// Copy one layout out by name: kNoErr, kNibObjectNotFoundErr, or kParamErr
// for a reference that is not open.
OSErr GetWindowLayout(NibRef nib, const std::string& name, WindowLayout* out);
OSErr GetMenuLayout(NibRef nib, const std::string& name, MenuLayout* out);
OSErr GetMenuBarLayout(NibRef nib, const std::string& name, MenuBarLayout* out);

// Where Open looks for nibs: the resource file at path from now on, or again
// the application's own ("Localizable.rsrc" in the bundle's Resources
// folder) for an empty path.
void SetLayoutFile(const std::string& path);

}  // namespace nib
