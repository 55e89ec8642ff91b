// The chart gallery panel: PlotRec and its copy in the preferences, the
// panel's set-up, item clicks, settings read back, save and release, the
// destination pop-up, and the mapping of gallery cells to templates.
#include "chart/objects/new_chart_dialog.h"

#include <cstring>
#include <string>

#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "prefs/prefs_file.h"
#include "chart/engine/default_formats.h"  // SetPlotInfoPrefs
#include "chart/objects/advisor_scoring.h"   // DeleteChartAdvisor
#include "chart/objects/gallery_interaction.h"
#include "chart/objects/gallery_lists.h"
#include "chart/objects/template_collection.h"
#include "document/drawing_table.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "drawing/window/split_window.h"  // IsDrawWindow
#include "foundation/handles.h"
#include "foundation/messages.h"  // ShowNoWindows
#include "foundation/unitext.h"
#include "platform/events/input.h"
#include "platform/graphics/port.h"
#include "platform/menus/menu_layouts.h"
#include "platform/nib/nib.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/panels.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/radio_groups.h"
#include "ui/dialogs/text_items.h"

// Runs the chart gallery panel, where the user filters templates, picks one and chooses where the
// chart goes. Settings pass through three forms: the flags of plotInfo, one entry per dialog item
// in PltDlgSettings, and the category mask and ordering in Cas by which the gallery is sorted.
// InitPlotDialog carries them from plotInfo to the items; a click brings them back through
// ReadPlotDialogSettings, and a change that matters sorts the gallery again and drops the
// selection. SavePlotDialog keeps the outcome in plotInfo and the preferences, and
// DeletePlotDialog releases what the panel built.
PlotRec plotInfo = [] {
  PlotRec r;
  DefaultPlotRec(&r);
  return r;
}();
ChartAdvisorSettings Cas{};
// Entry n belongs to item n, so entry 0 is not used for an item; this differs from the radio data
// below, which is one off.
int16_t PltDlgSettings[29] = {};
// Items 5/6 and 17/18 are radio pairs, 5 and 17 on at the start (entry i is item i + 1).
int16_t PltDlgRadioData[31] = {0, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                               2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1};
DialogItemListH PlotDialogData;
WindowRef DialogWindow = 0;
int16_t FrontToken = 0;
int16_t MenuStartItem = 1;
TemplateDesc* LastSelection = nullptr;
// A cell with -1 in both fields means no cell. OldCell is the one saved with the settings, and
// LastCell goes with LastSelection.
GalleryCell LastCell{-1, -1}, OldCell{-1, -1};
int16_t FirstTime = 0, ResetTime = 0;
// The item number of the view that is on: 5 for icons, 6 for names.
int16_t st_currentValue = 5;
int16_t CurrentClass = 1;

