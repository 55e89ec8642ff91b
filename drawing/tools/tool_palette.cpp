// The tool palette window, its tool buttons and its procedural interface
// (see tool_palette.h).
#include "drawing/tools/tool_palette.h"

#include <cstring>
#include <string>

#include "document/notebook_services.h"
#include "drawing/elements/poly_class.h"
#include "drawing/tools/palette_controls.h"
#include "drawing/tools/tool_settings.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/memory/fourcc.h"
#include "platform/memory/procs.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "ui/menus/bundle_icons.h"
#include "ui/windows/help_tags.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Keeps one palette, a CToolPalette held in a static pointer, in step with the drawing windows. A
// hit on a button is turned into a tool number and written to the state of currentWindow; the
// other way, SetWindowTool takes a tool number and presses the button that stands for it. The
// rectangle and dropper buttons each serve two tools, told apart by rectTool and dropperTool. The
// free functions at the end are the way in: those that go through WorkingPalette build the palette
// when it is missing, while those that hide it or ask about visibility leave it unbuilt.
const int16_t Tools[14] = {0, 34, 3, 2, 6, 39, 29, 5, 9, 4, 32, 44, 46, 47};

CToolPalette* CToolPalette::stGlobalToolPalette = nullptr;
bool CToolPalette::stToolIsLocked = false;

namespace {

constexpr OSType kToolSignature = FourCC("tool");
constexpr int16_t kRectButton = 8, kDropperButton = 12;
constexpr int16_t kWindowStateSize = 412;
constexpr int16_t kEditMenuTexts = 1004, kShowPaletteText = 5, kHidePaletteText = 6;

const char* const kIconNames[14] = {"arrow_tool",  "type_tool",     "line_tool",       "curves_tool", "arc_tool",
                                    "pen_tool",    "arrows_tool",   "rectangle_tool",  "polygon_tool", "circle_tool",
                                    "magnify_tool", "eyedropper_tool", "gradient_tool", "fills_tool"};

ToolPaletteMenus gMenus{};

CToolPalette* Palette() {
  if (!CToolPalette::stGlobalToolPalette) CreateNewToolPalette();
  return CToolPalette::stGlobalToolPalette;
}

// The palette when it exists and has its window.
CToolPalette* WorkingPalette() {
  // The constructor gives up when the window cannot be opened, so an object without a window is
  // possible; callers get null and need not test paletteWindow.
  CToolPalette* p = Palette();
  return p && p->paletteWindow && win::IsValidWindow(p->paletteWindow) ? p : nullptr;
}

ControlRef FindControl(WindowRef window, OSType signature, int32_t id) {
  ControlRef c = 0;
  if (!window || ctl::GetControlByID(window, ctl::ControlID{signature, id}, &c) != ctl::kNoErr) return 0;
  return ctl::IsValidControl(c) ? c : 0;
}

void AddICNSToButtonControl(ControlRef button, const char* iconName) {
  if (!button) return;
  if (gfx::Surface* icon = GetIconRefByName(iconName)) ctl::SetControlImage(button, icon);
}

// Attaches the menu to the button when it is not attached yet.
void AttachMenu(ControlRef button, MenuRef menu, int16_t choice) {
  // A menu already attached is left alone, so calling this at each click does not undo the marks
  // set since.
  if (!button || !menu || ctl::GetControlMenu(button) == menu) return;
  ctl::SetControlMenu(button, menu);
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    menus::SetItemMark(menu, i, i == choice ? menus::kCheckMark : menus::kNoMark);
}

// The events count as handled except mouse moves, which are passed on after the help tag has been
// seen to. Closing hides the window and keeps the object, so the palette can be opened again
// without being rebuilt.
OSStatus HandleWindowEvent(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  if (!p || !p->paletteWindow) return ev::kEventNotHandledErr;
  switch (ev::GetEventKind(event)) {
    case ev::kWindowClose: p->Close(); break;
    case ev::kWindowBoundsChanged: {
      Rect r;
      if (win::GetWindowBounds(p->paletteWindow, win::kStructureRgn, &r) == 0 && currentPrefs) {
        (*currentPrefs)->toolTop = r.top;
        (*currentPrefs)->toolLeft = r.left;
      }
      break;
    }
    case ev::kMouseMoved: {
      // The mouse resting on a control shows its help tag.
      Point where{0, 0};
      if (ev::GetParamPoint(event, ev::kParamMouseLocation, &where) == ev::kNoErr) DoToolTips(p->paletteWindow, where);
      return ev::kEventNotHandledErr;
    }
    default: break;
  }
  return ev::kNoErr;
}

// Finds the object through the static pointer rather than the user data, so a hit after the
// palette is gone is left unhandled.
OSStatus DoControlHitEntry(ev::EventHandlerCallRef call, ev::EventRef event, void*) {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  if (!p) return ev::kEventNotHandledErr;
  return p->DoControlHit(call, event);
}

void SetMark(MenuRef menu, int16_t choice) {
  if (!menu) return;
  for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i)
    menus::SetItemMark(menu, i, i == choice ? menus::kCheckMark : menus::kNoMark);
}

}  // namespace

