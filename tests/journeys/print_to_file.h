// Printing to a file from a user's seat: Control-P brings up the desktop's
// Print dialog, the user picks "Print to File", names the file in the
// desktop's file dialog and presses Print. Journeys that print derive from
// PrintToFileJourney; PdfText reads the printed file's text back.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "tests/journeys/chart_page_journey.h"

namespace journey {

// Places in the Print dialog's client area: the printer list's first row
// (the desktop's "Print to File" when no printer is set up), its file
// button, Print, and the program's own tab.
constexpr Point kPrintToFile{82, 86};
constexpr Point kFileButton{108, 297};
constexpr Point kPrintButton{580, 488};
constexpr Point kOptionsTab{233, 17};

// The output of a command line run through the shell.
inline std::string CommandOutput(const std::string& command) {
  std::string text;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) text.append(buffer, n);
    pclose(p);
  }
  return text;
}

inline std::string PdfText(const std::string& pdf) {
  return CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

// Whether the file is a whole PDF: its writer has put the end-of-file
// marker at its end (a reader may make pages out of a file half written).
inline bool PdfComplete(const std::string& pdf) {
  FILE* f = std::fopen(pdf.c_str(), "rb");
  if (!f) return false;
  char tail[64] = {};
  size_t n = 0;
  if (std::fseek(f, -long(sizeof tail - 1), SEEK_END) == 0 || std::fseek(f, 0, SEEK_SET) == 0)
    n = std::fread(tail, 1, sizeof tail - 1, f);
  std::fclose(f);
  return std::string(tail, n).find("%%EOF") != std::string::npos;
}

// The number of pages of a PDF, 0 when it cannot be read.
inline int PdfPageCount(const std::string& pdf) {
  std::string info = CommandOutput("pdfinfo '" + pdf + "' 2>/dev/null");
  size_t at = info.find("Pages:");
  return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
}

// Printing to a file from any kind of journey.
template <class Base>
class PrintsToFile : public Base {
 protected:
  // A headless run of the program printing the saved notebook at path, as a
  // batch script runs it: the PDF it wrote in the home folder (<name>.pdf),
  // "" when none. The run ends by itself once it has printed; status (when
  // given) is its exit status, -1 when it did not end within two minutes.
  std::string PrintSavedHeadless(const std::string& path, int* status = nullptr) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    const std::string pdf = this->home_ + "/" + name + ".pdf";
    const std::string command = "cd '" + this->home_ + "' && HOME='" + this->home_ + "' timeout -s KILL 120 '" +
                                QP_BUILD_DIR + "/app/quillplot' --headless --print '" + path + "' >'" + this->home_ +
                                "/print.log' 2>&1";
    const int raw = std::system(command.c_str());
    const int exited = WIFEXITED(raw) && WEXITSTATUS(raw) < 124 ? WEXITSTATUS(raw) : -1;
    if (status) *status = exited;
    struct stat st{};
    return stat(pdf.c_str(), &st) == 0 ? pdf : "";
  }

  // File > Page Setup… from the front document window; in the desktop's
  // dialog, which bears the window's title (the File menu's own window,
  // still closing, bears the menu's), Landscape, then Apply.
  void ChooseLandscapeInPageSetup(const std::string& windowTitle) {
    constexpr int kPageSetupItem = 13, kPageSetupSeparators = 4;
    constexpr Point kLandscape{114, 171}, kApply{387, 207};
    ASSERT_EQ(this->ChooseFromMenu(this->window_, "File", kPageSetupItem, kPageSetupSeparators), 0);
    const std::string dialog = this->WaitForNewWindow(windowTitle, {this->window_});
    ASSERT_FALSE(dialog.empty());
    // The dialog fills its printer list in once the print backends answer,
    // and may move its rows then: the user waits until it holds still.
    EXPECT_TRUE(this->WaitUntilSteady(dialog, {0, 0}, 400, 220));
    this->Focus(dialog);
    ASSERT_EQ(this->Click(dialog, kLandscape), 0);
    EXPECT_TRUE(this->WaitUntilSteady(dialog, {0, 0}, 400, 220));
    // Apply, again while the dialog is still there (a click that came
    // before the dialog was ready to take it).
    auto gone = [&] {
      const std::vector<std::string> shown = this->VisibleAll(".*");
      return std::find(shown.begin(), shown.end(), dialog) == shown.end();
    };
    for (int tries = 0; tries < 5 && !gone(); ++tries) {
      this->Focus(dialog);
      ASSERT_EQ(this->Click(dialog, kApply), 0);
      xtest::WaitFor(gone, 5 + 2 * tries);
    }
    ASSERT_TRUE(gone());
    this->Focus(this->window_);
  }

  // Control-P, "Print to File", the file named in the desktop's file
  // dialog, then the dialog's Print; the file printed. A loaded machine can
  // be slow to fill the dialog's printer list and to bring the file dialog
  // up: the user clicks the file button again while none has come, and
  // when the print leaves no file, closes the dialog and tries again.
  // A view that names its printout after itself puts its words before the
  // extension ("output Slides.pdf"): the file looked for is the one named so.
  // Before Print, beforePrint (when given) works the dialog further.
  std::string PrintToFile(const std::string& named = "",
                          const std::function<void(const std::string& dialog)>& beforePrint = nullptr) {
    const std::string asked = this->home_ + "/output.pdf";
    const std::string pdf = this->home_ + "/output" + named + ".pdf";
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::remove(pdf.c_str());
      if (PrintToFileOnce(asked, pdf, 1.5 + 3.0 * attempt, beforePrint)) break;
    }
    return pdf;
  }

 private:
  bool PrintToFileOnce(const std::string& asked, const std::string& pdf, double settle,
                       const std::function<void(const std::string& dialog)>& beforePrint) {
    if (this->Key("ctrl+p") != 0) return false;
    const std::string dialog = this->WaitForWindow("Print");
    if (dialog.empty()) return false;
    this->Focus(dialog);
    // The printer list fills once the print backends have answered.
    xtest::WaitFor([] { return false; }, settle);
    this->Click(dialog, kPrintToFile);
    bool chooser = false;
    for (int click = 0; click < 3 && !chooser; ++click) {
      this->Click(dialog, kFileButton);
      chooser = !this->WaitForWindow("Select a filename", 10 + settle).empty();
    }
    if (!chooser || !this->AnswerFileDialog("Select a filename", asked)) {
      this->Focus(dialog);
      this->Key("Escape");
      this->WaitUntilGone("Print");
      return false;
    }
    this->Focus(dialog);
    if (beforePrint) beforePrint(dialog);
    this->Click(dialog, kPrintButton);
    // A click that came before the dialog took the name back is made again.
    if (!this->WaitUntilGone("Print", 10)) {
      this->Focus(dialog);
      this->Click(dialog, kPrintButton);
      this->WaitUntilGone("Print");
    }
    // The backend writes the file as it goes: it is done once it ends in
    // its end-of-file marker and a reader finds its pages (a loaded machine
    // can take seconds between the file's first bytes and its last).
    return xtest::WaitFor([&] { return PdfComplete(pdf) && PdfPageCount(pdf) > 0; }, 30);
  }
};
using PrintToFileJourney = PrintsToFile<ChartPageJourney>;

}  // namespace journey
