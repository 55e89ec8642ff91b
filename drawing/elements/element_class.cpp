// The base element class. See element_class.h.
#include "drawing/elements/element_class.h"

#include <algorithm>
#include <cstdlib>

#include <cstring>

#include "drawkit/attribute_setters.h"
#include "drawkit/element_bounds.h"
#include "drawkit/element_loop.h"
#include "drawing/elements/element_drawing.h"
#include "drawkit/hit_test.h"
#include "drawkit/large_coords.h"
#include "drawkit/rotation.h"
#include "drawkit/shadow_copies.h"
#include "drawkit/table_edit.h"
#include "drawkit/table_update.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/entry_call_if.h"
#include "foundation/handles.h"
#include "foundation/uitools.h"
#include "platform/windows/windows.h"

namespace {

// Most handlers here find their element by its number in the table, or take it from the message
// record, change it and answer 1, or 0 when it is missing. The defining rectangle is the unturned
// shape, and the bounds are derived from it by UpdateLBounds, which asks the element's own class
// for its outline, so that a class answering only the path message still gets right bounds. A
// mouse resize runs in three steps: SizeSetupProc copies the element into the tracker's feedback
// record, SizeProc changes that copy, and ResizeProc writes it back. ElementClass casts the
// parameter to the record its message carries, so sender and handler must agree on that type.
constexpr uint16_t kControlAlone = 0x1000;
constexpr uint32_t kElemCarried = 0x100000;
constexpr int32_t kInvalidateMargin = 16;

// Answers the new element's number plus one, so that element 0 answers 1 and 0 is left to mean
// failure.
int16_t CreateProc(WindowRef window, TrackerRec* t) {
  Handle table = WindowElementTable(window);
  int16_t n = NewElement(window, &table);
  if (n < 0) return 0;
  ElementRec* e = ElementAt(table, n);
  const ElementRec& f = t->feedback;
  e->kind = f.kind;
  e->classProc = f.classProc;
  // The defining rectangle keeps the direction the mouse was dragged in; the bounds alone are put
  // in order.
  e->bounds = e->defining = f.defining;
  NormalLRect(&e->bounds);
  e->origin = f.origin;
  e->data = f.data;
  t->feedback.data = Handle();   // the element owns it now
  e->flags |= kElemSelected;
  InvalLRect(window, &e->bounds);
  // The modifiers must equal Control exactly; Control together with another key leaves the element
  // where it was made.
  if (GetModKeys() == kControlAlone) MoveInPile(window, 0);
  // The pointer is taken from the table again by number, because one obtained before MoveInPile
  // may no longer point at the record.
  e = ElementAt(table, n);
  e->flags &= ~kElemNewClear;
  return int16_t(n + 1);
}

int16_t SetupProc(TrackerRec* t) {
  t->feedback.defining = t->previousRect;
  t->feedback.attr.graphic.cornerSize = 8192;
  return 1;
}

// A constrained drag wins when the proportional flag is set as well.
int16_t SizeProc(WindowRef window, TrackerRec* t) {
  if (t->constrained) MakeSquare(t);
  else if (t->proportional) MakeProportional(t);
  else t->feedback.defining = t->rect;
  // A new element keeps the direction it is drawn in.
  if (!t->creating) NormalLRect(&t->feedback.defining);
  // The feedback record goes through its own classProc, so the outline followed on screen is that
  // of the class being sized.
  UpdateLBounds(window, &t->feedback);
  return 1;
}

// Copies into the feedback what the class needs to draw the outline while the element itself stays
// untouched until the resize message. A failure is reported twice, by the answer 0 and by
// SizeSetupFailed.
int16_t SizeSetupProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!r->table || r->elementNumber < 0 || !e) {
    SizeSetupFailed = 1;
    return 0;
  }
  TrackerRec* t = r->tracker;
  ElementRec& f = t->feedback;
  f.classProc = e->classProc;
  f.defining = e->defining;
  f.bounds = e->bounds;
  f.origin = e->origin;
  f.data2 = e->data2;
  f.partId = e->partId;
  f.seriesId = e->seriesId;
  f.category = e->category;
  f.rotation = e->rotation;
  f.kindData108 = e->kindData108;
  f.startAngle = e->startAngle;
  f.arcAngle = e->arcAngle;
  f.kindData120 = e->kindData120;
  f.kindData124 = e->kindData124;
  f.attr.graphic.cornerCompanion = e->attr.graphic.cornerCompanion;
  f.attr.graphic.cornerSize = e->attr.graphic.cornerSize;
  // This is a plain copy of the record: its data field names the same handle as the element and
  // must not be disposed through it.
  t->starting = *e;
  if (e->flags & kElemCarried) f.flags |= kElemCarried;
  // The feedback gets its own clone of the data, so that changing or disposing it leaves the
  // element's intact. TIFF data and nested tables are not cloned, and the feedback's data field is
  // then left as it was.
  if (e->kind != kKindTIFF && !(e->flags & kElemDataIsTable) && e->data) {
    Handle copy = CloneHandle(e->data);
    if (!copy) {
      SizeSetupFailed = 1;
      return 0;
    }
    f.data = copy;
    t->elementData = e->data;
  }
  // The quadrant of the bounds in which the click fell decides which handle is dragged.
  t->handle = int8_t(LPointToRectQuad(&r->click, &e->bounds));
  return 1;
}

