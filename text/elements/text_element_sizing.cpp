// Rotation and sizing of text elements: the rotate command (75), the setup
// and tracking of a resize (72, 53), the resize itself (73, 74) and the
// handles of a rotated box (49). A freely rotated box is sized by one of its
// turned corners: the mouse is turned back into the unrotated box, which
// then turns again about the record's centre.
#include <cstring>

#include "document/notebook_services.h"
#include "drawing/elements/element_class.h"
#include "drawing/elements/rect_class.h"
#include "drawkit/handles.h"
#include "drawkit/rotation.h"
#include "drawkit/table_update.h"
#include "drawkit/tracking.h"
#include "drawkit/update_area.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "platform/events/input.h"
#include "platform/memory/owned_handle.h"
#include "text/elements/text_class.h"
#include "text/elements/text_element_parts.h"
#include "text/packed_text.h"
#include "text/text_element.h"
#include "text/text_rotation.h"
#include "sheet/cell_entry.h"

namespace {

// Smallest width and height that tracking or an unturned resize leaves, 2048 in the units of
// LargeRect.
constexpr int32_t kMinSide = 8 * 256;

bool IsMasterKind(int16_t kind) { return kind >= 100 && kind <= 125; }

// Grows a short side at its right or bottom edge and keeps the top-left: left 1000, right 1500
// becomes right 3048. A reversed rectangle would count as too small, so callers normalise first.
void AtLeastMinimum(LargeRect* r) {
  if (r->right - r->left < kMinSide) r->right = r->left + kMinSide;
  if (r->bottom - r->top < kMinSide) r->bottom = r->top + kMinSide;
}

void Dirty() {
  SetDirty(1);
}

}  // namespace

// Each turn is worked out from the unrotated box, so that repeated turns do not build on an
// already turned one. Returns 0 only without an element; an unknown code changes nothing and
// returns 1.
int16_t TXRotateProc(WindowRef window, ElementMessageBlock* b) {
  ElementRec* e = b ? b->element : nullptr;
  if (!e) return 0;
  int16_t code = b->messageWord, added = 0;
  bool set = false;
  if (code == kRotateRight) added = 90;
  else if (code == kRotateLeft) added = 270;
  else if (code >= kRotateFree) set = true;
  else return 1;
  LargeRect base = e->bounds;
  int16_t current = 0;
  TxRotationInfo info;
  if (IsFreeRotated(e) && ReadPackedRotation(e->data, &info)) {
    base = info.unrotated;
    current = info.angle;
  } else if (e->flags & kElemQuarterTurnMask) {
    UnrotateLR(e, &base);
    e->defining = base;
  }
  // A free command carries its angle as the distance from kRotateFree, while left and right add to
  // the present angle: 300 turned right is 390, kept as 30. A quarter-turned element counts as 0
  // here, since only a record sets the present angle.
  int16_t angle = set ? int16_t((code - kRotateFree) % 360) : int16_t((current + added) % 360);
  LargeRect old = e->bounds;
  uint32_t keptFlags = e->flags;
  e->flags &= ~kElemRotationBits;
  if (!SetRotationInfo(window, e, &base, angle) || !ReadPackedRotation(e->data, &info)) {
    // Without its record the element cannot turn: it stays as it was.
    e->flags = keptFlags;
    return 1;
  }
  LargeRect turned = info.bounds;
  NormalLRect(&turned);
  e->defining = e->bounds = turned;
  // The quarter-turn bits cleared above are not set again here; a turn of 90 or 270 made by this
  // command is held as an angle in the record.
  e->flags |= kElemRotated;
  InvalXRect(window, &old);
  InvalXRect(window, &e->bounds);
  Dirty();
  return 1;
}

int16_t TXSizeSetupProc(WindowRef window, TrackerMessageRecord* r) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) {
    SizeSetupFailed = 1;
    return 0;
  }
  // Elements of kinds 100 to 125 can be sized only in a template editor window.
  if (IsMasterKind(e->kind) && !WindowIsTemplateEditor(window)) {
    SizeSetupFailed = 1;
    return 0;
  }
  if (!ElementClass(kMsgSizeSetup, intptr_t(window), intptr_t(r))) return 0;
  e = ElementAt(r->table, r->elementNumber);
  ElementRec& image = r->tracker->feedback;
  // The feedback starts from the element's present bounds; its kind and flags must match the
  // element's, as TXSizeProc tests the feedback itself for a free turn.
  image.defining = image.bounds;
  image.kind = e->kind;
  image.flags = e->flags;
  TxRotationInfo info;
  if (IsFreeRotated(e) && ReadPackedRotation(image.data, &info)) {
    info.flags |= kRotSizing;
    // The corner is picked from the click only while the button is down; otherwise the record
    // keeps the corner it had, and a negative one makes TXSizeProc use the general sizing.
    if (ev::Button()) info.handleCorner = ClosestCorner(r->click, info.corners, 4);
    WritePackedRotation(image.data, info);
  } else {
    image.classProc = procs::RefOf(RectClass);
  }
  return 1;
}

