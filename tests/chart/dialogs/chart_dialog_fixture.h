// A column chart of 3 series by 6 categories selected on its page, the
// resources of the program with the tests' own dialogs, and the steps that
// answer a running chart dialog as a user answers it.
#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "chart/engine/chart_records.h"
#include "tests/chart/objects/chart_page_fixture.h"
#include "tests/support/dialog_script.h"
#include "ui/dialogs/dialog_items.h"

namespace chartdialogs {

using dialogscript::Step;

struct ChartDialogs : chartpage::ChartOnPage {
  void SetUp() override;
  void TearDown() override;
  // Makes a chart of the kind and selects it on its page: its id.
  int16_t SelectedChart(ChartKind kind = kColumnKind);
  // The same from a sheet of that many series and categories, answering
  // whether the chart was made, selected and made current.
  bool MakeSelectedChart(ChartKind kind, int16_t series, int16_t categories = 6);
  // The steps that answer a running dialog (tests/support/dialog_script.h).
  static constexpr auto Answer = dialogscript::Answer;
  static constexpr auto Type = dialogscript::Type;
  static constexpr auto Click = dialogscript::Click;
  static constexpr auto PressReturn = dialogscript::PressReturn;
  static constexpr auto PressEscape = dialogscript::PressEscape;
  static Axis ReadAxis(int16_t axis);
  static void WriteAxis(int16_t axis, const Axis& a);
  static std::vector<uint8_t> FormatBytes();
  // A dialog made from its item list for a test of its procedures (not run).
  static WindowRef Open(int16_t number, DialogItemListH* items);
  // The dialog window's controls and items drawn, compared loosely with a
  // reference image beside the tests.
  static void ExpectDialogLike(WindowRef dialog, const std::string& name);
  // An item's installed click procedure (as a click or the arrows' step
  // calls it) and its key-up procedure, run on a dialog made with Open.
  static void ClickItem(DialogItemListH items, int16_t item);
  static void KeyUpItem(DialogItemListH items, int16_t item);
};

}  // namespace chartdialogs
