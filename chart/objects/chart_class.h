// The chart classes and the class messages their handlers send back: the
// element's class ChartClass (chart_element.cpp), the classes that fall back
// to it (Chart3DClass, MultiChartClass, UnChartClass), its kind setting and
// its show (chart_moves.cpp). The moves, resizes and the rebuild call them
// without including each class's file; the classes' own headers include
// this one.
#pragma once

#include <cstdint>

#include "drawkit/element_messages.h"

int32_t ChartClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t Chart3DClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t MultiChartClass(int32_t message, intptr_t object, intptr_t parameter);
int32_t UnChartClass(int32_t message, intptr_t object, intptr_t parameter);

void SetChartType(ElementRec* element, uint32_t generalFlags, int16_t message);
// Shows the chart again after a change of its parts and reselects its
// selected pieces.
int32_t ChartShow(WindowRef window, int16_t chartId);
