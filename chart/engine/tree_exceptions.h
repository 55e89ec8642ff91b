// Tree exceptions as the format list holds them: an organization chart
// part's exceptions keyed by a node's place in the chart's outline, in a
// sub-container of the part's item with a node table and an entry table;
// the paths of the outline's nodes; and the entry a read of a node finds
// (laid over the record by the per-point reads, point_exceptions.h). The
// writers of tree exceptions are format_exceptions.h.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/point_exceptions.h"
#include "platform/memory/memory.h"

#pragma pack(push, 2)
// One tree node (6 bytes); node 0 is the table's header.
struct tXTreeNode {
  int16_t next;   // header: the number of node slots; -1 a free slot
  int16_t child;  // header: the first top-level node
  int16_t entry;  // index in the entry table; 0 none
};
#pragma pack(pop)
static_assert(sizeof(tXTreeNode) == 6, "tXTreeNode is 6 bytes");

constexpr int16_t kTreePathMax = 256;
constexpr int16_t kNoOutline = 2999;
// The outline levels of an organization chart (format item 215).
constexpr int16_t kOutlineLevelsItem = 215;
// A part's tree: the sub-container id in its item, and its two tables.
constexpr int16_t kXTreeSub = -1, kXTreeNodeTable = 1, kXTreeEntryTable = 2;
constexpr int32_t kXEntrySize = int32_t(sizeof(tXFormat));
constexpr int32_t kXTreeNodeSize = int32_t(sizeof(tXTreeNode));

// The offsets of the tree's sub-container, node table and entry table with
// their slot counts, checked against the items' sizes.
struct XTreeTables {
  int32_t sub = 0, nodes = 0, entries = 0;
  int32_t nodeSlots = 0, entrySlots = 0;
};
// The part's tree in the list; false when it has none or its tables are
// empty.
bool FindXTree(Handle list, int16_t part, XTreeTables* tree);
tXTreeNode XTreeNodeAt(Handle list, const XTreeTables& tree, int32_t index);
// The node index of a path, or -1 when a link on the way is missing or out
// of the table.
int32_t WalkXTreePath(Handle list, const XTreeTables& tree, const int16_t* path);
// The offset of the node's entry in the list; 0 none.
int32_t XTreeEntryOffset(Handle list, const XTreeTables& tree, int32_t node);
// The path of node n from the outline levels of a list: the sibling places
// of the first n levels as a walk from the top would count them; 0, or
// kNoOutline without outline levels.
int16_t TreePathIn(Handle list, int16_t n, int16_t* path);

// In the current format list. A path is the 1-based sibling places from the
// top level down, ended by 0.
int16_t GetTreeXPath(int16_t unused, int16_t node, int16_t* path);
int32_t GetTreeXOffset(int16_t partId, const int16_t* path);
// Lays the tree exception of the read's node (its category) over the
// record; 0.
int16_t GetTreeXFormat(FormatRequest* request);
