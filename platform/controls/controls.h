// Controls of the headless window server: buttons, check boxes, radio
// buttons and groups, pop-up and bevel buttons, edit text, static text, group
// boxes, tabs, user panes, little arrows, scroll bars, progress bars, image
// wells, separators and sliders.
//
// A control is a 32-bit reference (ControlRef) into this layer's control
// table, so records may hold one; 0 is no control and a disposed reference
// stays invalid. Controls belong to a window: each window has one root
// control, and every other control is embedded in the root or in another
// control. Bounds are in the window's content (port) coordinates.
//
// Every control has a kind, a control ID (signature, id) it is found by, a
// 32-bit value with minimum and maximum (the value is always kept inside
// them), a UTF-8 title, visibility, enabled and active states, a highlight
// (0 normal, 1..253 the pressed part, 255 dimmed), a command id, a reference
// constant and an action procedure called while it is tracked.
//
// Part codes answered by hit testing and tracking: 10 push or bevel button,
// 11 check box, 12 radio button, 2 pop-up menu, 5 edit text, tabs answer the
// tab number from 1, user panes 100 (clicked), little arrows and scroll bars
// 20 up, 21 down, 22 page up, 23 page down, 129 the thumb, 26 image well.
// 0 means no part (a dimmed or hidden control, or a kind nobody clicks).
//
// Every control has an event target whose parent is its window's target.
// Hit testing, clicks, tracking, focus changes, keys, the cursor and idle
// time are events sent to that target (see "events" below): a handler the
// program installs there sees them first, and the control's standard
// handler does the work when they pass on. A root control made for a window
// of the window server also joins the window's events: content clicks find
// and click the control under the mouse, keys go to the focused control and
// then to the default and cancel buttons, the cursor follows the control
// under the mouse, the edit commands reach a focused edit text, and the
// window's content drawing draws its controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/events/events.h"
#include "platform/graphics/geometry.h"
#include "platform/graphics/port.h"
#include "platform/memory/procs.h"

typedef uint32_t WindowRef;
typedef uint32_t ControlRef;
typedef uint32_t MenuRef;  // a menu of the menus layer

