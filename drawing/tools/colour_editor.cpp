// The colour editor (see colour_editor.h).
#include "drawing/tools/colour_editor.h"

#include <cstring>
#include <string>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "drawing/picker/pantone_picker.h"
#include "drawing/tools/colour_conversions.h"
#include "drawing/tools/colour_palette_file.h"
#include "drawing/tools/fill_dialog.h"
#include "drawing/tools/text_choices.h"
#include "drawing/window/split_window.h"
#include "drawkit/color_management.h"
#include "drawkit/colors.h"
#include "foundation/dispatch.h"
#include "foundation/handles.h"
#include "foundation/messages.h"
#include "foundation/unitext.h"
#include "platform/controls/controls.h"
#include "platform/graphics/port.h"
#include "platform/graphics/quickdraw.h"
#include "platform/memory/procs.h"
#include "platform/menus/menus.h"
#include "platform/resources/resources.h"
#include "platform/text/port_text.h"
#include "prefs/prefs_file.h"
#include "sheet/cell_entry.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"
#include "ui/windows/window_services.h"

// Runs the dialog that edits the current notebook's user colours, sixteen to a panel. ColorEditor
// takes backups and runs the dialog; ColourPanels loads a panel's colours into the working arrays
// on entry and writes them back on the save message, while clicks in between change the working
// arrays. FirstColorToEdit ties those arrays to a range of the colour list, so it must be set
// before they are loaded and stay put until they are saved. CurColor and ColorEditMode decide what
// the swatches and counters show. Any result but 1 puts the backups back into the notebook.
int16_t FirstColorToEdit = 106;
int16_t ColorEditMode = kModeRGB;
int16_t ColorEditorInFront = 0;

namespace {

constexpr int16_t kPickerPrompt = 17;   // of the notebook texts
constexpr int16_t kNotebookTexts = 6060;
constexpr int16_t kLabelControl = 103;
constexpr int16_t kLoadPrompt = 12, kSavePrompt = 13;
constexpr int16_t kModeMenu = 190;
constexpr int32_t kUserValuesSize = kUserColorSlots * int32_t(sizeof(ExtendedColorValue));
constexpr int32_t kSpotRecordsSize = kUserColorSlots * int32_t(sizeof(ExtendedPantoneColor));
constexpr int16_t kPaletteTooShortMessage = 18001, kPaletteUnreadableMessage = 18002,
                  kPaletteNotSavedMessage = 18003;
constexpr uint32_t kCMYKSpace = 0x434D594B, kRGBSpace = 0x52474220;   // 'CMYK', 'RGB '

// Where the panel starts in the extended values and spot records, which hold user colours alone;
// the colour list itself is indexed by FirstColorToEdit. The first panel starts 16 slots after the
// second.
int Slot() { return FirstColorToEdit - kFirstUserColor; }

// The notebook's colour list entry, or null outside it.
AColor* ListEntryOf(Handle list, int index) {
  if (!IsValidHdl(list)) return nullptr;
  auto* l = reinterpret_cast<AColorList*>(*list);
  int32_t size = mem::GetSize(list);
  // The index is checked against both the stored count and the real size of the block: two bytes
  // of count and 16 bytes an entry, so entry 105 needs at least 1698 bytes. The pointer returned
  // leads into the block and must not be kept once the handle may be resized or deleted.
  if (index < 0 || index >= l->count || int32_t(2 + 16 * (index + 1)) > size) return nullptr;
  return &l->colors[index];
}

// The notebook's extended values and spot records, made zeroed when the
// notebook has none (or too small a handle).
Handle EnsureHandle(Handle h, int32_t size, void (*store)(NoteBookRec*, Handle)) {
  // A handle that is large enough is returned untouched. Otherwise the old bytes are copied to the
  // front of a larger zeroed block before the old handle is deleted, so existing colours survive
  // and the added slots are zero. If the allocation fails, the notebook keeps its old handle and
  // the caller gets none.
  if (IsValidHdl(h) && mem::GetSize(h) >= size) return h;
  Handle made = NewZeroHandle(size);
  if (!made) return Handle();
  if (IsValidHdl(h)) {
    std::memcpy(*made, *h, size_t(mem::GetSize(h)));
    DeleteHandle(h);
  }
  // The notebook record is looked up again here instead of holding a pointer across the
  // allocation.
  if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) store(nb, made);
  return made;
}
Handle ExtendedValues() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return Handle();
  return EnsureHandle(nb->userColorValues, kUserValuesSize, [](NoteBookRec* n, Handle h) { n->userColorValues = h; });
}
Handle SpotRecords() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return Handle();
  return EnsureHandle(nb->userSpotColors, kSpotRecordsSize, [](NoteBookRec* n, Handle h) { n->userSpotColors = h; });
}
Handle ColourList() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  return nb ? Handle(nb->colorList) : Handle();
}

