// The fast-symbol element. See fast_symbol_class.h.
#include "drawing/elements/fast_symbol_class.h"

#include <cstring>
#include <utility>
#include <vector>

#include "drawkit/colors.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_class.h"
#include "drawkit/large_coords.h"
#include "foundation/entry_fallback.h"
#include "foundation/handles.h"
#include "foundation/dispatch.h"
#include "platform/graphics/quickdraw.h"

namespace {

constexpr int32_t kShadowHitGrowth = 3840;   // 15 points
constexpr int16_t kSymbolFormatLength = 38;
constexpr int16_t kNoElementMemory = 4022;

FastSymbolMember MemberAt(Handle data, int32_t i) {
  FastSymbolMember m;
  std::memcpy(&m, *data + kFastSymbolHeader + 16 * i, sizeof m);
  return m;
}
void SetMemberAt(Handle data, int32_t i, const FastSymbolMember& m) {
  std::memcpy(*data + kFastSymbolHeader + 16 * i, &m, sizeof m);
}
uint32_t HeaderOf(Handle data) {
  uint32_t h;
  std::memcpy(&h, *data, 4);
  return h;
}

LargeRect BoxAbout(int32_t v, int32_t h, int32_t width, int32_t height) {
  return LargeRect{v - height / 2, h - width / 2, v + height / 2, h + width / 2};
}

// The last series format read while the members are drawn: the format list
// does not change while they draw, and a series' members share it.
struct SeriesFormat {
  bool known = false;
  int16_t partId = 0, series = 0;
  SymbolRecord symbol;
};

// The series' symbol record of a member (the element's own record without a
// format list), and with kFastOwnFormats the point's own record with the
// series' font, size, style and symbol flags, into *out; *same tells that
// it is the record the member before got. False when the point's format
// cannot be read.
bool MemberSymbol(const ElementRec* e, const FastSymbolMember& m, uint32_t header, SeriesFormat* last,
                  SymbolRecord* out, bool* same) {
  const auto getFormat = ChartSymbols().getFormat;
  *same = false;
  if (!HasEntry(ChartSymbols(), &ChartSymbolServices::getFormat)) {
    // Every member draws with the element's own record.
    *same = last->known;
    if (!last->known) *out = SymbolOf(e);
    last->known = true;
    return true;
  }
  uint8_t buffer[kSymbolFormatLength];
  if (last->known && last->partId == m.partId && last->series == m.series) {
    *same = !(header & kFastOwnFormats);
  } else {
    std::memset(buffer, 0, sizeof buffer);
    getFormat(m.partId, m.series, 0, buffer, kSymbolFormatLength);   // a missing item gives the default
    last->known = true, last->partId = m.partId, last->series = m.series;
    std::memcpy(&last->symbol, buffer, sizeof last->symbol);
  }
  const SymbolRecord& series = last->symbol;
  if (!(header & kFastOwnFormats)) {
    if (!*same) *out = series;
    return true;
  }
  std::memset(buffer, 0, sizeof buffer);
  if (getFormat(m.partId, m.series, m.category, buffer, kSymbolFormatLength) > 0) return false;
  std::memcpy(out, buffer, sizeof *out);
  out->font = series.font;
  out->size = series.size;
  out->style = series.style;
  out->byte4 = series.byte4;
  out->flags = series.flags;
  return true;
}

// The member as a chart symbol element of its own: the fast element's copy
// given the member's identity, anchor, flags and box about the anchor.
void SetMemberElement(ElementRec* member, const FastSymbolMember& m, int32_t width, int32_t height) {
  member->origin = LargePoint{m.anchorV, m.anchorH};
  member->flags = uint32_t(int32_t(int16_t(m.flags)));
  member->partId = m.partId;
  member->seriesId = m.series;
  member->category = m.category;
  member->bounds = member->defining = BoxAbout(m.anchorV, m.anchorH, width, height);
}

// Sends each member other than the draw, as a chart symbol element of its
// own, the message in a block naming it.
int16_t SendToMembers(WindowRef window, ElementRec* e, int16_t message, const ElementMessageBlock* incoming) {
  Handle data = e->data;
  int32_t n = GetNumberOfFastSymbols(data);
  if (n == 0) return 1;
  ElementRec fast = *e;   // the element may move while members take the message
  ElementRec member = fast;
  int32_t width = 0, height = 0;
  Point pixels;
  CalcSymbolBounds(window, &fast, &width, &height, &pixels);
  ProcRef symbolClass = procs::RefOf(NSymbolClass);
  SeriesFormat last;
  // A member may change the members, so their number is read again before each.
  for (int32_t i = 0; i < n && i < GetNumberOfFastSymbols(data); ++i) {
    FastSymbolMember m = MemberAt(data, i);
    SetMemberElement(&member, m, width, height);
    // The member keeps the record the member before it got when that is its own.
    SymbolRecord s;
    bool same = false;
    if (!MemberSymbol(&fast, m, HeaderOf(data), &last, &s, &same)) return 0;
    if (!same) SetSymbolOf(&member, s);
    ElementMessageBlock b = incoming ? *incoming : ElementMessageBlock{};
    b.element = &member;
    b.classProc = symbolClass;
    SendClassMessage(symbolClass, message, window, intptr_t(&b));
  }
  return 1;
}

// Draws the members in their order, their characters shown together. A
// draw leaves the members as they are. Members one after another that
// share their record and flags are drawn as a batch into the run; a member
// the run cannot take is drawn on its own, as a chart symbol element, in
// its place.
int16_t DrawMembers(WindowRef window, ElementRec* e) {
  Handle data = e->data;
  const int32_t n = GetNumberOfFastSymbols(data);
  if (n == 0) return 1;
  ElementRec fast = *e;   // the element may move while members draw
  ElementRec member = fast;
  int32_t width = 0, height = 0;
  Point pixels;
  CalcSymbolBounds(window, &fast, &width, &height, &pixels);
  ProcRef symbolClass = procs::RefOf(NSymbolClass);
  const uint32_t header = HeaderOf(data);
  SeriesFormat last;
  SymbolRecord s;   // the record of the member read last
  // The batch: members from first on, sharing the record and flags of the
  // member element as it stands.
  std::vector<LargePoint> anchors;
  int32_t first = 0;
  auto drawBatch = [&] {
    size_t drawn = DrawSymbolsInRun(window, &member, SymbolOf(&member), anchors.data(), anchors.size());
    // The rest one by one, each a chart symbol element of its own.
    for (size_t k = drawn; k < anchors.size(); ++k) {
      SetMemberElement(&member, MemberAt(data, first + int32_t(k)), width, height);
      SendClassMessage(symbolClass, kMsgElementDraw, window, intptr_t(&member));
    }
    anchors.clear();
  };
  BeginSymbolRun();
  int16_t answer = 1;
  for (int32_t i = 0; i < n; ++i) {
    FastSymbolMember m = MemberAt(data, i);
    bool same = false;
    if (!MemberSymbol(&fast, m, header, &last, &s, &same)) {
      answer = 0;
      break;
    }
    const uint32_t flags = uint32_t(int32_t(int16_t(m.flags)));
    if (!anchors.empty() && flags == member.flags &&
        (same || std::memcmp(&s, &member.attr.text, sizeof s) == 0)) {
      anchors.push_back(LargePoint{m.anchorV, m.anchorH});
      continue;
    }
    if (!anchors.empty()) drawBatch();
    SetMemberElement(&member, m, width, height);
    if (!same) SetSymbolOf(&member, s);
    first = i;
    anchors.push_back(LargePoint{m.anchorV, m.anchorH});
  }
  if (!anchors.empty()) drawBatch();
  EndSymbolRun();
  return answer;
}

// The member under the click (1-based, 0 none), tested in stored order.
int32_t MemberAtPoint(WindowRef window, const ElementRec* e, LargePoint click, LargeRect* box) {
  Handle data = e->data;
  int32_t n = GetNumberOfFastSymbols(data);
  if (n == 0) return 0;
  int32_t width = 0, height = 0;
  Point pixels;
  CalcSymbolBounds(window, e, &width, &height, &pixels);
  if (HeaderOf(data) & kFastShadowed) width += kShadowHitGrowth, height += kShadowHitGrowth;
  for (int32_t i = 0; i < n; ++i) {
    FastSymbolMember m = MemberAt(data, i);
    LargeRect r = BoxAbout(m.anchorV, m.anchorH, width, height);
    if (click.v >= r.top && click.v <= r.bottom && click.h >= r.left && click.h <= r.right) {
      *box = r;
      return i + 1;
    }
  }
  return 0;
}

// The hit test draws its own image: the hit member's box in black, so the
// pixel under the click blackens. The element's bounds are not used: a
// shadowed member's hit box can reach past them. The answer is always 1.
int16_t HitProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e) return 1;
  LargeRect box;
  int32_t hit = MemberAtPoint(window, e, b->point, &box);
  if (hit == 0) return 1;
  if (b->messageWord == 0) {
    ColorNormal(nullptr);
    Rect r;
    LargeRectToRect(window, &box, &r);
    gfx::PaintRect(Rect{r.top, r.left, int16_t(r.bottom + 1), int16_t(r.right + 1)});
  }
  e->data2 = uint32_t(hit);
  return 1;
}

