// Test documents written byte by byte from the stored layouts.
//
// No documents of the older kinds are at hand, so the tests write their own:
// the 100-byte old Mac header and 'TCHT' block headers in either byte order
// with two-byte packing, the Windows 5.0 preamble and header, the common
// header with its identifier, tag lists, and compound files holding a
// "Contents" stream. Nothing here goes through the library's own writers, so
// a reader is checked against the layout rather than against itself.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace fixtures {

typedef std::vector<uint8_t> Bytes;

class ByteWriter {
 public:
  explicit ByteWriter(bool bigEndian = false) : big_(bigEndian) {}
  ByteWriter& U8(uint8_t v);
  ByteWriter& U16(uint16_t v);
  ByteWriter& U32(uint32_t v);
  ByteWriter& Raw(const Bytes& b);
  ByteWriter& Fill(size_t n, uint8_t v);
  // Pads with v until the size is a multiple of n.
  ByteWriter& AlignTo(size_t n, uint8_t v = 0xBB);
  const Bytes& bytes() const { return out_; }
  size_t size() const { return out_.size(); }

 private:
  bool big_;
  Bytes out_;
};

struct OldHeader {
  bool bigEndian = true;
  uint32_t creator = 0x54434854;  // 'TCHT'
  uint16_t storedVersion = 36;
  int16_t programVersion = 3;
  int16_t sheets = 2;
  int16_t drawings = 1;
  uint32_t optionalParts = 0x5;
  int16_t slideShows = 0;
};

// 100 bytes.
Bytes OldMacHeader(const OldHeader& h);
// A block header: 14 bytes with two-byte packing, else 16 (two pad bytes
// after the type).
Bytes BlockHeader(bool bigEndian, bool twoBytePacking, int16_t type, int32_t number, int32_t size);

struct CommonHeader {
  uint32_t formatNumber = 700;
  uint32_t version = 7;
  uint8_t platform = 0;
  int32_t sheets = 3;
  int16_t drawings = 1;
  int idVersion = 7;  // which identifier: 6, 7, or 0 for none
};

// 44 bytes, little-endian.
Bytes CommonFileHeaderBytes(const CommonHeader& h);
// The Windows 5.0 header (16 bytes) behind a preamble of the given length.
Bytes Win50Header(size_t preamble, int16_t sheets, uint32_t magic = 0xBEEFFEEBu, uint32_t formatVersion = 50);

struct Tag {
  int32_t id;
  uint32_t offset;
  uint32_t size;
};
// Count, reserved value and entries, little-endian. count is the stored
// count; by default the number of entries written.
constexpr int32_t kCountOfEntries = INT32_MIN;
Bytes TagListBytes(const std::vector<Tag>& tags, int32_t count = kCountOfEntries);

// The notebook head as the older files store it: the old Mac file's 1868
// bytes (two-byte packing, either byte order; below, inside the whole
// notebook the old Mac file holds) and the Windows 5.0 file's 1904 bytes
// (little-endian, eight-byte packing). Every link slot is 0 and the
// document extra data is empty; name is at most 31 bytes.
struct NotebookHead {
  std::string name = "Accounts";
  uint32_t flags = 0x00010002;
  int16_t drawingCount = 0;
  int16_t sheetCount = 1;
  int16_t nextSheetID = 4;
  int16_t frontSheetID = 2;
  bool chartListLink = false;  // Windows 5.0 head only: the chart list slot says present
};
Bytes Win50NotebookHead(const NotebookHead& h);

// A whole old Mac notebook: what follows the file header and the first
// block header. The head, one sheet record per sheet, each sheet's cell
// grid as a block of type 2, then the notebook's linked blocks in file
// order. A link the notebook does not have still gets an empty block of
// its type, as the old writers left them.
struct OldCell {
  int16_t row = 0, column = 0;
  std::string text;    // a text cell when not empty
  double value = 0;    // else a value cell
  int16_t format = -1; // with a format code when not -1
};
struct OldSheet {
  std::string name = "Sheet";
  int16_t id = 1;
  uint32_t flags = 64;  // a data sheet
  int16_t maxRow = 0, maxColumn = 0;
  std::vector<OldCell> cells;
  bool grid = true;  // false: the grid slot is 0 and no grid block follows
};
struct OldMacNotebook {
  NotebookHead head;  // its sheet count is the number of sheets given
  std::vector<OldSheet> sheets;
  Bytes chartList;    // the chart list block's content; empty: no chart list
  // The draw-array blocks as whole blocks; empty: empty draw arrays of
  // head.drawingCount drawings without elements.
  Bytes drawArrays;
};
Bytes OldMacNotebookBody(bool bigEndian, const OldMacNotebook& nb);
// The body of a notebook with head's counts of empty data sheets and empty
// drawings.
Bytes OldMacNotebookHead(bool bigEndian, const NotebookHead& h);

