// The frame of every three-dimensional build: the common back step (the
// scene loaded, the tick lists recorded, the view built, then the walls,
// wall grids, back axis lines and tick-label lines) and the common front
// step (the front axis lines, and the tick labels put in their final
// drawing order), with the rule by which a kind rebuilds its own parts or
// copies them from the previous build.
#pragma once

#include <cstdint>

constexpr int16_t kTickInfoItem = -231;

// The parts the back and front steps build (ended by 0).
extern const int16_t kBuild3dCommonBackListIDs[];

int16_t Build3dCommonBack();
int16_t Build3dCommonFront();
// Stores each axis's tick list as item -231 (series 5, 3, 1); 0, or the
// list store's error for a missing list, or the store's error.
int16_t Set3dTickListInfo();
// 1 when the chart's gathered data changed or its gather cannot be found.
int16_t IsChartDataDirty(int16_t chartId);
int16_t GetOldTickStuff();
// Whether a kind whose own items (ended by 0) are clean may copy its parts
// from the previous build: after Build3dCommonBack, the rebuild bit is clear
// and none of the items is dirty.
bool May3dCopyParts(const int16_t* items);
