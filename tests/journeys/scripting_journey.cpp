// A script drives the running program from outside: with the user's own
// notebook in front, quillplot-script names a data file, a PDF output file
// and a chart size and plots a column chart; the PDF is read back and looked
// at, the same chart comes back in the answer, and the user's notebook is
// still in front and the only one open; a script writes its chart as a
// PNG picture and as PostScript; the guide's months by script name the
// chart's categories; GetDataFrom refuses a file it cannot read, saying
// why, where it used to answer success; and a script that gives up waiting
// for a long chart stops its build.
#include <gtest/gtest.h>

#include <cairo.h>
#include <poppler.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <iterator>
#include <string>

#include "tests/journeys/journey.h"

namespace {

using journey::Journey;

std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The first page's text, and the page drawn at 72 dpi on white.
struct PdfRead {
  int pages = 0;
  std::string text;
  cairo_surface_t* picture = nullptr;
};
PdfRead ReadPdf(const std::string& bytes) {
  PdfRead r;
  GBytes* b = g_bytes_new(bytes.data(), bytes.size());
  PopplerDocument* doc = poppler_document_new_from_bytes(b, nullptr, nullptr);
  g_bytes_unref(b);
  if (!doc) return r;
  r.pages = poppler_document_get_n_pages(doc);
  if (PopplerPage* page = poppler_document_get_page(doc, 0)) {
    char* text = poppler_page_get_text(page);
    r.text = text ? text : "";
    g_free(text);
    double w = 0, h = 0;
    poppler_page_get_size(page, &w, &h);
    r.picture = cairo_image_surface_create(CAIRO_FORMAT_RGB24, int(w + 0.5), int(h + 0.5));
    cairo_t* cr = cairo_create(r.picture);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    poppler_page_render(page, cr);
    cairo_destroy(cr);
    g_object_unref(page);
  }
  g_object_unref(doc);
  return r;
}

class ScriptingJourney : public Journey {
 protected:
  // The data file of the journeys: 3 series of 4 categories.
  std::string SalesData() const {
    const std::string data = home_ + "/sales.txt";
    std::ofstream(data) << "\tNorth\tSouth\tEast\nOak\t4\t6\t8\nElm\t5\t7\t6\nAsh\t3\t5\t9\nFir\t6\t4\t7\n";
    return data;
  }
  // quillplot-script with the arguments: its exit status, its output in said_.
  int Send(const std::vector<std::string>& args) {
    std::vector<std::string> argv = {client_};
    argv.insert(argv.end(), args.begin(), args.end());
    return display_->Run(argv, &said_, 60);
  }
  // The service is there once the program's loop runs.
  bool WaitForService() {
    return xtest::WaitFor([&] { return Send({"ReturnNames"}) == 0; }, 20);
  }
  // A table of scattered values in [-3, 3) with a title row, rows long.
  std::string RoughData(int rows) const {
    const std::string data = home_ + "/rough.txt";
    std::ofstream out(data);
    out << "\tA\tB\tC\n";
    std::mt19937 random(3);
    std::uniform_real_distribution<double> at(-3, 3);
    for (int r = 1; r <= rows; r++) out << "r" << r << '\t' << at(random) << '\t' << at(random) << '\t' << at(random) << '\n';
    return data;
  }
  const std::string client_ = std::string(QP_BUILD_DIR) + "/app/quillplot-script";
  std::string said_;
};

TEST_F(ScriptingJourney, AScriptPlotsAChartIntoAFileWhileTheUsersNotebookStaysInFront) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Mine");

  const std::string data = SalesData();
  const std::string out = home_ + "/sales chart.pdf";
  std::string& said = said_;
  ASSERT_TRUE(WaitForService()) << said;
  EXPECT_NE(said.find("Column\n"), std::string::npos) << said;

  ASSERT_EQ(Send({"GetDataFrom", "IDTY=TABD", "IFYL=" + data}), 0) << said;
  ASSERT_EQ(Send({"SetOutputTo", "PDF ", "TFIL=" + out}), 0) << said;
  ASSERT_EQ(Send({"SetAxisLengths", "XAXS:=360", "YAXS:=200"}), 0) << said;
  ASSERT_EQ(Send({"PlotChart", "Column"}), 0) << said;

