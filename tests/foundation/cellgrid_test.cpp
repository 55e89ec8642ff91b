/*
 * Exercises the packed cell format and the grid built on it: packing and merging single cells,
 * setting and reading them, reshaping, trimming, clearing and copying, and the answers for damaged
 * blocks or short memory. The helpers at the top build records, and read a cell back either
 * through CellGet or by walking the raw block. A bulk operation is run beside a grid filled one
 * cell at a time, and the used bytes of both blocks must match, so layout counts as well as
 * content. CellSanity is called after many changes to check the block's structure. Some tests
 * change the process-wide memory state or budget and put it back before they go on.
 */
#include "foundation/cellgrid.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "tests/support/cell_head.h"

namespace {

// The record is zeroed first, so alignment and format start at 0 and kCellValue is the single
// flag; tests that need a date or format add the flag to the result.
tCell Value(double v) {
  tCell c{};
  c.flags = kCellValue;
  c.number.value = v;
  return c;
}

// Copies the characters without a NUL; the zeroed record supplies it as long as the string is
// shorter than the text field. A string of exactly the field's length leaves no NUL, which one
// test uses on purpose; a longer one would write past the field.
tCell Text(const std::string& s) {
  tCell c{};
  c.flags = kCellText;
  std::memcpy(c.text, s.data(), s.size());
  return c;
}

// Uses EXPECT because GoogleTest's fatal ASSERT macros return without a value and so can't stand
// in a function that returns something.
tCellHead Head(Handle h) {
  tCellHead head;
  EXPECT_TRUE(StoredCellHead(h, &head));
  return head;
}

// Reads the block by hand instead of through CellGet. The first 4 bytes hold the offset H of the
// head, the table of 4-byte entries starts 18 bytes behind the head, and it runs column by column:
// with maxRow 9, row 2 of column 1 is entry 1 * 10 + 2 = 12. An entry counts from dataStart, and 0
// means that nothing is stored there.
int32_t StoredSize(Handle h, int16_t row, int16_t column) {
  tCellHead head = Head(h);
  int32_t H;
  std::memcpy(&H, *h, 4);
  int32_t index = column * (head.maxRow + 1) + row;
  int32_t e;
  std::memcpy(&e, *h + H + 18 + 4 * index, 4);
  return e ? CDInSize(*h + H + head.dataStart + e) : 0;
}

// Turns a cell into a short string to compare: an error number, text, value, bare flags, or "-"
// for an empty place. Text is tested before value, and a value is cut to an integer, so 1.1 and 1
// look the same here; tests that care about fractions read the record instead.
std::string Describe(Handle h, int16_t row, int16_t column) {
  tCell c;
  int16_t err = CellGet(h, &c, row, column);
  if (err) return "err" + std::to_string(err);
  if (c.flags & kCellText) return std::string("t:") + c.text;
  if (c.flags & kCellValue) return "v:" + std::to_string(int(c.number.value));
  return c.flags ? "f" + std::to_string(c.flags) : "-";
}

// CDOutSize tells how many bytes a record will need once merged with the cell already stored (null
// for none), CDMoveIn packs it, CDInSize measures a packed cell and CDMoveOut unpacks it.
TEST(CellPacking, SizesAndMergesOfPartialUpdates) {
  tCell abc = Text("abc"), abcd = Text("abcd");
  // A text takes 4 bytes in front, its characters and a NUL, rounded up to an even size: "abc"
  // gives 4 + 3 + 1 = 8, "abcd" gives 9 and so 10.
  EXPECT_EQ(CDOutSize(&abc, nullptr), 8);
  EXPECT_EQ(CDOutSize(&abcd, nullptr), 10);

  // 20 bytes hold a formatted value, the 14 of a plain value and 6 for the format. The packed
  // value stays in this buffer as the stored cell for the merges below.
  char stored[20] = {};
  tCell v = Value(3);
  ASSERT_EQ(CDOutSize(&v, nullptr), 14);
  CDMoveIn(&v, stored);
  EXPECT_EQ(CDInSize(stored), 14);

  // A date value onto an unformatted value cell picks up the date format.
  tCell date = Value(86400);
  date.flags |= kCellDate;
  // The call also changes the record passed in: it comes back with the format flag and the date
  // format code, which is why the size is 20 and not 14.
  EXPECT_EQ(CDOutSize(&date, stored), 20);
  EXPECT_TRUE(date.flags & kCellFormat);
  // The cast makes a copy of the field, so that EXPECT_EQ binds its reference to the copy and not
  // to the member inside the record.
  EXPECT_EQ(decltype(date.number.formatCode)(date.number.formatCode), kDateFormatCode);

  tCell dateOnly{};
  dateOnly.flags = kCellDate;
  // A date flag without a value adds nothing to an unformatted value, and the answer is 0 rather
  // than an error.
  EXPECT_EQ(CDOutSize(&dateOnly, stored), 0);

  tCell format{};
  format.flags = kCellFormat;
  char text[20] = {};
  CDMoveIn(&abc, text);
  // A format can't be merged into a stored text. The refusal comes back as a negative number in
  // place of a size, so the sign has to be checked before the result is used as a length.
  EXPECT_EQ(CDOutSize(&format, text), -2101);

  // An alignment-only cell unpacks with value 0.0 and format 0.
  char aligned[4] = {};
  tCell align{};
  align.flags = kCellAlign;
  align.alignment = 3;
  CDMoveIn(&align, aligned);
  tCell out;
  // Set to something other than 0 beforehand, so the check below fails if CDMoveOut leaves the
  // value untouched.
  out.number.value = 9;
  CDMoveOut(aligned, &out);
  EXPECT_EQ(out.flags, kCellAlign);
  EXPECT_EQ(out.alignment, 3);
  EXPECT_EQ(decltype(out.number.value)(out.number.value), 0.0);
  EXPECT_EQ(decltype(out.number.formatCode)(out.number.formatCode), 0);
}

TEST(CellGrid, NewGridLayout) {
  Handle h = CellNewHandle();
  ASSERT_TRUE(h);
  // The 282 bytes are 4 in front of the head, 18 of head, one 4-byte table entry, 2 bytes at the
  // start of the data area and 254 of slack. dataStart (18 + 4 = 22) and usedEnd (24) count from
  // the head, not from the block, so the block size is 4 + usedEnd + slack.
  EXPECT_EQ(mem::GetSize(h), 282);
  tCellHead head = Head(h);
  EXPECT_EQ(head.maxRow, 0);
  EXPECT_EQ(head.marker, -1);
  EXPECT_EQ(head.dataStart, 22u);
  EXPECT_EQ(head.usedEnd, 24u);
  EXPECT_EQ(head.slack, 254u);
  EXPECT_EQ(CellSanity(h), 0);
  DeleteHandle(h);
}

// Walks one cell through growing, shrinking and removal while a long text is stored behind it,
// since a change of size has to shift that text and correct its table entry.
TEST(CellGrid, SetGetAndClearAcrossSizeChanges) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 9, 3), 0);
  tCell v = Value(42), t = Text(std::string(255, 'x'));
  ASSERT_EQ(CellSet(h, &v, 2, 1), 0);
  ASSERT_EQ(CellSet(h, &t, 5, 1), 0);
  // 4 bytes in front, 255 characters and the NUL: the longest text that fits.
  EXPECT_EQ(StoredSize(h, 5, 1), 260);
  tCell longer = Text(std::string(256, 'y'));  // no room for the NUL
  EXPECT_EQ(CellSet(h, &longer, 5, 1), kCellTooBig);

  // The value cell grows to a formatted cell in front of the text: the text moves.
  tCell format{};
  format.flags = kCellFormat;
  format.number.formatCode = 7;
  // A record with a format alone is merged into the stored value: 42 stays, and the cell grows
  // from 14 to 20 bytes.
  ASSERT_EQ(CellSet(h, &format, 2, 1), 0);
  EXPECT_EQ(StoredSize(h, 2, 1), 20);
  tCell got;
  ASSERT_EQ(CellGet(h, &got, 2, 1), 0);
  EXPECT_EQ(decltype(got.number.value)(got.number.value), 42);
  EXPECT_EQ(decltype(got.number.formatCode)(got.number.formatCode), 7);
  EXPECT_EQ(Describe(h, 5, 1), "t:" + std::string(255, 'x'));

  // Text over the formatted value drops value and format.
  tCell small = Text("hi");
  ASSERT_EQ(CellSet(h, &small, 2, 1), 0);
  ASSERT_EQ(CellGet(h, &got, 2, 1), 0);
  EXPECT_EQ(got.flags, kCellText);

  // An empty record removes the cell.
  tCell none{};
  ASSERT_EQ(CellSet(h, &none, 2, 1), 0);
  EXPECT_EQ(StoredSize(h, 2, 1), 0);
  // CellGetIfThereIsOne answers kCellOutside for an empty place inside the grid too, so this error
  // doesn't prove that the position is out of range. CellGet, in contrast, answers 0 with no flags
  // there.
  EXPECT_EQ(CellGetIfThereIsOne(h, &got, 2, 1), kCellOutside);

  // Outside the grid only the flags byte is touched.
  got.alignment = 5;
  // Sizes are given as the highest index: after CellSetSize(h, 9, 3) row 9 and column 3 are the
  // last ones, and row 10 or column 4 is outside.
  EXPECT_EQ(CellGet(h, &got, 10, 0), kCellOutside);
  EXPECT_EQ(got.flags, 0);
  EXPECT_EQ(got.alignment, 5);
  EXPECT_EQ(CellGet(h, &got, -1, 0), kCellOutside);
  EXPECT_EQ(CellSet(h, &v, 0, 4), kCellOutside);
  EXPECT_EQ(CellSanity(h), 0);
  DeleteHandle(h);
}

