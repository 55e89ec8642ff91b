// Start-up and shut-down: the order of the steps, the failures that end the
// process, the feature record, the timers stopped in order, and the Shell
// sort of the scripting replies.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "chart/engine/default_formats.h"
#include "prefs/prefs_file.h"
#include "chart/fitting/curve_templates.h"
#include "app/script_watcher.h"
#include "app/suspend.h"
#include "ui/windows/doc_list.h"
#include "document/notebook_services.h"
#include "drawing/elements/line_class.h"
#include "drawkit/table_edit.h"
#include "drawing/window/drop_receive.h"
#include "foundation/unitext.h"
#include "platform/events/timers.h"
#include "platform/resources/resources.h"
#include "platform/text/fonts.h"
#include "shell_fixture.h"
#include "sheet/sheet_services.h"
#include "drawing/window/draw_clicks.h"
#include "drawing/window/chart_window_services.h"
#include "ui/dialogs/splash_about.h"

namespace {

using shelltest::TraceNames;
using shelltest::TraceStep;

// The position of a step in the trace, or -1.
int At(const std::string& name) {
  std::vector<std::string> names = TraceNames();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return int(i);
  return -1;
}

class Startup : public shelltest::Shell {};

TEST_F(Startup, RunsItsStepsInTheirFixedOrderAndNamesTheOnesNotBuilt) {
  ASSERT_EQ(StartUp(), 0);
  // Later steps read what earlier ones set.
  const std::vector<std::string> order = {
      "FlushEvents", "InitCursor", "InitResourceFlippers", "InitResourceFiles",
      "HandleMenuTargetEvents", "HandleAppMenuUpdateEvents", "HandleAppMenusCommandEvent",
      "HandleSuspendResumeEvents", "SetupBeziers", "GetFeatures", "system version", "InitWindowStorage",
      "InitDocHandles", "InitSystem7", "CreateHitPort", "InstallElementClasses", "'CNFG' 128 and 'DASH' 128", "DefaultFontNumber", "OpenPrefs",
      "config byte 2", "InstallStandardMBar", "GutsInit", "InitChartGlobals, selectionRgn, PolyBlock",
      "ClipWindClass", "'SRVC' 255", "initQuartzCFMDrawing", "InstallHelpProc", "PutUpSplash",
      "InitQPLocaleStuff", "AutoCheckForUpdates_Initialize", "ScriptCodeWatcher_Initialize",
      "MemWarnings_Initialize", "QuickTimeIdler_Initialize", "windows' idle time",
      "InitRecentItemsMenu"};
  int last = -1;
  for (const std::string& step : order) {
    int at = At(step);
    EXPECT_GT(at, last) << step;
    last = at;
  }
  for (const char* done : {"InitQuickChart", "TXInit", "OpenPrefs", "InitDocHandles", "InitSystem7", "InstallElementClasses", "InstallHelpProc", "CreateNewToolPalette",
                           "InitTextEdit", "InstallTextElementClasses", "LoadAnyLibraries"})
    EXPECT_EQ(TraceStep(done)->state, StepState::kDone) << done;
  EXPECT_TRUE(shelltest::alertsShown.empty());

  // What the steps left behind.
  ASSERT_NE(Features, nullptr);
  EXPECT_EQ(int32_t(Features->systemVersion), 0x1050);
  EXPECT_NE(stLocalizedResFileRefNum, 0);
  EXPECT_TRUE(currentPrefs);
  EXPECT_TRUE(selectionRgn);
  EXPECT_EQ(config[2], ((*currentPrefs)->flags & 0x1000) ? 1 : 0);
  EXPECT_NE(gScriptCodeWatcher, nullptr);
  EXPECT_NE(gQuickTimeIdler, nullptr);
  EXPECT_TRUE(GlobalDocList);                // the open-document list, empty
  EXPECT_EQ(GetCurrentDocumentWindow(), 0u);
  EXPECT_EQ(TraceStep("PutUpSplash")->state, StepState::kSkipped);  // no splash without a screen
  EXPECT_EQ(GetCreationServices()->lineClass, procs::RefOf(LineClass));  // the element classes
  EXPECT_EQ(DefaultFontNumber, txt::FindFamilyByName("Helvetica"));  // off two-byte systems
}

// A new notebook's page, and so its first window's size, is the printable
// area of the default page format once start-up is done.
TEST_F(Startup, NotebooksGetThePageOfTheDefaultPageFormat) {
  ASSERT_EQ(StartUp(), 0);
  const NotebookServices& services = NotebookServicesNow();
  ASSERT_NE(services.pageRect, nullptr);
  Rect page{};
  ASSERT_TRUE(services.pageRect(0, &page));
  EXPECT_EQ(page.right - page.left, 576);
  EXPECT_EQ(page.bottom - page.top, 756);
}

// What lower layers reach of higher ones at run time is installed by start-up:
// the sheet's changed columns reach the charts' dirt store, and the drawing
// window's undo and Duplicate reach the charts.
TEST_F(Startup, InstallsTheServicesThatLowerLayersCallUpward) {
  ASSERT_EQ(StartUp(), 0);
  const DataSheetServices& sheet = DataSheet();
  EXPECT_NE(sheet.newDirt, nullptr);
  EXPECT_NE(sheet.chartColumnCheck, nullptr);
  const ChartWindowServices& charts = ChartWindowServicesNow();
  EXPECT_NE(charts.saveChartsFormat, nullptr);
  EXPECT_NE(charts.swapChartsFormats, nullptr);
  EXPECT_NE(charts.getAPlotFrame, nullptr);
  EXPECT_NE(charts.writeChartPlotFrame, nullptr);
  EXPECT_NE(charts.forgetCurrentChart, nullptr);
  EXPECT_NE(charts.verifyChartData, nullptr);
  EXPECT_NE(CurveFileServicesNow().loadCurve, nullptr);
  EXPECT_NE(CurveFileServicesNow().saveCurve, nullptr);
}

// With movies a dropped movie file goes to the movie import, which names a
// file it cannot read; a picture goes to the picture import, which names
// one it cannot find.
TEST_F(Startup, WithMoviesADroppedMovieFileGoesToTheMovieImport) {
  program::SetGestaltValue(program::kGestaltQuickTimeVersion, 0x07000000, true);
  int status = StartUp();
  program::SetGestaltValue(program::kGestaltQuickTimeVersion, 0, false);
  ASSERT_EQ(status, 0);
  ASSERT_EQ(QuickTimeAvail, 1);
  const auto imports = DropServicesNow().doImports;
  ASSERT_NE(imports, nullptr);
  imports(0, kServicePicture, FileFlavor{0, 0, 0, "/nowhere/picture.pict"});
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("picture.pict"), std::string::npos) << shelltest::alertsShown[0];
  imports(0, kServiceMovie, FileFlavor{0, 0, 0, "/nowhere/clip.mp4"});
  ASSERT_EQ(shelltest::alertsShown.size(), 2u);
  EXPECT_NE(shelltest::alertsShown[1].find("clip.mp4"), std::string::npos) << shelltest::alertsShown[1];
}

