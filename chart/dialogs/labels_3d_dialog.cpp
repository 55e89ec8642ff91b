// The three-dimensional axis labels dialog (see labels_3d_dialog.h).
#include "chart/dialogs/labels_3d_dialog.h"

#include <cmath>
#include <cstring>
#include <string>

#include "chart/axes/axis_titles.h"
#include "chart/dialogs/axis_controls.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "chart/dialogs/chart_option_controls.h"
#include "chart/dialogs/cube_diagrams.h"
#include "chart/dialogs/dialog_menus.h"
#include "chart/dialogs/title_index.h"
#include "chart/engine/format_list.h"
#include "chart/engine/options_3d.h"
#include "chart/kinds/3d/tick_label_lines.h"
#include "chart/objects/click_history.h"
#include "foundation/messages.h"
#include "foundation/uitools.h"
#include "foundation/unitext.h"
#include "platform/windows/windows.h"
#include "ui/dialogs/counters.h"
#include "ui/dialogs/item_drawing.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/popup_items.h"
#include "ui/dialogs/text_items.h"

namespace {

// Edits the tick label and title records of one axis's four box edges, writing each edit to the
// format list as it is made, so accepting the dialog has nothing left to store. Labels3DDialog
// sets the file-level state and runs the dialog; Init3DLabelsDialog then loads the axis and the
// flat or projected mode, on which the click and key handlers depend. A handler asks LinesInForce
// which edges it concerns, reads their records, changes its own part and writes them back.
// Choosing one edge or all four refills the items from the stored records.
WindowRef stc_currentChartWindow = 0;
int16_t stc_shownStatus = 0;
// Selects the record items and line numbers through LabelLinesOf, where 5 and 3 have sets of their
// own and every other value shares the third.
int16_t stc_theAxis = 1;
// Nonzero hides the choice between one edge and all four, and lets a typed title reach more edges
// than the chosen one.
int16_t TieAllLabelsTogether = 0;
// Decides which of two rotation fields and which of two automatic flags are read and written, and
// whether the twist pop-ups can be used. Init3DLabelsDialog sets it before it fills any item.
int16_t stc_hasFlatLabels = 0;
// The values of the two shown boxes as the dialog set them: their clicks
// turn that value over, whatever the control made of the click.
int16_t stc_shownValue[2] = {0, 0};
// The axis's title cell as it was before the dialog first wrote it.
bool stc_cellSaved = false;
// Used only while stc_cellSaved is true, so an empty text here is never mistaken for "nothing
// saved".
std::string stc_cellText;

// kMixed is the item value of a box whose edges disagree, beside the plain 0 and 1.
constexpr int16_t kStoreFailed = 8, kMixed = 253;
// Goes into a rotation counter when the four edges have different angles; it lies far outside the
// counter's range of 0 to 359.
constexpr double kBlank = 1e300;

bool Flat() { return stc_hasFlatLabels != 0; }
void Install(DialogItemListH items, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(items, item)) it->clickProc = procs::RefOf(proc);
}
// Entries count from 1, as in the edge pop-up, so entry 1 is lines[0]; callers must keep to 1 to
// 4, since nothing is checked here.
int16_t Line(int16_t entry) { return LabelLinesOf(stc_theAxis).lines[entry - 1]; }
// GetFormat reports failure with a result above 0; this and the three helpers below turn that
// round, so 1 means success and 0 failure.
int16_t ReadLabel(int16_t entry, t3dLabel* l) {
  return GetFormat(LabelLinesOf(stc_theAxis).labelItem, Line(entry), 0, l, sizeof *l) > 0 ? 0 : 1;
}
int16_t ReadTitle(int16_t entry, t3dTitle* t) {
  return GetFormat(LabelLinesOf(stc_theAxis).titleItem, Line(entry), 0, t, sizeof *t) > 0 ? 0 : 1;
}
int16_t WriteLabel(int16_t entry, const t3dLabel& l) {
  return SetFormat(LabelLinesOf(stc_theAxis).labelItem, Line(entry), 0, &l, sizeof l) > 0 ? 0 : 1;
}
int16_t WriteTitle(int16_t entry, const t3dTitle& t) {
  return SetFormat(LabelLinesOf(stc_theAxis).titleItem, Line(entry), 0, &t, sizeof t) > 0 ? 0 : 1;
}

