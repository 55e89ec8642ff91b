// The root window class and the window geometry, page and scale helpers.
#include "ui/windows/root_window.h"

#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawkit/large_coords.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/uitools.h"
#include "platform/graphics/quickdraw.h"
#include "platform/text/port_text.h"
#include "ui/windows/scroll_window.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Handles the base window messages and the geometry, page size, view scale and text drawing that
// program windows share. NewWindow hangs a WStateData record on the window's refcon, CloseWindow
// deletes it, and the helpers find it again through WindowStatePtr. ScaleWindow stores the view
// scale there; MyStdText and MyStdTextMeas, installed in the ports, read it to scale text as it is
// drawn or measured. A scale packs its numerator in the high 16 bits and its denominator in the
// low 16, so 0x00020003 is 2:3.
const uint32_t Scalings[sNumScaleItems] = {0x00010004, 0x00010002, 0x00020003, 0x00030004, 0x00010001,
                                           0x00030002, 0x00020001, 0x00040001, 0x00010001};
bool LockOut = false;
WindowRef CurrentWindowDrawn = 0;
// While set, MyStdText leaves the caller's numer and denom alone; MyStdTextMeas does not look at
// it.
bool NeedFullText = false;
int16_t Recalcing = 0;
bool DoingStdText = false;

namespace {

constexpr int16_t kKind8Template = 139;
constexpr int16_t kPaletteTemplate = 129;
constexpr int16_t kDefaultTemplate = 128;
// Notebook flag that makes ScaleWindow clear the whole content area even when the scale goes down.
constexpr uint32_t kNotebookNoActiveErase = 0x40;

// The printing port's own procedures while InterceptPrintProcs has ours installed; 0 sends text to
// the standard ones.
ProcRef gPrinterText = 0;
ProcRef gPrinterMeasure = 0;

// Answers 1 with p->window filled in, or 0 with no window left behind.
int32_t NewWindow(NewWindowParams* p) {
  if (!p) return 0;
  int16_t kind = p->kind;
  int16_t templateId = kDefaultTemplate;
  if (kind == kKindFloating2) {
    // The template is chosen before the kind is folded into kKindFloating, so the two floating
    // kinds differ only in their template from here on.
    templateId = kKind8Template;
    kind = kKindFloating;
  } else if (kind == kKindFloating || kind == kKindToolPalette) {
    templateId = kPaletteTemplate;
  } else if (kind == kKindDialog) {
    templateId = p->dialogNumber;
  }
  if (p->flags & kNewNoWindow) return 0;  // nothing to carry a state record
  WindowRef w = 0;
  if (!GetANewWindow(templateId, kind, &w)) return 0;
  ReplaceQDProcs(w);
  QPIntlSetWTitle(w, p->title);
  Handle state = NewZeroHandle(sizeof(WStateData));
  if (!state) {
    // Without its state record the window would be unusable to the other messages, so it goes too.
    DisposeOfAWindow(w);
    return 0;
  }
  InitWStateData(state, p);
  reinterpret_cast<WStateData*>(*state)->classProc = ClassProcRef(WindClass);
  win::SetWRefCon(w, state.ref);
  p->window = w;
  return 1;
}

int32_t CloseWindow(WindowRef w) {
  if (!IsMyWindow(w)) return 0;
  Handle state = WindowState(w);
  // Unhooked before the handle is deleted, so nothing that runs while the window is disposed of
  // can reach the freed record through it.
  win::SetWRefCon(w, 0);
  DeleteHandle(state);
  DisposeOfAWindow(w);
  return 1;
}

bool IsFrontDocumentWindow(WindowRef w) {
  return win::GetFrontWindowOfClass(win::kDocumentWindowClass, true) == w;
}

int32_t Click(WindowRef w) {
  const WindowKitServices& kit = WindowKit();
  WindowRef appData = CallWindowKit(&WindowKitServices::appDataWindow);
  // 0 means the click was not used to bring a window forward: the window is in front already, or
  // LockOut holds back every window but the append-data one.
  if (IsFrontDocumentWindow(w) || (LockOut && w != appData)) return 0;
  if (kit.editingBackground && *kit.editingBackground && CallWindowKit(&WindowKitServices::checkBackgroundLink, w))
    return 1;
  CallWindowKit(&WindowKitServices::cancelAppendData);
  win::SelectWindow(w);
  CallWindowKit(&WindowKitServices::hideShowLibraries, 1);
  if (WStateData* s = WindowStatePtr(w)) s->updateState = 0;
  CallWindowKit(&WindowKitServices::clearInterruptedUpdate, w);
  return 1;
}

// A negative state runs the redo procedure, any other the undo procedure. A missing or undersized
// record, or one without a procedure, counts as done and answers 1.
int32_t Undo(Handle record) {
  if (!IsValidHdl(record) || mem::GetSize(record) < int32_t(sizeof(UndoRecord))) return 1;
  const UndoRecord* r = reinterpret_cast<const UndoRecord*>(*record);
  UndoProc proc = procs::Get<int16_t(Handle)>(r->state < 0 ? r->redoProc : r->undoProc);
  return proc ? proc(record) : 1;
}

// Compares the packed values, not the ratios: 0x00020004 is not listed although it equals 1:2.
bool IsListedScale(uint32_t scale) {
  for (uint32_t s : Scalings)
    if (s == scale) return true;
  return false;
}

int32_t JustChangedSize(WindowRef w) {
  gfx::SetPort(win::GetWindowPort(w));
  CalcMaxOrigin(w);
  SendWindowMessage(w, kMsgInvalidateControls, 0);
  SendWindowMessage(w, kMsgSizeStructure, 0);
  Rect strip;
  GetViewRect(w, &strip, 1);
  win::InvalWindowRect(w, strip);
  GetViewRect(w, &strip, 2);
  win::InvalWindowRect(w, strip);
  WStateData* s = WindowStatePtr(w);
  // A scale outside the list is taken as one fitted to the window, so it is worked out again for
  // the new size.
  if (s && !IsListedScale(s->viewScale)) ScaleWindow(w, kScaleFit);
  return 1;
}

double Quotient(uint32_t scale) {
  int16_t d = ScaleDenominator(scale);
  return d ? double(ScaleNumerator(scale)) / d : 0.0;
}

// Whole percent, cut and not rounded: 2:3 gives 200 / 3 = 66. A zero denominator gives 0.
int32_t Percent(uint32_t scale) {
  int16_t d = ScaleDenominator(scale);
  return d ? int32_t(ScaleNumerator(scale)) * 100 / d : 0;
}

bool IsSplit(WindowRef w) { return SendWindowMessage(w, kMsgCheckForSplit, 0) != 0; }

}  // namespace

