// Document files: a notebook saved through the file object and the file
// library comes back in its window with its sheets, cells, formats and
// column formulas; saving never loses the old file or reports a failure as
// success; the required events open each document on its own.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "document_files_fixture.h"
#include "tests/support/scoped_env.h"
#include "ui/windows/window_state.h"
#include "platform/memory/owned_handle.h"
#include "prefs/prefs_file.h"
#include "drawkit/element_table.h"
#include "document/drawing_table.h"
#include "docfiles/document_translation.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_display.h"
#include "platform/controls/controls.h"
#include "drawing/fonttable/font_table.h"
#include "platform/text/fonts.h"
#include "docfiles/file_object.h"
#include "docfiles/legacy_sections.h"
#include "docfiles/notebook_read.h"
#include "docfiles/notebook_save.h"
#include "docfiles/open_selection.h"
#include "docfiles/required_events.h"
#include "docfiles/save_road.h"
#include "docfiles/window_linking.h"
#include "docfiles/window_records.h"
#include "filelib/core/vprinfo.h"
#include "filelib/entry/document_io.h"
#include "filelib/files/storage_stream.h"
#include "foundation/handles.h"
#include "foundation/screenutils.h"
#include "foundation/liststore.h"
#include "platform/alerts/alerts.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"

namespace {

using namespace filesfixture;

TEST_F(DocumentFiles, VersionSixSaveReopensWithCellsFormatsAndFormulas) {
  ASSERT_EQ(Enter(1, 1, "12.5"), 0);
  ASSERT_EQ(Enter(2, 1, "abc"), 0);
  ASSERT_EQ(Enter(3, 1, "4"), 0);
  FormatOnly(3, 1, 3);
  ASSERT_EQ(CellExpandSize(sheet()->data, 9, 6), 0);
  FormatOnly(9, 6, 3);  // a formatted cell with nothing in it, beyond the last value
  StoreFormula(2, TwiceA());
  const std::string path = folder + "/Report.qp6";
  ASSERT_EQ(SaveAs(path, true), 1);
  files::FinderInfo info{};
  ASSERT_EQ(files::GetInfo(path, &info), kNoErr);
  EXPECT_EQ(info.type, 0x51505536u);  // 'QPU6'
  EXPECT_EQ(info.creator, 0x51504D37u);
  EXPECT_FALSE(Dirty());
  // The grid in use was not trimmed: the format-only cell is still there.
  EXPECT_EQ(Cell(9, 6).flags & kCellFormat, kCellFormat);

  CloseCurrent();
  ASSERT_EQ(OpenDocuments({path}), 0);
  ASSERT_TRUE(notebook());
  EXPECT_EQ(double(Cell(1, 1).number.value), 12.5);
  tCell text = Cell(2, 1);
  EXPECT_STREQ(text.text, "abc");
  // A value's format comes back with it.
  tCell formatted = Cell(3, 1);
  EXPECT_EQ(formatted.flags & kCellFormat, kCellFormat);
  EXPECT_EQ(formatted.number.formatCode, 3);
  // So does the format of a cell that holds nothing else.
  tCell formatOnly = Cell(9, 6);
  EXPECT_EQ(formatOnly.flags, kCellFormat);
  EXPECT_EQ(formatOnly.number.formatCode, 3);
  EXPECT_EQ(Formula(2), TwiceA());
  EXPECT_TRUE(alertLog.texts.empty());
}

TEST_F(DocumentFiles, SavedReopenedAndSavedAgainGivesTheSameContents) {
  ASSERT_EQ(Enter(1, 1, "7"), 0);
  // As an opened document is shown: a real window, its first data sheet in front.
  win::SetWindowBounds(window, win::kStructureRgn, Rect{60, 80, 560, 880});
  DisplaySheet(window, sheet()->id, 0);
  // One name in three folders: the stored title is the file's name.
  for (const char* sub : {"/1", "/2", "/3"}) mkdir((folder + sub).c_str(), 0700);
  const std::string first = folder + "/1/n.qp7", second = folder + "/2/n.qp7", third = folder + "/3/n.qp7";
  blockHead = LegacyBlockHead{0, 0, 7, 0};
  ASSERT_EQ(SaveAs(first), 1);
  // The save made the old block writer ready, as for an old file, and let
  // its buffer go with it.
  const LegacyBlockHead stamped = blockHead;
  EXPECT_EQ(uint32_t(stamped.magic), kLegacyMagic);
  EXPECT_EQ(int32_t(stamped.blockNumber), 0);
  EXPECT_FALSE(buffer);
  CloseCurrent();
  ASSERT_EQ(OpenDocuments({first}), 0);
  // The opened notebook is titled by its file.
  const uint8_t* title = NoteBookPtr(GetCurrentNoteBook())->title;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(title + 1), title[0]), "n.qp7");
  ASSERT_EQ(SaveAs(second), 1);
  CloseCurrent();
  ASSERT_EQ(OpenDocuments({second}), 0);
  ASSERT_EQ(SaveAs(third), 1);
  std::vector<uint8_t> a = ContentsOf(second), b = ContentsOf(third);
  ASSERT_FALSE(a.empty());
  ASSERT_EQ(a.size(), b.size());
  size_t firstDifference = 0;
  while (firstDifference < a.size() && a[firstDifference] == b[firstDifference]) ++firstDifference;
  EXPECT_EQ(firstDifference, a.size()) << [&] {
    std::string d;
    for (size_t i = firstDifference; i < firstDifference + 24 && i < a.size(); ++i)
      d += std::to_string(a[i]) + "/" + std::to_string(b[i]) + " ";
    return d;
  }();
}

