// The application package and the folders beside it, and whether the menu
// layer hands menu definitions their bounds.
//
// The package is the bundle folder (res::BundleFolder); folders "beside
// the application" are found in the folder that holds it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/files/file_records.h"

// -43 when there is no bundle.
OSErr GetAppPackageFSSpec(files::Spec* spec);
OSErr GetAppPackageParentDir(files::Ref* folder);
// The directory id of the folder named name inside folder (volume, id); a
// missing one is made when create is set. -50 for an empty name or no
// output, -48 when the name is a file, -43 when missing and not made.
OSErr GetSubFolder(int16_t vRefNum, int32_t dirID, const std::string& name, int32_t* outDirID, bool create);
// The folder of that name beside the application package; -50 without a
// volume output.
OSErr GetAppSubFolder(const std::string& name, int16_t* outVRefNum, int32_t* outDirID, bool create);

bool MenuManagerSendsBoundsToDefProc();