// A record that brings a text with a value or a format (behind the text's NUL
// in the record) is stored as its text alone; nothing is written past the
// text cell into the one behind it.
TEST(CellGrid, TextWithAValueOrFormatStaysInsideItsCell) {
  // The offsets count from the start of the stored cell. With "abc" the neighbour begins at byte 8
  // and its value at byte 12, so a format written at 14..19 would land in the neighbour's number.
  // With "a" the neighbour begins at byte 6, and a value written at 4..11 would hit its leading
  // bytes.
  struct Case {
    const char* text;
    uint8_t flags;
  } cases[] = {
      {"abc", kCellText | kCellFormat},                // 8 bytes; format at 14..19
      {"a", kCellText | kCellValue},                   // 6 bytes; value at 4..11
      {"abc", kCellText | kCellValue | kCellFormat | kCellDate},
  };
  for (bool compacted : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.text) + (compacted ? ", compacted" : ""));
      Handle h = CellNewHandle();
      ASSERT_EQ(CellSetSize(h, 1, 0), 0);
      tCell text = Text(c.text), neighbour = Value(1.1);
      ASSERT_EQ(CellSet(h, &text, 0, 0), 0);
      ASSERT_EQ(CellSet(h, &neighbour, 1, 0), 0);  // stored right behind the text
      if (compacted) {
        // 1 is the answer expected from CellCompact here, not an error; a caller that treats any
        // nonzero result as a failure would get this wrong.
        ASSERT_EQ(CellCompact(h), 1);
      }
      int32_t size = mem::GetSize(h);
      tCell both = Text(c.text);
      both.flags = c.flags;
      both.number.formatCode = 5;
      both.number.formatExtra = 0xFFFFFFFF;
      // The new record needs the same bytes as the text already stored, so the block must keep its
      // size and the neighbour its place. The pattern of set bits in formatExtra would show up in
      // the neighbour's value if it were written.
      ASSERT_EQ(CellSet(h, &both, 0, 0), 0);
      EXPECT_EQ(CellSanity(h), 0);
      EXPECT_EQ(mem::GetSize(h), size);
      tCell got;
      ASSERT_EQ(CellGet(h, &got, 1, 0), 0);
      EXPECT_EQ(got.flags, kCellValue);
      EXPECT_EQ(decltype(got.number.value)(got.number.value), 1.1);
      EXPECT_EQ(Describe(h, 0, 0), std::string("t:") + c.text);
      DeleteHandle(h);
    }
  }
}