void SetToolPaletteMenus(const ToolPaletteMenus& menus) { gMenus = menus; }

// The structure holds addresses of menu variables, read afresh at each call, so a menu loaded
// after SetToolPaletteMenus is still found. The result is 0 when no address was given.
MenuRef PaletteMenu(MenuRef* const ToolPaletteMenus::*which) {
  MenuRef* where = gMenus.*which;
  return where ? *where : 0;
}

// Windows and controls carry this fixed number in place of a pointer, so a palette already deleted
// comes back as null and not as a stale address.
CToolPalette* ToolPaletteOfRef(uint32_t ref) {
  return ref == kToolPaletteRef ? CToolPalette::stGlobalToolPalette : nullptr;
}

// --- the object ---------------------------------------------------------------------

CToolPalette::CToolPalette() {
  WindowRef w = 0;
  if (!GetANewWindow(kToolPaletteTemplate, kKindToolPalette, &w) || !win::IsValidWindow(w)) return;
  paletteWindow = w;
  if (Handle state = NewZeroHandle(kWindowStateSize)) {
    WStateData* s = reinterpret_cast<WStateData*>(*state);
    s->classProc = procs::RefOf(CToolPaletteClass);
    s->flags = kToolPaletteRef;  // the second field names the palette
    win::SetWRefCon(w, state.ref);
  }
  // The order matters: handlers and menus are attached to the buttons that ConnectToControls looks
  // up.
  ConnectToControls();
  InstallEventHandlers();
  InstallRectPopupMenu();
  InstallEyeDropperPopupMenu();
  if (toolButtons[0]) ctl::SetControlValue(toolButtons[0], 1);
  Rect area{};
  QPGetAvailableWindowPositioningBounds(0, w, &area);
  Rect title{};
  win::GetWindowBounds(w, win::kTitleBarRgn, &title);
  Point fallback{int16_t(area.top + (title.bottom - title.top)), area.left};
  Point saved = fallback;
  if (currentPrefs) saved = Point{(*currentPrefs)->toolTop, (*currentPrefs)->toolLeft};
  PositionWindow(w, saved, fallback);
}

CToolPalette::~CToolPalette() {
  if (paletteWindow && win::IsValidWindow(paletteWindow)) {
    Handle state;
    // The reference is taken and cleared before the window goes, so code run while it closes finds
    // no state there. The handle is freed last, and just if it is still one.
    state.ref = win::GetWRefCon(paletteWindow);
    win::SetWRefCon(paletteWindow, 0);
    if (!DisposeOfAWindow(paletteWindow)) {  // the window table was emptied before
      ctl::DisposeWindowControls(paletteWindow);
      win::DisposeWindow(paletteWindow);
    }
    if (state && mem::IsHandle(state)) mem::DisposeHandle(state);
  }
}

void CToolPalette::Show() {
  if (paletteWindow) win::ShowWindow(paletteWindow);
}
// Leaves isOpen as it was, so ShowToolPaletteIfOpen can bring back a palette that was hidden for a
// time; Close clears it and the palette stays away.
void CToolPalette::Hide() {
  if (paletteWindow) win::HideWindow(paletteWindow);
}
bool CToolPalette::IsVisible() const { return paletteWindow && win::IsWindowVisible(paletteWindow); }
void CToolPalette::Open() {
  isOpen = true;
  Show();
}
void CToolPalette::Close() {
  isOpen = false;
  Hide();
}