TEST_F(DocumentFiles, FontsAreSavedByNameAndRenumberedOnOpening) {
  const int16_t helvetica = txt::FindFamilyByName("Helvetica"), courier = txt::FindFamilyByName("Courier");
  ASSERT_GT(helvetica, 1);
  ASSERT_GT(courier, 1);
  sheet()->font = helvetica;
  ASSERT_EQ(Enter(1, 1, "1"), 0);
  const std::string known = folder + "/known.qp7", unknown = folder + "/unknown.qp7";
  ASSERT_EQ(SaveAs(known), 1);
  // The document's table names the sheet's font.
  Handle table = NoteBookPtr(notebook())->fontTable;
  bool named = false;
  for (int16_t i = 0; i < FontTableCount(table); ++i) {
    FontTableEntry entry = reinterpret_cast<FontTableEntry*>(*table)[i];
    if (entry.stored == helvetica)
      named = std::string(reinterpret_cast<char*>(entry.name + 1), entry.name[0]) == "Helvetica";
  }
  EXPECT_TRUE(named);
  // A font number this system does not know comes back as the default font.
  sheet()->font = 3000;
  ASSERT_EQ(SaveAs(unknown), 1);
  CloseCurrent();
  const int16_t savedDefault = DefaultFontNumber;
  DefaultFontNumber = courier;
  ASSERT_EQ(OpenDocuments({known}), 0);
  EXPECT_EQ(sheet()->font, helvetica);
  EXPECT_FALSE(NoteBookPtr(notebook())->fontTable);  // used up by the renumbering
  ASSERT_EQ(OpenDocuments({unknown}), 0);
  EXPECT_EQ(sheet()->font, courier);
  DefaultFontNumber = savedDefault;
}

TEST_F(DocumentFiles, TheDocumentWindowsSettingsComeBackFromItsRecord) {
  ASSERT_EQ(Enter(1, 1, "1"), 0);
  WStateData* s = state();
  s->rulers.units = 1;
  s->rulers.gridH = 4608;
  const double wide = 1e6;  // a grid spacing far beyond 720 points
  std::memcpy(s->rulers.gridHDouble, &wide, sizeof wide);
  s->pagesDown = 2;
  s->pagesAcross = 3;
  s->windRecordA[1] = 0x3C;
  s->windRecordB[45] = 0x5A;
  const std::string path = folder + "/settings.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();
  // The preferences' ruler and grid block, from a record of version 22 or later.
  mem::OwnedHandle prefs(mem::NewClearHandle(int32_t(sizeof(PrefsRecord))));
  ASSERT_TRUE(prefs.Get());
  const HandleTo<PrefsRecord> saved = currentPrefs;
  currentPrefs = HandleTo<PrefsRecord>(prefs.Get());
  (*currentPrefs)->version = 22;
  uint8_t defaults[sizeof(RulerRec)] = {};
  defaults[2] = 0x12;
  std::memcpy(&(*currentPrefs)->rulers, defaults, sizeof defaults);
  const int16_t opened = OpenDocuments({path});
  currentPrefs = saved;
  ASSERT_EQ(opened, 0);
  const WStateData* back = WindowStatePtr(Front());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pagesDown, 2);
  EXPECT_EQ(back->pagesAcross, 3);
  EXPECT_EQ(back->windRecordA[1], 0x3C);
  EXPECT_EQ(back->windRecordB[45], 0x5A);
  // The oversized grid gave way to the preferences' settings.
  EXPECT_EQ(std::memcmp(&back->rulers, defaults, sizeof defaults), 0);
  // The records were used up.
  EXPECT_EQ(NoteBookPtr(notebook())->kept1852, 0u);

  // A record older than version 22 gives nothing: the grid stays as stored.
  CloseCurrent();
  currentPrefs = HandleTo<PrefsRecord>(prefs.Get());
  (*currentPrefs)->version = 21;
  const int16_t reopened = OpenDocuments({path});
  currentPrefs = saved;
  ASSERT_EQ(reopened, 0);
  ASSERT_TRUE(WindowStatePtr(Front()));
  double grid = 0;
  std::memcpy(&grid, WindowStatePtr(Front())->rulers.gridHDouble, sizeof grid);
  EXPECT_EQ(grid, wide);
}

