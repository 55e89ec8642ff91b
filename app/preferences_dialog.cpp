// The Preferences dialog (see preferences_dialog.h).
#include "app/preferences_dialog.h"

#include <cstring>
#include <string>

#include "app/features.h"
#include "app/startup_globals.h"
#include "app/chart_default_buttons.h"
#include "app/update_check.h"
#include "chart/dialogs/chart_dialog_driver.h"
#include "document/notebook_services.h"
#include "drawing/tools/set_all_text_dialog.h"
#include "drawing/window/rulers.h"
#include "drawing/window/rulers_dialog.h"
#include "drawing/window/split_window.h"
#include "drawing/window/status_box.h"
#include "foundation/handles.h"
#include "platform/cf/bundle.h"
#include "platform/cf/locale.h"
#include "platform/cf/prefs.h"
#include "platform/memory/owned_handle.h"
#include "platform/memory/procs.h"
#include "platform/resources/resources.h"
#include "platform/windows/windows.h"
#include "prefs/prefs_file.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/dialogs/text_items.h"
#include "ui/dialogs/text_pane.h"
#include "ui/windows/window_state.h"

namespace {

// Flags word A (PrefsRecord::flags) and B (flags2) as this dialog carries them.
enum : uint32_t {
  // The names give the word's letter and the bit in hexadecimal, except kB64 and kB128, which are
  // decimal: kB100 is 256, not 100.
  kA1 = 0x1, kA4 = 0x4, kA8 = 0x8, kA100 = 0x100, kA200 = 0x200, kA800 = 0x800, kA1000 = 0x1000,
  kA10000 = 0x10000, kA20000 = 0x20000, kA1000000 = 0x1000000, kA4000000 = 0x4000000, kA8000000 = 0x8000000,
  kB64 = 64, kB128 = 128, kB100 = 0x100,
};
// A confirmed change to one of these bits makes PrefDialog redraw the drawing in front.
constexpr uint32_t kRedrawBits = kA1 | kA1000000 | kA4000000;
constexpr int16_t kAllTextAlign = 135;
constexpr int16_t kChartTextKind = 2, kTextObjectKind = 3;
constexpr uint32_t kSystemWithCMYK = 0x1000;
constexpr uint8_t kRulersShown = 0x1;

const char kAutoUpdating[] = "AutoUpdating";
const char kIgnoreVersion[] = "UPCKRIgnoreVersion";
const char kIgnoreVersionString[] = "UPCKRIgnoreVersionString";

// A check box of a panel that shows one bit of flags word A or B and writes
// it back; sameSense 0 marks a box that is on while its bit is clear.
struct FlagBox {
  int16_t item;
  // A pointer to member, so that one table can name either word while the record is supplied at
  // the time of use.
  uint32_t PrefsRecord::*word;
  uint32_t bit;
  int16_t sameSense;
};
constexpr uint32_t PrefsRecord::*kA = &PrefsRecord::flags;
constexpr uint32_t PrefsRecord::*kB = &PrefsRecord::flags2;
// Box 4 here and box 2 of kChartBoxes show the same bit, kA4, both reversed: the box is on while
// the bit is clear.
const FlagBox kChartViewBoxes[] = {{4, kA, kA4, 0}, {5, kA, kA100, 1}, {13, kA, kA10000, 1}, {14, kA, kA20000, 1}};
const FlagBox kDrawBoxes[] = {{5, kA, kA1, 1}, {3, kA, kA8, 0}, {6, kA, kA8000000, 0}};
const FlagBox kExportBoxes[] = {{3, kA, kA200, 1}};
const FlagBox kChartBoxes[] = {{2, kA, kA4, 0}};
const FlagBox kGeneralBoxes[] = {{11, kB, kB100, 1}};

template <size_t N>
void ShowFlagBoxes(DialogItemListH list, const PrefsRecord& p, const FlagBox (&boxes)[N]) {
  for (const FlagBox& b : boxes) {
    uint32_t word;  // a field of the packed preferences record: read by its bytes
    std::memcpy(&word, static_cast<const void*>(&(p.*b.word)), sizeof word);
    // The masked value may be any single bit, such as 0x20000; SetCheckBox reduces it to 0 or 1
    // before it reaches the 16-bit item value.
    SetCheckBox(list, b.item, word & b.bit, b.sameSense);
  }
}
template <size_t N>
void TakeFlagBoxes(DialogItemListH list, PrefsRecord* p, const FlagBox (&boxes)[N]) {
  for (const FlagBox& b : boxes) SetFlagFrom(list, b.item, &(p->*b.word), b.bit, b.sameSense);
}

// Working copies of the text defaults while their panels are open.
TextElement ChartTextInfo{};
TextElement TextObjectInfo{};

// The update keys as the updates panel found them, for Cancel.
struct RememberedKeys {
  // Stays false until the updates panel is opened; RevertSoftwareUpdatesPrefs then leaves the keys
  // alone.
  bool taken = false;
  prefs::Value autoUpdating, ignoreVersion, ignoreVersionString;
};
RememberedKeys gRemembered;

// The front window's rulers as the dialog found them, for Cancel.
struct RememberedRulers {
  // 0 means that no window's rulers have been changed since the dialog opened.
  WindowRef window = 0;
  RulerRec rulers{};
};
RememberedRulers gRulers;

// Null unless the record has exactly the expected size. The pointer goes straight into a handle
// whose block may move, so it must be fetched again after anything that can allocate memory, such
// as running a dialog.
PrefsRecord* Prefs() {
  return currentPrefs && mem::GetSize(currentPrefs) == kPrefsSize ? *currentPrefs : nullptr;
}
DialogItemListH Items(PanelEntry* entry) { return DialogItemListH(entry->items); }
// A missing item reads as 0, the same as a box or radio button that is off.
int16_t Value(DialogItemListH list, int16_t item) {
  DialogItem* it = ItemOf(list, item);
  return it ? int16_t(it->value) : 0;
}
void SetClick(DialogItemListH list, int16_t item, ItemClickProc proc) {
  if (DialogItem* it = ItemOf(list, item)) it->clickProc = procs::RefOf(proc);
}
// A radio group: the item on, the others of first..last off.
void SetRadio(DialogItemListH list, int16_t first, int16_t last, int16_t on) {
  // For first 6, last 8 and on 7 the items 6, 7 and 8 become 0, 1 and 0.
  for (int16_t i = first; i <= last; ++i) SetItemValue(list, i, i == on ? 1 : 0);
}
bool HasDocument() { return GetCurrentDocumentWindow() != 0; }
// Before Features is set the version is 0, so every "at least" test on it fails.
uint32_t SystemVersion() { return Features ? uint32_t(Features->systemVersion) : 0; }

// --- the radio groups of each panel ----------------------------------------------------------
struct RadioGroup {
  int16_t panel, first, last;
};
// A panel may have several rows. The General panel has two, so a click in 8 to 10 leaves the
// choice in 5 to 6 alone.
const RadioGroup kGroups[] = {
    {kChartViewPanel, 6, 8}, {kExportPanel, 16, 19}, {kExportPanel2, 16, 19}, {kChartPanel, 3, 4},
    {kGeneralPanel, 5, 6}, {kGeneralPanel, 8, 10},
};
// The list's dialog number picks the group rows. In the General panel a click on 9 turns 9 on and
// 8 and 10 off; an item outside the panel's groups gets the generic click alone.
int16_t RadioClick(DialogItemListH list, int16_t item, WindowClickParams* click) {
  GenericButtonClick(list, item, click);
  int16_t panel = (*list)->dialogNumber;
  for (const RadioGroup& g : kGroups)
    if (g.panel == panel && item >= g.first && item <= g.last) SetRadio(list, g.first, g.last, item);
  return 1;
}
// A panel that needs its own handler on a radio item must set it after this call, which would
// otherwise overwrite it.
void InstallRadios(DialogItemListH list, int16_t panel) {
  for (const RadioGroup& g : kGroups)
    if (g.panel == panel)
      for (int16_t i = g.first; i <= g.last; ++i) SetClick(list, i, RadioClick);
}

// --- buttons ---------------------------------------------------------------------------------
// The set-all-text dialog on a copy of a working text record.
void EditTextDefaults(TextElement* working, int16_t kind) {
  // The dialog works on a copy, so cancelling it leaves the working record as it was. The
  // preferences themselves change only when the panel is saved.
  AttribChangeRec change{};
  change.text = *working;
  if (SetAllTextDialog(0, &change, kAllTextAlign, kind)) *working = change.text;
}

// Unlike the text defaults, the rulers go into the preferences record and the front window at
// once. Cancelling the Preferences dialog therefore needs both the record copy in PrefDialog and
// gRulers to undo them.
void EditRulerDefaults() {
  PrefsRecord* p = Prefs();
  if (!p) return;
  RulerRec copy = p->rulers;
  if (!RulersGridsDialog(1, &copy)) return;
  // The record may have moved while the rulers dialog ran, so the earlier pointer is no longer
  // used.
  p = Prefs();
  if (p) p->rulers = copy;
  WindowRef window = GetCurrentDocumentWindow();
  WStateData* state = window ? WindowStatePtr(window) : nullptr;
  if (!state) return;
  // Only the first edit is remembered. A second one would find rulers this dialog has already
  // changed, and Cancel would bring those back instead of the original ones.
  if (!gRulers.window) {
    gRulers.window = window;
    gRulers.rulers = state->rulers;
  }
  state->rulers = copy;
  if (IsDrawWindow(window)) {
    SetRuler(window, (copy.guideFlags & kRulersShown) ? 1 : 0, 1);
    UpdateStatusBox(window, 6);
  }
}

// Cancel: the front window gets back the rulers it had.
void RestoreRulers() {
  WindowRef window = gRulers.window;
  // Cleared before the early returns, so a repeated call finds nothing to restore.
  gRulers.window = 0;
  // The window is remembered by reference only, so it is checked before its state is touched.
  if (!window || !win::IsValidWindow(window)) return;
  WStateData* state = WindowStatePtr(window);
  if (!state) return;
  state->rulers = gRulers.rulers;
  if (IsDrawWindow(window)) {
    SetRuler(window, (gRulers.rulers.guideFlags & kRulersShown) ? 1 : 0, 1);
    UpdateStatusBox(window, 6);
  }
}

// Handles the two edit buttons and passes other items to RadioClick, so it can replace that
// handler on the radio items without losing the group behaviour.
int16_t ChartViewPanelClick(DialogItemListH list, int16_t item, WindowClickParams* click) {
  if (item == 10) EditTextDefaults(&ChartTextInfo, kChartTextKind);
  else if (item == 16) EditRulerDefaults();
  else return RadioClick(list, item, click);
  return 1;
}
int16_t DrawPanelClick(DialogItemListH, int16_t item, WindowClickParams*) {
  if (item == 8) EditTextDefaults(&TextObjectInfo, kTextObjectKind);
  return 1;
}
int16_t ChartPanelClick(DialogItemListH list, int16_t item, WindowClickParams* click) {
  if (item == 8) EditTextDefaults(&ChartTextInfo, kChartTextKind);
  else if (item == 9) TickGridPrefButton();
  else if (item == 10) SymbolPrefButton();
  else return RadioClick(list, item, click);
  return 1;
}

// --- the software updates panel ---------------------------------------------------------------
std::string Localized(const char* key) { return bundle::LocalizedString(key); }
void SetStaticText(DialogItemListH list, int16_t item, const std::string& text) {
  // A length byte followed by up to 255 bytes of text: a text of 300 bytes is stored as length 255
  // and its first 255 bytes.
  unsigned char p[256];
  size_t n = std::min<size_t>(text.size(), 255);
  p[0] = uint8_t(n);
  std::memcpy(p + 1, text.data(), n);
  SetNewText(list, item, p);
}
// "Not Applicable" when automatic checking is off or no feed is configured; an empty text when no
// date formatter could be made.
std::string NextCheckText() {
  if (!AmAutoUpdating() || !UpdateFeedConfigured()) return Localized("Not Applicable");
  const mem::Owned<cf::DateFormatter*> f(cf::NewDateFormatter(cf::CurrentLocale(), cf::kDateLong, cf::kDateLong),
                                         &cf::DisposeDateFormatter);
  return f ? cf::FormatDate(f.Get(), GetNextTimeToAutoCheck()) : std::string();
}
void UpdateNextCheckText(DialogItemListH list) {
  SetStaticText(list, 2, Localized("Next Scheduled Check:") + " " + NextCheckText());
}
void UpdateIgnoringUpdatesText(DialogItemListH list) {
  bool valid = false;
  // The flag, not an empty string, tells whether a version is stored.
  std::string version = prefs::GetString(kIgnoreVersionString, &valid);
  SetStaticText(list, 3, Localized("Ignoring updates through version:") + " " +
                             (valid ? version : Localized("Not Applicable")));
}
void RememberUpdateKeys() {
  gRemembered = RememberedKeys{};
  gRemembered.taken = true;
  prefs::Get(kAutoUpdating, &gRemembered.autoUpdating);
  prefs::Get(kIgnoreVersion, &gRemembered.ignoreVersion);
  prefs::Get(kIgnoreVersionString, &gRemembered.ignoreVersionString);
}
// Reached from the panel's revert message and from PrefDialog's cancel path. The remembered values
// are kept, so a second run only writes the same ones again.
void RevertSoftwareUpdatesPrefs() {
  if (!gRemembered.taken) return;
  // An absent remembered value removes the key.
  prefs::Set(kAutoUpdating, gRemembered.autoUpdating);
  prefs::Set(kIgnoreVersion, gRemembered.ignoreVersion);
  prefs::Set(kIgnoreVersionString, gRemembered.ignoreVersionString);
  prefs::Synchronize();
}

// These items act as soon as they are clicked, without waiting for the panel to be saved, which is
// why Cancel has to write the old keys back.
int16_t SoftwareUpdatesPanelClick(DialogItemListH list, int16_t item, WindowClickParams*) {
  if (item == 5) CheckForApplicationUpdates(false);
  else if (item == 4) ResetIgnoreVersion();
  else if (item == 1) SaveAutoCheckingState(Value(list, 1) != 0);
  else return 1;
  // The list is checked again after the action and before its items are written to.
  if (!IsValidHdl(list)) return 1;
  UpdateNextCheckText(list);
  UpdateIgnoringUpdatesText(list);
  // The click may have changed the stored version, so the state of item 4 is worked out anew each
  // time.
  EnableAnItem(list, 4, prefs::GetString(kIgnoreVersionString) != "" );
  return 1;
}

// --- initialisers and savers ------------------------------------------------------------------
int16_t InitChartViewPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 0;
  // The chart view and chart panels share this working copy. Each loads it from the record on
  // opening and stores it on saving, so an edit passes between them through the record.
  ChartTextInfo = p->chartText;
  ShowFlagBoxes(list, *p, kChartViewBoxes);
  // Only 6 or 7 is lit on opening, because the single bit cannot tell 8 from 6.
  SetRadio(list, 6, 8, (p->flags & kA1000) ? 7 : 6);
  InstallRadios(list, kChartViewPanel);
  SetClick(list, 10, ChartViewPanelClick);
  SetClick(list, 16, ChartViewPanelClick);
  // Replaces the RadioClick that InstallRadios has just set; ChartViewPanelClick passes these
  // items back to it.
  for (int16_t i = 6; i <= 8; ++i) SetClick(list, i, ChartViewPanelClick);
  EnableAnItem(list, 10, HasDocument());
  EnableAnItem(list, 16, HasDocument());
  return 1;
}
int16_t SaveChartViewPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 1;
  // The record is written in place here; PrefDialog puts the old bytes back if the dialog is
  // cancelled later.
  TakeFlagBoxes(list, p, kChartViewBoxes);
  // 6 and 8 clear the bit, 7 sets it.
  if (Value(list, 7)) p->flags |= kA1000;
  else if (Value(list, 6) || Value(list, 8)) p->flags &= ~kA1000;
  p->chartText = ChartTextInfo;
  return 1;
}

