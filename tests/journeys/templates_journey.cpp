// Page > Apply Layout… on a new drawing page shows the template applicator
// (no templates yet: a crossed frame under "No Template"); Page > Edit
// Background on a page that uses the default background asks first, and Yes
// shows the page's own copy of it for editing, the status box above it
// saying so in bold red, as it does while a layout is edited, whose menu bar
// holds the Template menu. A page's background is left out of its print.
#include <algorithm>
#include <cstdlib>

#include "tests/journeys/layouts_journey.h"
#include "tests/journeys/print_to_file.h"
#include "tests/journeys/tool_palette.h"
#include "tests/journeys/read_back.h"
#include "tests/support/picture_file.h"

namespace {

using namespace journey;

constexpr int kApplyLayoutItem = 3, kEditBackgroundItem = 7;
// The Yes button of the question.
constexpr Point kYesButton{365, 106};
// The status box's strip above the page, and its editing mode field in it.
constexpr Point kStatusBox{0, 82};
constexpr int kStatusBoxWidth = 800, kStatusBoxHeight = 30;
constexpr Point kModeField{440, 82};
constexpr int kModeFieldWidth = 116;
// Element kinds: a chart, the chart master of a layout and its placeholder.
constexpr int kChartKind = 10, kMasterChartKind = 103, kChartPlaceholderKind = 123;
// The window that asks for a new chart's cells (untitled: the desktop names
// it after the program).
const char kAppendTitle[] = "quillplot";

struct TemplatesJourney : LayoutsJourney {
  // The red letters of the status box's editing mode field.
  int RedInTheModeField() {
    const Point o = Origin(window_);
    cairo_surface_t* shot =
        display_->Screenshot(o.x + kModeField.x, o.y + kModeField.y, kModeFieldWidth, kStatusBoxHeight);
    if (!shot) return -1;
    int count = 0;
    for (int y = 0; y < kStatusBoxHeight; ++y)
      for (int x = 0; x < kModeFieldWidth; ++x) {
        const uint32_t p = refimages::PixelAt(shot, x, y);
        count += ((p >> 16) & 0xFF) > 180 && ((p >> 8) & 0xFF) < 90 && (p & 0xFF) < 90 ? 1 : 0;
      }
    cairo_surface_destroy(shot);
    return count;
  }
};

TEST_F(TemplatesJourney, ApplyLayoutShowsTheApplicatorAndEditBackgroundAsksFirst) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(ChoosePageItem(kApplyLayoutItem, 1), 0);
  const std::string applicator = WaitForWindow("Templates");
  ASSERT_FALSE(applicator.empty()) << "Page > Apply Layout… shows the applicator";
  int width = 0, height = 0;
  ASSERT_TRUE(Size(applicator, &width, &height));
  EXPECT_TRUE(LooksLike("templates_applicator.png", applicator, {0, 0}, width, height));

