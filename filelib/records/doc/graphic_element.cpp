// The graphic attribute record, through its described layout.
#include "filelib/records/doc/graphic_element.h"

#include "filelib/records/doc/document_layouts.h"
#include "filelib/streams/stream.h"

namespace QPIO {

namespace {
const RecordDesc& Layout() {
  static const RecordDesc& desc = DocumentRecordLayout("GraphicElementClass");
  return desc;
}
}  // namespace

QPStream& operator<<(QPStream& s, const GraphicElementClass::data& d) {
  // An image never read writes the record's zero values.
  WriteRecord(s, Layout(), d.image);
  return s;
}

QPStream& operator>>(QPStream& s, GraphicElementClass::data& d) {
  d.image = RecordImage();
  ReadRecord(s, Layout(), d.image);
  return s;
}

void GraphicElementClass::Translate(QPStream& source, QPStream& destination, TranslationData& td) {
  TranslateRecord(Layout(), source, destination, td);
}

}  // namespace QPIO
