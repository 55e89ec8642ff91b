// The control record behind a ControlRef and the table that holds them.
// Internal to platform/controls: the drawing, hit-testing, tracking and
// edit-text files read and change records through these.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "platform/controls/controls.h"

namespace ctl {

enum LabelAlign { kAlignLeft, kAlignCenter, kAlignRight };
struct LabelStyle {
  double size = 12.0;  // pixels
  bool bold = false;
  bool underline = false;
  LabelAlign align = kAlignLeft;
};
struct EditState {
  std::string text;
  int32_t selStart = 0;
  int32_t selEnd = 0;
  int32_t anchor = 0;     // the fixed end while Shift-arrows extend
  ProcRef keyFilter = 0;
  bool wideText = false;  // its text may go beyond Mac Roman, filter or not
  bool caretOn = true;    // blink phase
  double lastBlink = 0;
};

struct ControlRec {
  ControlRec() = default;
  ControlRec(const ControlRec&) = delete;
  ControlRec& operator=(const ControlRec&) = delete;
  // The record holds a reference on its image; the records still in the
  // table at exit let theirs go too.
  ~ControlRec() {
    if (image) cairo_surface_destroy(image);
  }

  ControlRef self = 0;
  EventTargetRef target = 0;  // parent: the window's event target
  ControlKind kind = kUserPane;
  WindowRef window = 0;
  ControlRef parent = 0;
  std::vector<ControlRef> children;
  Rect bounds = {0, 0, 0, 0};
  ControlID id = {0, 0};
  std::string title;
  int32_t value = 0, minimum = 0, maximum = 0;
  int32_t viewSize = 0;
  bool visible = true, enabled = true, active = true;
  uint8_t hilite = 0;
  OSType command = 0;
  uint32_t refCon = 0;
  ProcRef action = 0;
  // kind specifics
  MenuRef menu = 0;
  int16_t titleWidth = 0;
  uint32_t menuDelay = 0;
  int32_t menuChoice = 0;  // bevel buttons: the item last chosen from the menu
  cairo_surface_t* image = nullptr;
  std::string imageFile;  // a PNG for image, not read yet
  std::vector<std::string> tabs;
  std::vector<bool> tabsOff;   // tabs: those that cannot be chosen
  bool indeterminate = false;
  uint32_t phase = 0;       // indeterminate progress animation step
  bool isDefault = false, isCancel = false;
  bool liveTracking = false;
  bool smallFont = false;
  bool bold = false;
  ControlFontStyle fontStyle;
  LabelAlign textAlign = kAlignLeft;
  EditState edit;
  UserPaneProcs pane = {0, 0, 0, 0, 0, 0};
  int16_t focusPart = 0;    // the part holding the keyboard focus, 0 none
};

// What the layer keeps per window.
struct WindowControls {
  WindowRef window = 0;
  gfx::Port port;
  ControlRef root = 0;
  ControlRef focus = 0;
  EventHandlerRef windowHandler = 0;   // on the window's target
  EventHandlerRef contentHandler = 0;  // on the window's content target
};

ControlRec* Rec(ControlRef c);           // null for a stale reference
WindowControls* WindowState(WindowRef w);  // null when the window has no root
gfx::Port ControlPort(const ControlRec* r);

// Every control of the window, the root first, depth first in embedding order.
std::vector<ControlRef> AllControls(WindowRef w);

// Redraws the control at once when its window's port exists and it is visible.
void Redraw(ControlRec* r);
bool TakesFocus(const ControlRec* r);

// Text drawing and measuring of labels (Pango on Cairo).
// Draws one line of text vertically centred in the rectangle in the current
// source colour, cut with an ellipsis when it does not fit.
void DrawLabel(cairo_t* cr, const std::string& utf8, double left, double top, double right,
               double bottom, const LabelStyle& style);
// Draws the text from the rectangle's top, wrapped at spaces onto as many
// lines as the rectangle holds (one line, centred, when it fits or has room
// for only one).
void DrawWrappedLabel(cairo_t* cr, const std::string& utf8, double left, double top, double right,
                      double bottom, const LabelStyle& style);
double LabelWidth(const std::string& utf8, const LabelStyle& style);
// The byte offset in the text nearest to x pixels from its start, and the
// x position of a byte offset.
int32_t LabelOffsetAt(const std::string& utf8, const LabelStyle& style, double x);
double LabelXOf(const std::string& utf8, const LabelStyle& style, int32_t offset);

// Scroll bar geometry shared by drawing and hit testing.
struct ScrollGeometry {
  bool vertical;
  Rect up, down, track, thumb;  // thumb empty when there is no range
};
ScrollGeometry GetScrollGeometry(const ControlRec* r);
// The value a thumb dragged to start at `pos` (along the bar) stands for.
int32_t ScrollValueAt(const ControlRec* r, int pos);

// The text of a pop-up button's chosen item, through the menus layer.
std::string PopupItemText(const ControlRec* r);
// The menu with that id, through the menus layer (0 when none).
MenuRef MenuOfID(int16_t id);

// --- events (control_events.cpp) ---------------------------------------------
// A new control target below the window's target, with the standard handler.
EventTargetRef NewControlTarget(WindowRef window);
// Joins a window of the window server's events (once), and leaves them.
void JoinWindowEvents(WindowControls* ws);
void LeaveWindowEvents(WindowControls* ws);
// Sends the control its focus event; answers the part it holds afterwards.
int16_t SendFocusPart(ControlRef control, int16_t part);
// HandleControlClick for a press of the window (null: none), whose global
// location and click count the control click event carries on.
int16_t ClickControl(ControlRef control, Point where, uint32_t modifiers, ProcRef action, ev::EventRef press);

// The standard behaviours the control target's handler runs.
int16_t StandardHitTest(ControlRef control, Point where);
int16_t StandardTrack(ControlRef control, Point start, ProcRef action);
int16_t StandardClick(ControlRef control, Point where, uint32_t modifiers, ProcRef action);
int16_t StandardFocus(ControlRec* r, int16_t part);  // the part held afterwards
int16_t StandardKey(ControlRef control, uint16_t keyCode, char charCode, uint32_t modifiers);
void StandardIdle(ControlRef control);

// Little arrows: the upper and lower halves.
void LittleArrowRects(const ControlRec* r, Rect* up, Rect* down);

// The text area of an edit text (inside its frame) and its label style.
Rect EditTextArea(const ControlRec* r);
LabelStyle EditStyle(const ControlRec* r);
// The style of a control's own text: its size and alignment.
LabelStyle TextStyle(const ControlRec* r);

// Edit text moves used by keys and clicks.
void EditPlaceCaret(ControlRec* r, Point where, bool extend);

}  // namespace ctl
