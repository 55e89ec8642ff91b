// The chart template catalogue: collection from the basic kinds, the
// predefined templates and the open libraries, each kind's class, change
// group and help tag (from its row of the kind table), the sort by class and
// name, and the class index.
#include "chart/objects/template_collection.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/chart_kinds.h"
#include "chart/engine/kind_table.h"  // the kinds' rows
#include "foundation/entry_call.h"
#include "foundation/handles.h"
#include "foundation/sorting.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "platform/resources/resources.h"
#include "ui/dialogs/popup_items.h"  // StringCount
#include "ui/windows/window_state.h"
#include "ui/windows/window_storage.h"

// Every collector appends TemplateDesc records to this one growing block, and the rest of the code
// addresses them by position. A collection empties it, fills it and locks it; sorting then
// reorders the records in place, and the class index is built last because it stores positions.
tFillHandleControl ChartFiller{};
int16_t ChartCount = 0;
// Two uint16_t per class, the first position and the number of entries. They hold only for the
// order the catalogue had when BuildClassIndex ran.
Handle ClassIndex = nullptr;

namespace {

// The catalogue's own count: ChartCount starts equal to it and becomes the
// gallery's count once the gallery is sorted and filtered.
int16_t gEntries = 0;

constexpr int32_t kDescSize = int32_t(sizeof(TemplateDesc));
constexpr int32_t kBlockingFactor = 512;
constexpr uint8_t kChooserNameLimit = 31;

TemplateLibraryServices gLibraries{};

// The two collections differ in the basic kinds they skip, the length of
// the names they keep and whether a single template is enough.
enum class Variant { kChooser, kGallery };

// Applies to the basic kinds only; a descriptor of the same kind from a library is still
// collected.
bool RetiredIn(Variant variant, int16_t stored) {
  const ChartKind kind = ChartKindOrNone(stored);
  if (kind == kReservedKind12 || kind == kReservedKind13 || kind == kReservedKind15) return true;
  if (variant == Variant::kChooser)
    return kind == kMatrixSingleKind || kind == kMatrixMultipleKind || kind == kProbabilityKind ||
           kind == kXYProbabilityKind;
  return kind == kWaterfallKind;
}

// Cuts a UTF-8 length-prefixed name to at most limit bytes, never inside a
// character.
void CutName(uint8_t* name, uint8_t limit) {
  if (name[0] <= limit) return;
  // name[1 + length] is the first byte to be dropped. While it is a UTF-8 continuation byte the
  // cut would split a character, so the cut moves back. With limit 31 and a three-byte character
  // in name[30] to name[32], length goes 31, 30, 29 and the whole character is dropped.
  uint8_t length = limit;
  while (length > 0 && (name[1 + length] & 0xC0) == 0x80) --length;
  name[0] = length;
}

// Set by CollectInto before the collectors run, since CollectBasicTemplates takes no variant
// parameter.
Variant gVariant = Variant::kGallery;

// A nonzero result from FillHandle is a failure, and the counts rise only after the record is
// stored. ChartCount is set back to the full count here, replacing any smaller gallery count.
int16_t Append(const TemplateDesc& entry) {
  if (FillHandle(&ChartFiller, entry.bytes, kDescSize) != 0) return 0;
  ChartCount = ++gEntries;
  return 1;
}

// Returns 1 with a finished, locked catalogue, or 0 with an empty one; a failure part way leaves
// no partial catalogue.
int16_t CollectInto(Variant variant, TemplateFilter filter, intptr_t argument) {
  TossAllTemplates();
  if (!InitFillHandle(&ChartFiller, kBlockingFactor)) return 0;
  gVariant = variant;
  if (!CollectBasicTemplates(filter, argument) || !CollectPredefinedTemplates(filter, argument) ||
      !CollectLibraryTemplates(filter, argument)) {
    TossAllTemplates();
    return 0;
  }
  // A chooser with a single template reports 0, just like a failure.
  if (variant == Variant::kChooser && gEntries == 1) {
    TossAllTemplates();
    return 0;
  }
  Handle h = EndFillHandle(&ChartFiller);
  if (!h) {
    TossAllTemplates();
    return 0;
  }
  // ChartTemplateAt hands out pointers straight into the block, so it must not move while they are
  // in use.
  mem::Lock(h);
  return 1;
}

std::string NameOf(const TemplateDesc& t) {
  const uint8_t* name = t.name();
  return std::string(reinterpret_cast<const char*>(name + 1), name[0]);
}

}  // namespace

