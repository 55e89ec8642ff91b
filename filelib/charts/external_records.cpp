// The document records the chart records nest through their own operators.
#include "filelib/charts/external_records.h"

#include "filelib/records/basic_values.h"
#include "filelib/records/cell_records.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {

template <class Data>
std::shared_ptr<void> ReadImage(QPStream& src) {
  auto d = std::make_shared<Data>();
  src >> *d;
  return d;
}

template <class Data>
void WriteImage(QPStream& dst, const void* image) {
  static const Data kDefault{};
  dst << (image ? *static_cast<const Data*>(image) : kDefault);
}

const ExternalRecord kExternal[] = {
    {"tCellClass", 8, &ReadImage<tCellClass::data>, &WriteImage<tCellClass::data>},
    {"tFillHandleControlClass", 4, &ReadImage<tFillHandleControlClass::data>,
     &WriteImage<tFillHandleControlClass::data>},
};

}  // namespace

ExternalRecordTable ChartExternalRecords() { return {kExternal, sizeof kExternal / sizeof kExternal[0]}; }

}  // namespace QPIO
