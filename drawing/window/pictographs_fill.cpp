// Pictograph layouts and drawing (see pictographs_fill.h).
#include "drawing/window/pictographs_fill.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/elements/element_drawing.h"
#include "drawing/elements/postscript_comments.h"
#include "drawing/elements/symbol_class.h"
#include "drawing/elements/fast_symbol_class.h"
#include "drawkit/colors.h"
#include "drawkit/large_coords.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "drawing/window/selection_summary.h"
#include "foundation/handles.h"
#include "prefs/prefs_file.h"
#include "ui/windows/window_state.h"

namespace {

// Draws an element's pictograph by laying the picture out as one or more rectangles and drawing
// it, or one of its pieces, into each. ImagePicto finds the picture table, in the element or
// through the installed chart procedure, picks the mode and hands a PictoDrawInfo to
// DrawPictoTypes or DrawPictoStretchy. Both end in Place, which writes the window's mapping and
// calls the draw procedure. They take the mapping they find as the outer one and leave their last
// one in force, so ImagePicto saves it before them and puts it back after. SetElementPicto and
// RemoveElementPicto manage the table an element owns.
ChartPictoProc gChartPicto = nullptr;
// The limits are half the int32_t range, so the Width and Height of this rectangle, 0x7FFFFFFE,
// still fit without overflow.
constexpr LargeRect kEverything = {-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};

int32_t Width(const LargeRect& r) { return r.right - r.left; }
int32_t Height(const LargeRect& r) { return r.bottom - r.top; }
bool Meets(const LargeRect& a, const LargeRect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
LargeRect Offset(const LargeRect& r, int32_t top, int32_t left) {
  return LargeRect{top, left, top + Height(r), left + Width(r)};
}

// The window's mapping: on/off with its two rectangles.
struct Mapping {
  int16_t on;
  LargeRect destination, source;
};
Mapping ReadMapping(WindowRef window) {
  Mapping m{0, LargeEmptyRect, LargeEmptyRect};
  if (WStateData* s = WindowStatePtr(window)) {
    m.on = s->scaledDraw;
    m.destination = LargeRect{s->destRect[0], s->destRect[1], s->destRect[2], s->destRect[3]};
    m.source = LargeRect{s->sourceRect[0], s->sourceRect[1], s->sourceRect[2], s->sourceRect[3]};
  }
  return m;
}
void WriteMapping(WindowRef window, const Mapping& m) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  s->scaledDraw = m.on;
  const LargeRect& d = m.destination;
  const LargeRect& r = m.source;
  s->destRect[0] = d.top, s->destRect[1] = d.left, s->destRect[2] = d.bottom, s->destRect[3] = d.right;
  s->sourceRect[0] = r.top, s->sourceRect[1] = r.left, s->sourceRect[2] = r.bottom, s->sourceRect[3] = r.right;
}

// The rectangle mapped through the mapping in force (a pictograph inside a pictograph).
LargeRect ThroughOuter(const Mapping& outer, LargeRect r) {
  // With the outer mapping off the rectangle comes back unchanged. With it on, a source of 0 to
  // 100 and a destination of 200 to 400 carry the span 25 to 50 onto 250 to 300.
  if (outer.on) MapLRect(&r, &outer.source, &outer.destination);
  return r;
}

// One copy: the source is the picture's bounds, the destination the copy's rectangle.
void Place(PictoDrawInfo* info, const LargeRect& source, const LargeRect& destination) {
  // Empty or inverted destinations draw nothing, so callers may pass cells or caps that have
  // shrunk to zero. The mapping is not put back here; the next copy overwrites it.
  if (Width(destination) <= 0 || Height(destination) <= 0) return;
  Mapping m{1, destination, source};
  WriteMapping(info->window, m);
  info->draw(info->window, info->table, info->parameter);
}

int32_t TickCount(Handle ticks) { return ticks ? mem::GetSize(ticks) / int32_t(sizeof(int32_t)) : 0; }
int32_t TickAt(Handle ticks, int32_t i) { return reinterpret_cast<const int32_t*>(*ticks)[i]; }

// The spans of one axis: from the tick list measured from the plot area's
// start, or the one span of the area.
struct Span {
  int32_t low, high;
};
std::vector<Span> Spans(Handle ticks, bool valueAxis, int32_t plotStart, int32_t areaLow, int32_t areaHigh) {
  std::vector<Span> spans;
  int32_t n = TickCount(ticks);
  // An axis that is no value axis, or has fewer than two ticks, gets the whole area as one span,
  // so the cells then divide along the other axis alone. Otherwise n ticks give n - 1 spans.
  if (!valueAxis || n < 2) {
    spans.push_back(Span{areaLow, areaHigh});
    return spans;
  }
  for (int32_t i = 0; i + 1 < n; ++i) {
    // Offsets may fall as well as rise, so each pair is put in order: with the plot at 50, ticks
    // 300, 200, 100 give 250 to 350, then 150 to 250. Two equal ticks give an empty span, which
    // Place drops.
    int32_t a = plotStart + TickAt(ticks, i), b = plotStart + TickAt(ticks, i + 1);
    spans.push_back(Span{std::min(a, b), std::max(a, b)});
  }
  return spans;
}

// The element that stands at a place in the table's drawing order.
int16_t NthElement(Handle table, int16_t index) {
  const ElementTableHeader* h = TableHeader(table);
  int16_t n = h ? h->first : -1;
  for (int16_t i = 0; n >= 0 && i < index; ++i) n = ElementAt(table, n)->next;
  return n;
}

// Draws one element of the table alone, stretched into the rectangle.
void DrawOnePiece(PictoDrawInfo* info, int16_t n, const LargeRect& destination) {
  Handle table = info->table;
  ElementTableHeader* h = TableHeader(table);
  ElementRec* e = ElementAt(table, n);
  if (!h || !e || Width(destination) <= 0 || Height(destination) <= 0) return;
  // The list is cut down to this one element, so ObjectsBound and the draw procedure both see a
  // table of a single piece. All four old values must go back, or the other pieces would be lost
  // from the list.
  int16_t first = h->first, last = h->last, next = e->next, previous = e->previous;
  h->first = h->last = n;
  e->next = e->previous = -1;
  LargeRect source;
  if (ObjectsBound(info->window, table, &source, false) >= 0) Place(info, source, destination);
  // Pointers into a handle's block do not outlive a move of it, so both are fetched again after
  // the calls, before the links are written.
  h = TableHeader(table);
  e = ElementAt(table, n);
  h->first = first, h->last = last;
  e->next = next, e->previous = previous;
}

// The cap's new box along a horizontal stretch (its width kept, its height
// scaled about its centre mapped from the picture into the area).
LargeRect HorizontalCap(const LargeRect& cap, const LargeRect& P, const LargeRect& A, bool right, double ratio) {
  int32_t width = Width(cap);
  // The cap keeps its distance from the end it belongs to. With P from 0 to 1000, A from 0 to 3000
  // and a right cap at 880 to 980, the left edge is 3000 - 20 - 100 = 2880.
  int32_t left = right ? A.right - (P.right - cap.right) - width : A.left + (cap.left - P.left);
  LargePoint centre{(cap.top + cap.bottom) / 2, (cap.left + cap.right) / 2};
  MapLPoint(&centre, &P, &A);
  int32_t half = int32_t((Height(cap) / 2) * ratio);
  return LargeRect{centre.v - half, left, centre.v + half, left + width};
}
LargeRect VerticalCap(const LargeRect& cap, const LargeRect& P, const LargeRect& A, bool bottom, double ratio) {
  int32_t height = Height(cap);
  int32_t top = bottom ? A.bottom - (P.bottom - cap.bottom) - height : A.top + (cap.top - P.top);
  LargePoint centre{(cap.top + cap.bottom) / 2, (cap.left + cap.right) / 2};
  MapLPoint(&centre, &P, &A);
  int32_t half = int32_t((Width(cap) / 2) * ratio);
  return LargeRect{top, centre.h - half, top + height, centre.h + half};
}

LargeRect BoundsOf(WindowRef window, Handle table, int16_t n) {
  const ElementRec* e = ElementAt(table, n);
  return e ? e->bounds : LargeEmptyRect;
  (void)window;
}

}  // namespace

