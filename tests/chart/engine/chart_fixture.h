// A notebook with a chart list and a gather list, made current through the
// notebook services, and a chart kind whose format procedure stores its
// General and Axis records itself, as the chart kinds will.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "chart/engine/chart_records.h"
#include "platform/memory/memory.h"

constexpr int16_t kTestKind = 2;

class ChartTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Makes chart id with a fresh format list of the test kind and makes it current.
  void MakeChart(int16_t id);
  Handle notebook = nullptr;
};
