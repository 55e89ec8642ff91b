// What the tests of the File and Edit commands share: the shell started, a
// scripted answerer for the alerts (the answers queued, the messages seen),
// the file dialogs answered from the headless queue, and cells typed and
// read in the current document's data sheet.
#pragma once

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/chart_menu.h"
#include "app/import_commands.h"
#include "docfiles/import_export_dialogs.h"
#include "drawing/window/file_kinds.h"
#include "app/command_routing.h"
#include "app/command_table.h"
#include "ui/windows/doc_list.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_keys.h"
#include "document/sheet_tokens.h"
#include "foundation/cellgrid.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/cf/prefs.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/files/file_records.h"
#include "platform/menus/menu_events.h"
#include "platform/nav/nav.h"
#include "shell_fixture.h"
#include "ui/windows/window_state.h"

namespace filetest {

inline std::deque<int16_t> answers;  // items to answer, in order; empty: the default
inline std::vector<std::string> asked;
inline int16_t ScriptedAlert(const alerts::AlertInfo& alert, void*) {
  asked.push_back(alert.Message());
  if (answers.empty()) return alert.defaultItem;
  int16_t item = answers.front();
  answers.pop_front();
  return item;
}

// A menu command as the application's command handler runs it: the chart
// selection is looked at first.
inline OSStatus Command(MenuCommand c) {
  ChartMenuCheck();
  return HandleCommandFromMenu(ev::Command{menus::kCommandFromMenu, c, 0, 1, 0});
}

inline std::string Contents(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The current notebook's bytes as a save writes them, taken without a save:
// the view in front gets ready as for a save and the document window's
// writer fills a file of a folder of its own, read and removed. The document
// keeps its file, its name, its changed mark and its pending Undo, which a
// save would commit. Empty when nothing was written.
inline std::string NotebookBytes() {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return std::string();
  char pattern[] = "/tmp/qp_bytes_XXXXXX";
  if (!::mkdtemp(pattern)) return std::string();
  const std::string folder = pattern, path = folder + "/Notebook.qp7";
  SendWindowMessage(window, kMsgBeforeSave, 0);
  FileRec file{};
  file.window = window;
  SendWindowMessage(window, kMsgGetFiling, reinterpret_cast<intptr_t>(&file));
  file.formatFlags = 0;
  file.quiet = 1;
  files::SpecFromPath(path, &file.spec);
  const bool written = SendWindowMessage(window, kMsgWrite, reinterpret_cast<intptr_t>(&file)) != 0;
  std::string bytes = written ? Contents(path) : std::string();
  ::unlink(path.c_str());
  ::rmdir(folder.c_str());
  return bytes;
}

// The names in a folder, sorted.
inline std::vector<std::string> Listing(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* d = ::opendir(folder.c_str())) {
    while (dirent* e = ::readdir(d))
      if (std::strcmp(e->d_name, ".") && std::strcmp(e->d_name, "..")) names.push_back(e->d_name);
    ::closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Files : public shelltest::Shell {
 protected:
  void SetUp() override {
    Shell::SetUp();
    answers.clear();
    asked.clear();
    nav::ClearHeadlessReplies();
    prefs::ForgetForTesting();  // the preference keys of this test's folder only
    ASSERT_EQ(StartUp(), 0);
    alerts::SetAlertAnswerer(ScriptedAlert, nullptr);
  }
  void TearDown() override {
    CloseEveryDocument();
    nav::ClearHeadlessReplies();
    Shell::TearDown();
  }

  // Closes every open document, changed or not, without asking; one that
  // stays open fails the test instead of holding it up for ever.
  static void CloseEveryDocument() {
    for (int16_t i = NextDocIndex(-1); i >= 0; i = NextDocIndex(-1)) {
      DocListEntry* e = DocEntryAt(i);
      if (!e) break;
      const uint32_t window = e->window;
      SendWindowMessage(WindowRef(window), kMsgClose, 0);
      if (NextDocIndex(-1) == i && DocEntryAt(i) && DocEntryAt(i)->window == window) {
        ADD_FAILURE() << "a document would not close";
        break;
      }
    }
  }
  static void ChooseInDialog(const std::string& path) { nav::PushHeadlessReply({true, {path}, 0, -1, {}, {}}); }
  // A file of these bytes, last changed at when (seconds since 1970).
  static void WriteDated(const std::string& path, const std::string& bytes, time_t when) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    struct timeval times[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimes(path.c_str(), times), 0);
  }
  // Imports the file (tab text unless told) into the current sheet with the
  // link box on; the import question takes its defaults.
  static void ImportLinked(const std::string& path, int16_t service = kServiceTabText) {
    FileRec file{};
    ASSERT_EQ(files::SpecFromPath(path, &file.spec), kNoErr);
    bLinkImportFile = 1;
    ShowNoWindows = true;
    EXPECT_EQ(DoImports(GetCurrentDocumentWindow(), service, &file), 1);
    ShowNoWindows = false;
    bLinkImportFile = 0;
  }
  static SheetRec* Sheet() { return CurrentSheet(GetCurrentNoteBook()); }
  // Types text into the edit line of a cell and presses Return, as the
  // keyboard does: each typed key marks the entry and the document changed.
  static void Type(int16_t row, int16_t column, const std::string& text) {
    WindowRef window = GetCurrentDocumentWindow();
    SheetRec* s = Sheet();
    s->currentRow = s->selTop = s->selBottom = row;
    s->currentColumn = s->selLeft = s->selRight = column;
    EditSelection();
    ctl::SetEditText(ControlRef(WindowStatePtr(window)->editText), text);
    ASSERT_TRUE(SheetKey(window, kKeyReturn, 0));
  }
  // A click at a place of the front document window, posted as the mouse
  // gives it, and handled.
  static void PostClick(Point local, uint32_t modifiers = 0) {
    Point where = win::LocalToGlobal(GetCurrentDocumentWindow(), local);
    ev::PostMouseDown(where, modifiers);
    ev::PostMouseUp(where, modifiers);
    ev::RunUntilIdle();
  }
  static void ClickCell(int16_t row, int16_t column, uint32_t modifiers = 0) {
    Rect r;
    CellToRect(GetCurrentDocumentWindow(), SheetCell{row, column}, &r);
    PostClick(Point{int16_t(r.top + 4), int16_t(r.left + 6)}, modifiers);
  }
  static std::string Text(int16_t row, int16_t column) {
    tCell cell{};
    CellGet(Sheet()->data, &cell, row, column);
    return (cell.flags & kCellText) ? std::string(cell.text) : std::string();
  }
  static bool Dirty() { return CheckIfDirty() != 0; }
  // Selects the rectangle with its top left the current cell.
  static void Select(int16_t top, int16_t left, int16_t bottom, int16_t right) {
    SheetRec* s = Sheet();
    s->selTop = top, s->selLeft = left, s->selBottom = bottom, s->selRight = right;
    s->currentRow = top, s->currentColumn = left;
  }
  // Whether the command's row is built and its check lets it run.
  static bool Enabled(MenuCommand c) {
    const AppCommandEntry* row = FindCommandRow(c);
    return row && IsRowBuilt(*row) && row->check(0, c);
  }

  // A new notebook with cells saved as path; it stays open and current.
  void MakeSaved(const std::string& path, const std::vector<std::string>& cells) {
    ASSERT_EQ(Command(FourCC("new ")), ev::kNoErr);
    for (size_t i = 0; i < cells.size(); ++i) Type(int16_t(i), 0, cells[i]);
    ChooseInDialog(path);
    ASSERT_EQ(Command(FourCC("svas")), ev::kNoErr);
    ASSERT_FALSE(Dirty());
  }
};

}  // namespace filetest