// Fills the working arrays from the notebook, starting at FirstColorToEdit. Entries the list does
// not have become zeroed colours; if one of the two user handles cannot be made, its working array
// keeps what it held.
void BuildMyPalette() {
  Handle list = ColourList(), ext = ExtendedValues(), spots = SpotRecords();
  for (int i = 0; i < kPanelColours; ++i) {
    if (AColor* e = ListEntryOf(list, FirstColorToEdit + i)) pAColor[i] = *e;
    else pAColor[i] = AColor{};
    if (ext) pExtendedColorData[i] = reinterpret_cast<ExtendedColorValue*>(*ext)[Slot() + i];
    if (spots) pExtendedPantoneColorData[i] = reinterpret_cast<ExtendedPantoneColor*>(*spots)[Slot() + i];
  }
}

// The reverse of BuildMyPalette, relying on the same FirstColorToEdit. Colours beyond the end of
// the list are skipped, as the list is never enlarged here.
int16_t SavePanel() {
  Handle list = ColourList(), ext = ExtendedValues(), spots = SpotRecords();
  if (ext) std::memcpy(reinterpret_cast<ExtendedColorValue*>(*ext) + Slot(), pExtendedColorData, sizeof pExtendedColorData);
  if (spots)
    std::memcpy(reinterpret_cast<ExtendedPantoneColor*>(*spots) + Slot(), pExtendedPantoneColorData,
                sizeof pExtendedPantoneColorData);
  for (int i = 0; i < kPanelColours; ++i)
    if (AColor* e = ListEntryOf(list, FirstColorToEdit + i)) *e = pAColor[i];
  return 1;
}

// Gives null when the preferences are absent or shorter than the record, so callers must test the
// result before reading flags.
PrefsRecord* Prefs() { return currentPrefs && mem::GetSize(currentPrefs) >= int32_t(sizeof(PrefsRecord)) ? *currentPrefs : nullptr; }

WindowRef WindowOf(DialogItemListH items) { return items ? (*items)->window : 0; }

// A null update means draw regardless, which is how the click code repaints directly. Rectangles
// that merely touch do not meet: an item ending at 100 is skipped for an update starting at 100.
bool Meets(const Rect& a, const Rect* update) {
  return !update || !(a.left >= update->right || update->left >= a.right || a.top >= update->bottom ||
                      update->top >= a.bottom);
}

void Inval(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item)) win::InvalWindowRect(WindowOf(items), it->rect);
}

// Draws into the dialog's port when called outside an update.
struct InPort {
  gfx::Port saved;
  explicit InPort(DialogItemListH items) : saved(gfx::GetPort()) {
    if (WindowRef w = WindowOf(items)) gfx::SetPort(win::GetWindowPort(w));
  }
  // Pen and colour are reset while the dialog's port is still current; after the switch back they
  // would alter the caller's port instead.
  ~InPort() {
    gfx::PenNormal();
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    gfx::SetPort(saved);
  }
};

void DrawPickItem(DialogItemListH items, int16_t index, bool selected) {
  Rect r = GetPickItemRect(items, index);
  InPort port(items);
  gfx::PenNormal();
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(r);
  Rect inner = r;
  gfx::InsetRect(&inner, 1, 1);
  // Adds the 2 that PaletteColor takes off again. Painting the whole inside also wipes the two
  // selection rings, so deselecting a swatch is just drawing it with selected false.
  SetPaletteColor(index + 2);
  gfx::PaintRect(inner);
  if (selected) {
    // Black then white: one of them stands out against any colour.
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    gfx::FrameRect(inner);
    Rect in2 = r;
    gfx::InsetRect(&in2, 2, 2);
    gfx::RGBForeColor(RGBColor{0xFFFF, 0xFFFF, 0xFFFF});
    gfx::FrameRect(in2);
  }
}

