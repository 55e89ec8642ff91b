// The chart dialog driver, its Show button and the checkbox binders (see
// chart_dialog_driver.h).
#include "chart/dialogs/chart_dialog_driver.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <string>

#include "chart/dialogs/symbol_dialog.h"
#include "chart/engine/current_chart.h"
#include "foundation/chart_kinds.h"
#include "chart/engine/chart_selection.h"
#include "chart/objects/chart_element.h"
#include "chart/engine/chart_state.h"
#include "chart/engine/dirty_record.h"
#include "chart/kinds/round/spider_names.h"
#include "foundation/liststore.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/memory/fourcc.h"
#include "platform/graphics/port.h"
#include "platform/memory/owned_handle.h"
#include "platform/resources/resources.h"
#include "platform/windows/screens.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/root_window.h"

// Protocol state shared through globals. DoDialog reads the chart, its 3-D flag and the rulers
// only while this is 0, so a dialog opened at another level works on whatever chart is already
// current.
int16_t gl_currentLevel = 0;
int16_t gl_currentOrientation = 0;
int16_t gl_currentAxis = 0;
int16_t gl_thingsHaveChanged = 0;
int16_t gl_transferItem = 0;
int16_t gl_transferDestination = 0;
int16_t gl_is3D = 0;
RulerRec theRuler{};
WindowRef gl_theWindow = 0;
// Indexed by nesting depth, the value of gSavedDataCnt before a dialog opens. DoDialog fills the
// slot first because FixSubordinateDialogLocation reads it back.
int16_t ResIDs[kMaxChartDialogs] = {};
int16_t saveOldChartID = 0;
WindowRef gl_currentChartWindow = 0;
int16_t gl_shownStatus = 0;
int16_t gl_baseOverlayDivision = 0;
int16_t gl_sheetId = 0;
int16_t gl_firstItemOffset = 0;

namespace {


// Part of the save protocol: ChartDialogShow passes this item number, so a save procedure has to
// treat 3 as "store, stay open".
constexpr int16_t kShowItem = 3;
constexpr int16_t kThreeDTitlePrefix = 59, kTruncationMark = 23;
constexpr uint32_t kGeneralThreeD = 0x4;
constexpr int16_t kNoMemoryContext = 8;

// What each open chart dialog last drew with Show, by nesting depth: a copy
// of the format list, so that a dialog ended on what the chart already
// shows answers "unchanged".
Handle gShownCopies[kMaxChartDialogs] = {};

// The slot is emptied as well as freed, so a later dialog at the same depth can neither free the
// copy twice nor be compared with an earlier dialog's list. A bad depth or an empty slot does
// nothing.
void ForgetShownCopy(int16_t depth) {
  if (depth < 0 || depth >= kMaxChartDialogs || !gShownCopies[depth]) return;
  mem::DisposeHandle(gShownCopies[depth]);
  gShownCopies[depth] = Handle();
}

// A null handle gives an empty copy rather than none. With no memory the result is null, and
// DoDialog then leaves out its comparison with the last Show.
Handle CopyOf(Handle h) {
  int32_t size = h ? mem::GetSize(h) : 0;
  Handle copy = mem::NewHandle(size);
  if (copy && size) std::memcpy(*copy, *h, size_t(size));
  return copy;
}

bool OneOf(int16_t v, std::initializer_list<int16_t> values) {
  for (int16_t x : values)
    if (x == v) return true;
  return false;
}

// The length byte is cleared first, so the result is an empty string if the lookup writes nothing.
void ListItem(int16_t list, int16_t index, unsigned char* out) {
  out[0] = 0;
  QPGetIndString(out, list, index);
}

// "name title", the name less `cut` bytes followed by the truncation mark
// when cut is above 0; false when it does not fit 255 bytes.
bool Join(const std::string& name, size_t cut, const unsigned char* mark, const unsigned char* title,
          unsigned char* out) {
  // With name "Price", title "Axis" and cut 2 this gives "Pri", the mark, a space and "Axis".
  // Title and mark are Pascal strings, with the length in byte 0. The caller keeps cut at or below
  // the name's size.
  std::string s = name.substr(0, name.size() - cut);
  if (cut) s.append(reinterpret_cast<const char*>(mark + 1), mark[0]);
  s += ' ';
  s.append(reinterpret_cast<const char*>(title + 1), title[0]);
  if (s.size() > 255) return false;
  out[0] = uint8_t(s.size());
  std::memcpy(out + 1, s.data(), s.size());
  return true;
}

// The spoke's category name: the n-th (1-based) of the zero-terminated
// names, the last when n is larger.
std::string SpokeName(Handle names, int16_t count, int16_t n) {
  if (!names) return std::string();
  const char* p = reinterpret_cast<const char*>(*names);
  const char* end = p + mem::GetSize(names);
  std::string last;
  // A count of 0 or less sets no limit, and the handle's size still ends the walk. For "North",
  // "East" and n = 2 the loop stops at "East"; for n = 5 it runs out and "East" stands as the last
  // name read.
  for (int16_t i = 1; p < end && (count <= 0 || i <= count); i++) {
    const char* z = static_cast<const char*>(std::memchr(p, 0, size_t(end - p)));
    // A final name without its zero byte ends at the end of the handle.
    if (!z) z = end;
    last.assign(p, size_t(z - p));
    if (i == n) break;
    p = z + 1;
  }
  return last;
}

// Runs once the dialog is shown. The keyboard focus is taken away from a text or counter item that
// is disabled or inactive, as typing there would go to a field the user cannot edit. Focus on
// another item type stays where it is.
void ClearFocusOnDeadText(DialogItemListH items) {
  WindowRef w = (*items)->window;
  ControlRef focus = ctl::GetKeyboardFocus(w);
  if (!focus) return;
  for (int16_t i = 1; i <= (*items)->itemCount; i++) {
    DialogItem* it = ItemOf(items, i);
    if (it->control != focus || (it->type != kItemEditText && it->type != kItemCounter)) continue;
    if ((it->flags & kItemDisabled) || !ctl::IsControlActive(focus)) ctl::ClearKeyboardFocus(w);
    return;
  }
}

}  // namespace


