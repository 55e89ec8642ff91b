// The update check (see update_check.h).
#include "app/update_check.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "app/alert_displayer.h"
#include "app/update_download.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/cf/launch.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/events/timers.h"
#include "platform/memory/fourcc.h"
#include "platform/menus/menu_events.h"
#include "platform/menus/menus.h"
#include "platform/net/net.h"
#include "platform/net/property_list.h"
#include "platform/nib/nib.h"
#include "platform/nib/nib_windows.h"
#include "ui/dialogs/text_pane.h"
#include "ui/windows/float_window.h"

namespace {

// Decides when an update check is due and turns a fetched version list into a dialog and, at most,
// one download address. The timer's callback goes through CheckForApplicationUpdates, which passes
// the feed's address to the transport in update_download.cpp; when the list has arrived, that code
// calls back into ParseVersionList, PublishedChecksum and DisplayNewVersions. The ignored version,
// the automatic setting and the time of the last check live in the preferences, and each change to
// them is followed by Synchronize. Versions are compared as numbers taken from the list's keys;
// their text is only for display.
const char kUpdateURL[] = "Update URL";
const char kAutoUpdating[] = "AutoUpdating";
const char kLastCheck[] = "LastCheck";
const char kIgnoreVersion[] = "UPCKRIgnoreVersion";
const char kIgnoreVersionString[] = "UPCKRIgnoreVersionString";

// A localized string of the bundle, "" when the bundle has none.
std::string BundleString(const char* key) {
  std::string value;
  return bundle::FindLocalizedString(key, std::string(), &value) ? value : std::string();
}

// Decimal text as a number; text that is none counts 0.
int64_t VersionNumberOf(const std::string& key) {
  // Eighteen digits is the longest text taken, since such a number fits in an int64_t while some
  // of nineteen digits do not. "0530" gives 530; "5.3", "-1" and an empty key give 0.
  if (key.empty() || key.size() > 18) return 0;
  for (char c : key)
    if (c < '0' || c > '9') return 0;
  return std::strtoll(key.c_str(), nullptr, 10);
}

// The version's dictionary, looked up by its own key (so "0530" is found
// as the key it is written with).
const prefs::Value* VersionEntry(const prefs::Value& list, int64_t number) {
  // Keys that differ only in leading zeros count as the same number, and the first of them that
  // holds a dictionary wins. An entry of another type is passed over, so the result can be null
  // even for a number taken from the list.
  for (size_t i = 0; i < list.keys.size(); ++i)
    if (VersionNumberOf(list.keys[i]) == number && list.items[i].type == prefs::Type::kDictionary)
      return &list.items[i];
  return nullptr;
}
// Gives "" alike for a null dictionary, an absent key and a value that is no string, so what
// VersionEntry returns can be passed in untested.
std::string StringOf(const prefs::Value* dict, const char* key) {
  const prefs::Value* v = dict ? dict->Find(key) : nullptr;
  return v && v->type == prefs::Type::kString ? v->bytes : std::string();
}

// Puts value in place of the first "%@", or the first "%s" when there is no "%@". "Version %@"
// with "5.4" gives "Version 5.4"; a format without a placeholder gets the value after a space, and
// an empty format gives the value alone.
std::string Format(const std::string& format, const std::string& value) {
  std::string out = format;
  for (const char* placeholder : {"%@", "%s"}) {
    size_t at = out.find(placeholder);
    if (at != std::string::npos) return out.replace(at, 2, value);
  }
  return out.empty() ? value : out + " " + value;
}

void SetLastCheckTimeNow() {
  prefs::Set(kLastCheck, prefs::Value::Date(prefs::DateNow()));
  prefs::Synchronize();
}

// --- the history dialog ----------------------------------------------------------------------
struct HistoryDialog {
  WindowRef window = 0;
  int64_t newest = 0;
  std::string newestText, productPage;
  // Only the Download command sets this, so every other way out of the dialog counts as no
  // download.
  bool download = false;
};

OSStatus HistoryCommands(ev::EventHandlerCallRef, ev::EventRef event, void* data) {
  auto* d = static_cast<HistoryDialog*>(data);
  ev::Command c{};
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c))
    return ev::kEventNotHandledErr;
  // The number is what DisplayNewVersions compares later. Once 550 is ignored, automatic checks
  // stay quiet about 550 but speak up again when the list holds 560.
  if (c.commandID == FourCC("ignr")) {
    prefs::Set(kIgnoreVersion, prefs::Value::Integer(d->newest));
    prefs::Set(kIgnoreVersionString, prefs::Value::String(d->newestText));
    prefs::Synchronize();
  } else if (c.commandID == FourCC("info")) {
    // A web page only: the browser is never asked to open a local file.
    if (!d->productPage.empty()) DisplayPageInDefaultBrowser(d->productPage.c_str());
  } else if (c.commandID == FourCC("dnld")) {
    d->download = true;
  } else if (c.commandID != FourCC("latr")) {
    // A command that is not the dialog's own leaves it open and goes on to other handlers. The
    // four known ones all reach the call below that ends the modal loop.
    return ev::kEventNotHandledErr;
  }
  win::QuitAppModalLoopForWindow(d->window);
  return ev::kNoErr;
}