namespace {

constexpr GalleryCell kNoCell{-1, -1};

NewChartDialogServices gServices{};
// Built at first need and used again until the final DeletePlotDialog disposes of it.
MenuRef gPageMenu = 0;

// The category box bit of item n (7 to 15).
uint32_t CategoryBit(int16_t item) { return uint32_t(1) << (38 - item); }

// An item that isn't in the list reads as 0, the same as a box that is off.
int16_t Value(DialogItemListH items, int16_t item) {
  DialogItem* it = ItemOf(items, item);
  return it ? int16_t(it->value) : 0;
}

bool IconView() { return st_currentValue == 5; }

void ShowName(DialogItemListH items, const TemplateDesc* t) {
  unsigned char empty[1] = {0};
  SetNewText(items, kItemTemplateName, t ? t->name() : empty, 1);
}

// A drawing's name as UTF-8: as stored when it is UTF-8, else in the
// encoding that fits it best; a blank for an empty name.
std::string PageName(const DrawingRec* d) {
  // The name is a length byte followed by the characters; at most 63 of them are taken, whatever
  // the length byte says.
  std::string bytes(reinterpret_cast<const char*>(d->name + 1), std::min<size_t>(d->name[0], 63));
  if (bytes.empty()) return " ";
  // An empty result here means that the bytes aren't UTF-8, as an empty name was dealt with above.
  if (!UTF8ToUnicode(bytes).empty()) return bytes;
  std::u16string text;
  if (DecodeText(bytes.data(), bytes.size(), GetBestEncodingForText(bytes.data(), bytes.size()), &text))
    return UnicodeToUTF8(text);
  return " ";
}

// The nib is closed whether or not the menu could be made, and 0 stands for failure of either
// step.
MenuRef PageMenuFromNib() {
  nib::NibRef nib = 0;
  if (nib::Open("chartgallery", &nib) != 0) return 0;
  MenuRef menu = 0;
  if (menus::CreateMenuFromNib(nib, "Chart Page Menu", &menu) != 0) menu = 0;
  nib::Close(nib);
  return menu;
}

// Refills the gallery after its settings changed and forgets the selection.
void Refilter(DialogItemListH items) {
  // The sorted table is needed for all that follows, so the templates are built again when they
  // are gone.
  if (!ChartFiller.handle) ConstructChartTemplates(FilterText, 0);
  ChartCount = SortGallery();
  // ChartCount must be up to date before the list is fitted to it.
  RefitPlotList();
  if (items) win::InvalWindowRect((*items)->window, ItemOf(items, kItemGallery)->rect);
  SetShellButtons(0, 0);
  // After sorting, the same cell may hold another template, so neither cell nor pointer may be
  // carried over.
  OldCell = LastCell = kNoCell;
  LastSelection = nullptr;
  ShowName(items, nullptr);
  FirstTime = 1;
}

// Makes the list of a view (5 icons, 6 names) and fits it to the gallery.
void InstallView(int16_t view) {
  if (view == 5) {
    InstallIconList();
    SetPlotIconList(PlotIconList, ChartCount);
  } else {
    InstallScrollList();
    SetPlotScrollList(PlotScrollList, ChartCount);
  }
}

}  // namespace

void SetNewChartDialogServices(const NewChartDialogServices* services) {
  gServices = services ? *services : NewChartDialogServices{};
}
const NewChartDialogServices& NewChartDialogServicesNow() { return gServices; }

void DefaultPlotRec(PlotRec* out) {
  // Clears the whole record by bytes, padding included, because it is also copied out by bytes.
  std::memset(out, 0, sizeof *out);
  out->flags = kPlotDefaultFlags;
  out->cell = kNoCell;
}

// Takes the stored bytes as they are, then looks at what they refer to. The record must fit in the
// 314 bytes.
void TakePlotInfo(const uint8_t (&stored)[314]) {
  std::memcpy(&plotInfo, stored, sizeof plotInfo);
  // A library template's file reference names a file of the run that saved
  // it; another run may give that number to another file or to none. The
  // template and its cell are dropped, so nothing stale is picked.
  if (TemplateLibraryFile(plotInfo.chosen) != 0 || TemplateOrigin(plotInfo.chosen) != kOriginBasic) {
    std::memset(&plotInfo.chosen, 0, sizeof plotInfo.chosen);
    plotInfo.cell = kNoCell;
  }
}

// Gives the default settings, not those now in plotInfo. Bytes beyond the record's size are left
// as they were.
void GivePlotInfo(uint8_t (&stored)[314]) {
  PlotRec fresh;
  DefaultPlotRec(&fresh);
  std::memcpy(stored, &fresh, sizeof fresh);
}

void InstallPlotInfoPrefs() { SetPlotInfoPrefs(TakePlotInfo, GivePlotInfo); }

// --- the gallery table ------------------------------------------------------------
//
// The gallery is the advisor's chart type list: 8-byte entries whose first
// word is the catalogue position of the template and whose second the base
// record of its kind. SortPlotGallery orders it by the gallery's settings
// and the passing entries lead it; ChartCount is their number.

int16_t SortGallery() {
  // The table is made again when there is none or when the catalogue has changed in size, as after
  // a library was opened. A result of 0 can mean that no template passes or that the table
  // couldn't be made.
  if ((!ctlHdl || numOfChartTypes != CatalogueSize()) && !PrepareGalleryTable()) return 0;
  return SortPlotGallery(&Cas);
}