  const PdfRead file = ReadPdf(Contents(out));
  EXPECT_EQ(file.pages, 1);
  for (const char* word : {"North", "South", "East", "Oak", "Elm", "Ash", "Fir"})
    EXPECT_NE(file.text.find(word), std::string::npos) << word << " in " << file.text;
  ASSERT_NE(file.picture, nullptr);
  EXPECT_GE(cairo_image_surface_get_width(file.picture), 360);
  refimages::Difference d = refimages::CompareWithReference(
      file.picture, std::string(QP_TEST_DATA) + "/scripted_chart.png", ::testing::TempDir() + "scripted_chart.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  cairo_surface_destroy(file.picture);

  // The same chart into the answer, written where the command is told.
  const std::string answered = home_ + "/answered.pdf";
  ASSERT_EQ(Send({"SetOutputTo", "PDF "}), 0) << said;
  ASSERT_EQ(Send({"PlotChart", "Column", "-o", answered}), 0) << said;
  const PdfRead reply = ReadPdf(Contents(answered));
  EXPECT_EQ(reply.text, file.text);
  if (reply.picture) cairo_surface_destroy(reply.picture);

  // What the suite refuses, the command says.
  EXPECT_EQ(Send({"SetOutputTo", "PDF ", "TFIL=relative.pdf"}), 1);

  // The user's notebook, changed and unsaved ("*"), is in front again, the
  // only one, as it was.
  EXPECT_FALSE(WaitForWindow("\\*Notebook 1:Data", 10).empty());
  EXPECT_TRUE(Visible(".*Notebook 2.*").empty());
  EXPECT_TRUE(xtest::WaitFor([&] { return FocusedTitle() == "*Notebook 1:Data"; }, 10)) << FocusedTitle();
  const journey::Point cell = journey::CellPlace(1, 1);
  EXPECT_TRUE(LooksLike("scripted_users_notebook.png", window_, {cell.x - 40, cell.y - 7}, 80, 14));
}

// The guide's sales.txt by script: its Month column of Jan to Apr names the
// categories of the Column chart, beside the three regions' legend, and the
// slices of a Pie; neither PDF shows a date of 1970.
TEST_F(ScriptingJourney, AScriptChartsTheGuidesMonthsAsCategories) {
  ASSERT_TRUE(Start());
  const std::string data = home_ + "/sales.txt";
  std::ofstream(data) << "Month\tNorth\tSouth\tEast\nJan\t12\t9\t7\nFeb\t15\t11\t8\nMar\t14\t13\t10\nApr\t18\t12\t11\n";
  const std::string out = home_ + "/months.pdf";
  std::string& said = said_;
  ASSERT_TRUE(WaitForService()) << said;
  ASSERT_EQ(Send({"GetDataFrom", "IDTY=TABD", "IFYL=" + data}), 0) << said;
  ASSERT_EQ(Send({"SetOutputTo", "PDF ", "TFIL=" + out}), 0) << said;
  ASSERT_EQ(Send({"PlotChart", "Column"}), 0) << said;
  const PdfRead file = ReadPdf(Contents(out));
  EXPECT_EQ(file.pages, 1);
  for (const char* word : {"North", "South", "East", "Jan", "Feb", "Mar", "Apr"})
    EXPECT_NE(file.text.find(word), std::string::npos) << word << " in " << file.text;
  EXPECT_EQ(file.text.find("/70"), std::string::npos) << file.text;
  if (file.picture) cairo_surface_destroy(file.picture);
  // A Pie of the first region: its slices and legend name the months.
  ASSERT_EQ(Send({"PlotChart", "Pie"}), 0) << said;
  const PdfRead pie = ReadPdf(Contents(out));
  for (const char* word : {"Jan", "Feb", "Mar", "Apr"})
    EXPECT_NE(pie.text.find(word), std::string::npos) << word << " in " << pie.text;
  EXPECT_EQ(pie.text.find("/70"), std::string::npos) << pie.text;
  if (pie.picture) cairo_surface_destroy(pie.picture);
}

// A script writes its chart as a picture and as PostScript, files a user
// opens elsewhere, and is told by name of a library that cannot be opened.
TEST_F(ScriptingJourney, AScriptWritesItsChartAsAPictureAndAsPostScript) {
  ASSERT_TRUE(Start());
  const std::string data = SalesData();
  std::string& said = said_;
  ASSERT_TRUE(WaitForService()) << said;

  const std::string png = home_ + "/sales chart.png", eps = home_ + "/sales chart.eps";
  for (const auto& [kind, file] : {std::pair<std::string, std::string>{"PNGf", png}, {"EPSF", eps}}) {
    ASSERT_EQ(Send({"GetDataFrom", "IDTY=TABD", "IFYL=" + data}), 0) << said;
    ASSERT_EQ(Send({"SetOutputTo", kind, "TFIL=" + file}), 0) << said;
    ASSERT_EQ(Send({"PlotChart", "Column"}), 0) << said;
  }
  cairo_surface_t* picture = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(picture), CAIRO_STATUS_SUCCESS);
  refimages::Difference d = refimages::CompareWithReference(
      picture, std::string(QP_TEST_DATA) + "/scripted_picture.png", ::testing::TempDir() + "scripted_picture.png", 64);
  EXPECT_LT(d.farFraction, 0.02);
  cairo_surface_destroy(picture);
  EXPECT_EQ(Contents(eps).compare(0, 4, "%!PS"), 0);

  const std::string missing = home_ + "/Quarterly.lb7";
  // What the command says on its standard error, as a terminal shows it.
  EXPECT_EQ(display_->Run({"/bin/sh", "-c", "\"$0\" OpenLibrary \"$1\" 2>&1", client_, missing}, &said, 60), 1);
  EXPECT_NE(said.find(missing), std::string::npos) << said;
}

// A file named as a workbook that is none, and a picture: GetDataFrom
// fails at once with the import's error and its
// reason, and the run after it has no data to plot.
TEST_F(ScriptingJourney, GetDataFromRefusesAFileItCannotRead) {
  ASSERT_TRUE(Start());
  std::string& said = said_;
  ASSERT_TRUE(WaitForService()) << said;
  const std::string book = home_ + "/figures.xlsx", picture = home_ + "/figures.png";
  std::ofstream(book, std::ios::binary) << "these are not the figures\n";
  std::ofstream(picture, std::ios::binary) << std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
  for (const auto& [type, file] : {std::pair<std::string, std::string>{"XLSF", book}, {"XLSF", picture}}) {
    EXPECT_EQ(display_->Run({"/bin/sh", "-c", "\"$0\" GetDataFrom \"$1\" \"$2\" 2>&1", client_, "IDTY=" + type,
                             "IFYL=" + file},
                            &said, 60),
              1)
        << file;
    EXPECT_NE(said.find("1101: The file could not be imported"), std::string::npos) << said;
    EXPECT_EQ(display_->Run({"/bin/sh", "-c", "\"$0\" PlotChart Column 2>&1", client_}, &said, 60), 1);
    EXPECT_NE(said.find("1102"), std::string::npos) << "nothing was taken: " << said;
  }
}

// A script that gives up waiting for a chart that takes long (a surface
// line of a rough table of 12,000 rows, seconds of hidden-line work) stops
// its build: the next call is answered, the chart's file is never written
// (the build, left to run, writes it), and the user's notebook is in front
// as it was.
TEST_F(ScriptingJourney, AScriptThatGivesUpWaitingStopsTheBuild) {
  ASSERT_TRUE(Start());
  TypeCell(1, 1, "Mine");
  std::string& said = said_;
  ASSERT_TRUE(WaitForService()) << said;
  const std::string data = RoughData(12000), out = home_ + "/rough.pdf";
  ASSERT_EQ(Send({"GetDataFrom", "IDTY=TABD", "IFYL=" + data}), 0) << said;
  ASSERT_EQ(Send({"SetOutputTo", "PDF ", "TFIL=" + out}), 0) << said;
  EXPECT_EQ(display_->Run({"/bin/sh", "-c", "\"$0\" PlotChart \"Surface Line\" -t 2 2>&1", client_}, &said, 60), 1);
  EXPECT_NE(said.find("Timeout"), std::string::npos) << said;
  // Answered once the stopped build has ended; the build left to its end
  // takes far longer than this call waits.
  EXPECT_EQ(display_->Run({client_, "ReturnNames"}, &said, 20), 0) << said;
  EXPECT_FALSE(std::ifstream(out).good()) << "the chart was made for a script that had gone";
  EXPECT_TRUE(xtest::WaitFor([&] { return FocusedTitle() == "*Notebook 1:Data"; }, 10)) << FocusedTitle();
  EXPECT_TRUE(Visible(".*Notebook 2.*").empty());
}

}  // namespace
