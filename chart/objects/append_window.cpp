// The append-data window (see append_window.h).
#include "chart/objects/append_window.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_info.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_state.h"
#include "chart/objects/chart_elements.h"
#include "chart/objects/selected_chart.h"
#include "chart/objects/chart_updating.h"
#include "chart/objects/plot_frame_resize.h"
#include "chart/objects/titles_window.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/data_window.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_services.h"
#include "document/sheet_tokens.h"
#include "drawkit/element_table.h"
#include "drawing/window/draw_window.h"
#include "foundation/unitext.h"
#include "platform/graphics/quickdraw.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "ui/windows/float_window.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Runs a floating window that stays open while data is selected for a chart, then rebuilds an
// existing chart or makes a new one when the selection is accepted. AppDataWindClass receives the
// window's messages and passes creation to NewProc, drawing to DrawAppendWindow and clicks to
// ClickProc. The Appending globals carry the state between these steps, and AppendingType must be
// set before the window opens, because it picks the texts and what accepting does: 1 and 2
// rebuild, 3 makes a new chart. TossAppendWind closes the window but keeps the chart's id for the
// rebuild; CancelAppendWind gives up the whole operation.
WindowRef AppDataWindow = 0;
int16_t AppRsrcID = kAppendTexts;
// Starting values; NewProc works out all three from the button texts and the top inset, and
// drawing relies on the results.
int16_t AppBoxWidth = 150, AppBoxHeight = 70, AppWindowHeight = 155;

