// Every road that turns outside text into cells gives the cells typing the
// same text gives: File > Import of each text layout (and a dropped file,
// which takes the same import), a paste from another program, dropped text,
// a script's data text and data file, and a workbook through the
// converter's text. Month and day names, dates, times, grouped numbers,
// currency, percentages and words; in the POSIX locale of a fresh machine
// and in en_US.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "app/import_commands.h"
#include "app/script_defaults.h"
#include "app/script_params.h"
#include "app/script_run.h"
#include "app/scripting_suite.h"
#include "drawing/window/drop_receive.h"
#include "drawing/window/file_kinds.h"
#include "io/excel_import.h"
#include "platform/cf/locale.h"
#include "platform/memory/owned_handle.h"
#include "sheet/sheet_text.h"
#include "tests/app/file_commands_fixture.h"
#include "tests/app/script_values.h"

namespace {

using dbus::ScriptParams;
using scripttest::Str;

// The texts, one a row; those of the space layout hold no space.
const char* const kTexts[] = {"Jan",      "Feb",       "March",     "December",  "Mon",   "Saturday",
                              "Q1",       "1/15/2024", "3:45 PM",   "1,234.5",   "$1.50", "1,234.50",
                              "-1,000,000.25", "12.5%", "42",       "North",     "1e5",   "Dec 2024"};

struct Seen {
  uint8_t flags = 0;
  double value = 0;
  int16_t code = 0;
  std::string text;
};

Seen SeenOf(const tCell& cell) {
  Seen s;
  s.flags = cell.flags & (kCellText | kCellValue | kCellDate | kCellFormat);
  if (cell.flags & kCellText) s.text = cell.text;
  if (cell.flags & kCellValue) s.value = cell.number.value;
  if (cell.flags & kCellFormat) s.code = cell.number.formatCode;
  return s;
}

std::string Describe(const Seen& s) {
  char out[400];
  std::snprintf(out, sizeof out, "flags %02X value %.17g code %04X text \"%s\"", s.flags, s.value,
                unsigned(uint16_t(s.code)), s.text.c_str());
  return out;
}

class TextRoads : public filetest::Files, public testing::WithParamInterface<const char*> {
 protected:
  void SetUp() override {
    saved_ = cf::CurrentLocale();
    cf::SetCurrentLocale(GetParam());
    Files::SetUp();
    ResetScriptSettings();
    char pattern[] = "/tmp/qp_roads_XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ResetScriptSettings();
    ForgetScriptDefaults();
    SetJavaCheckForTesting("", 0);
    SetWorkbookPluginForTesting("");
    Files::TearDown();
    (void)std::system(("rm -rf '" + folder_ + "'").c_str());
    cf::SetCurrentLocale(saved_);
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static dbus::ScriptAnswer Call(const std::string& method, const ScriptParams& params) {
    dbus::ScriptAnswer a;
    HandleScriptCall(method, params, &a);
    return a;
  }
  // The grid a script's data gives, as the chart run reads it.
  static mem::OwnedHandle ScriptGrid(const ScriptParams& params) {
    EXPECT_EQ(Call("GetDataFrom", params).error, dbus::ScriptAnswer::kNoError);
    mem::OwnedHandle grid;
    if (GetInputData(ScriptData, nullptr)) {
      grid.Reset(ScriptData->data);
      ScriptData->data = nullptr;
    }
    ResetScriptSettings();
    return grid;
  }
  std::string saved_, folder_;
};

// The column of cells from the first cell the grid holds (an import puts
// the file where the import location says).
std::vector<Seen> Column(Handle grid, size_t rows) {
  std::vector<Seen> seen;
  int16_t top = 0, left = 0;
  bool found = false;
  tCell cell{};
  for (int16_t r = 0; r < 4 && !found; r++)
    for (int16_t c = 0; c < 4 && !found; c++)
      if (grid && CellGet(grid, &cell, r, c) == 0 && (cell.flags & (kCellText | kCellValue))) {
        top = r, left = c, found = true;
      }
  for (size_t r = 0; r < rows; r++) {
    if (!grid || CellGet(grid, &cell, int16_t(top + r), left) != 0) cell = tCell{};
    seen.push_back(SeenOf(cell));
  }
  return seen;
}

std::string Lines(const char* quote, const char* end, bool spaced) {
  std::string text;
  for (const char* t : kTexts) {
    if (spaced || !std::strchr(t, ' ')) text += std::string(quote) + t + quote;
    text += end;
  }
  return text;
}

TEST_P(TextRoads, GiveTheCellsTypingGives) {
  const size_t rows = std::size(kTexts);
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  for (size_t r = 0; r < rows; r++) Type(int16_t(r), 0, kTexts[r]);
  const std::vector<Seen> typed = Column(Sheet()->data, rows);
  // Typing itself: names show as typed, numbers in the guide's forms read.
  for (size_t r = 0; r < rows; r++) {
    const std::string t = kTexts[r];
    if (t == "Jan" || t == "Saturday") {
      EXPECT_EQ(typed[r].flags, kCellValue | kCellDate | kCellFormat) << t;
      EXPECT_NE(uint16_t(typed[r].code), 0x8100) << t;
    }
    if (t == "1,234.5" || t == "1,234.50" || t == "$1.50")
      EXPECT_EQ(typed[r].flags, kCellValue | kCellFormat) << t;
    if (t == "North") EXPECT_EQ(typed[r].text, "North");
  }
  EXPECT_DOUBLE_EQ(typed[9].value, 1234.5);
  EXPECT_DOUBLE_EQ(typed[10].value, 1.5);
  EXPECT_EQ(uint16_t(typed[13].code), 0x0200);

  struct Road {
    std::string name;
    std::vector<Seen> seen;
    bool spaced;  // whether texts with a space came through
  };
  std::vector<Road> roads;
  auto grid = [&](const mem::OwnedHandle& h) {
    EXPECT_TRUE(h.Get());
    return Column(h.Get(), rows);
  };
  const std::string tab = Lines("", "\n", true), comma = Lines("\"", "\r\n", true);
  roads.push_back({"paste", grid(mem::OwnedHandle(TextToCell(Lines("", "\r", true), '\t'))), true});
  roads.push_back({"dropped text", grid(mem::OwnedHandle(ConvertDragTextToCells(tab))), true});
  roads.push_back({"script text", grid(ScriptGrid({{"----", Str(tab)}})), true});
  roads.push_back({"script tab file", grid(ScriptGrid({{"IDTY", Str("TABD")}, {"IFYL", Str(Write("a.txt", tab))}})), true});
  roads.push_back(
      {"script comma file", grid(ScriptGrid({{"IDTY", Str("COMD")}, {"IFYL", Str(Write("b.csv", comma))}})), true});
  roads.push_back({"script space file",
                   grid(ScriptGrid({{"IDTY", Str("SPCD")}, {"IFYL", Str(Write("c.txt", Lines("", "\n", false)))}})),
                   false});
  // A workbook's sheet arrives as the text its converter writes.
  SetWorkbookPluginForTesting(QP_WORKBOOK_STUB);
  const std::string tool = Write("java-check", "#!/bin/sh\nprintf 'java loaded'\n");
  ASSERT_EQ(::chmod(tool.c_str(), 0700), 0);
  SetJavaCheckForTesting(tool, 0);
  const std::string book = Write("book.xlsx", "types 2\nsheet Alpha\n" + tab);
  files::SetInfo(book, files::FinderInfo{FourCC("XLSX"), FourCC("????"), 0, 0, 0, 0});
  roads.push_back({"workbook", grid(ScriptGrid({{"IDTY", Str("XLSF")}, {"IFYL", Str(book)}})), true});

  // File > Import of each text layout, each into a notebook of its own.
  struct Layout {
    const char* name;
    int16_t service;
    std::string bytes;
    bool spaced;
  } layouts[] = {{"import tab", kServiceTabText, tab, true},
                 {"import comma", kServiceCommaText, comma, true},
                 {"import space", kServiceSpaceText, Lines("", "\n", false), false},
                 {"import spaces as tabs", kServiceMultiSpaceText, Lines("", "\n", false), false}};
  // A text file dropped on the sheet, by its type and ending.
  {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    FileFlavor dropped{FourCC("TEXT"), FourCC("????"), 0, Write("dropped.tsv", tab)};
    ShowNoWindows = true;
    ImportDroppedData(GetCurrentDocumentWindow(), getFileAndServiceTypeFromExtentsion(&dropped, kDataTypeList),
                      dropped);
    ShowNoWindows = false;
    roads.push_back({"dropped file", Column(Sheet()->data, rows), true});
  }
  for (const Layout& l : layouts) {
    ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
    FileRec file{};
    ASSERT_EQ(files::SpecFromPath(Write(std::string(l.name) + ".txt", l.bytes), &file.spec), kNoErr);
    ShowNoWindows = true;
    EXPECT_EQ(DoImports(GetCurrentDocumentWindow(), l.service, &file), 1) << l.name;
    ShowNoWindows = false;
    roads.push_back({l.name, Column(Sheet()->data, rows), l.spaced});
  }

  for (const Road& road : roads) {
    SCOPED_TRACE(road.name);
    const std::vector<Seen>& seen = road.seen;
    for (size_t r = 0; r < rows; r++) {
      if (!road.spaced && std::strchr(kTexts[r], ' ')) continue;
      EXPECT_EQ(Describe(seen[r]), Describe(typed[r])) << road.name << ": " << kTexts[r];
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Locales, TextRoads, testing::Values("en_US_POSIX", "en_US"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (c == '_') c = 'x';
                           return name;
                         });

}  // namespace