// Fills out with pop-up entries, not line numbers, and returns how many are valid: four with the
// All box on, otherwise only out[0]. A pop-up value outside 1 to 4 falls back to entry 1, so the
// result can always go to Line.
int16_t LinesInForce(DialogItemListH items, int16_t out[4]) {
  if (ItemValueOf(items, kL3AllLines)) {
    for (int16_t i = 0; i < 4; i++) out[i] = int16_t(i + 1);
    return 4;
  }
  out[0] = int16_t(ItemValueOf(items, kL3LinePopup));
  if (out[0] < 1 || out[0] > 4) out[0] = 1;
  return 1;
}

void Redraw(DialogItemListH items, int16_t item) {
  if (DialogItem* it = ItemOf(items, item); it && (*items)->window) win::InvalWindowRect((*items)->window, it->rect);
}

// Records the value for the next click as well as showing it. Only a plain 1 enables the dependent
// items; 0 and mixed both leave them off.
void SetShown(DialogItemListH items, int16_t item, int16_t value) {
  stc_shownValue[item == kL3LabelsShown ? 0 : 1] = value;
  SetItemValue(items, item, value == 1 ? 1 : 0);
  if (value == kMixed) {
    // The mixed value is written straight into the item after SetItemValue got 0, so the item has
    // to be redrawn here.
    ItemOf(items, item)->value = kMixed;
    Redraw(items, item);
  }
  EnableDisableCheckBox(items, item, value == 1);
}

// Shows a count of edges as a box: with of = 4, a count of 4 is on, 0 is off, and 1 to 3 are
// mixed. Unlike SetShown it neither enables other items nor remembers the value.
void SetBox(DialogItemListH items, int16_t item, int on, int of) {
  if (on == of) SetItemValue(items, item, 1);
  else if (on == 0) SetItemValue(items, item, 0);
  else {
    SetItemValue(items, item, 0);
    ItemOf(items, item)->value = kMixed;
    Redraw(items, item);
  }
}

void SetTitleText(DialogItemListH items, const uint8_t* text) {
  SetNewText(items, kL3Title, text);
  Redraw(items, kL3Title);
}

// Sets range and value together, 0 to 359 in steps of 5. It is needed once, when the dialog opens;
// later refills change only the value.
void InitRotationCounter(DialogItemListH items, int16_t item, double value) {
  double maximum = 359, minimum = 0, increment = 5;
  SetCatPlacementCounter(items, &value, &maximum, &minimum, &increment, item);
}

// Flat and projected labels each have their own automatic flag and rotation field, so an edit in
// one mode leaves the other mode's setting as it was.
uint32_t AutoFlag() { return Flat() ? kLabelsTurnWhenCrowded : kLabelsAutoRotation; }
int16_t Rotation(const t3dLabel& l) { return Flat() ? l.flatRotation : l.projectedRotation; }

// The first byte is the length. It is compared first, so memcmp runs only over texts of equal
// length and whatever follows the text in the records does not count.
bool SameTitleText(const t3dTitle t[4]) {
  for (int i = 1; i < 4; i++)
    if (t[i].text[0] != t[0].text[0] || std::memcmp(t[i].text + 1, t[0].text + 1, t[0].text[0]) != 0) return false;
  return true;
}

