// Pasting pictographs and their options (see pictograph_commands.h).
#include "drawing/window/pictograph_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include "drawing/elements/symbol_class.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawing/elements/pict_class.h"
#include "drawkit/selection_edits.h"
#include "drawkit/update_area.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/selection_summary.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/scrap/scrap.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/undo.h"

namespace {

// Decides whether the selection can take a pictograph, pastes one onto it, and edits the one
// already there. PastePicto asks CanAcceptPicto for starting attributes and flags, may run the
// dialog, then hands the table either to the chart entry or to PasteOntoSelection. PictoDo takes
// the same split between chart and element for an existing pictograph. Both refresh the selection
// summary after a change, because the next command starts from it. The installed entries are held
// here and start out empty.
PictoCommandServices gPicto = {};

const OtherDrawData* SummaryOf(WindowRef window) {
  Handle info = WindowOtherInfo(window);
  if (!info || mem::GetSize(info) < int32_t(sizeof(OtherDrawData))) return nullptr;
  return reinterpret_cast<const OtherDrawData*>(*info);
}

// Chart numbers start at 0, so a negative one means that no chart is selected; a missing summary
// counts the same.
bool ChartSelected(const OtherDrawData* summary) { return summary && summary->selectedChart >= 0; }
bool SpansPlotArea(WindowRef window) { return CallEntry(gPicto, &PictoCommandServices::chartSpansPlotArea, window); }

bool IsShape(int16_t kind) {
  switch (kind) {
    case kKindBezier: case kKindOval: case kKindRect: case kKindArc: case kKindRRect: case kKindPolygon: return true;
    default: return false;
  }
}

// The selected elements, front-most first.
std::vector<int16_t> SelectedFrontFirst(WindowRef window) {
  Handle table = WindowElementTable(window);
  // The pile is read backwards to put the front-most element first. Numbers are returned, not
  // pointers, so callers look each element up again and skip one that is gone.
  std::vector<int16_t> pile = TablePile(table), selected;
  for (auto it = pile.rbegin(); it != pile.rend(); ++it)
    if (const ElementRec* e = ElementAt(table, *it))
      if (e->flags & kElemSelected) selected.push_back(*it);
  return selected;
}

// The clipboard's picture as a one-picture table; null when there is none.
Handle ClipboardPicture(WindowRef window) {
  std::string pict;
  if (scrap::Get(scrap::kPictureFlavor, &pict) || pict.empty()) return Handle();
  // This handle lasts only until the function returns. The table built from it goes to the caller,
  // who has to dispose of it.
  const mem::OwnedHandle h(mem::NewHandle(int32_t(pict.size())));
  if (!h) return Handle();
  std::memcpy(*h.Get(), pict.data(), pict.size());
  Handle table;
  return MakePicObjectTable(window, h.Get(), &table) ? table : Handle();
}

void InvalBounds(WindowRef window, int16_t n) {
  if (const ElementRec* e = ElementAt(WindowElementTable(window), n)) {
    // A copy is passed because InvalXRect takes a writable pointer, and the element's own bounds
    // must not change here.
    LargeRect b = e->bounds;
    InvalXRect(window, &b);
  }
}

// Placeholders and shapes each take the pictograph and the walk goes on, but a bullet master ends
// it. With a rectangle in front, then a bullet master, then an oval, the first two are served and
// the oval is left as it was.
int16_t PasteOntoSelection(WindowRef window, Handle table, const GraphicElement& attributes, int16_t flags) {
  int16_t taken = 0;
  for (int16_t n : SelectedFrontFirst(window)) {
    ElementRec* e = ElementAt(WindowElementTable(window), n);
    if (!e) continue;
    if (e->kind == kKindGraphicPlaceholder) {
      GraphicElement a = attributes;
      SendElementMessage(e, kMsgSetAllGraphics, window, intptr_t(&a));
      ++taken;
    } else if (e->kind == kKindBulletMaster) {
      CallEntry(gPicto, &PictoCommandServices::copyPictoToBulletMaster, window, e, table);
      return 1;
    } else if (IsShape(e->kind)) {
      // A shape that could not take its picture is neither counted nor redrawn, so the result is 1
      // only if some element took it.
      if (!SetElementPicto(window, e, table, attributes.blend, attributes.blendSteps, (flags & kPictoNoFrame) != 0))
        continue;
      ++taken;
      InvalBounds(window, n);
    }
  }
  return taken ? 1 : 0;
}

}  // namespace

