// The chart advisor's ranking: the relations, the rule walk of one template,
// the gallery filter, the two orderings, the suggestions, and the loading of
// the base records from the data file or the resource (see advisor_scoring.h).
#include "chart/objects/advisor_scoring.h"
#include "chart/engine/kind_table.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/chart_kinds.h"
#include "chart/objects/template_collection.h"
#include "foundation/handles.h"
#include "foundation/messages.h"  // OKAlert
#include "foundation/sorting.h"
#include "foundation/unitext.h"   // QPGetIndString
#include "platform/cf/bundle.h"
#include "platform/cf/locale.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"

// Fills a list with one entry per catalogue template, scores each entry, sorts the list and copies
// its head into the suggestion slots. Entries point by index to a template and a base record, so
// sorting moves small entries and leaves the records where they are. The base records must be
// loaded before the list is filled, because filling chooses each entry's record by the number
// held. CalcChartAdvisor drives the rest: it copies the settings to casCopy, which the comparisons
// read together with cadi, since the sort hands them nothing but two positions. A positive first
// option word ranks suggestions for the described data; a negative one filters and orders the
// gallery.
Handle bctaHdl = nullptr;
int16_t numOfBaseChartTypes = 0;
Handle ctlHdl = nullptr;
int16_t numOfChartTypes = 0;
Handle sugChartIndex = nullptr;
Handle sugChartPICTs = nullptr;
int16_t numOfSuggestions = kMaxSuggestions;
ChartAdvisorSettings casCopy{};
DataCharacterization cadi{};

namespace {

constexpr int32_t kRecordSize = int32_t(sizeof(BaseChartAttributes));
// One score for everything that passes the gallery filter, so the score key parts passing from
// failing entries and the later keys order those that pass.
constexpr int16_t kPass = 300;

// Whether cadi describes the selection the chart type list was filled for.
bool gCharacterized = false;

const BaseChartAttributes* BaseRecord(int16_t index) { return BaseChartRecord(index); }

int16_t* Slots(Handle h) { return h ? reinterpret_cast<int16_t*>(*h) : nullptr; }

// The base records name their kind by its stored number.
bool KindIn(int16_t stored, std::initializer_list<ChartKind> kinds) { return KindOneOf(ChartKindOrNone(stored), kinds); }

std::string NameOf(int16_t templateIndex) {
  const TemplateDesc* t = ChartTemplateAt(templateIndex);
  if (!t) return std::string();
  return std::string(reinterpret_cast<const char*>(t->name() + 1), t->name()[0]);
}

// A position without a template gives an empty name here, so it still compares without a null
// test.
int16_t NameOrder(const ChartTypeEntry& a, const ChartTypeEntry& b) {
  return int16_t(cf::CompareIgnoringCaseAndMarks(NameOf(a.templateIndex), NameOf(b.templateIndex)));
}

// The class test of one option: when the classes differ, the entry whose
// class equals the option comes first (0 when the classes are equal).
int16_t CACompare(int16_t option, int16_t classA, int16_t classB) {
  if (classA == classB) return 0;
  return classA == option ? -1 : 1;
}

// The source of a catalogue template: 3 flagged, 2 from a library, 1 basic.
int16_t SourceOf(const TemplateDesc& t) {
  // The flag is tested first, so a flagged template that also comes from a library file counts as
  // 3, not 2.
  if (TemplateItemFlags(t) & 0x40) return 3;
  return TemplateLibraryFile(t) != 0 ? 2 : 1;
}

// The sum is cut back to 16 bits and wraps instead of stopping at the limit: 32767 plus 1 gives
// -32768.
int16_t Add(int16_t score, int32_t amount) { return int16_t(uint16_t(score) + uint16_t(int16_t(amount))); }

// Replaces the base records with count records; 0 when they were taken.
int16_t TakeRecords(const void* records, int32_t count) {
  // The global handle and the count change only once the block has been obtained. The block is
  // dereferenced after the resize because resizing may move it.
  Handle h = GetCAHdls(bctaHdl, count * kRecordSize);
  if (!h) return 1;
  bctaHdl = h;
  std::memcpy(*bctaHdl, records, size_t(count * kRecordSize));
  numOfBaseChartTypes = int16_t(count);
  return 0;
}

}  // namespace