int16_t InitDrawPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 0;
  TextObjectInfo = p->objectText;
  ShowFlagBoxes(list, *p, kDrawBoxes);
  SetCheckBox(list, 9, p->flags & kA1000000, 1);  // hidden, shown only
  bool recentSystem = SystemVersion() >= kSystemWithCMYK;
  // On an older system the box shows off and cannot be clicked, whatever the stored bit says.
  SetCheckBox(list, 10, recentSystem ? (p->flags & kA4000000) : 0, 1);
  EnableAnItem(list, 10, recentSystem);
  SetClick(list, 8, DrawPanelClick);
  EnableAnItem(list, 8, HasDocument());
  return 1;
}
int16_t SaveDrawPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 1;
  TakeFlagBoxes(list, p, kDrawBoxes);
  // The same version test as on opening: a box that was forced off says nothing about the stored
  // bit, and reading it would clear that bit.
  if (SystemVersion() >= kSystemWithCMYK) SetFlagFrom(list, 10, &p->flags, kA4000000, 1);
  p->objectText = TextObjectInfo;
  return 1;
}

int16_t InitExportPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 0;
  ShowFlagBoxes(list, *p, kExportBoxes);
  // The record counts choices from 0 and the item from 1: a stored 2 shows as 3.
  SetItemValue(list, 5, int16_t(p->exportChoice + 1));
  // A stored location outside 1 to 4 falls back to 1. Locations 1 to 4 match items 16 to 19, so 3
  // lights item 18.
  int16_t location = p->importLocation >= 1 && p->importLocation <= 4 ? p->importLocation : 1;
  SetRadio(list, 16, 19, int16_t(location + 15));
  InstallRadios(list, int16_t(entry->dialogNumber));
  return 1;
}
int16_t SaveExportPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 1;
  TakeFlagBoxes(list, p, kExportBoxes);
  int16_t choice = Value(list, 5);
  // A value of 0, as from a missing item, keeps the old choice; subtracting 1 from it would store
  // 255.
  if (choice >= 1) p->exportChoice = uint8_t(choice - 1);
  // The first lit item decides, so item 18 stores 3. With none lit the stored location stays.
  for (int16_t i = 16; i <= 19; ++i)
    if (Value(list, i)) {
      p->importLocation = int16_t(i - 15);
      break;
    }
  return 1;
}

