// Help tags of the button strip and the template tool palette.
#include "ui/windows/help_tags.h"

#include <cstring>
#include <string>

#include "document/notebook_services.h"
#include "foundation/unitext.h"
#include "platform/windows/help_tags.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Finds the help tag for a mouse point and hands it to the platform to show. DoToolTips tries
// three sources in turn: the button strip of the current document window, the five template tools,
// then the kit's tool palette. The first hit gives a rectangle in window coordinates and a string
// index, which ShowTag turns into a global rectangle and a text. ShowTag converts through the
// current port, so DoToolTips makes the window's port current first and puts the old one back
// last.
const int16_t kToolTags[5] = {85, 86, 88, 90, 91};

void ShowTag(Rect hot, int16_t listId, int16_t index) {
  LocalToGlobalRect(&hot);
  unsigned char text[256];
  QPGetIndString(text, listId, index);
  win::HelpTagContent tag{hot, win::kHMDefaultSide, listId, index,
                          std::string(reinterpret_cast<const char*>(text + 1), text[0])};
  win::HMDisplayTag(tag);
}

// The strip button under the point that has a tag, following the button rules.
bool StripTag(WindowRef window, Point local, Rect* hot, int16_t* index) {
  Handle strip = CallWindowKit(&WindowKitServices::buttonStrip);
  int32_t size = strip ? mem::GetSize(strip) : 0;
  if (size < 2) return false;
  const uint8_t* base = reinterpret_cast<const uint8_t*>(*strip);
  int16_t count;
  std::memcpy(&count, base, 2);
  // A 40-byte strip holds (40 - 2) / 18 = 2 whole records, so a stored count of 5 becomes 2.
  int32_t fits = (size - 2) / int32_t(sizeof(StripButton));  // a count beyond the data is cut
  if (count > fits) count = int16_t(fits);
  bool found = false;
  for (int16_t i = 0; i < count; ++i) {
    StripButton b;
    // Copied out because the bytes at 2 + 18 * i need not be aligned for a StripButton.
    std::memcpy(&b, base + 2 + i * sizeof(StripButton), sizeof b);
    if (!gfx::PtInRect(local, b.bounds)) continue;
    // The first button holding the point decides: a button without a tag ends the search, and
    // found stays false.
    if (b.id == kNoTagButton) break;
    if (b.id == kSheetOrDrawingButton && !(IsDataWindow(window) || IsDrawingWindow(window))) break;
    if (b.id == kNotOutlinerButton && (IsOutlinerWindow(window) || IsSorterWindow(window) || IsSlideWindow(window)))
      break;
    *hot = b.bounds;
    *index = b.helpIndex;
    found = true;
  }
  return found;
}

}  // namespace

void DoToolTips(WindowRef window, Point global) {
  if (!win::IsValidWindow(window)) return;
  gfx::Port old = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  Point local = win::GlobalToLocal(window, global);
  Rect hot{0, 0, 0, 0};
  int16_t index = 0;
  bool found = false;
  if (window == GetCurrentDocumentWindow()) found = StripTag(window, local, &hot, &index);
  if (!found && HasWindowKit(&WindowKitServices::templateToolPalette) &&
      HasWindowKit(&WindowKitServices::templateToolBounds) &&
      window == CallWindowKit(&WindowKitServices::templateToolPalette)) {
    for (int16_t tool = 0; tool < 5 && !found; ++tool) {
      Rect r;
      if (CallWindowKit(&WindowKitServices::templateToolBounds, tool, &r) && gfx::PtInRect(local, r)) {
        hot = r;
        index = kToolTags[tool];
        found = true;
      }
    }
  }
  if (!found) found = CallWindowKit(&WindowKitServices::toolPaletteTag, window, local, &hot, &index);
  if (found) ShowTag(hot, kHelpTagStrings, index);
  gfx::SetPort(old);
}

int16_t PopUpInfo(const Rect& rect, int16_t listId, int16_t index) {
  ShowTag(rect, listId, index);
  return 1;
}

// Needs the rectangle's window to own the current port; when the port has no window the rectangle
// is left as it is.
void LocalToGlobalRect(Rect* rect) {
  WindowRef w = win::GetWindowFromPort(gfx::GetPort());
  if (!w) return;
  Point a = win::LocalToGlobal(w, Point{rect->top, rect->left});
  Point b = win::LocalToGlobal(w, Point{rect->bottom, rect->right});
  *rect = Rect{a.v, a.h, b.v, b.h};
}
