// Organization chart moves and resizes. See org_drags.h.
#include "chart/kinds/table-org/org_drags.h"

#include <algorithm>
#include <cstdlib>

#include "chart/engine/chart_selection.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_regions.h"
#include "chart/objects/chart_clicks.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/draw_undo.h"
#include "drawkit/element_loop.h"
#include "drawkit/hit_test.h"
#include "drawkit/tracking.h"
#include "foundation/handles.h"
#include "platform/memory/owned_handle.h"

namespace {

// Tracks a press on a box or group bar and stores the result as offsets or sizes in the chart's
// formats. CheckMoveOrDrag reads the tree records, chooses level or node mode from the click
// stage, tracks the pointer, hands the change to StoreOrgMove or StoreOrgResize, and rebuilds the
// chart. Moves are worked out in a group's own frame of distance and row, then turned back to page
// coordinates. GetOrgDragRect leaves the limits in LRDrag and LPSize for OrgBoxLimiter, so it has
// to run before the tracking starts.
constexpr int32_t kFar = 4096000;        // 16000 points
constexpr int32_t kMinimumSize = 2560;   // 10 points

// The rectangle a dragged box stays inside and its size, for the limiter.
LargeRect LRDrag;
// Height in v and width in h; the limiter uses them to restore the opposite edge after it has
// pushed one back.
LargePoint LPSize;

bool IsGroupHit(int16_t part) { return part == -kOrgHitItem; }
bool IsLine(int16_t part) { return part == -kOrgHitItem || part == -kOrgLineItem; }

// Places count from 1 and an odd box goes to the first half: of five siblings, 1 to 3 are in the
// first half and 4 and 5 in the second.
bool InSecondHalf(const OrgItemInfo& info) { return info.sibNum > (info.numOfSibs + 1) / 2; }

bool Mirrored(const TreeLevelInfo& r, const OrgItemInfo& info) {
  return r.mgrType == 2 || (r.mgrType >= 4 && InSecondHalf(info));
}

// A page pair (v, h) in the frame (distance, row) of the node's group, and back.
void OrgGlobalToLocal(const TreeLevelInfo& r, const OrgItemInfo& info, int32_t* v, int32_t* h) {
  // A mirrored group has its vertical axis flipped before the turn, so that both sides of a
  // two-sided layout share one local frame.
  if (Mirrored(r, info)) {
    *v = -*v;
    RotateVec(h, v, r.angle);
  } else {
    RotateVec(h, v, -r.angle);
  }
}
void OrgLocalToGlobal(const TreeLevelInfo& r, const OrgItemInfo& info, int32_t* v, int32_t* h) {
  if (Mirrored(r, info)) {
    // The inverse takes the steps in reverse, first the turn and then the flip; in the other order
    // a turned group would come back wrong.
    RotateVec(h, v, -r.angle);
    *v = -*v;
  } else {
    RotateVec(h, v, r.angle);
  }
}

// Splits a move of the box at t whose gap is held by holder into the
// holder's amount and the box's own, both in page coordinates.
void FixOffsets(const OrgLevels& levels, const OrgItemInfo& info, int16_t holder, int16_t t, int32_t h, int32_t v,
                LargePoint* holderAmount, LargePoint* own) {
  int32_t dist = v, row = h;
  // After this call dist is the part of the move away from the parent and row the part along the
  // siblings.
  OrgGlobalToLocal(levels.At(t), info, &dist, &row);
  const TreeLevelInfo& hr = levels.At(holder);
  // The sign depends on which way the holder's row grows: the second half of a two-sided group,
  // and every group of type 2, reverse on drag type 2, the others on drag type 1.
  bool negate;
  if (hr.mgrType == 1 || hr.mgrType == 3) negate = hr.dragType == 1;
  else if (hr.mgrType == 2 || InSecondHalf(info)) negate = hr.dragType == 2;
  else negate = hr.dragType == 1;
  // The holder receives just the row part, for example dist 512 and row 256 with negate set give
  // it a row of -256, and the box keeps the distance of 512. Each part is turned back with the
  // record of the box that stores it.
  int32_t hv = 0, hh = negate ? -row : row;
  OrgLocalToGlobal(hr, info, &hv, &hh);
  *holderAmount = LargePoint{hv, hh};
  int32_t ov = dist, oh = 0;
  OrgLocalToGlobal(levels.At(t), info, &ov, &oh);
  *own = LargePoint{ov, oh};
}

// One box (or group) moved by (h, v): its offset, and the gap in front of it.
int16_t OrgDragRect(const OrgLevels& levels, int16_t part, int16_t series, int16_t category, int32_t h, int32_t v) {
  if (h == 0 && v == 0) return 0;
  const int16_t key = IsGroupHit(part) ? int16_t(-kOrgGroupOffsetItem) : int16_t(-kOrgNodeOffsetItem);
  const int16_t t = levels.TreePosOf(category);
  if (t < 1) return 0;
  const OrgItemInfo info = GetItemInfo(levels, t);
  LargePoint own{v, h};
  // A box that is its own previous sibling has no gap in front of it, so the whole move stays with
  // the box.
  if (info.prevSib != t) {
    LargePoint holder{0, 0};
    FixOffsets(levels, info, info.prevSib, t, h, v, &holder, &own);
    if (holder.v != 0 || holder.h != 0)
      if (int16_t err = AddOrgOffset(key, series, levels.At(info.prevSib).listPos, holder.v, holder.h)) return err;
  }
  if (own.v == 0 && own.h == 0) return 0;
  return AddOrgOffset(key, series, category, own.v, own.h);
}

// A box of a two-sided layout: its twin follows it along the row.
int16_t DragTwins(const OrgLevels& levels, int16_t part, int16_t series, int16_t category, int32_t h, int32_t v) {
  if (int16_t err = OrgDragRect(levels, part, series, category, h, v)) return err;
  const int16_t twin = GetTwin(levels, levels.TreePosOf(category));
  // The odd box in the middle of an uneven group has no twin and moves alone.
  if (twin == 0) return 0;
  const OrgItemInfo info = GetItemInfo(levels, twin);
  int32_t dist = v, row = h;
  OrgGlobalToLocal(levels.At(twin), info, &dist, &row);
  // The twin follows along the row but keeps its own distance from the parent.
  dist = 0;
  OrgLocalToGlobal(levels.At(twin), info, &dist, &row);
  // After the conversion row holds the horizontal amount and dist the vertical one, hence their
  // order in this call.
  return OrgDragRect(levels, part, series, levels.At(twin).listPos, row, dist);
}

// Every box of the level; in two-sided layouts the other half the other way.
int16_t DragLevel(const OrgLevels& levels, int16_t series, int16_t category, int32_t h, int32_t v) {
  const int16_t t = levels.TreePosOf(category);
  const bool clickedSecond = t >= 1 && InSecondHalf(GetItemInfo(levels, t));
  for (int16_t k = 1; k <= levels.count; k++) {
    const TreeLevelInfo& r = levels.At(k);
    if (r.level != series) continue;
    // Only types 4 and up have two sides. If the pressed box is in the first half and moves 256 to
    // the right, boxes in the second half get -256.
    const bool other = r.mgrType >= 4 && InSecondHalf(GetItemInfo(levels, k)) != clickedSecond;
    if (int16_t err = AddOrgOffset(-kOrgNodeOffsetItem, series, r.listPos, other ? -v : v, other ? -h : h)) return err;
  }
  return 0;
}

// Every group bar of the level.
int16_t DragMgrLevel(Handle parts, int16_t series, int32_t h, int32_t v) {
  // Groups are found through their drawn hit rectangles, whose category is the key for the group's
  // offset.
  const ElementTableHeader* t = TableHeader(parts);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* e = ElementAt(parts, n);
    if (e->partId != -kOrgHitItem || e->seriesId != series) continue;
    if (int16_t err = AddOrgOffset(-kOrgGroupOffsetItem, series, e->category, v, h)) return err;
  }
  return 0;
}

