// Organization chart default parts. See org_defaults.h.
//
// The reals of converted older options follow the older integers, so the
// options dialog writes back what the chart used.
#include "chart/kinds/table-org/org_defaults.h"

#include <cstdlib>
#include <cstring>

#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "chart/kinds/table-org/org_boxes.h"
#include "chart/kinds/table-org/org_tree.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "platform/memory/owned_handle.h"

namespace {

// Fills the buffer of a format request with the default bytes for its item, converting values of
// older charts where they exist. DefaultOrgParts switches on the item's absolute number; for
// per-box items it first has FindLeafLevelAndCount turn the node number into the older key, which
// OlderRead then uses. Put writes a field whole or, if it would pass the end of the buffer, not at
// all, so short buffers are allowed. Results above 0 are errors and are passed back, while a
// negative read result means not found and selects the built-in values.
template <typename T>
void Put(uint8_t* b, uint32_t size, uint32_t at, T value) {
  if (at + sizeof value <= size) std::memcpy(b + at, &value, sizeof value);
}

// A read of an older item at the older keys: 0 found, -1 none or not
// found, above 0 an error.
int16_t OlderRead(int16_t id, int16_t level, int16_t count, void* buffer, int32_t size) {
  // A key of -1 comes from a node the tree walk did not meet, or from a chart without the older
  // tree; it is answered as not found without a read.
  if (level < 0 || count < 0) return -1;
  const int16_t err = GetFormat(id, int16_t(-level), count, buffer, size);
  return err;
}

int16_t DefaultOldOptions(uint8_t* b, uint32_t size) {
  Put<uint32_t>(b, size, 0, 0x420);
  Put<int32_t>(b, size, 4, 4608);
  Put<int16_t>(b, size, 8, 1);
  Put<int16_t>(b, size, 10, 1);
  Put<int16_t>(b, size, 14, 1);
  Put<int32_t>(b, size, 18, 1843);
  Put<int32_t>(b, size, 22, 1843);
  struct {
    int16_t id;
    uint32_t at, length;
  } parts[] = {{-157, 26, 24}, {-145, 34, 34}, {-141, 68, 36}};
  for (auto& p : parts) {
    // A part that does not fit is skipped rather than cut. In a full 104-byte record the last one
    // ends exactly at the end, 68 + 36.
    if (p.at + p.length > size) continue;
    const int16_t err = GetFormat(p.id, 257, 0, b + p.at, int32_t(p.length));
    if (err > 0) return err;
  }
  return 0;
}

int16_t DefaultOptions(uint8_t* b, uint32_t size) {
  uint8_t old[104] = {};
  const int16_t err = GetFormat(kOrgOldOptionsItem, 0, 0, old, sizeof old);
  if (err > 0) return err;
  OrgOptions o{};
  // Starting from the caller's bytes keeps the fields that are not set below as they were.
  if (size >= sizeof o) std::memcpy(&o, b, sizeof o);
  if (err == 0) {
    // These offsets match the layout DefaultOldOptions writes: flags at 0, spacing at 4, frame at
    // 8, grouping at 10, direction at 14 and the margins at 18 and 22. The two functions have to
    // change together.
    std::memcpy(&o.flags, old, 4);
    o.flags |= kOrgRotateBoxes;
    std::memcpy(&o.spacing, old + 4, 4);
    std::memcpy(&o.frame, old + 8, 2);
    std::memcpy(&o.grouping, old + 10, 2);
    std::memcpy(&o.direction, old + 14, 2);
    std::memcpy(&o.margins.v, old + 18, 4);
    std::memcpy(&o.margins.h, old + 22, 4);
  } else {
    o.flags = 0x420;
    o.spacing = 4608;
    o.frame = 1;
    o.grouping = 1;
    o.direction = 1;
    o.margins = LargePoint{1843, 1843};
  }
  SetOrgReal(o.spacingReal, err == 0 ? double(o.spacing) : 4608.0);
  // At 256 units to the point the default margin is 7.2 points, or 1843.2; the integer field can
  // hold just 1843, so the fraction survives only in the real. Converted options take the integer
  // as it is.
  SetOrgReal(o.marginVReal, err == 0 ? double(o.margins.v) : 1843.2);
  SetOrgReal(o.marginHReal, err == 0 ? double(o.margins.h) : 1843.2);
  std::memcpy(b, &o, std::min<size_t>(size, sizeof o));
  return 0;
}

// The chart's plain default graphic (black lines, white fill); a box's
// series is its level, which takes no series colour.
void PutGraphic(uint8_t* b, uint32_t size, int16_t) {
  uint8_t g[30] = {};
  GetDefaultGraphic(g, 0);
  std::memcpy(b, g, std::min<uint32_t>(size, 30));
}

}  // namespace

