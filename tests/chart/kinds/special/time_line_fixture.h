// Time-line charts built from a notebook through the chart engine with the
// special kinds installed: a sheet whose series are pairs of columns (the
// event's text, then its date), chart 1 made from it as a user selects it,
// built into a part table of its own, and drawn on the test page.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "chart/kinds/special/time_line_records.h"
#include "tests/chart/kinds/2d/chart_pages.h"

struct Event {
  std::string text;
  double date;  // NaN: no date
};

struct TimeLineNotebook : ChartNotebook {
  // One vector of events a series; 0 or the gather's error.
  int16_t PrepareEvents(const std::vector<std::vector<Event>>& events);
};

class TimeLineTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Prepares and builds; `before` runs between the two (format items set).
  int16_t Make(const std::vector<std::vector<Event>>& events, const std::function<void()>& before = nullptr);
  // Builds the prepared chart again into a fresh table.
  int16_t Rebuild();
  std::vector<const ElementRec*> Part(int16_t part);
  std::vector<LargePoint> Points(const ElementRec* e);
  static TimeLineOptions Options();
  static void SetOptions(const TimeLineOptions& o);
  static void SetGeneralFlags(uint32_t set, uint32_t clear);
  // Renders to PNG and to PDF, both compared with the reference PNG.
  void RenderAndCompare(const std::string& name);
  ChartPage page;
  TimeLineNotebook notebook;
  Handle table = nullptr;
};

// Five dated events of one series, far enough apart to be centred.
std::vector<std::vector<Event>> FiveEvents();