void RebuildAndReselect(WindowRef window) {
  // Showing the chart makes its pieces anew, so the selection can only be put back afterwards.
  UShowTheChart(window, theChartID, 0);
  ReselectPieces(window);
}

bool OnHandles(WindowRef window, Handle parts, int16_t element, LargePoint click) {
  ElementMessageBlock block{};
  block.window = window;
  block.table = parts;
  block.element = ElementAt(parts, element);
  block.elementNumber = element;
  block.classProc = block.element->classProc;
  block.point = click;
  return HitHilite(window, &block);
}

}  // namespace

const TreeLevelInfo& OrgLevels::At(int16_t position) const {
  // Positions count from 1 and are not checked, so callers have to stay within 1 to count. The
  // reference points into the handle's block and must not outlive it.
  return reinterpret_cast<const TreeLevelInfo*>(*records)[position - 1];
}
int16_t OrgLevels::TreePosOf(int16_t category) const {
  // One array serves two orders: the record at index category holds that node's tree position, and
  // the record at a tree position holds its listPos, the way back. A category out of range gives
  // 0.
  return category >= 1 && category <= count ? At(category).treePos : int16_t(0);
}

void OrgBoxLimiter(TrackerRec* tracker) {
  LargeRect& r = tracker->feedback.defining;
  if (r.top < LRDrag.top) r.top = LRDrag.top, r.bottom = r.top + LPSize.v;
  if (r.left < LRDrag.left) r.left = LRDrag.left, r.right = r.left + LPSize.h;
  // Bottom and right are tested last, so they win when the box is larger than the limit. With a
  // top limit of 100 and a height of 50, a box dragged to top 80 is put back at 100 to 150.
  if (r.bottom > LRDrag.bottom) r.bottom = LRDrag.bottom, r.top = r.bottom - LPSize.v;
  if (r.right > LRDrag.right) r.right = LRDrag.right, r.left = r.right - LPSize.h;
  tracker->feedback.bounds = r;
  tracker->rect = r;
}

