// Clicks, click loops, mouse movement, scrolling and keys of the gallery lists.
#include "chart/objects/gallery_interaction.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "chart/objects/gallery_lists.h"
#include "chart/objects/template_collection.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/cf/locale.h"
#include "platform/clock/clock.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/radio_groups.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/help_tags.h"

// Turns presses, drags, wheel turns and keys over the chart gallery into a selected cell, a shown
// name or preview, an enabled OK button or a finished dialog. A click procedure runs LClick, which
// calls the view's click loop until the button comes up; keys arrive through GalleryKeyHandler and
// go on to BeforeKeyProc. These paths share LastCell, OldCell and LastSelection, and two tick
// stamps, one for double clicks and one for help tags. A list has to be installed and fitted
// before a cell can be selected. A change of settings by a command key refilters the gallery and
// forgets the selection.
uint32_t LastTempClick = 0;
// The tick from which the help delay is counted. HoldToHelp sets it to zero, a time long past, so
// that the click loop finds the tag due.
uint32_t LastPopInfoTick = 0;

namespace {

constexpr GalleryCell kNoCell{-1, -1};
// Ticks run at about 60 a second: a help tag waits half a second, a typed name ends after a pause
// of one second, and a held scroll arrow steps about seven times a second.
constexpr uint32_t kHelpDelayTicks = 30;
constexpr uint32_t kTypeToPause = 60;
constexpr uint32_t kScrollRepeatTicks = 8;

bool Same(GalleryCell a, GalleryCell b) { return a.row == b.row && a.column == b.column; }
// InstallIconList stores 5 in st_currentValue and InstallScrollList stores 6, so this test also
// decides how cells are mapped to templates.
bool IconView() { return st_currentValue == 5; }
// The name typed so far and when its last key came. A gallery that opens
// starts a name of its own, however soon after the last one it comes.
struct TypedName {
  uint32_t lastKeyTime = 0;
  TypedPrefix prefix{};
};
TypedName gTyped;

// The exclusive upper bound of positions. In the list view the header rows take up positions
// beside the templates; the icon view has templates alone.
int16_t Limit() { return int16_t(IconView() ? ChartCount : ChartCount + kHeaderRows); }
// Gallery order in the icon view runs down three rows and then on to the next column: row 1 of
// column 2 is position 7. kNoCell gives -4, which is below ChartCount, so code that may hold it
// has to test the row or column as well.
int32_t Position(GalleryCell c) { return int32_t(c.column) * 3 + c.row; }

DialogItemListH Items() { return PlotDialogData; }

// A null template empties the name: a lone zero length byte is an empty Pascal string.
void ShowName(DialogItemListH items, const TemplateDesc* t) {
  unsigned char empty[1] = {0};
  if (items) SetNewText(items, kItemTemplateName, t ? t->name() : empty, 1);
}

void InvalItem(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  if (it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

void EnableOK(bool on) {
  SetShellButtons(on, 0);
  if (DialogItemListH items = Items()) EnableAnItem(items, 1, on);
}

// The gallery drawn at once when a press or a drag changes its selection,
// so that the cell under the button is hilited while the button is down.
void ShowSelectionNow() {
  DialogItemListH items = Items();
  if (!items || !(*items)->window) return;
  InvalItem(items, kItemGallery);
  win::UpdateWindowNow((*items)->window);
}

// The unsigned subtraction stays right when the tick counter wraps around. The time runs from the
// end of the last click, since the click procedures stamp LastTempClick on their way out.
bool DoubleClickTime() { return ev::TickCount() - LastTempClick < ev::GetDblTime(); }

// The mouse in the dialog window's coordinates.
Point LocalMouse() {
  Point g{};
  ev::GetGlobalMouse(&g);
  DialogItemListH items = Items();
  return items && (*items)->window ? win::GlobalToLocal((*items)->window, g) : g;
}

// Tracks the button in a list: the cell under the point is selected, the
// click loop runs once and then while the button is down and asks to go on
// (so that a click whose button is up before it is read still reaches a
// heading's triangle), and the cell under the mouse when tracking ends is
// the selection.
void LClick(Point where, GalleryList* list, bool (*loop)()) {
  auto select = [list](GalleryCell cell) {
    // An invalid cell or the present selection changes nothing, so a mouse that stays on its cell
    // causes no redraw.
    if (!LCellValid(list, cell) || Same(cell, LGetSelect(list))) return;
    LSetSelect(list, false, LGetSelect(list));
    LSetSelect(list, true, cell);
    ShowSelectionNow();
  };
  select(LCellAt(list, where));
  bool tracked = true;
  do {
    // A loop that returns false has placed the selection itself, so the mouse is not asked for a
    // last cell. PlotListClickLoop does so after toggling a category, when other rows may lie
    // under the mouse.
    if (loop && !loop()) {
      tracked = false;
      break;
    }
  } while (ev::StillDown());
  Point end = LocalMouse();
  if (tracked && (end.h != where.h || end.v != where.v)) select(LCellAt(list, end));
}

// A press on a view's scroll bar: an arrow steps one column (row of the
// list view) and the track a page, again and again while the button is
// held; the thumb follows the mouse until the button comes up.
void TrackScrollBar(DialogItemListH items, GalleryList* list, Point where) {
  // The part is fixed at the press: a held arrow or track goes on stepping even when the mouse
  // slides off it.
  const int16_t part = LScrollPartAt(list, where);
  if (part == kGalleryNoPart) return;
  const bool across = list->iconView;
  auto along = [&](Point p) { return int16_t(across ? p.h : p.v); };
  const Rect startThumb = LScrollThumbRect(list);
  // Where the thumb was caught. With the thumb starting at 40 and a press at 46, grab is 6; a
  // mouse at 60 then puts the thumb's start at 54, so the thumb does not jump to the pointer.
  const int16_t grab = int16_t(along(where) - (across ? startThumb.left : startThumb.top));
  // A page is the number of whole cells in view, but at least one so that a press on the track
  // still moves. The cell size is raised to one to avoid a division by zero.
  const int16_t page = across ? int16_t(std::max(1, (list->view.right - list->view.left) / std::max<int>(1, list->cellWidth)))
                              : int16_t(std::max(1, (list->view.bottom - list->view.top) / std::max<int>(1, list->cellHeight)));
  // A reference into the list itself: what LScroll changes shows through it, and dragging the
  // thumb writes the new first line straight into the list.
  int16_t& first = across ? list->leftColumn : list->topRow;
  Point mouse = where;
  do {
    const int16_t before = first;
    if (part == kGalleryThumb) {
      first = LLineForThumbAt(list, int16_t(along(mouse) - grab));
    } else {
      int16_t step = part == kGalleryLeftArrow ? -1 : part == kGalleryRightArrow ? 1
                   : part == kGalleryPageLeft ? int16_t(-page) : page;
      if (across)
        LScroll(list, 0, step);
      else
        LScroll(list, step, 0);
    }
    // At either end of the list the line stays the same and nothing is redrawn.
    if (first != before) InvalItem(items, kItemGallery);
    // The step comes before the button is read, so a quick click still scrolls once. Leaving here
    // also skips the repeat delay once the button is up.
    if (!ev::StillDown()) break;
    if (part != kGalleryThumb) clk::Delay(kScrollRepeatTicks);
    mouse = LocalMouse();
  } while (ev::StillDown());
}

void ShowHelpTag(const TemplateDesc* t, const Rect& cellRect) {
  int16_t index = HelpIndexOfKind(t->kind());
  if (index > 0) PopUpInfo(cellRect, kGalleryHelpTags, index);
}

// Holding the button on a cell for the double-click time makes its help
// tag due at once.
void HoldToHelp(GalleryCell cell) {
  if (!ev::StillDown()) return;
  // This blocks for a whole double-click time while the button is held. Setting OldCell to the
  // cell and the stamp to zero then satisfies both conditions of the click loops for a tag: the
  // same cell, and more than 30 ticks gone by.
  clk::Delay(ev::GetDblTime());
  if (ev::StillDown()) {
    OldCell = cell;
    LastPopInfoTick = 0;
  }
}

void AfterLoopStep(GalleryCell cell) {
  // The help delay starts afresh when the mouse has come to another cell or the button is up.
  if (!Same(cell, OldCell) || !ev::Button()) LastPopInfoTick = ev::TickCount();
  OldCell = cell;
  // RefilterAfterKey turns OK off and sets FirstTime; the first tracked step after that sets OK
  // from the real selection, once.
  if (FirstTime) {
    GalleryCell s = LGetSelect(PlotList);
    EnableOK(s.row >= 0 && CellToTemplatePtr(s));
    FirstTime = 0;
  }
}

// After any settings change by a key: refilter as a click would.
int16_t RefilterAfterKey(DialogItemListH items) {
  if (!ReadPlotDialogSettings(items)) return 1;
  if (!ChartFiller.handle) ConstructChartTemplates(FilterText, 0);
  // ChartCount must be current before the refit, because RefitPlotList sizes the grid from it.
  ChartCount = SortGallery();
  RefitPlotList();
  InvalItem(items, kItemGallery);
  if (PlotList) LSetSelect(PlotList, false, LGetSelect(PlotList));
  EnableOK(false);
  // After sorting, the same cell may show another template, so the remembered cells and the
  // template pointer are dropped together.
  OldCell = LastCell = kNoCell;
  LastSelection = nullptr;
  ShowName(items, nullptr);
  FirstTime = 1;
  return 1;
}

void SetAllCategories(DialogItemListH items, int16_t value) {
  for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) SetItemValue(items, n, value);
}

// Counts the characters of a UTF-8 text.
size_t Characters(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// The first count characters of a UTF-8 text.
std::string FirstCharacters(const std::string& s, size_t count) {
  size_t i = 0, seen = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      // Stopping at the first byte of the following character keeps the trailing bytes of the last
      // wanted one. For one character of a two-byte accented letter followed by "t", i ends at 2.
      if (seen == count) break;
      ++seen;
    }
  }
  return s.substr(0, i);
}

// Keys typed in the dialog while the gallery panel is current go through
// the panel's key filter first; a key it handles goes no further.
OSStatus GalleryKeyHandler(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  DialogItemListH items = ListOfData(data);
  if (!IsValidHdl(items) || !PlotList) return ev::kEventNotHandledErr;
  char ch = 0;
  uint32_t modifiers = 0;
  ev::GetEventParameter(event, ev::kParamKeyChar, ev::kTypeChar, nullptr, 1, nullptr, &ch);
  ev::GetParamUInt32(event, ev::kParamKeyModifiers, ev::kTypeUInt32, &modifiers);
  const uint32_t when = ev::EventTimeToTicks(ev::GetEventTime(event));
  // The cast through unsigned char matters where char is signed: byte 0xC3 arrives as 195 and not
  // as -61, which ProcessTypeTo would refuse. A result of zero hands the event on to the next
  // handler.
  return BeforeKeyProc(items, int16_t(static_cast<unsigned char>(ch)), modifiers, when) ? ev::kNoErr
                                                                                       : ev::kEventNotHandledErr;
}

}  // namespace