// --- snapshot ---------------------------------------------------------------------------

Handle SaveOldChartFormat() {
  int32_t size = theFormatList ? mem::GetSize(theFormatList) : 0;
  if (size <= 0) return Handle();
  Handle copy = mem::NewHandle(size);
  if (!copy) return Handle();
  std::memcpy(*copy, *theFormatList, size_t(size));
  // Recorded with the copy, so that a restore finds the right chart even if another one has become
  // current meanwhile.
  saveOldChartID = theChartID;
  return copy;
}

void RestoreOldChartFormat(Handle snapshot, int16_t rebuild) {
  // Show passes no snapshot, and then there is nothing to put back.
  if (!snapshot) return;
  // When another chart is current, the recorded one is looked up and its ID and format list become
  // current again. If the lookup fails, nothing is written.
  if (saveOldChartID != theChartID) {
    ChartRec rec{};
    if (!theChartList || GetListItem(theChartList, 0, saveOldChartID, &rec, sizeof rec) != 0) return;
    theChartID = saveOldChartID;
    theFormatList = rec.formatList;
  }
  if (!theFormatList) return;
  int32_t size = mem::GetSize(snapshot);
  // The list is resized before the copy, since the dialog may have made it longer or shorter. The
  // size is read again afterwards, so the copy runs only when it matches exactly.
  if (mem::GetSize(theFormatList) != size && (mem::SetSize(theFormatList, size) != kNoErr ||
                                              mem::GetSize(theFormatList) != size)) {
    ShowError(kNoMemoryContext, 0);
    return;
  }
  if (size) std::memcpy(*theFormatList, *snapshot, size_t(size));
  if (rebuild) FilthifyFormat(theFormatList);
}

int16_t CompareForChange(Handle snapshot, Handle formatList) {
  // Null counts as size 0, so a null handle and an empty one compare equal.
  int32_t a = snapshot ? mem::GetSize(snapshot) : 0, b = formatList ? mem::GetSize(formatList) : 0;
  if (a != b) return 1;
  return a && std::memcmp(*snapshot, *formatList, size_t(a)) != 0 ? 1 : 0;
}

// --- placing and titling ----------------------------------------------------------------

void FixSubordinateDialogLocation() {
  if (!gl_theWindow || gSavedDataCnt < 0 || gSavedDataCnt >= kMaxChartDialogs) return;
  // The port's area is already on the screen's coordinates.
  const Rect port = win::GetWindowPortBounds(gl_theWindow);
  // Example: a port from 100 to 700 across and 100 to 500 down has its centre at 400, 300. A
  // dialog 300 wide and 200 high then goes to left 250, top 300 - 100 - 8 = 192.
  int32_t centreH = port.left + (port.right - port.left) / 2;
  int32_t centreV = port.top + (port.bottom - port.top) / 2;
  Handle dlgi = res::Get(FourCC("DLGI"), ResIDs[gSavedDataCnt]);
  if (!dlgi) return;
  int16_t header[3] = {};
  bool whole = mem::GetSize(dlgi) >= int32_t(sizeof header);
  if (whole) std::memcpy(header, *dlgi, sizeof header);  // count - 1, width, height (host order)
  // Released before the size test, so both outcomes give the resource back.
  res::Release(dlgi);
  if (!whole) return;
  int32_t left = centreH - header[1] / 2;
  int32_t top = centreV - header[2] / 2 - 8;
  if (top < win::GetMBarHeight()) top = win::GetMBarHeight();
  SetDialogCorner(ResIDs[gSavedDataCnt], Point{int16_t(top), int16_t(left)});
}

void ComposeChartDialogTitle(int16_t titleIndex, int16_t dialogWidth, unsigned char* title) {
  title[0] = 0;
  if (titleIndex <= 0) return;
  ListItem(kChartDialogTitles, titleIndex, title);
  bool threeDTitle = OneOf(titleIndex, {6, 37, 10, 11, 12}) || (titleIndex >= 40 && titleIndex <= 58);
  if (gl_is3D && threeDTitle) {
    unsigned char prefix[256];
    ListItem(kChartDialogTitles, kThreeDTitlePrefix, prefix);
    // The prefix is clipped to the room left in a 255-byte string: a title of 250 bytes takes only
    // 5 bytes of it. The title is then moved up by that amount with memmove, because source and
    // target overlap.
    size_t n = std::min<size_t>(prefix[0], size_t(255 - title[0]));
    std::memmove(title + 1 + n, title + 1, title[0]);
    std::memcpy(title + 1, prefix + 1, n);
    title[0] = uint8_t(title[0] + n);
    return;
  }
  // Only titles 6 and 10 of a spider chart carry a spoke name; gl_currentOrientation is the
  // spoke's 1-based number here.
  if (theChartType != kSpiderKind || (titleIndex != 6 && titleIndex != 10)) return;
  int16_t count = 0;
  const mem::OwnedHandle names(SpiderCats(&count));
  std::string name = SpokeName(names.Get(), count, gl_currentOrientation);
  // Bytes held back for the title after the name. A 230-byte name is refused for title 6 (230 + 1
  // + 24 = 255) but passes for title 10 (241).
  size_t allowance = titleIndex == 6 ? 24 : 10;
  if (name.size() + 1 + allowance >= 255) return;
  unsigned char full[256], mark[256], composed[256];
  std::memcpy(full, title, size_t(title[0]) + 1);
  ListItem(kChartDialogTexts, kTruncationMark, mark);
  if (!Join(name, 0, mark, full, composed)) return;
  std::memcpy(title, composed, size_t(composed[0]) + 1);
  // Drops one more byte from the end of the name on each pass until the title is no wider than the
  // dialog less 40 pixels. Each try is built from the whole name, so the truncation mark appears
  // once.
  for (size_t cut = 1; UTF8StringWidth(title) > dialogWidth - 40 && cut <= name.size(); cut++) {
    ListItem(kChartDialogTitles, titleIndex, full);
    if (cut == name.size()) break;  // nothing of the name left: the last title stands
    if (Join(name, cut, mark, full, composed)) std::memcpy(title, composed, size_t(composed[0]) + 1);
  }
}

// --- the driver ---------------------------------------------------------------------------

