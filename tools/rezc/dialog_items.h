// Compiling dialog item lists ('DLGI' resources) and checking them against
// the dialog layouts.
//
//   dialog 2001 "Sort" {
//     size: [150 360]                      # content height, width
//     items: [
//       { type: defaultButton bounds: [114 276 134 344] text: "Sort" }
//       { type: popup bounds: [20 20 40 200] short: 2001 }
//     ]
//   }
//
// Each item has a type (a word of FORMAT.md or 0..22), bounds, and
// optionally flags, short, data (a number or four hex bytes), value and a
// text of at most 127 bytes in MacRoman. The stored form is the 'DLGI'
// resource: an 8-byte header (item count minus 1, width, height, 0) and the
// items packed one behind the other.
//
// Every item of a type the dialog kit binds to a control must find, in some
// window layout, a control with the ID (the dialog's signature, item number)
// of the kind that type needs; a counter's little arrows (item number + 1000)
// must be little arrows when present. A dialog that fails this is an error of
// the build, not of the running program.
//
//   panels 1000 "Preferences" {
//     dialog: 1594                         # the panel dialog's item list
//     panels: [ { items: 1100 title: "Chart view" } ... ]
//   }
//
// writes the 'PNEL' panel list: the panel count, 20 bytes the owner fills
// in, then 62 bytes per panel (a 32-byte title, the item list number, zero
// value, data and list fields, four owner values). Each panel's item list
// must be declared, and its pane, the control (signature of the dialog,
// the panel's item list number), must be in a layout.
#pragma once

#include <string>
#include <vector>

#include "platform/resources/resource_format.h"
#include "tools/rezc/source.h"

namespace rez {

bool IsDialogItemsKeyword(const std::string& keyword);

// Compiles every dialog declaration of the files into *out, checking each
// against the window layouts of the compiled nibs. Appends each error found to
// *errors as "path:line: message\n".
void CompileDialogItems(const std::vector<SourceFile>& files, const std::vector<res::ResourceToWrite>& nibs,
                        std::vector<res::ResourceToWrite>* out, std::string* errors);

}  // namespace rez
