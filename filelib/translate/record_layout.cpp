// The layout language of record_layout.h: parsing the descriptions of a
// catalogue once, and the one reader, writer and measure that walk them.
#include "filelib/translate/record_layout.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

#include "filelib/core/errors.h"
#include "filelib/streams/stream.h"
#include "filelib/text/string_fields.h"
#include "filelib/translate/list_entries.h"
#include "filelib/translate/stored_size.h"

namespace QPIO {

namespace {

enum RowKind : uint8_t { kU8, kI8, kU16, kI16, kU32, kI32, kFloat, kPoint, kRect, kHandle, kZero, kBytes, kNested,
                         kText, kRes16, kRes32, kExternal };

struct Row {
  RowKind kind = kU8;
  uint8_t forms = 0x1F;  // bit per RecordForm
  int slot = 0;          // index into the image's rows
  int32_t count = 1;     // array length (bytes of kBytes)
  uint32_t fill = 0;     // reserved value
  int32_t textBytes[5] = {0, 0, 0, 0, 0};
  EStringType stringType = kStringNulTerminated;
  std::string nested;                       // the class a kNested or kExternal row names
  const RecordDesc* nestedDesc = nullptr;   // kNested: resolved in the row's catalogue
  const ExternalRecord* external = nullptr;
};

}  // namespace

struct RecordDesc {
  std::string name;
  uint8_t align[5] = {2, 2, 2, 2, 2};
  bool packing2 = false;  // the struct is laid out with two-byte packing in every form
  std::vector<Row> mac;
  std::vector<Row> win;
  int slots = 0;
};

namespace {

[[noreturn]] void BadSpec(const std::string& what) {
  LException::Throw(kErrNeverCalled, ("bad record layout: " + what).c_str());
}

uint8_t ParseForms(const std::string& s) {
  if (s == "mac") return 0x03;
  if (s == "win") return 0x1C;
  bool negate = !s.empty() && s[0] == '!';
  uint8_t mask = 0;
  size_t start = negate ? 1 : 0;
  while (start < s.size()) {
    size_t end = s.find(',', start);
    if (end == std::string::npos) end = s.size();
    std::string f = s.substr(start, end - start);
    static const char* const kNames[5] = {"mm", "mf", "wm", "w5", "cf"};
    bool found = false;
    for (int i = 0; i < 5; i++)
      if (f == kNames[i]) mask |= uint8_t(1 << i), found = true;
    if (!found) BadSpec(s);
    start = end + 1;
  }
  return negate ? uint8_t(~mask & 0x1F) : mask;
}

const ExternalRecord* FindExternal(const ExternalRecordTable& externals, const std::string& name) {
  for (size_t i = 0; i < externals.count; i++)
    if (name == externals.records[i].name) return &externals.records[i];
  return nullptr;
}

void ParseType(const std::string& t, const ExternalRecordTable& externals, Row& row) {
  static const struct { const char* name; RowKind kind; } kTypes[] = {
      {"u8", kU8}, {"i8", kI8}, {"u16", kU16}, {"i16", kI16}, {"u32", kU32}, {"i32", kI32}, {"f", kFloat},
      {"pt", kPoint}, {"rect", kRect}, {"h", kHandle}, {"z", kZero}};
  for (const auto& k : kTypes)
    if (t == k.name) {
      row.kind = k.kind;
      return;
    }
  if (t == "p") {  // a pointer of the writing program: meaningless elsewhere
    row.kind = kRes32;
    row.fill = 0;
  } else if (t[0] == '@') {
    row.nested = t.substr(1);
    row.external = FindExternal(externals, row.nested);
    row.kind = row.external ? kExternal : kNested;
  } else if (t[0] == 'b') {
    row.kind = kBytes;
    row.count = std::atoi(t.c_str() + 1);
  } else if (t[0] == 's') {
    row.kind = kText;
    const char* p = t.c_str() + 1;
    for (int i = 0; i < 5; i++) {
      row.textBytes[i] = int32_t(std::strtol(p, const_cast<char**>(&p), 10));
      if (*p == ',') p++;
    }
    if (*p) row.stringType = EStringType(std::strtol(p, nullptr, 10));
  } else if (t.compare(0, 4, "r16=") == 0 || t.compare(0, 4, "r32=") == 0) {
    row.kind = t[1] == '1' ? kRes16 : kRes32;
    row.fill = uint32_t(std::strtoul(t.c_str() + 4, nullptr, 16));
  } else {
    BadSpec(t);
  }
}

// One token without its [forms] and *count suffixes.
void ParseToken(std::string t, const ExternalRecordTable& externals, Row& row) {
  size_t br = t.find('[');
  if (br != std::string::npos) {
    row.forms = ParseForms(t.substr(br + 1, t.size() - br - 2));
    t.resize(br);
  }
  size_t star = t.find('*');
  if (star != std::string::npos) {
    row.count = std::atoi(t.c_str() + star + 1);
    t.resize(star);
  }
  ParseType(t, externals, row);
}

std::vector<std::string> Tokens(const char* s) {
  std::vector<std::string> out;
  std::string cur;
  for (const char* p = s; ; p++) {
    if (*p == ' ' || *p == '\0') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
      if (*p == '\0') break;
    } else {
      cur += *p;
    }
  }
  return out;
}

RecordDesc Parse(const RecordSpec& spec, const ExternalRecordTable& externals) {
  RecordDesc d;
  d.name = spec.name;
  std::vector<std::string> al = Tokens(spec.align);
  if (al.empty()) BadSpec(spec.name);
  int macAlign = std::atoi(al[0].c_str());
  size_t slash = al[0].find('/');
  int winAlign = slash == std::string::npos ? macAlign : std::atoi(al[0].c_str() + slash + 1);
  for (int i = 0; i < 5; i++) d.align[i] = uint8_t(i < 2 ? macAlign : winAlign);
  for (size_t i = 1; i < al.size(); i++) {
    if (al[i] == "p2") {
      d.packing2 = true;
      continue;
    }
    uint8_t forms = ParseForms(al[i].substr(0, 2));
    for (int f = 0; f < 5; f++)
      if (forms & (1 << f)) d.align[f] = uint8_t(std::atoi(al[i].c_str() + 2));
  }
  for (const std::string& t : Tokens(spec.mac)) {
    Row row;
    ParseToken(t, externals, row);
    row.slot = d.slots++;
    d.mac.push_back(row);
  }
  for (const std::string& t : Tokens(spec.win)) {
    if (t[0] == '#') {
      int a = std::atoi(t.c_str() + 1), b = a;
      size_t dash = t.find('-');
      size_t colon = t.find(':');
      if (dash != std::string::npos) b = std::atoi(t.c_str() + dash + 1);
      if (a < 1 || b > int(d.mac.size()) || a > b) BadSpec(t);
      for (int n = a; n <= b; n++) {
        Row row = d.mac[size_t(n - 1)];
        if (colon != std::string::npos) ParseToken(t.substr(colon + 1), externals, row);
        d.win.push_back(row);
      }
    } else {
      Row row;
      ParseToken(t, externals, row);
      row.slot = d.slots++;
      d.win.push_back(row);
    }
  }
  if (d.win.empty()) d.win = d.mac;
  return d;
}

const std::vector<Row>& RowsFor(const RecordDesc& d, RecordForm form) {
  return form >= kFormWinMem ? d.win : d.mac;
}

int32_t ElementAlign(const Row& row, RecordForm form) {
  switch (row.kind) {
    case kU16: case kI16: case kRes16: case kPoint: case kRect: return 2;
    case kU32: case kI32: case kRes32: case kHandle: case kZero: return 4;
    case kFloat: return 8;
    case kNested: return row.nestedDesc->align[form];
    case kExternal: return int32_t(row.external->align);
    default: return 1;
  }
}

void SetTextParams(const Row& row, StringArrayClass& s, RecordForm form, bool input) {
  int32_t bytes = row.textBytes[form == kFormWinMem ? 0 : form == kFormMacMem ? 1 : form == kFormWin50File ? 2
                                : form == kFormMacFile ? 3 : 4];
  uint32_t charBytes = form == kFormWinMem ? 2 : 1;
  if (bytes < 0) {
    if (input) s.SetInputParamsForCommonFile(); else s.SetOutputParamsForCommonFile();
  } else if (input) {
    s.SetInputParams(bytes, charBytes, row.stringType);
  } else {
    s.SetOutputParams(true, bytes, charBytes, row.stringType);
  }
}

void ReadCell(QPStream& src, const Row& row, RecordForm form, RecordCell& c) {
  switch (row.kind) {
    case kU8: { unsigned char v; src >> v; c.i[0] = v; break; }
    case kI8: { signed char v; src >> v; c.i[0] = v; break; }
    case kU16: { uint16_t v; src >> v; c.i[0] = v; break; }
    case kI16: { int16_t v; src >> v; c.i[0] = v; break; }
    case kU32: { uint32_t v; src >> v; c.i[0] = v; break; }
    case kI32: { int32_t v; src >> v; c.i[0] = v; break; }
    case kRes16: { uint16_t v; src >> v; break; }
    case kRes32: { uint32_t v; src >> v; break; }
    case kFloat:
      src >> c.f;
      break;
    case kPoint: { Point p; src >> p; c.i[0] = p.v; c.i[1] = p.h; break; }
    case kRect: { Rect r; src >> r; c.i[0] = r.top; c.i[1] = r.left; c.i[2] = r.bottom; c.i[3] = r.right; break; }
    case kHandle: { Handle h; src >> h; c.i[0] = h.ref; break; }
    case kZero: { NoSaveHandle<ZeroAlways> z; src >> z; c.i[0] = 0; break; }
    case kBytes: {
      c.bytes.assign(size_t(row.count), 0);
      src.BeginArrayIO(1);
      for (int32_t k = 0; k < row.count; k++) { char ch; src >> ch; c.bytes[size_t(k)] = uint8_t(ch); }
      src.EndArrayIO();
      break;
    }
    case kNested:
      c.sub = std::make_shared<RecordImage>();
      ReadRecord(src, *row.nestedDesc, *c.sub);
      break;
    case kText:
      c.text = std::make_shared<StringArrayClass>();
      SetTextParams(row, *c.text, form, true);
      src >> *c.text;
      break;
    case kExternal:
      c.external = row.external->read(src);
      break;
  }
}

void CheckRange(int64_t v, int64_t lo, int64_t hi) {
  if (v < lo || v > hi) LException::Throw(kErrValueOverflow, "value does not fit its stored field");
}

void WriteCell(QPStream& dst, const Row& row, RecordForm form, const RecordCell* c) {
  static const RecordCell kZeroCell;
  if (!c) c = &kZeroCell;
  int64_t v = c->i[0];
  switch (row.kind) {
    case kU8: CheckRange(v, 0, 0xFF); dst << (unsigned char)v; break;
    case kI8: CheckRange(v, -128, 127); dst << (signed char)v; break;
    case kU16: CheckRange(v, 0, 0xFFFF); dst << uint16_t(v); break;
    case kI16: CheckRange(v, INT16_MIN, INT16_MAX); dst << int16_t(v); break;
    case kU32: CheckRange(v, 0, 0xFFFFFFFFll); dst << uint32_t(v); break;
    case kI32: CheckRange(v, INT32_MIN, INT32_MAX); dst << int32_t(v); break;
    case kRes16: dst << uint16_t(row.fill); break;
    case kRes32: dst << uint32_t(row.fill); break;
    case kFloat: dst << c->f; break;
    case kPoint: dst << Point{int16_t(c->i[0]), int16_t(c->i[1])}; break;
    case kRect: dst << Rect{int16_t(c->i[0]), int16_t(c->i[1]), int16_t(c->i[2]), int16_t(c->i[3])}; break;
    case kHandle: { Handle h; h.ref = uint32_t(v); dst << h; break; }
    case kZero: { NoSaveHandle<ZeroAlways> z{0}; dst << z; break; }
    case kBytes:
      dst.BeginArrayIO(1);
      for (int32_t k = 0; k < row.count; k++)
        dst << char(size_t(k) < c->bytes.size() ? c->bytes[size_t(k)] : 0);
      dst.EndArrayIO();
      break;
    case kNested: {
      static const RecordImage kEmpty;
      WriteRecord(dst, *row.nestedDesc, c->sub ? *c->sub : kEmpty);
      break;
    }
    case kText: {
      StringArrayClass s;
      if (c->text) s = *c->text;
      SetTextParams(row, s, form, false);
      dst << s;
      break;
    }
    case kExternal:
      row.external->write(dst, c->external.get());
      break;
  }
}

bool IsArray(const Row& row) { return row.count != 1 && row.kind != kBytes; }

}  // namespace