int16_t ExceptionProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e || !e->data) return 1;
  b->messageWord = 1;
  HitProc(window, b);
  int32_t k = int32_t(e->data2);
  bool highlighted = k >= 1 && k <= GetNumberOfFastSymbols(e->data) && (MemberAt(e->data, k - 1).flags & 1);
  b->messageWord = highlighted ? 1 : 0;
  return 1;
}

// Sets or clears the highlight bit of member i and draws or erases its handles.
void MarkMember(WindowRef window, const ElementRec* e, int32_t i, bool on, int32_t width, int32_t height) {
  FastSymbolMember m = MemberAt(e->data, i);
  m.flags = uint16_t(on ? (m.flags | 1) : (m.flags & ~1));
  SetMemberAt(e->data, i, m);
  LargeRect box = BoxAbout(m.anchorV, m.anchorH, width, height);
  DrawSymbolHandles(window, &box, !on);
}

int16_t HiliteProc(WindowRef window, ElementMessageBlock* b, bool remove) {
  ElementRec* e = b->element;
  if (!e) return 1;
  int32_t n = GetNumberOfFastSymbols(e->data);
  int32_t width = 0, height = 0;
  Point pixels;
  CalcSymbolBounds(window, e, &width, &height, &pixels);
  for (int32_t i = 0; i < n; ++i) {
    if (remove) {
      if (MemberAt(e->data, i).flags & 1) MarkMember(window, e, i, false, width, height);
    } else if (!(e->flags & kElemOneMember) || uint32_t(i + 1) == e->data2) {
      MarkMember(window, e, i, true, width, height);
    }
  }
  return 1;
}