// A text is never a number: neither a record that brings a text with the
// value or date flag, nor a stored text whose flags byte says value too (as a
// damaged or foreign notebook brings it) reads back as one.
TEST(CellGrid, ATextReadsAsATextWhateverItsFlagsSay) {
  // Two ways lead to the same contradiction: the flags come in with the record through CellSet, or
  // they are put into the stored byte afterwards. Both must read back as kCellText alone.
  for (uint8_t extra : {uint8_t(kCellValue), uint8_t(kCellValue | kCellDate), uint8_t(kCellDate)}) {
    for (bool damaged : {false, true}) {
      SCOPED_TRACE(std::to_string(extra) + (damaged ? " stored" : " set"));
      Handle h = CellNewHandle();
      ASSERT_EQ(CellSetSize(h, 1, 0), 0);
      tCell text = Text("twelve bytes");
      if (!damaged) text.flags |= extra;
      ASSERT_EQ(CellSet(h, &text, 0, 0), 0);
      if (damaged) {
        // Looks the text up in the raw block instead of computing its offset; this works because
        // the grid holds this one text and nothing else.
        const std::string bytes(*h, size_t(mem::GetSize(h)));
        const size_t at = bytes.find("twelve bytes");
        ASSERT_NE(at, std::string::npos);
        (*h)[at - 1] = char(uint8_t((*h)[at - 1]) | extra);   // the flags byte before the text
        // The structure check still passes with contradictory flags, so the readers have to settle
        // the contradiction themselves.
        ASSERT_EQ(CellSanity(h), 0);
      }
      tCell got{};
      ASSERT_EQ(CellGet(h, &got, 0, 0), 0);
      EXPECT_EQ(got.flags, kCellText);
      EXPECT_STREQ(got.text, "twelve bytes");
      // Two positions are read down column 0. The text must give the number 0, not its characters
      // taken as a double.
      CellNumber line[2] = {};
      ASSERT_EQ(CellNumbersOfLine(h, {0, 0, true}, 2, line), 0);
      EXPECT_EQ(line[0].flags, kCellText);
      EXPECT_EQ(line[0].value, 0);
      DeleteHandle(h);
    }
  }
}

TEST(CellGrid, DatesAndFormattedSets) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 3, 0), 0);
  tCell date = Value(3e9);
  date.flags |= kCellDate;
  ASSERT_EQ(CellSet(h, &date, 0, 0), 0);
  EXPECT_EQ(StoredSize(h, 0, 0), 14);  // onto an empty position: a plain value cell
  tCell again = date;
  // The same date a second time now meets a stored value, so the merge adds the date format that
  // the first set, onto an empty place, left out.
  ASSERT_EQ(CellSet(h, &again, 0, 0), 0);
  tCell got;
  ASSERT_EQ(CellGet(h, &got, 0, 0), 0);
  EXPECT_EQ(got.flags, kCellValue | kCellDate | kCellFormat);
  EXPECT_EQ(decltype(got.number.formatCode)(got.number.formatCode), kDateFormatCode);
  // A plain value replaces the date: the date flag goes and the format becomes 0.
  tCell plain = Value(5);
  ASSERT_EQ(CellSet(h, &plain, 0, 0), 0);
  ASSERT_EQ(CellGet(h, &got, 0, 0), 0);
  EXPECT_EQ(got.flags, kCellValue | kCellFormat);
  EXPECT_EQ(decltype(got.number.formatCode)(got.number.formatCode), 0);

  tCell ff = Value(1);
  // Unlike CellSet, CellFFSet stores a format even onto an empty place, hence 20 bytes instead of
  // 14. It also sets the format flag in the caller's record, so a record used again afterwards is
  // no longer the one first built.
  ASSERT_EQ(CellFFSet(h, &ff, 1, 0), 0);
  EXPECT_TRUE(ff.flags & kCellFormat);
  EXPECT_EQ(StoredSize(h, 1, 0), 20);
  DeleteHandle(h);
}

TEST(CellGrid, ARunOfFormattedSetsLeavesTheBytesOneAtATimeLeaves) {
  // Values, texts and a date onto empty places, then onto the same places
  // again (growing, shrinking, a value onto a formatted one), past the slack
  // of the first steps; the last place lies outside and ends the run.
  struct Place {
    // The record and position that Fill hands out for one step of the run.
    tCell cell;
    int16_t row, column;
  };
  std::vector<Place> places;
  for (int16_t k = 0; k < 300; ++k) {
    tCell c = k % 3 == 0 ? Text(std::string(size_t(k % 40), 'a')) : Value(k * 1.5);
    if (k % 7 == 0) c.flags |= kCellDate;
    places.push_back({c, int16_t(k % 20), int16_t((k / 20) % 15)});
  }
  places.push_back({Value(1), 30, 2});
  // Called with the step number to supply the record and its position. It captures nothing and
  // reaches the places through the context pointer, which is the last argument given to
  // CellFFSetRun.
  auto Fill = [](void* context, int32_t k, tCell* cell, int16_t* row, int16_t* column) {
    const Place& p = (*static_cast<std::vector<Place>*>(context))[size_t(k)];
    *cell = p.cell, *row = p.row, *column = p.column;
  };
  Handle one = CellNewHandle(), run = CellNewHandle();
  ASSERT_EQ(CellSetSize(one, 19, 14), 0);
  ASSERT_EQ(CellSetSize(run, 19, 14), 0);
  int16_t last = 0;
  // Taken by value on purpose: CellFFSet writes into the record it gets, and the run below has to
  // start from the same unchanged places.
  for (Place p : places) last = CellFFSet(one, &p.cell, p.row, p.column);
  EXPECT_EQ(last, kCellOutside);
  EXPECT_EQ(CellFFSetRun(run, int32_t(places.size()), Fill, &places), kCellOutside);
  // The same block size and used bytes (the slack's content is not kept).
  ASSERT_EQ(mem::GetSize(one), mem::GetSize(run));
  tCellHead head{};
  ASSERT_TRUE(StoredCellHead(one, &head));
  // usedEnd counts from the head, which sits 4 bytes into the block, so 4 + usedEnd covers
  // everything up to the slack.
  EXPECT_EQ(std::memcmp(*one, *run, 4 + head.usedEnd), 0);
  EXPECT_EQ(CellSanity(run), 0);
  // A damaged head stores nothing.
  (*run)[4 + 4] = 0;
  EXPECT_EQ(CellFFSetRun(run, 1, Fill, &places), kCellBadMarker);
  DeleteHandle(one);
  DeleteHandle(run);
}

