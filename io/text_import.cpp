// Text import (see text_import.h).
//
// The file is read twice: a first pass counts the lines and the fields of
// the longest line, so that the grid is sized once, and the second pass
// stores the cells. Both cut lines and fields the same way.
//
// The second pass reads the lines on the calling thread in blocks of rows;
// each block's lines are cut, recognised and packed into the grid's stored
// form on a worker thread, and the calling thread appends the blocks' cells
// to the grid in row order, so the grid is the same whatever the number of
// workers.
#include "io/text_import.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "formula/recognition.h"
#include "formula/strdata.h"
#include "foundation/memreserve.h"
#include "foundation/unitext.h"
#include "platform/encoding/encoding.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_geometry.h"

namespace {

constexpr int32_t kReadBlock = 65536;
constexpr int32_t kRowsPerBlock = 64;  // rows whose cells are stored together

// Where a record stands in its fields, at the end of one of its lines: a
// quoted field (one whose first byte other than spaces is a double quote)
// whose quotes are still open runs on over the line end.
struct QuoteState {
  bool fieldStart = true;   // nothing but spaces read of the field yet
  bool quotedField = false;
  bool inQuotes = false;
};

// Reads one line of a record into the state; true when the line ends inside
// a quoted field. The delimiter ends a field outside quotes, as the field
// cutters take it.
bool EndsInsideQuotes(const std::string& line, const char* delimiter, QuoteState* s) {
  const size_t delimiterLength = std::strlen(delimiter);
  for (size_t i = 0; i < line.size();) {
    const char c = line[i];
    if (s->inQuotes) {
      if (c == '"') s->inQuotes = false;
      i++;
      continue;
    }
    if (delimiterLength > 0 && line.compare(i, delimiterLength, delimiter) == 0) {
      *s = QuoteState{};
      i += delimiterLength;
      continue;
    }
    if (c == '"') {
      if (s->fieldStart) s->quotedField = true;
      s->inQuotes = true;
    }
    if (c != ' ') s->fieldStart = false;
    i++;
  }
  return s->inQuotes && s->quotedField;
}

// Lines of an open file, read through a buffer of its own.
struct LineReader {
  int16_t refNum = 0;
  bool held = false;  // the caller's open file: left open
  void Close() const {
    if (!held) files::Close(refNum);
  }
  std::vector<char> buffer = std::vector<char>(kReadBlock);
  int32_t count = 0;
  int32_t at = 0;
  bool atEnd = false;
  OSErr error = kNoErr;  // a read error other than the end of the file
  int64_t consumed = 0;
  // Where the next CR and the next LF of the buffer stand (count: none
  // left), found by memchr once for many short lines; -1: not looked for.
  int32_t nextCR = -1, nextLF = -1;

