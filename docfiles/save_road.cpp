// Saving the current document (see save_road.h).
#include "docfiles/save_road.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "ui/windows/doc_list.h"
#include "docfiles/file_object.h"
#include "docfiles/notebook_save.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/sheet_drawing.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/clock/clock.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "ui/windows/window_events.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kSaveFailedMessage = 4;
constexpr OSType kType6 = 0x51505536;   // 'QPU6'
constexpr OSType kType7 = 0x51505537;   // 'QPU7'
constexpr OSType kCreator = 0x51504D37;  // 'QPM7'
constexpr int16_t kDocumentFormatVersion = 70;
uint32_t gLastTempTicks = 0;

int32_t Send(int32_t message, FileRec* file) { return FileClass(message, 0, reinterpret_cast<intptr_t>(file)); }


bool Exists(const std::string& path) {
  files::CatalogInfo info{};
  return !path.empty() && files::GetCatalogInfo(path, &info) == kNoErr && !info.isFolder;
}

void CopyLongNameInto(uint8_t* field, size_t room, const uint8_t* longName) {
  size_t n = longName[0] < room - 1 ? longName[0] : room - 1;
  field[0] = uint8_t(n);
  std::memcpy(field + 1, longName + 1, n);
}

// The types of older documents become the version-6 type once saved.
void UpgradeSavedType(const std::string& path) {
  files::FinderInfo info{};
  if (files::GetInfo(path, &info) != kNoErr) return;
  const OSType older[] = {0x51505044, 0x51505244, 0x51505033, 0x51505034};  // 'QPPD' 'QPRD' 'QPP3' 'QPP4'
  bool changed = false;
  for (OSType t : older)
    if (info.type == t) info.type = kType6, changed = true;
  if (info.type == 0x54455854 && info.creator == 0x51505244) info.type = kType6, info.creator = kCreator, changed = true;
  if (changed) files::SetInfo(path, info);
}

// Whether the current document is new and has never been saved.
bool IsUntitled() {
  int16_t index = GetDocumentIndexForQPDocWindow(GetCurrentDocumentWindow());
  const DocListEntry* e = DocEntryAt(index);
  return e && (e->flags & kDocUntitled);
}

}  // namespace

int16_t IsNotebookNew(WindowRef) { return IsUntitled() ? 1 : 0; }

bool NeedsNewName() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return false;
  return IsUntitled() || (nb->flags & (kNotebookSaveAsNewName | kNotebookForceSaveAs)) != 0;
}

int16_t GetFileStuffFromNotebook(FileRec* file) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  file->window = window;
  int32_t answer = SendWindowMessage(window, kMsgGetFiling, reinterpret_cast<intptr_t>(file));
  file->formatFlags = 0;
  file->version = kDocumentFormatVersion;
  if (WStateData* s = WindowStatePtr(window)) file->spec = s->fileSpec;
  if (nb) CopyLongNameInto(file->longName, sizeof file->longName, nb->title);
  files::FinderInfo info{};
  if (files::GetInfo(files::SpecPath(file->spec), &info) == kNoErr) {
    file->finderInfo = info;
    if (info.type == kType6) file->formatFlags |= kFileVersion6Document, file->fileType = kType6;
  }
  return int16_t(answer);
}

void MakeTempFileStuff(FileRec* temp, const FileRec* target) {
  std::string folder = PathFolder(files::SpecPath(target->spec));
  uint32_t ticks = clk::Ticks();
  if (ticks <= gLastTempTicks) ticks = gLastTempTicks + 1;  // two saves in one tick get two names
  char name[64];
  for (;; ++ticks) {
    std::snprintf(name, sizeof name, "QPTEMPFILE_%u", ticks);
    if (!Exists(folder + "/" + name)) break;
  }
  gLastTempTicks = ticks;
  temp->window = target->window;
  temp->creator = kCreator;
  temp->fileType = target->fileType;
  temp->formatFlags = target->formatFlags;
  temp->version = target->version;
  temp->quiet = 1;
  files::MakeRef(folder, &temp->parentFolder);
  SetUnicodeName(temp, name);
  files::MakeSpec(0, 0, folder + "/" + name, &temp->spec);
}

