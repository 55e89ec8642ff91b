// A font service for hosts that show a font menu: the font of a family and
// style, a font menu of every installed face (one item per family, a submenu
// of styles for a family of several faces), the font and instance an item
// stands for, and the font instance (a named set of variation-axis values)
// of a text style.
//
// Fonts are the text layer's font references; instance 32767 stands for the
// font's default (every axis at its default value). Families are listed in
// the order of the user's language; a family whose name starts with "." or
// "%" is a hidden one and is left out.
#pragma once

#include <cstdint>
#include <string>

#include "platform/memory/memory.h"
#include "platform/menus/menus.h"
#include "platform/text/fonts.h"
#include "platform/text/text_layout.h"

constexpr uint16_t kDefaultFontInstance = 32767;

#pragma pack(push, 2)
// One entry of a font menu lookup cookie (10 bytes): an item that selects a font.
struct FontMenuLookup {
  uint16_t menuID;
  uint16_t item;
  uint32_t fontID;
  uint16_t instance;
};
static_assert(sizeof(FontMenuLookup) == 10, "a font menu lookup entry is 10 bytes");
#pragma pack(pop)

typedef int32_t FontStatus;   // 0, or a text layer or memory error

FontStatus atsuFONDtoFontID(int16_t family, int16_t style, txt::FontRef* fontID, uint8_t* intrinsic);
// Appends the font items to the menu; submenus take IDs from firstSubmenuID
// up and go into the menu list. The cookie is the caller's (null when no
// font was listed).
FontStatus atsuAppendFontMenu(MenuRef menu, uint16_t firstSubmenuID, uint16_t* submenuCount, Handle* cookie);
// The font of a menu item, its instance stored when instance is given; 0
// (the instance left alone) for an item that selects no font.
txt::FontRef atsuGetFontForFontMenuItem(uint16_t menuID, uint16_t item, Handle cookie, uint16_t* instance);
FontStatus atsuDisposeFontMenuLookupCookie(Handle cookie);
FontStatus atsuSetStyleFontInstance(txt::StyleRef style, txt::FontRef font, int16_t instance);
FontStatus atsuGetStyleFontInstance(txt::StyleRef style, txt::FontRef* font, int16_t* instance);

// The font's name of a code (1 family, 2 style ...) in the best encoding:
// platform, script and language of -1 leave that field open and receive the
// chosen entry's; the bytes go to buffer (at most bufferSize) and their
// length to nameLength when asked for. -50 for a script without a platform.
constexpr FontStatus kFontNameNotFoundErr = -8812;
FontStatus atsuFindBestFontName(txt::FontRef font, uint16_t nameCode, int32_t* platform, int32_t* script,
                                int32_t* language, int32_t bufferSize, char* buffer, int32_t* nameLength,
                                int32_t* nameIndex);

// The named instance whose values are the font's axis defaults; 32767 when
// none is, or the font has no axes or no instances.
int16_t InstanceMatchingDefaultVariations(txt::FontRef font);

// Menu items and menus of names: AppendMenuName answers the new item; a
// name is cut to 255 bytes (254 when byte 256 would end a two-byte
// character of the script).
uint16_t AppendMenuName(MenuRef menu, const std::string& name, int16_t script);
MenuRef NewMenuName(uint16_t menuID, const std::string& name);
