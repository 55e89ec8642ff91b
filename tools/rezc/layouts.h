// Compiling layout declarations (windows, menus, menu bars) into nibs.
//
//   window "dialogs" "1594" { class: movableModal bounds: [40 40 200 360]
//                             signature: 1594 controls: [ ... ] }
//   menu "menubars" "File Menu" { id: 129 title: "File" items: [ ... ] }
//   menubar "menubars" "Base MenuBar" { menus: ["File Menu" "Edit Menu"] }
//
// The first value names the nib the layout belongs to, the second the layout
// within it. Declarations of one nib may stand in any files; each nib becomes
// one resource of type 'nib ' named after it (platform/layouts/nib_format.h),
// numbered from 128 in the order of the nib names. See resources/FORMAT.md.
#pragma once

#include <string>
#include <vector>

#include "platform/resources/resource_format.h"
#include "tools/rezc/source.h"

namespace rez {

bool IsLayoutKeyword(const std::string& keyword);

// Compiles every layout declaration of the files into *out, one resource per
// nib. Appends each error found to *errors as "path:line: message\n" and then
// adds nothing to *out.
void CompileLayouts(const std::vector<SourceFile>& files, std::vector<res::ResourceToWrite>* out,
                    std::string* errors);

}  // namespace rez
