// Drags between windows and drops from the desktop (see drag_hooks.h).
#include "app/drag_hooks.h"

#include "chart/engine/data_dirt.h"
#include "docfiles/required_events.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/large_coords.h"
#include "platform/drag/drag.h"
#include "sheet/sheet_services.h"

namespace {

// The selection's bounds as the drag's outline: a line's box less than a
// pixel high or wide is widened by a pixel on each side.
int16_t DragSelectedElements(WindowRef window, Handle table, LargePoint, WindowClickParams* click) {
  LargeRect bounds;
  if (!click || TableLRectWithShadows(window, table, &bounds, true, nullptr) < 0) return 0;
  Rect outline;
  LargeRectToRect(window, &bounds, &outline);
  if (outline.bottom - outline.top < 1) outline.top -= 1, outline.bottom += 1;
  if (outline.right - outline.left < 1) outline.left -= 1, outline.right += 1;
  DragMouseDown down{click->where, click->modifiers};
  return DragStuff(window, outline, 0, table, &bounds, &down);
}

bool ColumnsFeedChart(int16_t first, int16_t last) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  return sheet && ChartColumnCheck(sheet->id, first, last) > 0;
}

bool SelectionPictureBytes(WindowRef window, std::string* pict) {
  Handle picture = SelectionPicture(window);
  if (!picture) return false;
  pict->assign(*picture, size_t(mem::GetSize(picture)));
  mem::DisposeHandle(picture);
  return true;
}

}  // namespace

void InstallDragHooks() {
  DataSheetServices sheet = DataSheet();
  sheet.installDragHandlers = [](WindowRef window, bool install) {
    if (install) InstallDragWindowHandlers(window);
    else RemoveDragWindowHandlers(window);
  };
  SetDataSheetServices(&sheet);
  SetDragElementsProc(DragSelectedElements);
  DragOutServices out = DragOutServicesNow();
  out.cutDrawing = [](WindowRef window) { CutDraw(window); };
  out.columnsFeedChart = ColumnsFeedChart;
  out.selectionPicture = SelectionPictureBytes;
  SetDragOutServices(&out);
}

int16_t DropFilesOnWindow(const std::vector<std::string>& paths, Point where) {
  std::vector<std::string> documents, others;
  for (const std::string& path : paths) (IsNotebookFile(path) ? documents : others).push_back(path);
  if (!others.empty()) {
    drag::DragRef d = drag::NewDrag();
    for (size_t i = 0; i < others.size(); ++i) {
      std::string flavor = MakeFileFlavor(FileFlavor{0, 0, 0, others[i]});
      drag::AddDragItemFlavor(d, drag::ItemRef(i + 1), kFlavorFile, flavor.data(), int32_t(flavor.size()), 0);
    }
    drag::PostedPath path;
    path.points = {where};
    drag::PostDragPath(path);
    OSErr taken = drag::DeliverDrag(d);
    drag::DisposeDrag(d);
    if (taken != 0) documents.insert(documents.end(), others.begin(), others.end());
  }
  return documents.empty() ? 0 : OpenDocuments(documents);
}
