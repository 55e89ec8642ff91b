// The file dialogs (see file_dialogs.h).
#include "docfiles/file_dialogs.h"

#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "docfiles/file_extensions.h"
#include "docfiles/file_object.h"
#include "docfiles/naturalization.h"
#include "docfiles/open_dialog_rows.h"
#include "docfiles/open_filters.h"
#include "foundation/service_types.h"
#include "foundation/messages.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/memory/owned_handle.h"
#include "platform/nav/nav.h"

namespace {

constexpr OSType kType6 = 0x51505536;  // 'QPU6'
constexpr OSType kType7 = 0x51505537;  // 'QPU7'
constexpr int16_t kSaveQuestion = 1;           // on closing
constexpr int16_t kSaveBeforeQuitting = 7002;
constexpr int16_t kLockedFileMessage = 7003;
constexpr int16_t kFolderInTheWayMessage = 121;
constexpr int16_t kRevertAlert = 7100, kRevertQuestion = 7004;
constexpr int16_t kReplaceAlert = 7101, kReplaceQuestion = 7006;
constexpr OSType kLibrary6 = 0x4C425236;  // 'LBR6'
constexpr OSType kLibrary7 = 0x4C425237;  // 'LBR7'
constexpr const char* kVersion6Label = "Save in the version 6 format";
constexpr const char* kLibrary6Label = "Save as a version 6 library";

// The version choice of a document or a template library Save dialog: its
// two file types, its option flag, the extension of the older form, the
// rule that puts the right extension on a name, and the dialog's event
// procedure.
struct VersionChoice {
  OSType older, current;
  int16_t flag;
  const char* label;
  const char* olderExtension;
  const char* currentExtension;
  bool (*extend)(unsigned char* name, bool version6);
  nav::EventProc proc;
  uint8_t SaveDialogData::*version6;
};
const VersionChoice kDocumentChoice = {kType6, kType7, kFileVersion6Document, kVersion6Label, "qp6", "qp7",
                                       AddDocumentExtension, DocumentSaveCallbackProc, &SaveDialogData::documentV6};
const VersionChoice kLibraryChoice = {kLibrary6, kLibrary7, kFileVersion6Library, kLibrary6Label, "lb6", "lb7",
                                      AddLibraryExtension, LibrarySaveCallbackProc, &SaveDialogData::libraryV6};

// The box's new value into the dialog's record, and the name the dialog
// shows switched to its ending (an editable copy of at most 255 bytes).
void SwitchSaveName(nav::Dialog& dialog, uint8_t* version6, void (*change)(std::string*, bool)) {
  const bool on = dialog.CheckBoxValue(0);
  if (version6) *version6 = on ? 1 : 0;
  std::string name = dialog.SaveName();
  if (name.empty()) return;
  if (name.size() > 255) {
    size_t cut = 255;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) cut--;
    name.resize(cut);
  }
  change(&name, on);
  dialog.SetSaveName(name);
}

const VersionChoice* ChoiceFor(OSType type) {
  if (type == kType6 || type == kType7) return &kDocumentChoice;
  if (type == kLibrary6 || type == kLibrary7) return &kLibraryChoice;
  return nullptr;
}

std::string PString(const uint8_t* p) { return std::string(reinterpret_cast<const char*>(p + 1), p[0]); }

bool IsFile(const std::string& path, files::CatalogInfo* info) {
  return !path.empty() && path[0] == '/' && files::GetCatalogInfo(path, info) == kNoErr && !info->isFolder;
}

// The name as a counted string of at most 255 bytes, for the alerts' ^1.
struct AlertName {
  uint8_t p[256];
  explicit AlertName(const std::string& name) {
    size_t n = name.size() > 255 ? 255 : name.size();
    p[0] = uint8_t(n);
    std::memcpy(p + 1, name.data(), n);
  }
};

void Tell(int16_t message, const std::string& name) {
  AlertName p(name);
  OK3Alert(message, p.p, nullptr, nullptr);
}

bool AskToReplace(const std::string& name) {
  AlertName p(name);
  ParamPtrs[0] = p.p;
  ParamPtrs[1] = Zero;
  ParamPtrs[2] = Zero;
  int16_t hit = DoAlert(kReplaceAlert, kReplaceQuestion);
  ParamPtrs[0] = Zero;
  return hit == 1;
}

bool EndsWith(const std::string& name, const char* ext) {
  size_t n = std::strlen(ext);
  if (name.size() <= n || name[name.size() - n - 1] != '.') return false;
  for (size_t i = 0; i < n; ++i) {
    char c = name[name.size() - n + i];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != ext[i]) return false;
  }
  return true;
}

