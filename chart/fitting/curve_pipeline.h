// The curve pipeline: a chart series with a fit kind becomes one chart
// Bezier element (kind 26, part -105) per segment of a broken axis, its
// formula text kept as the series' item -102. BuildCurve is script
// operation 13 and the curve step of the line, scatter, step and bubble
// kinds; CalcCurveFormula fits one series for the dialogs without making
// elements.
//
// A build collects the series' points (skipping missing ones, so the others
// keep their category numbers), fits them through the kind's tables, makes
// the nodes over the axis or the data range, respaces them once by length
// when neighbouring slopes differ by more than five times, joins the nodes
// with cubic Bezier controls from their slopes and puts node and control
// points into the chart's poly list.
#pragma once

#include <cstdint>

#include "chart/fitting/curve_records.h"

int16_t BuildCurve();
// The curve step of the line, scatter, step and bubble builds is
// BuildCurve.
void InstallCurveBuildSteps();
int16_t CalcCurveFormula(int16_t series);
// Whether the current chart's data changed since its last build.
bool IsCurveGatherDirty();

// The steps, exposed for the dialogs and for tests.
int16_t InitCurveAxes(CurveBuildRec* rec);
int16_t InitCurveSeries(CurveBuildRec* rec);
int16_t CollectInput(CurveBuildRec* rec);
int16_t DoCurveFit(CurveBuildRec* rec);
int16_t DoNodes(CurveBuildRec* rec);
int16_t CheckNodes(CurveBuildRec* rec);
int16_t RedistributeNodes(CurveBuildRec* rec);
int16_t DoControls(CurveBuildRec* rec);
int16_t MergeNodesControls(CurveBuildRec* rec);
int16_t MakeCurveElement(CurveBuildRec* rec);
uint16_t IsVerticalF(CurveBuildRec* rec);
// The derivative of the value's large coordinate; 1 when infinite.
int16_t UTLPrime(const double* v, double* k, const Axis* axis);
// The control pair of the segment from p0 to p1 in the (H, V) frame.
CurveControlPair ComputeControls(const CurveBuildRec* rec, const CurveNode& p0, const CurveNode& p1);
