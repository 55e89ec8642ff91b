// The sorter's list view class (see sorter_class.h).
#include "presentation/sorter_class.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/attrib_change.h"
#include "drawkit/colors.h"
#include "foundation/dispatch.h"
#include "foundation/resstrings.h"
#include "foundation/unitext.h"
#include "outline/outline_data.h"
#include "outline/outline_families.h"
#include "outline/outline_pages.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menu_tracking.h"
#include "platform/menus/menus.h"
#include "platform/print/print.h"
#include "platform/print/print_info.h"
#include "platform/text/port_text.h"
#include "presentation/outliner_class.h"
#include "presentation/slide_class.h"
#include "presentation/slide_printing.h"
#include "presentation/slide_list.h"
#include "presentation/sorter_clicks.h"
#include "presentation/sorter_drawing.h"
#include "presentation/sorter_undo.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_popups.h"
#include "sheet/sheet_selection.h"
#include "sheet/sheet_services.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/scroll_steps.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "drawing/tools/tool_palette.h"
#include "sheet/button_strip.h"

// Runs the slide sorter's list view as a window class: SorterClass takes a window's messages and
// gives them to the handlers here, or to the data window class when it has none. Handlers work on
// the shared gSorterList, selectOrder and SlideSorterWindow, so those that may run after a change
// of window call SetSorterGlobals first. A view switch sends Out to the old class and then In to
// the new one; In builds the list, its layout and the key handler, and Out takes the handler and
// the button strip away. Changes to slides or font are followed by new document sizes, a size
// message and a redraw.
int16_t gCursor = 0;

