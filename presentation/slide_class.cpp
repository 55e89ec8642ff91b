// The slide sorter's thumbnail view class (see slide_class.h).

#include "presentation/slide_class.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/color_management.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "platform/color/color_profiles.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "presentation/outliner_class.h"
#include "presentation/slide_clicks.h"
#include "presentation/slide_drawing.h"
#include "presentation/slide_list.h"
#include "presentation/slide_pictures.h"
#include "presentation/sorter_class.h"
#include "presentation/sorter_clicks.h"
#include "presentation/sorter_drawing.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "sheet/button_strip.h"

// Runs a notebook window while it shows its slides as a grid of pictures. SlideClass receives the
// window's messages and hands the ones it does not take to SorterClass. Entering the view brings
// the slide list in step with the outline, then makes SlideClass the window's class and sends the
// size message, which turns the content width into columns and cell frames. Drawing, mouse
// tracking and clicks work from those frames, so a new column count must reach UpdateSlideBounds
// before them. gSorterList follows the window bound last, so entry, sizing, drawing, clicks and
// keys call SetSorterGlobals before reading it.
int16_t whichSlideModified = -1;

namespace {

constexpr uint32_t kEnteredListFlag = 0x80;
constexpr int16_t kViewBlockHeight = 30;
constexpr uint16_t kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126, kKeyDelete = 51;

// Window references are 32-bit values carried in the message's pointer-wide object, so the cast
// goes through uint32_t.
WindowRef W(intptr_t object) { return WindowRef(uint32_t(object)); }

// The slide's thumbnail again, when it has a page.
void RemakeThumbnail(int16_t index) {
  SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!slide || !slide->pageState) return;
  Handle picture(slide->thumbnail);
  MakeThumbNailPict(slide, &picture);
  // The record is looked up again because making the picture may move the list's block or change
  // the list, which would leave the first pointer stale.
  if ((slide = SlideAt(gSorterList, index))) slide->thumbnail = picture.ref;
}

// Enters the view, also when the window already shows it: UpdateTheToDocWindow sends kMsgIn again
// after slides were copied in. The order matters: the list is updated, sorted and cleared of
// invalid slides before its count is stored and its cells are laid out. Without a slide list it
// returns 1 and leaves the window's class as it was.
int32_t InProc(WindowRef window) {
  if (OutlineItemCount(gOut) == 0) QPSendMessage(OutlinerClass, kMsgNew, intptr_t(window), 0);
  SetSorterGlobals(window);
  if (!gSorterList) {
    gSorterList = GetSorterHandle();
    if (!gSorterList) return 1;
  }
  // The outline is the source of the slides: code that adds outline items, such as PutSlideInDoc,
  // sets this dirty mark so that the list is rebuilt here.
  if (GetOutlinerDirty()) UpdateSorterList();
  SortSlides();
  DeleteInvalidSlides();
  SetSelectOrder();
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  SorterDataRec* h = SorterHeader(gSorterList);
  h->flags |= kSlideListThumbnails;
  h->laidOutCount = SlideListCount(gSorterList);
  MeasureListFont(window, h);
  gfx::TextFace(0);
  UpdateSlideBounds();
  // The header pointer points into the list's block, so it is fetched anew rather than carried
  // across the layout call.
  h = SorterHeader(gSorterList);
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) sheet->rowHeight = h->cell.bottom - h->cell.top;
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) std::memcpy(h->title, nb->title, 256);
  // The class is set before the size message below, which has to arrive at SizeStructure here and
  // not at the class of the view before.
  SetWindowClassProc(window, SlideClass);
  if (WStateData* s = WindowStatePtr(window)) {
    s->viewScale = 0x10001;
    s->originV = s->originH = 0;
    s->topInset = s->leftInset = 0;
    s->topHeader = s->leftHeader = 0;
    // The view buttons sit above the vertical scroll bar, as in the list view.
    s->scrollAreaV = kViewBlockHeight;
    s->flags &= ~kEnteredListFlag;
  }
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SlideSorterWindow = window;
  CallWindowKit(&WindowKitServices::setMenuBar, window);
  // Slides are dropped on libraries, and library items on the slides.
  CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
  CallDataSheet(&DataSheetServices::installToolbar, window, "sortertoolbar");
  SetScrollButton(window);
  int16_t count = SlideListCount(gSorterList);
  // A valid index means that one slide's page was opened from a sorter view, so one picture is
  // remade instead of going through the whole list. The mark is cleared once the picture is done,
  // and the next entry then takes the general path.
  if (whichSlideModified >= 0 && whichSlideModified < count) {
    if (SlideAt(gSorterList, whichSlideModified)->pageState) {
      RemakeThumbnail(whichSlideModified);
      whichSlideModified = -1;
    }
  } else {
    UpdateSlideThumbNails(false);
  }
  InstallSlideKeyHandler(window);
  // The toolbar and strip may have moved the content: all of it is drawn anew.
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 1;
}

