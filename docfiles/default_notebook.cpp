// The default and welcome notebooks (see default_notebook.h).
#include "docfiles/default_notebook.h"

#include <cstring>
#include <string>

#include "ui/windows/doc_list.h"
#include "docfiles/document_translation.h"
#include "docfiles/file_object.h"
#include "docfiles/window_linking.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/cell_entry.h"
#include "sheet/data_window.h"
#include "sheet/sheet_drawing.h"
#include "sheet/sheet_popups.h"
#include "foundation/bundle_folders.h"
#include "foundation/dispatch.h"
#include "foundation/resstrings.h"
#include "platform/files/file_records.h"
#include "platform/files/files.h"
#include "platform/resources/resources.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

namespace {

bool* gWelcome = nullptr;

constexpr int16_t kNamesList = 4000;
constexpr int16_t kDefaultNameItem = 5;
constexpr int16_t kWelcomeNameItem = 27;
constexpr int16_t kWelcomeTitleItem = 28;
constexpr int16_t kNotebookNamesList = 997;
constexpr int16_t kDefaultFormatFlags = 16;
constexpr int16_t kDrawingPages = 3;

std::string StringItem(int16_t list, int16_t item) {
  const char* text = GetCString(list, item);
  return text ? std::string(text) : std::string();
}

void SetTitle(Handle notebook, const std::string& title) {
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return;
  size_t n = title.size() < sizeof nb->title - 1 ? title.size() : sizeof nb->title - 1;
  nb->title[0] = uint8_t(n);
  std::memcpy(nb->title + 1, title.data(), n);
  SetNotebookTitle(notebook);
}

}  // namespace

void SetWelcomeDocumentFlag(bool* flag) { gWelcome = flag; }

int16_t OpenDefault() {
  FileRec file{};
  QPSendMessage(DataWindClass, kMsgGetFiling, 0, reinterpret_cast<intptr_t>(&file));
  const bool welcome = gWelcome && *gWelcome;
  const std::string name = StringItem(kNamesList, welcome ? kWelcomeNameItem : kDefaultNameItem);
  file.formatFlags = welcome ? 0 : kDefaultFormatFlags;
  if (name.empty() || !SetUnicodeName(&file, name)) return 0;
  file.quiet = 1;
  // The user's own default notebook in the user's data folder (where an
  // installed program's users can write), else the one beside the program's
  // package; the welcome notebook the program ships stands in the package's
  // Resources folder, which is all an installed program's users can read.
  auto found = [&](const files::Ref& folder) {
    file.parentFolder = folder;
    const std::string path = FileRecPath(&file);  // none for a name that is not one file's
    return !path.empty() && files::SpecFromPath(path, &file.spec) == kNoErr &&
           File7Class(kMsgExists, 0, reinterpret_cast<intptr_t>(&file)) != 0;
  };
  std::string data;
  files::Ref users{}, beside{}, inside{};
  const bool there =
      (!welcome && files::FindFolder(files::Folder::kApplicationSupport, false, &data) == kNoErr &&
       files::MakeRef(data, &users) == kNoErr && found(users)) ||
      (GetAppPackageParentDir(&beside) == kNoErr && found(beside)) ||
      (welcome && files::MakeRef(res::BundleFolder() + "/Resources", &inside) == kNoErr && found(inside));
  if (!there || LoadNotebook(&file) == 0) return 0;

  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  const int16_t number = NextUntitledNumber();
  if (welcome) {
    if (DocListHeader* list = reinterpret_cast<DocListHeader*>(*GlobalDocList)) --list->untitled;
    SetTitle(notebook, StringItem(kNamesList, kWelcomeTitleItem));
    *gWelcome = false;
    PickSheet(kDrawingPages, 1);
  } else {
    std::string format = StringItem(kNotebookNamesList, 1);
    SetTitle(notebook, NameWithNumber(format.empty() ? "Notebook %d" : format, number));
  }
  // The document has no file: Save asks for one.
  SetNotebookFileSpec(notebook, files::Spec{});
  if (DocListEntry* e = DocEntryAt(GetDocumentIndexForQPDocWindow(window))) e->flags |= kDocUntitled;
  SetDirty(0);
  return 1;
}