// Fills the boxes, counters and pop-ups from one line's records.
void FillFromOne(DialogItemListH items, const t3dLabel& l, const t3dTitle& t, bool ranges) {
  // The title's record holds a label record of its own, so the same flags and rotation helpers
  // serve both halves of the dialog.
  SetShown(items, kL3LabelsShown, (l.flags & kLabelsShown) ? 1 : 0);
  SetShown(items, kL3TitleShown, (t.label.flags & kLabelsShown) ? 1 : 0);
  SetItemValue(items, kL3LabelsAuto, (l.flags & AutoFlag()) ? 1 : 0);
  SetItemValue(items, kL3TitleAuto, (t.label.flags & AutoFlag()) ? 1 : 0);
  // The twist pop-ups are disabled for flat labels, so their values are left alone.
  if (!Flat()) {
    SetItemValue(items, kL3LabelTwist, TwistEntry(l.flags, l.twist));
    SetItemValue(items, kL3TitleTwist, TwistEntry(t.label.flags, t.label.twist));
  }
  double lr = Rotation(l), tr = Rotation(t.label);
  if (ranges) {
    InitRotationCounter(items, kL3LabelRotation, lr);
    InitRotationCounter(items, kL3TitleRotation, tr);
  } else {
    SetCounterValue(items, kL3LabelRotation, &lr);
    SetCounterValue(items, kL3TitleRotation, &tr);
  }
  SetTitleText(items, t.text);
}

// Keeps the title cell's text before the dialog first writes it, so that
// Cancel can put it back (the format snapshot does not hold the sheet).
void RememberCell() {
  // Only the first write may save the text: a second save would keep what the dialog itself had
  // written. Without titles tied to cells nothing is saved.
  if (stc_cellSaved || !TieAllLabelsTogether) return;
  // A failed read leaves the mark false, so the next edit tries again and Cancel will not write an
  // unread text to the cell.
  stc_cellSaved = GetCellAxisTitle(stc_theAxis, &stc_cellText) != 0;
}

// --- live edits ----------------------------------------------------------------------------

int16_t SaveLabelDialogCheckboxClick(DialogItemListH items, int16_t item, WindowClickParams*) {
  int16_t lines[4];
  const int16_t n = LinesInForce(items, lines);
  const bool title = item == kL3TitleShown || item == kL3TitleAuto;
  uint32_t flag = AutoFlag();
  int16_t value;
  if (item == kL3LabelsShown || item == kL3TitleShown) {
    // Turns over the remembered value: 0 becomes 1, while both 1 and mixed (253) become 0. A click
    // on a mixed box therefore hides the labels on all the edges in force.
    value = stc_shownValue[title ? 1 : 0] == 0 ? 1 : 0;
    SetShown(items, item, value);
    flag = kLabelsShown;
  } else {
    value = int16_t(ItemValueOf(items, item) ? 1 : 0);
  }
  // Only the one flag changes in each record, so edges that differ in other settings stay
  // different. A failure ends the loop and leaves the edges already written as they are; the
  // return is 1 in every case.
  for (int16_t i = 0; i < n; i++) {
    if (title) {
      t3dTitle t{};
      if (!ReadTitle(lines[i], &t)) return 1;
      t.label.flags = value ? (t.label.flags | flag) : (t.label.flags & ~flag);
      if (!WriteTitle(lines[i], t)) {
        ShowError(kStoreFailed, 0);
        return 1;
      }
    } else {
      t3dLabel l{};
      if (!ReadLabel(lines[i], &l)) return 1;
      l.flags = value ? (l.flags | flag) : (l.flags & ~flag);
      if (!WriteLabel(lines[i], l)) return 1;
    }
  }
  return 1;
}

// The two mode flags exclude each other, so setting one clears the other. Entries 1 and 2 leave
// the stored twist as it was; entries 3 to 6 clear both flags and store 0, 90, 180 and 270, for
// example 5 * 90 - 270 = 180. TwistEntry is the inverse.
void SaveAxialTwist(t3dLabel* l, int16_t entry) {
  if (entry == 1) l->flags = (l->flags | kLabelsTwistHalf) & ~uint32_t(kLabelsTwistQuarter);
  else if (entry == 2) l->flags = (l->flags | kLabelsTwistQuarter) & ~uint32_t(kLabelsTwistHalf);
  else {
    l->twist = int16_t(entry * 90 - 270);
    l->flags &= ~uint32_t(kLabelsTwistHalf | kLabelsTwistQuarter);
  }
}

int16_t SaveLabelDialogPopupClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // The pop-up has to run first, as the entry is read from the item afterwards.
  SPopupClick(items, item, click);
  const int16_t entry = int16_t(ItemValueOf(items, item));
  // Entry 7, which stands for edges with different twists, is refused here and so never stored as
  // an angle.
  if (entry < 1 || entry > 6) return 1;
  int16_t lines[4];
  const int16_t n = LinesInForce(items, lines);
  for (int16_t i = 0; i < n; i++) {
    if (item == kL3TitleTwist) {
      t3dTitle t{};
      if (!ReadTitle(lines[i], &t)) return 1;
      SaveAxialTwist(&t.label, entry);
      if (!WriteTitle(lines[i], t)) return 1;
    } else {
      t3dLabel l{};
      if (!ReadLabel(lines[i], &l)) return 1;
      SaveAxialTwist(&l, entry);
      if (!WriteLabel(lines[i], l)) return 1;
    }
  }
  return 1;
}

// A rotation typed or stepped: automatic rotation off, the angle stored.
void SaveTextRotation(DialogItemListH items, int16_t counter) {
  // Relies on the item numbering: each automatic box comes just before its counter, 12 before 13
  // and 17 before 18.
  const int16_t autoBox = int16_t(counter - 1);
  // The box is cleared before the handler is called, because for an automatic box that handler
  // stores the value it reads from the item. It does not look at the click, so a null pointer will
  // do.
  SetItemValue(items, autoBox, 0);
  SaveLabelDialogCheckboxClick(items, autoBox, nullptr);
  // The check comes before the value is read, so that the angle taken below is the one the counter
  // holds after it.
  CheckCounter(items, counter);
  double v = 0;
  GetCounterValue(items, counter, &v);
  const int16_t angle = int16_t(std::trunc(v));
  // The records are read afresh after the automatic flag was written above; copies taken before
  // that would bring the flag back.
  int16_t lines[4];
  const int16_t n = LinesInForce(items, lines);
  for (int16_t i = 0; i < n; i++) {
    if (counter == kL3TitleRotation) {
      t3dTitle t{};
      if (!ReadTitle(lines[i], &t)) return;
      (Flat() ? t.label.flatRotation : t.label.projectedRotation) = angle;
      if (!WriteTitle(lines[i], t)) return;
    } else {
      t3dLabel l{};
      if (!ReadLabel(lines[i], &l)) return;
      (Flat() ? l.flatRotation : l.projectedRotation) = angle;
      if (!WriteLabel(lines[i], l)) return;
    }
  }
}

int16_t TextRotationCounterClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  // A number above 1000 belongs to the counter 1000 below it, so 1013 is handled as item 13.
  const int16_t counter = int16_t(item > 1000 ? item - 1000 : item);
  if (CounterClick(items, counter, click)) SaveTextRotation(items, counter);
  return 1;
}

void TypeTextRotation(DialogItemListH items, int16_t item) {
  SaveTextItem(items, item);
  double v = 0;
  DialogItem* it = ItemOf(items, item);
  // An emptied field counts as typing still under way: nothing is stored and automatic rotation
  // stays as it was.
  if (!it || it->text[0] == 0) return;
  GetCounterValue(items, item, &v);
  SaveTextRotation(items, item);
}