void SetChartPictoProc(ChartPictoProc proc) { gChartPicto = proc; }
bool ChartPictoProcInstalled() { return gChartPicto != nullptr; }

void MakePropScale(LargeRect* r, const LargeRect* f) {
  int32_t rw = Width(*r), rh = Height(*r), fw = Width(*f), fh = Height(*f);
  if (rw < 1 || rh < 1 || fw < 1 || fh < 1) return;
  int32_t centreV = (r->top + r->bottom) / 2, centreH = (r->left + r->right) / 2;
  // Half the height r would have at its full width. For r 200 wide and 100 high and a picture 400
  // by 100 it is 100 * 200 / 400 = 50, halved to 25, so r becomes 50 high. Computing in double
  // keeps the product from overflowing.
  int32_t byWidth = int32_t(double(fh) * double(rw) / double(fw)) / 2;
  if (fw > fh && 2 * byWidth <= rh) {
    r->top = centreV - byWidth;
    r->bottom = centreV + byWidth;
    return;
  }
  // Otherwise the full height is tried. A picture 100 wide and 200 high in r 40 by 100 would be 50
  // wide, more than 40, so the last branch fits the width and makes r 80 high.
  int32_t byHeight = int32_t(double(fw) * double(rh) / double(fh)) / 2;
  if (2 * byHeight <= rw) {
    r->left = centreH - byHeight;
    r->right = centreH + byHeight;
  } else {
    r->top = centreV - byWidth;
    r->bottom = centreV + byWidth;
  }
}

