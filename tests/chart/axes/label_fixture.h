// Label elements in the element tests' drawing window (300 x 200 pixels at
// 1:1, so pixels are points): text info in Helvetica (Liberation Sans, from
// the pinned fonts), the chart text's drawing installed, and readers of the
// label records made.
#pragma once

#include <string>

#include "chart/axes/label_records.h"
#include "tests/drawing/elements/element_fixture.h"

struct LabelTest : elemfix::ElementTest {
  void SetUp() override;
  void TearDown() override;
  // A label element of the text at (top, left) points, wrapped at wrap points (0: none).
  int16_t AddLabel(const std::string& text, int size = 12, int top = 0, int left = 0, int wrap = 0,
                   uint8_t style = 0);
  LabelRecord Record(int16_t n);
  std::string RecordText(int16_t n);
  // The window's port erased white.
  void Erase();
};
