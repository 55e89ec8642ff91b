// The drawing-object and page commands (see drawing_object_commands.h).
#include "app/drawing_object_commands.h"

#include <string>

#include "chart/engine/chart_state.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drawing_class.h"
#include "foundation/chart_kinds.h"
#include "sheet/data_window.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_table.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/group_class.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/tools/arrow_heads_dialog.h"
#include "drawing/tools/attribute_dialog.h"
#include "drawing/tools/drawing_size_dialog.h"
#include "drawing/tools/fill_dialog.h"
#include "drawing/tools/pen_dash_dialogs.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/tools/shadow_dialog.h"
#include "drawkit/selection_edits.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/pictograph_commands.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/graphics/port.h"
#include "platform/memory/fourcc.h"
#include "text/elements/text_class.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

namespace {

// The list is indexed from 1, so EditObjectCheck can use 0 for an element that cannot be edited;
// an arc asks for string 3.
constexpr int16_t kEditObjectTitles = 1006;  // 1 polygon, 2 Bezier, 3 arc, 4 rounded rectangle, 5 arrow
// Compared with its sign in EditObjectCheck, unlike the ids given to TableHoldsSelectedPart, which
// match either sign.
constexpr int16_t kVectorArrowPart = -272;
constexpr int16_t kGradientOffParts[] = {21, 88};
constexpr uint32_t kGeneralNoGradients = 0x10000;
// A mask only has meaning together with the message or function that takes it: the bit of
// kDashMask, 0x400000, is also part of kAllTextMask, 0x40480000. Graphic masks and text masks
// therefore travel in separate records.
constexpr uint32_t kShadowMask = 2048, kArrowHeadMask = 8192, kDashMask = 0x400000, kTextShadowMask = 0x40800000;
constexpr int16_t kAttributeUndo = 7, kHorizontalAligns = 0x87;
constexpr uint32_t kAllTextMask = 0x40480000;
// The include and exclude commands share one check and one do procedure; a command other than this
// one is treated as include.
constexpr MenuCommand kExclude = FourCC("EXCP");

// The size test keeps a shorter block from being read as the record. The result points into the
// window's own block, so it shows the live selection summary and not a snapshot.
const OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<const OtherDrawData*>(*h)
                                                                 : nullptr;
}

// The current document window when it is a drawing-type window.
WindowRef DrawingFront() {
  WindowRef window = GetCurrentDocumentWindow();
  return DrawOrBackwindow(window) ? window : WindowRef(0);
}

bool Selected(const OtherDrawData* info) { return info && (info->oneSelected || info->severalSelected); }

void Dirty() {
  SetDirty(1);
}

NoteBookRec* Notebook() { return NoteBookPtr(GetCurrentNoteBook()); }

// Also false when there is no current notebook, so the menu items then show no check mark.
bool NotebookFlag(uint32_t flag) {
  const NoteBookRec* nb = Notebook();
  return nb && (nb->flags & flag);
}

// The XOR touches one flag only: with 0x20, flags of 0x44 become 0x64, and a second call brings
// back 0x44.
void FlipNotebookFlag(uint32_t flag) {
  if (NoteBookRec* nb = Notebook()) nb->flags ^= flag;
}

// The check mark of the item carrying the command, set or removed.
void MarkItem(MenuRef menu, MenuCommand command, bool marked) {
  // The search reports the menu that holds the item in m, and the mark is set there rather than on
  // the menu passed in.
  MenuRef m = 0;
  MenuItemIndex item = 0;
  if (menu && menus::GetIndMenuItemWithCommandID(menu, command, 1, &m, &item))
    menus::SetItemMark(m, item, marked ? menus::kCheckMark : menus::kNoMark);
}

// ChangeClassIfSplit chooses the class procedure, so callers need not know whether the window is
// split. The record goes by address: a handler can fill it in, which ObjectShadowDo relies on for
// kMsgGetAttrib.
int32_t SendToWindowClass(WindowRef window, int16_t message, AttribChangeRec* record) {
  return QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), message, intptr_t(window), intptr_t(record));
}