uint8_t ClassOfKind(int16_t kind) { return kind > 0 && kind < kChartKindCount ? ChartKindRowOf(ChartKindOrNone(kind))->menuClass : 0; }
uint16_t ChangeGroupOfKind(int16_t kind) {
  return kind > 0 && kind < kChartKindCount ? ChartKindRowOf(ChartKindOrNone(kind))->changeGroup : 0;
}
int16_t HelpIndexOfKind(int16_t kind) { return kind > 0 && kind < kChartKindCount ? ChartKindRowOf(ChartKindOrNone(kind))->helpTag : 0; }

// The table is copied, so the caller need not keep its own; null clears all entries.
void SetTemplateLibraryServices(const TemplateLibraryServices* services) {
  gLibraries = services ? *services : TemplateLibraryServices{};
}
const TemplateLibraryServices& TemplateLibraryServicesNow() { return gLibraries; }

// Checks against gEntries, not ChartCount, so entries beyond a reduced gallery count can still be
// reached.
TemplateDesc* ChartTemplateAt(int16_t position) {
  Handle h = ChartFiller.handle;
  if (!h || position < 0 || position >= gEntries) return nullptr;
  if (int32_t(position + 1) * kDescSize > mem::GetSize(h)) return nullptr;
  return reinterpret_cast<TemplateDesc*>(*h + int32_t(position) * kDescSize);
}

int16_t CollectAllChartTemplates(TemplateFilter filter, intptr_t argument) {
  return CollectInto(Variant::kChooser, filter, argument);
}

int16_t LocalCollectAllChartTemplates(TemplateFilter filter, intptr_t argument) {
  return CollectInto(Variant::kGallery, filter, argument);
}

int16_t CollectBasicTemplates(TemplateFilter filter, intptr_t argument) {
  int16_t count = StringCount(kChartKindNames);
  for (int16_t k = 1; k <= count; ++k) {
    if (RetiredIn(gVariant, k)) continue;
    TemplateDesc entry{};
    entry.bytes[1] = ClassOfKind(k);
    entry.bytes[2] = kOriginBasic;
    entry.bytes[3] = uint8_t(k);
    // For a basic kind the filter sees only class, origin and kind: the name and item number are
    // filled in afterwards. Library descriptors reach the filter complete.
    if (filter && !filter(&entry, argument)) continue;
    uint8_t* name = entry.bytes + 42;
    QPGetIndString(name, kChartKindNames, k);
    if (name[0] == 0) {
      // A name that does not convert is kept as it was read.
      std::string raw = res::GetIndexedString(kChartKindNames, k);
      // The length has to fit in one byte, so a longer raw name is cut at 255.
      name[0] = uint8_t(std::min<size_t>(raw.size(), 255));
      std::memcpy(name + 1, raw.data(), name[0]);
    }
    if (gVariant == Variant::kChooser) CutName(name, kChooserNameLimit);
    SetTemplateItemNumber(&entry, uint16_t(k + kBasicItemBase));
    SetTemplateLibraryFile(&entry, 0);
    if (!Append(entry)) return 0;
  }
  return 1;
}

int16_t CollectPredefinedTemplates(TemplateFilter filter, intptr_t argument) {
  Handle library = CallEntry(gLibraries, &TemplateLibraryServices::standardLibrary);
  // Having no standard library is not a failure; the collection goes on.
  if (!library) return 1;
  return GrabChartsFromLib(library, filter, argument, -1);
}

int16_t CollectLibraryTemplates(TemplateFilter filter, intptr_t argument) {
  // Without the library entries no window is a library: nothing is collected.
  int16_t n = 0;
  // n counts accepted libraries, not slots, so hidden libraries and other windows use up no class.
  // The third accepted library gets kFirstLibraryClass + 2; once kLibraryClasses are taken,
  // further windows are ignored.
  for (int16_t slot = 0; slot < WindowsAllocated && n < kLibraryClasses; ++slot) {
    WindowRef w = WindowInSlot(slot);
    if (!w || !CallEntry(gLibraries, &TemplateLibraryServices::isLibraryWindow, w)) continue;
    WStateData* state = WindowStatePtr(w);
    if (state && (state->flags & kLibraryHiddenFlag)) continue;
    Handle library = CallEntry(gLibraries, &TemplateLibraryServices::libraryOf, w);
    if (library && !GrabChartsFromLib(library, filter, argument, int16_t(kFirstLibraryClass + n))) return 0;
    ++n;
  }
  return 1;
}