void SaveTitleText(DialogItemListH items) {
  SaveTextItem(items, kL3Title);
  const DialogItem* it = ItemOf(items, kL3Title);
  if (!it) return;
  uint8_t text[128] = {};
  // The record's text is a length byte and up to 127 characters, 128 bytes in all, so longer input
  // is cut here.
  text[0] = uint8_t(std::min<int>(it->text[0], 127));
  std::memcpy(text + 1, it->text + 1, text[0]);
  int16_t lines[4];
  // With titles from cells all four edges are visited whatever the pop-up says, and the loop below
  // picks among them.
  int16_t n = TieAllLabelsTogether ? 4 : LinesInForce(items, lines);
  if (TieAllLabelsTogether)
    for (int16_t i = 0; i < 4; i++) lines[i] = int16_t(i + 1);
  const int16_t chosen = int16_t(ItemValueOf(items, kL3LinePopup));
  // Must come before the loop, whose first pass already overwrites the cell.
  RememberCell();
  for (int16_t i = 0; i < n; i++) {
    t3dTitle t{};
    if (!ReadTitle(lines[i], &t)) return;
    // With tied titles, edges that have no title stay without one, except the chosen edge. If
    // edges 1 and 3 have titles and 2 is chosen, then 1, 2 and 3 get the text and 4 is passed
    // over.
    if (TieAllLabelsTogether && !ItemValueOf(items, kL3AllLines) && lines[i] != chosen && t.text[0] == 0) continue;
    std::memcpy(t.text, text, sizeof text);
    if (!WriteTitle(lines[i], t)) return;
    // A text of 127 characters fills the buffer to its last byte and leaves no ending zero, so the
    // string supplies it.
    const std::string zero(reinterpret_cast<const char*>(text + 1), text[0]);
    SetCellAxisTitles(gl_currentOrientation, zero.c_str());
  }
}

int16_t SaveTitleTextOnClick(DialogItemListH items, int16_t, WindowClickParams*) {
  SaveTitleText(items);
  return 0;  // the field takes the click as well
}
void AfterTitleTextKey(DialogItemListH items, int16_t) { SaveTitleText(items); }

// The two boxes work as radio buttons, both cleared before the clicked one is set. The refill
// reads the stored records, which is enough because earlier edits have already been written.
int16_t ClickTickLineSelection(DialogItemListH items, int16_t item, WindowClickParams*) {
  SetItemValue(items, kL3AllLines, 0);
  SetItemValue(items, kL3OneLine, 0);
  SetItemValue(items, item, 1);
  if (item == kL3OneLine) Update3dLabelsDialogForOne(items);
  else Update3dLabelsDialogForAll(items);
  return 1;
}

// Picking an edge also leaves the all-edges mode. The boxes must change before further edits,
// since LinesInForce looks at the All box first.
int16_t ClickTickLinePopup(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericPopupClick(items, item, click);
  SetItemValue(items, kL3AllLines, 0);
  SetItemValue(items, kL3OneLine, 1);
  Update3dLabelsDialogForOne(items);
  return 1;
}

int16_t Show3dLabelsClick(DialogItemListH items, int16_t item, WindowClickParams* click) {
  GenericButtonClick(items, item, click);
  ChartDialogShow(items, Save3dLabelsDialog, stc_currentChartWindow, &stc_shownStatus);
  Stop_Watch(0);
  return 1;
}

void Init3dLabelsProcs(DialogItemListH items) {
  Install(items, kL3Show, Show3dLabelsClick);
  Install(items, kL3Title, SaveTitleTextOnClick);
  if (DialogItem* it = ItemOf(items, kL3Title)) it->keyUpProc = procs::RefOf(AfterTitleTextKey);
  Install(items, kL3AllLines, ClickTickLineSelection);
  Install(items, kL3OneLine, ClickTickLineSelection);
  Install(items, kL3LinePopup, ClickTickLinePopup);
  if (DialogItem* it = ItemOf(items, kL3LinePopup)) it->drawProc = procs::RefOf(DrawTickLinePopup);
  for (int16_t i : {kL3LabelsShown, kL3LabelsAuto, kL3TitleShown, kL3TitleAuto})
    Install(items, i, SaveLabelDialogCheckboxClick);
  for (int16_t i : {kL3LabelRotation, kL3TitleRotation}) {
    Install(items, i, TextRotationCounterClick);
    if (DialogItem* it = ItemOf(items, i)) it->keyUpProc = procs::RefOf(TypeTextRotation);
  }
  Install(items, kL3LabelTwist, SaveLabelDialogPopupClick);
  Install(items, kL3TitleTwist, SaveLabelDialogPopupClick);
  // One menu serves both twist pop-ups, which is why Dispose3dLabelsDialog removes it just once.
  MenuRef twists = InstallChartDialogMenu(kLabelTwistMenu);
  AttachPopupMenu(items, kL3LabelTwist, twists);
  AttachPopupMenu(items, kL3TitleTwist, twists);
  // With titles from cells the choice between one edge and all is hidden and fixed on one edge;
  // the edge pop-up stays.
  if (TieAllLabelsTogether) {
    SetItemFlagEX(items, kL3AllLines, kItemHidden | kItemDisabled, 2);
    SetItemFlagEX(items, kL3OneLine, kItemHidden | kItemDisabled, 2);
    SetItemFlagEX(items, kL3FromCells, kItemHidden | kItemDisabled, 3);
    SetItemValue(items, kL3AllLines, 0);
    SetItemValue(items, kL3OneLine, 1);
    SetItemValue(items, kL3FromCells, 1);
  }
}