OrgItemInfo GetItemInfo(const OrgLevels& levels, int16_t t) {
  // A box with no sibling before it keeps itself as prevSib, which OrgDragRect reads as no gap
  // holder.
  OrgItemInfo info{0, 0, t, t};
  const int16_t L = levels.At(t).level;
  // The records are in tree order, with descendants between siblings. For levels 1, 2, 3, 3, 2, 3
  // and t = 5, the search stops at record 1, so the span starts at 2; records 2 and 5 are the
  // siblings, sibNum is 2 and prevSib is 2.
  int16_t start = t - 1;   // the span starts after the nearest record of a shallower level
  while (start >= 1 && levels.At(start).level >= L) start--;
  info.firstSib = int16_t(start + 1);
  int16_t previous = 0;
  for (int16_t k = info.firstSib; k <= levels.count && levels.At(k).level >= L; k++) {
    if (levels.At(k).level != L) continue;
    info.numOfSibs++;
    if (k == t) {
      info.sibNum = info.numOfSibs;
      info.prevSib = previous ? previous : t;
    }
    previous = k;
  }
  // The first box of the second half starts its own side, so the last box of the first half holds
  // no gap for it. With five siblings that is place 4.
  if (levels.At(t).mgrType > 3 && info.sibNum == (info.numOfSibs + 1) / 2 + 1) info.prevSib = t;
  return info;
}

int16_t GetTwin(const OrgLevels& levels, int16_t t) {
  if (t < 1) return 0;
  const OrgItemInfo info = GetItemInfo(levels, t);
  const int16_t half = int16_t((info.numOfSibs + 1) / 2);
  // With five siblings half is 3: places 1 and 4 are twins, as are 2 and 5, while place 3 would
  // need 6 and gets none.
  const int16_t place = InSecondHalf(info) ? int16_t(info.sibNum - half) : int16_t(info.sibNum + half);
  if (place < 1 || place > info.numOfSibs) return 0;
  const int16_t L = levels.At(t).level;
  int16_t n = 0;
  for (int16_t k = info.firstSib; k <= levels.count && levels.At(k).level >= L; k++)
    if (levels.At(k).level == L && ++n == place) return k;
  return 0;
}

LargeRect RotateRect(int32_t angle, int32_t top, int32_t left, int32_t bottom, int32_t right) {
  if (angle < 0) angle += 360;
  for (int32_t q = angle / 90; q > 0; q--) {
    const int32_t t = top, l = left, b = bottom, r = right;
    // Negating swaps the edges, so top stays at or above bottom. One turn of top -10, left 0,
    // bottom 100, right 0 gives left -10 and right 100 with top and bottom 0. An angle of -90
    // becomes 270, three turns.
    top = -r, left = t, bottom = -l, right = b;
  }
  return LargeRect{top, left, bottom, right};
}

