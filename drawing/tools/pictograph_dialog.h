// The pictograph dialog ('DLGI' 1157): how a picture fills a shape or a
// chart part. The fill type (pop-up 6 over TypeMap, its names from string
// list 1157, 1158 for chart parts, 1160 for symbols), the anchor (pop-up 4
// over AnchorMap), the plot-area and shadow options (boxes 7 and 9), no
// picture fill at all (box 8), a live example (user item 10), a button that
// copies the picture to the program's clipboard (11), and box 12, only the
// picture without the shape's or part's own fill and frame, whose choice
// returns as flag 2 (on at the start for a part of a series).
//
// Draw > Pictograph… and Edit > Paste as Pictograph reach it through the
// pictograph commands' pictoDialog entry.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"
#include "ui/dialogs/dialog_items.h"

constexpr int16_t kPictoDialog = 1157, kPictoAnchorMenu = 157;
constexpr int16_t kPictoChartTypes = 1158, kPictoSymbolTypes = 1160;

enum : int16_t {
  kPictoOK = 1, kPictoCancel = 2, kPictoAnchor = 4, kPictoType = 6, kPictoPlotArea = 7, kPictoNone = 8,
  kPictoShadows = 9, kPictoExample = 10, kPictoCopy = 11, kPictoPictureOnly = 12,
};
constexpr int16_t kPictoGroup = 108;   // the controls that "No pictograph" switches off
// The caller's flags word: item 12 disabled (in), item 12 on at OK (out).
enum : int16_t { kPictoPictureOnlyDisabled = 1, kPictoPictureOnlyChosen = 2 };

extern const uint8_t TypeMap[7];
extern const uint8_t AnchorMap[10];

// When the one selected element of the current drawing window holds a
// table whose selected elements are all symbols (kind 31): the graphic's
// blend kind becomes 179, the flags word 2, and the answer true.
bool IsJustSymbols(GraphicElement* graphic, int16_t* flags);

// True on OK, with the graphic's blend kind and steps (and flags byte) set
// from the choice. context: 0 or below a drawing element, above 0 a chart
// part (2 a chart whose pictographs span its plot area, above 2 a part of
// a series). picture: the picture's element table, or none (then the
// pop-ups, boxes and example have no procedures of their own). Cancel
// leaves the graphic and flags as they were.
bool PictoDialog(GraphicElement* graphic, int16_t context, Handle picture, int16_t* flags);
// The pictograph commands' entry: the dialog on the commands' flags word.
bool PictoDialogFor(WindowRef window, GraphicElement* graphic, int16_t mode, Handle table, int16_t* flags);
