// The organization tree's spacing: every subtree laid out in its node's own
// frame (origin the node's attach point), its outline kept as the node's
// region, siblings spaced so that their subtrees' outlines keep apart, and
// the moves of nodes with everything below them.
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/org_regions.h"

void ClearTreeSettings();
// Lays out the subtree of node and its following siblings; 0 or 4022.
int16_t CalcTreeSpacing(int16_t node);
int16_t GetBoundaryRgn(int16_t node);
void GetBoundaryRects(int16_t node, LargeRect* bounds);
int16_t GetOrgItemRect(int16_t node);
void CalcSibSpacing(int16_t node, int16_t nextNode);
// The distance the next sibling's attach point needs from the first's, for
// two regions in their own frames (type 2 looks the other way).
int32_t RegionSpacing(const OrgRgn* s1, const OrgRgn* s2, int32_t angle, bool type2);
void CalcMgrType1Spacing(int16_t s1, int16_t s2, int32_t angle, int32_t* distance, int16_t check);
void CalcMgrType2Spacing(int16_t s1, int16_t s2, int32_t angle, int32_t* distance, int16_t check);
void ShiftedUnionRgn(int16_t node, int16_t nextNode);
void ReaddRgns(int16_t node);
void AddChildRgns(int16_t node, OrgRgnHandle into);
void GetSibAddOffset(int16_t node);
void AdjustAllChildRectAndRgn(int16_t node, int32_t dx, int32_t dy);
void AdjustAllRects(int16_t root, int32_t dx, int32_t dy);
