// The status box fields and the producers of their texts (see status_box.h).
#include "drawing/window/status_box.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <utility>

#include "document/notebook_services.h"
#include "sheet/sheet_popups.h"
#include "drawkit/element_table.h"
#include "drawkit/large_coords.h"
#include "drawkit/tracking.h"
#include "drawing/window/rulers.h"
#include "drawing/window/split_panes.h"
#include "formula/format_value.h"
#include "platform/cf/bundle.h"
#include "platform/controls/controls.h"
#include "platform/resources/resources.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

namespace {

// Tested before the scale is split into a fraction: its halves would read as -1 over -1 and show a
// plain scale of 1.
constexpr uint32_t kFitToWindowScale = 0xFFFFFFFF;
constexpr uint16_t kZoomFormat = 0x0200;

// Which fields were last written with emphasis, by window.
std::map<std::pair<WindowRef, int16_t>, bool>& Emphasis() {
  // Created on first use and never destroyed, so it can still be written to while other static
  // objects are being destroyed at exit.
  static auto* m = new std::map<std::pair<WindowRef, int16_t>, bool>;
  return *m;
}

// Gives 0 for no window, for a field outside the range and for a window without that control;
// callers take 0 to mean there is no box to write to.
ControlRef FieldControl(WindowRef window, int16_t field) {
  int32_t id = StatusControlId(field);
  ControlRef c = 0;
  if (!window || !id || ctl::GetControlByID(window, ctl::ControlID{kStatusSignature, id}, &c) != 0) return 0;
  return c;
}

bool IsUTF8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The number of bytes that must follow the lead byte, with 9 marking a byte that cannot begin
    // a character.
    size_t more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : 9;
    // A sequence running past the end is refused. C3 A9 passes, as one byte is due and one
    // follows; C3 alone fails, since 0 + 1 reaches the size of 1. For a plain byte the test cannot
    // be true.
    if (more == 9 || i + more >= s.size() + (more ? 0 : 1)) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += more + 1;
  }
  return true;
}