namespace {

constexpr uint32_t kSizeChangedFlag = 0x20000, kEnteredListFlag = 0x80;
constexpr int16_t kViewBlockHeight = 30, kViewButtonStep = 15;
constexpr int16_t kPageLayoutButton = 10259;
constexpr uint32_t kPrefsPrintingSlides = 0x200;
constexpr int16_t kSlidesViewTitle = 8;   // "Slides"
constexpr int16_t kSizeMenuTicks = 30;
constexpr uint16_t kKeyLeft = 123, kKeyRight = 124, kKeyDown = 125, kKeyUp = 126, kKeyDelete = 51;
constexpr uint32_t kAttribStyleSet = 0x1, kAttribSizeBy = 0x8, kAttribFont = 0x100, kAttribSize = 0x200,
                   kAttribColour = 0x400, kAttribStyleBits = 0x3F800, kAttribPlain = 0x40000;

// The first character lands in the high byte, so "DUPL" becomes 0x4455504C. The array of five
// takes in the closing zero, so a literal that is not four characters long does not compile. Case
// counts.
constexpr uint32_t FourCC(const char (&s)[5]) {
  return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 | uint8_t(s[3]);
}
// The command is the record's second 32-bit word; a null record gives 0, which matches none of the
// commands tested here.
uint32_t CommandOf(intptr_t record) { return record ? reinterpret_cast<const uint32_t*>(record)[1] : 0; }
WindowRef W(intptr_t object) { return WindowRef(uint32_t(object)); }

// The list view's document: a row per slide, less a point.
void FitDocumentHeight(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  const SorterDataRec* h = SorterHeader(gSorterList);
  // Four rows of 27 points make 107 points. An empty list would come out at minus one point and is
  // held at 0.
  if (s && h) s->drawingHeight = std::max<int32_t>(h->rowHeight * SlideListCount(gSorterList) - kLargeOnePoint, 0);
}

bool ThumbnailsShowing() {
  const SorterDataRec* h = SorterHeader(gSorterList);
  return h && (h->flags & kSlideListThumbnails);
}

// Font metrics, row height, label column and document size of the list
// view from the list's font.
void LayOutListView(WindowRef window) {
  // Must run again after a change of font or of the number of slides, as the sizes below are all
  // derived and stored, not worked out when drawing.
  SorterDataRec* h = SorterHeader(gSorterList);
  WStateData* s = WindowStatePtr(window);
  if (!h || !s) return;
  MeasureListFont(window, h);
  // Twice the ascent plus the leading, in points, then scaled to large units: ascent 12 and
  // leading 3 give a row of 27 points. MeasureListFont has to come first, as it supplies both
  // metrics.
  h->rowHeight = int32_t(2 * h->ascent + h->leading) * kLargeOnePoint;
  if (SheetRec* sheet = CurrentSheet(GetCurrentNoteBook())) sheet->rowHeight = h->rowHeight;
  uint8_t heading[256] = {0};
  QPGetIndString(heading, kSorterStrings, kNumberHeading);
  int16_t row = int16_t(h->rowHeight / kLargeOnePoint);
  s->topHeader = row;
  // One row height plus four widths of the number heading and 2 points: a 27 point row and a
  // heading 10 wide give a label column of 69.
  s->leftHeader = int16_t(row + 4 * txt::StringWidth(heading) + 2);
  s->drawingWidth = int32_t(gCharWidth) * kNameColumnEnd * kLargeOnePoint;
  FitDocumentHeight(window);
  s->lineStep = h->rowHeight;
}

// Makes the window a list view. Without a sorter list it stops early, before the window's class,
// layout or key handler is touched.
int32_t InProc(WindowRef window) {
  Handle notebook = GetCurrentNoteBook();
  if (OutlineItemCount(gOut) == 0) QPSendMessage(OutlinerClass, kMsgNew, window, 0);
  SetSorterGlobals(window);
  if (!gSorterList) {
    gSorterList = GetSorterHandle();
    if (!gSorterList) return 1;
  }
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  SorterDataRec* h = SorterHeader(gSorterList);
  // ThumbnailsShowing reads this flag; while it was set, the font calls below would answer 0 and
  // Select All would use the thumbnail mode.
  h->flags &= uint16_t(~kSlideListThumbnails);
  h->columns = 1;
  if (WStateData* s = WindowStatePtr(window)) {
    s->viewScale = 0x10001;
    s->originV = s->originH = 0;
    s->flags &= ~kEnteredListFlag;
    s->topInset = 0;
    s->leftInset = 0;
  }
  if (NoteBookRec* nb = NoteBookPtr(notebook)) std::memcpy(SorterHeader(gSorterList)->title, nb->title, 256);
  SetWindowClassProc(window, SorterClass);
  LayOutListView(window);
  if (GetOutlinerDirty()) UpdateSorterList();
  SortSlides();
  DeleteInvalidSlides();
  SetSelectOrder();
  // Laid out a second time because the steps above can change the number of slides, and the
  // document height depends on it.
  LayOutListView(window);
  // Room for two buttons of 15 above the scroll bar. It is set before the size message, which
  // places the bars, and ScrollAreaClick tests clicks against it.
  if (WStateData* s = WindowStatePtr(window)) s->scrollAreaV = kViewBlockHeight;
  SorterHeader(gSorterList)->laidOutCount = SlideListCount(gSorterList);
  // The bars are placed now and drawn with the whole window below.
  ctl::HoldControlDrawing(window, true);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  ctl::HoldControlDrawing(window, false);
  CallWindowKit(&WindowKitServices::setMenuBar, window);
  CallDataSheet(&DataSheetServices::installToolbar, window, "sortertoolbar");
  CallDataSheet(&DataSheetServices::setupImportBits);
  SetScrollButton(window);
  UpdateSorterBounds();
  SlideSorterWindow = window;
  InstallSorterKeyHandler(window);
  // The toolbar and strip may have moved the content: all of it is drawn anew.
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  return 1;
}

int32_t OutProc(WindowRef window) {
  // Undo is committed while the list view's state still stands; the lines below take that state
  // apart.
  CommitUndo(window);
  SlideSorterWindow = 0;
  SortOutlines();
  Rect port = gfx::GetPortBounds(win::GetWindowPort(window));
  if (WStateData* s = WindowStatePtr(window)) {
    // The view buttons go at once: the view that follows draws nothing in
    // the strip above its scroll bar, so its update would leave them.
    const int16_t top = s->scrollAreaV > 0 ? int16_t(s->contentRect.top - s->topHeader) : port.top;
    gfx::Port held = gfx::GetPort();
    gfx::SetPort(win::GetWindowPort(window));
    gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
    gfx::EraseRect(Rect{top, int16_t(port.right - 15), int16_t(top + kViewBlockHeight), port.right});
    // The caller's port comes back here; only the erasing needed the window's own port and an open
    // clip.
    gfx::SetPort(held);
    s = WindowStatePtr(window);
    s->scrollAreaV = 0;
    s->topHeader = s->leftHeader = 0;
  }
  win::InvalWindowRect(window, Rect{port.top, int16_t(port.right - 16), port.bottom, port.right});
  RemoveSorterKeyHandler(window);
  return 1;
}

// The sorter lets go of its pictures; when it is the view in front, the
// close is the window's own and goes on to the data window class. That class
// asks again while it frees the notebook, and does not begin its close twice.
int32_t CloseProc(WindowRef window, intptr_t parameter) {
  // The fields are zeroed after the release, so when close arrives a second time the loop finds no
  // handle to dispose of twice.
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    SlideDataRec* s = SlideAt(gSorterList, i);
    mem::DisposeHandle(Handle(s->thumbnail));
    mem::DisposeHandle(Handle(s->picture2));
    s->thumbnail = s->picture2 = 0;
  }
  SlideSorterWindow = 0;
  // When another view is in front, only the pictures and SlideSorterWindow are given up and the
  // close is not passed on.
  ClassProc shown = GetWindowClassProc(window);
  if (shown == SorterClass || shown == SlideClass) return DataWindClass(kMsgClose, intptr_t(window), parameter);
  return 1;
}

