// The list adapters of the parts of a library item and a template: a list
// whose items are whole chart format lists (one per chart, keyed by chart
// id) and a list whose items are whole cell lists (one per chart's sheet,
// keyed by chart id; an organisation chart's outline text under its id +
// 10000 is plain text and passes as it is).
#pragma once

#include <cstdint>

#include "filelib/translate/list_translation.h"

namespace QPIO {

// Items at and above this id of a data list are plain text.
constexpr int16_t kTemplateTextItemBase = 10000;

class ChartAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "ChartAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

class CellListAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "CellListAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

}  // namespace QPIO
