// The selection summary and widened bounds (see selection_summary.h).
#include "drawing/window/selection_summary.h"

#include "drawing/elements/symbol_class.h"
#include "drawing/fonttable/font_table.h"
#include "drawing/window/drawing_class.h"
#include "drawkit/element_loop.h"
#include "drawkit/large_coords.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawing/window/chart_window_services.h"
#include "drawing/window/tool_hooks.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"
#include "drawing/window/status_box.h"

namespace {

// Folds the attributes of a drawing window's selected elements into one graphic and one text
// record, and measures how far elements draw beyond their bounds. GetSelectedInfo starts from the
// window's current attributes, has ScanATable walk the element table, writes the result to the
// other-info record and only then sends its notifications. ScanTable and ScanElement call each
// other for nested tables and share one Scan, so members at any depth land in the same summary.
// The bounds functions walk the same linked tables but keep no state between calls.
constexpr int16_t kNoRotationKinds[] = {15, 49, 102, 103, 104, 122};
constexpr uint32_t kLabelAttributes = kElemText;   // a graphic element whose slot holds text attributes

bool NoRotation(int16_t kind) {
  for (int16_t k : kNoRotationKinds)
    if (k == kind) return true;
  return false;
}

// The mark is sticky: once a field holds it, no later element can change it. Values 5, 7, 5 with
// mark 255 give 5, then 255, then 255.
template <typename T>
void Mix(T* summary, T element, T mixed) {
  if (*summary != element) *summary = mixed;
}

// While this is null, text elements add nothing to the text summary; their box attributes are
// still summarised.
PackedFormatsProc gPackedFormats = nullptr;

// A flagged element without a handle is treated as a leaf, so the table walkers are not sent into
// an empty handle.
bool HoldsTable(const ElementRec* e) { return (e->flags & kElemDataIsTable) && e->data; }
// Kinds from kKindMaster upward are accepted by number alone; the class is asked only for lower
// kinds other than kKindText.
bool IsTextKind(const ElementRec* e) {
  return e->kind == kKindText || e->kind >= kKindMaster ||
         CallEntry(*GetCreationServices(), &CreationServices::isTextClass, e->classProc);
}

// Passed by reference through every nested scan. Its own count includes members and containers,
// while the count parameter beside it belongs to a single table.
struct Scan {
  WindowRef window;
  GraphicElement* graphic;
  TextElement* text;
  int16_t* first;
  uint8_t* noRotation;
  int16_t* kind;
  int16_t count = 0;        // across nested scans: what the summary already holds
  // Decides whether a text is copied into the summary or compared with it.
  bool haveText = false;
  int16_t lastPart = 0;
};

void ScanTable(Scan& s, Handle table, bool selectedOnly, bool memberMode, int16_t* count);

// Adds one element to the summary and to its table's count. Members are counted in a local that is
// dropped, so a group of two labels raises *count by 1 but s.count by 3.
void ScanElement(Scan& s, ElementRec* e, int16_t n, bool memberMode, int16_t* count) {
  // Done before any nested scan, so the container's number is kept and not that of a member. The
  // caller must start *first below zero, or it is never set.
  if (s.first && *s.first < 0) {
    *s.first = n;
    if (s.kind) *s.kind = e->kind;
  }
  if (HoldsTable(e)) {
    int16_t nested = 0;
    if (e->kind == kKindMultiChart) {
      if (e->flags & kElemSelected) {
        ScanTable(s, e->data, true, true, &nested);
        int16_t subs = SubsSelected(e->data);
        // The increment at the end supplies the remaining one: three selected subs add 2 here and
        // 1 there. With no sub or one sub selected the chart counts as 1.
        if (subs > 1) *count = int16_t(*count + subs - 1);
      } else {
        // ScanTable lets multi charts through even when unselected; this cancels the increment at
        // the end, so such a chart adds nothing to *count.
        --*count;
      }
    } else if (e->kind == kKindChart && CallChartWindow(&ChartWindowServices::markSelectedCells, s.window, e, true)) {
      // A table chart with selected cells: only those cells' pieces.
      ScanTable(s, e->data, true, true, &nested);
      // Made only when the first call answered true, and after the scan, whose selectedOnly test
      // reads the selected flags.
      CallChartWindow(&ChartWindowServices::markSelectedCells, s.window, e, false);
    } else {
      // memberMode is passed as selectedOnly: normally a group contributes all its members, in
      // member mode only its selected ones.
      ScanTable(s, e->data, memberMode, true, &nested);
    }
  } else if (!IsTextKind(e) && !(e->flags & kLabelAttributes)) {
    int16_t part = e->partId < 0 ? int16_t(-e->partId) : e->partId;
    // s.count spans nested scans, so the first member of a leading group already seeds the
    // summary; its container is counted after it.
    if (s.count == 0) {
      *s.graphic = e->attr.graphic;
    } else {
      // Part 250 can seed the summary but is never compared into it. When the third scanned
      // element follows a graphic of part 250, its record replaces the summary whole.
      if (s.count == 2 && s.lastPart == 250) *s.graphic = e->attr.graphic;
      if (part != 250) CompareGraphics(s.graphic, &e->attr.graphic);
    }
    s.lastPart = part;
  } else if (e->flags & kLabelAttributes) {
    const TextElement& t = e->attr.text;
    if (!s.haveText) {
      *s.text = t;
      s.haveText = true;
      // A label has no graphic record of its own in the slot, so its box is spread over the
      // graphic summary's fill and shadow fields; line and pen fields stay as they were.
      GraphicElement& g = *s.graphic;
      g.fillPattern = t.boxPattern;
      g.fillForeColor = t.boxForeColor;
      g.fillBackColor = t.boxBackColor;
      g.shadow.foreColor = t.shadow.color;
      // The shadow's back color and pattern are not taken from the label; 0 and 3 are also what
      // CompareGraphics stores where shadows differ.
      g.shadow.backColor = 0;
      g.shadow.pattern = 3;
      g.shadow.offsetH = t.shadow.offsetH;
      g.shadow.offsetV = t.shadow.offsetV;
      g.shadow.kind = t.shadow.kind;
      g.transparency = t.transparency;
    } else {
      DSCompareText(s.text, &t);
      // Merges the fill fields only; differing label shadows show up in the text summary.
      GraphicsFromText(s.graphic, &t);
    }
  } else {
    // Text, masters and placeholders: the first format run of the packed
    // text (not while the text is open for editing), and their box.
    TextElement t{};
    // The order of the tests matters: the reader is called only when it is installed, the element
    // has data and data2 is empty.
    const bool read = !e->data2 && e->data && gPackedFormats && gPackedFormats(e->data, &t);
    // Worked out before haveText is set below, because the box step still needs to know that this
    // was the first text.
    const bool firstText = read && !s.haveText;
    if (firstText) {
      *s.text = t;
      s.haveText = true;
    } else if (read) {
      DSCompareText(s.text, &t);
    }
    if (e->partId == 0) {
      if (s.count == 0 || firstText)
        *s.graphic = e->attr.graphic;
      else
        CompareGraphics(s.graphic, &e->attr.graphic);
    }
  }
  // The flag is shared by nested scans, so one such member inside a group marks the whole
  // selection.
  if (NoRotation(e->kind) && s.noRotation) *s.noRotation = 1;
  ++*count;
  ++s.count;
}

// Follows the linked list from first until a negative number. The guard allows at most as many
// steps as the table has allocated entries, so a circular link cannot loop forever.
void ScanTable(Scan& s, Handle table, bool selectedOnly, bool memberMode, int16_t* count) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return;
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    // Taken before the scan, which calls out to chart and text services, so the walk does not need
    // the element pointer afterwards.
    int16_t next = e->next;
    if (!selectedOnly || (e->flags & kElemSelected) || e->kind == kKindMultiChart)
      ScanElement(s, e, n, memberMode, count);
    n = next;
  }
}

