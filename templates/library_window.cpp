/*
 * Shows an open template library as a scrolling grid of cells and handles selecting, dragging,
 * resizing and closing. LibClass receives the window's messages and hands them to the procedures
 * above it. The window state carries the library handle, the scroll origin and the layout
 * rectangles, while the library record carries the column count and the selection. SizeStructure
 * computes the layout that drawing and hit testing both read, so it must run again after the
 * window's size changes. The selection frame is drawn by inversion, so the recorded selection and
 * the frame on screen have to change together.
 */
#include "templates/library_window.h"

#include <algorithm>
#include <cstring>

#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawing/tools/checked_format.h"
#include "drawing/window/drop_receive.h"
#include "foundation/dispatch.h"
#include "foundation/fileclass.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/windows/screens.h"
#include "templates/library_item_menu.h"
#include "templates/library_items.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/template_cells.h"
#include "templates/v7_library.h"
#include "ui/windows/float_window.h"
#include "ui/windows/root_window.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Set by NewProc for a window opened as standard, and cleared by CloseProc when that same window
// closes.
WindowRef StandardLibWindow = 0;
// Counts the library windows built so far; its remainder by 3 staggers the position of each new
// one.
uint16_t LibraryOffset = 0;
int16_t StartLibItem = -1;

namespace {

constexpr int16_t kLibraryConvertedMessage = 76;

// The reference number given to the scroll bar in NewProc, by which the layout code finds it
// again.
constexpr uint32_t kLibScrollBar = 1;
constexpr int16_t kLibScrollRange = 15000;
constexpr int32_t kLC = 256;  // large coordinates a point

int16_t TopInset(WindowRef w) {
  const WStateData* s = WindowStatePtr(w);
  return s ? s->topInset : 0;
}

// The port rectangle, in the window's local coordinates.
Rect PortRect(WindowRef w) { return gfx::GetPortBounds(win::GetWindowPort(w)); }

// The handle's 4-byte reference is kept as raw bytes in further6, and LibraryOfWindow reads it
// back the same way. Storing null detaches the record without freeing it.
void SetLibrary(WindowRef w, Handle library) {
  if (WStateData* s = WindowStatePtr(w)) std::memcpy(s->further6, &library.ref, 4);
}

// The item area: the port below the header band, less the scroll bar.
Rect ItemArea(WindowRef w, bool withBar) {
  Rect area = PortRect(w);
  area.top = int16_t(area.top + TopInset(w) + kLibHeaderHeight);
  // Without a bar, for instance when its creation failed, the items keep the full width.
  if (withBar && FindAControl(w, kLibScrollBar)) area.right = int16_t(area.right - kLibScrollReduction);
  return area;
}

// Large coordinates of the grid to window pixels (the window is shown at
// full size: one pixel a point).
int16_t PixelV(WindowRef w, int32_t lc) {
  const WStateData* s = WindowStatePtr(w);
  const Rect area = ItemArea(w, true);
  // Subtracting the origin before dividing turns a grid position into a screen one. With the
  // origin at 0, the second row (107 * 256 = 27392) lies 107 pixels below the area's top; scrolled
  // down by one row, it lies at the top.
  return int16_t(area.top + (lc - (s ? s->originV : 0)) / kLC);
}
int16_t PixelH(WindowRef w, int32_t lc) {
  const WStateData* s = WindowStatePtr(w);
  return int16_t(PortRect(w).left + (lc - (s ? s->originH : 0)) / kLC);
}

// Places the scroll bar, derives the grid from the remaining width and stores the scroll extents.
// Without a library record only the bar is moved and the old layout stays.
void SizeStructure(WindowRef w) {
  // The area is taken without allowing for the bar, because the width is reduced here once the bar
  // has been placed.
  Rect area = ItemArea(w, false);
  if (ControlRef bar = FindAControl(w, kLibScrollBar)) {
    ctl::HideControl(bar);
    // The bar is 11 pixels wide but takes only 10 from the items, so its last pixel falls beyond
    // the port's right edge: in a port from 0 to 93 it spans 83 to 94.
    const int16_t left = int16_t(area.right - kLibScrollReduction);
    ctl::SetControlBounds(bar, Rect{int16_t(area.top - 1), left, int16_t(area.bottom - 8),
                                    int16_t(left + kLibScrollWidth)});
    ctl::ShowControl(bar);
    area.right = int16_t(area.right - kLibScrollReduction);
  }
  Handle library = LibraryOfWindow(w);
  LibraryRec* h = LibHeader(library);
  WStateData* s = WindowStatePtr(w);
  if (!h || !s) return;
  s->contentRect = s->activeRect = area;
  // A 93-pixel window leaves 83 pixels, which holds one 78-pixel column. At the minimum width of
  // 78 only 68 remain and the division gives 0, so the floor of 1 also protects the division by
  // columns below.
  const int16_t columns = std::max<int16_t>(1, int16_t((area.right - area.left) / kLibCellWidth));
  // Rounds up so that a partly filled last row counts: 5 items in 2 columns give (5 + 1) / 2 = 3
  // rows.
  const int16_t rows = int16_t((h->itemCount + columns - 1) / columns);
  // GetLibItemRect and ShowLibItem read the column count from the record, so it has to match the
  // width just measured.
  h->libColumns = columns;
  int32_t wide = (columns * kLibCellWidth + kLibGridMargin + kLibHeaderHeight) * kLC;
  int32_t tall = (rows * kLibCellHeight + kLibGridMargin) * kLC;
  // At least the area itself, so that nothing scrolls when everything fits.
  wide = std::max(wide, (area.right - area.left) * kLC - kLC);
  tall = std::max(tall, (area.bottom - area.top) * kLC - kLC);
  s->drawingWidth = wide;
  s->drawingHeight = tall;
  // One line of scrolling moves a whole row of cells.
  s->lineStep = kLibCellHeight * kLC;
  SendWindowMessage(w, kMsgSetScroll, 0);
}

void DrawHeader(WindowRef w) {
  const int16_t t = TopInset(w);
  Rect band = PortRect(w);
  band.top = t;
  band.bottom = int16_t(t + kLibHeaderHeight);
  gfx::RGBForeColor(RGBColor{0xE8E8, 0xE8E8, 0xE8E8});
  gfx::PaintRect(band);
  gfx::RGBForeColor(RGBColor{0x9C9C, 0x9C9C, 0x9C9C});
  // A grey line with a white one under it closes off the band from the items.
  gfx::MoveTo(band.left, band.bottom - 2);
  gfx::LineTo(band.right, band.bottom - 2);
  gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
  gfx::MoveTo(band.left, band.bottom - 1);
  gfx::LineTo(band.right, band.bottom - 1);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  // The tiny menu title: its text and a small downward arrow.
  uint8_t title[256];
  QPGetIndString(title, kLibraryTexts, 3);
  // GetTinyMenuRect sets the text size back to 0 when it is done, so it has to be called before
  // size 9 is chosen for drawing.
  const Rect r = GetTinyMenuRect(w);
  gfx::TextSize(9);
  DrawUTF8PStringInQDRect(title, Rect{int16_t(r.top + 2), int16_t(r.left + 4), r.bottom, int16_t(r.right - 8)}, -2,
                          false, nullptr);
  const int16_t ax = int16_t(r.right - 8), ay = int16_t(r.top + 7);
  // Three strokes, each a pixel shorter at both ends than the one above, form the arrow: from ax
  // to ax + 4, then ax + 1 to ax + 3, then the single point ax + 2.
  for (int16_t i = 0; i < 3; i++) {
    gfx::MoveTo(ax + i, ay + i);
    gfx::LineTo(ax + 4 - i, ay + i);
  }
  gfx::TextSize(0);
}

void DrawProc(WindowRef w) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  gfx::PenNormal();
  DrawHeader(w);
  ctl::DrawControls(w);
  Handle library = LibraryOfWindow(w);
  const LibraryRec* h = LibHeader(library);
  const WStateData* s = WindowStatePtr(w);
  if (h && s) {
    const Rect active = s->activeRect;
    // Clipping keeps partly scrolled cells from painting over the header band and the scroll bar.
    gfx::ClipRect(active);
    gfx::EraseRect(active);
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++) {
      Rect item, common;
      GetLibItemRect(w, library, i, &item);
      if (!gfx::SectRect(item, active, &common)) continue;
      TemplateDesc d;
      if (GetLibraryItem(&d, w, i)) DrawTheTemplate(d, item, false);
    }
    // The frame inverts pixels, so it goes on last, once, over freshly erased and drawn cells.
    // Drawn earlier, it would be painted over, and the next selection change would then leave a
    // stray frame instead of removing one.
    HiliteLibItem(w, LibHeader(library)->selectedItem);
    gfx::ClipRect(Rect{-32000, -32000, 32000, 32000});
  }
  gfx::PenNormal();
  gfx::SetPort(saved);
}

