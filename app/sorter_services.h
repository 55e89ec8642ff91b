// What the shell's view and slide commands need of the slide sorter: its
// window, its slide list and the operations on thumbnails. The sorter
// installs the record when it starts; until then every entry is null and
// the commands that need it are disabled or stop quietly.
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

struct SorterServices {
  WindowRef (*sorterWindow)();             // SlideSorterWindow, 0 none
  bool (*hasSlideList)();                  // gSorterList exists
  uint16_t (*listFlags)();
  int16_t (*slideCount)();
  int16_t (*currentSlide)();               // -1 none
  uint32_t (*reduction)();                 // the current slide reduction
  void (*setReduction)(uint32_t reduction);
  void (*commitUndo)();                    // the sorter window's pending undo
  // Re-lays out and redraws the thumbnails (mode 2, redraw 1).
  void (*scaleSorterSlides)(int16_t mode, int16_t redraw, uint32_t reduction);
  // Slide records by index: flags word, page (drawing sheet) ID, name
  // (length-prefixed, at most 32 characters).
  uint16_t (*slideFlags)(int16_t index);
  int16_t (*slidePageId)(int16_t index);
  void (*setSlideName)(int16_t index, const unsigned char* name);
  void (*makeThumbNailPict)(int16_t index);
  void (*invalSlide)(int16_t index, int16_t form);
  int16_t (*selectOrder)();                // the number of selected slides
  void (*setCurrentSlide)(int16_t index);
  void (*noteModifiedSlide)(int16_t index);  // whichSlideModified
  // The sorter window takes the slide's page window state for an export,
  // and gets its own back.
  void (*useSlideState)(int16_t index);
  void (*restoreState)();

  // The outline's title items (level 0) and the page each names.
  int16_t (*findTitleItem)(int16_t pageId);   // -1 none
  int16_t (*titlePageId)(int16_t item);       // 0 when the title has no page
  void (*setTitlePageId)(int16_t item, int16_t pageId);
  // The page title kept in the outline (64 bytes, length-prefixed).
  void (*getPageTitle)(int16_t pageId, unsigned char* title);
  void (*setPageTitle)(int16_t pageId, const unsigned char* title);
};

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

void SetSorterServices(const SorterServices* services);  // copied; null removes them
const SorterServices& Sorter();
// Calls an entry of the installed sorter services: a missing entry does nothing
// and answers 0, false or null.
template <class Answer, class... Params>
auto CallSorter(Answer (*SorterServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(Sorter(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallSorterOr(Result fallback, Answer (*SorterServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(Sorter(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasSorter(Proc SorterServices::*entry) {
  return HasEntry(Sorter(), entry);
}