void Write(WindowRef window, int16_t field, const std::string& text, bool emphasis) {
  uint8_t p[256];
  // The text becomes a length byte and up to 255 bytes, the most that such a length can count.
  size_t n = std::min<size_t>(text.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
  SetBox(window, field, p, emphasis, 1);
}

// Null when the window has no info or a block too small for the record. The pointer leads into the
// handle's block, so it must not be kept across calls that can move it.
const OtherDrawData* Info(WindowRef window) {
  Handle info = WindowOtherInfo(window);
  return info && mem::GetSize(info) >= int32_t(sizeof(OtherDrawData))
             ? reinterpret_cast<const OtherDrawData*>(*info)
             : nullptr;
}

// Whether the window carries an edit line (the document windows' strip
// above the sheet); its state record names it only while the data shows.
bool HasEditLine(WindowRef window) {
  for (ControlRef c : ctl::GetSubControls(ctl::GetRootControl(window)))
    if (ctl::GetControlKind(c) == ctl::kEditText) return true;
  return false;
}

bool OneSelected(const OtherDrawData* info) { return info && info->oneSelected && !info->severalSelected; }

// Names the selection for the object field. Several selected elements share one name, no selection
// gives empty text, and a single element is named by its kind, with charts named by their
// category.
std::string GetObject(WindowRef window) {
  const OtherDrawData* info = Info(window);
  if (!info) return std::string();
  if (info->severalSelected) return res::GetIndexedString(kSelectionNames, 1);
  if (!info->oneSelected) return std::string();
  const ElementRec* e = ElementAt(WindowElementTable(window), info->singleSelected);
  if (!e) return std::string();
  if (e->kind == kKindChart || e->kind == kKindChart3D || e->kind == kKindMultiChart)
    return res::GetIndexedString(kChartKindNameList, e->category);
  // The range from 120 up is tested before the master kinds, and each list counts from 1: kind 120
  // gives item 1 and kind 122 item 3.
  if (e->kind >= 120) return res::GetIndexedString(kPlaceholderNames, int16_t(e->kind - 119));
  if (e->kind >= kKindMaster) return res::GetIndexedString(kMasterNames, int16_t(e->kind - 99));
  // For these elements the low byte of the horizontal origin selects the name, not the kind.
  if (e->flags & kElemNotCopied) return res::GetIndexedString(kPlaceholderNames, int16_t((e->origin.h & 0xFF) - 99));
  return res::GetIndexedString(kObjectKindNames, e->kind);
}

int16_t UnitsOf(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  return s ? s->rulers.units : 0;
}

std::string GetLocation(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return std::string();
  // While a tracker follows the mouse its point is the mouse's: reading the
  // mouse again here would take the next step of the drag from the tracker.
  LargePoint p;
  if (CurrentTracker) {
    p = CurrentTracker->currentPoint;
  } else {
    Point local;
    win::GetMouse(&local);
    LocalToLarge(window, local, &p);
  }
  // The position is counted within its page: at a page width of 600, 1450 becomes 250. The
  // remainder of a negative value stays negative, so points before the page are set to 0 below,
  // except horizontally in a split window, where the negative value is shown.
  if (s->pageWidth > 0) p.h %= s->pageWidth;
  if (s->pageHeight > 0) p.v %= s->pageHeight;
  if (p.v < 0) p.v = 0;
  if (p.h < 0 && !IsWindowSplit(window)) p.h = 0;
  int16_t units = s->rulers.units;
  return StatusLocationText(units, LCSToRuler(p.h, units), LCSToRuler(p.v, units));
}

// The rectangle is a copy, so putting its sides in order leaves the caller's alone. A drag to the
// left can give a left of 300 and a right of 100; the width is still 200.
std::string SizeOf(WindowRef window, LargeRect r) {
  NormalLRect(&r);
  int16_t units = UnitsOf(window);
  return StatusSizeText(units, LCSToRuler(r.right - r.left, units), LCSToRuler(r.bottom - r.top, units));
}

std::string GetObjectSize(WindowRef window) {
  Handle infoHandle = WindowOtherInfo(window);
  const OtherDrawData* info = Info(window);
  if (!OneSelected(info)) return std::string();
  int16_t n = info->singleSelected;
  // A selected chart stands in when no element index is set. It is also stored in the info record,
  // so this query changes the selection data that GetObject and later calls read.
  if (n < 0 && info->selectedChart >= 0) {
    n = info->selectedChart;
    reinterpret_cast<OtherDrawData*>(*infoHandle)->singleSelected = n;
  }
  const ElementRec* e = ElementAt(WindowElementTable(window), n);
  return e ? SizeOf(window, e->bounds) : std::string();
}

std::string GetWindowZoom(WindowRef window) {
  const WStateData* s = WindowStatePtr(window);
  if (!s) return std::string();
  if (s->viewScale == kFitToWindowScale) {
    std::string fit;
    return bundle::FindLocalizedString("Fit to Window", std::string(), &fit) ? fit : std::string();
  }
  // The scale is a fraction with the numerator in the high half and the denominator in the low
  // half: 0x00030002 is 3 / 2, or 1.5. A zero denominator gives empty text instead of a division.
  int16_t numerator = int16_t(s->viewScale >> 16), denominator = int16_t(s->viewScale & 0xFFFF);
  if (denominator == 0) return std::string();
  char text[64] = {};
  FormatValue(double(numerator) / denominator, kZoomFormat, text);
  return text;
}

}  // namespace

// The ids do not follow the order of the fields: the second field has id 4 and the third id 2. A
// field out of range gives 0, which FieldControl takes as no control.
int32_t StatusControlId(int16_t field) {
  static const int32_t kIds[] = {1, 4, 2, 5, 3, 6};
  return field >= kStatusObject && field <= kStatusZoom ? kIds[field - kStatusObject] : 0;
}