int16_t ResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  TrackerRec* t = r->tracker;
  NormalLRect(&t->feedback.defining);
  // The old bounds are saved before they are overwritten, because the area the element leaves has
  // to be redrawn as well as the one it takes.
  LargeRect old = e->bounds;
  e->bounds = e->defining = t->feedback.defining;
  CleanBound(&e->bounds);
  InvalXRect(window, &old);
  // For a turned element this replaces the bounds just set with the box round the turned outline,
  // so it has to come before the second invalidation.
  UpdateLBounds(window, e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// Scales the element with its group: its bounds are mapped from the group's previous rectangle to
// the new one. With a group going from 0..100 to 0..200, an element at 10..30 lands at 20..60.
// Nothing is invalidated here.
int16_t GroupResizeProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  LargeRect to = r->tracker->rect;
  NormalLRect(&to);
  LargeRect b = e->bounds;
  MapLRect(&b, &r->tracker->previousRect, &to);
  e->defining = b;
  UpdateLBounds(window, e);
  return 1;
}

// Moves bounds, defining rectangle and origin by the same distance, so the bounds need no
// recomputing. Nothing is invalidated here.
int16_t OffsetProc(TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  const TrackerRec* t = r->tracker;
  int32_t dh = t->currentPoint.h - t->previousPoint.h, dv = t->currentPoint.v - t->previousPoint.v;
  OffsetLRect(&e->bounds, dh, dv);
  OffsetLRect(&e->defining, dh, dv);
  e->origin.h += dh;
  e->origin.v += dv;
  return 1;
}

// The angle the code names replaces the element's rotation; the defining
// rectangle stays where it is, the element turns about its own centre.
int16_t RotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b->element;
  if (!e) return 0;
  // The area is invalidated before and after the turn, since the turned outline can cover other
  // parts of the page than the old one.
  InvalXRect(window, &e->bounds);
  e->rotation = RotatedWord(e->rotation, b->messageWord);
  UpdateLBounds(window, e);
  InvalXRect(window, &e->bounds);
  return 1;
}

// The two corners are moved to the grid independently, so the element can change its size as well
// as its place.
int16_t AlignToGridProc(WindowRef window, ElementRec* e) {
  InvalXRect(window, &e->bounds);
  LargePoint a = {e->defining.top, e->defining.left}, z = {e->defining.bottom, e->defining.right};
  LargeToGrid(window, &a);
  LargeToGrid(window, &z);
  SetLRect(&e->defining, a.v, a.h, z.v, z.h);
  e->bounds = e->defining;
  NormalLRect(&e->bounds);
  InvalXRect(window, &e->bounds);
  return 1;
}

