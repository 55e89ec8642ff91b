// The front polygons of filled lines: every run of categories with values
// becomes one closed outline from the start of the value axis along the
// values and back, straight from value to value (line kind) or as flat
// treads joined by risers (step kind). With the General clip flag the
// outline is held at the value range of the axis segment in hand. One state
// machine over the categories (5 states by 6 inputs) serves both.
#pragma once

#include <cstdint>

struct FilledLineRec;

// The action of each state (row) and input (column) of a category.
extern const int8_t kFrontPolyActions[5][6];

int16_t BuildFrontPoly(FilledLineRec* rec, int16_t switched);
int16_t BuildStepFrontPoly(FilledLineRec* rec, int16_t switched);
void SetUpStateTable(int8_t table[5][6]);
// The element of a closed outline (part -24); its number, or -1.
int16_t BuildFrontElement(const uint8_t* frontRecord, int32_t itemOffset);
