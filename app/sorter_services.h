// The slide list's flags the shell's view and slide commands read, and what
// the slide export needs of the export.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/windows/windows.h"

// Flags of the slide list's header.
enum : uint16_t {
  kSlideCommandsOff = 0x4,   // the slide commands are disabled
  kSlideViewMode = 0x200,    // invalidation form 2; the size check answers
};
// A slide's flag while it is chosen in the sorter (the list's hilite flag).
constexpr uint16_t kSlideSelected = 0x4;


// What the slide export needs of the export (null: nothing is exported).
struct SlideExportServices {
  // The save dialog: true and the chosen path, with the prompt and the name.
  bool (*askSavePath)(const std::string& prompt, const std::string& name, std::string* path);
  // The file name extension of a file type in the export type list, "" none.
  std::string (*extensionFor)(uint32_t fileType);
  // Writes the window's page: 0 done, else an error; PDF kind 1 is "other
  // graphics" through a temporary file.
  int16_t (*exportPS)(WindowRef window, const std::string& path);
  int16_t (*exportPDF)(WindowRef window, const std::string& path, int16_t kind);
};
void SetSlideExportServices(const SlideExportServices* services);
const SlideExportServices& SlideExport();
// Calls an entry of the installed slide export services: a missing entry does nothing
// and answers 0, false or null.
template <class Answer, class... Params>
auto CallSlideExport(Answer (*SlideExportServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(SlideExport(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallSlideExportOr(Result fallback, Answer (*SlideExportServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(SlideExport(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasSlideExport(Proc SlideExportServices::*entry) {
  return HasEntry(SlideExport(), entry);
}
