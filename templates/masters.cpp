// Master and placeholder element classes (see masters.h).
#include "templates/masters.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "chart/engine/chart_creation.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawing/elements/tool_to_class.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/quartz_bracket.h"
#include "drawing/window/split_window.h"
#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawkit/large_coords.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "outline/outline_org.h"
#include "platform/resources/resources.h"
#include "prefs/prefs_file.h"
#include "sheet/sheet_popups.h"
#include "templates/bullet_master.h"
#include "templates/template_apply.h"
#include "text/bullet_text.h"
#include "text/elements/bullet_class.h"
#include "text/elements/text_class.h"
#include "text/rtf/rtf_strings.h"
#include "text/styled_text.h"
#include "text/text_element.h"

namespace {

constexpr uint32_t kElemNoDecorations = 0x4000;
constexpr uint8_t kNoPattern = 1, kFramePattern = 3, kMasterFramePattern = 8;
constexpr int16_t kAnchorCentreTop = 2;
constexpr int16_t kOrgChartProtoDone = int16_t(65535);
constexpr int16_t kImportIntoPlaceholder = 12;

// The text made from a placeholder by the click under way, to be edited
// when the click is over, and the graphic placeholder held down, to be
// filled by an import then; -1 none.
int16_t gEditAfterClick = -1, gImportAfterClick = -1;

bool InPageWindow(WindowRef window) { return IsDrawWindow(window) && !WindowIsTemplateEditor(window); }

// The dotted frame of a master in the template view.
void FrameMaster(WindowRef window, const ElementRec* e) {
  const QuartzDrawingRec* q = WindowQuartzRecord(window);
  if (!q || !q->context) return;
  Point a, b;
  LargeToLocal(window, LargePoint{e->bounds.top, e->bounds.left}, &a);
  LargeToLocal(window, LargePoint{e->bounds.bottom, e->bounds.right}, &b);
  Rect r{a.v, a.h, b.v, b.h};
  CGRect box = MacRectToCGRect(r, q->port);
  gfx::CGContextSaveGState(q->context);
  // One-pixel dots and gaps. The path runs through pixel centres, so the
  // pattern starts half a dot in: each dot then fills one whole pixel, where
  // from the corner itself every dot would cover two pixels by half and the
  // frame come out a solid grey line.
  const CGFloat dots[2] = {1, 1};
  gfx::CGContextSetLineDash(q->context, 0.5, dots, 2);
  gfx::CGContextSetRGBStrokeColor(q->context, 0, 0, 0, 1);
  gfx::CGContextSetLineWidth(q->context, 1);
  box.origin.x += 0.5, box.origin.y += 0.5, box.size.width -= 1, box.size.height -= 1;
  gfx::CGContextStrokeRect(q->context, box);
  gfx::CGContextRestoreGState(q->context);
}

int16_t DrawProc(WindowRef window, intptr_t parameter) {
  const ElementRec* e = reinterpret_cast<const ElementRec*>(parameter);
  if (!e || InPageWindow(window)) return 1;
  if (e->flags & kElemFromTemplate)
    RectClass(kMsgElementDraw, intptr_t(window), parameter);
  else
    TXClass(kMsgElementDraw, intptr_t(window), parameter);
  if (!(e->flags & (kElemNoDecorations | kElemFromTemplate)) && !MakingPicture) {
    FrameMaster(window, e);
    if (!IAmPrinting && e->kind == kMasterBullet) DrawMasterSelection(window, e);
  }
  return 1;
}

int16_t SetupProc(WindowRef window, TrackerRec* t) {
  t->feedback.defining = t->previousRect;
  const WStateData* s = WindowStatePtr(window);
  if (s && s->tool >= kMasterTitle) t->feedback.kind = s->tool;
  return 1;
}

int16_t CreateProc(WindowRef window, TrackerRec* t) {
  int16_t kind = t->feedback.kind >= kMasterTitle ? t->feedback.kind : int16_t(kMasterText);
  bool hasPrefs = currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize;
  TextElement saved{};
  if (hasPrefs) {
    saved = (*currentPrefs)->objectText;
    (*currentPrefs)->objectText.size = kind == kMasterTitle ? 36 : 24;
    if (kind == kMasterTitle) (*currentPrefs)->objectText.style = 2;
  }
  std::string text = res::GetIndexedString(kTemplateStrings, MasterTextItem(kind));
  t->feedback.kind = kind;
  t->feedback.classProc = procs::RefOf(MasterClass);
  int16_t made = int16_t(ElementClass(kMsgElementCreate, intptr_t(window), intptr_t(t)));
  if (made > 0) {
    Handle table = WindowElementTable(window);
    int16_t n = int16_t(made - 1);
    InitATXClassObject(window, table, n, text.c_str());
    if (ElementRec* e = ElementAt(table, n)) {
      e->kind = kind;
      e->classProc = procs::RefOf(MasterClass);
      e->flags |= kElemText;
      bool framed = kind >= kMasterChart;
      e->attr.graphic.linePattern =
          InPageWindow(window) ? (framed ? kFramePattern : kNoPattern) : (framed ? kMasterFramePattern : kNoPattern);
      e->attr.graphic.fillPattern = kNoPattern;
    }
    if (kind == kMasterBullet) {
      MakeBulletMasterText(window, table, n);
      ClearBulletSelection(WindowRef(0), nullptr);
    }
  }
  if (hasPrefs) (*currentPrefs)->objectText = saved;
  return made;
}

// Changes the placeholder into an element of the kind and class, tied to its
// master with anchor 2.
void Become(WindowRef window, Handle table, int16_t n, int16_t kind, ProcRef cls) {
  ElementRec* e = ElementAt(table, n);
  int16_t master = int16_t(e->kind - kPlaceholderShift);
  e->kind = kind;
  e->classProc = cls;
  SetLink(e, master, kAnchorCentreTop);
  e->flags |= kElemFromTemplate;
  InvalXRect(window, &e->bounds);
}

int16_t ElementNumberOf(Handle table, const ElementRec* e) {
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = 0; h && n < h->allocated; ++n)
    if (ElementAt(table, n) == e) return n;
  return -1;
}