// Everything but these three fields starts at zero, so the caller must fill in the attributes its
// mask names before sending the record.
AttribChangeRec ChangeRecord(WindowRef window, uint32_t mask) {
  AttribChangeRec r{};
  r.window = window;
  r.fromCommand = 1;
  r.changeMask = mask;
  return r;
}

// After an attribute change: the selection summary (the tool palette
// follows it when it is drawn).
void AttributesChanged(WindowRef window) { GetSelectedInfo(window); }

// Walks the pile depth first. A nested table is searched whether or not the element holding it is
// selected, since the selected part may lie deeper. An id of 21 matches parts 21 and -21.
bool TableHoldsSelectedPart(Handle table, int16_t partId) {
  for (int16_t n : TablePile(table)) {
    const ElementRec* e = ElementAt(table, n);
    if ((e->flags & kElemSelected) && (e->partId == partId || e->partId == -partId)) return true;
    if ((e->flags & kElemDataIsTable) && TableHoldsSelectedPart(e->data, partId)) return true;
  }
  return false;
}

// The selected element of the window's summary: the chart being worked in,
// or the one selected element.
int16_t SelectedElement(const OtherDrawData* info) {
  // A negative selectedChart means no chart is being worked in. The result is only an index, so
  // callers still check what ElementAt returns for it.
  return info->selectedChart >= 0 ? info->selectedChart : info->singleSelected;
}

void InvalidatePort(WindowRef window) { win::InvalWindowRect(window, gfx::GetPortBounds(win::GetWindowPort(window))); }

void InvalidateContent(WindowRef window) {
  if (const WStateData* s = WindowStatePtr(window)) win::InvalWindowRect(window, s->contentRect);
}

}  // namespace

int16_t DrawOrBackwindow(WindowRef window) {
  if (!window || !WindowStatePtr(window) || !IsValidPtr(WindowStatePtr(window))) return 0;
  // Template and background windows are drawing windows of their own
  // classes; until those classes exist every such page is a drawing window.
  return IsDrawWindow(window) ? 1 : 0;
}

// The gate reads the window's summary while the search reads the table passed in, so the two must
// belong together.
int16_t ElementTypeSelected(WindowRef window, Handle table, int16_t partId) {
  const OtherDrawData* info = InfoOf(window);
  if (!info || !info->oneSelected) return 0;
  return TableHoldsSelectedPart(table, partId) ? 1 : 0;
}

int16_t GetWindowID(WindowRef window) {
  // Sorter, slide and outline windows show no page of their own yet.
  if (!window || !IsDrawWindow(window)) return -1;
  ASheetToken front{};
  GetFrontSheet(window, &front);
  // The range test must come before the shift, because shifting by a negative or too large count
  // is undefined. A kind of 3 tests bit 8 of kDrawingTokenKinds.
  bool drawing = front.kind >= 0 && front.kind < 16 && (kDrawingTokenKinds & (1u << front.kind));
  return drawing ? front.id : int16_t(-1);
}

// The dialog works on the part in its table first; the part's graphic is then sent to the window
// class with only the arrow head bit set, so its other attributes are not marked as changed. A
// negative part, meaning none selected, or a cancelled dialog gives 0.
int16_t EditChartArrow(WindowRef window, Handle partTable, int16_t part) {
  if (part < 0 || !SetArrowDialog(window, partTable, part)) return 0;
  // Looked up only after the dialog, so that the graphic sent is the edited one.
  const ElementRec* e = ElementAt(partTable, part);
  if (!e) return 0;
  AttribChangeRec r = ChangeRecord(window, kArrowHeadMask);
  r.graphic = e->attr.graphic;
  SendToWindowClass(window, kMsgSetAllGraphics, &r);
  return 1;
}

// --- check procedures ---------------------------------------------------------------

int16_t OneItemSelected(MenuRef, MenuCommand) {
  WindowRef window = DrawingFront();
  return window && Selected(InfoOf(window));
}

int16_t TwoItemSelected(MenuRef, MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  return info && info->severalSelected;
}

int16_t UnlockItemCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingFront();
  return window && Selected(InfoOf(window)) && CheckForLocks(window);
}

