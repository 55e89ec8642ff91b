// Label elements. See label_elements.h.
#include "chart/axes/label_elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

#include "chart/axes/label_drawing.h"
#include "chart/axes/label_layout.h"
#include "chart/engine/chart_copy.h"
#include "chart/engine/chart_records.h"
#include "drawkit/attribute_setters.h"
#include "drawkit/element_loop.h"
#include "drawkit/element_messages.h"
#include "drawing/elements/element_class.h"
#include "drawkit/fonts.h"
#include "drawing/fonttable/font_table.h"
#include "drawkit/handles.h"
#include "drawkit/hit_test.h"
#include "drawkit/poly_builder.h"
#include "drawkit/shadow_copies.h"
#include "foundation/dispatch.h"
#include "foundation/liststore.h"
#include "foundation/unitext.h"
#include "platform/memory/owned_handle.h"
#include "platform/text/fonts.h"

// Measures chart text into label records, sizes table elements to them and answers the drawing
// messages sent to those elements. MakeUnicodeLabel measures and fills a record, SetupLabelElement
// copies its size to the element, and StoreRecord files it in the table's list under the label id.
// Measuring goes through a per-thread cache in WrapUnicodeText. The layout code reads the global
// newBaselineCalc, so AddChartLabel and RewrapLabel set it from the element's flags before they
// measure. ValueLabelClass answers a few messages itself and passes the rest to LabelClass, which
// passes what it does not handle to ElementClass.
uint32_t RecalcBaseline = 0;

namespace {

// Fixed points to large units as the measurer rounds them.
int32_t ToLarge(double points) { return int32_t(std::trunc(256.0 * points + 1.0)); }

// The list is made on first use and kept in the table header. The result is null when the table
// has no header or the list could not be made; StoreRecord reports both as kListNoMemory.
Handle LabelList(Handle table) {
  ElementTableHeader* t = TableHeader(table);
  if (!t) return Handle();
  if (!t->labelTextList) t->labelTextList = NewListHandle(kListSorted);
  return t->labelTextList;
}

int16_t StoreRecord(Handle table, int16_t id, Handle record) {
  Handle list = LabelList(table);
  if (!list) return kListNoMemory;
  HoldListAppends(list);  // a long axis adds thousands; the build writes them at its end
  // SetListItem gets the record's bare address, so the block must not move until the call is over.
  mem::Lock(record);
  int16_t err = SetListItem(list, 0, id, *record, mem::GetSize(record));
  mem::Unlock(record);
  return err;
}

// Declared ahead because DrawShadowCopy calls DrawProc, and DrawProc passes DrawShadowCopy to the
// shadow code.
int16_t DrawProc(WindowRef window, ElementRec* e);
int16_t DrawShadowCopy(WindowRef window, intptr_t copy) { return DrawProc(window, reinterpret_cast<ElementRec*>(copy)); }

// Draws by changing the box pattern in the live element, calling CGDrawLabel and putting the
// pattern back. A label with attribute 0x02 draws nothing here unless the element carries
// kElemHitDraw.
int16_t DrawProc(WindowRef window, ElementRec* e) {
  TextElement& t = e->attr.text;
  // A drop shadow is a copy moved by the shadow offsets, in the shadow
  // colour and with no shadow of its own, drawn first by this same draw.
  if (t.shadow.kind == kShadowOffset) TextShadowCall(window, intptr_t(e), DrawShadowCopy, 1);
  uint8_t pattern = t.boxPattern;
  if (!(t.attributes & 0x02)) {
    if (t.shadow.kind != kShadowNone) t.boxPattern = 1;
    CGDrawLabel(window, e);
  } else if (e->flags & kElemHitDraw) {
    t.boxPattern = 3;
    CGDrawLabel(window, e);
  }
  // Without this the element would keep pattern 1 or 3, and a later draw would start from the
  // wrong box.
  t.boxPattern = pattern;
  return 1;
}

// Works on the closed polygon of GetBoundPoly. Its bounds are taken in a first pass, before a
// point moves, because the scaling below needs the old edges throughout.
int16_t HiliteProc(WindowRef window, const ElementMessageBlock* block) {
  std::vector<Point> p = GetBoundPoly(window, block->element);
  if (p.size() < 4) return 1;
  Rect r{p[0].v, p[0].h, p[0].v, p[0].h};
  for (const Point& q : p) {
    r.top = std::min(r.top, q.v);
    r.left = std::min(r.left, q.h);
    r.bottom = std::max(r.bottom, q.v);
    r.right = std::max(r.right, q.h);
  }
  // The polygon grown by 3 pixels on every side.
  int w = r.right - r.left, h = r.bottom - r.top;
  // With left 10 and right 50, w is 40: a point at 10 goes to 7 and one at 50 to 7 + 40 * 46 / 40
  // = 53. A polygon with no width or no height keeps that coordinate, which also avoids a division
  // by zero.
  for (Point& q : p) {
    q.h = int16_t(w ? r.left - 3 + (q.h - r.left) * (w + 6) / w : q.h);
    q.v = int16_t(h ? r.top - 3 + (q.v - r.top) * (h + 6) / h : q.v);
  }
  // The middles of two opposite sides. For an unrotated label, points 0 and 1 are the right side
  // and points 2 and 3 the left.
  Point handles[2] = {{int16_t((p[0].v + p[1].v) / 2), int16_t((p[0].h + p[1].h) / 2)},
                      {int16_t((p[2].v + p[3].v) / 2), int16_t((p[2].h + p[3].h) / 2)}};
  for (const Point& where : handles) {
    if (block->erase) EraseHandle(where, 3);
    else DrawHandle(where, 3);
  }
  return 1;
}

}  // namespace

