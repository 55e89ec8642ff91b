// The chart list of a notebook: one entry per chart (its format list handle,
// plot frame and data type list handle), translated in two passes. First
// every chart record in list order, each handle slot written at once; then,
// after the whole list, each chart's format list and data type list as
// linked blocks of type 5, chart by chart.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "filelib/charts/chart_layouts.h"
#include "filelib/charts/format_adapters.h"
#include "filelib/translate/handle_links.h"
#include "filelib/translate/translator.h"

namespace QPIO {

// Every item of a data type list is one data record (format item 156).
class ChartDataTypeAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "ChartDataTypeAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
};

constexpr int16_t kChartListBlockType = 5;

class ChartClass : public FixedDataTranslator {
 public:
  struct data {
    AdaptedListHandle<ChartFormatAdapter> formatList;
    RecordImage plotFrame;  // a LargeRectClass record
    AdaptedListHandle<ChartDataTypeAdapter> dataTypeList;
  };
  // The chart's two lists as they stood after its record was translated.
  struct privateHandleData {
    AdaptedListHandle<ChartFormatAdapter> formatList;
    AdaptedListHandle<ChartDataTypeAdapter> dataTypeList;
  };

  // A chart record is translated only with its handle data: kErrNeverCalled.
  void Translate(QPStream& src, QPStream& dst, TranslationData& td) override;
  void Translate(std::shared_ptr<privateHandleData>& handles, QPStream& src, QPStream& dst, TranslationData& td);
  static void TranslateHandles(privateHandleData& handles, QPStream& src, QPStream& dst, TranslationData& td);
  static void ReadData(data& d, QPStream& src, TranslationData& td);
  static void WriteData(const data& d, QPStream& dst, TranslationData& td);
};

QPStream& operator>>(QPStream& s, ChartClass::data& d);
QPStream& operator<<(QPStream& s, const ChartClass::data& d);

class ChartClassAdapter : public ListAdapter {
 public:
  const char* GetName() const override { return "ChartClassAdapter"; }
  void Translate(QPStream& src, QPStream& dst, int32_t size, int16_t id, int16_t owner, int16_t level,
                 TranslationData& td) override;
  bool HasHandles() const override { return true; }
  void TranslateHandles(QPStream& src, QPStream& dst, TranslationData& td) override;

 private:
  std::vector<std::shared_ptr<ChartClass::privateHandleData>> charts_;
};

}  // namespace QPIO