// The scroll class handles the new size first, since the columns are computed from the content
// rectangle. The grid's extent is then stored and kMsgSetScroll is sent last, when drawingHeight
// and drawingWidth are up to date.
int32_t SizeStructure(WindowRef window) {
  gfx::SetPort(win::GetWindowPort(window));
  SetSorterGlobals(window);
  int16_t columnsBefore = SorterHeader(gSorterList) ? SorterHeader(gSorterList)->columns : 0;
  ScrollWindClass(kMsgSizeStructure, intptr_t(window), 0);
  WStateData* s = WindowStatePtr(window);
  SorterDataRec* h = SorterHeader(gSorterList);
  if (!s || !h) return 1;
  int16_t count = SlideListCount(gSorterList);
  int16_t columns = SlideColumns(int16_t(s->contentRect.right - s->contentRect.left));
  // Rounds up without a fraction: 7 slides in 3 columns give 6 / 3 + 1 = 3 rows, 6 slides give 5 /
  // 3 + 1 = 2. An empty list has to be told apart, or it would count as one row.
  int16_t rows = count == 0 ? 0 : int16_t((count - 1) / columns + 1);
  h->columns = columns;
  // The cells follow the columns at once, so a click before the next
  // drawing finds its slide.
  if (columns != columnsBefore) UpdateSlideBounds();
  h = SorterHeader(gSorterList);
  int32_t cellH = h->cell.bottom - h->cell.top, cellW = h->cell.right - h->cell.left;
  s->drawingHeight = cellH * rows;
  s->drawingWidth = cellW * columns;
  // The grid from the content's top left, cut at the content's bottom.
  Rect active{s->contentRect.top, s->contentRect.left,
              int16_t(std::min<int32_t>(s->contentRect.top + s->drawingHeight / kLargeOnePoint, 32000)),
              int16_t(std::min<int32_t>(s->contentRect.left + s->drawingWidth / kLargeOnePoint, 32000))};
  active.bottom = std::min(active.bottom, s->contentRect.bottom);
  s->activeRect = active;
  if (columns != columnsBefore) win::InvalWindowRect(window, s->contentRect);
  return ScrollWindClass(kMsgSetScroll, intptr_t(window), 0);
}

// Serves both the screen and the printer. When printing, the scroll bars, buttons, erasing and
// clipping to the content are left out, and only the slides are drawn.
int32_t DrawProc(WindowRef window) {
  SetSorterGlobals(window);
  gfx::SetPort(win::GetWindowPort(window));
  const WStateData* s = WindowStatePtr(window);
  if (!s) return 1;
  // On the screen the slides are matched from the working space to the
  // display; printed, they are not.
  std::optional<DisplayColorMatching> matching;
  if (!IAmPrinting) {
    ScrollWindClass(kMsgDraw, intptr_t(window), 0);
    gfx::SetPort(win::GetWindowPort(window));
    gfx::PenNormal();
    DrawSorterButtons(window);
    gfx::ClipRect(s->contentRect);
    gfx::EraseRect(s->contentRect);
    SetupDrawing(window, false);
    matching.emplace();
  }
  gfx::PenNormal();
  DrawSlides(window);
  // The matching ends here, before the port is put back, so that it covers the slides alone.
  matching.reset();
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  if (!IAmPrinting) CleanupDrawing();
  // The clip is opened to the full coordinate range, or later drawing in this port would still be
  // cut at the content rectangle.
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  return 1;
}