// AddChartLabel increments before use, so after a reset to 0 the next label gets id 1.
void ResetLabelCounter(int16_t value) { rowCounter = value; }

// Adds up the UTF-8 length without converting: "aé€" gives 1 + 2 + 3 = 6, and a surrogate pair
// gives 4. One unpaired surrogate makes the whole result 0, the same answer as for empty text.
int32_t CountCFStringUTF8Chars(const std::u16string& text) {
  int32_t bytes = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return 0;
      bytes += 4;
      ++i;
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      return 0;
    } else {
      bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

namespace {

// Measuring lays a label out with the text layer, which costs more than the
// rest of a chart build; the category labels of a long chart repeat a few
// texts. A measure is kept by all it is made from: the text, the wrap width,
// the face the family and style give, the size, the alignment, how raised
// and lowered characters are sized and how the baseline is found.
struct Measure {
  LabelRecord header;
  // Offsets, in UTF-16 units of the text without its inline codes, where the second and later
  // lines start; empty for a single line.
  std::vector<int16_t> breaks;
};
constexpr size_t kMostMeasures = 4096;

// The cache key. Whatever MeasureUnicodeText comes to depend on must be added here too, or a label
// could get the measure of a different one.
std::u16string MeasureKey(int32_t wrapWidth, const std::u16string& text, const TextElement& info) {
  txt::FontRef face = 0;
  txt::FontForFamilyStyle(info.font, info.style, &face, nullptr);
  const uint32_t fields[] = {uint32_t(wrapWidth), face,           uint32_t(info.font),  info.size,
                             info.style,          info.alignment, uint32_t(DefaultScriptSizePercent()),
                             newBaselineCalc};
  std::u16string key;
  // Eight 32-bit fields become sixteen units of fixed length ahead of the text, so no separator is
  // needed and two different sets of inputs cannot form the same key.
  for (uint32_t f : fields) {
    key.push_back(char16_t(f & 0xFFFF));
    key.push_back(char16_t(f >> 16));
  }
  return key + text;
}

// One cache for each thread, so lookups need no lock.
std::unordered_map<std::u16string, Measure>& Measures() {
  thread_local std::unordered_map<std::u16string, Measure> measures;
  return measures;
}

void MeasureUnicodeText(LabelRecord* header, std::vector<int16_t>* breaks, int32_t wrapWidth,
                        const std::u16string& text, const TextElement& info);

}  // namespace

void WrapUnicodeText(LabelRecord* header, std::vector<int16_t>* breaks, int32_t wrapWidth,
                     const std::u16string& text, const TextElement& info) {
  std::u16string key = MeasureKey(wrapWidth, text, info);
  auto& measures = Measures();
  auto found = measures.find(key);
  if (found == measures.end()) {
    Measure m;
    MeasureUnicodeText(&m.header, &m.breaks, wrapWidth, text, info);
    // The whole cache is dropped when full. It must happen before the emplace: clearing afterwards
    // would leave found pointing at a removed entry.
    if (measures.size() >= kMostMeasures) measures.clear();
    found = measures.emplace(std::move(key), std::move(m)).first;
  }
  *header = found->second.header;
  *breaks = found->second.breaks;
}

namespace {

// Lays the text out without a drawing context, breaks it at the wrap width, then reads the line
// bounds back. Width comes from the extent of the lines together, ascent and descent from the
// first line.
void MeasureUnicodeText(LabelRecord* header, std::vector<int16_t>* breaks, int32_t wrapWidth,
                        const std::u16string& text, const TextElement& info) {
  // Counted before the inline codes are stripped, because the record stores the text with its
  // codes and SetupLabel reads that many bytes back.
  int32_t bytes = CountCFStringUTF8Chars(text);
  LabelDrawState state;
  std::u16string stripped = StripUnicodeText(text, &state.shifts, &state.sizePercent, true);
  stripped = stripped.substr(0, stripped.find(u'\0'));
  state.text = UnicodeToUTF8(stripped);
  state.fontFamily = info.font;
  int8_t size = int8_t(info.size);
  breaks->clear();
  if (state.text.empty()) {
    *header = LabelRecord{};
    // An empty text makes no layout but still takes up a line: at size 12, ascent and descent are
    // 3,072 each and the height is 6,144.
    header->ascent = header->descent = 256 * size;
    header->height = header->ascent + header->descent;
    header->lineCount = 1;
    return;
  }
  LayoutStuff stuff;
  InitLayoutStuff(&stuff, Fixed(size) << 16, info.style, info.font);
  MakeLabelLayout(state, &stuff);
  double left = 0, right = 0, ascent = 0, descent = 0, slant = 0;
  int32_t lines = 1;
  if (stuff.layout) {
    atsuSetPtrLayoutControl(stuff.layout, nullptr, kTagQuartzContext);
    // Large units have 8 fraction bits and Fixed has 16, hence the factor 256: 100 points are
    // 25,600 large units and 6,553,600 as Fixed. With no wrap width the line is 32,767 points
    // long.
    atsuSetFixedLayoutControl(stuff.layout, wrapWidth ? wrapWidth * 256 : Fixed(32767) << 16, kTagLineWidth);
    // The mask keeps the top bit, so an alignment such as 0x81 matches none of the cases 1, 2 and
    // 4 and follows the system direction.
    Fract flush = atsuFlushFactorFromQPAlignment(info.alignment & 0x87);
    if (flush != 0) {
      atsuSetFractLayoutControl(stuff.layout, flush, kTagFlush);
      atsuSetLayoutOptions(stuff.layout, txt::kLayoutLastLineNotJustified);
    }
    int32_t n = int32_t(stuff.chars.size());
    double width = wrapWidth ? wrapWidth / 256.0 : 32767.0;
    // Run for the soft breaks it leaves in the layout, which are read back below. The test end <=
    // start stops the loop when a break makes no progress.
    for (int32_t start = 0, end = 0; start < n; start = end) {
      if (BreakLabelLine(&stuff, start, width, &end) != txt::kTextNoErr || end <= start) break;
    }
    int32_t count = 0;
    // The first call asks for the number of breaks, the second fills an array of that size.
    txt::GetSoftLineBreaks(stuff.layout, 0, n, 0, nullptr, &count);
    std::vector<int32_t> soft(static_cast<size_t>(count));
    if (count) txt::GetSoftLineBreaks(stuff.layout, 0, n, count, soft.data(), &count);
    lines = count + 1;
    // Line i runs from starts[i] to starts[i + 1]. Breaks at 6 and 11 in 15 characters give 0, 6,
    // 11, 15, that is three lines.
    std::vector<int32_t> starts = {0};
    for (int32_t b : soft) {
      breaks->push_back(int16_t(b));
      starts.push_back(b);
    }
    starts.push_back(n);
    bool first = true;
    for (size_t line = 0; line + 1 < starts.size(); ++line) {
      // Each line without the spaces and return that end it; a line of
      // nothing else still gives the first line's ascent and descent.
      int32_t start = starts[line], end = starts[line + 1];
      while (end > start && (stuff.chars[size_t(end - 1)] == u' ' || stuff.chars[size_t(end - 1)] == 13)) --end;
      bool blank = end == start;
      txt::TextTrapezoid t;
      int32_t got = 0;
      if (txt::GetGlyphBounds(stuff.layout, 0, 0, start, (blank ? starts[line + 1] : end) - start, 1, &t, &got) ||
          got < 1)
        continue;
      // A blank line must not widen the label, since its bounds cover just spaces and a return.
      if (!blank) {
        // The bounds are a trapezoid, so the outermost x may lie at either its top or its bottom
        // corners.
        for (double x : {t.upperLeft.x, t.upperRight.x, t.lowerRight.x, t.lowerLeft.x}) {
          left = first ? x : std::min(left, x);
          right = first ? x : std::max(right, x);
          first = false;
        }
      }
      if (line == 0) {
        ascent = t.upperLeft.y;
        descent = t.lowerRight.y;
        // When the sides lean, a third of the lean is added to the width: 3 points from
        // bottom-left to top-left add 1 point.
        slant = std::fabs(t.lowerLeft.x - t.upperLeft.x) / 3;
      }
    }
  }
  // ToLarge adds one unit before it truncates, so 40.5 points become 10,369, not 10,368.
  header->width = ToLarge(right - left + slant);
  header->ascent = ToLarge(std::fabs(ascent));
  header->descent = ToLarge(std::fabs(descent));
  if (stuff.newBaseline) {
    // The new baseline makes room for raised and lowered characters whether or not the text has
    // them, so labels in the same font get equal line heights.
    header->ascent = ToLarge(FixedToPoints(stuff.superTop));
    header->descent = ToLarge(FixedToPoints(stuff.subBottom));
  }
  header->height = (header->ascent + header->descent) * lines;
  header->textBytes = int16_t(std::min<int32_t>(bytes, 32767));
  header->lineCount = int16_t(lines);
  // The early return above comes before InitLayoutStuff, so each path that set up the layout and
  // its styles reaches this release.
  DoneWithLayoutStuff(&stuff);
}

}  // namespace

// Builds the record as header, UTF-8 text with its inline codes, and a closing zero byte. A null
// text counts as empty. If the resize fails, the record is left unwritten.
void MakeUnicodeLabel(const char* text, const TextElement& info, Handle record, int32_t wrapWidth) {
  std::string bytes = text ? text : "";
  std::u16string units = UTF8ToUnicode(bytes);
  if (units.empty() && !bytes.empty()) return;  // not UTF-8: the record stays as it is
  LabelRecord header{};
  std::vector<int16_t> breaks;
  WrapUnicodeText(&header, &breaks, wrapWidth, units, info);
  int32_t size = int32_t(sizeof header + bytes.size() + 1);
  // Resize first, then lock and dereference: a handle's block can move when it grows.
  if (mem::SetSize(record, size) != 0) return;
  mem::Lock(record);
  std::memcpy(*record, &header, sizeof header);
  std::memcpy(*record + sizeof header, bytes.c_str(), bytes.size() + 1);
  mem::Unlock(record);
}

// A record too small to hold a header counts as all zero and gives an element of no size. A width
// override reaches the record even when element n does not exist.
void SetupLabelElement(Handle record, Handle table, int16_t n, int16_t labelId, int32_t widthOverride) {
  LabelRecord r{};
  if (mem::GetSize(record) >= int32_t(sizeof r)) std::memcpy(&r, *record, sizeof r);
  if (widthOverride != 0) {
    r.width = widthOverride;
    if (mem::GetSize(record) >= int32_t(sizeof r)) std::memcpy(*record, &r, sizeof r);
  }
  ElementRec* e = ElementAt(table, n);
  if (!e) return;
  // This replaces the defining rectangle, whose right edge was the wrap width until now; a caller
  // that needs that width must read it first.
  e->bounds = e->defining = LargeRect{0, 0, r.height, r.width};
  e->attr.text.labelTextId = labelId;
  SetLabelOwnerTable(e, table);
  e->data2 = uint32_t(r.descent);
  e->flags |= kElemLabelSetUp;
}

int16_t AddChartLabel(Handle table, const char* text, int16_t n, int16_t) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return kListBadHandle;
  // The chart's flag goes into the element before newBaselineCalc is read from it, so this label
  // is measured, and later rewrapped, by the same rule.
  e->flags |= RecalcBaseline;
  newBaselineCalc = e->flags & kElemNewBaseline;
  // Label records are numbered from 1 to 32,767: a chart with more labels
  // has more pieces than a chart holds (the number would turn negative).
  if (rowCounter >= std::numeric_limits<int16_t>::max()) return kChartTooManyParts;
  // The id is used up here; if a later step fails, the number is skipped.
  int16_t id = ++rowCounter;
  // Cleared, with one byte for the closing zero, so that text which is not UTF-8 still leaves a
  // valid empty record.
  const mem::OwnedHandle owned(mem::NewClearHandle(int32_t(sizeof(LabelRecord)) + 1));
  const Handle record = owned.Get();
  if (!record) return kListNoMemory;
  TextElement info = e->attr.text;
  MakeUnicodeLabel(text, info, record, e->defining.right);
  SetupLabelElement(record, table, n, id, 0);
  return StoreRecord(table, id, record);
}