void InstallGalleryKeys(DialogItemListH items) {
  if (!items || !(*items)->window) return;
  gTyped = TypedName{};
  // Repeats are taken as well as first presses, so a held arrow key keeps moving the selection.
  static const ev::EventTypeSpec kKeys[2] = {{ev::kClassKeyboard, ev::kRawKeyDown},
                                             {ev::kClassKeyboard, ev::kRawKeyRepeat}};
  InstallListHandler(win::GetWindowEventTarget((*items)->window), GalleryKeyHandler, 2, kKeys, items);
}

void SelectGalleryCell(DialogItemListH items, GalleryCell cell) {
  if (!PlotList) return;
  // OldCell can be kNoCell after a refilter or lie outside a smaller grid; the list's own
  // selection is used then.
  GalleryCell previous = LCellValid(PlotList, OldCell) ? OldCell : LGetSelect(PlotList);
  LSetSelect(PlotList, false, previous);
  LSetSelect(PlotList, false, LGetSelect(PlotList));
  LSetSelect(PlotList, true, cell);
  // This scrolls to the list's selection, so the new cell must be selected before it.
  LAutoScroll(PlotList);
  LastCell = OldCell = cell;
  LastSelection = CellToTemplatePtr(cell);
  // A header row has no template: the name and preview are left alone, and OK goes off below.
  if (LastSelection) {
    if (IconView()) ShowName(items, LastSelection);
    else InvalItem(items, kItemPreview);
  }
  InvalItem(items, kItemGallery);
  EnableOK(LastSelection != nullptr);
}