int32_t ContentClick(WindowRef w, Point local) {
  // FindLibItem does not look at the visible area, so without this test a press in the band could
  // pick an item scrolled up behind it.
  if (local.v < TopInset(w) + kLibHeaderHeight) {
    if (gfx::PtInRect(local, GetTinyMenuRect(w))) TrackLibMenu(w);
    return 1;
  }
  const int16_t item = FindLibItem(w, local);
  // A press between items gives -1, which is recorded too and clears the selection.
  StartLibItem = item;
  SelectLibItem(w, item);
  if (item >= 0) DragLibStuff(w, item, local);
  return item >= 0 ? 1 : 0;
}

// Offers the click to its possible takers in a fixed order: the floating window class, a control,
// the resize corner, the menu title and last the items. A result of 0 means that nobody took it.
int32_t ClickProc(WindowRef w, WindowClickParams* click) {
  if (FloatWindClass(kMsgClick, intptr_t(w), reinterpret_cast<intptr_t>(click))) return 1;
  const Point local = win::GlobalToLocal(w, click->where);
  ControlRef control = 0;
  const int16_t part = ctl::FindControl(local, w, &control);
  // Only part codes 1 to 253 start bar tracking; any other code falls through to the tests below.
  if (control && part >= 1 && part < 254) return TrackScrollWindowBar(w, control, part, local);
  const Rect port = PortRect(w);
  // The 11-pixel corner at the bottom right is claimed without further action, so a press there
  // never reaches an item.
  if (local.h >= port.right - kLibGrowBox && local.v >= port.bottom - kLibGrowBox) return 1;
  const WStateData* s = WindowStatePtr(w);
  if (!s) return 0;
  const Rect active = s->activeRect;
  if (!gfx::PtInRect(local, active)) {
    if (!gfx::PtInRect(local, GetTinyMenuRect(w))) return 0;
    TrackLibMenu(w);
    return 1;
  }
  // The point is made local in a copy, so the caller's click keeps its global coordinates.
  WindowClickParams content = *click;
  content.where = local;
  return SendWindowMessage(w, kMsgContentClick, reinterpret_cast<intptr_t>(&content));
}

