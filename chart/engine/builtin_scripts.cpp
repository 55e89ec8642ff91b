// The built-in chart scripts, as data, by the names the kinds' rows give
// them (kinds that share a script name the same one). Each table is written
// as its op-0 entries ("id:series:category:size") and its build steps ("op"
// or "op/p1/p2"), and made into an array of entries ended by op -1 the first
// time it is asked for.
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "chart/engine/chart_scripts.h"
#include "chart/engine/kind_table.h"

namespace {

#define GENERAL "1:0:0:58 "
#define AXIS(n) "-2:" #n ":0:166 "
#define GRIDTICK(id, n) #id ":" #n ":0:36 "
#define BAR_PLACE "72:0:0:4 "
#define BOXES "-73:1:0:32 -73:3:0:32 -73:5:0:32 "
#define MAIN_AXES GENERAL AXIS(3) AXIS(1)
// Axes 3 and 1 with grid-tick records -3 (3, 1), -5 (3, 1) and -6 (1).
#define COLUMN_FRAME MAIN_AXES GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1)
#define COLUMN_ITEMS COLUMN_FRAME GRIDTICK(-6, 1)
#define BAR_ITEMS COLUMN_FRAME GRIDTICK(-6, 3) BAR_PLACE BOXES
#define SCATTER_GRIDTICKS                                                                              \
  GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-4, 3) GRIDTICK(-4, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1) \
  GRIDTICK(-6, 3) GRIDTICK(-6, 1)
#define SEGMENT_COLUMN MAIN_AXES AXIS(5) GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1)
#define FRAME_STEPS(rotation) "5 8/0/" #rotation " 1 2 27 3 "
#define BOX_STEPS FRAME_STEPS(2) "10 -23 6 7 4 28/45"
#define LINE_LAYERS "-28/24 -28/3 -28/4 -28/5 -28/6 -28/73"
#define SCATTER_STEPS(lines) FRAME_STEPS(2) "6 7 4 -15 -23 " #lines " -13 22 -24 28/45"

// The overlay layering script, asked for by its own key rather than a kind.
constexpr const char* kOverlayLayeringScript = "OverlayLayeringScript";

// A script by the name a kind's row gives it.
struct ScriptText {
  const char* name;
  const char* items;
  const char* steps;
};

const ScriptText kScripts[] = {
    {"BarScript", BAR_ITEMS, BOX_STEPS},
    {"ColumnScript", COLUMN_ITEMS BAR_PLACE, BOX_STEPS},
    {"LineScript", COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 22 -24 25 26 " LINE_LAYERS},
    {"AreaScript", COLUMN_ITEMS, FRAME_STEPS(2) "16 -28/24 6 7 4"},
    {"ScatterScript", MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {"HiLoScript", COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 14 22 -24 28/45"},
    {"StepScript", MAIN_AXES GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 1),
     FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 22 -24 25 26"},
    {"StackedBarScript", BAR_ITEMS, BOX_STEPS},
    {"StackedColumnScript", COLUMN_ITEMS BAR_PLACE, BOX_STEPS},
    {"RangeScript", COLUMN_ITEMS, FRAME_STEPS(2) "12 6 7 4 14 22 -24 28/45"},
    {"Scatter1XNYScript", MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {"ScatterLineScript", MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(12)},
    {"ScatterLine1XNYScript", MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(12)},
    {"BubbleScript", MAIN_AXES AXIS(5) GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 3)
         GRIDTICK(-6, 1),
     FRAME_STEPS(4) "6 7 4 -23 -12 -13 17 22 -24 28/45"},
    {"WhiskerScript", COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 19"},
    {"CandleScript", COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 18"},
    {"HistogramScript", COLUMN_ITEMS, FRAME_STEPS(2) "10 -23 6 7 4 12"},
    {"BoxScript", COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 20"},
    {"ParetoScript", COLUMN_ITEMS, FRAME_STEPS(2) "10 -23 6 7 4 12"},
    {"OgiveScript", COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 -22 -24 25 26 " LINE_LAYERS},
    {"SurvivalScript", MAIN_AXES GRIDTICK(-5, 1) GRIDTICK(-5, 3) GRIDTICK(-6, 1) GRIDTICK(-6, 3),
     FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 -22 -24 -25 26 " LINE_LAYERS},
    {"XYColumnScript", MAIN_AXES GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 1) GRIDTICK(-6, 3),
     FRAME_STEPS(2) "21 6 7 4 -23 -22 -24"},
    {"ColumnSegmentationScript", SEGMENT_COLUMN GRIDTICK(-6, 1) BAR_PLACE, BOX_STEPS},
    {"BarSegmentationScript", SEGMENT_COLUMN GRIDTICK(-6, 3) BAR_PLACE BOXES, BOX_STEPS},
    {"StackedColumnSegmentationScript", SEGMENT_COLUMN GRIDTICK(-6, 1) BAR_PLACE, BOX_STEPS},
    {"StackedBarSegmentationScript", SEGMENT_COLUMN GRIDTICK(-6, 3) BAR_PLACE BOXES, BOX_STEPS},
    {"VolumeWhiskerScript", MAIN_AXES AXIS(2) BAR_PLACE GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1)
         GRIDTICK(-6, 1),
     FRAME_STEPS(4) "6 7 4 10 19"},
    {"IntensityScatter1XNYScript", MAIN_AXES AXIS(5) SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {"IntensityScatterScript", MAIN_AXES AXIS(5) SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {kOverlayLayeringScript, "", "-28/4 -28/3 28/321"},
};

// Reads numbers separated by sep from *text up to the next blank.
std::vector<int32_t> Fields(const char** text, char sep) {
  std::vector<int32_t> out;
  const char* s = *text;
  while (*s == ' ') s++;
  while (*s && *s != ' ') {
    char* end = nullptr;
    out.push_back(int32_t(std::strtol(s, &end, 10)));
    s = end;
    if (*s == sep) s++;
  }
  *text = s;
  return out;
}

std::vector<ScriptEntry> MakeTable(const ScriptText& text) {
  std::vector<ScriptEntry> entries;
  for (const char* s = text.items; *s;) {
    std::vector<int32_t> f = Fields(&s, ':');
    if (f.size() == 4) entries.push_back({0, f[0], f[1], f[2], f[3]});
    while (*s == ' ') s++;
  }
  for (const char* s = text.steps; *s;) {
    std::vector<int32_t> f = Fields(&s, '/');
    f.resize(3, 0);
    entries.push_back({f[0], f[1], f[2], 0, 0});
    while (*s == ' ') s++;
  }
  entries.push_back({-1, 0, 0, 0, 0});
  return entries;
}

}  // namespace

const ScriptEntry* GetScriptEntryPtr(int16_t kind) {
  // Each table is made when its script is first asked for, and kept: an
  // entry's address stays valid for the life of the program.
  static std::mutex lock;
  static std::map<std::string, std::vector<ScriptEntry>> tables;
  const ChartKindRow* row = ChartKindRowOf(ChartKindOrNone(kind));
  const char* name = kind == kOverlayLayeringKind ? kOverlayLayeringScript : row ? row->script : nullptr;
  if (!name) return nullptr;
  std::lock_guard<std::mutex> hold(lock);
  auto it = tables.find(name);
  if (it != tables.end()) return it->second.data();
  for (const ScriptText& t : kScripts)
    if (std::strcmp(t.name, name) == 0) return tables.emplace(name, MakeTable(t)).first->second.data();
  return nullptr;
}