namespace ctl {

enum : OSStatus {
  kNoErr = 0,
  kParamErr = -50,
  kMemFullErr = -108,
  kControlNotFoundErr = -30584,
  kInvalidControlErr = -30585,
  kNoRootControlErr = -30586,
};

struct ControlID {
  OSType signature;
  int32_t id;
};

enum ControlKind : uint16_t {
  kRootControl = 0,
  kPushButton = 1,
  kCheckBox = 2,
  kRadioButton = 3,
  kRadioGroup = 4,
  kPopupButton = 5,
  kEditText = 6,
  kStaticText = 7,
  kGroupBox = 8,
  kTabs = 9,
  kUserPane = 10,
  kLittleArrows = 11,
  kScrollBar = 12,
  kProgressBar = 13,
  kBevelButton = 14,
  kImageWell = 15,
  kSeparator = 16,
  kSlider = 17,
};

constexpr int16_t kNoPart = 0;
constexpr int16_t kMenuPart = 2;
constexpr int16_t kEditTextPart = 5;
constexpr int16_t kButtonPart = 10;
constexpr int16_t kCheckBoxPart = 11;
constexpr int16_t kRadioButtonPart = 12;
constexpr int16_t kUpButtonPart = 20;
constexpr int16_t kDownButtonPart = 21;
constexpr int16_t kPageUpPart = 22;
constexpr int16_t kPageDownPart = 23;
constexpr int16_t kImageWellPart = 26;
constexpr int16_t kUserPaneClickedPart = 100;
constexpr int16_t kIndicatorPart = 129;

// Focus parts: a control loses the focus with 0; -1 and -2 ask it to move
// the focus to its next or previous part (for a single-part control: take it
// when it has none, give it up when it has).
constexpr int16_t kFocusNoPart = 0;
constexpr int16_t kFocusNextPart = -1;
constexpr int16_t kFocusPrevPart = -2;

// Check box values.
constexpr int32_t kCheckOff = 0;
constexpr int32_t kCheckOn = 1;
constexpr int32_t kCheckMixed = 2;

// Highlight values.
constexpr uint8_t kHiliteNormal = 0;
constexpr uint8_t kHiliteInactive = 255;

// --- procedures ---------------------------------------------------------
// Procedures are kept as ProcRef ids (platform/memory/procs.h) so records can
// hold them; register one with procs::RefOf(&MyProc).
//
// Action procedure, called while a control is tracked: for little arrows and
// the line and page parts of scroll bars once on the press and then again
// while the button stays down in the part; for a scroll bar's thumb whenever
// the dragged value changes (live tracking).
typedef void (*ControlActionProc)(ControlRef control, int16_t part);
// Key filter of an edit text, called before a typed character is inserted:
// answers false to refuse the key; may change *charCode.
typedef bool (*EditKeyFilterProc)(ControlRef control, char* charCode, uint32_t modifiers);

// User pane procedures; any of them may be absent (0).
typedef void (*UserPaneDrawProc)(ControlRef control, int16_t part);
typedef int16_t (*UserPaneHitTestProc)(ControlRef control, Point where);
typedef int16_t (*UserPaneTrackingProc)(ControlRef control, Point start, ProcRef action);
typedef void (*UserPaneIdleProc)(ControlRef control);
typedef void (*UserPaneActivateProc)(ControlRef control, bool activating);
// Answers the part that has the focus afterwards (0: the pane gave it up).
typedef int16_t (*UserPaneFocusProc)(ControlRef control, int16_t part);
struct UserPaneProcs {
  ProcRef draw;
  ProcRef hitTest;
  ProcRef tracking;
  ProcRef idle;
  ProcRef activate;
  ProcRef focus;
};

// How pop-up and bevel buttons reach their menus, installed by the menus
// layer. itemText answers the UTF-8 text of an item (1-based); popUp shows the
// menu at a global point with an item marked and answers the chosen item (0
// none). Without them a pop-up shows no item text and tracks as a button.
// menuOfID answers the menu with that id (may be null).
struct PopupMenuProcs {
  int32_t (*itemCount)(MenuRef menu);
  std::string (*itemText)(MenuRef menu, int32_t item);
  int32_t (*popUp)(MenuRef menu, Point global, int32_t currentItem);
  MenuRef (*menuOfID)(int16_t id) = nullptr;
};
void SetPopupMenuProcs(const PopupMenuProcs& procs);
const PopupMenuProcs& PopupMenuProcsNow();

// --- the layout record --------------------------------------------------
// Everything a control is made from: what the window layouts hold for each
// control, and what code that builds controls by hand fills in.
enum : uint32_t {
  kLayoutHidden = 1u << 0,
  kLayoutDisabled = 1u << 1,
  kLayoutDefault = 1u << 2,        // push button: the default button (Return)
  kLayoutCancel = 1u << 3,         // push button: the cancel button (Escape)
  kLayoutIndeterminate = 1u << 4,  // progress bar
  kLayoutLiveTracking = 1u << 5,   // scroll bar: the action sees the thumb move
  kLayoutDelayedMenu = 1u << 6,    // bevel button: the menu opens after a delay
  kLayoutSmallFont = 1u << 7,      // texts in the small interface size
  kLayoutCentered = 1u << 8,       // static and edit text centred
  kLayoutRightAligned = 1u << 9,   // static and edit text flush right
};

struct ControlLayout {
  ControlKind kind = kUserPane;
  Rect bounds = {0, 0, 0, 0};
  ControlID id = {0, 0};
  std::string title;               // UTF-8; the initial text of an edit text
  int32_t value = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  OSType command = 0;
  uint32_t flags = 0;
  MenuRef menu = 0;                // pop-up and bevel buttons
  int16_t titleWidth = 0;          // pop-up buttons: 0 measures the title
  std::vector<std::string> tabs;   // tab titles
  std::vector<ControlLayout> children;  // embedded, drawn after this one
};

// --- events -----------------------------------------------------------------
// Kinds of the control class (ev::kClassControl) beside ev::kControlHit,
// ev::kControlClick, ev::kControlSetFocusPart and ev::kControlSetCursor.
enum : uint32_t {
  kControlHitTest = 3,  // answer the part under kParamMouseLocation
  kControlTrack = 51,   // follow the mouse from kParamMouseLocation
  kControlIdle = 200,   // idle time: caret blink, progress animation, pane idle
};
// Parameters of control events. The direct object is the control
// (ev::kTypeControlRef); points are in the window's port coordinates
// (ev::kParamWindowMouseLocation); keys carry ev::kParamKeyCode,
// ev::kParamKeyChar and ev::kParamKeyModifiers.
enum : OSType {
  kParamControlPart = ev::Code("cprt"),    // the part asked for or answered (ev::kTypeSInt16)
  kParamControlAction = ev::Code("caup"),  // tracking: the action ProcRef (ev::kTypeUInt32)
};
// Command events sent for a control with a command id carry this attribute.
constexpr uint32_t kCommandFromControl = 1u << 1;

// The control's event target (0 for a stale reference).
EventTargetRef GetControlEventTarget(ControlRef control);

// --- windows and the control table ------------------------------------------
// Gives a window its root control, drawing into port (the window's own port
// when port is null and window is a window of the window server, whose
// events the controls then join). A window has one root; asking again
// answers the one it has.
OSStatus CreateRootControl(WindowRef window, gfx::Port port, ControlRef* outRoot);
ControlRef GetRootControl(WindowRef window);
// Disposes of every control of the window, the root last.
void DisposeWindowControls(WindowRef window);

// The factory: a control made from its layout record, with the controls
// embedded in it, embedded in the window's root control (or in container). Kinds get their usual ranges when minimum and
// maximum are both 0: check boxes 0 to 2, radio buttons and bevel buttons 0
// to 1 (off and on), tabs 1 to the tab count, scroll bars and progress bars
// 0 to 100.
OSStatus CreateControl(WindowRef window, const ControlLayout& layout, ControlRef* outControl,
                       ControlRef container = 0);
// Disposes of the control and the controls embedded in it.
void DisposeControl(ControlRef control);
bool IsValidControl(ControlRef control);

ControlRef GetSuperControl(ControlRef control);
// The embedded controls in order of embedding (drawn in that order; hit
// testing tries the last one first).
std::vector<ControlRef> GetSubControls(ControlRef control);

// Finds the window's control with that ID; kControlNotFoundErr when none.
OSStatus GetControlByID(WindowRef window, const ControlID& id, ControlRef* outControl);

// --- properties ------------------------------------------------------------------
ControlKind GetControlKind(ControlRef control);
WindowRef GetControlOwner(ControlRef control);
ControlID GetControlID(ControlRef control);
Rect GetControlBounds(ControlRef control);
void SetControlBounds(ControlRef control, const Rect& bounds);
std::string GetControlTitle(ControlRef control);
void SetControlTitle(ControlRef control, const std::string& utf8);
// The face and colour of a control's text: a static text drawn underlined
// is a link, and takes clicks as a button does.
struct ControlFontStyle {
  bool underline = false;
  bool bold = false;
  bool hasColour = false;
  RGBColor colour = {0, 0, 0};
};
void SetControlFontStyle(ControlRef control, const ControlFontStyle& style);
// A static text drawn in bold (emphasised), or plain.
void SetControlTextBold(ControlRef control, bool bold);
bool IsControlTextBold(ControlRef control);

int32_t GetControlValue(ControlRef control);
void SetControlValue(ControlRef control, int32_t value);  // pinned to the range
int32_t GetControlMinimum(ControlRef control);
void SetControlMinimum(ControlRef control, int32_t minimum);  // value follows
int32_t GetControlMaximum(ControlRef control);
void SetControlMaximum(ControlRef control, int32_t maximum);
// A scroll bar's view size, in value units: sizes its thumb (0: a square thumb).
void SetControlViewSize(ControlRef control, int32_t viewSize);

void ShowControl(ControlRef control);
void HideControl(ControlRef control);
void SetControlVisibility(ControlRef control, bool visible);
// Visible itself and inside visible containers.
bool IsControlVisible(ControlRef control);
void EnableControl(ControlRef control);
void DisableControl(ControlRef control);
bool IsControlEnabled(ControlRef control);
void ActivateControl(ControlRef control);
void DeactivateControl(ControlRef control);
// Active, enabled, not highlighted 255, and inside such containers.
bool IsControlActive(ControlRef control);
void HiliteControl(ControlRef control, uint8_t hilite);
uint8_t GetControlHilite(ControlRef control);

OSType GetControlCommandID(ControlRef control);
void SetControlCommandID(ControlRef control, OSType command);
uint32_t GetControlReference(ControlRef control);
void SetControlReference(ControlRef control, uint32_t refCon);
void SetControlAction(ControlRef control, ProcRef action);

// Pop-up and bevel buttons.
MenuRef GetControlMenu(ControlRef control);
void SetControlMenu(ControlRef control, MenuRef menu);
// A bevel button with a menu opens it after the button is held this many
// ticks (kBevelMenuDelay when made with kLayoutDelayedMenu); 0 opens it at once.
constexpr uint32_t kBevelMenuDelay = 30;
// A choice from a bevel button's menu is released in kMenuPart; the item
// chosen stays for the control's hit handlers to read (0 before any).
void SetBevelMenuDelay(ControlRef control, uint32_t ticks);
int32_t GetBevelMenuChoice(ControlRef control);
// Bevel buttons and image wells: an image drawn centred in place of (or
// beside) the title; the control keeps a reference. Null removes it.
void SetControlImage(ControlRef control, cairo_surface_t* image);
// The same with the image a PNG file holds, read when the control is first
// drawn (a control never drawn never reads it); a file that cannot be read
// leaves the control without an image, as a null image does.
void SetControlImageFile(ControlRef control, const std::string& pngPath);

// Tabs (titled by the layout; the value is the chosen tab from 1): whether
// tab n (from 1) may be chosen; a disabled tab is drawn dimmed and a click
// on it chooses nothing. All are enabled at first.
void SetTabEnabled(ControlRef control, int16_t tab, bool enabled);
bool IsTabEnabled(ControlRef control, int16_t tab);

// Progress bars.
void SetProgressIndeterminate(ControlRef control, bool indeterminate);

// Push buttons: the default and cancel buttons of their window (one of
// each, marked in the layout), for the window's key handling to press on
// Return and Enter, and on Escape.
ControlRef GetWindowDefaultButton(WindowRef window);  // 0 when none
ControlRef GetWindowCancelButton(WindowRef window);
bool IsDefaultButton(ControlRef control);

void SetUserPaneProcs(ControlRef control, const UserPaneProcs& procs);
UserPaneProcs GetUserPaneProcs(ControlRef control);

// --- edit text --------------------------------------------------------------------
// Single-line UTF-8 text with a selection [start, end) in bytes, always on
// character boundaries; an empty selection is the caret.
std::string GetEditText(ControlRef control);
void SetEditText(ControlRef control, const std::string& utf8);  // caret at the end
void GetEditSelection(ControlRef control, int32_t* start, int32_t* end);
void SetEditSelection(ControlRef control, int32_t start, int32_t end);  // pinned
// Replaces the selection with the text (line breaks are dropped) and puts
// the caret after it.
void EditInsert(ControlRef control, const std::string& utf8);
std::string GetEditSelectedText(ControlRef control);
// Cut and copy also put the selection on the clipboard as 'utxt'; they
// answer the text.
std::string EditCut(ControlRef control);
std::string EditCopy(ControlRef control);
// Pastes the clipboard's 'utxt' text; false when it holds none.
bool EditPasteFromScrap(ControlRef control);
void EditClear(ControlRef control);
void EditSelectAll(ControlRef control);
void SetEditKeyFilter(ControlRef control, ProcRef filter);
// A field with a key filter holds Mac Roman text: a character beyond it
// (an input method's) is refused with a beep. A field whose text may go
// beyond says so here; its filter is then shown such a character as a
// plain letter, and the character passes when the letter passes as it is.
void SetEditTakesWideText(ControlRef control, bool wide);

// --- keyboard focus ---------------------------------------------------------------
// Edit texts and user panes with a focus procedure take the focus.
OSStatus SetKeyboardFocus(WindowRef window, ControlRef control, int16_t part);
OSStatus ClearKeyboardFocus(WindowRef window);
ControlRef GetKeyboardFocus(WindowRef window);  // 0 when none
// Moves the focus to the next (previous) visible, active control that takes
// it, in order of embedding, wrapping round.
OSStatus AdvanceKeyboardFocus(WindowRef window);
OSStatus ReverseKeyboardFocus(WindowRef window);

// A key for the control: edit texts insert printable characters (through the
// key filter), delete with Backspace (8) and Delete (127), move the caret with
// the arrows (28 left, 29 right, Shift extends), Home (1) and End (4).
// Answers the part that took the key, 0 when it did not.
int16_t HandleControlKey(ControlRef control, uint16_t keyCode, char charCode, uint32_t modifiers);
// Text committed by an input method (UTF-8), for an edit text. Each character
// that Mac Roman holds goes in as a key (through the control's key handlers
// and its key filter); the others go straight into the UTF-8 text, unless
// the field has a key filter: a filter judges Mac Roman bytes, so such a
// field holds Mac Roman text only and refuses them with a beep. Control
// characters are ignored. Any other control gets the text whole as a text
// input event of its own. Answers the part that took the text, 0 when none.
int16_t HandleControlText(ControlRef control, const std::string& utf8, uint32_t modifiers);

// --- hit testing and tracking ------------------------------------------------------
// The part of the control under a point (port coordinates).
int16_t TestControl(ControlRef control, Point where);
// The frontmost visible control of the window under the point and its part
// (0 and no control when none). Dimmed controls are found with part 0.
int16_t FindControl(Point where, WindowRef window, ControlRef* outControl);
// Follows the mouse from a press at start until the button is released,
// highlighting the part while the mouse is inside it and calling the action
// procedure (the control's own when action is 0); answers the part released
// in, 0 when released outside. Releasing in a check box toggles it (mixed
// becomes on), in a radio button turns it on, on a tab chooses it, and a
// pop-up's choice becomes its value.
int16_t TrackControl(ControlRef control, Point start, ProcRef action);
// As TrackControl, for a click with modifiers (also gives an edit text the
// focus and places the caret).
int16_t HandleControlClick(ControlRef control, Point where, uint32_t modifiers, ProcRef action);

// How tracking reads the mouse: whether the button is still down, and the
// mouse in the window's port coordinates. By default the event layer's
// ev::StillDown and the mouse of win::GetMouse in the window's port; a
// test that must hold the button for a stretch of fake time installs its
// own (null fields: the defaults).
struct TrackingInput {
  bool (*stillDown)();
  Point (*mouse)(WindowRef window);
};
void SetTrackingInput(const TrackingInput& input);

// Auto-repeat of arrows and page parts held down, in seconds.
constexpr double kRepeatDelay = 0.3;
constexpr double kRepeatInterval = 0.05;

// Gives idle time to the window's controls: the caret blinks, indeterminate
// progress bars move, user panes get their idle procedure.
void IdleControls(WindowRef window);

// --- drawing -----------------------------------------------------------------------
// Draws the control and its embedded controls into the window's port.
void DrawOneControl(ControlRef control);
// Draws every visible control of the window.
void DrawControls(WindowRef window);
// While held, changes to the window's controls are not drawn at once: for a
// caller that has the whole window redrawn straight after. Holds nest.
void HoldControlDrawing(WindowRef window, bool hold);
// While held, no control of any window is drawn: for a run without a screen
// whose windows nobody sees. When the last hold ends, the controls of every
// window still open that missed a drawing are drawn whole. Holds nest.
void HoldAllControlDrawing(bool hold);

}  // namespace ctl