int16_t TXSizeProc(WindowRef window, TrackerRec* t) {
  ElementRec& image = t->feedback;
  TxRotationInfo info;
  if (!IsFreeRotated(&image) || !ReadPackedRotation(image.data, &info) || info.handleCorner < 0)
    return int16_t(ElementClass(kMsgSize, intptr_t(window), intptr_t(t)));
  LargePoint p = t->currentPoint;
  // The negated sine turns the mouse back by the element's angle: at 90 degrees the sine 1 and
  // cosine 0 go in as -1 and 0.
  RotateFirstPointAroundSecond(&p, info.centre, -info.sine, info.cosine, 0);
  // Each step begins again from the box at the start of tracking, not from the last feedback, so
  // rounding does not add up during a drag.
  LargeRect r = t->starting.bounds;
  UnrotateLR(&t->starting, &r);
  // Corners run clockwise from the top-left; the two edges that do not meet at the dragged corner
  // stay put.
  switch (info.handleCorner) {
    case 0: r.top = p.v, r.left = p.h; break;
    case 1: r.top = p.v, r.right = p.h; break;
    case 2: r.bottom = p.v, r.right = p.h; break;
    default: r.bottom = p.v, r.left = p.h; break;
  }
  // A corner dragged past its opposite reverses the box. With left 5000 and right 1000, the
  // minimum alone would give 5000 to 7048 instead of 1000 to 5000.
  NormalLRect(&r);
  AtLeastMinimum(&r);
  RotateLargeRect(&r, info.angle, &info);
  WritePackedRotation(image.data, info);
  image.bounds = image.defining = info.bounds;
  return 1;
}

int16_t TXResizeProc(WindowRef window, TrackerMessageRecord* r, bool inGroup) {
  ElementRec* e = ElementAt(r->table, r->elementNumber);
  if (!e) return 0;
  TrackerRec* t = r->tracker;
  TxHandle open = OpenTextOf(e);
  TxHandle tx = open ? open : ExtractTX(window, e, true);
  LargeRect oldUnrotated, newUnrotated, oldBounds, newBounds;
  TxRotationInfo info;
  Handle record = tx ? Handle((*tx)->rotation) : Handle();
  // The turn is read from the unpacked text's own record, and one too short to hold the structure
  // is treated as absent.
  bool free = IsFreeRotated(e) && record && mem::GetSize(record) >= int32_t(sizeof info);
  if (free) {
    std::memcpy(&info, *record, sizeof info);
    oldUnrotated = info.unrotated;
    oldBounds = info.bounds;
    if (inGroup) {
      LargeRect to = t->rect;
      NormalLRect(&to);
      MapTxRotationInfo(&info, &t->previousRect, &to);
    } else {
      // TXSizeProc left the tracked turn in the feedback's data. If it cannot be read, the old
      // record and box stay.
      TxRotationInfo tracked;
      if (ReadPackedRotation(t->feedback.data, &tracked)) info = tracked;
    }
    info.flags &= ~kRotSizing;
    // A corner below zero would make MakeRotRectPoly map the corners again from the record's
    // bounds; 0 has it use them as they are.
    info.handleCorner = 0;
    std::memcpy(*record, &info, sizeof info);
    newUnrotated = info.unrotated;
    newBounds = info.bounds;
  } else {
    oldBounds = e->bounds;
    LargeRect to = t->feedback.defining;
    NormalLRect(&to);
    if (inGroup) {
      to = e->bounds;
      LargeRect into = t->rect;
      NormalLRect(&into);
      MapLRect(&to, &t->previousRect, &into);
    }
    AtLeastMinimum(&to);
    newBounds = to;
    oldUnrotated = oldBounds;
    newUnrotated = newBounds;
    // Text is laid out in the unrotated box, so a quarter-turned element's old and new bounds are
    // turned back before they are compared.
    UnrotateLR(e, &oldUnrotated);
    UnrotateLR(e, &newUnrotated);
  }
  if (tx) {
    TxRecord& rec = **tx;
    // Each edge moves by its own difference instead of being set, which keeps any offset between
    // these rectangles and the element's box: a bottom going from 4000 to 6000 adds 2000 to both.
    for (LargeRect* box : {&rec.rects.view, &rec.rects.dest}) {
      box->top += newUnrotated.top - oldUnrotated.top;
      box->left += newUnrotated.left - oldUnrotated.left;
      box->bottom += newUnrotated.bottom - oldUnrotated.bottom;
      box->right += newUnrotated.right - oldUnrotated.right;
    }
    // TXCGDrawProc reuses a cached PDF without checking its size, so the one rendered for the old
    // box must go.
    DiscardCachedPDF(e);
    if (!open) {
      Handle packed = StuffNDisposeTX(tx, &newUnrotated, e->origin.v);
      e = ElementAt(r->table, r->elementNumber);
      if (packed) ReplacePackedText(e, packed);
    }
  }
  e->defining = e->bounds = newBounds;
  InvalXRect(window, &oldBounds);
  InvalXRect(window, &newBounds);
  if (open) SendElementMessage(e, kMsgTableBorderInval, window, intptr_t(e));
  return 1;
}

