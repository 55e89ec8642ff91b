// The graphic attribute record of a drawing element (30 bytes in memory):
// fill and line patterns and colours, pen width, blend, dash, corner size,
// shadow, fill flags and transparency.
//
// Its layouts are described as data (document_layouts.cpp: Mac order at
// alignment 2, Windows order at alignment 4); an element record holds it as
// that record's image.
#pragma once

#include "filelib/translate/record_layout.h"
#include "filelib/translate/translator.h"

namespace QPIO {

class QPStream;

class GraphicElementClass : public FixedDataTranslator {
 public:
  struct data {
    RecordImage image;
  };
  void Translate(QPStream& source, QPStream& destination, TranslationData& context) override;
};
QPStream& operator<<(QPStream& s, const GraphicElementClass::data& d);
QPStream& operator>>(QPStream& s, GraphicElementClass::data& d);

}  // namespace QPIO