const BaseChartAttributes* BaseChartRecord(int16_t index) {
  if (!bctaHdl || index < 0 || index >= numOfBaseChartTypes) return nullptr;
  // The count is checked against the real size of the block as well: index 2 needs (2 + 1) * 46 =
  // 138 bytes. The pointer returned goes into the block, so it must not be kept across a resize or
  // a delete of bctaHdl.
  if (int32_t(index + 1) * kRecordSize > mem::GetSize(bctaHdl)) return nullptr;
  return reinterpret_cast<const BaseChartAttributes*>(*bctaHdl) + index;
}

int16_t MulDiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return 0;
  // The product is formed in 64 bits, so two 32-bit factors cannot overflow before the division;
  // the narrowing to 16 bits comes last.
  return int16_t(int64_t(a) * b / c);
}

int16_t GetTruth(int16_t relation, int16_t expected, int16_t actual) {
  int32_t e = expected, a = actual;
  // The cap bounds the penalty for an excess. Under relation 5 with expected 10, actual 15 gives
  // 200 * 5 / 10 - 100 = 0, and actual 50 is cut to 20 and gives -100. Relation 6 is capped too:
  // with expected 1, actual 3 becomes 2 and gives 0 rather than -100. With expected 0 there is no
  // cap, and MulDiv's 0 makes relation 5 give -100 for a positive actual.
  if (relation >= 5 && relation <= 9 && e != 0 && a > 2 * e) a = 2 * e;
  switch (relation) {
    case 0: return 100;
    case 1: return a < e ? 100 : 0;
    case 2: return a == e ? 100 : 0;
    case 3: return e != 0 && a % e == 0 ? 100 : 0;
    // Expected 0 is tested first because a remainder by zero is undefined. An actual of 0 counts
    // as a multiple of any other expected value.
    case 4: return a > e ? 100 : 0;
    case 5:
    case 8: return a <= e ? 100 : int16_t(MulDiv(200, 2 * e - a, std::abs(e)) - 100);
    case 6: {
      int32_t d = std::abs(a - e);
      return d == 0 ? 100 : d == 1 ? 0 : -100;
    }
    case 7:
    // A shortfall costs in proportion: with expected 10, actual 5 gives 200 * 5 / 10 - 100 = 0 and
    // actual 0 gives -100.
    case 9: return a >= e ? 100 : int16_t(MulDiv(200, a, std::abs(e)) - 100);
    default: return 0;
  }
}

// --- loading ------------------------------------------------------------------------

Handle GetCAHdls(Handle handle, int32_t size) {
  if (!handle) return mem::NewHandle(size);
  if (mem::GetSize(handle) == size) return handle;
  // A null result means the size could not be had; the caller's own handle variable is untouched,
  // so callers assign the result only after testing it.
  return mem::SetSize(handle, size) == 0 && mem::GetSize(handle) == size ? handle : Handle();
}

bool CheckBaseChartRecords(const BaseChartAttributes* records, int32_t count) {
  if (count < 1 || count > kMaxBaseChartTypes) return false;
  // Kinds beyond the records are scored with the fallback record.
  if (count <= kFallbackBaseRecord) return false;
  for (int32_t n = 0; n < count; ++n) {
    const BaseChartAttributes& b = records[n];
    // Record n must describe kind n + 1, because FillChartTypeList finds a record as kind minus 1
    // without searching.
    if (b.kind != n + 1) return false;
    for (const BaseChartRule& r : b.rules)
      if (r.relation < 0 || r.relation > 9) return false;
    // CalcPlotDialogValue uses the category as a bit number in a 32-bit mask, hence the range 0 to
    // 31.
    if (b.category < 0 || b.category > 31) return false;
  }
  return true;
}

