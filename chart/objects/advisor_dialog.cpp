// The chart advisor's dialog and panel: the option buttons and their radio
// table, the suggestion list and its preview, the set-up, the save into the
// gallery settings, the dialog of its own and the preferences (see
// advisor_dialog.h).
#include "chart/objects/advisor_dialog.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "prefs/prefs_file.h"
#include "chart/objects/advisor_scoring.h"
#include "chart/objects/gallery_lists.h"  // DrawIconTemplate
#include "chart/objects/new_chart_dialog.h"  // CurrentClass
#include "chart/objects/template_collection.h"
#include "foundation/handles.h"
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/graphics/picture.h"
#include "platform/graphics/port.h"
#include "platform/resources/resources.h"
#include "platform/graphics/quickdraw.h"
#include "platform/text/port_text.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"

// Items 7 to 10, 12 to 14, 16 to 18, 20 to 22 and 24 to 26 are the five
// groups; 7, 12, 16, 20 and 25 are on at the start.
int16_t caRadioData[kAdvisorRadioItems] = {0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 0, 2, 1, 1,
                                           0, 2, 1, 1, 0, 2, 1, 1, 0, 1, 2, 1, 0, -1};
// The item list of the dialog or panel in use, null when there is none. The option table and the
// scoring work without it; Shown() guards the code that touches items on the screen.
DialogItemListH caDialogData;
// The five option values, one per group, each the place of the chosen button counted from 1.
// caRadioData holds the same choice by item, and ReadChartAdvisorSettings carries it over into
// this record.
ChartAdvisorSettings caData{};
// Set only while the advisor runs as a panel, 0 in its own dialog. EnableEnding and the
// double-click paths choose their behaviour by it.
WindowRef caWindow = 0;
ListerHandle caList;
// The slot, counted from 0, whose preview was drawn last; -1 for none. List rows count from 1, so
// row 3 is slot 2.
int16_t lastSuggestedChartSelection = -1;

namespace {

constexpr int16_t kGroupFirsts[5] = {kAdvisorOption1, kAdvisorOption2, kAdvisorOption3, kAdvisorOption4,
                                     kAdvisorOption5};
// The items switched off in a restricted dialog. Items 8, 12 and 25 must stay out of this list,
// because the restricted set-up turns exactly those on.
constexpr int16_t kRestrictedItems[6] = {7, 9, 13, 14, 24, 26};
constexpr int kNameLimit = 49;  // characters of a suggestion's name drawn

// The list and the preview keep separate click times, so a click in one followed by a click in the
// other does not count as a double click.
uint32_t gLastListClick = 0;
uint32_t gLastPreviewClick = 0;

const RGBColor kWhite{0xFFFF, 0xFFFF, 0xFFFF}, kBlack{0, 0, 0}, kFrame{0xBBBB, 0xBBBB, 0xBBBB};

bool Shown() { return IsValidHdl(caDialogData); }

// The number of buttons of the group that starts at first.
int16_t GroupSize(int16_t first) {
  // Item n has its entry at index n - 1, and a group ends at the first entry that is not positive.
  // From item 12 the entries 2, 1, 1, 0 give a size of 3.
  int16_t n = 0;
  for (int16_t i = int16_t(first - 1); i >= 0 && i < kAdvisorRadioItems && caRadioData[i] > 0; ++i) ++n;
  return n;
}

// The first item of the group that holds an item; 0 when it is no button.
int16_t GroupOf(int16_t item) {
  for (int16_t first : kGroupFirsts)
    if (item >= first && item < first + GroupSize(first)) return first;
  return 0;
}

// Null when no preferences are loaded or when their size is not that of the record, so that no
// field is written outside the block.
PrefsRecord* Prefs() { return currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize ? *currentPrefs : nullptr; }

bool DoubleClicked(uint32_t* last) {
  uint32_t now = ev::TickCount();
  // The unsigned difference stays right when the tick counter wraps around. A stored time of 0
  // means that no click came before.
  bool twice = *last != 0 && now - *last <= ev::GetDblTime();
  *last = now;
  return twice;
}

// OK (and the dialog's item 3) are on exactly when a suggestion is chosen,
// so that nothing stale is built.
void EnableEnding() {
  // Rows count from 1. A count of 0 or -1 suggestions fails the second test, so the buttons go off
  // while the list is empty or not yet scored.
  bool chosen = caList && GetFirstSelected(caList) >= 1 && GetFirstSelected(caList) <= numOfSuggestions;
  if (caWindow) {
    SetPaneltem(1, chosen);
  } else if (Shown()) {
    EnableAnItem(caDialogData, kAdvisorOK, chosen);
    EnableAnItem(caDialogData, kAdvisorUse, chosen);
  }
}

Rect PreviewRect() {
  DialogItem* it = Shown() ? ItemOf(caDialogData, kAdvisorPreview) : nullptr;
  return it ? it->rect : Rect{};
}

// Hands the template of a slot to the gallery settings as the choice.
void ChooseSlot(int16_t slot) {
  // The template is copied into the settings, and the cell of -1, -1 leaves no gallery cell as the
  // choice. For a slot without a template the earlier choice stays.
  if (TemplateDesc* t = SuggestedTemplate(slot)) {
    plotInfo.chosen = *t;
    plotInfo.cell = GalleryCell{-1, -1};
  }
}

// Draws the preview of a slot, or picture 1000 for none, centred in the rectangle.
void DrawPreview(int16_t slot, const Rect& r) {
  gfx::RGBBackColor(kWhite);
  gfx::EraseRect(r);
  gfx::RGBForeColor(kFrame);
  gfx::FrameRoundRect(r, 8, 8);
  gfx::RGBForeColor(kBlack);
  if (const TemplateDesc* t = SuggestedTemplate(slot)) {
    // Templates carry no picture of their own here: the kind's icon is drawn.
    Rect inner = r;
    gfx::InsetRect(&inner, 8, 8);
    DrawIconTemplate(t, inner);
    return;
  }
  Handle pic = res::Get(res::FourCC("PICT"), kAdvisorDefaultPicture);
  if (!pic) return;
  Rect frame = gfx::GetPictureFrame(pic);
  int16_t w = int16_t(frame.right - frame.left), h = int16_t(frame.bottom - frame.top);
  // Half of the spare space goes on each side: a picture 40 wide in a rectangle from 10 to 110
  // starts at 10 + 60 / 2 = 40. A larger picture sticks out evenly on both sides.
  int16_t left = int16_t(r.left + (r.right - r.left - w) / 2), top = int16_t(r.top + (r.bottom - r.top - h) / 2);
  gfx::DrawPicture(pic, Rect{top, left, int16_t(top + h), int16_t(left + w)});
  res::Release(pic);
}

}  // namespace

