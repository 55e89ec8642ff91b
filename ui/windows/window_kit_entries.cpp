// The window kit's entries in the drawing, foundation and notebook layers.
//
// Each window's conversion view is kept beside its state record and filled
// from it whenever it is asked for; the pending invalid rectangle, which the
// invalidation code writes into the view, is carried back into the state
// record before the view is refilled.
#include "ui/windows/window_kit_entries.h"

#include <cstring>
#include <map>

#include "document/notebook_services.h"
#include "drawkit/large_coords.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

namespace {

std::map<WindowRef, LargeWindowView>& Views() {
  static std::map<WindowRef, LargeWindowView> views;
  return views;
}

LargeWindowView* ViewOfWindow(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) {
    Views().erase(window);
    return nullptr;
  }
  auto found = Views().find(window);
  if (found != Views().end()) {
    s->invalPending = int16_t(found->second.pendingInvalid);
    const LargeRect& r = found->second.pendingRect;
    s->invalRect[0] = r.top, s->invalRect[1] = r.left, s->invalRect[2] = r.bottom, s->invalRect[3] = r.right;
  }
  LargeWindowView& v = Views()[window];
  int16_t printMap = v.printMap;
  v = LargeWindowView{};
  v.printMap = printMap;
  v.stateFlags = s->flags;
  v.drawingArea = s->activeRect;
  v.firstOffset = Point{s->activeRect.top, s->activeRect.left};
  v.scrollOrigin = LargePoint{s->originV, s->originH};
  v.zoomNumerator = ScaleNumerator(s->viewScale);
  v.zoomDenominator = ScaleDenominator(s->viewScale);
  if (v.zoomNumerator <= 0 || v.zoomDenominator <= 0) v.zoomNumerator = v.zoomDenominator = 1;
  v.pendingInvalid = uint16_t(s->invalPending);
  v.pendingRect = LargeRect{s->invalRect[0], s->invalRect[1], s->invalRect[2], s->invalRect[3]};
  v.pictoMode = uint16_t(s->scaledDraw);
  v.pictoDestination = LargeRect{s->destRect[0], s->destRect[1], s->destRect[2], s->destRect[3]};
  v.pictoSource = LargeRect{s->sourceRect[0], s->sourceRect[1], s->sourceRect[2], s->sourceRect[3]};
  return &v;
}

int16_t ToolOfWindow(WindowRef window) {
  WStateData* s = IsMyWindow(window) ? WindowStatePtr(window) : nullptr;
  return s ? s->tool : 0;
}

// The tool palette is the program's kind-10 window; it keeps its saved left
// position where its structure stands.
WindowRef ToolPalette(int16_t* savedLeft) {
  for (int16_t i = 0; i < WindowsAllocated; ++i) {
    WindowRef w = WindowInSlot(i);
    if (!w || IsMyWindow(w) != kKindToolPalette || !win::IsValidWindow(w)) continue;
    Rect structure;
    if (win::GetWindowBounds(w, win::kStructureRgn, &structure) == 0) *savedLeft = structure.left;
    return w;
  }
  return 0;
}

// A window going: its view goes too, so that a later window given the same
// reference starts from its own state.
void ForgetWindowView(WindowRef window) { Views().erase(window); }

}  // namespace

namespace notebook_entry {

bool ReadState(Handle state, SheetViewState* out) {
  if (!state || mem::GetSize(state) < int32_t(sizeof(WStateData))) return false;
  const WStateData* s = reinterpret_cast<const WStateData*>(*state);
  out->classProc = ClassProcOf(s->classProc);
  uint32_t notebook;
  std::memcpy(&notebook, s->further1, 4);
  out->notebook = Handle(notebook);
  out->scrollOrigin = LargePoint{s->originV, s->originH};
  out->otherInfo = Handle(s->otherInfo);
  out->elementTable = Handle(s->elementTable);
  out->drawingId = s->sheetID;
  out->printSettings = s->printSettings;
  out->pageFormat = s->pageFormat;
  return true;
}

void WriteState(Handle state, const SheetViewState* in) {
  if (!state || mem::GetSize(state) < int32_t(sizeof(WStateData))) return;
  WStateData* s = reinterpret_cast<WStateData*>(*state);
  s->classProc = ClassProcRef(in->classProc);
  std::memcpy(s->further1, &in->notebook.ref, 4);
  s->originV = in->scrollOrigin.v;
  s->originH = in->scrollOrigin.h;
  s->otherInfo = in->otherInfo.ref;
  s->elementTable = in->elementTable.ref;
  s->sheetID = in->drawingId;
  s->printSettings = in->printSettings;
  s->pageFormat = in->pageFormat;
}

// A drawing's stored state goes with the drawing: its pending undo record
// with it.
void DisposeState(Handle state) {
  if (state && mem::GetSize(state) >= int32_t(sizeof(WStateData))) {
    DeleteHandle(reinterpret_cast<WStateData*>(*state)->undoRecord);
  }
  DeleteHandle(state);
}

}  // namespace notebook_entry

void InstallWindowKitEntries() {
  SetWindowViewProc(ViewOfWindow);
  SetWindowToolProc(ToolOfWindow);
  SetToolPaletteSource(ToolPalette);
  win::SetWindowDisposeProc(ForgetWindowView);
}