void SetPictoCommandServices(const PictoCommandServices* services) {
  gPicto = services ? *services : PictoCommandServices{};
}
const PictoCommandServices& PictoCommandServicesNow() { return gPicto; }

// The flags and noDialog are zeroed before the summary is tested, so they are set even when the
// answer is 0; the attributes are left untouched if there is no summary.
int16_t CanAcceptPicto(WindowRef window, GraphicElement* attributes, int16_t* flags, int16_t* noDialog) {
  const OtherDrawData* summary = SummaryOf(window);
  *flags = 0;
  *noDialog = 0;
  if (!summary) return 0;
  bool chart = ChartSelected(summary);
  int16_t selectedPart = summary->selectedPart;
  *attributes = summary->selectionGraphic;
  // A blend of 0 gets a starting mode: 183 for a chart whose pictographs do not span the plot
  // area, 179 for a spanning chart or no chart. A blend already set is kept.
  if (attributes->blend == 0) {
    attributes->blend = uint8_t(chart && !SpansPlotArea(window) ? kPictoTickBlend : kPictoDefaultBlend);
    if (!chart) attributes->blendSteps = 0;
  }
  for (int16_t n : SelectedFrontFirst(window)) {
    const ElementRec* e = ElementAt(WindowElementTable(window), n);
    if (!e) continue;
    if (e->kind == kKindBulletMaster) {
      *noDialog = 1;
      return 1;
    }
    // Has to come before the IsShape test, which would accept a marked rectangle as an ordinary
    // one, with the dialog and without the flag.
    if (e->kind == kKindGraphicPlaceholder || (e->kind == kKindRect && (e->flags & kElemNotCopied))) {
      *flags |= kPictoNoFrame;
      *noDialog = 1;
      return 1;
    }
    if (IsShape(e->kind)) return 1;
    if (chart) {
      // A negative part means that no single part is selected, so the chart is accepted without
      // asking for a kind.
      if (selectedPart < 0) return 1;
      int16_t kind = CallEntryOr(gPicto, -1, &PictoCommandServices::selectedPartKind, window, e);
      if (kind < 0) continue;   // no part table: passed over
      if (kind == kKindChartSymbol || kind == kKindFastSymbol) {
        *noDialog = 1;
        // Symbols override the mode chosen above: a 183 becomes 179 with no steps, and no dialog
        // follows to change it.
        attributes->blendSteps = 0;
        attributes->blend = uint8_t(kPictoDefaultBlend);
      }
      return 1;
    }
  }
  return 0;
}

