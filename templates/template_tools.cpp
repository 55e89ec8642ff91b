// The template tool palette (see template_tools.h).
#include "templates/template_tools.h"

#include <string>

#include "document/notebook_services.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/status_box.h"
#include "drawkit/element_table.h"
#include "foundation/dispatch.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "platform/controls/controls.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/graphics/region.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"
#include "prefs/prefs_file.h"
#include "sheet/button_strip.h"
#include "sheet/sheet_selection.h"
#include "templates/backgrounds.h"
#include "templates/template_apply.h"
#include "templates/template_view.h"
#include "ui/windows/float_window.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Zero until NewProc has made the palette, so the functions that may run earlier test it first.
// Closing the palette only hides it, and the value stays set.
WindowRef TemplateToolWindow = 0;

namespace {

constexpr OSType kToolSignature = FourCC("TTOL");
constexpr int16_t kDoneButton = 1, kToolHelp = 6300, kTitleItem = 11;
constexpr int16_t kWidth = 120, kCellsHeight = 47;
constexpr int16_t kLeaveTemplateButton = 10753;
constexpr uint16_t kOptionModifier = 0x800;
// Each rectangle is top, left, bottom, right, before TopInset is added: four cells 21 wide and two
// pixels apart, then one 25 wide. kCellTools is indexed by the same cell number, so the two tables
// must keep the same order.
const Rect kCells[kTemplateToolCells] = {{0, 0, 20, 21}, {0, 23, 20, 44}, {0, 46, 20, 67}, {0, 69, 20, 90},
                                         {0, 92, 20, 117}};
const int16_t kCellTools[kTemplateToolCells] = {kMasterTitle, kMasterText, kMasterChart, kMasterGraphic, -1};
// The cells' picture: the cells as they stand, and below them, this many
// pixels lower, the same cells pressed.
constexpr int16_t kCellsPicture = 300, kPressedRow = 22;
constexpr int16_t kMasterToolCursor = 300;

// The master kind whose cell is drawn pressed, or 0 before a tool is set. SetToolProc has already
// folded it to a kind that has its own cell.
int16_t gTool = 0;

int16_t TopInset() { return 0; }

// The cells' picture drawn at the top of the window, clipped to the area,
// lifted by a row to show the pressed look.
void DrawToolPic(const Rect& area, bool pressed) {
  Handle pict = res::Get(FourCC("PICT"), kCellsPicture);
  if (!pict) return;
  Rect frame = gfx::GetPictureFrame(pict);
  // Taking off frame.left and frame.top first makes the result independent of the picture's own
  // origin. For the pressed look the top then lands at -22, so the row that starts 22 pixels down
  // in the picture falls exactly on the cells.
  gfx::OffsetRect(&frame, int16_t(-frame.left), int16_t(TopInset() - frame.top - (pressed ? kPressedRow : 0)));
  // The clip is saved before ClipRect replaces it. Without the restore below, later drawing in
  // this port would be cut down to the area of one cell.
  const gfx::OwnedRgn saved = gfx::NewOwnedRgn();
  gfx::GetClip(saved.Get());
  gfx::ClipRect(area);
  gfx::EraseRect(area);
  gfx::DrawPicture(pict, frame);
  gfx::SetClip(saved.Get());
}

// Draws into the current port, so the caller must have set the palette's port. A number outside
// the cells draws nothing.
void DrawCell(int16_t n, bool pressed) {
  Rect r;
  if (ToolBoundN(n, &r)) DrawToolPic(r, pressed);
}

int16_t DrawProc(WindowRef w) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  const Rect bounds = gfx::GetPortBounds(win::GetWindowPort(w));
  gfx::EraseRect(bounds);
  ctl::DrawControls(w);
  // The whole row is drawn unpressed first and the chosen cell is then drawn over it. The area is
  // 22 high, which covers the 20-high cells and stops where the picture's pressed row begins.
  DrawToolPic(Rect{TopInset(), bounds.left, int16_t(TopInset() + kPressedRow), bounds.right}, false);
  if (CellOfTool(gTool) >= 0) DrawCell(CellOfTool(gTool), true);
  gfx::SetPort(saved);
  return 1;
}

// The palette has no cell for the bullet or organisation chart master, so these are stored as the
// text and graphic kinds: 102 is kept as 101, and kMsgGetTool then answers 101. Before the window
// exists the tool is just stored, and the first draw shows it.
void SetToolProc(int16_t tool) {
  if (tool == kMasterBullet) tool = kMasterText;
  if (tool == kMasterOrgChart) tool = kMasterGraphic;
  gTool = tool;
  if (TemplateToolWindow) win::InvalWindowRect(TemplateToolWindow, gfx::GetPortBounds(win::GetWindowPort(TemplateToolWindow)));
}

// Leaves template editing by handing the document window a button record in which only the id is
// filled in, so the palette needs no leaving code of its own.
void Done() {
  WindowRef doc = GetCurrentDocumentWindow();
  if (!doc) return;
  SheetButton leave{};
  leave.id = kLeaveTemplateButton;
  DefaultDoButton(doc, &leave);
}

