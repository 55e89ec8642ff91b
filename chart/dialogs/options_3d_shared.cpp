// The shared 3-D controls (see options_3d_shared.h).
#include "chart/dialogs/options_3d_shared.h"

#include <algorithm>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/engine/format_list.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"

// Sets up, stores and takes down the controls that the 3-D option dialogs share, with one
// tOptions3d record as their store. Init3dShared wires the items and draws the cube before it
// fills them from the record. Save3dShared reads the record afresh, changes it through the
// matching helpers and writes it once at the end, so a refused value leaves the stored one as it
// was. The remaining functions serve the width diagrams: a drag polls the mouse and passes squares
// to a callback, which can use the counter helpers to reach a counter's record directly.
int16_t Init3dShared(DialogItemListH items, int16_t outerItem) {
  static const ev::EventTypeSpec kClick[] = {{ev::kClassControl, ev::kControlClick}};
  InstallDraw(items, k3dBackPlaneDiagram, DrawBackPlanesDiagram);
  for (int16_t i = 9; i <= 14; i++) {
    InstallClick(items, i, BackPlanesCheckboxClick);
    // An event handler needs an existing control, so an item without one gets only its click
    // procedure.
    if (DialogItem* it = ItemOf(items, i); it && it->control)
      InstallItemHandler(it->control, GenericClickHandler, 1, kClick, items);
  }
  InstallClick(items, kWallsAll, WallSelectionClick);
  InstallClick(items, kWallsOne, WallSelectionClick);
  InstallClick(items, kWallsPopup, WallPopupClick);
  gl_backplaneToHighlight = 0;
  if (!InitBackPlaneDrawing(items, k3dBackPlaneDiagram)) return 0;
  tOptions3d r{};
  if (GetFormat(kOptions3dItem, 0, 0, &r, sizeof r) > 0) return 0;
  BackPlaneInit(items, &r);
  FlatTicksLabelsInit(items, &r);
  GenericCheckboxInit(items, k3dSquareGrids, r.flags, k3dProportionalXY);
  AttachPopupMenu(items, kWallsPopup, InstallChartDialogMenu(kWallsMenu));
  const int16_t wall = FindWhichWall(items, &r, 1);
  InitWallDepthCounters(items, &r, wall, 1);
  SetPreviousWall(wall);
  if (outerItem) GenericCheckboxInit(items, outerItem, r.flags, k3dOuterTicks);
  return 1;
}

int16_t Save3dShared(DialogItemListH items, int16_t outerItem, int16_t* writeResult) {
  tOptions3d r{};
  if (GetFormat(kOptions3dItem, 0, 0, &r, sizeof r) > 0) return 0;
  BackPlaneSave(items, &r);
  if (!FlatTicksLabelsSave(items, &r)) return 0;
  GenericCheckboxSave(items, k3dSquareGrids, &r.flags, k3dProportionalXY);
  if (!SaveWallDepthCounters(items, &r, FindWhichWall(items, &r, 0))) return 0;
  if (outerItem) GenericCheckboxSave(items, outerItem, &r.flags, k3dOuterTicks);
  const int16_t result = SetFormat(kOptions3dItem, 0, 0, &r, sizeof r);
  // Set only on the path that answers 1. Answer 1 means that the controls were valid; whether the
  // write worked is told here alone.
  if (writeResult) *writeResult = result;
  return 1;
}

void Dispose3dShared(DialogItemListH items) {
  // A list without the diagram or its control is passed over, so this also works for a dialog that
  // was only partly set up.
  if (DialogItem* it = ItemOf(items, k3dBackPlaneDiagram); it && it->control) ctl::SetControlReference(it->control, 0);
  RemoveChartDialogMenu(kWallsMenu);
}

Point DialogMouse(DialogItemListH items) {
  Point g{};
  ev::GetGlobalMouse(&g);
  return win::GlobalToLocal((*items)->window, g);
}

// Each square is worked out from the original handle and the press point, not from the square
// before it. A mouse that overshoots the limit and returns therefore finds the handle under it at
// the same offset.
void DragDiagramHandle(DialogItemListH items, Point start, const Rect& handle, const Rect& limit, bool vertical,
                       HandleMoved moved) {
  auto dragged = [&](Point mouse) {
    Rect r = handle;
    if (vertical) {
      // With the handle at 40 to 50, limits 20 to 100, a press at 45 and the mouse at 120, the
      // wanted top 115 is held to 90. The max keeps clamp's upper bound from falling below its
      // lower one when the limit is shorter than the handle.
      const int top = std::clamp(handle.top + (mouse.v - start.v), int(limit.top),
                                 std::max(int(limit.top), limit.bottom - (handle.bottom - handle.top)));
      r.bottom = int16_t(top + (handle.bottom - handle.top));
      r.top = int16_t(top);
    } else {
      const int left = std::clamp(handle.left + (mouse.h - start.h), int(limit.left),
                                  std::max(int(limit.left), limit.right - (handle.right - handle.left)));
      r.right = int16_t(left + (handle.right - handle.left));
      r.left = int16_t(left);
    }
    return r;
  };
  Point last = start;
  while (ev::StillDown()) {
    const Point mouse = DialogMouse(items);
    if (mouse.h != last.h || mouse.v != last.v) moved(items, dragged(mouse));
    last = mouse;
  }
  // Runs even if the mouse never moved, so moved is called at least once for a press.
  moved(items, dragged(DialogMouse(items)));
}

void FillLightGrey(const Rect& r) {
  gfx::RGBForeColor(RGBColor{0xD400, 0xD400, 0xD400});
  gfx::PaintRect(r);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(r);
}

namespace {
// The pointer leads into the handle's block, so use it at once, before anything can move or free
// that block.
CounterRecord* CounterOf(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it || it->type != kItemCounter || !it->dataHandle) return nullptr;
  return reinterpret_cast<CounterRecord*>(*Handle(it->dataHandle));
}
}  // namespace

double CounterHeld(DialogItemListH items, int16_t item) {
  const CounterRecord* c = CounterOf(items, item);
  return c ? c->value : 0;
}

void HoldCounter(DialogItemListH items, int16_t item, double value) {
  // The value is stored as given, without a check against the counter's minimum and maximum.
  if (CounterRecord* c = CounterOf(items, item)) c->value = value;
}

// Rect takes top, left, bottom, right: h 100 and v 40 give 35, 95, 45, 105.
Rect HandleSquare(int h, int v) { return Rect{int16_t(v - 5), int16_t(h - 5), int16_t(v + 5), int16_t(h + 5)}; }

void ChooseInGroup(DialogItemListH items, int16_t item, WindowClickParams* click, int16_t first, int16_t last) {
  GenericButtonClick(items, item, click);
  // Each button of the range is written, so the result does not depend on which one was on before.
  // An item outside the range would leave the whole group off.
  for (int16_t i = first; i <= last; i++) SetItemValue(items, i, i == item ? 1 : 0);
}