  // The red letters of the status box's editing mode field: none on the page.
  Focus(window_);
  EXPECT_EQ(RedInTheModeField(), 0);
  ASSERT_EQ(ChoosePageItem(kEditBackgroundItem, 1), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  const std::string question = WaitForWindow("quillplot");
  ASSERT_FALSE(question.empty()) << "Edit Background asks whether the page gets a background of its own";
  EXPECT_TRUE(LooksLike("templates_edit_background_question.png", question, {0, 0}, 420, 130));
  Focus(question);
  ASSERT_EQ(Click(question, kYesButton), 0);  // Yes: a background of the page's own
  EXPECT_TRUE(WaitUntilGone("quillplot"));
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Background").empty()) << "the copy is shown for editing";
  // The editing mode in emphasis.
  EXPECT_TRUE(xtest::WaitFor([&] { return RedInTheModeField() > 20; }, 10)) << "the status box names the mode in red";
  EXPECT_TRUE(LooksLike("templates_editing_background_status.png", window_, kStatusBox, kStatusBoxWidth,
                        kStatusBoxHeight));
}

// Page > Layouts > Templates shows a new layout for editing: the menu bar
// holds the Template menu and the status box says in red that a layout is
// edited; back on the page, the Page menu is there again and the red is gone.
TEST_F(TemplatesJourney, ALayoutShowsTheTemplateMenuAndSaysInRedThatItIsEdited) {
  ASSERT_TRUE(Start());
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  Focus(window_);
  EXPECT_EQ(RedInTheModeField(), 0);
  ASSERT_EQ(ChooseLayoutsItem(kNewLayout), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Template").empty()) << "the new layout is shown";
  Focus(window_);
  EXPECT_TRUE(xtest::WaitFor([&] { return RedInTheModeField() > 20; }, 10)) << "the status box names the mode in red";
  // The Template menu stands where a page's bar has its Page menu.
  EXPECT_TRUE(OpenMenuTitle(Origin(window_), kPageTitleX, "Template")) << "the layout's menu bar holds Template";
  ASSERT_EQ(Key("Escape"), 0);
  EXPECT_TRUE(WaitUntilGone("Template menu"));
  ASSERT_TRUE(BackToThePage("\\*Notebook 1:Drawing"));
  Focus(window_);
  EXPECT_TRUE(xtest::WaitFor([&] { return RedInTheModeField() == 0; }, 10)) << "a page is not in an editing mode";
  EXPECT_TRUE(OpenMenuTitle(Origin(window_), kPageTitleX, "Page"));
  ASSERT_EQ(Key("Escape"), 0);
}

// Steps of a user who makes a layout with one master and gives it to the
// page shown.
struct LayoutOnPage : LayoutsJourney {
  static constexpr int kNewDrawingPage = 3;      // View menu
  // A new page, a new layout with a master of the template tools' cell
  // drawn from one place to another, back to the page, and the layout
  // dragged onto it from the applicator.
  void MakeLayoutAndApply(Point cell, Point from, Point to) {
    ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
    Focus(window_);
    ASSERT_EQ(ChooseLayoutsItem(kNewLayout), 0);
    ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Template").empty());
    const std::string tools = WaitForWindow("Template Tools");
    ASSERT_FALSE(tools.empty()) << "the layout is edited with the template tools";
    ASSERT_EQ(Click(tools, cell), 0);
    ASSERT_EQ(Drag(window_, from, to), 0);
    ASSERT_TRUE(BackToThePage("\\*Notebook 1:Drawing")) << "the strip's page button goes back to the page";

    Focus(window_);
    ASSERT_EQ(ChoosePageItem(kApplyLayoutItem, 1), 0);
    ASSERT_NO_FATAL_FAILURE(DragTheLayout());
  }
  // The applicator's thumbnail dragged onto the middle of the window.
  void DragTheLayout() {
    const std::string applicator = WaitForWindow("Templates");
    ASSERT_FALSE(applicator.empty());
    int width = 0, height = 0, pageWidth = 0, pageHeight = 0;
    ASSERT_TRUE(Size(applicator, &width, &height));
    ASSERT_TRUE(Size(window_, &pageWidth, &pageHeight));
    const Point start = Origin(applicator), end = Origin(window_);
    std::vector<std::string> drag = {"xdotool", "mousemove", std::to_string(start.x + width / 2),
                                     std::to_string(start.y + height / 2), "mousedown", "1"};
    for (int step = 1; step <= 8; ++step) {
      const int x = start.x + width / 2 + (end.x + pageWidth / 2 - start.x - width / 2) * step / 8;
      const int y = start.y + height / 2 + (end.y + pageHeight / 2 - start.y - height / 2) * step / 8;
      drag.insert(drag.end(), {"mousemove", std::to_string(x), std::to_string(y), "sleep", "0.05"});
    }
    drag.insert(drag.end(), {"mouseup", "1", "sleep", "0.5"});
    ASSERT_EQ(X(drag), 0) << "the layout dragged from the applicator onto the window";
    Focus(window_);
  }
  // For each saved page given the layout, how many items of each kind it
  // holds.
  static std::vector<std::vector<int>> KindsOnPages(const std::vector<SavedDrawing>& drawings, int layout,
                                                    const std::vector<int>& kinds) {
    std::vector<std::vector<int>> pages;
    for (const SavedDrawing& d : drawings) {
      if (d.layout || d.templateID != layout) continue;
      pages.emplace_back();
      for (int kind : kinds) pages.back().push_back(int(std::count(d.kinds.begin(), d.kinds.end(), kind)));
    }
    return pages;
  }
  // The saved layout holding one master of the kind; -1 none.
  static int LayoutWith(const std::vector<SavedDrawing>& drawings, int kind) {
    for (const SavedDrawing& d : drawings)
      if (d.layout && std::count(d.kinds.begin(), d.kinds.end(), kind) == 1) return d.id;
    return -1;
  }
};

// With the preference to copy the layout on, a page made after a page with
// a layout takes the same layout: its title placeholder and its layout are
// in the saved notebook.
TEST_F(LayoutOnPage, ANewPageTakesTheLayoutOfThePageBefore) {
  constexpr Point kGeneralTab{366, 24}, kCopyLayoutRadio{70, 219};
  constexpr Point kTitleCell{10, 10};
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kGeneralTab, kCopyLayoutRadio));
  Focus(window_);
  MakeLayoutAndApply(kTitleCell, Point{160, 180}, Point{440, 240});  // the title's area

  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("templates_new_page_layout.png", window_, Point{0, 0}, 640, 480));
  const std::string path = home_ + "/layouts.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));

  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, 100);
  ASSERT_GE(layout, 0) << "the layout with its title master is saved";
  int following = 0;
  for (const SavedDrawing& d : drawings) {
    if (d.layout || d.templateID != layout) continue;
    ++following;
    EXPECT_EQ(std::count(d.kinds.begin(), d.kinds.end(), 120), 1) << "one title placeholder on " << d.id;
  }
  EXPECT_EQ(following, 2) << "the page given the layout and the new page after it";
}

