// The symbol dialog on a chart of 255 series, headless: Select All, a size
// and a colour (each writing 255 symbol records and redrawing their cells),
// against the floor of the same work done directly -- 255 reads and writes
// of the records for each change and the cells drawn -- measured in the
// same run.
#include <benchmark/benchmark.h>

#include <chrono>

#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/option_dialog_pattern.h"
#include "chart/dialogs/symbol_dialog.h"
#include "chart/dialogs/symbol_previews.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/objects/chart_element.h"
#include "platform/graphics/port.h"
#include "tests/chart/dialogs/chart_dialog_fixture.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/lister.h"

namespace {

constexpr int16_t kSeries = 255;

struct Page : chartdialogs::ChartDialogs {
  void TestBody() override {}
};

struct Open {
  Page* page = nullptr;
  WindowRef dialog = 0;
  DialogItemListH items;
};

Open& TheDialog() {
  static Open o = [] {
    Open d;
    d.page = new Page();
    d.page->SetUp();
    d.page->FillSheet(kSeries, 6);
    d.page->MakeChart(kLineKind);
    int16_t n = -1;
    d.page->ChartElement(d.page->chartId, &n);
    SelectChart(d.page->window, d.page->PageTable(), n);
    SetFormatGlobals(d.page->chartId);
    MenuRef colours = menus::NewMenu(57, "Colours");
    for (int i = 0; i < 16; ++i) menus::AppendMenuItem(colours, " ");
    menus::InsertMenu(colours, menus::kInsertHierarchicalMenu);
    gSymbols.level = 0;
    gSymbols.chartWindow = d.page->window;
    d.dialog = chartdialogs::ChartDialogs::Open(kSymbolDialogId, &d.items);
    InitSymbolDialog(d.items);
    return d;
  }();
  return o;
}

void Click(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  reinterpret_cast<ItemClickProc>(procs::Lookup(it->clickProc))(items, item, nullptr);
}

double DialogRun(int16_t size, int16_t colour) {
  Open& d = TheDialog();
  // Each run starts from the first series selected alone, so that Select
  // All has every other row to select.
  ClearListerItems(gSymbols.list);
  SetListerHilite(gSymbols.list, 1);
  DrawItemNow(d.items, kSYList);
  const auto t0 = std::chrono::steady_clock::now();
  Click(d.items, kSYSelectAll);
  SetItemValue(d.items, kSYSize, SizeMenuItem(size));
  Click(d.items, kSYSize);
  SetItemValue(d.items, kSYColour, int16_t(colour + 1));
  SymbolColourChosen(d.items);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

double FloorRun(int16_t size, int16_t colour) {
  Open& d = TheDialog();
  const auto t0 = std::chrono::steady_clock::now();
  gfx::SetPort(win::GetWindowPort(d.dialog));
  for (int pass = 0; pass < 2; ++pass)
    for (int16_t s = 1; s <= kSeries; ++s) {
      SymbolRecord38 r{};
      GetFormat(-kSeriesSymbol, s, 0, r.bytes, kSymbolRecordBytes);
      if (pass == 0) r.bytes[kSymSize] = uint8_t(size);
      else r.bytes[kSymColour] = uint8_t(colour);
      SetFormat(-kSeriesSymbol, s, 0, r.bytes, kSymbolRecordBytes);
      // The list shows only its visible rows' cells.
      if (s < (*gSymbols.list)->firstRow || s > (*gSymbols.list)->lastRow) continue;
      Rect row;
      GetListerRect(gSymbols.list, s, &row);
      DrawSeriesSymbol(s, s, row);
    }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Floor and measured run alternate in every iteration, so that a change of
// load on the machine falls on both alike.
void BM_SymbolDialogOn255Series(benchmark::State& state) {
  double floor = 0, measured = 0;
  int16_t round = 0;
  for (auto _ : state) {
    const int16_t size = (round & 1) ? 12 : 18, colour = int16_t(2 + (round & 3));
    floor += FloorRun(size, colour);
    const int16_t chosen = size == 12 ? 18 : 12;
    measured += DialogRun(chosen, int16_t(colour + 1));
    SymbolRecord38 last{};
    GetFormat(-kSeriesSymbol, kSeries, 0, last.bytes, kSymbolRecordBytes);
    if (gSymbols.hiNum != kSeries || last.bytes[kSymSize] != chosen) {
      state.SkipWithError("the dialog did not change every series");
      break;
    }
    ++round;
  }
  const double runs = double(state.iterations());
  state.counters["floor_ms"] = floor / runs * 1e3;
  state.counters["dialog_ms"] = measured / runs * 1e3;
  state.counters["ratio_to_floor"] = measured / floor;
}
BENCHMARK(BM_SymbolDialogOn255Series)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace
