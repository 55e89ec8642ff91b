// The organization tree and its build. See org_tree.h.
//
// The storage is made of growable vectors sized for the family, so a large
// tree never drops a node; the sibling chains are walked in loops, so a
// wide family does not deepen the stack.
#include "chart/kinds/table-org/org_tree.h"

#include <algorithm>
#include <cstring>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/format_list.h"
#include "chart/engine/gather.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/plot_frame.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_managers.h"
#include "chart/kinds/table-org/org_spacing.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "platform/memory/owned_handle.h"

// BuildOrgChart sets this to half the spacing option. A box's region grows by it on all sides, so
// two neighbours end up the full spacing apart: 20 gives 10 and 10.
int32_t orgMinDist = 10;

namespace {

OrgOutlineServices gOutline{};
constexpr int32_t kOutlineHeader = 26, kOutlineItem = 22;
constexpr int16_t kFamilyOfTitleMode = 0, kFamilyOfOrgMode = 256;
constexpr int16_t kOrgRangeEntry = 0x1000;
constexpr uint16_t kOrgRangeFromOutline = 0x8000;

// The reference points into a vector, so it goes stale when NewNodeRecord makes the vector grow.
OrgNode& N(int16_t k) { return Org().nodes[size_t(k)]; }
int32_t MinDist() { return std::max<int32_t>(orgMinDist, 2); }

// The node count and group count the storage must hold grow on demand.
OrgNode& NewNodeRecord(int16_t k) {
  OrgStorage& s = Org();
  if (size_t(k) >= s.nodes.size()) s.nodes.resize(size_t(k) + 1, OrgNode{});
  return s.nodes[size_t(k)];
}
// Gives the subtree of node and its following siblings their preorder ranks.
void RankTree(int16_t node, int16_t* counter) {
  // first lets the loop enter for node 0, a number that as a next means the end. A root with A and
  // B below it, and C below A, is ranked root 1, A 2, C 3, B 4.
  for (int16_t n = node, first = 1; first || n; first = 0, n = N(n).next) {
    N(n).treeOrder = ++*counter;
    if (N(n).child) RankTree(N(n).child, counter);
    if (n == 0) break;  // the root has no siblings
  }
}

// Node k made afresh with what every new node has.
OrgNode& NewNode(int16_t k, int16_t level, int16_t parent, int16_t item) {
  OrgNode& n = NewNodeRecord(k);
  n = OrgNode{};
  n.index = k;
  n.treeOrder = n.listOrder = int16_t(k + 1);
  n.item = item;
  n.level = level;
  n.parent = parent;
  n.dist = MinDist();
  return n;
}

OrgMgrItem& NewMgrRecord(int16_t k) {
  OrgStorage& s = Org();
  if (size_t(k) >= s.nodeMgr.size()) s.nodeMgr.resize(size_t(k) + 1, OrgMgrItem{});
  return s.nodeMgr[size_t(k)];
}

// The nodes of the group that starts at first, in the order of the links.
std::vector<int16_t> GroupOf(int16_t first) {
  std::vector<int16_t> order;
  for (int16_t n = first; order.empty() || n != 0; n = N(n).next) {
    order.push_back(n);
    if (order.size() > Org().nodes.size()) break;
  }
  return order;
}

// Links the group in the given order and makes its records agree.
void Relink(const std::vector<int16_t>& order) {
  for (size_t i = 0; i < order.size(); i++) N(order[i]).next = i + 1 < order.size() ? order[i + 1] : 0;
  // CleanList reads the count from the first node, so sibCount has to be set before the call.
  N(order[0]).sibCount = int16_t(order.size());
  CleanList(order[0]);
}

int16_t LevelOf(Handle outline, int16_t index) { return OutlineLevelAt(outline, index); }

// The preorder place of a node being added: nodes are added in outline
// order, which is the preorder of the tree so far, so a linked new node is
// last in it (place k) and an unlinked first subordinate counts every node
// before it and lands on its manager's place (k - 1). This is what counting
// the tree from the root gives, without walking it for every node.
int16_t PlaceOfNewNode(int16_t node) { return node == 0 || N(node).first != node ? node : int16_t(node - 1); }

// A stored structure lookup: the field of the record for the node's place,
// or of the first record at the node's depth; the default otherwise.
template <typename Field>
int16_t TreeLevelLookup(int16_t node, int16_t defaultValue, Field field) {
  const OrgStorage& s = Org();
  const int16_t position = PlaceOfNewNode(node);
  const int16_t level = N(node).level;
  const auto& recs = s.treeLevels;
  // The stored records fit place by place only while their number equals the node count and the
  // level agrees; stored levels start at 1, node levels at 0.
  if (int32_t(recs.size()) == s.numOfNodes && position >= 0 && size_t(position) < recs.size() &&
      recs[size_t(position)].level == level + 1)
    return field(recs[size_t(position)]);
  // Otherwise the last record that went deeper than those before it wins, up to the level sought.
  // For stored levels 1, 2, 2, 3 and a node of level 2 that is the fourth; for the root the
  // default stays.
  int16_t result = defaultValue;
  if (recs.empty()) return result;
  int16_t deepest = recs[0].level;
  for (const TreeLevelInfo& r : recs) {
    if (r.level > deepest) {
      result = field(r);
      deepest = r.level;
    }
    if (r.level == level + 1) break;
  }
  return result;
}

int16_t MgrAngleOfDirection(int16_t direction) {
  switch (direction) {
    case 1: return 0;
    case 2: return 180;
    case 3: return 90;
    case 4: return -90;
    default: return 0;
  }
}

int16_t BuildSteps(OrgOptions* options, Handle outline, Handle textList, int16_t itemCount, int16_t mgrCount) {
  if (int16_t err = BuildTree(outline, textList, itemCount, mgrCount, *options)) return err;
  // Memory short once the tree is built: the memory state (1 to 3) is no
  // error number, so the build answers the low-memory error.
  if (MemOK()) return kOrgMemoryLow;
  // The spacing adds to dist and barLength, so both are set back first. AdjustPlotFrame reads the
  // size of the root's region and therefore has to follow the spacing.
  ClearTreeSettings();
  if (int16_t err = CalcTreeSpacing(0)) return err;
  if (int16_t err = MakeTreeLevelHandle(itemCount, outline)) return err;
  AdjustPlotFrame();
  return DrawOrgChart(1);
}

}  // namespace