void PaintSwatch(DialogItemListH items, const Rect& r, RGBColor colour) {
  InPort port(items);
  Rect inner = r;
  gfx::InsetRect(&inner, 1, 1);
  gfx::RGBForeColor(colour);
  gfx::PaintRect(inner);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  gfx::FrameRect(r);
}

void ExampleDraw(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  PaintSwatch(items, it->rect, PaletteColor(CurColor + 2));
}

void CMYKExampleDraw(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  PaintSwatch(items, it->rect, PaletteColorFromCMYK(CurColor + 2));
}

// Draws back to front: panel ground, swatches, then numbers. The first InPort sits in its own
// block so that the port is restored before DrawPickItem opens one for each swatch.
void PickDraw(DialogItemListH items, int16_t item, const Rect* update) {
  DialogItem* it = ItemOf(items, item);
  if (!it || !Meets(it->rect, update)) return;
  {
    InPort port(items);
    gfx::RGBForeColor(RGBColor{0xEEEE, 0xEEEE, 0xEEEE});
    gfx::PaintRect(it->rect);
    gfx::RGBForeColor(RGBColor{0x8888, 0x8888, 0x8888});
    gfx::FrameRect(it->rect);
  }
  for (int16_t i = 0; i < kPanelColours; ++i) DrawPickItem(items, i, i == CurColor);
  // The colour numbers at the ends of each column.
  InPort port(items);
  // Indexes 0 and 7 are the bottom and top of the left column, 8 and 15 those of the right. With
  // FirstColorToEdit at 106 the numbers are 106 and 113 on the left, 114 and 121 on the right.
  for (int16_t i : {0, 7, 8, 15}) {
    Rect r = GetPickItemRect(items, i);
    std::string number = std::to_string(FirstColorToEdit + i);
    gfx::MoveTo(i < 8 ? r.left - 28 : r.right + 6, r.bottom - 6);
    txt::DrawText(number.c_str(), 0, int16_t(number.size()));
  }
}

void SetPantoneNameString(DialogItemListH items) {
  const ExtendedPantoneColor& spot = pExtendedPantoneColorData[CurColor];
  uint8_t text[256];
  if (pAColor[CurColor].marker == kSpotColor && spot.color.name[0] != 0) {
    // Names are length-prefixed, and the length byte is capped at 63 before it is used to copy. An
    // entry that is no spot colour, or a spot with an empty name, shows the resource text instead.
    size_t n = spot.color.name[0] > 63 ? 63 : spot.color.name[0];
    text[0] = uint8_t(n);
    std::memcpy(text + 1, spot.color.name + 1, n);
  } else {
    QPGetIndString(text, kColourEditorStrings, kNoSpotNameString);
  }
  SetNewText(items, kColSpotName, text);
  Inval(items, kColSpotName);
}

void SetAPaletteEntry(DialogItemListH items, int16_t index) {
  DrawPickItem(items, index, true);
  ExampleDraw(items, kColExample, nullptr);
  CMYKExampleDraw(items, kColProof, nullptr);
  SetPantoneNameString(items);
}

void SetStepCounter(DialogItemListH items, int16_t item, int16_t value) {
  CounterRecord params{};
  params.format = 0x0602;
  params.value = value;
  params.increment = 2;
  params.maximum = 100;
  params.minimum = 0;
  InitCounter(items, item, &params);
}

// Both parameters are length-prefixed strings, so the name is cut to the 255 bytes that one length
// byte can count.
void ShowStatus(int16_t message, const std::string& name, int16_t error) {
  uint8_t p1[256], p2[256];
  size_t n = name.size() > 255 ? 255 : name.size();
  p1[0] = uint8_t(n);
  std::memcpy(p1 + 1, name.data(), n);
  std::string number = std::to_string(error);
  p2[0] = uint8_t(number.size());
  std::memcpy(p2 + 1, number.data(), number.size());
  OK3Alert(message, p1, p2, Zero);
}

void RefreshColour(DialogItemListH items) {
  UpdateColorDisplay(items);
  ExampleDraw(items, kColExample, nullptr);
  CMYKExampleDraw(items, kColProof, nullptr);
}

int16_t SpotButtonClick(DialogItemListH items, int16_t, WindowClickParams*) {
  // The picker works on a copy, so backing out leaves the working spot record as it was.
  ExtendedPantoneColor copy = pExtendedPantoneColorData[CurColor];
  if (PickAPantoneColor(&copy)) PantoneColorToData(copy, &pAColor[CurColor]);
  RefreshColour(items);
  return 1;
}