int16_t Result(int16_t found) { return found == 0 ? -1 : found == 1 ? 0 : 1; }

// The first rectangle is copied, not united, so callers may pass an uninitialised out; it stays
// untouched when nothing is found.
void Unite(LargeRect* out, const LargeRect& r, int16_t found) {
  if (found == 0) *out = r;
  else UnionLRect(&r, out);
}

}  // namespace

// Merges one element into a summary that already holds an earlier one. Bytes that differ become
// 255 and the 16-bit fields -1, so pen widths 256 and 512 give -1.
void CompareGraphics(GraphicElement* s, const GraphicElement* e) {
  Mix<uint8_t>(&s->fillPattern, e->fillPattern, 255);
  Mix<uint8_t>(&s->linePattern, e->linePattern, 255);
  Mix<uint8_t>(&s->fillForeColor, e->fillForeColor, 255);
  Mix<uint8_t>(&s->lineForeColor, e->lineForeColor, 255);
  Mix<uint8_t>(&s->fillBackColor, e->fillBackColor, 255);
  Mix<uint8_t>(&s->lineBackColor, e->lineBackColor, 255);
  Mix<int16_t>(&s->penWidth, e->penWidth, -1);
  Mix<uint8_t>(&s->blend, e->blend, 255);
  Mix<uint8_t>(&s->dash, e->dash, 255);
  Mix<int16_t>(&s->cornerCompanion, e->cornerCompanion, -1);
  Mix<int16_t>(&s->cornerSize, e->cornerSize, -1);
  // An element without a shadow is skipped, so it cannot disturb the summary's shadow. The marks
  // here are ordinary values: a summary without a shadow meeting an element with one ends with
  // kind 1 or that element's kind, if equal to 1.
  if (e->shadow.kind != kShadowNone) {
    Mix<uint8_t>(&s->shadow.foreColor, e->shadow.foreColor, 1);
    Mix<uint8_t>(&s->shadow.backColor, e->shadow.backColor, 0);
    Mix<uint8_t>(&s->shadow.pattern, e->shadow.pattern, 3);
    Mix<int8_t>(&s->shadow.offsetH, e->shadow.offsetH, 0);
    Mix<int8_t>(&s->shadow.offsetV, e->shadow.offsetV, 0);
    Mix<uint8_t>(&s->shadow.kind, e->shadow.kind, 1);
  }
  Mix<uint8_t>(&s->further, e->further, 0);   // byte 26
}

