// quillplot-welcome SOURCE NOTEBOOK: writes the welcome notebook from its
// readable source (resources/welcome/welcome.txt). The program's own
// start-up runs headless with preferences of its own; a new notebook gets
// the source's [sheet] rows typed into its data sheet (cells split at tabs,
// row 0 the column titles, column 0 the row titles) and each of its [page]
// lines pasted as a text on a new drawing page (an empty line leaves a gap),
// and is saved as NOTEBOOK.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "app/headless_maker.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/drawing_clipboard.h"
#include "drawkit/element_table.h"
#include "platform/events/events.h"
#include "platform/events/timers.h"
#include "platform/nav/nav.h"
#include "platform/scrap/scrap.h"
#include "text/rtf/rtf_editor.h"
#include "ui/windows/window_state.h"

namespace {

// Where the page's lines stand, in pixels from the page's top left.
constexpr int16_t kFirstLineTop = 51, kLineLeft = 10, kLineStep = 28;

struct WelcomeSource {
  std::vector<std::vector<std::string>> rows;
  std::vector<std::string> page;  // its lines
};

bool ReadSource(const std::string& path, WelcomeSource* out) {
  std::ifstream in(path);
  if (!in) return false;
  enum { kNone, kSheet, kPage } part = kNone;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == '#') continue;
    if (line == "[sheet]") part = kSheet;
    else if (line == "[page]") part = kPage;
    else if (part == kSheet && !line.empty()) {
      std::vector<std::string> cells;
      size_t start = 0;
      for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        cells.push_back(line.substr(start, tab - start));
      cells.push_back(line.substr(start));
      out->rows.push_back(cells);
    } else if (part == kPage) {
      out->page.push_back(line);
    }
  }
  while (!out->page.empty() && out->page.back().empty()) out->page.pop_back();
  return !out->rows.empty() && !out->page.empty();
}

// The text pasted on the page opens in the text editor, as a user's paste
// does; once it holds the text, OK ends the editing.
void EndTextEditing(EventLoopTimerRef, void*) {
  if (CRTFTextEditor* editor = CRTFTextEditor::GetDefaultRTFTextEditor()) editor->EndEdit();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s SOURCE NOTEBOOK\n", argv[0]);
    return 2;
  }
  WelcomeSource source;
  if (!ReadSource(argv[1], &source)) {
    std::fprintf(stderr, "quillplot-welcome: %s holds no [sheet] rows or no [page] text\n", argv[1]);
    return 1;
  }
  // A welcome notebook of an earlier build would be opened as the new one.
  unlink(argv[2]);
  // Each step names itself for the message when it fails.
  const char* failed = nullptr;
  auto step = [&failed](const char* what, bool done) {
    if (!failed && !done) failed = what;
    return !failed;
  };
  std::string home;
  step("the start-up", StartHeadlessMaker("quillplot-welcome", &home)) &&
      step("a new notebook", ChooseMenuCommand("new ") == ev::kNoErr);
  for (size_t r = 0; !failed && r < source.rows.size(); ++r)
    for (size_t c = 0; !failed && c < source.rows[r].size(); ++c)
      if (!source.rows[r][c].empty()) step("typing the table", TypeIntoCell(int16_t(r), int16_t(c), source.rows[r][c]));
  step("a new drawing page", ChooseMenuCommand("CVNS") == ev::kNoErr);
  // Each line of the page's text pasted as another program's copy of plain
  // text (UTF-16; the source is ASCII), one text a line below another.
  WindowRef window = GetCurrentDocumentWindow();
  const WStateData* state = window ? WindowStatePtr(window) : nullptr;
  // The last line comes first: a click on an earlier text's box would edit
  // that text, and each text's box reaches a few lines below it.
  const int16_t top = state ? int16_t(state->topHeader + kFirstLineTop) : 0;
  const int16_t h = state ? int16_t(state->leftHeader + kLineLeft) : 0;
  EventLoopTimerRef timer = 0;
  ev::InstallEventLoopTimer(0.5, 0.5, EndTextEditing, nullptr, &timer);
  for (size_t i = source.page.size(); !failed && i-- > 0;) {
    const int16_t v = int16_t(top + int16_t(i) * kLineStep);
    std::u16string line(source.page[i].begin(), source.page[i].end());
    step("the clipboard", scrap::Clear() == kNoErr && scrap::Put(scrap::Current(), scrap::kUnicodeTextFlavor,
                                                                line.data(), int32_t(line.size() * 2)) == kNoErr);
    // The paste ends with the editing, so its answer says nothing.
    if (!failed && !line.empty()) PasteDrawTextAt(window, Point{v, h});
  }
  ev::RemoveEventLoopTimer(timer);
  const ElementTableHeader* head = TableHeader(WindowElementTable(window));
  step("pasting the text", head && head->first >= 0);
  nav::Reply saved;
  saved.accepted = true;
  saved.paths = {argv[2]};
  nav::PushHeadlessReply(saved);
  step("saving", failed || (ChooseMenuCommand("svas") == ev::kNoErr && access(argv[2], R_OK) == 0));
  if (failed) std::fprintf(stderr, "quillplot-welcome: %s could not be made: %s failed\n", argv[2], failed);
  EndHeadlessMaker(home);
  return failed ? 1 : 0;
}