int16_t PickClick(DialogItemListH items) {
  CMColor colour{};
  bool cmyk = false;
  ColorsToCMColor(CurColor, &colour, &cmyk);
  ColorPickerRecord record{};
  record.initial = colour;
  QPGetIndString(record.prompt, kNotebookTexts, kPickerPrompt);
  record.pickerType = EditCMYK ? kCMYKSpace : kRGBSpace;
  record.cmyk = EditCMYK ? 1 : 0;
  // The chosen words are read as CMYK or RGB by the record's own flag after the picker returns,
  // not by EditCMYK. When the picker reports no choice, the working colour is left alone.
  if (PickAColorWithColorPicker(&record)) CMColorToData(CurColor, record.chosen, record.cmyk != 0);
  RefreshColour(items);
  return 1;
}

void InitBasicItems(DialogItemListH items) {
  for (int16_t i = kColFirstCounter; i <= kColBlackCounter; ++i) SetStepCounter(items, i, 0);
  for (int16_t i : {kColLoad, kColSave, kColPicker, kColMode, kColPick, kColEditCMYK})
    if (DialogItem* it = ItemOf(items, i)) it->clickProc = procs::RefOf(ColorClick);
  if (DialogItem* it = ItemOf(items, kColSpotButton)) it->clickProc = procs::RefOf(SpotButtonClick);
  if (DialogItem* it = ItemOf(items, kColExample)) it->drawProc = procs::RefOf(ExampleDraw);
  if (DialogItem* it = ItemOf(items, kColProof)) it->drawProc = procs::RefOf(CMYKExampleDraw);
  if (DialogItem* it = ItemOf(items, kColPicker)) it->drawProc = procs::RefOf(PickDraw);
  // Has to come before SetModeItems, which draws the swatches and sets the counters from the
  // working arrays.
  BuildMyPalette();
  // ColorEditor installs this menu before the dialog opens. The control takes its maximum from the
  // menu's item count before the current mode is set as its value.
  MenuRef modes = menus::GetMenuHandle(kModeMenu);
  if (DialogItem* it = ItemOf(items, kColMode))
    if (it->control && modes) {
      ctl::SetControlMenu(it->control, modes);
      ctl::SetControlMaximum(it->control, menus::CountMenuItems(modes));
    }
  SetModeItems(items);
  SetItemValue(items, kColMode, ColorEditMode);
}

int16_t InitPanel(WindowRef, PanelEntry* entry, bool first) {
  DialogItemListH items = DialogItemListH(entry->items);
  // Set before InitBasicItems, which loads the colours from here on: 106 to 121 for the first
  // panel, 90 to 105 for the second. Entering the first panel selects swatch 0, while the second
  // keeps the index already selected.
  FirstColorToEdit = first ? 106 : 90;
  if (first) CurColor = 0;
  SetItemValue(items, kColEditCMYK, EditCMYK ? 1 : 0);
  InitBasicItems(items);
  return 1;
}

// Copies of what the editor may change, for Cancel.
struct Backups {
  AColor colours[kUserColorSlots];
  // Byte copies of the whole handles; empty when the notebook had no such handle.
  std::vector<uint8_t> extended, spots;
};
void TakeBackups(Backups* b) {
  Handle list = ColourList();
  for (int i = 0; i < kUserColorSlots; ++i) {
    AColor* e = ListEntryOf(list, kFirstUserColor + i);
    b->colours[i] = e ? *e : AColor{};
  }
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  auto copy = [](Handle h, std::vector<uint8_t>* out) {
    if (IsValidHdl(h)) out->assign(reinterpret_cast<uint8_t*>(*h), reinterpret_cast<uint8_t*>(*h) + mem::GetSize(h));
  };
  if (nb) copy(nb->userColorValues, &b->extended);
  if (nb) copy(NoteBookPtr(GetCurrentNoteBook())->userSpotColors, &b->spots);
}
// Writes into the handles that are there now instead of replacing them, and skips one that is
// smaller than its backup. This also undoes panels already written by SavePanel.
void RestoreBackups(const Backups& b) {
  Handle list = ColourList();
  for (int i = 0; i < kUserColorSlots; ++i)
    if (AColor* e = ListEntryOf(list, kFirstUserColor + i)) *e = b.colours[i];
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb) return;
  auto put = [](Handle h, const std::vector<uint8_t>& from) {
    if (IsValidHdl(h) && !from.empty() && mem::GetSize(h) >= int32_t(from.size()))
      std::memcpy(*h, from.data(), from.size());
  };
  put(nb->userColorValues, b.extended);
  put(NoteBookPtr(GetCurrentNoteBook())->userSpotColors, b.spots);
}

