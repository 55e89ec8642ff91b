// A notebook is bound to the one file its title names. The user saves a
// notebook as a.qp7, then as b.qp7 with a drawing page in front, goes back
// to the data sheet, types a change, takes one road that reads or writes
// another file (or cancels an Open), and presses Control-S: b.qp7 holds the
// change, a.qp7 is byte for byte what it was, and the title says b.qp7.
// The Save is made from the data sheet; the headless test of the same roads
// also saves from the view the road leaves in front.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "tests/journeys/layouts_journey.h"
#include "tests/journeys/read_back.h"
#include "tests/journeys/shapes_library.h"
#include "tests/support/picture_file.h"

namespace {

using namespace journey;

constexpr int kNewDrawingPage = 3, kSlideView = 11, kSeparatorsAboveSlideView = 2;  // View menu
constexpr int kOpenLibrary = 7;                                                     // File menu, one separator
constexpr int kEditColours = 10, kEditColoursSeparators = 2;                        // Edit menu
constexpr journey::Point kLoadPaletteButton{71, 322};                               // in Edit Colours
constexpr int kChangedRow = 8;  // below what any road puts into the sheet

enum class Road {
  kDataImport,
  kOutlineImport,
  kPictureImport,
  kOpenLibrary,
  kLoadTemplateFile,
  kLoadPalette,
  kCancelledOpen,
  kCancelledOpenLibrary,
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class NotebookFileJourney : public LayoutsJourney, public ::testing::WithParamInterface<Road> {
 protected:
  // Types a path into the location field of the Open dialog under title and
  // opens it with one Return.
  bool OpenThrough(const std::string& title, const std::string& path) {
    const std::string open = WaitForWindow(title);
    if (open.empty()) return false;
    Focus(open);
    if (Key("ctrl+l") != 0 || Type(path) != 0 || Key("Return") != 0) return false;
    return WaitUntilGone(title) || SayWhatShows("the '" + title + "' dialog stayed after Return");
  }
  bool CancelDialog(const std::string& title) {
    const std::string dialog = WaitForWindow(title);
    if (dialog.empty()) return false;
    Focus(dialog);
    return Key("Escape") == 0 && WaitUntilGone(title);
  }
  void TakeRoad(Road road) {
    const std::string others = home_ + "/elsewhere";
    ASSERT_EQ(std::system(("mkdir -p '" + others + "'").c_str()), 0);
    switch (road) {
      case Road::kDataImport: {
        const std::string text = others + "/sales.txt";
        WriteAll(text, "Month\tSales\r\nJan\t10\r\nFeb\t12\r\n");
        ASSERT_TRUE(ImportThroughDialog(text));
        ASSERT_TRUE(AnswerImportQuestion());
        break;
      }
      case Road::kOutlineImport: {
        const std::string text = others + "/plans.txt";
        WriteAll(text, "Plans\n\tOne\nCosts\n");
        ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
        ASSERT_FALSE(WaitForWindow(".*:Slides").empty());
        Focus(window_);
        ASSERT_TRUE(ImportThroughDialog(text));
        break;
      }
      case Road::kPictureImport: {
        // A picture file, of the format the Import dialog offers first.
        const std::string picture = others + "/scene.pict";
        ASSERT_TRUE(picturefile::Write(picture));
        ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
        ASSERT_TRUE(ImportThroughDialog(picture));
        EXPECT_TRUE(LooksLike("notebook_file_picture.png", window_, journey::Point{300, 300}, 320, 240))
            << "the picture is on the page";
        break;
      }
      case Road::kOpenLibrary: {
        const std::string library = others + "/Shapes.lb7";
        ASSERT_TRUE(MakeShapesLibrary(library));
        ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));  // libraries show in front of pages
        ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
        ASSERT_TRUE(AnswerFileDialog("Open a library", library));
        ASSERT_FALSE(WaitForWindow("Shapes.lb7").empty());
        break;
      }
      case Road::kLoadTemplateFile: {
        // A layout saved to a template file and the file loaded again.
        const std::string layouts = others + "/Woods.qlo";
        ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
        ASSERT_EQ(ChooseLayoutsItem(kNewLayout), 0);
        ASSERT_FALSE(WaitForWindow(".*:Template").empty());
        // A layout's menu bar has no Page menu: back to the page for Layouts.
        ASSERT_TRUE(BackToThePage(".*:Drawing"));
        Focus(window_);
        ASSERT_EQ(ChooseLayoutsItem(kSaveFile), 0);
        ASSERT_TRUE(AnswerFileDialog("Save the notebook.*", layouts));
        ASSERT_TRUE(xtest::WaitFor([&] { return ReadAll(layouts).size() > 308; }, 10));
        Focus(window_);
        ASSERT_EQ(ChooseLayoutsItem(kLoadFile), 0);
        const std::vector<std::string> before = VisibleAll("quillplot");
        ASSERT_TRUE(AnswerFileDialog("Choose a template file.*", layouts));
        // The file's layout has the name of the one there: Replace, the default.
        const std::string ask = WaitForNewWindow("quillplot", before);
        ASSERT_FALSE(ask.empty()) << "the loading asks about the layout of the same name";
        Focus(ask);
        ASSERT_EQ(Key("Return"), 0);
        ASSERT_TRUE(
            xtest::WaitFor([&] { return Visible("quillplot").empty() || VisibleAll("quillplot") == before; }, 10));
        break;
      }
      case Road::kLoadPalette: {
        // A palette of mid greys, laid out as the colour editor's journey
        // lays out its own: 1696 bytes, big-endian words in hundredths of a
        // percent.
        const std::string palette = others + "/Greys.qpl";
        std::string bytes(1696, '\0');
        auto put = [&](size_t at, int v) { bytes[at] = char(v >> 8), bytes[at + 1] = char(v & 0xFF); };
        for (int i = 0; i < 16; ++i) {
          for (int w = 0; w < 3; ++w) put(size_t(16 * i + 2 * w), 5000);
          put(size_t(16 * i + 12), 5000);
        }
        put(6, 0), put(8, 5000), put(10, 10000);
        WriteAll(palette, bytes);
        ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));
        ASSERT_EQ(ChooseFromMenu(window_, "Edit", kEditColours, kEditColoursSeparators), 0);
        const std::string editor = WaitForWindow("Edit Colours");
        ASSERT_FALSE(editor.empty());
        ASSERT_EQ(Click(editor, kLoadPaletteButton), 0);
        ASSERT_TRUE(OpenThrough("Load Colour Palette", palette));
        Focus(editor);
        ASSERT_EQ(Key("Return"), 0);  // OK
        ASSERT_TRUE(WaitUntilGone("Edit Colours"));
        break;
      }
      case Road::kCancelledOpen:
        ASSERT_EQ(Key("ctrl+o"), 0);
        ASSERT_TRUE(CancelDialog("Open.*"));
        break;
      case Road::kCancelledOpenLibrary:
        ASSERT_TRUE(ShowView(kChartButton, ":Drawing"));  // libraries open over pages
        ASSERT_EQ(ChooseFromMenu(window_, "File", kOpenLibrary, 1), 0);
        ASSERT_TRUE(CancelDialog("Open a library"));
        break;
    }
    Focus(window_);
  }
};