TEST(CellGrid, PackedCellsAppendAsFormattedSetsOntoEmptyPlaces) {
  // Values, texts (an empty one stores nothing), dates and an alignment,
  // past several slack steps, in an order that is neither the table's nor
  // the reverse of it.
  struct Place {
    tCell cell;
    int16_t row, column;
  };
  std::vector<Place> places;
  for (int16_t k = 0; k < 300; ++k) {
    tCell c = k % 3 == 0 ? Text(std::string(size_t(k % 40), 'a' + k % 26)) : Value(k * 1.5);
    if (k % 7 == 1) c.flags |= kCellDate;
    if (k == 5) c = tCell{}, c.flags = kCellAlign, c.alignment = 2;
    // 7 and 20 share no factor, so the rows go 0, 7, 14, 1, 8 and so on, and each of the 20 rows
    // of a column comes up exactly once. That matters because CellAppendPacked refuses a place
    // that is given twice.
    places.push_back({c, int16_t((k * 7) % 20), int16_t(k / 20)});
  }
  Handle one = CellNewHandle(), bulk = CellNewHandle();
  ASSERT_EQ(CellSetSize(one, 19, 14), 0);
  ASSERT_EQ(CellSetSize(bulk, 19, 14), 0);
  std::string packed;
  char out[kMaxStoredCell];
  for (Place p : places) {
    // CellFFSet gets a copy, so that CellPackNew packs the record as it was first built.
    tCell copy = p.cell;
    ASSERT_EQ(CellFFSet(one, &copy, p.row, p.column), 0);
    // The index follows the table's order, column * number of rows + row, with 20 rows here; a
    // grid of another height needs another factor. The result is the number of bytes written to
    // out, and 0 for an empty text, which then adds nothing to the run.
    const int32_t n = CellPackNew(&p.cell, uint32_t(p.column) * 20 + uint32_t(p.row), out);
    ASSERT_GE(n, 0);
    packed.append(out, size_t(n));
  }
  ASSERT_EQ(CellAppendPacked(bulk, packed.data(), int32_t(packed.size())), 0);
  ASSERT_EQ(mem::GetSize(one), mem::GetSize(bulk));
  tCellHead head{};
  ASSERT_TRUE(StoredCellHead(one, &head));
  EXPECT_EQ(std::memcmp(*one, *bulk, 4 + head.usedEnd), 0);
  EXPECT_EQ(CellSanity(bulk), 0);

  // A faulty run stores nothing: a taken place, a place twice, an index past
  // the table, a cut cell.
  Handle grid = CellNewHandle();
  ASSERT_EQ(CellSetSize(grid, 3, 3), 0);
  tCell taken = Value(9);
  ASSERT_EQ(CellFFSet(grid, &taken, 1, 1), 0);
  // Packs one value for the small 4 x 4 grid. It shares the buffer out with the loop above, so the
  // bytes are copied into a string before the next call overwrites them.
  auto pack = [&](double v, uint32_t index) {
    tCell c = Value(v);
    const int32_t n = CellPackNew(&c, index, out);
    return std::string(out, size_t(n));
  };
  const std::string fine = pack(1, 0) + pack(2, 1);
  // Each run starts with two good cells, so an unchanged block shows that the whole run is checked
  // before anything is stored. Index 1 * 4 + 1 = 5 is the taken place (1, 1), index 0 is already
  // in the good part, and 16 is the first index behind the table's 0..15.
  const struct {
    std::string run;
    int16_t error;
  } faults[] = {
      {fine + pack(3, 1 * 4 + 1), kCellWrongCell},
      {fine + pack(3, 0), kCellWrongCell},
      {fine + pack(3, 16), kCellOutside},
      {fine + pack(3, 2).substr(0, 10), kCellShortCell},
  };
  const std::string before(*grid, size_t(mem::GetSize(grid)));
  for (const auto& f : faults) {
    EXPECT_EQ(CellAppendPacked(grid, f.run.data(), int32_t(f.run.size())), f.error);
    EXPECT_EQ(std::string(*grid, size_t(mem::GetSize(grid))), before);
  }
  // The good part on its own is accepted, which shows that the refusals above came from the third
  // cell. Index 1 is row 1 of column 0.
  ASSERT_EQ(CellAppendPacked(grid, fine.data(), int32_t(fine.size())), 0);
  EXPECT_EQ(Describe(grid, 1, 0), "v:2");
  EXPECT_EQ(CellSanity(grid), 0);
  DeleteHandle(one);
  DeleteHandle(bulk);
  DeleteHandle(grid);
}

TEST(CellGrid, BufferSetGrowsByAHundredRows) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 9, 0), 0);
  tCell v = Value(1);
  // Row 50 lies outside, so the last row becomes 50 + 100 = 150. The columns get no such reserve
  // and end at exactly 2.
  ASSERT_EQ(CellBufferSet(h, &v, 50, 2), 0);
  EXPECT_EQ(CellSizeRows(CellGetSize(h)), 150);
  EXPECT_EQ(CellSizeColumns(CellGetSize(h)), 2);
  EXPECT_EQ(Describe(h, 50, 2), "v:1");
  // A null handle answers 0, the same as a grid of one cell, so the size alone can't tell the two
  // apart.
  EXPECT_EQ(CellGetSize(nullptr), 0);
  DeleteHandle(h);
}

TEST(CellGrid, InsertAndDeleteRowsAndColumns) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 9, 3), 0);
  for (int16_t c = 0; c <= 3; c++)
    for (int16_t r = 0; r <= 9; r++) {
      // The value names its first position, 100 * column + row, so a moved cell can be traced: 204
      // came from row 4 of column 2.
      tCell v = Value(100 * c + r);
      ASSERT_EQ(CellSet(h, &v, r, c), 0);
    }
  uint32_t dataStart = Head(h).dataStart;
  // The arguments are the first and last new column, not a start and a count. Two columns of 10
  // rows add 20 entries of 4 bytes, which moves dataStart by 80, and the old column 2 becomes
  // column 4.
  ASSERT_EQ(CellColInsert(h, 2, 3), 0);
  EXPECT_EQ(Head(h).dataStart, dataStart + 80);
  EXPECT_EQ(Describe(h, 4, 2), "-");
  EXPECT_EQ(Describe(h, 4, 4), "v:204");
  EXPECT_EQ(Describe(h, 4, 5), "v:304");

  // New rows 3 and 4 push the old row 3 down to row 5 and the last row from 9 to 11. The table
  // runs by column, so a change of rows shifts entries in all of its columns.
  ASSERT_EQ(CellRowInsert(h, 3, 4), 0);
  EXPECT_EQ(Head(h).maxRow, 11);
  EXPECT_EQ(Describe(h, 2, 1), "v:102");
  EXPECT_EQ(Describe(h, 3, 1), "-");
  EXPECT_EQ(Describe(h, 5, 1), "v:103");
  EXPECT_EQ(Describe(h, 11, 5), "v:309");
  EXPECT_EQ(CellSanity(h), 0);

  // Rows 0 to 2 go, the two empty rows come first, and the old row 3 ends up at row 2. Deleting
  // columns 1 to 3 then takes the old column 1 and both empty ones, so the old column 2 becomes
  // column 1 and holds 203.
  ASSERT_EQ(CellRowDelete(h, 0, 2), 0);
  EXPECT_EQ(Describe(h, 2, 0), "v:3");
  ASSERT_EQ(CellColDelete(h, 1, 3), 0);
  EXPECT_EQ(Describe(h, 2, 1), "v:203");
  EXPECT_EQ(CellSanity(h), 0);

  // Three refusals that must not change a byte: deleting all rows, since at least one has to
  // remain, a range whose end lies before its start, and an insertion far behind the last column.
  std::string before(*h, size_t(mem::GetSize(h)));
  int16_t maxRow = Head(h).maxRow;
  EXPECT_EQ(CellRowDelete(h, 0, maxRow), kCellOutside);
  EXPECT_EQ(CellRowInsert(h, 3, 2), kCellOutside);
  EXPECT_EQ(CellColInsert(h, 9, 9), kCellOutside);
  EXPECT_EQ(std::string(*h, size_t(mem::GetSize(h))), before);
  DeleteHandle(h);
}

