// The chart advisor's ranking: every template of the catalogue is scored
// against the description of the selected data (advisor_data.h) and the
// user's five advisor options by a fixed walk of rules over the base record
// of its chart kind, sorted, and the best ten kept as suggestions. With a
// negative first option the same walk filters and orders the plot dialog's
// gallery instead: each template passes (300) or not (0).
//
// The base records (one 46-byte record per basic chart kind, record n for
// kind n + 1) come from a data file beside the program, or failing that from
// the resource 'HEXA' 8001.
#pragma once

#include <cstdint>
#include <string>

#include "chart/objects/advisor_data.h"
#include "chart/objects/gallery_records.h"  // ChartAdvisorSettings
#include "platform/memory/memory.h"

constexpr int16_t kBaseChartResource = 8001;  // 'HEXA'
constexpr int16_t kMaxBaseChartTypes = 77;
constexpr int16_t kFallbackBaseRecord = 14;   // for kinds beyond the records
constexpr int16_t kMaxSuggestions = 10;
constexpr int16_t kAdvisorFileStrings = 4000;  // 'STR#': 23 the sub-folder, 24 the file
constexpr int16_t kAdvisorNoRulesMessage = 87;
constexpr int16_t kAdvisorNoDataMessage = 6001;

#pragma pack(push, 2)
// One data rule: whether it may fail, its relation (0 to 9), its expected value.
struct BaseChartRule {
  int16_t optional;  // 0: a result below 100 excludes the kind
  int16_t relation;
  int16_t value;
};
struct BaseChartAttributes {
  int16_t kind;
  BaseChartRule rules[4];  // 1 and 2 on the series count, 3 and 4 on the categories
  int16_t cellLimit;       // relation 5 against the cell count
  int16_t classes[5];      // compared with options 1 to 5
  int16_t wantsLabels;     // 1: the kind profits from category labels
  int16_t dateClass;       // compared with the data's date use
  int16_t tieBonus;        // added when the best templates tie
  int16_t category;        // the gallery's order key and category bit
};
struct ChartTypeEntry {
  int16_t templateIndex;  // catalogue position
  int16_t baseIndex;      // base record; -1 none
  int16_t source;         // 1 basic, 2 library, 3 flagged 0x40
  int16_t score;
};
#pragma pack(pop)
static_assert(sizeof(BaseChartAttributes) == 46, "BaseChartAttributes is 46 bytes");
static_assert(sizeof(ChartTypeEntry) == 8, "ChartTypeEntry is 8 bytes");

extern Handle bctaHdl;  // the base records
extern int16_t numOfBaseChartTypes;
extern Handle ctlHdl;   // the chart type list
extern int16_t numOfChartTypes;
extern Handle sugChartIndex;  // ten slots: template index
extern Handle sugChartPICTs;  // ten slots: the template's item number
extern int16_t numOfSuggestions;
extern ChartAdvisorSettings casCopy;
extern DataCharacterization cadi;

// a x b / c truncated toward zero as a signed 16-bit result; 0 when c is 0.
int16_t MulDiv(int32_t a, int32_t b, int32_t c);
// The truth of a relation between expected e and actual a; 100 fully true.
int16_t GetTruth(int16_t relation, int16_t expected, int16_t actual);

// Characterizes the selection into cadi and fills the chart type list from
// the catalogue; 0 (after alert 6001) without usable data.
int16_t InitChartAdvisor();
// Whether InitChartAdvisor has characterized the selection since the
// advisor's data were last deleted.
bool AdvisorCharacterized();
// Makes the chart type list one entry per catalogue template, in catalogue
// order and unscored (the catalogue is collected when there is none); 0 when
// memory runs out.
int16_t FillChartTypeList();
// The base records, read from the data file or else the resource when none
// are held; 0 when neither gives them.
int16_t LoadBaseChartRecords();
// What the gallery needs of the advisor: the base records and the chart type
// list of the whole catalogue, which SortPlotGallery filters and orders. The
// gallery filter reads nothing of the data, so no selection is needed.
int16_t PrepareGalleryTable();
// 0 when the data file was read and accepted, else nonzero.
int16_t ReadQPBaseChartAttributes();
// Reads one data file: accepted only with a count of 1 to 77 records, a
// length of exactly count x 46 + 2 bytes and every record in range. 0 when
// the records replaced the base records.
int16_t ReadBaseChartAttributesFile(const std::string& path);
// Loads 'HEXA' 8001; 1 when loaded, else 0 after alert 87.
int16_t UseDefaultCAS();
Handle GetCAHdls(Handle handle, int32_t size);
// Whether a block of records is usable: a whole number of records, 1 to 77,
// each naming its own kind and using known relations.
bool CheckBaseChartRecords(const BaseChartAttributes* records, int32_t count);

int16_t CalcChartValue(const ChartAdvisorSettings* settings, const DataCharacterization* description,
                       const ChartTypeEntry* entry, int16_t index);
int16_t CalcPlotDialogValue(const ChartAdvisorSettings* settings, const DataCharacterization* description,
                            const ChartTypeEntry* entry, int16_t index);
// Takes into the settings what the data description gives: the kind of
// data, the table's size class and whether dates order it.
void UpdateCAS(ChartAdvisorSettings* settings, const DataCharacterization* description);
// Scores, sorts and picks the suggestions; 1 when they changed. fromData:
// the settings first take what the data description gives (UpdateCAS).
int16_t CalcChartAdvisor(ChartAdvisorSettings* settings, int16_t fromData);
void SortChartTypeList(int16_t count);
int16_t ChartTypeCompare(int16_t a, int16_t b);
int16_t ChartTypeCompare2(int16_t a, int16_t b);
void ChartTypeSwap(int16_t a, int16_t b);
int16_t SortPlotGallery(ChartAdvisorSettings* settings);
void DeleteChartAdvisor();

// The base record at an index; null outside the records.
const BaseChartAttributes* BaseChartRecord(int16_t index);
// The chart type entry at a place of the sorted list, the template of a
// suggestion slot (from 0); null outside.
ChartTypeEntry* ChartTypeAt(int16_t n);
TemplateDesc* SuggestedTemplate(int16_t slot);