// The title cell's text into all four title records (titles from cells).
void SetTitleToCellData(t3dTitle titles[4]) {
  std::string text;
  // When the cell cannot be read, the records keep the titles they have.
  if (!GetCellAxisTitle(stc_theAxis, &text)) return;
  if (text.size() > 127) text.resize(127);
  for (int i = 0; i < 4; i++) {
    std::memset(titles[i].text, 0, sizeof titles[i].text);
    titles[i].text[0] = uint8_t(text.size());
    std::memcpy(titles[i].text + 1, text.data(), text.size());
    WriteTitle(int16_t(i + 1), titles[i]);
  }
}

// Sets one bit for each of records 2 to 4 that equals the first, so 7 means all four agree. If
// only record 3 differs, bits 0 and 2 are set and the result is 5.
int16_t Mask(bool (*same)(const void*, const void*), const void* first, size_t size, const void* all) {
  int16_t mask = 0;
  for (int i = 1; i < 4; i++)
    if (same(first, static_cast<const uint8_t*>(all) + i * size)) mask |= int16_t(1 << (i - 1));
  return mask;
}

bool CompareLabelFormats(const void* a, const void* b) {
  const t3dLabel& x = *static_cast<const t3dLabel*>(a);
  const t3dLabel& y = *static_cast<const t3dLabel*>(b);
  return x.flags == y.flags && x.flatRotation == y.flatRotation && x.projectedRotation == y.projectedRotation && x.twist == y.twist;
}
// Compares the formatting only; the caller tests the texts with SameTitleText.
bool CompareTitleFormats(const void* a, const void* b) {
  return CompareLabelFormats(&static_cast<const t3dTitle*>(a)->label, &static_cast<const t3dTitle*>(b)->label);
}

}  // namespace

int16_t TwistEntry(uint32_t flags, int16_t twist) {
  if (flags & kLabelsTwistHalf) return 1;
  if (flags & kLabelsTwistQuarter) return 2;
  // Whole quarter turns follow the two modes: 0 gives entry 3 and 270 gives 270 / 90 + 3 = 6. The
  // flags are tested first, so a twist left over under a mode does not show.
  return int16_t(twist / 90 + 3);
}

LabelLines3d LabelLinesOf(int16_t axis) {
  if (axis == 5) return LabelLines3d{{3, 4, 1, 2}, -271, -303};
  if (axis == 3) return LabelLines3d{{10, 9, 12, 11}, -269, -301};
  return LabelLines3d{{6, 5, 8, 7}, -270, -302};
}