TEST_F(DocumentFiles, AWindowRecordMadeFromAWindowPutsItsSettingsBack) {
  win::SetWindowBounds(window, win::kStructureRgn, Rect{60, 80, 560, 880});
  state()->pagesDown = 4;
  state()->rulers.units = 1;
  Handle record = MakeWindRecord(-1);
  ASSERT_TRUE(record);
  ASSERT_EQ(mem::GetSize(record), kOldWindowRecordSize);
  uint32_t zoom;
  std::memcpy(&zoom, *record + 76, 4);
  EXPECT_EQ(zoom, 0x00030002u);  // the document window's
  Rect bounds;
  std::memcpy(&bounds, *record + 68, sizeof bounds);
  EXPECT_EQ(bounds.left, 80);
  EXPECT_EQ(bounds.bottom, 560);
  EXPECT_FALSE(MakeWindRecord(9));  // no such drawing
  // Put back, with the flag of a marked window.
  state()->pagesDown = 1;
  state()->rulers.units = 0;
  const uint32_t marked = 1;
  std::memcpy(*record, &marked, 4);
  UpdateWindRecord(window, record);
  EXPECT_EQ(state()->pagesDown, 4);
  EXPECT_EQ(state()->rulers.units, 1);
  EXPECT_EQ(state()->viewScale, 0x00030002u);
  EXPECT_TRUE(state()->flags & kWindowFlagFromOldRecord);
  DeleteHandle(record);
}

// A drawing page shown in the document window has no window of its own: its
// record comes from its own state record, with its own zoom, and the place
// of the document window; a drawing without a state record gives none.
TEST_F(DocumentFiles, ADrawingShownInTheDocumentWindowGivesARecordOfItsOwnState) {
  win::SetWindowBounds(window, win::kStructureRgn, Rect{60, 80, 560, 880});
  Handle table = nullptr;
  ASSERT_EQ(MakeNewElemTable(&table), 1);
  const int16_t index = GetOpenDrawing(notebook());
  ASSERT_GE(index, 0);
  DrawingRec* d = DrawingAtIndex(notebook(), index);
  d->id = 4;
  d->table = table;
  d->otherInfo = mem::NewClearHandle(sizeof(OtherDrawData));
  d->window = window;
  Handle state = NewZeroHandle(sizeof(WStateData));
  ASSERT_TRUE(state);
  reinterpret_cast<WStateData*>(*state)->viewScale = 0x00020001;
  reinterpret_cast<WStateData*>(*state)->pagesDown = 3;
  DrawingAtIndex(notebook(), index)->state = state;
  Handle record = MakeWindRecord(4);
  ASSERT_TRUE(record);
  uint32_t zoom;
  int16_t pagesDown;
  Rect bounds;
  std::memcpy(&zoom, *record + 76, 4);
  std::memcpy(&pagesDown, *record + 26, 2);
  std::memcpy(&bounds, *record + 68, sizeof bounds);
  EXPECT_EQ(zoom, 0x00020001u) << "the drawing's own zoom";
  EXPECT_EQ(pagesDown, 3);
  EXPECT_EQ(bounds.left, 80);
  EXPECT_EQ(bounds.bottom, 560);
  DeleteHandle(record);
  DrawingAtIndex(notebook(), index)->state = Handle(kNoWindowState);
  DeleteHandle(state);
  EXPECT_FALSE(MakeWindRecord(4));
}