int16_t GetOrgDragRect(const OrgLevels& levels, const ElementRec& e, LargeRect* limit, int16_t mode) {
  OrgOptions options;
  if (ReadOrgOptions(&options)) return 1;
  const LargeRect& b = e.bounds;
  LPSize = LargePoint{b.bottom - b.top, b.right - b.left};
  const int16_t t = levels.TreePosOf(e.category);
  // The root, or a category without a tree position, gets its own bounds as the limit and so
  // cannot move.
  if (t <= 1) {
    *limit = LRDrag = b;
    return 0;
  }
  const TreeLevelInfo& r = levels.At(t);
  int32_t top = 0, left = 0, bottom = kFar, right = 0, angle = r.angle;
  if (IsLine(e.partId)) {
    // A group bar slides only along its stem: back by the stem's length at most, outward without a
    // practical limit, and not sideways.
    top = -r.userStem;
    angle = r.mgrAngle;
  } else if (r.mgrType == 6) {
    // With all four sides at 0, a box of a bullet list cannot be moved.
    bottom = 0;
  } else if (mode == kOrgLevelMode) {
    // The level moves as one, so the box nearest its parent sets the limit: distances of 4608 and
    // 2560 allow 2560 back. Movement along the row is not allowed in this mode.
    int32_t nearest = kFar;
    for (int16_t k = 1; k <= levels.count; k++)
      if (levels.At(k).level == r.level) nearest = std::min(nearest, int32_t(levels.At(k).userDist));  // packed
    top = -nearest;
  } else {
    top = -r.userDist;
    // dragRef limits the move along the row on one side, chosen by the drag type; the other side
    // is open.
    if (r.dragType == 1) left = -kFar, right = r.dragRef;
    else left = -r.dragRef, right = kFar;
  }
  const LargeRect m = RotateRect(angle, top, left, bottom, right);
  *limit = LRDrag = LargeRect{b.top + m.top, b.left + m.left, b.bottom + m.bottom, b.right + m.right};
  return 0;
}

int32_t CheckMinimumSize(int32_t size, int32_t oldSize, int32_t change) {
  // The result is a change, not a size. A height of 9216 changed by -8000 would leave 1216, so the
  // answer is -6656, which ends at exactly 2560.
  return size < kMinimumSize ? kMinimumSize - oldSize : change;
}

int16_t StoreOrgMove(const OrgLevels& levels, Handle parts, int16_t element, int32_t h, int32_t v, int16_t mode) {
  if (h == 0 && v == 0) return 0;
  const ElementRec e = *ElementAt(parts, element);
  // Pieces of series 1 move as a level even when one node is selected, so no gap or twin is
  // adjusted for them.
  if (e.seriesId == 1) mode = kOrgLevelMode;
  OrgOptions options;
  if (int16_t err = ReadOrgOptions(&options)) return err;
  if (mode == kOrgNodeMode) {
    const int16_t type = e.category >= 1 && e.category <= levels.count ? levels.At(e.category).mgrType : 1;
    if ((type == 4 || type == 5) && e.seriesId >= 3)
      return DragTwins(levels, e.partId, e.seriesId, e.category, h, v);
    return OrgDragRect(levels, e.partId, e.seriesId, e.category, h, v);
  }
  if (IsGroupHit(e.partId)) return DragMgrLevel(parts, e.seriesId, h, v);
  return DragLevel(levels, e.seriesId, e.category, h, v);
}

