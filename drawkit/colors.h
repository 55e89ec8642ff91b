// Colour indices turned into drawing colours: the current notebook's colour
// list and colour table read for QuickDraw fore and back colours or Quartz
// stroke and fill colours, spot colours as one-colorant DeviceN spaces, the
// eight old colours when no notebook is open, colour tables built from a
// list, nearest-colour matching, and the colour maps loaded at start-up.
//
// Every index is checked against the list and table it reads: an index
// outside them (a byte up to 255, or negative) draws black.
//
// The notebook's colour data is reached through a procedure the document
// layer installs (SetNotebookColorsProc); without it no notebook is open.
#pragma once

#include <cstdint>

#include "drawkit/color_records.h"
#include "drawkit/large_coords.h"
#include "platform/graphics/color_space.h"
#include "platform/graphics/port.h"
#include "platform/memory/memory.h"

// The colour data of the current notebook, all handles (0 for none).
struct NotebookColors {
  Handle colorList;       // AColorList
  Handle colorTable;      // ColorTable
  Handle extendedValues;  // 32 ExtendedColorValue, slot = index - 90
  Handle spotRecords;     // 32 ExtendedPantoneColor
};
struct NotebookColorsAccess {
  bool (*get)(NotebookColors* out);            // false: no current notebook
  void (*setColorTable)(Handle table);         // replaces the notebook's colour table
};
void SetNotebookColorsAccess(const NotebookColorsAccess* access);   // null removes it
bool GetNotebookColors(NotebookColors* out);
// Between a hold and its release (they nest), GetNotebookColors answers the
// handles the current notebook had at the outermost hold without asking for
// them again: for a run of drawing (a printed page) in which the current
// notebook does not change.
void HoldNotebookColors();
void ReleaseNotebookColors();

extern int16_t ReplaceBlackColor;   // -1 off, a colour index, or kShadedSymbols
constexpr int16_t kShadedSymbols = -10;
extern int16_t PixelDepth;
extern Handle initColorTable;
extern Handle ThePalette;           // no palettes here: stays 0
extern Ptr OldToNewColorMap;        // 256 bytes from 'CMAP' 1004
extern uint8_t Color16Map[16];      // from 'CMAP' 1002
extern const RGBColor RGBwhite, RGBblack;
extern const float spotColorRange[8];

// --- lookup and Quartz colours --------------------------------------------
// The five components of a colour index in the current mode; *spot set to 1
// and name (255 bytes) filled for a spot colour. Without a notebook, or for
// an index outside its list, black.
void GetColorData(int16_t index, bool cmyk, float components[5], uint8_t* spot, char* name);
gfx::CGColorSpaceRef MakeASpotSpace(const char* name, bool cmyk, const float components[5]);
// The entry of a colour index in the current notebook's list; false (and
// black) without a notebook or outside the list.
bool GetAColor(int16_t index, AColor* out);
void spotColorLinFunction(void* info, const CGFloat* in, CGFloat* out);

void SetForeColor(int16_t index, float a, float b, gfx::CGContextRef context);
void SetBackColor(int16_t index, float a, float b, gfx::CGContextRef context);
void SetWhiteBackground(gfx::CGContextRef context);
void SetBlackForeground(gfx::CGContextRef context);
void ColorNormal(gfx::CGContextRef context);
void StandardGraphics(gfx::CGContextRef context);
CGRect MacRectToCGRect(const Rect& r, gfx::Port port);

// --- old colours and grey levels ------------------------------------------
int32_t RGBToOldQD(int16_t index);
RGBColor OldQDColorToRGB(int32_t oldColor);
int16_t RGBtoNTSCGray(const RGBColor& rgb);

// --- colour tables and matching ----------------------------------------------
Handle ColorListToColorTable(Handle list);
// A copy of the default colour list ('COLL' 1003) in host order; null when missing.
Handle LoadDefaultColorList();
void InitTheColors();
int16_t MatchRGB(const RGBColor& rgb);
int16_t MatchColorWithList(const ColorSpec* table, int16_t count, const RGBColor* rgb, int16_t* index);
int16_t ColorEnvirons(WindowRef window);
void Set256Colors(WindowRef window);

// A fresh seed for a colour table being built.
int32_t NextColorTableSeed();

// --- the window's optimised palette ---------------------------------------------
// Rebuilding a drawing window's palette from the blends it uses lives with the
// output code above; the drawing, tool, slide and template code call it here,
// through the record the program installs at start-up. fullWeights and out as
// the builder takes them: out null makes the table the window's palette, else
// *out receives a copy. Without the service nothing is built and *out stays.
struct PaletteServices {
  int16_t (*optimizeColors)(WindowRef window, int16_t fullWeights, Handle* out);
};
void SetPaletteServices(const PaletteServices* services);   // copied; null removes
const PaletteServices& PaletteServicesNow();
// The window's palette rebuilt through the service; 0.
int16_t RebuildWindowPalette(WindowRef window, int16_t fullWeights = 0, Handle* out = nullptr);

// --- devices and menus -------------------------------------------------------
int16_t GetPixelDepth(WindowRef window);
void MenuEraseRect(const Rect& r);
int16_t SetMenuColor(int16_t normal);
void ColorInvertRect(const Rect& r);