TEST_F(DocumentFiles, AnOutlinerFindsItsTextsAfterOpening) {
  int saved = 0;
  for (int16_t i = 0; i < NoteBookPtr(notebook())->sheetCount; ++i)
    if (SheetAtIndex(notebook(), i)->flags & kSheetOutliner) ++saved;
  ASSERT_GE(saved, 1);  // every new notebook has its outliner
  const std::string path = folder + "/outline.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();
  ASSERT_EQ(OpenDocuments({path}), 0);
  int outliners = 0;
  for (int16_t i = 0; i < NoteBookPtr(notebook())->sheetCount; ++i) {
    SheetRec* s = SheetAtIndex(notebook(), i);
    if (!(s->flags & kSheetOutliner)) continue;
    ++outliners;
    Handle outline = s->extra;
    ASSERT_TRUE(IsValidHdl(outline));
    ASSERT_GE(mem::GetSize(outline), kOutlineHeadSize);
    uint32_t texts;
    int32_t indent;
    int16_t editing;
    std::memcpy(&texts, *outline + 18, 4);
    std::memcpy(&indent, *outline, 4);
    std::memcpy(&editing, *outline + 12, 2);
    EXPECT_EQ(texts, Handle(s->data).ref);
    EXPECT_EQ(indent, kOutlineIndentStep);
    EXPECT_EQ(editing, -1);
  }
  EXPECT_EQ(outliners, saved);
}

TEST_F(DocumentFiles, LockedFileOpensReadOnlyAndSaveAsksForANewName) {
  ASSERT_EQ(Enter(1, 1, "3"), 0);
  const std::string path = folder + "/locked.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  CloseCurrent();
  chmod(path.c_str(), 0444);
  FileRec file{};
  files::SpecFromPath(path, &file.spec);
  file.quiet = 1;
  ASSERT_EQ(FileClass(kMsgOpen, 0, reinterpret_cast<intptr_t>(&file)), 1);
  EXPECT_EQ(file.readOnly, 1);
  FileClass(kMsgFileClose, 0, reinterpret_cast<intptr_t>(&file));

  ASSERT_EQ(OpenDocuments({path}), 0);
  // Opened from the locked file: Save goes to Save As, which asks.
  askedForName = 0;
  chosenPath = folder + "/unlocked.qp7";
  EXPECT_EQ(SaveItemDo(0), 1);
  EXPECT_EQ(askedForName, 1);
  chmod(path.c_str(), 0644);
}

// A folder nobody may write in while it lives, root included (who passes
// over the mode bits, not over the immutable attribute).
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(std::string path) : path_(std::move(path)) {
    chmod(path_.c_str(), 0555);
    if (getuid() == 0) immutable_ = std::system(("chattr +i '" + path_ + "' 2>/dev/null").c_str()) == 0;
  }
  ~ReadOnlyFolder() {
    if (immutable_) (void)std::system(("chattr -i '" + path_ + "'").c_str());
    chmod(path_.c_str(), 0755);
  }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
  bool Holds() const { return getuid() != 0 || immutable_; }

 private:
  std::string path_;
  bool immutable_ = false;
};

// A Save that fails says why and then offers Save As: the work saved
// there is kept; a Save As cancelled leaves the notebook changed.
TEST_F(DocumentFiles, AFailedSaveTellsWhyAndOffersSaveAs) {
  const std::string shut = folder + "/shut", path = shut + "/work.qp7", kept = folder + "/kept.qp7";
  ASSERT_EQ(mkdir(shut.c_str(), 0755), 0);
  ASSERT_EQ(Enter(1, 1, "7"), 0);
  ASSERT_EQ(SaveAs(path), 1);
  ASSERT_EQ(Enter(1, 1, "8"), 0);
  SetDirty(1);
  ReadOnlyFolder locked(shut);
  if (!locked.Holds()) GTEST_SKIP() << "the folder cannot be made read-only here";
  for (bool cancel : {true, false}) {
    SCOPED_TRACE(cancel ? "cancelled" : "saved elsewhere");
    alertLog.texts.clear();
    askedForName = 0;
    chosenPath = cancel ? "" : kept;
    EXPECT_EQ(SaveItemDo(0), cancel ? 0 : 1);
    ASSERT_EQ(alertLog.texts.size(), 1u);
    EXPECT_NE(alertLog.texts[0].find("work.qp7"), std::string::npos) << alertLog.texts[0];
    EXPECT_EQ(askedForName, 1);
    EXPECT_EQ(Dirty(), cancel);
  }
  EXPECT_FALSE(ContentsOf(kept).empty());
  CloseCurrent();
  ASSERT_EQ(OpenDocuments({kept}), 0);
  EXPECT_EQ(double(Cell(1, 1).number.value), 8);
}

