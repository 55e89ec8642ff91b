#include "chart_fixture.h"

#include <cstring>

#include "app/prefs_file.h"
#include "chart/engine/chart_list.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/format_list.h"
#include "document/notebook.h"
#include "document/notebook_records.h"
#include "document/notebook_services.h"
#include "foundation/liststore.h"
#include "platform/resources/resources.h"

namespace {

Handle gNotebook;
Handle CurrentNotebook() { return gNotebook; }
ResFileRef gResources;

int16_t FormatTestKind() {
  General g{};
  g.kind = kTestKind;
  g.flags = theGeneral.flags;
  g.legendH.set(1.25);
  g.legendV.set(0.25);
  int16_t err = SetFormat(1, 0, 0, &g, sizeof g);
  if (err > 0) return err;
  for (int16_t n : {1, 3}) {
    Axis a{};
    a.present = 1;
    a.axisId = n;
    a.options = n == 1 ? kAxisValue | kAxisAutoMin | kAxisAutoMax | kAxisAutoMajor | kAxisAutoMinor : 0;
    err = SetFormat(-2, n, 0, &a, sizeof a);
    if (err > 0) return err;
  }
  return 0;
}

// The test kind's own defaults: a cleared General of its kind and cleared
// axes; the rest generic.
int16_t TestKindDefaults(FormatRequest* r) {
  if (r->id == 1) {
    General g{};
    g.kind = kTestKind;
    std::memcpy(r->buffer, &g, r->size < sizeof g ? r->size : sizeof g);
    return 0;
  }
  if (r->id == -2) {
    Axis a{};
    a.axisId = r->series;
    std::memcpy(r->buffer, &a, r->size < sizeof a ? r->size : sizeof a);
    return 0;
  }
  return DefaultPart(r);
}

const ChartKindEntry kTestEntry{FormatTestKind, TestKindDefaults};

}  // namespace

void ChartTest::SetUp() {
  gResources = res::OpenApplicationResources();
  InstallChartPrefsServices();
  ForgetDefaultTables();
  ASSERT_TRUE(InitPrefs(true));
  InitChartGlobals();
  notebook = mem::NewClearHandle(kNoteBookHeaderSize);
  NoteBookRec* nb = NoteBookPtr(notebook);
  nb->chartList = InitChList();
  nb->gatherList = NewListHandle(kListSorted);
  gNotebook = notebook;
  NotebookServices services{};
  services.currentNotebook = CurrentNotebook;
  SetNotebookServices(&services);
  SetChartKindEntry(kTestKind, &kTestEntry);
  ForgetCurrentChart();
}

void ChartTest::TearDown() {
  SetChartKindEntry(kTestKind, nullptr);
  SetNotebookServices(nullptr);
  gNotebook = nullptr;
  ForgetCurrentChart();
  ForgetDefaultTables();
  ForgetPrefs();
  SetPrefsChartServices(nullptr);
  if (gResources) res::Close(gResources);
}

void ChartTest::MakeChart(int16_t id) {
  ASSERT_EQ(AddChartItem(0, id), 0);
  Handle charts = GetChartList();
  ChartRec rec{};
  ASSERT_EQ(GetListItem(charts, 0, id, &rec, sizeof rec), 0);
  ASSERT_EQ(InitChFormat(kTestKind, &rec), 0);
  ASSERT_EQ(SetListItem(charts, 0, id, &rec, sizeof rec), 0);
  theChartID = -1;
  ASSERT_EQ(SetFormatGlobals(id), 0);
}