int16_t PutFileMessage(FileRec* file) { return NSPutFile(file); }
int16_t GetFileMessage(FileRec* file) { return NSGetFile(file, OpenFilterFor(file->fileType)); }
bool ConversionTables(bool start) { return Naturalization(start ? 1 : 0) != 0; }

}  // namespace

int16_t NSGetFile(FileRec* file, nav::FilterProc filter) {
  nav::OpenRequest request;
  request.prompt = PString(file->prompt);
  AddOpenDialogRows(file, &request);
  // The filters see the caller's types and the document types.
  const OwnedQPTypeList documentTypes = GetOwnedQPTypeList(kDocumentTypes);
  const mem::OwnedHandle types(NewOpenHandle(file));
  OpenFilterData filterData{types.Get(), documentTypes.Get()};
  if (!filter && filterData.types) filter = NSSimpleFileFilter;
  request.filter = filter;
  request.filterData = &filterData;
  nav::Reply reply = nav::RunOpenDialog(request);
  if (!reply.accepted || reply.paths.empty()) return 0;
  TakeOpenDialogRows(file, reply);
  const std::string& path = reply.paths[0];
  files::CatalogInfo info{};
  files::Spec spec{};
  if (!IsFile(path, &info) || files::SpecFromPath(path, &spec) != kNoErr) {
    file->fileChosen = 0;
    return 0;
  }
  file->fileChosen = 1;
  file->replacing = 0;
  file->spec = spec;
  SetLongName(file, PathLeaf(path));
  SetUnicodeName(file, PathLeaf(path));
  // Packed fields are filled through locals.
  files::Ref parent{};
  if (files::MakeRef(PathFolder(path), &parent) == kNoErr) file->parentFolder = parent;
  files::FinderInfo finder{};
  if (files::GetInfo(path, &finder) == kNoErr) file->finderInfo = finder;
  return 1;
}

int16_t NSGetFolder(FileRec* file, const unsigned char* actionLabel) {
  nav::FolderRequest request;
  request.prompt = PString(file->prompt);
  if (actionLabel) request.acceptLabel = PString(actionLabel);
  nav::Reply reply = nav::RunFolderDialog(request);
  if (!reply.accepted || reply.paths.empty()) return 0;
  files::Spec spec{};
  if (files::SpecFromPath(reply.paths[0], &spec) != kNoErr) {
    file->fileChosen = 0;
    return 0;
  }
  file->fileChosen = 1;
  file->replacing = 0;
  file->spec = spec;
  return 1;
}

void DocumentSaveCallbackProc(const nav::Event& event, nav::Dialog& dialog, void* data) {
  if (event.kind != nav::Event::kCheckBoxClick || event.checkBox != 0) return;
  SwitchSaveName(dialog, data ? &static_cast<SaveDialogData*>(data)->documentV6 : nullptr, ChangeDocumentExtension);
}

void LibrarySaveCallbackProc(const nav::Event& event, nav::Dialog& dialog, void* data) {
  if (event.kind != nav::Event::kCheckBoxClick || event.checkBox != 0) return;
  SwitchSaveName(dialog, data ? &static_cast<SaveDialogData*>(data)->libraryV6 : nullptr, ChangeLibraryExtension);
}

namespace {

// The folder the last Save dialog of this run was answered in.
std::string gLastSaveFolder;

bool WritableFolder(const std::string& folder) {
  files::CatalogInfo info{};
  return !folder.empty() && folder[0] == '/' && files::GetCatalogInfo(folder, &info) == kNoErr && info.isFolder &&
         access(folder.c_str(), W_OK) == 0;
}

// Where a Save dialog opens: the folder of the document's file when the user
// may write there; else, for an untitled document (whose record names no
// file) or one from a folder the user may not write to (the program's own),
// the folder last saved to in this run, or the home folder before any save.
std::string SaveFolderFor(const std::string& current) {
  files::CatalogInfo info{};
  const bool isFile = !current.empty() && files::GetCatalogInfo(current, &info) == kNoErr && !info.isFolder;
  if (isFile && WritableFolder(PathFolder(current))) return PathFolder(current);
  if (WritableFolder(gLastSaveFolder)) return gLastSaveFolder;
  std::string home;
  return files::FindFolder(files::Folder::kDocuments, false, &home) == kNoErr ? home : std::string();
}

}  // namespace