int32_t SizeStructure(WindowRef window) {
  if (WStateData* s = WindowStatePtr(window)) s->flags &= ~kSizeChangedFlag;
  // Goes straight to the scrolling class, past the data window class that takes the messages not
  // listed in SorterClass.
  ScrollWindClass(kMsgSizeStructure, window, 0);
  return 1;
}

int32_t ActivateProc(WindowRef window, int32_t message) {
  SetSorterGlobals(window);
  gfx::SetPort(win::GetWindowPort(window));
  ScrollWindClass(message, window, 0);
  if (message == kMsgActivate) {
    SlideSorterWindow = window;
    HideToolPalette();
    HandlePalettesInSorter(window);
    SetSorterGlobals(window);
  } else {
    // Once the window is inactive the shared list pointer is dropped, so code that may run
    // afterwards must call SetSorterGlobals before it uses the list.
    gSorterList = nullptr;
  }
  return 1;
}

int32_t ClickProc(WindowRef window, WindowClickParams* click) {
  SetSorterGlobals(window);
  // The selection order is brought up to date first, because the click handlers run with the
  // shared selectOrder.
  SetSelectOrder();
  const WStateData* s = WindowStatePtr(window);
  if (!s || !click) return 1;
  Point p = click->where;
  // The label column is tested before the rows. With no inset and a label column of 69, a click at
  // 40 across goes to the labels and one at 69 or beyond to the rows, if it lies in the active
  // rectangle. Clicks elsewhere are taken and do nothing.
  if (p.v >= s->activeRect.top && p.v < s->activeRect.bottom && p.h >= 0 && p.h < s->leftInset + s->leftHeader)
    return SorterLabelClick(window, click);
  if (gfx::PtInRect(p, s->activeRect)) return SorterClick(window, click);
  return 1;
}

int32_t ScrollProc(WindowRef window, WindowScrollParams* request) {
  if (!request) return 1;
  const WStateData* s = WindowStatePtr(window);
  Rect area = s ? s->contentRect : Rect{0, 0, 0, 0};
  int16_t dv = 0, dh = 0;
  switch (request->direction) {
    case kScrollThumb: ScrollThumb(request, &area, &dh, &dv); break;
    case kScrollLineLeft:
    case kScrollLineRight:
    case kScrollPageLeft:
    case kScrollPageRight: ScrollRightLeft(request, &area, &dh); break;
    // Also takes the two sorter directions that ScrollSorter sends to bring a row into view.
    default: SScrollUpDown(request, &area, &dv); break;
  }
  // The label column moves with the rows.
  area.left = 0;
  ScrollTheWindow(window, &area, Point{dv, dh}, false);
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  return 1;
}