int16_t OffsetProc(intptr_t object, TrackerMessageRecord* r) {
  ElementClass(kMsgOffset, object, intptr_t(r));
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  int32_t dv = r->tracker->currentPoint.v - r->tracker->previousPoint.v;
  int32_t dh = r->tracker->currentPoint.h - r->tracker->previousPoint.h;
  int32_t n = GetNumberOfFastSymbols(e->data);
  for (int32_t i = 0; i < n; ++i) {
    FastSymbolMember m = MemberAt(e->data, i);
    m.anchorV += dv;
    m.anchorH += dh;
    SetMemberAt(e->data, i, m);
  }
  return 1;
}

void Swap2(uint8_t* p) { std::swap(p[0], p[1]); }
void Swap4(uint8_t* p) {
  std::swap(p[0], p[3]);
  std::swap(p[1], p[2]);
}

void DisposeFastSymbol(FastSymbolBuild* b) {
  if (ElementRec* e = ElementAt(*b->table, b->element)) e->data = nullptr;
  DestroyFillHandle(&b->fill);
  DeleteAnElement(b->table, b->element);
  b->element = -1;
}

// Whether a point's record draws differently from its series' record.
bool DrawsOwnFormat(const SymbolRecord& point, const SymbolRecord& series) {
  return point.color != series.color || point.rampStep != series.rampStep || point.rampColor != series.rampColor ||
         point.transparency != series.transparency || point.symbol != series.symbol ||
         point.shadowKind != series.shadowKind || point.shadowColor != series.shadowColor ||
         point.pictNumber != series.pictNumber;
}

}  // namespace

int32_t GetNumberOfFastSymbols(Handle data) {
  if (!data || !IsValidHdl(data)) return 0;
  int32_t size = mem::GetSize(data);
  return size < kFastSymbolHeader ? 0 : (size - kFastSymbolHeader) / 16;
}

void SwapFastSymbolData(Handle data) {
  if (!data || !IsValidHdl(data) || mem::GetSize(data) < kFastSymbolHeader) return;
  uint8_t* p = reinterpret_cast<uint8_t*>(*data);
  Swap4(p);
  int32_t n = GetNumberOfFastSymbols(data);
  for (int32_t i = 0; i < n; ++i) {
    uint8_t* m = p + kFastSymbolHeader + 16 * i;
    for (int k = 0; k < 4; ++k) Swap2(m + 2 * k);
    Swap4(m + 8);
    Swap4(m + 12);
  }
}

void CalcSymbolBounds(WindowRef window, const ElementRec* e, int32_t* width, int32_t* height, Point* pixels) {
  CalcSymbolSize(e, width, height);
  const LargeWindowView* v = GetWindowView(window);
  if (v && v->pictoMode) {
    int64_t tw = v->pictoDestination.right - v->pictoDestination.left;
    int64_t sw = v->pictoSource.right - v->pictoSource.left;
    int64_t th = v->pictoDestination.bottom - v->pictoDestination.top;
    int64_t sh = v->pictoSource.bottom - v->pictoSource.top;
    if (sw != 0) *width = int32_t(*width * tw / sw);
    if (sh != 0) *height = int32_t(*height * th / sh);
  }
  pixels->h = LCStoQD(window, *width);
  pixels->v = LCStoQD(window, *height);
}