int16_t ReadBaseChartAttributesFile(const std::string& path) {
  int16_t ref = 0;
  if (files::Open(path, files::kPermRead, &ref) != 0) return 1;
  int32_t eof = 0;
  std::vector<uint8_t> bytes;
  // Nothing longer than the largest accepted file is read.
  bool ok = files::GetEOF(ref, &eof) == 0 && eof >= 2 && eof <= 2 + int32_t(kMaxBaseChartTypes) * kRecordSize;
  if (ok) {
    bytes.resize(size_t(eof));
    // The count goes in as the length wanted and is compared afterwards, so a short read is
    // refused like a failed one.
    int32_t count = eof;
    ok = files::Read(ref, &count, bytes.data()) == 0 && count == eof;
  }
  files::Close(ref);
  if (!ok) return 1;
  int16_t count;
  std::memcpy(&count, bytes.data(), 2);
  if (count < 1 || count >= kMaxBaseChartTypes + 1 || eof != int32_t(count) * kRecordSize + 2) return 1;
  // The records are copied out and checked before TakeRecords runs, so a refused file leaves the
  // records already held as they were.
  std::vector<BaseChartAttributes> records(static_cast<size_t>(count));
  std::memcpy(records.data(), bytes.data() + 2, size_t(count) * kRecordSize);
  if (!CheckBaseChartRecords(records.data(), count)) return 1;
  return TakeRecords(records.data(), count);
}

int16_t ReadQPBaseChartAttributes() {
  unsigned char name[256], folder[256];
  QPGetIndString(name, kAdvisorFileStrings, 24);
  QPGetIndString(folder, kAdvisorFileStrings, 23);
  std::string file(reinterpret_cast<const char*>(name + 1), name[0]);
  std::string sub(reinterpret_cast<const char*>(folder + 1), folder[0]);
  std::string package = bundle::Folder();
  if (file.empty() || package.empty() || file.find('/') != std::string::npos) return 1;
  // The folder holding the package is tried first: for a package at /Apps/Prog that is /Apps.
  // Where no parent can be cut off, the string is empty and the search goes straight to the
  // sub-folder inside the package.
  std::string beside = package.substr(0, package.find_last_of('/') == std::string::npos ? 0 : package.find_last_of('/'));
  if (!beside.empty() && ReadBaseChartAttributesFile(beside + "/" + file) == 0) return 0;
  if (sub.empty() || sub.find('/') != std::string::npos) return 1;
  return ReadBaseChartAttributesFile(package + "/" + sub + "/" + file);
}

int16_t UseDefaultCAS() {
  Handle h = res::Get(res::FourCC("HEXA"), kBaseChartResource);
  int32_t size = h ? mem::GetSize(h) : 0;
  bool ok = h && size % kRecordSize == 0;
  std::vector<BaseChartAttributes> records(ok ? size_t(size / kRecordSize) : 0);
  if (ok) {
    // The resource's flipper has put its words in the running machine's order.
    std::memcpy(records.data(), *h, size_t(size));
    ok = CheckBaseChartRecords(records.data(), size / kRecordSize);
  }
  if (h) res::Release(h);
  // A missing resource, a refused one and a lack of memory all end in the same alert. Success is 1
  // here but 0 in ReadQPBaseChartAttributes, which is why LoadBaseChartRecords tests the two
  // differently.
  if (!ok || TakeRecords(records.data(), int32_t(records.size())) != 0) {
    OKAlert(kAdvisorNoRulesMessage);
    return 0;
  }
  return 1;
}

// --- the chart type list ------------------------------------------------------------