int16_t PlotTemplateClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GalleryList* list = PlotIconList;
  if (!click || !list) return 0;
  Point where = click->where;
  if (gfx::PtInRect(where, list->view)) {
    GalleryCell cell = LCellAt(list, where);
    if (Position(cell) >= ChartCount) return 0;  // an empty cell: the selection stays
    if ((Same(cell, LastCell) || Same(cell, OldCell)) && DoubleClickTime()) return PanelOK((*items)->window);
    // Makes the first pass of the click loop stamp the time, so that the help delay runs from this
    // press and not from an earlier mouse move.
    ResetTime = 1;
    LClick(where, list, PlotTemplateClickLoop);
    GalleryCell s = LGetSelect(list);
    // A drag can end on an empty cell of the last column; the selection then climbs to the last
    // template there. With 7 templates, row 2 of column 2 is position 8, row 1 is 7 and row 0 is
    // 6, so row 0 is taken.
    if (s.row >= 0 && Position(s) >= ChartCount) {
      LSetSelect(list, false, s);
      while (s.row > 0 && Position(s) >= ChartCount) --s.row;
      LSetSelect(list, true, s);
      LastCell = OldCell = s;
    }
    if (Same(s, LastCell) && DoubleClickTime()) return PanelOK((*items)->window);
    int32_t number = 0;
    if (LGetCellNumber(list, s, &number) >= 2 && number - 1 < ChartCount) {
      LastSelection = IndexToTemplatePtr(int16_t(number - 1));
      if (LastSelection) {
        EnableOK(true);
        ShowName(items, LastSelection);
      } else {
        EnableOK(false);
      }
    }
    LastCell = s;
    InvalItem(items, item);
  } else {
    TrackScrollBar(items, list, where);
  }
  LastTempClick = ev::TickCount();
  return 0;
}