int32_t ScrollProc(WindowRef w, WindowScrollParams* request) {
  WStateData* s = WindowStatePtr(w);
  if (!s || !request) return 1;
  // A copy is passed on, so the scrolling helpers cannot alter the stored rectangle.
  Rect area = s->activeRect;
  int16_t v = 0, h = 0;
  switch (request->direction) {
    case kScrollLineUp: case kScrollPageUp: case kScrollLineDown: case kScrollPageDown:
      ScrollUpDown(request, &area, &v);
      break;
    case kScrollThumb: ScrollThumb(request, &area, &h, &v); break;
    default: break;
  }
  // Only the vertical distance is used; the horizontal one from the thumb is dropped, as the grid
  // never scrolls sideways.
  if (v) ScrollTheWindow(w, &area, Point{v, 0}, false);
  return 1;
}

// A drag over the window: the item under the mouse is selected, and the
// window scrolls down while the mouse is below the items, up while it is
// above them (unless the request says not to).
int32_t GetMouseProc(WindowRef w, GetMouseParams* request) {
  const WStateData* s = WindowStatePtr(w);
  if (!s || !request) return 0;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  // A caller that has already filled in the point sets given, and the mouse is then not read.
  if (!request->given) win::GetMouse(&request->mouse);
  const Point p = request->mouse;
  request->item = FindLibItem(w, p);
  SelectLibItem(w, request->item);
  // The shared request is cleared first, so a direction left from an earlier drag cannot scroll
  // again. It stays 0 when the mouse is merely to the left or right of the items.
  localScroll = WindowScrollParams{};
  localScroll.window = w;
  const Rect view = s->contentRect;
  if (!gfx::PtInRect(p, view)) {
    if (p.v >= view.bottom) localScroll.direction = kScrollLineDown;
    else if (p.v < view.top && !request->noUp) localScroll.direction = kScrollLineUp;
    if (localScroll.direction) SendWindowMessage(w, kMsgScroll, reinterpret_cast<intptr_t>(&localScroll));
  }
  gfx::SetPort(saved);
  return 1;
}