ChartTypeEntry* ChartTypeAt(int16_t n) {
  if (!ctlHdl || n < 0 || n >= numOfChartTypes) return nullptr;
  if (int32_t(n + 1) * int32_t(sizeof(ChartTypeEntry)) > mem::GetSize(ctlHdl)) return nullptr;
  return reinterpret_cast<ChartTypeEntry*>(*ctlHdl) + n;
}

TemplateDesc* SuggestedTemplate(int16_t slot) {
  // Slots past numOfSuggestions may still hold values from an earlier, longer ranking, so the
  // count limits the lookup as well as the array size.
  if (slot < 0 || slot >= numOfSuggestions || slot >= kMaxSuggestions || !sugChartIndex) return nullptr;
  return ChartTemplateAt(Slots(sugChartIndex)[slot]);
}

int16_t FillChartTypeList() {
  if (!ChartFiller.handle && !ConstructChartTemplates(FilterText, 0)) return 0;
  const int16_t count = CatalogueSize();
  Handle list = GetCAHdls(ctlHdl, int32_t(count) * int32_t(sizeof(ChartTypeEntry)));
  if (!list) return 0;
  ctlHdl = list;
  numOfChartTypes = count;
  for (int16_t i = 0; i < count; ++i) {
    const TemplateDesc* t = ChartTemplateAt(i);
    ChartTypeEntry e{i, -1, 1, 0};
    int16_t kind = t ? t->kind() : 0;
    // Kind 5 takes record 4; a kind outside the loaded records takes the fallback. With no records
    // loaded the index stays -1, and both scoring functions then give the entry 0.
    if (kind >= 1 && kind <= numOfBaseChartTypes) e.baseIndex = int16_t(kind - 1);
    else if (kFallbackBaseRecord < numOfBaseChartTypes) e.baseIndex = kFallbackBaseRecord;
    if (t) e.source = SourceOf(*t);
    *ChartTypeAt(i) = e;
  }
  return 1;
}

int16_t LoadBaseChartRecords() {
  if (bctaHdl) return 1;
  return ReadQPBaseChartAttributes() == 0 || UseDefaultCAS() ? 1 : 0;
}

int16_t PrepareGalleryTable() { return LoadBaseChartRecords() && FillChartTypeList() ? 1 : 0; }

int16_t InitChartAdvisor() {
  // Cleared first, so that a failure on the way leaves the advisor marked as not characterized.
  gCharacterized = false;
  uint8_t hasData = 0;
  CharacterizeChartData(&cadi, &hasData);
  if (cadi.categories < 1 || cadi.series < 1 || !hasData) {
    OKAlert(kAdvisorNoDataMessage);
    return 0;
  }
  if (!FillChartTypeList()) return 0;
  for (Handle* slots : {&sugChartIndex, &sugChartPICTs})
    if (!*slots) *slots = NewZeroHandle(2 * kMaxSuggestions);
  if (!sugChartIndex || !sugChartPICTs) return 0;
  cadi.source = 0;
  gCharacterized = true;
  return 1;
}

bool AdvisorCharacterized() { return gCharacterized && bctaHdl && ctlHdl; }

void DeleteChartAdvisor() {
  for (Handle* h : {&bctaHdl, &ctlHdl, &sugChartIndex, &sugChartPICTs}) {
    // The handle is set to null as well as freed: LoadBaseChartRecords reads the records again
    // only when bctaHdl is null, and the lookups take null as nothing held.
    DeleteHandle(*h);
    *h = nullptr;
  }
  numOfBaseChartTypes = 0;
  numOfChartTypes = 0;
  gCharacterized = false;
}

// --- scoring ------------------------------------------------------------------------

