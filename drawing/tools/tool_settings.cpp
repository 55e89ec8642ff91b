// Tool settings, the eyedropper, the bucket, the blend and the shadow tools
// (see tool_settings.h).
#include "drawing/tools/tool_settings.h"

#include <cstring>

#include "document/notebook_services.h"
#include "drawing/tools/tool_palette.h"
#include "drawing/window/attribute_changes.h"
#include "drawing/window/draw_undo.h"
#include "drawing/window/draw_window.h"
#include "drawing/window/pictographs_fill.h"
#include "drawing/window/selection_summary.h"
#include "drawing/window/split_window.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "foundation/entry_call.h"
#include "foundation/entry_call_if.h"
#include "platform/events/input.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"
#include "sheet/cell_entry.h"

// The three records below are null until InitToolData succeeds. It sets all of them or none, so
// testing toolSettings alone tells whether they exist.
GraphicElement* toolSettings = nullptr;
GraphicElement* EDGraphicPtr = nullptr;
TextElement* EDTextPtr = nullptr;
Handle EDGraphicPicto;
Handle EDTextPicto;
int16_t graphicPickUp = 0;
int16_t doingDropper = 0;

namespace {

DropperPictoServices gPictoServices = {};

// These bits, in fillFlags and in the text attributes, say that a neighbouring byte (shadeNumber,
// or moreFurther[1]) holds the number of a chart's pictograph. The bit and the byte must be
// changed together.
constexpr uint8_t kGraphicPicto = 0x20, kTextPicto = 0x8;
constexpr int kTextPictoNumber = 1;  // of the text record's bytes after its background colour
constexpr uint32_t kElemTextEditing = 0x10000;  // a text element whose text is being edited
constexpr uint32_t kPourGraphicMask = 0x3C | 0x200803 | 0x401040;
constexpr uint32_t kPourTextMask = 0x53680000;
constexpr uint32_t kBlendMask = 0x200000, kFillColoursMask = 0x14, kShadowMask = 0x800, kTextShadowMask = 0x40800000;

// The result points into the window's own record, not to a copy, so writing through it changes the
// window's defaults. A block too small for the record counts as none, so callers must handle null.
OtherDrawData* InfoOf(WindowRef window) {
  Handle h = WindowOtherInfo(window);
  return h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData)) ? reinterpret_cast<OtherDrawData*>(*h) : nullptr;
}

bool IsTextKind(int16_t kind) { return kind == kKindText || kind == kKindBulletText; }
bool IsChartElement(int16_t kind) { return kind == kKindChart || kind == kKindChart3D || kind == kKindMultiChart; }

// Clearing the variable after the disposal makes a second call harmless and keeps a freed picture
// from being poured.
void Forget(Handle* picto) {
  if (*picto) mem::DisposeHandle(*picto);
  *picto = Handle();
}

// The chart whose parts the window's selection is in; -1 when none.
int16_t SelectedChartId(WindowRef window) {
  const OtherDrawData* info = InfoOf(window);
  const ElementRec* chart = info && info->selectedChart >= 0 ? ElementAt(WindowElementTable(window), info->selectedChart)
                                                              : nullptr;
  return chart ? chart->seriesId : int16_t(-1);
}

// Pictograph numbers count within one chart, so the number read from an element means something
// only together with the chart being edited. Chart id 0 is valid; only a negative id gives null.
Handle ChartPicture(WindowRef window, int16_t number) {
  int16_t chartId = SelectedChartId(window);
  return chartId >= 0 ? CallEntry(gPictoServices, &DropperPictoServices::chartPicture, chartId, number) : Handle();
}

// The number of the picture added to the chart's pictographs; 0 when it was not.
uint8_t InstallInChart(const ElementRec* chart, Handle stored) {
  // The number ends up in one byte of the element. A result of 257 cut to a byte would become 1
  // and name another picture, so everything outside 1 to 255 counts as not installed.
  int16_t n = CallEntry(gPictoServices, &DropperPictoServices::installInChart, chart->seriesId, stored);
  return n > 0 && n <= 255 ? uint8_t(n) : uint8_t(0);
}