LargePoint CalcFirstPoint(const LargeRect* box, const LargeRect* area, int16_t alignment) {
  int32_t cv = (area->top + area->bottom) / 2, ch = (area->left + area->right) / 2;
  int32_t h = Height(*box), w = Width(*box);
  switch (alignment) {
    case 0: return LargePoint{cv - h / 2, ch - w / 2};
    case 2: return LargePoint{area->top, ch - w / 2};
    case 3: return LargePoint{area->top, area->right - w};
    case 4: return LargePoint{cv - h / 2, area->left};
    case 5: return LargePoint{cv - h / 2, area->right - w};
    case 6: return LargePoint{area->bottom - h, area->left};
    case 7: return LargePoint{area->bottom - h, ch - w / 2};
    case 8: return LargePoint{area->bottom - h, area->right - w};
    // Code 1 and the codes from 9 up land here, so every value the alignment mask lets through
    // gives a point.
    default: return LargePoint{area->top, area->left};
  }
}

int16_t GetPictoBound(const PictoDrawInfo* info, LargeRect* out) {
  int16_t found = (info->options & kPictoMeasureShadows)
                      ? TableLRectWithShadows(info->window, info->table, out, false, nullptr)
                      : ObjectsBound(info->window, info->table, out, false);
  return found >= 0 ? 1 : 0;
}

void DrawPictoTypes(PictoDrawInfo* info) {
  LargeRect P;
  if (!GetPictoBound(info, &P)) return;
  // Must be read before the first Place, which overwrites the window's mapping. The rectangles
  // below are in the outer mapping's destination coordinates, while P stays in the picture's own,
  // as the source of the copies.
  Mapping outer = ReadMapping(info->window);
  LargeRect R = ThroughOuter(outer, (info->options & kPictoInPlotArea) ? info->plotArea : info->area);
  LargeRect area = ThroughOuter(outer, info->area);
  LargeRect ownSize = ThroughOuter(outer, P);   // a copy at the picture's size scales like its container
  int16_t align = info->options & kPictoAlignMask;
  uint8_t mode = info->mode;
  bool ticks = info->ticks1 && info->ticks3;
  // Cells need both tick lists; without them the tick modes fall back to a single copy in R.
  if (mode == kPictoTickStretch && !ticks) mode = kPictoStretch;
  if (mode == kPictoTickProportional && !ticks) mode = kPictoProportional;
  switch (mode) {
    case kPictoOwnSize: {
      LargePoint at = CalcFirstPoint(&ownSize, &R, align);
      Place(info, P, Offset(ownSize, at.v, at.h));
      break;
    }
    case kPictoStretch: Place(info, P, R); break;
    case kPictoProportional: {
      LargeRect copy = R;
      MakePropScale(&copy, &P);
      LargePoint at = CalcFirstPoint(&copy, &R, align);
      Place(info, P, Offset(copy, at.v, at.h));
      break;
    }
    case kPictoTile: {
      int32_t w = Width(ownSize), h = Height(ownSize);
      if (w < 1 || h < 1) break;   // a picture under one unit cannot be stepped
      LargePoint at = CalcFirstPoint(&ownSize, &R, align);
      // Stepped back until the tiles cover the area's top-left corner.
      if (at.h > area.left) at.h -= int32_t((int64_t(at.h - area.left) + w - 1) / w * w);
      // Whole steps, rounded up, keep the phase the alignment gave. A start of 250 with the area
      // at 100 and a step of 60 goes back (150 + 59) / 60 = 3 steps, to 70.
      if (at.v > area.top) at.v -= int32_t((int64_t(at.v - area.top) + h - 1) / h * h);
      // Only the columns and rows that meet the update area are walked.
      LargeRect visible = area;
      visible.left = std::max(visible.left, LUpdateRect.left);
      visible.right = std::min(visible.right, LUpdateRect.right);
      visible.top = std::max(visible.top, LUpdateRect.top);
      visible.bottom = std::min(visible.bottom, LUpdateRect.bottom);
      // Skips the columns that end before the visible part: from 70 in steps of 60, a visible left
      // of 400 gives (400 - 70) / 60 = 5, so the first tile spans 370 to 430.
      int64_t firstColumn = visible.left > at.h ? (int64_t(visible.left) - at.h) / w : 0;
      int64_t firstRow = visible.top > at.v ? (int64_t(visible.top) - at.v) / h : 0;
      // Counting in int64_t keeps the last step past the right edge from overflowing. Tiles at the
      // edges keep their full size and run over the area; nothing here trims them.
      for (int64_t left = at.h + firstColumn * w; left < area.right && left < visible.right; left += w)
        for (int64_t top = at.v + firstRow * h; top < area.bottom && top < visible.bottom; top += h) {
          LargeRect tile{int32_t(top), int32_t(left), int32_t(top + h), int32_t(left + w)};
          if (Meets(tile, LUpdateRect)) Place(info, P, tile);
        }
      break;
    }
    case kPictoTickStretch:
    case kPictoTickProportional: {
      // Tick offsets count from the plot area's start, so its top and left are the origins; ticks1
      // divides the rows and ticks3 the columns.
      LargeRect plot = ThroughOuter(outer, info->plotArea);
      std::vector<Span> rows = Spans(info->ticks1, info->valueAxis1, plot.top, area.top, area.bottom);
      std::vector<Span> columns = Spans(info->ticks3, info->valueAxis3, plot.left, area.left, area.right);
      for (const Span& row : rows)
        for (const Span& column : columns) {
          LargeRect cell{row.low, column.low, row.high, column.high};
          if (!Meets(cell, area) || !Meets(cell, LUpdateRect)) continue;
          if (mode == kPictoTickStretch) {
            Place(info, P, cell);
          } else {
            LargeRect copy = cell;
            MakePropScale(&copy, &P);
            LargePoint at = CalcFirstPoint(&copy, &cell, align);
            Place(info, P, Offset(copy, at.v, at.h));
          }
        }
      break;
    }
    default: break;
  }
}