TEST(CellGrid, TrimSwapAndSearch) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 20, 5), 0);
  ASSERT_EQ(CellTrim(h), 0);  // nothing stored: back to 1 x 1
  // Sizes are highest indices, so 0 stands for one row and one column, not for an empty grid.
  EXPECT_EQ(CellGetSize(h), 0);

  ASSERT_EQ(CellSetSize(h, 20, 5), 0);
  tCell a = Value(1), b = Text("b");
  ASSERT_EQ(CellSet(h, &a, 3, 1), 0);
  ASSERT_EQ(CellSet(h, &b, 7, 2), 0);
  // The answer is a row number, -1 if nothing in the range matches or the column is outside, and
  // -2 if the range is reversed.
  EXPECT_EQ(CellLastInColumn(h, 2, kCellText, 0, 20), 7);
  EXPECT_EQ(CellLastInColumn(h, 2, kCellValue, 0, 20), -1);
  EXPECT_EQ(CellLastInColumn(h, 9, kCellText, 0, 20), -1);
  EXPECT_EQ(CellLastInColumn(h, 2, kCellText, 5, 4), -2);
  // The fields are top, left, bottom, right. On success CellLastInRect pulls bottom and right in
  // to the last matching cells, so the caller's rectangle is changed; an answer of 1 means that
  // nothing matched.
  CellRect rect{0, 0, 20, 5};
  ASSERT_EQ(CellLastInRect(h, kCellText | kCellValue, &rect), 0);
  EXPECT_EQ(rect.right, 2);
  EXPECT_EQ(rect.bottom, 7);
  CellRect none{10, 0, 20, 5};
  EXPECT_EQ(CellLastInRect(h, kCellText, &none), 1);

  // The two cells differ in size, 14 bytes for the value and 6 for the text "b", so a swap has to
  // suit both content and table entries.
  ASSERT_EQ(CellSwap(h, 3, 1, 7, 2), 0);
  EXPECT_EQ(Describe(h, 3, 1), "t:b");
  EXPECT_EQ(Describe(h, 7, 2), "v:1");
  EXPECT_EQ(CellSanity(h), 0);
  ASSERT_EQ(CellTrim(h), 0);
  EXPECT_EQ(CellSizeRows(CellGetSize(h)), 7);
  EXPECT_EQ(CellSizeColumns(CellGetSize(h)), 2);
  // The last row and the last column from different cells; an alignment
  // alone keeps its place.
  ASSERT_EQ(CellSetSize(h, 20, 5), 0);
  tCell aligned{};
  aligned.flags = kCellAlign;
  aligned.alignment = 2;
  ASSERT_EQ(CellSet(h, &a, 12, 0), 0);
  ASSERT_EQ(CellSet(h, &aligned, 2, 4), 0);
  ASSERT_EQ(CellTrim(h), 0);
  EXPECT_EQ(CellSizeRows(CellGetSize(h)), 12);
  EXPECT_EQ(CellSizeColumns(CellGetSize(h)), 4);
  DeleteHandle(h);
}

TEST(CellGrid, ClearDataBothPathsAgree) {
  // A small rectangle takes the cell-by-cell path, a large one the single pass.
  for (int16_t bottom : {1, 40}) {
    Handle h = CellNewHandle();
    ASSERT_EQ(CellSetSize(h, 40, 3), 0);
    for (int16_t c = 0; c <= 3; c++)
      for (int16_t r = 0; r <= 40; r++) {
        tCell v = (r % 3) ? Value(r) : Text("t" + std::to_string(r));
        v.flags |= kCellAlign;
        v.alignment = 2;
        ASSERT_EQ(CellSet(h, &v, r, c), 0);
      }
    // The order is top, bottom, left, right, unlike the CellRect order. The mask names what to
    // remove: kCellAlign takes the alignment and keeps value or text, while 0xFF empties the cell.
    ASSERT_EQ(CellClearData(h, 0, bottom, 1, 2, kCellAlign), 0);
    ASSERT_EQ(CellClearData(h, 0, bottom, 3, 3, 0xFF), 0);
    EXPECT_EQ(CellSanity(h), 0);
    tCell got;
    ASSERT_EQ(CellGet(h, &got, 1, 1), 0);
    EXPECT_EQ(got.flags, kCellValue);
    EXPECT_EQ(got.alignment, 0);
    EXPECT_EQ(Describe(h, 0, 2), "t:t0");
    EXPECT_EQ(Describe(h, 1, 3), "-");
    // Column 0 lies outside both rectangles and must keep its alignment.
    ASSERT_EQ(CellGet(h, &got, 1, 0), 0);
    EXPECT_EQ(got.alignment, 2);
    // Clearing leaves no slack on either path, so the next set that needs more bytes has to grow
    // the block.
    EXPECT_EQ(Head(h).slack, 0u);
    DeleteHandle(h);
  }
}

TEST(CellGrid, SparsifyKeepsOnlyContentInsideTheRectangle) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 5, 5), 0);
  tCell v = Value(1), f{};
  f.flags = kCellFormat;
  f.number.formatCode = 3;
  ASSERT_EQ(CellSet(h, &v, 1, 1), 0);
  ASSERT_EQ(CellSet(h, &f, 2, 2), 0);
  ASSERT_EQ(CellSet(h, &v, 5, 5), 0);
  CellRect rect{0, 0, 3, 3};
  // The result is a different handle from the one passed in. The format alone at (2, 2) doesn't
  // count as content and is dropped, and (5, 5) goes because it lies outside the rectangle, though
  // the position still exists and reads as empty rather than as an error.
  Handle sparse = SparsifyCells(h, &rect);
  ASSERT_NE(sparse, h);
  EXPECT_EQ(Describe(sparse, 1, 1), "v:1");
  EXPECT_EQ(Describe(sparse, 2, 2), "-");
  EXPECT_EQ(Describe(sparse, 5, 5), "-");
  DeleteHandle(sparse);
}