int32_t WindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewWindow(reinterpret_cast<NewWindowParams*>(parameter));
    case kMsgClose: return CloseWindow(w);
    case kMsgClick: return Click(w);
    case kMsgActivate: {
      ActivateControls(w, true);
      WStateData* s = WindowStatePtr(w);
      if (s && s->scrollAreaH != 0) SendWindowMessage(w, kMsgSizeStructure, 0);
      SendWindowMessage(w, kMsgInvalidateControls, 0);
      // IsMyWindow's answer is compared as a window kind here, not as a yes or no; dialogs leave
      // the menu bar as it is.
      if (IsMyWindow(w) != kKindDialog) CallWindowKit(&WindowKitServices::setMenuBar, w);
      return 1;
    }
    case kMsgDeactivate:
      CallWindowKit(&WindowKitServices::updateStatusBox, w, 0);
      ActivateControls(w, false);
      SendWindowMessage(w, kMsgInvalidateControls, 0);
      return 1;
    case kMsgShowHide:
      win::ShowHide(w, !win::IsWindowVisible(w));
      return 1;
    // The parameter carries the record's 32-bit handle reference, not a pointer.
    case kMsgUndo: return Undo(Handle(uint32_t(parameter)));
    case kMsgCommitUndo: {
      gfx::Port port = gfx::GetPort();
      DisposeComObject(Handle(uint32_t(parameter)));
      // Cleared so that the window does not keep a reference to the disposed record.
      if (WStateData* s = WindowStatePtr(w)) s->undoRecord = nullptr;
      gfx::SetPort(port);
      return 1;
    }
    case kMsgJustChangedSize: return JustChangedSize(w);
    case kMsgAboutToChangeSize: return SendWindowMessage(w, kMsgInvalidateControls, 0);
    default: return 0;
  }
}

