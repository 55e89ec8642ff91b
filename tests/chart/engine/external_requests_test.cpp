// Chart requests from other programs: the header line, the library name,
// the requested size, the preferences restored afterwards, and when a
// hidden request lets the program quit.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "prefs/prefs_file.h"
#include "chart/engine/chart_creation.h"
#include "chart/engine/default_formats.h"
#include "chart/engine/external_requests.h"
#include "chart_fixture.h"
#include "foundation/handles.h"
#include "foundation/messages.h"

namespace {

// Follows a chart request from its header text to the calls it causes. ImportParams turns the
// header into an XDataRec, and ProcessExternData carries that out through a table of services. The
// Requests fixture replaces the services with stubs that count calls and note the frame and 3D box
// in gCalls, so no real document, library or window is needed. Tests then compare those notes with
// the header, and check that preferences and window state are as before the request.
XDataRec Parse(const std::string& header, int16_t* answer) {
  XDataRec r{};
  *answer = ImportParams(header.data(), int32_t(header.size()), &r);
  return r;
}

TEST_F(ChartTest, AHeaderIsReadEntryByEntry) {
  int16_t answer = 0;
  // Covers the reading rules in one line: blanks around a name are trimmed, 300.9 is cut to 300,
  // the unknown Bogus is passed over, and Note both fills secondText and sets its flag.
  XDataRec r = Parse(
      "QuillplotChart; Template = Sales bars ;Width=300.9;height=200;Hidden;Bogus=1;Font Helvetica;"
      "Library=Quarterly;Note=kept;FontSize=14",
      &answer);
  ASSERT_EQ(answer, 0);
  EXPECT_STREQ(r.chartName, "Sales bars");
  EXPECT_EQ(r.width, 300);
  EXPECT_EQ(r.height, 200);  // keywords without regard to case
  EXPECT_EQ(r.flags, kRequestHidden | kRequestSecondText);
  EXPECT_STREQ(r.fontName, "");  // "=" missing: skipped
  EXPECT_STREQ(r.libraryName, "Quarterly");
  EXPECT_STREQ(r.secondText, "kept");
  EXPECT_EQ(r.fontSize, 14);  // the last entry may end at the line's end
  r = Parse("QuillplotChart;Template=" + std::string(80, 'x') + ";", &answer);
  // A name of 80 characters is cut to 63 rather than refused.
  EXPECT_EQ(std::string(r.chartName), std::string(63, 'x'));
  // The line has to open with the exact word followed by a semicolon; a blank in its place, as in
  // the second text, is not enough.
  for (const char* text : {"Template=Bars;", "QuillplotChart Template=Bars;", "quillplot;", "", "Width=-5;"}) {
    Parse(text, &answer);
    EXPECT_EQ(answer, kNotARequest) << text;
  }
  r = Parse("QuillplotChart;Width=-5;Height=1e9", &answer);
  // Sizes out of range are clamped, not rejected: -5 becomes 0 and 1e9 becomes 65535.
  EXPECT_EQ(r.width, 0);
  EXPECT_EQ(r.height, 65535);
}

TEST_F(ChartTest, ALibraryIsABareNameInTheLibraryFolder) {
  // Blanks and a dot inside the name are allowed; a leading dot, either slash, a colon, a control
  // character or an empty name is not.
  for (const char* good : {"Quarterly", "Sales 2001.qpl"}) EXPECT_TRUE(IsBareLibraryName(good)) << good;
  for (const char* bad : {"", "../Quarterly", "/etc/passwd", "a/b", "..", ".hidden", "a\\b", "x:y", "tab\there"})
    EXPECT_FALSE(IsBareLibraryName(bad)) << bad;
}

// Global because the stub services are lambdas without captures and have nowhere else to leave
// their notes.
struct Calls {
  int beeps = 0, opened = 0, made = 0, quits = 0, pasted = 0;
  std::string library;
  LargeRect frame{};
  int32_t width3d = 0, depth3d = 0, height3d = 0;
  // What the newChart stub answers: 1 for a chart made, 0 for one that failed.
  int16_t newChartAnswer = 1;
  bool unsaved = false;
  std::vector<TemplateDesc> catalogue;
} gCalls;

// The name is stored with its length in byte 42 and its characters from byte 43, without a
// terminator; "Pie" puts 3 in byte 42 and fills bytes 43 to 45.
TemplateDesc Template(const char* name, uint8_t kind) {
  TemplateDesc t{};
  t.bytes[3] = kind;
  t.bytes[42] = uint8_t(std::strlen(name));
  std::memcpy(t.bytes + 43, name, std::strlen(name));
  return t;
}

int32_t Get32(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

class Requests : public ChartTest {
 protected:
  void SetUp() override {
    ChartTest::SetUp();
    // Clears the notes of the previous test; the catalogue has to be filled after this, since the
    // assignment empties it.
    gCalls = Calls{};
    gCalls.catalogue = {Template("Pie", StoredChartKind(kTestKind)), Template("Sales Bars", StoredChartKind(kTestKind))};
    ExternalRequestServices s{};
    s.textToCells = [](const char*, int32_t) { return mem::NewHandle(4); };
    s.unsavedDocuments = [] { return gCalls.unsaved; };
    s.openLibrary = [](const std::string& name) -> int16_t {
      gCalls.opened++;
      gCalls.library = name;
      return 0;
    };
    s.collectTemplates = [](int16_t* count) -> const TemplateDesc* {
      *count = int16_t(gCalls.catalogue.size());
      return gCalls.catalogue.data();
    };
    s.newDocument = s.addDataSheet = s.selectAll = s.newDrawingPage = [] { return int16_t(0); };
    s.pasteData = [](Handle) -> int16_t {
      gCalls.pasted++;
      return 0;
    };
    // The frame and the 3D options must be noted during the call, because NewCharts3dOptions is
    // null again once the request is finished.
    s.newChart = [](uint32_t) -> int16_t {
      gCalls.made++;
      gCalls.frame = NewChartsPlotFrame;
      if (!NewCharts3dOptions) return 0;
      const uint8_t* o = reinterpret_cast<const uint8_t*>(*NewCharts3dOptions);
      gCalls.width3d = Get32(o + 8), gCalls.depth3d = Get32(o + 12), gCalls.height3d = Get32(o + 16);
      return gCalls.newChartAnswer;
    };
    s.putSelectionOnClipboard = [] { return int16_t(0); };
    s.beep = [] { gCalls.beeps++; };
    s.quit = [] { gCalls.quits++; };
    SetExternalRequestServices(&s);
  }
  void TearDown() override {
    // Takes the stubs out before the chart fixture is torn down.
    SetExternalRequestServices(nullptr);
    ChartTest::TearDown();
  }
  // Takes the same two steps as a real request, parsing and then processing. The request record
  // remains the caller's to dispose of.
  void Request(const std::string& header) {
    XDataRec r{};
    ASSERT_EQ(ImportParams(header.data(), int32_t(header.size()), &r), 0);
    Handle request = mem::HandleFromBytes(&r, sizeof r);
    ProcessExternData(mem::NewHandle(4), request);
    mem::DisposeHandle(request);
  }
};

TEST_F(Requests, ARequestWithoutATemplateAppliesOnlyFontsAndLibrary) {
  // Keeps a byte copy of the whole preferences record, so a change left anywhere in it shows up,
  // not just one in the font settings.
  std::vector<uint8_t> before(reinterpret_cast<uint8_t*>(*currentPrefs),
                              reinterpret_cast<uint8_t*>(*currentPrefs) + kPrefsSize);
  const uint8_t fill = gConfigSeriesFill;
  const bool windows = ShowNoWindows;
  Request("QuillplotChart;FontSize=30;Library=Quarterly;");
  EXPECT_EQ(gCalls.opened, 1);
  EXPECT_EQ(gCalls.library, "Quarterly");
  // Without a template no chart is made and no data pasted, and this counts as a normal outcome:
  // there is no beep.
  EXPECT_EQ(gCalls.made, 0);
  EXPECT_EQ(gCalls.pasted, 0);
  EXPECT_EQ(gCalls.beeps, 0);
  // The preferences and the configuration byte are the user's again.
  EXPECT_EQ(std::memcmp(*currentPrefs, before.data(), before.size()), 0);
  EXPECT_EQ(gConfigSeriesFill, fill);
  EXPECT_EQ(ShowNoWindows, windows);
}

TEST_F(Requests, AWidthAloneChangesOnlyTheRightEdgeAndTheBoxsWidthAndDepth) {
  // The first request names no size and supplies the frame and height to compare with. Its
  // lower-case name also finds "Sales Bars", so templates match without regard to case.
  Request("QuillplotChart;Template=sales bars;");
  ASSERT_EQ(gCalls.made, 1);
  const LargeRect expected = gCalls.frame;
  const int32_t height = gCalls.height3d;
  Request("QuillplotChart;Template=sales bars;Width=100;");
  ASSERT_EQ(gCalls.made, 2);
  EXPECT_EQ(gCalls.pasted, 2);
  EXPECT_EQ(gCalls.frame.top, expected.top);
  EXPECT_EQ(gCalls.frame.bottom, expected.bottom);
  // One requested unit is 256 large units, so Width=100 moves the right edge to 25,600 past the
  // left one.
  EXPECT_EQ(gCalls.frame.right, expected.left + 100 * 256);
  EXPECT_EQ(gCalls.width3d, 100 * 256);
  EXPECT_EQ(gCalls.depth3d, 100 * 256);
  EXPECT_EQ(gCalls.height3d, height);
  EXPECT_EQ(NewCharts3dOptions, nullptr);
}

TEST_F(Requests, APathAsLibraryIsRefusedWithABeep) {
  Request("QuillplotChart;Template=Pie;Library=../../elsewhere;");
  // The refusal comes before any work: the library is not opened, and the valid template Pie is
  // not used either.
  EXPECT_EQ(gCalls.opened, 0);
  EXPECT_EQ(gCalls.made, 0);
  EXPECT_EQ(gCalls.beeps, 1);
}

// Hidden requests quit after success and failure alike, so a program nobody can see does not stay
// running; only unsaved documents hold it back.
TEST_F(Requests, AHiddenRequestQuitsWhateverItsOutcomeButOverUnsavedWork) {
  struct Case {
    int16_t chartAnswer;
    bool unsaved;
    const char* header;
    int quits;
  };
  const Case cases[] = {
      {1, false, "QuillplotChart;Template=Pie;Hidden;", 1},
      {0, false, "QuillplotChart;Template=Pie;Hidden;", 1},  // the chart failed
      {1, true, "QuillplotChart;Template=Pie;Hidden;", 0},   // the user's work is unsaved
      {1, false, "QuillplotChart;Template=Pie;", 0},         // not hidden
      {1, false, "QuillplotChart;Template=Unknown;Hidden;", 1},
      {1, false, "QuillplotChart;Hidden;", 1},               // no template named
      {1, false, "QuillplotChart;Template=Pie;Hidden;Library=../x;", 1},  // refused library
  };
  const bool windows = ShowNoWindows;
  for (const Case& c : cases) {
    // All cases share one fixture, so the count starts again for each.
    gCalls.quits = 0;
    gCalls.newChartAnswer = c.chartAnswer;
    gCalls.unsaved = c.unsaved;
    Request(c.header);
    EXPECT_EQ(gCalls.quits, c.quits) << c.header << " " << c.chartAnswer << c.unsaved;
    // Checked after each case, since a hidden request that fails must also give the window setting
    // back.
    EXPECT_EQ(ShowNoWindows, windows);
  }
}

TEST_F(Requests, TheHeaderMustEndWithinItsFirst1024Bytes) {
  // The header text takes 28 bytes, so without padding the line ends at offset 28; with 1,100
  // blanks it ends at 1,128, past the limit, and no cells come back.
  for (size_t padding : {size_t(0), size_t(1100)}) {
    std::string text = "QuillplotChart;Template=Pie;" + std::string(padding, ' ') + "\r1\t2\r3\t4";
    Handle h = mem::HandleFromBytes(text.data(), int32_t(text.size()));
    // The caller provides a cleared record of full size, which ExtenalToCell fills from the header
    // line.
    Handle request = mem::NewClearHandle(sizeof(XDataRec));
    Handle cells = ExtenalToCell(h, request);
    EXPECT_EQ(cells != nullptr, padding == 0) << padding;
    if (cells) {
      EXPECT_STREQ(reinterpret_cast<XDataRec*>(*request)->chartName, "Pie");
      mem::DisposeHandle(cells);
    }
    mem::DisposeHandle(h);
    mem::DisposeHandle(request);
  }
}

}  // namespace
