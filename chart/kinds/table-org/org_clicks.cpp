// Organization chart clicks. See org_clicks.h.
//
// A press on a selected level or box moves or resizes it (org_drags); a
// press released without a change goes on to the selection.
#include "chart/kinds/table-org/org_clicks.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_drags.h"
#include "chart/objects/chart_clicks.h"
#include "chart/objects/chart_element.h"
#include "drawing/window/draw_clicks.h"
#include "drawkit/element_table.h"
#include "drawkit/table_edit.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "platform/memory/owned_handle.h"

namespace {

// Turns presses in a chart's part table into a selection that narrows from a whole level to one
// node. ClickOrg finds the element under the press, ClickOrgPiece maps it through FindOrgBox to
// the rectangle that stands for it, lets the drag code try first on a selected level, and then
// advances the stage, while SelectOrgPieces does the highlighting. The state is kept per window
// and tied to one part table, so ReselectOrg has to adopt the new table after a rebuild or the
// next click would start again from stage 0.
constexpr int16_t kNoTreeMessage = 86;

std::map<WindowRef, OrgClickState>& States() {
  static std::map<WindowRef, OrgClickState> states;
  return states;
}

bool IsLinePiece(int16_t part) { return part == -kOrgLineItem || part == -kOrgHitItem; }

bool HasTreeStructure() {
  // The owned handle releases the records on return; a block too small for one record counts as no
  // structure.
  const mem::OwnedHandle tree(RetrieveTreeLevelInfo(), &DeleteHandle);
  return tree && mem::GetSize(tree.Get()) >= int32_t(sizeof(TreeLevelInfo));
}

void RecordSelectedPiece(WindowRef window, int16_t element) {
  Handle h = WindowOtherInfo(window);
  if (h && mem::GetSize(h) >= int32_t(sizeof(OtherDrawData))) reinterpret_cast<OtherDrawData*>(*h)->selectedPart = element;
}

struct ChartDrag {
  WindowRef window;
  Handle holder;
  LargePoint point;
  WindowClickParams* click;
};
bool DragTheChart(void* data) {
  ChartDrag* d = static_cast<ChartDrag*>(data);
  // A chart held in the window's own element table is dragged as the window's selection; one held
  // in another table needs that table passed along.
  return d->holder == WindowElementTable(d->window) ? DragSelection(d->window, d->point, d->click) != 0
                                                    : DragElements(d->window, d->holder, d->point, d->click) != 0;
}

}  // namespace

bool IsOrgBoxPiece(int16_t part) {
  switch (part) {
    case -kOrgBoxItem: case -240: case -228: case -kOrgTextItem: case -kOrgBulletBoxItem: case -kOrgBulletLineItem:
      return true;
    default: return false;
  }
}

void ForgetOrgClickState(WindowRef window) { States().erase(window); }
OrgClickState& OrgClickStateFor(WindowRef window, Handle parts) {
  OrgClickState& st = States()[window];
  // A state just created by the map has a null table, so it also fails this test and is given its
  // table here.
  if (st.parts != parts) st = OrgClickState{0, 0, 0, 0, 0, parts};
  return st;
}

int16_t FindOrgBox(Handle parts, int16_t element) {
  const ElementRec* hit = ElementAt(parts, element);
  const ElementTableHeader* t = TableHeader(parts);
  if (!hit || !t) return -1;
  // A line (-141) is represented by the hit rectangle (-247) with the same series and category;
  // other pieces lead to the box or bullet box with those keys.
  const bool line = hit->partId == -kOrgLineItem;
  for (int16_t n = t->first; n >= 0; n = ElementAt(parts, n)->next) {
    const ElementRec* e = ElementAt(parts, n);
    if ((e->kind != kKindRect && e->kind != kKindRRect) || e->seriesId != hit->seriesId || e->category != hit->category)
      continue;
    if (line ? e->partId == -kOrgHitItem : (e->partId == -kOrgBoxItem || e->partId == -kOrgBulletBoxItem)) return n;
  }
  return -1;
}