// Without a state record outRect is left untouched, so a caller has to set it beforehand if that
// can happen; GetViewRect does the same.
void GetActiveRect(WindowRef window, Rect* outRect, int16_t withHeaders) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !outRect) return;
  *outRect = s->activeRect;
  if (withHeaders) {
    outRect->top = int16_t(outRect->top - s->topHeader);
    outRect->left = int16_t(outRect->left - s->leftHeader);
  }
}

void GetViewRect(WindowRef window, Rect* outRect, int16_t part) {
  WStateData* s = WindowStatePtr(window);
  if (!s || !outRect) return;
  Rect a = s->activeRect;
  *outRect = a;
  switch (part) {
    // With an active area at top 40, left 50 and headers 16 high and 30 wide, part 1 runs from
    // left 20 to 50, part 2 from top 24 to 40, and part 3 is the box where the two meet.
    case 1: *outRect = Rect{a.top, int16_t(a.left - s->leftHeader), a.bottom, a.left}; break;
    case 2: *outRect = Rect{int16_t(a.top - s->topHeader), a.left, a.top, a.right}; break;
    case 3:
      *outRect = Rect{int16_t(a.top - s->topHeader), int16_t(a.left - s->leftHeader), a.top, a.left};
      break;
    case 4: {
      // Row heights have 8 fraction bits, so 3072 is 12 points. With no notebook or sheet the
      // height stays 0 and the rectangle is empty.
      int32_t row = 0;
      NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
      if (nb)
        if (SheetRec* sheet = SheetAtIndex(GetCurrentNoteBook(), nb->currentSheetIndex)) row = sheet->rowHeight;
      *outRect = Rect{a.top, int16_t(a.left - s->leftHeader), int16_t(a.top + (row >> 8)), a.right};
      break;
    }
    default: break;
  }
}

void SetPageData(WindowRef window, int16_t pagesAcross, int16_t pagesDown) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  int32_t height = 0, width = 0;
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) {
    height = nb->pageSize.pageHeight;
    width = nb->pageSize.pageWidth;
  }
  // The notebook's own page size comes first; the window's page format is asked only when either
  // side is 0, and if it cannot answer, the record stays unchanged.
  if (height == 0 || width == 0) {
    Rect page;
    if (!s->pageFormat || !CallNotebook(&NotebookServices::pageRect, s->pageFormat, &page)) return;
    // Rounds down to a multiple of 1024, that is 4 points: a page 611 points high gives 156416,
    // which becomes 155648, or 608 points.
    height = ((page.bottom - page.top) * 256) & ~1023;
    width = ((page.right - page.left) * 256) & ~1023;
    // Fetched again because the outside call may have moved the handle's block or removed the
    // record.
    s = WindowStatePtr(window);
    if (!s) return;
  }
  s->pageHeight = height;
  s->pageWidth = width;
  s->drawingHeight = height * pagesDown;
  s->drawingWidth = width * pagesAcross;
  s->pagesAcross = pagesAcross;
  s->pagesDown = pagesDown;
}