TEST_F(Startup, ShutDownStopsTheTimersInOrderAndReleasesWhatStartUpMade) {
  ASSERT_EQ(StartUp(), 0);
  EventLoopTimerRef watcher = gScriptCodeWatcher->Timer(), idler = gQuickTimeIdler->Timer();
  ASSERT_TRUE(ev::IsValidTimer(watcher));
  ClearStartupTrace();
  ShutDown();
  started_ = false;
  EXPECT_LT(At("QuickTimeIdler_Destroy"), At("MemWarnings_Destroy"));
  EXPECT_LT(At("MemWarnings_Destroy"), At("ScriptCodeWatcher_Destroy"));
  EXPECT_LT(At("ScriptCodeWatcher_Destroy"), At("AutoCheckForUpdates_Destroy"));
  EXPECT_LT(At("AutoCheckForUpdates_Destroy"), At("release what start-up made"));
  EXPECT_FALSE(ev::IsValidTimer(watcher));
  EXPECT_FALSE(ev::IsValidTimer(idler));
  EXPECT_EQ(gScriptCodeWatcher, nullptr);
  EXPECT_EQ(gQuickTimeIdler, nullptr);
  EXPECT_FALSE(currentPrefs);
  EXPECT_EQ(stLocalizedResFileRefNum, 0);
  EXPECT_EQ(Features, nullptr);
  // The keyboard was never switched, so nothing is switched back.
  EXPECT_EQ(TraceStep("KeyScript(startupScript)")->state, StepState::kSkipped);

  // A second start in the same process finds everything as the first did.
  ClearStartupTrace();
  EXPECT_EQ(StartUp(), 0);
  EXPECT_TRUE(shelltest::alertsShown.empty());
}

TEST_F(Startup, ASystemBelowTheOldestSupportedShowsMessage112AndEnds) {
  program::SetGestaltValue(program::kGestaltSystemVersion, 0x1049);
  EXPECT_EQ(StartUp(), kExitStartupFailed);
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_EQ(shelltest::alertsShown[0], "This program needs a newer version of the system.");
  EXPECT_EQ(TraceStep("system version")->state, StepState::kFailed);
  EXPECT_EQ(TraceNames().back(), "system version");  // nothing after it ran
  EXPECT_EQ(win::GetNextWindow(0), 0u);              // no window exists
}