// --- the option buttons -------------------------------------------------------------

void SetChartAdvisorButton(int16_t value, int16_t first) {
  // The table is changed even without a dialog, and the items on the screen follow only when there
  // is one. The test for an empty group also keeps the clamp below from getting an upper limit
  // under 1.
  int16_t n = GroupSize(first);
  if (n < 1) return;
  for (int16_t k = 0; k < n; ++k) {
    caRadioData[first - 1 + k] = 1;
    if (Shown()) SetItemValue(caDialogData, int16_t(first + k), 0);
  }
  // A value out of range picks the nearest button: 5 in the group of three at item 12 becomes 3,
  // which turns on index 13, item 14.
  int16_t on = std::clamp<int16_t>(value, 1, n);
  caRadioData[first - 1 + on - 1] = 2;
  if (Shown()) SetItemValue(caDialogData, int16_t(first + on - 1), 1);
}

// When no button of the group is on, *value stays as the caller set it, so callers must fill it
// beforehand.
int16_t ReadChartAdvisorButton(int16_t* value, int16_t first) {
  int16_t n = GroupSize(first);
  for (int16_t k = 0; k < n; ++k)
    if (caRadioData[first - 1 + k] >= 2) *value = int16_t(k + 1);
  return *value;
}

// Returns 1 when at least one value differs from the record, which callers use to score again only
// after a real change.
int16_t ReadChartAdvisorSettings(ChartAdvisorSettings* s) {
  int16_t changed = 0;
  for (int i = 0; i < 5; ++i) {
    int16_t v = s->words[i];
    ReadChartAdvisorButton(&v, kGroupFirsts[i]);
    if (v != s->words[i]) changed = 1;
    s->words[i] = v;
  }
  return changed;
}

void InitChartAdvisorSettings(const int16_t options[5]) {
  for (int i = 0; i < 5; ++i) SetChartAdvisorButton(options[i], kGroupFirsts[i]);
}

// Changes the preferences record in memory and does not write it out here. The fifth option has a
// field of its own, apart from the array of four.
void UpdateChartAdvisorPrefs(const ChartAdvisorSettings* s) {
  PrefsRecord* p = Prefs();
  if (!p) return;
  for (int i = 0; i < 4; ++i) p->advisor[i] = s->words[i];
  p->advisor5 = s->words[4];
}

