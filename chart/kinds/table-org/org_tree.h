// The organization chart (kind 31): its node and group records, the tree
// storage of one build, the stored items (options 224, tree structure 249,
// levels 215, frame 230), the build driver and the tree made from an
// outline family, with the reordering of sibling groups for rotated charts.
//
// Node 0 is the root; nodes are numbered in outline order, so 0 serves as
// "none" in the links. Lengths are 1/256 point; angles are 0 down, 180 up,
// 90 right, -90 left.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/engine/chart_records.h"
#include "chart/kinds/table-org/org_regions.h"
#include "platform/memory/memory.h"

constexpr int16_t kOrgOptionsItem = 224;
constexpr int16_t kOrgLevelsItem = 215;
constexpr int16_t kOrgTreeLevelItem = 249;
constexpr int16_t kOrgOldFrameItem = 230;
constexpr int16_t kOrgOldOptionsItem = 133;
constexpr int16_t kOrgOldTreeItem = 139;
constexpr int16_t kOrgNoData = 4004;
constexpr int16_t kOrgNoMemory = 4022;
constexpr int16_t kOrgMemoryLow = 2000;

enum : uint32_t { kOrgFixedSizes = 0x200, kOrgRotateBoxes = 0x400 };

#pragma pack(push, 2)
struct OrgOptions {
  uint32_t flags;
  int32_t spacing;
  int16_t frame;
  int16_t grouping;
  int16_t itemCount;
  int16_t direction;  // 1 down, 2 up, 3 right, 4 left
  int16_t levelCount;
  LargePoint margins;  // vertical, horizontal
  uint8_t spacingReal[10];
  uint8_t marginHReal[10];
  uint8_t marginVReal[10];
  int16_t firstItem;
};
static_assert(sizeof(OrgOptions) == 58, "OrgOptions is 58 bytes");

struct TreeLevelInfo {
  int16_t level;
  int16_t frame;
  int16_t dragType;
  int16_t prevPos;
  int16_t angle;
  int32_t userDist;
  int32_t dragRef;
  int16_t mgrType;
  int16_t mgrAngle;
  int32_t userStem;
  int16_t treePos;
  int16_t listPos;
  uint8_t spare[10];
};
static_assert(sizeof(TreeLevelInfo) == 40, "TreeLevelInfo records are 40 bytes");
#pragma pack(pop)

// A real of the options (a double in the first 8 bytes of its slot).
double OrgReal(const uint8_t* slot);
void SetOrgReal(uint8_t* slot, double value);

struct OrgNode {
  int16_t index, item, child, next, prev, level, parent, mgr, first, sibPos, sibCount, treeOrder, listOrder;
  int16_t angle;
  int32_t userDist, dist, userGap, gap, rowOffset;
  OrgRgnHandle rgn;
  LargeRect box, bounds;
  int16_t frame;
  int32_t boxHeight, boxWidth;
  int32_t marginV, marginH;
  LargeRect itemRect;
  Handle text;
};

struct OrgMgrItem {
  int16_t type;
  int16_t firstNode;
  int32_t userStem, stem, barLength;
  int16_t angle;
  LargeRect bar, stemRect;
};

// The storage and counters of one build.
struct OrgStorage {
  std::vector<OrgNode> nodes;
  std::vector<OrgMgrItem> nodeMgr;
  int16_t numOfNodes = 0, numOfMgrs = 0, numOfLevels = 0;
  int16_t nodeCnt = 0, mgrCnt = 0, levelCnt = 0;
  int16_t type6Flag = 0;
  int16_t firstSelectedIndex = 0;
  Handle outline = nullptr;  // the outline data being read
  std::vector<TreeLevelInfo> treeLevels;  // the stored structure while the tree is built
  bool haveTreeLevels = false;
};
OrgStorage& Org();
extern int32_t orgMinDist;

// The outline access the build needs, installed by the outline layer.
struct OrgOutlineServices {
  int16_t (*getFamilyRange)(int16_t pageID, int16_t mode, int16_t n, int16_t* start, int16_t* stop);
  int16_t (*sheetIDToOutlineData)(Handle notebook, int16_t sheetId, Handle* textList, Handle* outline);
};
void SetOrgOutlineServices(const OrgOutlineServices* services);  // copied; null removes them
const OrgOutlineServices& OrgOutlineServicesNow();

// An outline item's ID and level (the outline's 26-byte header, 22-byte items).
uint16_t OutlineItemIDAt(Handle outline, int16_t index);
int16_t OutlineLevelAt(Handle outline, int16_t index);

// Kind 31's table entries.
int16_t BuildOrgChart();
int16_t FormatOrgChart();

// The build's steps.
int16_t CountLevels(Handle outline, int16_t rootItemID, int16_t ordinal, int16_t* itemCount, int16_t* mgrCount);
int16_t InitLevelHandle(int16_t itemCount, Handle outline);
bool AllocateOrgStorage(int16_t nodeCount, int16_t mgrCount);
void DisposeOrgStorage(int16_t freeTexts);
// The nodes and groups linked from the outline (no formats read).
int16_t BuildTreeLinks(Handle outline, int16_t itemCount, int16_t mgrCount, const OrgOptions& options);
int16_t BuildTree(Handle outline, Handle textList, int16_t itemCount, int16_t mgrCount, const OrgOptions& options);
int16_t AddOrgChild(int16_t level, int16_t parent, const OrgOptions& options, int16_t item);
int16_t AddOrgSibling(int16_t level, int16_t* lastManager, const OrgOptions& options, int16_t item);
int16_t AddOrgMgrItem(int16_t node, int16_t level, const OrgOptions& options);
int16_t ConvertOldGroupingToManager(int16_t code);
int16_t GetTreeLevelRectInfo(int16_t node, int16_t level, const OrgOptions& options);
int16_t GetTreeLevelMgrInfo(int16_t node, int16_t level, const OrgOptions& options);
void AdjustTree(int16_t node);
bool RotateThisManager(int16_t first);
void ReverseTreeList(int16_t first);
void CleanList(int16_t first);
void ExchangeTwins(int16_t first);
void ExchangeHalfTwins(int16_t first);
void CalcTreeCounts();
int16_t MakeTreeLevelHandle(int16_t itemCount, Handle outline);
int16_t AdjustPlotFrame();
int16_t ReadOrgOptions(OrgOptions* options);
