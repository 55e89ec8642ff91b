// A cubic fit of a million points through the polynomial fit with its R^2
// values, against the floor of the same least-squares solve done directly
// with Eigen's QR on the million-by-four design matrix.
#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <cmath>
#include <vector>

#include "chart/fitting/fit_kinds.h"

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
    Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(y.data(), Eigen::Index(kPoints));
    for (size_t i = 0; i < kPoints; i++) {
      const double t = x[i];
      A(Eigen::Index(i), 0) = 1, A(Eigen::Index(i), 1) = t, A(Eigen::Index(i), 2) = t * t,
                         A(Eigen::Index(i), 3) = t * t * t;
    }
    Eigen::VectorXd c = A.colPivHouseholderQr().solve(b);
    benchmark::DoNotOptimize(c.data());
  }
}
BENCHMARK(EigenQRFloor)->Unit(benchmark::kMillisecond);

void PolynomialFitOfAMillion(benchmark::State& state) {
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
    // Without a chart the formula text is not stored; the fit and its R^2
    // values are done all the same.
    benchmark::DoNotOptimize(PolynomialFit(&r));
  }
}
BENCHMARK(PolynomialFitOfAMillion)->Unit(benchmark::kMillisecond);

}  // namespace
