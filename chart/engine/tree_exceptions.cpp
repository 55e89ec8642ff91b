// The tree exceptions' tables and the paths of an outline's nodes, and the
// tree exception a read of a node finds.
#include "chart/engine/tree_exceptions.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "chart/engine/chart_state.h"
#include "foundation/liststore.h"

namespace {

int16_t Abs(int16_t v) { return int16_t(std::abs(int(v))); }

template <typename T>
T Read(Handle h, int32_t at) {
  T v;
  std::memcpy(&v, *h + at, sizeof v);
  return v;
}

// The paths of every node of one outline, made in one walk of its levels.
// Row n holds the sibling places after the first n levels and the depth
// reached; the rows are kept with a copy of the levels they came from and
// made again whenever the levels read differ, so a changed tree never gets
// a path of the old one. Boxes ask for their paths one after another, and
// each ask then costs one comparison instead of a walk from the top.
struct OutlinePaths {
  std::vector<int16_t> levels;
  int32_t width = 1;           // the deepest place reached, plus one
  std::vector<int16_t> rows;   // (levels + 1) rows of width places
  std::vector<int16_t> depth;  // the depth after each row
};

OutlinePaths& ThePaths() {
  static OutlinePaths paths;
  return paths;
}

void MakePaths(OutlinePaths& p, const char* bytes, int32_t count) {
  p.levels.resize(size_t(count));
  if (count) std::memcpy(p.levels.data(), bytes, size_t(count) * 2);
  const std::vector<int16_t>& levels = p.levels;
  int16_t d = 0, deepest = 0;
  for (int32_t i = 0; i < count; i++) {
    if (levels[i] == d + 1 && d < kTreePathMax - 1) d++;
    else if (levels[i] >= 1 && levels[i] <= d) d = levels[i];
    deepest = std::max(deepest, d);
  }
  p.width = deepest + 1;
  p.rows.assign(size_t(count + 1) * size_t(p.width), int16_t(0));
  p.depth.assign(size_t(count + 1), int16_t(0));
  std::vector<int16_t> path(size_t(p.width), int16_t(0));
  d = 0;
  for (int32_t i = 0; i < count; i++) {
    const int16_t level = levels[i];
    if (level == d + 1 && d < kTreePathMax - 1) {
      path[size_t(d)] = 1;
      d++;
    } else if (level >= 1 && level <= d) {
      d = level;
      path[size_t(level - 1)]++;
    }
    std::copy(path.begin(), path.end(), p.rows.begin() + (i + 1) * p.width);
    p.depth[size_t(i + 1)] = d;
  }
}

// Lays an entry's overrides (and offsets) over a record being read.
void ApplyEntry(FormatRequest* r, const tXFormat& e) {
  if (r->size >= 30) CopyMaskedAttributes(r->buffer, e.attributes, e.flags & ~kXHasOffset);
  if ((e.flags & kXHasOffset) && (e.offsetState & 1)) SetOtherXInfo(r, e);
}

}  // namespace

bool FindXTree(Handle list, int16_t part, XTreeTables* t) {
  int32_t item = GetItemOffset(list, 0, int16_t(-Abs(part)));
  if (!item) return false;
  int32_t sub = GetItemOffset(list, item, kXTreeSub);
  if (!sub) return false;
  t->sub = item + sub;
  int32_t n = GetItemOffset(list, t->sub, kXTreeNodeTable), e = GetItemOffset(list, t->sub, kXTreeEntryTable);
  if (!n || !e) return false;
  t->nodes = t->sub + n;
  t->entries = t->sub + e;
  int32_t nodeRoom = GetItemSize(list, t->sub, kXTreeNodeTable) / kXTreeNodeSize;
  int32_t entryRoom = GetItemSize(list, t->sub, kXTreeEntryTable) / kXEntrySize;
  int32_t nodeCount = Read<int16_t>(list, t->nodes);
  int32_t entryCount = int32_t(Read<uint32_t>(list, t->entries + 34) & 0x7FFF);
  t->nodeSlots = std::max(0, std::min(nodeCount, nodeRoom));
  t->entrySlots = std::max(0, std::min(entryCount, entryRoom));
  return t->nodeSlots >= 1 && t->entrySlots >= 1;
}

tXTreeNode XTreeNodeAt(Handle list, const XTreeTables& t, int32_t i) {
  return Read<tXTreeNode>(list, t.nodes + i * kXTreeNodeSize);
}

int32_t WalkXTreePath(Handle list, const XTreeTables& t, const int16_t* path) {
  int32_t node = 0;
  for (int16_t d = 0; d < kTreePathMax && path[d] > 0; d++) {
    int32_t next = XTreeNodeAt(list, t, node).child;
    for (int16_t k = 1; next > 0 && next < t.nodeSlots && k < path[d]; k++) next = XTreeNodeAt(list, t, next).next;
    if (next <= 0 || next >= t.nodeSlots) return -1;
    node = next;
  }
  return node;
}

int32_t XTreeEntryOffset(Handle list, const XTreeTables& t, int32_t node) {
  int32_t e = XTreeNodeAt(list, t, node).entry;
  if (e <= 0 || e >= t.entrySlots) return 0;
  return t.entries + e * kXEntrySize;
}

int16_t TreePathIn(Handle list, int16_t n, int16_t* path) {
  std::fill(path, path + kTreePathMax, int16_t(0));
  int32_t at = GetItemOffset(list, 0, kOutlineLevelsItem);
  if (!at) return kNoOutline;
  const int32_t stored = std::max<int32_t>(0, GetItemSize(list, 0, kOutlineLevelsItem) / 2);
  const char* bytes = *list + at;
  OutlinePaths& p = ThePaths();
  if (p.rows.empty() || int32_t(p.levels.size()) != stored ||
      (stored && std::memcmp(p.levels.data(), bytes, size_t(stored) * 2) != 0))
    MakePaths(p, bytes, stored);
  const int32_t row = std::max<int32_t>(0, std::min<int32_t>(n, stored));
  std::copy_n(p.rows.begin() + row * p.width, p.width, path);
  path[p.depth[size_t(row)]] = 0;
  return 0;
}

int16_t GetTreeXPath(int16_t, int16_t node, int16_t* path) { return TreePathIn(theFormatList, node, path); }

int32_t GetTreeXOffset(int16_t part, const int16_t* path) {
  XTreeTables t;
  if (!FindXTree(theFormatList, part, &t)) return 0;
  int32_t node = WalkXTreePath(theFormatList, t, path);
  return node < 0 ? 0 : XTreeEntryOffset(theFormatList, t, node);
}

int16_t GetTreeXFormat(FormatRequest* r) {
  int16_t path[kTreePathMax];
  if (GetTreeXPath(0, r->category, path)) return 0;
  int32_t at = GetTreeXOffset(r->id, path);
  if (at) ApplyEntry(r, Read<tXFormat>(theFormatList, at));
  return 0;
}