int32_t MenuProc(WindowRef window, uint32_t command) {
  // A pending undo is closed before any command, even one not handled here, so that a duplicate's
  // undo record starts fresh.
  CommitUndo(window);
  if (command == FourCC("DUPL")) {
    // The undo record is saved while the list is still unchanged; saved after the duplicate, it
    // would hold the new slide too.
    SSaveSlideUndo(window, kSorterUndoAction);
    DuplicateSlide(window);
  } else if (command == FourCC("clea")) {
    DeleteSorterItems(window);
  } else if (command == FourCC("sall")) {
    SelectAllSlides(window, ThumbnailsShowing() ? 3 : 0);
  }
  return 1;
}

int32_t CheckProc(uint32_t command) {
  if (command == FourCC("DUPL")) {
    const SorterDataRec* h = SorterHeader(gSorterList);
    // Duplicate needs something to work on: a current slide that is a valid index, or a selection
    // order above 1.
    return h && ((h->currentSlide >= 0 && h->currentSlide < SlideListCount(gSorterList)) || selectOrder > 1) ? 1 : 0;
  }
  // Clear is always offered; where it does not apply (one slide left, or
  // neither a selected nor a current slide) it does nothing.
  if (command == FourCC("clea") || command == FourCC("sall")) return 1;
  return 0;
}

int32_t GetAttribProc(AttribChangeRec* record) {
  const SorterDataRec* h = SorterHeader(gSorterList);
  // The font belongs to the list view, so in the thumbnail view no attributes are reported, and
  // SetAttribProc refuses them in the same way.
  if (!record || !h || ThumbnailsShowing()) return 0;
  record->text.font = int16_t(h->font);
  record->text.size = h->size;
  record->text.style = h->style;
  record->text.color = h->colour;
  return 1;
}

int32_t SetAttribProc(WindowRef window, const AttribChangeRec* record) {
  SorterDataRec* h = SorterHeader(gSorterList);
  if (!record || !h || ThumbnailsShowing()) return 0;
  CommitUndo(window);
  uint32_t mask = record->changeMask;
  // With both high bits set, font, size, colour and style are all applied, whatever the lower bits
  // say. The 0x8 bit drops out in that case, so the size is taken as absolute and not as a step.
  uint32_t effective = (mask & 0x40000000) && (mask & 0x400000) ? 0x7FF00 : (mask & 0x7FF08);
  if (mask & 0x1) effective |= 0x4;
  if (effective & kAttribFont) h->font = uint16_t(record->text.font);
  if (effective & (kAttribSize | kAttribSizeBy)) {
    // A step is read as a signed byte: 255 means -1, so size 12 becomes 11. A result outside 6 to
    // 127 beeps and is brought to the nearer limit, so 6 less 2 stays 6.
    int32_t size = (effective & kAttribSizeBy) ? int32_t(h->size) + int8_t(record->text.size) : record->text.size;
    if (size < 6 || size > 127) {
      ev::SysBeep(1);
      size = std::clamp<int32_t>(size, 6, 127);
    }
    h->size = uint8_t(size);
  }
  uint8_t style = uint8_t(record->text.style & 0x7F);
  // Bit 0x4, or style bits together with plain, replaces the style; style bits alone toggle it,
  // and plain alone clears it. Toggling 2 on style 1 gives 3, and toggling it again gives 1.
  if (effective & 0x4) h->style = style;
  else if ((effective & kAttribStyleBits) && (effective & kAttribPlain)) h->style = style;
  else if (effective & kAttribStyleBits) h->style ^= style;
  else if (effective & kAttribPlain) h->style = 0;
  (void)kAttribStyleSet;
  if (effective & kAttribColour) h->colour = record->text.color;
  // The order matters: the font decides the row height, the row height the document size, and the
  // size message then fits the window to that before everything is redrawn.
  LayOutListView(window);
  SendWindowMessage(window, kMsgSizeStructure, 0);
  UpdateSorterBounds();
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  SetDirty(1);
  return 1;
}

