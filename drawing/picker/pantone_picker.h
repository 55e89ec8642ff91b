// The spot colour picker: a modal dialog (nib "pantonecolors") offering the
// colour books of the "Color Swatches" folders in a pop-up and the chosen
// book's colours in a list, each with a swatch and its name, and handing
// back the colour picked as an ExtendedPantoneColor with its book and
// colour numbers.
//
// Books are found in the "Color Swatches" folder of the bundle, in the one
// beside the bundle, and in $XDG_DATA_HOME/quillplot (~/.local/share when
// unset), each walked with its subfolders in name order so that book
// numbers stay the same from run to run. Book n is the n-th book found;
// colour n the n-th entry of its list ("Registration" is colour 1).
//
// OK is enabled only while a colour is picked; a run that ends without one
// leaves the caller's colour as it was.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "drawkit/color_records.h"
#include "drawing/picker/colour_books.h"
#include "platform/color/color_profiles.h"
#include "platform/events/events.h"
#include "platform/windows/windows.h"

typedef uint32_t ControlRef;
typedef uint32_t MenuRef;

constexpr int16_t kPickerHelpTopic = 1901;
constexpr OSStatus kPickerCancelled = -128;
constexpr OSStatus kPickerNotHandled = -9874;

// A failed platform call while the picker is built.
struct PickerError : std::runtime_error {
  explicit PickerError(OSStatus s) : std::runtime_error("spot colour picker"), status(s) {}
  OSStatus status;
};

struct ColourBook {
  std::string bookname;
  SwatchList colorlist;
};

class CPantonePicker {
 public:
  explicit CPantonePicker(const ExtendedPantoneColor* start);   // throws PickerError
  virtual ~CPantonePicker();
  CPantonePicker(const CPantonePicker&) = delete;
  CPantonePicker& operator=(const CPantonePicker&) = delete;

  bool PickAPantoneColor();
  ExtendedPantoneColor GetPantoneColorPicked() const { return picked_; }

  int16_t BookNumberForBookIndex(int16_t index) const { return index; }
  int16_t BookIndexForBookNumber(int16_t number) const;
  void SetBrowserForCurrentBook();
  void ColorPickerNotification(uint32_t item, uint32_t message);
  std::string GetColorPickerData(uint32_t item, OSType property) const;
  void DrawColorPickerItem(uint32_t item, OSType property, uint32_t state, const Rect& rect) const;
  OSStatus HandleCommand(OSType command);
  void CopyASwatchColorToPicked(const ColourBook& book, int16_t colourNumber);

  // What the dialog shows.
  WindowRef Window() const { return window_; }
  ControlRef ColourList() const { return colours_; }
  ControlRef BookPopup() const { return bookPopup_; }
  ControlRef OKButton() const { return ok_; }
  int16_t CurrentBook() const { return currentBook_; }
  int32_t CurrentColour() const { return currentColour_; }
  const std::vector<ColourBook>& Books() const { return books_; }
  OSStatus Result() const { return result_; }
  bool Done() const { return done_; }

 private:
  CPantonePicker() = default;
  void AddBooksFromSwatchFiles();
  void AddBookFromSwatchFile(const std::string& path);
  const ColourBook* CurrentBookPtr() const;
  void EnableOK(bool on);
  void EndDialog(OSStatus result);
  void Release();   // the window, its handler, controls and menu

  bool done_ = false;
  EventHandlerRef handler_ = 0;
  ControlRef colours_ = 0, bookPopup_ = 0, ok_ = 0;
  ExtendedPantoneColor picked_;
  WindowRef window_ = 0;
  OSStatus result_ = kPickerCancelled;
  int16_t currentBook_ = 0;
  int32_t currentColour_ = 0;
  cms::ProfileRef profile_;
  std::vector<ColourBook> books_;
  MenuRef menu_ = 0;
};

// Runs the picker on colour; on OK with a colour picked copies it into
// colour and answers true. Any failure answers false, colour unchanged.
bool PickAPantoneColor(ExtendedPantoneColor* colour);

// The folders searched for colour books, in order; tests put their own in
// place (empty: the real ones).
std::vector<std::string> SwatchFolders();
void SetSwatchFoldersForTesting(const std::vector<std::string>& folders);
