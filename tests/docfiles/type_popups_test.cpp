// The Import and Export format pop-ups, the import extension test, and the
// Import, Export and Open dialogs' use of them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "docfiles/file_dialogs.h"
#include "docfiles/file_object.h"
#include "docfiles/import_export_dialogs.h"
#include "docfiles/open_dialog_rows.h"
#include "docfiles/type_popups.h"
#include "foundation/messages.h"
#include "platform/files/files.h"
#include "platform/nav/nav.h"
#include "platform/program/gestalt.h"
#include "platform/resources/resources.h"
#include "tests/support/alert_texts.h"

namespace {

std::string Name(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

std::vector<OSType> Creators() {
  std::vector<OSType> out;
  for (int16_t k = 1; k <= NavMenuItemCount(); k++) out.push_back(OSType(NavMenuItem(k)->menuCreator));
  return out;
}

std::vector<OSType> Types() {
  std::vector<OSType> out;
  for (int16_t k = 1; k <= NavMenuItemCount(); k++) out.push_back(OSType(NavMenuItem(k)->menuType));
  return out;
}

struct TypePopups : ::testing::Test {
  std::string folder;
  void SetUp() override {
    DisposeNavMenu();
    SelectedMenuItem = -1;
    const int16_t imports[3] = {-1, -1, 0}, exports[3] = {-1, -1, 0};
    std::memcpy(ImportSelections, imports, sizeof imports);
    std::memcpy(ExportSelections, exports, sizeof exports);
    std::memset(ImportExtension, 0, sizeof ImportExtension);
    ImBits = ExBits = 0;
    bLinkImportFile = 0;
    whatLayoutPartsToLoad = 7;
    program::SetGestaltValue(program::kGestaltQuickTimeVersion, 0x07000000);
    nav::ClearHeadlessReplies();
    const char* dir = getenv("TEST_TMPDIR");
    folder = std::string(dir && *dir ? dir : "/tmp/") + "popups-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" + std::to_string(getpid());
    std::system(("rm -rf '" + folder + "'").c_str());
    ::mkdir(folder.c_str(), 0700);
  }
  void TearDown() override {
    DisposeNavMenu();
    program::ResetGestalt();
    nav::ClearHeadlessReplies();
    std::system(("rm -rf '" + folder + "'").c_str());
  }
  std::string File(const std::string& name) {
    std::string path = folder + "/" + name;
    std::ofstream(path) << "x";
    return path;
  }
  // The user picks a file with the pop-up's choice `typeIndex` (from 0).
  static void Pick(const std::string& path, int typeIndex) { nav::PushHeadlessReply({true, {path}, typeIndex, -1, {}, {}}); }
  static files::Spec SpecOf(const std::string& path) {
    files::Spec spec{};
    files::SpecFromPath(path, &spec);
    return spec;
  }
};

TEST_F(TypePopups, TextImportItemsFollowTheTableOrderAndTheRememberedChoice) {
  ImportSelections[1] = 3;
  SetImportMenu(1267);
  EXPECT_EQ(Creators(), (std::vector<OSType>{FourCC("tab "), FourCC("coma"), FourCC("excl"), FourCC("excx"),
                                             FourCC("spac"), FourCC("cstx"), FourCC("mspc")}));
  EXPECT_EQ(OSType(NavMenuItem(3)->menuType), FourCC("XLS8"));
  EXPECT_EQ(Name(NavMenuItem(2)->menuItemName), "Comma-delimited text");
  EXPECT_EQ(SelectedMenuItem, 3);
  SetImportMenu(1);
  EXPECT_EQ(Creators(), std::vector<OSType>{FourCC("tab ")});
  EXPECT_EQ(SelectedMenuItem, 1);
}

TEST_F(TypePopups, GraphicsImportItemsEndWithSeparatorAndAllFiles) {
  SetImportMenu(0x1FFED800);
  std::vector<OSType> types = Types();
  ASSERT_GE(types.size(), 3u);
  EXPECT_EQ(types[types.size() - 1], FourCC("All "));
  EXPECT_EQ(Name(NavMenuItem(NavMenuItemCount() - 1)->menuItemName), "--");
  EXPECT_EQ(OSType(NavMenuItem(1)->menuCreator), FourCC("????"));
  const size_t without = types.size();
  ImportSelections[2] = 2;
  SetImportMenu(0x1FFEF800);
  types = Types();
  ASSERT_EQ(types.size(), without + 1);
  EXPECT_EQ(types[types.size() - 3], FourCC("MooV"));
  EXPECT_EQ(SelectedMenuItem, 2);
  // An EPS entry's item is typed 'EPSF' whatever its list says.
  EXPECT_NE(std::find(types.begin(), types.end(), FourCC("EPSF")), types.end());
}

TEST_F(TypePopups, ImportExtensionTest) {
  FileRec record{};
  record.fileType = FourCC("TEXT");
  SetImportMenu(1267);
  SelectedMenuItem = 2;  // comma
  GetImportFilters(NavMenuItem(2), &record);
  EXPECT_STREQ(ImportExtension, "txt");
  const files::Spec csv = SpecOf(folder + "/data.CSV"), txt = SpecOf(folder + "/data.TXT"),
                    xls = SpecOf(folder + "/data.xls");
  EXPECT_TRUE(CheckExtension(&record, &csv));
  EXPECT_TRUE(CheckExtension(&record, &txt));
  EXPECT_FALSE(CheckExtension(&record, &xls));
  SelectedMenuItem = 1;  // tab: .csv is the comma format's alone
  EXPECT_FALSE(CheckExtension(&record, &csv));
  // A file without a location is told by its name alone, case counting.
  files::Spec nowhere{};
  nowhere.parID = -12345;
  std::memcpy(nowhere.name, "\x08" "data.txt", 9);
  ASSERT_TRUE(files::SpecPath(nowhere).empty());
  EXPECT_TRUE(CheckExtension(&record, &nowhere));
  std::memcpy(nowhere.name, "\x08" "data.TXT", 9);
  EXPECT_FALSE(CheckExtension(&record, &nowhere));
  ImportExtension[0] = char(0xFF);
  EXPECT_FALSE(CheckExtension(&record, &txt));
  ImportExtension[0] = 0;
  EXPECT_TRUE(CheckExtension(&record, &xls));
}

TEST_F(TypePopups, ExportMenuExtensionsAndServices) {
  SetExportMenu(32);
  ASSERT_EQ(NavMenuItemCount(), 1);
  EXPECT_EQ(OSType(NavMenuItem(1)->menuType), FourCC("EPSF"));
  unsigned char name[256] = {5, 'C', 'h', 'a', 'r', 't'};
  SetExportTypes(32);
  ASSERT_TRUE(AddExtension(name));
  EXPECT_EQ(Name(name), "Chart.eps");
  unsigned char extension[16] = {};
  GetExportFileNameExtensionFromFileType(FourCC("PDF "), extension);
  EXPECT_EQ(Name(extension), "pdf");
  GetExportFileNameExtensionFromFileType(FourCC("zzzz"), extension);
  EXPECT_EQ(extension[0], 0);
  // An item whose name the list does not hold, and no pop-up at all, fall
  // back to .jpg.
  reinterpret_cast<NavMenuItemSpec*>(*NavMenuHandle)->menuItemName[1] = '#';
  unsigned char renamed[256] = {3, 'M', 'a', 'p'};
  ASSERT_TRUE(AddExtension(renamed));
  EXPECT_EQ(Name(renamed), "Map.jpg");
  DisposeNavMenu();
  unsigned char plain[256] = {4, 'P', 'l', 'o', 't'};
  ASSERT_TRUE(AddExtension(plain));
  EXPECT_EQ(Name(plain), "Plot.jpg");
  // The drawing mask shows the picture formats (PNG and TIFF by bits 9 and
  // 10) and EPS, not PDF; bit 12 adds the clipboard item last.
  SetExportMenu(3647);
  std::vector<OSType> types = Types();
  EXPECT_EQ(types, (std::vector<OSType>{FourCC("JPEG"), FourCC("PICT"), FourCC("BMP "), FourCC("8BPS"),
                                        FourCC("qtif"), FourCC("PNGf"), FourCC("TIFF"), FourCC("EPSF")}));
  SetExportMenu(32);
  EXPECT_EQ(Types(), (std::vector<OSType>{FourCC("EPSF")}));
  SetExportMenu(0x1001);
  EXPECT_EQ(Types(), (std::vector<OSType>{FourCC("PICT"), FourCC("Scrp")}));
  OSType type = 0;
  EXPECT_EQ(GetQPFileService(1, 3647, &type), 1);
  EXPECT_EQ(type, FourCC("JPEG"));
  EXPECT_EQ(ExportSelections[0], 1);
  EXPECT_EQ(GetQPFileService(99, 3647, nullptr), 13);
}

TEST_F(TypePopups, FindMenuItemNumberComparesLengthAndThreeCharacters) {
  SetImportMenu(1267);
  NavMenuItemSpec probe{};
  std::memcpy(probe.menuItemName, NavMenuItem(5)->menuItemName, 256);
  EXPECT_EQ(FindMenuItemNumber(&probe), 5);
  probe.menuItemName[0] = 2;
  EXPECT_EQ(FindMenuItemNumber(&probe), 1);
}

TEST_F(TypePopups, AllTypesFillTheRecordAsFarAsItHolds) {
  FileRec record{};
  DoAllTypes(&record);
  // Eleven graphics types: the first ten fill the record, no room for movies.
  EXPECT_EQ(int16_t(record.typeCount), 10);
  EXPECT_EQ(uint32_t(record.typeList[0]), FourCC("PICT"));
  EXPECT_EQ(uint32_t(record.typeList[9]), FourCC("TEXT"));
  program::SetGestaltValue(program::kGestaltQuickTimeVersion, 0);
  DoAllTypes(&record);
  EXPECT_EQ(int16_t(record.typeCount), 10);
}

TEST_F(TypePopups, ImportDialogAnswersTheServiceOfTheChosenFormat) {
  const std::string csv = File("sales.csv");
  FileRec record{};
  record.fileType = FourCC("TEXT");
  SetImportTypes(1267);
  Pick(csv, 1);  // the comma item
  int16_t service = 0;
  ASSERT_EQ(NSImportFile(&record, &service), 1);
  EXPECT_EQ(service, 2);
  EXPECT_EQ(files::SpecPath(record.spec), csv);
  EXPECT_EQ(ImportSelections[1], 2);
  EXPECT_EQ(NavMenuHandle, Handle());
  EXPECT_EQ(nav::LastHeadlessOpenRequest().types.size(), 7u);
  // The next text import starts on the remembered item.
  FileRec again{};
  again.fileType = FourCC("TEXT");
  ASSERT_EQ(NSImportFile(&again, &service), 0);  // cancelled
  EXPECT_EQ(nav::LastHeadlessOpenRequest().typeIndex, 1);
  EXPECT_EQ(again.fileChosen, 0);
  EXPECT_EQ(again.spec.name[0], 0);
  // A file the chosen format does not show is not taken.
  const std::string sheet = File("sheet.wks");
  FileRec wrong{};
  wrong.fileType = FourCC("TEXT");
  Pick(sheet, 0);
  EXPECT_EQ(NSImportFile(&wrong, &service), 0);
}

// A file the chosen format does not show is read as the spreadsheet its
// bytes say it is; a file whose bytes say nothing is named in an alert that
// names the format chosen and says to choose the file's own.
TEST_F(TypePopups, ImportOfAFileTheFormatDoesNotShowGoesByItsBytesOrIsNamed) {
  struct Resources {
    ResFileRef file = res::OpenApplicationResources();
    ~Resources() { res::Close(file); }
  } resources;
  ASSERT_NE(resources.file, 0);
  const struct {
    const char* name;
    std::string bytes;
    int16_t service;  // 0: not taken
  } cases[] = {
      {"book.xlsx", std::string("PK\3\4\24\0\6\0", 8), 11},
      {"old book.xls", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8), 5},
      {"sheet.wk1", std::string("\x09\x04\x06\x00\x00\x00", 6), 3},
      {"notes.odt", "plain words", 0},
  };
  const bool wasHeadless = ShowNoWindows;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder + "/" + c.name;
    std::ofstream(path, std::ios::binary) << c.bytes;
    EXPECT_EQ(SpreadsheetServiceOfBytes(path), c.service);
    FileRec record{};
    record.fileType = FourCC("TEXT");
    SetImportTypes(1267);
    Pick(path, 0);  // "Tab-delimited text", the dialog's first format
    int16_t service = 0;
    ShowNoWindows = false;
    alerttexts::Start();
    EXPECT_EQ(NSImportFile(&record, &service), c.service ? 1 : 0);
    alerttexts::Stop();
    ShowNoWindows = wasHeadless;
    if (c.service) {
      EXPECT_EQ(service, c.service);
      EXPECT_TRUE(alerttexts::shown.empty());
    } else {
      ASSERT_EQ(alerttexts::shown.size(), 1u);
      EXPECT_NE(alerttexts::shown[0].find("\u201Cnotes.odt\u201D is not a file of the format \u201CTab-delimited text\u201D"),
                std::string::npos)
          << alerttexts::shown[0];
    }
  }
  EXPECT_EQ(SpreadsheetServiceOfBytes(folder + "/missing.xlsx"), 0);
}