// Zoomed, the window takes its standard size and shows its first items.
int32_t ZoomProc(WindowRef w) {
  DoZoom(w, win::kInZoomOut);
  WStateData* s = WindowStatePtr(w);
  if (!s) return 1;
  s->originV = s->originH = 0;
  // The bar is set after the origin is reset, so that it reflects the new position.
  SetAScrollBar(w, 1, 0);
  win::InvalWindowRect(w, s->activeRect);
  return 1;
}

// What the open and save dialogs of library files take: the types and
// creator, and a new library's proposed name, numbered afresh every time.
uint16_t untitledLibraries = 1;

int32_t FileInfoProc(FileRec* file) {
  if (!file) return 0;
  file->creator = FourCC("QPM7");
  file->fileType = FourCC("LBR7");
  file->typeCount = 3;
  file->typeList[0] = FourCC("LBR2");
  file->typeList[1] = FourCC("LBR6");
  file->typeList[2] = FourCC("LBR7");
  file->typeList[9] = FourCC("TCHT");
  static const char kKey[] = "Untitled Library #%i";
  std::string format;
  // When no translation is found, the key itself serves as the format, so a name can still be
  // made.
  if (!bundle::FindLocalizedString(kKey, std::string(), &format) || format.empty()) format = kKey;
  // The number advances with each request, whether or not a library is then saved: first "Untitled
  // Library #1", then "Untitled Library #2".
  const std::string name = FormatChecked(format, {double(untitledLibraries++)});
  if (!name.empty()) CopyCtoP(name.c_str(), file->longName, sizeof file->longName);
  return 1;
}

// Keeps the window wide enough for one column, then lays it out again.
int32_t Resized(WindowRef w, int32_t message, intptr_t parameter) {
  // The floating window class handles the message first, so the port measured next already has its
  // new size.
  FloatWindClass(message, intptr_t(w), parameter);
  const Rect port = PortRect(w);
  if (port.right - port.left < kLibMinimumWidth) win::SizeWindow(w, kLibMinimumWidth, port.bottom - port.top, true);
  CalcMaxOrigin(w);
  win::InvalWindowRect(w, PortRect(w));
  // The columns are worked out only now, from the corrected width.
  SendWindowMessage(w, kMsgSizeStructure, 0);
  return 1;
}