int16_t CalcChartValue(const ChartAdvisorSettings* s, const DataCharacterization* d, const ChartTypeEntry* entry,
                       int16_t) {
  // Each early return of 0 excludes the kind. The remaining steps add or take points, so a kind
  // that is not excluded can still end below zero, and CalcChartAdvisor suggests positive scores
  // only.
  const BaseChartAttributes* b = BaseRecord(entry->baseIndex);
  if (!b) return 0;
  const int16_t* o = s->words;
  const int16_t stored = b->kind;
  const ChartKind kind = ChartKindOrNone(stored);
  if (o[1] != 3 && o[1] != b->classes[1]) return 0;
  if (KindIn(stored, {kOrgKind, kBulletKind, kTable2Kind, kVectorKind, kXYVectorKind, kCandleKind, kMatrixSingleKind, kMatrixMultipleKind, kRTVectorKind, kProbabilityKind, kXYProbabilityKind, kBoxKind}) || stored >= StoredChartKind(kQCXBarKind)) return 0;
  if (d->series == 0) return 0;
  if ((d->flags & kDataNegative) && (KindIn(stored, {kAreaKind, kPieKind, kStackedPieKind, kTernaryKind, kMultiPieKind, kBubbleKind, kSpiderKind, kTernary2Kind, kWhiskerKind, kHistogramKind}) || stored >= StoredChartKind(kParetoKind))) return 0;
  int16_t score = 0;
  // High-low, whisker and range kinds are dropped without their data flag and raised strongly with
  // it. The spider kind is raised by time labels but not dropped when they are missing.
  if (kind == kHiLoKind) {
    if (!(d->flags & kDataHighLow)) return 0;
    score = Add(score, 800);
  } else if (kind == kWhiskerKind) {
    if (!(d->flags & kDataWhisker)) return 0;
    score = Add(score, 800);
  } else if (kind == kRangeKind) {
    if (!(d->flags & kDataRange)) return 0;
    score = Add(score, 300);
  } else if (kind == kSpiderKind && (d->flags & kDataTimeLabels)) {
    score = Add(score, 800);
  }
  switch (o[0]) {
    case 1:
    // This option weighs five times a plain relation: option 2 adds 500 for class 2, nothing for
    // class 3, and takes 500 for class 4.
    case 2: score = Add(score, 5 * GetTruth(6, o[0], b->classes[0])); break;
    case 3: score = Add(score, b->classes[0] == 4 ? 500 : -500); break;
    case 4: score = Add(score, b->classes[0] < 3 ? 500 : 0); break;
    default: break;
  }
  score = Add(score, GetTruth(6, o[2], b->classes[2]));
  int16_t t = GetTruth(6, o[3], entry->source);
  score = Add(score, t);
  // The source counts again for class 2 records when more than the basic source is asked for.
  // Option 2 with a library entry gives 100 above and 200 here.
  if (o[3] > 1 && b->classes[1] == 2) score = Add(score, int32_t(t) + 100);
  if (o[4] != 3) score = Add(score, b->classes[4] == 3 ? 100 : GetTruth(6, o[4], b->classes[4]));
  for (int r = 0; r < 4; ++r) {
    const BaseChartRule& rule = b->rules[r];
    int16_t result = GetTruth(rule.relation, rule.value, r < 2 ? d->series : d->categories);
    // A partly true result is not enough for a required rule. Relation 7 with value 4 and 3 series
    // gives 200 * 3 / 4 - 100 = 50: that excludes the kind when the rule is required and adds 50
    // when it is optional.
    if (rule.optional == 0 && result < 100) return 0;
    score = Add(score, result);
  }
  score = Add(score, GetTruth(5, b->cellLimit, int16_t(d->cells)));
  if (o[4] != 3) score = Add(score, GetTruth(2, d->tableSize, b->classes[4]));
  if (d->catLabels && b->wantsLabels == 1) score = Add(score, 100);
  if (d->dateUse == 3) score = Add(score, GetTruth(6, 3, b->dateClass));
  // These kinds carry a handicap one point greater than two fully true relations.
  if (KindOneOf(kind, {kPolarKind, kTernaryKind, kBubbleKind, kSpiderKind})) score = Add(score, -201);
  return score;
}

