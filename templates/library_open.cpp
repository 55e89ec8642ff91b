/*
 * Finds library files, decides which kind each one is and opens it in a library window. Start-up,
 * the Open dialog and the New dialog all end in OpenALibrary, which registers the path for a
 * reference number and hands that number to LibClass to build the window. A library is identified
 * by its window title, not its path, so the dialogs test IsLibraryOpen before they open or make
 * anything. After a dialog succeeds, HideShowLibraries brings the windows' visibility in line with
 * the window in front.
 */
#include "templates/library_open.h"

#include <ftw.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "document/notebook_services.h"
#include "foundation/dispatch.h"
#include "foundation/fileclass.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/files/files.h"
#include "platform/memory/fourcc.h"
#include "platform/program/identity.h"
#include "platform/resources/resources.h"
#include "templates/library_record.h"
#include "templates/resource_library.h"
#include "templates/library_window.h"
#include "templates/v7_library.h"
#include "ui/windows/root_window.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

constexpr int16_t kSheetNames = 1299;         // 21 the standard library, 22 the library folder
constexpr int16_t kStandardLibraryName = 21, kLibraryFolderName = 22;
constexpr int16_t kFilePrompts = 7777;        // 6 open a library, 7 name a new library
constexpr OSType kLibrary2 = FourCC("LBR2"), kLibrary6 = FourCC("LBR6"), kLibrary7 = FourCC("LBR7");
constexpr OSType kCreator = FourCC("QPM7");