// A menuClass of 1 or more becomes the class of every entry and leaves the stored origin byte
// alone. With 0 or less the class comes from the entry's kind, and the sign picks the origin:
// negative for predefined, 0 for library.
int16_t GrabChartsFromLib(Handle library, TemplateFilter filter, intptr_t argument, int16_t menuClass) {
  int32_t size = mem::GetSize(library);
  if (size < kLibraryHeaderSize) return 1;
  int16_t count;
  std::memcpy(&count, *library + 6, 2);
  // The count comes with the library: only the descriptors the record holds are read.
  int32_t held = (size - kLibraryHeaderSize) / kDescSize;
  // With room for 3 descriptors, a count of 5 becomes 3. The cast loses nothing, as held is below
  // an int16_t here; a negative count simply skips the loop.
  if (count > held) count = int16_t(held);
  for (int16_t i = 0; i < count; ++i) {
    TemplateDesc copy;
    // Works on a copy, so the class and origin set below never change the library itself.
    std::memcpy(copy.bytes, *library + kLibraryHeaderSize + int32_t(i) * kDescSize, kDescSize);
    // The chart bit must be set and the not-chart bit clear; an entry with both is skipped.
    if ((copy.bytes[0] & (kItemIsChart | kItemIsNotChart)) != kItemIsChart) continue;
    if (menuClass >= 1) {
      copy.bytes[1] = uint8_t(menuClass);
    } else {
      copy.bytes[1] = ClassOfKind(copy.bytes[3]);
      copy.bytes[2] = menuClass < 0 ? kOriginPredefined : kOriginLibrary;
    }
    if (filter && !filter(&copy, argument)) continue;
    if (!Append(copy)) return 0;
  }
  return 1;
}

// Class comes before name so that each class forms one unbroken run, which BuildClassIndex relies
// on. A position out of range compares as equal.
int16_t ShellCompare(int16_t a, int16_t b) {
  const TemplateDesc* x = ChartTemplateAt(a);
  const TemplateDesc* y = ChartTemplateAt(b);
  if (!x || !y) return 0;
  if (TemplateClass(*x) != TemplateClass(*y)) return TemplateClass(*x) < TemplateClass(*y) ? -1 : 1;
  return int16_t(cf::CompareIgnoringCaseAndMarks(NameOf(*x), NameOf(*y)));
}

int16_t ShellSwap(int16_t a, int16_t b) {
  TemplateDesc* x = ChartTemplateAt(a);
  TemplateDesc* y = ChartTemplateAt(b);
  if (x && y && x != y) {
    TemplateDesc t = *x;
    *x = *y;
    *y = t;
  }
  return 1;
}

int16_t SortChartTemplates() {
  if (!ChartFiller.handle) return 0;
  // The lambda only drops ShellSwap's result.
  DoShellSort(gEntries, ShellCompare, [](int16_t a, int16_t b) { ShellSwap(a, b); });
  return 1;
}

int16_t BuildClassIndex() {
  DeleteHandle(ClassIndex);
  // The counts are built by incrementing, so the block must start zeroed. If it cannot be
  // allocated, ClassIndex stays null and the result is still 1.
  ClassIndex = NewZeroHandle(kMenuClassCount * 4);
  if (!ClassIndex) return 1;
  uint16_t* index = reinterpret_cast<uint16_t*>(*ClassIndex);
  bool seen[kMenuClassCount] = {};
  for (int16_t p = 0; p < gEntries; ++p) {
    uint8_t c = TemplateClass(*ChartTemplateAt(p));
    if (c >= kMenuClassCount) continue;
    // Position 0 is a valid first position, so a zero in the index cannot mean "not seen yet".
    // Sorted classes 1, 1, 3 give class 1 first 0 and count 2, class 3 first 2 and count 1.
    if (!seen[c]) index[2 * c] = uint16_t(p);
    seen[c] = true;
    ++index[2 * c + 1];
  }
  return 1;
}

int16_t ConstructChartTemplates(TemplateFilter filter, intptr_t argument) {
  // An existing catalogue is kept whatever the filter; a different filter takes effect only after
  // TossAllTemplates.
  if (ChartFiller.handle) return 1;
  if (!LocalCollectAllChartTemplates(filter, argument)) return 0;
  SortChartTemplates();
  BuildClassIndex();
  return 1;
}

// Also works on an empty catalogue. ClassIndex is left alone; BuildClassIndex replaces it.
void TossAllTemplates() {
  if (ChartFiller.handle) DestroyFillHandle(&ChartFiller);
  ChartFiller = tFillHandleControl{};
  ChartCount = gEntries = 0;
}

int16_t CatalogueSize() { return gEntries; }

// A nonzero argument keeps only the org and bullet kinds, zero keeps all the others, so the two
// settings split the catalogue without overlap.
int16_t FilterText(const TemplateDesc* candidate, intptr_t textOnly) {
  const ChartKind kind = ChartKindOrNone(candidate->kind());
  bool text = kind == kOrgKind || kind == kBulletKind;
  return int16_t(textOnly ? text : !text);
}
