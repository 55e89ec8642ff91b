// The mapping of axis values to large coordinates across the plot frame,
// and the small numeric helpers (the tolerance of doubles, IsClose, is
// foundation/maths.h).
#pragma once

#include <cstdint>

#include "chart/engine/chart_records.h"

constexpr int16_t kChartEmptyFrame = 4006;

// Sets axes 1 to 4 of the current chart from its plot frame; 0 or 4006.
// For the grid and radius-angle vector kinds the frame is first made square
// in data units by the procedure the vector kinds install (null: none).
int16_t SetDisplayScaling();
// The contour kinds' squaring of their plot frame in data units, which the
// display scaling runs first (null: none installed).
void SetSquare2DFrameProc(int16_t (*proc)());
bool Square2DFrameProcInstalled();
void SetSquareVectorGridsProc(int16_t (*squareGrids)());
bool SquareVectorGridsProcInstalled();
int16_t SetDisplayScalingOnAnAxis(Axis* axis, int16_t id, int32_t width, int32_t signedHeight, int32_t left,
                                  int32_t bottom);
// value x scale + offset, truncated toward zero. A result beyond 32 bits
// (infinities too) stands at the nearest end; a NaN value at the offset.
int32_t UserToLarge(double value, int32_t* large, const Axis* axis);
void LargeToUser(double* value, int32_t large, const Axis* axis);
double UserToUser(double value, int16_t fromAxis, int16_t toAxis);
int16_t GetPrimaryOtherAxisID(int16_t axis);

int32_t LongMin(int32_t a, int32_t b);
int32_t LongMax(int32_t a, int32_t b);
double DblAbs(double x);
// hi - lo of two finite values, which may pass the largest double
// (-1.7e308 to 1.7e308): the span of an axis taken wide.
long double Span(double lo, double hi);
double CloseCeiling(double x, double step, int16_t* count);
double CloseFloor(double x, double step, int16_t* count);
void Log10ByAxis(double* value, const Axis* axis);
void Pow10ByAxis(double* value, const Axis* axis);
double chLog10(double x);
void CorrectNearZero(double* value, double reference);
uint32_t LongSqrt(uint32_t n);
int16_t eor(int16_t a, int16_t b);
// kChartStopped once a request to quit has come, kChartUserStopped once the
// user stopped the build being watched, else 0.
int16_t Stop();
