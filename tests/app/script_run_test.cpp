// The scripted chart run: in the shell, a data text becomes a column chart
// in a throw-away notebook, exported as PDF to a file or into the answer,
// with the preferences as they were and no document left open; and from
// outside, the built program on a private session bus plots a chart into
// a file through gdbus-style calls.
#include <gtest/gtest.h>

#include <cairo.h>
#include <gio/gio.h>
#include <poppler.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/new_document.h"
#include "app/script_defaults.h"
#include "app/script_libraries.h"
#include "app/script_params.h"
#include "app/script_run.h"
#include "app/scripting_suite.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/chart_records.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/current_chart.h"
#include "chart/engine/format_list.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/external_requests.h"
#include "platform/graphics/picture.h"
#include "platform/scrap/scrap.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_geometry.h"
#include "document/notebook.h"
#include "drawing/tools/library_item_dialog.h"
#include "drawing/tools/colour_conversions.h"
#include "drawing/tools/colour_palette_file.h"
#include "drawkit/color_records.h"
#include "foundation/fileclass.h"
#include "platform/clock/clock.h"
#include "platform/events/termination.h"
#include "io/excel_import.h"
#include "prefs/prefs_file.h"
#include "templates/library_items.h"
#include "templates/library_open.h"
#include "templates/library_window.h"
#include "templates/v7_library.h"
#include "tests/app/file_commands_fixture.h"
#include "tests/drawing/tools/dialog_answer.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "tests/app/pdf_pixels.h"
#include "tests/support/fake_clock.h"
#include "tests/app/script_values.h"
#include "tests/app/program_process.h"
#include "tests/io/io_fixture.h"
#include "tests/platform/dbus/private_bus.h"

namespace {

using dbus::ScriptParams;
using dbus::ScriptValue;
using scripttest::Num;
using scripttest::Nums;
using scripttest::Nums;
using scripttest::Str;


// 3 series of 4 categories, as a script sends them.
const char kData[] = "\tNorth\tSouth\tEast\rOak\t4\t6\t8\rElm\t5\t7\t6\rAsh\t3\t5\t9\rFir\t6\t4\t7\r";

struct PdfSeen {
  int pages = 0;
  double width = 0, height = 0;
  std::string text;
};
PdfSeen SeePdf(const std::string& bytes) {
  PdfSeen seen;
  GBytes* b = g_bytes_new(bytes.data(), bytes.size());
  PopplerDocument* doc = poppler_document_new_from_bytes(b, nullptr, nullptr);
  g_bytes_unref(b);
  if (!doc) return seen;
  seen.pages = poppler_document_get_n_pages(doc);
  if (PopplerPage* page = poppler_document_get_page(doc, 0)) {
    poppler_page_get_size(page, &seen.width, &seen.height);
    char* text = poppler_page_get_text(page);
    seen.text = text ? text : "";
    g_free(text);
    g_object_unref(page);
  }
  g_object_unref(doc);
  return seen;
}

// A PDF's bytes without its creation and modification dates.
std::string WithoutDates(std::string pdf) {
  for (const char* key : {"/CreationDate (", "/ModDate ("}) {
    const size_t at = pdf.find(key);
    if (at == std::string::npos) continue;
    const size_t end = pdf.find(')', at);
    if (end != std::string::npos) pdf.erase(at, end + 1 - at);
  }
  return pdf;
}

class ScriptRun : public filetest::Files {
 protected:
  void SetUp() override {
    Files::SetUp();
    ResetScriptSettings();
  }
  void TearDown() override {
    for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
    ResetScriptSettings();
    ForgetScriptDefaults();
    SetJavaCheckForTesting("", 0);
    SetWorkbookPluginForTesting("");
    Files::TearDown();
  }
  static void StoreColumnTemplate(const std::string& path, const std::string& name, uint32_t categoryOptions = 0);
  static dbus::ScriptAnswer Call(const std::string& method, const ScriptParams& params) {
    dbus::ScriptAnswer a;
    HandleScriptCall(method, params, &a);
    return a;
  }
  static int OpenDocuments() {
    int n = 0;
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(i)) n++;
    return n;
  }
  // A run with its answer, checked to have left the preferences, the
  // series fill, File > New's switch and the open documents as they were.
  static dbus::ScriptAnswer Plot(const std::string& name) {
    const std::string prefsBefore(reinterpret_cast<const char*>(*currentPrefs), kPrefsSize);
    const uint8_t fill = gConfigSeriesFill;
    const int documents = OpenDocuments();
    dbus::ScriptAnswer a = Call("PlotChart", {{"----", Str(name)}});
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(*currentPrefs), kPrefsSize), prefsBefore);
    EXPECT_EQ(gConfigSeriesFill, fill);
    EXPECT_EQ(NoLoadDefault, 0);
    EXPECT_EQ(OpenDocuments(), documents);
    EXPECT_EQ(ScriptData->data, nullptr);
    return a;
  }
};

TEST_F(ScriptRun, AColumnChartOfTheTextGoesToAFileAndToTheReplyAlike) {
  const std::string file = home_ + "/chart.pdf";
  ASSERT_EQ(Call("GetDataFrom", {{"----", Str(kData)}}).error, dbus::ScriptAnswer::kNoError);
  ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PDF ")}, {"TFIL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
  // The run's own fill and colours, put back afterwards.
  Call("SetOptions", {{"CSTY", Str("UPAT")}, {"SIZE", Num(18)}});
  dbus::ScriptAnswer a = Plot("column");  // names compare without regard to case
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  const std::string written = filetest::Contents(file);
  const PdfSeen seen = SeePdf(written);
  EXPECT_EQ(seen.pages, 1);
  for (const char* word : {"North", "South", "East", "Oak", "Elm", "Ash", "Fir"})
    EXPECT_NE(seen.text.find(word), std::string::npos) << word << " in " << seen.text;

  Call("GetDataFrom", {{"----", Str(kData)}});
  Call("SetOutputTo", {{"----", Str("PDF ")}});
  a = Plot("Column");
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  EXPECT_EQ(a.bytesKind, "application/pdf");
  const PdfSeen replied = SeePdf(std::string(a.bytes.begin(), a.bytes.end()));
  EXPECT_EQ(replied.pages, 1);
  EXPECT_EQ(replied.text, seen.text);
  EXPECT_DOUBLE_EQ(replied.width, seen.width);
  EXPECT_DOUBLE_EQ(replied.height, seen.height);
  // Byte for byte, but for the moment each was made.
  EXPECT_EQ(WithoutDates(std::string(a.bytes.begin(), a.bytes.end())), WithoutDates(written));
}

