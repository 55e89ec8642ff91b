// Grid cells moved in one piece give the bytes, the fields and the marker
// of the cell's stream operators, in every memory form and packing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "filelib/records/grid_cell_bytes.h"
#include "record_fixtures.h"

using namespace recfix;

namespace {

tInsideCellClass::data Cell(uint8_t flags, double value, int16_t format, uint32_t extra) {
  tInsideCellClass::data d;
  d.head = uint32_t(flags) << 24 | 0x012345;
  d.cell.value = PdFloatFromDouble(value);
  d.cell.format = format;
  d.cell.extra = extra;
  return d;
}

Rep WithPacking(Rep r, EStructAlignment packing, const char* name) {
  r.packing = packing;
  r.name = name;
  return r;
}

const Rep kForms[] = {MacMem(),
                      WinMem(),
                      Common7(),
                      OldMacLE(),
                      WithPacking(MacMem(), kPacking4, "Mac memory, four-byte packing"),
                      WithPacking(WinMem(), kPacking2, "Windows memory, two-byte packing"),
                      WithPacking(MacMem(), kPackingNone, "Mac memory, no packing"),
                      WithPacking(WinMem(), kPackingNone, "Windows memory, no packing")};

const tInsideCellClass::data kCells[] = {
    Cell(kInsideValue, 3.25, 0, 0),
    Cell(kInsideValue | kInsideFormat | kInsideAlignSet | 4, -1e300, 0x0203, 0xA1B2C3D4),
    Cell(kInsideDate | kInsideFormat, 40000.5, int16_t(0x8101), 9),
    Cell(kInsideFormat, 0, 0x0502, 7),  // an empty cell keeping its format
    Cell(kInsideAlignSet | 1, 0, 0, 0),  // an empty cell keeping its alignment
    Cell(kInsideValue, std::numeric_limits<double>::quiet_NaN(), 0, 0),
    Cell(kInsideValue, 5e-324, 0, 0),
};

// The cells one after another, each behind a single byte, so that every
// cell starts at an odd place: alignment counts from the cell's start.
Bytes WrittenCells(const Rep& r, bool moved) {
  Writer w(r);
  const GridCellForm form = GridCellFormOf(w.stream);
  for (const tInsideCellClass::data& d : kCells) {
    w.stream << static_cast<unsigned char>(0x5A);
    if (moved) WriteGridCell(w.stream, form, d);
    else w.stream << d;
  }
  return w.bytes();
}

void ExpectSameCell(const tInsideCellClass::data& got, const tInsideCellClass::data& want) {
  EXPECT_EQ(got.head, want.head);
  EXPECT_EQ(std::memcmp(got.cell.value.bytes, want.cell.value.bytes, 10), 0);
  EXPECT_EQ(got.cell.format, want.cell.format);
  EXPECT_EQ(got.cell.extra, want.cell.extra);
}

TEST(GridCellBytes, AreTheOperatorsBytesAndReadBackAsTheOperatorsReadThem) {
  for (const Rep& r : kForms) {
    SCOPED_TRACE(r.name);
    const Bytes bytes = WrittenCells(r, false);
    EXPECT_EQ(WrittenCells(r, true), bytes);

    Reader byOperator(r, bytes), moved(r, bytes), placed(r, bytes);
    const GridCellForm form = GridCellFormOf(moved.stream);
    for (size_t i = 0; i < sizeof kCells / sizeof kCells[0]; i++) {
      SCOPED_TRACE(i);
      unsigned char lead;
      byOperator.stream >> lead;
      moved.stream >> lead;
      const int32_t at = byOperator.stream.GetMarker();
      tInsideCellClass::data want = Cell(0, 99, 99, 99), got = Cell(0, 99, 99, 99), gotAt = Cell(0, 99, 99, 99);
      byOperator.stream >> want;
      ReadGridCell(moved.stream, form, got);
      ExpectSameCell(got, want);
      EXPECT_EQ(moved.stream.GetMarker(), byOperator.stream.GetMarker());
      // Read at its place from a stream whose marker is elsewhere.
      placed.stream.SetMarker(0, kFromStart);
      ReadGridCellAt(placed.stream, form, at, gotAt);
      ExpectSameCell(gotAt, want);
    }
    EXPECT_EQ(moved.stream.GetMarker(), int32_t(bytes.size()));
  }
}

// A run of cells, more than its buffer holds and with texts among them,
// writes the operators' bytes and answers each cell's length.
TEST(GridCellBytes, ARunOfCellsWritesTheOperatorsBytes) {
  tInsideCellClass::data text = Cell(kInsideText, 0, 0, 0);
  std::strcpy(text.cell.text.GetString(), "words");
  for (const Rep& r : kForms) {
    SCOPED_TRACE(r.name);
    Writer byOperator(r), moved(r);
    byOperator.stream << static_cast<unsigned char>(0x5A);
    moved.stream << static_cast<unsigned char>(0x5A);
    GridCellRun run(moved.stream, GridCellFormOf(moved.stream));
    std::vector<int32_t> wantLengths, gotLengths;
    for (int i = 0; i < 5000; i++) {
      const tInsideCellClass::data& d = i % 997 == 3 ? text : kCells[size_t(i) % (sizeof kCells / sizeof kCells[0])];
      const int32_t before = byOperator.stream.GetMarker();
      byOperator.stream << d;
      wantLengths.push_back(byOperator.stream.GetMarker() - before);
      gotLengths.push_back(run.Write(d));
    }
    run.Flush();
    EXPECT_EQ(gotLengths, wantLengths);
    EXPECT_EQ(moved.bytes(), byOperator.bytes());
  }
}

// A cell cut short by the block's end fails or ends as the operator's read
// does, wherever the cut falls.
TEST(GridCellBytes, ACellCutShortIsReadAsTheOperatorReadsIt) {
  const Rep r = WinMem();
  const tInsideCellClass::data d = kCells[1];
  const Bytes whole = Written(r, [&](QPStream& s) { s << d; });
  for (size_t cut = 0; cut < whole.size(); cut++) {
    SCOPED_TRACE(cut);
    const Bytes part(whole.begin(), whole.begin() + long(cut));
    Reader byOperator(r, part), moved(r, part);
    tInsideCellClass::data want, got;
    const int32_t wantCode = CodeOf([&] { byOperator.stream >> want; });
    const int32_t gotCode = CodeOf([&] { ReadGridCell(moved.stream, GridCellFormOf(moved.stream), got); });
    EXPECT_EQ(gotCode, wantCode);
    EXPECT_EQ(moved.stream.GetMarker(), byOperator.stream.GetMarker());
    Reader placed(r, part);
    tInsideCellClass::data gotAt;
    EXPECT_EQ(CodeOf([&] { ReadGridCellAt(placed.stream, GridCellFormOf(placed.stream), 0, gotAt); }), wantCode);
  }
}

// Inside an open structure, and with a text, the operators' road is taken.
TEST(GridCellBytes, ACellInsideAStructureOrWithATextTakesTheOperatorsRoad) {
  const Rep r = MacMem();
  tInsideCellClass::data text = Cell(kInsideText, 0, 0, 0);
  std::strcpy(text.cell.text.GetString(), "words");
  auto write = [&](bool moved) {
    Writer w(r);
    const GridCellForm form = GridCellFormOf(w.stream);
    w.stream.BeginStructIO(4);
    w.stream << static_cast<unsigned char>(1);
    if (moved) WriteGridCell(w.stream, form, kCells[1]);
    else w.stream << kCells[1];
    w.stream.EndStructIO();
    if (moved) WriteGridCell(w.stream, form, text);
    else w.stream << text;
    return w.bytes();
  };
  EXPECT_EQ(write(true), write(false));
}

}  // namespace