// The new table is made before the old one is let go, so if it cannot be made the notebook keeps
// its present table. The old handle is deleted once the notebook no longer refers to it.
void RebuildColourTable() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb || !IsValidHdl(nb->colorList)) return;
  Handle table = ColorListToColorTable(nb->colorList);
  if (!table) return;
  nb = NoteBookPtr(GetCurrentNoteBook());
  Handle old = nb->colorTable;
  nb->colorTable = table;
  if (IsValidHdl(old)) DeleteHandle(old);
}

}  // namespace

int16_t ColourPanels(WindowRef window, int16_t message, PanelEntry* entry) {
  const int16_t panel = entry ? entry->dialogNumber : 0;
  const bool ours = panel == kFirstColourPanel || panel == kSecondColourPanel;
  switch (message) {
    case kPanelEnter:
      // The default handling runs first, and the panel is set up only if that succeeds, since
      // InitPanel works on the entry's items.
      if (!DefPanelProc(window, kPanelEnter, entry) || !ours) return 0;
      return InitPanel(window, entry, panel == kFirstColourPanel);
    case kPanelSave: return ours ? SavePanel() : 1;
    case kPanelExit:
      if (!ours) {
        DefPanelProc(window, kPanelExit, entry);
        return 1;
      }
      return DefPanelProc(window, kPanelExit, entry) ? 1 : 1;
    default: return DefPanelProc(window, message, entry);
  }
}

void ComponentsShown(int16_t mode, double c[4]) {
  const AColor& e = pAColor[CurColor];
  auto p = [](int16_t w) { return ColorToPercent(w); };
  c[0] = c[1] = c[2] = c[3] = 0;
  switch (mode) {
    case kModeCMY: {
      // Folds the black ink into the other three: cyan 50 with black 20 shows as 50 * 80 / 100 +
      // 20 = 60. With black at 100 all three show 100.
      double k = p(e.black);
      c[0] = p(e.cyan) * (100 - k) / 100 + k;
      c[1] = p(e.magenta) * (100 - k) / 100 + k;
      c[2] = p(e.yellow) * (100 - k) / 100 + k;
      break;
    }
    case kModeCMYK:
      // Full black shows as black alone, whatever the other inks hold; the entry itself is not
      // changed.
      if (e.black == 10000) {
        c[3] = 100;
      } else {
        c[0] = p(e.cyan), c[1] = p(e.magenta), c[2] = p(e.yellow), c[3] = p(e.black);
      }
      break;
    case kModeHSL: {
      double h, s, l;
      // Percentages go in as 0 to 1 and come back times 100, hue included, so pure red shows as 0,
      // 100, 50.
      RGB_to_HSL(p(e.red) / 100, p(e.green) / 100, p(e.blue) / 100, &h, &s, &l);
      c[0] = 100 * h, c[1] = 100 * s, c[2] = 100 * l;
      break;
    }
    default: c[0] = p(e.red), c[1] = p(e.green), c[2] = p(e.blue); break;
  }
}

void UpdateColorDisplay(DialogItemListH items) {
  double c[4];
  ComponentsShown(ColorEditMode, c);
  SetAPaletteEntry(items, CurColor);
  // All four counters are set in every mode; outside CMYK the fourth gets 0.
  for (int16_t i = 0; i < 4; ++i) SetCounterValue(items, int16_t(kColFirstCounter + i), &c[i]);
}

void SetModeItems(DialogItemListH items) {
  EnableAnItem(items, kColBlackCounter, ColorEditMode == kModeCMYK);
  // Number of the first of three consecutive label texts: 1 for RGB, 7 for HSL, and 4 for both CMY
  // and CMYK. They go to label controls 103 to 105.
  const int16_t b = ColorEditMode == kModeRGB ? 1 : ColorEditMode == kModeHSL ? 7 : 4;
  for (int16_t i = 0; i < 3; ++i) {
    ControlRef label = ItemControlByID(items, kLabelControl + i);
    if (!label) continue;
    uint8_t text[256];
    QPGetIndString(text, kColourEditorStrings, int16_t(b + i));
    ctl::SetControlTitle(label, std::string(reinterpret_cast<char*>(text + 1), text[0]));
  }
  UpdateColorDisplay(items);
}

