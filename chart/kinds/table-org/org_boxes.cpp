// Organization chart boxes and drawing. See org_boxes.h.
#include "chart/kinds/table-org/org_boxes.h"

#include <algorithm>
#include <cstring>

#include "chart/axes/part_elements.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_spacing.h"
#include "drawkit/element_table.h"
#include "drawkit/poly_builder.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"
#include "text/format_runs.h"
#include "text/packed_text.h"
#include "text/styled_text.h"
#include "text/text_element.h"

namespace {

// Works in two passes over the nodes and groups that Org() holds. The format pass reads each
// node's box size, margins, text and user offsets, fits the box height to the text and corrects
// offsets that would go below zero. The drawing pass moves the laid-out tree to the plot frame and
// walks it recursively, making lines, boxes, hit areas and text as chart elements. Formats must be
// read first, because drawing hands the packed text from the node to its element. Node 0 is the
// root, and a link of 0 ends a chain.
constexpr int32_t kRoundCorner = 8192;
constexpr uint16_t kTxFitFlags = 0x18;

OrgNode& N(int16_t k) { return Org().nodes[size_t(k)]; }
OrgMgrItem& GroupOfNode(int16_t k) { return Org().nodeMgr[size_t(N(k).mgr)]; }
// Format records are keyed by level and by a node number counted from 1. For node 4 at level 1, in
// a group whose first node is 3, the box and text use series 2, category 5, and the lines shared
// by the group use series 2, category 4.
int16_t Series(int16_t k) { return int16_t(N(k).level + 1); }
int16_t GroupCategory(int16_t k) { return int16_t(GroupOfNode(k).firstNode + 1); }

// Turns GetFormat's negative results into 0, so callers can treat any nonzero value as an error.
int16_t Read(int16_t id, int16_t series, int16_t category, void* buffer, int32_t size) {
  const int16_t err = GetFormat(id, series, category, buffer, size);
  return err > 0 ? err : int16_t(0);
}


// The first half takes the odd sibling: of 5 siblings, positions 4 and 5 are in the second half;
// of 4, positions 3 and 4.
bool SecondHalf(const OrgNode& n) { return n.sibPos >= (n.sibCount + 1) / 2 + 1; }

int16_t SetTreeTextHandle(TxHandle tx, const TreeBoxGraphic& box, const TextElement& text, const OrgOptions& o) {
  FmtRecord run{};
  uint32_t mask = 0;
  ConvertAttribToTX(&text, 0xFFFFFFFFu, &run, &mask);
  run.start = 0;
  if (run.size <= 0) run.size = 12;
  (*tx)->window = uint32_t(theChartWindow);
  const LargeRect r{0, 0, box.height - 2 * o.margins.v, box.width - 2 * o.margins.h};
  (*tx)->rects.view = (*tx)->rects.dest = r;
  (*tx)->flags |= kTxFitFlags;
  // Each run takes the look of the node's text record but keeps its own start, so the division of
  // the text into runs stays intact.
  if (Handle formats = Handle((*tx)->formats); formats && (*tx)->formatCount > 0) {
    FmtRecord* runs = reinterpret_cast<FmtRecord*>(*formats);
    for (int16_t i = 0; i < (*tx)->formatCount; i++) {
      const int32_t start = runs[i].start;
      runs[i] = run;
      runs[i].start = start;
    }
  }
  return 0;
}

// Makes a two-point line element of the chart; no element for two equal points.
int16_t LineElement(LargePoint a, LargePoint b, const GraphicElement& g, int16_t partId, int16_t series,
                    int16_t category) {
  if (a.v == b.v && a.h == b.h) return 0;
  int16_t n = -1;
  if (NewPartElement(kKindChartPolyLine, &n)) return kOrgNoMemory;
  const int32_t offset = OpenPolyListItem();
  // A failure after the list was opened must still close it, and the element is dropped so that
  // none is left without points.
  if (offset < 0 || AddPolyListItem(a) || AddPolyListItem(b)) {
    if (offset >= 0) ClosePolyListItem();
    DropPartElement(n);
    return kOrgNoMemory;
  }
  ClosePolyListItem();
  FinishPolyPart(n, offset, g, partId, series);
  SetChartInfo(n, partId, series, category);
  return 0;
}

int16_t MakeItemLineElement(int16_t node, LargePoint a, LargePoint b) {
  uint8_t line[36] = {};
  if (int16_t err = Read(-kOrgLineItem, Series(node), GroupCategory(node), line, sizeof line)) return err;
  GraphicElement g;
  std::memcpy(&g, line, sizeof g);
  return LineElement(a, b, g, -kOrgLineItem, Series(node), GroupCategory(node));
}

int16_t MakeMgrLineElement(int16_t node, LargePoint a, LargePoint b) {
  if (GroupOfNode(node).type < 6)
    if (int16_t err = MakeItemLineElement(node, a, b)) return err;
  TreeBoxGraphic hit{};
  if (int16_t err = Read(-kOrgHitItem, Series(node), GroupCategory(node), &hit, sizeof hit)) return err;
  GraphicElement g;
  std::memcpy(&g, hit.graphic, sizeof g);
  g.fillPattern = g.linePattern = 1;
  // At least 1, so that even a level line gets a hit area with some height. With orgMinDist 20, a
  // line at v 100 from h 200 to h 900 gets the rectangle 80 to 120 by 180 to 920.
  const int32_t d = std::max<int32_t>(orgMinDist, 1);
  LargeRect r{a.v, a.h, b.v, b.h};
  InsetLargeRect(&r, -d, -d);
  NormalizeRect(&r);
  int16_t n = -1;
  if (NewPartElement(kKindRect, &n)) return kOrgNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, r);
  SetChartInfo(n, -kOrgHitItem, Series(node), GroupCategory(node));
  return 0;
}

