// A column chart of 3 series by 6 categories selected on its page, the
// resources of the program with the tests' own dialogs, and the ways the
// tests answer a running chart dialog: a script of steps run from the
// dialog's own event loop (typing into counters, clicking items, Return or
// Escape), as a user answers it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_records.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "ui/dialogs/dialog_items.h"

namespace chartdialogs {

using Step = std::function<void(DialogItemListH items)>;

struct ChartDialogs : chartpage::ChartOnPage {
  void SetUp() override;
  void TearDown() override;
  // Makes a chart of the kind and selects it on its page: its id.
  int16_t SelectedChart(int16_t kind = chartpage::kColumnKind);
  // Runs the steps one by one from the event loop of the innermost modal
  // dialog while `run` runs; each step sees that dialog's item list.
  static void Answer(const std::vector<Step>& steps, const std::function<void()>& run);
  static Step Type(int16_t item, const std::string& text);
  static Step Click(int16_t item);
  static Step PressReturn();
  static Step PressEscape();
  static Axis ReadAxis(int16_t axis);
  static void WriteAxis(int16_t axis, const Axis& a);
  static std::vector<uint8_t> FormatBytes();
  // A dialog made from its item list for a test of its procedures (not run).
  static WindowRef Open(int16_t number, DialogItemListH* items);
  // The dialog window's controls and items drawn, compared loosely with a
  // reference image beside the tests.
  static void ExpectDialogLike(WindowRef dialog, const std::string& name);
};

}  // namespace chartdialogs
