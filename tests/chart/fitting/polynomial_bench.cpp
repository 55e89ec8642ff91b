// A cubic fit of a million points through the polynomial fit with its R^2
// values, against the floor of the same least-squares solve done directly
// with Eigen's QR on the million-by-four design matrix.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "chart/engine/chart_state.h"
#include "chart/fitting/fit_kinds.h"
#include "foundation/liststore.h"

namespace {

constexpr size_t kPoints = 1000000;

const std::vector<double>& Xs() {
  static std::vector<double> x = [] {
    std::vector<double> v(kPoints);
    for (size_t i = 0; i < kPoints; i++) v[i] = double(i + 1);
    return v;
  }();
  return x;
}

const std::vector<double>& Ys() {
  static std::vector<double> y = [] {
    std::vector<double> v(kPoints);
    for (size_t i = 0; i < kPoints; i++) {
      const double t = double(i + 1);
      v[i] = 2e-12 * t * t * t - 3e-6 * t * t + 0.5 * t + 40.0 + 0.01 * std::sin(t);
    }
    return v;
  }();
  return y;
}

void EigenQRFloor(benchmark::State& state) {
  const std::vector<double>& x = Xs();
  const std::vector<double>& y = Ys();
  for (auto _ : state) {
    Eigen::MatrixXd A(kPoints, 4);
    const Eigen::Map<const Eigen::VectorXd> t(x.data(), Eigen::Index(kPoints));
    const Eigen::Map<const Eigen::VectorXd> b(y.data(), Eigen::Index(kPoints));
    A.col(0).setOnes();
    A.col(1) = t;
    A.col(2) = t.cwiseProduct(t);
    A.col(3) = A.col(2).cwiseProduct(t);
    Eigen::ColPivHouseholderQR<Eigen::Ref<Eigen::MatrixXd>> qr(A);
    Eigen::VectorXd c = qr.solve(b);
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(EigenQRFloor)->Unit(benchmark::kMillisecond);

void PolynomialFitOfAMillion(benchmark::State& state) {
  // A format list of its own takes the formula text, as a chart's does.
  theFormatList = NewListHandle(kListSorted);
  for (auto _ : state) {
    state.PauseTiming();
    CurveBuildRec r;
    r.series = 1;
    r.info.fitKind = kFitPolynomial;
    r.info.degree = 3;
    r.info.freeTerms = 0xFFFFFFFFu;
    r.firstList = Xs();
    r.secondList = Ys();
    r.pointCount = int32_t(kPoints);
    state.ResumeTiming();
    benchmark::DoNotOptimize(PolynomialFit(&r));
  }
  mem::DisposeHandle(theFormatList);
  theFormatList = nullptr;
}
BENCHMARK(PolynomialFitOfAMillion)->Unit(benchmark::kMillisecond);

// The parts of the fit on their own: the least squares, and the R^2 values.
void MultipleLinRegOfAMillion(benchmark::State& state) {
  for (auto _ : state) {
    double c[4] = {};
    int16_t err = 0;
    MultipleLinReg(c, 4, PowerFunctions, int32_t(kPoints), Xs().data(), Ys().data(), &err);
    benchmark::DoNotOptimize(c);
  }
}
BENCHMARK(MultipleLinRegOfAMillion)->Unit(benchmark::kMillisecond);

void RSquaredOfAMillion(benchmark::State& state) {
  CurveBuildRec r;
  r.info.degree = 3;
  r.firstList = Xs();
  r.secondList = Ys();
  r.pointCount = int32_t(kPoints);
  const double c[11] = {40, 0.5, -3e-6, 2e-12};
  for (auto _ : state) {
    double r2[4];
    CalcRSquared(&r, c, r2);
    benchmark::DoNotOptimize(r2);
  }
}
BENCHMARK(RSquaredOfAMillion)->Unit(benchmark::kMillisecond);

}  // namespace