int16_t CalcPlotDialogValue(const ChartAdvisorSettings* s, const DataCharacterization*, const ChartTypeEntry* entry,
                            int16_t) {
  const BaseChartAttributes* b = BaseRecord(entry->baseIndex);
  if (!b || KindIn(b->kind, {kOrgKind, kBulletKind, kQCXBarKind, kQCRSKind})) return 0;
  // The options are bit masks in this mode. A first option of -5 gives mask 5, which accepts
  // classes 1 and 4 and, through its low two bits, class 8. In the same way a source mask of 2
  // accepts sources 2 and 3.
  int32_t m = std::abs(int32_t(s->words[0]));
  bool dataClass = (m & b->classes[0]) != 0 || ((m & 3) != 0 && b->classes[0] == 8);
  // The first ordering (1) shows the kinds of every shape of data; the
  // second (2) only those drawn from X, Y and Z triples.
  bool shape = s->words[1] == 1 || s->words[1] == b->classes[1];
  bool passes = dataClass && shape && (s->words[3] & entry->source) != 0 &&
                (s->categories & (uint32_t(1) << (uint32_t(b->category) % 32))) != 0;
  return passes ? kPass : 0;
}

namespace {

// The two orderings share their first and last keys: the higher score
// first, the names last; between them each its own tests of the base records.
typedef int16_t (*RecordOrder)(const BaseChartAttributes& x, const BaseChartAttributes& y);

int16_t CompareEntries(int16_t a, int16_t b, RecordOrder between) {
  const ChartTypeEntry* x = ChartTypeAt(a);
  const ChartTypeEntry* y = ChartTypeAt(b);
  if (!x || !y) return 0;
  if (x->score != y->score) return x->score > y->score ? -1 : 1;
  const BaseChartAttributes* bx = BaseRecord(x->baseIndex);
  const BaseChartAttributes* by = BaseRecord(y->baseIndex);
  // If either record is missing, the tests between are skipped and the names decide.
  if (bx && by)
    if (int16_t c = between(*bx, *by)) return c;
  return NameOrder(*x, *y);
}

int16_t AdvisorOrder(const BaseChartAttributes& x, const BaseChartAttributes& y) {
  // The first option on which the two classes differ decides, and the later ones are not looked
  // at: with option 2, class 2 goes before class 3.
  for (int i = 0; i < 5; ++i)
    if (int16_t c = CACompare(casCopy.words[i], x.classes[i], y.classes[i])) return c;
  return CACompare(cadi.catLabels ? 1 : 2, x.wantsLabels, y.wantsLabels);
}

int16_t GalleryOrder(const BaseChartAttributes& x, const BaseChartAttributes& y) {
  if (x.category != y.category) return x.category < y.category ? -1 : 1;
  if (x.kind != y.kind) return x.kind < y.kind ? -1 : 1;
  return CACompare(casCopy.words[2], x.classes[2], y.classes[2]);
}

}  // namespace

int16_t ChartTypeCompare(int16_t a, int16_t b) { return CompareEntries(a, b, AdvisorOrder); }
int16_t ChartTypeCompare2(int16_t a, int16_t b) { return CompareEntries(a, b, GalleryOrder); }

void ChartTypeSwap(int16_t a, int16_t b) {
  ChartTypeEntry* x = ChartTypeAt(a);
  ChartTypeEntry* y = ChartTypeAt(b);
  if (x && y && x != y) std::swap(*x, *y);
}

void SortChartTypeList(int16_t count) {
  // casCopy must be set before this call, since its first word picks the comparison and the
  // comparisons read it. A shell sort does not keep equal entries in order, so the name key has to
  // settle them.
  DoShellSort(count, casCopy.words[0] >= 0 ? ChartTypeCompare : ChartTypeCompare2, ChartTypeSwap);
}