namespace {

constexpr int16_t kButtonHeight = 20;
constexpr int16_t kTitleButtons = 4;
constexpr uint32_t kAppendStateFlag = 32;
constexpr uint16_t kAcceptEnabled = 0, kButtonDimmed = 255;

int16_t TopMargin(WindowRef w) {
  const WStateData* s = WindowStatePtr(w);
  return s ? s->topInset : 0;
}

std::string Text(int16_t list, int16_t index) { return AppendText(list, index); }

int16_t TextWidth(const std::string& text) {
  uint8_t p[256];
  // The width is measured on a Pascal string, whose length byte holds at most 255, so a longer
  // text is measured by its first 255 bytes.
  size_t n = std::min<size_t>(text.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
  return UTF8StringWidth(p);
}

ControlRef MakeButton(WindowRef w, int16_t reference, const std::string& title, const Rect& bounds) {
  ctl::ControlLayout layout;
  layout.kind = ctl::kPushButton;
  layout.bounds = bounds;
  // The signature and reference number are how AppendButton finds the control again, so the
  // references need not be stored.
  layout.id = ctl::ControlID{kAppendSignature, reference};
  layout.title = title;
  ControlRef c = 0;
  if (ctl::CreateControl(w, layout, &c) != 0) return 0;
  return c;
}

void MoveButton(ControlRef c, int16_t left, int16_t top, int16_t width) {
  if (c) ctl::SetControlBounds(c, Rect{top, left, int16_t(top + kButtonHeight), int16_t(left + width)});
}

void RedrawDocument() {
  if (WindowRef doc = GetCurrentDocumentWindow())
    win::InvalWindowRect(doc, gfx::GetPortBounds(win::GetWindowPort(doc)));
}

// The state of an append that never got its window.
void ResetAppending() {
  AppendingData = 0;
  AppendingType = 0;
  AppendingNew = 0;
  AppendingChartID = -1;
  ChartProtoSheetID = kNoChartProto;
  ProtoChartToUse = -1;
  LockOut = false;
}

void ShowChartPage() {
  WindowRef doc = GetCurrentDocumentWindow();
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!doc || !nb) return;
  ASheetToken page = LongToToken(nb->chartPageToken);
  if (page.kind == kTokenDrawing && page.id > 0 && ValidToken(page)) DisplaySheet(doc, page.id, -1);
}

void ShowAppendingPage() {
  WindowRef doc = GetCurrentDocumentWindow();
  ASheetToken page = LongToToken(AppendingSheetToken);
  if (!doc || !ValidToken(page)) return;
  DisplaySheet(doc, page.id, page.kind == kTokenDrawing ? int16_t(-1) : int16_t(1));
}

int16_t NewProc() {
  NewWindowParams p{};
  p.kind = kKindFloating;
  if (!FloatWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)) || !p.window) return 0;
  WindowRef w = p.window;
  win::ChangeWindowAttributes(w, 0, win::kAttrCloseBox);
  CallWindowKit(&WindowKitServices::hideShowLibraries, 0);
  // Must be set before the buttons are moved below, because AppendButton looks them up through
  // this global.
  AppDataWindow = w;
  const int16_t t = TopMargin(w);

  SetRsrcID();
  const std::string accept = Text(AppRsrcID, 2), cancel = Text(AppRsrcID, 3), titles = Text(AppRsrcID, 4);
  // All buttons share one width, that of the widest text among the three main and four title
  // buttons, plus 30.
  int16_t width = std::max({TextWidth(accept), TextWidth(cancel), TextWidth(titles)});
  for (int16_t i = 5; i <= 8; ++i) width = std::max(width, TextWidth(Text(kTitlesTexts, i)));
  width = int16_t(width + 30);

  // The three main buttons are made at a provisional place, because their top depends on the box
  // height, which is known only after the title buttons have been laid out.
  Rect none{0, 0, kButtonHeight, width};
  MakeButton(w, kAppendAccept, accept, none);
  ControlRef titleButton = MakeButton(w, kAppendTitles, titles, none);
  MakeButton(w, kAppendCancel, cancel, none);
  // A dimmed button is ignored by TrackAppendButton, so the titles cannot be opened for a chart
  // without any.
  if (titleButton && !CheckForChartTitles()) ctl::HiliteControl(titleButton, kButtonDimmed);

  // The box spans the three main buttons and the two gaps of 7 between them. With width 100 it is
  // 314 wide; the buttons start at 7, 114 and 221, and the last ends at 321, the right edge of the
  // box.
  AppBoxWidth = int16_t(3 * width + 14);
  int16_t lastBottom = 0;
  for (int16_t i = 0; i < kTitleButtons; ++i) {
    // The left edge of these buttons, AppBoxWidth + 21, is also the width the window is given
    // below, so they lie just beyond its right edge while it keeps that size.
    int16_t top = int16_t(t + 10 + 30 * i);
    ControlRef b = MakeButton(w, int16_t(kFirstTitleButton + i), Text(kTitlesTexts, int16_t(5 + i)),
                              Rect{top, int16_t(AppBoxWidth + 21), int16_t(t + 30 + 30 * i),
                                   int16_t(AppBoxWidth + 21 + width)});
    (void)b;
    lastBottom = int16_t(t + 30 + 30 * i);
  }
  // With an inset of 0 the last title button ends at 120, so the window is 127 high and the box
  // height 91. The main buttons then run from 98 to 118. The inset shifts everything down by the
  // same amount.
  AppWindowHeight = std::max<int16_t>(AppBoxHeight, int16_t(lastBottom + 7));
  AppBoxHeight = int16_t(AppWindowHeight - 36 - t);
  for (int16_t i = 0; i < 3; ++i)
    MoveButton(AppendButton(int16_t(kAppendAccept + i)), int16_t(7 + i * (width + 7)), int16_t(AppBoxHeight + 7 + t),
               width);

  // Handed over after the buttons and sizes are ready, since drawing through AppDataWindClass uses
  // both.
  SetWindowClassProc(w, AppDataWindClass);
  if (WStateData* s = WindowStatePtr(w)) s->flags |= kAppendStateFlag;
  win::SizeWindow(w, AppBoxWidth + 21, AppWindowHeight, false);
  if (WindowRef doc = GetCurrentDocumentWindow()) {
    Rect visible{};
    if (win::GetWindowBounds(doc, win::kContentRgn, &visible) == 0)
      win::MoveWindow(w, visible.left + 40, visible.bottom - 30 - AppWindowHeight, false);
  }
  // From type 4 on, the window is built with all its buttons but not shown here.
  if (AppendingType < 4) {
    win::ShowWindow(w);
    win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
  }
  return 1;
}

