// Radio groups and item interactions (see radio_groups.h).
#include "ui/dialogs/radio_groups.h"

#include "foundation/handles.h"
#include "ui/dialogs/item_state.h"

// Keeps a caller's radio table and the dialog's item values in step, so that turning on one button
// of a run turns the others off. InitRadioButtons puts the table and the list in globals, which
// SetRadioButton and ReadRadioButton then work from, so it has to run first and the table has to
// outlive that use. Interactions are separate: a slot is filled first, and the two enabling
// routines then walk its rows and change the disabled flag of the items named there.
int16_t* radioData = nullptr;
DialogItemListH rDialogData;
const int16_t* const* interactions[kInteractionSlots] = {};

namespace {

// The number of entries before the -1 that ends the table.
int16_t TableLength(const int16_t* table) {
  // A null table counts as empty, and the 32767 bound keeps n from overflowing.
  int16_t n = 0;
  while (table && n < 32767 && table[n] != -1) ++n;
  return n;
}

// Turns every button of the group starting at index first (from 0) off.
void ClearGroup(DialogItemListH list, int16_t first) {
  int16_t n = TableLength(radioData);
  for (int16_t i = first; i >= 0 && i < n && radioData[i] >= 1; ++i) {
    if (list) SetItemValue(list, int16_t(i + 1), 0);
    // Writing 1, not 0, keeps the run whole: a 0 would split the group.
    radioData[i] = 1;
  }
}

void SetEnabled(DialogItemListH list, int16_t item, bool enable) {
  DialogItem* it = ItemOf(list, item);
  if (!it || bool(it->flags & kItemDisabled) == !enable) return;
  SetItemFlagEX(list, item, kItemDisabled, enable ? 3 : 2);
}

}  // namespace

int16_t InitRadioButtons(DialogItemListH list, int16_t* table) {
  radioData = table;
  rDialogData = list;
  int16_t last = 0;
  int16_t n = TableLength(table);
  for (int16_t i = 0; i < n; ++i) {
    // With 1, 2, 1, 0, 2, -1 the items 2 and 5 are set on and the answer is 5; item 4 gets no
    // click procedure.
    if (table[i] == 0) continue;
    if (DialogItem* it = ItemOf(list, int16_t(i + 1))) it->clickProc = procs::RefOf(RadioButtonClick);
    if (table[i] >= 2) {
      SetItemValue(list, int16_t(i + 1), 1);
      last = int16_t(i + 1);
    }
  }
  return last;
}

int16_t RadioButtonClick(DialogItemListH list, int16_t item, WindowClickParams* click) {
  if (!click) return 0;
  GenericButtonClick(list, item, click);
  int16_t index = int16_t(item - 1);
  if (radioData && index >= 0 && index < TableLength(radioData) && radioData[index] != 0) {
    // Walks back to the start of the run: with 0, 1, 1, 2 and item 3 clicked, index 2 goes back to
    // 1.
    int16_t first = index;
    while (first > 0 && radioData[first - 1] != 0) --first;
    ClearGroup(list, first);
    // Has to follow ClearGroup, which marks the clicked button off too.
    radioData[index] = 2;
  }
  SetItemValue(list, item, 1);
  if (IsValidHdl(list)) (*list)->resultItem = item;
  return 1;
}

void SetRadioButton(int16_t position, int16_t first) {
  if (!radioData || first < 1 || position < 1) return;
  int16_t n = TableLength(radioData);
  int16_t start = int16_t(first - 1);
  if (start >= n) return;
  // With first 4 and position 2, start is 3 and index is 4, which is item 5.
  int16_t index = int16_t(start + position - 1);
  // Only a button of the group can be turned on.
  for (int16_t i = start; i <= index; ++i)
    if (i >= n || radioData[i] == 0) return;
  // With a stale list the table is still brought up to date; just the items are left alone.
  DialogItemListH list = IsValidHdl(rDialogData) ? rDialogData : DialogItemListH();
  ClearGroup(list, start);
  radioData[index] = 2;
  if (list) SetItemValue(list, int16_t(index + 1), 1);
}

void ReadRadioButton(int16_t* position, int16_t first) {
  if (!radioData || !position || first < 1) return;
  int16_t n = TableLength(radioData);
  for (int16_t i = int16_t(first - 1); i < n && radioData[i] != 0; ++i)
    if (radioData[i] >= 2) {
      *position = int16_t(i - first + 2);
      return;
    }
}

void InitRadioButtonInteractions(const int16_t* const* table, int16_t slot) {
  if (slot >= 0 && slot < kInteractionSlots) interactions[slot] = table;
}

void EnableRadioButtionItems(DialogItemListH list, int16_t selected, int16_t slot) {
  if (slot < 0 || slot >= kInteractionSlots || !interactions[slot]) return;
  // An item named in two rows follows the later one.
  for (const int16_t* const* row = interactions[slot]; *row; ++row) {
    bool chosen = (*row)[0] == selected;
    for (const int16_t* n = *row + 1; *n != 0; ++n)
      SetEnabled(list, int16_t(*n < 0 ? -*n : *n), chosen && *n > 0);
  }
}

void EnableRadioButtionItems2(DialogItemListH list, int16_t checkBox, int16_t slot) {
  if (slot < 0 || slot >= kInteractionSlots || !interactions[slot]) return;
  DialogItem* box = ItemOf(list, checkBox);
  if (!box) return;
  bool on = box->value != 0;
  for (const int16_t* const* row = interactions[slot]; *row; ++row) {
    if ((*row)[0] != checkBox) continue;
    for (const int16_t* n = *row + 1; *n != 0; ++n) SetEnabled(list, int16_t(*n < 0 ? -*n : *n), on && *n > 0);
  }
}