// Goes from the sorted position to the entry and from there to the catalogue, so the gallery can
// be reordered without moving a template. A position without an entry gives null.
TemplateDesc* GalleryTemplateAt(int16_t position) {
  const ChartTypeEntry* e = ChartTypeAt(position);
  return e ? ChartTemplateAt(e->templateIndex) : nullptr;
}

int16_t GalleryCategoryAt(int16_t position) {
  const ChartTypeEntry* e = ChartTypeAt(position);
  const BaseChartAttributes* b = e ? BaseChartRecord(e->baseIndex) : nullptr;
  return b ? b->category : 0;
}

// --- the panel ---------------------------------------------------------------------

int16_t SetShellButtons(int16_t enable, int16_t) {
  SetPaneltem(1, enable != 0);
  return 1;
}

int16_t PlotChartDescription() { return 1; }

int16_t SetPlotDialogSettings(DialogItemListH items) {
  uint32_t f = plotInfo.flags;
  PltDlgSettings[5] = (f & kPlotIconView) != 0;
  PltDlgSettings[6] = !PltDlgSettings[5];
  // The category boxes lie in the flags from the top bit down: item 7 is bit 31 and item 15 is bit
  // 23.
  for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n) PltDlgSettings[n] = (f & CategoryBit(n)) != 0;
  PltDlgSettings[17] = (f & kPlotFirstOrdering) != 0;
  PltDlgSettings[18] = !PltDlgSettings[17];
  PltDlgSettings[22] = (f & kPlotBuildAtOnce) != 0;
  PltDlgSettings[23] = (f & kPlotWholeSheetFlag) != 0;
  PltDlgSettings[24] = (f & kPlotSampleData) != 0;
  if (items) {
    // Labels, buttons and the like hold no setting and are passed over, as is the destination
    // pop-up, whose value comes from its menu.
    for (int16_t n = 5; n <= 28; ++n) {
      DialogItem* it = ItemOf(items, n);
      if (!it || n == kItemDestination || it->type == kItemStatic || it->type == kItemUser ||
          it->type == kItemBorder || it->type == kItemReserved || it->type == kItemButton)
        continue;
      SetItemValue(items, n, PltDlgSettings[n]);
    }
  }
  PltDlgSettings[26] = (f & kPlotAdvisorA) != 0;
  PltDlgSettings[27] = (f & kPlotAdvisorB) != 0;
  return 1;
}

// Reads the items from first up to but not including limit into PltDlgSettings. The changed
// argument is handed through, so calls can be chained and a change found in one range isn't lost
// in the next.
int16_t CheckSettings(DialogItemListH items, int16_t first, int16_t limit, int16_t changed) {
  for (int16_t n = first; n < limit; ++n) {
    int16_t v = Value(items, n);
    if (v != PltDlgSettings[n]) changed = 1;
    PltDlgSettings[n] = v;
  }
  return changed;
}

int16_t ReadPlotDialogSettings(DialogItemListH items) {
  int16_t changed = CheckSettings(items, 26, 28, CheckSettings(items, 5, 21, 0));
  // Items 21 to 25 are read without counting as a change: the destination and the build options
  // don't alter which templates are shown, so the gallery needn't be sorted again for them.
  CheckSettings(items, 21, 26, 0);
  uint32_t f = 0;
  for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n)
    if (PltDlgSettings[n]) f |= CategoryBit(n);
  if (PltDlgSettings[5]) f |= kPlotIconView;
  if (PltDlgSettings[17]) f |= kPlotFirstOrdering;
  if (PltDlgSettings[22]) f |= kPlotBuildAtOnce;
  if (PltDlgSettings[23]) f |= kPlotWholeSheetFlag;
  if (PltDlgSettings[24]) f |= kPlotSampleData;
  if (PltDlgSettings[26]) f |= kPlotAdvisorA;
  if (PltDlgSettings[27]) f |= kPlotAdvisorB;
  // The flags are built up from 0, so bits without an item here don't survive a reading.
  plotInfo.flags = f;
  plotInfo.destination = PltDlgSettings[21];
  // Comes last, since it may switch the ordering and then corrects both PltDlgSettings and the
  // flags just stored.
  SetChartAdvisorData();
  return changed;
}