// Takes the tighter of the two ratios so that the whole drawing fits. A 600 by 400 content area
// and a 1200 by 600 drawing give 600:1200 by width and 400:600 by height, so the answer is
// 600:1200, unreduced. Empty sides, or a drawing side over 32767 that would not fit in 16 bits,
// give 1:1.
uint32_t ScaleWindowToFit(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return kScale100;
  int32_t w = s->contentRect.right - s->contentRect.left, h = s->contentRect.bottom - s->contentRect.top;
  int32_t W = s->drawingWidth >> 8, H = s->drawingHeight >> 8;
  if (W <= 0 || H <= 0 || w <= 0 || h <= 0 || W > 32767 || H > 32767) return kScale100;
  // Fixed-point quotients, 16 fraction bits.
  int64_t byWidth = (int64_t(w) << 16) / W, byHeight = (int64_t(h) << 16) / H;
  if (byWidth < byHeight) return uint32_t(w) << 16 | uint32_t(W);
  return uint32_t(h) << 16 | uint32_t(H);
}

bool ScalingUp(uint32_t a, uint32_t b) { return Quotient(a) > Quotient(b); }

// Answers 1 only when this window's scale changed. The drawings' records may be updated even when
// the answer is 0.
int16_t ScaleWindow(WindowRef window, uint32_t scale) {
  WStateData* s = WindowStatePtr(window);
  if (!s || scale == 0) return 0;
  if (scale == kScaleFit) scale = ScaleWindowToFit(window);
  int16_t changed = 0;
  if (scale != s->viewScale) {
    uint32_t old = s->viewScale;
    s->viewScale = scale;
    s->updateState = 0;
    changed = 1;
    gfx::Port oldPort = gfx::GetPort();
    gfx::Port port = win::GetWindowPort(window);
    gfx::SetPort(port);
    const gfx::OwnedRgn ownedClip = gfx::NewOwnedRgn();
    const RgnHandle clip = ownedClip.Get();
    gfx::GetClip(clip);
    Rect area = s->contentRect;
    NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
    // Chooses what to clear: the pane of a split window, the active area plus one pixel at the
    // right and bottom when the scale does not go up, otherwise the whole content area.
    if (IsSplit(window)) {
      SendWindowMessage(window, kMsgGetPaneRect, reinterpret_cast<intptr_t>(&area));
    } else if (!ScalingUp(scale, old) && !(nb && (nb->flags & kNotebookNoActiveErase))) {
      s = WindowStatePtr(window);
      area = s->activeRect;
      area.bottom = int16_t(area.bottom + 1);
      area.right = int16_t(area.right + 1);
    }
    s = WindowStatePtr(window);
    // With this guide flag set, the header strips are cleared and redrawn along with the area.
    if (s->rulers.guideFlags & 1) {
      area.top = int16_t(area.top - s->topHeader);
      area.left = int16_t(area.left - s->leftHeader);
    }
    // The clip has to cover the area before the erase, or an older, narrower clip would leave part
    // of the previous scale on screen. The saved clip goes back below.
    gfx::ClipRect(area);
    win::InvalWindowRect(window, area);
    gfx::EraseRect(area);
    SendWindowMessage(window, kMsgSizeStructure, 0);
    gfx::SetClip(clip);
    gfx::SetPort(oldPort);
    CallWindowKit(&WindowKitServices::updateStatusBox, window, 9);
  }
  // Unless Shift is down, the scale is copied into the state record of each drawing in the current
  // notebook, so the other pages open at the same scale.
  if (!ShiftKey()) {
    Handle notebook = GetCurrentNoteBook();
    NoteBookRec* nb = NoteBookPtr(notebook);
    Handle table = nb ? Handle(nb->drawings) : Handle(nullptr);
    int32_t count = IsValidHdl(table) ? mem::GetSize(table) / kDrawingRecSize : 0;
    for (int32_t i = 0; i < count; ++i) {
      DrawingRec* d = DrawingAtIndex(notebook, int16_t(i));
      if (!d) continue;
      Handle state = d->state;
      if (IsValidHdl(state) && mem::GetSize(state) >= int32_t(sizeof(WStateData)))
        reinterpret_cast<WStateData*>(*state)->viewScale = scale;
    }
  }
  return changed;
}