TEST_F(Startup, APreferencesFileThatCannotBeMadeShowsItsAlertAndEnds) {
  // The preferences folder cannot be made where a file stands.
  std::string blocker = home_ + "/quillplot-tests";
  std::ofstream(blocker) << "not a folder";
  EXPECT_EQ(StartUp(), kExitStartupFailed);
  EXPECT_EQ(TraceStep("OpenPrefs")->state, StepState::kFailed);
  EXPECT_EQ(TraceNames().back(), "OpenPrefs");
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("preferences"), std::string::npos) << shelltest::alertsShown[0];
}

OSErr RefuseDialogLists(ResType domain, ResType type, res::FlipperProc proc, void* refCon) {
  if (type == FourCC("DLGI")) return -50;
  return res::InstallFlipper(domain, type, proc, refCon);
}

TEST_F(Startup, AFlipperThatCannotBeInstalledIsReportedByTypeAndEndsStartUp) {
  SetFlipperInstaller(RefuseDialogLists);
  int status = StartUp();
  SetFlipperInstaller(nullptr);
  EXPECT_EQ(status, kExitStartupFailed);
  EXPECT_EQ(TraceNames().back(), "InitResourceFlippers");
  ASSERT_EQ(shelltest::alertsShown.size(), 1u);
  EXPECT_NE(shelltest::alertsShown[0].find("\u201C" "DLGI" "\u201D"), std::string::npos) << shelltest::alertsShown[0];
  EXPECT_NE(shelltest::alertsShown[0].find("-50"), std::string::npos);
}

TEST_F(Startup, FeaturesFollowTheSystemsAnswers) {
  struct Case {
    int32_t movies;
    bool moviesDefined;
    const char* locale;
    int32_t quickTime;
    int16_t twoByte;
  };
  const Case cases[] = {
      {0, false, "en_US", 0, 0},
      {0x02000000, true, "en_US", 0, 0},  // major version 2 counts as none
      {0x07000000, true, "en_US", 0x07000000, 0},
      {0, false, "ja_JP", 0, 1},  // a Japanese start-up script in the Roman edition
  };
  for (const Case& c : cases) {
    program::SetGestaltValue(program::kGestaltQuickTimeVersion, c.movies, c.moviesDefined);
    cf::SetCurrentLocale(c.locale);
    GetFeatures();
    EXPECT_EQ(int32_t(Features->quickTimeVersion), c.quickTime) << c.locale;
    EXPECT_EQ(int16_t(Features->twoByteScript), c.twoByte) << c.locale;
    EXPECT_EQ(int32_t(Features->hasColorSync), 1);
    EXPECT_EQ(startupScript, c.twoByte ? kJapaneseScript : kRomanScript);
    EXPECT_EQ(currentScript, startupScript);
  }
  ForgetFeatures();
}

// ShellSort2 over an array, recording the gaps it used.
std::vector<int> gItems;
int gTemp;
std::vector<int32_t> gMoves;
void Move(int32_t from, int32_t to) {
  int v = from < 0 ? gTemp : gItems[size_t(from)];
  if (to < 0) gTemp = v;
  else gItems[size_t(to)] = v;
  gMoves.push_back(to < 0 ? from : -2);
}
int16_t Greater(int32_t k) { return gItems[size_t(k)] > gTemp; }

// The gaps of a run: a pass with gap h starts by taking element h.
std::vector<int32_t> Gaps(int32_t count) {
  gItems.clear();
  for (int32_t i = 0; i < count; ++i) gItems.push_back(int(count - i));
  gMoves.clear();
  ShellSort2(count, Move, Greater);
  std::vector<int32_t> gaps;
  int32_t previous = -1;
  for (int32_t m : gMoves) {
    if (m < 0) continue;
    if (previous < 0 || m < previous) gaps.push_back(m);  // the first take of a pass
    previous = m;
  }
  return gaps;
}

TEST(ShellSort2, GapsFollowTheThreeHPlusOneSequenceAndTheResultIsSorted) {
  EXPECT_TRUE(Gaps(0).empty());
  EXPECT_TRUE(gMoves.empty());
  EXPECT_TRUE(Gaps(1).empty());
  EXPECT_TRUE(gMoves.empty());
  EXPECT_EQ(Gaps(8), (std::vector<int32_t>{1}));
  EXPECT_EQ(Gaps(9), (std::vector<int32_t>{4, 1}));
  EXPECT_EQ(Gaps(36), (std::vector<int32_t>{13, 4, 1}));
  EXPECT_TRUE(std::is_sorted(gItems.begin(), gItems.end()));
}

}  // namespace