void SetChartAdvisorData() {
  static const uint32_t kMasks[9] = {0x6, 0x8, 0x10, 0x20, 0x40, 0x80, 0x300, 0x400, 0x1800};
  uint32_t mask = 0;
  // The mask joins the bits of the boxes that are on: items 7 and 9 give 0x6 and 0x10, together
  // 0x16.
  for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n)
    if (PltDlgSettings[n]) mask |= kMasks[n - kItemFirstCategory];
  Cas.words[0] = -15;
  // Categories 12 to 14 join the second ordering, except when the boxes
  // leave only one of the categories that have no such templates: then the
  // first ordering is taken and shown.
  if (PltDlgSettings[18] && !(mask == 0x400 || mask == 0x40 || mask == 0x80 || mask == 0)) {
    Cas.words[1] = 2;
    mask |= 0x1000 | 0x6000;
  } else {
    Cas.words[1] = 1;
  }
  // Bits added for the second ordering rule out a match here, so this runs only when the first
  // ordering was taken above.
  if (mask == 0x400 || mask == 0x40 || mask == 0x80 || mask == 0) {
    SetRadioButton(1, kItemOrdering1);
    PltDlgSettings[17] = 1;
    PltDlgSettings[18] = 0;
    plotInfo.flags |= kPlotFirstOrdering;
  }
  Cas.categories = mask;
  Cas.words[2] = 1;
  // The two advisor boxes make one number from 0 to 3: the second box alone gives 2, both give 3.
  Cas.words[3] = int16_t(PltDlgSettings[26] + 2 * PltDlgSettings[27]);
}

MenuRef LocalBuildChartWindowMenu(int16_t menuId) {
  MenuStartItem = 1;
  if (menuId != kChartPageMenu) return 0;
  if (!gPageMenu || !menus::IsValidMenu(gPageMenu)) gPageMenu = PageMenuFromNib();
  if (!gPageMenu) return 0;
  // Cuts off the drawings of the last call, or they would be listed twice; the new ones start at
  // item 3.
  menus::SetMenuItemCount(gPageMenu, 2);  // a new drawing page, a separator
  Handle notebook = GetCurrentNoteBook();
  if (NoteBookRec* nb = NoteBookPtr(notebook)) {
    int16_t count = nb->drawingCount;
    int16_t item = 3;
    for (int16_t i = 0; i < count; ++i) {
      const DrawingRec* d = DrawingAtIndex(notebook, i);
      // Backgrounds and templates take no menu item, and item counts just those appended. If the
      // first drawing is a background and the second is the prototype's page, MenuStartItem
      // becomes 3. Without a match it stays 1, a new page.
      if (!d || (d->kind & (kDrawingBackground | kDrawingTemplate))) continue;
      menus::AppendMenuItem(gPageMenu, PageName(d));
      if (d->id == ChartProtoSheetID) MenuStartItem = item;
      ++item;
    }
  }
  return gPageMenu;
}

