// Moves and resizes in an organization chart: a press on a selected level or
// box tracks a move inside the limits of the tree (never nearer the manager
// than the user distance, never past the gap in front) or a resize on the
// selection handles, records a chart undo step and stores the change as the
// boxes' and groups' offsets and sizes, which the next build reads.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/org_tree.h"
#include "drawkit/element_table.h"
#include "platform/memory/memory.h"

enum : int16_t { kOrgLevelMode = 2, kOrgNodeMode = 3 };

// The sibling facts of one tree position.
struct OrgItemInfo {
  int16_t numOfSibs, sibNum, firstSib, prevSib;
};

// The tree structure of one move: records addressed by tree position (1 up).
struct OrgLevels {
  Handle records = nullptr;
  int16_t count = 0;
  const TreeLevelInfo& At(int16_t position) const;
  // A box's category turned into its tree position.
  int16_t TreePosOf(int16_t category) const;
};

OrgItemInfo GetItemInfo(const OrgLevels& levels, int16_t position);
int16_t GetTwin(const OrgLevels& levels, int16_t position);
// The quarter turns of the margins (top, left, bottom, right) by angle.
LargeRect RotateRect(int32_t angle, int32_t top, int32_t left, int32_t bottom, int32_t right);
// The rectangle element may be dragged within in the mode; it also becomes
// the limit of OrgBoxLimiter, which holds a tracked rectangle inside it at
// each step, keeping the element's size.
int16_t GetOrgDragRect(const OrgLevels& levels, const ElementRec& element, LargeRect* limit, int16_t mode);
struct TrackerRec;
void OrgBoxLimiter(TrackerRec* tracker);
// A length below 10 points becomes 10 points; the change actually made.
int32_t CheckMinimumSize(int32_t size, int32_t oldSize, int32_t change);

// The stored effect of a move by (h, v) or a resize by (dw, dh) of element
// of the part table, in the mode; 0 or the error of a format read or write.
int16_t StoreOrgMove(const OrgLevels& levels, Handle parts, int16_t element, int32_t h, int32_t v, int16_t mode);
int16_t StoreOrgResize(const OrgLevels& levels, const ElementRec& element, int32_t dw, int32_t dh, int16_t mode);

// The press at (v, h) on the selected element of the current chart: 1 when a
// move or resize was tracked (the chart rebuilt and reselected) or the
// press was on the root box, 0 when the mouse went up without a change.
int16_t CheckMoveOrDrag(WindowRef window, Handle parts, int16_t element, LargePoint click, int16_t stage,
                        bool (*dragChart)(void* data), void* data);