// The same from the data sheet: the page made with View > New Drawing Page
// while the sheet is shown takes the layout of the page shown last.
TEST_F(LayoutOnPage, APageMadeFromTheSheetTakesTheLayoutOfThePageShownLast) {
  constexpr Point kGeneralTab{366, 24}, kCopyLayoutRadio{70, 219};
  ASSERT_TRUE(Start());
  ASSERT_TRUE(ChoosePreference(kGeneralTab, kCopyLayoutRadio));
  Focus(window_);
  MakeLayoutAndApply(Point{10, 10}, Point{160, 180}, Point{440, 240});
  ASSERT_TRUE(ShowView(kDataButton, ":Data"));
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  const std::string path = home_ + "/from_sheet.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, 100);
  ASSERT_GE(layout, 0);
  const std::vector<std::vector<int>> pages = KindsOnPages(drawings, layout, {120});
  EXPECT_EQ(pages, (std::vector<std::vector<int>>{{1}, {1}})) << "the new page follows the layout, placeholder and all";
}

// A double click on the page's title placeholder opens the title in place;
// what is typed is the page's title, kept through Save and opening again.
TEST_F(LayoutOnPage, ADoubleClickedTitlePlaceholderTakesTheTypedTitle) {
  constexpr Point kTitleCell{10, 10}, kTitle{420, 255};
  constexpr Point kDrawingButton{90, 45};  // the strip's button that shows the page
  ASSERT_TRUE(Start());
  MakeLayoutAndApply(kTitleCell, Point{160, 180}, Point{440, 240});
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("templates_title_prompt.png", window_, Point{0, 0}, 640, 480)) << "the prompt whole in its box";

  ASSERT_EQ(Click(window_, kTitle, 2), 0);
  const std::string editor = WaitForWindow("Edit Text");
  ASSERT_FALSE(editor.empty()) << "the double click opens the title for typing";
  const Point page = Origin(window_), at = Origin(editor);
  EXPECT_LT(std::abs(at.x - page.x - 245), 60) << "the editor lies over the title's place";
  EXPECT_LT(std::abs(at.y - page.y - 225), 90) << "the editor lies over the title's place";
  ASSERT_EQ(Type("Sales"), 0);
  int width = 0, height = 0;
  ASSERT_TRUE(Size(editor, &width, &height));
  ASSERT_EQ(Click(editor, Point{width - 45, height - 30}), 0);  // the editor's OK
  ASSERT_TRUE(WaitUntilGone("Edit Text"));
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the redraw settles
  EXPECT_TRUE(LooksLike("templates_title_typed.png", window_, Point{0, 0}, 640, 480));

  const std::string path = home_ + "/titled.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  EXPECT_EQ(ReadSavedTexts(path), std::vector<std::string>{"Sales"});
  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, 100);
  ASSERT_GE(layout, 0);
  // One page, with the title and no placeholder left.
  EXPECT_EQ(KindsOnPages(drawings, layout, {34, 120}), (std::vector<std::vector<int>>{{1, 0}}));

  ASSERT_TRUE(Start({path}, "titled.qp7.*"));
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kDrawingButton), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "3"}), 0);  // the redraw settles
  EXPECT_TRUE(LooksLike("templates_title_typed.png", window_, Point{0, 0}, 640, 480)) << "opened again";
}