// Sets the panel up and returns 1, or 0 when there are no items or the templates or the table
// can't be made. Templates must exist before the table, and the table before the lists, which are
// sized by ChartCount. Parts that belong to the panel's window are installed only when hosted is
// set.
int16_t InitPlotDialog(DialogItemListH items, WindowRef window, int16_t hosted) {
  if (!items) return 0;
  ASheetToken front{-1, -1};
  GetFrontSheet(GetCurrentDocumentWindow(), &front);
  FrontToken = front.kind;
  if (hosted) {
    SetItemFlagEX(items, 1, kItemHidden, 2);
    SetItemFlagEX(items, 2, kItemHidden, 2);
    plotInfo.flags &= ~uint32_t(kPlotSampleData);
    PlotDialogData = items;
    DialogWindow = window;
    SetShellButtons(0, 0);
  }
  if (!ConstructChartTemplates(FilterText, 0)) return 0;
  InitRadioButtons(items, PltDlgRadioData);
  SetPlotDialogSettings(items);
  SetChartAdvisorData();
  if (!PrepareGalleryTable()) return 0;
  ChartCount = SortGallery();
  for (int16_t n : {5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 17, 18, 19, 21, 22, 23, 24, 26, 27, 28, 33})
    if (DialogItem* it = ItemOf(items, n)) it->clickProc = procs::RefOf(ClickAfterProc);
  // Radio pairs keep the radio click, which ClickAfterProc calls itself.
  LastCell = kNoCell;
  st_currentValue = (plotInfo.flags & kPlotIconView) ? 5 : 6;
  if (hosted) {
    InstallGalleryPanes(items);
    InstallGalleryKeys(items);
    InstallView(st_currentValue);
  }
  // SetChartAdvisorData may have switched the ordering in plotInfo.flags since the first call, so
  // the items are brought in line with it.
  SetPlotDialogSettings(items);
  EnableAnItem(items, 1, false);
  // The whole-sheet choice is offered unless the front sheet is a drawing.
  EnableAnItem(items, kItemWholeSheet, FrontToken != kTokenDrawing);
  if (MenuRef menu = LocalBuildChartWindowMenu(kChartPageMenu)) {
    if (DialogItem* it = ItemOf(items, kItemDestination)) {
      if (it->control) {
        ctl::SetControlMenu(it->control, menu);
        // The control's maximum follows the menu, whose length depends on the notebook, so that
        // every drawing can be chosen.
        ctl::SetControlMaximum(it->control, menus::CountMenuItems(menu));
      }
      SetItemValue(items, kItemDestination, MenuStartItem);
      PltDlgSettings[kItemDestination] = MenuStartItem;
    }
  }
  LastSelection = IndexToTemplatePtr(1);
  GalleryCell saved = plotInfo.cell;
  if (IconView()) {
    // The icon view fills columns of three: column 2, row 1 is index 7 and needs at least 8
    // templates. A saved cell beyond the present count selects nothing.
    int32_t index = int32_t(saved.column) * 3 + saved.row;
    if (saved.row < 0 || saved.column < 0 || index >= ChartCount) {
      SetShellButtons(0, 0);
      OldCell = kNoCell;
      LastSelection = nullptr;
    } else {
      LastCell = OldCell = saved;
      LastSelection = CellToTemplatePtr(saved);
      ShowName(items, LastSelection);
      SetShellButtons(LastSelection != nullptr, 0);
      if (!LastSelection) LastCell = kNoCell;
    }
  } else {
    // A cell of an earlier opening names no row of this list.
    OldCell = kNoCell;
    // The name list has a single column, so just the row of the saved cell is used.
    LastCell = GalleryCell{saved.row, 0};
    if (TemplateDesc* t = CellToTemplatePtr(LastCell)) {
      LastSelection = t;
      SetShellButtons(1, 0);
      EnableAnItem(items, 1, true);
      ShowName(items, nullptr);
    } else {
      LastSelection = nullptr;
      LastCell = kNoCell;
      SetShellButtons(0, 0);
    }
  }
  if (PlotList && LastCell.row >= 0) LSetSelect(PlotList, true, LastCell);
  ResetTime = 1;
  return 1;
}