RecordForm FormOf(const VPRInfo& vpr) {
  if (vpr.IsWinMem()) return kFormWinMem;
  if (vpr.IsWin50File()) return kFormWin50File;
  if (vpr.IsCommonFile()) return kFormCommonFile;
  if (vpr.IsRepresentationFile()) return kFormMacFile;
  return kFormMacMem;
}

bool IsWindowsOrder(const VPRInfo& vpr) { return vpr.IsWinMem() || vpr.IsWin50FileOrCommonFile(); }

// The map's nodes never move, so rows keep pointers to the descriptions they
// nest.
struct RecordLayouts::Catalogue {
  std::map<std::string, RecordDesc> byName;
};

RecordLayouts::RecordLayouts(std::initializer_list<RecordSpecTable> tables, ExternalRecordTable externals)
    : catalogue_(new Catalogue) {
  std::map<std::string, RecordDesc>& byName = catalogue_->byName;
  for (const RecordSpecTable& t : tables)
    for (size_t i = 0; i < t.count; i++)
      if (!byName.emplace(t.specs[i].name, Parse(t.specs[i], externals)).second)
        BadSpec(std::string("record described twice: ") + t.specs[i].name);
  for (auto& entry : byName)
    for (std::vector<Row>* rows : {&entry.second.mac, &entry.second.win})
      for (Row& row : *rows)
        if (row.kind == kNested) row.nestedDesc = &Find(row.nested.c_str());
}