int16_t PlotListClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GalleryList* list = PlotScrollList;
  if (!click || !list) return 1;
  Point where = click->where;
  GalleryCell at = LCellAt(list, where);
  // A press in the view but below the last row goes to TrackScrollBar too, which finds no part
  // there and returns.
  if (gfx::PtInRect(where, list->view) && at.row >= 0 && at.row < Limit()) {
    GalleryCell row{at.row, 0};
    if ((Same(row, LastCell) || Same(row, OldCell)) && DoubleClickTime())
      return CellToTemplatePtr(LastCell) ? PanelOK((*items)->window) : 1;
    ResetTime = 1;
    LClick(where, list, PlotListClickLoop);
    GalleryCell s = LGetSelect(list);
    if (Same(s, LastCell)) {
      if (DoubleClickTime()) return CellToTemplatePtr(LastCell) ? PanelOK((*items)->window) : 1;
    } else {
      LastCell = s;
      if (TemplateDesc* t = CellToTemplatePtr(s)) {
        LastSelection = t;
        EnableOK(true);
        InvalItem(items, kItemPreview);
      } else {
        EnableOK(false);
      }
    }
    InvalItem(items, item);
  } else {
    TrackScrollBar(items, list, where);
  }
  LastTempClick = ev::TickCount();
  return 1;
}