int16_t SpecialPenItemCheck(MenuRef menu, MenuCommand command) {
  return OneItemSelected(menu, command);
}

int16_t GradFillItemCheck(MenuRef menu, MenuCommand command) {
  if (!OneItemSelected(menu, command)) return 0;
  // A chart that keeps gradients off its bars and areas refuses them there.
  if (IsValidHdl(theFormatList) && (uint32_t(theGeneral.flags) & kGeneralNoGradients)) {
    WindowRef window = DrawingFront();
    // ElementTypeSelected answers 0 unless one item is selected, so a multiple selection that
    // includes such a part does not disable the command here.
    for (int16_t part : kGradientOffParts)
      if (ElementTypeSelected(window, WindowElementTable(window), part)) return 0;
  }
  return 1;
}

// Decides whether the one selected element can be edited and renames the menu item to suit its
// kind. It refuses while PolyMode is not 0. The title number doubles as the answer: 0 leaves the
// item's text as it was and disables it.
int16_t EditObjectCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info || !info->oneSelected || PolyMode != 0) return 0;
  Handle table = WindowElementTable(window);
  const ElementRec* e = ElementAt(table, SelectedElement(info));
  if (!e) return 0;
  int16_t title = 0;
  switch (e->kind) {
    case kKindPolygon: title = 1; break;
    case kKindBezier: title = 2; break;
    case kKindArc: title = 3; break;
    case kKindRRect: title = 4; break;
    case kKindArrowLine: title = 5; break;
    case kKindChart: {
      // A chart qualifies only through its selected part: in the three vector kinds, part -272
      // gets the same title as an arrow line. Other chart kinds and other parts keep title 0.
      const ChartKind chartKind = ChartKindOrNone(e->category);
      const ElementRec* part = info->selectedPart >= 0 ? ElementAt(e->data, info->selectedPart) : nullptr;
      bool vectors = chartKind == kVectorKind || chartKind == kXYVectorKind || chartKind == kRTVectorKind;
      if (vectors && part && part->partId == kVectorArrowPart) title = 5;
      break;
    }
    default: break;
  }
  if (!title) return 0;
  MenuRef m = 0;
  MenuItemIndex item = 0;
  if (menu && menus::GetIndMenuItemWithCommandID(menu, command, 1, &m, &item)) {
    unsigned char text[256] = {0};
    QPGetIndString(text, kEditObjectTitles, title);
    // The string is a Pascal string: text[0] holds the length, so a length of 12 takes bytes 1 to
    // 12.
    menus::SetMenuItemText(m, item, std::string(reinterpret_cast<const char*>(text + 1), text[0]));
  }
  return 1;
}

int16_t DrawingSizeCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  return window && IsDrawWindow(window) ? 1 : 0;
}

int16_t ShowPaperBoundsCheck(MenuRef menu, MenuCommand command) {
  // The mark is brought up to date even when the item ends up disabled.
  MarkItem(menu, command, NotebookFlag(kNotebookPaperBounds));
  return DrawingFront() != 0;
}

int16_t HideTemplateCheck(MenuRef menu, MenuCommand command) {
  MarkItem(menu, command, NotebookFlag(kNotebookHidesTemplates));
  return DrawingFront() != 0;
}

int16_t HideBackgroundCheck(MenuRef menu, MenuCommand command) {
  MarkItem(menu, command, NotebookFlag(kNotebookHidesBackgrounds));
  return DrawingFront() != 0;
}

int16_t IncludeInShowCheck(MenuRef menu, MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  bool eligible = window && IsDrawWindow(window);
  // The id of -1 skips the page lookup below, so a window without a drawing shows the item
  // unmarked and disabled.
  int16_t id = eligible ? GetWindowID(window) : int16_t(-1);
  DrawingRec* page = nullptr;
  bool marked = false;
  if (id >= 0 && IDtoPDrawHandle(GetCurrentNoteBook(), id, &page) && page) {
    // Both commands read the same bit in opposite senses, so for a page that is found exactly one
    // of the two items is marked. With 0x100 set, exclude carries the mark.
    bool excluded = page->kind & kDrawingExcludedFromShow;
    marked = command == kExclude ? excluded : !excluded;
  }
  MarkItem(menu, command, marked);
  return eligible && id >= 0;
}