std::string RecoverText(Handle record) {
  int32_t size = mem::GetSize(record);
  if (size <= int32_t(sizeof(LabelRecord))) return std::string();
  const char* text = *record + sizeof(LabelRecord);
  size_t n = size_t(size) - sizeof(LabelRecord);
  // strnlen stops at the end of the block if the text has no closing zero.
  return std::string(text, strnlen(text, n));
}

// Measures the stored text again and files the record under its old id, so the element's
// labelTextId stays valid. The baseline rule comes from the element's own flag, not from
// RecalcBaseline.
int16_t RewrapLabel(Handle table, int16_t n, int32_t width) {
  ElementRec* e = ElementAt(table, n);
  if (!e) return kListBadHandle;
  newBaselineCalc = e->flags & kElemNewBaseline;
  int16_t id = e->attr.text.labelTextId;
  TextElement info = e->attr.text;
  const mem::OwnedHandle owned(GetLabelRecord(e));
  const Handle record = owned.Get();
  if (!record) return kListNoMemory;
  // The whole text, however long: the record is stored back with it.
  std::string text = RecoverText(record);
  MakeUnicodeLabel(text.c_str(), info, record, width);
  LabelRecord r{};
  if (mem::GetSize(record) >= int32_t(sizeof r)) std::memcpy(&r, *record, sizeof r);
  // A word longer than the line is not split, so the text can come out wider than asked: for 5,120
  // asked and 6,400 measured the element gets 6,400. For narrower text it keeps the asked width,
  // and 0 leaves the measured one.
  if (width != 0 && width < r.width) width = r.width;
  SetupLabelElement(record, table, n, id, width);
  return StoreRecord(table, id, record);
}