int16_t SaveToFile(FileRec* temp) {
  LastFileError = 0;
  WindowRef window = GetCurrentDocumentWindow();
  int32_t answer = SendWindowMessage(window, kMsgWrite, reinterpret_cast<intptr_t>(temp));
  if (answer == 0 && Exists(files::SpecPath(temp->spec))) Send(kMsgDelete, temp);
  return int16_t(answer);
}

int16_t SwapFiles(FileRec* temp, FileRec* target) {
  std::string tempPath = files::SpecPath(temp->spec);
  std::string targetPath = files::SpecPath(target->spec);
  OSErr err = kNoErr;
  if (Exists(targetPath)) {
    if (files::Exchange(tempPath, targetPath) == kNoErr) {
      UpgradeSavedType(targetPath);
      files::Delete(tempPath);  // now the old contents
    } else {
      // Where the exchange is refused, the new file takes the target's
      // place in one step; the target is never deleted first.
      err = files::ReplaceFile(targetPath, tempPath);
      if (err == kNoErr) UpgradeSavedType(targetPath);
    }
  } else {
    err = files::Rename(tempPath, PathLeaf(targetPath));
  }
  if (err != kNoErr) {
    files::Delete(tempPath);
    return err;
  }
  files::SpecFromPath(targetPath, &temp->spec);
  std::memcpy(temp->longName, target->longName, sizeof temp->longName);
  return 0;
}

void RecopyFileStuff(const FileRec* file) {
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  if (WStateData* s = WindowStatePtr(window)) s->fileSpec = file->spec;
  if (NoteBookRec* nb = NoteBookPtr(notebook)) {
    std::string leaf = PathLeaf(files::SpecPath(file->spec));
    uint8_t name[256];
    name[0] = uint8_t(leaf.size() > 255 ? 255 : leaf.size());
    std::memcpy(name + 1, leaf.data(), name[0]);
    CopyLongNameInto(nb->title, sizeof nb->title, name);
    CopyLongNameInto(nb->name, sizeof nb->name, name);
    nb->flags &= ~(kNotebookSaveAsNewName | kNotebookForceSaveAs);
  }
  SetNotebookTitle(notebook);
  SetDirty(0);
  if (DocListEntry* e = DocEntryAt(GetDocumentIndexForQPDocWindow(window))) e->flags &= uint16_t(~kDocUntitled);
}

int16_t SaveDocumentTo(FileRec* target) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !GetCurrentNoteBook()) return 0;
  SendWindowMessage(window, kMsgBeforeSave, 0);
  FileRec temp{};
  MakeTempFileStuff(&temp, target);
  if (!SaveToFile(&temp)) return 0;  // the writer told the user
  if (int16_t err = SwapFiles(&temp, target)) {
    ErrorNumAlert(kSaveFailedMessage, err);
    return 0;
  }
  files::FinderInfo info{};
  std::string path = files::SpecPath(temp.spec);
  // Save As gives the type chosen in the dialog; Save in place keeps the
  // file's own, brought up to date by the swap.
  if (target->fileChosen && files::GetInfo(path, &info) == kNoErr) {
    OSType wanted = (target->formatFlags & kFileVersion6Document) ? kType6 : kType7;
    if (info.type != wanted || info.creator != kCreator) {
      info.type = wanted;
      info.creator = kCreator;
      files::SetInfo(path, info);
    }
  }
  RecopyFileStuff(&temp);
  return 1;
}

int16_t SaveAsItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return 0;
  FileRec target{};
  GetFileStuffFromNotebook(&target);
  if (Send(kMsgPutFile, &target) == 0 || !target.fileChosen) return 0;
  return SaveDocumentTo(&target);
}

int16_t SaveItemDo(uint32_t) {
  if (!GetCurrentDocumentWindow() || !GetCurrentNoteBook()) return 0;
  if (NeedsNewName()) return SaveAsItemDo(0x73766173)  /* 'svas' */;
  FileRec target{};
  GetFileStuffFromNotebook(&target);
  if (SaveDocumentTo(&target)) return 1;
  return 0;
}