// Creates the window, attaches a library record, fills it from the file, then adds the bar, sizes,
// places and perhaps shows the window. Returns 1 once the library is built, even if the window
// stays hidden, and 0 otherwise.
int32_t NewProc(LibWindowParams* p) {
  if (!p) return 0;
  NewWindowParams n{};
  n.kind = kKindFloating;
  n.flags = kLibCreated;
  if (!FloatWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&n)) || !n.window) return 0;
  WindowRef w = n.window;
  win::ChangeWindowAttributes(w, win::kAttrResizable, 0);
  win::SetWindowTitle(w, std::string(reinterpret_cast<const char*>(p->title + 1), p->title[0]));
  // IsLibraryWindow recognises the window by this procedure, so LibraryOfWindow returns null until
  // it is set.
  SetWindowClassProc(w, LibClass);
  Handle library = NewLibraryRecord(w, p->refNum);
  bool built = false, converted = false;
  if (library) {
    LibraryRec* h = LibHeader(library);
    h->isReadOnly = p->readOnly;
    h->isResourceLibrary = p->resourceFile;
    SetLibrary(w, library);
    built = p->resourceFile ? BuildResourceLibraryStuff(library, &converted) : BuildNewLibraryStuff(library);
  }
  if (!built) {
    // The window lets go of the record before it is disposed of, so it never holds a dead handle.
    // The close goes straight to FloatWindClass, not through CloseProc, because the record and
    // file are already dealt with here and no drag handlers are installed yet.
    SetLibrary(w, nullptr);
    if (library) DisposeV7Library(library);
    CloseLibraryFile(p->refNum);
    FloatWindClass(kMsgClose, intptr_t(w), 0);
    return 0;
  }
  WStateData* s = WindowStatePtr(w);
  s->flags |= kLibCreated | kLibBuilt;
  s->topHeader = kLibHeaderHeight;
  s->originV = s->originH = 0;
  s->scrollMaxV = kLibScrollRange;
  s->scrollMaxH = 0;
  ctl::ControlLayout bar;
  bar.kind = ctl::kScrollBar;
  // A provisional rectangle; SizeStructure moves the bar to its place at the right edge.
  bar.bounds = Rect{0, 0, 16, kLibScrollWidth};
  ControlRef control = 0;
  if (ctl::CreateControl(w, bar, &control) == ctl::kNoErr) {
    ctl::SetControlReference(control, kLibScrollBar);
    ctl::SetControlMaximum(control, 0);
  }
  const int16_t t = TopInset(w);
  win::SizeWindow(w, kLibWindowWidth, t + kLibWindowHeight, false);
  const Rect bounds = win::GetAvailableWindowPositioningBounds(0);
  // Successive windows step down and to the left, then start over after three: with a top inset of
  // 20 the offsets run 0, 20, 40, 0.
  const int16_t offset = int16_t((LibraryOffset % 3) * t);
  win::MoveWindow(w, bounds.right - kLibWindowWidth - kLibPlacementMargin - offset,
                  bounds.top + kLibPlacementMargin + t + offset, false);
  LibraryOffset++;
  win::ConstrainWindowToScreen(w);
  // Layout needs the record, the bar and the final size, so it comes after all three.
  SendWindowMessage(w, kMsgSizeStructure, 0);
  if (p->standard) StandardLibWindow = w;
  InstallDragWindowHandlers(w);
  if (p->hidden) {
    // A hidden library is only flagged. One that is not hidden still stays off screen when there
    // is no current document window, but without the flag, and the conversion alert is then
    // skipped as well.
    WindowStatePtr(w)->flags |= kLibNeverShown;
  } else if (WindowRef doc = GetCurrentDocumentWindow(); doc && doc != WindowRef(kNoWindowState)) {
    win::ShowWindow(w);
    // Items of older versions had their names converted: the library is read-only.
    if (converted) OK3Alert(kLibraryConvertedMessage, p->title, nullptr, nullptr);
  }
  SetUserRect(w);
  return 1;
}

// The handle is fetched first, since clearing the state makes it unreachable. Clearing before the
// record is closed means GetLibWindowForLibraryFile no longer finds this window meanwhile.
int32_t CloseProc(WindowRef w) {
  Handle library = LibraryOfWindow(w);
  SetLibrary(w, nullptr);
  if (library) CloseV7LibFile(library);
  if (StandardLibWindow == w) StandardLibWindow = 0;
  RemoveDragWindowHandlers(w);
  return FloatWindClass(kMsgClose, intptr_t(w), 0);
}

}  // namespace