int16_t Labels3DDialog(WindowRef chartWindow, int16_t, int16_t axis) {
  gl_currentLevel = 0;
  gl_thingsHaveChanged = 0;
  stc_currentChartWindow = chartWindow;
  stc_shownStatus = 0;
  stc_theAxis = gl_currentOrientation = axis;
  TieAllLabelsTogether = AreChartLabelsSet();
  stc_cellSaved = false;
  stc_cellText.clear();
  const int16_t title = FindTitleIndex(axis, chartWindow, kTitleLabels);
  const int16_t r = DoDialog(Init3DLabelsDialog, Save3dLabelsDialog, Dispose3dLabelsDialog, kLabels3DDialogId, 1,
                             chartWindow, title);
  // Cancel still counts as a change when the Show button has left its status at 1.
  if (r == 1 || (r == 2 && stc_shownStatus == 1)) gl_thingsHaveChanged = 1;
  // A transfer destination other than 1 is the code of the next dialog and takes precedence over
  // the changed result.
  if (gl_transferDestination != 1) return gl_transferDestination;
  return gl_thingsHaveChanged ? 1 : 0;
}

int16_t Init3DLabelsDialog(DialogItemListH items) {
  stc_shownStatus = 0;
  stc_theAxis = gl_currentOrientation;
  TieAllLabelsTogether = AreChartLabelsSet();  // the chart made current by the driver
  tOptions3d o{};
  if (GetFormat(kOptions3dItem, 0, 0, &o, sizeof o) > 0) return 0;
  stc_hasFlatLabels = (o.flags & k3dFlatLabels) ? 1 : 0;
  Init3dLabelsProcs(items);
  if (!InitTickLineSelectionDrawing(items, kL3LinePopup) || !TicklineMenuInit(items, kL3LinePopup)) return 0;
  const LabelLines3d lines = LabelLinesOf(stc_theAxis);
  int16_t start = 1;
  const bool byClick = ClickedOnChartInfo.part != 0;
  if (byClick) {
    // A click on the chart chooses the edge that was clicked; if its line is not among these four,
    // entry 1 remains.
    for (int16_t e = 1; e <= 4; e++)
      if (lines.lines[e - 1] == ClickedOnChartInfo.series) start = e;
  } else {
    const uint32_t visible = GetVisibleTickLines();
    for (int16_t e = 4; e >= 1 && start == 1; e--)
      if (visible & (1u << lines.lines[e - 1])) start = e;
  }
  t3dLabel labels[4]{};
  t3dTitle titles[4]{};
  for (int16_t e = 1; e <= 4; e++)
    if (!ReadLabel(e, &labels[e - 1]) || !ReadTitle(e, &titles[e - 1])) return 0;
  // Has to run before the comparisons, which then see the titles as the cell gives them.
  if (TieAllLabelsTogether) SetTitleToCellData(titles);
  const int16_t labelMask = Mask(CompareLabelFormats, &labels[0], sizeof(t3dLabel), labels);
  int16_t titleMask = Mask(CompareTitleFormats, &titles[0], sizeof(t3dTitle), titles);
  if (!SameTitleText(titles)) titleMask = 0;
  int16_t current = start;
  // The all-edges mode is chosen only when the dialog was not opened by a click and all formats
  // and texts agree; any record can then fill the items, and the first does.
  if (byClick || labelMask != 7 || titleMask != 7) {
    SetItemValue(items, kL3AllLines, 0);
    SetItemValue(items, kL3OneLine, 1);
  } else {
    SetItemValue(items, kL3AllLines, 1);
    SetItemValue(items, kL3OneLine, 0);
    current = 1;
  }
  if (TieAllLabelsTogether) {
    SetItemValue(items, kL3AllLines, 0);
    SetItemValue(items, kL3OneLine, 1);
  }
  SetItemValue(items, kL3LinePopup, start);
  if (Flat()) {
    SetItemFlagEX(items, kL3LabelTwist, kItemDisabled, 1);
    SetItemFlagEX(items, kL3TitleTwist, kItemDisabled, 1);
  }
  FillFromOne(items, labels[current - 1], titles[current - 1], true);
  return 1;
}

int16_t Update3dLabelsDialogForOne(DialogItemListH items) {
  const int16_t k = int16_t(ItemValueOf(items, kL3LinePopup));
  if (k < 1 || k > 4) return 0;
  t3dLabel l{};
  t3dTitle t{};
  if (!ReadLabel(k, &l) || !ReadTitle(k, &t)) return 0;
  FillFromOne(items, l, t, false);
  return 1;
}

