// Entering the slide sorter's list view of a notebook of 2000 pages whose
// outline holds 10000 items (each page's title and four points under it),
// with the slide list to be made anew: the list brought up to date from the
// outline, sorted into outline order, cleared of slides without pages and
// laid out. The floor, in the same run: one pass over the outline that maps
// item IDs to their places, then std::sort of the slide records by that key.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "prefs/prefs_file.h"
#include "app/command_routing.h"
#include "app/startup.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/draw_window.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "outline/outline_data.h"
#include "outline/outline_items.h"
#include "platform/alerts/alerts.h"
#include "platform/events/events.h"
#include "platform/menus/menu_events.h"
#include "presentation/slide_list.h"
#include "ui/windows/doc_list.h"

namespace {

constexpr int kPages = 2000, kPointsPerPage = 4;

OSStatus Command(const char (&command)[5]) {
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, FourCC(command), 0, 1, 0});
}

int16_t Answer(const alerts::AlertInfo& alert, void*) { return alert.defaultItem; }

// The program started headless with the notebook shown in the list view
// once; false when it could not be made.
bool MakeNotebook() {
  static int made = -1;
  if (made >= 0) return made == 1;
  made = 0;
  std::string home = "/tmp/qp-bench-sorter-" + std::to_string(getpid());
  std::system(("rm -rf '" + home + "' && mkdir -p '" + home + "'").c_str());
  setenv("XDG_CONFIG_HOME", home.c_str(), 1);
  alerts::SetAlertAnswerer(Answer, nullptr);
  if (InitThisApp() != 0 || StartIdleServices() != 0) return false;
  gFirstTimeThrough = false;  // an empty notebook, not the welcome one
  if (Command("new ") != ev::kNoErr) return false;
  if (Command("CVNS") != ev::kNoErr) return false;   // the first page and its title
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (!window || !gOut) return false;
  const SheetRec* outliner = SheetToPtr(notebook, NoteBookPtr(notebook)->outlinerId);
  if (!outliner) return false;
  SheetRec sheet = *outliner;
  for (int page = 0; page < kPages; ++page) {
    if (page > 0) {
      if (!MakeNewDrawingWindow(notebook, false, 0)) return false;
      AppendNewOutlineItem(notebook, window, gOut, NoteBookPtr(notebook)->outlinerId,
                           int16_t(NoteBookPtr(notebook)->lastDrawingId));
    }
    for (int k = 0; k < kPointsPerPage; ++k) {
      const OutlineItemRec* last = OutlineItemAt(gOut, int16_t(OutlineItemCount(gOut) - 1));
      NewItemRequest request;
      SetNewItem(&request, &sheet, -1, last ? last->top + last->height : 0, 1);
      std::string text = "Point " + std::to_string(k + 1);
      request.text = text.data();
      request.length = uint32_t(text.size());
      if (!InsertNewOutlineItem(0, &request)) return false;
    }
  }
  if (OutlineItemCount(gOut) != kPages * (1 + kPointsPerPage)) return false;
  if (Command("GOLS") != ev::kNoErr || SlideListCount(gSorterList) != kPages) return false;
  made = 1;
  return true;
}

// Out of the list view, with a list of no slides and the outline changed,
// so that the next entry makes every slide.
void LeaveWithAnEmptyList(WindowRef window) {
  SendWindowMessage(window, kMsgOut, 0);
  mem::SetSize(gSorterList, kSorterHeaderSize);
  SorterHeader(gSorterList)->count = 0;
  SorterHeader(gSorterList)->currentSlide = -1;
  SetOutlinerDirty(1);
}

void BM_EnteringTheListView(benchmark::State& state) {
  if (!MakeNotebook()) {
    state.SkipWithError("the notebook of pages could not be made");
    return;
  }
  WindowRef window = GetCurrentDocumentWindow();
  for (auto _ : state) {
    state.PauseTiming();
    LeaveWithAnEmptyList(window);
    state.ResumeTiming();
    SendWindowMessage(window, kMsgIn, 0);
  }
  if (SlideListCount(gSorterList) != kPages) state.SkipWithError("the list view lost slides");
}
BENCHMARK(BM_EnteringTheListView)->Unit(benchmark::kMillisecond)->Iterations(20);

// The floor: the slide records in a shuffled order, keyed in one pass over
// the outline and sorted by the key.
void BM_Floor_MapIDsAndSortTheRecords(benchmark::State& state) {
  if (!MakeNotebook()) {
    state.SkipWithError("the notebook of pages could not be made");
    return;
  }
  std::vector<SlideDataRec> shuffled;
  for (int16_t i = 0; i < SlideListCount(gSorterList); ++i) shuffled.push_back(*SlideAt(gSorterList, i));
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(7));
  struct Keyed {
    int32_t key;
    SlideDataRec slide;
  };
  for (auto _ : state) {
    std::vector<int32_t> place(65536, -1);
    for (int16_t i = 0; i < OutlineItemCount(gOut); ++i) place[OutlineItemAt(gOut, i)->itemID] = i;
    std::vector<Keyed> records;
    records.reserve(shuffled.size());
    for (const SlideDataRec& s : shuffled) records.push_back(Keyed{place[s.slideID], s});
    std::sort(records.begin(), records.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    benchmark::DoNotOptimize(records.data());
  }
}
BENCHMARK(BM_Floor_MapIDsAndSortTheRecords)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
