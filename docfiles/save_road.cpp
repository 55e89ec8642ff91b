// Saving the current document (see save_road.h).
#include "docfiles/save_road.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "ui/windows/doc_list.h"
#include "chart/engine/data_dirt.h"
#include "docfiles/file_alerts.h"
#include "docfiles/file_object.h"
#include "docfiles/notebook_save.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_drawing.h"
#include "foundation/dispatch.h"
#include "foundation/messages.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "ui/windows/window_events.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/undo.h"
#include "ui/windows/window_state.h"

namespace {

constexpr OSType kType6 = 0x51505536;   // 'QPU6'
constexpr OSType kType7 = 0x51505537;   // 'QPU7'
constexpr OSType kCreator = 0x51504D37;  // 'QPM7'
constexpr int16_t kDocumentFormatVersion = 70;
// A save's own file beside the target, unnamed while it is written where
// the filesystem allows, and the note of the folder it is in.
constexpr const char* kSaveTempPrefix = ".qptemp-";
constexpr const char* kSaveNotePrefix = ".qpsaving-";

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

// temp names the pending file: where it can be opened, and its name.
void DescribePendingFile(FileRec* temp, const files::PendingFile& file) {
  files::MakeRef(PathFolder(file.path), &temp->parentFolder);
  SetUnicodeName(temp, PathLeaf(file.path));
  files::SpecFromPath(file.path, &temp->spec);
}

// A note in the private temporary folder that a save is under way in
// folder, held (locked) by this process until the save ends. After a kill
// it tells the next start-up where a named temporary file may be left.
void WriteSaveNote(const std::string& folder, files::PendingFile* note) {
  std::string notes;
  if (files::FindFolder(files::Folder::kTemporary, true, &notes) != kNoErr) return;
  if (files::CreatePendingFile(notes, kSaveNotePrefix, 0, 0, note) != kNoErr) return;
  if (files::NamePendingFile(note) != kNoErr ||
      write(note->fd, folder.data(), folder.size()) != ssize_t(folder.size()))
    files::ClosePendingFile(note);
}

}  // namespace

int32_t RemoveStaleSaveTemps(int64_t changedBefore) {
  std::string notes;
  if (files::FindFolder(files::Folder::kTemporary, false, &notes) != kNoErr) return 0;
  DIR* dir = opendir(notes.c_str());
  if (!dir) return 0;
  const int at = dirfd(dir);
  int32_t removed = 0;
  const size_t prefixLength = std::strlen(kSaveNotePrefix);
  while (dirent* entry = readdir(dir)) {
    if (std::strncmp(entry->d_name, kSaveNotePrefix, prefixLength) != 0) continue;
    int fd = openat(at, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st;
    // A note that a live save holds is left alone, and so is a new one or
    // one of another user.
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == geteuid() && st.st_size < 4096 &&
        int64_t(st.st_mtime) < changedBefore && flock(fd, LOCK_EX | LOCK_NB) == 0) {
      char folder[4096];
      ssize_t n = pread(fd, folder, sizeof folder, 0);
      int kept = 0;
      if (n > 0) removed += files::RemoveStaleFiles(std::string(folder, size_t(n)), kSaveTempPrefix, changedBefore,
                                                    &kept);
      if (kept == 0) unlinkat(at, entry->d_name, 0);  // else a later start-up looks again
    }
    close(fd);
  }
  closedir(dir);
  return removed;
}

int16_t IsNotebookNew(WindowRef) { return IsUntitled() ? 1 : 0; }

bool NeedsNewName() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return false;
  return IsUntitled() || NotebookFilePath(GetCurrentNoteBook()).empty() ||
         (nb->flags & (kNotebookSaveAsNewName | kNotebookForceSaveAs)) != 0;
}

int16_t GetFileStuffFromNotebook(FileRec* file) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  file->window = window;
  // The notebook's filing is the data window's, whichever view is in front:
  // a drawing page or the slides offer the same formats as the sheet.
  int32_t answer = QPSendMessage(DataWindClass, kMsgGetFiling, 0, reinterpret_cast<intptr_t>(file));
  file->formatFlags = 0;
  file->version = kDocumentFormatVersion;
  file->spec = NotebookFileSpec(GetCurrentNoteBook());
  if (nb) CopyLongNameInto(file->longName, sizeof file->longName, nb->title);
  files::FinderInfo info{};
  if (files::GetInfo(files::SpecPath(file->spec), &info) == kNoErr) {
    file->finderInfo = info;
    if (info.type == kType6) file->formatFlags |= kFileVersion6Document, file->fileType = kType6;
  }
  return int16_t(answer);
}