int16_t TXHiliteProc(WindowRef window, ElementMessageBlock* b) {
  const ElementRec* e = b ? b->element : nullptr;
  if (!e) return 0;
  TxRotationInfo info;
  if (IsFreeRotated(e) && ReadPackedRotation(e->data, &info)) {
    for (const LargePoint& corner : info.corners) {
      Point at;
      LargeToLocal(window, corner, &at);
      if (b->erase) EraseHandle(at, kHandleSquare);
      else DrawHandle(at, kHandleSquare);
    }
    return 1;
  }
  // No handles are drawn for such a table, yet the message counts as handled.
  const ElementTableHeader* h = TableHeader(b->table);
  if (h && h->chartPartTable == 1) return 1;
  return int16_t(ElementClass(kMsgHilite, intptr_t(window), intptr_t(b)));
}

// The caller owns the returned copy. An empty handle comes back for an element without a readable
// free turn, or when memory runs out.
Handle SaveTXRotation(const ElementRec* e) {
  TxRotationInfo info;
  if (!e || !IsFreeRotated(e) || !ReadPackedRotation(e->data, &info)) return Handle();
  Handle copy = mem::NewHandle(sizeof info);
  if (copy) std::memcpy(*copy, &info, sizeof info);
  return copy;
}

// Puts back a saved size or turn and hands the present turn and flags back through the same
// pointers, so that a later call can reverse this one. The old rotation handle is freed here and
// the new one belongs to the caller. Without an element both are left untouched.
void ResizeBackTXClass(WindowRef window, Handle table, int16_t number, const LargeRect* savedBounds, Handle* rotation,
                       uint32_t* flags) {
  ElementRec* e = ElementAt(table, number);
  if (!e) return;
  TxRotationInfo current{}, saved{};
  const bool hasCurrent = IsFreeRotated(e) && ReadPackedRotation(e->data, &current);
  const bool hasSaved = *rotation && mem::IsHandle(*rotation) && mem::GetSize(*rotation) >= int32_t(sizeof saved);
  if (hasSaved) std::memcpy(&saved, **rotation, sizeof saved);
  Handle kept = hasCurrent ? SaveTXRotation(e) : Handle();
  const uint32_t keptFlags = e->flags;
  // A missing record counts as angle 0.
  if ((hasCurrent ? current.angle : 0) == (hasSaved ? saved.angle : 0)) {
    // The same angle: the text is resized back through its class, which lays
    // it out again in the old box (a turned one by its saved record).
    const LargeRect& b = e->bounds;
    if (b.top != savedBounds->top || b.left != savedBounds->left || b.bottom != savedBounds->bottom ||
        b.right != savedBounds->right) {
      TrackerRec t;
      NewTrackerObject(&t);
      t.previousRect = e->bounds;
      t.rect = t.feedback.defining = t.feedback.bounds = *savedBounds;
      // The feedback needs a packed text holding the saved record, because TXResizeProc reads the
      // turn from there. The clone spares the element's own text and must live until that call
      // returns.
      const mem::OwnedHandle tracked(hasCurrent && hasSaved ? CloneHandle(e->data) : Handle(), &DeleteHandle);
      if (tracked && WritePackedRotation(tracked.Get(), saved)) t.feedback.data = tracked.Get();
      TrackerMessageRecord r{&t, table, number, LargePoint{0, 0}};
      TXResizeProc(window, &r, false);
    }
  } else if (hasSaved) {
    // Turned back to the saved angle.
    if (hasCurrent || SetRotationInfo(window, e, &saved.unrotated, saved.angle)) {
      e = ElementAt(table, number);
      WritePackedRotation(e->data, saved);
      e->flags = (e->flags & ~kElemRotationBits) | kElemRotated;
    }
  } else {
    // Saved unturned: its rotation record is no longer read.
    e->flags = (e->flags & ~kElemRotationBits) | (*flags & kElemRotationBits);
  }
  if (e) DiscardCachedPDF(e);
  DeleteHandle(*rotation);
  *rotation = kept;
  *flags = keptFlags;
}