TEST_F(DocumentFiles, FailedSaveKeepsTheDocumentDirtyAndTheOldFile) {
  ASSERT_EQ(Enter(1, 1, "5"), 0);
  const std::string path = folder + "/keep.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  std::vector<uint8_t> before = ContentsOf(path);
  ASSERT_EQ(Enter(1, 1, "6"), 0);
  SetDirty(1);
  // A file-size limit far below the document: every write fails.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  rlimit tight = saved;
  tight.rlim_cur = 512;
  setrlimit(RLIMIT_FSIZE, &tight);
  alertLog.texts.clear();
  chosenPath.clear();  // the Save As offered after the failure is cancelled
  EXPECT_EQ(SaveItemDo(0), 0);
  setrlimit(RLIMIT_FSIZE, &saved);
  EXPECT_TRUE(Dirty());
  EXPECT_EQ(alertLog.texts.size(), 1u);
  EXPECT_EQ(ContentsOf(path), before);
  // Where the exchange is refused the new file still takes the old one's
  // place in one step.
  files::SetExchangeModeForTesting(2);
  files::FailExchangeStepForTesting(1);
  EXPECT_EQ(SaveItemDo(0), 1);
  files::FailExchangeStepForTesting(0);
  files::SetExchangeModeForTesting(0);
  EXPECT_FALSE(Dirty());
  EXPECT_NE(ContentsOf(path), before);
  EXPECT_FALSE(ContentsOf(path).empty());
}

// The names in folder that begin with prefix.
std::vector<std::string> Named(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir))
      if (std::strncmp(e->d_name, prefix.c_str(), prefix.size()) == 0) names.push_back(e->d_name);
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Makes every file of folder look last changed two minutes ago.
void AgeFiles(const std::string& folder) {
  const timespec times[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
  for (const std::string& name : Named(folder, ""))
    if (name != "." && name != "..") utimensat(AT_FDCWD, (folder + "/" + name).c_str(), times, 0);
}

// Save As, then Save in place again and again, on each road the replacing
// can take: the kernel's exchange of names, two links, renames alone; the
// save's file unnamed until whole, or named from the start. Each save puts
// the change in the file and leaves nothing beside it; an entry still in
// the edit line is saved with the rest.
TEST_F(DocumentFiles, EverySaveAfterSaveAsPutsTheChangeInTheSameFile) {
  struct Road {
    const char* name;
    bool unnamed;
    int exchangeMode;
  };
  const Road roads[] = {{"exchange", true, 0}, {"links", true, 1}, {"renames, named files", false, 2}};
  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    files::SetUnnamedFilesForTesting(road.unnamed);
    files::SetExchangeModeForTesting(road.exchangeMode);
    const std::string path = folder + "/saved" + std::to_string(&road - roads) + ".qp7";
    ASSERT_EQ(Enter(1, 1, "1"), 0);
    ASSERT_EQ(SaveAs(path), 1);
    struct stat before;
    ASSERT_EQ(stat(path.c_str(), &before), 0);
    for (int i = 1; i <= 10; ++i) {
      ASSERT_EQ(Enter(1, 2, std::to_string(i)), 0);
      ASSERT_EQ(SaveItemDo(0), 1) << "save " << i;
      EXPECT_FALSE(Dirty());
    }
    SelectCell(1, 3);
    ctl::SetEditText(editLine(), "33");
    MakeEditDirty();
    ASSERT_EQ(SaveItemDo(0), 1);
    EXPECT_EQ(askedForName, 1) << "only Save As asked for a name";
    askedForName = 0;
    EXPECT_EQ(Named(folder, ".q"), std::vector<std::string>());
    CloseCurrent();
    ASSERT_EQ(OpenDocuments({path}), 0);
    window = Front();  // the next road goes on in the document opened
    EXPECT_EQ(double(Cell(1, 1).number.value), 1);
    EXPECT_EQ(double(Cell(1, 2).number.value), 10);
    EXPECT_EQ(double(Cell(1, 3).number.value), 33);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
  }
  files::SetExchangeModeForTesting(0);
  files::SetUnnamedFilesForTesting(true);
  EXPECT_TRUE(alertLog.texts.empty()) << alertLog.texts.front();
}

QPIO::SaveStep gKillAt;
void KillAtTheStep(QPIO::SaveStep step) {
  if (step == gKillAt) raise(SIGKILL);
}

