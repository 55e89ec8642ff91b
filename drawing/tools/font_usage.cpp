// Font-usage scans of drawings (see font_usage.h).
#include "drawing/tools/font_usage.h"

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/fonts.h"
#include "drawing/elements/eps_class.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "ui/windows/window_state.h"

// Opens a font scan, walks element tables and lets each text-holding element add its fonts, then
// closes the scan and hands over the list. FontListCollecting is set just before the walk and
// cleared by EndScan, so elements can see that a scan is open. Both entry points go through
// ScanDrawing, which takes the window's own table and, if asked, those of its linked background
// and template.
Handle FontListCollecting = nullptr;

namespace {

constexpr uint16_t kDrawingInRange = 0x200;

bool HoldsText(const ElementRec* e) {
  return (e->flags & kElemText) || e->kind == kKindText || e->kind == kKindBulletText ||
         e->kind == kKindEPS || e->kind >= kKindMaster;
}

// The table of a linked drawing's window state, or null.
Handle LinkedTable(Handle state) {
  // A null, stale or too short handle gives null, so the cast below reads only a full WStateData.
  if (!state || !mem::IsHandle(state) || mem::GetSize(state) < int32_t(sizeof(WStateData))) return nullptr;
  Handle table;
  table.ref = reinterpret_cast<const WStateData*>(*state)->elementTable;
  return table;
}

const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = window ? WindowOtherInfo(window) : nullptr;
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h) : nullptr;
}

void ScanDrawing(WindowRef window, bool withLinked) {
  CollectTableFonts(window, WindowElementTable(window), FontListCollecting);
  if (!withLinked) return;
  if (const OtherDrawData* info = InfoOf(window)) {
    Handle background = info->backgroundWindow, templ = info->templateWindow;
    if (Handle t = LinkedTable(background)) CollectTableFonts(0, t, FontListCollecting);
    if (Handle t = LinkedTable(templ)) CollectTableFonts(0, t, FontListCollecting);
  }
}

Handle EndScan() {
  Handle list = EndFontScan();
  FontListCollecting = nullptr;
  CleanUpMemory();
  return list;
}

}  // namespace

int16_t CollectTableFonts(WindowRef window, Handle table, Handle list) {
  LoopRec loop;
  if (!StartLoop(window, table, &loop, false, 0)) return 1;
  do {
    ElementRec* e = loop.block.element;
    if (e->flags & kElemDataIsTable) {
      // A group's data handle is itself a table, so the scan recurses into it; the continue still
      // runs NextInLoop and moves on.
      CollectTableFonts(window, e->data, list);
      continue;
    }
    if (!HoldsText(e)) continue;
    // The block goes along as the message's parameter, so it must carry this element's class
    // procedure first.
    loop.block.classProc = e->classProc;
    SendElementMessage(e, kMsgCollect, window, intptr_t(&loop.block));
  } while (NextInLoop(&loop));
  EndLoop(&loop);
  return 1;
}

Handle CollectTextUsage(WindowRef window, uint16_t withLinkedDrawings) {
  FontListCollecting = StartFontScan();
  ScanDrawing(window, withLinkedDrawings != 0);
  return EndScan();
}

Handle CollectRangeTextUsage(WindowRef window, uint8_t allDrawings) {
  Handle notebook = GetCurrentNoteBook();
  ASheetToken front{-1, -1};
  GetFrontSheet(window, &front);
  FontListCollecting = StartFontScan();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  int16_t count = nb ? nb->drawingCount : 0;
  for (int16_t i = 0; i < count; ++i) {
    const DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d || (!allDrawings && !(d->kind & kDrawingInRange))) continue;
    SetFrontSheet(window, notebook, ASheetToken{d->id, 0});
    ScanDrawing(window, true);
  }
  Handle list = EndScan();
  // The token starts as -1, -1; if GetFrontSheet left it so, there is no sheet to go back to.
  if (front.kind >= 0 || front.id >= 0) SetFrontSheet(window, notebook, front);
  return list;
}