// Differences fall back to usable defaults, not to a mark outside the range: sizes 10 and 14 give
// 12, which looks the same as a common size of 12.
void DSCompareText(TextElement* s, const TextElement* e) {
  Mix<int16_t>(&s->font, e->font, DefaultFontNumber);
  Mix<uint8_t>(&s->size, e->size, 12);
  // Styles accumulate where other fields fall back: style bits 1 and 2 give 3.
  s->style = uint8_t(s->style | e->style);
  Mix<uint8_t>(&s->alignment, e->alignment, 0);
  Mix<uint8_t>(&s->color, e->color, 1);
  Mix<int16_t>(&s->further, e->further, 0);
  if (e->shadow.kind != kShadowNone) {
    Mix<uint8_t>(&s->shadow.color, e->shadow.color, 1);
    Mix<int8_t>(&s->shadow.offsetH, e->shadow.offsetH, 0);
    Mix<int8_t>(&s->shadow.offsetV, e->shadow.offsetV, 0);
    Mix<uint8_t>(&s->shadow.kind, e->shadow.kind, 1);
  }
}

void GraphicsFromText(GraphicElement* s, const TextElement* t) {
  Mix<uint8_t>(&s->fillPattern, t->boxPattern, 255);
  Mix<uint8_t>(&s->fillForeColor, t->boxForeColor, 255);
  Mix<uint8_t>(&s->fillBackColor, t->boxBackColor, 255);
}

// Counts selected entries, a selected multi chart counting as its selected subs but at least as
// one. Two plain entries and a multi chart with three selected subs give 2 + 1 + 2 = 5.
int16_t SubsSelected(Handle table) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return 0;
  int16_t count = 0, guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (e->flags & kElemSelected) {
      ++count;
      if (e->kind == kKindMultiChart && HoldsTable(e)) {
        int16_t subs = SubsSelected(e->data);
        if (subs > 1) count = int16_t(count + subs - 1);
      }
    }
    n = e->next;
  }
  return count;
}