int16_t PClickProc(WindowRef window, intptr_t parameter) {
  ElementMessageBlock* b = reinterpret_cast<ElementMessageBlock*>(parameter);
  if (!b || !ElementClass(kMsgClick, intptr_t(window), parameter)) return 0;
  WindowClickParams click{};
  std::memcpy(&click, b->clickBlock, std::min(sizeof click, sizeof b->clickBlock));
  const ElementRec* e = ElementAt(b->table, b->elementNumber);
  if (e && e->kind == kKindGraphicPlaceholder) {
    // Held down, the graphic placeholder offers the import once the click
    // is over: the picture chosen takes its place.
    if (!QuickClick()) gImportAfterClick = b->elementNumber;
    return 1;
  }
  if (e && click.clickCount >= 2) {
    ConvertProto(window, b->table, b->elementNumber);
    // A placeholder made a text is edited once the click is over; for the
    // window the click is then a single one, so that it does not open the
    // new text a second time.
    if (IsClassTX(ElementAt(b->table, b->elementNumber)->classProc)) {
      gEditAfterClick = b->elementNumber;
      click.clickCount = 1;
      std::memcpy(b->clickBlock, &click, std::min(sizeof click, sizeof b->clickBlock));
    }
  }
  return 1;
}

int16_t PSetGraphix(WindowRef window, intptr_t parameter) {
  AttributeMessageRecord* r = reinterpret_cast<AttributeMessageRecord*>(parameter);
  if (!r || !r->element) return 1;
  Handle table = WindowElementTable(window);
  int16_t n = ElementNumberOf(table, r->element);
  if (n >= 0 && r->element->kind == kKindGraphicPlaceholder) ConvertProto(window, table, n);
  if (!r->mask) return 1;
  return int16_t(ElementClass(kMsgSetAllGraphics, intptr_t(window), parameter));
}

}  // namespace

int16_t DoubleClickChartProto = 0;

int16_t MasterTextItem(int16_t kind) {
  switch (kind) {
    case kMasterTitle: return 1;
    case kMasterText: return 2;
    case kMasterBullet: return 3;
    case kMasterChart: return 4;
    case kMasterOrgChart: return 12;
    default: return 5;
  }
}

namespace {

// The master of the kind on the layout of the page the window shows; null
// when there is none.
const ElementRec* MasterOfShownPage(WindowRef window, int16_t kind) {
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return nullptr;
  const int16_t id = reinterpret_cast<const OtherDrawData*>(*info)->templateId;
  DrawingRec d;
  if (id < 1 || !IDtoDrawHandle(GetCurrentNoteBook(), id, &d)) return nullptr;
  Handle table = Handle(d.table);
  const ElementTableHeader* h = TableHeader(table);
  for (int16_t n = h ? h->first : -1; n >= 0; n = ElementAt(table, n)->next)
    if (ElementAt(table, n)->kind == kind) return ElementAt(table, n);
  return nullptr;
}

}  // namespace

