// View switching of the document window (see sheet_display.h).
#include "sheet/sheet_display.h"

#include "sheet/sheet_drawing.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "drawkit/element_table.h"
#include "foundation/handles.h"
#include "foundation/resstrings.h"
#include "foundation/unitext.h"
#include "platform/text/port_text.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Switches the document window between sheets and drawings, and sets up the state each view needs.
// DisplaySheet drives the switch: the view in front is asked to leave, its sheet is saved, the new
// view is put in, and only then do palettes, view-in message and title follow. The window's class
// function tells which view is in front, so it is read again after each change. A sheet and a
// drawing may share an ID; the sign argument tells them apart, negative meaning a drawing.
// CalcSheetLooks derives a sheet's font measures, headers and content area, and InstallDrawWindow
// ties a drawing record to the window.
constexpr int16_t kRowLabelSample = 6;   // 'STR#' 1299: the widest row number
constexpr int32_t kTextPad = 0x5A000;    // 1440 points

const NotebookServices& S() { return NotebookServicesNow(); }

// A view class that is not installed is null and matches nothing, not even a window without a
// class function.
bool Is(ClassProc proc, ClassProc wanted) { return wanted && proc == wanted; }

bool IsSplit(WindowRef window) {
  return S().splitWindClass && QPSendMessage(S().splitWindClass, kMsgCheckForSplit, window, 0) != 0;
}

bool ShowsDrawing(WindowRef window) {
  ClassProc proc = GetWindowClassProc(window);
  return Is(proc, S().drawWindClass) || Is(proc, S().backgroundWindClass);
}

void Palette(ClassProc proc, WindowRef window, int16_t message) {
  if (proc) QPSendMessage(proc, message, window, 0);
}

// Hides (show false) or shows the palettes that belong to the views.
void Palettes(WindowRef window, bool show) {
  // DisplaySheet calls this after the new view is in, so the class read here is the incoming one.
  // Hiding skips the palettes that view uses itself, which stay up without a flicker of hide and
  // show.
  const DataSheetServices& D = DataSheet();
  ClassProc proc = GetWindowClassProc(window);
  bool templateClass = Is(proc, S().templateWindClass), slide = Is(proc, S().slideClass);
  bool drawing = ShowsDrawing(window);
  // The background window counts as a drawing for the tool palette and the libraries, but not for
  // this palette.
  bool applicator = (drawing && Is(proc, S().drawWindClass)) || templateClass || slide;
  bool applicatorShown = D.tempApplicClass && !CallDataSheet(&DataSheetServices::applicatorHiddenByUser);
  if (!show) {
    if (!templateClass) Palette(D.templateToolClass, window, kMsgHide);
    if (!drawing) CallWindowKit(&WindowKitServices::hideToolPalette);
    if (applicatorShown && !applicator) Palette(D.tempApplicClass, window, kMsgHide);
    if (!drawing && !slide) CallWindowKit(&WindowKitServices::hideShowLibraries, 0);
    return;
  }
  if (templateClass) Palette(D.templateToolClass, window, kMsgShow);
  if (drawing) CallDataSheet(&DataSheetServices::showToolPalette, true);
  if (applicatorShown && applicator) Palette(D.tempApplicClass, window, kMsgShow);
  if (drawing || slide) CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
}

// Puts the drawing's state into the window; false when it is not in the table.
bool PutDrawing(WindowRef window, Handle notebook, int16_t id) {
  DrawingRec* d = nullptr;
  if (!IDtoPDrawHandle(notebook, id, &d) || !d) return false;
  // A drawing that needs its own window setup is refused while that service is absent, before the
  // window is touched.
  if ((d->kind & kDrawingNeedsWindow) && !HasNotebook(&NotebookServices::installNewDrawWindow)) return false;
  SetFrontSheet(window, notebook, ASheetToken{id, kTokenDrawing});
  return true;
}

}  // namespace