// A caller that gives up waiting (its call timed out and it left the bus,
// as the session service finds) stops a chart that takes seconds: the
// answer is the cancelled one, never success, no file is written and the
// run's notebook goes as after any run.
TEST_F(ScriptRun, AChartForACallerThatGaveUpIsStoppedAndAnsweredCancelled) {
  std::string rough = "\tA\tB\tC\n";
  std::mt19937 random(3);
  std::uniform_real_distribution<double> at(-3, 3);
  for (int r = 1; r <= 4000; r++)
    rough += "r" + std::to_string(r) + "\t" + std::to_string(at(random)) + "\t" + std::to_string(at(random)) + "\t" +
             std::to_string(at(random)) + "\n";
  const std::string file = home_ + "/rough.pdf";
  ASSERT_EQ(Call("GetDataFrom", {{"----", Str(rough)}}).error, dbus::ScriptAnswer::kNoError);
  ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PDF ")}, {"TFIL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
  static int asked;
  asked = 0;
  static const ev::WaitWatch kGone = [] {
    ev::WaitWatch w{};
    w.abandoned = [] { return ++asked > 0; };
    return w;
  }();
  ev::SetWaitWatch(&kGone);
  clk::UseRealTime();  // the build looks for a stop ten times a second of its own time
  const dbus::ScriptAnswer a = Plot("Surface Line");
  fixtures::StartFakeClockAfterEarlierTests();
  ev::SetWaitWatch(nullptr);
  EXPECT_GT(asked, 0);
  EXPECT_EQ(a.error, dbus::ScriptAnswer::kNamedError);
  EXPECT_EQ(a.errorName, "Cancelled") << a.message;
  EXPECT_NE(a.message.find("-128: "), std::string::npos) << a.message;
  EXPECT_FALSE(std::ifstream(file).good());
}

TEST_F(ScriptRun, AnXLengthSetsTheFrameWidthAndZeroKeepsTheDefault) {
  Call("SetOutputTo", {{"----", Str("CLPB")}});  // nothing exported
  Call("GetDataFrom", {{"----", Str(kData)}});
  ASSERT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
  const int32_t defaultWidth = NewChartsPlotFrame.right - NewChartsPlotFrame.left;
  EXPECT_NE(defaultWidth, 300 * 256);
  Call("SetAxisLengths", {{"XAXS", Num(300)}});
  Call("GetDataFrom", {{"----", Str(kData)}});
  ASSERT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(NewChartsPlotFrame.right - NewChartsPlotFrame.left, 300 * 256);
  Call("SetAxisLengths", {{"XAXS", Num(0)}});
  Call("GetDataFrom", {{"----", Str(kData)}});
  ASSERT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(NewChartsPlotFrame.right - NewChartsPlotFrame.left, defaultWidth);
}

TEST_F(ScriptRun, RunsThatCannotFinishSayWhyAndLeaveNothingOpen) {
  const std::string workbook = home_ + "/book.xls";
  std::ofstream(workbook) << "not really";
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, ScriptParams>> before;
    const char* name;
    const char* errorName;
  } cases[] = {
      {"no data at all", {}, "Column", "NoInputData"},
      {"a data text of no cells", {{"GetDataFrom", {{"----", Str("")}}}}, "Column", "NoInputData"},
      {"no such template", {{"GetDataFrom", {{"----", Str(kData)}}}}, "No Such Chart", "ChartError"},
  };
  for (const Case& c : cases) {
    ResetScriptSettings();
    for (const auto& call : c.before) ASSERT_EQ(Call(call.first, call.second).error, dbus::ScriptAnswer::kNoError);
    dbus::ScriptAnswer a = Plot(c.name);
    EXPECT_EQ(a.errorName, c.errorName) << c.what << ": " << a.message;
    EXPECT_TRUE(a.bytes.empty()) << c.what;
  }
  // A workbook that cannot be read is refused as it is named, and the run
  // has no data.
  ResetScriptSettings();
  EXPECT_EQ(Call("GetDataFrom", {{"IDTY", Str("XLSF")}, {"IFYL", Str(workbook)}}).errorName, "ImportFailed");
  EXPECT_EQ(Plot("Column").errorName, "NoInputData");
  // With a notebook in front whose selection is empty, still no data.
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  ResetScriptSettings();
  EXPECT_EQ(Plot("Column").errorName, "NoInputData");
  // A missing template name is a parameter error.
  EXPECT_EQ(Call("PlotChart", {}).error, dbus::ScriptAnswer::kInvalidArgs);
}