void CToolPalette::ConnectToControls() {
  for (int i = 0; i < 14; ++i) {
    // Control numbers run from 1, array places from 0, and Tools and kIconNames follow the same
    // order; a button moved in one has to move in all.
    toolButtons[i] = FindControl(paletteWindow, kToolSignature, i + 1);
    AddICNSToButtonControl(toolButtons[i], kIconNames[i]);
  }
  fillsControl = FindControl(paletteWindow, FourCC("colr"), 1);
  linesControl = FindControl(paletteWindow, FourCC("colr"), 2);
  lineWidthControl = FindControl(paletteWindow, FourCC("widt"), 1);
  transparencyControl = FindControl(paletteWindow, FourCC("tran"), 1);
  for (ControlRef c : {fillsControl, linesControl, lineWidthControl, transparencyControl})
    if (c) ctl::SetControlReference(c, kToolPaletteRef);
}

void CToolPalette::InstallEventHandlers() {
  static const ev::EventTypeSpec kWindowEvents[] = {{ev::kClassWindow, ev::kWindowClose},
                                                    {ev::kClassWindow, ev::kWindowBoundsChanged},
                                                    {ev::kClassMouse, ev::kMouseMoved}};
  ev::InstallEventHandler(win::GetWindowEventTarget(paletteWindow), HandleWindowEvent, 3, kWindowEvents, nullptr,
                          nullptr);
  static const ev::EventTypeSpec kControlEvents[] = {{ev::kClassControl, ev::kControlClick},
                                                     {ev::kClassControl, ev::kControlHit}};
  for (ControlRef c : toolButtons)
    if (c) ev::InstallEventHandler(ctl::GetControlEventTarget(c), DoControlHitEntry, 2, kControlEvents, nullptr, nullptr);
  InstallAttributeControlProcs(this);
}

void CToolPalette::InstallRectPopupMenu() {
  AttachMenu(toolButtons[kRectButton - 1], PaletteMenu(&ToolPaletteMenus::toolRect), rectTool);
}
void CToolPalette::InstallEyeDropperPopupMenu() {
  AttachMenu(toolButtons[kDropperButton - 1], PaletteMenu(&ToolPaletteMenus::toolEye), dropperTool);
}

// A press comes in as a click event and its outcome as a hit. The click sets the lock, on for a
// double click and off for a single one, and the pressed look of the buttons, and is then passed
// on so that the control can go on tracking; the hit picks the tool and stores it in the current
// window.
OSStatus CToolPalette::DoControlHit(ev::EventHandlerCallRef call, ev::EventRef event) {
  uint32_t c = 0;
  OSStatus status = ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &c);
  ControlRef control = c;
  ctl::ControlID id = ctl::GetControlID(control);
  if (ev::GetEventKind(event) == ev::kControlClick) {
    if (id.signature == kToolSignature) {
      uint32_t count = 1;
      ev::GetParamUInt32(event, ev::kParamClickCount, ev::kTypeUInt32, &count);
      if (count >= 2) LockTool();
      else UnlockTool();
      for (int i = 1; i <= 14; ++i) {
        ControlRef b = toolButtons[i - 1];
        if (!b) continue;
        ctl::SetControlValue(b, i == id.id ? 1 : 0);
      }
      // The menus may not have been there when the palette was built, so attaching is tried again
      // at the press.
      if (id.id == kRectButton) InstallRectPopupMenu();
      if (id.id == kDropperButton) InstallEyeDropperPopupMenu();
    }
    return ev::CallNextEventHandler(call, event);
  }
  if (ev::GetEventKind(event) != ev::kControlHit) return ev::kEventNotHandledErr;
  int16_t tool;
  if (id.id == kRectButton) {
    int32_t choice = ctl::GetBevelMenuChoice(control);
    // A choice other than 1 or 2 means nothing new was picked, so the button keeps the tool it
    // shows: with rectTool at 2 that is tool 7.
    int16_t value = int16_t(choice == 1 || choice == 2 ? choice : rectTool);
    SetRectTool(value);
    tool = value == 1 ? 5 : 7;
  } else if (id.id == kDropperButton) {
    int32_t choice = ctl::GetBevelMenuChoice(control);
    int16_t value = int16_t(choice == 1 || choice == 2 ? choice : dropperTool);
    SetDropperTool(value);
    tool = value == 1 ? 44 : 45;
  } else {
    tool = GetToolFromButtonID(int16_t(id.id));
  }
  if (tool >= 0) {
    SetPolyMode(0);
    if (currentWindow)
      if (WStateData* s = WindowStatePtr(currentWindow)) s->tool = tool;
  }
  return status;
}