// Button 10259 serves pages, backgrounds and the thumbnail view.
int32_t CheckButtonProc(WindowRef window, const SheetButton* button) {
  if (!button) return 0;
  // The answer rests on the window's class and not on the list's flag, so it is 0 while the list
  // view is in front.
  if (button->id == kPageLayoutButton) return GetWindowClassProc(window) == ClassProc(SlideClass) ? 1 : 0;
  return DefaultCheckButton(window, button);
}

// The show printed with the preferences' slide bit set; a print into a
// file goes into the same name with "Slides" before its extension.
int32_t PrintProc(WindowRef window, QPPrintInfo* job) {
  // The record is used only at its expected size, and is tested again after printing in case the
  // handle changed meanwhile. The flags word is then put back whole, not just the slide bit.
  const bool prefs = currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize;
  const uint32_t flags = prefs ? (*currentPrefs)->flags : 0;
  if (prefs) (*currentPrefs)->flags |= kPrefsPrintingSlides;
  // Comes before PrintSlides, which walks the notebook's drawing table to mark what prints.
  UpdateDrawingList(GetCurrentNoteBook());
  if (job && !job->settings.outputPath.empty()) {
    const std::string slides = std::string(" ") + GetCString(kViewTitleList, kSlidesViewTitle);
    job->settings.outputPath = CopyAppendedPrintDest(job->settings.outputPath, slides);
    // A session that is already open is given the settings again, so that it learns of the changed
    // path.
    if (job->session) prt::SetSessionSettings(job->session, job->format, job->settings);
  }
  const int16_t printed = PrintSlides(window, -1, -1, false, job);
  if (prefs && currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize) (*currentPrefs)->flags = flags;
  // Printing leaves the port, clip and text settings as it needed them; the window's port is made
  // current again with an open clip and default text before the bounds are updated.
  gfx::SetPort(win::GetWindowPort(window));
  gfx::ClipRect(Rect{-32768, -32768, 32767, 32767});
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  if (GetWindowClassProc(window) == ClassProc(SlideClass))
    UpdateSlideBounds();
  else
    UpdateSorterBounds();
  return printed;
}

int32_t MouseMovedProc(WindowRef window, intptr_t globalPoint) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !globalPoint) return 1;
  Point global;
  // The parameter is the address of a point in screen coordinates, not the point itself; it is
  // copied out and made local for the test.
  std::memcpy(&global, reinterpret_cast<const void*>(globalPoint), sizeof global);
  Point local = win::GlobalToLocal(window, global);
  if (gfx::PtInRect(local, s->activeRect)) {
    ev::SetCursorResource(kSorterCursor);
    gCursor = kSorterCursor;
  } else {
    ev::SetThemeCursor(ev::kThemeArrowCursor);
    gCursor = 0;
  }
  return 1;
}

int32_t ScrollAreaClick(WindowRef window, WindowClickParams* click) {
  const WStateData* s = WindowStatePtr(window);
  // Only clicks level with the view buttons are taken here. Once OutProc has set scrollAreaV to 0,
  // no click at 0 or below passes this test.
  if (s && click && click->where.v < s->scrollAreaV) return SorterChange(window, click->where);
  return DataWindClass(kMsgScrollAreaClick, intptr_t(window), reinterpret_cast<intptr_t>(click));
}

}  // namespace

void SwitchSorterView(WindowRef window, int32_t (*wanted)(int32_t, intptr_t, intptr_t)) {
  ClassProc old = GetWindowClassProc(window);
  if (!wanted || old == wanted) return;
  // The new class is in place before either message goes out, so a class lookup made during Out or
  // In already finds it. HandlePalettesInSorter relies on this too and is called last.
  SetWindowClassProc(window, wanted);
  QPSendMessage(old, kMsgOut, intptr_t(window), 0);
  QPSendMessage(wanted, kMsgIn, intptr_t(window), 0);
  HandlePalettesInSorter(window);
  ev::SetThemeCursor(ev::kThemeArrowCursor);
}