OrgStorage& Org() {
  static OrgStorage storage;
  return storage;
}

double OrgReal(const uint8_t* slot) {
  // The slot need not be aligned for a double, so the bytes are copied.
  double d;
  std::memcpy(&d, slot, sizeof d);
  return d;
}
void SetOrgReal(uint8_t* slot, double value) {
  // The slot must have room for 10 bytes; the double fills the first 8 and the last 2 stay 0.
  std::memset(slot, 0, 10);
  std::memcpy(slot, &value, sizeof value);
}

void SetOrgOutlineServices(const OrgOutlineServices* services) { gOutline = services ? *services : OrgOutlineServices{}; }
const OrgOutlineServices& OrgOutlineServicesNow() { return gOutline; }

uint16_t OutlineItemIDAt(Handle outline, int16_t index) {
  // The whole item must lie inside the handle: item 0 needs 26 + 22 = 48 bytes. A missing outline,
  // a negative index or an item past the end answers 0.
  if (!outline || index < 0 || kOutlineHeader + kOutlineItem * (index + 1) > mem::GetSize(outline)) return 0;
  uint16_t id;
  std::memcpy(&id, *outline + kOutlineHeader + kOutlineItem * index, 2);
  return id;
}

int16_t OutlineLevelAt(Handle outline, int16_t index) {
  if (!outline || index < 0 || kOutlineHeader + kOutlineItem * (index + 1) > mem::GetSize(outline)) return 0;
  return int8_t((*outline)[kOutlineHeader + kOutlineItem * index + 2]);
}

int16_t FormatOrgChart() { return InitPartFormat(1, 0, 0, 58); }

