// The user offsets of an organization chart when its direction changes:
// every stored box and group offset (items 227 and 248, page coordinates)
// is turned with the chart, the group angles of the tree structure follow,
// and in every group whose sibling order flips at the new angle the row
// offsets move to the nodes that now stand where the old ones stood. Twin
// groups keep only each box's distance offset, on its new side.
//
// Offsets are addressed by each record's listPos (its node's number + 1),
// so groups reordered for rotated charts change their own nodes' offsets.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

// The angle of a direction of OrgOptions: 1 down 0, 2 up 180, 3 right 90,
// 4 left -90, anything else 0.
int16_t OrgDirectionAngle(int16_t direction);
// Turns (h, v) by a multiple of 90 degrees; a whole turn leaves it alone.
void RotateLargeVec(int32_t* h, int32_t* v, int32_t angle);
// Mirrored layouts: types 1 to 3 at 90 and 180, types 4 and 5 at 0 and
// 180, type 6 at 90.
bool ChartIsRotated(int16_t type, int32_t angle);

// Turns the offsets of the current chart from *oldDirection to
// newDirection, working on levels (the dialog's copy of the tree structure,
// stored back at (-249, 1) with the new group angles); *oldDirection
// becomes newDirection. 1 when done, also when the angle did not change
// (direction 0 and 1 are both downward: nothing to do); an error number when
// reading or writing an offset failed (offsets turned before stay turned).
int16_t UpdateOffsets(Handle levels, int16_t* oldDirection, int16_t newDirection);
// The row offsets of the groups whose order flips under the change.
void ReverseUserOffsets(Handle levels, int32_t change);
