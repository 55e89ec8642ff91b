// Drop targets: the tracking handler of every document window (and of the
// library windows, through their class), which decides while a drag passes
// over a window, or the pane under the mouse of a split window, whether it
// can take what is dragged, shows and hides the drag hilite and moves the
// dragged outline in whole grid steps from where the drag started.
//
// The drag record of the program (ourDragGlobals) is shared with dragging
// out and with the receive handler; each window keeps its drop-accepted
// and hilite-shown flags in its state record (dragState[0] and [1]).
#pragma once

#include <cstdint>

#include "platform/drag/drag.h"
#include "platform/graphics/geometry.h"

struct DragGlobals {
  int16_t sourceTop, sourceLeft, sourceBottom, sourceRight;   // the last cell drag's selection
  int16_t dragKind;       // 0 none, 1 cells, 2 drawing objects
  int16_t paneCrossing;
};
enum : int16_t { kNoDrag = 0, kCellDrag = 1, kObjectDrag = 2 };

extern DragGlobals ourDragGlobals;
extern Point mouseOffset;   // a cell drag's mouse-down point minus its region's top-left
extern Point localMouse;    // the last drag mouse in the target window's local coordinates

// Flavours of the program's drags.
enum : uint32_t {
  kFlavorPICT = 0x50494354, kFlavorMovie = 0x4D6F6F56, kFlavorText = 0x54455854, kFlavorStyles = 0x7374796C,
  kFlavorPDF = 0x50444620, kFlavorObjects = 0x51505248, kFlavorFile = 0x68667320, kFlavorLibraryItem = 0x514C6962,
  kFlavorUnicode = 0x75747874, kFlavorSlides = 0x51536C64,
};

// A drag of slides: its slides flavour holds the sender window (4 bytes).
// The receive handler takes it for a slide view, a sorter list, a drawing
// window or a library and leaves the window in slidesDroppedOn; the sender
// copies the slides there once the drag is over. A library's tracking
// leaves the item under the mouse in libraryItem (-1: none, the end), the
// place a slide stored there takes.
extern WindowRef slidesDroppedOn;
extern int16_t libraryItem;
bool CarriesSlides(drag::DragRef drag);

// What a window (or the pane under a local point) is as a drop target. The
// outline, slide list and thumbnail views take text files for the outline.
enum : int16_t { kTargetNone = 0, kTargetData, kTargetDrawing, kTargetLibrary, kTargetBackground, kTargetOutline };
int16_t DropTargetOf(WindowRef window, Point local);

OSErr MyTrackingHandler(int16_t message, WindowRef window, void* refCon, drag::DragRef drag);

bool IsDataPageTypeAvailable(drag::DragRef drag);
bool IsDrawPageTypeAvailable(drag::DragRef drag);
bool IsLibraryTypeAvailable(drag::DragRef drag);
bool IsBackgroundTypeAvailable(drag::DragRef drag);
bool TargetAccepts(int16_t target, drag::DragRef drag);

// The drag mouse moved in whole grid steps from the drag origin along each
// snapping axis (global points); command at mouse-down swaps the snapping.
Point GridSteppedMouse(WindowRef window, Point mouse, Point origin, bool commandDown);

// The window's drop flags.
bool DropAccepted(WindowRef window);
bool DragHiliteIsShown(WindowRef window);
void SetDropFlags(WindowRef window, int accepted, int hiliteShown);   // -1 leaves one as it is