int32_t LibClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewProc(reinterpret_cast<LibWindowParams*>(parameter));
    case kMsgClose: return CloseProc(w);
    case kMsgDraw: DrawProc(w); return 1;
    case kMsgClick: return parameter ? ClickProc(w, reinterpret_cast<WindowClickParams*>(parameter)) : 0;
    case kMsgGrow: return Resized(w, message, parameter);
    case kMsgSizeStructure: SizeStructure(w); return 1;
    case kMsgContentClick:
      return parameter ? ContentClick(w, reinterpret_cast<WindowClickParams*>(parameter)->where) : 0;
    case kMsgScroll: return ScrollProc(w, reinterpret_cast<WindowScrollParams*>(parameter));
    case kMsgSetScroll:
      // The items are redrawn only when SetAScrollBar answers non-zero.
      if (SetAScrollBar(w, 1, 0)) {
        if (const WStateData* s = WindowStatePtr(w)) win::InvalWindowRect(w, s->activeRect);
      }
      return 1;
    case kMsgShow:
      win::ShowWindow(w);
      SetUserRect(w);
      return 1;
    case kMsgHide: win::HideWindow(w); return 1;
    case kMsgJustChangedSize: return Resized(w, message, parameter);
    case kMsgGetMouse: return GetMouseProc(w, reinterpret_cast<GetMouseParams*>(parameter));
    case kMsgZoom: return ZoomProc(w);
    case kMsgGetFiling: return FileInfoProc(reinterpret_cast<FileRec*>(parameter));
    default: return FloatWindClass(message, object, parameter);
  }
}

// Accepts 0 and windows of other classes, answering false for them.
bool IsLibraryWindow(WindowRef window) {
  const WStateData* s = window ? WindowStatePtr(window) : nullptr;
  return s && s->classProc == procs::RefOf(LibClass);
}

Handle LibraryOfWindow(WindowRef window) {
  // The class is checked before further6 is read, because those bytes hold a library handle only
  // in a library window.
  if (!IsLibraryWindow(window)) return nullptr;
  Handle h;
  std::memcpy(&h.ref, WindowStatePtr(window)->further6, 4);
  return LibHeader(h) ? h : Handle(nullptr);
}

std::vector<WindowRef> LibraryWindows() {
  std::vector<WindowRef> out;
  for (int16_t slot = 0; slot < WindowsAllocated; slot++)
    if (WindowRef w = WindowInSlot(slot); w && IsLibraryWindow(w)) out.push_back(w);
  return out;
}

// Windows whose record is missing or not valid are passed over.
WindowRef GetLibWindowForLibraryFile(int16_t refNum) {
  for (WindowRef w : LibraryWindows())
    if (const LibraryRec* h = LibHeader(LibraryOfWindow(w)); h && h->libRefNum == refNum) return w;
  return 0;
}

// Measures the title at the size DrawHeader draws it, then adds 16 pixels for margins and arrow: a
// 40-pixel title gives a rectangle 56 wide. Clicks are tested against this same rectangle.
Rect GetTinyMenuRect(WindowRef window) {
  const int16_t t = TopInset(window);
  uint8_t title[256];
  QPGetIndString(title, kLibraryTexts, 3);
  gfx::TextSize(9);
  const int16_t width = UTF8StringWidth(title);
  gfx::TextSize(0);
  const Rect port = PortRect(window);
  return Rect{int16_t(t + 1), port.left, int16_t(t + kLibHeaderHeight - 1), int16_t(port.left + width + 8 + 8)};
}

void GetLibItemRect(WindowRef window, Handle library, int16_t index, Rect* out) {
  const LibraryRec* h = LibHeader(library);
  const int16_t columns = h && h->libColumns > 0 ? h->libColumns : 1;
  // Items fill the grid row by row: with 2 columns, item 3 falls in row 1, column 1, so its cell
  // starts 78 pixels across and 107 down.
  const int32_t row = index / columns, column = index % columns;
  const int32_t top = row * kLibCellHeight * kLC, left = column * kLibCellWidth * kLC;
  *out = Rect{PixelV(window, top), PixelH(window, left), PixelV(window, top + kLibCellHeight * kLC),
              PixelH(window, left + kLibCellWidth * kLC)};
  // Only the top and left are inset, leaving 72 by 101 pixels of the 78 by 107 cell; the gap to
  // the next item comes from that item's own inset.
  out->top = int16_t(out->top + kLibItemInset);
  out->left = int16_t(out->left + kLibItemInset);
}

