// Axis scaling: every present axis of the chart being built gets its
// minimum, maximum, major step and minor divisions, from the data or from
// its manual settings, before any part is built.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "chart/engine/overlay.h"

struct ScaleParam;
typedef int16_t (*ExtentProc)(ScaleParam* param);

struct ScaleParam {
  double dataMin, dataMax, smallestPositive;
  Axis* axis;
  Axis saved;
  int16_t index;
  int16_t result;
  int16_t tooMany, haveScale;
  int16_t firstStepTaken;  // the first step is set; later passes divide it
  int16_t stepDigit;
  int16_t angleIndex;
  OverlayInfo overlay;
  General overlayGeneral;
  double effMin, effMax;
};

// An extent: minimum, maximum, smallest positive value.
struct Extent {
  double minimum, maximum, smallestPositive;
};

int16_t DoAxisScaling(int16_t rebuild);
// The ternary kinds: axes 3 and 5 take axis 1's record, keeping their own lines.
int16_t GetTriAxisFormats();
int16_t ScaleOneAxis(Axis* axis, int16_t id, int16_t rebuild);
int16_t ScaleValueAxis(Axis* axis, int16_t id, int16_t rebuild);
int16_t ScaleSeriesAxis(Axis* axis);
int16_t ScaleCategoryAxis(Axis* axis);
// The labels skipped between two shown ones; 0 on an axis of no length.
void SetGridThinning(Axis* axis, int16_t id, int16_t labels);
int16_t DoScale(Axis* axis, int16_t index, int16_t rebuild, ExtentProc extent);
int16_t SlaveAdditionalAxis(Axis* axis, int16_t id);
int16_t InitScaleParam(Axis* axis, int16_t index, ScaleParam* p, ExtentProc extent);
void AdjustForTimeFormat(Axis* axis, int16_t index);
int16_t DoMajorAuto(ScaleParam* p);
int16_t DoAlphaAuto(ScaleParam* p);
int16_t DoOmegaAuto(ScaleParam* p);
int16_t DoMinor(ScaleParam* p);
int16_t IsLastScale(ScaleParam* p);
void CalcEffMinMax(ScaleParam* p);
int16_t GetMaxMin(ScaleParam* p);
uint16_t WhichMax(int16_t index, const OverlayInfo& overlay, const General& overlayGeneral);
int16_t GetDataItem(int16_t type, Extent* extent, int16_t index, uint16_t which);
void MergeMinMax(Extent* into, const Extent& from);
int16_t GetStackedMaxOverCategories(ScaleParam* p, int16_t overlay, Extent* extent);
int16_t GetAxisDataType(int16_t axis);
// The extents of the X-Y vector kind (by the vector data form of item 280)
// and of the spider kind (one spoke, or every spoke with option 0x4).
void DoXYVectorScaling(ScaleParam* p, int16_t index);
int16_t DoSpiderScaling(ScaleParam* p);

// Date and time axes are scaled by the calendar scaling once it is
// installed; until then they scale as numbers.
typedef int16_t (*ScaleTimeProc)(double minimum, double maximum, Axis* axis);
void SetScaleTimeProc(ScaleTimeProc proc);
bool ScaleTimeProcInstalled();