// The history pane takes no typing, and the menu's editing commands that
// would change it are disabled while it has the focus; copy and select
// all are left to the standard handling.
OSStatus HandleKeyEvent(ev::EventHandlerCallRef, ev::EventRef event, void*) {
  // Answering that the event is handled stops the typed text here, before the pane's own handling
  // can insert it.
  if (ev::GetEventClass(event) == ev::kClassTextInput) return ev::kNoErr;
  ev::Command c{};
  // The menu and item used below are meaningful only for a command that came from a menu, so any
  // other is passed on.
  if (ev::GetEventParameter(event, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c) ||
      !(c.attributes & menus::kCommandFromMenu))
    return ev::kEventNotHandledErr;
  for (OSType editing : {FourCC("undo"), FourCC("redo"), FourCC("past"), FourCC("clea"), FourCC("cut ")})
    if (c.commandID == editing) {
      menus::DisableMenuItem(c.menuRef, c.menuItem);
      return ev::kNoErr;
    }
  return ev::kEventNotHandledErr;
}

// The dialog's controls all have ID 1 and differ by signature. The result starts at 0, which
// callers treat as a layout without that control.
ControlRef ControlOf(WindowRef w, OSType signature) {
  ControlRef c = 0;
  ctl::GetControlByID(w, {signature, 1}, &c);
  return c;
}

// --- the checker -----------------------------------------------------------------------------
struct CAutoCheckForUpdates {
  EventLoopTimerRef timer = 0;
};
// Non-null exactly while the checker is set up; its address is also the timer's data, which
// IdleTimer compares with it.
CAutoCheckForUpdates* gAutoCheckForUpdates = nullptr;

int64_t gOwnVersion = 0;
std::string gOwnVersionText;

void IdleTimer(EventLoopTimerRef, void* data) {
  if (data != gAutoCheckForUpdates || !data) return;
  std::string feed = UpdateFeedAddress();
  if (feed.empty() || !AmAutoUpdating() || !IsTimeToCheck()) return;
  // A file feed needs no network.
  if (net::IsHttps(feed) && !HaveAnActiveInterface()) return;
  CheckForApplicationUpdates(true);
}

}  // namespace

// The preference wins over the bundle's string, which is used only when the preference is absent
// or empty. A preference that holds an address of an unsupported kind gives "" and does not fall
// back to the bundle.
std::string UpdateFeedAddress() {
  bool valid = false;
  std::string address = prefs::GetString(kUpdateURL, &valid);
  if (!valid || address.empty()) address = BundleString(kUpdateURL);
  return net::IsFetchable(address) ? address : std::string();
}
bool UpdateFeedConfigured() { return !UpdateFeedAddress().empty(); }

// Automatic checks are on until the user turns them off: an absent key
// reads as on.
bool AmAutoUpdating() {
  bool valid = false;
  bool on = prefs::GetBoolean(kAutoUpdating, &valid);
  return !valid || on;
}
void SaveAutoCheckingState(bool on) {
  prefs::Set(kAutoUpdating, prefs::Value::Boolean(on));
  prefs::Synchronize();
}
// With the number gone, DisplayNewVersions takes 0 as the ignored version, so automatic checks
// offer a formerly ignored version again.
void ResetIgnoreVersion() {
  prefs::Remove(kIgnoreVersion);
  prefs::Remove(kIgnoreVersionString);
  prefs::Synchronize();
}

// With a last check at 1,000,000, the next falls at 1,604,800. Asked at 1,200,000, this gives
// 1,604,800; asked at 1,700,000, it gives 1,700,000, so the result is never earlier than the clock
// reading taken here.
double GetNextTimeToAutoCheck() {
  double now = prefs::DateNow();
  bool valid = false;
  double last = prefs::GetDate(kLastCheck, &valid);
  if (!valid) last = 0;  // the reference date
  // A last check later than now (a clock set back) counts as due.
  if (last > now) return now;
  double next = last + kCheckDuePeriod;
  return next < now ? now : next;
}
bool IsTimeToCheck() { return prefs::DateNow() >= GetNextTimeToAutoCheck(); }

