// The notebook window's button strip (see button_strip.h).
#include "sheet/button_strip.h"

#include <cstring>

#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "sheet/data_window.h"
#include "sheet/sheet_geometry.h"
#include "sheet/sheet_services.h"
#include "document/sheet_tokens.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/controls/color_icons.h"
#include "platform/controls/controls.h"
#include "platform/events/input.h"
#include "platform/graphics/quickdraw.h"
#include "ui/windows/help_tags.h"
#include "ui/windows/window_services.h"
#include "ui/windows/window_state.h"

// Lays out, draws and tracks the row of buttons along the bottom of a notebook window. Two tables
// that live for the whole run describe the buttons, while the controls on screen are looked up by
// ID in the current document window and made at their first drawing. Layout has to come first,
// because drawing and hit testing both use the rectangles it stores. A click goes from the strip
// to the row to a single button, which asks the window's class procedure whether it may act and
// then tells it to act. InstallButtonStrip connects all this to the window code.
Rect TitleBounds{0, 0, 0, 0};
Rect popupMenuButtonRect{0, 0, 0, 0};

namespace {

// How far HideAndMoveAButton shifts a hidden button's right edge.
constexpr int16_t kMovedAway = 1000;
constexpr int16_t kStripTop = 15;          // the strip's buttons start this far above the bottom
constexpr int16_t kTitleWidth = 149;
constexpr int16_t kSplitLeft = 34;         // from the right edge
constexpr int16_t kSorterTitleItem = 27;
constexpr int16_t kOutlinerTitleItem = 26;
// A bit of the window state's flags; without it DrawScrollBarButtons leaves the split button out.
constexpr uint32_t kSplitAllowed = 0x20000;
constexpr int kWrapLeft = 4, kWrapTop = 2, kWrapRowStep = 24, kWrapGap = 8;

// Positions in the strip table.
enum : int16_t { kPosData = 0, kPosDrawing, kPosSorter, kPosNext, kPosPrevious, kPosSplit, kPosTitle, kPosNew };

// The whole title in UTF-8. Drawing and clicking the strip refresh it, and FittedTitle shortens a
// copy, so a wider button can show more of it later.
std::string gTitle;

// The order is a contract with ReturnSheetButtonID, whose results 0 to 4 index this table: page,
// data sheet, text sheet, template, background.
ButtonTable MakeNewButtons() {
  ButtonTable t{30, 16, {}};
  const int16_t ids[] = {kNewPageButton, kNewDataSheetButton, kNewTextSheetButton, kNewTemplateButton,
                         kNewBackgroundButton};
  const int16_t help[] = {41, 42, 43, 44, 56};
  for (int i = 0; i < 5; ++i) t.buttons.push_back(SheetButton{ids[i], 0, kPushButton, help[i], {}, 0});
  return t;
}

// The order must match the kPos values, as the code indexes this table by them. The first four
// entries are also the ones whose pressed state is treated as a group. The last entry is only a
// starting value: UpdateNewButton puts the button of the front sheet's kind there.
ButtonTable MakeStripButtons() {
  ButtonTable t{19, 16, {}};
  t.buttons = {
      {kDataViewButton, 0, kToggleButton, 45, {}, 0},    {kDrawingViewButton, 0, kToggleButton, 46, {}, 0},
      {kSorterButton, 0, kToggleButton, 48, {}, 0},      {kNextSheetButton, 0, kPushButton, 49, {}, 0},
      {kPreviousSheetButton, 0, kPushButton, 50, {}, 0}, {kSplitButton, 0, kPushButton, 51, {}, 0},
      {kTitleButton, kButtonTitled, kImmediateButton, 55, {}, 0}, {kNewPageButton, 0, kPushButton, 57, {}, 0},
  };
  return t;
}

WindowRef PortWindow() { return GetCurrentDocumentWindow(); }

ctl::ControlID IdOf(int16_t id) { return ctl::ControlID{kStripControlSignature, id}; }

bool SameRect(const Rect& a, const Rect& b) {
  return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Falls back to the data window's procedure when there is no window or it has no class, so that a
// button message has a receiver.
ClassProc ClassOf(WindowRef window) {
  ClassProc proc = window ? GetWindowClassProc(window) : nullptr;
  return proc ? proc : DataWindClass;
}

std::string ListText(int16_t list, int16_t item) {
  unsigned char text[256];
  // The text comes as a Pascal string: the first byte is the length, the characters follow, and
  // 256 bytes hold the longest one.
  QPGetIndString(text, list, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

void ShowHelp(int16_t list, const SheetButton& b) {
  // List items are one past the help number, so help 45 reads item 46. The help list and the
  // disabled list are both read with this number.
  CallDataSheet(&DataSheetServices::showMessageText, ListText(list, int16_t(b.help + 1)).c_str());
}
void ClearHelp() {
  CallDataSheet(&DataSheetServices::showMessageText, nullptr);
}

std::string FittedTitle(const SheetButton& b) {
  // Leaves 8 pixels for the button's edges: a title button 149 wide gives the text 141.
  std::u16string fitted = CreateFitCFString(UTF8ToUnicode(gTitle), int16_t(b.rect.right - b.rect.left - 8), kFitRemoveEnd);
  return UnicodeToUTF8(fitted);
}

// The new button of the front sheet's kind in the strip's slot; the split
// button shown (and moved back) when there is one, else both hidden.
void UpdateNewButton(WindowRef window, bool moveSplit) {
  ButtonTable& strip = SBarButtons();
  ButtonTable& fresh = NewButtons();
  int16_t which = ReturnSheetButtonID(window);
  for (size_t i = 0; i < fresh.buttons.size(); ++i)
    if (int16_t(i) != which) HideAButton(fresh.buttons[i]);
  if (which >= 0) {
    // The next line copies the whole button, rectangle included, so the slot's place has to be
    // kept and put back. The help number is replaced too, by the one for the strip.
    Rect place = strip.buttons[kPosNew].rect;
    strip.buttons[kPosNew] = fresh.buttons[size_t(which)];
    strip.buttons[kPosNew].rect = place;
    strip.buttons[kPosNew].help = 57;
    ShowAButton(strip.buttons[kPosNew]);
    if (moveSplit)
      ShowAndMoveAButton(&strip.buttons[kPosSplit]);
    else
      ShowAButton(strip.buttons[kPosSplit]);
  } else {
    // The slot keeps its last button, only hidden, because this sheet kind has none of its own.
    HideAButton(strip.buttons[kPosNew]);
    HideAndMoveAButton(&strip.buttons[kPosSplit]);
  }
}

}  // namespace

// Built at the first call and shared from then on. Callers get the table itself, so changes to
// rectangles and states last.
ButtonTable& NewButtons() {
  static ButtonTable table = MakeNewButtons();
  return table;
}

ButtonTable& SBarButtons() {
  static ButtonTable table = MakeStripButtons();
  return table;
}

const std::string& StripTitle() { return gTitle; }

// An ID below 1 ends the table, even if more entries follow it.
int16_t CountButtons(const ButtonTable& table) {
  int16_t n = 0;
  for (const SheetButton& b : table.buttons) {
    if (b.id < 1) break;
    ++n;
  }
  return n;
}

int16_t GetButtonNumber(const ButtonTable& table, int16_t id) {
  for (int16_t i = 0; i < CountButtons(table); ++i)
    if (table.buttons[size_t(i)].id == id) return i;
  return -1;
}

// Places the buttons in rows from the left and sets the rectangle's bottom to fit them. With
// buttons of 30 x 16 and a rectangle from 0 to 100, three fit at x = 4, 33 and 62; the fourth
// would reach 121, so it starts a row at y = 26, and a bottom row there gives 44. With no buttons
// the bottom is left as it was.
void WrapButtons(ButtonTable& table, Rect* rect) {
  if (!rect) return;
  const int16_t count = CountButtons(table);
  const int width = table.width, height = table.height;
  const bool narrow = rect->right - rect->left < 2 * width;
  int x = rect->left + kWrapLeft, y = rect->top + kWrapTop, bottom = y;
  bool rowStarted = false, gapBefore = false;
  for (int16_t i = 0; i < count; ++i) {
    SheetButton& b = table.buttons[size_t(i)];
    // The first button is placed even where it does not fit; otherwise the layout would begin with
    // an empty row.
    if (rowStarted && x + width >= rect->right) {
      x = rect->left + kWrapLeft;
      y += kWrapRowStep;
      // With room for less than two buttons a gap to the right cannot be seen, so it becomes extra
      // height: 13 for a width of 30.
      if (narrow && gapBefore) y += width / 2 - 2;
    }
    b.rect = Rect{int16_t(y), int16_t(x), int16_t(y + height), int16_t(x + width)};
    bottom = y + height;
    rowStarted = true;
    gapBefore = (b.state & kButtonGapAfter) != 0;
    // One pixel less than the width, so that neighbours share an edge.
    x += width - 1 + (gapBefore ? kWrapGap : 0);
  }
  if (count > 0) rect->bottom = int16_t(bottom + kWrapTop);
}

int16_t SetScrollBarButtons(WindowRef window) {
  // The controls are looked up in the current document window, so laying out for another window
  // would move the wrong ones.
  if (!window || window != GetCurrentDocumentWindow()) return 0;
  Rect bounds = gfx::GetPortBounds(win::GetWindowPort(window));
  int16_t b = bounds.bottom, r = bounds.right;
  Rect fresh{int16_t(b - kStripTop), 0, int16_t(b + 1), 30};
  for (SheetButton& n : NewButtons().buttons) n.rect = fresh;
  ButtonTable& strip = SBarButtons();
  strip.buttons[kPosNew].rect = fresh;
  // Measured from the right edge, unlike the others: from r - 34 to r - 15, the strip's usual 19
  // pixels.
  strip.buttons[kPosSplit].rect = Rect{int16_t(b - kStripTop), int16_t(r - kSplitLeft), int16_t(b + 1), int16_t(r - 15)};
  int16_t x = 30;
  // Puts a button at x and moves x past it, so the calls below set the order on screen, which is
  // not the table's order. From 30 they give previous 30 to 49, next to 68, title to 217, data to
  // 236, drawing to 255 and sorter to 274; the function then returns 275.
  auto place = [&](int16_t pos, int16_t width) {
    strip.buttons[size_t(pos)].rect = Rect{int16_t(b - kStripTop), x, int16_t(b + 1), int16_t(x + width)};
    x = int16_t(x + width);
  };
  place(kPosPrevious, strip.width);
  place(kPosNext, strip.width);
  place(kPosTitle, kTitleWidth);
  // Kept separately because ClickScrollBarButtons sets the title's rectangle from it before
  // testing the click.
  TitleBounds = strip.buttons[kPosTitle].rect;
  place(kPosData, strip.width);
  place(kPosDrawing, strip.width);
  place(kPosSorter, strip.width);
  gfx::Port port = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  // Moves only controls that exist already; the others take their rectangle from the table when
  // DrawAButton makes them.
  for (const SheetButton& button : strip.buttons) MoveAButton(button);
  gfx::SetPort(port);
  return int16_t(x + 1);
}

void DrawScrollBarButtons(WindowRef window) {
  WStateData* s = WindowStatePtr(window);
  if (!s) return;
  gfx::Port port = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  ButtonTable& strip = SBarButtons();
  for (int16_t i = 0; i < CountButtons(strip); ++i) {
    // These two are drawn below, once the front sheet's kind and the title are known.
    if (i == kPosNew || i == kPosTitle) continue;
    if (i == kPosSplit && !(s->flags & kSplitAllowed)) continue;
    DrawAButton(strip.buttons[size_t(i)]);
  }
  int16_t which = ReturnSheetButtonID(window);
  ButtonTable& fresh = NewButtons();
  for (size_t i = 0; i < fresh.buttons.size(); ++i)
    if (int16_t(i) != which) HideAButton(fresh.buttons[i]);
  if (which >= 0) {
    SheetButton& n = fresh.buttons[size_t(which)];
    n.rect = strip.buttons[kPosNew].rect;
    // This control may have been hidden while another kind of sheet was in front, and DrawAButton
    // does not draw a hidden control.
    ShowAButton(n);
    DrawAButton(n);
  } else {
    // No new button belongs here, so the slot is blanked, except for its top row of pixels.
    Rect r = strip.buttons[kPosNew].rect;
    r.top = int16_t(r.top + 1);
    gfx::EraseRect(r);
  }
  char title[256];
  GetTitleText(title, 255);
  gTitle = title;
  DrawAButton(strip.buttons[kPosTitle]);
  gfx::SetPort(port);
}

int16_t ClickScrollBarButtons(WindowRef window, Point where) {
  gfx::Port port = gfx::GetPort();
  gfx::SetPort(win::GetWindowPort(window));
  // Done before the hit test, so that the slot holds the new button for the sheet that is now in
  // front.
  UpdateNewButton(window, true);
  ButtonTable& strip = SBarButtons();
  char title[256];
  GetTitleText(title, 255);
  gTitle = title;
  strip.buttons[kPosTitle].rect = TitleBounds;
  DrawAButton(strip.buttons[kPosTitle]);
  int16_t under = -1, pressedBefore = -1;
  for (int16_t i = 0; i < CountButtons(strip); ++i) {
    if (gfx::PtInRect(where, strip.buttons[size_t(i)].rect)) under = i;
    // Positions 0 to 3 are data, drawing, sorter and next; the lowest one pressed is remembered as
    // the mark to restore.
    if (i < 4 && (strip.buttons[size_t(i)].state & kButtonPressed) && pressedBefore < 0) pressedBefore = i;
  }
  // The old mark is released before tracking starts, so that two of these buttons do not look
  // pressed at once.
  if (under >= 0 && under < 4 && pressedBefore >= 0 && pressedBefore != under) {
    strip.buttons[size_t(pressedBefore)].state &= uint8_t(~kButtonPressed);
    DrawAButton(strip.buttons[size_t(pressedBefore)]);
  }
  int16_t result = 0;
  bool pressed = false;
  if (under >= 0) result = ClickARowOfButtons(window, strip, where, &pressed);
  bool anyPressed = false;
  for (int16_t i = 0; i < 4; ++i) anyPressed |= (strip.buttons[size_t(i)].state & kButtonPressed) != 0;
  // If the press left none of the four marked, the earlier mark returns. With data marked,
  // pressing drawing and dragging off it releases both, and data is marked again here. Pressing
  // next ends the same way, since a push button does not stay down.
  if (!anyPressed && pressedBefore >= 0) {
    strip.buttons[size_t(pressedBefore)].state |= kButtonPressed;
    DrawAButton(strip.buttons[size_t(pressedBefore)]);
  }
  // The action may have brought another kind of sheet to the front, so the new button is chosen
  // again.
  UpdateNewButton(window, false);
  gfx::SetPort(port);
  return result;
}

// Changes only the stored states, so a drawing must follow to show them. A window of another class
// leaves all four unmarked.
void SetScrollButton(WindowRef window) {
  ButtonTable& strip = SBarButtons();
  for (int16_t i = 0; i < 4; ++i) strip.buttons[size_t(i)].state &= uint8_t(~kButtonPressed);
  ClassProc proc = GetWindowClassProc(window);
  // The class procedures come from services that may not be set, so each is tested first;
  // otherwise an absent one would match a window without a class.
  const NotebookServices& n = NotebookServicesNow();
  int16_t mark = -1;
  if (proc == DataWindClass) mark = kPosData;
  else if (n.drawWindClass && proc == n.drawWindClass) mark = kPosDrawing;
  // The sorter's button stands for both of its views, the list and the thumbnails.
  else if ((n.sorterClass && proc == n.sorterClass) || (n.slideClass && proc == n.slideClass)) mark = kPosSorter;
  if (mark >= 0) strip.buttons[size_t(mark)].state |= kButtonPressed;
}

// Releases the first pressed button of the four and returns 1, or 0 if none was pressed.
int16_t ClearScrollBarButtons(WindowRef) {
  ButtonTable& strip = SBarButtons();
  for (int16_t i = 0; i < 4; ++i) {
    SheetButton& b = strip.buttons[size_t(i)];
    if (b.state & kButtonPressed) {
      b.state &= uint8_t(~kButtonPressed);
      DrawAButton(b);
      return 1;
    }
  }
  return 0;
}

// Moves the mark to the drawing button. If it is already there nothing is redrawn, and the other
// buttons are not looked at.
void ResetPageScrollButton(WindowRef window) {
  ButtonTable& strip = SBarButtons();
  if (strip.buttons[kPosDrawing].state & kButtonPressed) return;
  ClearScrollBarButtons(window);
  strip.buttons[kPosDrawing].state |= kButtonPressed;
  DrawAButton(strip.buttons[kPosDrawing]);
}

// Despite the name, the result is an index into NewButtons and not a button ID. Other kinds, such
// as the sorter and the outliner, give -1, which callers take to mean that there is no new button.
int16_t ReturnSheetButtonID(WindowRef window) {
  ASheetToken token;
  GetFrontSheet(window, &token);
  switch (token.kind) {
    case kTokenDrawing: return 0;
    case kTokenDataSheet: return 1;
    case kTokenTextSheet: return 2;
    case kTokenTemplate: return 3;
    case kTokenBackground: return 4;
    default: return -1;
  }
}

// text needs room for maxLength + 1 bytes, as the closing zero is not counted; callers pass 255
// for an array of 256. The result is empty when no name is found.
void GetTitleText(char* text, int16_t maxLength) {
  text[0] = 0;
  WindowRef window = GetCurrentDocumentWindow();
  Handle notebook = GetCurrentNoteBook();
  ASheetToken token;
  GetFrontSheet(window, &token);
  std::string title;
  if (IsDrawingTokenKind(token.kind)) {
    DrawingRec* d = nullptr;
    // Names are stored with their length in the first byte, so the characters start at name + 1.
    if (IDtoPDrawHandle(notebook, token.id, &d) && d) title.assign(reinterpret_cast<const char*>(d->name + 1), d->name[0]);
  } else if (token.kind == kTokenDataSheet || token.kind == kTokenTextSheet) {
    if (SheetRec* s = CurrentSheet(notebook)) title.assign(reinterpret_cast<const char*>(s->name + 1), s->name[0]);
  } else if (token.kind == kTokenSorter) {
    title = ListText(kSheetLabelList, kSorterTitleItem);
  } else if (token.kind == kTokenOutliner) {
    title = ListText(kSheetLabelList, kOutlinerTitleItem);
  }
  if (title.size() > size_t(maxLength)) title.resize(size_t(maxLength));
  std::memcpy(text, title.c_str(), title.size() + 1);
}

int16_t ClickARowOfButtons(WindowRef window, ButtonTable& table, Point where, bool* pressed) {
  int16_t result = 0;
  bool first = true;
  Point mouse = where;
  // The first pass runs even if the mouse is already up, so a quick click still counts. Later
  // passes follow the mouse, so a press dragged off one button can go on to another.
  while (first || ev::StillDown()) {
    if (!first) win::GetMouse(&mouse);
    for (int16_t i = 0; i < CountButtons(table); ++i) {
      SheetButton& b = table.buttons[size_t(i)];
      if (b.help <= 0 || !gfx::PtInRect(mouse, b.rect)) continue;
      Rect r = b.rect;
      // The button's rectangle, grown by one pixel and turned into screen coordinates. It is
      // stored before the click is passed on, because the button's action runs inside
      // ClickAButton.
      gfx::InsetRect(&r, -1, -1);
      Point tl = win::LocalToGlobal(window, Point{r.top, r.left});
      Point br = win::LocalToGlobal(window, Point{r.bottom, r.right});
      popupMenuButtonRect = Rect{tl.v, tl.h, br.v, br.h};
      result = ClickAButton(window, &b, mouse, pressed);
    }
    // A press that began on no button ends at once, instead of holding the loop until the mouse is
    // released.
    if (first && result == 0) {
      bool any = false;
      for (int16_t i = 0; i < CountButtons(table); ++i) any |= gfx::PtInRect(where, table.buttons[size_t(i)].rect);
      if (!any) return 0;
    }
    first = false;
  }
  return result;
}

// Returns 0 when the point misses the button or its control is hidden, so the caller can tell that
// from a handled press. Otherwise the class procedure is asked first, and the button stays pressed
// under the mouse until release or until the mouse leaves it. pressed may be null.
int16_t ClickAButton(WindowRef window, SheetButton* b, Point where, bool* pressed) {
  ControlRef control = FindAButton(*b);
  if (!gfx::PtInRect(where, b->rect) || (control && !ctl::IsControlVisible(control))) return 0;
  ClassProc proc = ClassOf(window);
  intptr_t record = reinterpret_cast<intptr_t>(b);
  // A refused button beeps and shows why for as long as the mouse is held on it. It still returns
  // 1, since the click has been used up.
  if (!QPSendMessage(proc, kMsgCheckButton, window, record)) {
    ev::SysBeep(1);
    ShowHelp(kStripDisabledList, *b);
    Point mouse = where;
    while (ev::StillDown() && gfx::PtInRect(mouse, b->rect)) win::GetMouse(&mouse);
    ClearHelp();
    return 1;
  }
  ShowHelp(kStripHelpList, *b);
  bool inside = true;
  b->state |= kButtonPressed;
  DrawAButton(*b);
  int16_t result = 1;
  // This kind acts as soon as it is pressed and not again on release. The other two kinds wait, so
  // that dragging off can cancel them.
  if (b->kind == kImmediateButton) result = int16_t(QPSendMessage(proc, kMsgDoButton, window, record));
  Point mouse = where;
  while (ev::StillDown()) {
    win::GetMouse(&mouse);
    if (!gfx::PtInRect(mouse, b->rect)) {
      inside = false;
      break;
    }
  }
  if (inside) {
    // A toggle stays down after release and shows the chosen view; the others spring back before
    // their action runs.
    if (b->kind != kToggleButton) b->state &= uint8_t(~kButtonPressed);
    DrawAButton(*b);
    if (b->kind == kPushButton || b->kind == kToggleButton)
      result = int16_t(QPSendMessage(proc, kMsgDoButton, window, record));
  } else {
    b->state &= uint8_t(~kButtonPressed);  // left the button: it does not act
  }
  if (pressed) *pressed = (b->state & kButtonPressed) != 0;
  DrawAButton(*b);
  if (window) win::InvalWindowRect(window, b->rect);
  ClearHelp();
  return result;
}

ControlRef FindAButton(const SheetButton& b) {
  WindowRef window = PortWindow();
  ControlRef control = 0;
  // ID 11265 is looked up as 11264, so both find the same control. The result is 0 when there is
  // no window or no such control.
  if (!window || ctl::GetControlByID(window, IdOf(b.id == 11265 ? 11264 : b.id), &control) != 0) return 0;
  return control;
}

// Makes the control at the first drawing, then brings it in line with the table at each call:
// bounds, title and pressed value. A titled button shows text; the others show the icon whose
// number is their ID.
void DrawAButton(const SheetButton& b) {
  WindowRef window = PortWindow();
  if (!window) return;
  ControlRef control = FindAButton(b);
  if (!control) {
    ctl::ControlLayout layout;
    layout.kind = ctl::kBevelButton;
    layout.bounds = b.rect;
    layout.id = IdOf(b.id);
    if (b.state & kButtonTitled) layout.title = FittedTitle(b);
    if (ctl::CreateControl(window, layout, &control) != ctl::kNoErr || !control) return;
    if (!(b.state & kButtonTitled)) ctl::SetBevelButtonColorIcon(control, b.id);
    ctl::ShowControl(control);
  }
  // Compared first, so that a control already in place is not set again.
  if (!SameRect(ctl::GetControlBounds(control), b.rect)) ctl::SetControlBounds(control, b.rect);
  if (b.state & kButtonTitled) {
    std::string fitted = FittedTitle(b);
    if (fitted != ctl::GetControlTitle(control)) ctl::SetControlTitle(control, fitted);
  }
  ctl::SetControlValue(control, (b.state & kButtonPressed) ? 1 : 0);
  // A hidden control is brought up to date as well, but not drawn, so it is right when it is next
  // shown.
  if (ctl::IsControlVisible(control)) ctl::DrawOneControl(control);
}

void MoveAButton(const SheetButton& b) {
  ControlRef control = FindAButton(b);
  if (control && !SameRect(ctl::GetControlBounds(control), b.rect)) ctl::SetControlBounds(control, b.rect);
}

void ShowAButton(const SheetButton& b) {
  if (ControlRef control = FindAButton(b)) ctl::ShowControl(control);
}

void HideAButton(const SheetButton& b) {
  if (ControlRef control = FindAButton(b)) ctl::HideControl(control);
}

void ShowAndMoveAButton(SheetButton* b) {
  ControlRef control = FindAButton(*b);
  if (!control) return;
  if (!ctl::IsControlVisible(control)) {
    if (b->rect.right < -kMovedAway / 2) b->rect.right = int16_t(b->rect.right + kMovedAway);
    ctl::ShowControl(control);
    MoveAButton(*b);
  }
}

// Acts only on a visible control, so a second call does not shift the edge again. Only the right
// edge moves; the left one stays.
void HideAndMoveAButton(SheetButton* b) {
  ControlRef control = FindAButton(*b);
  if (!control) return;
  if (ctl::IsControlVisible(control)) {
    ctl::HideControl(control);
    b->rect.right = int16_t(b->rect.right - kMovedAway);
    MoveAButton(*b);
  }
}

// Builds a block with a two-byte count followed directly by one record for each button shown. The
// handle is kept here and reused, so callers must not dispose of it, and the next call overwrites
// its contents.
Handle StripHelpRecords() {
  static Handle records = nullptr;
  const ButtonTable& strip = SBarButtons();
  std::vector<StripButton> shown;
  for (const SheetButton& b : strip.buttons) {
    if (b.rect.right <= 0 || b.rect.bottom <= b.rect.top) continue;  // not laid out, or moved away
    shown.push_back(StripButton{b.id, b.rect, uint8_t(b.help), 0, {}});
  }
  const int32_t size = int32_t(2 + shown.size() * sizeof(StripButton));
  if (!records) records = NewZeroHandle(size);
  else mem::SetSize(records, size);
  // Covers a failed first allocation and a failed resize alike, before anything is copied into the
  // block.
  if (!records || mem::GetSize(records) != size) return nullptr;
  const int16_t count = int16_t(shown.size());
  std::memcpy(*records, &count, 2);
  if (!shown.empty()) std::memcpy(*records + 2, shown.data(), shown.size() * sizeof(StripButton));
  return records;
}

void InstallButtonStrip() {
  // Starts from the services already set and replaces only the strip's four, so that the others
  // survive when the whole set is stored again.
  WindowKitServices kit = WindowKit();
  kit.buttonStrip = StripHelpRecords;
  kit.scrollButtonsWidth = SetScrollBarButtons;
  // The view shown is marked pressed before each drawing of the strip.
  kit.drawScrollButtons = [](WindowRef window) {
    SetScrollButton(window);
    DrawScrollBarButtons(window);
  };
  kit.clickScrollButtons = [](WindowRef window, Point where) { ClickScrollBarButtons(window, where); };
  SetWindowKitServices(&kit);
}