int16_t EndDialog(int16_t item, DialogItemListH items, ChartDialogSave save, ChartDialogDispose dispose,
                  Handle snapshot) {
  // A refused save leaves the items undisposed, because the dialog goes on running with them.
  // After an accepted one the dialog window is still open, so dispose can reach its items.
  if (!save(items, item, snapshot)) return 0;
  if (dispose) dispose(items);
  return 1;
}

// Order matters here: globals, corner, window, snapshot, init, then the run loop. The snapshot has
// to precede init so that it holds the list as it was before any dialog procedure ran. Each
// failure goes through fail, which restores the port and sets the transfer destination to 0.
int16_t DoDialog(ChartDialogInit init, ChartDialogSave save, ChartDialogDispose dispose, int16_t dialogId,
                 int16_t topLevel, WindowRef chartWindow, int16_t titleIndex) {
  gfx::Port savedPort = gfx::GetPort();
  auto fail = [&] {
    gl_transferDestination = 0;
    gfx::SetPort(savedPort);
    return int16_t(0);
  };
  if (gl_currentLevel == 0) {
    int16_t chart = GetSelectedChart(chartWindow);
    if (chart < 0 || SetFormatGlobals(chart) != 0) return fail();
    gl_is3D = (theGeneral.flags & kGeneralThreeD) ? 1 : 0;
    if (const WStateData* state = WindowStatePtr(chartWindow)) theRuler = state->rulers;
  }
  // Ten program dialogs at most stand open: the eleventh is refused.
  const int16_t depth = gSavedDataCnt;
  if (depth < 0 || depth >= kMaxChartDialogs) return fail();
  ResIDs[depth] = dialogId;
  // Needs gl_theWindow to be still the top-level dialog, which is why only a top-level call
  // replaces it.
  if (!topLevel) FixSubordinateDialogLocation();
  WindowRef dialog = 0;
  if (!GetADialog(dialogId, &dialog)) return fail();
  // The symbol dialog draws its previews' characters as chart text is drawn.
  if (dialogId == kSymbolDialogId) ReplaceQDProcs(dialog);
  if (topLevel) gl_theWindow = dialog;
  DialogItemListH items = DialogItemsOf(dialog);
  // Owned by this call and freed on every return; save procedures only borrow it. An empty format
  // list gives no snapshot, and the dialog does not open.
  const mem::OwnedHandle ownedSnapshot(SaveOldChartFormat());
  const Handle snapshot = ownedSnapshot.Get();
  if (!snapshot) {
    CloseADialog(dialog);
    return fail();
  }
  ForgetShownCopy(depth);
  // Since dispose also follows a failed init, it has to cope with a partly set-up dialog.
  if (!init(items)) {
    // What the set-up made before it failed (its menus, its lists) goes
    // with the dialog that does not open.
    if (dispose) dispose(items);
    CloseADialog(dialog);
    return fail();
  }
  unsigned char title[256];
  ComposeChartDialogTitle(titleIndex, (*items)->width, title);
  if (title[0]) win::SetWindowTitle(dialog, std::string(reinterpret_cast<const char*>(title + 1), title[0]));
  ShowADialog(dialog);
  ClearFocusOnDeadText(items);
  int16_t result;
  do {
    RunDialog(dialog);
    result = (*items)->resultItem;
  } while (!EndDialog(result, items, save, dispose, snapshot));
  // "Unchanged" when nothing was touched since the opening or the last
  // Show, or when the list is what it was, or what the last Show drew: a
  // save that wrote the same bytes, or nothing, changed nothing.
  if ((*items)->changed == 0 || !CompareForChange(snapshot, theFormatList) ||
      (gShownCopies[depth] && !CompareForChange(gShownCopies[depth], theFormatList)))
    result = 2;
  ForgetShownCopy(depth);

  CloseADialog(dialog);
  // A save procedure that ended the dialog through RestoreOnCancel has set gl_transferItem, and
  // the destination becomes 1: no further dialog to open.
  if (gl_transferItem == 1) gl_transferDestination = 1;
  gfx::SetPort(savedPort);
  return result;
}

// --- the Show button and the save convention ---------------------------------------------