int16_t DisplaySheet(WindowRef window, int16_t id, int16_t sign) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!window || !nb) return 0;
  // Taken before the switch, because installing the new view can change it; both values are
  // compared further down.
  bool wasSplit = IsSplit(window);
  if (id < 0) return 0;
  ClassProc before = GetWindowClassProc(window);
  // While the window is split, the split class receives the leave message in place of the view's
  // own class.
  ClassProc current = wasSplit ? S().splitWindClass : before;
  SheetViewState view{};
  ReadViewState(window, &view);
  // The view asked for is already in front, so nothing is sent. The sorter case also covers its
  // slide view and is the one that answers 1.
  if (sign < 0 && view.drawingId == id && ShowsDrawing(window)) return 0;
  if (sign >= 0 && id == nb->sorterId && (Is(before, S().sorterClass) || Is(before, S().slideClass))) return 1;
  if (sign >= 0 && id == nb->outlinerId && Is(before, S().outlinerClass)) return 0;

  ViewOutParams next{id, sign};
  // The view in front can refuse by answering 0; nothing has changed at this point, so the switch
  // simply ends.
  if (QPSendMessage(current, kMsgOut, window, reinterpret_cast<intptr_t>(&next)) == 0) return 0;
  if (!ShowsDrawing(window)) SaveCurrentSheet(window);

  int16_t result;
  notebook = GetCurrentNoteBook();
  if (sign >= 0) {
    // The window is pointed at the notebook's sheet state before SetCurrentSheet works on it.
    win::SetWRefCon(window, NoteBookPtr(notebook)->sheetState.ref());
    result = SetCurrentSheet(window, notebook, id);
    if (result && Is(GetWindowClassProc(window), S().dataWindClass)) NoteBookPtr(notebook)->lastDataSheetId = id;
  } else {
    result = PutDrawing(window, notebook, id) ? 1 : 0;
    if (result) {
      ClassProc now = GetWindowClassProc(window);
      DrawingRec* d = nullptr;
      IDtoPDrawHandle(notebook, id, &d);
      if (d && Is(now, S().drawWindClass)) {
        // Templates and pages are remembered separately. A background is remembered as neither, so
        // it does not replace the last page.
        if (d->kind & kDrawingTemplate)
          NoteBookPtr(notebook)->lastTemplateId = id;
        else if (!(d->kind & kDrawingBackground))
          NoteBookPtr(notebook)->lastPageId = id;
      }
    }
  }
  Palettes(window, false);
  bool split = IsSplit(window);
  // The split ended during the switch, so its class is told before the new view comes in.
  if (wasSplit && !split) QPSendMessage(S().splitWindClass, kMsgNewOpened, window, 0);
  if (result == 1) {
    // The view-in message carries the class that was in front before, and its answer becomes the
    // result, so the new view can still turn the switch down.
    ClassProc incoming = split ? S().splitWindClass : GetWindowClassProc(window);
    result = QPSendMessage(incoming, kMsgIn, window, reinterpret_cast<intptr_t>(before));
  }
  // Gaining or losing the split changes the layout of the whole window, not just the content area.
  if (wasSplit != split) win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window)));
  // The title names the view now in front (":Data", a page, the sorter...).
  if (result == 1) SetNotebookTitle(GetCurrentNoteBook());
  if (result == 1) Palettes(window, true);
  return result;
}

// Turns the token's kind into the sign DisplaySheet expects; a token of any other kind does
// nothing.
void DisplayToken(ASheetToken token) {
  WindowRef window = GetCurrentDocumentWindow();
  if (IsSheetTokenKind(token.kind))
    DisplaySheet(window, token.id, 1);
  else if (IsDrawingTokenKind(token.kind))
    DisplaySheet(window, token.id, -1);
}

// A negative ID makes a new drawing record with the next free number from the notebook's counter;
// an ID of 0 or above must already be in the drawing table.
int16_t InstallDrawWindow(WindowRef window, int16_t kind, int16_t id) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 1;
  int16_t index;
  if (id <= -1) {
    id = int16_t(++nb->lastDrawingId);
    index = GetOpenDrawing(notebook);
    if (index < 0) return 1;
  } else {
    // The lookup returns a position counted from 1, with 0 for not found: position 3 becomes index
    // 2, and a missing ID becomes -1.
    index = int16_t(IDtoPDrawHandle(notebook, id, nullptr) - 1);
    if (index < 0) return 1;  // only existing drawings are registered by ID
  }
  Handle state = WindowStateOf(window);
  WStateData* s = WindowStatePtr(window);
  nb = NoteBookPtr(notebook);
  // Page size and print record come from the first drawing without family bits, other than this
  // one. The search stops there even if that drawing has no usable state, and the window then
  // keeps its own values.
  for (int16_t i = 0; s && i < nb->drawingCount; ++i) {
    DrawingRec* first = DrawingAtIndex(notebook, i);
    if ((first->kind & kDrawingFamilyMask) || i == index) continue;
    if (HasWindowState(first) && mem::GetSize(first->state) >= int32_t(sizeof(WStateData))) {
      const WStateData* page = reinterpret_cast<const WStateData*>(*Handle(first->state));
      s->pageHeight = page->pageHeight;
      s->pageWidth = page->pageWidth;
      std::memcpy(s->windRecordA, page->windRecordA, sizeof s->windRecordA);
    }
    break;
  }
  DrawingRec* d = DrawingAtIndex(notebook, index);
  d->kind = kind == kBackgroundDrawing ? kDrawingBackground : kind == kTemplateDrawing ? kDrawingTemplate : 0;
  d->id = id;
  SheetViewState view{};
  ReadViewState(window, &view);
  // A background gets no background of its own. The size test guards the cast, since the other
  // data may be missing or shorter than the record.
  if (kind != kBackgroundDrawing) {
    DrawingRec* background = nullptr;
    if (IDtoPDrawHandle(notebook, NoteBookPtr(notebook)->defaultBackgroundId, &background) && background &&
        IsValidHdl(view.otherInfo) && mem::GetSize(view.otherInfo) >= int32_t(sizeof(OtherDrawData))) {
      OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*view.otherInfo);
      o->backgroundId = background->id;
      o->backgroundWindow = background->state;
    }
  }
  // Looked up again after the calls above. The record then holds the same handles as the window's
  // view, not copies of what they refer to.
  d = DrawingAtIndex(notebook, index);
  d->window = window;
  d->table = view.elementTable;
  d->otherInfo = view.otherInfo;
  d->state = state;
  // DisplaySheet compares this ID to see that a drawing is already in front, so it has to be
  // written back.
  view.drawingId = id;
  WriteViewState(window, view);
  std::string title = win::GetWindowTitle(window);
  // The name holds 63 bytes at most, and the loop below backs up so that no UTF-8 character is
  // split. If a two-byte character sits at bytes 62 and 63, n goes from 63 to 62 and the whole
  // character is dropped.
  size_t n = std::min<size_t>(title.size(), 63);
  while (n > 0 && n < title.size() && (uint8_t(title[n]) & 0xC0) == 0x80) --n;
  d->name[0] = uint8_t(n);
  std::memcpy(d->name + 1, title.data(), n);
  nb = NoteBookPtr(notebook);
  if (s) {
    s->printSettings = nb->drawPrintSettings;
    s->pageFormat = nb->drawPageFormat;
  }
  SetIndexTable(notebook);
  return 1;
}

