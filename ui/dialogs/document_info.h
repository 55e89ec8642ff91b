// The document info dialog (dialog 1614): the current notebook's name, file,
// size and dates, its counts of sheets, pages, backgrounds and layouts with
// how many of the latter two no page uses, buttons to the document's movie
// and font lists, and buttons that remove the unused backgrounds or layouts.
//
// The movie and font lists belong to later subsystems, which install their
// entries with SetDocumentInfoServices; without them the two buttons are
// inactive.
#pragma once

#include <cstdint>

#include "platform/events/events.h"
#include "platform/memory/memory.h"
#include "platform/menus/menus.h"
#include "platform/windows/windows.h"

// The dialog and its items.
enum : int16_t {
  kDocumentInfoDialog = 1614,
  kInfoMoviesItem = 2,
  kInfoFontsItem = 3,
  kInfoNameItem = 9,
  kInfoPathItem = 10,
  kInfoSizeItem = 11,
  kInfoCreatedItem = 12,
  kInfoModifiedItem = 13,
  kInfoPagesItem = 14,
  kInfoBackgroundsItem = 15,
  kInfoUnusedBackgroundsItem = 16,
  kInfoLayoutsItem = 17,
  kInfoUnusedLayoutsItem = 18,
  kInfoSheetsItem = 19,
  kInfoRemoveBackgroundsItem = 20,
  kInfoRemoveLayoutsItem = 21,
};

struct ExtendedDocumentInfo {
  uint32_t sheets;             // the notebook's sheets less the outliner and sorter
  uint32_t pages;              // drawings that are neither backgrounds nor layouts
  uint32_t backgrounds;
  uint32_t layouts;
  uint32_t unusedBackgrounds;  // used by no drawing and not the default background
  uint32_t unusedLayouts;      // used by no drawing
  uint8_t sizeKnown;           // the file could be measured
  uint32_t fileSize;           // bytes
};

// What the movie and font lists lend the dialog. Null entries leave their
// buttons inactive.
struct DocumentInfoServices {
  void (*showMovieList)();     // the current document's movies, until closed
  void (*showFontList)();      // the fonts the current document uses, until closed
};
void SetDocumentInfoServices(const DocumentInfoServices* services);  // copied; null removes
const DocumentInfoServices& DocumentInfoServicesNow();

// Runs the dialog for the current notebook; always 1.
int16_t DocumentInfoDo(MenuCommand command);
// Fills a new dialog 1614 for the notebook (handlers, name, path, dates and
// counts); false when the notebook's file could not be read, and the
// dialog is then to be closed unseen.
bool PrepareDocumentInfo(WindowRef dialog, Handle notebook);

// Zeroes and fills the record; false without a record or a notebook.
bool GetExtendedDocumentInfo(Handle notebook, ExtendedDocumentInfo* record);
// Writes the size and the counts into the dialog and activates the removal
// buttons only when there is something to remove.
void UpdateExtendedDocumentInfo(Handle notebook, WindowRef dialog);

// Control-hit handlers of items 2, 3, 20 and 21; the last two take the
// notebook (its handle reference) as their data. Each reports the hit handled.
OSStatus QTClickHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
OSStatus FontClickHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* data);
OSStatus RemoveBackgroundsHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* notebook);
OSStatus RemoveLayoutsHandler(ev::EventHandlerCallRef call, ev::EventRef event, void* notebook);
