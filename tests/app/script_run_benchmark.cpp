// The scripted chart run against its floor, in one process with the shell
// started: 100 PlotChart calls of a 5 x 200 data text, each to a PDF file,
// against the same charts made by GenerateChart and MakePDFData on new
// pages of one notebook that stays open, each written to a file.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/new_document.h"
#include "app/edit_commands.h"
#include "app/scripting_suite.h"
#include "app/startup.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/external_requests.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/elements/pdf_class.h"
#include "drawing/window/draw_window.h"
#include "drawkit/element_table.h"
#include "platform/alerts/alerts.h"
#include "foundation/dispatch.h"
#include "sheet/data_window.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_display.h"
#include "sheet/sheet_text.h"

namespace {

// Times a chart made through the script calls against the same chart made directly in a notebook
// that stays open. The folder, the data text and the started shell are function statics, built on
// first use and shared by both benchmarks. The folder has to come before the shell, because making
// it also points XDG_CONFIG_HOME at it. Each benchmark prepares its settings outside the timed
// loop and writes over one PDF file of its own.
const std::string& Home() {
  static std::string home = [] {
    std::string h = "/tmp/qp-script-bench-" + std::to_string(getpid());
    std::system(("rm -rf '" + h + "' && mkdir -p '" + h + "'").c_str());
    setenv("XDG_CONFIG_HOME", h.c_str(), 1);
    return h;
  }();
  return home;
}

// Five series of 200 categories, tab-delimited.
const std::string& Data() {
  static std::string text = [] {
    std::string t = "\tA\tB\tC\tD\tE\r";
    for (int r = 1; r <= 200; ++r) {
      t += "Row " + std::to_string(r);
      // The values follow from row and column, so each run plots the same chart. Row 1 starts with
      // (7 + 13) % 50 + 1 = 21 and ends with (7 + 65) % 50 + 5 = 27; column c stays between c and
      // c + 49.
      for (int c = 1; c <= 5; ++c) t += "\t" + std::to_string((r * 7 + c * 13) % 50 + c);
      t += "\r";
    }
    return t;
  }();
  return text;
}

// Takes the default button at once, so an alert does not hold up a run with nobody to answer it.
int16_t Answer(const alerts::AlertInfo& alert, void*) { return alert.defaultItem; }

bool Shell() {
  // The start is tried once per process and its result kept: after a failure both benchmarks are
  // skipped, with no second try.
  static bool started = [] {
    Home();
    alerts::SetAlertAnswerer(Answer, nullptr);
    return InitThisApp() == 0 && StartIdleServices() == 0;
  }();
  return started;
}

// A key given twice keeps its last text.
dbus::ScriptParams Params(std::initializer_list<std::pair<const std::string, std::string>> texts) {
  dbus::ScriptParams p;
  for (const auto& t : texts) {
    p[t.first].kind = dbus::ScriptValue::kText;
    p[t.first].text = t.second;
  }
  return p;
}

void BM_Floor_GenerateChartAndPdfInOneNotebook(benchmark::State& state) {
  if (!Shell()) return state.SkipWithError("the shell did not start");
  NoLoadDefault = 1;
  NewItemDo(0);
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const int16_t sheet = AddSheet(window, notebook, kAddDataSheet);
  SetCurrentSheet(window, notebook, sheet);
  DisplaySheet(window, sheet, 1);
  Handle cells = TextToCell(Data(), char(kTabDelimiter));
  PasteData(cells, 0, 0);
  mem::DisposeHandle(cells);
  CollectAllChartTemplates(FilterText, 0);
  // A Pascal string: the first byte is the length, 6. The literal is split because C is a hex
  // digit and "\x06C" would be read as one escape.
  uint8_t name[] = "\x06" "Column";
  ICLScanChartNames(name, ChartTemplateAt(0), ChartCount, &NewChartToPlot);
  // The template was looked up once and its choice stays in NewChartToPlot, so the loop does not
  // time the search.
  TossAllTemplates();
  const std::string file = Home() + "/floor.pdf";
  for (auto _ : state) {
    // The round before ended with its chart page in front, so the data sheet is brought back and
    // its cells selected again.
    DisplaySheet(window, sheet, 1);
    SelectAllItemDo(0x73616C6C);
    MakeNewDrawingWindow(notebook, false, 0);
    // Read after the new page is made, as this is how its number is found.
    const int16_t page = int16_t(NoteBookPtr(notebook)->lastDrawingId);
    SaveCurrentSheet(window);
    SetFrontSheet(window, notebook, ASheetToken{page, kTokenDrawing});
    NewChartToPlotOptions = 0;
    MakeDefPlotFrame(window, ChartKindOrNone(NewChartToPlot.kind()), &NewChartsPlotFrame);
    MakeDef3DOptions(window, ChartKindOrNone(NewChartToPlot.kind()), &NewChartsPlotFrame);
    GenerateChart();
    DisplaySheet(window, page, -1);
    Handle pdf = MakePDFData(window, false);
    if (!pdf) return state.SkipWithError("no PDF");
    std::ofstream(file, std::ios::binary).write(*pdf, mem::GetSize(pdf));
    mem::DisposeHandle(pdf);
    if (NewCharts3dOptions) mem::DisposeHandle(NewCharts3dOptions);
    // Cleared so that the next round does not meet a handle already disposed of.
    NewCharts3dOptions = nullptr;
  }
  DataWindClass(kMsgClose, intptr_t(window), 0);
  NoLoadDefault = 0;
}
// Each round leaves its page in the notebook; with a fixed count it grows by the same 100 pages on
// a fast or a slow machine.
BENCHMARK(BM_Floor_GenerateChartAndPdfInOneNotebook)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_PlotChartToAPdfFile(benchmark::State& state) {
  if (!Shell()) return state.SkipWithError("the shell did not start");
  const std::string file = Home() + "/run.pdf";
  dbus::ScriptAnswer a;
  HandleScriptCall("SetOutputTo", Params({{"----", "PDF "}, {"TFIL", file}}), &a);
  const dbus::ScriptParams data = Params({{"----", Data()}});
  const dbus::ScriptParams plot = Params({{"----", "Column"}});
  for (auto _ : state) {
    dbus::ScriptAnswer d, p;
    // A run uses up its data text, while the output setting made before the loop stays. The data
    // is therefore sent again each time, and sending it is part of the time measured.
    HandleScriptCall("GetDataFrom", data, &d);
    HandleScriptCall("PlotChart", plot, &p);
    if (p.error != dbus::ScriptAnswer::kNoError) return state.SkipWithError(p.message.c_str());
  }
}
BENCHMARK(BM_PlotChartToAPdfFile)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace
