// The notebook the document tests save: five sheets (three data sheets,
// an outliner and a sorter), a drawing and one chart, built in Mac memory as
// the application keeps it, and the document window it is saved with. The
// fuzz target's seed corpus holds it too, so it stands without GoogleTest:
// a notebook that cannot be built aborts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "filelib/records/doc/element_records.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"
#include "tests/support/scratch_folder.h"

namespace fixtures {

constexpr int kSheets = 5;
constexpr size_t kDrawArrayAt = 1852, kDrawingTableAt = 1860, kDrawingCountAt = 70;
constexpr size_t kExtraSheetIdsAt = 130 + 20;
constexpr size_t kGridAt = 1102, kSecondAt = 1142, kNotSavedAt = 1158;

// The element class of an element type, bound while such a notebook is
// written and read (SetElementClassBinder).
inline ProcRef ClassOfType(uint16_t type) { return 3000u + type; }

// A notebook of three data sheets (texts, values, dates and formats), an
// outliner, a sorter, a drawing and one chart, as the application keeps
// it: the 1908-byte head and one 1166-byte record per sheet in one handle,
// the grids and lists in handles of their own (kept in owned, for the test
// to free). window is the document window.

Handle MacNotebook(std::vector<Handle>& owned, WindowRef window);
void DisposeAll(std::vector<Handle>& owned);
// Builds that notebook, saves it at path as a version-7 file with window
// as its document window, frees it and answers WriteFile's code.
int32_t SaveMacNotebook(WindowRef window, const std::string& path);

// The names in folder that begin with prefix: files a save left there.
int CountNamed(const std::string& folder, const std::string& prefix);

// The "Contents" stream of a compound file; empty when it cannot be read.
std::vector<uint8_t> ContentsOf(const std::string& path);

using PrivateTemporaryFolder = testscratch::PrivateTemporaryFolder;

// The notebook's document window, whose refCon holds its window state.
class DocumentWindow {
 public:
  DocumentWindow();
  ~DocumentWindow();
  DocumentWindow(const DocumentWindow&) = delete;
  DocumentWindow& operator=(const DocumentWindow&) = delete;
  WindowRef window = 0;

 private:
  Handle state_;
};

}  // namespace fixtures