// The table the click goes to (the parts of a chart being edited, else the
// window's own) and the element under the click there; null when none.
ElementRec* ElementUnderClick(WindowRef window, WindowClickParams* click, bool* inChart) {
  *inChart = false;
  Handle table = WindowElementTable(window);
  if (const OtherDrawData* info = InfoOf(window)) {
    if (info->selectedChart >= 0) {
      const ElementRec* chart = ElementAt(table, info->selectedChart);
      if (chart && (chart->flags & kElemDataIsTable) && chart->data) {
        table = chart->data;
        *inChart = true;
      }
    }
  }
  LargePoint p;
  LocalToLarge(window, click->where, &p);
  // ClickATable gets a zeroed block of fixed size. The copy takes the smaller of the two sizes, so
  // it neither reads past the click record nor writes past the block.
  uint8_t block[kClickBlockSize] = {};
  std::memcpy(block, click, std::min(sizeof *click, sizeof block));
  int16_t hit = ClickATable(window, table, p.v, p.h, block);
  // The element returned lies in the table itself, so its flags and attributes are the live ones.
  // A negative index means that the click hit nothing.
  return hit >= 0 ? ElementAt(table, hit) : nullptr;
}

void Refresh(WindowRef window) {
  GetSelectedInfo(window);
  UpdatePaletteFor(window);
}

void FillDefaults() {
  TextElement text{};
  InitDefaults(EDGraphicPtr, &text);
  *EDTextPtr = text;
  // A blend needs both a kind and a step count, so if either is 0 all three fields are replaced.
  // This comes before the copy into toolSettings, so that both records start with the same blend.
  if (EDGraphicPtr->blend == 0 || EDGraphicPtr->blendSteps == 0) {
    EDGraphicPtr->blendCentre = 0xEE;
    EDGraphicPtr->blendSteps = 40;
    EDGraphicPtr->blend = 0x8D;
  }
  *toolSettings = *EDGraphicPtr;
}

}  // namespace

void SetDropperPictoServices(const DropperPictoServices* services) {
  gPictoServices = services ? *services : DropperPictoServices{};
}
const DropperPictoServices& DropperPictoServicesNow() { return gPictoServices; }

// Fields not set here are zero. The caller must fill in those its mask names, or zeros go out as
// the new attributes.
AttribChangeRec ChangeFor(WindowRef window, uint32_t mask) {
  AttribChangeRec r{};
  r.window = window;
  r.fromCommand = 1;  // each changed element is redrawn
  r.changeMask = mask;
  return r;
}

int32_t SendToWindow(WindowRef window, int16_t message, AttribChangeRec* r) {
  return QPSendMessage(ChangeClassIfSplit(window, DrawWindClass), message, intptr_t(window), intptr_t(r));
}

int16_t InitToolData() {
  if (toolSettings) return 1;
  EDGraphicPtr = new (std::nothrow) GraphicElement{};
  toolSettings = new (std::nothrow) GraphicElement{};
  EDTextPtr = new (std::nothrow) TextElement{};
  // When one allocation fails the others are given back and all pointers cleared, so the next call
  // starts afresh. Deleting a null pointer does nothing.
  if (!EDGraphicPtr || !toolSettings || !EDTextPtr) {
    delete EDGraphicPtr;
    delete toolSettings;
    delete EDTextPtr;
    EDGraphicPtr = toolSettings = nullptr;
    EDTextPtr = nullptr;
    return 0;
  }
  FillDefaults();
  return 1;
}

void ResetToolDataForTests() {
  if (!toolSettings) InitToolData();
  else FillDefaults();
  graphicPickUp = 0;
  doingDropper = 0;
  Forget(&EDGraphicPicto);
  Forget(&EDTextPicto);
}

void SetAllGraphicsAndText(WindowRef window, AttribChangeRec* change, uint32_t graphicMask, uint32_t textMask) {
  if (!change) return;
  // The undo state is saved once, ahead of both changes, which is what makes them a single step.
  // The record's mask is then switched between the two calls and holds textMask on return.
  SaveDrawUndo(window, kUndoAttributes);
  Handle table = WindowElementTable(window);
  change->changeMask = graphicMask;
  uint16_t changed = ChangeGraphicInfo(window, table, change, 1);
  change->changeMask = textMask;
  changed |= ChangeTextInfo(window, table, change, 1);
  if (!changed) {
    CommitUndo(window);
    if (OtherDrawData* info = InfoOf(window)) {
      SetGraphicInfo(&info->currentGraphic, &change->graphic, graphicMask);
      // SetTextInfo takes a pointer it may write through, so it gets a copy and the caller's
      // record keeps its text.
      TextElement text = change->text;
      SetTextInfo(&info->currentText, &text, 0, textMask);
    }
  }
  SetDirty(1);
}