void HandlePalettesInSorter(WindowRef window) {
  const DataSheetServices& sheet = DataSheet();
  const bool thumbnails = GetWindowClassProc(window) == ClassProc(SlideClass);
  // The list view hides the applicator whatever the user chose; the thumbnail view shows it unless
  // the user has hidden it. The libraries follow the view alone.
  const bool hidden = !thumbnails || CallDataSheet(&DataSheetServices::applicatorHiddenByUser);
  // The applicator's class acts on its own palette, asked with no window.
  if (sheet.tempApplicClass) QPSendMessage(sheet.tempApplicClass, hidden ? kMsgHide : kMsgShow, 0, 0);
  CallWindowKit(&WindowKitServices::hideShowLibraries, thumbnails ? 1 : 0);
}

int16_t SorterChange(WindowRef window, Point where) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return 0;
  // Heights 0 to 14 give button 0 (list) and 15 to 29 button 1 (thumbnails). The rectangle is 14
  // high, which leaves a gap of one between them.
  int16_t button = int16_t(where.v / kViewButtonStep);
  Rect port = gfx::GetPortBounds(win::GetWindowPort(window));
  Rect r{int16_t(button * kViewButtonStep), int16_t(port.right - 14), int16_t(button * kViewButtonStep + 14),
         port.right};
  const SorterTracking& track = SorterTrackingNow();
  uint32_t start = track.tickCount();
  bool inside = true, inverted = true;
  gfx::InvertRect(r);
  while (track.stillDown()) {
    Point mouse;
    win::GetMouse(&mouse);
    inside = gfx::PtInRect(mouse, r);
    // Inverting twice restores the pixels, so the button is inverted only when the pointer crosses
    // its edge; inverted records what the screen shows.
    if (inside != inverted) {
      gfx::InvertRect(r);
      inverted = inside;
    }
    // Holding the thumbnail button for more than 30 ticks, about half a second, opens the sizes
    // menu. The highlight is taken off first, so the early return below leaves the button as it
    // was.
    if (button == 1 && inside && track.tickCount() - start > uint32_t(kSizeMenuTicks)) {
      if (inverted) gfx::InvertRect(r);
      // The strip's own sizes menu: the menu bar holds another menu of its ID.
      MenuRef menu = GetStripMenu(kThumbnailSizeMenu);
      if (menu) CallDataSheet(&DataSheetServices::viewSizeChk, menu);
      Point global = win::LocalToGlobal(window, Point{int16_t(r.top - 1), int16_t(r.left - 1)});
      int32_t choice = menu ? menus::PopUpMenuSelect(menu, global.v, global.h, 1) : 0;
      int16_t item = int16_t(menus::ChoiceItem(choice));
      // Dismissing the sizes cancels the switch.
      if (!item) return 0;
      CallDataSheet(&DataSheetServices::changeViewSize, item);
      // Choosing a size counts as a release on the button, wherever the pointer ended. The
      // highlight is already off, so inverted must be false or the line after the loop would turn
      // it on again.
      inside = true;
      inverted = false;
      break;
    }
    track.waitATick();
  }
  if (inverted) gfx::InvertRect(r);
  // Letting go outside the button cancels the switch.
  if (!inside) return 0;
  if (button == 0) SwitchSorterView(window, SorterClass);
  else if (button == 1) SwitchSorterView(window, SlideClass);
  return 1;
}

int16_t ScrollSorter(WindowRef window, int16_t index) {
  const WStateData* s = WindowStatePtr(window);
  if (!s || !SlideAt(gSorterList, index)) return 1;
  Rect r = SorterRowRect(window, index);
  WindowScrollParams request{window, {0, 0}, 0, uint32_t(index)};
  // A row below the visible part is tested first, then one above it. A row that lies wholly inside
  // leaves the direction at 0 and no scroll is sent.
  if (r.bottom > s->contentRect.bottom) request.direction = kScrollSorter11;
  else if (r.top < s->contentRect.top) request.direction = kScrollSorter10;
  if (request.direction) SendWindowMessage(window, kMsgScroll, reinterpret_cast<intptr_t>(&request));
  return 1;
}