// Works byte by byte. The cast matters because tolower is undefined for negative values, which a
// plain char holding a non-ASCII byte can have.
std::string Lower(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string IndString(int16_t list, int16_t index) {
  uint8_t p[256];
  QPGetIndString(p, list, index);
  return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

// p must have room for 256 bytes: a length byte, then at most 255 bytes of text. A 300-byte name
// is stored with length 255.
void NameParameter(const std::string& name, uint8_t* p) {
  const size_t n = name.size() > 255 ? 255 : name.size();
  p[0] = uint8_t(n);
  std::memcpy(p + 1, name.data(), n);
}

void Tell(int16_t message, const std::string& name) {
  uint8_t p[256];
  NameParameter(name, p);
  OK3Alert(message, p, nullptr, nullptr);
}

// Whether the file is the AppleDouble companion `._name` that keeps the
// resource fork and Finder information of a file of the old platform.
bool IsCompanionFile(const std::string& path) { return StripPath(path).compare(0, 2, "._") == 0; }

// The file type: for a companion file the one its Finder information keeps.
OSType FileType(const std::string& path) {
  if (IsCompanionFile(path)) return res::FileTypeInContainer(path.c_str());
  files::FinderInfo info{};
  return files::GetInfo(path, &info) == kNoErr ? info.type : 0;
}

// A companion file holds a resource fork, never a version-7 library.
bool IsVersion7(const std::string& path) {
  // This comes before the name test, so "._Shapes.lb7" is not version 7 despite its ending.
  if (IsCompanionFile(path)) return false;
  const std::string name = StripPath(path);
  // Either the type or the ending is enough. The ending needs something before it: "a.lb7" passes,
  // a file named just ".lb7" does not.
  return FileType(path) == kLibrary7 || (name.size() > 4 && Lower(name.substr(name.size() - 4)) == ".lb7");
}

bool ShowsLibraries(WindowRef front) {
  return front && (IsDrawingWindow(front) || IsSlideWindow(front));
}

// The Libraries folders, in the order they are walked.
std::vector<std::string> LibraryFolders() {
  const std::string folder = IndString(kSheetNames, kLibraryFolderName);
  std::vector<std::string> out;
  // Without a folder name the paths below would name the data folders themselves, and the walk
  // would search all of them.
  if (folder.empty()) return out;
  std::string data;
  if (files::FindFolder(files::Folder::kApplicationSupport, false, &data) == kNoErr) out.push_back(data + "/" + folder);
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset, and both fall back to the two standard folders. Relative
  // entries are skipped in the loop.
  std::stringstream list(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
  const std::string ours = "/" + program::GetIdentity().folderName + "/" + folder;
  for (std::string entry; std::getline(list, entry, ':');)
    if (!entry.empty() && entry[0] == '/') out.push_back(entry + ours);
  const std::string bundle = res::BundleFolder();
  if (!bundle.empty()) out.push_back(bundle + "/" + folder);
  return out;
}

int OpenIfLibrary(const char* path, const struct stat*, int kind, struct FTW* where) {
  // The starting folder is level 0, so files at level 8 are still opened, while a folder at level
  // 9 is not entered.
  if (where->level > kLibraryFolderDepth) return FTW_SKIP_SUBTREE;
  if (kind == FTW_D) return FTW_CONTINUE;
  // The result is ignored so that one unreadable library does not end the walk. Symbolic links are
  // not reported as FTW_F and so are passed over.
  if (kind == FTW_F && IsLibraryFileForStartup(path)) OpenALibrary(path);
  return FTW_CONTINUE;
}

}  // namespace

std::string StripPath(const std::string& path) {
  // A path without a slash is returned whole; one ending in a slash gives an empty string.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string LibraryTitle(const std::string& path) {
  const std::string leaf = StripPath(path);
  return leaf.size() > 2 && leaf.compare(0, 2, "._") == 0 ? leaf.substr(2) : leaf;
}

bool IsLibraryOpen(const std::string& path) {
  // Folders play no part: with "/a/Shapes.lb7" open, "/b/shapes.LB7" counts as open too.
  const std::string leaf = Lower(LibraryTitle(path));
  if (leaf.empty()) return false;
  bool open = false;
  for (WindowRef w : LibraryWindows())
    if (Lower(win::GetWindowTitle(w)) == leaf) open = true;
  return open;
}

int16_t OpenALibrary(const std::string& path) {
  // During the start-up walk this lets the first library of a given title win, so one in the
  // user's data folder hides a namesake in the bundle.
  if (IsLibraryOpen(path)) return 1;
  LibWindowParams p{};
  if (!IsVersion7(path)) {
    if (!IsResourceLibraryFile(path)) return 0;
    p.resourceFile = 1;
    // Set for resource-file libraries alone; a version-7 library keeps the zero from the
    // initialiser.
    p.readOnly = access(path.c_str(), W_OK) == 0 ? 0 : 1;
  }
  // This records the path in a table and gives its position counted from 1, which leaves 0 free to
  // mean failure.
  p.refNum = OpenLibraryFile(path);
  if (!p.refNum) return 0;
  NameParameter(LibraryTitle(path), p.title);
  const std::string standard = IndString(kSheetNames, kStandardLibraryName);
  if (!standard.empty() && Lower(LibraryTitle(path)) == Lower(standard)) p.hidden = p.standard = 1;
  // A failed build closes the file again.
  return LibClass(kMsgNew, 0, reinterpret_cast<intptr_t>(&p)) ? 1 : 0;
}

bool IsLibraryFileForStartup(const std::string& path) {
  const OSType type = FileType(path);
  if (type == kLibrary2 || type == kLibrary6 || type == kLibrary7) return true;
  const std::string name = StripPath(path);
  if (name.size() <= 4) return false;
  const std::string ending = name.substr(name.size() - 4);
  // The ".lbr" ending must match in case, the other two need not. A file accepted here can still
  // be refused by OpenALibrary, which looks for itself.
  return ending == ".lbr" || Lower(ending) == ".lb6" || Lower(ending) == ".lb7";
}

int LoadAnyLibraries() {
  for (const std::string& folder : LibraryFolders()) {
    files::CatalogInfo info{};
    // A folder that does not exist is no error; the walk goes on with the next.
    if (files::GetCatalogInfo(folder, &info) != kNoErr || !info.isFolder) continue;
    // FTW_ACTIONRETVAL makes nftw read the callback's results as actions; without it a non-zero
    // result would stop the whole walk. The 16 limits how many directories it holds open at once.
    nftw(folder.c_str(), OpenIfLibrary, 16, FTW_PHYS | FTW_ACTIONRETVAL);
  }
  return 0;
}

void HideShowLibraries(int16_t show) {
  WindowRef doc = GetCurrentDocumentWindow();
  // With no current notebook window the library windows stay as they are, even when show is 0.
  if (!doc) return;
  WindowRef front = win::GetFrontWindowOfClass(win::kDocumentWindowClass, true);
  const bool visible = show && ShowsLibraries(front);
  for (WindowRef w : LibraryWindows()) {
    const WStateData* s = WindowStatePtr(w);
    if (visible && s && !(s->flags & kLibNeverShown)) {
      // A window already showing is left alone, so SetUserRect runs just when one goes from hidden
      // to shown.
      if (!win::IsWindowVisible(w)) {
        win::ShowWindow(w);
        SetUserRect(w);
      }
    } else if (win::IsWindowVisible(w)) {
      win::HideWindow(w);
    }
  }
}

int16_t OpenLibraryFromDialog() {
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  QPGetIndString(file.prompt, kFilePrompts, 6);
  file.creator = kCreator;
  file.fileType = kLibrary7;
  // Every kind of library file this program reads: version 7, and the
  // resource-file libraries of version 6 and of the old platform.
  file.typeCount = 3;
  file.typeList[0] = kLibrary2;
  file.typeList[1] = kLibrary6;
  file.typeList[2] = kLibrary7;
  if (FileClass(kMsgGetFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 0;
  const std::string path = files::SpecPath(file.spec);
  // Tested here because OpenALibrary returns 1 for an open library, which would look like success
  // and leave the user untold.
  if (IsLibraryOpen(path)) {
    Tell(kLibraryOpenAlreadyMessage, LibraryTitle(path));
    return 0;
  }
  if (OpenALibrary(path)) {
    HideShowLibraries(1);
    return 1;
  }
  Tell(kLibraryNotOpenedMessage, StripPath(path));
  return 0;
}

int16_t OpenLibraryCheck(MenuRef, MenuCommand) { return ShowsLibraries(GetCurrentDocumentWindow()) ? 1 : 0; }

int16_t OpenLibraryDo(MenuCommand command) {
  // Every command but New Library gets the Open dialog.
  if (command != FourCC("NWLB")) return OpenLibraryFromDialog();
  // Counts for the whole run and advances even when the dialog is cancelled: cancel "Untitled
  // Library #1.lb7" and the next offer is #2.
  static int untitled = 1;
  FileRec file{};
  file.window = GetCurrentDocumentWindow();
  QPGetIndString(file.prompt, kFilePrompts, 7);
  file.creator = kCreator;
  file.fileType = kLibrary7;
  const std::string name = "Untitled Library #" + std::to_string(untitled++) + ".lb7";
  NameParameter(name, file.longName);
  if (FileClass(kMsgPutFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 0;
  const std::string path = files::SpecPath(file.spec);
  // This must precede the making of the file, so that a new library is not written under the title
  // of one in use.
  if (IsLibraryOpen(path)) {
    Tell(kLibraryOpenAlreadyMessage, LibraryTitle(path));
    return 0;
  }
  // The dialog's version box chooses a resource-file library of version 6.
  const int16_t made = file.fileType == kLibrary6   ? MakeNewResourceLibrary(path)
                       : file.fileType == kLibrary7 ? MakeNewV7Library(path)
                                                    : 0;
  // A file type that is neither version 6 nor version 7 also arrives here as 0.
  if (!made) {
    Tell(kLibraryNotMadeMessage, StripPath(path));
    return 0;
  }
  // The new file is opened like any other; if that fails, the file just made stays on disk.
  if (!OpenALibrary(path)) {
    Tell(kLibraryNotOpenedMessage, StripPath(path));
    return 0;
  }
  HideShowLibraries(1);
  return 1;
}