void UpdateCAS(ChartAdvisorSettings* s, const DataCharacterization* d) {
  // A formatClass of 8 and a largeTable of 3 leave the present option standing. The other three
  // options are overwritten, and the source goes back to 1.
  if (d->formatClass != 8) s->words[0] = d->formatClass;
  if (d->largeTable != 3) s->words[1] = d->largeTable;
  s->words[2] = d->sizeClass;
  s->words[3] = 1;
  s->words[4] = (d->tableSize == 1 || d->dateUse == 3) ? 1 : 2;
}

int16_t CalcChartAdvisor(ChartAdvisorSettings* settings, int16_t fromData) {
  if (fromData) UpdateCAS(settings, &cadi);
  casCopy = *settings;
  if (!ctlHdl) return 0;
  // Pointers into the list stay in use while the scoring calls run, so the block is locked, and
  // its earlier state is put back on both ways out below.
  int8_t state = mem::GetState(ctlHdl);
  mem::Lock(ctlHdl);
  bool advisor = casCopy.words[0] > 0;
  for (int16_t i = 0; i < numOfChartTypes; ++i) {
    ChartTypeEntry* e = ChartTypeAt(i);
    e->score = advisor ? CalcChartValue(&casCopy, &cadi, e, i) : CalcPlotDialogValue(&casCopy, &cadi, e, i);
  }
  SortChartTypeList(numOfChartTypes);
  // The gallery stops here, so the suggestion slots and their count stay as the last ranking left
  // them.
  if (casCopy.words[0] < 0) {
    mem::SetState(ctlHdl, state);
    return 0;
  }
  ChartTypeEntry* first = ChartTypeAt(0);
  ChartTypeEntry* second = ChartTypeAt(1);
  // All entries sharing the best score get their own bonus and the list is sorted again: three
  // entries at 900 with bonuses 0, 20 and 5 end as 920, 905 and 900.
  if (advisor && first && second && first->score != 0 && first->score == second->score) {
    int16_t top = first->score;
    for (int16_t i = 0; i < numOfChartTypes && ChartTypeAt(i)->score == top; ++i) {
      ChartTypeEntry* e = ChartTypeAt(i);
      if (const BaseChartAttributes* b = BaseRecord(e->baseIndex)) e->score = Add(e->score, b->tieBonus);
    }
    SortChartTypeList(numOfChartTypes);
  }
  int16_t changed = 0, filled = 0;
  int16_t* index = Slots(sugChartIndex);
  int16_t* items = Slots(sugChartPICTs);
  if (index && items && numOfChartTypes > 0) {
    // Read after the tie bonus. The list is sorted, so the first entry under the limit ends the
    // walk: a best score of 1000 keeps entries down to 250.
    int16_t top = ChartTypeAt(0)->score;
    for (int16_t i = 0; i < numOfChartTypes && filled < kMaxSuggestions; ++i) {
      const ChartTypeEntry* e = ChartTypeAt(i);
      // Only kinds that scored at all and within a quarter of the best.
      if (e->score <= 0 || e->score < top / 4) break;
      const TemplateDesc* t = ChartTemplateAt(e->templateIndex);
      int16_t item = t ? int16_t(TemplateItemNumber(*t)) : 0;
      if (items[filled] != item) changed = 1;
      index[filled] = e->templateIndex;
      items[filled] = item;
      ++filled;
    }
  }
  // The slot comparison above cannot notice a list that merely became shorter, so the count is
  // compared too.
  if (filled != numOfSuggestions) changed = 1;
  numOfSuggestions = filled;
  mem::SetState(ctlHdl, state);
  return changed;
}

int16_t SortPlotGallery(ChartAdvisorSettings* settings) {
  CalcChartAdvisor(settings, 0);
  if (settings->words[0] >= 1) return numOfSuggestions;
  // Passing entries score 300 and sort ahead of those with 0, so the length of the leading run is
  // the number of templates to show, found at positions 0 to n - 1.
  int16_t n = 0;
  while (n < numOfChartTypes && ChartTypeAt(n)->score != 0) ++n;
  return n;
}
