// Dragging out: a drag of the selected cells of a data sheet or of the
// selected objects of a drawing page, with the flavours each carries --
// cells as 'utxt' text (tab between columns, return between rows), objects
// as promised PDF and PICT made only when a receiver asks, and the
// program's own object reference ('QPRH', sender only) -- and a drop on
// the desktop's trash turned into a cut of what was dragged.
//
// The trash is recognised by the path the drop location names; nothing
// here makes or looks for a trash folder on disk beyond comparing paths.
// Cutting drawing objects, the chart question before cutting cells that
// feed a chart, and pictures of the selection arrive as installable
// entries of the clipboard, chart and export code.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "platform/drag/drag.h"

struct DragOutServices {
  void (*cutDrawing)(WindowRef window);
  // Whether the columns feed a chart (the question is asked before a cut).
  bool (*columnsFeedChart)(int16_t firstColumn, int16_t lastColumn);
  // A picture ('PICT' bytes) of the window's selection; false when none can be made.
  bool (*selectionPicture)(WindowRef window, std::string* pict);
  // The text and style table of a single unrotated text element ('TEXT', 'styl'); false for any other
  // element, which is dragged like other objects.
  bool (*textFlavours)(WindowRef window, int16_t element, std::string* text, std::string* styles);
};
void SetDragOutServices(const DragOutServices* services);
const DragOutServices& DragOutServicesNow();

struct DragMouseDown {
  Point where;          // local
  uint16_t modifiers;
};

constexpr int16_t kChartColumnsQuestion = 24;
// The send-data routine's answer when the promised data could not be made.
constexpr OSErr kCantMakeFlavorErr = -1854;

// Whether the mouse leaves the global point before the button goes up.
bool WaitMouseMoved(Point global);
// 1 when the mouse moved so that a drag was tried, 0 when it was released
// where it went down (the caller then treats the press as a click).
int16_t DragStuff(WindowRef window, const Rect& dragBounds, int16_t cells, Handle table, const LargeRect* selection,
                  const DragMouseDown* down);
// The 'utxt' bytes of the current sheet's selection; empty for none.
std::string GetSelectedText();
OSErr makeDragData(drag::DragRef drag, WindowRef window);
OSErr QPSendDataProc(drag::FlavorType type, void* refCon, drag::ItemRef item, drag::DragRef drag);
// Whether a drop location is the user's trash.
bool DropLocationIsFinderTrash(const std::string& location);
// The user's trash folder (its files), as the desktop keeps it.
std::string UserTrashPath();
