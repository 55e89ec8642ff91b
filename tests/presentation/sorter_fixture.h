// A started program (headless) with a new notebook of some drawing pages,
// shown in the slide sorter's list view through View > Slide Sorter, and
// the ways a test looks at it and works it: its slides and pages, a
// rendering of the window, clicks and drags on rows.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "shell_fixture.h"
#include "platform/windows/windows.h"

namespace sortertest {

class SorterView : public shelltest::Shell {
 protected:
  void TearDown() override;
  // Starts the program, makes a notebook with pages drawing pages and shows
  // the list view.
  void Open(int pages);
  OSStatus Command(const char (&command)[5]);
  WindowRef Window() const;
  int16_t Count() const;
  std::string Name(int16_t index) const;
  // The page names in the notebook's page order.
  std::vector<std::string> PageOrder() const;
  // The outline's title texts in order.
  std::vector<std::string> Titles() const;
  // The middle of slide row index (from 0), local.
  Point RowPoint(int16_t index) const;
  // A click (modifiers, clicks in a row) at the local point, released there.
  void ClickAt(Point local, uint32_t modifiers = 0, int clicks = 1);
  // Pressed at from (with the modifiers), moved to to in steps, released
  // there.
  void DragFrom(Point from, Point to, uint32_t modifiers = 0);
  // The window drawn as an update would, as a new surface (to destroy).
  cairo_surface_t* Render() const;
};

}  // namespace sortertest