void ShiftScale(int16_t direction, const Point* point) {
  WindowRef w = GetCurrentDocumentWindow();
  if (!w) w = win::FrontNonFloatingWindow();
  WStateData* s = WindowStatePtr(w);
  if (!s || direction == 0) return;
  // Steps compare whole percentages, so a fitted 600:1200 counts as 50 and one step up gives 2:3
  // (66).
  int32_t current = Percent(s->viewScale);
  int found = -1;
  if (direction > 0) {
    // Indexes 0 to 7 rise in scale; the ninth entry repeats 1:1 and would break that order, so it
    // is left out.
    for (int i = 0; i <= 7 && found < 0; ++i)
      if (Percent(Scalings[i]) > current) found = i;
  } else {
    for (int i = 6; i >= 0 && found < 0; --i)
      if (Percent(Scalings[i]) < current) found = i;
  }
  if (found < 0) return;
  // Remembers 1:1 as the last scale when a step leaves it.
  if (s->viewScale == kScale100) s->lastScale = kScale100;
  ScaleWindow(w, Scalings[found]);
  if (!point) return;
  s = WindowStatePtr(w);
  // The conversions run after ScaleWindow and so use the new scale. The origin moves by the
  // distance from the view's centre to the point: a point 100 points right of the centre adds
  // 25600 to originH. Neither origin may end below 0.
  LargePoint p, topLeft, bottomRight;
  LocalToLarge(w, *point, &p);
  LocalToLarge(w, Point{s->contentRect.top, s->contentRect.left}, &topLeft);
  LocalToLarge(w, Point{s->contentRect.bottom, s->contentRect.right}, &bottomRight);
  int32_t centreV = topLeft.v + (bottomRight.v - topLeft.v) / 2;
  int32_t centreH = topLeft.h + (bottomRight.h - topLeft.h) / 2;
  s->originV += p.v - centreV;
  s->originH += p.h - centreH;
  if (s->originV < 0) s->originV = 0;
  if (s->originH < 0) s->originH = 0;
  SetAScrollBar(w, 1, 1);
}

void SetUserRect(WindowRef window) {
  Rect content;
  // The user state is replaced only when the bounds could be read, so a failure keeps the earlier
  // one.
  if (win::GetWindowBounds(window, win::kContentRgn, &content) == 0) win::SetWindowUserState(window, content);
}

// --- text procedures ----------------------------------------------------------

void ReplaceQDProcs(WindowRef window) { ReplacePortQDProcs(win::GetWindowPort(window)); }

void ReplacePortQDProcs(gfx::Port port) {
  gfx::PortRec* rec = gfx::GetPortRec(port);
  if (!rec) return;
  rec->textProc = procs::RefOf(MyStdText);
  rec->txMeasProc = procs::RefOf(MyStdTextMeas);
}

// Call with install true before printing to the port and false after it. Installing saves the
// port's procedures and puts ours in front of them; removing restores the saved pair.
void InterceptPrintProcs(gfx::Port port, bool install) {
  gfx::PortRec* rec = port ? gfx::GetPortRec(port) : nullptr;
  if (!rec) {
    // With no port record there is nothing to restore, but the saved pair is dropped so later text
    // does not go to a printer procedure.
    gPrinterText = gPrinterMeasure = 0;
    return;
  }
  if (install) {
    // The port's own procedures, unless they are ours already (which would
    // call themselves).
    ProcRef ours = procs::RefOf(MyStdText), oursMeasure = procs::RefOf(MyStdTextMeas);
    gPrinterText = rec->textProc == ours ? 0 : rec->textProc;
    gPrinterMeasure = rec->txMeasProc == oursMeasure ? 0 : rec->txMeasProc;
    rec->textProc = procs::RefOf(MyStdText);
    rec->txMeasProc = procs::RefOf(MyStdTextMeas);
  } else {
    rec->textProc = gPrinterText;
    rec->txMeasProc = gPrinterMeasure;
    // Cleared after the restore, so MyStdText goes back to the standard text procedure.
    gPrinterText = gPrinterMeasure = 0;
  }
}

