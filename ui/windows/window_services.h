// What the window classes need from the subsystems around them, installed by
// those subsystems when they start.
//
// The window kit sits below the document, drawing, template and chart code,
// yet its root and scrolling classes must ask them a few things: whether a
// window is an open document's, which palettes exist, the menu bar of a
// window, the page buttons of the data sheet, the slide sorter's rows. Each
// entry may be null; the comment says what the kit does without it.
#pragma once

#include <cstdint>

#include "foundation/dispatch.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "platform/graphics/geometry.h"
#include "platform/memory/memory.h"
#include "platform/windows/windows.h"

struct WindowKitServices {
  // --- open documents ---------------------------------------------------------
  // The close command for a document window (null: the window gets message 1).
  void (*closeNotebook)(WindowRef window);

  // --- drawing ----------------------------------------------------------------
  // Around the redraw of a document's window (null: no token stored,
  // nothing passed on): store the window's front sheet token in the current
  // notebook when the window is the current document window; pass a pending
  // large invalid rectangle on to the template applicator palette
  // (backgrounds and templates).
  void (*noteFrontSheet)(WindowRef window);
  void (*passPendingInvalid)(WindowRef window);

  // --- palettes and floaters (null: none exists) ----------------------------
  WindowRef (*templateFloater)();   // the template applicator palette
  WindowRef (*appDataWindow)();     // the append-data window
  void (*cancelAppendData)();
  void (*hideShowLibraries)(int16_t show);
  // The template applicator palette shown again as a drawing comes forward,
  // unless the user closed it or a background or layout is being edited.
  void (*showApplicator)();
  // The template applicator palette's picker set to the layout with the ID;
  // the palette shown and brought forward for a layout just made.
  void (*setPickerToID)(int16_t id);
  void (*showNewLayout)();
  // The page's title item of the outline made to name the page's window record.
  int16_t (*updateOutliner)(int16_t pageID, uint32_t windowRecord);
  // The notebook's drawings put in the order of the outline's pages.
  int16_t (*updateDrawingList)(Handle notebook);
  WindowRef (*templateToolPalette)();
  // The rectangle of tool n (0 to 4) of the template tool palette.
  bool (*templateToolBounds)(int16_t tool, Rect* out);
  void (*hideToolPalette)();
  // The help tag of the drawing tool palette's attribute control under the
  // window's local point: its hot rectangle (local) and item of list 8011.
  bool (*toolPaletteTag)(WindowRef window, Point local, Rect* hot, int16_t* index);
  // The library, template applicator and background palette classes, which
  // zoom back to their user state.
  bool (*isLibraryPalette)(WindowRef window);

  // --- menus and status (null: nothing happens) -------------------------------
  void (*setMenuBar)(WindowRef window);           // the front window's menu bar
  // Gives a document window the toolbar of a view ("datatoolbar",
  // "drawtoolbar"), shown when show is non-zero or it had one shown.
  void (*installToolbar)(WindowRef window, const char* identifier, int16_t show);
  void (*updateStatusBox)(WindowRef window, int16_t field);
  void (*clearInterruptedUpdate)(WindowRef window);
  void (*attribPopup)(Point global);
  void (*setCurrentChartID)(int32_t id);

  // --- data sheet and slides (null: no page buttons, no sorter rows) ---------
  // The page buttons beside the horizontal scroll bar: their width, drawing
  // and clicks (local point).
  int16_t (*scrollButtonsWidth)(WindowRef window);
  void (*drawScrollButtons)(WindowRef window);
  void (*clickScrollButtons)(WindowRef window, Point local);
  // The button strip of the document window: a 16-bit count, then 18-byte
  // button records (id at 0, help string index at 3, rectangle at 4).
  Handle (*buttonStrip)();
  // Rows of the slide sorter and of the slide window for the scroll bar.
  int16_t (*sorterRows)(WindowRef window);
  int16_t (*slideRows)(WindowRef window);

  // --- preferences (null: inches, rulers and grid shown) -----------------------
  bool (*metricUnits)();
  uint32_t (*preferenceFlags)();

  // --- drawing windows (null: nothing to clear or release) --------------------
  void (*clearGuides)(WindowRef window);
  void (*unpreparePane)(WindowRef window);
  bool (*isDrawOrBackWindow)(WindowRef window);

  // --- busy loops ---------------------------------------------------------------
  int16_t* editingBackground;       // the background editing mode, 0 none
  int16_t (*checkBackgroundLink)(WindowRef window);
};

// Installs the services (copied); null removes them.
void SetWindowKitServices(const WindowKitServices* services);
const WindowKitServices& WindowKit();
// Calls an entry of the installed window kit services: a missing entry does
// nothing and answers 0, false or null.
template <class Answer, class... Params>
auto CallWindowKit(Answer (*WindowKitServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntry(WindowKit(), entry, std::forward<Params>(args)...);
}
// The same, answering fallback when the entry is missing.
template <class Result, class Answer, class... Params>
Result CallWindowKitOr(Result fallback, Answer (*WindowKitServices::*entry)(Params...), EntryArg<Params>... args) {
  return CallEntryOr(WindowKit(), fallback, entry, std::forward<Params>(args)...);
}
// Whether the entry is installed.
template <class Proc>
bool HasWindowKit(Proc WindowKitServices::*entry) {
  return HasEntry(WindowKit(), entry);
}

// Which class a window shows, by its class procedure against the classes
// the notebook services name (false when the class is not installed).
bool IsDataWindow(WindowRef window);
bool IsDrawingWindow(WindowRef window);
bool IsOutlinerWindow(WindowRef window);
bool IsTextWindow(WindowRef window);
bool IsSorterWindow(WindowRef window);
bool IsSlideWindow(WindowRef window);