void TextProtoToRealText(WindowRef window, Handle table, int16_t n) {
  uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  ElementRec* e = ElementAt(table, n);
  // The prompt may have been made smaller to fit its box: the space takes
  // the look of the master's text again.
  const std::optional<txt::RichAttrs> look =
      e ? FirstTextLook(window, MasterOfShownPage(window, LinkKind(e))) : std::nullopt;
  if (TxHandle tx = e ? ExtractTX(window, e, false) : TxHandle()) {
    txt::RichText space;
    space.text.assign(1, u' ');
    if (look) space.runs.assign(1, txt::RichRun{0, *look});
    if (!look || !SetRTFText(tx, space)) SetPromptText(tx, " ");
    LargeRect box{0, 0, e->bounds.bottom - e->bounds.top, e->bounds.right - e->bounds.left};
    Handle packed = StuffNDisposeTX(tx, &box, 0);
    if (packed) ReplacePackedText(ElementAt(table, n), packed);
  }
  StaticTXIsOK = was;
}

int16_t RestoreProtoToMaster(WindowRef window, Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (!e || !(e->flags & kElemFromTemplate) || !IsMasterKind(LinkKind(e))) return 0;
  MakePlaceholder(window, table, n, LinkKind(e));
  e = ElementAt(table, n);
  SetLinkKind(e, 0);
  InvalXRect(window, &e->bounds);
  return 1;
}

void ConvertProto(WindowRef window, Handle table, int16_t n) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  switch (e->kind) {
    case kKindTitlePlaceholder:
    case kKindTextPlaceholder:
      Become(window, table, n, kKindText, procs::RefOf(TXClass));
      TextProtoToRealText(window, table, n);
      break;
    case kKindBulletPlaceholder:
      Become(window, table, n, kKindBulletText, procs::RefOf(TXBulletClass));
      TextProtoToRealText(window, table, n);
      break;
    case kKindChartPlaceholder:
    case kKindOrgPlaceholder: {
      DoubleClickChartProto = 1;
      ASheetToken front{};
      GetFrontSheet(window, &front);
      ChartProtoSheetID = front.id;
      ProtoChartToUse = n;
      if (e->kind == kKindChartPlaceholder) e->attr.graphic.linePattern = kFramePattern;
      else DoubleClickChartProto = kOrgChartProtoDone;
      break;
    }
    case kKindGraphicPlaceholder: {
      Handle text = e->data;
      e->data = Handle();
      e->flags &= ~kElemText;
      e->data2 = 0;
      if (text) mem::DisposeHandle(text);
      Become(window, table, n, kKindRect, procs::RefOf(RectClass));
      break;
    }
    default: break;
  }
}

int32_t MasterClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return DrawProc(window, parameter);
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSetup: return SetupProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgMasterTextClick: {
      // The drawing window's click on a selected bullet master: the block's
      // click area holds the point.
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      if (!b) return 0;
      LargePoint at;
      std::memcpy(&at, b->clickBlock, sizeof at);
      return BulletMasterClick(window, b->element ? b->element : ElementAt(b->table, b->elementNumber), at);
    }
    case kMsgSelect: {
      const ElementMessageBlock* b = reinterpret_cast<const ElementMessageBlock*>(parameter);
      const ElementRec* e = b ? (b->element ? b->element : ElementAt(b->table, b->elementNumber)) : nullptr;
      if (e && e->kind == kMasterBullet) ClearBulletSelection(window, e);
      return TXClass(message, object, parameter);
    }
    case kMsgSetAttrib: case kMsgGetAttrib: case 59: case kMsgCollect: case kMsgOffset: case kMsgSizeSetup:
    case kMsgResize: case kMsgGroupResize: case kMsgRotate: case kMsgAlignToGrid: case kMsgSetFont:
      return TXClass(message, object, parameter);
    default: return ElementClass(message, object, parameter);
  }
}