// Returns 1 only when the click was taken. Disabled and hidden items are turned away, which keeps
// the switched-off options of a restricted dialog from being chosen.
int16_t AdvisorRadioClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  int16_t first = GroupOf(item);
  if (!click || !first) return 0;
  DialogItem* it = ItemOf(items, item);
  if (!it || (it->flags & (kItemDisabled | kItemHidden))) return 0;
  if (!GenericButtonClick(items, item, click)) return 0;
  // The size is worked out anew on each pass, so cleared entries must be 1. A 0 would end the
  // group early and leave later buttons on.
  for (int16_t k = 0; k < GroupSize(first); ++k) {
    SetItemValue(items, int16_t(first + k), 0);
    caRadioData[first - 1 + k] = 1;
  }
  SetItemValue(items, item, 1);
  caRadioData[item - 1] = 2;
  // A click on the button that is already on changes no value, so the suggestions and the selected
  // row stay.
  if (ReadChartAdvisorSettings(&caData)) UpdateChartAdvisorDialog(&caData, 0);
  return 1;
}

// --- the suggestion list and the preview ----------------------------------------

int16_t UpdateChartAdvisorDialog(ChartAdvisorSettings* settings, int16_t fromData) {
  int16_t changed = CalcChartAdvisor(settings, fromData);
  // Scoring from the data can change the settings, so the buttons are set to match. Otherwise the
  // next ReadChartAdvisorSettings would put the old button values back into the record.
  if (fromData && Shown())
    for (int i = 0; i < 5; ++i) SetChartAdvisorButton(settings->words[i], kGroupFirsts[i]);
  if (changed && Shown()) {
    WindowRef w = (*caDialogData)->window;
    if (DialogItem* list = ItemOf(caDialogData, kAdvisorList)) {
      Rect r = list->rect;
      gfx::InsetRect(&r, 1, 1);
      win::InvalWindowRect(w, r);
    }
    win::InvalWindowRect(w, PreviewRect());
    if (caList) {
      SetListerSize(caList, numOfSuggestions);
      ClearListerItems(caList);
      if (numOfSuggestions > 0) SetListerHilite(caList, 1);
    }
    // Slot 0 belongs to row 1, which was just highlighted, so the pending redraw of the pane shows
    // the first suggestion.
    lastSuggestedChartSelection = 0;
    EnableEnding();
  }
  return changed;
}

void InitSuggestedChartList(DialogItemListH items) {
  ListerHandle lister = ListerOfItem(items, kAdvisorList);
  if (lister) {
    (*lister)->rowProc = procs::RefOf(DrawSuggestedChartList);
    (*lister)->clickProc = procs::RefOf(ClickAfterSuggestedChartList);
    SetListerSize(lister, numOfSuggestions);
    ClearListerItems(lister);
    if (numOfSuggestions > 0) SetListerHilite(lister, 1);
  }
  // With -1 here the next click on any listed row counts as a new slot and draws its preview, row
  // 1 included.
  lastSuggestedChartSelection = -1;
  EnableEnding();
}

void DrawSuggestedChartList(ListerHandle lister, int16_t row) {
  if (!lister || row < 1 || row > (*lister)->rowCount) return;
  const TemplateDesc* t = SuggestedTemplate(int16_t(row - 1));
  if (!t) return;
  // One flag byte per row follows the fixed part of the lister record, so row 1 is the first byte
  // after it. The bit of value 2 draws the row bold.
  uint8_t flags = reinterpret_cast<const uint8_t*>(*Handle(lister))[sizeof(ListerRecord) + row - 1];
  gfx::TextFont(IntlSmallFont());
  gfx::TextSize(IntlSmallFontSize());
  gfx::TextFace((flags & 2) ? 1 : 0);
  txt::QDFontInfo info{};
  txt::GetFontInfo(&info);
  int16_t lineHeight = int16_t(info.ascent + info.descent + info.leading);
  Rect r;
  GetListerRect(lister, row, &r);
  // At most 49 characters of the UTF-8 name, cut between characters.
  unsigned char name[256];
  const unsigned char* full = t->name();
  // The name is a Pascal string with its length in byte 0. The inner loop takes the continuation
  // bytes along: for C3 A9 the length goes to 2 while one character is counted.
  int length = 0, characters = 0;
  while (length < full[0] && characters < kNameLimit) {
    ++length;
    while (length < full[0] && (full[1 + length] & 0xC0) == 0x80) ++length;
    ++characters;
  }
  name[0] = uint8_t(length);
  std::memcpy(name + 1, full + 1, size_t(length));
  // The line is centred in height and indented by half its height: a line of 12 in a row of 20
  // starts 4 down and 6 in. In a row lower than the line it starts at the top.
  Rect box{int16_t(r.top + std::max(0, (r.bottom - r.top - lineHeight) / 2)), int16_t(r.left + lineHeight / 2),
           r.bottom, r.right};
  box.bottom = int16_t(box.top + lineHeight + 1);
  txt::TextBoxOptions options = DefaultTextBoxOptions();
  options.bits |= txt::kBoxDoNotWrap | txt::kBoxFontFallback;
  gfx::RGBForeColor(kBlack);
  txt::DrawTextBoxInPort(reinterpret_cast<const char*>(name + 1), name[0], box, &options, nullptr);
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
}