bool PlotTemplateClickLoop() {
  GalleryList* list = PlotIconList;
  DialogItemListH items = Items();
  if (!list) return true;
  if (ResetTime) {
    LastPopInfoTick = ev::TickCount();
    ResetTime = 0;
  }
  Point mouse = LocalMouse();
  GalleryCell cell = LCellAt(list, mouse);
  HoldToHelp(cell);
  // Over the empty cells after the last template, or outside the cells, the selection and the
  // remembered cell stay as they were.
  if (cell.column >= 0 && Position(cell) < ChartCount) {
    if (Same(cell, OldCell)) {
      if (ev::TickCount() - LastPopInfoTick > kHelpDelayTicks)
        if (TemplateDesc* t = CellToTemplatePtr(cell)) {
          ShowHelpTag(t, LCellRect(list, cell));
          ResetTime = 1;
          return true;
        }
    } else {
      if (LCellValid(list, OldCell)) LSetSelect(list, false, OldCell);
      LSetSelect(list, true, cell);
      LastSelection = CellToTemplatePtr(cell);
      ShowName(items, LastSelection);
      ShowSelectionNow();
    }
    AfterLoopStep(cell);
  }
  return true;
}

bool PlotListClickLoop() {
  GalleryList* list = PlotScrollList;
  DialogItemListH items = Items();
  if (!list) return true;
  Point mouse = LocalMouse();
  // The mouse may stray 30 pixels above or below the rows before a pass is skipped; sideways there
  // is no such margin.
  if (mouse.h < list->view.left || mouse.h > list->view.right || mouse.v < list->view.top - 30 ||
      mouse.v > list->view.bottom + 30)
    return true;
  if (ResetTime) {
    LastPopInfoTick = ev::TickCount();
    ResetTime = 0;
  }
  int16_t rowAt = list->cellHeight > 0 ? int16_t((mouse.v - list->view.top) / list->cellHeight + list->topRow) : -1;
  // Integer division rounds toward zero: with rows 20 pixels high and topRow 5, a mouse 10 pixels
  // above the view would still give row 5. Points above the view are therefore ruled out here.
  if (mouse.v < list->view.top) rowAt = -1;
  GalleryCell row{rowAt, 0};
  HoldToHelp(row);
  if (row.row < 0 || row.row >= Limit() || row.row >= list->rows) return true;
  int32_t number = 0;
  LGetCellNumber(list, row, &number);
  bool header = number < 0;
  // The first 20 pixels of a row belong to the triangle; a press further right selects the row,
  // header or template.
  if (mouse.h >= list->view.left + 20) {
    if (!Same(row, OldCell)) {
      LastCell = row;
      LastSelection = CellToTemplatePtr(row);
      if (LCellValid(list, OldCell)) LSetSelect(list, false, OldCell);
      InvalItem(items, kItemPreview);
      LSetSelect(list, true, row);
      EnableOK(LastSelection != nullptr);
      ShowName(items, nullptr);
      ShowSelectionNow();
    } else if (gfx::PtInRect(mouse, list->view) && ev::TickCount() - LastPopInfoTick > kHelpDelayTicks) {
      if (TemplateDesc* t = CellToTemplatePtr(row)) ShowHelpTag(t, LCellRect(list, row));
      ResetTime = 1;
      return true;
    }
  } else if (header) {
    // The triangle of a header row opens or closes its category.
    int16_t code = int16_t(-number);
    // A header cell holds its category's item number negated, so -9 toggles item 9.
    int16_t value = int16_t(!ItemOf(items, code)->value);
    SetItemValue(items, code, value);
    // With the Option key the change is passed on as a click on the show-all or no-categories
    // item, so it reaches beyond this one category.
    if (ev::GetCurrentKeyModifiers() & ev::kOptionKey)
      ClickAfterProc(items, value ? kItemShowAll : kItemNoCategories, nullptr);
    else
      ClickAfterProc(items, kItemGallery, nullptr);
    // PlotListClick tests for a double click after the loop ends; a zero stamp keeps a press on a
    // triangle from passing that test.
    LastTempClick = 0;
    // Waits for the release, so that one press toggles the category once.
    while (ev::StillDown()) {
    }
    list = PlotScrollList;
    GalleryCell found = kNoCell;
    // The header is looked up by its number, since opening or closing categories can move it to
    // another row.
    for (int16_t r = row.row; list && r < list->rows; ++r) {
      int32_t d = 0;
      if (LGetCellNumber(list, GalleryCell{r, 0}, &d) && d == number) {
        found = GalleryCell{r, 0};
        break;
      }
    }
    if (found.row < 0) {
      // One past the last row is a cell LCellValid refuses, so it is neither deselected later nor
      // taken for a row that was clicked before.
      OldCell = LastCell = GalleryCell{int16_t(list ? list->rows : 0), 0};
      return false;
    }
    LSetSelect(list, false, LGetSelect(list));
    LSetSelect(list, true, found);
    LAutoScroll(list);
    OldCell = LastCell = found;
    InvalItem(items, kItemGallery);
    return false;
  } else {
    return true;  // the triangle strip of a template row
  }
  AfterLoopStep(row);
  return true;
}