TEST(CellGrid, GridBehindAListStoreMovesWithIt) {
  Handle h = NewListHandle(kListSorted);
  ASSERT_EQ(CellInit(h), 0);
  ASSERT_EQ(CellSetSize(h, 4, 4), 0);
  tCell v = Value(8);
  ASSERT_EQ(CellSet(h, &v, 4, 4), 0);
  // Storing 300 bytes in the list makes the part in front of the grid longer. Offsets inside the
  // grid count from its own head, so the cells must still read the same afterwards.
  ASSERT_EQ(SetListItem(h, 0, 1, std::string(300, 'q').data(), 300), 0);
  EXPECT_EQ(CellSanity(h), 0);
  EXPECT_EQ(Describe(h, 4, 4), "v:8");
  DeleteHandle(h);
}

// Cells go in until one no longer fits without growing the block, so the loop stops at the first
// refusal. The 100 values need 1,400 bytes. A refused set must leave the grid intact, which the
// sanity check confirms.
TEST(CellGrid, GrowthRefusedWhenMemoryIsShort) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 99, 0), 0);
  int16_t saved = MemState;
  MemState = 2;
  int16_t err = 0;
  for (int16_t r = 0; r <= 99 && !err; r++) {
    tCell v = Value(r);
    err = CellSet(h, &v, r, 0);
  }
  // Put back before the checks, because MemState is shared with the tests that run later in this
  // process.
  MemState = saved;
  EXPECT_EQ(err, kCellNoMemory);
  EXPECT_EQ(CellSanity(h), 0);
  DeleteHandle(h);
}

TEST(CellGrid, DataSheetBoundsFit) {
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 31999, 255), 0);
  // 32,000 rows by 256 columns make 8,192,000 entries, a table of 32,768,000 bytes behind the
  // 18-byte head.
  EXPECT_EQ(Head(h).dataStart, 18u + 4u * 32000u * 256u);
  tCell v = Value(1);
  ASSERT_EQ(CellSet(h, &v, 31999, 255), 0);
  EXPECT_EQ(Describe(h, 31999, 255), "v:1");
  EXPECT_EQ(CellSetSize(h, 32767, 32767), kCellBadSize);  // beyond 16,777,215 cells
  EXPECT_EQ(CellSetSize(h, -1, 0), kCellBadSize);
  DeleteHandle(h);
}

// The size hint makes room once: the filled grid never moves and its bytes
// up to the used end (the slack behind is unspecified) are those of the same
// grid filled without the hint.
TEST(CellGrid, ReserveMakesRoomOnceAndChangesNoByte) {
  // Fills 100 x 10 cells with or without the hint and returns the used bytes. It uses EXPECT
  // throughout because it returns a string, which ASSERT doesn't allow.
  auto fill = [](bool hinted, bool* moved) {
    Handle h = CellNewHandle();
    if (hinted) {
      EXPECT_EQ(CellReserve(h, 99, 9, 1000 * kStoredValueSize + 64), 0);
    }
    // Noted after the hint, since CellReserve itself may move the block; what counts is that it
    // stays put from here on. A raw pointer into the block is good only until the next call that
    // can grow it.
    Ptr before = *h;
    EXPECT_EQ(CellSetSize(h, 99, 9), 0);
    *moved = false;
    for (int16_t c = 0; c < 10; c++)
      for (int16_t r = 0; r < 100; r++) {
        tCell cell = r == 7 ? Text("seven") : Value(r * c);
        EXPECT_EQ(CellSet(h, &cell, r, c), 0);
        *moved = *moved || *h != before;
      }
    EXPECT_EQ(CellSanity(h), 0);
    std::string bytes(*h, size_t(4 + Head(h).usedEnd));
    DeleteHandle(h);
    return bytes;
  };
  bool movedPlain, movedHinted;
  std::string plain = fill(false, &movedPlain), hinted = fill(true, &movedHinted);
  EXPECT_TRUE(movedPlain);
  EXPECT_FALSE(movedHinted);
  // Compared inside EXPECT_TRUE, so a failure reports false and doesn't print both blocks.
  EXPECT_TRUE(hinted == plain);

  Handle h = CellNewHandle();
  std::string before(*h, size_t(mem::GetSize(h)));
  EXPECT_EQ(CellReserve(h, -1, 0, 0), kCellBadSize);
  EXPECT_EQ(CellReserve(h, 32767, 32767, 0), kCellBadSize);
  EXPECT_EQ(CellReserve(h, 0, 0, -1), kCellBadSize);
  EXPECT_EQ(CellReserve(nullptr, 0, 0, 0), kCellUsedBeyondBlock);
  // The table for 1000 x 10 cells alone needs 40,000 bytes, far more than the 1,000 left by this
  // budget. The budget holds for the whole process, so it is lifted again at once.
  mem::SetBudget(mem::BytesInUse() + 1000);
  EXPECT_EQ(CellReserve(h, 999, 9, 1 << 20), kCellNoMemory);
  mem::SetBudget(SIZE_MAX);
  EXPECT_EQ(std::string(*h, size_t(mem::GetSize(h))), before);
  EXPECT_EQ(CellReserve(h, 0, 0, 0), 0);  // room enough already
  EXPECT_EQ(std::string(*h, size_t(mem::GetSize(h))), before);
  DeleteHandle(h);
}

// Each case damages one part of a healthy 2 x 2 grid and expects that part's own error number.
// From the head, the offsets are 0 for the last row, 4 for the marker, 6 for dataStart, 14 for the
// slack and 18 for the table. The 4 entries take 16 bytes, and the first cell follows 2 bytes
// behind dataStart, so its entry is 2, and adding 1 makes it odd.
TEST(CellGrid, DamagedGridsAnswerTheirErrorNumbers) {
  struct Case {
    const char* what;
    void (*damage)(Handle h);
    int16_t expected;
  } cases[] = {
      {"marker", [](Handle h) { (*h)[4 + 4] = 0; }, kCellBadMarker},
      {"max row", [](Handle h) { int16_t v = -3; std::memcpy(*h + 4, &v, 2); }, kCellBadSize},
      {"data start", [](Handle h) { (*h)[4 + 6] += 4; }, kCellBadDataStart},
      {"slack", [](Handle h) { (*h)[4 + 14] += 2; }, kCellBadBlockSize},
      {"entry odd", [](Handle h) { (*h)[4 + 18] += 1; }, kCellBadEntry},
      {"entry beyond", [](Handle h) { int32_t v = 1 << 24; std::memcpy(*h + 4 + 18, &v, 4); }, kCellBadEntry},
      {"back reference", [](Handle h) { (*h)[4 + 18 + 16 + 2] = 3; }, kCellBadBackRef},
  };
  for (const Case& c : cases) {
    Handle h = CellNewHandle();
    ASSERT_EQ(CellSetSize(h, 1, 1), 0);
    tCell v = Value(1);
    ASSERT_EQ(CellSet(h, &v, 0, 0), 0);
    // Makes sure the grid was healthy before the damage, so the error below comes from the damage
    // alone.
    ASSERT_EQ(CellSanity(h), 0);
    c.damage(h);
    EXPECT_EQ(CellSanity(h), c.expected) << c.what;
    tCell got;
    CellGet(h, &got, 0, 0);  // answers an error or the cell, never reads outside
    tCell t = Text("some longer text");
    CellSet(h, &t, 0, 0);  // refused or harmless, never outside the block
    DeleteHandle(h);
  }
}

