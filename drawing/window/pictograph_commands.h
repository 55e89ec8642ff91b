// The pictograph commands of a drawing window: whether the selection can
// take a pictograph, pasting one onto the selection ('PSTP'), and the
// pictograph options of the selected one ('PCTO').
//
// The selection is walked front-most first and its first deciding element
// answers: a bullet master takes the pictograph without a dialog; a
// graphic placeholder, or a rectangle marked as one (flag 0x20000), takes
// it without a dialog and shows only the picture (flag 2); the shapes
// (Bezier, oval, rectangle, arc, rounded rectangle, polygon) take it; with
// a chart selected, the chart takes it, its symbols (a chart symbol or the
// fast symbols of a series) without a dialog.
//
// The pictograph dialog and the chart's pictograph store belong to the
// dialogs and to the chart code, and arrive as installable entries. Without
// the dialog, a paste takes the selection's attributes as they are and the
// options command changes nothing.
#pragma once

#include <cstdint>

#include "drawkit/element_table.h"

constexpr int16_t kPictoNoFrame = 2;            // CanAcceptPicto's flags: show only the picture
constexpr int16_t kPictoDefaultBlend = 179;     // stretched, in the current form
constexpr int16_t kPictoTickBlend = 183;        // proportional per tick cell
constexpr int16_t kCantTakePictographAlert = 1006;
enum : int16_t { kKindBulletMaster = 102 };

struct PictoCommandServices {
  // The pictograph dialog on the attributes in the mode, previewing the table; false when cancelled.
  // flags: in, CanAcceptPicto's word; out, with kPictoNoFrame when only the picture is to show.
  bool (*pictoDialog)(WindowRef window, GraphicElement* attributes, int16_t mode, Handle table, int16_t* flags);
  // The selected chart's general flag 4: its pictographs span the plot area.
  bool (*chartSpansPlotArea)(WindowRef window);
  // The kind of the selected part in the element's part table; -1 when it has none.
  int16_t (*selectedPartKind)(WindowRef window, const ElementRec* element);
  // Stores the pictograph (none: only the attributes) in the selected chart's selected parts; 1 done.
  int16_t (*pictoToChart)(WindowRef window, Handle table, const GraphicElement* attributes, int16_t flags);
  // The selected chart part's attributes and a table rebuilt from the chart's store; false when unreadable.
  bool (*chartPicto)(WindowRef window, GraphicElement* attributes, Handle* table);
  // Makes the pictograph the bullet of the bullet master.
  void (*copyPictoToBulletMaster)(WindowRef window, ElementRec* master, Handle table);
};
void SetPictoCommandServices(const PictoCommandServices* services);   // null removes them
const PictoCommandServices& PictoCommandServicesNow();

// 1 when the selection can take a pictograph; the attributes to start from,
// the flags (kPictoNoFrame) and whether no dialog is shown.
int16_t CanAcceptPicto(WindowRef window, GraphicElement* attributes, int16_t* flags, int16_t* noDialog);
// Pastes the table (null: the clipboard's picture) as the pictograph of the
// selection, each shape given its own copy. 1 when it was pasted.
int16_t PastePicto(WindowRef window, Handle table);
// 1 when the one selected element, or the selected chart part, has a pictograph of its own.
int16_t PictoCheck(WindowRef window);
// The options dialog on the selected pictograph, applied on OK (a blend
// kind of 0 removes it). 1, or 0 when the chart's pictograph cannot be read.
int16_t PictoDo(WindowRef window);