// A positive row is a click, a negative one asks for a redraw of that row's preview, and 0 means
// no row. Only a positive row can count towards a double click.
void ClickAfterSuggestedChartList(ListerHandle lister, int16_t row) {
  int16_t n = int16_t(std::abs(row));
  bool doubled = (lister && ((*lister)->flags & kListerDoubleClick));
  // DoubleClicked stands first so that it runs, and stores the time, even when the lister already
  // reports a double click.
  if (row > 0) doubled = DoubleClicked(&gLastListClick) || doubled;
  int16_t slot = (row == 0 || n > numOfSuggestions) ? int16_t(-1) : int16_t(n - 1);
  // A newly clicked row is drawn and becomes the current slot; only a further quick click on that
  // same row reaches the branch that accepts it.
  if (slot != lastSuggestedChartSelection || row < 0) {
    Rect r = PreviewRect();
    gfx::InsetRect(&r, 1, 1);
    if (Shown() && r.right > r.left) {
      gfx::Port saved = gfx::GetPort();
      gfx::SetPort(win::GetWindowPort((*caDialogData)->window));
      DrawPreview(slot, r);
      gfx::SetPort(saved);
    }
    lastSuggestedChartSelection = slot;
  } else if (row > 0 && doubled && caWindow) {
    // The shown suggestion clicked again within the double-click time: OK.
    ChooseSlot(slot);
    PanelOK(caWindow);
    return;
  }
  EnableEnding();
}

void DrawChartType(ControlRef pane, int16_t) {
  if (!Shown()) return;
  gfx::SetPort(win::GetWindowPort(ctl::GetControlOwner(pane)));
  int16_t shown = lastSuggestedChartSelection;
  // The negative row forces drawing although the slot has not changed: slot 2 is passed as -3, and
  // no slot as -1, the first suggestion.
  ClickAfterSuggestedChartList(caList, int16_t(-(shown >= 0 ? shown + 1 : 1)));
}

int16_t ClickChartType(DialogItemListH, int16_t, WindowClickParams* click) {
  if (!click) return 0;
  bool doubled = click->clickCount >= 2 || DoubleClicked(&gLastPreviewClick);
  if (doubled && caWindow && lastSuggestedChartSelection >= 0 && SuggestedTemplate(lastSuggestedChartSelection)) {
    ChooseSlot(lastSuggestedChartSelection);
    PanelOK(caWindow);
  }
  return 1;
}

// Finds the selected suggestion's class and its place within the class, counted from 0. On false
// both outputs are left untouched.
bool GetClassAndItem(int16_t* menuClass, int16_t* item) {
  int16_t row = caList ? GetFirstSelected(caList) : 0;
  const TemplateDesc* t = row >= 1 ? SuggestedTemplate(int16_t(row - 1)) : nullptr;
  if (!t) return false;
  int16_t position = -1;
  // The match is by address, so SuggestedTemplate must return the catalogue's own entry; an equal
  // copy would not be found.
  for (int16_t p = 0; p < CatalogueSize(); ++p)
    if (ChartTemplateAt(p) == t) position = p;
  if (position < 0) return false;
  uint8_t c = TemplateClass(*t);
  // Counts the neighbours just before it with the same class, which relies on each class standing
  // together in the catalogue. At position 7, with 5 and 6 of its class and 4 of another, the item
  // is 2.
  int16_t before = 0;
  for (int16_t p = int16_t(position - 1); p >= 0 && TemplateClass(*ChartTemplateAt(p)) == c; --p) ++before;
  *menuClass = c;
  *item = before;
  return true;
}

// --- set-up, save and release ---------------------------------------------------