// A press on the edit-background cell: pressed while the pointer is in it;
// a release inside starts editing the background.
void TrackBackgroundCell(WindowRef w) {
  Rect cell;
  ToolBoundN(kEditBackgroundCell, &cell);
  bool inside = true;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  // The press began inside the cell, so it is drawn pressed without a test; inside starts as true
  // to match.
  DrawCell(kEditBackgroundCell, true);
  while (ev::StillDown()) {
    Point mouse;
    ev::GetGlobalMouse(&mouse);
    bool now = gfx::PtInRect(win::GlobalToLocal(w, mouse), cell);
    // The cell is redrawn only when the pointer crosses its edge, not on each pass of the loop,
    // which would flicker.
    if (now != inside) DrawCell(kEditBackgroundCell, now), inside = now;
  }
  // The loop may not have run at all after a quick click, and the pointer may have moved since its
  // last pass, so the place of the release is read afresh and decides the outcome.
  Point mouse;
  ev::GetGlobalMouse(&mouse);
  inside = gfx::PtInRect(win::GlobalToLocal(w, mouse), cell);
  DrawCell(kEditBackgroundCell, false);
  // The port goes back before EditBackgroundDo, so that editing does not start with the palette's
  // port current.
  gfx::SetPort(saved);
  if (inside) EditBackgroundDo(0);
}

// The floating base class has the first say, then the Done button, then the cells. A click that
// none of them takes returns 0.
int16_t ClickProc(WindowRef w, WindowClickParams* click) {
  if (FloatWindClass(kMsgClick, intptr_t(w), intptr_t(click))) return 1;
  Point local = win::GlobalToLocal(w, click->where);
  ControlRef hit = 0;
  if (ctl::FindControl(local, w, &hit) == ctl::kButtonPart) {
    // TrackControl gives 0 when the mouse is released outside the button; Done is then not run,
    // but the click still counts as handled.
    if (ctl::TrackControl(hit, local, 0)) Done();
    return 1;
  }
  int16_t cell = TemplateToolCellAt(local);
  if (cell < 0) return 0;
  // Cells count from 0 and the help strings from 1, so the title cell asks for string 1 and the
  // background cell for string 5.
  DrawStrMessage(kToolHelp, int16_t(cell + 1));
  // This cell has no master kind (CellTool gives -1), so it must be dealt with before a tool is
  // looked up and set.
  if (cell == kEditBackgroundCell) {
    TrackBackgroundCell(w);
    return 1;
  }
  // With Option held, the text cell chooses the bullet text master and the
  // graphic cell the organisation chart master (each shown in its cell).
  int16_t tool = CellTool(cell);
  if (click->modifiers & kOptionModifier) {
    if (tool == kMasterText) tool = kMasterBullet;
    else if (tool == kMasterGraphic) tool = kMasterOrgChart;
  }
  SetToolProc(tool);
  WindowRef doc = GetCurrentDocumentWindow();
  if (doc) {
    // The document draws with the tool chosen, which the palette may show
    // by another master's cell.
    if (WStateData* s = WindowStatePtr(doc)) s->tool = tool;
    SetToolPalette(doc, tool);
    UnHiliteAll(doc, WindowElementTable(doc));
  }
  return 1;
}

// The palette's top left, on the screen, kept in the preferences for the
// next start.
void RememberPlace(WindowRef w) {
  Rect r;
  // The place is that of the structure region, which includes the window's frame. When the
  // preferences or the bounds cannot be had, the place stored before stays.
  if (!currentPrefs || win::GetWindowBounds(w, win::kStructureRgn, &r) != 0) return;
  (*currentPrefs)->templToolTop = r.top;
  (*currentPrefs)->templToolLeft = r.left;
}

// The palette moved by the user on the desktop: its new place is kept.
OSStatus PaletteMoved(ev::EventHandlerCallRef, ev::EventRef, void*) {
  if (TemplateToolWindow) RememberPlace(TemplateToolWindow);
  // Answering "not handled" lets the event go on to the other handlers of the window.
  return ev::kEventNotHandledErr;
}

int32_t DragProc(WindowRef w, intptr_t parameter) {
  // The base class carries out the drag, so the place can be read only after it returns.
  FloatWindClass(kMsgDrag, intptr_t(w), parameter);
  RememberPlace(w);
  return 1;
}