// Walks the tree depth first without recursion, through the child, next and parent links, where 0
// means no link. The count for a depth runs on across parents: if one node of level 1 has two
// children, the first child of the following node gets count 3 on level 2.
void FindLeafLevelAndCount(int16_t target, int16_t* level, int16_t* count) {
  *level = *count = -1;
  const OrgStorage& s = Org();
  if (s.nodes.empty() || target < 0) return;
  int16_t counts[257] = {};
  counts[0] = counts[1] = 1;
  int16_t n = 0, depth = 0;
  bool walkedBelow = false;
  // The step limit ends the walk even when damaged links form a loop; the results then stay -1.
  for (size_t guard = 0; guard < 4 * s.nodes.size() + 4; guard++) {
    if (!walkedBelow && n == target) {
      *level = depth;
      *count = counts[depth];
      return;
    }
    const OrgNode& node = s.nodes[size_t(n)];
    // After a return from below, the children must not be entered again. The depth limit keeps the
    // index inside the 257 counters, so deeper nodes are not visited.
    if (!walkedBelow && node.child && depth < 256) {
      n = node.child;
      depth++;
      counts[depth]++;
      continue;
    }
    if (node.next && n != 0) {
      n = node.next;
      counts[depth]++;
      walkedBelow = false;
      continue;
    }
    // With no sibling left at depth 1 the whole tree has been walked, and the target was not in
    // it.
    if (depth <= 1) return;
    n = node.parent;
    depth--;
    walkedBelow = true;
  }
}