Rect GetPickItemRect(DialogItemListH items, int16_t i) {
  DialogItem* it = ItemOf(items, kColPicker);
  Rect item = it ? it->rect : Rect{0, 0, 0, 0};
  // Indexes run upwards from the bottom of the left column, then up the right one. With the item
  // at 0, 0, index 10 is column 1, row 5, so its top and left are both 110. Squares are 21 wide
  // but 20 apart, so neighbours share one line of pixels for their frames.
  int16_t column = int16_t(i / 8), row = int16_t(7 - i % 8);
  int16_t top = int16_t(item.top + 10 + 20 * row), left = int16_t(item.left + 90 + 20 * column);
  return Rect{top, left, int16_t(top + 21), int16_t(left + 21)};
}

int16_t DoClickInPicker(DialogItemListH items, WindowClickParams* click) {
  DialogItem* it = ItemOf(items, kColPicker);
  if (!it || !click) return 0;
  Point p{int16_t(click->where.v), int16_t(click->where.h)};
  auto in = [&](const Rect& r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; };
  if (!in(it->rect)) return 0;
  // On a line shared by two squares the lower index wins, because the search stops at the first
  // hit. A click on the panel outside the squares returns 0 and changes nothing.
  for (int16_t i = 0; i < kPanelColours; ++i) {
    if (!in(GetPickItemRect(items, i))) continue;
    // The old swatch must lose its rings before CurColor changes, as its index is not kept
    // anywhere else.
    DrawPickItem(items, CurColor, false);
    CurColor = uint8_t(i);
    UpdateColorDisplay(items);
    DrawPickItem(items, i, true);
    ExampleDraw(items, kColExample, nullptr);
    CMYKExampleDraw(items, kColProof, nullptr);
    SetPantoneNameString(items);
    Inval(items, kColPicker);
    return 1;
  }
  return 0;
}