void DrawPictoStretchy(PictoDrawInfo* info) {
  int16_t count = int16_t(CountTable(info->table, false));
  if (count < 2 || count > 3) return;
  LargeRect P;
  if (!GetPictoBound(info, &P) || Width(P) < 1 || Height(P) < 1) return;
  Mapping outer = ReadMapping(info->window);
  LargeRect A = ThroughOuter(outer, info->area);
  // The drawing order gives the roles: first the body, then the right or top cap, then the left or
  // bottom one. The numbers are looked up before DrawOnePiece starts to rewrite the list.
  int16_t body = NthElement(info->table, 0), cap2 = NthElement(info->table, 1);
  int16_t cap3 = count == 3 ? NthElement(info->table, 2) : -1;
  LargeRect bodyBox = BoundsOf(info->window, info->table, body);
  LargeRect box2 = BoundsOf(info->window, info->table, cap2);
  // With two pieces the body's own box stands in for the missing cap.
  LargeRect box3 = cap3 >= 0 ? BoundsOf(info->window, info->table, cap3) : bodyBox;
  LargeRect new2, new3, near, nearNew, far, farNew;
  if (Width(P) > Height(P)) {
    double ratio = double(Height(A)) / Height(P);
    new2 = HorizontalCap(box2, P, A, true, ratio);    // the right cap
    new3 = HorizontalCap(box3, P, A, false, ratio);   // the left cap
    // When the area is too short for both, the left cap gives way: with A 150 wide and caps of 100
    // at its ends, the right one starts at 50 and the left one is cut to 0 to 50.
    if (new3.right > new2.left) new3.right = std::max(new3.left, new2.left);   // overlapping caps
    near = box3, nearNew = new3, far = box2, farNew = new2;
  } else {
    double ratio = double(Width(A)) / Width(P);
    new2 = VerticalCap(box2, P, A, false, ratio);     // the top cap
    new3 = VerticalCap(box3, P, A, true, ratio);      // the bottom cap
    if (new2.bottom > new3.top) new2.bottom = std::max(new2.top, new3.top);
    near = box2, nearNew = new2, far = box3, farNew = new3;
  }
  // The body's top-left corner moves with the near cap and its bottom-right corner with the far
  // one, so as long as no cap was cut, the gaps or overlaps between body and caps keep their size
  // along the stretch.
  LargePoint topLeft{bodyBox.top, bodyBox.left}, bottomRight{bodyBox.bottom, bodyBox.right};
  MapLPoint(&topLeft, &near, &nearNew);
  MapLPoint(&bottomRight, &far, &farNew);
  LargeRect newBody{topLeft.v, topLeft.h, bottomRight.v, bottomRight.h};
  DrawOnePiece(info, body, newBody);
  DrawOnePiece(info, cap2, new2);
  if (cap3 >= 0) DrawOnePiece(info, cap3, new3);
}

void DrawIt(WindowRef window, Handle table, intptr_t) {
  LargeRect savedRect = LUpdateRect;
  RgnHandle savedRgn = gUpdateRgn;
  // The update area is in the window's coordinates and the picture's elements lie in their own, so
  // testing one against the other could drop elements that should show. Widening it also makes a
  // pictograph nested in this one walk all its tiles.
  LUpdateRect = kEverything;
  gUpdateRgn = RgnHandle();
  UpdateATable(window, table);
  LUpdateRect = savedRect;
  gUpdateRgn = savedRgn;
}

// A chart symbol's built-in shapes are the characters of the built-in
// symbol font, as the symbol dialog shows them: character n centred in the
// box, in the colour that replaces black, at the symbol's own size. The box
// lies inside the shape's margin and a point more, about a fifth of the
// size on each side, so the size is the box's side times 1.55.
static int16_t DrawBuiltInPicto(WindowRef window, const ElementRec* e) {
  const LargeRect& box = e->bounds;
  const int64_t side = std::min(box.right - box.left, box.bottom - box.top);
  if (side < 256) return 0;
  SymbolRecord s{};
  s.font = DefaultSymbolFont;
  // For a side of 2560 units, 10 points, this is 3968, plus 128 for rounding 4096, and 4096 / 256
  // gives size 16. The limit of 127 is the most int8_t holds.
  s.size = int8_t(std::clamp<int64_t>((side * 155 / 100 + 128) / 256, 1, 127));
  s.color = uint8_t(ReplaceBlackColor > 0 ? ReplaceBlackColor : 1);
  s.symbol = e->attr.graphic.shadeNumber;
  DrawSymbol(window, uint8_t(s.symbol), (box.top + box.bottom) / 2, (box.left + box.right) / 2, &s);
  return 1;
}