void DoDropper(WindowRef window, WindowClickParams* click, int16_t pickUp) {
  if (!window || !click || !InitToolData()) return;
  bool inChart = false;
  ElementRec* el = ElementUnderClick(window, click, &inChart);
  if (!el) return;
  if (pickUp) {
    Forget(&EDGraphicPicto);
    if (el->flags & kElemText) {
      Forget(&EDTextPicto);
      if (el->attr.text.attributes & kTextPicto) EDTextPicto = ChartPicture(window, el->attr.text.moreFurther[kTextPictoNumber]);
      *EDTextPtr = el->attr.text;
      // A text element has no graphic attributes to pick up, so a graphic is made from its box:
      // the box colours serve for both fill and line, with a pen width of 1. Fields not named here
      // stay zero.
      GraphicElement g{};
      g.fillForeColor = g.lineForeColor = EDTextPtr->boxForeColor;
      g.fillBackColor = g.lineBackColor = EDTextPtr->boxBackColor;
      g.fillPattern = EDTextPtr->boxPattern;
      g.linePattern = 1;
      g.penWidth = 1;
      *EDGraphicPtr = g;
    } else {
      if (IsTextKind(el->kind)) {
        AttribChangeRec r = ChangeFor(window, 0);
        // The text attributes come from the window by message, asked for after kMsgCalcText. If
        // the answer is 0, EDTextPtr keeps what it held before, apart from the three box fields
        // set next.
        SendToWindow(window, kMsgCalcText, nullptr);
        if (SendToWindow(window, kMsgGetAttrib, &r)) *EDTextPtr = r.text;
      }
      EDTextPtr->boxForeColor = el->attr.graphic.fillForeColor;
      EDTextPtr->boxBackColor = el->attr.graphic.fillBackColor;
      EDTextPtr->boxPattern = el->attr.graphic.fillPattern;
      *EDGraphicPtr = el->attr.graphic;
      // An element's own picture table is stored through the entry; without
      // the entry (or the table) a chart part's pictograph is read instead.
      const auto stored = (el->flags & kElemSecondIsTable)
                              ? CallEntryIf(gPictoServices, &DropperPictoServices::storeTable, Handle(el->second))
                              : std::optional<Handle>();
      if (stored)
        EDGraphicPicto = *stored;
      else if (inChart && (el->attr.graphic.fillFlags & kGraphicPicto))
        EDGraphicPicto = ChartPicture(window, el->attr.graphic.shadeNumber);
    }
    graphicPickUp = 1;
    return;
  }
  // Without this test the bucket would pour the default records. It selects tool 44, the
  // eyedropper, instead and changes nothing.
  if (!graphicPickUp) {
    SetToolPalette(window, 44);
    return;
  }
  // A text element takes the text and the graphic attributes together, as
  // one undo step; any other element the graphic ones.
  AttribChangeRec r = ChangeFor(window, 0);
  r.graphic = *EDGraphicPtr;
  r.text = *EDTextPtr;
  // DropperGraphicSetup and DropperTextSetup act only while this is 1. It must return to 0 once
  // the change has run, or later attribute changes would replace pictures too, so no return may be
  // added in between.
  doingDropper = 1;
  if ((el->flags & kElemText) || IsTextKind(el->kind)) {
    // The clicked element picks the masks, though the change goes to the selection. With kElemText
    // set only text attributes are poured; a text kind without that flag gets both.
    uint32_t graphicMask = (el->flags & kElemText) ? 0 : kPourGraphicMask;
    if (graphicMask) SetAllGraphicsAndText(window, &r, graphicMask, kPourTextMask);
    else {
      r.changeMask = kPourTextMask;
      SetAllText(window, &r);
    }
  } else {
    r.changeMask = kPourGraphicMask;
    SetAllGraphics(window, &r);
  }
  doingDropper = 0;
  Refresh(window);
}