void DocumentChanged() {
  ControlRef accept = AppendButton(kAppendAccept);
  if (!accept) return;
  WindowRef doc = GetCurrentDocumentWindow();
  // Accepting is possible only while the current document is the frontmost document window. The
  // highlight is set only when it differs, so repeated activation messages change nothing.
  bool front = doc && win::GetFrontWindowOfClass(win::kDocumentWindowClass, true) == doc;
  uint8_t wanted = front ? kAcceptEnabled : kButtonDimmed;
  if (ctl::GetControlHilite(accept) != wanted) ctl::HiliteControl(accept, wanted);
}

int16_t ClickProc(WindowRef w, WindowClickParams* click) {
  // The floating class sees the click first; what it handles does not reach the buttons.
  if (FloatWindClass(kMsgClick, w, reinterpret_cast<intptr_t>(click))) return 1;
  Point local = win::GlobalToLocal(w, click->where);
  int16_t hit = TrackAppendButton(w, local);
  if (!hit) return 0;
  const int16_t type = AppendingType;
  if (hit == kAppendAccept) {
    // The window closes before the rebuild. If ReviseLibraryAppend refuses, it returns 0 with
    // AppendingChartID still set, and the window is opened again for another try.
    TossAppendWind();
    DrawWindowDirty = 1;   // the page is drawn again whole when it comes in again
    RedrawDocument();
    if (type == 1 || type == 2) {
      if (!ReviseLibraryAppend(1)) OpenAppendWindow();
    } else if (type == 3) {
      ChartAppend(1);
    }
  } else if (hit == kAppendTitles) {
    TitleWindClass(kMsgNew, w, 0);
  } else if (hit == kAppendCancel) {
    TossAppendWind();
    RedrawDocument();
    if (type == 1 || type == 2) {
      AppendingChartID = -1;
      ShowAppendingPage();
    } else if (type == 3) {
      ChartProtoSheetID = kNoChartProto;
      ShowChartPage();
    }
    // Cleared last; the branches above work from the copy taken before the window closed.
    AppendingType = 0;
  }
  return 1;
}

}  // namespace

std::string AppendText(int16_t listId, int16_t index) {
  // The buffer starts zeroed, so a lookup that writes nothing yields an empty text.
  uint8_t text[256] = {};
  QPGetIndString(text, listId, index);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void SetRsrcID() {
  // Types 3 and 4 take precedence over AppendingNew. This runs again on each draw, so the prompt
  // follows the state even if it changed after the window was made.
  if (AppendingType == 3) AppRsrcID = kNewChartTexts;
  else if (AppendingType == 4) AppRsrcID = kTitlesTexts;
  else if (AppendingNew) AppRsrcID = kPlacedChartTexts;
  else AppRsrcID = kAppendTexts;
}

ControlRef AppendButton(int16_t reference) {
  if (!AppDataWindow) return 0;
  ControlRef c = 0;
  if (ctl::GetControlByID(AppDataWindow, ctl::ControlID{kAppendSignature, reference}, &c) != 0) return 0;
  return c;
}

int16_t TrackAppendButton(WindowRef w, Point local) {
  ControlRef c = 0;
  if (!ctl::FindControl(local, w, &c) || !c) return 0;
  // The id is returned only when the mouse is released inside an enabled button; pressing and
  // dragging away gives 0, as does a click beside the buttons.
  if (ctl::GetControlHilite(c) == kButtonDimmed || !ctl::TrackControl(c, local, 0)) return 0;
  return int16_t(ctl::GetControlID(c).id);
}

void DrawAppendWindow(WindowRef w) {
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(w));
  SetRsrcID();
  FloatWindClass(kMsgDrawControls, w, 0);
  ctl::DrawControls(w);
  std::string prompt = Text(AppRsrcID, 1);
  // What replaces the first %s of the prompt: the accept button's present title for the titles
  // list, otherwise the title of the window in AppendingWP. With neither, the %s is simply
  // removed.
  std::string fill;
  if (AppRsrcID == kTitlesTexts) {
    if (ControlRef first = AppendButton(kAppendAccept)) fill = ctl::GetControlTitle(first);
  } else if (AppendingWP) {
    fill = win::GetWindowTitle(AppendingWP);
  }
  size_t at = prompt.find("%s");
  if (at != std::string::npos) prompt.replace(at, 2, fill);
  const int16_t t = TopMargin(w);
  Rect box{int16_t(t + 7), 7, int16_t(AppBoxHeight + t), int16_t(AppBoxWidth + 7)};
  gfx::FrameRect(box);
  gfx::InsetRect(&box, 2, 2);
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
  txt::TextBoxOptions options;
  options.bits = txt::kBoxSetFlush | txt::kBoxFontFallback;
  txt::DrawTextBoxInPort(prompt.data(), prompt.size(), box, &options, nullptr);
  // Font and size belong to the window's port, so they go back to the system defaults before the
  // saved port returns.
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::SetPort(saved);
}

