// The organization chart's boxes: each node's box size, text and user
// offsets read from the chart's formats before the layout (offsets clamped
// and stored reduced, automatic heights fitted to the text and stored), and
// after the layout the tree moved onto the plot frame and turned into the
// chart's elements: boxes, texts, bars, stems and group hit rectangles.
// Also the reading of the stored tree structure (item 249).
#pragma once

#include <cstdint>

#include "chart/kinds/table-org/org_tree.h"
#include "platform/memory/memory.h"

#pragma pack(push, 2)
struct TreeBoxGraphic {
  uint8_t graphic[30];
  int32_t height;
  int32_t width;
};
#pragma pack(pop)
static_assert(sizeof(TreeBoxGraphic) == 38, "TreeBoxGraphic is 38 bytes");

enum : int16_t {
  kOrgLineItem = 141,
  kOrgTextItem = 145,
  kOrgBoxItem = 226,
  kOrgNodeOffsetItem = 227,
  kOrgHitItem = 247,
  kOrgGroupOffsetItem = 248,
  kOrgBulletBoxItem = 250,
  kOrgBulletLineItem = 251,
};

int16_t GetItemFormats(int16_t node, Handle textList, uint16_t itemID, const OrgOptions& options);
int16_t GetMgrFormats(int16_t node, OrgMgrItem* group, int16_t level, const OrgOptions& options);
int16_t CalcItemOffsets(int16_t node, int32_t* offset);
// Adds (v, h) to the offset pair of a node's or group's exception; 0 or the
// error of the write.
int16_t AddOrgOffset(int16_t partId, int16_t series, int16_t category, int32_t v, int32_t h);
// The packed text of an outline item as a new handle; 4022 when missing.
int16_t GetTreeText(uint16_t itemID, Handle textList, Handle* packed);

int16_t DrawOrgChart(int16_t make);
int16_t DrawTree(int16_t node, int16_t make);
int16_t DrawMgr(int16_t node, int16_t make);
int16_t DrawItem(int16_t node, int16_t make);

// The stored tree structure as a new handle of 40-byte records; 0 when the
// chart has none in either form.
Handle RetrieveTreeLevelInfo();
Handle GetTreeLevelInfoHandldV1();
