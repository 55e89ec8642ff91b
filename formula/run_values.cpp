// The run's globals (see run_values.h).
#include "formula/run_values.h"

int16_t theLastFunctionID = -1;
tFValue* pFunctionSpecArray = nullptr;
int16_t sourceMax = 0;
tFValue* pFunctionDest = nullptr;