int16_t ReadOrgOptions(OrgOptions* options) {
  *options = OrgOptions{};
  const int16_t err = GetFormat(kOrgOptionsItem, 0, 0, options, sizeof *options);
  // Only a positive answer is an error; a negative one counts as success, and what GetFormat did
  // not fill keeps its default.
  return err > 0 ? err : int16_t(0);
}

int16_t BuildOrgChart() {
  if (MemOK()) return kOrgNoMemory;
  Handle gathers = theGatherList ? theGatherList : GetGatherList();
  const int32_t gather = gathers ? GatherOffsetOf(gathers, theChartID) : 0;
  const int32_t at = gather ? GetItemOffset(gathers, gather, kOrgRangeEntry) : 0;
  if (!at || GetItemSize(gathers, gather, kOrgRangeEntry) < 8) return kOrgNoData;
  int16_t words[4];
  std::memcpy(words, *gathers + gather + at, sizeof words);
  if (!(uint16_t(words[2]) & kOrgRangeFromOutline)) return kOrgNoData;
  const int16_t pageID = words[1], ordinal = words[3];
  Handle notebook = GetCurrentNoteBook();
  const NoteBookRec* nb = NoteBookPtr(notebook);
  const int16_t sheetID = nb ? nb->outlinerId : int16_t(-1);
  if (sheetID < 0 || ordinal < 1) return kOrgNoData;
  Handle textList = nullptr, outline = nullptr;
  if (!CallEntry(gOutline, &OrgOutlineServices::sheetIDToOutlineData, notebook, sheetID, &textList, &outline) ||
      !textList || !outline)
    return kOrgNoMemory;
  int16_t itemCount = 0, mgrCount = 0;
  // CountLevels also leaves the family's first index in Org().firstSelectedIndex, which
  // InitLevelHandle and options.firstItem read below.
  const int16_t levels = CountLevels(outline, pageID, ordinal, &itemCount, &mgrCount);
  if (levels < 1 || itemCount < 1 || mgrCount < 0) return kOrgNoData;
  int16_t result = InitLevelHandle(itemCount, outline);
  if (!result) {
    OrgOptions options;
    if (int16_t err = ReadOrgOptions(&options)) return err;
    orgMinDist = options.spacing >> 1;
    options.levelCount = levels;
    options.itemCount = itemCount;
    options.firstItem = Org().firstSelectedIndex;
    const int16_t err = SetFormat(kOrgOptionsItem, 0, 0, &options, sizeof options);
    if (err > 0) return err;
    result = BuildSteps(&options, outline, textList, itemCount, mgrCount);
  }
  // The result doubles as the switch for the texts: after an error they are freed, after a
  // successful build the storage just lets go of the handles.
  DisposeOrgStorage(result);
  return result;
}

int16_t CountLevels(Handle outline, int16_t rootItemID, int16_t ordinal, int16_t* itemCount, int16_t* mgrCount) {
  *itemCount = 0;
  *mgrCount = 0;
  int16_t m = 0;
  int16_t start = 0, stop = 0;
  const auto family = &OrgOutlineServices::getFamilyRange;
  // Both calls write to start and stop, so the range from the second one counts; if either fails,
  // itemCount stays 0 and BuildOrgChart stops with kOrgNoData.
  if (CallEntry(gOutline, family, rootItemID, kFamilyOfTitleMode, int16_t(0), &start, &stop) &&
      CallEntry(gOutline, family, rootItemID, kFamilyOfOrgMode, ordinal, &start, &stop)) {
    Org().firstSelectedIndex = start;
    const int16_t base = LevelOf(outline, start);
    int16_t d = 0;
    for (int16_t i = start; i <= stop; i++) {
      const int16_t r = int16_t(LevelOf(outline, i) - base);
      // A deeper item goes down one level however far the outline jumps, and it opens a new group.
      // Relative levels 0, 1, 2, 1, 2 open three groups and reach depth 2, which makes three
      // levels with the root.
      if (r > d) {
        d++;
        m = std::max(m, d);
        ++*mgrCount;
      } else {
        d = r;
      }
    }
    *itemCount = int16_t(stop - start + 1);
  }
  // A lone item has no group, but group record 0 is still read through its node.
  if (*mgrCount == 0) *mgrCount = 1;
  return int16_t(m + 1);
}

