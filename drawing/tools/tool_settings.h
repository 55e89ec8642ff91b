// The tool settings and the special tools: the blend and shadow the blend
// and shadow tools apply (toolSettings), the eyedropper that picks the
// graphic and text attributes of an element up and the bucket that pours
// them onto the selection, and the blend and shadow tools themselves.
//
// The drawing window runs them on a double click with tools 44 (eyedropper),
// 45 (bucket), 46 (blend) and 47 (shadow); a single click with these tools
// selects, as the arrow does.
#pragma once

#include <cstdint>

#include "drawkit/attrib_change.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"

extern GraphicElement* toolSettings;  // blend 8, 14, 15; fill colours 2, 4; shadow 16-23
extern GraphicElement* EDGraphicPtr;  // what the eyedropper picked up
extern TextElement* EDTextPtr;
extern Handle EDGraphicPicto;  // the picture fill picked up, stored; null when none
extern Handle EDTextPicto;     // the text's pictograph picked up, stored; null when none
extern int16_t graphicPickUp;  // 1 once something was picked up
extern int16_t doingDropper;   // 1 while the bucket's change runs

// Where the picture fills the eyedropper picks up are kept and rebuilt:
// element tables stored and charts' pictograph stores, installed at start-up.
struct DropperPictoServices {
  // The element table stored into a new handle; null when it fails.
  Handle (*storeTable)(Handle table);
  // A table rebuilt from a stored one for the window's drawing; null when it fails.
  Handle (*tableFromStored)(Handle stored, WindowRef window);
  // A new copy of the stored picture of the chart's pictograph; null when it has none.
  Handle (*chartPicture)(int16_t chartId, int16_t number);
  // Adds the stored picture to the chart's pictographs: its number, 0 when it cannot.
  int16_t (*installInChart)(int16_t chartId, Handle stored);
};
void SetDropperPictoServices(const DropperPictoServices* services);  // null removes them
const DropperPictoServices& DropperPictoServicesNow();

// Allocates the three records once: 1 done, 0 when memory is short. Fresh
// defaults without a blend get centre 0xEE, 40 steps and kind 0x8D.
int16_t InitToolData();
// Seam for tests: the records filled again from the defaults, nothing
// picked up (the picture fills freed).
void ResetToolDataForTests();

// pickUp 1: the eyedropper on the element under the click; 0: the bucket
// pours what was picked up onto the selection (with nothing picked up it
// hands over to the eyedropper).
void DoDropper(WindowRef window, WindowClickParams* click, int16_t pickUp);
void DoBlend(WindowRef window, WindowClickParams* click);
void DoShadows(WindowRef window, WindowClickParams* click);
// Each element of a bucket pour before it gets the change; nothing at other
// times. A shape gets its own copy of the picture fill picked up (or loses
// its own); a chart takes the picture into its pictographs, or loses the
// pictograph when none was picked up.
void DropperGraphicSetup(WindowRef window, ElementRec* element, GraphicElement* graphic);
void DropperTextSetup(WindowRef window, ElementRec* element, TextElement* text);

// An attribute change for the window whose changed elements redraw, and
// its sending as a window message (57 graphic, 27 text) to the drawing
// window's class, which applies it to the selection with undo.
AttribChangeRec ChangeFor(WindowRef window, uint32_t mask);
int32_t SendToWindow(WindowRef window, int16_t message, AttribChangeRec* change);

// A graphic and a text change of the window's selection as one undo step:
// with no element changed the window's default attributes take both.
void SetAllGraphicsAndText(WindowRef window, AttribChangeRec* change, uint32_t graphicMask, uint32_t textMask);