int16_t ApplyTemplateCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  // Templates go onto pages and slides.
  ClassProc proc = GetWindowClassProc(window);
  // The window's class procedure is compared directly, which is narrower than IsDrawWindow: only
  // the page class and the installed slide class pass.
  return proc == DrawWindClassProc() || proc == NotebookServicesNow().slideClass;
}

// --- do procedures --------------------------------------------------------------------

int16_t GroupItemDo(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  GroupClass(kMsgElementCreate, intptr_t(window), 0);
  UpdateStatusBox(window, kStatusObject);
  Dirty();
  return 1;
}

int16_t GradFillItemDo(MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info) return 0;
  // The dialog edits a copy of the selection's graphic, so cancelling changes nothing. It also
  // returns in mask which attributes to change, and only those are marked in the record sent to
  // the selection.
  GraphicElement graphic = info->selectionGraphic;
  uint32_t mask = 0;
  if (!FillDialog(window, &graphic, &mask, 1)) return 0;
  AttribChangeRec r = ChangeRecord(window, mask);
  r.graphic = graphic;
  SendToWindowClass(window, kMsgSetAllGraphics, &r);
  AttributesChanged(window);
  return 1;
}

int16_t SpecialPenItemDo(MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info) return 0;
  GraphicElement graphic = info->selectionGraphic;
  uint8_t dash = graphic.dash;
  int16_t penWidth = graphic.penWidth;
  if (!LineStyleDialog(&dash, &penWidth)) return 0;
  // Only the dash is taken back from the dialog, in step with kDashMask, the one attribute the
  // record marks as changed.
  graphic.dash = dash;
  AttribChangeRec r = ChangeRecord(window, kDashMask);
  r.graphic = graphic;
  SendToWindowClass(window, kMsgSetAllGraphics, &r);
  AttributesChanged(window);
  return 1;
}

// Sets one shadow on both graphics and text. It first finds out what is selected, to tell the
// dialog which options apply, then builds two records from the dialog's result: r for the graphic
// shadow and t for the same shadow on text.
int16_t ObjectShadowDo(MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info) return 0;
  GraphicElement graphic = info->selectionGraphic;
  // Sent with an empty mask to fetch the current attributes; its text part later serves as the
  // base of the text record.
  AttribChangeRec current = ChangeRecord(window, 0);
  bool symbolOrLabel = false, text = false;
  if (SendToWindowClass(window, kMsgGetAttrib, &current) && info->oneSelected) {
    Handle table = WindowElementTable(window);
    const ElementRec* e = ElementAt(table, SelectedElement(info));
    int16_t kind = e ? e->kind : 0;
    // Inside a chart the selected part decides, not the chart: with a label selected in a chart,
    // kind becomes the label's kind.
    if (e && (kind == kKindChart || kind == kKindChart3D) && info->selectedPart >= 0)
      if (const ElementRec* part = ElementAt(e->data, info->selectedPart)) kind = part->kind;
    symbolOrLabel =
        kind == kKindSymbolLabel || kind == kKindLabel || kind == kKindChartSymbol || kind == kKindFastSymbol;
    // Kinds 100 to 102 and 120 to 122 count as text too. Text also sets symbolOrLabel, so the
    // dialog never sees text without it.
    text = kind == kKindText || kind == kKindBulletText || (kind >= 100 && kind <= 102) || (kind >= 120 && kind <= 122);
    symbolOrLabel = symbolOrLabel || text;
  }
  if (!ShadowDialog(&graphic, symbolOrLabel, text)) return 0;
  AttribChangeRec r = ChangeRecord(window, kShadowMask);
  r.graphic = graphic;
  AttribChangeRec t = ChangeRecord(window, kTextShadowMask);
  // The whole current text record is copied and only its shadow replaced, with the graphic
  // shadow's foreground colour becoming the text shadow's colour. The mask marks the shadow bits
  // as the change.
  t.text = current.text;
  t.text.shadow.color = graphic.shadow.foreColor;
  t.text.shadow.offsetH = graphic.shadow.offsetH;
  t.text.shadow.offsetV = graphic.shadow.offsetV;
  t.text.shadow.kind = graphic.shadow.kind;
  // With nothing selected there is no element to change, so the two records go to the window class
  // as separate messages and no undo is saved here.
  if (!Selected(info)) {
    SendToWindowClass(window, kMsgSetAllGraphics, &r);
    SendToWindowClass(window, kMsgSetAttrib, &t);
  } else {
    // The graphic and the text shadow change together: one undo step.
    SaveDrawUndo(window, kAttributeUndo);
    Handle table = WindowElementTable(window);
    r.fromCommand = t.fromCommand = 1;
    // Both changes are made directly, after the single SaveDrawUndo, instead of through the two
    // messages used above.
    ChangeGraphicInfo(window, table, &r, 1);
    ChangeTextInfo(window, table, &t, 1);
    Dirty();
  }
  AttributesChanged(window);
  return 1;
}