void DropperGraphicSetup(WindowRef window, ElementRec* element, GraphicElement* graphic) {
  if (!doingDropper || !element || !graphic) return;
  if (IsChartElement(element->kind)) {
    uint8_t number = EDGraphicPicto ? InstallInChart(element, EDGraphicPicto) : 0;
    if (number) {
      graphic->fillFlags |= kGraphicPicto;
      graphic->shadeNumber = number;
    } else {
      // The picked-up fill may still carry the flag and number of the chart it came from. Without
      // a number from this chart the flag must go.
      graphic->fillFlags &= uint8_t(~kGraphicPicto);
    }
    return;
  }
  if (element->flags & kElemDataIsTable) return;  // a group keeps its members' fills
  // The old picture goes before element->second is overwritten, and also when none was picked up
  // or the rebuild fails. Each shape gets a table built for it alone, so no two elements share a
  // handle.
  RemoveElementPicto(element);
  Handle table = EDGraphicPicto
                     ? CallEntry(gPictoServices, &DropperPictoServices::tableFromStored, EDGraphicPicto, window)
                     : Handle();
  if (!table) return;
  element->second = table;
  element->flags |= kElemSecondIsTable;
}

void DropperTextSetup(WindowRef, ElementRec* element, TextElement* text) {
  if (!doingDropper || !element || !text || !IsChartElement(element->kind)) return;
  uint8_t number = EDTextPicto ? InstallInChart(element, EDTextPicto) : 0;
  if (number) {
    text->attributes |= kTextPicto;
    text->moreFurther[kTextPictoNumber] = number;
  } else {
    text->attributes &= uint8_t(~kTextPicto);
  }
}

void DoBlend(WindowRef window, WindowClickParams* click) {
  if (!window || !InitToolData()) return;
  const OtherDrawData* info = InfoOf(window);
  AttribChangeRec r = ChangeFor(window, kBlendMask);
  // A single selected element lends its own fill colours to the blend. With none or several
  // selected, the colours come from toolSettings.
  bool one = info && info->oneSelected && !info->severalSelected;
  r.graphic.fillForeColor = one ? info->selectionGraphic.fillForeColor : toolSettings->fillForeColor;
  r.graphic.fillBackColor = one ? info->selectionGraphic.fillBackColor : toolSettings->fillBackColor;
  r.graphic.blend = toolSettings->blend;
  r.graphic.blendCentre = toolSettings->blendCentre;
  r.graphic.blendSteps = toolSettings->blendSteps;
  // Control leaves the colours out of the mask, so only the blend is sent for change. Without it
  // the mask is 0x200000 | 0x14 = 0x200014. A null click counts as no key held.
  if (!(click && (click->modifiers & ev::kControlKey))) r.changeMask |= kFillColoursMask;
  SendToWindow(window, kMsgSetAllGraphics, &r);
  Refresh(window);
}

void DoShadows(WindowRef window, WindowClickParams* click) {
  if (!window || !click || !InitToolData()) return;
  bool inChart = false;
  ElementRec* el = ElementUnderClick(window, click, &inChart);
  if (!el) return;
  ShadowRec shadow = toolSettings->shadow;
  // Both offsets must be nonzero for this: offsets 3 and 3 with no kind become an offset shadow,
  // while 3 and 0 stay without one.
  if (shadow.offsetH && shadow.offsetV && shadow.kind == kShadowNone) shadow.kind = kShadowOffset;
  const uint8_t* s = reinterpret_cast<const uint8_t*>(&shadow);
  if (el->kind == kKindText && (el->flags & kElemTextEditing)) {  // its text is being edited
    const OtherDrawData* info = InfoOf(window);
    AttribChangeRec r = ChangeFor(window, kTextShadowMask);
    if (info) r.text = info->selectionText;
    uint8_t* t = reinterpret_cast<uint8_t*>(&r.text.shadow);
    // The text's shadow is packed into four bytes, taken from bytes 0, 3, 4 and 5 of ShadowRec. A
    // change to the layout of either record breaks this copy without a compile error.
    t[0] = s[0];
    t[1] = s[3];
    t[2] = s[4];
    t[3] = s[5];
    SendToWindow(window, kMsgSetAttrib, &r);
  } else {
    AttribChangeRec r = ChangeFor(window, kShadowMask);
    r.graphic = *EDGraphicPtr;
    r.graphic.shadow = shadow;
    SendToWindow(window, kMsgSetAllGraphics, &r);
  }
  Refresh(window);
}