// Random sets of every kind against a plain model, with the layout checked.
TEST(CellGrid, RandomSetsMatchAModel) {
  // A fixed seed gives the same sequence in each run, so a failing step can be reproduced.
  std::mt19937 rng(99);
  Handle h = CellNewHandle();
  ASSERT_EQ(CellSetSize(h, 15, 5), 0);
  std::map<std::pair<int, int>, std::string> model;
  // 4,000 steps over 16 x 6 = 96 places hit a place about 41 times on average, so most sets
  // replace or remove something. Of the four kinds, one empties the cell, one sets a value and two
  // set a text of 1 to 60 characters.
  for (int step = 0; step < 4000; step++) {
    int16_t r = int16_t(rng() % 16), c = int16_t(rng() % 6);
    int kind = int(rng() % 4);
    tCell cell = kind == 0 ? tCell{} : kind == 1 ? Value(rng() % 1000)
                                                 : Text(std::string(size_t(1 + rng() % 60), char('a' + rng() % 26)));
    ASSERT_EQ(CellSet(h, &cell, r, c), 0);
    std::string d = kind == 0 ? "-" : kind == 1 ? "v:" + std::to_string(int(cell.number.value)) : std::string("t:") + cell.text;
    if (kind == 0) model.erase({r, c}); else model[{r, c}] = d;
    // Checked every 50 steps and not just at the end, so damage is noticed close to the step that
    // caused it.
    if (step % 50 == 0) {
      ASSERT_EQ(CellSanity(h), 0) << step;
    }
  }
  for (int r = 0; r < 16; r++)
    for (int c = 0; c < 6; c++) {
      auto it = model.find({r, c});
      EXPECT_EQ(Describe(h, int16_t(r), int16_t(c)), it == model.end() ? "-" : it->second);
    }
  DeleteHandle(h);
}

}  // namespace

namespace {

// The reference: the line copied a cell at a time, as CellCopyLine's contract
// says.
int16_t CopyCellByCell(Handle from, CellLine source, Handle to, CellLine target, int32_t count) {
  for (int32_t k = 0; k < count; k++) {
    tCell cell{};
    const int16_t err = CellGet(from, &cell, source.down ? int16_t(source.row + k) : source.row,
                                source.down ? source.column : int16_t(source.column + k));
    if (err && err != kCellOutside) return err;
    // Empty source places are skipped, not set: an empty record passed to CellSet would remove the
    // target's own cell.
    if (!err && (cell.flags || cell.alignment))
      if (int16_t e = CellSet(to, &cell, target.down ? int16_t(target.row + k) : target.row,
                              target.down ? target.column : int16_t(target.column + k)))
        return e;
  }
  return 0;
}

}  // namespace

