// The formula tests' notebook (see formula_fixture.h).
#include "formula_fixture.h"

#include <cstring>

#include "document/notebook.h"
#include "foundation/handles.h"
#include "locale_fixture.h"

namespace formula_test {

namespace {

// Gives each test a fresh notebook of two data sheets and makes it the program's current one
// through the notebook service. SetUp installs that service and the alert recorder, and TearDown
// unhooks both before freeing what they reach. The cell helpers read and write a sheet's own grid,
// while Compile, Run, Words and Code pass compiled code around as handles with differing owners.
// This pointer sits at file level because the service's lambda captures nothing and reads it on
// each call.
Handle gNotebook = nullptr;

int16_t RecordAlert(const alerts::AlertInfo& alert, void* seen) {
  static_cast<std::vector<alerts::AlertInfo>*>(seen)->push_back(alert);
  return 1;
}

Handle NewNotebookOfTwoSheets() {
  Handle nb = NewZeroHandle(kNoteBookHeaderSize + 2 * kSheetRecSize);
  NoteBookPtr(nb)->sheetCount = 2;
  NoteBookPtr(nb)->sheetCountKept = 2;
  for (int16_t i = 0; i < 2; i++) {
    SheetRec* sheet = SheetAtIndex(nb, i);
    std::string name = "Data " + std::to_string(i + 1);
    // The name is stored with its length first: "Data 1" becomes the byte 6 and six characters,
    // with no terminator written.
    sheet->name[0] = uint8_t(name.size());
    std::memcpy(sheet->name + 1, name.data(), name.size());
    sheet->id = int16_t(i + 1);
    sheet->flags = kSheetData;
    Handle grid = CellNewHandle();
    SheetAtIndex(nb, i)->data = grid;
  }
  SetIndexTable(nb);
  return nb;
}

}  // namespace

void FormulaSheet::SetUp() {
  StartFormatsIn("en_US");
  gNotebook = NewNotebookOfTwoSheets();
  NotebookServices services{};
  services.currentNotebook = [] { return gNotebook; };
  SetNotebookServices(&services);
  alerts::SetAlertAnswerer(RecordAlert, &alerts_);
  // Tests may change these globals, so each starts again from sheet 1 and column 0, which is none
  // of the lettered columns (A is 1).
  targetSheetID = 1;
  targetColumn = 0;
}

void FormulaSheet::TearDown() {
  // The recorder holds a pointer to alerts_, which dies with the fixture, so it must be unhooked
  // here.
  alerts::SetAlertAnswerer(nullptr, nullptr);
  SetNotebookServices(nullptr);
  // The grids are handles of their own, reached through the sheet records, so they go before the
  // notebook.
  for (int16_t i = 0; i < 2; i++) DeleteHandle(SheetAtIndex(gNotebook, i)->data);
  DeleteHandle(gNotebook);
  gNotebook = nullptr;
  // Handles from Text and Code are freed here; a test that deleted one itself would free it twice.
  for (Handle h : handles_) DeleteHandle(h);
  ClearFormulaMessage();
}

Handle FormulaSheet::Grid(int16_t sheet) const { return FormulaSheetGrid(sheet); }

void FormulaSheet::SetNumber(int16_t column, int16_t row, double value, int16_t sheet) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellValue;
  cell.number.value = value;
  // A failed assertion leaves this helper only, and the calling test carries on. The grid call
  // takes the row before the column, the reverse of the helper.
  ASSERT_EQ(CellBufferSet(Grid(sheet), &cell, row, column), 0);
}

void FormulaSheet::SetText(int16_t column, int16_t row, const char* text, int16_t sheet) {
  tCell cell;
  std::memset(&cell, 0, sizeof cell);
  cell.flags = kCellText;
  std::strncpy(cell.text, text, 255);
  ASSERT_EQ(CellBufferSet(Grid(sheet), &cell, row, column), 0);
}

void FormulaSheet::SetColumn(int16_t column, const std::vector<double>& values, int16_t sheet) {
  // A skipped row is not cleared, so a cell set there earlier keeps its content.
  for (size_t i = 0; i < values.size(); i++)
    if (values[i] != kEmpty) SetNumber(column, int16_t(i + 1), values[i], sheet);
}

Cell FormulaSheet::Get(int16_t column, int16_t row, int16_t sheet) const {
  Cell c;
  tCell cell;
  if (CellGet(Grid(sheet), &cell, row, column) != 0) return c;
  c.flags = cell.flags;
  c.number = (cell.flags & kCellValue) != 0;
  c.text = (cell.flags & kCellText) != 0;
  if (c.number) {
    c.value = cell.number.value;
    c.formatCode = cell.number.formatCode;
  }
  if (c.text) c.string = cell.text;
  return c;
}

Handle FormulaSheet::Text(const std::string& utf8) {
  Handle h = mem::NewHandle(int32_t(utf8.size()));
  if (!utf8.empty()) std::memcpy(*h, utf8.data(), utf8.size());
  handles_.push_back(h);
  return h;
}

std::vector<double> FormulaSheet::Column(int16_t column, int16_t rows) const {
  std::vector<double> out;
  for (int16_t r = 1; r <= rows; r++) {
    Cell c = Get(column, r);
    out.push_back(c.number ? c.value : kEmpty);
  }
  return out;
}

Handle FormulaSheet::Compile(const std::string& utf8, tFIdentTable* table, int16_t kind) {
  // The text handle stays with the fixture, but the returned code belongs to the caller.
  return TokenizeFormula(Text(utf8), table, kind);
}

int16_t FormulaSheet::Run(const std::string& utf8, int16_t column) {
  Handle code = Compile(utf8);
  if (!code) return -1;
  int16_t err = ExecuteFormula(code, nullptr, nullptr, 1, column);
  DeleteHandle(code);
  return err;
}

std::vector<uint16_t> FormulaSheet::Words(Handle code) {
  std::vector<uint16_t> words;
  if (!code) return words;
  int32_t n = mem::GetSize(code) / 2;
  for (int32_t i = 0; i < n; i++) {
    uint16_t w;
    std::memcpy(&w, *code + 2 * i, 2);
    words.push_back(w);
  }
  DeleteHandle(code);
  return words;
}

Handle FormulaSheet::Code(const std::vector<uint16_t>& words) {
  Handle h = mem::NewHandle(int32_t(words.size() * 2));
  if (!words.empty()) std::memcpy(*h, words.data(), words.size() * 2);
  handles_.push_back(h);
  return h;
}

const FormulaMessage* FormulaSheet::Report() const {
  if (!hFormulaMessage) return nullptr;
  return reinterpret_cast<const FormulaMessage*>(*hFormulaMessage);
}

}  // namespace formula_test
