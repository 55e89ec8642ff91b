// The plot panel dialog: the panel procedure over the gallery panel, the
// dialog's run, the chart font choice, and the hand-over on OK: the chosen
// template and option word, the receiving page, a chart prototype on it,
// and sample data or the append-data window.
#include "chart/objects/plot_panel.h"

#include <cstring>

#include "foundation/chart_kinds.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "prefs/prefs_file.h"
#include "chart/engine/chart_state.h"  // theGeneral
#include "chart/engine/data_dirt.h"    // ClearDirtItem
#include "chart/objects/append_window.h"
#include "chart/objects/advisor_dialog.h"
#include "chart/objects/template_collection.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_text.h"  // PasteSampleData
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/split_window.h"
#include "foundation/handles.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/windows/undo.h"

PlotInfoRec plotInfoRec{};

namespace {

constexpr uint32_t kFontChoiceSignature = 0x46536574;  // 'FSet'
constexpr uint32_t kSelectAll = 0x73616C6C;            // 'sall'

PlotPanelServices gServices{};

DialogItemListH PanelItems(PanelEntry* panel) { return DialogItemListH(panel->items); }

// The preferences' chart font byte and option word, when there is a record.
PrefsRecord* Prefs() {
  return currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize ? *currentPrefs : nullptr;
}

// The panel table of 'PNEL' 8006 as this call's own copy, with the panel
// procedure and the gallery as its first panel; null when there is none.
Handle LoadPlotPanelTable() {
  Handle table = LoadPanelTable(kPlotPanelDialog, PlotPanels, int32_t(sizeof(PanelTableHeader) + sizeof(PanelEntry)));
  if (table) reinterpret_cast<PanelEntry*>(*table + sizeof(PanelTableHeader))->dialogNumber = kGalleryPanel;
  return table;
}

int16_t PanelCount(DialogItemListH main) {
  if (!main || !(*main)->panelTable) return 0;
  return reinterpret_cast<PanelTableHeader*>(*(*main)->panelTable)->count;
}

// Pastes the sample data of an item number into an empty or new data sheet
// made the front sheet, and selects it whole.
void PasteSampleSheet(WindowRef window, int16_t item, uint16_t* options) {
  int16_t sheet = NewOrEmptySheet();
  if (sheet < 0) return;
  DisplaySheet(window, sheet, 0);
  PasteSampleData(item, 0);
  ClearDirtItem(sheet);
  *options |= kPlotSampleDataWord;
  // Edit > Select All, as the menu sends it to the document window.
  MenuCommandRecord selectAll{window, kSelectAll};
  SendWindowMessage(window, kMsgMenuCommand, reinterpret_cast<intptr_t>(&selectAll));
  ChartProtoSheetID = kNoChartProto;
}

}  // namespace

void SetPlotPanelServices(const PlotPanelServices* services) {
  gServices = services ? *services : PlotPanelServices{};
}
const PlotPanelServices& PlotPanelServicesNow() { return gServices; }

int16_t PlotPanels(WindowRef dialog, int16_t message, PanelEntry* panel) {
  switch (message) {
    case kPanelEnter: return EnterPlotPanels(dialog, panel);
    case kPanelRevert: return RevertPlotPanels(dialog, panel);
    case kPanelSave: return SavePlotPanels(dialog, panel);
    case kPanelExit: return ExitPlotPanels(dialog, panel);
    default: return DefPanelProc(dialog, message, panel);
  }
}

int16_t EnterPlotPanels(WindowRef dialog, PanelEntry* panel) {
  if (!DefPanelProc(dialog, kPanelEnter, panel)) return 0;
  if (panel->dialogNumber == kGalleryPanel) return InitPlotDialog(PanelItems(panel), dialog, 1);
  if (panel->dialogNumber == kAdvisorPanel) return InitChartAdvisorDialog(PanelItems(panel), dialog, 0, 1);
  return 0;
}

int16_t ExitPlotPanels(WindowRef dialog, PanelEntry* panel) {
  int16_t result = panel->dialogNumber == kGalleryPanel ? DeletePlotDialog(PanelItems(panel), 0)
                   : panel->dialogNumber == kAdvisorPanel ? DeleteChartAdvisorDialog(PanelItems(panel))
                                                          : 0;
  DefPanelProc(dialog, kPanelExit, panel);
  DeleteHandle(panel->data);  // a copy: the entry may sit at a 2-byte boundary
  panel->data = nullptr;
  return result;
}

int16_t SavePlotPanels(WindowRef, PanelEntry* panel) {
  if (panel->dialogNumber == kGalleryPanel) return SavePlotDialog(PanelItems(panel), panel);
  if (panel->dialogNumber == kAdvisorPanel) return SaveChartAdvisorDialog(PanelItems(panel), panel);
  return 0;
}

int16_t RevertPlotPanels(WindowRef, PanelEntry*) { return 1; }

void SavePlotPanelSettings() {
  plotInfoRec.plot = plotInfo;
  std::memset(&plotInfoRec.attributes, 0, sizeof plotInfoRec.attributes);
  plotInfoRec.advisor = caData;
}

void InitChartFontRadios(DialogItemListH main) {
  if (!main) return;
  ControlRef group = 0;
  if (ctl::GetControlByID((*main)->window, {kFontChoiceSignature, 0}, &group) != 0 || !group) return;
  PrefsRecord* p = Prefs();
  ctl::SetControlValue(group, p && p->chartFont ? 1 : 2);
}

void SaveChartFontRadios(DialogItemListH main) {
  if (!main || (*main)->resultItem != 1) return;
  ControlRef group = 0;
  bool found = ctl::GetControlByID((*main)->window, {kFontChoiceSignature, 0}, &group) == 0 && group;
  if (PrefsRecord* p = Prefs()) p->chartFont = found && ctl::GetControlValue(group) == 1 ? 1 : 0;
}

int16_t GetNthDrawing(int16_t n, DrawingRec* out) {
  Handle notebook = GetCurrentNoteBook();
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return 0;
  int16_t count = nb->drawingCount;
  int16_t at = 3;
  for (int16_t i = 0; i < count; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    // Backgrounds and layouts are no pages, whatever class their window has.
    if (!d || (d->kind & (kDrawingBackground | kDrawingTemplate))) continue;
    if (d->kind & kDrawingNeedsWindow) {
      if (at++ != n) continue;
      int8_t state = mem::GetState(notebook);
      mem::Lock(notebook);
      InstallNewDrawWindow(d);
      mem::SetState(notebook, state);
      d = DrawingAtIndex(notebook, i);
      if (d) *out = *d;
      return d ? 1 : 0;
    }
    Handle record = d->state;
    if (uint32_t(record.ref) == kNoWindowState || !IsValidHdl(record) ||
        mem::GetSize(record) < int32_t(sizeof(WStateData)))
      continue;
    ClassProc cls = ClassProcOf(reinterpret_cast<WStateData*>(*record)->classProc);
    if (cls != DrawWindClass && cls != SplitWindClass) continue;
    if (at++ == n) {
      *out = *d;
      return 1;
    }
  }
  return 0;
}

int16_t SetChartWindow(int16_t destination) {
  Handle notebook = GetCurrentNoteBook();
  if (!NoteBookPtr(notebook)) return 1;
  if (destination == 1) {
    if (MakeNewDrawingWindow(notebook, false, 0)) {
      NoteBookRec* nb = NoteBookPtr(notebook);
      int16_t id = int16_t(nb->lastDrawingId);
      nb->chartPageToken = TokenToLong(ASheetToken{id, kTokenDrawing});
      NewChartPageMade = id;  // goes again when the chart is not made
      CallEntry(gServices, &PlotPanelServices::appendOutlineItem, notebook, GetCurrentDocumentWindow(), id);
    }
    return 1;
  }
  DrawingRec page;
  if (GetNthDrawing(destination, &page)) {
    NoteBookPtr(notebook)->chartPageToken = TokenToLong(ASheetToken{page.id, kTokenDrawing});
    noTrashPlotWindow = 1;
  }
  return 1;
}

int16_t FindUnusedChartProto(WindowRef, LoopRec* loop) {
  const ElementRec* e = loop->block.element;
  return e && e->kind == kChartProtoKind ? int16_t(loop->block.elementNumber + 1) : 0;
}

int16_t PlotPanelDialog(uint32_t, TemplateDesc* request, int16_t, int16_t, uint16_t* options) {
  WindowRef docWindow = GetCurrentDocumentWindow();
  int16_t result = 2;
  Handle table = LoadPlotPanelTable();
  ASheetToken front{-1, -1};
  GetFrontSheet(docWindow, &front);
  WindowRef dialog = 0;
  if (table && GetAPanelDialog(kPlotPanelDialog, table, 0, 0, &dialog)) {
    DialogItemListH main = DialogItemsOf(dialog);
    SavePlotPanelSettings();
    // The advisor opens first only when the panel list has it.
    PrefsRecord* p = Prefs();
    bool advisorFirst = (ev::GetCurrentKeyModifiers() & ev::kOptionKey) || (p && (p->flags & kAdvisorFirstPref));
    if (front.kind != kTokenDrawing && advisorFirst && PanelCount(main) > 1 && SavePanel(dialog) &&
        ExitPanel(dialog)) {
      // An advisor that cannot start leaves the dialog on the gallery.
      int16_t panel = EnterPanel(dialog, 1) ? 1 : 0;
      if (!panel) EnterPanel(dialog, 0);
      ItemOf(main, 3)->value = int16_t(panel + 1);
      SelectItemOfTabControl(main, 3, panel);
      SetPanelMenu(panel);  // the tabs show the panel entered as chosen
    }
    // The advisor suggests from a data selection, which a drawing page has not.
    if (front.kind == kTokenDrawing && ItemOf(main, 3)) ctl::SetTabEnabled(ItemOf(main, 3)->control, 2, false);
    InitChartFontRadios(main);
    ShowADialog(dialog);
    RunDialog(dialog);
    SaveChartFontRadios(main);
    DeletePlotDialog(main, 1);
    result = CloseAPanelDialog(dialog);
  } else {
    DeletePlotDialog(DialogItemListH(), 1);
    if (dialog) CloseAPanelDialog(dialog);
    else DeleteHandle(table);
  }
  if (docWindow) gfx::SetPort(win::GetWindowPort(docWindow));
  if (result != 1) {
    ChartProtoSheetID = kNoChartProto;
    return 0;
  }
  // Only a chart that is to be made gives up the step Undo had: Cancel
  // leaves it as it was.
  if (docWindow) CommitUndo(docWindow);

  SavePlotPanelSettings();
  const PlotRec& chosen = plotInfoRec.plot;
  // A template that is no chart (none picked, or one dropped as stale) builds nothing.
  if (chosen.chosen.kind() == StoredChartKind(kNoChartKind)) {
    ChartProtoSheetID = kNoChartProto;
    return 0;
  }
  *request = chosen.chosen;
  *options = chosen.optionWord;
  SetChartWindow(chosen.destination);

  Handle notebook = GetCurrentNoteBook();
  if (int16_t(ProtoChartToUse) == -1) {
    NoteBookRec* nb = NoteBookPtr(notebook);
    DrawingRec* page = nullptr;
    if (nb && IDtoPDrawHandle(notebook, LongToToken(nb->chartPageToken).id, &page) && page) {
      Handle elements = page->table;
      if (IsValidHdl(elements) && CountTable(elements, false) > 0) {
        ProtoChartToUse = uint16_t(Process1Loop(0, FindUnusedChartProto, elements) - 1);
        ProtoIsSelected = int16_t(ProtoChartToUse) > -1 ? 1 : 0;
      }
    }
  }

  uint16_t item = TemplateItemNumber(*request);
  if (chosen.flags & kPlotSampleData) {
    if (item >= kBasicItemBase && item <= kBasicItemBase + 77) {
      PasteSampleSheet(docWindow, int16_t(item), options);
    } else {
      if (TemplateItemFlags(*request) & kItemOwnData) {
        *options |= kPlotWholeSheet | kPlotOwnData;
      } else {
        PasteSampleSheet(docWindow, int16_t(kBasicItemBase + TemplateClass(*request)), options);
      }
      ASheetToken now{-1, -1};
      GetFrontSheet(docWindow, &now);
      SheetRec* sheet = CurrentSheet(notebook);
      if (now.kind == kTokenDataSheet && sheet) sheet->flags &= ~uint32_t(kSheetEditDirty);
    }
    return 1;
  }
  if (ChartProtoSheetID >= 0 || ChartProtoSheetID == kAdvisorFoundNoData) {
    theGeneral.kind = request->kind();
    CheckForChartAppend(0);
    if (docWindow) gfx::SetPort(win::GetWindowPort(docWindow));
    return 0;
  }
  return 1;
}
