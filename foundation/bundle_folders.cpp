// The application package and its neighbouring folders.
#include "foundation/bundle_folders.h"

#include "platform/resources/resources.h"
#include "platform/menus/menu_defs.h"

namespace {

// The search starts at the second-last character, so a trailing slash is skipped: "/a/b/" and
// "/a/b" both give "/a". "/a" gives "/", and a path without a slash, the empty one included, gives
// an empty string, which callers take as no parent.
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/', path.size() > 1 ? path.size() - 2 : 0);
  if (slash == std::string::npos) return std::string();
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

OSErr GetAppPackageFSSpec(files::Spec* spec) {
  std::string folder = res::BundleFolder();
  if (folder.empty() || !spec) return files::kFileNotFoundErr;
  // Whatever error the conversion reports, the caller sees only -43.
  return files::SpecFromPath(folder, spec) == kNoErr ? OSErr(kNoErr) : files::kFileNotFoundErr;
}

OSErr GetAppPackageParentDir(files::Ref* folder) {
  std::string parent = ParentOf(res::BundleFolder());
  if (parent.empty() || !folder) return files::kFileNotFoundErr;
  return files::MakeRef(parent, folder) == kNoErr ? OSErr(kNoErr) : files::kFileNotFoundErr;
}

OSErr GetSubFolder(int16_t vRefNum, int32_t dirID, const std::string& name, int32_t* outDirID, bool create) {
  if (name.empty() || !outDirID) return kParamErr;
  files::Spec spec;
  OSErr err = files::MakeSpec(vRefNum, dirID, name, &spec);
  // A not-found answer must pass here, since the path of a missing folder is still needed to
  // create it below.
  if (err != kNoErr && err != files::kFileNotFoundErr) return err;
  std::string path = files::SpecPath(spec);
  if (path.empty()) return files::kFolderNotFoundErr;
  files::CatalogInfo info;
  err = files::GetCatalogInfo(path, &info);
  if (err == kNoErr) {
    if (!info.isFolder) return files::kDuplicateNameErr;
    return files::FolderId(path, outDirID);
  }
  // Only a missing item leads to creation; other lookup errors go back unchanged, with outDirID
  // unwritten.
  if (err == files::kFileNotFoundErr && create) {
    err = files::CreateFolder(path);
    if (err != kNoErr) return err;
    return files::FolderId(path, outDirID);
  }
  return err;
}

OSErr GetAppSubFolder(const std::string& name, int16_t* outVRefNum, int32_t* outDirID, bool create) {
  if (!outVRefNum) return kParamErr;
  std::string parent = ParentOf(res::BundleFolder());
  if (parent.empty()) return files::kFileNotFoundErr;
  int32_t parentId = 0;
  OSErr err = files::FolderId(parent, &parentId);
  if (err != kNoErr) return err;
  *outVRefNum = files::kVolumeRef;
  // The volume output is already written at this point, so it changes even when this call fails.
  return GetSubFolder(files::kVolumeRef, parentId, name, outDirID, create);
}

bool MenuManagerSendsBoundsToDefProc() { return menus::kMenuManagerSendsBoundsToDefProc; }