void CToolPalette::GetSelectedToolButton(int16_t& button, int16_t& dropper, int16_t& rect) const {
  button = 0;
  for (int i = 0; i < 14; ++i)
    if (toolButtons[i] && ctl::GetControlValue(toolButtons[i])) {
      button = int16_t(i + 1);
      break;
    }
  dropper = dropperTool;
  rect = rectTool;
}

void CToolPalette::SetSelectedToolButton(int16_t button, int16_t dropper, int16_t rect) {
  SetDropperTool(dropper);
  SetRectTool(rect);
  for (int i = 0; i < 14; ++i) {
    if (!toolButtons[i]) continue;
    ctl::SetControlValue(toolButtons[i], i + 1 == button ? 1 : 0);
    win::InvalWindowRect(paletteWindow, ctl::GetControlBounds(toolButtons[i]));
  }
}

void CToolPalette::SetRectTool(int16_t choice) {
  // Icon, menu mark and redraw happen just on a change, so rectTool must not be set directly or
  // the button would show the wrong shape.
  if (choice == rectTool) return;
  rectTool = choice;
  ControlRef b = toolButtons[kRectButton - 1];
  AddICNSToButtonControl(b, choice == 2 ? "roundrectangle_tool" : "rectangle_tool");
  SetMark(b ? ctl::GetControlMenu(b) : 0, choice);
  if (b) win::InvalWindowRect(paletteWindow, ctl::GetControlBounds(b));
}

void CToolPalette::SetDropperTool(int16_t choice) {
  if (choice == dropperTool) return;
  dropperTool = choice;
  ControlRef b = toolButtons[kDropperButton - 1];
  AddICNSToButtonControl(b, choice == 2 ? "bucketdropper_tool" : "eyedropper_tool");
  SetMark(b ? ctl::GetControlMenu(b) : 0, choice);
  if (b) win::InvalWindowRect(paletteWindow, ctl::GetControlBounds(b));
}

void CToolPalette::SetWindowTool(WindowRef window, int16_t tool) {
  currentWindow = window;
  int16_t shown, shownDropper, shownRect;
  GetSelectedToolButton(shown, shownDropper, shownRect);
  // Tool 45 gives button 12 with dropper 2, tool 7 gives button 8 with rectangle 2. Tools outside
  // the two pairs leave both choices as shown; a tool that has no button gives 0, and no button
  // stays pressed.
  int16_t wanted = GetToolButtonID(tool);
  int16_t dropper = tool == 44 ? 1 : tool == 45 ? 2 : shownDropper;
  int16_t rect = tool == 5 ? 1 : tool == 7 ? 2 : shownRect;
  if (wanted != shown || dropper != shownDropper || rect != shownRect) {
    SetSelectedToolButton(wanted, dropper, rect);
    SetPolyMode(0);
  }
  // With a negative tool no button is pressed and the window keeps its stored tool.
  if (tool < 0 || !window) return;
  if (WStateData* s = WindowStatePtr(window)) s->tool = tool;
}

// Unlocks the tool and then shows the one the window's state remembers; without a state that is
// tool 0, the arrow button.
void CToolPalette::ResetTool(WindowRef window) {
  UnlockTool();
  UpdateFor(window);
  const WStateData* s = window ? WindowStatePtr(window) : nullptr;
  SetWindowTool(window, s ? s->tool : 0);
}

// Expects a valid palette window, which the callers in this file make sure of through
// WorkingPalette. The attributes are gathered for drawing windows alone, but the palette is
// redrawn for any window.
void CToolPalette::UpdateFor(WindowRef window) {
  currentWindow = window;
  if (window && IsDrawWindow(window)) GetSelectedInfo(window);
  win::InvalWindowRect(paletteWindow, gfx::GetPortBounds(win::GetWindowPort(paletteWindow)));
}

// --- the procedural interface --------------------------------------------------------

short CreateNewToolPalette() {
  // Runs on each call, even when the palette exists, and its result is what the caller gets,
  // whether or not the window could be opened.
  short done = InitToolData();
  if (!CToolPalette::stGlobalToolPalette) CToolPalette::stGlobalToolPalette = new CToolPalette();
  return done;
}