TEST_P(NotebookFileJourney, SaveAfterTheRoadWritesTheFileTheTitleNames) {
  ASSERT_TRUE(Start());
  const std::string a = home_ + "/a.qp7", b = home_ + "/b.qp7";
  TypeCell(1, 1, "first");
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", a));
  ASSERT_FALSE(WaitForWindow("^a\\.qp7:Data").empty());
  const std::string aBefore = ReadAll(a);

  // The second Save As with a drawing page in front.
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*a\\.qp7:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(Key("ctrl+shift+s"), 0);
  ASSERT_TRUE(AnswerFileDialog("Save", b));
  ASSERT_FALSE(WaitForWindow("^b\\.qp7:Drawing").empty());
  const std::string bBefore = ReadAll(b);

  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  EXPECT_EQ(TitleOf(window_), "b.qp7:Data");
  TypeCell(1, kChangedRow, "changed");
  TakeRoad(GetParam());
  if (HasFatalFailure()) return;

  // Saved from the data sheet, where the file the first Save As chose was
  // once kept.
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_EQ(Key("ctrl+s"), 0);
  EXPECT_TRUE(xtest::WaitFor([&] { return ReadAll(b) != bBefore; }, 15)) << "b.qp7 is written";
  EXPECT_TRUE(xtest::WaitFor([&] { return TitleOf(window_).rfind("b.qp7:", 0) == 0; }, 10))
      << "the title names b.qp7, saved: " << TitleOf(window_);
  EXPECT_TRUE(ReadAll(a) == aBefore) << "a.qp7 is byte for byte what it was";
  ASSERT_EQ(Key("ctrl+q"), 0);
  ASSERT_EQ(WaitForEnd(), 0) << "nothing is left to save";

  SavedSheet saved = ReadSavedSheet(b, kChangedRow, 1);
  ASSERT_TRUE(saved.read);
  EXPECT_EQ(saved.cells[kChangedRow][1], "changed");
  EXPECT_TRUE(ReadAll(a) == aBefore);
}

const char* const kRoadNames[] = {"DataImport",       "OutlineImport", "PictureImport", "OpenLibrary",
                                  "LoadTemplateFile", "LoadPalette",   "CancelledOpen", "CancelledOpenLibrary"};
std::string RoadName(const ::testing::TestParamInfo<Road>& info) { return kRoadNames[int(info.param)]; }
void PrintTo(Road road, std::ostream* out) { *out << kRoadNames[int(road)]; }

INSTANTIATE_TEST_SUITE_P(Roads, NotebookFileJourney,
                         ::testing::Values(Road::kDataImport, Road::kOutlineImport, Road::kPictureImport,
                                           Road::kOpenLibrary, Road::kLoadTemplateFile, Road::kLoadPalette,
                                           Road::kCancelledOpen, Road::kCancelledOpenLibrary),
                         RoadName);

}  // namespace
