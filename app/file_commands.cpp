// The File menu's document commands (see file_commands.h).
#include "app/file_commands.h"

#include <cstring>
#include <string>

#include "app/edit_commands.h"
#include "app/recent_items.h"
#include "docfiles/file_dialogs.h"
#include "docfiles/file_object.h"
#include "docfiles/save_road.h"
#include "docfiles/window_linking.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "ui/windows/doc_list.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/files/file_records.h"
#include "ui/dialogs/splash_about.h"
#include "ui/windows/undo.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

namespace {

// Runs the File menu's commands on the current document. Open and Revert both fill a FileRec, send
// it to the file class as messages and finish in OpenItemDoEnd, which loads the notebook. Close
// and Revert share CloseNotebookDo, so both pass through RequestSaving. SpecialConvert stands
// apart: it works on text alone and touches no document.
constexpr int16_t kOpenPrompt = 1;
constexpr intptr_t kRevertClose = -1;

int32_t Send(int32_t message, FileRec* file) { return FileClass(message, 0, reinterpret_cast<intptr_t>(file)); }

// The path of the current document's file, empty for one never saved.
std::string CurrentDocumentPath() {
  return NotebookFilePath(GetCurrentNoteBook());
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

int16_t AboutItemDo(MenuCommand) {
  TheAboutBox();
  return 1;
}

int16_t OpenItemDo(MenuCommand) {
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  QPGetIndString(file.prompt, kFilePromptList, kOpenPrompt);
  GetFilingProc(&file);
  // Set after GetFilingProc, so these values hold whatever that call wrote into the record.
  file.formatFlags = 0;
  file.version = 70;
  if (Send(kMsgGetFile, &file) == 0 || !file.fileChosen) return 0;
  return OpenItemDoEnd(&file);
}

int16_t OpenItemDoEnd(FileRec* file) {
  int16_t loaded = LoadNotebook(file);
  if (loaded) AddRecentItem(files::SpecPath(file->spec));
  return loaded;
}

int16_t CloseNotebookDo(int32_t parameter) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window) return 0;
  // Comes before CommitUndo, so a cancelled close leaves the undo state as it was.
  if (RequestSaving(false) == 0) return 0;
  CommitUndo(window);
  // The notebook closes through the data window's class, whichever page
  // (a drawing, the outliner) the window shows in front.
  DataWindClass(kMsgClose, intptr_t(window), parameter);
  return 1;
}

int16_t CloseItemDo(MenuCommand) { return CloseNotebookDo(0); }

int16_t RevertItemCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || IsNotebookNew(window)) return 0;
  return CheckIfDirty() ? 1 : 0;
}

int16_t RevertItemDo(MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return 0;
  uint8_t name[256];
  std::memcpy(name, nb->title, sizeof name);
  if (!NSDoRevert(name)) return 0;
  // The file must open before the changes are given up: a document whose
  // file went away keeps its changes and its mark.
  FileRec file{};
  // Must run while the notebook is still current; the record then outlives the close and serves
  // the reopening.
  GetFileStuffFromNotebook(&file);
  file.quiet = 1;
  if (Send(kMsgOpen, &file) == 0) {
    OK3Alert(kRevertCannotOpenMessage, name, nullptr, nullptr);
    return 0;
  }
  // The open was only a trial; OpenItemDoEnd loads from the record afresh.
  Send(kMsgFileClose, &file);
  // CloseNotebookDo calls RequestSaving whatever its parameter, so the mark is cleared first to
  // keep it from offering to save the abandoned changes. A refused close sets it again.
  SetDirty(0);
  if (CloseNotebookDo(int32_t(kRevertClose)) == 0) {
    SetDirty(1);
    return 0;
  }
  file.window = 0;
  return OpenItemDoEnd(&file);
}

int16_t SaveCommandDo(MenuCommand command) {
  if (!SaveItemDo(command)) return 0;
  // Read after the save, so a first save records the path just chosen.
  AddRecentItem(CurrentDocumentPath());
  return 1;
}

int16_t SaveAsCommandDo(MenuCommand command) {
  if (!SaveAsItemDo(command)) return 0;
  AddRecentItem(CurrentDocumentPath());
  return 1;
}

void SpecialConvert(const char* text, char* out, size_t outSize) {
  if (!out || outSize == 0) return;
  size_t n = 0;
  for (const char* p = text ? text : ""; *p && n + 1 < outSize;) {
    // The tests stop at the first mismatch, so a text ending in a backslash is not read past its
    // zero.
    if (p[0] == '\\' && IsDigit(p[1]) && IsDigit(p[2]) && IsDigit(p[3])) {
      int value = (p[1] - '0') * 100 + (p[2] - '0') * 10 + (p[3] - '0');
      // Typed \009 gives 0 + 0 + 9 = 9, one byte for four characters. \013 and \300 fail here, so
      // the backslash is copied alone and the digits follow on later passes.
      if (value >= 1 && value <= 255 && value != 13) {
        out[n++] = char(value);
        p += 4;
        continue;
      }
    }
    out[n++] = *p++;
  }
  out[n] = 0;
}
