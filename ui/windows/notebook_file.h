// The one file a notebook is bound to.
//
// A notebook's file is kept once, in the state record of its sheet views
// (the notebook header's sheetState), whichever view is in front of its
// window: the data sheet, a drawing page, the slides or the outliner each
// have a state record of their own, so a file kept "in the window's state"
// would be a file per view. Everything that reads or changes which file a
// notebook is (open, save, revert, the document info, the scripting suite,
// the links beside it) goes through these calls, and nothing else sets it.
#pragma once

#include <string>

#include "platform/files/file_records.h"
#include "platform/memory/memory.h"

// The notebook's file; a cleared record when it has none.
files::Spec NotebookFileSpec(Handle notebook);
// Binds the notebook to spec (a cleared record unbinds it, keeping none).
void SetNotebookFileSpec(Handle notebook, const files::Spec& spec);
// The path of the notebook's file, empty when it has none: never a folder.
std::string NotebookFilePath(Handle notebook);