int16_t InitChartAdvisorDialog(DialogItemListH items, WindowRef dialog, int16_t restricted, int16_t asPanel) {
  // Without items the set-up only loads the records, characterizes the data and reads the option
  // table; it then returns 1 before any item is touched.
  if (!items) caDialogData = DialogItemListH();
  if (items) {
    caDialogData = items;
    caWindow = asPanel ? dialog : 0;
  }
  if (items && asPanel) {
    for (int16_t n : {kAdvisorOK, kAdvisorCancel, kAdvisorUse}) {
      SetItemFlagEX(items, n, kItemHidden, 2);
      if (DialogItem* it = ItemOf(items, n))
        if (it->control) ctl::SetControlVisibility(it->control, false);
    }
    SetPaneltem(1, true);
  }
  // The gallery may have loaded the base records already without looking
  // at the selection; the advisor characterizes it once per dialog. Without
  // usable data the next set-up tries again.
  if (!LoadBaseChartRecords()) return 0;
  if (!AdvisorCharacterized() && !InitChartAdvisor()) return 0;
  cadi.source = 0;
  ReadChartAdvisorSettings(&caData);
  if (!items) return 1;
  caList = ListerOfItem(items, kAdvisorList);
  for (int16_t i = 0; i < kAdvisorRadioItems && caRadioData[i] != -1; ++i) {
    if (caRadioData[i] == 0) continue;
    if (DialogItem* it = ItemOf(items, int16_t(i + 1))) it->clickProc = procs::RefOf(AdvisorRadioClick);
    SetItemValue(items, int16_t(i + 1), caRadioData[i] >= 2 ? 1 : 0);
  }
  if (DialogItem* it = ItemOf(items, kAdvisorPreview)) {
    it->clickProc = procs::RefOf(ClickChartType);
    if (ctl::IsValidControl(it->control)) {
      ctl::UserPaneProcs panes = ctl::GetUserPaneProcs(it->control);
      panes.draw = procs::RefOf(DrawChartType);
      ctl::SetUserPaneProcs(it->control, panes);
    }
  }
  numOfSuggestions = -1;  // the first scoring always fills the list
  UpdateChartAdvisorDialog(&caData, 1);
  InitSuggestedChartList(items);
  // The restricted values come after the scoring from the data, which may have turned on one of
  // the items now disabled. The list is filled again only if a value really changed.
  if (restricted) {
    for (int16_t n : kRestrictedItems) EnableAnItem(items, n, false);
    SetChartAdvisorButton(2, kAdvisorOption1);
    SetChartAdvisorButton(1, kAdvisorOption2);
    SetChartAdvisorButton(2, kAdvisorOption5);
    if (ReadChartAdvisorSettings(&caData)) {
      UpdateChartAdvisorDialog(&caData, 0);
      InitSuggestedChartList(items);
    }
  }
  return 1;
}

// Drops the references to the dialog, its items and its list, so that later calls find nothing
// shown. The two items lose their control references, but no control is disposed of here.
int16_t DeleteChartAdvisorDialog(DialogItemListH items) {
  caWindow = 0;
  caDialogData = DialogItemListH();
  if (items)
    for (int16_t n : {kAdvisorList, kAdvisorPreview})
      if (DialogItem* it = ItemOf(items, n)) it->control = 0;
  caList = ListerHandle();
  if (menus::GetMenuHandle(kChartPageMenu)) menus::DeleteMenu(kChartPageMenu);
  return 1;
}

int16_t SaveChartAdvisorDialog(DialogItemListH, void*) {
  ChooseSlot(lastSuggestedChartSelection);
  return 1;
}

int16_t RunChartAdvisorDialog(int16_t restricted, int16_t* currentItem) {
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  if (!GetADialog(kAdvisorDialog, &dialog) || !dialog) {
    gfx::SetPort(saved);
    return 1;
  }
  DialogItemListH items = DialogItemsOf(dialog);
  caWindow = 0;
  if (!InitChartAdvisorDialog(items, dialog, restricted, 0)) {
    caDialogData = DialogItemListH();
    caList = ListerHandle();
    CloseADialog(dialog);
    gfx::SetPort(saved);
    return 1;
  }
  ShowADialog(dialog);
  int16_t result;
  // Results above kAdvisorUse, such as option buttons, keep the dialog running. If the item list
  // has gone, the result counts as Cancel and the loop ends.
  do {
    RunDialog(dialog);
    result = IsValidHdl(items) ? (*items)->resultItem : int16_t(kAdvisorCancel);
  } while (result > kAdvisorUse);
  if (result == kAdvisorOK || result == kAdvisorUse) {
    int16_t menuClass = 0, item = 0;
    // This reads the selected row through caList, so it must come before the list is forgotten and
    // the dialog closed.
    if (GetClassAndItem(&menuClass, &item)) {
      CurrentClass = menuClass;
      if (currentItem) *currentItem = item;
    }
    UpdateChartAdvisorPrefs(&caData);
  }
  // Cleared before closing, so that a preview draw during the closing returns at once.
  caDialogData = DialogItemListH();
  caList = ListerHandle();
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return result;
}
