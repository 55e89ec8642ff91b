// Each chart's change record, kept in memory only: what changed since its
// last build (the sheet columns its gather met, a change no column tells),
// and the slick that build gathered. The next build takes that slick over
// and copies again only the changed columns when the gather, the format
// list, the kind, the General flags and the sheet's cells and size are
// those the slick was made from; otherwise it gathers afresh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/memory/memory.h"

// What the last start of a build did with its slick.
struct SlickTakeOver {
  bool tookOver;       // the kept slick was taken over
  int32_t cellsCopied; // cells copied again from the sheet into the slick taken over
};

// The sheet columns first to last of a sheet met a gather of the chart's.
void NoteChangedColumns(int16_t chartId, int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// Cells of the sheet's columns first to last were written behind the
// sheet's back (no chart is marked for it): every chart's kept slick copies
// them again at its next build.
void NoteSheetCellsWritten(int16_t sheet, int16_t firstColumn, int16_t lastColumn);
// A change of the chart no column tells: its next build gathers afresh.
void NoteEverythingChanged(int16_t chartId);
// The same, and the chart's data changed bit set (SetChartDataDirty): its
// next build gathers afresh; 1 when the chart has a gather, else 0.
int16_t SetChartDirty(int16_t chartId);
// The same for the chart of a format list (its rebuild bit set by another
// than the data's matching).
void NoteFormatRebuild(Handle formatList);
// Whether the chart's gather in list now is the one in list before, but for
// its data changed bit.
bool SameGather(Handle before, Handle now, int16_t chartId);

// The slick of a build's start (the waiting sheet changes matched first by
// the caller, DirtUpdate): the kept slick taken over or the chart's gather
// copied afresh. 0 or InitSlick's error.
int16_t InitBuildSlick(int16_t chartId);
// Ends a build that succeeded: the current slick is kept for the next
// build (keep false: dropped), and the change record starts empty.
void KeepBuildSlick(int16_t chartId, bool keep);
// Whether a build's slick may be kept at all (true at start). A caller
// whose chart is never built again, one cell or whole, turns it off for
// the time of its builds, so that the copy goes as soon as a build ends.
void SetBuildSlicksKept(bool kept);
bool BuildSlicksKept();
// Drops the chart's record with its kept slick (a failed build, a new chart).
void ForgetChartChanges(int16_t chartId);
// Drops the record, with its kept slick, of the chart whose format list
// goes (a chart deleted, its notebook closed).
void ForgetFormatList(Handle formatList);
const SlickTakeOver& LastSlickTakeOver();
// The extent of one gathered data type's numbers (of one series): least,
// greatest, least above zero; kept with the slick they were read from, and
// dropped for the types a take-over finds changed.
struct SeriesExtent {
  double lo, hi, pos;
};
// A build starts: no extent is known for its slick yet.
void ForgetBuildExtents();
// The extent of the type in the slick of the build under way, when known.
bool KeptSeriesExtent(int16_t type, SeriesExtent* extent);
void KeepSeriesExtent(int16_t type, const SeriesExtent& extent);
// The gathered data types (gather item ids) of which a cell copied again by
// the last take-over reads otherwise than before; empty after a fresh gather.
const std::vector<int16_t>& ChangedSlickTypes();
