// The default frame of the vector and glyph legends: a white back, or with
// the chart's special colours a solid fill of colour 106 framed in 112.
#pragma once

#include "chart/engine/chart_records.h"

void AnswerLegendFrameDefault(FormatRequest* request);
