// quillplot-guide-steps FOLDER: draws the user guide's pictures of its first
// steps with the program's own code, headless, into FOLDER: the data sheet
// once the names and the trees are typed (guide_step_titles.png), once the
// numbers are typed too (guide_step_numbers.png), the chart's page of the
// notebook saved as Trees.qp7 and opened again (guide_step_saved.png), and
// the printed page (guide_step_printed.pdf, which the build turns into a
// picture). The program starts with preferences of its own; the cells are
// typed into the edit line and the commands chosen as the menus choose them,
// and the dialogs are answered as a user would answer them.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/headless_maker.h"
#include "app/new_document.h"
#include "chart/engine/chart_creation.h"
#include "chart/objects/template_collection.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/chart_kinds.h"
#include "platform/events/events.h"
#include "platform/graphics/port.h"
#include "platform/graphics/surface.h"
#include "platform/nav/nav.h"
#include "platform/print/print_dialog.h"
#include "platform/windows/windows.h"
#include "ui/windows/window_events.h"

namespace {

// The window's size in the pictures: the sheet's first rows, the chart's
// page down to below the chart.
constexpr int kWidth = 880, kSheetHeight = 300, kPageHeight = 520;

// The front window sized as a user would size it and drawn whole, as its
// update draws it, into the file.
bool DrawWindow(const std::string& path, int width, int height) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return false;
  win::SizeWindow(window, width, height, true);
  gfx::SetPort(win::GetWindowPort(window));
  win::InvalWindowRect(window, win::GetWindowPortBounds(window));
  UpdateWindow(window, false);
  return gfx::WriteSurfacePNG(gfx::GetPortSurface(win::GetWindowPort(window)), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder;
  if (!FolderArgument(argc, argv, &folder)) return 2;
  const char* failed = nullptr;
  auto step = [&failed](const char* what, bool done) {
    if (!failed && !done) failed = what;
    return !failed;
  };
  std::string home;
  step("the start-up", StartHeadlessMaker("quillplot-guide-steps", &home));
  // The empty notebook a later start's File > New gives, not the welcome
  // notebook of a first start.
  NoLoadDefault = 1;
  step("a new notebook", ChooseMenuCommand("new ") == ev::kNoErr);
  // Steps 2 and 3: the names of the series across row 1, the trees down
  // column A.
  const char* const kTrees[] = {"Oak", "Elm", "Ash"};
  const char* const kValues[3][2] = {{"4", "6"}, {"5", "8"}, {"3", "5"}};
  step("typing the names", TypeIntoCell(1, 2, "North") && TypeIntoCell(1, 3, "South"));
  for (int16_t r = 0; r < 3; ++r) step("typing the trees", TypeIntoCell(int16_t(r + 2), 1, kTrees[r]));
  step("drawing the names", DrawWindow(folder + "guide_step_titles.png", kWidth, kSheetHeight));
  // Step 4: the numbers.
  for (int16_t r = 0; r < 3; ++r)
    for (int16_t s = 0; s < 2; ++s)
      step("typing the numbers", TypeIntoCell(int16_t(r + 2), int16_t(s + 2), kValues[r][s]));
  step("drawing the numbers", DrawWindow(folder + "guide_step_numbers.png", kWidth, kSheetHeight));
  // Steps 5 to 7: the block selected and a Column chart made of it, as the
  // gallery's Column and OK ask for it.
  if (SheetRec* s = CurrentSheet(GetCurrentNoteBook())) {
    s->selTop = 1, s->selLeft = 1, s->selBottom = 4, s->selRight = 3;
    s->currentRow = 1, s->currentColumn = 1;
  }
  std::memset(&NewChartToPlot, 0, sizeof NewChartToPlot);
  NewChartToPlot.bytes[2] = kOriginBasic;
  NewChartToPlot.bytes[3] = uint8_t(kColumnKind);
  step("the column chart", !failed && NewChart(0) != 0);
  // Step 9: File > Save As... names the notebook Trees. The window is given
  // the page picture's size first, which the file keeps for the next opening.
  win::SizeWindow(GetCurrentDocumentWindow(), kWidth, kPageHeight, true);
  const std::string saved = home + "/Trees.qp7";
  nav::Reply reply;
  reply.accepted = true;
  reply.paths = {saved};
  nav::PushHeadlessReply(reply);
  step("saving", ChooseMenuCommand("svas") == ev::kNoErr && access(saved.c_str(), R_OK) == 0);
  // Closed and opened again through File > Open..., the notebook shows what
  // the file keeps: its data sheet first, then its page.
  step("closing", !failed && ChooseMenuCommand("clos") == ev::kNoErr && !GetCurrentDocumentWindow());
  nav::PushHeadlessReply(reply);
  step("opening", ChooseMenuCommand("open") == ev::kNoErr && GetCurrentDocumentWindow());
  // View > Next Group: from the data sheet to the chart's page.
  step("the page", ChooseMenuCommand("NGRP") == ev::kNoErr);
  step("drawing the saved page", DrawWindow(folder + "guide_step_saved.png", kWidth, kPageHeight));
  // Step 10: File > Print... prints the page into a PDF file.
  prt::DialogReply print;
  print.accepted = true;
  print.format = prt::DefaultPageFormat();
  print.settings.outputPath = folder + "guide_step_printed.pdf";
  prt::PushHeadlessReply(print);
  unlink(print.settings.outputPath.c_str());
  step("printing", !failed && ChooseMenuCommand("prnt") == ev::kNoErr && access(print.settings.outputPath.c_str(), R_OK) == 0);
  if (failed)
    std::fprintf(stderr, "quillplot-guide-steps: the guide's first steps could not be drawn: %s failed\n", failed);
  EndHeadlessMaker(home);
  return failed ? 1 : 0;
}