void ShowToolPalette() {
  if (CToolPalette* p = WorkingPalette()) p->Show();
}
void HideToolPalette() {
  if (IsToolPaletteVisible()) CToolPalette::stGlobalToolPalette->Hide();
}
bool IsToolPaletteVisible() {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  return p && p->IsVisible();
}
void OpenToolPalette() {
  if (CToolPalette* p = WorkingPalette()) p->Open();
}
void CloseToolPalette() {
  if (ToolPaletteIsOpen()) CToolPalette::stGlobalToolPalette->Close();
}
bool ToolPaletteIsOpen() {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  return p && p->paletteWindow && p->isOpen;
}
void SetToolPalette(WindowRef window, int16_t tool) {
  // Without a palette the tool still reaches the window's state, so the window does not depend on
  // the palette for its tool.
  if (CToolPalette* p = WorkingPalette()) p->SetWindowTool(window, tool);
  else if (tool >= 0 && window)
    if (WStateData* s = WindowStatePtr(window)) s->tool = tool;
}
void ResetToolPalette(WindowRef window) {
  if (CToolPalette* p = WorkingPalette()) p->ResetTool(window);
  else UnlockTool();
}
void UpdatePaletteFor(WindowRef window) {
  if (CToolPalette* p = WorkingPalette()) p->UpdateFor(window);
}
bool IsToolLocked() { return CToolPalette::stToolIsLocked; }
void LockTool() { CToolPalette::stToolIsLocked = true; }
void UnlockTool() { CToolPalette::stToolIsLocked = false; }
WindowRef ToolPaletteWindow() {
  CToolPalette* p = CToolPalette::stGlobalToolPalette;
  return p ? p->paletteWindow : 0;
}

int32_t CToolPaletteClass(int32_t, intptr_t, intptr_t) {
  if (!CToolPalette::stGlobalToolPalette) CreateNewToolPalette();
  return 1;
}

void throwIfError(long err) {
  if (err != 0) throw err;
}

int16_t GetToolButtonID(int16_t tool) {
  // Each pair shares a button and the table lists one of the two: 7 is looked up as 5, 45 as 44.
  if (tool == 7) tool = 5;
  if (tool == 45) tool = 44;
  for (int i = 0; i < 14; ++i)
    if (Tools[i] == tool) return int16_t(i + 1);
  return 0;
}

// Gives 5 for the rectangle button and 44 for the dropper; DoControlHit works out 7 and 45 from
// the menus. A button number outside 1 to 14 gives 0, which is also the first button's tool.
int16_t GetToolFromButtonID(int16_t button) { return button >= 1 && button <= 14 ? Tools[button - 1] : 0; }

void ShowToolPaletteIfOpen() {
  if (ToolPaletteIsOpen()) ShowToolPalette();
}

// The item's wording is renewed whatever the front window is; the answer is 1 just for a drawing
// window with a working palette, which this call may build.
int16_t ToolItemCheck(MenuRef menu, MenuCommand command) {
  if (menu) {
    for (MenuItemIndex i = 1; i <= menus::CountMenuItems(menu); ++i) {
      if (menus::GetMenuItemCommandID(menu, i) != command) continue;
      unsigned char text[256];
      QPGetIndString(text, kEditMenuTexts, IsToolPaletteVisible() ? kHidePaletteText : kShowPaletteText);
      if (text[0]) menus::SetMenuItemText(menu, i, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
    }
  }
  WindowRef window = GetCurrentDocumentWindow();
  return window && IsDrawWindow(window) && WorkingPalette() ? 1 : 0;
}

int16_t ToolItemDo(MenuCommand) {
  if (!WorkingPalette()) return 0;
  // Goes through Open and Close rather than Show and Hide, so isOpen remembers the choice.
  if (IsToolPaletteVisible()) {
    CloseToolPalette();
  } else {
    WindowRef window = GetCurrentDocumentWindow();
    // Done before opening, so the palette comes up with this drawing's attributes.
    if (window && IsDrawWindow(window)) UpdatePaletteFor(window);
    OpenToolPalette();
  }
  return 1;
}

void DisposeToolPaletteForTests() {
  delete CToolPalette::stGlobalToolPalette;
  // Cleared so that the next call needing a palette builds a new one; the menus given earlier stay
  // in gMenus.
  CToolPalette::stGlobalToolPalette = nullptr;
  CToolPalette::stToolIsLocked = false;
}