int32_t AppDataWindClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef w = WindowRef(object);
  switch (message) {
    case kMsgNew: return NewProc();
    case kMsgDraw: DrawAppendWindow(w); return 1;
    case kMsgClick: return parameter ? ClickProc(w, reinterpret_cast<WindowClickParams*>(parameter)) : 0;
    case kMsgDocActivated: case kMsgDocDeactivated: DocumentChanged(); return 1;
    // Once the window exists, other messages go to the floating class for it, whichever object the
    // caller passed.
    default: return FloatWindClass(message, AppDataWindow ? intptr_t(AppDataWindow) : object, parameter);
  }
}

int16_t OpenAppendWindow() {
  // An open window counts as success and is kept; its buttons are not made again for a new
  // AppendingType.
  if (AppDataWindow) return 1;
  if (AppDataWindClass(kMsgNew, 0, 0)) return 1;
  // No window: nothing waits for a selection that can never be accepted.
  if (AppDataWindow) AppDataWindow = 0;
  ResetAppending();
  return 0;
}

int16_t TossAppendWind() {
  AppendingData = 0;
  if (!AppDataWindow) return 0;
  // The id is held back while the window closes, so code run by the close message reads -1, and is
  // restored afterwards because ReviseLibraryAppend needs it to find the chart.
  const int16_t chart = AppendingChartID;
  AppendingChartID = -1;
  WindowRef w = AppDataWindow;
  FloatWindClass(kMsgClose, w, 0);
  AppDataWindow = 0;
  AppendingChartID = chart;
  LockOut = false;
  if (WindowRef doc = GetCurrentDocumentWindow()) gfx::SetPort(win::GetWindowPort(doc));
  return 1;
}

int16_t CancelAppendWind() {
  int16_t closed = TossAppendWind();
  // Has to follow TossAppendWind, which puts the chart id back. These resets also run when no
  // window was open.
  AppendingChartID = -1;
  ProtoChartToUse = -1;
  ChartProtoSheetID = kNoChartProto;
  AppendingNew = 0;
  LockOut = false;
  AppendingType = 0;
  return closed;
}

int16_t ChartAppend(int16_t accepted) {
  if (accepted) {
    ChartProtoSheetID = kNoChartProto;
    // A failed NewChart leads back to the chart page. The append state is cleared either way, so
    // there is no second try as there is for a rebuild.
    if (!NewChart(0xFFFFFFFFu)) ShowChartPage();
  }
  AppendingChartID = -1;
  AppendingType = 0;
  return 0;
}

void SelectChartAfterRevise(int16_t chartId) {
  WindowRef doc = GetCurrentDocumentWindow();
  Handle table = doc ? WindowElementTable(doc) : Handle();
  const ElementTableHeader* h = TableHeader(table);
  // The elements form a chain of indexes that ends at a negative one. The first chart with this id
  // is selected and the search stops.
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
    ElementRec* e = ElementAt(table, n);
    if ((e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart) && e->seriesId == chartId) {
      e->flags |= kElemSelected;
      SelectChart(doc, table, n);
      return;
    }
  }
}