  // The next byte, or -1 at the end (or on an error).
  int Next() {
    if (!Fill()) return -1;
    consumed++;
    return uint8_t(buffer[size_t(at++)]);
  }
  int Peek() {
    int c = Next();
    if (c >= 0) {
      at--;
      consumed--;
    }
    return c;
  }
  // Whether a byte is there to read (reading the next block when needed).
  bool Fill() {
    if (at < count) return true;
    if (atEnd) return false;
    int32_t n = kReadBlock;
    OSErr err = files::Read(refNum, &n, buffer.data());
    if (err != kNoErr) {
      atEnd = true;
      if (err != files::kEofErr) error = err;
    }
    count = n;
    at = 0;
    nextCR = nextLF = -1;
    return n > 0;
  }
  // Where the line that starts at `at` ends in the buffer: its CR or LF, or
  // the end of what was read.
  int32_t LineEnd() {
    auto next = [this](int32_t* cached, int byte) {
      if (*cached < at) {
        const void* p = std::memchr(buffer.data() + at, byte, size_t(count - at));
        *cached = p ? int32_t(static_cast<const char*>(p) - buffer.data()) : count;
      }
      return *cached;
    };
    return std::min(next(&nextCR, 13), next(&nextLF, 10));
  }
  // One line, handed to span(begin, end) in the runs the buffer holds
  // (at most kMaxLineBytes in all); false at the end of the file with no
  // bytes.
  template <typename Span>
  bool ScanLine(Span span) {
    if (!Fill()) return false;
    size_t kept = 0;
    for (;;) {
      const char* begin = buffer.data() + at;
      const int32_t stop = LineEnd();
      const char* p = buffer.data() + stop;
      const size_t room = size_t(kMaxLineBytes) - std::min(kept, size_t(kMaxLineBytes));
      const size_t take = std::min(size_t(p - begin), room);
      if (take > 0) span(begin, begin + take);
      kept += take;
      at = stop;
      consumed += p - begin;
      if (stop < count) {
        const char ending = *p;  // read before a refill overwrites the buffer
        at++;
        consumed++;
        if (ending == 13 && Peek() == 10) Next();
        return true;
      }
      if (!Fill()) return true;
    }
  }
  // One line into *line (at most kMaxLineBytes kept); false at the end of
  // the file with no bytes.
  bool NextLine(std::string* line) {
    line->clear();
    return ScanLine([line](const char* begin, const char* end) { line->append(begin, end); });
  }
  bool first = true;  // the next line is the file's first (it may open with a byte-order mark)
  // One record: a line, and when a quoted field runs on past its end, the
  // lines up to the one that closes it, joined by line feeds (at most
  // kMaxLineBytes kept in all). quoteDelimiter is the delimiter that ends a
  // field, null where quotes do not carry a field over a line end. The
  // UTF-8 byte-order mark before the first line is not part of it.
  bool NextRecord(std::string* record, const char* quoteDelimiter) {
    if (!NextLine(record)) return false;
    if (first) {
      first = false;
      if (record->compare(0, 3, "\xEF\xBB\xBF") == 0) record->erase(0, 3);
    }
    if (!quoteDelimiter || !std::memchr(record->data(), '"', record->size())) return true;
    QuoteState state;
    if (!EndsInsideQuotes(*record, quoteDelimiter, &state)) return true;
    std::string more;
    while (NextLine(&more)) {
      if (record->size() < size_t(kMaxLineBytes)) {
        record->push_back('\n');
        record->append(more, 0, std::min(more.size(), size_t(kMaxLineBytes) - record->size()));
      }
      if (!EndsInsideQuotes(more, quoteDelimiter, &state)) break;
    }
    return true;
  }
};

bool IsASCII(const std::string& s) {
  for (char c : s)
    if (uint8_t(c) >= 0x80) return false;
  return true;
}

// The raw line rewritten for its layout: spaces as tabs become tabs, the
// comma and space layouts take tabs as spaces.
void RewriteForLayout(std::string* line, int16_t layout) {
  if (layout == kLayoutSpacesAsTabs) std::replace(line->begin(), line->end(), ' ', '\t');
  if (layout == kLayoutComma || layout == kLayoutSpace) std::replace(line->begin(), line->end(), '\t', ' ');
}

// A text cut after n bytes, less a character the cut left incomplete.
void CutToWholeCharacter(std::string* text, size_t n) {
  if (text->size() <= n) return;
  size_t start = n;
  while (start > 0 && n - start < 3 && (uint8_t((*text)[start - 1]) & 0xC0) == 0x80) start--;
  size_t keep = n;
  if (start > 0) {
    const uint8_t lead = uint8_t((*text)[start - 1]);
    const size_t width = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    if (lead >= 0xC0 && n - (start - 1) < width) keep = start - 1;
  }
  text->resize(keep);
}

// A record of the file that is UTF-8 ends with whole characters, however
// the line was cut.
void CutRecordToWholeCharacter(std::string* record) {
  if (record->size() >= size_t(kMaxLineBytes)) CutToWholeCharacter(record, record->size());
}

// A field made a cell's text: its quotes removed, then cut to what a cell
// holds, at a character's end; true when something was cut.
bool FitField(std::string* field) {
  if (field->find('"') != std::string::npos) {
    StripOutLiteral(&(*field)[0]);
    field->resize(std::strlen(field->c_str()));
  }
  if (field->size() <= size_t(kMaxFieldBytes)) return false;
  CutToWholeCharacter(field, size_t(kMaxFieldBytes));
  return true;
}

// The fields of a record, by layout: each(column, field) for every field,
// empty ones included. In the tab layout a field that opens with a double
// quote runs to its closing quote, tabs and line breaks inside it kept;
// elsewhere bytes below 0x20 are dropped.
template <typename Each>
void ForEachField(const std::string& line, int16_t layout, const char* delimiter, Each each) {
  std::string field;
  if (layout == kLayoutTab || layout == kLayoutSpacesAsTabs) {
    const bool quotes = layout == kLayoutTab;
    int32_t column = 0;
    size_t i = 0;
    for (;;) {
      // A field that does not open with a quote ends at the next tab.
      size_t first = i;
      while (first < line.size() && line[first] == ' ') first++;
      if (!quotes || first >= line.size() || line[first] != '"') {
        size_t end = first;
        bool control = false;
        for (; end < line.size() && line[end] != '\t'; end++) control = control || uint8_t(line[end]) < 0x20;
        field.assign(line, i, end - i);
        if (control)
          field.erase(std::remove_if(field.begin(), field.end(), [](char b) { return uint8_t(b) < 0x20; }),
                      field.end());
        i = end;
        if (!each(column++, &field)) return;
        if (i >= line.size()) return;
        i++;  // the tab
        continue;
      }
      field.clear();
      bool start = true, quoted = false, inQuotes = false;
      while (i < line.size() && (inQuotes || line[i] != '\t')) {
        const uint8_t b = uint8_t(line[i++]);
        if (quotes && b == '"' && (start || quoted)) {
          quoted = true;
          inQuotes = !inQuotes;
        }
        if (b != ' ') start = false;
        if (b >= 0x20 || (inQuotes && (b == '\n' || b == '\t'))) field.push_back(char(b));
      }
      if (!each(column++, &field)) return;
      if (i >= line.size()) return;
      i++;  // the tab
    }
  }
  const char* cursor = line.c_str();
  for (int32_t column = 0;; column++) {
    if (RecToStr(&cursor, &field, delimiter)) return;
    if (!each(column, &field)) return;
  }
}

const char* DelimiterOf(const ImportInfo* info) {
  switch (info->textLayout) {
    case kLayoutComma: return ",";
    case kLayoutSpace: return " ";
    case kLayoutUser: return info->userDelimiter;
    default: return "\t";
  }
}

// The delimiter that ends a field of a record whose quoted fields may run
// over line ends; null for spaces taken as tabs.
const char* QuoteDelimiterOf(int16_t layout, const char* delimiter) {
  return layout == kLayoutSpacesAsTabs ? nullptr : delimiter;
}

// The cell of a fitted field: the cell typing it gives.
void FieldToCell(const char* text, tCell* cell) {
  TypedTextToCell(std::string_view(text, strnlen(text, kMaxFieldBytes)), cell);
}

// A block of rows: its lines as read, then its cells once cut and
// recognised, in the order the grid stores them (column by column, each
// column's rows in order).
struct RowBlock {
  struct Line {
    int32_t row;  // the grid row
    std::string bytes;
  };
  struct Scanned {
    int16_t row, column;
    uint8_t flags;
    uint32_t text;           // where a text cell's text starts in `texts`
    uint8_t number[16];      // a value cell's value part
  };
  std::vector<Line> lines;
  int32_t used = 0;  // lines of `lines` holding this block's rows
  std::vector<Scanned> cells;
  std::vector<Scanned> sorted;  // room for sorting `cells`
  std::string texts;
  // The cells packed for the grid (CellPackNew), for a grid of packedRows
  // rows; 0 when they could not be packed (a cell past the grid's extent).
  std::string packed;
  int32_t packedRows = 0;
  std::vector<std::string> columnBytes;  // the packed cells of each column
  int32_t cut = 0;  // the fields of its cells that were cut to what a cell holds
};

struct ScanLayout {
  int16_t layout;
  const char* delimiter;
  CellRect rect;
  int32_t rows, columns;  // the grid's extent (0: none yet)
};

// Cuts and recognises a block's lines: each(row, column, cell) for every
// cell, in the order read, until it answers false; false then.
template <typename Each>
bool ForEachCell(RowBlock* block, const ScanLayout& how, Each each) {
  std::string line;
  tCell cell;
  bool going = true;
  block->cut = 0;
  for (int32_t l = 0; l < block->used && going; l++) {
    RowBlock::Line& raw = block->lines[size_t(l)];
    RewriteForLayout(&raw.bytes, how.layout);  // the same when done again
    const std::string* text = &raw.bytes;  // an ASCII line is UTF-8 as it stands
    if (!IsASCII(raw.bytes)) {
      UTF8RecordFromRecord(raw.bytes.data(), raw.bytes.size(), &line);
      text = &line;
    }
    ForEachField(*text, how.layout, how.delimiter, [&](int32_t column, std::string* field) {
      if (column > how.rect.right) return false;
      if (field->empty() || column < how.rect.left) return true;
      if (FitField(field)) block->cut++;
      FieldToCell(field->c_str(), &cell);
      going = each(int16_t(raw.row), int16_t(column - how.rect.left), &cell);
      return going;
    });
  }
  return going;
}

// Cuts and recognises a block's lines (on a worker or the calling thread).
// While every cell lies inside the grid's extent the cells are packed for
// the grid straight away, into a buffer for each column, and the buffers
// joined column by column; otherwise they are kept as records, ordered the
// same way, for the store's general path.
void ScanBlock(RowBlock* block, const ScanLayout& how) {
  block->cells.clear();
  block->texts.clear();
  block->packed.clear();
  block->packedRows = 0;
  if (how.rows > 0) {
    if (block->columnBytes.size() < size_t(how.columns)) block->columnBytes.resize(size_t(how.columns));
    for (int32_t c = 0; c < how.columns; c++) block->columnBytes[size_t(c)].clear();
    char out[kMaxStoredCell];
    const bool packed = ForEachCell(block, how, [&](int16_t row, int16_t column, tCell* cell) {
      if (row >= how.rows || column >= how.columns) return false;
      const int32_t n = CellPackNew(cell, uint32_t(column) * uint32_t(how.rows) + uint32_t(row), out);
      if (n < 0) return false;
      block->columnBytes[size_t(column)].append(out, size_t(n));
      return true;
    });
    if (packed) {
      size_t total = 0;
      for (int32_t c = 0; c < how.columns; c++) total += block->columnBytes[size_t(c)].size();
      block->packed.reserve(total);
      for (int32_t c = 0; c < how.columns; c++) block->packed += block->columnBytes[size_t(c)];
      block->packedRows = how.rows;
      return;
    }
  }
  ForEachCell(block, how, [&](int16_t row, int16_t column, tCell* cell) {
    RowBlock::Scanned s;
    s.row = row;
    s.column = column;
    s.flags = cell->flags;
    s.text = uint32_t(block->texts.size());
    if (cell->flags & kCellText) block->texts.append(cell->text, std::strlen(cell->text) + 1);
    else std::memcpy(s.number, &cell->number, sizeof s.number);
    block->cells.push_back(s);
    return true;
  });
  // Column by column, each column's rows in the order they were read.
  int16_t widest = 0;
  for (const RowBlock::Scanned& c : block->cells) widest = std::max(widest, c.column);
  std::vector<uint32_t> starts(size_t(widest) + 2, 0);
  for (const RowBlock::Scanned& c : block->cells) starts[size_t(c.column) + 1]++;
  for (size_t c = 1; c < starts.size(); c++) starts[c] += starts[c - 1];
  block->sorted.resize(block->cells.size());
  for (const RowBlock::Scanned& c : block->cells) block->sorted[starts[size_t(c.column)]++] = c;
  block->cells.swap(block->sorted);
}

// The k-th packed cell of a block whose cells were packed for a grid of
// another height (the grid grew meanwhile), unpacked as the grid takes it.
struct PackedCells {
  const RowBlock* block;
  int32_t at = 0;
};
void PackedCell(void* context, int32_t, tCell* cell, int16_t* row, int16_t* column) {
  PackedCells& p = *static_cast<PackedCells*>(context);
  const char* stored = p.block->packed.data() + p.at;
  const uint32_t index = CellBackRef(stored);
  std::memset(cell, 0, sizeof *cell);
  CDMoveOut(stored, cell);
  *row = int16_t(index % uint32_t(p.block->packedRows));
  *column = int16_t(index / uint32_t(p.block->packedRows));
  p.at += CDInSize(stored, int32_t(p.block->packed.size()) - p.at);
}

int32_t PackedCount(const RowBlock& block) {
  int32_t count = 0;
  for (int32_t at = 0; at < int32_t(block.packed.size()); count++)
    at += CDInSize(block.packed.data() + at, int32_t(block.packed.size()) - at);
  return count;
}

// The k-th cell of a scanned block as the grid takes it.
void BlockCell(void* context, int32_t k, tCell* cell, int16_t* row, int16_t* column) {
  const RowBlock& block = *static_cast<const RowBlock*>(context);
  const RowBlock::Scanned& s = block.cells[size_t(k)];
  cell->flags = s.flags;
  cell->alignment = 0;
  std::memset(cell->text, 0, sizeof(StrDataRec));
  if (s.flags & kCellText) std::strcpy(cell->text, block.texts.data() + s.text);
  else std::memcpy(&cell->number, s.number, sizeof s.number);
  *row = s.row;
  *column = s.column;
}

// Stores a scanned block's cells into the grid in one run. *rows and
// *columns are the last row and column the grid is known to have (-1:
// none); the grid grows, once, only past them.
int16_t StoreBlock(Handle cells, const RowBlock& block, int32_t* rows, int32_t* columns) {
  if (block.packedRows > 0) {
    // Packed cells lie inside the extent they were packed for.
    if (block.packedRows == *rows + 1)
      return CellAppendPacked(cells, block.packed.data(), int32_t(block.packed.size()));
    PackedCells unpack{&block};
    return CellFFSetRun(cells, PackedCount(block), PackedCell, &unpack);
  }
  int32_t lastRow = *rows, lastColumn = *columns;
  for (const RowBlock::Scanned& s : block.cells) {
    lastRow = std::max<int32_t>(lastRow, s.row);
    lastColumn = std::max<int32_t>(lastColumn, s.column);
  }
  if (lastRow > *rows || lastColumn > *columns) {
    if (int16_t e = CellExpandSize(cells, int16_t(lastRow), int16_t(lastColumn))) return e;
    *rows = lastRow;
    *columns = lastColumn;
  }
  return CellFFSetRun(cells, int32_t(block.cells.size()), BlockCell, const_cast<RowBlock*>(&block));
}

// Worker threads that run the jobs handed to them, oldest first, started
// once for an import (a thread a block cost the calling thread more than
// storing the block). Destroying it runs the jobs still waiting and joins
// the threads.
class ScanPool {
 public:
  explicit ScanPool(int count) {
    for (int k = 0; k < count; k++) {
      try {
        threads_.emplace_back([this] { Run(); });
      } catch (const std::system_error&) {
        break;  // as many as could be had
      }
    }
  }
  ~ScanPool() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }
  ScanPool(const ScanPool&) = delete;
  ScanPool& operator=(const ScanPool&) = delete;
  bool Started() const { return !threads_.empty(); }
  std::future<void> Submit(std::function<void()> job) {
    std::packaged_task<void()> task(std::move(job));
    std::future<void> done = task.get_future();
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      jobs_.push_back(std::move(task));
    }
    wake_.notify_one();
    return done;
  }

 private:
  void Run() {
    for (;;) {
      std::packaged_task<void()> job;
      {
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      job();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::packaged_task<void()>> jobs_;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

int gImportWorkers = 0;  // 0: one a core

int WorkerCount() {
  if (gImportWorkers > 0) return gImportWorkers;
  return int(std::max(1u, std::thread::hardware_concurrency()));
}

OSErr OpenSpec(const files::Spec& spec, int16_t* refNum) {
  return files::Open(files::SpecPath(spec), files::kPermRead, refNum);
}

}  // namespace

void SetTextImportWorkers(int count) { gImportWorkers = count; }

int16_t DelimComp(const char* at, const char* delimiter) {
  for (; *delimiter; at++, delimiter++)
    if (*at != *delimiter) return 0;
  return 1;
}

int16_t RecToStr(const char** cursor, std::string* field, const char* delimiter) {
  const char* p = *cursor;
  if (*p == 0) return 1;
  const size_t delimiterLength = std::strlen(delimiter);
  field->clear();
  for (;;) {
    const char c = *p;
    if (c == 0) break;
    if (delimiterLength > 0 && DelimComp(p, delimiter)) {
      p += delimiterLength;
      while (*p == ' ') p++;
      break;
    }
    if (c == 13) {
      p++;
      break;
    }
    p++;
    if (c == '"') {
      // Up to the closing quote: delimiters and line breaks inside belong
      // to the field; an unclosed quote runs to the record's end.
      field->push_back(c);
      for (; *p && *p != '"'; p++)
        if (uint8_t(*p) >= 0x20 || *p == '\n' || *p == '\t') field->push_back(*p);
      if (*p == '"') field->push_back(*p++);
      continue;
    }
    if (c == '\t') field->push_back(' ');
    else if (uint8_t(c) >= 0x20) field->push_back(c);
  }
  *cursor = p;
  return 0;
}

int16_t StripOutLiteral(char* text) {
  const size_t length = std::strlen(text);
  size_t first = 0;
  while (first < length && text[first] == ' ') first++;
  if (first == length) return 0;
  size_t last = length - 1;
  while (last > first && text[last] == ' ') last--;
  if (last == first || text[first] != '"' || text[last] != '"') return 0;
  size_t out = 0;
  for (size_t i = first + 1; i < last; i++) {
    text[out++] = text[i];
    if (text[i] == '"' && i + 1 < last && text[i + 1] == '"') i++;
  }
  text[out] = 0;
  return 1;
}

void UTF8RecordFromRecord(const char* line, size_t length, std::string* utf8) {
  utf8->assign(line, length);
  CutRecordToWholeCharacter(utf8);
  if (enc::IsUTF8(*utf8)) return;
  utf8->clear();
  std::u16string text;
  if (StartupScript() == kJapaneseScript && GetBestEncodingForText(line, length) == kTextEncodingMacJapanese &&
      DecodeText(line, length, kTextEncodingMacJapanese, &text)) {
    *utf8 = UnicodeToUTF8(text);
    return;
  }
  // Windows-1252, each of the five bytes it leaves unassigned read as the
  // replacement character.
  std::string piece;
  for (size_t at = 0; at < length;) {
    size_t bad = 0;
    if (enc::Convert(line + at, length - at, enc::Encoding::kWindowsLatin1, enc::Encoding::kUTF8, &piece, &bad)) {
      *utf8 += piece;
      break;
    }
    if (bad > 0 && enc::Convert(line + at, bad, enc::Encoding::kWindowsLatin1, enc::Encoding::kUTF8, &piece))
      *utf8 += piece;
    *utf8 += "\xEF\xBF\xBD";
    at += bad + 1;
  }
}

int16_t GetTextFileType(int16_t refNum, int16_t layout) {
  char block[kDetectBlock];
  int32_t count = kDetectBlock;
  OSErr err = files::Read(refNum, &count, block);
  if (ImportThermCheck(0) != 0) return kLayoutCancelled;
  int16_t answer = 0;
  if (count > 0 && std::memchr(block, 0, size_t(count))) answer = kLayoutBinary;
  else if (count >= 3 && std::memcmp(block, "ID;", 3) == 0) answer = kLayoutSylk;
  else if (layout != 0) answer = layout;
  bool comma = false;
  while (answer == 0) {
    for (int32_t i = 0; i < count && answer == 0; i++) {
      if (block[i] == ',') comma = true;
      if (block[i] == '\t') answer = kLayoutTab;
    }
    if (answer || err != kNoErr) break;
    count = kDetectBlock;
    err = files::Read(refNum, &count, block);
    if (err != kNoErr && err != files::kEofErr) break;
    if (ImportThermCheck(0) != 0) return kLayoutCancelled;
  }
  if (answer == 0) answer = comma ? kLayoutComma : kLayoutTab;
  files::SetPos(refNum, files::kFromStart, 0);
  return answer;
}

namespace {

// A block of rows being scanned on a worker, and when it is done.
struct InFlight {
  std::unique_ptr<RowBlock> block;
  std::future<void> done;
};

// The file and what both passes over it share.
struct TextPasses {
  int16_t layout = 0;
  const char* delimiter = nullptr;
  const char* quoteDelimiter = nullptr;
  CellRect rect{};
  LineReader reader;
  size_t ahead = 0;  // the blocks scanned ahead of the one stored
  std::deque<std::unique_ptr<RowBlock>> spare;
  std::deque<InFlight> flight;
  // After the blocks: destroyed first, so no job outlives its block.
  std::unique_ptr<ScanPool> pool;
};

// What the first pass finds: the records, the last that holds a field, the
// last field of the longest and the bytes kept of the longest record.
struct FirstPass {
  int32_t lines = 0, lastLine = -1, maxField = -1;
  size_t longest = 0;
};

// The rows the import reads into: the whole sheet, or the caller's limits
// cut to it.
CellRect ImportRect(const ImportInfo* info) {
  CellRect rect{0, 0, kLastSheetRow, kLastSheetColumn};
  if (info->useLimits) {
    rect = info->limits;
    rect.bottom = std::min(rect.bottom, kLastSheetRow);
    rect.right = std::min(rect.right, int16_t(rect.left + kLastSheetColumn));
  }
  return rect;
}

// The caller's open file from its start, or the file opened.
OSErr OpenImportFile(const ImportInfo* info, LineReader* reader) {
  reader->held = info->heldOpen != 0;
  if (reader->held) {
    reader->refNum = info->refNum;
    return files::SetPos(reader->refNum, files::kFromStart, 0);
  }
  return OpenSpec(info->fileSpec, &reader->refNum);
}

// The workers of the second pass, started before the first: a thread's stack
// is mapped under the process's memory map lock, which the backing of the
// grid's fresh memory holds for long stretches once it runs. One thread
// fewer than the cores: the calling thread, which reads every line and
// stores every block, is the one the others wait for, and a thread for each
// block ahead kept it off its core. A line takes at least its break, so a
// file of fewer bytes than a block's rows is one block, scanned on the
// calling thread with no pool to start.
void StartScanPool(TextPasses* p) {
  const int workers = WorkerCount();
  p->ahead = workers > 1 ? size_t(workers) * 2 : 0;
  int32_t bytes = INT32_MAX;
  if (files::GetEOF(p->reader.refNum, &bytes) != kNoErr) bytes = INT32_MAX;
  const int64_t mostBlocks = int64_t(bytes) / kRowsPerBlock + 1;
  if (p->ahead > 0 && mostBlocks > 1)
    p->pool = std::make_unique<ScanPool>(int(std::min<int64_t>(workers - 1, mostBlocks)));
}

// First pass: the records and the fields of the longest one; 0, or the stop
// or the read error that ends the import.
int16_t CountRecords(TextPasses* p, FirstPass* first) {
  std::string raw;
  const bool byTabs = p->layout == kLayoutTab || p->layout == kLayoutSpacesAsTabs;
  int32_t& lines = first->lines;
  for (;;) {
    if (!p->reader.NextRecord(&raw, p->quoteDelimiter)) break;
    first->longest = std::max(first->longest, raw.size());
    // Stop works while the lines are counted too.
    if (lines % 256 == 0)
      if (int16_t stop = ImportThermCheck(0)) return stop;
    if (lines > p->rect.bottom) {
      lines++;
      continue;  // counted as left out
    }
    if (!raw.empty()) {
      int32_t fields = 0;
      RewriteForLayout(&raw, p->layout);
      if (byTabs && !std::memchr(raw.data(), '"', raw.size())) {
        fields = int32_t(std::count(raw.begin(), raw.end(), '\t')) + 1;  // as ForEachField cuts
      } else {
        ForEachField(raw, p->layout, p->delimiter, [&](int32_t column, std::string*) {
          fields = column + 1;
          return true;
        });
      }
      if (fields > 0) first->lastLine = lines;
      first->maxField = std::max(first->maxField, fields - 1);
    }
    lines++;
  }
  return p->reader.error;
}

// The blocks the second pass reads lines into, with room for their lines,
// made before the grid's memory is backed: growing the heap waits for the
// memory map lock too. Room for their packed cells too, as much as a block
// of formatted values takes: a buffer grown on a worker comes from that
// thread's own heap and, freed, stays there out of reach of what the chart
// of the cells asks for next (some 20 MB for a sheet-wide file of numbers).
void MakeRowBlocks(TextPasses* p, const FirstPass& first, int32_t lastColumn) {
  const int32_t wantedRows = std::max<int32_t>(0, std::min<int32_t>(first.lastLine, p->rect.bottom) + 1);
  const size_t blocks = std::min<size_t>(p->ahead + 1, size_t(wantedRows + kRowsPerBlock - 1) / kRowsPerBlock);
  const size_t columnRoom = size_t(kRowsPerBlock) * kStoredFormattedSize;
  const size_t columns = size_t(std::max<int32_t>(0, lastColumn + 1));
  for (size_t b = 0; b < blocks; b++) {
    p->spare.push_back(std::make_unique<RowBlock>());
    RowBlock& made = *p->spare.back();
    made.lines.resize(kRowsPerBlock);
    for (RowBlock::Line& l : made.lines) l.bytes.reserve(first.longest);
    made.columnBytes.resize(columns);
    for (std::string& c : made.columnBytes) c.reserve(columnRoom);
    made.packed.reserve(columns * columnRoom);
  }
}

// The grid given its extent, with its memory reserved and backed on another
// thread (held by prefault) while this one fills it in; 0 or the error.
OSErr SizeImportGrid(Handle cells, int32_t lastRow, int32_t lastColumn, std::unique_ptr<mem::RoomPrefault>* prefault) {
  // Numbers keep the format they were written in: a formatted value each.
  const int32_t bytes = (lastRow + 1) * (lastColumn + 1) * kStoredFormattedSize;
  // With the table of one more row and column: the clean-up after the read
  // may put an empty title row or column in front of numbers, and that
  // growth must not move the whole grid to a block half as large again.
  if (lastRow >= INT16_MAX || lastColumn >= INT16_MAX ||
      CellReserve(cells, int16_t(lastRow + 1), int16_t(lastColumn + 1), bytes) != 0)
    CellReserve(cells, int16_t(lastRow), int16_t(lastColumn), bytes);
  *prefault = std::make_unique<mem::RoomPrefault>(cells, mem::GetSize(cells));
  return CellSetSize(cells, int16_t(lastRow), int16_t(lastColumn));
}

// The reader back at the file's start for the second pass, and the
// recognition tables and the script the encodings are guessed for made
// before any worker reads them.
void RewindForCells(LineReader* reader) {
  files::SetPos(reader->refNum, files::kFromStart, 0);
  reader->count = reader->at = 0;
  reader->atEnd = false;
  reader->consumed = 0;
  reader->first = true;
  char warm[kMaxFieldBytes + 1] = "0";
  StrData(warm, sizeof warm);
  StartupScript();
}

// The lines of one block read into it, up to the next multiple of the
// block's row count; 0, or the stop or lack of memory that ends the pass.
int16_t ReadBlockLines(TextPasses* p, RowBlock* block, int32_t lastRead, int32_t* row, bool* fileEnded) {
  for (; *row <= lastRead; (*row)++) {
    if (MemOK() != 0) return kImportNoMemory;
    if (block->used == int32_t(block->lines.size())) block->lines.emplace_back();
    RowBlock::Line& line = block->lines[size_t(block->used)];
    if (!p->reader.NextRecord(&line.bytes, p->quoteDelimiter)) {
      *fileEnded = true;
      return 0;
    }
    const int16_t result = ImportThermCheck(int32_t(std::min<int64_t>(p->reader.consumed, INT32_MAX)));
    if (result != 0) return result;
    if (!line.bytes.empty() && *row >= p->rect.top) {
      line.row = *row - p->rect.top;
      block->used++;
    }
    if ((*row + 1) % kRowsPerBlock == 0) {
      (*row)++;
      return 0;
    }
  }
  return 0;
}

// The oldest block in flight, once scanned, stored into the grid and kept
// for reuse; 0 or the error of the store.
int16_t StoreOldest(TextPasses* p, Handle cells, int32_t* knownRows, int32_t* knownColumns) {
  InFlight oldest = std::move(p->flight.front());
  p->flight.pop_front();
  if (oldest.done.valid()) oldest.done.get();
  const int16_t e = StoreBlock(cells, *oldest.block, knownRows, knownColumns);
  if (e == 0) gImportOverflow.texts += oldest.block->cut;
  p->spare.push_back(std::move(oldest.block));
  return e;
}

// Second pass: the cells, a block of rows at a time. Workers cut and
// recognise the blocks while this thread reads the lines ahead and stores
// the finished blocks in order. The whole blocks read before a stop or a
// failure of the reading are stored still, as they would have been one at
// a time; a failure to store stores no more.
int16_t ReadCells(TextPasses* p, Handle cells, int32_t lastRead, int32_t knownRows, int32_t knownColumns) {
  ScanLayout how{p->layout, p->delimiter, p->rect, 0, 0};
  int16_t result = 0, storeFailed = 0;
  std::unique_ptr<RowBlock> block;
  bool fileEnded = false;
  for (int32_t row = 0; row <= lastRead && result == 0 && !fileEnded;) {
    if (!block) {
      if (p->spare.empty()) p->spare.push_back(std::make_unique<RowBlock>());
      block = std::move(p->spare.front());
      p->spare.pop_front();
      block->used = 0;
    }
    result = ReadBlockLines(p, block.get(), lastRead, &row, &fileEnded);
    if (result != 0) break;
    InFlight next{std::move(block), {}};
    how.rows = knownRows + 1;
    how.columns = knownColumns + 1;
    if (p->pool && p->pool->Started()) {
      RowBlock* scanned = next.block.get();
      next.done = p->pool->Submit([scanned, how] { ScanBlock(scanned, how); });
    } else {
      ScanBlock(next.block.get(), how);  // one worker, or no thread to be had
    }
    p->flight.push_back(std::move(next));
    while (result == 0 && p->flight.size() > p->ahead)
      result = storeFailed = StoreOldest(p, cells, &knownRows, &knownColumns);
  }
  while (!p->flight.empty() && storeFailed == 0) {
    storeFailed = StoreOldest(p, cells, &knownRows, &knownColumns);
    if (result == 0) result = storeFailed;
  }
  for (InFlight& f : p->flight)
    if (f.done.valid()) f.done.wait();
  return result;
}

}  // namespace

int16_t TextImport(ImportInfo* info) {
  TextPasses p;
  p.layout = info->textLayout;
  p.delimiter = DelimiterOf(info);
  p.rect = ImportRect(info);
  p.quoteDelimiter = QuoteDelimiterOf(p.layout, p.delimiter);
  OSErr err = OpenImportFile(info, &p.reader);
  if (err != kNoErr) return err;
  StartScanPool(&p);

  FirstPass first;
  if (const int16_t stop = CountRecords(&p, &first)) {
    p.reader.Close();
    return stop;
  }
  if (!info->useLimits) {
    gImportOverflow.rows = std::max(0, first.lines - (kLastSheetRow + 1));
    gImportOverflow.columns = std::max(0, first.maxField - kLastSheetColumn);
  }

  Handle cells = info->cells;
  EmptyImportGrid(cells);
  const int32_t lastRow = std::min<int32_t>(first.lastLine, p.rect.bottom) - p.rect.top;
  const int32_t lastColumn = std::min<int32_t>(first.maxField, p.rect.right) - p.rect.left;
  int32_t knownRows = -1, knownColumns = -1;  // the extent the grid has been given
  MakeRowBlocks(&p, first, lastColumn);
  std::unique_ptr<mem::RoomPrefault> prefault;
  if (lastRow >= 0 && lastColumn >= 0) {
    err = SizeImportGrid(cells, lastRow, lastColumn, &prefault);
    if (err != 0) {
      p.reader.Close();
      return err;
    }
    knownRows = lastRow;
    knownColumns = lastColumn;
  }

  RewindForCells(&p.reader);
  int16_t result = ReadCells(&p, cells, std::min<int32_t>(first.lastLine, p.rect.bottom), knownRows, knownColumns);
  if (p.reader.error != kNoErr && result == 0) result = p.reader.error;
  p.reader.Close();
  return result;
}