int16_t ChartDialogShow(DialogItemListH items, ChartDialogSave save, WindowRef chartWindow, int16_t* shown) {
  Show_Watch();
  // The chart is drawn only after the save has stored the items. If either step fails, the shown
  // and changed flags keep their values, so the edits still count as unsaved.
  if (save(items, kShowItem, Handle()) && ShowTheChart(chartWindow)) {
    *shown = 1;
    (*items)->changed = 0;
    RememberShownFormat();
  }
  Stop_Watch(0);
  if (gl_theWindow) gfx::SetPort(win::GetWindowPort(gl_theWindow));
  return 1;
}

void RememberShownFormat() {
  // While the dialog runs, gSavedDataCnt already includes it, so its slot is one below the count,
  // the index DoDialog took as depth before opening.
  int16_t depth = int16_t(gSavedDataCnt - 1);
  if (depth < 0 || depth >= kMaxChartDialogs) return;
  ForgetShownCopy(depth);
  gShownCopies[depth] = CopyOf(theFormatList);
}

// The shown flag doubles as the rebuild request: a chart that was never redrawn with the edits
// gets its bytes back without being marked. With the list equal to the snapshot again, DoDialog
// answers 2.
int16_t RestoreOnCancel(Handle snapshot, int16_t shown) {
  gl_transferItem = 1;
  RestoreOldChartFormat(snapshot, shown);
  return 1;
}

void ForgetShowWhenUntouched(DialogItemListH items, int16_t* shown) {
  // After Show the changed flag is 0, so an OK straight away clears shown; an edit made in between
  // keeps it at 1.
  if (*shown && (*items)->changed == 0) *shown = 0;
}

// --- checkbox binders ---------------------------------------------------------------------

int16_t GenericCheckboxInit(DialogItemListH items, int16_t item, uint32_t flags, uint32_t mask) {
  // One shared bit is enough to turn the box on, while saving writes the whole mask: flags 0x1
  // with mask 0x3 show as on and are saved as 0x3.
  int16_t on = (flags & mask) ? 1 : 0;
  SetItemValue(items, item, on);
  return on;
}

int16_t ReverseGenericCheckboxInit(DialogItemListH items, int16_t item, uint32_t flags, uint32_t mask) {
  // The answer tells of the bits, not the box: flags 0x4 with mask 0x4 leave the box off and
  // return 1. The matching save answers for the box, so the same state returns 0 there.
  int16_t on = (flags & mask) ? 1 : 0;
  SetItemValue(items, item, int16_t(!on));
  return on;
}

void SetFlagBits(uint32_t* flags, uint32_t mask, bool on) {
  uint32_t value;
  std::memcpy(&value, static_cast<void*>(flags), sizeof value);
  // Bits outside the mask are kept: 0x5 with mask 0x4 becomes 0x1 when off and stays 0x5 when on.
  value = on ? value | mask : value & ~mask;
  std::memcpy(static_cast<void*>(flags), &value, sizeof value);
}

int16_t GenericCheckboxSave(DialogItemListH items, int16_t item, uint32_t* flags, uint32_t mask) {
  const bool on = ItemIsOn(items, item);
  SetFlagBits(flags, mask, on);
  return on ? 1 : 0;
}

int16_t ReverseGenericCheckboxSave(DialogItemListH items, int16_t item, uint32_t* flags, uint32_t mask) {
  const bool on = ItemIsOn(items, item);
  SetFlagBits(flags, mask, !on);
  return on ? 1 : 0;
}

int32_t ItemValueOf(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (!it) return 0;
  // Pop-ups, checkboxes and radios are read from their live control; other types, or an item
  // without a control, use the stored value. An item that does not exist reads as 0, hence as not
  // on.
  if (it->control && (it->type == kItemPopup || it->type == kItemCheckBox || it->type == kItemRadio))
    return ctl::GetControlValue(it->control);
  return it->value;
}

bool ItemIsOn(DialogItemListH items, int16_t item) { return ItemValueOf(items, item) != 0; }

bool ItemIsOff(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  // A missing item counts as off, so callers can ask about items a dialog may lack.
  return !it || (it->flags & (kItemHidden | kItemDisabled)) != 0;
}