RecordLayouts::~RecordLayouts() = default;

const RecordDesc& RecordLayouts::Find(const char* className) const {
  auto it = catalogue_->byName.find(className);
  if (it == catalogue_->byName.end()) BadSpec(std::string("no record ") + className);
  return it->second;
}

const char* RecordName(const RecordDesc& desc) { return desc.name.c_str(); }

void ReadRecord(QPStream& src, const RecordDesc& desc, RecordImage& image) {
  RecordForm form = FormOf(src.GetVPRInfo());
  image.rows.assign(size_t(desc.slots), {});
  EStructAlignment saved = src.GetAlignment();
  if (desc.packing2) src.BeginStructIO(desc.align[form], kPacking2); else src.BeginStructIO(desc.align[form]);
  for (const Row& row : RowsFor(desc, form)) {
    if (!(row.forms & (1 << form))) continue;
    std::vector<RecordCell>& cells = image.rows[size_t(row.slot)];
    int32_t n = IsArray(row) ? row.count : 1;
    cells.assign(size_t(n), RecordCell());
    if (IsArray(row)) src.BeginArrayIO(uint32_t(ElementAlign(row, form)));
    for (int32_t k = 0; k < n; k++) ReadCell(src, row, form, cells[size_t(k)]);
    if (IsArray(row)) src.EndArrayIO();
  }
  if (desc.packing2) src.EndStructIO(saved); else src.EndStructIO();
}

