// The current chart's variables.
#include "chart/engine/chart_state.h"

#include "foundation/liststore.h"

int16_t theChartID = -1;
Handle theChartList;
ChartRec theChart;
Handle theFormatList;
General theGeneral;
ChartKind theChartType;
Handle theDataTypeList;
Handle theGatherList;
Handle theInfoList;
WindowRef theChartWindow;
Handle theEHH;
uint16_t gSuppressDirty;
uint16_t UsePictoSymbols;
int16_t theNumSeries;
int16_t theNumCategories;
bool thePartTableFilled;
int32_t thePiecesNeeded;

// The record is read into a local first, so a failed read returns its error and leaves theGeneral
// as it was, never half overwritten by a short or broken item.
int16_t SetGeneral() {
  General g{};
  if (int16_t err = GetListItem(theFormatList, 0, 1, &g, sizeof g)) return err;
  theGeneral = g;
  return 0;
}