// Passes ownership of the packed text from the node to the element and clears the node's handle,
// so drawing again without reading the formats makes no text. If no element can be made, the node
// keeps the handle.
int16_t MakeItemTextElement(int16_t node, const LargeRect& box) {
  OrgNode& o = N(node);
  if (!o.text) return 0;
  TreeBoxGraphic graphic{};
  if (int16_t err = Read(-kOrgBoxItem, Series(node), int16_t(node + 1), &graphic, sizeof graphic)) return err;
  GraphicElement g;
  std::memcpy(&g, graphic.graphic, sizeof g);
  g.fillPattern = g.linePattern = 1;
  g.shadow.kind = 0;
  const LargeRect r{box.top + o.marginV, box.left + o.marginH, box.bottom - o.marginV, box.right - o.marginH};
  int16_t n = -1;
  if (NewPartElement(kKindText, &n)) return kOrgNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  e->bounds = e->defining = r;
  e->data = o.text;
  o.text = nullptr;
  SetChartInfo(n, -kOrgTextItem, Series(node), int16_t(node + 1));
  return 0;
}

// The edge of the node's box that faces the side of its angle.
void BoxEdge(const OrgNode& n, LargePoint* a, LargePoint* b) {
  const LargeRect& r = n.box;
  switch (NormalAngle(n.angle)) {
    case 0: *a = {r.top, r.left}, *b = {r.top, r.right}; break;
    case 90: *a = {r.top, r.left}, *b = {r.bottom, r.left}; break;
    case -90: *a = {r.top, r.right}, *b = {r.bottom, r.right}; break;
    default: *a = {r.bottom, r.left}, *b = {r.bottom, r.right}; break;
  }
}

int16_t MakeItemBarredElement(int16_t node, int16_t itemId, int16_t category) {
  uint8_t line[36] = {};
  if (int16_t err = Read(int16_t(-itemId), Series(node), category, line, sizeof line)) return err;
  GraphicElement g;
  std::memcpy(&g, line, sizeof g);
  // A bullet's edge looks like its box except for the line pattern, which comes from the bullet
  // line record. The category also selects the box record here, so the caller must pass the node's
  // own number plus 1.
  if (itemId == kOrgBulletLineItem) {
    TreeBoxGraphic box{};
    if (int16_t err = Read(-kOrgBoxItem, Series(node), category, &box, sizeof box)) return err;
    const uint8_t linePattern = g.linePattern;
    std::memcpy(&g, box.graphic, sizeof g);
    g.linePattern = linePattern;
  }
  LargePoint a, b;
  BoxEdge(N(node), &a, &b);
  return LineElement(a, b, g, int16_t(-itemId), Series(node), category);
}

int16_t BoxElement(int16_t node, int16_t partId, bool bullet) {
  const OrgNode& o = N(node);
  TreeBoxGraphic graphic{};
  if (int16_t err = Read(-kOrgBoxItem, Series(node), int16_t(node + 1), &graphic, sizeof graphic)) return err;
  GraphicElement g;
  std::memcpy(&g, graphic.graphic, sizeof g);
  int16_t kind = kKindRect;
  // The pen width is 0 because MakeItemBulletBoxElement adds the edges as separate bars.
  if (bullet) {
    g.penWidth = 0;
  } else if (o.frame == 2) {
    kind = kKindRRect;
    g.cornerCompanion = int16_t(kRoundCorner);
    g.cornerSize = int16_t(kRoundCorner);
  } else if (o.frame == 3 || o.frame == 4) {
    g.linePattern = 1;
  }
  int16_t n = -1;
  if (NewPartElement(kind, &n)) return kOrgNoMemory;
  ElementRec* e = ElementAt(theEHH, n);
  e->attr.graphic = g;
  SetRectPart(e, o.box);
  NormalizeRect(&e->defining);
  SetChartInfo(n, partId, Series(node), int16_t(node + 1));
  return MakeItemTextElement(node, o.box);
}