// A data import's text formats show every text ending of the data import
// list, ".csv" and ".tsv" under the tab format too, and the workbooks none of them;
// an outline's one format shows ".txt" alone.
TEST_F(TypePopups, DataImportTextChoicesShowCsvFiles) {
  using Endings = std::vector<std::string>;
  FileRec record{};
  record.fileType = FourCC("TEXT");
  SetImportTypes(1267);
  int16_t service = 0;
  ASSERT_EQ(NSImportFile(&record, &service), 0);  // cancelled
  const std::vector<nav::FileType> data = nav::LastHeadlessOpenRequest().types;
  ASSERT_EQ(data.size(), 7u);
  // Tab, comma, the two workbooks, space, custom and multi-space.
  for (size_t k : {0, 1, 4, 5, 6}) EXPECT_EQ(data[k].extensions, (Endings{"txt", "csv", "tsv"})) << data[k].label;
  for (size_t k : {2, 3}) {
    EXPECT_EQ(std::count(data[k].extensions.begin(), data[k].extensions.end(), "csv"), 0) << data[k].label;
    EXPECT_EQ(std::count(data[k].extensions.begin(), data[k].extensions.end(), "tsv"), 0) << data[k].label;
  }
  SetImportTypes(1);
  ASSERT_EQ(NSImportFile(&record, &service), 0);
  ASSERT_EQ(nav::LastHeadlessOpenRequest().types.size(), 1u);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().types[0].extensions, (Endings{"txt"}));
}