int16_t SelectOrgPieces(WindowRef window, Handle parts, int16_t series, int16_t category, int16_t pieceKind) {
  // The old highlight has to come off before new flags are set, or earlier pieces would stay
  // selected beside the new ones.
  UnHiliteSubs(window, parts, 1, 0);
  const ElementTableHeader* t = TableHeader(parts);
  const bool boxes = IsOrgBoxPiece(pieceKind);
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(parts, n)->next) {
    ElementRec* e = ElementAt(parts, n);
    // The level is matched with either sign of the series. Box pieces also accept either sign of
    // the category, while lines need the exact value.
    if (e->seriesId != series && e->seriesId != -series) continue;
    bool select = false;
    if (boxes)
      select = IsOrgBoxPiece(e->partId) && (category < 0 || e->category == category || e->category == -category);
    else if (IsLinePiece(pieceKind))
      select = e->partId == -kOrgLineItem && (category < 0 || e->category == category);
    if (select) e->flags |= kElemSelected;
  }
  HiliteSubs(window, parts, 1);
  return 1;
}

int16_t ClickOrgPiece(WindowRef window, Handle parts, int16_t hit, const LargePoint* press, bool (*dragChart)(void*),
                      void* data) {
  OrgClickState& st = OrgClickStateFor(window, parts);
  const int16_t box = FindOrgBox(parts, hit);
  if (box < 0) return 0;
  st.element = box;
  const ElementRec* e = ElementAt(parts, box);
  const int16_t part = e->partId, series = e->seriesId, category = e->category;
  // With one node selected, a press on another of the same kind and level moves the selection
  // there first, so a following drag acts on the pressed node.
  if (st.stage == 2 && st.series == series && st.part == part) {
    SelectOrgPieces(window, parts, series, category, part);
    st.category = category;
  }
  if (st.stage >= 1 && st.series == series && !HasTreeStructure()) {
    OKAlert(kNoTreeMessage);
    return 0;
  }
  // The piece kind is not compared here, so any piece of the selected level can start a drag. A
  // zero answer means nothing changed, and the press goes on as a plain click.
  if (st.stage >= 1 && st.series == series && press &&
      CheckMoveOrDrag(window, parts, box, *press, st.stage, dragChart, data)) {
    // A move or resize was made (or the root box, never selected alone, took the chart along).
    RecordSelectedPiece(window, box);
    return 0;
  }
  // For example, a first click on a box of series 3 gives stage 1 with part -226; a second on a
  // box there with category 5 arrives here and leaves stage 2 with category 5.
  if (st.stage >= 1 && st.series == series && st.part == part) {
    SelectOrgPieces(window, parts, series, category, part);
    st.category = category;
    st.stage = 2;
    // Set after SelectOrgPieces, whose unhighlighting clears the flag.
    ExceptionFlag = 1;
  } else {
    if (dragChart && dragChart(data)) return 0;
    SelectOrgPieces(window, parts, series, -1, part);
    st.stage = 1;
    st.part = part;
  }
  st.series = series;
  RecordSelectedPiece(window, box);
  return 1;
}

int16_t ClickOrg(WindowRef window, Handle holder, Handle parts, int32_t v, int32_t h, WindowClickParams* click) {
  ChartDrag drag{window, holder, LargePoint{v, h}, click};
  if (OrgClickStateFor(window, parts).stage == 0 && DragTheChart(&drag)) return 1;
  uint8_t block[kClickBlockSize] = {};
  if (click) std::memcpy(block, click, std::min(sizeof *click, sizeof block));
  int16_t hit = ClickATable(window, parts, v, h, block);
  // When no element is hit directly, the press may still belong to a highlighted one.
  if (hit < 0) hit = CheckHilited(window, parts, LargePoint{v, h});
  if (hit < 0) return 0;
  return ClickOrgPiece(window, parts, hit, &drag.point, DragTheChart, &drag);
}

void ReselectOrg(WindowRef window, Handle parts) {
  ExceptionFlag = 0;
  auto it = States().find(window);
  if (it == States().end() || it->second.stage == 0 || !parts) return;
  OrgClickState& st = it->second;
  st.parts = parts;  // the rebuilt chart's table
  if (st.stage == 2) ExceptionFlag = 1;
  SelectOrgPieces(window, parts, st.series, st.stage == 2 ? st.category : int16_t(-1), st.part);
  if (st.stage == 2) ExceptionFlag = 1;  // the unhighlight of the old selection cleared it
}