// Handles a click on the panel's items. A negative item does the item's own work but stops before
// the settings are read and the gallery sorted. A null click means that the call came from code,
// so the radio, pop-up and library steps that need a real click are left out.
int16_t ClickAfterProc(DialogItemListH items, int16_t item, WindowClickParams* click) {
  int16_t which = item < 0 ? int16_t(-item) : item;
  if (item > 0 && items) (*items)->resultItem = item;
  bool libraryOpened = false;
  switch (which) {
    case kItemIconView:
    case kItemListView:
      if (click) RadioButtonClick(items, which, click);
      // The list is made again only when the view changes or there is none yet; a second click on
      // the same view keeps it.
      if (which != st_currentValue || !PlotList) InstallView(which);
      st_currentValue = which;
      break;
    case kItemOrdering1:
    case kItemOrdering2:
      if (click) RadioButtonClick(items, which, click);
      if (DialogItem* it = ItemOf(items, kItemPreview)) win::InvalWindowRect((*items)->window, it->rect);
      break;
    case kItemDestination:
      if (click) GenericPopupClick(items, which, click);
      break;
    case kItemShowAll:
    case kItemNoCategories:
      for (int16_t n = kItemFirstCategory; n <= kItemLastCategory; ++n)
        SetItemValue(items, n, which == kItemShowAll ? 1 : 0);
      break;
    case kItemOpenLibrary:
      if (click && HasEntry(gServices, &NewChartDialogServices::openLibrary)) {
        bool saved = ShowNoWindows;
        // Windows are kept from showing while the library is opened; the former setting is put
        // back whether or not that succeeds.
        ShowNoWindows = true;
        libraryOpened = gServices.openLibrary() != 0;
        ShowNoWindows = saved;
        if (libraryOpened) {
          // The catalogue is built anew with the library's templates. Refilter then clears
          // LastSelection, which pointed into the former one.
          TossAllTemplates();
          if (ConstructChartTemplates(FilterText, 0)) FillChartTypeList();
        }
        // Opening a library can leave another port current, so drawing is turned back to the
        // panel.
        if (DialogWindow) gfx::SetPort(win::GetWindowPort(DialogWindow));
      }
      break;
    default:
      if ((which >= kItemFirstCategory && which <= kItemLastCategory) || which == kItemAdvisorA ||
          which == kItemAdvisorB) {
        if (click && (ev::GetCurrentKeyModifiers() & ev::kOptionKey)) {
          // With the option key one box acts for all: as the item already has its new value,
          // switching a box on turns every category on, and switching it off clears them.
          return ClickAfterProc(PlotDialogData, Value(items, which) ? kItemShowAll : kItemNoCategories, nullptr);
        }
      }
      break;  // 22, 23, 24: the new value is already in the item
  }
  if (item <= 0) return 0;
  // When no setting that filters or orders has changed, the gallery and the selection are left
  // alone. An opened library always goes on, because the templates themselves are different.
  if (!libraryOpened && !ReadPlotDialogSettings(items)) return 0;
  Refilter(items);
  return 1;
}

int16_t SavePlotDialog(DialogItemListH items, void*) {
  ReadPlotDialogSettings(items);
  plotInfo.cell = OldCell;
  // Without a valid selection the template chosen earlier stays in plotInfo, and CurrentClass
  // stays too.
  if (LastSelection && LastCell.row >= 0) {
    plotInfo.chosen = *LastSelection;
    CurrentClass = TemplateClass(*LastSelection);
  }
  plotInfo.optionWord = uint16_t((PltDlgSettings[kItemBuildAtOnce] ? kPlotAtOnce : 0) |
                                 (PltDlgSettings[kItemWholeSheet] ? kPlotWholeSheet : 0));
  // Written into the preferences only if their block has exactly the expected size, so the copy
  // can't land in a block laid out otherwise.
  if (currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize)
    std::memcpy((*currentPrefs)->plotInfo, &plotInfo, sizeof plotInfo);
  return 1;
}

int16_t DeletePlotDialog(DialogItemListH items, int16_t final) {
  gfx::TextFont(0);
  gfx::TextSize(0);
  gfx::TextFace(0);
  if (items) {
    for (int16_t n : {kItemPreview, kItemGallery})
      if (DialogItem* it = ItemOf(items, n)) it->control = 0;
  }
  // A close that isn't final keeps templates, lists and menu for the next opening.
  if (!final) return 1;
  DeleteChartAdvisor();
  TossAllTemplates();
  DeleteHandle(ClassIndex);
  ClassIndex = nullptr;
  DisposeGalleryLists();
  if (gPageMenu && menus::IsValidMenu(gPageMenu)) menus::DisposeMenu(gPageMenu);
  gPageMenu = 0;
  // The templates it pointed to are gone by now.
  LastSelection = nullptr;
  PlotDialogData = DialogItemListH();
  if (IsDrawWindow(GetCurrentDocumentWindow())) CallEntry(gServices, &NewChartDialogServices::hideShowLibraries, 1);
  return 1;
}
