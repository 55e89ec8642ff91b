#include "templates/library_items.h"

#include <cstring>
#include <string>

#include "document/notebook_services.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/selection_summary.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawkit/chart_scan.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "platform/graphics/port.h"
#include "platform/drag/drag.h"
#include "platform/events/input.h"
#include "templates/item_conversion.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/library_window.h"
#include "templates/stored_table.h"
#include "templates/v7_library.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

drag::DragRef NewLibraryItemDrag(WindowRef window, int16_t index) {
  drag::DragRef d = drag::NewDrag();
  uint8_t flavour[kLibraryFlavorSize];
  std::memcpy(flavour, &window, 4);
  std::memcpy(flavour + 4, &index, 2);
  drag::AddDragItemFlavor(d, 1, kFlavorLibraryItem, flavour, kLibraryFlavorSize, drag::kFlavorSenderOnly);
  Rect item;
  GetLibItemRect(window, LibraryOfWindow(window), index, &item);
  const Point a = win::LocalToGlobal(window, Point{item.top, item.left});
  const Point b = win::LocalToGlobal(window, Point{item.bottom, item.right});
  drag::SetDragItemBounds(d, 1, Rect{a.v, a.h, b.v, b.h});
  return d;
}

int16_t DragLibStuff(WindowRef window, int16_t index, Point local) {
  if (!LibDesc(LibraryOfWindow(window), index) || !WaitMouseMoved(win::LocalToGlobal(window, local))) return 0;
  drag::DragRef d = NewLibraryItemDrag(window, index);
  drag::TrackDrag(d, window);
  drag::DisposeDrag(d);
  return 1;
}

Handle LibraryItemTable(WindowRef library, int16_t index, WindowRef window) {
  Handle record = LibraryOfWindow(library);
  const TemplateDesc* d = LibDesc(record, index);
  if (!d) return nullptr;
  const TemplateDesc desc = *d;
  Handle objects = LibraryPart(record, FourCC("OBJT"), DescItemID(desc));
  if (!objects) return nullptr;
  Handle native = MakeANativeObjectHandle(objects, DescFormatVersion(desc), DescPlatform(desc) != kThisPlatform, false);
  if (!native) return nullptr;
  const WStateData* s = WindowStatePtr(window);
  Handle table = MakeTableFromHandle(native, window, s ? s->sheetID : 0);
  mem::DisposeHandle(native);
  return table;
}

void DropTemplate(WindowRef library, int16_t index, WindowRef window, LargePoint at) {
  const TemplateDesc* d = LibDesc(LibraryOfWindow(library), index);
  if (!d || (DescFlags(*d) & kItemHasCharts)) {
    ev::SysBeep(1);
    return;
  }
  Handle table = LibraryItemTable(library, index, window);
  if (!table) {
    ev::SysBeep(1);
    return;
  }
  CommitUndo(window);
  if (PasteElements(window, table)) {
    Handle into = WindowElementTable(window);
    TableTo(window, into, true, at.v, at.h);
    LargeRect bounds;
    if (TableLRectWithShadows(window, into, &bounds, true, nullptr) >= 0) InvalXRect(window, &bounds);
    GetSelectedInfo(window);
    if (NotebookServicesNow().setDirty) NotebookServicesNow().setDirty(1);
  }
  DisposeElemTable(table);
}

int16_t StoreSelection(WindowRef source, WindowRef library, int16_t position) {
  Handle record = LibraryOfWindow(library);
  Handle table = WindowElementTable(source);
  if (!LibHeader(record) || !table || CountTable(table, true) == 0) return 0;
  ChartScanRecord charts{};
  if (ScanForCharts(source, table, true, &charts, true) != 0) {
    ev::SysBeep(1);
    return 0;
  }
  uint8_t name[128] = {0};
  int16_t isTemplate = 0;
  if (!NameLibItemDialog(source, library, name, &isTemplate, 0)) return 0;
  record = LibraryOfWindow(library);  // the dialog may have replaced an item
  Handle objects = SaveTable2(source, table, true, 0);
  Handle picture = objects ? SelectionPicture(source) : Handle(nullptr);
  if (!objects || !picture ||
      !StuffIntoLibrary(record, position, nullptr, picture, objects, nullptr, nullptr, nullptr,
                           std::string(reinterpret_cast<const char*>(name + 1), name[0]), 0)) {
    if (!picture) DeleteHandle(objects);
    ev::SysBeep(1);
    return 0;
  }
  return 1;
}

OSErr LibraryDrop(WindowRef window, drag::DragRef d) {
  drag::ItemRef item = 0;
  std::string bytes;
  if (drag::GetDragItemReferenceNumber(d, 1, &item) != 0) return drag::kCantAcceptDragErr;
  ObjectReference reference;
  if (drag::GetFlavorData(d, item, kFlavorObjects, &bytes) == 0 && ReadObjectFlavor(bytes, &reference) &&
      TrustedObjectSource(reference)) {
    Point mouse;
    drag::GetDragMouse(d, &mouse, nullptr);
    const int16_t target = FindLibItem(window, win::GlobalToLocal(window, mouse));
    if (!StoreSelection(reference.window, window, target < 0 ? 9999 : target)) return drag::kCantAcceptDragErr;
    SendWindowMessage(window, kMsgSizeStructure, 0);
    const int16_t count = LibHeader(LibraryOfWindow(window))->itemCount;
    SelectLibItem(window, target < 0 || target >= count ? int16_t(count - 1) : target);
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    return 0;
  }
  if (drag::GetFlavorData(d, item, kFlavorLibraryItem, &bytes) != 0 || bytes.size() != size_t(kLibraryFlavorSize))
    return drag::kCantAcceptDragErr;
  WindowRef source;
  int16_t index;
  std::memcpy(&source, bytes.data(), 4);
  std::memcpy(&index, bytes.data() + 4, 2);
  Handle from = win::IsValidWindow(source) && IsLibraryWindow(source) ? LibraryOfWindow(source) : Handle(nullptr);
  Handle into = LibraryOfWindow(window);
  if (!from || !into || !LibDesc(from, index)) return drag::kCantAcceptDragErr;
  Point mouse;
  drag::GetDragMouse(d, &mouse, nullptr);
  int16_t target = FindLibItem(window, win::GlobalToLocal(window, mouse));
  const int16_t count = LibHeader(into)->itemCount;
  bool done;
  if (source == window) {
    if (target < 0 || target == index) return 0;
    done = RearrangeLibraryItems(into, index, target);
    if (index < target) target--;  // where the moved item now stands
  } else {
    if (target < 0) target = count;
    done = CopyLibraryItem(from, index, into, target);
  }
  if (!done) {
    ev::SysBeep(1);
    return drag::kCantAcceptDragErr;
  }
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SelectLibItem(window, target);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 0;
}

Handle LibraryChartFormats(const TemplateDesc* request) {
  if (!request) return nullptr;
  Handle part = GetLibHandle(FourCC("CHRT"), int16_t(request->itemNumber()), int16_t(request->libraryFile()), 0);
  if (!part) return nullptr;
  Handle charts = MakeANativeChartHandle(part, DescFormatVersion(*request), DescPlatform(*request) != kThisPlatform);
  if (!charts) return nullptr;
  int16_t first = 0;
  Handle formats = GetNthOffset(charts, 0, 1, &first) > 0 ? GetListItemHandle(charts, 0, first) : Handle(nullptr);
  mem::DisposeHandle(charts);
  return formats;
}