void InvalSlide(WindowRef window, int16_t from, int16_t to, int16_t mode) {
  if (!SlideAt(gSorterList, to) || !SlideAt(gSorterList, from)) return;
  const WStateData* s = WindowStatePtr(window);
  if (!s) return;
  // The two ends may come in either order: from 5 to 2 covers rows 2 to 5. The left edge is 0
  // below, so the label column is redrawn with the rows.
  Rect a = SorterRowRect(window, std::min(from, to)), b = SorterRowRect(window, std::max(from, to));
  Rect r{a.top, 0, b.bottom, a.right};
  // Mode 2 widens the area by one pixel on each side. The limit to the content's top and bottom
  // comes after it, so the extra pixel cannot reach above or below the rows.
  if (mode == 2) gfx::InsetRect(&r, -1, -1);
  r.top = std::max(r.top, s->contentRect.top);
  r.bottom = std::min(r.bottom, s->contentRect.bottom);
  win::InvalWindowRect(window, r);
}

bool SorterKey(WindowRef window, uint16_t keyCode, uint32_t modifiers) {
  SetSorterGlobals(window);
  if (!gSorterList) return false;
  switch (keyCode) {
    case kKeyLeft:
    case kKeyUp: {
      int16_t at = ActiveSlide();
      // At the first slide nothing moves, yet the key still counts as handled and goes no further.
      if (at > 0) SetHilites(window, int16_t(at - 1), 0, false);
      return true;
    }
    case kKeyRight:
    case kKeyDown: SetHilites(window, int16_t(ActiveSlide() + 1), 0, false); return true;
    case kKeyDelete: DeleteSorterItems(window); return true;
    default: (void)modifiers; return false;
  }
}

bool ReadKeyEvent(ev::EventRef event, uint32_t* code, uint32_t* modifiers) {
  *code = *modifiers = 0;
  if (!event || ev::GetParamUInt32(event, ev::kParamKeyCode, ev::kTypeUInt32, code) != 0) return false;
  // Modifiers are optional: if they can't be read they stay 0 and the key still counts. Only a
  // missing key code makes the read fail.
  ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, modifiers);
  return true;
}

OSStatus HandleSorterKeys(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  WindowRef window = WindowRef(uint32_t(reinterpret_cast<uintptr_t>(data)));
  uint32_t code, modifiers;
  if (!ReadKeyEvent(event, &code, &modifiers)) return ev::kEventNotHandledErr;
  // Keys the sorter does not use are reported as not handled, so the event goes on to the next
  // handler.
  return SorterKey(window, uint16_t(code), modifiers) ? 0 : ev::kEventNotHandledErr;
}

void InstallViewKeyHandler(WindowRef window, ev::EventHandlerProc proc) {
  // The window state has room for one handler reference, so the old handler goes first; otherwise
  // it would stay installed with nothing left to remove it by.
  RemoveSorterKeyHandler(window);
  if (!WindowStatePtr(window)) return;
  static const ev::EventTypeSpec kKeys[] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                            {ev::kClassKeyboard, ev::kRawKeyRepeat}};
  EventHandlerRef handler = 0;
  ev::InstallEventHandler(win::GetWindowEventTarget(window), proc, 2, kKeys,
                          reinterpret_cast<void*>(uintptr_t(window)), &handler);
  if (WStateData* s = WindowStatePtr(window)) s->keyHandler = handler;
}

void InstallSorterKeyHandler(WindowRef window) { InstallViewKeyHandler(window, HandleSorterKeys); }

void RemoveSorterKeyHandler(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !s->keyHandler) return;
  ev::RemoveEventHandler(s->keyHandler);
  // Zeroed so that a second call finds nothing to remove; both OutProc and the next install call
  // this.
  s->keyHandler = 0;
}