TEST(CellGrid, ALineCopiedInOneRunLeavesTheBytesOfACopyCellByCell) {
  // Values, texts, dates, an alignment alone and empty places; the target
  // holds cells of its own that some copies replace.
  Handle sheet = CellNewHandle();
  ASSERT_EQ(CellSetSize(sheet, 29, 5), 0);
  for (int16_t k = 0; k < 150; ++k) {
    // Leaves gaps in the source, so the copy has to pass over empty places and keep what the
    // target holds there.
    if (k % 11 == 4) continue;
    tCell c = k % 4 == 0 ? Text(std::string(size_t(k % 30), 'a' + k % 26)) : Value(k * 0.25 - 7);
    if (k % 9 == 2) c.flags |= kCellDate;
    if (k == 17) c = tCell{}, c.flags = kCellAlign, c.alignment = 3;
    ASSERT_EQ(CellSet(sheet, &c, int16_t(k % 30), int16_t(k / 30)), 0);
  }
  struct Case {
    const char* what;
    CellLine source, target;
    int32_t count;
  };
  // A line is given as row, column and direction, true for down. The fourth case reads rows 20 to
  // 44 of a sheet that ends at row 29, and the places beyond it are skipped without an error.
  const Case cases[] = {
      {"down a column onto a column", {0, 1, true}, {2, 0, true}, 30},
      {"along a row onto a column", {3, 0, false}, {0, 2, true}, 5},
      {"down a column onto a row", {5, 2, true}, {1, 0, false}, 20},
      {"past the sheet's last row and column", {20, 4, true}, {0, 1, true}, 25},
      {"from a place outside the sheet", {-3, 6, false}, {0, 0, true}, 4},
      {"nothing", {0, 0, true}, {0, 0, true}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Handle one = CellNewHandle(), run = CellNewHandle();
    for (Handle h : {one, run}) {
      ASSERT_EQ(CellSetSize(h, 39, 29), 0);
      // Gives both targets the same cells in column 0, at rows 0, 3, 6 up to 39. The first case
      // runs down that column from row 2 and so meets some of them.
      for (int16_t k = 0; k < 40; k += 3) {
        tCell own = Value(1000 + k);
        ASSERT_EQ(CellSet(h, &own, k, int16_t(k % 3)), 0);
      }
    }
    EXPECT_EQ(CopyCellByCell(sheet, c.source, one, c.target, c.count), 0);
    EXPECT_EQ(CellCopyLine(sheet, c.source, run, c.target, c.count), 0);
    ASSERT_EQ(mem::GetSize(one), mem::GetSize(run));
    EXPECT_EQ(std::memcmp(*one, *run, 4 + Head(one).usedEnd), 0);
    EXPECT_EQ(CellSanity(run), 0);
    DeleteHandle(one);
    DeleteHandle(run);
  }
  // Within one grid, and a target too small: the same answers and bytes.
  Handle one = CellNewHandle(), run = CellNewHandle();
  for (Handle h : {one, run}) {
    ASSERT_EQ(CellSetSize(h, 9, 2), 0);
    for (int16_t k = 0; k < 10; ++k) {
      tCell v = Value(k);
      ASSERT_EQ(CellSet(h, &v, k, 0), 0);
    }
  }
  // The target starts at row 2 of a grid that ends at row 9, so eight cells fit and the ninth, at
  // row 10, ends the copy. The run must leave those eight in place too, not undo them.
  EXPECT_EQ(CopyCellByCell(one, {0, 0, true}, one, {2, 1, true}, 10), kCellOutside);
  EXPECT_EQ(CellCopyLine(run, {0, 0, true}, run, {2, 1, true}, 10), kCellOutside);
  ASSERT_EQ(mem::GetSize(one), mem::GetSize(run));
  EXPECT_EQ(std::memcmp(*one, *run, 4 + Head(one).usedEnd), 0);
  // A damaged source stores nothing.
  (*sheet)[4 + 4] = 0;
  // The fault in the source is found before the target is touched, so (0, 2) stays empty.
  EXPECT_EQ(CellCopyLine(sheet, {0, 0, true}, run, {0, 2, true}, 3), kCellBadMarker);
  EXPECT_EQ(Describe(run, 0, 2), "-");
  DeleteHandle(sheet);
  DeleteHandle(one);
  DeleteHandle(run);
}

TEST(CellGrid, ALineOfNumbersReadsAsCellGetReadsEachPosition) {
  // Values, formatted values, dates, texts, an alignment alone and empty places.
  Handle sheet = CellNewHandle();
  ASSERT_EQ(CellSetSize(sheet, 29, 5), 0);
  for (int16_t k = 0; k < 150; ++k) {
    if (k % 11 == 4) continue;
    tCell c = k % 4 == 0 ? Text(std::string(size_t(k % 30 + 1), 'a' + k % 26)) : Value(k * 0.25 - 7);
    if (k % 9 == 2) c.flags |= kCellDate;
    if (k % 7 == 3) c.flags |= kCellFormat, c.number.formatCode = 5;
    if (k == 17) c = tCell{}, c.flags = kCellAlign, c.alignment = 3;
    ASSERT_EQ(CellSet(sheet, &c, int16_t(k % 30), int16_t(k / 30)), 0);
  }
  const struct {
    const char* what;
    CellLine line;
    int32_t count;
  } cases[] = {
      {"down a column", {0, 1, true}, 30},
      {"along a row", {3, 0, false}, 6},
      {"past the last row and column", {20, 4, true}, 25},
      {"from outside the grid", {-3, 6, false}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Prefilled with flags and a value that the checks below would reject, so a position that
    // CellNumbersOfLine leaves unwritten shows up.
    std::vector<CellNumber> got(size_t(c.count), CellNumber{0xFF, -1});
    ASSERT_EQ(CellNumbersOfLine(sheet, c.line, c.count, got.data()), 0);
    for (int32_t k = 0; k < c.count; ++k) {
      tCell cell{};
      const int16_t row = c.line.down ? int16_t(c.line.row + k) : c.line.row;
      const int16_t column = c.line.down ? c.line.column : int16_t(c.line.column + k);
      const int16_t err = CellGet(sheet, &cell, row, column);
      ASSERT_TRUE(err == 0 || err == kCellOutside);
      EXPECT_EQ(got[size_t(k)].flags, err ? 0 : cell.flags) << row << "," << column;
      // The number expected for a text or a place outside is 0. An alignment alone also gives 0,
      // since CellGet unpacks it with the value 0.0.
      const double value = err || (cell.flags & kCellText) ? 0 : cell.number.value;
      EXPECT_EQ(got[size_t(k)].value, value) << row << "," << column;
    }
  }
  // A damaged grid answers its fault.
  (*sheet)[4 + 4] = 0;
  CellNumber one{};
  EXPECT_EQ(CellNumbersOfLine(sheet, {0, 0, true}, 1, &one), kCellBadMarker);
  DeleteHandle(sheet);
}

// CellGetAsCopied must give, without a second grid, the same record as copying the cell to an
// empty place and reading it there.
TEST(CellGrid, ACellReadAsCopiedReadsAsTheCopyOfItDoes) {
  // Plain and formatted values, dates with and without a format, a text, an
  // alignment alone, a format alone and empty places.
  Handle sheet = CellNewHandle();
  ASSERT_EQ(CellSetSize(sheet, 11, 0), 0);
  std::vector<tCell> cells(10, tCell{});
  cells[0] = Value(2.5);
  cells[1] = Value(-7), cells[1].flags |= kCellFormat, cells[1].number.formatCode = 0x0203;
  cells[1].number.formatExtra = 0x01020304;
  cells[2] = Value(40000), cells[2].flags |= kCellDate;
  cells[3] = Value(40001), cells[3].flags |= kCellDate | kCellFormat, cells[3].number.formatCode = 0x0105;
  cells[4] = Text("a label");
  cells[5].flags = kCellAlign, cells[5].alignment = 3;
  cells[6].flags = kCellFormat, cells[6].number.formatCode = 0x0302;
  cells[8] = Value(1e300), cells[8].flags |= kCellAlign, cells[8].alignment = 2;
  for (int16_t k = 0; k < 10; ++k) {
    // Entries 7 and 9 were left zeroed and are not stored, so the line holds empty places between
    // and behind the filled ones.
    if (cells[size_t(k)].flags) {
      ASSERT_EQ(CellSet(sheet, &cells[size_t(k)], k, 0), 0);
    }
  }
  Handle copy = CellNewHandle();
  ASSERT_EQ(CellSetSize(copy, 11, 3), 0);
  ASSERT_EQ(CellCopyLine(sheet, {0, 0, true}, copy, {0, 3, true}, 12), 0);
  for (int16_t k = 0; k < 12; ++k) {
    SCOPED_TRACE(k);
    // Both records are zeroed before each read, because memcmp below compares all their bytes,
    // including those that neither call writes.
    tCell read{}, copied{};
    ASSERT_EQ(CellGetAsCopied(sheet, &read, k, 0), 0);
    ASSERT_EQ(CellGet(copy, &copied, k, 3), 0);
    EXPECT_EQ(std::memcmp(&read, &copied, sizeof read), 0);
  }
  tCell outside{};
  // The grid ends at row 11 and column 0. An empty place inside it answers 0, as rows 10 and 11
  // did above, and a position beyond it answers kCellOutside.
  EXPECT_EQ(CellGetAsCopied(sheet, &outside, 12, 0), kCellOutside);
  EXPECT_EQ(CellGetAsCopied(sheet, &outside, 0, 1), kCellOutside);
  DeleteHandle(sheet);
  DeleteHandle(copy);
}