int16_t DoClickInLoad(DialogItemListH items, WindowClickParams*) {
  FileRec file{};
  file.window = uint32_t(WindowOf(items));
  file.typeCount = 1;
  file.typeList[0] = kPaletteFileType;
  file.fileType = kPaletteFileType;
  QPGetIndString(file.prompt, kColourEditorStrings, kLoadPrompt);
  if (FileClass(kMsgGetFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 0;
  // Loads straight into the working arrays, so the colours reach the notebook only when the panel
  // is saved. The display is refreshed after an error too, since LoadColors was given the live
  // arrays.
  int16_t err = LoadColors(&file, pAColor, pExtendedColorData, pExtendedPantoneColorData);
  if (err != 0) {
    std::string name(reinterpret_cast<const char*>(file.longName + 1), file.longName[0]);
    ShowStatus(err == kPaletteTooShortErr ? kPaletteTooShortMessage : kPaletteUnreadableMessage, name, err);
  }
  Inval(items, kColPicker);
  Inval(items, kColExample);
  UpdateColorDisplay(items);
  return 0;
}

int16_t DoClickInSave(DialogItemListH items, WindowClickParams*) {
  FileRec file{};
  file.window = uint32_t(WindowOf(items));
  file.fileType = kPaletteFileType;
  file.creator = kPaletteCreator;
  QPGetIndString(file.prompt, kColourEditorStrings, kSavePrompt);
  std::string name = ProposedPaletteName();
  size_t n = name.size() > 255 ? 255 : name.size();
  file.longName[0] = uint8_t(n);
  std::memcpy(file.longName + 1, name.data(), n);
  if (FileClass(kMsgPutFile, 0, reinterpret_cast<intptr_t>(&file)) == 0 || !file.fileChosen) return 0;
  // Writes the sixteen working colours, including edits not yet saved to the notebook. The
  // proposed number moves on only after a successful save, so cancelling or failing leaves it
  // alone.
  int16_t err = SaveColors(&file, pAColor, pExtendedColorData, pExtendedPantoneColorData);
  if (err != 0) ShowStatus(kPaletteNotSavedMessage, std::string(), err);
  else AdvancePaletteNumber();
  return 0;
}

int16_t ColorClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  switch (item) {
    case kColMode: {
      // The popup must handle the click first, because the new mode is read from its control
      // afterwards. A value outside the known modes leaves ColorEditMode as it was, and the labels
      // and counters are refreshed either way.
      SPopupClick(items, item, click);
      DialogItem* it = ItemOf(items, kColMode);
      int16_t v = it && it->control ? int16_t(ctl::GetControlValue(it->control)) : int16_t(it ? it->value : 1);
      if (v >= kModeRGB && v <= kModeHSL) ColorEditMode = v;
      SetModeItems(items);
      return 1;
    }
    case kColSave: return DoClickInSave(items, click);
    case kColLoad: return DoClickInLoad(items, click);
    case kColPicker: return DoClickInPicker(items, click);
    case kColEditCMYK: {
      GenericButtonClick(items, item, click);
      DialogItem* it = ItemOf(items, item);
      // Read after the button has handled the click, so this is the new state; without a control
      // the switch goes off. It affects the next use of the picker, not the stored colours.
      EditCMYK = it && it->control ? int16_t(ctl::GetControlValue(it->control) != 0) : 0;
      return 1;
    }
    case kColPick: return PickClick(items);
    default: return CounterClick(items, item, click);
  }
}

void RedrawAllWindows() {
  gfx::Port saved = gfx::GetPort();
  for (WindowRef w = win::GetNextWindow(WindowRef()); w; w = win::GetNextWindow(w))
    win::InvalWindowRect(w, gfx::GetPortBounds(win::GetWindowPort(w)));
  gfx::SetPort(saved);
}

// Answers 1 only with a notebook and a document window that is neither a sorter nor a slide
// window.
int16_t ColorItemCheck(MenuRef, MenuCommand) {
  WindowRef window = GetCurrentDocumentWindow();
  if (!GetCurrentNoteBook() || !window) return 0;
  return IsSorterWindow(window) || IsSlideWindow(window) ? 0 : 1;
}

int16_t ColorEditor(MenuCommand) {
  if (!NoteBookPtr(GetCurrentNoteBook())) return 1;
  PrefsRecord* prefs = Prefs();
  // Set before the dialog opens, because InitPanel shows this switch in its check box.
  EditCMYK = prefs && (prefs->flags & kEditCMYKPref) ? 1 : 0;
  ColorEditorInFront = 1;
  // The two user colour handles are made before the backups, so that Cancel
  // puts back into them what they held.
  ExtendedValues();
  SpotRecords();
  Backups backups;
  TakeBackups(&backups);
  InstallDialogMenu(kModeMenu, "Colour Modes");
  Handle table = LoadPanelTable(kColourPanelList, ColourPanels);
  gfx::Port saved = gfx::GetPort();
  WindowRef dialog = 0;
  int16_t result = 0;
  if (table && GetAPanelDialog(kColourEditorDialog, table, 0, 0, &dialog)) {
    SilenceWindows(1, dialog);
    ShowADialog(dialog);
    win::SelectWindow(dialog);
    RunDialog(dialog);
    result = CloseAPanelDialog(dialog);
    SilenceWindows(0, WindowRef());
  } else if (dialog) {
    CloseAPanelDialog(dialog);
  } else if (table) {
    DeleteHandle(table);
  }
  gfx::SetPort(saved);
  RemoveDialogMenu(kModeMenu);
  ColorEditorInFront = 0;
  WindowRef window = GetCurrentDocumentWindow();
  // Result stays 0 when the dialog could not be opened, so that case takes the same path as
  // Cancel.
  if (result == 1) {
    SetDirty(1);
  } else {
    RestoreBackups(backups);
  }
  PixelDepth = 1;
  if (window) ColorEnvirons(window);
  // Done after any restore, so that the table matches the colours finally in the list, and before
  // a drawing window's palette is rebuilt.
  RebuildColourTable();
  if (window && IsDrawWindow(window)) RebuildWindowPalette(window);
  RedrawAllWindows();
  // The preferences are fetched again instead of using the pointer from before the dialog. The
  // CMYK switch is stored after Cancel as well, since it is not among the backups.
  if ((prefs = Prefs())) prefs->flags = EditCMYK ? (prefs->flags | kEditCMYKPref) : (prefs->flags & ~kEditCMYKPref);
  CleanupColorConversions();
  return 1;
}
