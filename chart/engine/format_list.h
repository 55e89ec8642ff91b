// The format list: every setting of the current chart, stored as format
// items addressed by (item id, series, category) in a sorted-id list of at
// most three levels. A read of a missing item is served from the item's
// default and answers -1; a store records what changed in the chart's dirty
// record before the bytes are written.
#pragma once

#include <cstdint>
#include <vector>

#include "chart/engine/chart_records.h"
#include "platform/memory/memory.h"

// Results: 0 success, -1 served from defaults (reads) or created (stores),
// positive an error.
int16_t GetFormat(int16_t id, int16_t series, int16_t category, void* buffer, int32_t size);
int16_t SetFormat(int16_t id, int16_t series, int16_t category, const void* buffer, int32_t size);
int16_t DoFormat(FormatRequest* request);
// Stores a chart-wide record only when it differs from the one stored (a
// default served counts as different), so an unchanged record does not
// mark the chart dirty. 0 or the store's error.
int16_t StoreChangedFormat(int16_t id, const void* record, int32_t size);
// Runs `work` with `list` as the current format list and stores left out of
// the dirty record, then puts back the current chart's list, its General
// record and the tracking: reading another chart's list (an old file being
// converted) leaves the current chart as it was. Answers what `work` does.
int16_t WithFormatList(Handle list, int16_t (*work)(void* data), void* data);
// Makes sure the item exists, storing its default when it is missing.
int16_t InitPartFormat(int16_t id, int16_t series, int16_t category, int32_t size);
int16_t ClearFormatItem(int16_t id, int16_t series, int16_t category);
// Variable-length entries at a path of ids ended by the first 0. The
// handle answered is the caller's; 0 when the path or the entry is missing.
Handle GetFormatHandle(int16_t id0, int16_t id1, int16_t id2, int16_t id3, int16_t id4);
int16_t SetFormatHandle(Handle data, int16_t id0, int16_t id1, int16_t id2, int16_t id3);
// The ids of the items of a list (absolute offset; 0 the top), ascending.
std::vector<int16_t> ListIds(Handle list, int32_t container);
// Stamps chart part identity on an element of theEHH.
void SetChartInfo(int32_t element, int16_t partId, int16_t series, int16_t category);