void IconMouseMovedProc(WindowRef window, intptr_t parameter) {
  static GalleryCell remembered = kNoCell;
  GalleryList* list = PlotIconList;
  DialogItemListH items = Items();
  const Point* global = reinterpret_cast<const Point*>(parameter);
  if (list && global && window) {
    Point where = win::GlobalToLocal(window, *global);
    if (gfx::PtInRect(where, list->view)) {
      GalleryCell cell = LCellAt(list, where);
      // The name is written when the mouse enters another cell, not again for moves inside it.
      if (!Same(cell, remembered) && Position(cell) < ChartCount) {
        if (TemplateDesc* t = CellToTemplatePtr(cell)) ShowName(items, t);
        remembered = cell;
      }
    } else if (remembered.row >= 0) {
      // Leaving the cells brings back the name of the last chosen cell, or empties it when there
      // is none.
      ShowName(items, LastCell.row >= 0 ? CellToTemplatePtr(LastCell) : nullptr);
      remembered = kNoCell;
    }
  }
  // Mouse movement starts the help delay again, wherever the mouse is.
  LastPopInfoTick = ev::TickCount();
}

void ListScrollProc(WindowRef window, intptr_t parameter) {
  const auto* scroll = reinterpret_cast<const WindowScrollParams*>(parameter);
  DialogItemListH items = Items();
  DialogItem* it = ItemOf(items, kItemGallery);
  if (!scroll || !it || !window || !PlotList) return;
  Point where = win::GlobalToLocal(window, scroll->where);
  if (!gfx::PtInRect(where, it->rect)) return;
  // The icon view scrolls only sideways: the wheel turns its columns.
  const bool sideways = PlotList == PlotIconList;
  switch (scroll->direction) {
    case kScrollLineUp: LScroll(PlotList, int16_t(sideways ? 0 : -1), int16_t(sideways ? -1 : 0)); break;
    case kScrollLineDown: LScroll(PlotList, int16_t(sideways ? 0 : 1), int16_t(sideways ? 1 : 0)); break;
    case kScrollLineLeft: LScroll(PlotList, 0, -1); break;
    case kScrollLineRight: LScroll(PlotList, 0, 1); break;
    default: return;
  }
  InvalItem(items, kItemGallery);
}