// Inches and picas show two decimals, as in X:1.50 Y:2.25; other units are rounded to whole
// numbers, so 12.6 shows as 13.
std::string StatusLocationText(int16_t units, double x, double y) {
  char text[256];
  bool decimals = units == kUnitsInches || units == kUnitsPicas;
  std::snprintf(text, sizeof text, decimals ? "X:%0.2lf Y:%0.2lf" : "X:%.0lf Y:%.0lf", x, y);
  return text;
}

std::string StatusSizeText(int16_t units, double width, double height) {
  char text[257];
  // Centimetres have decimals here too, unlike in the location text.
  bool decimals = units == kUnitsInches || units == kUnitsCentimetres || units == kUnitsPicas;
  std::snprintf(text, sizeof text, decimals ? "%0.2lf X %0.2lf" : "%.0lf X %.0lf", width, height);
  return text;
}

// The text begins with its length byte. Without a control or a text nothing happens, and bytes
// that are not UTF-8 leave the field with its former text and style.
void SetBox(WindowRef window, int16_t field, const uint8_t* text, uint8_t emphasis, uint8_t redraw) {
  ControlRef c = FieldControl(window, field);
  if (!c || !text) return;
  std::string utf8(reinterpret_cast<const char*>(text + 1), text[0]);
  if (!IsUTF8(utf8)) return;
  Emphasis()[{window, field}] = emphasis != 0;
  ctl::SetControlTextBold(c, emphasis != 0);
  // An emphasised field (the editing mode) stands out in bold red.
  ctl::ControlFontStyle style;
  // Set on each write, so a plain text after an emphasised one loses the red again.
  style.hasColour = emphasis != 0;
  style.colour = RGBColor{0xFFFF, 0, 0};
  ctl::SetControlFontStyle(c, style);
  ctl::SetControlTitle(c, utf8);
  if (redraw) {
    // Hiding and showing the control makes it draw again with the new text.
    ctl::HideControl(c);
    ctl::ShowControl(c);
  }
}

void PlaceStatusBox(WindowRef window, bool shown) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  // Object, location, unit, mode, size, zoom: widths in pixels, left to right.
  static const int16_t kWidths[] = {170, 150, 90, 110, 170, 60};
  // With the active area's top at 100 and a header of 20, the fields start at 55 and are 16 high.
  const int16_t top = int16_t(s->activeRect.top - s->topHeader - 33 + 8);
  int16_t left = int16_t(s->leftInset + 8);
  for (int16_t field = kStatusObject; field <= kStatusZoom; field++) {
    ControlRef c = FieldControl(window, field);
    const int16_t width = kWidths[field - kStatusObject];
    const Rect r{top, left, int16_t(top + 16), int16_t(left + width)};
    // Moved on before the control is checked, so a missing field still keeps its place. With no
    // left inset the fields start at 8, 186, 344, 442, 560 and 738.
    left = int16_t(left + width + 8);
    if (!c) {
      // The strip is the edit line's: a window without one has no room.
      if (!shown || !HasEditLine(window)) continue;
      ctl::ControlLayout layout;
      layout.kind = ctl::kStaticText;
      layout.bounds = r;
      layout.id = ctl::ControlID{kStatusSignature, StatusControlId(field)};
      layout.flags = ctl::kLayoutSmallFont;
      // If one control cannot be made, the remaining fields are neither made nor placed.
      if (ctl::CreateControl(window, layout, &c) != ctl::kNoErr || !c) return;
    }
    ctl::SetControlBounds(c, r);
    if (shown) ctl::ShowControl(c);
    else ctl::HideControl(c);
  }
}

std::string StatusFieldText(WindowRef window, int16_t field) {
  ControlRef c = FieldControl(window, field);
  return c ? ctl::GetControlTitle(c) : std::string();
}