int16_t PastePicto(WindowRef window, Handle table) {
  GraphicElement attributes;
  int16_t flags = 0, noDialog = 0;
  if (!CanAcceptPicto(window, &attributes, &flags, &noDialog)) {
    OKAlert(kCantTakePictographAlert);
    return 0;
  }
  // Not tested for null, since CanAcceptPicto has already answered 0 for a window without a
  // summary.
  const OtherDrawData* summary = SummaryOf(window);
  bool chart = ChartSelected(summary);
  int16_t selectedPart = summary->selectedPart;
  // Filled only with a table made from the clipboard. A table passed in stays the caller's to
  // dispose of, as ReceiveDrop does.
  mem::Owned<Handle> own(Handle(), &DisposeElemTable);
  if (!TableHeader(table)) {
    own.Reset(ClipboardPicture(window));
    if (!own) return 0;
    table = own.Get();
  }
  int16_t result = 0;
  // Outside a chart the mode is 0. In a chart it runs from 1 to 4: a spanning chart with part 3
  // selected gives 1 + 1 + 2 = 4, a non-spanning one with no part gives 1.
  int16_t mode = chart ? int16_t(1 + (SpansPlotArea(window) ? 1 : 0) + (selectedPart >= 3 ? 2 : 0)) : 0;
  // Without the dialog the pictograph goes in as it is.
  if (noDialog ||
      CallEntryOr(gPicto, true, &PictoCommandServices::pictoDialog, window, &attributes, mode, table, &flags)) {
    // Reached only once the dialog is accepted or skipped, so cancelling leaves the undo state
    // alone.
    CommitUndo(window);
    if (chart) result = CallEntry(gPicto, &PictoCommandServices::pictoToChart, window, table, &attributes, flags);
    else result = PasteOntoSelection(window, table, attributes, flags);
  }
  // The summary follows the selection's new fill (Draw > Pictograph… reads it).
  if (result) GetSelectedInfo(window);
  return result;
}

int16_t PictoCheck(WindowRef window) {
  const OtherDrawData* summary = SummaryOf(window);
  if (!summary || !(summary->oneSelected || ChartSelected(summary)) || summary->severalSelected) return 0;
  const GraphicElement& g = summary->selectionGraphic;
  // The top bit of the blend is masked off before the comparison, so 179 is compared as 51.
  if ((g.blend & 0x7F) < kPictoFirstMode) return 0;
  // A chart part's pictograph lives in its chart's store; an element has its own.
  return ChartSelected(summary) || !(g.fillFlags & kPictoFromChart) ? 1 : 0;
}

int16_t PictoDo(WindowRef window) {
  const OtherDrawData* summary = SummaryOf(window);
  if (!summary) return 0;
  if (ChartSelected(summary)) {
    GraphicElement attributes;
    Handle table;
    if (!CallEntry(gPicto, &PictoCommandServices::chartPicto, window, &attributes, &table)) return 0;
    // Only a table with a valid header is taken over; it is then disposed of on every way out.
    const mem::Owned<Handle> ownedTable(TableHeader(table) ? table : Handle(), &DisposeElemTable);
    int16_t mode = int16_t(1 + (SpansPlotArea(window) ? 1 : 0)), flags = 0;
    if (CallEntry(gPicto, &PictoCommandServices::pictoDialog, window, &attributes, mode, table, &flags)) {
      if (attributes.blend == 0) {
        attributes.shadeNumber = 0;   // the parts leave the chart's pictograph
        // Parts that showed only the picture get their own fill and frame back.
        if (summary->selectionGraphic.fillPattern == 1) flags |= kPictoNoFrame;
      }
      // The null table means that only the attributes change; the rebuilt table served just as the
      // dialog's preview.
      if (CallEntryIf(gPicto, &PictoCommandServices::pictoToChart, window, Handle(), &attributes, flags))
        GetSelectedInfo(window);
    }
    return 1;
  }
  std::vector<int16_t> selected = SelectedFrontFirst(window);
  if (selected.empty()) return 1;
  int16_t n = selected.front();
  ElementRec* e = ElementAt(WindowElementTable(window), n);
  GraphicElement attributes = e->attr.graphic;
  // The second field holds a table only when this flag is set; otherwise the dialog gets a null
  // one.
  Handle table = (e->flags & kElemSecondIsTable) ? Handle(e->second) : Handle();
  int16_t flags = 0;
  if (!CallEntry(gPicto, &PictoCommandServices::pictoDialog, window, &attributes, 0, table, &flags)) return 1;
  // Looked up again by number, because the element may have moved or gone while the dialog was
  // open.
  if ((e = ElementAt(WindowElementTable(window), n)) == nullptr) return 1;
  if (attributes.blend == 0) RemoveElementPicto(e);
  e->attr.graphic = attributes;
  InvalBounds(window, n);
  GetSelectedInfo(window);
  return 1;
}