int32_t FSymbolClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  auto* block = reinterpret_cast<ElementMessageBlock*>(parameter);
  switch (message) {
    case kMsgSetAttrib: return NSymbolClass(message, object, parameter);
    case kMsgElementDraw: {
      DrawMembers(window, reinterpret_cast<ElementRec*>(parameter));
      return 1;
    }
    case kMsgHilite: return HiliteProc(window, block, false);
    case kMsgUnHilite: return HiliteProc(window, block, true);
    case kMsgCollect:
      if (!block->element || !block->element->data) return 0;
      return SendToMembers(window, block->element, kMsgCollect, block);
    case kMsgOffset: return OffsetProc(object, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSetFont:
      if (!block->element || !block->element->data) return 0;
      return NSymbolClass(message, object, parameter);
    case kMsgHitTest: return HitProc(window, block);
    case kMsgException: return ExceptionProc(window, block);
    default: return ElementClass(message, object, parameter);
  }
}

int16_t InitFastSymbol(FastSymbolBuild* b, WindowRef window, Handle* table, int16_t categories,
                       const SymbolRecord& seriesSymbol, int16_t partId, int16_t series, int16_t* elementNumber) {
  *b = {};
  b->window = window;
  b->table = table;
  b->element = -1;
  int16_t n = MakeNewElement(window, table, kKindFastSymbol, procs::RefOf(FSymbolClass));
  if (n < 0) return kNoElementMemory;
  if (!InitFillHandle(&b->fill, int32_t(categories > 0 ? categories : 0) * 16 + 20)) {
    DeleteAnElement(table, n);
    return kNoElementMemory;
  }
  uint32_t header = 0;
  if (FillHandle(&b->fill, &header, 4) != 0) {
    DestroyFillHandle(&b->fill);
    DeleteAnElement(table, n);
    return kNoElementMemory;
  }
  ElementRec* e = ElementAt(*table, n);
  e->flags |= kElemText | kElemDataPoint;
  e->data = GetFillHandleHandle(&b->fill);
  SetSymbolOf(e, seriesSymbol);
  e->partId = partId;
  e->seriesId = series;
  e->category = 0;
  b->element = n;
  b->seriesSymbol = seriesSymbol;
  *elementNumber = n;
  return 0;
}

int16_t DoFastSymbol(FastSymbolBuild* b, const SymbolRecord& point, int16_t category, PlaceSymbolProc place,
                     void* builder) {
  ElementRec* e = ElementAt(*b->table, b->element);
  if (!e) return 0;
  SetSymbolOf(e, point);
  if (place && place(builder, b->element) == 1) return 0;
  SetSymbolBounds(*b->table, b->element);
  e = ElementAt(*b->table, b->element);
  FastSymbolMember m = {0, e->partId, e->seriesId, category, e->origin.v, e->origin.h};
  Handle data = GetFillHandleHandle(&b->fill);
  uint32_t header = HeaderOf(data);
  if (point.shadowKind != 0) header |= kFastShadowed;
  if (DrawsOwnFormat(point, b->seriesSymbol)) header |= kFastOwnFormats;
  std::memcpy(*data, &header, 4);
  int16_t err = FillHandle(&b->fill, &m, sizeof m);
  if (ElementRec* again = ElementAt(*b->table, b->element)) again->data = GetFillHandleHandle(&b->fill);
  return err;
}

int16_t CleanupFastSymbol(FastSymbolBuild* b) {
  ElementRec* e = ElementAt(*b->table, b->element);
  if (!e) return 0;
  Handle data = b->fill.handle ? EndFillHandle(&b->fill) : nullptr;
  int32_t n = GetNumberOfFastSymbols(data);
  if (n == 0) {
    DisposeFastSymbol(b);
    return 0;
  }
  FastSymbolMember first = MemberAt(data, 0);
  LargeRect r = {first.anchorV, first.anchorH, first.anchorV, first.anchorH};
  for (int32_t i = 1; i < n; ++i) {
    FastSymbolMember m = MemberAt(data, i);
    UnionPtLRect(m.anchorV, m.anchorH, &r);
  }
  int32_t grow = int32_t(uint8_t(SymbolOf(e).size)) * 128 + 256;
  InsetLRect(&r, -grow, -grow);
  e->bounds = e->defining = r;
  e->data = data;
  b->fill.handle = nullptr;
  return 0;
}