TEST_F(TypePopups, GraphicsImportOfTextOrMovieFilesAndAllFiles) {
  SetImportTypes(0x1FFEF800);
  struct Case {
    const char* name;
    int choice;
    int16_t service;
  } cases[] = {{"notes.txt", -1, 13}, {"clip.mov", -1, 14}, {"scan.tif", 4, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = File(c.name);
    FileRec record{};
    record.fileType = FourCC("Grph");
    // -1: the all-files item, the last choice.
    SetImportMenu(ImBits);
    const int last = NavMenuItemCount() - 2;  // choices skip the separator
    DisposeNavMenu();
    Pick(path, c.choice < 0 ? last : c.choice);
    int16_t service = 0;
    ASSERT_EQ(NSImportFile(&record, &service), 1);
    EXPECT_EQ(service, c.service);
    if (c.choice < 0) { EXPECT_EQ(int16_t(record.typeCount), 10); }
  }
  EXPECT_EQ(ImportSelections[2], 5);
}

TEST_F(TypePopups, ExportDialogProposesTheFormatsExtension) {
  FileRec record{};
  record.fileType = FourCC("PDF ");
  files::SpecFromPath(folder + "/Sales", &record.spec);
  SetExportTypes(8192);
  nav::PushHeadlessReply({true, {folder + "/Sales.pdf"}, 0, -1, {}, {}});
  ASSERT_EQ(NSExportFile(&record, 0), 1);
  EXPECT_EQ(nav::LastHeadlessSaveRequest().name, "Sales.pdf");
  EXPECT_EQ(Name(record.longName), "Sales.pdf");
  EXPECT_EQ(NavMenuHandle, Handle());
}

TEST_F(TypePopups, OpenDialogRows) {
  const std::string layout = File("Plain.qlo");
  FileRec record{};
  record.fileType = FourCC("QTP7");
  whatLayoutPartsToLoad = 5;
  nav::Reply reply{true, {layout}, 0, -1, {}, {}};
  reply.checkBoxes = {0, 0, 0};  // the last box that is on cannot be cleared
  nav::PushHeadlessReply(reply);
  ASSERT_EQ(NSGetFile(&record), 1);
  const auto& boxes = nav::LastHeadlessOpenRequest().checkBoxes;
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(boxes[0].value);
  EXPECT_FALSE(boxes[1].value);
  EXPECT_TRUE(boxes[2].value);
  EXPECT_EQ(whatLayoutPartsToLoad, 5);
  reply.checkBoxes = {0, 1, 0};
  nav::PushHeadlessReply(reply);
  ASSERT_EQ(NSGetFile(&record), 1);
  EXPECT_EQ(whatLayoutPartsToLoad, 2);

  const std::string text = File("data.txt");
  FileRec open{};
  open.fileType = FourCC("TEXT");
  nav::Reply linked{true, {text}, 0, -1, {}, {}};
  linked.checkBoxes = {1};
  nav::PushHeadlessReply(linked);
  ASSERT_EQ(NSGetFile(&open), 1);
  EXPECT_EQ(bLinkImportFile, 1);
  EXPECT_EQ(nav::LastHeadlessOpenRequest().checkBoxes.size(), 1u);
  // Other files get no rows.
  FileRec notebook{};
  notebook.fileType = FourCC("QPU7");
  nav::PushHeadlessReply({true, {text}, 0, -1, {}, {}});
  NSGetFile(&notebook);
  EXPECT_TRUE(nav::LastHeadlessOpenRequest().checkBoxes.empty());
}

// The rows' boxes act while the dialog is open: the last layout box that is
// on cannot be cleared (it is turned on again and the byte keeps its part);
// two clicks on the link box leave it as it was.
TEST_F(TypePopups, OpenDialogRowsActAsTheyAreClicked) {
  const std::string layout = File("Plain.qlo");
  struct Case {
    uint8_t parts;
    std::vector<int> clicks;
    uint8_t after;
  } cases[] = {{4, {2}, 4}, {5, {0, 2}, 4}, {5, {2, 0}, 1}, {1, {1, 0}, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.parts));
    whatLayoutPartsToLoad = c.parts;
    FileRec record{};
    record.fileType = FourCC("QTP7");
    nav::Reply reply{true, {layout}, 0, -1, {}, {}};
    reply.clicks = c.clicks;
    nav::PushHeadlessReply(reply);
    ASSERT_EQ(NSGetFile(&record), 1);
    EXPECT_EQ(nav::LastHeadlessOpenRequest().eventProc, &NSPreItemProc);
    EXPECT_EQ(whatLayoutPartsToLoad, c.after);
  }
  const std::string text = File("data.txt");
  for (uint8_t start : {0, 1}) {
    bLinkImportFile = start;
    FileRec open{};
    open.fileType = FourCC("TEXT");
    nav::Reply twice{true, {text}, 0, -1, {}, {}};
    twice.clicks = {0, 0};
    nav::PushHeadlessReply(twice);
    ASSERT_EQ(NSGetFile(&open), 1);
    EXPECT_EQ(bLinkImportFile, start);
  }
}

}  // namespace
