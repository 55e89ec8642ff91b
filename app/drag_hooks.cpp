// Drags between windows and drops from the desktop (see drag_hooks.h).
#include "app/drag_hooks.h"

#include "chart/engine/data_dirt.h"
#include "chart/objects/append_window.h"
#include "chart/objects/multi_chart.h"
#include "docfiles/required_events.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drag_move.h"
#include "drawing/window/drag_out.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_update.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/drop_tracking.h"
#include "drawing/window/file_kinds.h"
#include "drawing/window/page_drops.h"
#include "drawing/window/selection_summary.h"
#include "drawkit/large_coords.h"
#include "platform/drag/drag.h"
#include "platform/memory/owned_handle.h"
#include "sheet/sheet_services.h"
#include "platform/encoding/encoding.h"
#include "text/elements/text_class.h"
#include "text/rtf/rtf_attributes.h"
#include "text/text_clipboard.h"
#include "text/text_element.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/undo.h"
#include "foundation/entry_fallback.h"
#include "sheet/cell_entry.h"
#include "chart/objects/chart_clipboard.h"

namespace {

// The selection's bounds as the drag's outline: a line's box less than a
// pixel high or wide is widened by a pixel on each side.
int16_t DragSelectedElements(WindowRef window, Handle table, LargePoint, WindowClickParams* click) {
  LargeRect bounds;
  if (!click || TableLRectWithShadows(window, table, &bounds, true, nullptr) < 0) return 0;
  Rect outline;
  LargeRectToRect(window, &bounds, &outline);
  if (outline.bottom - outline.top < 1) outline.top -= 1, outline.bottom += 1;
  if (outline.right - outline.left < 1) outline.left -= 1, outline.right += 1;
  DragMouseDown down{click->where, click->modifiers};
  return DragStuff(window, outline, 0, table, &bounds, &down);
}

// The selection of another page dropped here (read while the source's
// notebook is current): a deep copy, charts with their data, pasted into the
// destination's notebook and moved so that its top-left lands at the drop.
// A destination of another notebook comes to the front. The destination's
// own selection is let go first, so that only the copies are placed (a copy
// within one page leaves the dragged objects where they were).
void CopyFromWindToWind(WindowRef source, WindowRef destination, LargePoint topLeft) {
  Handle copy = CollectChartClip(source);
  if (!copy) return;
  int16_t index = GetDocumentIndexForQPDocWindow(destination);
  if (index >= 0 && index != GetDocumentIndexForQPDocWindow(source)) {
    SwitchToDoc(index);
    win::SelectWindow(destination);
  }
  UnHiliteAll(destination, WindowElementTable(destination));
  CommitUndo(destination);
  if (PasteChartClip(destination, copy)) {
    TableTo(destination, WindowElementTable(destination), true, topLeft.v, topLeft.h);
    GetSelectedInfo(destination);
    SetDirty(1);
  }
  TrashChartClip(copy);
}

// A single unrotated text element dragged out: its whole text ('TEXT') and its runs
// as a style scrap ('styl'), so that another program keeps the styles.
bool TextElementFlavours(WindowRef window, int16_t element, std::string* text, std::string* styles) {
  const ElementRec* e = ElementAt(WindowElementTable(window), element);
  if (!e || !IsClassTX(e->classProc)) return false;
  const mem::Owned<TxHandle> ownedTx(ExtractTX(window, e, false), &TXDispose);
  const TxHandle tx = ownedTx.Get();
  if (!tx) return false;
  if ((*tx)->rotation) return false;  // a turned text is dragged as a picture
  (*tx)->selStart = 0;
  (*tx)->selEnd = (*tx)->length > 0 ? (*tx)->length - 1 : 0;  // the closing space stays behind
  const mem::OwnedHandle ownedBytes(mem::NewHandle(0)), ownedRuns(mem::NewHandle(0));
  const Handle bytes = ownedBytes.Get(), runs = ownedRuns.Get();
  bool made = false;
  if (bytes && runs) {
    TXCopyText(tx, bytes);
    TXCopyFormats(tx, runs);
    text->assign(*bytes, size_t(mem::GetSize(bytes)));
    // A rich text keeps RTF: other programs get its words.
    txt::RichText rich;
    if (((*tx)->flags & kTxRichText) && ReadRTFHandle(Handle((*tx)->text), &rich)) {
      std::string utf16(reinterpret_cast<const char*>(rich.text.data()), rich.text.size() * 2);
      if (!enc::Convert(utf16.data(), utf16.size(), enc::Encoding::kUTF16LE, enc::Encoding::kMacRoman, text))
        text->clear();
    }
    styles->assign(*runs, size_t(mem::GetSize(runs)));
    made = !text->empty();
  }
  return made;

}

// Text dropped on a page goes into the text being edited, or a new text at
// the drop point, through the clipboard as a paste does: the dropped text
// replaces the clipboard's contents.
void PasteTextIntoPage(WindowRef window, const std::string& text, const std::string& styles, Point local) {
  CancelAppendWind();
  KillScraps();
  QPPutScrap(int32_t(text.size()), scrap::kTextFlavor, text.data());
  std::string utf16;  // the rich-text editor pastes Unicode text
  if (enc::Convert(text.data(), text.size(), enc::Encoding::kMacRoman, enc::Encoding::kUTF16LE, &utf16))
    QPPutScrap(int32_t(utf16.size()), scrap::kUnicodeTextFlavor, utf16.data());
  if (!styles.empty()) QPPutScrap(int32_t(styles.size()), kStylFlavor, styles.data());
  PasteDrawTextAt(window, local);
}

bool ColumnsFeedChart(int16_t first, int16_t last) {
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  return sheet && ChartColumnCheck(sheet->id, first, last) > 0;
}

bool SelectionPictureBytes(WindowRef window, std::string* pict) {
  const mem::OwnedHandle picture(SelectionPicture(window));
  if (!picture) return false;
  pict->assign(*picture.Get(), size_t(mem::GetSize(picture.Get())));
  return true;
}

}  // namespace