OSErr MakeTempFileStuff(FileRec* temp, const FileRec* target, files::PendingFile* file, files::PendingFile* note) {
  std::string folder = PathFolder(files::SpecPath(target->spec));
  files::RemoveStaleFiles(folder, kSaveTempPrefix);  // what killed saves left here
  WriteSaveNote(folder, note);  // without one the next save into the folder still clears it
  OSErr err = files::CreatePendingFile(folder, kSaveTempPrefix, kCreator, target->fileType, file);
  if (err != kNoErr) {
    files::ClosePendingFile(note);
    return err;
  }
  temp->window = target->window;
  temp->creator = kCreator;
  temp->fileType = target->fileType;
  temp->formatFlags = target->formatFlags;
  temp->version = target->version;
  temp->quiet = 1;
  DescribePendingFile(temp, *file);
  return kNoErr;
}

std::string SavingToPath;

// While a notebook is written its first data sheet is the window's front
// view, whichever view the user looks at, so the file names the same
// current sheet from every view; the view the user looked at comes back
// when the save is done, also when it failed.
class DataSheetInFront {
 public:
  explicit DataSheetInFront(WindowRef window) : window_(window), notebook_(GetCurrentNoteBook()) {
    GetFrontSheet(window_, &front_);
    const int16_t first = FirstSheet(notebook_);
    if (first >= 0) SetFrontSheet(window_, notebook_, ASheetToken{first, kTokenDataSheet});
  }
  // The view the user looked at, in front again.
  void Restore() {
    if (restored_) return;
    restored_ = true;
    if (front_.kind >= 0) SetFrontSheet(window_, notebook_, front_);
  }
  ~DataSheetInFront() { Restore(); }
  DataSheetInFront(const DataSheetInFront&) = delete;
  DataSheetInFront& operator=(const DataSheetInFront&) = delete;

 private:
  WindowRef window_;
  Handle notebook_;
  ASheetToken front_{-1, -1};
  bool restored_ = false;
};

int16_t SaveToFile(FileRec* temp) {
  LastFileError = 0;
  WindowRef window = GetCurrentDocumentWindow();
  return int16_t(SendWindowMessage(window, kMsgWrite, reinterpret_cast<intptr_t>(temp)));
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
  SetNotebookFileSpec(notebook, file->spec);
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
  SendWindowMessage(window, kMsgBeforeSave, 0);  // to the view in front, which gets ready for the save
  DataSheetInFront dataSheet(window);
  FileRec temp{};
  files::PendingFile file, note;
  OSErr err = MakeTempFileStuff(&temp, target, &file, &note);
  if (err != kNoErr) {
    TellWriteFailure(files::SpecPath(target->spec), err);
    return 0;
  }
  // Cell changes that no chart update has met yet live only in memory: they
  // mark the charts that read them now, so that the saved charts know their
  // data changed and Update Charts redraws them after the notebook is opened
  // again. The changes stay pending for the other open notebooks.
  ChartDirt(1);
  SavingToPath = files::SpecPath(target->spec);
  const int16_t written = SaveToFile(&temp);
  SavingToPath.clear();
  if (!written) {  // the writer told the user
    files::ClosePendingFile(&file);
    files::ClosePendingFile(&note);
    return 0;
  }
  // Only the whole file gets a name, for the moment of the swap. A new
  // document is readable as any file the user makes (the pending file was
  // the user's alone); one that replaces a file keeps that file's access.
  if (!Exists(files::SpecPath(target->spec))) {
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(file.fd, 0666 & ~mask);
  }
  err = files::NamePendingFile(&file);
  if (err == kNoErr) {
    DescribePendingFile(&temp, file);
    err = SwapFiles(&temp, target);  // the temporary name is gone either way
  }
  files::ClosePendingFile(&file, err == kNoErr);
  files::ClosePendingFile(&note);
  if (err != kNoErr) {
    TellWriteFailure(files::SpecPath(target->spec), err);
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
  dataSheet.Restore();  // before the window is retitled
  RecopyFileStuff(&temp);
  return 1;
}

int16_t SaveAsItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!window || !nb) return 0;
  // What is saved is what the user keeps: the step before it is no longer
  // Undo's, even when the dialog is turned down.
  CommitUndo(window);
  FileRec target{};
  GetFileStuffFromNotebook(&target);
  if (Send(kMsgPutFile, &target) == 0 || !target.fileChosen) return 0;
  return SaveDocumentTo(&target);
}

int16_t SaveItemDo(uint32_t) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!window || !GetCurrentNoteBook()) return 0;
  CommitUndo(window);  // a save keeps what is there; the pending step goes
  if (NeedsNewName()) return SaveAsItemDo(0x73766173)  /* 'svas' */;
  FileRec target{};
  GetFileStuffFromNotebook(&target);
  if (SaveDocumentTo(&target)) return 1;
  // The failure was told; the work can still go somewhere else.
  return SaveAsItemDo(0);
}
