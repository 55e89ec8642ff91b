// The notebook the document tests save: five sheets (three data sheets,
// an outliner and a sorter), a drawing and one chart, built in Mac memory as
// the application keeps it, and the document window it is saved with.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "filelib/records/doc/element_records.h"
#include "platform/memory/memory.h"
#include "platform/memory/procs.h"
#include "platform/windows/windows.h"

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