int16_t DeleteOneSorterItem(WindowRef window, int16_t index, bool listView) {
  const SlideDataRec* slide = SlideAt(gSorterList, index);
  if (!slide) return 0;
  OutlinerDelete request{int16_t(slide->slideID), 0};
  // The outline item goes first. If the outliner answers 0, the slide stays, so the list and the
  // outline keep matching.
  if (!QPSendMessage(OutlinerClass, kMsgDelete, intptr_t(window), reinterpret_cast<intptr_t>(&request))) return 0;
  // DeleteCurrentSlide takes no index, so the slide to remove is made the current one.
  SorterHeader(gSorterList)->currentSlide = index;
  DeleteCurrentSlide();
  if (listView) FitDocumentHeight(window);
  win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  SendWindowMessage(window, kMsgSizeStructure, 0);
  SetOutlinerDirty(1);
  return 1;
}

int16_t DeleteSorterItems(WindowRef window) {
  SetSorterGlobals(window);
  // The last slide is never deleted; the loop below stops at one slide for the same reason.
  if (SlideListCount(gSorterList) <= 1) return 0;
  SetSelectOrder();
  bool listView = GetWindowClassProc(window) == SorterClass;
  // Up to 2, only the active slide is deleted; above that, the selected slides go together through
  // the outliner.
  if (selectOrder <= 2) {
    int16_t index = ActiveSlide();
    if (index < 0) return 0;
    DeleteOneSorterItem(window, index, listView);
  } else {
    if (!DeleteSelectedItemsInOutliner(window)) return 0;
    for (int16_t i = 0; i < SlideListCount(gSorterList) && SlideListCount(gSorterList) > 1;) {
      // Only the slides whose outline item went are removed.
      const SlideDataRec* s = SlideAt(gSorterList, i);
      // The index stays put after a deletion, because the next slide moves into its place. With
      // slides 1 and 2 of four going, index 1 is tested three times, the last time for the former
      // slide 3.
      if ((s->flags & kSlideHilited) && GetOutlineItemIndex(int16_t(s->slideID)) < 0) DeleteSlide(i);
      else ++i;
    }
    if (listView) FitDocumentHeight(window);
    win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
    SendWindowMessage(window, kMsgSizeStructure, 0);
  }
  SetSelectOrder();
  UpdateSorterBounds();
  SetDirty(1);
  return 0;
}

// The parameter's type depends on the message, and each case casts it to what its handler expects.
// A message given a case of its own no longer reaches the data window class unless its handler
// passes it on, as close and scroll area clicks do.
int32_t SorterClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = W(object);
  switch (message) {
    case kMsgClose: return CloseProc(window, parameter);
    case kMsgDraw: return DrawSorterList(window);
    case kMsgActivate:
    case kMsgDeactivate: return ActivateProc(window, message);
    case kMsgSizeStructure: return SizeStructure(window);
    case kMsgContentClick: return ClickProc(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgScroll: return ScrollProc(window, reinterpret_cast<WindowScrollParams*>(parameter));
    case kMsgMenuCommand: return MenuProc(window, CommandOf(parameter));
    case kMsgMenuCheck: return CheckProc(CommandOf(parameter));
    case kMsgSetAttrib: return SetAttribProc(window, reinterpret_cast<const AttribChangeRec*>(parameter));
    case kMsgGetAttrib: return GetAttribProc(reinterpret_cast<AttribChangeRec*>(parameter));
    case kMsgPrint: return PrintProc(window, reinterpret_cast<QPPrintInfo*>(parameter));
    case kMsgIn: return InProc(window);
    case kMsgOut: return OutProc(window);
    case kMsgScrollAreaClick: return ScrollAreaClick(window, reinterpret_cast<WindowClickParams*>(parameter));
    case kMsgBeforeSave: return 1;
    case kMsgCheckButton: return CheckButtonProc(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgDoButton: return DefaultDoButton(window, reinterpret_cast<const SheetButton*>(parameter));
    case kMsgMouseMoved: return MouseMovedProc(window, parameter);
    case kMsgNextView: return CallDataSheet(&DataSheetServices::gotoDataView, window);
    case kMsgPreviousView: return CallDataSheet(&DataSheetServices::gotoDrawView, window);
    default: return DataWindClass(message, object, parameter);
  }
}
