// The series symbol dialog ('DLGI' 5003): the data-point symbol of every
// series of a chart -- a built-in symbol (a character of the program's
// symbol font), a character of any font, a picture from a template library,
// or none -- with its size and colour, for several selected series at once.
// On high-low charts it edits the high and low symbols, on range charts the
// high, low and middle ones.
//
// The dialog is live: every handler writes the selected series' symbol
// records (format items 21, 64 and 65 under their negative ids, 38 bytes) at
// once, and Cancel puts back the snapshot the driver took.
//
// Its drawing (the preview, the list's symbol cells, the symbol pop-up and
// its 256-symbol menu) and the font choice are in symbol_previews.h; this
// header holds the state the two share.
#pragma once

#include <cstdint>

#include "chart/dialogs/chart_dialog_driver.h"
#include "platform/menus/menus.h"
#include "platform/text/font_panel.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/lister.h"

enum : int16_t {
  kSymbolDialogId = 5003,
  kSYShow = 3, kSYList = 4, kSYFont = 5, kSYSize = 6, kSYKeyPopup = 7, kSYKeyText = 8, kSYNone = 9,
  kSYHigh = 10, kSYLow = 11, kSYMiddle = 12, kSYSelectAll = 13, kSYColour = 14, kSYPreview = 15,
  kSYPicture = 18, kSYBuiltIn = 19, kSYCustom = 20, kSYFontChar = 21, kSYKindLabel = 22, kSYFontName = 23,
};
constexpr int16_t kSymbolMenu = 78, kSymbolSizesMenu = 87, kSymbolSizeOther = 11;
constexpr int16_t kSymbolRecordBytes = 38;
constexpr int16_t kSeriesSymbol = 21, kHighSymbol = 64, kLowSymbol = 65;

// Offsets and flags of the symbol record the dialog touches.
enum : int16_t {
  kSymFont = 0, kSymSize = 2, kSymStyle = 3, kSymColour = 5, kSymCharacter = 8, kSymShape = 24,
  kSymPicto = 26, kSymPicto27 = 27, kSymPicto28 = 28, kSymSet = 36,
};
enum : uint8_t { kSymShapeDrawn = 0x04, kSymShapePicture = 0x08 };
constexpr uint16_t kSymInBuiltInSet = 0x10;
// Symbol types by the shape flags.
enum : int16_t { kSymTypeFont = 3, kSymTypeBuiltIn = 4, kSymTypePicture = 5 };

struct SymbolRecord38 {
  uint8_t bytes[kSymbolRecordBytes];
};

// One working-list entry per listed series; type is the symbol type the
// record's shape flags give (kSymType...), kept with the rest.
struct SymbolEntry {
  int16_t type, sizeItem, size, character, colour, font, style;
};

// What the symbol dialog and its drawing share while it runs.
struct SymbolDialogState {
  WindowRef chartWindow = 0;
  int16_t shownStatus = 0;
  int16_t level = 0;
  int16_t seriesNum = 0;              // the preselected series (its absolute value)
  int16_t symbolID = 0;               // the preselected symbol id, 0 none
  int16_t currentSymbolId = kSeriesSymbol;
  int16_t hiNum = 0;                  // the number of listed series
  int16_t savedNumSeries = 0;
  Handle entries;                     // hiNum SymbolEntry records
  ListerHandle list;
  DialogItemListH items;
  int16_t selectedItem = 1;           // the first selected series
  int16_t numKeyCharacters = 0;
  txt::FontSelection currentFontStyle{};
  int16_t otherTextSize = 12;
  bool sizeIsBlank = false, keyIsBlank = false, customIsBlank = true;
  MenuRef symbolMenu = 0;
};
extern SymbolDialogState gSymbols;

// What the application shell gives the picture pop-up: the click that
// pops up the template libraries' symbols, and the chosen symbol as a
// drawing table for the chart window (null when nothing was chosen). Both
// may be null (no libraries): the pop-up then offers nothing. The previews
// draw a picture symbol from pictograph n of the current chart as an
// element table for the chart window (the caller frees it; null when there
// is none or it cannot be read); without it they frame the picture's square.
struct SymbolPictureServices {
  int16_t (*click)(DialogItemListH items, int16_t item, WindowClickParams* click);
  Handle (*chosenTable)(WindowRef chartWindow);
  Handle (*pictureTable)(WindowRef chartWindow, int16_t number);
};
void SetSymbolPictureServices(const SymbolPictureServices* services);  // null removes them
const SymbolPictureServices& SymbolPictureServicesNow();

// The entry: chart window, preselected series (negative: its absolute
// value), symbol id (21, 64, 65; 39 or 0 none), level (0 menu or double
// click, 1 the preferences). The dialog's answer (option_dialog_pattern.h).
int16_t SymbolDialog(WindowRef chartWindow, int16_t series, int16_t symbolId, int16_t level);
int16_t InitSymbolDialog(DialogItemListH items);
int16_t SaveSymbolDialog(DialogItemListH items, int16_t item, Handle snapshot);
void DisposeSymbolDialog(DialogItemListH items);

// Records and entries.
int16_t ReadSymbol(int16_t series, SymbolRecord38* record);   // 1 read, 0 failed
int16_t WriteSymbol(int16_t series, const SymbolRecord38& record);
int16_t SymbolTypeOf(const SymbolRecord38& record);
int16_t Get16(const SymbolRecord38& r, int16_t offset);
void Put16(SymbolRecord38* r, int16_t offset, int16_t value);
SymbolEntry* EntryOf(int16_t series);                         // null outside 1..hiNum
// The size menu's item showing the size, Other when none does.
int16_t SizeMenuItem(int16_t size);
// The selected rows of the list in order.
int16_t FirstSelected();
int16_t NextSelected(int16_t row);
// The pop-up initialisation: radios, pop-ups and font name from the selection.
void InitSymbolPopups(DialogItemListH items);
// After a choice in the colour pop-up (its value the colour index plus 1):
// the colour on every selected series.
void SymbolColourChosen(DialogItemListH items);
// Sets the type radio on (19, 20 or 21) and the other two off.
void SetTypeRadios(DialogItemListH items, int16_t on);