// Pressed and held, a graphic placeholder offers File > Import's dialog;
// the picture chosen takes the placeholder's place and box.
TEST_F(LayoutOnPage, AGraphicPlaceholderHeldDownTakesAnImportedPicture) {
  constexpr Point kGraphicCell{79, 10}, kGraphic{420, 360};
  ASSERT_TRUE(Start());
  const std::string picture = home_ + "/picture.pict";
  ASSERT_TRUE(picturefile::Write(picture));
  MakeLayoutAndApply(kGraphicCell, Point{160, 180}, Point{440, 400});
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  const Point o = Origin(window_);
  ASSERT_EQ(X({"xdotool", "mousemove", std::to_string(o.x + kGraphic.x), std::to_string(o.y + kGraphic.y),
               "mousedown", "1", "sleep", "0.8", "mouseup", "1"}),
            0);
  const std::string open = WaitForWindow("Import Data");
  ASSERT_FALSE(open.empty()) << "the held placeholder offers the import";
  Focus(open);
  ASSERT_EQ(Key("ctrl+l"), 0);
  ASSERT_EQ(Type(picture), 0);
  ASSERT_EQ(Key("Return"), 0);
  if (!WaitUntilGone("Import Data", 3)) { ASSERT_EQ(Key("Return"), 0); }  // the first may take the completion
  ASSERT_TRUE(WaitUntilGone("Import Data"));
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the redraw settles
  EXPECT_TRUE(LooksLike("templates_graphic_picture.png", window_, Point{0, 0}, 640, 480));

  const std::string path = home_ + "/pictured.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, 105);
  ASSERT_GE(layout, 0);
  // One page, with the picture and no placeholder left.
  EXPECT_EQ(KindsOnPages(drawings, layout, {13, 125}), (std::vector<std::vector<int>>{{1, 0}}));
}

// A chart kept in a library, dragged onto a page whose layout's chart
// placeholder is selected, takes the placeholder's place: the chart stands
// in the box the layout gives it, and the placeholder is gone.
TEST_F(LayoutOnPage, ALibraryChartDroppedWhileTheChartPlaceholderIsSelectedFillsIt) {
  constexpr Point kChartCell{56, 10}, kPlaceholder{300, 290};
  ASSERT_TRUE(Start());
  NewColumnChart(true);
  const std::string library = StoreTheChartInANewLibrary(home_ + "/Charts.lb7");
  ASSERT_FALSE(library.empty());
  // The library moved aside, off the layouts' window and the placeholder.
  const Point page = Origin(window_);
  ASSERT_EQ(X({"xdotool", "windowmove", "--sync", library, std::to_string(page.x + 20), std::to_string(page.y + 440)}),
            0);
  MakeLayoutAndApply(kChartCell, Point{160, 180}, Point{440, 400});
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  ASSERT_EQ(Click(window_, kPlaceholder), 0);  // the placeholder selected
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);

  ASSERT_FALSE(WaitForWindow("Charts.lb7").empty()) << "the library shows in front of the page";
  const Point from = Origin(library), to = Origin(window_);
  ASSERT_EQ(Drag(library, Point{46, 60}, Point{to.x + kPlaceholder.x - from.x, to.y + kPlaceholder.y - from.y}), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "2"}), 0);  // the drop settles
  EXPECT_TRUE(LooksLike("templates_chart_placeholder_filled.png", window_, Point{200, 180}, 560, 440));

  const std::string path = home_ + "/filled.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));
  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, kMasterChartKind);
  ASSERT_GE(layout, 0);
  // One page, with the chart and no placeholder left.
  EXPECT_EQ(KindsOnPages(drawings, layout, {kChartKind, kChartPlaceholderKind}),
            (std::vector<std::vector<int>>{{1, 0}}));
  SavedDrawing::Box master{}, chart{};
  for (const SavedDrawing& d : drawings)
    for (size_t n = 0; n < d.kinds.size(); ++n) {
      if (d.layout && d.id == layout && d.kinds[n] == kMasterChartKind) master = d.boxes[n];
      if (!d.layout && d.templateID == layout && d.kinds[n] == kChartKind) chart = d.boxes[n];
    }
  // Its plot frame is the placeholder's box, with its titles and labels
  // about it.
  EXPECT_LE(chart.top, master.top + 4);
  EXPECT_LE(chart.left, master.left + 4);
  EXPECT_GE(chart.bottom, master.bottom - 4);
  EXPECT_GE(chart.right, master.right - 4);
  EXPECT_LT(master.top - chart.top + chart.bottom - master.bottom, 120) << "no taller than the box and its labels";
  EXPECT_LT(master.left - chart.left + chart.right - master.right, 160) << "no wider than the box and its legend";
}

