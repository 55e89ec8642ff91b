// The list adapters of a document's chart part: the chart format list (every
// setting of one chart), the gather list, the link list, the process data
// lists of format item 285 and the formula token lists.
//
// ChartFormatAdapter translates every item through a stream of its own that
// holds exactly the item's stored bytes: a record that would read past the
// item fails with kErrChartItemSize, and bytes a record leaves unread are
// passed over, so no item can misplace the next.
#pragma once

#include <cstdint>

#include "filelib/translate/list_translation.h"
#include "foundation/chart_kinds.h"

namespace QPIO {

bool isSpecialLevel1Format(int16_t id);
bool isSpecialLevel3Format(int16_t id);
bool isTreeID(int16_t id, ChartKind kind);

class ChartFormatAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "ChartFormatAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

class GatherAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "GatherAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

class LinkClassAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "LinkClassAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

// The notebook's link list is walked by the link-list form of the list walk.
template <>
struct ListWalkTraits<LinkClassAdapter> {
  static constexpr bool kLinkList = true;
};

class ProcessDataAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "ProcessDataAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

class FormulaTokensAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "FormulaTokensAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

// The stored size of an alias record at the start of bytes[0..count): its
// 16-bit size behind the 4-byte type, big-endian as the record is kept.
// Answers -1 when the record's header does not fit.
int32_t AliasSizeOf(const uint8_t* bytes, int32_t count);

// Runs translate on a stream that holds exactly the next size bytes of src
// (which moves past them); a read beyond them is kErrChartItemSize.
typedef void (*ItemProc)(QPStream& item, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                         TranslationData& td);
void TranslateWithinItem(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                         TranslationData& td, ItemProc translate);

}  // namespace QPIO