int32_t ProtoClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgClick: return PClickProc(window, parameter);
    case kMsgElementDraw: TXClass(message, object, parameter); return 1;
    case kMsgSetAllGraphics: return PSetGraphix(window, parameter);
    case kMsgSetAttrib: case kMsgGetAttrib: case 59: case kMsgCollect: case kMsgOffset: case kMsgSizeSetup:
    case kMsgResize: case kMsgGroupResize: case kMsgRotate: case kMsgAlignToGrid: case kMsgSetFont:
      return TXClass(message, object, parameter);
    default: return ElementClass(message, object, parameter);
  }
}

// Whether the element's text holds nothing but blanks.
static bool TextIsBlank(WindowRef window, const ElementRec* e) {
  const uint8_t was = StaticTXIsOK;
  StaticTXIsOK = 1;
  TxHandle tx = ExtractTX(window, e, false);
  bool blank = false;
  if (tx && ((*tx)->flags & kTxRichText)) {
    const std::optional<txt::RichText> rt = CreateRTFString(tx);
    auto isBlank = [](char16_t c) { return c == ' ' || c == '\r' || c == '\n'; };
    blank = rt && std::all_of(rt->text.begin(), rt->text.end(), isBlank);
  }
  TXDispose(tx);
  StaticTXIsOK = was;
  return blank;
}

// The text made from a placeholder opens in the editor in place, its one
// space selected so that what is typed replaces it; left blank (or the edit
// cancelled) it is the placeholder again.
static void EditConvertedText(WindowRef window, int16_t n) {
  Handle table = WindowElementTable(window);
  const ElementRec* e = ElementAt(table, n);
  if (!e || !IsClassTX(e->classProc) || !(e->flags & kElemFromTemplate)) return;
  EditTextAsNew(window, table, n);
  e = ElementAt(table, n);
  if (e && IsClassTX(e->classProc) && TextIsBlank(window, e)) RestoreProtoToMaster(window, table, n);
}

// After a click on a placeholder: the text made from it edited, New Chart
// for a chart placeholder, or the chart made in the place of an
// organization placeholder, from a fresh default family of the page's
// outline.
static void PlaceholderFollowUp(WindowRef window) {
  if (gEditAfterClick >= 0) {
    const int16_t n = gEditAfterClick;
    gEditAfterClick = -1;
    if (window) EditConvertedText(window, n);
  }
  if (gImportAfterClick >= 0) {
    const int16_t n = gImportAfterClick;
    gImportAfterClick = -1;
    const ElementRec* e = window ? ElementAt(WindowElementTable(window), n) : nullptr;
    if (e && e->kind == kKindGraphicPlaceholder) {
      ProtoChartToUse = n;
      DoImportPopUp(window, Point{0, 0}, kImportIntoPlaceholder);
      ProtoChartToUse = -1;
    }
  }
  if (DoubleClickChartProto == 1) {
    // A double-clicked chart placeholder: New Chart opens, and the chart it
    // makes fills the placeholder (ProtoChartToUse names it).
    DoubleClickChartProto = 0;
    NewChart(kNewChartCommand);
    ChartProtoSheetID = -1;
    return;
  }
  if (DoubleClickChartProto != kOrgChartProtoDone) return;
  DoubleClickChartProto = 0;
  ConvertOrgProto(GetCurrentDocumentWindow());
  ChartProtoSheetID = -1;
}

bool ScanForChartProto(WindowRef window, LargeRect* frame) {
  Handle table = WindowElementTable(window);
  const ElementTableHeader* h = TableHeader(table);
  if (!h || (ProtoChartToUse < 0 && !ProtoIsSelected)) return false;
  for (int16_t n = h->first; n >= 0; n = ElementAt(table, n)->next) {
    const ElementRec* e = ElementAt(table, n);
    const bool wanted = ProtoChartToUse >= 0 ? n == ProtoChartToUse : e->kind == kKindChartPlaceholder;
    if (!wanted) continue;
    *frame = e->bounds;
    ProtoChartToUse = n;
    return true;
  }
  return false;
}

void InstallMasterClasses() {
  SetPlaceholderFollowUpProc(PlaceholderFollowUp);
  for (int16_t k = kMasterTitle; k <= kMasterGraphic; ++k) {
    SetKindClass(uint16_t(k), procs::RefOf(MasterClass));
    SetKindClass(uint16_t(k + kPlaceholderShift), procs::RefOf(ProtoClass));
  }
  ElementCopyServices copy = ElementCopyServicesNow();
  copy.masterClass = procs::RefOf(MasterClass);
  copy.protoClass = procs::RefOf(ProtoClass);
  SetElementCopyServices(&copy);
}
