// Per-point exceptions as reads see them: the override of one data point of
// a part (item id, series, category), stored inside the part's container
// under minus the series and laid over the series record whenever a read
// asks for a category (a node's, for the tree parts). Also the entries that
// the writers of exceptions and the drawing attribute setters install.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "foundation/chart_kinds.h"
#include "foundation/entry_call.h"

struct ElementRec;

// One exception entry (46 bytes); entries that carry no offset any more are
// stored without the last 12 bytes and read back with zeros there.
#pragma pack(push, 2)
struct tXFormat {
  uint32_t flags;       // the attribute mask it overrides; bit 31: it has an offset
  uint8_t attributes[30];
  uint32_t offsetState; // bit 0: the two offsets are valid
  int32_t offsetV;
  int32_t offsetH;
};
#pragma pack(pop)
static_assert(sizeof(tXFormat) == 46, "tXFormat is 46 bytes");

constexpr uint32_t kXHasOffset = 0x80000000u;
constexpr uint32_t kMaskText = 0x40000000u;

// Whether the part of a chart kind keeps tree exceptions (organization charts).
int16_t IsTreeID(int16_t id, ChartKind kind);
// Lays the category's exception over the record a read is filling; 0. item,
// when the read has found it, is the offset of the part's container in the
// format list (0: looked up here).
int16_t GetXFormat(FormatRequest* request, int32_t item = 0);
// Adds an entry's label offsets to the record being read.
void SetOtherXInfo(FormatRequest* request, const tXFormat& entry);

// The masked copies of text and graphic attributes between 30-byte records.
// Until the drawing attribute setters install theirs, a mask that names any
// attribute copies the whole record.
struct AttributeCopyProcs {
  void (*copyTextInfo)(void* destination, const void* source, uint32_t mask);
  void (*setGraphicInfo)(void* destination, const void* source, uint32_t mask);
};
void SetAttributeCopyProcs(const AttributeCopyProcs* procs);
const AttributeCopyProcs& AttributeCopyProcsNow();
void CopyMaskedAttributes(void* destination, const void* source, uint32_t mask);