// Returns once the fetch has been handed over. The outcome comes later through the transport's
// callbacks, so the 0 says nothing about success.
int16_t CheckForApplicationUpdates(bool automatic) {
  std::string address = UpdateFeedAddress();
  if (address.empty()) return 0;
  CheckInternetForAppUpdatesAndDownloadIfRequired(address, automatic);
  return 0;
}

bool ParseVersionList(const std::string& bytes, prefs::Value* list) {
  prefs::Value v;
  if (!net::ReadPropertyList(bytes, &v) || v.type != prefs::Type::kDictionary) {
    *list = prefs::Value();
    return false;
  }
  *list = v;
  return true;
}

// Expects the numbers in ascending order and walks them backwards. A version "5.4" with one
// feature "Faster sorting" becomes a bulleted line "5.4:" and below it " - Faster sorting", each
// ended by a carriage return.
std::u16string BuildHistoryText(const prefs::Value& list, const std::vector<int64_t>& newer) {
  std::string text;
  for (auto it = newer.rbegin(); it != newer.rend(); ++it) {
    const prefs::Value* entry = VersionEntry(list, *it);
    std::string version = StringOf(entry, "versionString");
    // An entry without a version string is left out together with its features. This test also
    // catches a null entry, which the Find call below could not take.
    if (version.empty()) continue;
    text += "\u2022 " + version + ":\r";
    const prefs::Value* features = entry->Find("newFeatures");
    if (features && features->type == prefs::Type::kArray)
      for (const prefs::Value& line : features->items)
        if (line.type == prefs::Type::kString) text += " - " + line.bytes + "\r";
  }
  return UTF8ToUnicode(text);
}

// Runs the history dialog to its end and tells whether the user chose Download. False also covers
// an empty list and a layout that could not be opened, so a caller cannot tell these from a
// dismissal. The newer numbers must be in ascending order, because the last one is taken as the
// newest, the one that Ignore would store.
bool DisplayVersionHistory(const prefs::Value& list, const std::vector<int64_t>& newer, const std::string& ownVersion,
                           const std::string& productPage, bool canDownload) {
  if (newer.empty()) return false;
  nib::NibRef nib = 0;
  if (nib::Open("VersionInfo", &nib) != 0) return false;
  ctl::InstallNibControlFactory();
  HistoryDialog d;
  EventHandlerRef paneHandler = 0;
  OSStatus err = nib::CreateWindowFromLayout(nib, "VersionInfo", &d.window);
  // Closed before the result is tested, so that a failed window does not leave the nib open.
  nib::Close(nib);
  if (err != 0 || !d.window) return false;
  d.newest = newer.back();
  d.newestText = StringOf(VersionEntry(list, d.newest), "versionString");
  d.productPage = productPage;
  if (ControlRef pane = ControlOf(d.window, FourCC("tmup"))) {
    mUPOpenReadOnlyControl(pane);
    mUPSetTextSize(pane, 11);
    mUPSetCFStringText(pane, BuildHistoryText(list, newer));
    mUPSetSelection(pane, 0, 0);
    static const ev::EventTypeSpec kPaneTypes[] = {{ev::kClassTextInput, ev::kTextInputUnicodeText},
                                                   {ev::kClassCommand, ev::kCommandUpdateStatus}};
    ev::InstallEventHandler(ctl::GetControlEventTarget(pane), HandleKeyEvent, 2, kPaneTypes, nullptr, &paneHandler);
  }
  // A button with nothing to do is not shown: Download without a checked
  // download, More Info without a product page.
  for (const auto& [signature, acts] : {std::pair{FourCC("dnld"), canDownload}, std::pair{FourCC("info"), !productPage.empty()}})
    if (ControlRef button = ControlOf(d.window, signature); button && !acts) {
      ctl::DeactivateControl(button);
      ctl::SetControlVisibility(button, false);
    }
  if (ControlRef head = ControlOf(d.window, FourCC("hdln")))
    ctl::SetControlTitle(head, Format(BundleString("Available Headline"), d.newestText));
  if (ControlRef sub = ControlOf(d.window, FourCC("subh")))
    ctl::SetControlTitle(sub, Format(BundleString("Available Subtitle"), ownVersion));
  static const ev::EventTypeSpec kCommand = {ev::kClassCommand, ev::kCommandProcess};
  EventHandlerRef handler = 0;
  // The handler gets the address of the local d. That holds only because the modal loop runs
  // inside this function and the handler is removed before it returns.
  ev::InstallEventHandler(win::GetWindowEventTarget(d.window), HistoryCommands, 1, &kCommand, &d, &handler);
  win::ShowWindow(d.window);
  win::RunAppModalLoopForWindow(d.window);
  win::HideWindow(d.window);
  ev::RemoveEventHandler(handler);
  if (paneHandler) ev::RemoveEventHandler(paneHandler);
  // The pane is closed while its window still exists, since disposing of the window takes the
  // control with it.
  if (ControlRef pane = ControlOf(d.window, FourCC("tmup"))) mUPCloseControl(pane);
  win::DisposeWindow(d.window);
  return d.download;
}