// A double click on the page's chart placeholder opens New Chart; the chart
// of the kind typed there, made from the trees still selected in the data
// sheet, fills the placeholder's box.
struct PlaceholderChart : LayoutOnPage {
  void MakeInThePlaceholder(const std::string& kind) {
    constexpr Point kChartCell{56, 10}, kPlaceholder{300, 290};
    ASSERT_TRUE(Start());
    TypeTheTrees();
    MakeLayoutAndApply(kChartCell, Point{160, 180}, Point{440, 400});
    ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
    const std::vector<std::string> before = VisibleAll(kAppendTitle);
    ASSERT_EQ(Click(window_, kPlaceholder, 2), 0);
    ASSERT_FALSE(WaitForWindow("New Chart").empty()) << "the double click opens New Chart";
    PickKindNamed(kind);
    // The data sheet comes up with the window that asks for the chart's
    // cells; the trees are still selected there.
    const std::string append = WaitForNewWindow(kAppendTitle, before);
    ASSERT_FALSE(append.empty());
    ASSERT_TRUE(AcceptInAppendWindow(append));
    Focus(window_);
  }
};

TEST_F(PlaceholderChart, AColumnChartFillsTheDoubleClickedPlaceholder) {
  MakeInThePlaceholder("Column");
  EXPECT_TRUE(LooksLike("templates_chart_placeholder_made.png", window_, Point{100, 140}, 600, 440));
}

TEST_F(PlaceholderChart, A3DColumnChartFillsTheDoubleClickedPlaceholder) {
  MakeInThePlaceholder("3-D Column");
  EXPECT_TRUE(LooksLike("templates_chart_placeholder_made_3d.png", window_, Point{100, 140}, 600, 440));
}

// Dropped on the slide view, the layout goes to the page of the slide chosen
// there.
TEST_F(LayoutOnPage, TheLayoutDroppedOnTheSlideViewGoesToTheChosenSlide) {
  constexpr Point kTitleCell{10, 10};
  constexpr int kSlideView = 11, kSeparatorsAboveSlideView = 2;
  constexpr Point kSecondSlide{183, 152};
  ASSERT_TRUE(Start());
  MakeLayoutAndApply(kTitleCell, Point{160, 180}, Point{440, 240});
  ASSERT_EQ(ChooseFromMenu(window_, "View", kNewDrawingPage), 0);  // a page without the layout
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  Focus(window_);
  ASSERT_EQ(ChooseFromMenu(window_, "View", kSlideView, kSeparatorsAboveSlideView), 0);
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Slides").empty());
  ASSERT_EQ(Click(window_, kSecondSlide), 0);
  ASSERT_EQ(ChoosePageItem(kApplyLayoutItem, 1), 0);
  ASSERT_NO_FATAL_FAILURE(DragTheLayout());
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  EXPECT_TRUE(LooksLike("templates_slide_view_layout.png", window_, Point{0, 0}, 640, 480));
  const std::string path = home_ + "/slides.qp7";
  ASSERT_TRUE(SaveAsAndQuit(path));

  const std::vector<SavedDrawing> drawings = ReadSavedDrawings(path);
  const int layout = LayoutWith(drawings, 100);
  ASSERT_GE(layout, 0);
  int following = 0;
  for (const SavedDrawing& d : drawings) {
    if (d.layout || d.templateID != layout) continue;
    ++following;
    EXPECT_EQ(std::count(d.kinds.begin(), d.kinds.end(), 120), 1) << "one title placeholder on " << d.id;
  }
  EXPECT_EQ(following, 2) << "the first page and the chosen slide's";
}

