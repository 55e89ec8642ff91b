// Chart scripts: a chart kind's parts are built by running a short list of
// numbered steps in order (back, grids, tick labels, bars, axes, ...); the
// order is the drawing order, and a step is switched off by negating its
// number. A script also lists, as op-0 entries, the format items a new chart
// of the kind gets. A chart keeps its own copies of its scripts in its format
// list (container -319, keyed by the kind, plus 0x4000 for the overlay's);
// a chart without one takes the built-in table of its kind.
#pragma once

#include <cstdint>

#include "foundation/entry_call.h"
#include "platform/memory/memory.h"

// One step, 20 bytes: five signed 32-bit fields.
struct ScriptEntry {
  int32_t op;  // 0 a format item, 1..28 a build step, negative switched off, -1 end marker
  int32_t p1;
  int32_t p2;
  int32_t p3;
  int32_t p4;
};
static_assert(sizeof(ScriptEntry) == 20, "script entries are 20 bytes");

// A script block: an i32 count followed by that many entries (an overlay's
// script carries one more entry whose op is -1).
constexpr int32_t kScriptHeader = 4;
constexpr int16_t kScriptContainer = -319;
constexpr int16_t kOverlayScriptKey = 0x4000;
constexpr int16_t kOverlayLayeringKind = 200;

// The builders the steps call. Each owner installs its own; a step whose
// builder is not installed fails (kChartBadKind), so that the kind's build
// procedure builds the chart instead.
struct ScriptBuilders {
  int16_t (*buildChartBack)();
  int16_t (*buildOneAxisGridsTicks)(int16_t axis, int16_t grids);
  int16_t (*buildOneAxisTitle)(int16_t axis, int16_t p1);
  int16_t (*buildOneAxisTickLabels)(int16_t horizontal, int16_t axis);
  int16_t (*buildOneAxis)(int16_t axis, int32_t p1);
  int16_t (*rotateLabels)(int16_t first, int16_t last);
  int16_t (*buildBoxes)(int16_t horizontal);
  int16_t (*buildFilledLines)(int16_t switched);
  int16_t (*buildLines)(int16_t switched);
  int16_t (*buildCurve)();
  int16_t (*buildHighLowLines)(int16_t switched);
  int16_t (*buildDropLines)(int16_t switched);
  int16_t (*buildAreas)(int16_t switched);
  int16_t (*buildBubbles)();
  // Whiskers with a cleared work record; the candle or box flag set.
  int16_t (*buildWhiskers)(int16_t candle, int16_t box);
  int16_t (*buildXYBoxes)(int16_t horizontal);
  int16_t (*buildSymbols)(int16_t switched);
  int16_t (*buildErrorBars)();
  int16_t (*buildValues)(int16_t switched);
  int16_t (*rearrangeLineChart)();
  void (*adjustCurveEBForDepth)();
  // Reads the chart's depth set-up: 0 or an error, *depthOn whether it has depth.
  int16_t (*initBuildDepth)(int16_t* depthOn);
  int16_t (*buildBackPlane2)(int16_t plane);
};
ScriptBuilders& ScriptSteps();
// Calls a builder installed: a missing builder does nothing and answers 0.
template <class Answer, class... Params>
auto CallScriptBuilder(Answer (*ScriptBuilders::*builder)(Params...), EntryArg<Params>... args) {
  return CallEntry(ScriptSteps(), builder, std::forward<Params>(args)...);
}

// The built-in table of a kind (or of 200, the overlay layering), ended by
// an entry whose op is -1; null for a kind without one.
const ScriptEntry* GetScriptEntryPtr(int16_t kind);

// The number of entries a script block holds, its count checked against the
// block's size (a count beyond the block is cut to what it holds).
int32_t ScriptCount(Handle script);
ScriptEntry* ScriptEntries(Handle script);

Handle GetChartScriptHandle(int16_t kind, int16_t overlay, int16_t store);
int16_t SetChartScriptHandle(Handle script, int16_t kind, int16_t overlay);
Handle GetOverlayChartScriptHandle(int16_t* kind);
int16_t InitScript(Handle script);
int16_t ScriptChart(Handle script);
int16_t InitChartFromScript(int16_t kind, int16_t overlay);
int16_t BuildChartFromScript(int16_t kind, int16_t overlay);
bool IsADataItem(int32_t op);
bool IsABackgroundItem(int32_t op);
int16_t PrepOverlayScript(Handle script);
int16_t AppendScript(Handle source, Handle destination);

// Script editing, by the option dialogs, the format revision and the change
// of chart kind. With a null script the chart's script for (kind, overlay)
// is fetched, edited and stored back; a given script is edited in place.
int16_t SaveScriptItem(uint32_t flags, uint32_t mask, int16_t kind, int16_t overlay, Handle script, int32_t op);
int16_t SynchScriptItems(uint32_t flags, uint32_t mask, int32_t op, int16_t kind, int16_t withOverlay);
int16_t ToggleScriptItem(Handle script, int32_t op, int32_t p1, int16_t on);
int16_t MoveScriptItem(Handle script, int32_t from, int32_t to);
int16_t ModifyScript(Handle script, int16_t fetched, int16_t kind, int16_t overlay, int32_t from, int32_t to);
int16_t ScriptItemOnTopOfData(Handle script, int16_t kind, int16_t overlay, int32_t op);
int16_t SetScriptItemOnTopOfData(Handle script, int16_t kind, int16_t overlay, int32_t op);
int16_t SetScriptItemBehindData(Handle script, int16_t kind, int16_t overlay, int32_t op);
int16_t SynchOverlayMoveToLastItems(int16_t firstPart, int16_t secondPart, int16_t on);
// The same three for the grid (op 2): whether it is drawn over the data,
// and moving it over or behind them.
int16_t GridOnTopOfData(Handle script, int16_t kind, int16_t overlay);
int16_t SetGridOnTopOfData(Handle script, int16_t kind, int16_t overlay);
int16_t SetGridBehindData(Handle script, int16_t kind, int16_t overlay);
