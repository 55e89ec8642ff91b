// Test documents written byte by byte from the stored layouts.
#include "fixture_writer.h"

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace fixtures {

// Builds byte images of document files and their parts, and puts them on disk. The basic calls
// append to a ByteWriter, whose byte order is fixed at construction; the larger builders fill a
// writer of their own and return its bytes, which callers splice in with Raw. Stored sizes and
// offsets come from the bodies themselves, so a body is built before the header or table that
// describes it. The layouts are positional: one field more or less shifts everything after it. The
// only state kept between calls is the block number in Block.
ByteWriter& ByteWriter::U8(uint8_t v) {
  out_.push_back(v);
  return *this;
}

ByteWriter& ByteWriter::U16(uint16_t v) {
  // The casts keep the low byte: 0x1234 goes out as 12 34 when big_ is set, else as 34 12.
  if (big_) return U8(uint8_t(v >> 8)).U8(uint8_t(v));
  return U8(uint8_t(v)).U8(uint8_t(v >> 8));
}

ByteWriter& ByteWriter::U32(uint32_t v) {
  // This orders the halves and U16 the bytes within them, so 0x11223344 becomes 44 33 22 11 in
  // little-endian order.
  if (big_) return U16(uint16_t(v >> 16)).U16(uint16_t(v));
  return U16(uint16_t(v)).U16(uint16_t(v >> 16));
}

ByteWriter& ByteWriter::Raw(const Bytes& b) {
  out_.insert(out_.end(), b.begin(), b.end());
  return *this;
}

ByteWriter& ByteWriter::Fill(size_t n, uint8_t v) {
  out_.insert(out_.end(), n, v);
  return *this;
}

// Alignment counts from the start of this writer, not of the file the bytes end up in. n must not
// be 0. With n 4, a size of 42 gains two bytes and a size of 44 none.
ByteWriter& ByteWriter::AlignTo(size_t n, uint8_t v) {
  while (out_.size() % n) out_.push_back(v);
  return *this;
}

Bytes OldMacHeader(const OldHeader& h) {
  ByteWriter w(h.bigEndian);
  w.U32(h.creator).U16(h.storedVersion).U16(uint16_t(h.programVersion)).U16(uint16_t(h.sheets));
  w.U16(uint16_t(h.drawings)).U32(h.optionalParts).U16(uint16_t(h.slideShows));
  // The fields before this take 18 bytes, and 82 more bring the header to 100.
  for (int i = 0; i < 82; i++) w.U8(uint8_t(i));
  return w.bytes();
}

Bytes BlockHeader(bool bigEndian, bool twoBytePacking, int16_t type, int32_t number, int32_t size) {
  ByteWriter w(bigEndian);
  w.U32(0x54434854).U16(uint16_t(type));
  // The magic and the type end at byte 6; the pad moves the number to a four-byte boundary at 8.
  if (!twoBytePacking) w.Fill(2, 0xBB);
  w.U32(uint32_t(number)).U32(uint32_t(size));
  return w.bytes();
}

namespace {

const uint8_t kId6[16] = {0xa7, 0xf1, 0x8e, 0xfa, 0xc7, 0x03, 0x4c, 0x68,
                          0xac, 0x82, 0x12, 0xf9, 0x4d, 0xd8, 0xd2, 0x9a};
const uint8_t kId7[16] = {0xb0, 0x01, 0x55, 0x20, 0x06, 0x94, 0x11, 0xe2,
                          0x89, 0x2e, 0x2e, 0x00, 0x20, 0x0c, 0x9a, 0x66};

}  // namespace

Bytes CommonFileHeaderBytes(const CommonHeader& h) {
  ByteWriter w;
  w.U8(0xFF).U8(0).U8(0).U8(0).U32(100).U32(h.formatNumber).U32(h.version);
  w.U8(h.platform).U8(0xFF).U8(0).U8(0).U32(uint32_t(h.sheets)).U16(uint16_t(h.drawings));
  // An idVersion other than 6 or 7 leaves this null, and the 16 bytes then count from 0 to 15,
  // which matches neither identifier.
  const uint8_t* id = h.idVersion == 6 ? kId6 : h.idVersion == 7 ? kId7 : nullptr;
  for (int i = 0; i < 16; i++) w.U8(id ? id[i] : uint8_t(i));
  // 26 bytes of fields and 16 of identifier make 42, so two pad bytes bring the header to 44.
  w.AlignTo(4);
  return w.bytes();
}

Bytes Win50Header(size_t preamble, int16_t sheets, uint32_t magic, uint32_t formatVersion) {
  ByteWriter w;
  for (size_t i = 0; i < preamble; i++) w.U8(uint8_t(0x30 + i % 7));
  w.U32(0x11223344).U32(magic).U32(formatVersion).U16(0x0102).U16(uint16_t(sheets));
  return w.bytes();
}

Bytes TagListBytes(const std::vector<Tag>& tags, int32_t count) {
  ByteWriter w;
  // An explicit count is stored as given, even 0 or a negative one, while the entries written are
  // still those in tags. That lets a list claim more or fewer entries than it holds.
  w.U32(uint32_t(count == kCountOfEntries ? int32_t(tags.size()) : count)).U32(0);
  for (const Tag& t : tags) w.U32(uint32_t(t.id)).U32(t.offset).U32(t.size);
  return w.bytes();
}

namespace {

// Name, flags, rectangle and token of the pre block.
void PreBlockStart(ByteWriter& w, const NotebookHead& h, size_t nameBytes) {
  w.U8(uint8_t(h.name.size()));
  for (char c : h.name) w.U8(uint8_t(c));
  // Length byte, name and fill add up to nameBytes. The subtraction is unsigned, so the name may
  // have at most nameBytes - 1 characters.
  w.Fill(nameBytes - 1 - h.name.size(), 0);
  w.U32(h.flags);
  w.U16(10).U16(20).U16(300).U16(400);  // rectangle
  w.U16(2).U16(1);                      // token: a data sheet, id 1
}

}  // namespace

namespace {

// The head: 1868 bytes. Every link slot is 0 but the chart list's.
Bytes OldMacHeadBytes(bool bigEndian, const NotebookHead& h, bool chartList) {
  ByteWriter w(bigEndian);
  PreBlockStart(w, h, 32);
  w.U32(0).U32(0);                  // colour table, gather list
  w.U32(chartList ? 1 : 0);         // chart list: present
  w.U32(0).U32(0);                  // unsaved, calc list
  w.U16(0).U16(uint16_t(h.drawingCount));
  w.Fill(58, 0);            // XDrawings
  w.Fill(488, 0);           // document extra data, empty
  // The region starts at byte 72, after the pre block, the links and the counts, and ends at 72 +
  // 1740 = 1812. The 58 and 488 bytes above already belong to it and bring the size to 618, which
  // leaves 1194.
  w.Fill(1812 - 618, 0xBB); // the rest of the 1740-byte region
  w.U16(0).Fill(8, 0);      // word, two unsaved handles
  w.U32(0).Fill(8, 0);      // colour list, two unsaved handles
  w.U32(0);                 // font table
  w.U16(uint16_t(h.sheetCount)).U16(uint16_t(h.sheetCount)).U16(uint16_t(h.nextSheetID));
  w.U16(uint16_t(h.frontSheetID)).U16(0);
  w.Fill(5 * 4, 0);  // link list, draw array, blind data, drawing table, window data
  return w.bytes();
}

// A sheet record: 1134 bytes (the name in 32 bytes, two-byte packing).
Bytes SheetRecord(bool bigEndian, const OldSheet& s) {
  ByteWriter w(bigEndian);
  w.U8(uint8_t(s.name.size()));
  for (char c : s.name) w.U8(uint8_t(c));
  w.Fill(31 - s.name.size(), 0);
  w.U16(uint16_t(s.id)).U32(s.flags);
  // 257 edges bound 256 columns of equal width, from 0 up to 256 * 20480 = 5242880.
  for (int i = 0; i < 257; i++) w.U32(uint32_t(i * 20480));  // column edges
  w.U32(12 * 256);                                             // row height
  w.U32(s.grid ? 1 : 0);                                       // grid slot
  w.U32(0).U32(0);                                             // scroll position
  w.U16(3).U8(12).U8(0).U8(0).U8(0);                           // font, size, style, byte, colour
  w.Fill(8, 0).U16(0);                                         // settings, word
  w.U16(0).U16(0);                                             // current cell
  w.Fill(8, 0);                                                // selection
  w.U32(0);                                                    // second handle: none
  w.Fill(8, 0).Fill(4, 0).U32(0).Fill(2, 0).U16(0);            // rectangle, words, not saved, bytes, word
  return w.bytes();
}

// A cell grid: first long 4, the 18-byte head, the column-major offset
// table, two bytes, the cells in table order.
Bytes CellGrid(bool bigEndian, const OldSheet& s) {
  const int32_t rows = s.maxRow + 1, columns = s.maxColumn + 1;
  std::vector<uint32_t> table(size_t(rows * columns), 0);
  std::vector<Bytes> cells(table.size());
  for (const OldCell& c : s.cells) {
    // Slots run down a column before moving to the next: with 3 rows, row 1 of column 1 is slot 1
    // * 3 + 1 = 4. A cell must lie within maxRow and maxColumn, or the slot falls outside the
    // table.
    const size_t slot = size_t(c.column * rows + c.row);
    ByteWriter cell(bigEndian);
    // The top byte tells the kinds apart: 0x80 text, 0x40 value, 0x50 value with a format code. A
    // text cell stores no format even when one is set. The slot shares the long and has the low 24
    // bits.
    uint32_t flags = c.text.empty() ? 0x40 : 0x80;
    if (c.text.empty() && c.format != -1) flags |= 0x10;
    cell.U32(flags << 24 | uint32_t(slot));
    if (!c.text.empty()) {
      for (char ch : c.text) cell.U8(uint8_t(ch));
      // Terminator and pad keep the length even: "ab" takes 4 + 2 + 1 bytes and one pad, 8 in all.
      // Value cells take 14 or 16, so cell offsets stay even.
      cell.U8(0).AlignTo(2, 0);
    } else {
      cell.Raw(Extended80(bigEndian, c.value));
      if (c.format != -1) cell.U16(uint16_t(c.format));
    }
    // A second cell at the same row and column replaces the first.
    cells[slot] = cell.bytes();
  }
  // Offsets count from the end of the table, where two zero bytes come first. The first cell
  // therefore lies at 2, and 0 is free to mean an empty slot.
  uint32_t next = 2;
  for (size_t i = 0; i < table.size(); i++) {
    if (cells[i].empty()) continue;
    table[i] = next;
    next += uint32_t(cells[i].size());
  }
  // Counted from after the leading long. One slot holding a 14-byte value cell gives dataStart 18
  // + 4 = 22 and next 2 + 14 = 16, so the stored end of the data is 38.
  const uint32_t dataStart = 18 + 4 * uint32_t(table.size());
  ByteWriter w(bigEndian);
  w.U32(4);
  w.U16(uint16_t(s.maxRow)).U16(uint16_t(s.maxColumn)).U16(0xFFFF);
  w.U32(dataStart).U32(dataStart + next).U32(6);  // 6 bytes of slack
  for (uint32_t o : table) w.U32(o);
  w.U8(0).U8(0);
  for (const Bytes& c : cells) w.Raw(c);
  w.Fill(6, 0);
  return w.bytes();
}

Bytes Block(bool bigEndian, int16_t type, const Bytes& body) {
  // The counter runs on for the life of the process, so building the same notebook twice gives
  // different block numbers. It starts at 2, which leaves 1 for the block that holds the notebook.
  static int32_t number = 2;
  ByteWriter w(bigEndian);
  w.Raw(BlockHeader(bigEndian, true, type, number++, int32_t(body.size()))).Raw(body);
  return w.bytes();
}

// Stored sizes of the old Mac file's window block (122 bytes: the state
// word, the custom page with two 10-byte values, a point, the ruler, a
// large point, the bounds, the view scale, the signature) and drawing
// record (76 bytes: the Mac drawing record with a 32-byte name).
constexpr size_t kWindowBlockBytes = 122;
constexpr size_t kDrawingRecordBytes = 76;

// The fixed blocks come first, then one type 22 block with the records of all drawings, then a
// window block and an empty type 11 block for each drawing. A count of 0 or less still writes the
// fixed blocks and an empty record block.
Bytes EmptyDrawArrays(bool bigEndian, int16_t drawings) {
  ByteWriter w(bigEndian);
  w.Raw(Block(bigEndian, 18, Bytes(kWindowBlockBytes, 0)));
  w.Raw(Block(bigEndian, 8, Bytes(8, 0xBB))).Raw(Block(bigEndian, 18, Bytes(8, 0xBB)));
  w.Raw(Block(bigEndian, 22, Bytes(kDrawingRecordBytes * size_t(drawings < 0 ? 0 : drawings), 0)));
  for (int16_t i = 0; i < drawings; i++) {
    w.Raw(Block(bigEndian, 18, Bytes(kWindowBlockBytes, 0))).Raw(Block(bigEndian, 11, {}));
  }
  return w.bytes();
}

}  // namespace

Bytes Extended80(bool bigEndian, double v) {
  uint16_t signExp = 0;
  uint64_t mantissa = 0;
  if (v != 0) {
    int e = 0;
    const double m = std::frexp(std::fabs(v), &e);  // v = m * 2^e, m in [0.5, 1)
    // The extended format stores its leading 1 bit, so m * 2^64 puts that bit at the top. For 1.0,
    // m is 0.5 and e is 1: the mantissa is 0x8000000000000000 and the exponent word 0x3FFF. For
    // -2.0 the word is 0xC000. v must be finite, and -0.0 is stored as plain zero.
    mantissa = uint64_t(std::ldexp(m, 64));
    signExp = uint16_t((v < 0 ? 0x8000 : 0) | (e - 1 + 16383));
  }
  Bytes b;
  b.push_back(uint8_t(signExp >> 8));
  b.push_back(uint8_t(signExp));
  for (int shift = 56; shift >= 0; shift -= 8) b.push_back(uint8_t(mantissa >> shift));
  // Little-endian order reverses the whole slot, so the mantissa comes first and the sign and
  // exponent last.
  if (!bigEndian) return Bytes(b.rbegin(), b.rend());
  return b;
}

namespace {

// A sorted-id list: the 16-byte head, entries of an id and an offset (the
// id padded to four bytes unless two-byte packing), then the items.
Bytes SortedList(bool bigEndian, bool twoBytePacking, const std::vector<std::pair<int16_t, Bytes>>& items) {
  ByteWriter w(bigEndian);
  const uint32_t entryBytes = twoBytePacking ? 6 : 8;
  // Offsets count from the start of the list. Two items of 4 and 6 bytes with two-byte packing
  // give offsets 28 and 32 and an end of 38.
  uint32_t offset = 16 + entryBytes * uint32_t(items.size());
  uint32_t end = offset;
  for (const auto& it : items) end += uint32_t(it.second.size());
  // The head stores the id of the first item, or 0 for an empty list. Nothing is sorted here, so
  // items must come in ascending id order.
  w.U32(end).U8(1).U8(0).U16(2).U16(uint16_t(items.size())).U16(uint16_t(items.empty() ? 0 : items[0].first));
  w.U32(0);
  for (const auto& it : items) {
    w.U16(uint16_t(it.first));
    if (!twoBytePacking) w.Fill(2, 0xBB);
    w.U32(offset);
    offset += uint32_t(it.second.size());
  }
  for (const auto& it : items) w.Raw(it.second);
  return w.bytes();
}

}  // namespace

Bytes OldMacList(bool bigEndian, const std::vector<std::pair<int16_t, Bytes>>& items) {
  return SortedList(bigEndian, true, items);
}

Bytes OldMacNotebookBody(bool big, const OldMacNotebook& nb) {
  NotebookHead head = nb.head;
  // The stored count must match the records written below, so it comes from the sheets and
  // overrides the one in nb.head.
  head.sheetCount = int16_t(nb.sheets.size());
  ByteWriter w(big);
  w.Raw(OldMacHeadBytes(big, head, !nb.chartList.empty()));
  for (const OldSheet& s : nb.sheets) w.Raw(SheetRecord(big, s));
  for (const OldSheet& s : nb.sheets) {
    // A sheet without a grid has 0 in its record's grid slot, and writing a block for it would
    // shift every later block by one.
    if (s.grid) w.Raw(Block(big, 2, CellGrid(big, s)));
  }
  w.Raw(Block(big, 16, {})).Raw(Block(big, 17, {})).Raw(Block(big, 3, {}));
  // This block is written even when the list is empty; only the slot in the head tells whether the
  // notebook has one.
  w.Raw(Block(big, 4, nb.chartList));
  for (int i = 0; i < 5; i++) w.Raw(Block(big, 7, {}));  // the old print records
  w.Raw(Block(big, 13, {}));                             // calc list
  // Draw arrays passed in must fit head.drawingCount, since the head has already stored that
  // count.
  w.Raw(nb.drawArrays.empty() ? EmptyDrawArrays(big, head.drawingCount) : nb.drawArrays);
  w.Raw(Block(big, 14, {})).Raw(Block(big, 20, {}));  // font table, blind data
  w.Raw(Block(big, 28, {})).Raw(Block(big, 0, {}));   // link locations, the placeholder block
  return w.bytes();
}

Bytes OldMacNotebookHead(bool bigEndian, const NotebookHead& h) {
  OldMacNotebook nb;
  nb.head = h;
  // Ids run from 1, and each sheet keeps the default grid of one empty cell. A count of 0 or less
  // gives a notebook without sheets.
  for (int16_t i = 0; i < h.sheetCount; i++) {
    OldSheet s;
    s.id = int16_t(i + 1);
    nb.sheets.push_back(s);
  }
  return OldMacNotebookBody(bigEndian, nb);
}

Bytes Win50NotebookHead(const NotebookHead& h) {
  ByteWriter w;
  PreBlockStart(w, h, 64);
  w.U32(0).U32(0);                   // colour table, gather list
  w.U32(h.chartListLink ? 1 : 0);     // chart list
  w.U32(0);                           // unsaved (no calc list)
  w.U16(0).U16(uint16_t(h.drawingCount));
  w.Fill(60, 0);             // XDrawings
  w.Fill(456, 0);            // document extra data, empty
  // The region starts at byte 100 here, as the name field is 32 bytes longer and there is one link
  // fewer, so it ends at 1840.
  w.Fill(1840 - 616, 0xBB);  // the rest of the 1740-byte region
  // The two pad bytes after the word put what follows back on a four-byte boundary, at 1844.
  w.U16(0).Fill(2, 0xBB).Fill(8, 0).U32(0).Fill(8, 0).U32(0);
  w.U16(uint16_t(h.sheetCount)).U16(uint16_t(h.sheetCount)).U16(uint16_t(h.nextSheetID));
  w.U16(uint16_t(h.frontSheetID)).U16(0).Fill(2, 0xBB);
  w.Fill(6 * 4, 0);  // draw array, link list, two unsaved, drawing table, window data
  return w.bytes();
}

Bytes Win50BlankSheetSection(int16_t sheets, int32_t currentSheetId) {
  // A negative count is taken as 0. Both vectors have the same length, so each Mac record has a
  // Windows sheet of the same name.
  std::vector<WinMacSheet> mac(size_t(sheets > 0 ? sheets : 0));
  std::vector<WinSheet> win(mac.size());
  for (size_t i = 0; i < mac.size(); i++) {
    mac[i].id = int16_t(i + 1);
    mac[i].name = win[i].name = "Sheet " + std::to_string(i + 1);
  }
  return Win50SheetSection(mac, win, currentSheetId);
}

Bytes MfcString(const std::string& s) {
  ByteWriter w;
  // 0xFF is the escape for the long form, so 254 is the longest short length. A length of 300 is
  // stored as FF 2C 01.
  if (s.size() < 0xFF) w.U8(uint8_t(s.size()));
  else w.U8(0xFF).U16(uint16_t(s.size()));
  for (char c : s) w.U8(uint8_t(c));
  return w.bytes();
}

namespace {

void Double(ByteWriter& w, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  // Low half first, which gives the little-endian double only with a little-endian writer.
  w.U32(uint32_t(bits)).U32(uint32_t(bits >> 32));
}

}  // namespace

Bytes Win50Cell(const WinCell& c) {
  uint32_t mask = 0x8 | 0x10000;
  int32_t numberKind = 0;
  int16_t alignment = 2;
  switch (c.cellType) {
    case 1: mask |= 0x1; alignment = 1; break;
    case 2: mask |= 0x10 | 0x2000000; numberKind = c.formatKind; break;
    case 4: mask |= 0x10; break;
    case 5: mask |= 0x10 | 0x2000000; break;
    default: break;
  }
  // A number ends up with mask 0x2018018, a text with 0x18009 and types 0 and 3 with 0x18008. The
  // mask changes only its own value: the fields below are written for all types.
  mask |= 0x8000;
  ByteWriter w;
  w.U16(1).U32(mask);
  w.Raw(MfcString(c.text)).Raw(MfcString("")).Raw(MfcString(""));
  w.U16(uint16_t(c.cellType)).U32(0).U32(uint32_t(c.formatKind)).U16(uint16_t(c.decimals));
  w.U32(0).U32(uint32_t(numberKind));
  w.Fill(4 * 4, 0).U16(0).U16(0).Fill(4 * 4, 0);  // attributes 3 to 12
  w.U16(uint16_t(alignment)).U16(0).U32(0).U32(0);
  // The font: height, width, escapement, orientation, weight, eight bytes.
  w.U32(uint32_t(-13)).U32(0).U32(0).U32(0).U32(400).Fill(8, 0);
  w.Raw(MfcString("Arial"));
  w.U32(c.extraLong).U32(0);  // extra long, no extra block
  w.U32(uint32_t(c.column)).U32(uint32_t(c.row));
  Double(w, c.value);
  return w.bytes();
}

Bytes Win50WindowsSheet(const WinSheet& s) {
  int32_t columns = 0, rows = 0;
  // The counts are the highest occupied index plus one, so a sheet without cells stores 0 and 0.
  for (const WinCell& c : s.cells) {
    columns = std::max(columns, c.column + 1);
    rows = std::max(rows, c.row + 1);
  }
  ByteWriter w;
  w.U32(1).Raw(MfcString(s.name));
  w.U32(uint32_t(columns)).U32(uint32_t(rows)).U32(0).U32(0);  // counts, origin
  w.U32(uint32_t(s.scroll[0])).U32(uint32_t(s.scroll[1]));
  for (int i = 2; i < 9; i++) w.U32(uint32_t(i * 10));  // sheet settings 3 to 9
  w.U32(uint32_t(s.columnWidths.size()));
  for (size_t k = 0; k < s.columnWidths.size(); k++) {
    w.U32(uint32_t(k)).U32(uint32_t(s.columnWidths[k])).U32(1);
    // Each special column carries a whole cell as its format; type 0 selects none of the cases in
    // Win50Cell.
    WinCell format;
    format.cellType = 0;
    w.Raw(Win50Cell(format));
    w.U32(uint32_t(k));
  }
  w.U32(uint32_t(s.rowHeight)).U32(0);  // row height, no special rows
  w.U32(0).U32(1).U32(1).U32(500).U32(255);
  // An override changes only the stored count; the positions and cells below are still those in
  // s.cells.
  const int64_t count = s.occupiedCount >= 0 ? s.occupiedCount : int64_t(s.cells.size());
  // From 32768 on, 0xFFFF marks a 32-bit count: 40000 is stored as FF FF 40 9C 00 00.
  if (count < 32768) w.U16(uint16_t(count));
  else w.U16(0xFFFF).U32(uint32_t(count));
  for (const WinCell& c : s.cells) w.U32(uint32_t(c.column)).U32(uint32_t(c.row));
  for (const WinCell& c : s.cells) w.Raw(Win50Cell(c));
  return w.bytes();
}

Bytes Win50MacSheetRecord(const WinMacSheet& s) {
  ByteWriter w;
  w.U8(uint8_t(s.name.size()));
  for (char c : s.name) w.U8(uint8_t(c));
  w.Fill(63 - s.name.size(), 0);
  w.U16(uint16_t(s.id)).Fill(2, 0xBB).U32(s.flags);
  w.U32(12 * 256).U32(1);             // row height, grid slot
  w.U32(7).U32(9);                    // scroll position
  w.U16(uint16_t(s.font)).U8(s.size).U8(0).U8(0).U8(0);
  w.Fill(8, 0).U16(0);                // settings, word
  w.U32(0).U32(0);                    // current cell
  w.U32(0).U32(0).U32(3).U32(2);      // selection
  w.U32(0);                           // second handle: none
  w.Fill(16, 0).U16(0).U16(0).U32(0); // rectangle, words, not saved
  w.U8(0).U8(0).U16(0);
  return w.bytes();
}

Bytes Win50SheetSection(const std::vector<WinMacSheet>& mac, const std::vector<WinSheet>& win,
                        int32_t currentSheetId) {
  ByteWriter w;
  // The Mac records have no count in front of them, unlike the Windows sheets, so mac.size() has
  // to agree with the sheet count in the file header.
  for (const WinMacSheet& m : mac) w.Raw(Win50MacSheetRecord(m));
  w.U32(uint32_t(win.size()));
  for (const WinSheet& s : win) w.Raw(Win50WindowsSheet(s));
  w.U32(uint32_t(currentSheetId));
  return w.bytes();
}

Bytes Win50Block(int16_t type, int32_t number, const Bytes& body) {
  ByteWriter w;
  w.Raw(BlockHeader(false, false, type, number, int32_t(body.size()))).Raw(body);
  return w.bytes();
}

Bytes Win50List(const std::vector<std::pair<int16_t, Bytes>>& items) { return SortedList(false, false, items); }

size_t Win50SectionOffset(const std::vector<Win50Section>& sections, size_t i) {
  // Preamble, header, the list's count and reserved value, then 12 bytes per entry. With two
  // sections, section 0 begins at 72, and section 1 at 172 if the first has 100 bytes.
  size_t at = 24 + 16 + 8 + 12 * sections.size();
  for (size_t k = 0; k < i; k++) at += sections[k].bytes.size();
  return at;
}

Bytes Win50ContentsOf(int16_t sheets, const std::vector<Win50Section>& sections) {
  std::vector<Tag> tags;
  for (size_t i = 0; i < sections.size(); i++)
    tags.push_back({sections[i].id, uint32_t(Win50SectionOffset(sections, i)), uint32_t(sections[i].bytes.size())});
  ByteWriter w;
  // The preamble length must stay the 24 that Win50SectionOffset counts, or the stored offsets
  // miss their sections.
  w.Raw(Win50Header(24, sheets)).Raw(TagListBytes(tags));
  for (const Win50Section& s : sections) w.Raw(s.bytes);
  return w.bytes();
}

void WritePlainFile(const std::string& path, const Bytes& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  // Empty content still creates the file, or cuts an existing one to nothing.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

bool WriteCompoundFile(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& streams) {
  GError* error = nullptr;
  GsfOutput* sink = gsf_output_stdio_new(path.c_str(), &error);
  if (!sink) {
    if (error) g_error_free(error);
    return false;
  }
  GsfOutfile* root = gsf_outfile_msole_new(sink);
  bool ok = root != nullptr;
  for (const auto& s : streams) {
    if (!ok) break;
    GsfOutput* child = gsf_outfile_new_child(root, s.first.c_str(), FALSE);
    // An empty stream is created without a write and still appears in the file.
    ok = child && (s.second.empty() || gsf_output_write(child, s.second.size(), s.second.data()));
    if (child) {
      // The close comes first in the condition so that it runs after a failed write too. A child
      // has to be closed before its root.
      ok = gsf_output_close(child) && ok;
      g_object_unref(child);
    }
  }
  if (root) {
    // Closing the root writes the compound file's directory and tables, so a failure here counts
    // as a failed file.
    ok = gsf_output_close(GSF_OUTPUT(root)) && ok;
    g_object_unref(root);
  }
  if (!gsf_output_is_closed(sink)) gsf_output_close(sink);
  g_object_unref(sink);
  return ok;
}

}  // namespace fixtures
