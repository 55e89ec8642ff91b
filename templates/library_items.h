// Library items leaving their window: a press on an item drags it out as
// the program's own library-item flavour (the window and the item's
// index), and a drop of that flavour on a drawing page puts a copy of the
// item's drawing there, selected, with its top left at the drop point.
//
// A library item dropped on a library window moves within its own library
// to stand before the item under the mouse (dropped on no item it stays),
// or is copied in from another library before the item under the mouse (at
// the end when on none).
//
// A chart of a dropped item becomes a new chart of the page's notebook: a new
// chart id, its stored format list, and with its stored cells a data sheet of
// its own (an empty data sheet of the notebook, else a new one) that its
// gather is pointed at, so that it rebuilds from that sheet and follows it.
// An organization chart takes no sheet: its outline family (the text it was
// stored with, else default boxes in the shape it had) joins the page's
// outline as the page's last organization family, and it is built from it.
#pragma once

#include <cstdint>

#include "chart/objects/template_collection.h"
#include "drawkit/large_coords.h"
#include "platform/drag/drag.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

// A drag of item index of the library window: the library-item flavour
// (the window and the index) and the item's cell as its bounds.
drag::DragRef NewLibraryItemDrag(WindowRef window, int16_t index);
// Drags item index out of the library window after a press at the local
// point; 1 when a drag was made, 0 when the mouse did not move.
int16_t DragLibStuff(WindowRef window, int16_t index, Point local);
// The item's font table, native and resolved to this system's fonts, or 0.
Handle LibraryItemFonts(WindowRef library, int16_t index);
// The item's drawing as a native element table for the window, or 0; with
// the item's fonts, its text renumbered to them.
Handle LibraryItemTable(WindowRef library, int16_t index, WindowRef window, Handle fonts = nullptr);
// The item dropped on a drawing window, its top left at the large point;
// at (0, 0) it goes where a new chart would. It lands selected, and a failed
// part beeps. A drawing item (objects, no charts) dropped on the selected
// chart, or on the one selected element, is its pictograph instead.
void DropTemplate(WindowRef library, int16_t index, WindowRef window, LargePoint at);
// A drawing item dropped at the large point on the selected chart or on the
// one selected element fills it (the chart's selected pieces) as a
// pictograph: symbols, and the elements that take one as they are, without
// the pictograph dialog, others through it. False, and nothing done, for an
// item with charts or without objects, a point off the selection, and a
// selection that takes no pictograph; true once offered (also when the
// dialog was cancelled).
bool DropAsPictograph(WindowRef library, int16_t index, WindowRef window, LargePoint at);
// Fits a three-dimensional chart's box to the large rectangle (its depth and
// offsets as a new chart in that rectangle has them); other charts keep theirs.
void Map3DChartFrame(int16_t chartId, const LargeRect* rect);
// The dropped chart element chart (of chartId) takes the place of the chart
// placeholder proto: it becomes the page's chart of that placeholder, its
// plot frame (or 3-D box) the placeholder's bounds, drawn where the
// placeholder was in the pile, and the placeholder is deleted.
bool FixChartProto(WindowRef window, int16_t chart, int16_t proto, int16_t chartId);
// The same without the beep: false when nothing or not all of it was placed.
// Without data its charts come with their formats alone, no data sheets and
// no data description, and are not built. The first new chart's id goes to
// *chartId (0 when none).
bool PlaceTemplate(WindowRef library, int16_t index, WindowRef window, LargePoint at, bool withoutData = false,
                   int16_t* chartId = nullptr);
// A placed chart whose data are unchanged and whose formats hold the
// stored contour record (item 124, 402 bytes) loses the points and edges
// saved beside it (items 125 and 126): its next build makes them again.
void CheckContoursForOldFormatData(int16_t chartId);
// A library chart chosen as the kind of a new chart (the gallery's library
// items): the item the request names placed in the window at the new chart's
// frame (where a new chart goes when several are made). It brings its own
// data only when it has some and the options ask for them (kPlotOwnData);
// otherwise its chart takes the cells chosen for the new chart, in the
// item's look. 0, or -1 when the item is not in an open library or could
// not be placed.
int16_t NewPlotFromCustom(WindowRef window, const TemplateDesc* request, uint16_t options);
// "The item ^1 could not be stored in the library ...": a store or a copy
// into a library failed, and the library is as it was.
constexpr int16_t kLibraryItemNotStoredMessage = 90;

// A drawing page's selection dropped on a library window is named in the
// item name dialog and stored as a new item (its elements, a picture of
// them, its fonts, and its charts with their formats, cells and gathers)
// before the item under the mouse, or in the place of the library's item of
// that name when the user chose to replace it.
// Stores the source window's selection in the library at position; 1 when
// stored, with the index the new item stands at in *storedAt (when given).
// A store that fails says so in an alert and answers 0, the library as it
// was.
int16_t StoreSelection(WindowRef source, WindowRef library, int16_t position, int16_t* storedAt = nullptr);
// The same with every element of the page the source window shows.
int16_t StorePage(WindowRef source, WindowRef library, int16_t position);
// A library item dropped on a notebook's outline or sorter view: a new slide
// at the end, titled with the item's name, on the notebook's default
// background, with the item's elements where they were stored; 1 when made.
int16_t LibraryItemAsSlide(WindowRef library, int16_t index, WindowRef window);
// A copy of item index of one library put into another before position
// (beyond the count the end), or in the place of item replacing; 1, or 0
// with both libraries as they were. Between two version-7 libraries the
// parts are copied as they lie; with a resource-file library on either side
// each part is read into its native form and stored in the destination's.
int16_t CopyFromLibToLib(Handle from, int16_t index, Handle into, int16_t position, int16_t replacing = -1);
// A drop on a library window: 0 when an item moved, was copied in or was
// stored; kCantAcceptDragErr for anything else, when the dialog was
// cancelled and when the library file could not be changed (it and the
// window stay).
OSErr LibraryDrop(WindowRef window, drag::DragRef drag);
// The formats of the first chart (in the list's order) of the library item
// the template names, in native form and the caller's; 0 when it has none
// or they cannot be read.
Handle LibraryChartFormats(const TemplateDesc* request);