int16_t DefaultOrgParts(FormatRequest* r) {
  uint8_t* b = static_cast<uint8_t*>(r->buffer);
  const uint32_t size = r->size;
  const int16_t id = int16_t(std::abs(r->id));
  int16_t level = -1, count = -1;
  if (id == 225 || id == 226 || id == 227 || id == 240 || id == 248) {
    const mem::OwnedHandle tree(GetListItemHandle(theFormatList, 0, kOrgOldTreeItem), &DeleteHandle);
    // Categories count nodes from 1 and the walk from 0. Category 0, the level's own record,
    // becomes target -1 and leaves the key unset.
    if (tree && mem::GetSize(tree.Get()) > 0) FindLeafLevelAndCount(int16_t(r->category - 1), &level, &count);
  }
  switch (id) {
    case 1:
      Put<int16_t>(b, size, 0, StoredChartKind(kOrgKind));
      Put<uint32_t>(b, size, 2, 0x2000);
      return 0;
    case 2:
      Put<int32_t>(b, size, 30, 0);
      Put<int16_t>(b, size, 94, 0);
      return 0;
    case kOrgOldOptionsItem: return DefaultOldOptions(b, size);
    case kOrgOldTreeItem: return 0;
    case 140:
    case 157:
      // This 24-byte layout is the one the per-box items below read from older charts: height at
      // 8, width at 12, and the vertical and horizontal offsets at 16 and 20. The default box is
      // 36 by 90 points.
      Put<uint32_t>(b, size, 0, 0x408);
      Put<int32_t>(b, size, 4, 4608);
      Put<int32_t>(b, size, 8, 9216);
      Put<int32_t>(b, size, 12, 23040);
      Put<int32_t>(b, size, 16, 0);
      Put<int32_t>(b, size, 20, 0);
      return 0;
    case kOrgLineItem:
    case kOrgBulletLineItem:
      PutGraphic(b, size, r->series);
      Put<int32_t>(b, size, 30, 0);
      Put<int16_t>(b, size, 34, 50);
      return 0;
    case kOrgTextItem: {
      uint8_t t[30] = {};
      GetDefaultText(t);
      std::memcpy(b, t, std::min<uint32_t>(size, 30));
      Put<int32_t>(b, size, 30, 0);
      if (size > 4) b[4] = 2;
      return 0;
    }
    case 184:
      PutGraphic(b, size, r->series);
      if (size > 2) b[2] = 1, b[0] = 2;
      return 0;
    case kOrgOptionsItem: return DefaultOptions(b, size);
    case 225: {
      uint8_t old[24];
      if (int16_t err = OlderRead(-140, level, count, old, sizeof old); err > 0) return err;
      Put<uint32_t>(b, size, 0, 8);
      Put<int32_t>(b, size, 4, 4608);
      return 0;
    }
    case kOrgBoxItem: {
      uint8_t graphic[30];
      int16_t err = OlderRead(-184, level, count, graphic, sizeof graphic);
      if (err > 0) return err;
      // Graphic and size come from two separate older items, so either can be found while the
      // other falls back to its default.
      if (err == 0) {
        std::memcpy(b, graphic, std::min<uint32_t>(size, 30));
      } else {
        PutGraphic(b, size, r->series);
        if (size > 2) b[2] = 0, b[0] = 3;
      }
      uint8_t old[24] = {};
      err = OlderRead(-140, level, count, old, sizeof old);
      if (err > 0) return err;
      int32_t height = 9216, width = 23040;
      if (err == 0) std::memcpy(&height, old + 8, 4), std::memcpy(&width, old + 12, 4);
      Put<int32_t>(b, size, 30, height);
      Put<int32_t>(b, size, 34, width);
      return 0;
    }
    case kOrgNodeOffsetItem:
    case kOrgGroupOffsetItem: {
      uint8_t old[24] = {};
      const int16_t err = OlderRead(-140, level, count, old, sizeof old);
      if (err > 0) return err;
      int32_t v = 0, h = 0;
      // An older box kept one offset pair, and the node and group offset items both start from it.
      if (err == 0) std::memcpy(&v, old + 16, 4), std::memcpy(&h, old + 20, 4);
      Put<int32_t>(b, size, 0, v);
      Put<int32_t>(b, size, 4, h);
      return 0;
    }
    case 228: PutGraphic(b, size, r->series); return 0;
    case kOrgOldFrameItem:
      Put<int32_t>(b, size, 0, 0);
      Put<int32_t>(b, size, 4, 0);
      return 0;
    case 239: std::memset(b, 0, std::min<uint32_t>(size, 34)); return 0;
    case 240: {
      TreeBoxGraphic box{};
      // Starts from the format of the box with the same series and category, so the size follows
      // that box; the fixed size is used only when none is found.
      const int16_t err = GetFormat(-kOrgBoxItem, r->series, r->category, &box, sizeof box);
      if (err > 0) return err;
      if (err == 0) {
        box.graphic[1] = 1;
      } else {
        GetDefaultGraphic(box.graphic, 0);
        box.graphic[2] = 1, box.graphic[0] = 2, box.graphic[1] = 1;
        box.height = 9216, box.width = 23040;
      }
      std::memcpy(b, &box, std::min<uint32_t>(size, sizeof box));
      return 0;
    }
    case kOrgHitItem:
      PutGraphic(b, size, r->series);
      if (size > 1) b[0] = b[1] = 1;
      return 0;
    case kOrgBulletBoxItem:
      PutGraphic(b, size, r->series);
      if (size > 2) b[1] = 1, b[2] = 0, b[0] = 3;
      Put<int32_t>(b, size, 30, 9216);
      Put<int32_t>(b, size, 34, 23040);
      return 0;
    default: return DefaultPart(r);
  }
}