int16_t NSPutFile(FileRec* file) {
  file->fileChosen = 0;
  nav::SaveRequest request;
  request.prompt = PString(file->prompt);
  request.name = PString(file->longName);
  request.folder = SaveFolderFor(files::SpecPath(file->spec));
  const VersionChoice* version = ChoiceFor(file->fileType);
  SaveDialogData data{};
  if (version) {
    // The name proposed carries the ending of the format the box starts at.
    const bool older = (file->formatFlags & version->flag) != 0;
    unsigned char proposed[256];
    std::memcpy(proposed, file->longName, size_t(file->longName[0]) + 1);
    if (version->extend(proposed, older)) request.name = PString(proposed);
    request.checkBox = version->label;
    request.checkBoxValue = older;
    data.*(version->version6) = older ? 1 : 0;
    request.eventProc = version->proc;
    request.eventData = &data;
  }
  nav::Reply reply = nav::RunSaveDialog(request);
  if (!reply.accepted || reply.paths.empty()) return 0;
  std::string path = reply.paths[0];
  const std::string folder = PathFolder(path);
  std::string name = PathLeaf(path);
  const std::string chosenPath = path;
  // On this platform a file's name ending stands for its type, so the name
  // and the format agree. The dialog switches the ending as the version box
  // is clicked; a name typed afterwards with one of the two endings is the
  // user's last word and decides the format. A name with neither ending
  // takes the box's format and ending; from a dialog that gave no answer
  // for the box it is the current format's, and the name stays as typed.
  bool older = false;
  if (version) {
    older = EndsWith(name, version->olderExtension) ? true
            : EndsWith(name, version->currentExtension) ? false
                                                        : reply.checkBox == 1;
    if (reply.checkBox >= 0 && !name.empty() && name.size() <= 255) {
      unsigned char mended[256];
      mended[0] = uint8_t(name.size());
      std::memcpy(mended + 1, name.data(), name.size());
      if (version->extend(mended, older)) {
        name.assign(reinterpret_cast<const char*>(mended + 1), mended[0]);
        path = folder + "/" + name;
      }
    }
  }
  files::CatalogInfo folderInfo{};
  if (path.empty() || path[0] != '/' || name.empty() || files::GetCatalogInfo(folder, &folderInfo) != kNoErr ||
      !folderInfo.isFolder)
    return 0;
  files::CatalogInfo info{};
  bool exists = files::GetCatalogInfo(path, &info) == kNoErr;
  if (exists && info.isFolder) return Tell(kFolderInTheWayMessage, name), 0;
  if (exists && info.locked) return Tell(kLockedFileMessage, name), 0;
  // The chooser asked about replacing the name the user gave; a name the
  // format corrected may land on another file, which is asked about here.
  if (exists && path != chosenPath && !AskToReplace(name)) return 0;
  files::Spec spec{};
  OSErr err = files::MakeSpec(0, 0, path, &spec);
  if (err != kNoErr && !(err == files::kFileNotFoundErr && !exists)) return 0;
  FileRec chosen = *file;
  chosen.spec = spec;
  chosen.replacing = exists ? 1 : 0;
  files::Ref parent{};
  if (files::MakeRef(folder, &parent) != kNoErr || !SetUnicodeName(&chosen, name)) return 0;
  chosen.parentFolder = parent;
  SetLongName(&chosen, name);
  files::FinderInfo finder{};
  if (exists && files::GetInfo(path, &finder) == kNoErr) chosen.finderInfo = finder;
  if (version) {
    chosen.fileType = older ? version->older : version->current;
    chosen.formatFlags = int16_t(older ? (chosen.formatFlags | version->flag) : (chosen.formatFlags & ~version->flag));
  }
  chosen.fileChosen = 1;
  *file = chosen;
  gLastSaveFolder = folder;
  return 1;
}

int16_t NSAskSave(const char* documentName, bool quitting) {
  uint8_t name[256];
  std::string text = documentName ? documentName : "";
  size_t n = text.size() > 255 ? 255 : text.size();
  name[0] = uint8_t(n);
  std::memcpy(name + 1, text.data(), n);
  ParamPtrs[0] = name;
  ParamPtrs[1] = Zero;
  ParamPtrs[2] = Zero;
  int16_t hit = DoAlert(kSaveAlertId, quitting ? kSaveBeforeQuitting : kSaveQuestion);
  ParamPtrs[0] = Zero;
  switch (hit) {
    case 1: return 1;
    case 2: return -1;
    default: return 0;
  }
}

bool NSDoRevert(const unsigned char* documentName) {
  ParamPtrs[0] = documentName ? documentName : Zero;
  ParamPtrs[1] = Zero;
  ParamPtrs[2] = Zero;
  int16_t hit = DoAlert(kRevertAlert, kRevertQuestion);
  ParamPtrs[0] = Zero;
  return hit == 1;
}

void InstallFileDialogs() {
  FileObjectServices services{};
  services.getFile = GetFileMessage;
  services.putFile = PutFileMessage;
  services.naturalization = ConversionTables;
  SetFileObjectServices(&services);
}