int16_t SetAllStylesDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  AttribChangeRec r = ChangeRecord(window, kAllTextMask);
  // The text is calculated before its attributes are read. Both messages receive the record by
  // address and can alter it, which is why the mask is set again afterwards.
  SendWindowMessage(window, kMsgCalcText, intptr_t(&r));
  SendWindowMessage(window, kMsgGetAttrib, intptr_t(&r));
  r.changeMask = kAllTextMask;
  // A data sheet's text has no drop shadow.
  int16_t options = GetWindowClassProc(window) == DataWindClass ? 1 : 0;
  // Cancelling still returns 1, because the command has been dealt with.
  if (!SetAllTextDialog(window, &r, kHorizontalAligns, options)) return 1;
  // The shadow bit must be read before the next line overwrites the mask: 2048 is not part of
  // kAllTextMask, so the choice would be lost.
  bool shadow = options != 1 && (r.changeMask & kShadowMask);
  r.changeMask = kAllTextMask;
  // Left null unless this window is the front drawing, so a data sheet always takes the message
  // path at the end.
  const OtherDrawData* info = DrawingFront() == window ? InfoOf(window) : nullptr;
  if (shadow && Selected(info)) {
    // The text elements' shadow and their text change together: one undo step.
    SaveDrawUndo(window, kAttributeUndo);
    Handle table = WindowElementTable(window);
    // A copy carries the shadow mask, so that r keeps the text mask for the text change that
    // follows.
    AttribChangeRec g = r;
    g.changeMask = kShadowMask;
    ChangeGraphicInfo(window, table, &g, 1);
    ChangeTextInfo(window, table, &r, 1);
    AttributesChanged(window);
    Dirty();
    return 1;
  }
  if (shadow) {
    AttribChangeRec g = r;
    g.changeMask = kShadowMask;
    SendWindowMessage(window, kMsgSetAllGraphics, intptr_t(&g));
  }
  SendWindowMessage(window, kMsgSetAttrib, intptr_t(&r));
  return 1;
}

int16_t ObjectAttributesDo(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  AttribDialogForCommand(window);
  return 1;
}

int16_t EditObjectDo(MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info) return 0;
  Handle table = WindowElementTable(window);
  int16_t n = SelectedElement(info);
  ElementRec* e = ElementAt(table, n);
  if (!e) return 0;
  // For a chart, the element's data is its part table, and the selected part is what gets edited.
  // EditChartArrow returns 0 if no part is selected or the dialog is cancelled.
  if (e->kind == kKindChart) return EditChartArrow(window, e->data, info->selectedPart);
  if (e->kind == kKindArrowLine) {
    if (SetArrowDialog(window, table, n)) {
      // The element is fetched again instead of using e, since the dialog has worked on the table
      // in between.
      LargeRect bounds = ElementAt(table, n)->bounds;
      InvalXRect(window, &bounds);
    }
    return 1;
  }
  // No dialog for the remaining kinds: the flag puts the element into point editing, and
  // invalidating its bounds gets it redrawn in that state.
  e->flags |= kElemEditingPoints;
  LargeRect bounds = e->bounds;
  InvalXRect(window, &bounds);
  return 1;
}

