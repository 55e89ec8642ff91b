// The built-in chart scripts, as data. Each table is written as its op-0
// entries ("id:series:category:size") and its build steps ("op" or
// "op/p1/p2"), and made into an array of entries ended by op -1 the first
// time it is asked for.
#include <cstdlib>
#include <map>
#include <vector>

#include "chart/engine/chart_scripts.h"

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

struct ScriptText {
  int16_t kind;
  const char* items;
  const char* steps;
};

const ScriptText kScripts[] = {
    {1, BAR_ITEMS, BOX_STEPS},
    {2, COLUMN_ITEMS BAR_PLACE, BOX_STEPS},
    {3, COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 22 -24 25 26 " LINE_LAYERS},
    {4, COLUMN_ITEMS, FRAME_STEPS(2) "16 -28/24 6 7 4"},
    {9, MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {10, COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 14 22 -24 28/45"},
    {14, MAIN_AXES GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 1),
     FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 22 -24 25 26"},
    {17, BAR_ITEMS, BOX_STEPS},
    {18, COLUMN_ITEMS BAR_PLACE, BOX_STEPS},
    {20, COLUMN_ITEMS, FRAME_STEPS(2) "12 6 7 4 14 22 -24 28/45"},
    {26, MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {27, MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(12)},
    {28, MAIN_AXES SCATTER_GRIDTICKS, SCATTER_STEPS(12)},
    {39, MAIN_AXES AXIS(5) GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 3)
         GRIDTICK(-6, 1),
     FRAME_STEPS(4) "6 7 4 -23 -12 -13 17 22 -24 28/45"},
    {45, COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 19"},
    {46, COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 18"},
    {49, COLUMN_ITEMS, FRAME_STEPS(2) "10 -23 6 7 4 12"},
    {53, COLUMN_ITEMS, FRAME_STEPS(4) "6 7 4 20"},
    {54, COLUMN_ITEMS, FRAME_STEPS(2) "10 -23 6 7 4 12"},
    {55, COLUMN_ITEMS, FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 -22 -24 25 26 " LINE_LAYERS},
    {61, MAIN_AXES GRIDTICK(-5, 1) GRIDTICK(-5, 3) GRIDTICK(-6, 1) GRIDTICK(-6, 3),
     FRAME_STEPS(2) "6 7 4 -11 12 -23 -13 -22 -24 -25 26 " LINE_LAYERS},
    {62, MAIN_AXES GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1) GRIDTICK(-6, 1) GRIDTICK(-6, 3),
     FRAME_STEPS(2) "21 6 7 4 -23 -22 -24"},
    {63, SEGMENT_COLUMN GRIDTICK(-6, 1) BAR_PLACE, BOX_STEPS},
    {64, SEGMENT_COLUMN GRIDTICK(-6, 3) BAR_PLACE BOXES, BOX_STEPS},
    {65, SEGMENT_COLUMN GRIDTICK(-6, 1) BAR_PLACE, BOX_STEPS},
    {66, SEGMENT_COLUMN GRIDTICK(-6, 3) BAR_PLACE BOXES, BOX_STEPS},
    {74, MAIN_AXES AXIS(2) BAR_PLACE GRIDTICK(-3, 3) GRIDTICK(-3, 1) GRIDTICK(-5, 3) GRIDTICK(-5, 1)
         GRIDTICK(-6, 1),
     FRAME_STEPS(4) "6 7 4 10 19"},
    {75, MAIN_AXES AXIS(5) SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {76, MAIN_AXES AXIS(5) SCATTER_GRIDTICKS, SCATTER_STEPS(-12)},
    {kOverlayLayeringKind, "", "-28/4 -28/3 28/321"},
};

// The kinds that share another kind's table.
const int16_t kSharedTables[][2] = {{71, 1}, {68, 2}, {70, 2}, {73, 17}, {69, 18}, {72, 18}};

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
  static const std::map<int16_t, std::vector<ScriptEntry>> tables = [] {
    std::map<int16_t, std::vector<ScriptEntry>> made;
    for (const ScriptText& t : kScripts) made[t.kind] = MakeTable(t);
    for (const auto& shared : kSharedTables) made[shared[0]] = made[shared[1]];
    return made;
  }();
  auto it = tables.find(kind);
  return it == tables.end() ? nullptr : it->second.data();
}