int16_t NewProc() {
  NewWindowParams p{};
  p.kind = kKindFloating;
  if (!FloatWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)) || !p.window) return 0;
  WindowRef w = p.window;
  TemplateToolWindow = w;
  SetWindowClassProc(w, TemplateToolClass);
  win::SizeWindow(w, kWidth, TopInset() + kCellsHeight, false);
  ctl::ControlLayout done;
  done.kind = ctl::kPushButton;
  done.id = ctl::ControlID{kToolSignature, kDoneButton};
  done.title = "Done";
  // 80 wide and 20 high, starting 5 pixels below the cells and ending 2 above the window's bottom
  // edge at 47.
  done.bounds = Rect{int16_t(TopInset() + 25), 19, int16_t(TopInset() + 45), 99};
  ControlRef made = 0;
  ctl::CreateControl(w, done, &made);
  // Where the user left it, or 15 below the top and 522 in from the left of
  // the main screen's area.
  Rect available{};
  QPGetAvailableWindowPositioningBounds(0, w, &available);
  const Point fallback{int16_t(available.top + 15), int16_t(available.left + 522)};
  const Point saved = currentPrefs ? Point{(*currentPrefs)->templToolTop, (*currentPrefs)->templToolLeft} : fallback;
  PositionWindow(w, saved, fallback);
  // Installed after the window has been sized and placed, so that placing it here does not count
  // as a move by the user and overwrite the stored place.
  static const ev::EventTypeSpec kMoved[] = {{ev::kClassWindow, ev::kWindowBoundsChanged}};
  ev::InstallEventHandler(win::GetWindowEventTarget(w), PaletteMoved, 1, kMoved, nullptr, nullptr);
  win::SetWindowTitle(w, res::GetIndexedString(kTemplateStrings, kTitleItem));
  return 1;
}

}  // namespace

bool ToolBoundN(int16_t n, Rect* out) {
  if (n < 0 || n >= kTemplateToolCells) return false;
  *out = kCells[n];
  out->top = int16_t(out->top + TopInset());
  out->bottom = int16_t(out->bottom + TopInset());
  return true;
}

// The background cell and a number outside the table both give -1; a caller that must tell them
// apart has to test the number itself.
int16_t CellTool(int16_t n) { return n >= 0 && n < kTemplateToolCells ? kCellTools[n] : -1; }

// Kinds below the title master have no cell. From there up, a kind without a case of its own marks
// the title cell.
int16_t CellOfTool(int16_t tool) {
  if (tool < kMasterTitle) return -1;
  switch (tool) {
    case kMasterText: case kMasterBullet: return 1;
    case kMasterChart: return 2;
    case kMasterGraphic: case kMasterOrgChart: return 3;
    default: return 0;
  }
}

// The gaps between cells belong to no cell: with the first ending at 21 and the second starting at
// 23, a point 22 across gives -1.
int16_t TemplateToolCellAt(Point local) {
  for (int16_t n = 0; n < kTemplateToolCells; ++n) {
    Rect r;
    if (ToolBoundN(n, &r) && gfx::PtInRect(local, r)) return n;
  }
  return -1;
}

bool TemplateToolsVisible() { return TemplateToolWindow && win::IsWindowVisible(TemplateToolWindow); }

// Respects the user's choice to hide the palette, unlike ToggleTemplateTools, which changes the
// visibility whatever HiddenTempTool says.
void ShowTemplateTools() {
  if (TemplateToolWindow && !HiddenTempTool) {
    win::ShowWindow(TemplateToolWindow);
    win::InvalWindowRect(TemplateToolWindow, gfx::GetPortBounds(win::GetWindowPort(TemplateToolWindow)));
  }
}

void ToggleTemplateTools() {
  if (!TemplateToolWindow) return;
  if (TemplateToolsVisible()) {
    win::HideWindow(TemplateToolWindow);
  } else {
    win::ShowWindow(TemplateToolWindow);
    win::InvalWindowRect(TemplateToolWindow, gfx::GetPortBounds(win::GetWindowPort(TemplateToolWindow)));
  }
}

int32_t TemplateToolClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  // Messages sent without a window are meant for the palette itself. If that has not been made
  // either, drag, draw and click answer 0.
  if (!w) w = TemplateToolWindow;
  switch (message) {
    case kMsgNew: return NewProc();
    case kMsgDrag: return w ? DragProc(w, parameter) : 0;
    case kMsgClose:
      // The window is hidden, not destroyed, and the flag keeps the next activation of a template
      // view from bringing it back. kMsgHide leaves the flag alone, so after that message the
      // palette can return.
      HiddenTempTool = true;
      if (TemplateToolWindow) win::HideWindow(TemplateToolWindow);
      return 1;
    case kMsgDraw: return w ? DrawProc(w) : 0;
    case kMsgClick: return w ? ClickProc(w, reinterpret_cast<WindowClickParams*>(parameter)) : 0;
    case kMsgShow: ShowTemplateTools(); return 1;
    case kMsgHide: if (TemplateToolWindow) win::HideWindow(TemplateToolWindow); return 1;
    case kMsgSetTool: SetToolProc(int16_t(parameter)); return 1;
    case kMsgSetCursor:
      // A master tool's cursor.
      if (gTool < kMasterTitle) return 0;
      Stop_Watch(0);
      ev::SetCursorResource(kMasterToolCursor);
      return 1;
    case kMsgGetTool: return gTool;
    default: return FloatWindClass(message, object, parameter);
  }
}