// A result of 1 means the key is used up; 0 lets it go on to the dialog. Arrow keys become a row
// or column step, Return and Enter are settled in the switch, and other keys go to the command
// keys or the typed name.
int16_t BeforeKeyProc(DialogItemListH items, int16_t key, uint32_t modifiers, uint32_t when) {
  uint32_t& lastKeyTime = gTyped.lastKeyTime;
  TypedPrefix& prefix = gTyped.prefix;
  GalleryList* list = PlotList;
  int16_t dRow = 0, dColumn = 0;
  switch (key) {
    case 28: dColumn = -1; break;
    case 29: dColumn = 1; break;
    case 30: dRow = -1; break;
    case 31: dRow = 1; break;
    case 3: case 13: {
      GalleryCell s = LGetSelect(list);
      // The icon view swallows Return while no cell is chosen and passes it on otherwise. The list
      // view does the same for template rows, but on a header row it toggles the category and
      // keeps the key.
      if (IconView()) return LastCell.row < 0 ? 1 : 0;
      if (s.row < 0) return 1;
      int32_t number = 0;
      LGetCellNumber(list, s, &number);
      if (number >= 0) return 0;
      SetItemValue(items, int16_t(-number), int16_t(!ItemOf(items, int16_t(-number))->value));
      ClickAfterProc(items, kItemGallery, nullptr);
      return 1;
    }
    default:
      if (modifiers & ev::kCmdKey) return ProcessCommandKeys(items, key);
      return ProcessTypeTo(key, &lastKeyTime, &prefix, when);
  }
  if (!list) return 1;
  GalleryCell from = LGetSelect(list);
  // With nothing selected the step starts from the top left cell: Down selects row 1, while Up
  // finds no cell and changes nothing.
  if (from.row < 0) from = GalleryCell{0, 0};
  GalleryCell to = from;
  if (dColumn && to.column + dColumn >= 0 && to.column + dColumn < list->columns) to.column = int16_t(to.column + dColumn);
  if (dRow) {
    int16_t r = int16_t(to.row + dRow);
    // A vertical step past the end of a column goes on in the next: in three rows, Down from row 2
    // of column 0 leads to row 0 of column 1, and Up leads back.
    if (r >= 0 && r < list->rows) {
      to.row = r;
    } else if (r < 0 && to.column > 0) {
      to.row = int16_t(list->rows - 1);
      to.column = int16_t(to.column - 1);
    } else if (r >= list->rows && to.column + 1 < list->columns) {
      to.row = 0;
      to.column = int16_t(to.column + 1);
    }
  }
  // A step can land on an empty cell of the last column and then climbs to a filled one. With 7
  // templates, Right from row 1 of column 1 reaches position 7, which is empty, and so settles on
  // row 0, position 6.
  int32_t limit = Limit();
  // Grid positions as the walk counts them: column by column in the icon view.
  auto position = [list](GalleryCell c) { return int32_t(c.column) * list->rows + c.row; };
  while (to.row > 0 && position(to) >= limit) --to.row;
  if (position(to) >= limit) return 1;
  if (Same(to, from)) return 1;
  SelectGalleryCell(items, to);
  return 1;
}

