// Reading a whole document file through ReadFile in a test, and looking at
// fields of the Mac memory notebook it hands back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "../file_fixtures.h"
#include "filelib/entry/document_file.h"
#include "filelib/entry/notebook_record.h"
#include "filelib/records/doc/mac_sheet_records.h"
#include "foundation/cellgrid.h"

namespace readfix {

using namespace QPIO;

// A handle value no read may write over.
const Handle kUntouched = Handle(uint32_t(0x7AB1E5));

struct ReadResult {
  int32_t code = 0;
  Handle notebook = kUntouched;
  MFileHeaderStruct summary{};
};

// ReadFile of the file at path: its code, the notebook (kUntouched where
// the read left it alone) and the summary.
inline ReadResult ReadDocument(const std::string& path) {
  ReadResult r;
  std::memset(&r.summary, 0, sizeof r.summary);
  r.code = ReadFile(&r.notebook, &r.summary, fixtures::TempFolder::RefOf(path));
  return r;
}

// The cell of a data sheet's grid at row and column.
inline tCell CellOf(Handle grid, int16_t row, int16_t column) {
  tCell c;
  std::memset(&c, 0, sizeof c);
  EXPECT_EQ(CellGet(grid, &c, row, column), 0) << row << "," << column;
  return c;
}

inline int16_t MemI16(Handle h, size_t at) {
  int16_t v;
  std::memcpy(&v, *h + at, 2);
  return v;
}

inline uint32_t MemU32(Handle h, size_t at) {
  uint32_t v;
  std::memcpy(&v, *h + at, 4);
  return v;
}

// The fields of sheet record i behind the notebook head, read by value.
struct SheetView {
  Handle nb;
  size_t base;
  SheetView(Handle h, int i) : nb(h), base(1908 + 1166 * size_t(i)) {}
  std::string name() const { return std::string(*nb + base + 1, size_t(uint8_t((*nb)[base]))); }
  int16_t id() const { return MemI16(nb, base + offsetof(SheetRec, id)); }
  uint32_t flags() const { return MemU32(nb, base + offsetof(SheetRec, flags)); }
  uint32_t edge(int c) const { return MemU32(nb, base + offsetof(SheetRec, columnEdges) + 4 * size_t(c)); }
  uint32_t rowHeight() const { return MemU32(nb, base + offsetof(SheetRec, rowHeight)); }
  Handle grid() const { return Handle(MemU32(nb, base + offsetof(SheetRec, grid))); }
  Handle second() const { return Handle(MemU32(nb, base + offsetof(SheetRec, second))); }
};

// The notebook head as the application's Mac memory image holds it: the
// parts written one by one, since Mac memory to Mac memory writes nothing
// beyond the fixed region.
inline void WriteMacNotebookHead(V4NoteBookData& nb, QPStream& out) {
  nb.WritePre_1740_DataBlock(out);
  nb.WriteXDrawings(out);
  out << nb.record.extra;
  out.WritePadBytes(V4NoteBookData::kRegionBytes - (out.GetMarker() - 72));
  nb.WritePost_1740_DataBlock(out);
}

}  // namespace readfix