int16_t ImagePicto(WindowRef window, ElementRec* e, PictoDrawProc draw, intptr_t parameter, int16_t) {
  if (!e || !draw) return 0;
  PictoDrawInfo info{};
  info.window = window;
  info.options = e->attr.graphic.blendSteps;
  // Since '2' is 50, the same as kPictoFirstMode, the mode equals the blend kind without its top
  // bit: 51 gives '3', one stretched copy.
  info.mode = uint8_t('2' + ((e->attr.graphic.blend & 0x7F) - kPictoFirstMode));
  info.area = e->bounds;
  info.plotArea = e->bounds;
  info.draw = draw;
  info.parameter = parameter;
  PictoChartSource chart{};
  bool fromChart = false;
  if ((e->flags & kElemSecondIsTable) && TableHeader(e->second)) {
    info.table = e->second;
  } else if ((e->attr.graphic.fillFlags & kPictoFromChart) && gChartPicto) {
    // Tick lists are asked for only when the element's mode uses them. A proportional answer can
    // still override that mode, and the lists are freed below all the same.
    bool wantTicks = info.mode == kPictoTickStretch || info.mode == kPictoTickProportional;
    if (!gChartPicto(window, e, wantTicks, &chart) || !TableHeader(chart.table)) return 0;
    fromChart = true;
    info.table = chart.table;
    info.plotArea = chart.plotArea;
    info.ticks1 = chart.ticks1, info.ticks3 = chart.ticks3;
    info.valueAxis1 = chart.valueAxis1, info.valueAxis3 = chart.valueAxis3;
    if (chart.proportional) info.mode = kPictoProportional;
  } else {
    return 0;
  }
  if (info.mode < kPictoOwnSize || info.mode > kPictoStretchy) info.mode = kPictoStretch;
  Mapping saved = ReadMapping(window);
  // The PostScript pair keeps changes the copies make to the graphics state from reaching later
  // output, so no return may come between the two.
  if (MakingPicture == 1) StickCommentInOutput("gsave\r");
  if (info.mode == kPictoStretchy) DrawPictoStretchy(&info);
  else DrawPictoTypes(&info);
  WriteMapping(window, saved);
  if (MakingPicture == 1) StickCommentInOutput("grestore\r");
  if (fromChart) {
    if (chart.ownsTable) DisposeElemTable(chart.table);
    if (chart.ticks1) mem::DisposeHandle(chart.ticks1);
    if (chart.ticks3) mem::DisposeHandle(chart.ticks3);
  }
  return 1;
}

void DrawPicto(WindowRef window, ElementRec* e, RgnHandle) {
  const bool symbol = e && (e->kind == kKindChartSymbol || e->kind == kKindFastSymbol);
  if (symbol && !(e->flags & kElemSecondIsTable) && (e->attr.graphic.fillFlags & kPictoBuiltIn))
    DrawBuiltInPicto(window, e);
  else ImagePicto(window, e, DrawIt, 0, 0);
}

int16_t SetElementPicto(WindowRef window, ElementRec* e, Handle table, uint8_t blend, uint8_t options,
                        bool noFrame) {
  Handle copy;
  // The clone is made before anything is removed, so a failure leaves the element as it was, and
  // the table passed in may be the one it already holds.
  if (!e || !TableHeader(table) || !CloneTable(window, table, &copy, false, 0) || !TableHeader(copy)) return 0;
  // RemoveElementPicto can reset the blend, so the new blend has to be written after it.
  RemoveElementPicto(e);
  e->second = copy;
  e->flags |= kElemSecondIsTable;
  e->attr.graphic.blend = blend;
  e->attr.graphic.blendSteps = options;
  if (noFrame) e->attr.graphic.fillPattern = e->attr.graphic.linePattern = 1;
  return 1;
}

void RemoveElementPicto(ElementRec* e) {
  if (!e) return;
  if ((e->flags & kElemSecondIsTable) && TableHeader(e->second)) DisposeElemTable(e->second);
  if (e->flags & kElemSecondIsTable) e->second = Handle();
  e->flags &= ~kElemSecondIsTable;
  if ((e->attr.graphic.blend & 0x7F) >= kPictoFirstMode) e->attr.graphic.blend = 0;
}
