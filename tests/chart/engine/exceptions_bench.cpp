// The colour ramp of 100 bands over a by-value item of 10,000 range changes
// against one of 100, and a change of chart kind of 255 series with 10,000
// point exceptions against one copy of the same format list. The ratios of
// each pair are what to watch.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "chart/engine/build_state.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/colour_ramps.h"
#include "chart/engine/dirty_record.h"
#include "chart/engine/format_exceptions.h"
#include "chart/engine/format_list.h"
#include "chart/engine/kind_change.h"
#include "chart_fixture.h"
#include "foundation/liststore.h"

namespace {

constexpr int16_t kBands = 100;

// Ticks 0 to 100 on axis 5, in the tick list and as the stored tick values.
void TicksOfAxis5() {
  std::vector<uint8_t> bytes(2 + 12 * (kBands + 1));
  uint16_t n = kBands + 1;
  std::memcpy(bytes.data(), &n, 2);
  for (int i = 0; i <= kBands; i++) {
    double v = i;
    std::memcpy(&bytes[2 + 12 * i], &v, 8);
    int16_t positioned = 1;
    std::memcpy(&bytes[2 + 12 * i + 10], &positioned, 2);
  }
  theTickList = NewListHandle(kListSorted);
  SetListItem(theTickList, 0, 5, bytes.data(), int32_t(bytes.size()));
  Handle h = mem::HandleFromBytes(bytes.data(), int32_t(bytes.size()));
  SetFormatHandle(h, -231, 5, 0, 0);
  mem::DisposeHandle(h);
  Axis a{};
  a.present = 1;
  a.maximum.set(kBands);
  gSuppressDirty = 1;
  SetFormat(-2, 5, 0, &a, sizeof a);
  gSuppressDirty = 0;
}

// A by-value item of contour bands with the given number of range entries,
// each a tenth of a band wide, spread over the ramp.
void RangeChanges(int32_t count) {
  std::vector<byValueFormat> item(size_t(count) + 1);
  item[0].flags = kByValueFree | kByValueHasEntries;
  item[0].high.set(double(count + 1));
  for (int32_t i = 1; i <= count; i++) {
    const double low = double((i * 7919) % (kBands * 10)) / 10.0;
    item[size_t(i)].attributes[0] = 3;
    item[size_t(i)].flags = kByValueRange;
    item[size_t(i)].low.set(low);
    item[size_t(i)].high.set(low + 0.1);
  }
  SetListItem(theFormatList, 0, 68, item.data(), int32_t(item.size() * sizeof(byValueFormat)));
}

void BM_SetupRampFormat(benchmark::State& state) {
  theFormatList = NewListHandle(kListSorted);
  AddDirtyItem();
  TicksOfAxis5();
  RangeChanges(int32_t(state.range(0)));
  ContourRamp ramp{};
  ramp.startColour = 7, ramp.endColour = 8;
  uint8_t g[30];
  for (auto _ : state) {
    int16_t first = 1;
    for (int16_t t = 1; t <= kBands + 1; t++) SetupRampFormat(68, g, &ramp, t, &first, 1);
    benchmark::DoNotOptimize(g);
  }
  mem::DisposeHandle(theTickList);
  theTickList = nullptr;
  mem::DisposeHandle(theFormatList);
  theFormatList = nullptr;
}
BENCHMARK(BM_SetupRampFormat)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

// A notebook with one chart of 255 series whose data symbols carry 10,000
// point exceptions between them.
class Rig : public OneChartTest {
 public:
  void TestBody() override {}
  void Up() {
    SetUp();
    uint8_t symbol[38] = {};
    tXFormat x{};
    x.flags = 0x1;
    gSuppressDirty = 1;
    for (int16_t s = 1; s <= 255; s++) SetFormat(-21, s, 0, symbol, sizeof symbol);
    int32_t made = 0;
    for (int16_t s = 1; s <= 255 && made < 10000; s++) {
      int32_t item = GetItemOffset(theFormatList, 0, -21);
      int32_t sub = NewListItem(theFormatList, item, kListSorted, int16_t(-s));
      for (int16_t c = 1; c <= 40 && made < 10000; c++, made++) SetListItem(theFormatList, item + sub, c, &x, sizeof x);
    }
    gSuppressDirty = 0;
  }
  void Down() { TearDown(); }
};

void BM_ChangeChartType(benchmark::State& state) {
  Rig rig;
  rig.Up();
  ChartKind kind = kBarKind;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ChangeChartType(1, kind));
    kind = kind == kBarKind ? kColumnKind : kBarKind;
  }
  state.counters["list_KB"] = double(mem::GetSize(theFormatList)) / 1024.0;
  rig.Down();
}
BENCHMARK(BM_ChangeChartType)->Unit(benchmark::kMillisecond);

void BM_CopyFormatListOnce(benchmark::State& state) {
  Rig rig;
  rig.Up();
  for (auto _ : state) {
    Handle copy = mem::Duplicate(theFormatList);
    benchmark::DoNotOptimize(copy);
    mem::DisposeHandle(copy);
  }
  rig.Down();
}
BENCHMARK(BM_CopyFormatListOnce)->Unit(benchmark::kMillisecond);

}  // namespace
