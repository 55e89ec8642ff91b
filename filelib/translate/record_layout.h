// Record layouts: fixed records described once, as data.
//
// A fixed record is a run of fields whose order, presence and alignment
// depend on the representation of the stream. Instead of a hand-written
// pair of operators per record class, each class is a RecordDesc: a row list
// in Mac order (Mac memory and the old Mac file) and, where it differs, a row
// list in Windows order (Windows memory, the Windows 5.0 file and the common
// file), written in the small layout language below. One reader and one
// writer walk any description: the reader fills a RecordImage from the
// source's layout, the writer writes the image in the destination's. Rows
// that the source lacks are written as 0; reserved rows are skipped when read
// and written with their fixed value. A value written into a narrower field
// than it was read from must fit it (kErrValueOverflow otherwise).
//
// Descriptions live in tables owned by the records they describe; a
// RecordLayouts catalogue parses the tables it is given once and looks the
// descriptions up by class name.
//
// A RecordSpec names a class, its struct alignment and its rows:
//   align  "2" in every form, "2/4" Mac order / Windows order, followed by
//          form overrides such as "mf1" (old Mac file 1); "p2": the
//          struct is laid out with two-byte packing in every form.
//   mac    rows in Mac order, numbered 1, 2, ... as the record tables number
//          them; win: the Windows order when it differs, "" when it does not.
// Row tokens:
//   u8 i8 u16 i16 u32 i32   integers        f      PdFloat (10-byte slot)
//   pt rect                 Point, Rect     h      handle slot (4 raw bytes)
//   z                       handle never saved (4 zero bytes)
//   p                       memory pointer: 4 bytes skipped, written as 0
//   b<n>                    n bytes in an array of alignment 1
//   @<Class>                a nested record of that class (described in the
//                           same catalogue, or one of its external records)
//   s<wm>,<mm>,<w5>,<mf>,<cf>[,<type>]  text of that stored length per form
//                           (cf -1: the common file's variable form), 2-byte
//                           characters in Windows memory, string type 1
//                           unless <type> is given
//   r16=<hex> r32=<hex>     reserved word: skipped when read, written fixed
//   <token>*<n>             an array of n such values
//   <token>[mm,mf,wm,w5,cf] stored only in those forms; also [mac] [win] [!mf]
//   #<n> #<a>-<b>           (Windows order) the Mac row(s) of that number;
//                           #<n>:<type> the same row stored as another type
// Rows of the Windows order that are not references are rows of their own,
// numbered after the Mac rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "filelib/streams/pdfloat.h"

namespace QPIO {

class QPStream;
class TranslationParams;
class TranslationData;
class VPRInfo;
class StringArrayClass;

struct RecordSpec {
  const char* name;
  const char* align;
  const char* mac;
  const char* win;
};

struct RecordSpecTable {
  const RecordSpec* specs;
  size_t count;
};

// A record that hand-written operators read and write and that a row
// "@<name>" nests: its image is kept as that record's data.
struct ExternalRecord {
  const char* name;
  uint32_t align;                                   // its struct alignment, for arrays of it
  std::shared_ptr<void> (*read)(QPStream& src);     // a new image read from src
  void (*write)(QPStream& dst, const void* image);  // null image: a default record
};

struct ExternalRecordTable {
  const ExternalRecord* records = nullptr;
  size_t count = 0;
};

// The five stored forms a layout can tell apart.
enum RecordForm : uint8_t { kFormMacMem = 0, kFormMacFile, kFormWinMem, kFormWin50File, kFormCommonFile };
RecordForm FormOf(const VPRInfo& vpr);
// Windows memory, the Windows 5.0 file and the common file.
bool IsWindowsOrder(const VPRInfo& vpr);

struct RecordDesc;

// The descriptions of a set of tables. Every spec is parsed when the
// catalogue is made; a spec that does not parse, a class described twice or
// a nested class described nowhere aborts with kErrNeverCalled.
class RecordLayouts {
 public:
  RecordLayouts(std::initializer_list<RecordSpecTable> tables, ExternalRecordTable externals = {});
  ~RecordLayouts();
  RecordLayouts(const RecordLayouts&) = delete;
  RecordLayouts& operator=(const RecordLayouts&) = delete;

  // The description of a class ("AxisClass"); kErrNeverCalled for a name
  // that is not described.
  const RecordDesc& Find(const char* className) const;

 private:
  struct Catalogue;
  std::unique_ptr<Catalogue> catalogue_;
};

// One value of a row: an integer, a float slot, a point/rectangle, bytes,
// a text or a nested record.
struct RecordCell {
  int64_t i[4] = {0, 0, 0, 0};
  PdFloat f = {};
  std::vector<uint8_t> bytes;
  std::shared_ptr<StringArrayClass> text;
  std::shared_ptr<struct RecordImage> sub;
  std::shared_ptr<void> external;  // the image of an external record
};

// The image of one record: per row its cells (one, or the array count).
struct RecordImage {
  std::vector<std::vector<RecordCell>> rows;
};

const char* RecordName(const RecordDesc& desc);

void ReadRecord(QPStream& src, const RecordDesc& desc, RecordImage& image);
// Writes nothing unless the destination takes data.
void WriteRecord(QPStream& dst, const RecordDesc& desc, const RecordImage& image);
// One record from src to dst.
void TranslateRecord(const RecordDesc& desc, QPStream& src, QPStream& dst, TranslationData& td);
// The stored size of a default record under those parameters.
int32_t StoredRecordSize(const RecordDesc& desc, const TranslationParams& params, const VPRInfo& vpr);

// Integer cell of row (1-based) and element; for tests and record code that
// looks at counts.
int64_t RowValue(const RecordImage& image, int row, int element = 0);
void SetRowValue(RecordImage& image, int row, int64_t value, int element = 0);

}  // namespace QPIO