// The parameter is a pointer to a global Point, not the point itself. The cursor chosen is also
// left in gCursor, which SlideClick reads to decide whether a press on a selected slide starts a
// rename.
int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !globalPoint) return 0;
  Point global;
  std::memcpy(&global, reinterpret_cast<const void*>(globalPoint), sizeof global);
  Point local = win::GlobalToLocal(window, global);
  const SorterDataRec* h = SorterHeader(gSorterList);
  if (h && gfx::PtInRect(local, s->activeRect)) {
    int32_t cellH = h->cell.bottom - h->cell.top;
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
      const SlideDataRec* slide = SlideAt(gSorterList, i);
      // Passes over cells scrolled out above the view: with cells 100 high and the origin at 250,
      // a frame starting at 150 or less ends at or before the visible part.
      if (slide->frame.top <= s->originV - cellH) continue;
      Rect cell;
      LargeRectToRect(window, &slide->frame, &cell);
      if (!gfx::PtInRect(local, cell)) continue;
      Rect name;
      SlideNameBox(window, i, &name);
      if (gfx::PtInRect(local, name)) {
        ev::SetCursorResource(kSlideNameCursor);
        gCursor = kSlideNameCursor;
        return kSlideNameCursor;
      }
      break;
    }
  }
  ev::SetThemeCursor(ev::kThemeArrowCursor);
  gCursor = 0;
  return 0;
}

int32_t ClickProc(WindowRef window, WindowClickParams* click) {
  SetSorterGlobals(window);
  SetSelectOrder();
  const WStateData* s = WindowStatePtr(window);
  if (!s || !click || !gfx::PtInRect(click->where, s->activeRect)) return 0;
  return SlideClick(window, click);
}

}  // namespace

int16_t SlideColumns(int16_t contentWidth) {
  const SorterDataRec* h = SorterHeader(gSorterList);
  int32_t cellW = h ? h->cell.right - h->cell.left : 0;
  // The width is scaled to large units and divided, dropping the part column: a content of 640
  // pixels with cells 200 pixels wide holds 3. Two slides reduce that to 2. The lower limit comes
  // last, so an empty list still gives 1 and callers can divide by the result.
  int32_t columns = cellW > 0 ? int32_t(contentWidth) * kLargeOnePoint / cellW : 1;
  columns = std::min<int32_t>(columns, SlideListCount(gSorterList));
  return int16_t(std::max<int32_t>(columns, 1));
}

bool SlideKey(WindowRef window, uint16_t keyCode, uint32_t modifiers) {
  SetSorterGlobals(window);
  if (!gSorterList) return false;
  bool shift = (modifiers & ev::kShiftKey) != 0;
  switch (keyCode) {
    case kKeyLeft:
    case kKeyUp: {
      // On the first slide nothing moves, but the key still counts as handled. Up and Left do the
      // same: there is no step by a whole row.
      int16_t at = ActiveSlide();
      if (at > 0) SetHilites(window, int16_t(at - 1), kSlideHiliteInset, shift);
      return true;
    }
    case kKeyRight:
    case kKeyDown: SetHilites(window, int16_t(ActiveSlide() + 1), kSlideHiliteInset, shift); return true;
    case kKeyDelete: DeleteSorterItems(window); return true;
    default: return false;
  }
}

OSStatus HandleSlideKeys(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowRef(uint32_t(reinterpret_cast<uintptr_t>(data)));
  uint32_t code, modifiers;
  if (!ReadKeyEvent(event, &code, &modifiers)) return ev::kEventNotHandledErr;
  // The not-handled result lets the event go on to the next handler, so keys this view has no use
  // for keep their effect elsewhere.
  return SlideKey(window, uint16_t(code), modifiers) ? 0 : ev::kEventNotHandledErr;
}

void InstallSlideKeyHandler(WindowRef window) { InstallViewKeyHandler(window, HandleSlideKeys); }

// The function's address also identifies the view: SlideWindow, TakesDroppedSlides and
// UpdateTheToDocWindow compare a window's class with it.
int32_t SlideClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = W(object);
  switch (message) {
    case kMsgDraw: return DrawProc(window);
    case kMsgSizeStructure: return SizeStructure(window);
    case kMsgContentClick: return ClickProc(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgIn: return InProc(window);
    case kMsgMouseMoved: return MouseMovedProc(window, parameter);
    case kMsgNextView: return CallDataSheet(&DataSheetServices::gotoDataView, window);
    case kMsgPreviousView: return CallDataSheet(&DataSheetServices::gotoDrawView, window);
    default: return SorterClass(message, object, parameter);
  }
}