void UpdateStatusBox(WindowRef window, int16_t selector) {
  // The low four bits name the field; the bits above them carry options such as
  // kStatusTrackedSize.
  int16_t field = selector & 0x0F;
  if (!FieldControl(window, field)) return;   // a window without the box: nothing to compute
  std::string text;
  switch (field) {
    case kStatusObject: text = GetObject(window); break;
    case kStatusLocation: text = GetLocation(window); break;
    case kStatusUnit: text = res::GetIndexedString(kUnitNames, int16_t(UnitsOf(window) + 1)); break;
    // Writes a blank: the mode's text comes from DrawModeStatus.
    case kStatusMode: break;
    case kStatusSize:
      // With the tracked flag the size is that of the running drag, or blank when no tracker
      // exists; without it, the size is the selected element's.
      if ((selector & kStatusTrackedSize) && CurrentTracker) text = SizeOf(window, CurrentTracker->feedback.defining);
      else if (!(selector & kStatusTrackedSize)) text = GetObjectSize(window);
      break;
    case kStatusZoom: text = GetWindowZoom(window); break;
    default: return;
  }
  Write(window, field, text.empty() ? std::string(" ") : text, false);
}

// Goes through the mode field too and blanks it, so a caller that wants the mode shown calls
// DrawModeStatus afterwards.
int16_t DrawDrawInfo(WindowRef window) {
  for (int16_t field = kStatusObject; field <= kStatusZoom; ++field) UpdateStatusBox(window, field);
  return 1;
}

void ClearStatusBar(WindowRef window) {
  for (int16_t field = kStatusObject; field <= kStatusZoom; ++field) Write(window, field, std::string(), false);
}

// A window of neither editing class gets empty text, which clears a mode shown earlier. For the
// background class, EditingBackground 0 selects item 2 and 1 selects item 3.
void DrawModeStatus() {
  WindowRef window = GetCurrentDocumentWindow();
  const NotebookServices& ns = NotebookServicesNow();
  ClassProc proc = GetWindowClassProc(window);
  std::string text;
  if (proc && proc == ns.templateWindClass) text = res::GetIndexedString(kEditingModeNames, 1);
  else if (proc && proc == ns.backgroundWindClass)
    text = res::GetIndexedString(kEditingModeNames, int16_t(EditingBackground + 2));
  Write(window, kStatusMode, text, true);
}

// With modeFlag set, the other arguments are ignored and the mode field is refreshed. A length
// byte of 255 counts as no message. The message shares the object field, so the next update of
// that field replaces it.
void DrawMessageText(const uint8_t* text, int32_t emphasis, uint8_t modeFlag) {
  if (modeFlag) {
    DrawModeStatus();
    return;
  }
  if (!text || text[0] == 255) return;
  SetBox(GetCurrentDocumentWindow(), kStatusObject, text, emphasis != 0, 1);
}

void DrawModeMessage(int16_t mode) {
  const std::string text =
      res::GetIndexedString(kModeMessageList, int16_t(mode ? 1 : EditingBackground + 2)).substr(0, 255);
  uint8_t message[256];
  message[0] = uint8_t(text.size());
  std::memcpy(message + 1, text.data(), text.size());
  DrawMessageText(message, 1, 0);
  // The same text is written again without emphasis, so the field ends up plain.
  DrawMessageText(message, 0, 0);
}

void DrawStrMessage(int16_t listId, int16_t item) {
  Write(GetCurrentDocumentWindow(), kStatusObject, res::GetIndexedString(listId, item), false);
}

// Called while an element is tracked; the size and the point are read from CurrentTracker, not
// from the argument.
void ShowSizeProc(WindowRef window, TrackerRec*) {
  UpdateStatusBox(window, kStatusSize | kStatusTrackedSize);
  UpdateStatusBox(window, kStatusLocation);
}

void InstallStatusBox() {
  // Each service table is read, changed in one entry and set again, so that entries installed by
  // others are kept.
  WindowKitServices kit = WindowKit();
  kit.updateStatusBox = UpdateStatusBox;
  SetWindowKitServices(&kit);
  TrackingServices tracking = GetTrackingServices();
  tracking.showSize = ShowSizeProc;
  SetTrackingServices(&tracking);
}
