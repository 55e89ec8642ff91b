// Printing to a file from a user's seat: Control-P brings up the desktop's
// Print dialog, the user picks "Print to File", keeps the file it offers
// (output.pdf in the home folder) and presses Print. Journeys that print
// derive from PrintToFileJourney; PdfText reads the printed file's text back.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "tests/journeys/chart_page_journey.h"

namespace journey {

// Places in the Print dialog's client area: the printer list's first row
// (the desktop's "Print to File" when no printer is set up), Print, and
// the program's own tab.
constexpr Point kPrintToFile{82, 86};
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
  // A headless run of the program printing the saved notebook at path: the
  // PDF it writes in the home folder (<name>.pdf), "" when none came within
  // 90 seconds. The run goes on after printing; it is ended once the file is
  // there (the file appears whole, renamed into place).
  std::string PrintSavedHeadless(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    const std::string pdf = this->home_ + "/" + name + ".pdf";
    const std::string command = "cd '" + this->home_ + "' && HOME='" + this->home_ + "' timeout 120 '" + QP_BUILD_DIR +
                                "/app/quillplot' --headless --print '" + path + "' >/dev/null 2>&1 & echo $! > '" +
                                this->home_ + "/print.pid'";
    if (std::system(command.c_str()) != 0) return "";
    struct stat st{};
    const bool made = xtest::WaitFor([&] { return stat(pdf.c_str(), &st) == 0; }, 90);
    (void)std::system(("kill $(cat '" + this->home_ + "/print.pid') 2>/dev/null").c_str());
    return made ? pdf : "";
  }

  // Control-P, "Print to File", then the dialog's Print; the file printed.
  // The dialog offers output.pdf in the home folder, which the user keeps.
  // A loaded machine can be slow to fill the dialog's printer list, and a
  // click before that finds no "Print to File" row: then no file comes, and
  // the user closes the dialog and tries again, waiting longer.
  std::string PrintToFile() {
    const std::string pdf = this->home_ + "/output.pdf";
    for (int attempt = 0; attempt < 3; ++attempt) {
      std::remove(pdf.c_str());
      if (PrintToFileOnce(pdf, 1.5 + 3.0 * attempt)) break;
    }
    return pdf;
  }

 private:
  bool PrintToFileOnce(const std::string& pdf, double settle) {
    if (this->Key("ctrl+p") != 0) return false;
    const std::string dialog = this->WaitForWindow("Print");
    if (dialog.empty()) return false;
    this->Focus(dialog);
    // The printer list fills once the print backends have answered.
    xtest::WaitFor([] { return false; }, settle);
    this->Click(dialog, kPrintToFile);
    this->Click(dialog, kPrintButton);
    if (!this->WaitUntilGone("Print", 10)) {
      this->Focus(dialog);
      this->Key("Escape");
      this->WaitUntilGone("Print");
      return false;
    }
    // The backend writes the file as it goes: it is done once a reader
    // finds its pages (a loaded machine can take seconds between the two).
    return xtest::WaitFor([&] { return PdfPageCount(pdf) > 0; }, 30);
  }
};
using PrintToFileJourney = PrintsToFile<ChartPageJourney>;

}  // namespace journey
