// Derived data: a chart whose process-data record (format item 285) names
// a processing kind is made in two passes. The first pass reaches the
// processing without scaling; the processing makes a derived slick that
// takes the gathered one's place, keeps its form (and on request its cells)
// in the chart's format list as item -285, and the second pass builds the
// chart over the derived data. Processing kind 0 builds in one pass.
#pragma once

#include <cstdint>

#include "chart/engine/slick.h"

#pragma pack(push, 2)
struct ProcessDataFormat {
  int16_t kind;        // 0 none, 2 binning, 3 box statistics, 4 quality control
  int16_t reserved;
  uint8_t document[8];
  uint32_t flags;      // 0x1 derived data present, 0x2 keep the cells, 0x4 cells stored
};
#pragma pack(pop)
static_assert(sizeof(ProcessDataFormat) == 16, "ProcessDataFormat is 16 bytes");

enum : int16_t { kProcessDataItem = 285, kDerivedDataItem = -285 };
// The processing a chart asks for (ProcessDataFormat::kind).
enum : int16_t { kNoProcessing = 0, kBinningProcess = 2, kBoxStatisticsProcess = 3, kQualityControlProcess = 4 };

// The processing of a kind (2 binning, 3 box statistics, 4 quality control)
// fills a cleared SlickHandles; 0 or an error, both handles disposed and
// cleared on failure. Another processing may be set in place of a kind's
// own (null puts its own back).
typedef int16_t (*DataProcessor)(SlickHandles* derived);
void SetDataProcessor(int16_t kind, DataProcessor processor);

int16_t StartProcessData();
bool ProcessDataNeedsStart();
bool ProcessDataStarted();
bool ProcessDataRequested();
int16_t DoProcessData();
bool MakeChartNeedsRefresh();
int16_t SaveProcessData();
void SwitchInProcessData();
void SwitchOutProcessData();
// Ends a making of a chart: the slick that is not current is disposed.
void CleanProcess();
void InitProcessStatics();