void DisplayVersionUpToDateMessage() { DisplayAlert("VersionUpToDate"); }

// Chooses between the history, the "up to date" message and silence, and returns an address only
// when the user chose Download and the newest entry has an acceptable link and checksum. Silence
// is for automatic checks that find nothing new or only an ignored version.
std::string DisplayNewVersions(const prefs::Value& list, bool automatic) {
  if (list.type != prefs::Type::kDictionary || list.keys.empty()) return std::string();
  const int64_t own = gOwnVersion ? gOwnVersion : bundle::VersionNumber();
  const std::string ownText = gOwnVersionText.empty() ? bundle::ShortVersion() : gOwnVersionText;
  const std::string productPage = BundleString("product page");
  std::vector<int64_t> numbers;
  for (const std::string& key : list.keys) numbers.push_back(VersionNumberOf(key));
  std::sort(numbers.begin(), numbers.end());
  // The list has at least one key here, so back() is valid, and after the sort it is the largest
  // number.
  bool newer = numbers.back() > own;
  bool ignored = false;
  std::string download;
  if (newer) {
    bool valid = false;
    int64_t ignore = prefs::GetInteger(kIgnoreVersion, &valid);
    if (!valid) ignore = 0;
    if (numbers.back() > ignore) {
      const prefs::Value* entry = VersionEntry(list, numbers.back());
      download = StringOf(entry, "downloadLink");
      // Only a download whose checksum the feed publishes, over https or
      // from a file, is offered.
      if (!net::IsFetchable(download) || StringOf(entry, "downloadSHA256").size() != 64) download.clear();
    } else {
      ignored = true;
    }
    // Drops the running version and everything older. With own at 530, the numbers 520, 530, 540
    // and 550 become 540 and 550. Since the largest is above own, at least one always remains for
    // the history.
    numbers.erase(numbers.begin(),
                  std::upper_bound(numbers.begin(), numbers.end(), own));
  }
  // Someone who asks for a check gets to see the newer versions even if the newest had been
  // ignored.
  if (!automatic) ignored = false;
  if (newer && !ignored) {
    if (!DisplayVersionHistory(list, numbers, ownText, productPage, !download.empty())) download.clear();
  } else if (!automatic) {
    DisplayVersionUpToDateMessage();
  }
  // Recorded whichever dialog was shown, or none. A fetch that fails never gets this far, so it
  // leaves the old time in place and does not put off the next automatic check.
  SetLastCheckTimeNow();
  return download;
}

// Finds the largest number just as DisplayNewVersions does and uses the same lookup, so the
// checksum and the download address come from one entry.
std::string PublishedChecksum(const prefs::Value& list) {
  int64_t newest = 0;
  for (const std::string& key : list.keys) newest = std::max(newest, VersionNumberOf(key));
  return StringOf(VersionEntry(list, newest), "downloadSHA256");
}

void SetOwnVersionForTesting(int64_t number, const std::string& text) {
  gOwnVersion = number;
  gOwnVersionText = text;
}

bool HaveAnActiveInterface() { return net::HaveActiveInterface(); }

void AutoCheckForUpdates_Initialize() {
  // A second call does nothing, so there is never more than one timer.
  if (gAutoCheckForUpdates) return;
  gAutoCheckForUpdates = new CAutoCheckForUpdates;
  // First firing at once, then hourly.
  ev::InstallEventLoopTimer(0, kAutoCheckInterval, IdleTimer, gAutoCheckForUpdates, &gAutoCheckForUpdates->timer);
}

void AutoCheckForUpdates_Destroy() {
  if (!gAutoCheckForUpdates) return;
  // The timer goes before the object whose address it carries. A fetch already under way is not
  // stopped here; that is the work of CancelUpdate.
  if (gAutoCheckForUpdates->timer) ev::RemoveEventLoopTimer(gAutoCheckForUpdates->timer);
  delete gAutoCheckForUpdates;
  gAutoCheckForUpdates = nullptr;
}