int16_t FindLibItem(WindowRef window, Point local) {
  Handle library = LibraryOfWindow(window);
  const LibraryRec* h = LibHeader(library);
  if (!h) return -1;
  for (int16_t i = 0; i < h->itemCount; i++) {
    Rect r;
    GetLibItemRect(window, library, i, &r);
    // Growing by 2 never makes neighbours overlap: one item ends 109 pixels down while the next
    // begins at 107 + 6 - 2 = 111.
    gfx::InsetRect(&r, -2, -2);
    if (gfx::PtInRect(local, r)) return i;
  }
  return -1;
}

// Inverts a 2-pixel frame around the item, so a second call with the same layout erases it. It
// sets no clip of its own; DrawProc and SelectLibItem clip to the item area first.
void HiliteLibItem(WindowRef window, int16_t index) {
  if (index < 0) return;
  Rect r;
  GetLibItemRect(window, LibraryOfWindow(window), index, &r);
  gfx::InsetRect(&r, -3, -3);
  // Trimming a pixel keeps adjoining frames apart: the first column's frame ends at 80 and the
  // second's starts at 81, so inverting one never disturbs the other.
  r.right = int16_t(r.right - 1);
  r.bottom = int16_t(r.bottom - 1);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::PenMode(gfx::patXor);
  gfx::PenSize(2, 2);
  gfx::FrameRect(r);
  gfx::PenNormal();
  gfx::SetPort(saved);
}

int16_t SelectLibItem(WindowRef window, int16_t index) {
  LibraryRec* h = LibHeader(LibraryOfWindow(window));
  // Selecting the same item again must do nothing, as inverting its frame once more would erase
  // it.
  if (!h || h->selectedItem == index) return index;
  const WStateData* s = WindowStatePtr(window);
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  if (s) gfx::ClipRect(s->activeRect);
  // This removes the old frame only if the item is still where it was drawn, so a change of
  // columns or origin has to be followed by a redraw.
  HiliteLibItem(window, h->selectedItem);
  LibHeader(LibraryOfWindow(window))->selectedItem = index;
  HiliteLibItem(window, index);
  gfx::ClipRect(Rect{-32000, -32000, 32000, 32000});
  gfx::SetPort(saved);
  return index;
}

// Hands out a copy, so the caller's descriptor does not depend on the library staying open.
bool GetLibraryItem(TemplateDesc* out, WindowRef window, int16_t index) {
  const TemplateDesc* d = LibDesc(LibraryOfWindow(window), index);
  if (!d || !out) return false;
  *out = *d;
  return true;
}

void ShowLibItem(WindowRef window, int16_t index) {
  LibraryRec* h = LibHeader(LibraryOfWindow(window));
  WStateData* s = WindowStatePtr(window);
  if (!h || !s || index < 0 || index >= h->itemCount) return;
  // The selection is set without inverting any frame, because the whole item area is redrawn
  // below.
  h->selectedItem = index;
  // With 2 columns, item 5 is in row 2, so the origin becomes 2 * 107 * 256 = 54784.
  s->originV = (index / std::max<int16_t>(1, h->libColumns)) * kLibCellHeight * kLC;
  SetAScrollBar(window, 1, 0);
  win::InvalWindowRect(window, WindowStatePtr(window)->activeRect);
}

// The unnamed last argument has no effect. A file number with no library window gives window 0,
// then a null record, and so a null result.
Handle GetLibHandle(OSType type, int16_t itemID, int16_t libraryFile, uint8_t) {
  WindowRef w = GetLibWindowForLibraryFile(libraryFile);
  Handle library = LibraryOfWindow(w);
  const LibraryRec* h = LibHeader(library);
  if (!h) return nullptr;
  return LibraryPart(library, type, itemID);
}