int16_t DeleteProc(WindowRef window, ElementMessageBlock* b) {
  Handle table = b->table;
  ElementRec* e = ElementAt(table, b->elementNumber);
  if (!e) return 0;
  // Bounds and link state are read now because the record is gone once DeleteAnElement has run,
  // and the invalidation comes after that.
  LargeRect kept = e->bounds;
  bool linked = !(e->flags & kElemUnlinked);
  if (e->data) {
    Handle data = e->data;
    // The field is cleared before the handle is disposed, so the record at no time names a dead
    // handle.
    e->data = Handle();
    DeleteHandle(data);
  }
  // The second field is disposed as a table only under this flag; an EPS element keeps a plain
  // number there, which must not be taken for a handle.
  if ((e->flags & kElemSecondIsTable) && e->second) {
    Handle second = e->second;
    e->second = Handle();
    DeleteATable(0, second);
  }
  DeleteAnElement(&table, b->elementNumber);
  // An unlinked element is removed without a redraw.
  if (linked) InvalXRect(window, &kept);
  return 1;
}

// Parts of a chart's own table get style 3 and other elements the square handles, also when the
// table has no header.
int16_t HiliteProc(ElementMessageBlock* b) {
  const ElementTableHeader* h = TableHeader(b->table);
  int16_t style = (h && h->chartPartTable == 1) ? 3 : kHandleSquare;
  HiliteRect(&b->element->bounds, style, b->erase != 0);
  return 1;
}

// Erases the highlight by sending the highlight message with erase set, so a class with its own
// highlight needs no separate handler to remove it. When the block names no class, its element
// must be present.
int16_t UnHiliteProc(WindowRef window, ElementMessageBlock* b) {
  b->erase = 1;
  const ElementRec* e = b->element;
  if (e && (e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart))
    CallElementDraw(&ElementDrawServices::setLastChart, e->seriesId);
  SendClassMessage(b->classProc ? b->classProc : e->classProc, kMsgHilite, window, intptr_t(b));
  // Reset so that the caller can use the same block to highlight again.
  b->erase = 0;
  return 1;
}

// How far a shadow reaches beyond the element's bounds (large units): its
// offset, and a soft shadow's blur.
int32_t ShadowReach(const ShadowRec& s) {
  if (s.kind == kShadowNone) return 0;
  int points = std::max(std::abs(int(s.offsetH)), std::abs(int(s.offsetV)));
  // A soft shadow keeps its blur in the pattern field as 100 plus a level, ten points to the
  // level; values below 100 count as no blur.
  if (s.kind == kShadowSoft) points += std::max(0, int(s.pattern) - 100) * 10;
  // One spare point is added and points become large units, 256 to the point. A soft shadow offset
  // by 4 and -6 with pattern 103 reaches 6 + 30 + 1 = 37 points, or 9472 units.
  return int32_t(points + 1) * 256;
}

int16_t AttribProc(WindowRef window, AttributeMessageRecord* r) {
  ElementRec* e = r->element;
  if (!e) return 0;
  // Measured before the attributes change, since a shadow that shrinks or goes away must still be
  // erased over its old reach.
  int32_t before = ShadowReach(e->attr.graphic.shadow);
  SetGraphicInfo(&e->attr.graphic, &r->graphic, r->mask);
  if (r->redraw) {
    // The old and the new shadow lie partly outside the bounds.
    int32_t reach = std::max(before, ShadowReach(e->attr.graphic.shadow));
    LargeRect b = e->bounds;
    NormalLRect(&b);
    b.top -= reach, b.left -= reach, b.bottom += reach, b.right += reach;
    InvalXRect(window, &b);
  }
  return 1;
}

int16_t InvalidateProc(WindowRef window, const ElementRec* e) {
  LargeRect b = e->bounds;
  NormalLRect(&b);
  Rect r;
  LargeRectToRect(window, &b, &r);
  // The margin is added after the conversion to window coordinates, so it stays 16 pixels at
  // whatever zoom.
  r.top = int16_t(r.top - kInvalidateMargin), r.left = int16_t(r.left - kInvalidateMargin);
  r.bottom = int16_t(r.bottom + kInvalidateMargin), r.right = int16_t(r.right + kInvalidateMargin);
  win::InvalWindowRect(window, r);
  return 1;
}