// The applicator shown over a page stays with it: closing a second notebook
// takes the applicator down with that notebook's window, and the page's
// window, in front again, shows it again.
TEST_F(TemplatesJourney, TheApplicatorComesBackWithThePagesWindow) {
  ASSERT_TRUE(Start());
  const std::string first = window_;
  ASSERT_EQ(ChooseFromMenu(window_, "View", 3), 0);  // New Drawing Page
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Drawing").empty());
  Focus(window_);
  ASSERT_EQ(ChoosePageItem(kApplyLayoutItem, 1), 0);
  ASSERT_FALSE(WaitForWindow("Templates").empty());
  ASSERT_EQ(Key("ctrl+n"), 0);
  const std::string second = WaitForWindow("Notebook 2:Data");
  ASSERT_FALSE(second.empty());
  WaitUntilPlaced(second);
  Focus(second);
  ASSERT_EQ(Key("ctrl+w"), 0);
  ASSERT_TRUE(WaitUntilGone("Notebook 2:Data"));
  EXPECT_FALSE(WaitForWindow("Templates").empty()) << "the page's window in front shows it again";
}

using BackgroundPrint = PrintsToFile<TemplatesJourney>;

// The red pixels of a PDF's first page drawn at 36 dpi.
int RedInPdf(const std::string& pdf) {
  const std::string root = pdf.substr(0, pdf.size() - 4);
  std::system(("pdftoppm -r 36 -f 1 -l 1 -singlefile '" + pdf + "' '" + root + "' 2>/dev/null").c_str());
  const std::string ppm = CommandOutput("cat '" + root + ".ppm'");
  int red = 0;
  // P6 header: three lines, then RGB bytes.
  size_t at = 0;
  for (int lines = 0; lines < 3 && at < ppm.size(); ++at)
    if (ppm[at] == '\n') ++lines;
  for (size_t i = at; i + 2 < ppm.size(); i += 3) {
    const unsigned char r = ppm[i], g = ppm[i + 1], b = ppm[i + 2];
    red += r > 200 && g < 60 && b < 90 ? 1 : 0;
  }
  return red;
}

// A page's own background shows on the screen behind the page but not on
// paper: a wide red box drawn on the background and a small one on the page,
// printed to a file, leave only the small one's red.
TEST_F(BackgroundPrint, APrintedPageLeavesItsBackgroundOut) {
  ASSERT_TRUE(Start());
  const std::string palette = NewDrawingPage();
  ASSERT_FALSE(palette.empty());
  Focus(window_);
  ASSERT_EQ(ChoosePageItem(kEditBackgroundItem, 1), 0);
  ASSERT_EQ(X({"xdotool", "sleep", "1"}), 0);
  const std::string question = WaitForWindow("quillplot");
  ASSERT_FALSE(question.empty());
  Focus(question);
  ASSERT_EQ(Click(question, kYesButton), 0);
  ASSERT_TRUE(WaitUntilGone("quillplot"));
  ASSERT_FALSE(WaitForWindow("\\*Notebook 1:Background").empty());
  const std::string tools = WaitForWindow("Tools");
  ASSERT_FALSE(tools.empty());
  ASSERT_EQ(Click(tools, palette::kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, Point{280, 290}, Point{480, 350}), 0);
  ASSERT_EQ(Drag(tools, palette::kFillSwatch, palette::kRedInPopUp), 0);
  ASSERT_TRUE(BackToThePage("\\*Notebook 1:Drawing"));
  Focus(window_);
  ASSERT_EQ(Click(tools, palette::kRectangleTool), 0);
  ASSERT_EQ(Drag(window_, Point{200, 180}, Point{240, 210}), 0);
  ASSERT_EQ(Drag(tools, palette::kFillSwatch, palette::kRedInPopUp), 0);
  Focus(window_);
  const std::string pdf = PrintToFile();
  ASSERT_FALSE(pdf.empty());
  // The small box is about 13 x 10 pixels at 36 dpi, the wide one about 67 x 20.
  const int red = RedInPdf(pdf);
  EXPECT_GT(red, 60) << "the page's own box prints";
  EXPECT_LT(red, 400) << "the background's box does not";
}

}  // namespace
