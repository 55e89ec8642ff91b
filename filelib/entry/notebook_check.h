// The last step of a read: the memory notebook a read built is checked
// before the read answers success, so that the application is never handed
// a notebook it cannot walk.
//
// The memory image is the 1908-byte head followed by one 1166-byte sheet
// record per sheet. A damaged file can skip a section (its tag id changed),
// stop early or count more or fewer records than it holds, and the
// translation does not notice: a link marked present whose data never came
// keeps its placeholder, and counts disagree with what was read.
#pragma once

#include <cstdint>

#include "platform/memory/memory.h"

namespace QPIO {

// Checks the notebook a read built. The head must be whole and count at
// least one sheet, its two sheet counts must agree, and it must be followed
// by whole sheet records, at least as many as it counts (a Windows 5.0 file
// may hold sheets without Mac records, which are rebuilt behind the counted
// ones). Where the file's own header counts the sheets of the notebook
// (sheetsInFile; -1 where it does not, as in the older kinds), that count
// and the records must be the head's. A data sheet's cell grid, when it has
// one, and every list the notebook or a text sheet links must be sound; a
// counted drawing needs its record in the drawing table. Every handle slot
// of the head, the sheet records, the window block array and the drawing
// records that holds no live handle (a link whose data never came) is
// cleared to 0 on the way. Answers 0, or the library error that makes the
// read fail: kErrNoSheets, kErrBadStoredSize, kErrBadCellOffset or
// kErrBadListType.
int32_t CheckReadNotebook(Handle notebook, int32_t sheetsInFile);

}  // namespace QPIO