// Makes the outline the defining rectangle, turned about the element's centre, in coordinates of
// the current port. UpdateLBounds converts back with the bounds of that same port, so the two must
// keep using the same one.
int16_t GetPathProc(WindowRef window, ElementPathRecord* r) {
  const ElementRec* e = r->element;
  if (!e) return 0;
  LargeRect d = e->defining;
  NormalLRect(&d);
  Rect port = gfx::GetPortBounds(gfx::GetPort());
  CGRect box = LargeRectToCGRect(window, &d, &port);
  CGAffineTransform m;
  GetElementRotationTransform(&m, window, &port, WRotationToRealRotation(e->rotation), CalcCenterOfRotation(e));
  // The path passes to the sender of the message, who has to release it.
  r->path = gfx::CGPathCreateMutable();
  gfx::CGPathAddRect(r->path, &m, box);
  return 1;
}

}  // namespace

// The word holds the angle as degrees plus 100. Quarter turns and free codes set the angle
// outright, and a flip works from the current one: 30 degrees becomes 330, stored as 430.
uint16_t RotatedWord(uint16_t word, int16_t code) {
  int32_t current = int32_t(WRotationToRealRotation(word)), degrees = current;
  switch (code) {
    case kRotateRight: degrees = 90; break;
    case kRotateLeft: degrees = 270; break;
    // A flip mirrors the angle (a shape standing at 30 degrees stands at 330).
    case kFlipVertical:
    case kFlipHorizontal: degrees = 360 - current; break;
    default:
      // A code below the free range that matches no case leaves the word unchanged.
      if (code < kRotateFree) return word;
      degrees = code - kRotateFree;
      break;
  }
  // The remainder brings a flipped 0, which gives 360, back to 0, stored as 100.
  return uint16_t(degrees % 360 + 100);
}

// Lines have their own rule. For other kinds the class is asked for its outline, and a class that
// gives none gets its defining rectangle as bounds.
void UpdateLBounds(WindowRef window, ElementRec* e) {
  if (e->kind == kKindLine) {
    AdjustLineBound(e);
    return;
  }
  // The path starts null so that an answer without a path can be told from one with it.
  ElementPathRecord r = {e, nullptr};
  if (SendClassMessage(e->classProc, kMsgGetPath, window, intptr_t(&r)) != 0 && r.path) {
    Rect port = gfx::GetPortBounds(gfx::GetPort());
    CGRect box = gfx::CGPathGetPathBoundingBox(r.path);
    e->bounds = CGRectToLargeRect(window, &port, box);
    NormalLRect(&e->bounds);
    gfx::CGPathRelease(r.path);
    return;
  }
  e->bounds = e->defining;
}

// Derived classes pass on what they don't handle, so a case added here changes the answer of each
// class that falls through to it.
int32_t ElementClass(int32_t message, intptr_t object, intptr_t parameter) {
  WindowRef window = WindowRef(object);
  switch (message) {
    case kMsgClick: return HitElement(window, reinterpret_cast<ElementMessageBlock*>(parameter)) ? 1 : 0;
    case kMsgElementCreate: return CreateProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgDelete: return DeleteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgHilite: return HiliteProc(reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgUnHilite: return UnHiliteProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgSize: return SizeProc(window, reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSetAllGraphics: return AttribProc(window, reinterpret_cast<AttributeMessageRecord*>(parameter));
    case kMsgOffset: return OffsetProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgSetup: return SetupProc(reinterpret_cast<TrackerRec*>(parameter));
    case kMsgSizeSetup: return SizeSetupProc(reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgResize: return ResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgGroupResize: return GroupResizeProc(window, reinterpret_cast<TrackerMessageRecord*>(parameter));
    case kMsgRotate: return RotateProc(window, reinterpret_cast<ElementMessageBlock*>(parameter));
    case kMsgAlignToGrid: return AlignToGridProc(window, reinterpret_cast<ElementRec*>(parameter));
    case kMsgResetPDFIndex: {
      ElementRec* e = reinterpret_cast<ElementMessageBlock*>(parameter)->element;
      // The field holds a cache number here, not a handle, so it is cleared without disposing
      // anything.
      if (e && (e->flags & kElemPDFIndex)) e->second = Handle();
      return 1;
    }
    case kMsgElementInvalidate: return InvalidateProc(window, reinterpret_cast<const ElementRec*>(parameter));
    case kMsgTrackQuery: return 1;
    case kMsgGetPath: return GetPathProc(window, reinterpret_cast<ElementPathRecord*>(parameter));
    case kMsgCanFlip: return 1;
    default: return 0;
  }
}