void InstallDragHooks() {
  SetDragElementsProc(DragSelectedElements);
  DragOutServices out = DragOutServicesNow();
  out.cutDrawing = [](WindowRef window) { CutDraw(window); };
  out.columnsFeedChart = ColumnsFeedChart;
  out.selectionPicture = SelectionPictureBytes;
  out.textFlavours = TextElementFlavours;
  SetDragOutServices(&out);
}

int16_t DropFilesOnWindow(const std::vector<std::string>& paths, Point where) {
  std::vector<std::string> documents, others;
  for (const std::string& path : paths) (IsNotebookFile(path) ? documents : others).push_back(path);
  if (!others.empty()) {
    const mem::Owned<drag::DragRef> owned(drag::NewDrag(), &drag::DisposeDrag);
    const drag::DragRef d = owned.Get();
    for (size_t i = 0; i < others.size(); ++i) {
      std::string flavor = MakeFileFlavor(FileFlavor{0, 0, 0, others[i]});
      drag::AddDragItemFlavor(d, drag::ItemRef(i + 1), kFlavorFile, flavor.data(), int32_t(flavor.size()), 0);
    }
    drag::PostedPath path;
    path.points = {where};
    drag::PostDragPath(path);
    const OSErr taken = drag::DeliverDrag(d);
    if (taken != 0) documents.insert(documents.end(), others.begin(), others.end());
  }
  return documents.empty() ? 0 : OpenDocuments(documents);
}

namespace sheet_entry {

void AttachDragHandlers(WindowRef window, bool install) {
  if (install) InstallDragWindowHandlers(window);
  else RemoveDragWindowHandlers(window);
}

}  // namespace sheet_entry

namespace page_drop_entry {

void CopyFromWindToWind(WindowRef source, WindowRef destination, LargePoint topLeft) { ::CopyFromWindToWind(source, destination, topLeft); }
void PasteTextIntoPage(WindowRef window, const std::string& text, const std::string& styles, Point local) { ::PasteTextIntoPage(window, text, styles, local); }

}  // namespace page_drop_entry