// A save killed (SIGKILL) at each of its steps, with the filesystem's
// unnamed files and without: the document stays the old file, and once the
// program starts again (its start-up's clean-up, a minute or more later) no
// file of the save is left beside it or in the private temporary folder.
// Within the minute a leftover stays: it could be another running copy's.
TEST_F(DocumentFiles, AKilledSaveLeavesNoTemporaryFileOnceTheProgramStartsAgain) {
  testscratch::Folder runtime("runtime");
  ASSERT_FALSE(runtime.Path().empty());
  testenv::ScopedEnv env;
  env.Set("XDG_RUNTIME_DIR", runtime.Path());
  std::string privateFolder;
  ASSERT_EQ(files::FindFolder(files::Folder::kTemporary, true, &privateFolder), kNoErr);
  ASSERT_EQ(Enter(1, 1, "5"), 0);
  const std::string path = folder + "/killed.qp7";
  ASSERT_EQ(SaveAs(path), 1);
  const mode_t mask = umask(0);
  umask(mask);
  struct stat st;
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask) << "a new document is as readable as any file the user makes";
  const std::vector<uint8_t> before = ContentsOf(path);
  const QPIO::SaveStep steps[] = {QPIO::SaveStep::kFilesMade, QPIO::SaveStep::kImageBuilt,
                                  QPIO::SaveStep::kPieceCopied, QPIO::SaveStep::kNewFileComplete};
  int leftBeside = 0;
  for (bool unnamed : {true, false}) {
    files::SetUnnamedFilesForTesting(unnamed);
    for (QPIO::SaveStep step : steps) {
      SCOPED_TRACE(std::string(unnamed ? "unnamed files, step " : "named files, step ") +
                   std::to_string(int(step)));
      fflush(nullptr);
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        gKillAt = step;
        QPIO::SetSaveStepHookForTesting(&KillAtTheStep);
        SaveItemDo(0);
        _exit(0);  // the step was never reached
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
      EXPECT_EQ(ContentsOf(path), before);
      leftBeside += int(Named(folder, ".qp").size());
      const int64_t aMinuteAgo = int64_t(time(nullptr)) - 60;
      const auto besideNow = Named(folder, ".");
      const auto privateNow = Named(privateFolder, ".qp");
      QPIO::RemoveStaleSaveFiles(aMinuteAgo);
      RemoveStaleSaveTemps(aMinuteAgo);
      EXPECT_EQ(Named(folder, "."), besideNow) << "a minute has not passed";
      EXPECT_EQ(Named(privateFolder, ".qp"), privateNow);
      AgeFiles(folder);
      AgeFiles(privateFolder);
      QPIO::RemoveStaleSaveFiles(aMinuteAgo);
      RemoveStaleSaveTemps(aMinuteAgo);
      EXPECT_EQ(Named(folder, "."), (std::vector<std::string>{".", ".."})) << "beside the document";
      EXPECT_EQ(Named(privateFolder, "."), (std::vector<std::string>{".", ".."})) << "in the private folder";
    }
  }
  files::SetUnnamedFilesForTesting(true);
  EXPECT_GT(leftBeside, 0) << "named files are left by kills until the clean-up";
  // The next save into the folder removes what a killed one left there, of
  // any age, as no live save holds it.
  files::SetUnnamedFilesForTesting(false);
  gKillAt = QPIO::SaveStep::kImageBuilt;
  fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QPIO::SetSaveStepHookForTesting(&KillAtTheStep);
    SaveItemDo(0);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  files::SetUnnamedFilesForTesting(true);
  ASSERT_EQ(Named(folder, ".qptemp-").size(), 1u);
  // And the document saves as before.
  ASSERT_EQ(Enter(1, 1, "6"), 0);
  EXPECT_EQ(SaveItemDo(0), 1);
  EXPECT_NE(ContentsOf(path), before);
  EXPECT_EQ(Named(folder, ".q"), std::vector<std::string>());
}

TEST_F(DocumentFiles, WrapperWriteWritesTheNotebookItIsGiven) {
  ASSERT_EQ(Enter(1, 1, "111"), 0);
  Handle first = notebook();
  WindowRef firstWindow = window;
  NewWindowParams p{};
  p.kind = kKindDocumentClass;
  p.drawingHeight = p.drawingWidth = 2000 * 256;
  ASSERT_EQ(DataWindClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)), 1);
  ASSERT_NE(notebook(), first);  // the second document is current
  const std::string path = folder + "/given.qp7";
  ASSERT_EQ(files::Create(path, 0x51504D37, 0x51505537), kNoErr);
  files::Ref ref{};
  ASSERT_EQ(files::MakeRef(path, &ref), kNoErr);
  NoteBookRec* nb = NoteBookPtr(first);
  ASSERT_EQ(WrapperWrite(first, nb->calcList, firstWindow, ref, nb->sheetCount, nb->drawingCount, true, false), 0);
  SendWindowMessage(p.window, kMsgClose, 0);
  ASSERT_EQ(OpenDocuments({path}), 0);
  EXPECT_EQ(double(Cell(1, 1).number.value), 111.0);
}

