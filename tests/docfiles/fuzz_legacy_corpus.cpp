// Writes the seed corpus of the legacy fuzz target into the folder named:
// old Mac block files of each stored form the reader knows (version 2 and
// version 5 big-endian, version 4 little-endian) holding two data sheets
// with cells, a chart list and a drawing, and a Windows 5.0 file of two
// data sheets with cells and a chart list, all from the test writers.
#include <string>
#include <utility>
#include <vector>

#include "tests/filelib/entry/fixture_writer.h"

using namespace fixtures;

namespace {

// A chart record: its format-list and data-type slots (both 0: no lists)
// around four longs.
Bytes ChartRecord(bool big) {
  ByteWriter w(big);
  w.U32(0).U32(11).U32(22).U32(33).U32(44).U32(0);
  return w.bytes();
}

Bytes OldMacFile(bool big, uint16_t storedVersion) {
  OldMacNotebook nb;
  nb.head.drawingCount = 1;
  nb.head.frontSheetID = 2;
  OldSheet first;
  first.name = "Sales";
  first.id = 1;
  first.maxRow = 2;
  first.maxColumn = 1;
  first.cells = {{0, 0, "Region"}, {1, 0, "", 1.5}, {2, 1, "", -250, 0x0202}};
  OldSheet second;
  second.name = "Costs";
  second.id = 2;
  second.maxColumn = 3;
  second.cells = {{0, 3, "", 42}};
  nb.sheets = {first, second};
  nb.head.sheetCount = 2;
  nb.chartList = OldMacList(big, {{1, ChartRecord(big)}});
  OldHeader h;
  h.bigEndian = big;
  h.storedVersion = storedVersion;
  h.sheets = 2;
  h.drawings = 1;
  const Bytes body = OldMacNotebookBody(big, nb);
  ByteWriter w(big);
  w.Raw(OldMacHeader(h)).Raw(BlockHeader(big, true, 0, 1, 1868 + 1134 * 2)).Raw(body);
  return w.bytes();
}

Bytes Win50File() {
  NotebookHead head;
  head.name = "Ledger";
  head.sheetCount = 2;
  head.frontSheetID = 2;
  WinSheet sales;
  sales.name = "Sales";
  WinCell text;
  text.cellType = 1;
  text.text = "Region";
  WinCell formatted;
  formatted.row = 2;
  formatted.column = 1;
  formatted.value = -250;
  formatted.formatKind = 2;
  formatted.decimals = 2;
  sales.cells = {text, formatted};
  WinSheet costs;
  costs.name = "Costs";
  WinCell currency;
  currency.cellType = 5;
  currency.column = 3;
  currency.value = 42.5;
  currency.formatKind = 9;
  costs.cells = {currency};
  WinMacSheet macSales, macCosts;
  macSales.name = "Sales";
  macCosts.name = "Costs";
  macCosts.id = 2;
  return Win50ContentsOf(2, {{1, Win50NotebookHead(head)},
                             {2, Win50SheetSection({macSales, macCosts}, {sales, costs}, 1)},
                             {9, Bytes(4, 0x22)},
                             {18, {}}});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string dir = argv[1];
  WritePlainFile(dir + "/old-mac-v2", OldMacFile(true, 34));
  WritePlainFile(dir + "/old-mac-v5", OldMacFile(true, 36));
  WritePlainFile(dir + "/old-mac-v4-le", OldMacFile(false, 36));
  return WriteContents(dir + "/win50", Win50File()) ? 0 : 1;
}
