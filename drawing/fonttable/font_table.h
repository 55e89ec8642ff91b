// The document font table: one 68-byte entry per font family that stored
// data refers to, with the family's name and the number the data uses, so
// that fonts are renumbered to the running system's family numbers on load.
//
// Saving builds the table from the sheets, the drawings' elements and the
// charts; loading looks every name up again (a name that is not installed
// becomes DefaultFontNumber) and renumbers the sheets, then the drawings'
// elements through element message 78 while textFontHandle holds the table,
// then the charts. What the charts and the element text collectors add is
// reached through services later layers install; without them those parts
// are left out.
//
// Tables read from files are untrusted: the entry count is the handle size
// divided by 68, and a trailing partial entry is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "document/notebook_records.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

#pragma pack(push, 2)
struct FontTableEntry {
  uint8_t name[64];     // length-prefixed, at most 63 characters
  int16_t stored;       // the number the saved data uses
  int16_t local;        // the number on this system; 0 while built
};
#pragma pack(pop)
static_assert(sizeof(FontTableEntry) == 68, "a font table entry is 68 bytes");

constexpr int16_t kSetFontsMessage = 78;

// What the chart engine and the drawing tools add.
struct FontTableServices {
  // Adds the chart fonts of the current notebook with add.
  void (*saveChartFonts)(void (*add)(int16_t family));
  // Adds the fonts of one drawing's elements with add.
  void (*collectDrawingFonts)(Handle notebook, int16_t drawingIndex, void (*add)(int16_t family));
  // Renumbers the chart fonts of the notebook being loaded.
  void (*setChartFonts)(Handle table);
};
void SetFontTableServices(const FontTableServices* services);   // null removes them
const FontTableServices& FontTableServicesNow();

// The table being restored: during RestoreFonts, and while a stored drawing's
// fonts are matched (MatchItemFonts).
extern Handle textFontHandle;
// The fallback font of references that cannot be resolved (element_table.cpp).
extern int16_t DefaultFontNumber;

Handle SaveFonts();
Handle SaveTemplateFonts(WindowRef window, int16_t charts);
void SaveDataFonts();
void SaveDrawingFonts();
void AddAFont(int16_t family);
bool FontThere(int16_t family, Handle table, int16_t count);

void RestoreFonts();
void FixupOldFonts(Handle table);
void SetDataFonts(Handle table);
void SetDrawingFonts(Handle table);
void FindAndFixFonts(WindowRef window, Handle elementTable);
const FontTableEntry* MatchFont(int16_t stored, Handle table);
int16_t FixAFont(int16_t stored, Handle table);
Handle ResolveFontReferences(Handle table);
// The font table of a stored item (a library item, a symbol set): its names
// resolved to families of this system (a name no installed font serves takes
// its substitute), then its local numbers found by name.
void ResolveItemFonts(Handle table);
// Renumbers the text of a stored drawing's element table from the item's
// resolved font table: message 78 to its text elements while textFontHandle
// holds that table (the one it held before is put back).
void MatchItemFonts(WindowRef window, Handle elementTable, Handle fonts);
// The font that stands here for a stored name the system does not know: the
// table's name for a font of the other platform (its first 14 characters
// compared), else "Helvetica"; under the Japanese edition "Osaka" for "Helv",
// "Times" and names not in the table.
std::string SubstituteFontName(const std::string& stored, bool japanese);

// Entries of a table (size / 68).
int16_t FontTableCount(Handle table);