// The graphic and text records must exist; firstOut, noRotation and kindOut may be null, but
// kindOut is filled only together with firstOut.
int16_t ScanATable(WindowRef window, Handle table, bool selectedOnly, GraphicElement* graphic, TextElement* text,
                   int16_t* firstOut, bool memberMode, uint8_t* noRotation, int16_t* kindOut) {
  Scan s{window, graphic, text, firstOut, noRotation, kindOut};
  int16_t count = 0;
  ScanTable(s, table, selectedOnly, memberMode, &count);
  return count;
}

void SetPubsAfterChartCalc(WindowRef window, Handle table) {
  const LargeWindowView* view = GetWindowView(window);
  if (!view || !view->pendingInvalid) return;
  // Copied, because the messages sent below may change the window's record while the walk goes on.
  const LargeRect changed = view->pendingRect;
  const ElementTableHeader* t = TableHeader(table);
  int16_t guard = t ? t->allocated : 0;
  for (int16_t n = t ? t->first : -1; n >= 0 && guard-- > 0;) {
    ElementRec* e = ElementAt(table, n);
    if (!e) break;
    const int16_t next = e->next;
    const LargeRect& b = e->bounds;
    const bool overlaps = b.left < changed.right && changed.left < b.right && b.top < changed.bottom &&
                          changed.top < b.bottom;  // touching edges do not count
    if (e->kind == kKindPublisher && overlaps) {
      // The block lives on the stack, so the class may use it only during the call.
      ElementMessageBlock block{};
      block.window = window;
      block.table = table;
      block.classProc = e->classProc;
      block.element = e;
      block.elementNumber = n;
      SendClassMessage(e->classProc, kMsgEditionScan, window, intptr_t(&block));
    } else if (HoldsTable(e) && e->kind != kKindChart && e->kind != kKindChart3D && e->kind != kKindMultiChart) {
      SetPubsAfterChartCalc(window, e->data);
    }
    n = next;
  }
}

void SetPackedFormatsProc(PackedFormatsProc proc) { gPackedFormats = proc; }

int16_t GetSelectedInfo(WindowRef window) {
  Handle infoHandle = WindowOtherInfo(window);
  if (!infoHandle || mem::GetSize(infoHandle) < int32_t(sizeof(OtherDrawData))) return 0;
  // The scan works on copies seeded with the current attributes; with nothing selected those seeds
  // become the summary.
  OtherDrawData info = *reinterpret_cast<OtherDrawData*>(*infoHandle);
  GraphicElement graphic = info.currentGraphic;
  TextElement text = info.currentText;
  bool memberMode = info.selectedChartId >= 0 && info.selectedPart >= 0;
  int16_t first = -1, kind = 0;
  uint8_t noRotation = 0;
  int16_t count = ScanATable(window, WindowElementTable(window), true, &graphic, &text, &first, memberMode,
                             &noRotation, &kind);
  // Several elements selected: none of them is the selected chart.
  if (count >= 2 && info.selectedChartId >= 0)
    CallChartWindow(&ChartWindowServices::clearSelectedChart, window);
  // The handle is dereferenced afresh, since the block may have moved during the scan and the
  // chart call.
  OtherDrawData* o = reinterpret_cast<OtherDrawData*>(*infoHandle);
  o->oneSelected = count == 1 ? 1 : 0;
  o->severalSelected = count >= 2 ? 1 : 0;
  o->selectionState1 = int8_t(noRotation);
  o->selectionDetail = uint8_t(count == 1 ? kind : 0);
  // Decided by the count: an unselected multi chart can set first while adding nothing to the
  // count.
  o->singleSelected = count == 0 ? int16_t(-1) : first;
  o->selectionGraphic = graphic;
  o->selectionText = text;
  // Notifications come last, so a receiver that reads the record finds the new summary.
  UpdateStatusBox(window, 4);
  UpdateStatusBox(window, 8);
  if (ClassProc proc = DrawWindClassProc()) QPSendMessage(proc, kMsgCalcText, intptr_t(window), 0);
  CallDrawingTool(&DrawingToolHooks::selectionChanged, window);
  return count;
}