int32_t LabelClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgElementDraw: return DrawProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgHilite: return HiliteProc(window, reinterpret_cast<const ElementMessageBlock*>(parameter));
    case kMsgCollect: {
      const ElementRec* e = reinterpret_cast<const ElementMessageBlock*>(parameter)->element;
      AddFontStyle(e->attr.text.font, e->attr.text.style & 0x7F, e->attr.text.size);
      return 1;
    }
    case kMsgSetAttrib: {
      // The chosen text attributes change; the label keeps its measured size.
      auto* r = reinterpret_cast<AttributeMessageRecord*>(parameter);
      if (!r || !r->element) return 0;
      SetTextInfo(&r->element->attr.text, &r->text, 0, r->mask);
      return 1;
    }
    case kMsgSetFont: {
      ElementRec* e = reinterpret_cast<const ElementMessageBlock*>(parameter)->element;
      // Without a match in the font table the label keeps its family. Its size is not measured
      // again here.
      if (const FontTableEntry* entry = MatchFont(e->attr.text.font, textFontHandle))
        e->attr.text.font = entry->local;
      return 1;
    }
    default: return ElementClass(message, object, parameter);
  }
}

namespace {
// Null until a procedure is installed; installing null removes it again.
LabelStringProc gLabelString = nullptr;
}  // namespace

void SetValueLabelStringProc(LabelStringProc proc) { gLabelString = proc; }
bool ValueLabelStringProcInstalled() { return gLabelString != nullptr; }

// Draw messages are answered with 1 and nothing is drawn, and clicks with 0.
int32_t ValueLabelClass(int32_t message, intptr_t object, intptr_t parameter) {
  switch (message) {
    case kMsgClick: return 0;
    case kMsgGetLabelAsAttributedString: return gLabelString ? gLabelString(WindowRef(object), parameter) : 0;
    case kMsgElementDraw: return 1;
    default: return LabelClass(message, object, parameter);
  }
}

ProcRef LabelClassRef() { return procs::RefOf(LabelClass); }
ProcRef ValueLabelClassRef() { return procs::RefOf(ValueLabelClass); }