TEST_F(DocumentFiles, TwoFilesAtLaunchOpenAndANonNotebookIsNamed) {
  const std::string a = folder + "/one.qp7", b = folder + "/two.qp7", junk = folder + "/notes.qp7";
  ASSERT_EQ(Enter(1, 1, "1"), 0);
  ASSERT_EQ(SaveAs(a), 1);
  ASSERT_EQ(SaveAs(b), 1);
  CloseCurrent();
  std::ofstream(junk) << "not a notebook at all";
  std::vector<std::string> recent;
  static std::vector<std::string>* recentLog;
  recentLog = &recent;
  RequiredEventServices services{};
  services.addRecentItem = [](const std::string& path) { recentLog->push_back(path); };
  InstallRequiredEvents(&services);
  alertLog.texts.clear();
  OpenDocuments({a, junk, b});
  EXPECT_EQ(recent, (std::vector<std::string>{a, b}));
  ASSERT_EQ(alertLog.texts.size(), 1u);
  EXPECT_NE(alertLog.texts[0].find("notes.qp7"), std::string::npos) << alertLog.texts[0];
  EXPECT_NE(alertLog.texts[0].find("not a document"), std::string::npos) << alertLog.texts[0];
  int open = 0;
  for (int16_t i = NextDocIndex(-1); i != -1; i = NextDocIndex(i)) ++open;
  EXPECT_EQ(open, 2);
  // A file already open only comes to the front.
  OpenDocuments({a});
  open = 0;
  for (int16_t i = NextDocIndex(-1); i != -1; i = NextDocIndex(i)) ++open;
  EXPECT_EQ(open, 2);
}

TEST_F(DocumentFiles, PrintingAnswersCannotPrintYetAndKeepsAnOpenDocument) {
  const std::string a = folder + "/print.qp7";
  ASSERT_EQ(Enter(1, 1, "1"), 0);
  ASSERT_EQ(SaveAs(a), 1);
  alertLog.texts.clear();
  EXPECT_EQ(PrintDocuments({a}), kCannotPrintYetErr);
  ASSERT_EQ(alertLog.texts.size(), 1u);
  EXPECT_NE(alertLog.texts[0].find("cannot print yet"), std::string::npos);
  EXPECT_TRUE(GetNoteBookForQPWindow(window));  // it was open before: it stays open
}

TEST(WindowPosition, SavedOnAMissingScreenComesBackAtTheTopLeftAtLeast100) {
  win::ScreenInfo one{Rect{0, 0, 800, 1200}, Rect{22, 0, 800, 1200}, 32};
  win::SetScreens(&one, 1);
  WindowRef w = 0;
  win::CreateNewWindow(win::kDocumentWindowClass, win::kAttrStandardDocument, Rect{40, 40, 240, 340}, &w);
  SetWindowPosition(w, Rect{100, 3000, 150, 3040});  // on a second screen, now gone, and tiny
  Rect content;
  win::GetWindowBounds(w, win::kContentRgn, &content);
  Rect avail;
  QPGetAvailableWindowPositioningBounds(0, w, &avail);
  EXPECT_GE(content.right - content.left, 100);
  EXPECT_GE(content.bottom - content.top, 100);
  Rect frame;
  win::GetWindowBounds(w, win::kStructureRgn, &frame);
  EXPECT_GE(frame.top, avail.top);
  EXPECT_EQ(frame.left, avail.left);
  win::DisposeWindow(w);
  win::ResetScreens();
}

struct FileObject : ::testing::Test {
  testscratch::Folder scratch{TestName()};
  std::string folder = scratch.Path();
  void SetUp() override { InstallFileObject(); }
  void TearDown() override { SetFileObjectServices(nullptr); }
  FileRec Named(const std::string& name) {
    FileRec f{};
    files::MakeSpec(0, 0, folder + "/" + name, &f.spec);
    f.quiet = 1;
    return f;
  }
  static int32_t Send(int32_t message, FileRec* f) { return FileClass(message, 0, reinterpret_cast<intptr_t>(f)); }
};

TEST_F(FileObject, CreateOverAnExistingFileReplacesItWhole) {
  std::ofstream(folder + "/old.qp7") << "old contents";
  FileRec f = Named("old.qp7");
  f.fileType = 0x51505537;
  f.creator = 0x51504D37;
  ASSERT_EQ(Send(kMsgCreate, &f), 1);
  files::CatalogInfo info{};
  ASSERT_EQ(files::GetCatalogInfo(folder + "/old.qp7", &info), kNoErr);
  EXPECT_EQ(info.dataLength, 0);
  files::FinderInfo finder{};
  files::GetInfo(folder + "/old.qp7", &finder);
  EXPECT_EQ(finder.type, 0x51505537u);
  // Nothing but the file itself is left in the folder.
  FileRec none{};
  none.quiet = 1;
  EXPECT_EQ(Send(kMsgCreate, &none), 0);
  EXPECT_EQ(LastFileError, 0);
}

