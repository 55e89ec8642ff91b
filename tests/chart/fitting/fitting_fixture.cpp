/*
 * Installs the curve step in both step tables for the length of a test and supplies what the
 * fitting tests share. A test either fills the notebook and runs whole builds, or passes Record's
 * result straight to a fit. Both ways leave their text in the chart's format list, where Formula
 * reads it, and Num formats the expected numbers. The hooks are cleared before the base class
 * tears down.
 */
#include "tests/chart/fitting/fitting_fixture.h"

#include <cstring>

#include "chart/engine/chart_scripts.h"
#include "chart/engine/format_list.h"
#include "chart/fitting/curve_pipeline.h"
#include "chart/kinds/2d/later_steps.h"
#include "formula/formatcodes.h"
#include "tests/chart/fitting/polyfit_fixture.h"

void Fitting::SetUp() {
  ChartPagesTest::SetUp();
  ScriptSteps().buildCurve = BuildCurve;
  LaterSteps().buildCurve = BuildCurve;
}

void Fitting::TearDown() {
  ScriptSteps().buildCurve = nullptr;
  LaterSteps().buildCurve = nullptr;
  ChartPagesTest::TearDown();
}

void Fitting::ScatterOfFixturePoints() {
  ASSERT_EQ(notebook.Prepare(kScatterKind, 0, 0, kFixturePoints, 2), 0);
  for (int c = 0; c < kFixturePoints; c++) {
    // Point 0 goes in row 2, and the last of the 50 in row 51.
    notebook.SetNumber(int16_t(c + 2), 2, kFixtureX[c]);
    notebook.SetNumber(int16_t(c + 2), 3, kFixtureY[c]);
  }
}

CurveInfo Fitting::Info(int16_t kind) {
  CurveInfo info{};
  GetFormat(kCurveInfoItem, 1, 0, &info, sizeof info);
  info.fitKind = kind;
  // Stored settings could ask for the inverse form, so tests that want it set it themselves.
  info.inverse = 0;
  return info;
}

void Fitting::StoreInfo(int16_t series, const CurveInfo& info) {
  // Only a positive result counts as failure.
  ASSERT_LE(SetFormat(kCurveInfoItem, series, 0, &info, sizeof info), 0);
}

CurveBuildRec Fitting::Record(const CurveInfo& info, const std::vector<double>& x, const std::vector<double>& y) {
  CurveBuildRec r;
  r.series = 1;
  r.info = info;
  r.firstList = x;
  r.secondList = y;
  r.pointCount = int32_t(x.size());
  for (size_t i = 0; i < x.size(); i++) {
    // Zero counts as not positive, so {0, 1, 2} sets the flag.
    if (x[i] <= 0) r.firstNotPositive = 1;
    if (y[i] <= 0) r.secondNotPositive = 1;
    r.pointNumbers.push_back(double(i + 1));
  }
  return r;
}

std::string Fitting::Formula(int16_t series) {
  // The extra byte stays zero and ends a text that fills the limit.
  char buffer[kFormulaReadLimit + 1] = {};
  GetFormat(kCurveFormulaItem, series, 0, buffer, kFormulaReadLimit);
  return std::string(buffer, strnlen(buffer, kFormulaReadLimit));
}

std::string Fitting::Num(double v, int16_t digits) {
  char buffer[256] = {};
  std::string whole;
  NewFormatANumber(&v, buffer, digits ? uint16_t(0x0300 + digits) : 0, 0, &whole);
  // A non-empty whole takes precedence over the fixed buffer.
  return whole.empty() ? std::string(buffer) : whole;
}