// One sorted-id list as a block's content (two-byte packing): the 16-byte
// head, the entries and the items.
Bytes OldMacList(bool bigEndian, const std::vector<std::pair<int16_t, Bytes>>& items);
// A value as an 80-bit extended slot (10 bytes) in the byte order given.
Bytes Extended80(bool bigEndian, double v);

// --- Windows 5.0 files, little-endian with eight-byte packing ---

// A string of the variable kind Windows files use: a length byte (0xFF and a
// 16-bit length from 255 characters on), then the characters.
Bytes MfcString(const std::string& s);

// One Windows cell. cellType 1 text, 2 number, 3 number without format,
// 4 date or time, 5 currency. The property mask is the one a converted Mac
// cell carries: 0x8 and 0x10000 always (so the extra long and a zero extra
// size are stored), 0x1 for a text, 0x10 with the format kind, 0x2000000
// with the decimals.
struct WinCell {
  int32_t column = 0, row = 0;
  int16_t cellType = 2;
  std::string text;
  double value = 0;
  int32_t formatKind = 0;
  int16_t decimals = 0;
  uint32_t extraLong = 0;
};
Bytes Win50Cell(const WinCell& c);

// A Windows sheet record with its occupied-cell list and cells.
// columnWidths: the special columns (255 of them give the Mac column
// edges); scroll: sheet settings 1 and 2, which become the Mac scroll
// position. occupiedCount overrides the stored count of occupied cells
// when not -1 (a damaged file).
struct WinSheet {
  std::string name = "Sheet";
  std::vector<int32_t> columnWidths;
  int32_t rowHeight = 18;
  int32_t scroll[2] = {0, 0};
  std::vector<WinCell> cells;
  int64_t occupiedCount = -1;
};
Bytes Win50WindowsSheet(const WinSheet& s);

// The Mac sheet record as a Windows 5.0 file stores it: 160 bytes, no
// column edges, 32-bit point and rectangles.
struct WinMacSheet {
  std::string name = "Sheet";
  int16_t id = 1;
  uint32_t flags = 64;
  int16_t font = 3;
  uint8_t size = 12;
};
Bytes Win50MacSheetRecord(const WinMacSheet& s);

// The sheet section: the Mac sheet records (as many as the file header
// counts), the Windows sheet count, the Windows sheets, the current sheet id.
Bytes Win50SheetSection(const std::vector<WinMacSheet>& mac, const std::vector<WinSheet>& win,
                        int32_t currentSheetId);

// The sheet section of a notebook of that many empty data sheets, each with
// its Mac record (ids from 1) and its Windows sheet.
Bytes Win50BlankSheetSection(int16_t sheets, int32_t currentSheetId);

// A linked block: the 16-byte block header of eight-byte packing, then body.
Bytes Win50Block(int16_t type, int32_t number, const Bytes& body);
// One sorted-id list (eight-byte packing: entries of 8 bytes).
Bytes Win50List(const std::vector<std::pair<int16_t, Bytes>>& items);

// A whole "Contents" stream: a preamble, the header counting sheets, the
// tag list of the sections given as (tag id, bytes) with offsets and sizes
// that fit them, and the sections one after the other.
struct Win50Section {
  int32_t id;
  Bytes bytes;
};
Bytes Win50ContentsOf(int16_t sheets, const std::vector<Win50Section>& sections);
// Where section i of Win50ContentsOf(sheets, sections) begins: after the
// 24-byte preamble, the 16-byte header and the tag list.
size_t Win50SectionOffset(const std::vector<Win50Section>& sections, size_t i);

// Files: a plain one, and a compound file whose root holds the streams
// given as (name, content) pairs.
void WritePlainFile(const std::string& path, const Bytes& bytes);
bool WriteCompoundFile(const std::string& path, const std::vector<std::pair<std::string, Bytes>>& streams);
inline bool WriteContents(const std::string& path, const Bytes& contents) {
  return WriteCompoundFile(path, {{"Contents", contents}});
}

}  // namespace fixtures