TEST_F(FileObject, FailedConversionTablesCloseTheFork) {
  std::ofstream(folder + "/doc.qp7") << "bytes";
  FileObjectServices services{};
  services.naturalization = [](bool) { return false; };
  SetFileObjectServices(&services);
  FileRec f = Named("doc.qp7");
  EXPECT_EQ(Send(kMsgOpen, &f), 0);
  EXPECT_EQ(LastFileError, kConversionTablesErr);
  // No fork stayed open: the file can be deleted.
  EXPECT_EQ(files::Delete(folder + "/doc.qp7"), kNoErr);
}

TEST_F(FileObject, RenameAndFileInfo) {
  std::ofstream(folder + "/a.qp7") << "x";
  FileRec f = Named("a.qp7");
  const std::string fresh = "a much longer name of forty characters.qp7";
  f.longName[0] = uint8_t(fresh.size());
  std::memcpy(f.longName + 1, fresh.data(), fresh.size());
  ASSERT_EQ(Send(kMsgRename, &f), 1);
  FileRec g = Named(fresh);
  ASSERT_EQ(Send(kMsgGetFileInfo, &g), 1);
  size_t units = 0;
  while (g.unicodeName[units]) ++units;
  EXPECT_EQ(units, fresh.size());
  EXPECT_EQ(std::string(reinterpret_cast<char*>(g.longName + 1), g.longName[0]), fresh);
  EXPECT_EQ(Send(kMsgExists, &g), 1);
}

TEST_F(FileObject, ResourceMapsAreMadeOpenedAndNeverOverwritten) {
  // A missing file is made with an empty map, its type and creator.
  FileRec made = Named("library.lb7");
  made.fileType = 0x4C425237;  // 'LBR7'
  made.creator = 0x51504D37;
  ASSERT_EQ(Send(kMsgOpenRes, &made), 1);
  EXPECT_EQ(made.readOnly, 0);
  ResFileRef ref = ResFileRef(made.refNum);
  ASSERT_NE(ref, 0);
  Handle data = mem::HandleFromBytes("abc", 3);
  res::Add(data, FourCC("TEST"), 128, "");
  res::Close(ref);
  files::FinderInfo finder{};
  ASSERT_EQ(files::GetInfo(folder + "/library.lb7", &finder), kNoErr);
  EXPECT_EQ(finder.type, 0x4C425237u);
  // Reopened, locked: read-only, with what was stored.
  chmod((folder + "/library.lb7").c_str(), 0444);
  FileRec locked = Named("library.lb7");
  ASSERT_EQ(Send(kMsgOpenRes, &locked), 1);
  EXPECT_EQ(locked.readOnly, 1);
  ref = ResFileRef(locked.refNum);
  Handle back = res::Get1(FourCC("TEST"), 128);
  ASSERT_TRUE(back);
  EXPECT_EQ(std::string(*back, 3), "abc");
  res::Close(ref);
  chmod((folder + "/library.lb7").c_str(), 0644);
  // MakeRes makes new files only; OpenRes of a file of other data refuses
  // it and leaves it whole.
  EXPECT_EQ(Send(kMsgMakeRes, &made), 0);
  EXPECT_EQ(LastFileError, -48);
  std::ofstream(folder + "/notes.txt") << "other data";
  FileRec other = Named("notes.txt");
  EXPECT_EQ(Send(kMsgOpenRes, &other), 0);
  EXPECT_NE(LastFileError, 0);
  std::ifstream in(folder + "/notes.txt");
  std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "other data");
  // An empty file gets its map.
  std::ofstream(folder + "/empty.rsrc").close();
  FileRec empty = Named("empty.rsrc");
  ASSERT_EQ(Send(kMsgOpenRes, &empty), 1);
  res::Close(ResFileRef(empty.refNum));
}

TEST(FileNames, UpgradeToVersionSixAndExtensions) {
  struct Case {
    std::string in, out;
  } cases[] = {{"Report.qp7", "Report.qp6"}, {"Report", "Report.qp6"}, {"a.b.old", "a.b.qp6"}};
  for (const Case& c : cases) {
    uint8_t name[256];
    name[0] = uint8_t(c.in.size());
    std::memcpy(name + 1, c.in.data(), c.in.size());
    UpgradeFilenameToQP6Filename(name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), c.out);
  }
  uint8_t full[256];
  full[0] = 255;
  std::memset(full + 1, 'x', 255);
  UpgradeFilenameToQP6Filename(full);
  EXPECT_EQ(full[0], 255);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(full + 252), 4), ".qp6");
  std::string ext = "unset";
  EXPECT_TRUE(CopyFileNameExtension("plain", &ext));
  EXPECT_EQ(ext, "");
  EXPECT_FALSE(CopyFileNameExtension(nullptr, &ext));
}

}  // namespace