int16_t InitChartPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 0;
  ChartTextInfo = p->chartText;
  ShowFlagBoxes(list, *p, kChartBoxes);
  // The same bit as items 6 to 8 of the chart view panel, shown here with 4 for set and 3 for
  // clear.
  SetRadio(list, 3, 4, (p->flags & kA1000) ? 4 : 3);
  InstallRadios(list, kChartPanel);
  // Runs after InstallRadios so that ChartPanelClick stays on items 3 and 4, which it hands on to
  // RadioClick.
  for (int16_t i : {3, 4, 8, 9, 10}) SetClick(list, i, ChartPanelClick);
  for (int16_t i : {8, 9, 10}) EnableAnItem(list, i, HasDocument());
  return 1;
}
int16_t SaveChartPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 1;
  TakeFlagBoxes(list, p, kChartBoxes);
  if (Value(list, 4)) p->flags |= kA1000;
  else if (Value(list, 3)) p->flags &= ~kA1000;
  p->chartText = ChartTextInfo;
  return 1;
}

int16_t InitGeneralPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 0;
  SetRadio(list, 5, 6, (p->flags & kA800) ? 6 : 5);
  // Two bits hold three choices: neither is 8, kB128 is 9 and kB64 is 10. With both set kB64 wins,
  // so 0xC0 lights item 10.
  SetRadio(list, 8, 10, !(p->flags2 & (kB64 | kB128)) ? 8 : (p->flags2 & kB64) ? 10 : 9);
  ShowFlagBoxes(list, *p, kGeneralBoxes);
  InstallRadios(list, kGeneralPanel);
  return 1;
}
int16_t SaveGeneralPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  PrefsRecord* p = Prefs();
  if (!p) return 1;
  if (Value(list, 6)) p->flags |= kA800;
  else if (Value(list, 5)) p->flags &= ~kA800;
  // Each branch leaves at most one of the two bits set: with item 10 on, 0xC0 becomes 0x40. With
  // no item lit both bits stay as they are.
  if (Value(list, 8)) p->flags2 &= ~(kB64 | kB128);
  else if (Value(list, 9)) p->flags2 = (p->flags2 | kB128) & ~kB64;
  else if (Value(list, 10)) p->flags2 = (p->flags2 | kB64) & ~kB128;
  TakeFlagBoxes(list, p, kGeneralBoxes);
  return 1;
}

int16_t InitSoftwareUpdatesPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  // Must come before the click procedures are installed, since a click can change the keys at
  // once.
  RememberUpdateKeys();
  SetCheckBox(list, 1, AmAutoUpdating(), 1);
  bool feed = UpdateFeedConfigured();
  EnableAnItem(list, 1, feed);
  EnableAnItem(list, 5, feed);
  EnableAnItem(list, 4, prefs::GetString(kIgnoreVersionString) != "");
  for (int16_t i : {1, 4, 5}) SetClick(list, i, SoftwareUpdatesPanelClick);
  // The pane's control may be missing, and the panel then works without the statement.
  // ExitPrefPanels closes the control set up here.
  if (DialogItem* pane = ItemOf(list, 7); pane && pane->control) {
    ControlRef c = pane->control;
    mUPOpenReadOnlyControl(c);
    mUPSetTextSize(c, 11);
    std::string text = Localized("Privacy Statement");
    mUPSetAsciiText(c, text.data(), int32_t(text.size()));
    mUPSetSelection(c, 0, 0);
  }
  UpdateNextCheckText(list);
  UpdateIgnoringUpdatesText(list);
  return 1;
}
int16_t SaveSoftwareUpdatesPrefPanel(WindowRef, PanelEntry* entry) {
  DialogItemListH list = Items(entry);
  // Without a feed the box was disabled, so its value is not written as a choice of the user's.
  if (UpdateFeedConfigured()) SaveAutoCheckingState(Value(list, 1) != 0);
  prefs::Synchronize();
  return 1;
}

typedef int16_t (*PanelStep)(WindowRef, PanelEntry*);
struct PanelProcs {
  int16_t panel;
  PanelStep init, save;
};
// kExportPanel2 has no init step but shares the save step of kExportPanel, so both panels must
// keep the same item numbers.
const PanelProcs kPanels[] = {
    {kChartViewPanel, InitChartViewPrefPanel, SaveChartViewPrefPanel},
    {kDrawPanel, InitDrawPrefPanel, SaveDrawPrefPanel},
    {kExportPanel, InitExportPrefPanel, SaveExportPrefPanel},
    {kChartPanel, InitChartPrefPanel, SaveChartPrefPanel},
    {kGeneralPanel, InitGeneralPrefPanel, SaveGeneralPrefPanel},
    {kExportPanel2, nullptr, SaveExportPrefPanel},
    {kUpdatesPanel, InitSoftwareUpdatesPrefPanel, SaveSoftwareUpdatesPrefPanel},
};
const PanelProcs* ProcsOf(int16_t panel) {
  for (const PanelProcs& p : kPanels)
    if (p.panel == panel) return &p;
  return nullptr;
}

// The default handling comes first, and if it fails neither the copy nor the init step is made. A
// panel without an init step answers 0, like one whose preferences record is unusable.
int16_t EnterPrefPanels(WindowRef window, PanelEntry* entry) {
  if (!DefPanelProc(window, kPanelEnter, entry)) return 0;
  // This copy belongs to the entry until ExitPrefPanels deletes it.
  entry->data = CloneHandle(currentPrefs);
  const PanelProcs* p = ProcsOf(entry->dialogNumber);
  return p && p->init ? p->init(window, entry) : 0;
}
int16_t ExitPrefPanels(WindowRef window, PanelEntry* entry) {
  // The privacy statement's text pane goes with the panel's items.
  if (entry->dialogNumber == kUpdatesPanel)
    if (DialogItem* pane = ItemOf(Items(entry), 7); pane && pane->control) mUPCloseControl(pane->control);
  // Comes after the text pane is closed, because the pane is found through the items this step
  // takes down.
  DefPanelProc(window, kPanelExit, entry);
  DeleteHandle(entry->data);
  // Cleared so that the entry does not keep a handle to a deleted block.
  entry->data = Handle();
  return 1;
}
// A panel with no save step of its own answers 1, as the save steps do.
int16_t SavePrefPanels(WindowRef window, PanelEntry* entry) {
  const PanelProcs* p = ProcsOf(entry->dialogNumber);
  return p && p->save ? p->save(window, entry) : 1;
}

// Background and template windows are recognised by their class procedures from the services
// record, so that record must be installed first. A null window or one without a class procedure
// gives false.
bool RedrawsDrawings(WindowRef window) {
  const NotebookServices& ns = NotebookServicesNow();
  ClassProc cls = window ? GetWindowClassProc(window) : nullptr;
  return cls && (IsDrawWindow(window) || cls == ns.backgroundWindClass || cls == ns.templateWindClass);
}

}  // namespace

// With sameSense 1 a value of 0x100 turns the box on; with sameSense 0 the same value turns it off
// and 0 turns it on.
void SetCheckBox(DialogItemListH list, int16_t item, uint32_t value, int16_t sameSense) {
  SetItemValue(list, item, sameSense ? value != 0 : value == 0);
}

// The reverse of SetCheckBox, and it must be given the same sameSense: a reversed box that is on
// gives a clear bit.
void SetFlagFrom(DialogItemListH list, int16_t item, uint32_t* flags, uint32_t bit, int16_t sameSense) {
  const int16_t v = Value(list, item);
  SetFlagBits(flags, bit, sameSense ? v != 0 : v == 0);
}

// Revert puts back only the update keys, because the preferences record and the rulers are
// restored by PrefDialog. Messages not named here get the default handling.
int16_t PrefPanels(WindowRef window, int16_t message, PanelEntry* entry) {
  switch (message) {
    case kPanelEnter: return EnterPrefPanels(window, entry);
    case kPanelRevert: RevertSoftwareUpdatesPrefs(); return 1;
    case kPanelSave: return SavePrefPanels(window, entry);
    case kPanelExit: return ExitPrefPanels(window, entry);
    default: return DefPanelProc(window, message, entry);
  }
}

// Runs the dialog on the live preferences record. Panels write into it as they are saved, so a
// cancelled dialog is undone from a byte copy, while a confirmed one is written to the file.
int16_t PrefDialog(int16_t) {
  if (!Prefs()) return 1;
  uint8_t saved[kPrefsSize];
  std::memcpy(saved, *currentPrefs, kPrefsSize);
  const uint32_t bitsBefore = Prefs()->flags & kRedrawBits;
  gRemembered = RememberedKeys{};
  gRulers = RememberedRulers{};
  Handle table = LoadPanelTable(kPrefsPanelTable, PrefPanels);
  WindowRef dialog = 0;
  // Stays 2 when no dialog could be opened, which leads to the cancel path below.
  int16_t result = 2;
  if (table && GetAPanelDialog(kPrefsDialog, table, 0, 0, &dialog)) {
    gl_theWindow = dialog;
    ShowADialog(dialog);
    RunDialog(dialog);
    result = CloseAPanelDialog(dialog);
  } else if (dialog) {
    CloseAPanelDialog(dialog);
  } else {
    // Reached only when no dialog came into being; with a dialog, closing it takes the place of
    // this call.
    DeleteHandle(table);
  }
  gl_theWindow = 0;
  // The record is checked again because panel code has run since the first check.
  if (result == 1 && Prefs()) {
    SavePrefsFile();
    // Keeps this copy of the kA1000 choice in step with the record just saved.
    config[2] = (Prefs()->flags & kA1000) ? 1 : 0;
    WindowRef front = GetCurrentDocumentWindow();
    // The old bits were taken before the dialog ran; comparing them avoids a redraw when other
    // preferences changed.
    if ((Prefs()->flags & kRedrawBits) != bitsBefore && RedrawsDrawings(front)) {
      if (WStateData* state = WindowStatePtr(front)) win::InvalWindowRect(front, state->contentRect);
    }
  } else if (Prefs()) {
    // The bytes go back into the existing block, so holders of the handle see the old values too.
    // The rulers and update keys lie outside it and are restored separately.
    std::memcpy(*currentPrefs, saved, kPrefsSize);
    RestoreRulers();
    RevertSoftwareUpdatesPrefs();
  }
  // Nothing remembered may outlast the dialog, or a later Cancel could act on an old window or old
  // keys.
  gRemembered = RememberedKeys{};
  gRulers = RememberedRulers{};
  return 1;
}

namespace shell_entry {

// The leading :: reaches the global function; without it this one would call itself. The panel
// number has no effect, as the global function ignores its argument.
void PrefDialog(int16_t panel) { ::PrefDialog(panel); }

}  // namespace shell_entry