void WriteRecord(QPStream& dst, const RecordDesc& desc, const RecordImage& image) {
  if (!dst.DataOutput()) return;
  RecordForm form = FormOf(dst.GetVPRInfo());
  EStructAlignment saved = dst.GetAlignment();
  if (desc.packing2) dst.BeginStructIO(desc.align[form], kPacking2); else dst.BeginStructIO(desc.align[form]);
  for (const Row& row : RowsFor(desc, form)) {
    if (!(row.forms & (1 << form))) continue;
    const std::vector<RecordCell>* cells =
        size_t(row.slot) < image.rows.size() ? &image.rows[size_t(row.slot)] : nullptr;
    int32_t n = IsArray(row) ? row.count : 1;
    if (IsArray(row)) dst.BeginArrayIO(uint32_t(ElementAlign(row, form)));
    for (int32_t k = 0; k < n; k++)
      WriteCell(dst, row, form, cells && size_t(k) < cells->size() ? &(*cells)[size_t(k)] : nullptr);
    if (IsArray(row)) dst.EndArrayIO();
  }
  if (desc.packing2) dst.EndStructIO(saved); else dst.EndStructIO();
}

void TranslateRecord(const RecordDesc& desc, QPStream& src, QPStream& dst, TranslationData&) {
  RecordImage image;
  ReadRecord(src, desc, image);
  WriteRecord(dst, desc, image);
}

namespace {
struct DescAndImage {
  const RecordDesc* desc;
  const RecordImage* image;
};
void WriteDescAndImage(QPStream& s, const void* v) {
  const DescAndImage* p = static_cast<const DescAndImage*>(v);
  WriteRecord(s, *p->desc, *p->image);
}
}  // namespace

int32_t StoredRecordSize(const RecordDesc& desc, const TranslationParams& params, const VPRInfo& vpr) {
  RecordImage empty;
  DescAndImage v{&desc, &empty};
  return StreamUtils::MeasureStoredSize(&WriteDescAndImage, &v, params, vpr);
}

int64_t RowValue(const RecordImage& image, int row, int element) {
  if (row < 1 || size_t(row) > image.rows.size() || size_t(element) >= image.rows[size_t(row - 1)].size()) return 0;
  return image.rows[size_t(row - 1)][size_t(element)].i[0];
}

void SetRowValue(RecordImage& image, int row, int64_t value, int element) {
  if (row < 1) return;
  if (image.rows.size() < size_t(row)) image.rows.resize(size_t(row));
  auto& cells = image.rows[size_t(row - 1)];
  if (cells.size() <= size_t(element)) cells.resize(size_t(element) + 1);
  cells[size_t(element)].i[0] = value;
}

}  // namespace QPIO