// The sign picks the side that moves, at 256 large units to the point: h = 3, v = -2 moves right
// by +768 and top by -512.
void ExpandForShadow(LargeRect* r, int32_t h, int32_t v) {
  if (h > 0) r->right += h * 256;
  else r->left += h * 256;
  if (v > 0) r->bottom += v * 256;
  else r->top += v * 256;
}

void ExpandForQuartzShadow(LargeRect* r, int32_t h, int32_t v, int32_t pattern) {
  // Pattern 103 gives a blur of 3, so the shadow rectangle grows by 4 * 3 * 256 = 3072 on each
  // side before it is shifted; the union keeps the element itself covered.
  int32_t blur = pattern - 100;
  LargeRect shadow = *r;
  InsetLRect(&shadow, -4 * blur * 256, -4 * blur * 256);
  OffsetLRect(&shadow, h * 256, v * 256);
  UnionLRect(&shadow, r);
}

// Half the pen lies outside each edge. The width is already in large units, so it is not
// multiplied by 256.
void ExpandForPen(LargeRect* r, int32_t width) {
  int32_t half = width / 2;
  InsetLRect(r, -half, -half);
}

void ExpandBound(LargeRect* out, const ElementRec* e, const LargeRect* bounds) {
  *out = *bounds;
  // These kinds hold text attributes in the slot, so the graphic shadow and pen width must not be
  // read from it; hence the return before the pen step.
  if (e->kind == kKindSymbolLabel || e->kind == kKindLabel || e->kind == kKindChartSymbol) {
    if (e->attr.text.shadow.kind != kShadowNone)
      ExpandForShadow(out, e->attr.text.shadow.offsetH, e->attr.text.shadow.offsetV);
    return;
  }
  const ShadowRec& sh = e->attr.graphic.shadow;
  if (sh.kind == kShadowOffset) ExpandForShadow(out, sh.offsetH, sh.offsetV);
  else if (sh.kind == kShadowSoft) ExpandForQuartzShadow(out, sh.offsetH, sh.offsetV, sh.pattern);
  ExpandForPen(out, e->attr.graphic.penWidth);
}

int16_t TableLRectWithShadows(WindowRef, Handle table, LargeRect* out, bool selectedOnly, int16_t* first) {
  const ElementTableHeader* t = TableHeader(table);
  int16_t found = 0;
  // Set before the table is checked, so the caller gets -1 on every path that finds nothing.
  if (first) *first = -1;
  if (!t) return -1;
  int16_t guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    if (!selectedOnly || (e->flags & kElemSelected)) {
      LargeRect r = e->bounds;
      const ShadowRec& sh = e->attr.graphic.shadow;
      // The graphic shadow has a meaning only when the slot does not hold text attributes.
      if (!(e->flags & kElemText)) {
        if (sh.kind == kShadowOffset) ExpandForShadow(&r, sh.offsetH, sh.offsetV);
        else if (sh.kind == kShadowSoft) ExpandForQuartzShadow(&r, sh.offsetH, sh.offsetV, sh.pattern);
      }
      if (found == 0 && first) *first = n;
      Unite(out, r, found);
      // Stops at 2, which is all Result distinguishes, so a long table cannot overflow it.
      if (found < 2) ++found;
    }
    n = e->next;
  }
  return Result(found);
}

int16_t ObjectsBound(WindowRef window, Handle table, LargeRect* out, bool selectedOnly) {
  const ElementTableHeader* t = TableHeader(table);
  if (!t) return -1;
  int16_t found = 0, guard = t->allocated;
  for (int16_t n = t->first; n >= 0 && guard-- > 0;) {
    const ElementRec* e = ElementAt(table, n);
    if (!e) break;
    int16_t next = e->next;
    if (!selectedOnly || (e->flags & kElemSelected)) {
      LargeRect r;
      if (HoldsTable(e)) {
        r = e->bounds;
        LargeRect members;
        // Members are taken whether selected or not, since their container was chosen. The
        // rectangle is used only on a result of 0 or more, because -1 leaves it unset.
        if (ObjectsBound(window, e->data, &members, false) >= 0) UnionLRect(&members, &r);
      } else {
        ExpandBound(&r, e, &e->bounds);
      }
      Unite(out, r, found);
      if (found < 2) ++found;
    }
    n = next;
  }
  return Result(found);
}