int16_t DrawingSizeDo(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  int16_t pages[2] = {0, 0};
  return SetSizeDialog(window, pages);
}

int16_t DrawingSizeToOneDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !IsDrawWindow(window)) return 0;
  // The caller's port is saved here and put back at the end, since the steps between work with the
  // window's port as the current one.
  gfx::Port saved = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  InvalidatePort(window);
  // The page count of 1 by 1 is stored before the size message goes out, so its handler finds the
  // new count.
  SetPageData(window, 1, 1);
  QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), kMsgSizeStructure, intptr_t(window), 0);
  Dirty();
  gfx::SetPort(saved);
  return 1;
}

int16_t ToggleShowPaperBounds(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  FlipNotebookFlag(kNotebookPaperBounds);
  InvalidatePort(window);
  return 1;
}

int16_t HideTemplateDo(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  FlipNotebookFlag(kNotebookHidesTemplates);
  InvalidateContent(window);
  return 1;
}

int16_t HideBackgroundDo(MenuCommand) {
  WindowRef window = DrawingFront();
  if (!window) return 0;
  FlipNotebookFlag(kNotebookHidesBackgrounds);
  // The value PreparePane returns must be handed back to UnpreparePane, and the invalidation has
  // to stay between the two.
  Handle split = PreparePane(DrawWindClass, window);
  InvalidateContent(window);
  UnpreparePane(DrawWindClass, window, split);
  ClearUpdateInterrupted(window, true);
  return 1;
}

int16_t IncludeInShowDo(MenuCommand command) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  // A sorter's selected slides are changed all at once, once sorters exist.
  int16_t id = GetWindowID(window);
  DrawingRec* page = nullptr;
  if (id >= 0 && IDtoPDrawHandle(GetCurrentNoteBook(), id, &page) && page) {
    // Only bit 0x100 changes: a kind of 0x103 becomes 0x003 when included, and including it again
    // has no further effect.
    if (command == kExclude) page->kind |= kDrawingExcludedFromShow;
    else page->kind &= uint16_t(~kDrawingExcludedFromShow);
  }
  return 1;
}

// --- pictographs ---------------------------------------------------------------------

int16_t PastePictoCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingFront();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  if (!info || !info->oneSelected || info->severalSelected) return 0;
  GraphicElement attributes{};
  int16_t flags = 0, noDialog = 0;
  // Only the yes or no counts here; the attributes and flags it fills in are dropped.
  if (!CanAcceptPicto(window, &attributes, &flags, &noDialog)) return 0;
  // A chart takes a pictograph only where its pictograph store is.
  if (info->selectedChart >= 0 && !PictoCommandServicesNow().pictoToChart) return 0;
  return CheckScrap(kClipElements) || CheckScrap(kClipPicture);
}

int16_t PastePictoDo(MenuCommand) {
  // The program's own elements on the clipboard also put their picture on
  // the scrap, which is what is pasted.
  WindowRef window = DrawingFront();
  // The notebook is marked as changed only if something was pasted, though the command reports 1
  // either way.
  if (window && PastePicto(window, Handle())) Dirty();
  return 1;
}

int16_t PictoCommandCheck(MenuRef, MenuCommand) {
  WindowRef window = DrawingFront();
  // The options are a dialog: without it the command would do nothing.
  const PictoCommandServices& picto = PictoCommandServicesNow();
  const OtherDrawData* info = window ? InfoOf(window) : nullptr;
  // A single element needs just the options dialog. Within a chart the services that read and
  // store its pictograph must both be installed as well.
  if (!info || !picto.pictoDialog || (info->selectedChart >= 0 && !(picto.chartPicto && picto.pictoToChart)))
    return 0;
  return PictoCheck(window);
}

int16_t PictoCommandDo(MenuCommand) {
  WindowRef window = DrawingFront();
  // Unlike the paste, a failed or refused options dialog returns 0 and leaves the notebook's
  // changed state alone.
  if (!window || !PictoDo(window)) return 0;
  Dirty();
  return 1;
}
