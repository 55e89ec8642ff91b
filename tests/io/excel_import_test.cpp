// Workbook import through the converter plug-in, with a stand-in plug-in of
// the same C interface: the sheet chosen becomes tab text and no text file
// stays, the file types tried in turn, the Java check, the sheet choice
// window and its commands, and a link's sheet found by its name.
#include <gtest/gtest.h>

#include <cairo.h>
#include <dirent.h>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "formula/recognition.h"
#include "foundation/messages.h"
#include "io/excel_import.h"
#include "sheet/cell_entry.h"
#include "platform/controls/list_control.h"
#include "platform/events/events.h"
#include "platform/events/input.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_events.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "sheet/live_data.h"
#include "tests/io/io_fixture.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/reference_images.h"

namespace {

// The stand-in's log of the calls made of it.
std::string StubLog() {
  void* module = dlopen(QP_WORKBOOK_STUB, RTLD_NOW | RTLD_NOLOAD);
  if (!module) return std::string();
  auto log = reinterpret_cast<const char* (*)()>(dlsym(module, "StubConverterLog"));
  std::string text = log ? log() : "";
  dlclose(module);
  return text;
}
void ClearStubLog() {
  if (void* module = dlopen(QP_WORKBOOK_STUB, RTLD_NOW | RTLD_NOLOAD)) {
    if (auto clear = reinterpret_cast<void (*)()>(dlsym(module, "StubConverterClearLog"))) clear();
    dlclose(module);
  }
}

// The files of the private temporary folder.
std::vector<std::string> TemporaryFiles() {
  std::string folder;
  std::vector<std::string> names;
  if (files::FindFolder(files::Folder::kTemporary, true, &folder) != kNoErr) return names;
  if (DIR* d = opendir(folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.push_back(e->d_name);
    closedir(d);
  }
  return names;
}

class WorkbookImport : public ImportTest {
 protected:
  void SetUp() override {
    ImportTest::SetUp();
    ownTemporary_ = std::make_unique<testscratch::PrivateTemporaryFolder>();
    SetWorkbookPluginForTesting(QP_WORKBOOK_STUB);
    SetJavaCheckForTesting(Tool("yes", "printf 'java loaded'"), 0);
    ClearStubLog();
    SetXL5Info(0, nullptr);
    WorkbookSettings() = WorkbookImportSettings{};
  }
  void TearDown() override {
    SetWorkbookPluginForTesting("");
    SetJavaCheckForTesting("", 0);
    SetSheetChoiceForTesting(-2);
    SetXL5Info(0, nullptr);
    WorkbookSettings() = WorkbookImportSettings{};
    ownTemporary_.reset();
    ImportTest::TearDown();
  }
  std::unique_ptr<testscratch::PrivateTemporaryFolder> ownTemporary_;
  // A check tool running the shell commands.
  std::string Tool(const std::string& name, const std::string& commands) {
    const std::string path = WriteFile(name, "#!/bin/sh\n" + commands + "\n");
    chmod(path.c_str(), 0700);
    return path;
  }
  // A request for the workbook, as the import command fills it.
  ImportInfo Request(const std::string& path, OSType type, int16_t kind = 0) {
    ImportInfo info{};
    info.cells = cells_;
    files::SpecFromPath(path, &info.fileSpec);
    info.fileInfo.type = type;
    info.importKind = kind;
    return info;
  }
  // The three-sheet workbook; the second sheet's name is no plain file name.
  std::string ThreeSheets(OSType type = FourCC("XLSX")) {
    return WriteFile("book.xlsx",
                     "types 2\nsheet Alpha\na\t1\nsheet ../Beta/..\nName\tValue\nfirst\t10\nsecond\t20\n"
                     "sheet Gamma\nz\t9\n",
                     type);
  }
};

TEST_F(WorkbookImport, TheChosenSheetIsImportedAsTabTextAndNoTextFileStays) {
  const std::string path = ThreeSheets();
  const std::vector<std::string> before = TemporaryFiles();
  SetSheetChoiceForTesting(1);
  ImportInfo info{};
  info.cells = cells_;
  files::SpecFromPath(path, &info.fileSpec);
  info.textLayout = kLayoutWorkbook;
  info.importKind = 5;   // the workbook service: read as the binary kind first
  ASSERT_EQ(Import(&info, 0), 0);
  EXPECT_EQ(WorkbookSettings().worksheetNames, (std::vector<std::string>{"Alpha", "../Beta/..", "Gamma"}));
  EXPECT_EQ(Text(0, 0), "Name");
  EXPECT_EQ(Text(1, 0), "first");
  EXPECT_EQ(Text(2, 1), "20");
  EXPECT_EQ(info.converted, 1);
  EXPECT_EQ(info.textLayout, kLayoutTab);
  EXPECT_EQ(files::SpecPath(info.fileSpec), path);   // the workbook again
  EXPECT_EQ(OSType(info.fileInfo.type), FourCC("XLSX"));  // a value: the record is packed
  // Type 1 found nothing; type 2 read it; the save went to a private file, now gone.
  const std::string log = StubLog();
  EXPECT_EQ(log.find("init 1 #"), 0u) << log;
  EXPECT_NE(log.find("init 2 #"), std::string::npos) << log;
  const size_t save = log.find("save 1 #");
  ASSERT_NE(save, std::string::npos) << log;
  const size_t from = log.find(' ', save + 7) + 1;
  const std::string written = log.substr(from, log.find('\n', save) - from);
  EXPECT_EQ(written.find("Beta"), std::string::npos) << written;
  struct stat st;
  EXPECT_NE(stat(written.c_str(), &st), 0) << written << " stayed";
  EXPECT_EQ(TemporaryFiles(), before);
}

TEST_F(WorkbookImport, FileTypesAreTriedInTurnEachWithANewConverter) {
  struct Case {
    OSType type;
    int16_t kind;
    const char* readable;
    int16_t result;
    const char* tried;
  } cases[] = {
      {FourCC("XLS5"), 0, "types 2", 0, "3,1,2"},
      {FourCC("XLS8"), 0, "types 1", 0, "1"},
      {FourCC("XLS8"), 11, "types 2", 0, "2"},
      {FourCC("XLSX"), 0, "types 1", 0, "2,3,1"},
      {FourCC("XLS5"), 0, "types", kImportBridgeMissing, "3,1,2"},
  };
  SetSheetChoiceForTesting(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tried);
    ClearStubLog();
    const std::string path = WriteFile("kinds.xls", std::string(c.readable) + "\nsheet Only\nfive\n");
    ImportInfo info = Request(path, c.type, c.kind);
    EXPECT_EQ(ImportExcelFile(&info), c.result);
    std::string tried, log = StubLog();
    size_t inits = 0, releases = 0;
    for (size_t at = log.find("init "); at != std::string::npos; at = log.find("init ", at + 1), ++inits)
      tried += (tried.empty() ? "" : ",") + log.substr(at + 5, 1);
    for (size_t at = log.find("release #"); at != std::string::npos; at = log.find("release #", at + 1)) ++releases;
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(releases, inits) << log;   // a new converter each time, each released
    EXPECT_EQ(c.result == 0, Text(0, 0) == "five");
    EmptyImportGrid(cells_);
  }
}

TEST_F(WorkbookImport, TheJavaCheckTakesOnlyAPrefixOfItsWords) {
  struct Case {
    const char* commands;
    bool java;
  } cases[] = {
      {"printf 'java loaded'", true},
      {"printf 'java'", true},
      {"printf ''", false},
      {"printf 'java loaded\\n'", false},
      {"printf 'java loaded, and more'", false},
      {"printf 'jvm'", false},
      {"exec sleep 30", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    SetJavaCheckForTesting(Tool("check", c.commands), 500);
    EXPECT_EQ(HaveJava(), c.java);
  }
  SetJavaCheckForTesting(folder_ + "/no such tool", 500);
  EXPECT_FALSE(HaveJava());
  // Without Java nothing is asked of the converter.
  SetJavaCheckForTesting(Tool("check", "echo 'java loaded'"), 0);
  ImportInfo info = Request(ThreeSheets(), FourCC("XLSX"));
  EXPECT_EQ(ImportExcelFile(&info), kWorkbookNoJava);
  EXPECT_EQ(StubLog(), "");
}

TEST_F(WorkbookImport, FailuresLeaveTheGridEmptyAndNameWhatWentWrong) {
  SetSheetChoiceForTesting(-1);
  ImportInfo info = Request(ThreeSheets(), FourCC("XLSX"));
  EXPECT_EQ(ImportExcelFile(&info), kWorkbookNoSheet);
  // A sheet the converter writes nothing for.
  SetSheetChoiceForTesting(1);
  ImportInfo nothing = Request(WriteFile("b.xlsx", "types 2\nsheet A\n1\nnosave B\n2\n"), FourCC("XLSX"));
  const std::vector<std::string> before = TemporaryFiles();
  EXPECT_EQ(ImportExcelFile(&nothing), kWorkbookNoText);
  EXPECT_EQ(TemporaryFiles(), before);
  EXPECT_EQ(Rows(), 0);
  // The alert says which cell and why, as the converter said it, without
  // the name of the exception it came as.
  const std::string why = ImportFailureReason(kWorkbookNoText);
  EXPECT_NE(why.find("cell B4 holds a number that is not one"), std::string::npos) << why;
  EXPECT_EQ(why.find("Exception"), std::string::npos) << why;
  // No plug-in at all.
  SetWorkbookPluginForTesting(folder_ + "/libmissing.so");
  ImportInfo missing = Request(ThreeSheets(), FourCC("XLSX"));
  EXPECT_EQ(ImportExcelFile(&missing), kImportBridgeMissing);
  EXPECT_EQ(Rows(), 0);
}

// The converter's text is read from the file in the program's own private
// folder: a link put in its place to another file is refused, not followed.
TEST_F(WorkbookImport, ALinkPutInPlaceOfTheSheetsTextIsNotFollowed) {
  const std::string other = WriteFile("private.txt", "secret\t42\n");
  SetSheetChoiceForTesting(0);
  ImportInfo info = Request(WriteFile("l.xlsx", "types 2\nlinksave " + other + "\n"), FourCC("XLSX"));
  const std::vector<std::string> before = TemporaryFiles();
  EXPECT_EQ(ImportExcelFile(&info), kWorkbookNoText);
  EXPECT_EQ(Rows(), 0);
  EXPECT_EQ(TemporaryFiles(), before);
  EXPECT_EQ(WorkbookRefusal(), "") << "a refusal that gave no reason names none";
  struct stat st;
  EXPECT_EQ(stat(other.c_str(), &st), 0) << "the other file stays";
}

// The converter writes dates in ISO 8601 whatever the locale: they arrive
// as the cells typing the same date or time gives, before the title checks
// (so a first column of dates gets its empty column of row titles as a
// typed one does); anything else in that shape stays text.
TEST_F(WorkbookImport, DatesArriveAsTheCellsTypingThemGives) {
  SetSheetChoiceForTesting(0);
  ImportInfo info = Request(WriteFile("d.xlsx", "types 2\nsheet Dates\nWhen\tStamp\tTime\tNot\n"
                                                "2024-01-15\t2024-01-15T13:45:30\t18:00:00\t2023-02-29\n"
                                                "2024-02-29\t2001-12-31T00:00:05\t00:00:00.500\t2024-01-15T25:00:00\n"
                                                "1850-06-01\t\t\t2024-1-15\n"),
                            FourCC("XLSX"));
  ASSERT_EQ(ImportExcelFile(&info), 0);
  // The dates fill column 0, which then moves right for the row titles.
  EXPECT_EQ(Cell(1, 0).flags, 0);
  struct Case {
    int16_t row, column;
    const char* typed;  // the same date as typing it reads, or null: text
  } cases[] = {
      {1, 1, "1/15/2024"}, {2, 1, "2/29/2024"}, {3, 1, "6/1/1850"},
      {1, 2, "1/15/2024 1:45:30 PM"}, {2, 2, "12/31/2001 12:00:05 AM"},
      {1, 3, "6:00:00 PM"}, {1, 4, nullptr}, {2, 4, nullptr}, {3, 4, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.row) + "," + std::to_string(c.column));
    const tCell got = Cell(c.row, c.column);
    if (!c.typed) {
      EXPECT_EQ(got.flags, kCellText);
      continue;
    }
    double value = 0;
    int16_t kind = 0;
    uint16_t code = 0;
    ASSERT_TRUE(FindDateInString(c.typed, "en_US", &value, &kind, &code)) << c.typed;
    tCell typed{};
    typed.number.value = value;
    SetInitialFormat(&typed, kind);
    EXPECT_EQ(got.flags, typed.flags) << c.typed;
    EXPECT_EQ(got.number.formatCode, typed.number.formatCode) << c.typed;
    EXPECT_DOUBLE_EQ(got.number.value, typed.number.value) << c.typed;
  }
  // A time with its milliseconds keeps them.
  EXPECT_DOUBLE_EQ(Cell(2, 3).number.value, 0.5);
}

TEST_F(WorkbookImport, TheLinkBoxHandsTheSheetsNameCutToWhatALinkStores) {
  // 30 ASCII bytes and a two-byte letter: 32 bytes, cut before the letter.
  const std::string longName = std::string(30, 'x') + "\xC3\xA9" + "z";
  ImportInfo info = Request(WriteFile("l.xlsx", "types 2\nsheet Short\n1\nsheet " + longName + "\n2\n"),
                            FourCC("XLSX"));
  int16_t flag = -1;
  char name[32];
  SetSheetChoiceForTesting(1, 0);
  ASSERT_EQ(ImportExcelFile(&info), 0);
  GetXL5Info(&flag, name);
  EXPECT_EQ(flag, 0);   // the box off: nothing handed on
  EXPECT_EQ(info.makeLink, 0);
  EmptyImportGrid(cells_);
  SetSheetChoiceForTesting(1, 1);
  ASSERT_EQ(ImportExcelFile(&info), 0);
  EXPECT_EQ(info.makeLink, 1);
  GetXL5Info(&flag, name);
  EXPECT_EQ(flag, 1);
  EXPECT_EQ(std::string(name), std::string(30, 'x'));
  EXPECT_EQ(LinkSheetName(longName), std::string(30, 'x'));
}

TEST_F(WorkbookImport, ALinkFindsItsSheetByNameIgnoringCaseTheLastOfEqualNames) {
  const std::string path = WriteFile("link.xlsx",
                                     "types 2\nsheet DATA\nfirst\nsheet Data\nsecond\nsheet Other\nthird\n"
                                     "sheet " + std::string(31, 'n') + "long\nlong one\n");
  struct Case {
    std::string name;
    int16_t result;
    const char* text;
  } cases[] = {
      {"data", 0, "second"},
      {"OTHER", 0, "third"},
      {std::string(31, 'N') + "other tail", 0, "long one"},   // both cut to 31 bytes
      {"missing", kImportNoLink, ""},
      {"\xFF\xFE", kImportNoLink, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EmptyImportGrid(cells_);
    ImportInfo info = Request(path, FourCC("XLSX"));
    unsigned char stored[256];
    stored[0] = uint8_t(c.name.size());
    std::memcpy(stored + 1, c.name.data(), c.name.size());
    EXPECT_EQ(UpdateExcelLink(&info, stored), c.result);
    EXPECT_EQ(Text(0, 0), c.text);
  }
  // No converter, or no text written: an error, not silence.
  const unsigned char data[] = "\x04" "data";
  SetWorkbookPluginForTesting(folder_ + "/libmissing.so");
  ImportInfo info = Request(path, FourCC("XLSX"));
  EXPECT_EQ(UpdateExcelLink(&info, data), kImportBridgeMissing);
  SetWorkbookPluginForTesting(QP_WORKBOOK_STUB);
  ImportInfo unsaved = Request(WriteFile("n.xlsx", "types 2\nnosave Data\n1\n"), FourCC("XLSX"));
  EXPECT_EQ(UpdateExcelLink(&unsaved, data), kWorkbookNoText);
  EXPECT_EQ(Rows(), 0);
}

class SheetChoiceWindow_ : public WorkbookImport {
 protected:
  void SetUp() override {
    WorkbookImport::SetUp();
    ShowNoWindows = false;
    menus::InstallMenuEventHandlers();   // pop-up buttons show their menus' items
    ev::FlushEventQueue();
    ev::ResetInputState();
  }
  void TearDown() override {
    ev::FlushEventQueue();
    ev::ResetInputState();
    WorkbookImport::TearDown();
  }
  static OSStatus Send(SheetChoiceWindow* w, OSType command) {
    ev::EventRef e = nullptr;
    ev::CreateEvent(ev::kClassCommand, ev::kCommandProcess, 0, &e);
    ev::Command c{};
    c.commandID = command;
    ev::SetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, sizeof c, &c);
    const OSStatus status = HandleDialogEvent(nullptr, e, w);
    ev::ReleaseEvent(e);
    return status;
  }
};

TEST_F(SheetChoiceWindow_, CommandsSetTheSettingsAndOKTakesTheSelection) {
  WorkbookSettings().cellLocation = 3;
  WorkbookSettings().workSheetLocation = 2;
  SheetChoiceWindow w;
  w.window = MakeSheetWindow({"Alpha", "Beta", "Gamma"}, &w.list);
  ASSERT_TRUE(w.window);
  EXPECT_EQ(WorkbookSettings().cellLocation, 3);   // the controls set and read back
  EXPECT_EQ(WorkbookSettings().workSheetLocation, 2);
  EXPECT_EQ(ctl::CountListItems(w.list), 3u);
  EXPECT_EQ(GetWorksheetName(w.list, 2, FourCC("name")), "Beta");
  EXPECT_EQ(GetWorksheetName(w.list, 4, FourCC("name")), "");
  EXPECT_EQ(Send(&w, FourCC("ok  ")), 0);   // nothing selected
  EXPECT_EQ(WorkbookSettings().selectedWorkSheet, -1);
  ctl::SetListSelection(w.list, 2);
  EXPECT_EQ(Send(&w, FourCC("ok  ")), 0);
  EXPECT_EQ(WorkbookSettings().selectedWorkSheet, 1);
  EXPECT_EQ(Send(&w, FourCC("not!")), -128);
  EXPECT_EQ(WorkbookSettings().selectedWorkSheet, -1);
  ControlRef where = 0;
  ASSERT_EQ(ctl::GetControlByID(w.window, {FourCC("sloc"), 0}, &where), 0);
  ctl::SetControlValue(where, 1);
  EXPECT_EQ(Send(&w, FourCC("sloc")), 0);
  EXPECT_EQ(WorkbookSettings().workSheetLocation, 1);
  EXPECT_EQ(Send(&w, FourCC("help")), ev::kEventNotHandledErr);
  EXPECT_EQ(Send(&w, FourCC("zzzz")), ev::kEventNotHandledErr);
  DisposeSheetWindow(w.window);
}

TEST_F(SheetChoiceWindow_, ChoosingASheetInTheWindowImportsItIntoANewDataSheet) {
  ImportInfo info = Request(ThreeSheets(), FourCC("XLSX"));
  // Where the window will show the second name, and its Import button.
  Point row, ok;
  {
    SheetChoiceWindow layout;
    layout.window = MakeSheetWindow({"Alpha", "../Beta/..", "Gamma"}, &layout.list);
    ASSERT_TRUE(layout.window);
    Rect r = ctl::GetListItemRect(layout.list, 2);
    row = win::LocalToGlobal(layout.window, Point{int16_t((r.top + r.bottom) / 2), int16_t(r.left + 40)});
    ControlRef button = 0, newSheet = 0;
    ctl::GetControlByID(layout.window, {FourCC("ok  "), 0}, &button);
    ctl::GetControlByID(layout.window, {FourCC("sloc"), 2}, &newSheet);
    Rect b = ctl::GetControlBounds(button);
    ok = win::LocalToGlobal(layout.window, Point{int16_t(b.top + 5), int16_t(b.left + 5)});
    Rect n = ctl::GetControlBounds(newSheet);
    Point second = win::LocalToGlobal(layout.window, Point{int16_t(n.top + 5), int16_t(n.left + 5)});
    DisposeSheetWindow(layout.window);
    for (Point p : {second, row, ok}) {
      ev::PostMouseDown(p, 0);
      ev::PostMouseUp(p, 0);
    }
  }
  ASSERT_EQ(ImportExcelFile(&info), 0);
  EXPECT_EQ(Text(0, 0), "Name");
  EXPECT_EQ(info.sheetPlacement, 1);
  EXPECT_EQ(WorkbookSettings().workSheetLocation, 2);
}

TEST_F(SheetChoiceWindow_, TheWindowLooksAsBefore) {
  SheetChoiceWindow w;
  w.window = MakeSheetWindow({"Sales 2025", "Sales 2026", "Notes"}, &w.list);
  ASSERT_TRUE(w.window);
  ctl::SetListSelection(w.list, 2);
  win::ShowWindow(w.window);
  ctl::DrawControls(w.window);
  cairo_surface_t* shot = gfx::GetPortSurface(win::GetWindowPort(w.window));
  const std::string out = std::string(QP_BUILD_DIR) + "/io_workbook_sheet_window.png";
  const std::string ref = std::string(QP_TEST_DATA) + "/io_workbook_sheet_window.png";
  EXPECT_LT(refimages::CompareWithReference(shot, ref, out, 64).farFraction, 0.02)
      << "rendered " << out << " differs from " << ref;
  DisposeSheetWindow(w.window);
}

}  // namespace