int16_t MakeItemBulletBoxElement(int16_t node) {
  if (int16_t err = BoxElement(node, -kOrgBulletBoxItem, true)) return err;
  OrgNode& o = N(node);
  const OrgMgrItem& g = GroupOfNode(node);
  // BoxEdge picks the edge from the node's angle, so each bar sets that angle for a moment. An
  // error only turns the remaining bars into no-ops, so the saved angle is put back on that path
  // too.
  const int16_t saved = o.angle;
  int16_t err = 0;
  auto bar = [&](int32_t side, int16_t item, int16_t category) {
    if (err) return;
    o.angle = int16_t(NormalAngle(side));
    err = MakeItemBarredElement(node, item, category);
  };
  const bool right = NormalAngle(g.angle) == 90;
  // Every bullet gets its left and right edges, but only the ends of the list get a top or bottom,
  // so a list of three has 8 bars. With a group angle of 90 the list runs upwards, and the first
  // bullet closes the bottom instead of the top.
  if (o.frame < 3) {
    if (o.sibPos == 1) bar(right ? 180 : 0, kOrgBulletLineItem, int16_t(node + 1));
    bar(-90, kOrgBulletLineItem, int16_t(node + 1));
    bar(90, kOrgBulletLineItem, int16_t(node + 1));
    if (o.sibPos == o.sibCount) bar(right ? 0 : 180, kOrgBulletLineItem, int16_t(node + 1));
  } else if (o.frame == 4) {
    const int32_t side = NormalAngle(saved + 90);
    if (o.sibPos == 1 || side == 90 || side == -90) bar(side, kOrgLineItem, GroupCategory(node));
  }
  o.angle = saved;
  return err;
}

int16_t MakeItemBoxElement(int16_t node) {
  if (node != 0 && GroupOfNode(node).type >= 6) return MakeItemBulletBoxElement(node);
  if (int16_t err = BoxElement(node, -kOrgBoxItem, false)) return err;
  if (node != 0 && N(node).frame == 4) return MakeItemBarredElement(node, kOrgLineItem, GroupCategory(node));
  return 0;
}

}  // namespace

// A null list or an absent item gives a null handle and kOrgNoMemory. The handle returned belongs
// to the caller.
int16_t GetTreeText(uint16_t itemID, Handle textList, Handle* packed) {
  *packed = textList ? GetListItemHandle(textList, 0, int16_t(itemID)) : Handle(nullptr);
  return *packed ? int16_t(0) : kOrgNoMemory;
}

int16_t GetItemFormats(int16_t node, Handle textList, uint16_t itemID, const OrgOptions& options) {
  OrgNode& n = N(node);
  const int16_t series = Series(node), category = int16_t(node + 1);
  TreeBoxGraphic box{};
  if (int16_t err = Read(-kOrgBoxItem, series, category, &box, sizeof box)) return err;
  int32_t offset[2] = {0, 0};
  if (int16_t err = Read(-kOrgNodeOffsetItem, series, category, offset, sizeof offset)) return err;
  n.boxHeight = box.height;
  n.boxWidth = box.width;
  n.marginV = options.margins.v;
  n.marginH = options.margins.h;
  n.text = nullptr;
  if (offset[0] || offset[1])
    if (int16_t err = CalcItemOffsets(node, offset)) return err;
  TextElement text{};
  uint8_t textRecord[34] = {};
  if (int16_t err = Read(-kOrgTextItem, series, category, textRecord, sizeof textRecord)) return err;
  std::memcpy(&text, textRecord, sizeof text);
  TxHandle tx = nullptr;
  {
    Handle made = nullptr;
    const int16_t err = GetTreeText(itemID, textList, &made);
    const mem::OwnedHandle packed(made, &DeleteHandle);
    if (err) return err;
    tx = TXUnpack(uint32_t(theChartWindow), packed.Get());
  }
  if (!tx) return kOrgNoMemory;
  SetTreeTextHandle(tx, box, text, options);
  int32_t length = (*tx)->length;
  std::vector<char> copy(size_t(std::max<int32_t>(length, 0)) + 1, 0);
  if (length > 0) std::memcpy(copy.data(), *Handle((*tx)->text), size_t(length));
  if (length > 0 && copy[size_t(length - 1)] == ' ') length--;  // the closing space
  copy[size_t(length)] = 0;
  if (!TXSetWithCodes(tx, copy.data(), length)) {
    TXDispose(tx);
    return kOrgNoMemory;
  }
  TXSetAlign(tx, &text);
  // Measured only after the codes and alignment are set, since both can change the height. Text
  // 5000 high with margins of 500 needs 6000; a box of 4500 then becomes 6000 high and 1500 is
  // recorded as its offset. Boxes of fixed size skip this.
  const int32_t needed = CalcTotalHeight(tx) + 2 * options.margins.v;
  if (!(options.flags & kOrgFixedSizes) && needed != n.boxHeight) {
    n.boxHeight = needed;
    LargeRect r = (*tx)->rects.dest;
    r.bottom = r.top + needed - 2 * options.margins.v;
    (*tx)->rects.view = (*tx)->rects.dest = r;
    if (int16_t err = AddOrgOffset(-kOrgBoxItem, series, category, needed - box.height, 0)) {
      TXDispose(tx);
      return err;
    }
  }
  n.text = TXPack(tx);
  TXDispose(tx);
  return n.text ? int16_t(0) : kOrgNoMemory;
}

