// Drops on drawing views (pages, backgrounds, templates): drawing objects
// dragged within their own page move there in whole grid steps; anything
// else is inserted -- files, drawing objects of a window of this program,
// PDF, pictures (or a pictograph waiting to be pasted), movies, text and
// library items. Every item of a drag is handled.
//
// The program's own object reference ('QPRH') and library item reference
// ('QLib') name a window of the program. They are honoured only from a drag
// that stays inside the program, and only when the window they name is a
// live drawing window of the program whose document index matches.
#pragma once

#include <cstdint>
#include <string>

#include "drawkit/element_table.h"
#include "platform/drag/drag.h"

constexpr int32_t kObjectFlavorSize = 362;
constexpr int32_t kObjectFlavorWindow = 0, kObjectFlavorDocIndex = 4, kObjectFlavorMoving = 8,
                  kObjectFlavorRect = 304;
constexpr int32_t kLibraryFlavorSize = 6;

// The record's source window, document index and feedback rectangle.
struct ObjectReference {
  WindowRef window;
  int16_t docIndex;
  LargeRect rect;
};
std::string MakeObjectFlavor(WindowRef window, int16_t docIndex, const LargeRect& rect);
bool ReadObjectFlavor(const std::string& bytes, ObjectReference* out);
// Whether a reference names a live drawing window of this program with that document index.
bool TrustedObjectSource(const ObjectReference& reference);

struct PageDropServices {
  // Copies the selected objects of the source window into the window at the large point.
  void (*copyFromWindToWind)(WindowRef source, WindowRef destination, LargePoint topLeft);
  // Puts the text (and style table) into the element being edited, or a new
  // text element at the local point; the text engine's 'past' of the drop.
  void (*pasteTextIntoPage)(WindowRef window, const std::string& text, const std::string& styles, Point local);
  // A library item (window, item number) dropped at the large point.
  void (*dropLibraryItem)(WindowRef library, int16_t item, WindowRef window, LargePoint at);
  // Whether a graphic template placeholder is selected.
  bool (*graphicTemplateSelected)(WindowRef window);
  // The bounds of the multi-chart the element (of the table) belongs to made
  // to cover its members again after the element moved.
  void (*updateMultiChartBounds)(WindowRef window, Handle table, int16_t element);
};
void SetPageDropServices(const PageDropServices* services);
const PageDropServices& PageDropServicesNow();

// paneSwitched: the window is split and its drawing pane was made current
// for this drop (the drag came from the other pane).
OSErr DropOnDrawing(WindowRef window, drag::DragRef drag, uint32_t attributes, uint16_t modifiersDown,
                    uint16_t modifiersUp, uint16_t items, bool paneSwitched = false);
int16_t DrawViewDropText(WindowRef window, const std::string& text, const std::string& styles, Point drop);
