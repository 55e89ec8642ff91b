// What the application shell needs from the parts of the program that are
// installed beside it: the chart menu, the sheet and layout submenus, the
// recent items, the preferences dialog, the font panel, the slide sorter,
// movies and template libraries.
//
// Each entry belongs to the code that owns the feature and is installed by
// it when it starts; an entry left null means that feature is not part of
// the program yet, and the comment says what the shell does without it.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"

struct ShellServices {
  // --- command routing (null: the command is refused with a beep) -----------
  int16_t (*textColorItemDo)(int16_t item);
  int16_t (*chooseNewSheet)(int16_t kind);
  void (*pickSheet)(int16_t kind, int16_t index);
  int16_t (*openRecentFile)(int16_t item);

  // --- common checks ----------------------------------------------------------

  // --- idle work --------------------------------------------------------------
  void (*moviesTask)(int16_t maxMilliseconds);  // null: no movies play

  // --- template libraries (null: no library is open) --------------------------
  // The item's resource of the type from its library, a new handle or null.
  Handle (*getLibHandle)(uint32_t type, int16_t item, int16_t libraryFile, uint8_t libraryRecord);
  bool (*isLibraryWindow)(WindowRef window);
  bool (*isStandardLibrary)(WindowRef window);
  // The library record of a library window: a 16-bit item count, then its
  // 302-byte item descriptors.
  Handle (*libraryRecord)(WindowRef window);
  // The symbol table of a symbol set: font list and object list made native,
  // an element table made from the objects for the window, the fonts matched
  // to the current document and the table stored whole (null: no table).
  Handle (*nativeFontHandle)(Handle fonts, uint8_t platformByte, bool foreign);
  void (*resolveFonts)(Handle fonts);
  Handle (*nativeObjectHandle)(Handle objects, uint8_t platformByte, bool foreign);
  Handle (*tableFromHandle)(Handle objects, WindowRef window, int16_t windowId);
  void (*matchFonts)(Handle table, Handle fonts, WindowRef documentWindow);
  Handle (*saveTableToHandle)(Handle table);
  uint8_t (*runningPlatform)();  // null: this program's files are its own (0)
};

void SetShellServices(const ShellServices* services);  // copied; null removes them
const ShellServices& Shell();
// Calls an entry of the shell services installed: a missing entry does nothing and
// answers 0, false or null.
template <class Answer, class... Params>
auto CallShell(Answer (*ShellServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(Shell(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallShellOr(Result fallback, Answer (*ShellServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(Shell(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasShell(Proc ShellServices::*entry) {
  return HasEntry(Shell(), entry);
}
