// The first entry into the slide view of a notebook of 200 pages, each with
// a column chart, so that all 200 thumbnails are made; against the floor of
// the same pages drawn by the drawing update at the thumbnail scale into
// image surfaces of the thumbnail's size, in the same run.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "prefs/prefs_file.h"
#include "app/command_routing.h"
#include "app/startup.h"
#include "app/view_commands.h"
#include "chart/engine/chart_creation.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_update.h"
#include "drawkit/element_table.h"
#include "foundation/cellgrid.h"
#include "foundation/handles.h"
#include "platform/alerts/alerts.h"
#include "platform/events/events.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "presentation/slide_list.h"
#include "ui/windows/doc_list.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int kPages = 200;

OSStatus Command(const char (&command)[5]) {
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(command), 0, 1, 0});
}

int16_t Answer(const alerts::AlertInfo& alert, void*) { return alert.defaultItem; }

// How many elements the drawing of a page holds.
int ElementsOn(WindowRef window, int16_t page) {
  ASheetToken front;
  GetFrontSheet(window, &front);
  SetFrontSheet(window, GetCurrentNoteBook(), ASheetToken{page, kTokenDrawing});
  int count = 0;
  const ElementTableHeader* t = TableHeader(WindowElementTable(window));
  for (int16_t n = t ? t->first : -1; n >= 0; n = ElementAt(WindowElementTable(window), n)->next) ++count;
  SetFrontSheet(window, GetCurrentNoteBook(), front);
  return count;
}

// The program started headless with a notebook of kPages column charts,
// each on its own page; false when that could not be made.
bool MakeNotebook() {
  static int made = -1;
  if (made >= 0) return made == 1;
  made = 0;
  std::string home = "/tmp/qp-bench-slides-" + std::to_string(getpid());
  std::system(("rm -rf '" + home + "' && mkdir -p '" + home + "'").c_str());
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  alerts::SetAlertAnswerer(Answer, nullptr);
  if (InitThisApp() != 0 || StartIdleServices() != 0) return false;
  gFirstTimeThrough = false;  // an empty notebook, not the welcome one
  if (Command("new ") != ev::kNoErr) return false;
  WindowRef window = GetCurrentDocumentWindow();
  SheetRec* sheet = CurrentSheet(GetCurrentNoteBook());
  if (!window || !sheet) return false;
  for (int16_t row = 1; row <= 6; ++row)
    for (int16_t column = 1; column <= 3; ++column) {
      CellExpandSize(sheet->data, row, column);
      tCell c{};
      c.flags = kCellValue;
      c.number.value = 1 + (row * 7 + column * 3) % 11;
      CellSet(sheet->data, &c, row, column);
    }
  sheet->selTop = 1, sheet->selLeft = 1, sheet->selBottom = 6, sheet->selRight = 3;
  sheet->currentRow = 1, sheet->currentColumn = 1;
  for (int i = 0; i < kPages; ++i) {
    // A new page (with its title in the outline), and the chart on it.
    if (Command("CVNS") != ev::kNoErr) return false;
    std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
    NewChartToPlot.bytes[2] = 1;
    NewChartToPlot.bytes[3] = 2;   // column
    if (NewChart(0) != 1) return false;
  }
  if (Command("GOLS") != ev::kNoErr) return false;
  if (SlideListCount(gSorterList) != kPages) return false;
  if (ElementsOn(window, int16_t(SlideAt(gSorterList, 0)->pageID)) == 0) return false;
  made = 1;
  return true;
}

void DropThumbnails() {
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
    SlideDataRec* s = SlideAt(gSorterList, i);
    DeleteHandle(Handle(s->thumbnail));
    s->thumbnail = 0;
  }
}

void BM_FirstEntryIntoTheSlideView(benchmark::State& state) {
  if (!MakeNotebook()) {
    state.SkipWithError("the notebook of charts could not be made");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    Command("GOLS");
    DropThumbnails();
    state.ResumeTiming();
    Command("GOTH");
  }
  Command("GOLS");
}
BENCHMARK(BM_FirstEntryIntoTheSlideView)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: each page drawn once by the drawing update at an eighth of its
// size into a surface of that size.
void BM_Floor_UpdateDrawingIntoThumbnailSurfaces(benchmark::State& state) {
  if (!MakeNotebook()) {
    state.SkipWithError("the notebook of charts could not be made");
    return;
  }
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  for (auto _ : state) {
    ASheetToken front;
    GetFrontSheet(window, &front);
    for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) {
      SetFrontSheet(window, notebook, ASheetToken{int16_t(SlideAt(gSorterList, i)->pageID), kTokenDrawing});
      WStateData* s = WindowStatePtr(window);
      if (!s) continue;
      uint32_t scale = s->viewScale;
      s->viewScale = 0x00010008;   // 1/8
      int width = s->pageWidth / 256 / 8 + 1, height = s->pageHeight / 256 / 8 + 1;
      gfx::Port port = gfx::NewPort(width, height);
      gfx::Port saved = gfx::GetPort();
      gfx::SetPort(port);
      UpdateDrawing(window);
      gfx::SetPort(saved);
      gfx::DisposePort(port);
      if ((s = WindowStatePtr(window))) s->viewScale = scale;
    }
    SetFrontSheet(window, notebook, front);
  }
}
BENCHMARK(BM_Floor_UpdateDrawingIntoThumbnailSurfaces)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
