// What the window server's own files share: the window record, the table
// and the front-to-back list.
#pragma once

#include <string>
#include <vector>

#include "platform/windows/windows.h"

namespace win {

struct WindowRec {
  WindowClass cls = kDocumentWindowClass;
  uint32_t attributes = 0;
  int16_t kind = 0;
  uint32_t refCon = 0;
  std::string title;
  bool modified = false;         // unsaved changes: the desktop marks the title
  ActivationScope scope = kActivationScopeAll;
  WindowDefProc def = nullptr;  // custom definition, or null
  bool visible = false;
  bool hilited = false;
  bool collapsed = false;
  Rect content{0, 0, 0, 0};     // global; for custom windows the whole port
  Rect standardState{0, 0, 0, 0};
  Rect userState{0, 0, 0, 0};
  bool hasStandardState = false;
  gfx::Port port;
  int scale = 1;                // image pixels per point, across and down
  RgnHandle update;             // content coordinates
  RgnHandle visRgn;             // content coordinates, as last computed
  bool inUpdate = false;
  WindowRef band = 0;           // the toolbar band's window, or 0
  EventTargetRef target = 0;
  EventTargetRef contentTarget = 0;
};

// The record of a live window, or null.
WindowRec* Get(WindowRef w);
// Front to back, hidden windows included.
std::vector<WindowRef>& Order();
// 0 document layer, 1 toolbar, 2 floating, 3 modal and alert.
int LayerOf(WindowClass cls);
bool IsFloatingLayer(WindowClass cls);

// window_geometry.cpp
Rect StructureBounds(const WindowRec& r);
// The toolbar band's height (0 without one) and its global bounds.
int16_t BandHeightOf(const WindowRec& r);
Rect BandBounds(const WindowRec& r);
// The structure (or content) region in global coordinates, into out.
void StructureRegion(WindowRef w, const WindowRec& r, RgnHandle out);
void ContentRegion(WindowRef w, const WindowRec& r, RgnHandle out);
// Puts new content bounds in place: events, port size, visibility.
void ApplyContentBounds(WindowRef w, Rect content, uint32_t changeAttributes);

// window_order.cpp: recomputes every window's visible region, adds newly
// visible parts to update regions, and sends activation changes.
void WindowsChanged();
void ForgetWindow(WindowRef w);  // removes it from the order and activation

// window_events.cpp
OSStatus WindowStandardHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
void SendWindowEvent(WindowRef w, uint32_t kind);

}  // namespace win
