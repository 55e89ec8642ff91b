// The stacked bar and column kinds (17, 18) with their floating forms (73,
// 72), the stacked cake (69), the step kind (14), and the defaults of the
// survival (61), XY column (62), waterfall (67) and segmentation (63 to 66)
// kinds, which their scripts build.
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

int16_t BuildStackedBarChart();
int16_t BuildStackedColumnChart();
int16_t DefaultStackedBarParts(FormatRequest* request);
int16_t DefaultStackedColumnParts(FormatRequest* request);
int16_t DefaultFloatingStackedBarParts(FormatRequest* request);
int16_t DefaultFloatingStackedColumnParts(FormatRequest* request);
int16_t DefaultStackedCakeParts(FormatRequest* request);

int16_t BuildStepChart();
int16_t FormatStepChart();
int16_t DefaultStepParts(FormatRequest* request);

int16_t DefaultSurvivalParts(FormatRequest* request);
int16_t DefaultXYColumnParts(FormatRequest* request);
int16_t DefaultWaterfallParts(FormatRequest* request);
// The items the segmentation kinds share with the bubble kind (98, 150 with
// the i16 at byte 20 set to 1, 237) and the vector kind (280); any other
// item: the plain part defaults.
int16_t DefaultSegmentationParts(FormatRequest* request);
int16_t DefaultColumnSegmentationParts(FormatRequest* request);
int16_t DefaultBarSegmentationParts(FormatRequest* request);
int16_t DefaultStackedColumnSegmentationParts(FormatRequest* request);
int16_t DefaultStackedBarSegmentationParts(FormatRequest* request);
