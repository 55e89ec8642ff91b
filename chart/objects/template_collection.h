// The chart template catalogue: every chart the user can pick, collected on
// demand from three sources (the basic chart kinds named in 'STR#' 1600, the
// predefined templates of the standard library window, the chart items of up
// to four open template libraries), sorted by menu class and name and
// indexed by class. Each entry is a 302-byte TemplateDesc, the same record
// template libraries keep for their items.
//
// The catalogue lives in ChartFiller (entries contiguous, CatalogueSize()
// of them; ChartCount counts them too until the gallery, sorted and
// filtered, takes it for its own count); once finished it is locked, so pointers into it stay valid until
// TossAllTemplates. ClassIndex gives the first position and the count of
// each class 0 to 22.
//
// The template libraries are another subsystem's; what the collection needs
// of them comes through TemplateLibraryServices.
#pragma once

#include <cstdint>

#include "chart/engine/chart_creation.h"  // TemplateDesc
#include "foundation/fillhandle.h"
#include "platform/memory/memory.h"

constexpr int16_t kChartKindNames = 1600;  // 'STR#': item k names chart kind k
constexpr int16_t kMenuClassCount = 23;    // classes 0 to 22
constexpr int16_t kFirstLibraryClass = 19;
constexpr int16_t kLibraryClasses = 4;     // 19 to 22
constexpr int16_t kBasicItemBase = 1000;   // a basic kind's item number is kind + 1000
constexpr int32_t kLibraryHeaderSize = 344;
constexpr uint32_t kLibraryHiddenFlag = 0x400;  // window state flag: not collected

// Item flags of a descriptor (byte 0).
enum : uint8_t {
  kItemIsChart = 0x02,
  kItemIsNotChart = 0x08,
  kItemOwnData = 0x10,  // the template brings its own data
};
// Origins (byte 2).
enum : uint8_t {
  kOriginBasic = 1,
  kOriginLibrary = 2,
  kOriginPredefined = 4,
};

// The fields of a descriptor, by their stored offsets (the record is
// packed; the 16-bit fields are native order in memory).
inline uint8_t TemplateItemFlags(const TemplateDesc& t) { return t.bytes[0]; }
inline uint8_t TemplateClass(const TemplateDesc& t) { return t.menuClass(); }
inline uint8_t TemplateOrigin(const TemplateDesc& t) { return t.bytes[2]; }
inline uint8_t TemplateKind(const TemplateDesc& t) { return t.bytes[3]; }
inline uint16_t TemplateItemNumber(const TemplateDesc& t) { return t.itemNumber(); }    // 36
inline uint16_t TemplateLibraryFile(const TemplateDesc& t) { return t.libraryFile(); }  // 38
inline int8_t TemplateItemIndex(const TemplateDesc& t) { return int8_t(t.itemIndex()); }
inline void SetTemplateItemNumber(TemplateDesc* t, uint16_t number) { t->setItemNumber(number); }
inline void SetTemplateLibraryFile(TemplateDesc* t, uint16_t file) { t->setLibraryFile(file); }

// The per-kind tables, indexed by chart kind 0 to 76 (0 answers 0).
uint8_t ClassOfKind(int16_t kind);       // TheClasses: the menu class
uint16_t ChangeGroupOfKind(int16_t kind);  // Switchit
int16_t HelpIndexOfKind(int16_t kind);   // HelpID: item of the help-tag list
enum : uint16_t {
  kChangeGroup3d = 0x20,       // the three-dimensional groups
  kChangeSameKindOnly = 0x80,  // changes only to the same kind
};

// The catalogue.
extern tFillHandleControl ChartFiller;  // handle 0: no catalogue
extern int16_t ChartCount;
extern Handle ClassIndex;  // 23 entries {first position, count}, unsigned 16-bit

// The number of entries of the catalogue, whatever the gallery shows.
int16_t CatalogueSize();
// The entry at a position of the finished catalogue; null outside it.
TemplateDesc* ChartTemplateAt(int16_t position);

// A catalogue filter: nonzero keeps the candidate.
typedef int16_t (*TemplateFilter)(const TemplateDesc* candidate, intptr_t argument);

// The chooser's and the chart-name lists' collection: 1 with the catalogue
// finished and locked; 0 on failure, also when exactly one template is found.
int16_t CollectAllChartTemplates(TemplateFilter filter, intptr_t argument);
// The gallery's collection: as above, and a single template is kept.
int16_t LocalCollectAllChartTemplates(TemplateFilter filter, intptr_t argument);
// Each appends to the catalogue being built: 1 done, 0 out of memory.
int16_t CollectBasicTemplates(TemplateFilter filter, intptr_t argument);
int16_t CollectPredefinedTemplates(TemplateFilter filter, intptr_t argument);
int16_t CollectLibraryTemplates(TemplateFilter filter, intptr_t argument);
// Appends the chart items of one library record with the class: a class of
// 1 or more is given to every item (origin kept); below 1 the item takes its
// kind's class and the origin 4 (class < 0) or 2 (class 0).
int16_t GrabChartsFromLib(Handle library, TemplateFilter filter, intptr_t argument, int16_t menuClass);
int16_t SortChartTemplates();
int16_t ShellCompare(int16_t a, int16_t b);
int16_t ShellSwap(int16_t a, int16_t b);
int16_t BuildClassIndex();
// The gallery's entry: 1 at once when a catalogue exists, else collect, sort
// and index; 0 when collection fails.
int16_t ConstructChartTemplates(TemplateFilter filter, intptr_t argument);
void TossAllTemplates();
// Keeps only the text-built kinds 31 and 37 (textOnly nonzero), or every
// other kind.
int16_t FilterText(const TemplateDesc* candidate, intptr_t textOnly);

// What the collection needs of the template libraries; each may be null.
struct TemplateLibraryServices {
  // The library record (344-byte header, item count at byte 6, then one
  // descriptor per item) of the standard library window; 0 when it is closed.
  Handle (*standardLibrary)();
  // Whether a window of the window table is a template library window, and
  // its library record.
  bool (*isLibraryWindow)(WindowRef window);
  Handle (*libraryOf)(WindowRef window);
};
void SetTemplateLibraryServices(const TemplateLibraryServices* services);  // null removes them
const TemplateLibraryServices& TemplateLibraryServicesNow();