// Data a script sends may hold a number beyond the largest double (read as
// an infinity) or huge values whose span overflows; the run still ends,
// with its chart or with the chart's error, and the next run works.
TEST_F(ScriptRun, InfiniteAndHugeValuesEndWithAChartOrAnError) {
  const char* const texts[] = {
      "\tNorth\tSouth\rOak\t4\t1e400\rElm\t5\t7\rAsh\t-1e400\t5\r",
      "\tNorth\rOak\t1e308\rElm\t-1.7e308\rAsh\t3\r",
  };
  for (const char* text : texts)
    for (const char* kind : {"Column", "3-D Column", "Line"}) {
      SCOPED_TRACE(std::string(kind) + " of " + text);
      ResetScriptSettings();
      ASSERT_EQ(Call("GetDataFrom", {{"----", Str(text)}}).error, dbus::ScriptAnswer::kNoError);
      ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PDF ")}}).error, dbus::ScriptAnswer::kNoError);
      const dbus::ScriptAnswer a = Plot(kind);
      if (a.error == dbus::ScriptAnswer::kNoError)
        EXPECT_EQ(SeePdf(std::string(a.bytes.begin(), a.bytes.end())).pages, 1);
      else
        EXPECT_EQ(a.errorName, "ChartError") << a.message;
    }
  ResetScriptSettings();
  ASSERT_EQ(Call("GetDataFrom", {{"----", Str(kData)}}).error, dbus::ScriptAnswer::kNoError);
  ASSERT_EQ(Call("SetOutputTo", {{"----", Str("PDF ")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
}

// A data file named by the script is read as File > Import reads it: by the
// layout the script names or, for a workbook, by what the file holds; a file
// that cannot be read is answered with the import's error, and a run that
// shows no windows puts up no alert for it.
TEST_F(ScriptRun, AnInputFileIsImportedAsFileImportReadsIt) {
  BiffWriter w;
  w.Bof().Dimensions(0, 3, 0, 3).Label3(0, 1, "North").Label3(0, 2, "South");
  w.Label3(1, 0, "Tea").Number3(1, 1, 0, 4).Number3(1, 2, 0, 6);
  w.Label3(2, 0, "Caf\xE9").Number3(2, 1, 0, 5).Number3(2, 2, 0, 7).Eof();
  auto Write = [&](const std::string& name, const std::string& bytes) {
    const std::string path = home_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  };
  struct Case {
    const char* what;
    std::string path;
    const char* kind;
    std::vector<const char*> words;  // in the chart; none: the run fails
    const char* error;               // in the failed run's answer
  } cases[] = {
      {"comma text", Write("sales.csv", "Region,North,\"South, far\"\r\nOak,4,6\r\nElm,5,7\r\n"), "COMD",
       {"North", "South, far", "Oak", "Elm"}, ""},
      {"a worksheet", Write("sales.xls", w.bytes), "XLSF", {"North", "South", "Tea", "Caf\xC3\xA9"}, ""},
      {"a worksheet cut short", Write("cut.xls", w.bytes.substr(0, w.bytes.size() - 9)), "XLSF", {}, "(-39)"},
      {"an empty file", Write("empty.txt", ""), "TABD", {}, "holds no cells"},
      {"a picture", Write("photo.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)), "XLSF", {},
       "(2508)"},
  };
  for (const Case& c : cases) {
    ResetScriptSettings();
    filetest::asked.clear();
    // A file that cannot be read is refused by GetDataFrom itself, with
    // the reason, without asking anything; the run then has no data.
    const dbus::ScriptAnswer got = Call("GetDataFrom", {{"IDTY", Str(c.kind)}, {"IFYL", Str(c.path)}});
    if (c.words.empty()) {
      EXPECT_EQ(got.errorName, "ImportFailed") << c.what;
      EXPECT_NE(got.message.find(c.error), std::string::npos) << c.what << ": " << got.message;
      EXPECT_TRUE(filetest::asked.empty()) << c.what << ": " << filetest::asked[0];
      EXPECT_EQ(Plot("Column").errorName, "NoInputData") << c.what;
      continue;
    }
    ASSERT_EQ(got.error, dbus::ScriptAnswer::kNoError) << c.what << ": " << got.message;
    Call("SetOutputTo", {{"----", Str("PDF ")}});
    const dbus::ScriptAnswer a = Plot("Column");
    ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << c.what << ": " << a.message;
    EXPECT_TRUE(filetest::asked.empty()) << c.what;
    const PdfSeen seen = SeePdf(std::string(a.bytes.begin(), a.bytes.end()));
    for (const char* word : c.words) EXPECT_NE(seen.text.find(word), std::string::npos) << c.what << ": " << word;
  }
}

// A workbook of two sheets (as the converter's stand-in reads it): a run,
// which has no screen to choose on, takes the first sheet, or the one the
// script's default names; a name the workbook lacks is the import's error.
TEST_F(ScriptRun, AWorkbookGivesItsFirstSheetOrTheNamedOneWithoutAsking) {
  SetWorkbookPluginForTesting(QP_WORKBOOK_STUB);
  const std::string tool = home_ + "/java-check";
  std::ofstream(tool) << "#!/bin/sh\nprintf 'java loaded'\n";
  ASSERT_EQ(::chmod(tool.c_str(), 0700), 0);
  SetJavaCheckForTesting(tool, 0);
  const std::string book = home_ + "/book.xlsx";
  std::ofstream(book) << "types 2\nsheet Alpha\n\tNorth\tSouth\nOak\t4\t6\nElm\t5\t7\n"
                         "sheet Beta\n\tEast\tWest\nAsh\t3\t9\nFir\t8\t2\n";
  files::SetInfo(book, files::FinderInfo{FourCC("XLSX"), FourCC("????"), 0, 0, 0, 0});
  struct Case {
    const char* sheet;  // the script's default; "" none
    const char* seen;
    const char* unseen;
    const char* error;  // "" a chart
  } cases[] = {{"", "North", "East", ""}, {"beta", "East", "North", ""}, {"Gamma", "", "", "(4902)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    ResetScriptSettings();
    ForgetScriptDefaults();
    filetest::asked.clear();
    if (c.sheet[0]) {
      ASSERT_EQ(Call("SetDefault", {{"XLSs", Str(c.sheet)}}).error, dbus::ScriptAnswer::kNoError);
    }
    const dbus::ScriptAnswer got = Call("GetDataFrom", {{"IDTY", Str("XLSF")}, {"IFYL", Str(book)}});
    EXPECT_TRUE(filetest::asked.empty());
    if (c.error[0]) {
      EXPECT_EQ(got.errorName, "ImportFailed");
      EXPECT_NE(got.message.find(c.error), std::string::npos) << got.message;
      continue;
    }
    ASSERT_EQ(got.error, dbus::ScriptAnswer::kNoError) << got.message;
    Call("SetOutputTo", {{"----", Str("PDF ")}});
    const dbus::ScriptAnswer a = Plot("Column");
    EXPECT_TRUE(filetest::asked.empty());
    ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
    const PdfSeen seen = SeePdf(std::string(a.bytes.begin(), a.bytes.end()));
    EXPECT_NE(seen.text.find(c.seen), std::string::npos) << seen.text;
    EXPECT_EQ(seen.text.find(c.unseen), std::string::npos) << seen.text;
  }
}


TEST_F(ScriptRun, WithNoTextTheFrontNotebooksSelectionIsPlotted) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  Type(0, 1, "North");
  Type(0, 2, "South");
  Type(1, 0, "Oak");
  Type(1, 1, "4");
  Type(1, 2, "7");
  Type(2, 0, "Elm");
  Type(2, 1, "5");
  Type(2, 2, "3");
  Select(0, 0, 2, 2);
  Call("SetOutputTo", {{"----", Str("PDF ")}});
  dbus::ScriptAnswer a = Plot("Column");
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  const PdfSeen seen = SeePdf(std::string(a.bytes.begin(), a.bytes.end()));
  EXPECT_NE(seen.text.find("South"), std::string::npos) << seen.text;
  EXPECT_NE(seen.text.find("Elm"), std::string::npos) << seen.text;
}

// Pixels of a PDF's page, drawn at 72 dpi, that are plainly red.
int RedPixels(const std::vector<uint8_t>& pdf) {
  const std::vector<uint32_t> pixels = pdftest::PagePixels(std::string(pdf.begin(), pdf.end()));
  if (pixels.empty()) return -1;
  int red = 0;
  for (uint32_t p : pixels)
    if (((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90) red++;
  return red;
}

TEST_F(ScriptRun, TheTextColourHoldsForItsRunAndAnEarlierChartErrorDoesNotLinger) {
  LastChartError = 25;  // left by some earlier chart
  Call("SetOutputTo", {{"----", Str("PDF ")}});
  Call("SetOptions", {{"TCOL", Nums({65535, 0, 0})}});
  Call("GetDataFrom", {{"----", Str(kData)}});
  dbus::ScriptAnswer a = Plot("Column");
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  EXPECT_GT(RedPixels(a.bytes), 50);
  Call("SetOptions", {});  // black again
  Call("GetDataFrom", {{"----", Str(kData)}});
  a = Plot("Column");
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  EXPECT_EQ(RedPixels(a.bytes), 0);
}

TEST_F(ScriptRun, ASchemeFileGivesTheNotebookItsSixteenColours) {
  AColor colours[16];
  ExtendedColorValue extended[16];
  ExtendedPantoneColor spots[16];
  std::memset(colours, 0, sizeof colours);
  std::memset(extended, 0, sizeof extended);
  std::memset(spots, 0, sizeof spots);
  const uint16_t red[3] = {65535, 0, 0};
  RGBColorToData(red, &colours[0]);
  FileRec file{};
  ASSERT_EQ(files::SpecFromPath(home_ + "/Reds.qpl", &file.spec), files::kFileNotFoundErr);
  file.fileType = 0x51504350;
  ASSERT_EQ(SaveColors(&file, colours, extended, spots), 0);
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  ASSERT_TRUE(LoadScheme(file.spec));
  const NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  const AColor* entry = reinterpret_cast<const AColor*>(*Handle(nb->colorList) + 2) + 106;
  EXPECT_EQ(std::memcmp(entry, &colours[0], sizeof(AColor)), 0);
  files::Spec missing{};
  files::SpecFromPath(home_ + "/none.qpl", &missing);
  EXPECT_FALSE(LoadScheme(missing));
  // A scheme file that cannot be read ends a run, saying so.
  ResetScriptSettings();
  Call("GetDataFrom", {{"----", Str(kData)}});
  ASSERT_EQ(Call("OpenScheme", {{"----", Str(home_ + "/Reds.qpl")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
  std::remove((home_ + "/Reds.qpl").c_str());
  Call("GetDataFrom", {{"----", Str(kData)}});
  EXPECT_EQ(Plot("Column").errorName, "ChartError");
  EXPECT_EQ(Call("OpenScheme", {{"----", Str("")}}).errorName, "WrongParameter");
}

// A chart request another program left on the clipboard goes through the
// same road, with the services the start-up installed.
// The chart request of the header line over kData, carried out as a paste
// into the front notebook carries it out: the PDF it left on the clipboard.
std::string ClipboardRequest(const std::string& header) {
  const std::string text = header + "\r" + std::string(kData);
  Handle h = mem::HandleFromBytes(text.data(), int32_t(text.size()));
  Handle request = mem::NewClearHandle(int32_t(sizeof(XDataRec)));
  Handle cells = ExtenalToCell(h, request);
  mem::DisposeHandle(h);
  if (!cells) {
    mem::DisposeHandle(request);
    ADD_FAILURE() << "not a chart request: " << header;
    return std::string();
  }
  scrap::Clear();
  ev::ResetBeepCount();
  ProcessExternData(cells, request);
  mem::DisposeHandle(request);
  EXPECT_EQ(ev::BeepCount(), 0u) << header;
  std::string pdf;
  EXPECT_EQ(scrap::Get(scrap::kPDFFlavor, &pdf), 0) << header;
  return pdf;
}

TEST_F(ScriptRun, AClipboardChartRequestPutsItsChartOnTheClipboard) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  const std::string prefsBefore(reinterpret_cast<const char*>(*currentPrefs), kPrefsSize);
  const PdfSeen seen = SeePdf(ClipboardRequest("QuillplotChart;Template=Column;"));
  EXPECT_EQ(seen.pages, 1);
  EXPECT_NE(seen.text.find("South"), std::string::npos) << seen.text;
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(*currentPrefs), kPrefsSize), prefsBefore);
  // The request's sheet and page went into the user's notebook, whose page
  // is in front: it closes through the data window's class.
  SetDirty(0);
  DataWindClass(kMsgClose, intptr_t(GetCurrentDocumentWindow()), 0);
}

// Every output kind to a file: a write that fails midway (the file size
// limit reached) leaves the old file as it was and nothing beside it, and
// the answer names the file.
TEST_F(ScriptRun, AnOutputThatCannotBeWrittenWholeLeavesTheOldFile) {
  const std::string folder = home_ + "/out";
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string file = folder + "/chart";
  const std::string old = "the chart of last week";
  std::ofstream(file, std::ios::binary) << old;
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  rlimit limited = was;
  limited.rlim_cur = 300;
  void (*handler)(int) = signal(SIGXFSZ, SIG_IGN);
  for (const char* kind : {"PDF ", "EPSF", "PICT", "EPST", "JPEG", "8BPS", "BMPf", "jp2 ", "TIFF", "PNGf"}) {
    Call("GetDataFrom", {{"----", Str(kData)}});
    ASSERT_EQ(Call("SetOutputTo", {{"----", Str(kind)}, {"TFIL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const dbus::ScriptAnswer a = Plot("Column");
    setrlimit(RLIMIT_FSIZE, &was);
    EXPECT_EQ(a.errorName, "ExportFailed") << kind;
    EXPECT_NE(a.message.find(file), std::string::npos) << kind << ": " << a.message;
    EXPECT_EQ(filetest::Contents(file), old) << kind;
    EXPECT_EQ(filetest::Listing(folder), std::vector<std::string>{"chart"}) << kind;
  }
  signal(SIGXFSZ, handler);
  // Without the limit the same file is replaced.
  Call("GetDataFrom", {{"----", Str(kData)}});
  Call("SetOutputTo", {{"----", Str("PNGf")}, {"TFIL", Str(file)}});
  ASSERT_EQ(Plot("Column").error, dbus::ScriptAnswer::kNoError);
  EXPECT_EQ(filetest::Contents(file).compare(1, 3, "PNG"), 0);
}

// A column chart of the front notebook stored as a template named name in a
// new library at path, whose window is closed again with the notebook; its
// category axis takes the further options given.
void ScriptRun::StoreColumnTemplate(const std::string& path, const std::string& name, uint32_t categoryOptions) {
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  WindowRef page = GetCurrentDocumentWindow();
  const char* const rows[][4] = {
      {"", "Up", "Down", "Level"}, {"A", "1", "2", "3"}, {"B", "2", "3", "1"}, {"C", "3", "1", "2"}, {"D", "1", "1", "1"}};
  for (int16_t r = 0; r < 5; ++r)
    for (int16_t c = 0; c < 4; ++c)
      if (rows[r][c][0]) Type(r, c, rows[r][c]);
  Select(0, 0, 4, 3);
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = 1;  // a basic kind
  NewChartToPlot.bytes[3] = 2;  // column
  ASSERT_EQ(NewChart(0), 1);
  if (categoryOptions) {
    const int16_t chart = justMadeChartID;
    ForgetCurrentChart();
    ASSERT_EQ(SetFormatGlobals(chart), 0);
    Axis a{};
    ASSERT_LE(GetFormat(-2, 3, 0, &a, sizeof a), 0);
    a.options = uint32_t(a.options) | categoryOptions;
    ASSERT_EQ(SetFormat(-2, 3, 0, &a, sizeof a), 0);
    ForgetCurrentChart();
  }
  ASSERT_EQ(MakeNewV7Library(path), 1);
  ASSERT_EQ(OpenALibrary(path), 1);
  WindowRef shelf = LibraryWindows().back();
  const int16_t radio = RadioIsTemplate;
  dialoganswer::Answering answering;
  const int16_t stored = answering.With(
      [&](WindowRef, DialogItemListH items) {
        uint8_t text[256] = {uint8_t(name.size())};
        std::memcpy(text + 1, name.data(), name.size());
        SetNewText(items, kLibItemName, text);
        SetItemValue(items, kLibItemTemplate, 1);
        SetItemValue(items, kLibItemData, 0);
        dialoganswer::Ok();
      },
      [&] { return StoreSelection(page, shelf, 9999); });
  RadioIsTemplate = radio;
  ASSERT_EQ(stored, 1);
  LibClass(kMsgClose, intptr_t(shelf), 0);
  ASSERT_FALSE(IsLibraryOpen(path));
  SetDirty(0);
  DataWindClass(kMsgClose, intptr_t(GetCurrentDocumentWindow()), 0);
}

// OpenLibrary lends the library's templates to the runs that follow until
// CloseLibrary; a library that cannot be opened is answered by name.
TEST_F(ScriptRun, ALibraryOpenedByAScriptLendsItsTemplatesUntilItIsClosed) {
  const std::string path = home_ + "/Sales.lb7";
  ASSERT_NO_FATAL_FAILURE(StoreColumnTemplate(path, "Tree Columns"));
  auto PlotTemplate = [&] {
    Call("GetDataFrom", {{"----", Str(kData)}});
    Call("SetOutputTo", {{"----", Str("PDF ")}});
    return Plot("tree columns");
  };
  EXPECT_EQ(PlotTemplate().errorName, "ChartError");  // not yet open
  ASSERT_EQ(Call("OpenLibrary", {{"----", Str(path)}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_TRUE(IsLibraryOpen(path));
  dbus::ScriptAnswer a = PlotTemplate();
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  const PdfSeen seen = SeePdf(std::string(a.bytes.begin(), a.bytes.end()));
  // The library's chart in its look, of the script's numbers, not the ones
  // it was stored with.
  for (const char* word : {"North", "East", "Oak", "Fir"}) EXPECT_NE(seen.text.find(word), std::string::npos) << seen.text;
  EXPECT_EQ(seen.text.find("Level"), std::string::npos) << seen.text;
  // A run reopens the library it names when the user closed it meanwhile.
  for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
  EXPECT_EQ(PlotTemplate().error, dbus::ScriptAnswer::kNoError);
  // CloseLibrary finds the window by the file's name: letter case aside,
  // accents counting.
  ASSERT_EQ(Call("CloseLibrary", {{"----", Str(home_ + "/S\xC3\xA1les.lb7")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_TRUE(IsLibraryOpen(path));
  ASSERT_EQ(Call("CloseLibrary", {{"----", Str(home_ + "/SALES.LB7")}}).error, dbus::ScriptAnswer::kNoError);
  EXPECT_FALSE(IsLibraryOpen(path));
  EXPECT_EQ(PlotTemplate().errorName, "ChartError");

  std::ofstream(home_ + "/Damaged.lb7", std::ios::binary) << "LBR7 but not really a library at all";
  for (const std::string& bad : {home_ + "/Missing.lb7", home_ + "/Damaged.lb7", home_ + "/"}) {
    a = Call("OpenLibrary", {{"----", Str(bad)}});
    EXPECT_EQ(a.errorName, "LibraryNotOpened") << bad;
    EXPECT_NE(a.message.find(bad), std::string::npos) << a.message;
    EXPECT_TRUE(LibraryWindows().empty()) << bad;
    // The failed library is not named for the next run.
    EXPECT_EQ(PlotTemplate().errorName, "ChartError") << bad;
  }
}

// A file as wide as a sheet is charted whole: the sheet takes the imported
// cells as they are, so its last column is the chart's last series, and
// nothing is left out that the answer would have to tell.
TEST_F(ScriptRun, AFileAsWideAsTheSheetKeepsItsLastColumn) {
  std::string text;
  for (int c = 1; c <= kLastSheetColumn; ++c) text += "\tS" + std::to_string(c);
  text += "\n";
  for (int r = 1; r <= 3; ++r) {
    text += "R" + std::to_string(r);
    for (int c = 1; c <= kLastSheetColumn; ++c) text += "\t" + std::to_string((r + c) % 5 + 1);
    text += "\n";
  }
  const std::string file = home_ + "/wide.txt";
  std::ofstream(file, std::ios::binary) << text;
  ASSERT_EQ(Call("GetDataFrom", {{"IDTY", Str("TABD")}, {"IFYL", Str(file)}}).error, dbus::ScriptAnswer::kNoError);
  Call("SetOutputTo", {{"----", Str("PDF ")}});
  const dbus::ScriptAnswer a = Plot("Column");
  ASSERT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
  EXPECT_EQ(a.note, "");
  const std::string seen = SeePdf(std::string(a.bytes.begin(), a.bytes.end())).text;
  for (const char* name : {"S254", "S255", "R3"}) EXPECT_NE(seen.find(name), std::string::npos) << name;
}

// A library template whose category axis thins its labels (its automatic
// tick interval) thins them in a script's run as well: of 300 categories
// only so many are labelled as the axis has room for, one every 24 points.
// The basic kind labels every category and turns the labels upward.
TEST_F(ScriptRun, ALibraryTemplateThatThinsItsCategoryLabelsThinsThemInARun) {
  const std::string path = home_ + "/Thin.lb7";
  ASSERT_NO_FATAL_FAILURE(StoreColumnTemplate(path, "Thin Columns", 0x800000));
  std::string data = "\tA\tB\tC\r";
  for (int c = 1; c <= 300; ++c)
    data += "Q" + std::to_string(c) + "\t" + std::to_string(c % 7 + 1) + "\t3\t" + std::to_string(c % 5 + 1) + "\r";
  auto Labels = [&](const std::string& name) {
    Call("GetDataFrom", {{"----", Str(data)}});
    Call("SetOutputTo", {{"----", Str("PDF ")}});
    const dbus::ScriptAnswer a = Plot(name);
    EXPECT_EQ(a.error, dbus::ScriptAnswer::kNoError) << a.message;
    const std::string text = SeePdf(std::string(a.bytes.begin(), a.bytes.end())).text;
    int n = 0;
    for (size_t at = text.find('Q'); at != std::string::npos; at = text.find('Q', at + 1)) n++;
    return n;
  };
  ASSERT_EQ(Call("OpenLibrary", {{"----", Str(path)}}).error, dbus::ScriptAnswer::kNoError);
  const int thinned = Labels("Thin Columns");
  EXPECT_GT(thinned, 2);
  EXPECT_LT(thinned, 40);
  EXPECT_EQ(Labels("Column"), 300);
}

// A chart request on the clipboard that names a library by its bare name
// finds it beside the application package.
TEST_F(ScriptRun, AChartRequestNamingALibraryPlotsItsTemplate) {
  const std::string path = home_ + "/Sales.lb7";
  ASSERT_NO_FATAL_FAILURE(StoreColumnTemplate(path, "Tree Columns"));
  const std::string bare = "Script Request " + std::to_string(getpid()) + ".lb7";
  const std::string beside = ScriptLibraryPath(bare);
  ASSERT_FALSE(beside.empty());
  std::ofstream(beside, std::ios::binary) << filetest::Contents(path);
  struct Removed {
    std::string path;
    ~Removed() { std::remove(path.c_str()); }
  } removed{beside};
  ASSERT_EQ(filetest::Command(FourCC("new ")), ev::kNoErr);
  const std::string pdf = ClipboardRequest("QuillplotChart;Template=Tree Columns;Library=" + bare + ";");
  const std::string text = SeePdf(pdf).text;
  EXPECT_NE(text.find("North"), std::string::npos) << text;  // the request's own cells
  EXPECT_EQ(text.find("Level"), std::string::npos) << text;
  for (WindowRef w : LibraryWindows()) LibClass(kMsgClose, intptr_t(w), 0);
  SetDirty(0);
  DataWindClass(kMsgClose, intptr_t(GetCurrentDocumentWindow()), 0);
}

// --- from outside -----------------------------------------------------------------------

class ScriptedProgram : public dbustest::PrivateBusTest {
 protected:
  void SetUp() override {
    PrivateBusTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    home_ = ::testing::TempDir() + "scripted_program_" + std::to_string(getpid());
    std::system(("rm -rf '" + home_ + "' && mkdir -p '" + home_ + "'").c_str());
  }
  void TearDown() override {
    std::system(("rm -rf '" + home_ + "'").c_str());
    PrivateBusTest::TearDown();
  }
  // Waits until the program owns its name on the bus.
  bool WaitForService(double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      GVariant* r = g_dbus_connection_call_sync(Client(), "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                "org.freedesktop.DBus", "NameHasOwner",
                                                g_variant_new("(s)", kName), G_VARIANT_TYPE("(b)"),
                                                G_DBUS_CALL_FLAGS_NONE, -1, nullptr, nullptr);
      gboolean owned = FALSE;
      if (r) {
        g_variant_get(r, "(b)", &owned);
        g_variant_unref(r);
      }
      if (owned) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  // A scripting call written in GVariant text; the error message or "".
  // The bytes the answer carries go to *bytes when given.
  std::string Script(const char* method, const std::string& dictionary, std::string* bytes = nullptr,
                     std::string* note = nullptr) {
    GVariant* d = g_variant_parse(G_VARIANT_TYPE("a{sv}"), dictionary.c_str(), nullptr, nullptr, nullptr);
    if (!d) return "unparsable: " + dictionary;
    GError* error = nullptr;
    GVariant* r = g_dbus_connection_call_sync(Client(), kName, "/com/hollowmere/quillplot",
                                              "com.hollowmere.quillplot.Scripting", method, g_variant_new_tuple(&d, 1),
                                              G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 60000, nullptr, &error);
    if (r) {
      GVariant* answer = g_variant_get_child_value(r, 0);
      GVariant* direct = g_variant_lookup_value(answer, "----", G_VARIANT_TYPE_BYTESTRING);
      if (bytes && direct) {
        gsize n = 0;
        const auto* b = static_cast<const char*>(g_variant_get_fixed_array(direct, &n, 1));
        bytes->assign(b, n);
      }
      if (direct) g_variant_unref(direct);
      if (GVariant* n = g_variant_lookup_value(answer, "note", G_VARIANT_TYPE_STRING)) {
        if (note) *note = g_variant_get_string(n, nullptr);
        g_variant_unref(n);
      }
      g_variant_unref(answer);
      g_variant_unref(r);
      return "";
    }
    std::string message = error->message;
    g_error_free(error);
    return message;
  }
  void Quit() {
    GVariant* r = g_dbus_connection_call_sync(Client(), kName, "/com/hollowmere/quillplot", kName, "Quit", nullptr,
                                              nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    if (r) g_variant_unref(r);
  }
  static constexpr const char* kName = "com.hollowmere.quillplot";
  std::string home_;
};

TEST_F(ScriptedProgram, GdbusCallsPlotAPdfAndLeaveThePreferencesAlone) {
  // A first run makes the preferences file; the scripted run leaves it as it is.
  programtest::Process first;
  ASSERT_TRUE(first.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << first.stderrText;
  Quit();
  ASSERT_TRUE(first.Wait(20));
  const std::string prefsPath = home_ + "/quillplot/Quillplot Preferences";
  const std::string prefsBefore = filetest::Contents(prefsPath);
  ASSERT_FALSE(prefsBefore.empty());

  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << p.stderrText;
  const std::string out = home_ + "/sales chart.pdf";
  std::string data;
  for (const char* c = kData; *c; ++c) data += *c == '\t' ? "\\t" : *c == '\r' ? "\\r" : std::string(1, *c);
  EXPECT_EQ(Script("GetDataFrom", "{'----': <'" + data + "'>}"), "");
  EXPECT_EQ(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}"), "");
  // What the program refuses reaches the caller by name.
  EXPECT_NE(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'relative.pdf'>}").find("TFIL"), std::string::npos);
  EXPECT_NE(Script("PlotChart", "{'----': <'Column'>}").find("1102"), std::string::npos);
  Quit();
  ASSERT_TRUE(p.Wait(20)) << p.stderrText;
  EXPECT_EQ(p.status, 0);

  const PdfSeen seen = SeePdf(filetest::Contents(out));
  EXPECT_EQ(seen.pages, 1);
  for (const char* word : {"North", "South", "East", "Oak", "Elm", "Ash", "Fir"})
    EXPECT_NE(seen.text.find(word), std::string::npos) << word;
  EXPECT_EQ(filetest::Contents(prefsPath), prefsBefore);
}

// The width and height of a picture file as ImageMagick reads it.
std::pair<int, int> PictureSize(const std::string& path) {
  int w = 0, h = 0;
  FILE* p = popen(("identify -format '%w %h' '" + path + "[0]' 2>/dev/null").c_str(), "r");
  if (!p) return {0, 0};
  if (std::fscanf(p, "%d %d", &w, &h) != 2) w = h = 0;
  pclose(p);
  return {w, h};
}

// Whether Ghostscript draws the PostScript file without an error.
bool GhostscriptRenders(const std::string& path, const std::string& png) {
  const std::string command = "timeout 60 gs -dSAFER -dBATCH -dNOPAUSE -dQUIET -dEPSCrop -sDEVICE=png16m -r36 "
                              "-sOutputFile='" + png + "' '" + path + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0 && PictureSize(png).first > 0;
}

// A script plots one chart to every output kind, to a file and, for the
// vector kinds, in the answer; each file reads back in another program at
// the size of the chart's page.
TEST_F(ScriptedProgram, EveryOutputKindIsWrittenAndReadsBack) {
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << p.stderrText;
  std::string data;
  for (const char* c = kData; *c; ++c) data += *c == '\t' ? "\\t" : *c == '\r' ? "\\r" : std::string(1, *c);
  const std::string getData = "{'----': <'" + data + "'>}";
  struct Kind {
    const char* code;
    const char* file;
  };
  const Kind kinds[] = {{"PDF ", "chart.pdf"}, {"EPSF", "chart.eps"}, {"PICT", "chart.pict"},
                        {"EPST", "preview.pict"}, {"JPEG", "chart.jpg"}, {"8BPS", "chart.psd"},
                        {"BMPf", "chart.bmp"}, {"jp2 ", "chart.jp2"}, {"TIFF", "chart.tif"},
                        {"PNGf", "chart.png"}};
  for (const Kind& k : kinds) {
    ASSERT_EQ(Script("GetDataFrom", getData), "");
    ASSERT_EQ(Script("SetOutputTo", "{'----': <'" + std::string(k.code) + "'>, 'TFIL': <'" + home_ + "/" + k.file +
                                        "'>}"),
              "");
    EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}"), "") << k.code;
  }
  // In the answer: PostScript as itself, every other kind as PDF.
  std::string inAnswer[3];
  const char* answered[3] = {"PDF ", "EPSF", "PNGf"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(Script("GetDataFrom", getData), "");
    ASSERT_EQ(Script("SetOutputTo", "{'----': <'" + std::string(answered[i]) + "'>}"), "");
    EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}", &inAnswer[i]), "") << answered[i];
  }
  Quit();
  ASSERT_TRUE(p.Wait(20)) << p.stderrText;

  const PdfSeen page = SeePdf(filetest::Contents(home_ + "/chart.pdf"));
  ASSERT_EQ(page.pages, 1);
  for (const char* word : {"North", "Oak", "Fir"}) EXPECT_NE(page.text.find(word), std::string::npos) << word;
  EXPECT_EQ(SeePdf(inAnswer[0]).text, page.text);
  EXPECT_EQ(SeePdf(inAnswer[2]).text, page.text);
  // PostScript: in the file and in the answer alike, and Ghostscript draws it.
  const std::string eps = filetest::Contents(home_ + "/chart.eps");
  EXPECT_EQ(eps.compare(0, 4, "%!PS"), 0);
  EXPECT_EQ(inAnswer[1].compare(0, 4, "%!PS"), 0);
  EXPECT_TRUE(GhostscriptRenders(home_ + "/chart.eps", home_ + "/eps.png"));
  std::ofstream(home_ + "/answer.eps", std::ios::binary) << inAnswer[1];
  EXPECT_TRUE(GhostscriptRenders(home_ + "/answer.eps", home_ + "/answer.png"));
  // Pictures: each at the page's size, one pixel a point.
  for (const Kind& k : kinds) {
    if (k.code == std::string("PDF ") || k.code == std::string("EPSF")) continue;
    const std::string path = home_ + "/" + k.file;
    std::pair<int, int> size;
    if (std::string(k.file).find(".pict") != std::string::npos) {
      const std::string pict = filetest::Contents(path);
      ASSERT_GT(pict.size(), 512u) << k.code;
      Handle picture = mem::HandleFromBytes(pict.data() + 512, int32_t(pict.size() - 512));
      const Rect frame = gfx::GetPictureFrame(picture);
      mem::DisposeHandle(picture);
      size = {frame.right - frame.left, frame.bottom - frame.top};
    } else {
      size = PictureSize(path);
    }
    EXPECT_NEAR(size.first, page.width, 1.0) << k.code;
    EXPECT_NEAR(size.second, page.height, 1.0) << k.code;
  }
  // Every file was written whole: nothing else is left beside them.
  for (const Kind& k : kinds) std::remove((home_ + "/" + k.file).c_str());
  for (const char* made : {"eps.png", "answer.png", "answer.eps"}) std::remove((home_ + "/" + made).c_str());
  std::string left;
  FILE* ls = popen(("ls -A '" + home_ + "' | grep -v -e '^quillplot$' -e '^.cache$'").c_str(), "r");
  for (int c; ls && (c = std::fgetc(ls)) != EOF;) left += char(c);
  if (ls) pclose(ls);
  EXPECT_EQ(left, "");
}

// A file of more rows than a sheet holds is charted from the rows the sheet
// takes, and the answer says what was left out: the empty title row made
// for the first row of numbers counts too, so that row stays data. A file
// of exactly the sheet's 32,000 rows of numbers fills it; that title row
// pushes its last row out, and the answer says so too.
TEST_F(ScriptedProgram, AFileBeyondTheSheetIsCutAndTheAnswerSaysSo) {
  const std::string file = home_ + "/tall.txt", out = home_ + "/tall.pdf";
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << p.stderrText;
  std::string note;
  for (const auto& [rows, leftOut] : {std::pair<int, const char*>{40000, "8001 rows and 0 columns left out"},
                                      std::pair<int, const char*>{32000, "1 rows and 0 columns left out"}}) {
    SCOPED_TRACE(rows);
    std::string text;
    for (int i = 1; i <= rows; ++i) text += std::to_string(i) + "\t" + std::to_string(i % 7) + "\n";
    std::ofstream(file, std::ios::binary) << text;
    EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + file + "'>}"), "");
    EXPECT_EQ(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}"), "");
    note.clear();
    EXPECT_EQ(Script("PlotChart", "{'----': <'Line'>}", nullptr, &note), "");
    EXPECT_NE(note.find("cut to its 32000 rows"), std::string::npos) << note;
    EXPECT_NE(note.find(leftOut), std::string::npos) << note;
  }
  // A file the sheet holds whole answers with no note.
  std::ofstream(file, std::ios::binary) << "1\t2\n3\t4\n";
  note.clear();
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + file + "'>}"), "");
  EXPECT_EQ(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Line'>}", nullptr, &note), "");
  EXPECT_EQ(note, "");
  Quit();
  ASSERT_TRUE(p.Wait(60)) << p.stderrText;
  EXPECT_EQ(SeePdf(filetest::Contents(out)).pages, 1);
}

// Files another spreadsheet program wrote, read by a script as File >
// Import reads them: a Windows-1252 comma file named under the tab layout is
// cut at its commas, its accented texts and quoted line breaks kept, and a
// table chart of it shows them as written; the answer's note says how many
// long texts were cut. A table past its pages, an OpenDocument file and a
// comma file of texts alone are refused with texts that say why.
TEST_F(ScriptedProgram, ImportedTextIsChartedAsTheFileHoldsItAndRefusalsSayWhy) {
  const std::string out = home_ + "/shop.pdf", shop = home_ + "/shop.csv";
  std::ofstream(shop, std::ios::binary)
      << filetest::Contents(std::string(QP_TEST_DATA) + "/../io/other_programs/shop_1252.csv");
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << p.stderrText;
  std::string note;
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + shop + "'>}"), "");
  EXPECT_EQ(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Table'>}", nullptr, &note), "");
  EXPECT_NE(note.find("2 texts were longer than a cell holds (255 bytes) and were cut"), std::string::npos) << note;
  const std::string shown = SeePdf(filetest::Contents(out)).text;
  for (const char* text : {"Caf\u00e9 cr\u00e8me", "Sm\u00f6rg\u00e5sbord", "\u20ac price", "\u201Ccurly\u201D", "Zo\u00eb"})
    EXPECT_NE(shown.find(text), std::string::npos) << text << " in\n" << shown;
  // The quoted line break is one cell's, not a row of its own.
  EXPECT_NE(shown.find("two"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("lines\""), std::string::npos) << shown;

  // A table of 1001 rows would need more than its 10 pages down.
  const std::string tall = home_ + "/tall.txt";
  {
    std::ofstream text(tall, std::ios::binary);
    for (int r = 0; r <= 1001; r++) {
      text << (r ? "row " + std::to_string(r) : "");
      for (int c = 1; c <= 10; c++) text << "\t" << (r ? std::to_string(r * c % 97) : "S" + std::to_string(c));
      text << "\n";
    }
  }
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + tall + "'>}"), "");
  std::string refused = Script("PlotChart", "{'----': <'Table'>}");
  EXPECT_NE(refused.find("The Table chart was not made. A table chart may be at most 10 pages wide and 10 pages high"),
            std::string::npos)
      << refused;

  // One cut text is said as one.
  const std::string oneLong = home_ + "/one_long.csv";
  std::ofstream(oneLong, std::ios::binary) << "Town,People\n" << std::string(300, 'x') << ",5\nRome,2750\n";
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + oneLong + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}", nullptr, &note), "");
  EXPECT_NE(note.find("1 text was longer than a cell holds (255 bytes) and was cut"), std::string::npos) << note;

  // An OpenDocument spreadsheet: the format is not read.
  const std::string ods = home_ + "/shop.ods";
  std::ofstream(ods, std::ios::binary) << filetest::Contents(std::string(QP_TEST_DATA) + "/../io/other_programs/shop.ods");
  // GetDataFrom itself refuses a file it cannot read, with the reason, and
  // the run keeps the data it had.
  refused = Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + ods + "'>}");
  EXPECT_NE(refused.find("1101: The file could not be imported: it is an OpenDocument spreadsheet, a format the "
                         "program does not read"),
            std::string::npos)
      << refused;
  EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}"), "") << "the data it had before";
  // So does a workbook that is none, named as one.
  const std::string notBook = home_ + "/notes.xlsx";
  std::ofstream(notBook, std::ios::binary) << "not a workbook\n";
  refused = Script("GetDataFrom", "{'IDTY': <'XLSF'>, 'IFYL': <'" + notBook + "'>}");
  EXPECT_NE(refused.find("1101: The file could not be imported"), std::string::npos) << refused;

  // A ".csv" file of names and numbers is charted from its columns; a text
  // of names read at its tabs gives a column chart nothing to draw, and the
  // answer names the column chart and what a chart needs.
  const std::string towns = home_ + "/towns.csv", names = home_ + "/names.txt";
  std::ofstream(towns, std::ios::binary) << "Town,People\nOslo,709\nRome,2750\n";
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + towns + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}"), "");
  EXPECT_NE(SeePdf(filetest::Contents(out)).text.find("Oslo"), std::string::npos);
  std::ofstream(names, std::ios::binary) << "Name,Town\nAda,Oslo\nBo,Rome\n";
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'TABD'>, 'IFYL': <'" + names + "'>}"), "");
  refused = Script("PlotChart", "{'----': <'Column'>}");
  EXPECT_NE(refused.find("The Column chart was not made: the selected cells do not hold what it needs. It needs a "
                         "column of numbers for each series"),
            std::string::npos)
      << refused;
  Quit();
  ASSERT_TRUE(p.Wait(60)) << p.stderrText;
}

// A workbook of two sheets, named by a script of the program that has no
// screen: the chart is of the first sheet's numbers, nothing waits for a
// sheet to be chosen.
TEST_F(ScriptedProgram, AWorkbookIsChartedFromItsFirstSheet) {
  const std::string fixture = std::string(QP_BUILD_DIR) + "/tests/bridge/fixtures/two_sheets.xlsx";
  struct stat st;
  if (stat(fixture.c_str(), &st) != 0) GTEST_SKIP() << "no workbook converter was built (no Java development kit)";
  const std::string book = home_ + "/book.xlsx", out = home_ + "/book.pdf";
  std::ofstream(book, std::ios::binary) << filetest::Contents(fixture);
  programtest::Process p;
  ASSERT_TRUE(p.Start({"--headless"}, home_));
  ASSERT_TRUE(WaitForService(20)) << p.stderrText;
  EXPECT_EQ(Script("GetDataFrom", "{'IDTY': <'XLSF'>, 'IFYL': <'" + book + "'>}"), "");
  EXPECT_EQ(Script("SetOutputTo", "{'----': <'PDF '>, 'TFIL': <'" + out + "'>}"), "");
  EXPECT_EQ(Script("PlotChart", "{'----': <'Column'>}"), "");
  Quit();
  ASSERT_TRUE(p.Wait(20)) << p.stderrText;
  const PdfSeen seen = SeePdf(filetest::Contents(out));
  ASSERT_EQ(seen.pages, 1) << p.stderrText;
  for (const char* word : {"North", "South", "Oak", "Elm"}) EXPECT_NE(seen.text.find(word), std::string::npos) << word;
  EXPECT_EQ(seen.text.find("East"), std::string::npos) << seen.text;
}

}  // namespace