void CalcSheetLooks(WindowRef window) {
  // Keeps the sheet record locked, since its pointer is used across all the calls below.
  LockedCurrentSheet locked;
  SheetRec* sheet = locked.sheet();
  WStateData* s = WindowStatePtr(window);
  if (!sheet || !s) return;
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  gfx::TextFont(sheet->font);
  gfx::TextSize(sheet->size);
  gfx::TextFace(sheet->style);
  txt::QDFontInfo info;
  txt::GetFontInfo(&info);
  sheet->ascent = info.ascent;
  sheet->descent = info.descent;
  sheet->widMax = info.widMax;
  sheet->leading = info.leading;
  // Stored in 1/256 points: ascent 9, descent 2 and leading 1 give 14 * 256 = 3584. The column
  // header below shifts it back to 14.
  sheet->rowHeight = int32_t(info.ascent + info.descent + info.leading + 2) * 256;
  Rect bounds = gfx::GetPortBounds(win::GetWindowPort(window));
  // Text and outliner sheets have no row or column labels, so their content starts right at the
  // insets.
  if (sheet->flags & (kSheetText | kSheetOutliner)) {
    SetWindowClassProc(window, S().textWindClass);
    s = WindowStatePtr(window);
    s->topHeader = s->leftHeader = 0;
    s->contentRect = Rect{s->topInset, s->leftInset, bounds.bottom, bounds.right};
    s->drawingHeight = s->drawingWidth = kTextPad;
  } else {
    SetWindowClassProc(window, S().dataWindClass);
    // The state pointer is taken again after the class change.
    s = WindowStatePtr(window);
    std::string sample = GetCString(kSheetLabelList, kRowLabelSample);
    unsigned char p[256];
    p[0] = uint8_t(std::min<size_t>(sample.size(), 255));
    std::memcpy(p + 1, sample.data(), p[0]);
    unsigned char first[2] = {1, uint8_t(sample.empty() ? '0' : sample[0])};
    // A sample 30 wide whose first character is 6 wide gives 30 + 7 + 6 + 7 = 50. The larger of
    // this and the stored width wins, so the label column never narrows here, even after a change
    // to a smaller font.
    int16_t width = int16_t(UTF8StringWidth(p) + 7 + UTF8StringWidth(first) + 7);
    width = std::max<int16_t>(width, sheet->rowLabelWidth);
    sheet->rowLabelWidth = width;
    s->topHeader = int16_t(sheet->rowHeight >> 8);
    s->leftHeader = width;
    s->contentRect = Rect{int16_t(s->topInset + s->topHeader), int16_t(s->leftInset + s->leftHeader), bounds.bottom,
                          bounds.right};
    s->activeRect = s->contentRect;
    LargePoint pad;
    CalcPadSize(sheet, &pad);
    s->drawingHeight = pad.v;
    s->drawingWidth = pad.h;
  }
  gfx::SetPort(saved);
}