int16_t Update3dLabelsDialogForAll(DialogItemListH items) {
  t3dLabel l[4]{};
  t3dTitle t[4]{};
  for (int16_t e = 1; e <= 4; e++)
    if (!ReadLabel(e, &l[e - 1]) || !ReadTitle(e, &t[e - 1])) return 0;
  // Counts the edges for which get gives a nonzero result; get takes an index from 0 to 3.
  auto count = [&](auto get) {
    int n = 0;
    for (int i = 0; i < 4; i++) n += get(i) ? 1 : 0;
    return n;
  };
  const int labelsOn = count([&](int i) { return l[i].flags & kLabelsShown; });
  const int titlesOn = count([&](int i) { return t[i].label.flags & kLabelsShown; });
  SetShown(items, kL3LabelsShown, labelsOn == 4 ? 1 : labelsOn == 0 ? 0 : kMixed);
  SetShown(items, kL3TitleShown, titlesOn == 4 ? 1 : titlesOn == 0 ? 0 : kMixed);
  SetBox(items, kL3TitleAuto, count([&](int i) { return t[i].label.flags & AutoFlag(); }), 4);
  SetBox(items, kL3LabelsAuto, count([&](int i) { return l[i].flags & AutoFlag(); }), 4);
  if (!Flat()) {
    bool same = true, sameT = true;
    for (int i = 1; i < 4; i++) {
      // Compares entries, not raw twists: two edges in the same twist mode count as equal even if
      // their unused angles are 0 and 90.
      same = same && TwistEntry(l[i].flags, l[i].twist) == TwistEntry(l[0].flags, l[0].twist);
      sameT = sameT && TwistEntry(t[i].label.flags, t[i].label.twist) == TwistEntry(t[0].label.flags, t[0].label.twist);
    }
    SetItemValue(items, kL3LabelTwist, same ? TwistEntry(l[0].flags, l[0].twist) : 7);
    SetItemValue(items, kL3TitleTwist, sameT ? TwistEntry(t[0].label.flags, t[0].label.twist) : 7);
  }
  bool sameRotation = true, sameTitleRotation = true;
  for (int i = 1; i < 4; i++) {
    sameRotation = sameRotation && Rotation(l[i]) == Rotation(l[0]);
    sameTitleRotation = sameTitleRotation && Rotation(t[i].label) == Rotation(t[0].label);
  }
  double lr = sameRotation ? Rotation(l[0]) : kBlank, tr = sameTitleRotation ? Rotation(t[0].label) : kBlank;
  SetCounterValue(items, kL3LabelRotation, &lr);
  SetCounterValue(items, kL3TitleRotation, &tr);
  if (SameTitleText(t)) {
    SetTitleText(items, t[0].text);
  } else {
    uint8_t differing[256] = {};
    QPGetIndString(differing, kChartDialogTexts, kDifferingTitles);
    SetTitleText(items, differing);
  }
  return 1;
}

int16_t Save3dLabelsDialog(DialogItemListH items, int16_t hitItem, Handle snapshot) {
  gl_transferItem = 1;
  // OK and Show write no records, because each handler has already done so. The saved cell text is
  // kept as well, so Cancel after Show still goes back to the text from before the first edit.
  if (hitItem == 1 || hitItem == kL3Show) {
    ForgetShowWhenUntouched(items, &stc_shownStatus);
    return 1;
  }
  // The sheet's title cell is not in the snapshot: it goes back by itself.
  if (stc_cellSaved) SetCellAxisTitles(stc_theAxis, stc_cellText.c_str());
  stc_cellSaved = false;
  return RestoreOnCancel(snapshot, stc_shownStatus);
}

void Dispose3dLabelsDialog(DialogItemListH) {
  RemoveTicklineMenu();
  RemoveChartDialogMenu(kLabelTwistMenu);
}