namespace {

// CurrentWindowDrawn wins over the port's own window, so drawing into another port can follow the
// named window's scale.
WindowRef WindowDrawn() {
  return CurrentWindowDrawn ? CurrentWindowDrawn : win::GetWindowFromPort(gfx::GetPort());
}

// Scales numer and denom by the window's view when both are 1:1.
void ApplyViewScale(Point* numer, Point* denom) {
  WStateData* s = WindowStatePtr(WindowDrawn());
  // Any other ratio means that the caller has already chosen a scale, which must not be multiplied
  // again.
  if (!(numer->h == 1 && numer->v == 1 && denom->h == 1 && denom->v == 1)) return;
  uint32_t scale = s ? s->viewScale : kScale100;
  int16_t n = ScaleNumerator(scale), d = ScaleDenominator(scale);
  if (n <= 0 || d <= 0) n = d = 1;
  int32_t nh = n, nv = n, dh = d, dv = d;
  // Scaled drawing adds the ratio of destination to source. At view 1:2 with a source 400 wide and
  // a destination 200 wide, the width ratio becomes 1 * 200 : 2 * 400, or 1:4.
  if (s && s->scaledDraw) {
    int32_t destW = (s->destRect[3] - s->destRect[1]) >> 8, destH = (s->destRect[2] - s->destRect[0]) >> 8;
    int32_t srcW = (s->sourceRect[3] - s->sourceRect[1]) >> 8, srcH = (s->sourceRect[2] - s->sourceRect[0]) >> 8;
    if (destW > 0 && destH > 0 && srcW > 0 && srcH > 0) {
      // The products are halved in pairs until both fit in 16 bits, which keeps the ratio close.
      // If a side reaches 0 on the way, all four fall back to 1.
      nh *= destW, dh *= srcW, nv *= destH, dv *= srcH;
      while (nh > 32767 || dh > 32767) nh /= 2, dh /= 2;
      while (nv > 32767 || dv > 32767) nv /= 2, dv /= 2;
      if (!nh || !dh || !nv || !dv) nh = dh = nv = dv = 1;
    }
  }
  *numer = Point{int16_t(nv), int16_t(nh)};
  *denom = Point{int16_t(dv), int16_t(dh)};
}

}  // namespace

void MyStdText(int16_t count, const char* text, Point numer, Point denom) {
  if (!NeedFullText) ApplyViewScale(&numer, &denom);
  if (txt::TextDrawProc printer = procs::Get<void(int16_t, const char*, Point, Point)>(gPrinterText)) {
    // Marks the printer's run, so that when its procedure measures text through MyStdTextMeas the
    // view scale is not applied a second time.
    DoingStdText = true;
    printer(count, text, numer, denom);
    DoingStdText = false;
    return;
  }
  txt::StdText(count, text, numer, denom);
}

int16_t MyStdTextMeas(int16_t count, const char* text, Point* numer, Point* denom, txt::QDFontInfo* info) {
  // Recalcing keeps measurements free of the view scale. Otherwise the scaled ratio is written
  // back through numer and denom, so the caller sees it.
  if (!Recalcing && !DoingStdText) ApplyViewScale(numer, denom);
  if (txt::TextMeasureProc printer =
          procs::Get<int16_t(int16_t, const char*, Point*, Point*, txt::QDFontInfo*)>(gPrinterMeasure))
    return printer(count, text, numer, denom, info);
  return txt::StdTxMeas(count, text, numer, denom, info);
}