int16_t ReviseLibraryAppend(int16_t accepted) {
  if (accepted) {
    WindowRef doc = GetCurrentDocumentWindow();
    if (doc) QPSendMessage(DataWindClass, kMsgBeforeSave, doc, 0);
    const int16_t chart = AppendingChartID;
    ChartDataRec info{};
    FindChartInfo(chart, LongToToken(AppendingSheetToken).id, &info);
    ASheetToken front{-1, -1};
    // Noted before the rebuild, which is followed by page changes, so that the sheet can be
    // brought forward again below.
    if (doc) GetFrontSheet(doc, &front);
    // Leaves before the resets at the end, so the chart id and type survive for the next attempt.
    if (!UpdateOld(chart, 0, 0)) return 0;
    // A rebuilt library organization or bullet chart brings its bullet items
    // to a text sheet, the current one or a new one. After the rebuild, so
    // that an append refused and tried again adds them once.
    SetFormatGlobals(chart);
    if (theChartType == kOrgKind || theChartType == kBulletKind)
      CallChartUpdate(&ChartUpdateServices::buildBulletTextPage, chart);
    ShowAppendingPage();
    Handle table = doc ? WindowElementTable(doc) : Handle();
    const ElementTableHeader* h = TableHeader(table);
    for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next) {
      const ElementRec* e = ElementAt(table, n);
      // For a linked chart the sheet that was in front is brought forward first, and then the
      // chart's page is displayed again. An id of -1 means no front sheet was found.
      if (IsItAChart(e->kind) && e->seriesId == chart && (e->flags & kChartLinked)) {
        if (front.id != -1) SetFrontSheet(doc, GetCurrentNoteBook(), front);
        ShowAppendingPage();
        break;
      }
    }
    SelectChartAfterRevise(chart);
    if (fixedUpProto >= 0 && doc) {
      ResizeChartForTemplate(doc, WindowElementTable(doc), fixedUpProto, &fixUpRect);
      // Marks the pending resize as done, so that a later rebuild does not apply it again.
      fixedUpProto = -1;
    }
  }
  AppendingChartID = -1;
  AppendingType = 0;
  return 1;
}

int16_t CheckForChartAppend(int16_t quick) {
  WindowRef doc = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (NoteBookRec* nb = NoteBookPtr(notebook); doc && nb) {
    int16_t id = nb->currentSheetId;
    const SheetRec* sheet = SheetToPtr(notebook, id);
    // Data cannot be picked from a missing, outliner or sorter sheet. The choice then falls to the
    // last data sheet, next to the notebook's first sheet, and finally to a newly added data
    // sheet.
    if (!sheet || (sheet->flags & (kSheetOutliner | kSheetSorter))) {
      id = nb->lastDataSheetId;
      const SheetRec* last = SheetToPtr(notebook, id);
      if (!last || !IsDataSheet(last)) id = FirstSheet(notebook);
      if (id < 0) id = AddSheet(doc, notebook, kAddDataSheet);
    }
    if (id > 0) DisplaySheet(doc, id, 1);
  }
  if (quick) NewChartToPlotOptions = 1;
  // Set before opening, because NewProc reads the type for its texts and to decide whether to show
  // the window.
  AppendingType = 3;
  OpenAppendWindow();
  return 1;
}

void InstallAppendWindow() {
  // The present table is copied and two entries replaced, so services installed by others stay in
  // place.
  WindowKitServices kit = WindowKit();
  kit.appDataWindow = [] { return AppDataWindow; };
  kit.cancelAppendData = [] { CancelAppendWind(); };
  SetWindowKitServices(&kit);
  // Leaving the data sheets closes it too.
}

namespace sheet_entry {

// The leading :: is needed: without it the name would find this function itself and recurse.
bool TossAppendWind() { return ::TossAppendWind() != 0; }

}  // namespace sheet_entry