int16_t ProcessCommandKeys(DialogItemListH items, int16_t key) {
  // Kept between calls. It starts at 1 and is flipped before use, so the first press turns all
  // categories on and the second turns them off.
  static int16_t showAll = 1;
  switch (key) {
    case 'A': case 'a':
      showAll = int16_t(!showAll);
      SetAllCategories(items, showAll ? 0 : 1);
      break;
    case 'I': case 'i':
      // The view is rebuilt when it is not the current one already. The new list has no fitted
      // cells until the Set routine has run.
      if (!ItemOf(items, kItemIconView)->value) {
        SetRadioButton(1, kItemIconView);
        InstallIconList();
        SetPlotIconList(PlotIconList, ChartCount);
      }
      break;
    case 'L': case 'l':
      if (!ItemOf(items, kItemListView)->value) {
        SetRadioButton(2, kItemIconView);
        InstallScrollList();
        SetPlotScrollList(PlotScrollList, ChartCount);
      }
      break;
    case 'O': case 'o': {
      // The library command returns early, without the refilter that follows the other keys.
      WindowClickParams none{};
      ClickAfterProc(items, kItemOpenLibrary, &none);
      return 1;
    }
    case 'S': case 's':
      SetItemValue(items, kItemSampleData, int16_t(!ItemOf(items, kItemSampleData)->value));
      break;
    case '1': case '4': {
      // 16 stands for no category being on. From there '1' goes to the first category and '4' to
      // the last; otherwise they go to the neighbour of the first one that is on, wrapping at the
      // ends.
      int16_t on = 16;
      for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n)
        if (ItemOf(items, n)->value) {
          on = n;
          break;
        }
      SetAllCategories(items, 0);
      int16_t next;
      if (key == '1') next = on >= kItemLastCategory ? int16_t(kItemFirstCategory) : int16_t(on + 1);
      else next = on <= kItemFirstCategory || on == 16 ? int16_t(kItemLastCategory) : int16_t(on - 1);
      SetItemValue(items, next, 1);
      break;
    }
    case '2':
      SetRadioButton(1, kItemOrdering1);
      break;
    case '3':
      SetRadioButton(2, kItemOrdering1);
      break;
    default: break;
  }
  RefilterAfterKey(items);
  return 1;
}

int16_t ProcessTypeTo(int16_t key, uint32_t* lastKeyTime, TypedPrefix* buffer, uint32_t when) {
  const uint32_t now = when ? when : ev::TickCount();
  uint8_t& length = buffer->bytes[0];
  // The length byte is checked too, so that a buffer holding an impossible length starts empty
  // instead of being written past its end.
  if (now - *lastKeyTime > kTypeToPause || length > kTypedPrefixLimit) length = 0;
  *lastKeyTime = now;
  if (key <= 0 || key > 255) return 0;
  // A prefix that has reached its room starts again with this key.
  if (length >= kTypedPrefixLimit) length = 0;
  // The limit leaves room for the terminator: the 62nd byte goes to index 62 and the zero to index
  // 63, the last of the 64.
  buffer->bytes[1 + length] = uint8_t(key);
  ++length;
  buffer->bytes[1 + length] = 0;
  std::string typed(reinterpret_cast<const char*>(buffer->bytes + 1), length);
  // The bytes are kept for the next key: 0xC3 alone finds nothing, and 0xA9 after it completes an
  // accented e.
  if (UTF8ToUnicode(typed).empty()) return 0;  // a character typed in parts
  size_t count = Characters(typed);
  GalleryCell match = kNoCell;
  int16_t walk = Limit();
  for (int16_t p = 0; p < walk && match.row < 0; ++p) {
    // Position 4 is row 1 of column 1 in the icon view and row 4 in the list view. Header rows
    // give no template and are passed over.
    GalleryCell cell = IconView() ? GalleryCell{int16_t(p % 3), int16_t(p / 3)} : GalleryCell{p, 0};
    const TemplateDesc* t = CellToTemplatePtr(cell);
    if (!t) continue;
    const unsigned char* name = t->name();
    std::string text(reinterpret_cast<const char*>(name + 1), std::min<size_t>(name[0], 63));
    if (Characters(text) < count) continue;
    // Just as many characters of the name as were typed are compared, and the first match in
    // gallery order wins, so "li" finds the first name that begins so.
    if (cf::CompareIgnoringCaseAndMarks(FirstCharacters(text, count), typed) == 0) match = cell;
  }
  if (match.row < 0) return 0;
  // When the match is already the last chosen cell nothing is redrawn, yet the key still counts as
  // used.
  if (!Same(match, LastCell)) SelectGalleryCell(Items(), match);
  return 1;
}
