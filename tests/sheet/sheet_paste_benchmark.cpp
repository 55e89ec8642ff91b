// Pasting a block of 10000 rows by 10 columns of tab-delimited text
// (ConvertTextToCells, then PasteData) and transposing the result (255 rows
// kept), against two floors: the cell grid's own paste of the same cells
// (CellReserve, then one CellSet each) and a plain copy loop from one grid
// to another.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "data_window_fixture.h"
#include "sheet/sheet_clipboard.h"
#include "sheet/sheet_text.h"
#include "sheet/structure_edits.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "ui/windows/clipboard.h"
#include "ui/windows/undo.h"

namespace {

// Lends the test fixture's window and sheet to the benchmarks. gtest's Test declares TestBody pure
// virtual, so the empty body is what lets a Bench be created outside a test run. The benchmarks
// share the one instance from Make, so each replaces the sheet's data before it measures.
struct Bench : sheetfixture::DataWindow {
  void TestBody() override {}
};

constexpr int kRows = 10000, kColumns = 10;

// The first call creates the window and runs SetUp by hand; later calls return the same object,
// which is never deleted.
Bench* Make() {
  static Bench* b = nullptr;
  if (b) return b;
  b = new Bench();
  b->SetUp();
  ShowNoWindows = true;
  return b;
}

const std::string& Text() {
  static std::string text;
  if (text.empty()) {
    for (int r = 0; r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        if (c) text += '\t';
        // The value is r * 10 + c, a point and the column: row 12, column 3 gives 123.3.
        text += std::to_string(r * 10 + c) + "." + std::to_string(c);
      }
      text += '\r';
    }
  }
  return text;
}

void PutTextOnScrap() {
  std::u16string unicode = UTF8ToUnicode(Text());
  QPClearScrap();
  // The length is in bytes, two for each UTF-16 unit.
  QPPutScrap(int32_t(unicode.size() * 2), scrap::kUnicodeTextFlavor, unicode.data());
}

// Frees the old grid and puts an empty one in its place, so a handle to the sheet's data taken
// before this call is stale after it.
void FreshSheet(Bench* b) {
  DeleteHandle(b->sheet()->data);
  b->sheet()->data = CellNewHandle();
  b->SelectCell(0, 0);
}

// The cells the paste stores, made once.
const std::vector<tCell>& Cells() {
  static std::vector<tCell> cells;
  if (cells.empty()) {
    Handle grid = TextToCell(Text(), kTabDelimiter);
    // Kept column by column, so row r of column c is at c * 10000 + r; BM_GridPasteFloor steps
    // through them in the same order.
    for (int16_t c = 0; c < kColumns; ++c)
      for (int16_t r = 0; r < kRows; ++r) {
        tCell cell{};
        CellGet(grid, &cell, r, c);
        cells.push_back(cell);
      }
    DeleteHandle(grid);
  }
  return cells;
}

void BM_PasteText(benchmark::State& state) {
  Bench* b = Make();
  PutTextOnScrap();
  for (auto _ : state) {
    state.PauseTiming();
    FreshSheet(b);
    state.ResumeTiming();
    ConvertTextToCells(kTabDelimiter);
    // The paste takes its cells from ourClipBoard, so the conversion has to run first.
    PasteData(ourClipBoard.data, 0, 0);
  }
}
BENCHMARK(BM_PasteText)->Unit(benchmark::kMillisecond);

void BM_GridPasteFloor(benchmark::State& state) {
  Bench* b = Make();
  const std::vector<tCell>& cells = Cells();
  for (auto _ : state) {
    state.PauseTiming();
    FreshSheet(b);
    state.ResumeTiming();
    Handle grid = b->sheet()->data;
    // Here and in CellSetSize the grid is given by its last row and column, 9999 and 9, not by its
    // counts.
    CellReserve(grid, kRows - 1, kColumns - 1, kRows * kColumns * kStoredFormattedSize);
    CellSetSize(grid, kRows - 1, kColumns - 1);
    size_t i = 0;
    for (int16_t c = 0; c < kColumns; ++c)
      for (int16_t r = 0; r < kRows; ++r) {
        tCell cell = cells[i++];
        CellFFSet(grid, &cell, r, c);
      }
  }
}
BENCHMARK(BM_GridPasteFloor)->Unit(benchmark::kMillisecond);

void BM_Transpose(benchmark::State& state) {
  Bench* b = Make();
  PutTextOnScrap();
  FreshSheet(b);
  ConvertTextToCells(kTabDelimiter);
  PasteData(ourClipBoard.data, 0, 0);
  // This copy stays with the benchmark. Each pass gives the sheet a fresh clone, so a
  // transposition starts from the pasted grid and not from the previous result.
  Handle pasted = CloneHandle(b->sheet()->data);
  for (auto _ : state) {
    state.PauseTiming();
    DeleteHandle(b->sheet()->data);
    b->sheet()->data = CloneHandle(pasted);
    CommitUndo(b->window);
    state.ResumeTiming();
    Transpose(b->window);
  }
  DeleteHandle(pasted);
}
BENCHMARK(BM_Transpose)->Unit(benchmark::kMillisecond);

// The floor of both: every cell of the pasted grid copied into a new grid.
void BM_CopyLoopFloor(benchmark::State& state) {
  Bench* b = Make();
  PutTextOnScrap();
  FreshSheet(b);
  ConvertTextToCells(kTabDelimiter);
  PasteData(ourClipBoard.data, 0, 0);
  Handle source = b->sheet()->data;
  for (auto _ : state) {
    // Making and freeing the target count in the measured time; unlike in BM_GridPasteFloor,
    // nothing is reserved first.
    Handle target = CellNewHandle();
    CellSetSize(target, kRows - 1, kColumns - 1);
    for (int16_t c = 0; c < kColumns; ++c)
      for (int16_t r = 0; r < kRows; ++r) {
        tCell cell{};
        CellGet(source, &cell, r, c);
        CellSet(target, &cell, r, c);
      }
    DeleteHandle(target);
  }
}
BENCHMARK(BM_CopyLoopFloor)->Unit(benchmark::kMillisecond);

}  // namespace