int16_t AddOrgOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h) {
  ElementRec e{};
  e.partId = partId;
  e.seriesId = series;
  e.category = category;
  const int32_t offset[2] = {v, h};
  const int16_t err = SetXOffset(&e, offset, 1);
  return err > 0 ? err : int16_t(0);
}

// Turns the offset into the group's own directions, limits distance and gap to zero or more, turns
// it back and records the difference. At angle 0, unmirrored and with both values at 0 before, an
// offset of v -300, h 200 on a sibling that does not start a row becomes v 0, h 200, so 300, 0 is
// added.
int16_t CalcItemOffsets(int16_t node, int32_t* offset) {
  if (node == 0 || (offset[0] == 0 && offset[1] == 0)) return 0;
  OrgNode& n = N(node);
  const OrgMgrItem& g = GroupOfNode(node);
  int32_t v = offset[0], h = offset[1];
  const bool mirrored = g.type == 2 || (g.type >= 4 && SecondHalf(n));
  if (mirrored) {
    v = -v;
    RotateVec(&h, &v, g.angle);
  } else {
    RotateVec(&h, &v, -g.angle);
  }
  n.userDist = std::max(n.userDist + v, 0);
  v = n.userDist;
  const bool firstOfRow =
      n.sibPos == 1 || (g.type >= 4 && n.sibPos == (n.sibCount + 1) / 2 + 1);
  // The first node of a row widens its gap by moving towards negative h, the others towards
  // positive h, hence the opposite signs.
  if (firstOfRow) {
    n.userGap = std::max(n.userGap - h, 0);
    h = -n.userGap;
  } else {
    n.userGap = std::max(n.userGap + h, 0);
    h = n.userGap;
  }
  if (mirrored) {
    RotateVec(&h, &v, -g.angle);
    v = -v;
  } else {
    RotateVec(&h, &v, g.angle);
  }
  if (v == offset[0] && h == offset[1]) return 0;
  return AddOrgOffset(-kOrgNodeOffsetItem, Series(node), int16_t(node + 1), v - offset[0], h - offset[1]);
}

// Does for a group's stem what CalcItemOffsets does for a node: the offset is turned so that v
// runs along the stem, and the stem's extra length is kept at zero or more. The sideways part is
// not limited.
int16_t GetMgrFormats(int16_t node, OrgMgrItem* g, int16_t, const OrgOptions&) {
  if (node == 0) return 0;
  const int16_t series = Series(node), category = int16_t(g->firstNode + 1);
  int32_t offset[2] = {0, 0};
  if (int16_t err = Read(-kOrgGroupOffsetItem, series, category, offset, sizeof offset)) return err;
  if (offset[0] == 0 && offset[1] == 0) return 0;
  int32_t v = offset[0], h = offset[1];
  const int32_t turn = g->type == 1 ? -g->angle : -90 - g->angle;
  RotateVec(&h, &v, turn);
  g->userStem = std::max(g->userStem + v, 0);
  v = g->userStem;
  RotateVec(&h, &v, -turn);
  if (v == offset[0] && h == offset[1]) return 0;
  return AddOrgOffset(-kOrgGroupOffsetItem, series, category, v - offset[0], h - offset[1]);
}

int16_t DrawOrgChart(int16_t make) {
  if (Org().nodes.empty() || !N(0).rgn) return 0;
  const LargeRect b = N(0).rgn->bounds;
  // Must come before DrawTree, which copies the rectangles into elements. Bounds starting at v
  // 200, h 100 and a plot frame at 1000, 1000 move the tree 900 across and 800 down.
  AdjustAllRects(0, theChart.plotFrame.left - b.left, theChart.plotFrame.top - b.top);
  return DrawTree(0, make);
}

// Handles one row of siblings, given its first node. All their subtrees are drawn before the row,
// and the row itself from last to first, so for siblings 1 to 3 the order is 3, 2, the group's
// lines, then 1. The length check ends the walk even if the next links form a loop.
int16_t DrawTree(int16_t node, int16_t make) {
  std::vector<int16_t> chain{node};
  if (node != 0)
    for (int16_t n = N(node).next; n && chain.size() <= Org().nodes.size(); n = N(n).next) chain.push_back(n);
  for (int16_t n : chain)
    if (N(n).child)
      if (int16_t err = DrawTree(N(n).child, make)) return err;
  for (size_t i = chain.size(); i-- > 0;) {
    const int16_t n = chain[i];
    if (n != 0 && N(n).sibPos == 1)
      if (int16_t err = DrawMgr(n, make)) return err;
    if (int16_t err = DrawItem(n, make)) return err;
  }
  return 0;
}

int16_t DrawMgr(int16_t node, int16_t make) {
  if (!make) return 0;
  const OrgMgrItem& g = GroupOfNode(node);
  if (g.type < 6) {
    if (int16_t err = MakeMgrLineElement(node, {g.bar.top, g.bar.left}, {g.bar.bottom, g.bar.right})) return err;
    return MakeItemLineElement(node, {g.stemRect.top, g.stemRect.left}, {g.stemRect.bottom, g.stemRect.right});
  }
  const int32_t d = orgMinDist >= 1 ? orgMinDist : 1;
  int16_t last = node;
  for (int16_t n = N(node).next; n; n = N(n).next) last = n;
  const bool right = NormalAngle(g.angle) == 90;
  const LargeRect& a = N(right ? last : node).box;
  const LargeRect& b = N(right ? node : last).box;
  LargeRect list{a.top, a.left, b.bottom, b.right};
  // MakeMgrLineElement grows its rectangle by the same d, so shrinking here makes the hit area
  // match the list of boxes. At group angle 90 the last box is the topmost, so the corners are
  // taken the other way round.
  InsetLargeRect(&list, d, d);
  if (int16_t err =
          MakeItemLineElement(node, {g.stemRect.top, g.stemRect.left}, {g.stemRect.bottom, g.stemRect.right}))
    return err;
  return MakeMgrLineElement(node, {list.top, list.left}, {list.bottom, list.right});
}

int16_t DrawItem(int16_t node, int16_t make) {
  if (!make) return 0;
  const OrgNode& n = N(node);
  if (node != 0 && GroupOfNode(node).type < 6)
    if (int16_t err = MakeItemLineElement(node, {n.bounds.top, n.bounds.left}, {n.bounds.bottom, n.bounds.right}))
      return err;
  return MakeItemBoxElement(node);
}

Handle RetrieveTreeLevelInfo() {
  if (Handle h = GetFormatHandle(-kOrgTreeLevelItem, 1, 0, 0, 0)) return h;
  return GetTreeLevelInfoHandldV1();
}

// Converts 26-byte level records into TreeLevelInfo, numbering both positions from 1 in stored
// order. An incomplete record at the end is dropped: 80 bytes give 3. The old handle is freed on
// each path, the new one belongs to the caller, and null means no old records or no memory.
Handle GetTreeLevelInfoHandldV1() {
  const mem::OwnedHandle ownedOld(GetFormatHandle(kOrgTreeLevelItem, 0, 0, 0, 0), &DeleteHandle);
  const Handle old = ownedOld.Get();
  if (!old) return nullptr;
  const int32_t n = mem::GetSize(old) / 26;
  Handle h = NewZeroHandle(n * int32_t(sizeof(TreeLevelInfo)));
  if (!h) return nullptr;
  for (int32_t i = 0; i < n; i++) {
    TreeLevelInfo r{};
    std::memcpy(&r, *old + 26 * i, 26);
    r.treePos = r.listPos = int16_t(i + 1);
    std::memcpy(*h + i * int32_t(sizeof r), &r, sizeof r);
  }
  return h;

}
