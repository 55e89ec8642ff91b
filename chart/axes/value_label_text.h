// Value-label text: what a value label says, by the content code of the
// chart's show-values record -- one to three values of the point, their
// percentages of a total, the category name, the series name -- joined
// with spaces, brackets and the list separator. Values end in the plain
// code "|=" so that raised or lowered text in a number format stops there.
#pragma once

#include <cstdint>
#include <string>

#include "chart/axes/value_label_placement.h"

// The label text of a point (category and series from 1); value2 and value3
// may be null when the chart shows no second or third value.
std::string MakeShowValueString(const double* value1, const double* value2, const TextElement& info,
                                const ShowValues& record, int16_t category, int16_t series, const double* value3);

void TackOnChar(std::string* text, char c);
void TackOnValue(std::string* text, double value, uint16_t formatCode, uint32_t formatExtra);
void TackOnPercent(std::string* text, int16_t category, int16_t series, double value, uint16_t formatCode,
                   int16_t dataType, double other1, double other2);
void TackOnCategory(std::string* text, int16_t category, int16_t series);
void TackOnSeries(std::string* text, int16_t series);

// The spider kind's category labels (a handle of C strings) while it builds;
// the spider charts install it.
void SetSpiderCategoryProc(Handle (*proc)(int16_t category));
bool SpiderCategoryProcInstalled();
