// The symbol pop-up of the symbol options: every symbol set of every open
// library (but the standard one), as a root menu of libraries whose
// submenus are grids of template cells.
//
// The menu tree is built from the open library windows at the start of
// each click and torn down at its end, also when nothing is chosen. The
// chosen set's descriptor is left in SymbolResult. GetDataFromTemplate
// turns a chosen set into the stored drawing table that the symbol code
// installs.
#pragma once

#include <cstdint>

#include "app/template_menu.h"
#include "foundation/fillhandle.h"
#include "ui/dialogs/dialog_items.h"
#include "ui/dialogs/popup_items.h"  // PopupHValue

constexpr int16_t kSymbolRootMenu = 200;  // the submenu of library n is 200 + n
constexpr uint8_t kSymbolSetBit = 4, kNotSymbolBit = 2;

// The collected descriptors (302 bytes each) and one entry per library:
// {first descriptor (16-bit), count (16-bit)}.
extern tFillHandleControl SymFiller;
extern tFillHandleControl LibFiller;
extern int16_t LibCounter;
extern int16_t SymCounter;
extern TemplateDesc SymbolResult;

int16_t ClickLibSymMenu(DialogItemListH list, int16_t item, WindowClickParams* click);
MenuRef ConstructLibSymMenu();
void DestroyLibSymMenu(MenuRef root);
int16_t CollectAllSymbols();
int16_t CollectLibSymbols();
int16_t GrabSymsFromLib(Handle library);
int16_t MakeASymMenu(int16_t menuID);
int16_t ReturnSymbolInfo(int16_t menuID, int16_t index, TemplateDesc* out);
Handle GetDataFromTemplate(const TemplateDesc& descriptor, WindowRef window, int16_t windowID);

// The grid of a library submenu of n symbol sets.
void SymbolGrid(int16_t count, int16_t* rows, int16_t* columns);