int16_t StoreOrgResize(const OrgLevels& levels, const ElementRec& e, int32_t dw, int32_t dh, int16_t mode) {
  OrgOptions options;
  if (int16_t err = ReadOrgOptions(&options)) return err;
  // The whole record is read and written back, so the other options keep their values.
  options.flags |= kOrgFixedSizes;
  if (int16_t err = SetFormat(kOrgOptionsItem, 0, 0, &options, sizeof options); err > 0) return err;
  const int16_t type = e.category >= 1 && e.category <= levels.count ? levels.At(e.category).mgrType : 1;
  TreeBoxGraphic box{};
  if (int16_t err = GetFormat(-kOrgBoxItem, e.seriesId, e.category, &box, sizeof box); err > 0) return err;
  const int32_t width = std::abs(box.width + dw), height = std::abs(box.height + dh);
  const int32_t madeW = CheckMinimumSize(width, box.width, dw), madeH = CheckMinimumSize(height, box.height, dh);
  if (mode == kOrgNodeMode && type == 6) {
    // One width for every box of a bullet list; the height is the box's own.
    const OrgItemInfo info = GetItemInfo(levels, e.category);
    const int16_t L = levels.At(e.category).level;
    for (int16_t k = info.firstSib; k <= levels.count && levels.At(k).level >= L; k++)
      if (levels.At(k).level == L && madeW != 0)
        if (int16_t err = AddOrgOffset(-kOrgBoxItem, e.seriesId, k, 0, madeW)) return err;
    if (madeH != 0)
      if (int16_t err = AddOrgOffset(-kOrgBoxItem, e.seriesId, e.category, madeH, 0)) return err;
  } else if (mode == kOrgNodeMode) {
    if (int16_t err = AddOrgOffset(-kOrgBoxItem, e.seriesId, e.category, madeH, madeW)) return err;
  } else {
    // Category 0 is the level's own record; it is read first so that its graphic survives when the
    // size is replaced.
    TreeBoxGraphic level{};
    if (int16_t err = GetFormat(-kOrgBoxItem, e.seriesId, 0, &level, sizeof level); err > 0) return err;
    ZeroSeriesXOffsets(theFormatList, -kOrgBoxItem, e.seriesId);
    // The level takes the pressed box's old size plus the change, whatever size its record had. A
    // box 30000 wide, widened by 2560, makes the level 32560.
    level.height = box.height + madeH;
    level.width = box.width + madeW;
    if (int16_t err = SetFormat(-kOrgBoxItem, e.seriesId, 0, &level, sizeof level); err > 0) return err;
  }
  return 0;
}

int16_t CheckMoveOrDrag(WindowRef window, Handle parts, int16_t element, LargePoint click, int16_t stage,
                        bool (*dragChart)(void*), void* data) {
  OrgLevels levels;
  // The owner frees the records on every way out; levels only borrows the handle.
  const mem::OwnedHandle ownedRecords(levels.records = RetrieveTreeLevelInfo(), &DeleteHandle);
  if (!levels.records) return 0;
  levels.count = int16_t(mem::GetSize(levels.records) / int32_t(sizeof(TreeLevelInfo)));
  const int16_t mode = stage < 2 ? kOrgLevelMode : kOrgNodeMode;
  // A copy, because the rebuild at the end replaces the chart's pieces.
  const ElementRec e = *ElementAt(parts, element);
  const LargeRect old = e.defining;
  LargeRect r = old;
  const bool handles = OnHandles(window, parts, element, click);
  int16_t answer = 1, err = 0;
  bool resized = false, moved = false;
  // The root box leaves the answer at 1 even when nothing was resized, so the caller never goes on
  // to select it alone.
  if (e.category == 1 && !IsLine(e.partId)) {
    if (handles && SizeARect(window, &r, click, kTrackFree, 0)) resized = true;
    else if (dragChart) dragChart(data);
  } else if (handles) {
    resized = SizeARect(window, &r, click, kTrackFree, 0) != 0;
    answer = resized ? 1 : 0;
  } else {
    LargeRect limit;
    GetOrgDragRect(levels, e, &limit, mode);
    // A drag that ends where it began counts as no move, and the press then goes on to the
    // selection.
    moved = DragARect(window, &r, click, 1, OrgBoxLimiter) != 0 && !EqualLargeRect(&r, &old);
    answer = moved ? 1 : 0;
  }
  if (resized || moved) {
    // The undo state has to be saved before the formats are written, or it would already hold the
    // change.
    SaveDrawUndo(window, kUndoChart);
    // A move is the shift of the top left corner; a resize is the difference in width and height,
    // so it is the same whichever handle was pulled.
    err = moved ? StoreOrgMove(levels, parts, element, r.left - old.left, r.top - old.top, mode)
                : StoreOrgResize(levels, e, (r.right - r.left) - (old.right - old.left),
                                 (r.bottom - r.top) - (old.bottom - old.top), mode);
  }
  if ((resized || moved) && err == 0) RebuildAndReselect(window);

  return answer;
}