int16_t InitLevelHandle(int16_t itemCount, Handle outline) {
  const mem::OwnedHandle h(NewZeroHandle(int32_t(itemCount) * 2), &DeleteHandle);
  if (!h) return kOrgNoMemory;
  const int16_t first = Org().firstSelectedIndex;
  const int16_t base = LevelOf(outline, first);
  for (int16_t i = 0; i < itemCount; i++) {
    const int16_t v = int16_t(LevelOf(outline, int16_t(first + i)) - base + 1);
    std::memcpy(*h.Get() + 2 * i, &v, 2);
  }
  const int16_t err = SetFormatHandle(h.Get(), kOrgLevelsItem, 0, 0, 0);
  return err > 0 ? err : int16_t(0);
}

bool AllocateOrgStorage(int16_t nodeCount, int16_t mgrCount) {
  OrgStorage& s = Org();
  try {
    s.nodes.assign(size_t(std::max<int16_t>(nodeCount, 1)), OrgNode{});
    s.nodeMgr.assign(size_t(std::max<int16_t>(mgrCount, 1)), OrgMgrItem{});
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void DisposeOrgStorage(int16_t freeTexts) {
  OrgStorage& s = Org();
  // The nodes hold their regions as plain pointers, so these have to be freed before the storage
  // is replaced.
  for (OrgNode& n : s.nodes) {
    DisposeOrgRgn(n.rgn);
    n.rgn = nullptr;
    if (freeTexts && n.text) DeleteHandle(n.text);
    n.text = nullptr;
  }
  // The first index outlives the tree it was used for.
  const int16_t first = s.firstSelectedIndex;
  s = OrgStorage{};
  s.firstSelectedIndex = first;
}

int16_t BuildTreeLinks(Handle outline, int16_t itemCount, int16_t mgrCount, const OrgOptions& options) {
  OrgStorage& s = Org();
  s.numOfNodes = itemCount;
  s.numOfMgrs = mgrCount;
  s.numOfLevels = options.levelCount;
  s.levelCnt = s.mgrCnt = s.nodeCnt = s.type6Flag = 0;
  if (!AllocateOrgStorage(itemCount, mgrCount)) return kOrgNoMemory;
  s.outline = outline;
  const int16_t first = options.firstItem;
  // The root is node 0 and its own parent; at level 0 AddOrgChild opens no group.
  if (int16_t err = AddOrgChild(0, 0, options, first)) return err;
  s.nodeCnt = 1;
  s.mgrCnt = 0;
  const int16_t base = LevelOf(outline, first);
  int16_t p = 0, m = 0;
  for (int16_t i = 1; i < itemCount; i++) {
    const int16_t r = int16_t(LevelOf(outline, int16_t(first + i)) - base);
    // An item on the root's level would be a second root, so it gets no node; nodeCnt can
    // therefore end up below numOfNodes.
    if (r == 0) continue;
    int16_t err;
    if (r > p) {
      // A deeper item becomes the first subordinate of the node added last. With relative levels
      // 0, 1, 2, 1 the last item takes the other branch: AddOrgSibling climbs from node 1 to the
      // root and appends it to node 1's group.
      m = int16_t(s.nodeCnt - 1);
      p++;
      err = AddOrgChild(p, m, options, int16_t(first + i));
    } else {
      err = AddOrgSibling(r, &m, options, int16_t(first + i));
      p = r;
    }
    if (err) return err;
  }
  if (options.flags & kOrgRotateBoxes) {
    // Reordering siblings changes the preorder, so the ranks are counted anew after it.
    AdjustTree(0);
    CalcTreeCounts();
  }
  if (s.nodeCnt == 1) N(0).child = 0;
  return 0;
}

int16_t BuildTree(Handle outline, Handle textList, int16_t itemCount, int16_t mgrCount, const OrgOptions& options) {
  OrgStorage& s = Org();
  s.treeLevels.clear();
  // The stored records must be loaded before the links are built, since AddOrgChild, AddOrgSibling
  // and AddOrgMgrItem look frames and group types up in them.
  if (const mem::OwnedHandle stored{RetrieveTreeLevelInfo(), &DeleteHandle}) {
    const size_t count = size_t(mem::GetSize(stored.Get())) / sizeof(TreeLevelInfo);
    s.treeLevels.resize(count);
    if (count) std::memcpy(s.treeLevels.data(), *stored.Get(), count * sizeof(TreeLevelInfo));
  }
  s.haveTreeLevels = !s.treeLevels.empty();
  if (int16_t err = BuildTreeLinks(outline, itemCount, mgrCount, options)) return err;
  for (int16_t k = 0; k < s.nodeCnt; k++) {
    OrgNode& n = N(k);
    n.angle = CalcSibAngle(k);
    if (int16_t err = GetItemFormats(k, textList, OutlineItemIDAt(outline, n.item), options)) return err;
    // The formats of a group are read once, with its first sibling. The root is skipped, as it has
    // no group of its own.
    if (k > 0 && N(k).sibPos == 1) {
      OrgMgrItem& g = s.nodeMgr[size_t(N(k).mgr)];
      if (int16_t err = GetMgrFormats(k, &g, N(k).level, options)) return err;
      g.userStem = std::max<int32_t>(g.userStem, 1);
    }
  }
  s.treeLevels.clear();
  s.haveTreeLevels = false;
  return 0;
}

int16_t AddOrgChild(int16_t level, int16_t parent, const OrgOptions& options, int16_t item) {
  OrgStorage& s = Org();
  const int16_t k = s.nodeCnt;
  OrgNode& n = NewNode(k, level, parent, item);
  // This is the index AddOrgMgrItem fills next. The root takes 0 without filling it, so it shares
  // that record with the group right below it.
  n.mgr = s.mgrCnt;
  n.first = k;
  n.sibPos = n.sibCount = 1;
  const int16_t frame = s.haveTreeLevels ? GetTreeLevelRectInfo(k, level, options) : options.frame;
  N(k).frame = frame;
  // The root is its own parent and must not become its own child, or walks down the tree would not
  // end.
  if (k != parent) N(parent).child = k;
  if (level > 0)
    if (int16_t err = AddOrgMgrItem(k, level, options)) return err;
  s.nodeCnt++;
  return 0;
}

int16_t AddOrgSibling(int16_t level, int16_t* lastManager, const OrgOptions& options, int16_t item) {
  OrgStorage& s = Org();
  // Climbs from the last manager to the nearest node above the new one's level and hands that
  // back, so the next item starts its climb there.
  int16_t m = *lastManager;
  while (m >= 1 && N(m).level >= level) m = N(m).parent;
  *lastManager = m;
  const int16_t k = s.nodeCnt;
  // Any growth of the vector happens here, before references are taken.
  NewNodeRecord(k);
  const int16_t firstNode = N(m).child;
  int16_t last = firstNode;
  for (size_t guard = 0; N(last).next && guard < s.nodes.size(); guard++) last = N(last).next;
  N(last).next = k;
  OrgNode& n = NewNode(k, level, m, item);
  n.first = firstNode;
  n.mgr = N(firstNode).mgr;
  const int16_t frame = s.haveTreeLevels ? GetTreeLevelRectInfo(k, level, options) : options.frame;
  N(k).frame = frame;
  const int16_t count = int16_t(N(firstNode).sibCount + 1);
  N(firstNode).sibCount = count;
  int16_t pos = 2;
  // sibPos and sibCount are kept in every sibling, so one new node means writing them along the
  // whole chain again; prev is missing only in the new one.
  for (int16_t c = N(firstNode).next, before = firstNode; c; before = c, c = N(c).next, pos++) {
    N(c).sibPos = pos;
    N(c).sibCount = count;
    if (c == k) N(k).prev = before;
  }
  s.nodeCnt++;
  return 0;
}

int16_t AddOrgMgrItem(int16_t node, int16_t level, const OrgOptions& options) {
  OrgStorage& s = Org();
  const int16_t k = s.mgrCnt;
  OrgMgrItem& g = NewMgrRecord(k);
  g = OrgMgrItem{};
  // The group below the root is always of type 1, whatever the options or stored records say.
  if (k == 0)
    g.type = 1;
  else
    g.type = s.haveTreeLevels ? GetTreeLevelMgrInfo(node, level, options)
                              : ConvertOldGroupingToManager(options.grouping);
  if (g.type < 1 || g.type > 6) g.type = 1;
  if (g.type == 6) s.type6Flag = 1;
  g.firstNode = node;
  g.stem = MinDist() + 1;
  int16_t angle = MgrAngleOfDirection(options.direction);
  // Groups of type 2 and up keep their angle a quarter turn back: direction 3 gives 90 - 90 = 0,
  // direction 4 gives -90 - 90 = -180, which NormalAngle leaves as it is.
  if (k > 0 && g.type > 1) angle = int16_t(angle - 90);
  g.angle = int16_t(NormalAngle(angle));
  s.mgrCnt++;
  return 0;
}

int16_t ConvertOldGroupingToManager(int16_t code) {
  // Codes 3 to 6 become types 2 to 5 and the rest type 1, so type 6 never comes from here.
  switch (code) {
    case 3: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return 1;
  }
}

int16_t GetTreeLevelRectInfo(int16_t node, int16_t, const OrgOptions& options) {
  return TreeLevelLookup(node, options.frame, [](const TreeLevelInfo& r) { return r.frame; });
}

int16_t GetTreeLevelMgrInfo(int16_t node, int16_t, const OrgOptions& options) {
  return TreeLevelLookup(node, options.grouping, [](const TreeLevelInfo& r) { return r.mgrType; });
}

void AdjustTree(int16_t node) {
  const std::vector<int16_t> chain = GroupOf(node);
  for (int16_t n : chain)
    if (N(n).child) AdjustTree(N(n).child);
  const int16_t first = chain.front();
  if (first != 0 && N(first).sibPos == 1 && RotateThisManager(first)) ReverseTreeList(first);
}

bool RotateThisManager(int16_t first) {
  const OrgMgrItem& g = Org().nodeMgr[size_t(N(first).mgr)];
  // AddOrgMgrItem can store -180, the same direction as 180.
  const int16_t angle = g.angle == -180 ? int16_t(180) : g.angle;
  switch (g.type) {
    case 1:
    case 2:
    case 3: return angle == 90 || angle == 180;
    case 4:
    case 5:
      // Twins are reordered here, inside the test, and the answer false then keeps AdjustTree from
      // reversing them as well; at 90 the whole row is reversed instead.
      if (angle == 0) ExchangeTwins(first);
      if (angle == 180) ExchangeHalfTwins(first);
      return angle == 90;
    case 6: return angle == 90;
    default: return false;
  }
}

void ReverseTreeList(int16_t first) {
  std::vector<int16_t> order = GroupOf(first);
  std::reverse(order.begin(), order.end());
  Relink(order);
}

void CleanList(int16_t first) {
  const int16_t count = N(first).sibCount;
  // The new first node has to become its manager's child, or walks would start in the middle of
  // the chain and miss the nodes before it.
  if (first != 0) N(N(first).parent).child = first;
  N(first).prev = 0;
  int16_t c = first, before = 0;
  for (int16_t pos = 1; pos <= count && (pos == 1 || c); pos++) {
    N(c).first = first;
    N(c).sibPos = pos;
    N(c).sibCount = count;
    if (pos > 1) N(c).prev = before;
    before = c;
    if (pos == count) {
      N(c).next = 0;
      break;
    }
    c = N(c).next;
  }
}

void ExchangeTwins(int16_t first) {
  std::vector<int16_t> order = GroupOf(first);
  // Cuts after n / 2 nodes and swaps the two parts: 1 2 3 4 5 becomes 3 4 5 1 2, and 1 2 3 4
  // becomes 3 4 1 2.
  const size_t n = order.size(), k = 1 + n / 2;
  if (k > n) return;
  std::rotate(order.begin(), order.begin() + long(k - 1), order.end());
  Relink(order);
}

void ExchangeHalfTwins(int16_t first) {
  std::vector<int16_t> order = GroupOf(first);
  // Reverses each half on its own, the middle node counting with the first: 1 2 3 4 5 becomes 3 2
  // 1 5 4. For a single node k is 2 and nothing happens.
  const size_t n = order.size(), k = 1 + (n + 1) / 2;
  if (k > n || k < 2) return;
  std::reverse(order.begin(), order.begin() + long(k - 1));
  std::reverse(order.begin() + long(k - 1), order.end());
  Relink(order);
}

// Every node's preorder rank from 1, as counting the tree from the root up
// to each node gives, in one walk.
void CalcTreeCounts() {
  OrgStorage& s = Org();
  // A node the walk does not reach keeps rank 0, and MakeTreeLevelHandle then passes over it.
  for (int16_t k = 0; k < s.nodeCnt; k++) N(k).treeOrder = 0;
  int16_t counter = 0;
  RankTree(0, &counter);
}

int16_t MakeTreeLevelHandle(int16_t itemCount, Handle outline) {
  OrgStorage& s = Org();
  std::vector<TreeLevelInfo> recs(size_t(std::max<int16_t>(itemCount, 0)), TreeLevelInfo{});
  const int16_t first = s.firstSelectedIndex, base = LevelOf(outline, first);
  for (int16_t k = 0; k < s.nodeCnt && k < itemCount; k++) {
    const OrgNode& n = N(k);
    const int16_t at = int16_t(n.treeOrder - 1);
    if (at < 0 || at >= itemCount) continue;
    TreeLevelInfo& r = recs[size_t(at)];
    const OrgMgrItem& g = s.nodeMgr[size_t(n.mgr)];
    r.level = int16_t(LevelOf(outline, int16_t(first + k)) - base + 1);
    r.frame = n.frame;
    // The record is packed: its fields are written from aligned values.
    int16_t dragType = 0;
    int32_t dragRef = 0;
    CalcDragType(k, &dragType, &dragRef);
    r.dragType = dragType;
    r.dragRef = dragRef;
    r.prevPos = int16_t(n.prev + 1);
    r.angle = n.angle;
    r.userDist = n.userDist;
    r.mgrType = g.type;
    // Gives back the quarter turn that AddOrgMgrItem took off for types above 1.
    r.mgrAngle = int16_t(g.type > 1 ? g.angle + 90 : g.angle);
    r.userStem = g.userStem;
    r.listPos = int16_t(k + 1);
    // Two mappings share the array: listPos, in the record at the node's rank, names the node;
    // treePos, in the record at the node's number, names the rank. Node 3 with rank 2 sets
    // recs[1].listPos to 4 and recs[3].treePos to 2.
    recs[size_t(k)].treePos = n.treeOrder;
  }
  const mem::OwnedHandle h(NewZeroHandle(int32_t(recs.size() * sizeof(TreeLevelInfo))), &DeleteHandle);
  if (!h && !recs.empty()) return kOrgNoMemory;
  if (!recs.empty()) std::memcpy(*h.Get(), recs.data(), recs.size() * sizeof(TreeLevelInfo));
  const int16_t err = SetFormatHandle(h.Get(), -kOrgTreeLevelItem, 1, 0, 0);
  return err > 0 ? err : int16_t(0);
}

int16_t AdjustPlotFrame() {
  const OrgRgn* rgn = N(0).rgn;
  if (!rgn) return 0;
  const LargeRect& b = rgn->bounds;
  LargeRect frame = theChart.plotFrame;
  // The top left corner stays and the size comes from the root's region; without a region the
  // frame is left as it was.
  frame.right = frame.left + (b.right - b.left);
  frame.bottom = frame.top + (b.bottom - b.top);
  if (int16_t err = SetPlotFrame(frame)) return err;
  // Height comes first, then width.
  const int32_t size[2] = {b.bottom - b.top, b.right - b.left};
  const int16_t err = SetFormat(kOrgOldFrameItem, 0, 0, size, sizeof size);
  return err > 0 ? err : int16_t(0);
}
