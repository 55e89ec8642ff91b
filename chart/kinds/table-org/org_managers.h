// The six manager layouts of an organization chart: where each group of
// subordinates stands around its manager's box (a row, a column on one
// side or on both, paired or staggered, or a stacked list), the group's
// stem and bar, and the direction each subordinate's box lies in.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/org_tree.h"

int16_t CalcSibAngle(int16_t node);
void AddMgrRgn(int16_t node);
void GetMgrOffsets(int16_t manager, int16_t c, const OrgMgrItem& g, int32_t* x, int32_t* y);
void GetSibOffset(int16_t node, int32_t angle, int32_t dist, int32_t* x, int32_t* y);
void GetMgrAddOffset(int16_t manager, int16_t c, OrgMgrItem* g, int32_t* x, int32_t* y);
void GetMgrRects(int16_t node, const OrgMgrItem& g, int32_t x, int32_t y, LargeRect* bar, LargeRect* stem);
void AdjustType4Sibs(int16_t manager, int16_t first, OrgMgrItem* g);
void AdjustType5Sibs(int16_t manager, int16_t first, OrgMgrItem* g);
void AdjustType6Rects();
// The drag type (1 or 2) of a node and the user gap it refers to.
int16_t CalcDragType(int16_t node, int16_t* type, int32_t* gap);
