// The spot colour picker dialog. See pantone_picker.h.
#include "drawing/picker/pantone_picker.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "drawkit/color_management.h"
#include "platform/cf/bundle.h"
#include "platform/controls/control_layouts.h"
#include "platform/controls/controls.h"
#include "platform/controls/list_control.h"
#include "platform/graphics/quickdraw.h"
#include "platform/menus/menus.h"
#include "platform/nib/nib_windows.h"

namespace fs = std::filesystem;

namespace {

// Runs the modal spot colour dialog. The constructor gathers the books from the swatch folders,
// builds the window and fills the list; the modal loop then runs until EndDialog stops it. List
// callbacks are plain functions that find their picker through the Pickers map, while window
// commands reach HandleCommand through the handler's data pointer. The current book and colour
// numbers say what is shown, and picked_ holds what will be handed back. Books, menu items and
// list rows all count from 1 in the same order, so one number serves for each without translation.
constexpr OSType kListID = FourCC("clrs"), kBookID = FourCC("book"), kOKID = FourCC("ok  ");
constexpr OSType kSwatchColumn = FourCC("colr"), kNameColumn = FourCC("name");
constexpr int16_t kBookMenuID = 20001;
const char kNoName[] = "No Name - YET!";

std::vector<std::string> gTestFolders;

// The pickers by their colour list, for the list's callbacks.
std::map<ControlRef, CPantonePicker*>& Pickers() {
  // Allocated once and never deleted, so the map can still be used by a picker destroyed late in
  // program shutdown.
  static auto* m = new std::map<ControlRef, CPantonePicker*>;
  return *m;
}
// Null for a list that is not registered, which the callbacks below answer with empty text or by
// doing nothing.
CPantonePicker* PickerOf(ControlRef list) {
  auto it = Pickers().find(list);
  return it == Pickers().end() ? nullptr : it->second;
}

std::string GetItemData(ControlRef list, uint32_t item, OSType property) {
  CPantonePicker* p = PickerOf(list);
  return p ? p->GetColorPickerData(item, property) : std::string();
}
void CustomDrawItem(ControlRef list, uint32_t item, OSType property, uint32_t state, const Rect& cell) {
  if (CPantonePicker* p = PickerOf(list)) p->DrawColorPickerItem(item, property, state, cell);
}
void DataBrowserNotification(ControlRef list, uint32_t item, uint32_t message) {
  if (CPantonePicker* p = PickerOf(list)) p->ColorPickerNotification(item, message);
}

// data is the picker given when the handler was installed. An event that carries no command is
// reported as not handled.
OSStatus DialogWindowEventHandler(ev::EventHandlerCallRef, ev::EventRef e, void* data) {
  ev::Command c{};
  if (ev::GetEventParameter(e, ev::kParamDirectObject, ev::kTypeCommand, nullptr, sizeof c, nullptr, &c) !=
      ev::kNoErr)
    return kPickerNotHandled;
  return static_cast<CPantonePicker*>(data)->HandleCommand(c.commandID);
}

// Turns any non-zero status into a PickerError, which the free function PickAPantoneColor catches
// and answers with false.
void Check(OSStatus s) {
  if (s != 0) throw PickerError(s);
}

// A UTF-8 name cut to at most max bytes on a character boundary.
std::string CutUTF8(const std::string& s, size_t max) {
  if (s.size() <= max) return s;
  // s[n] is the first byte to be dropped; while it is a continuation byte the cut would split a
  // character. With max 63 and a two-byte character at bytes 62 and 63, n steps back to 62 and the
  // whole character goes.
  size_t n = max;
  while (n > 0 && (uint8_t(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

// Scales 0..1 to a 16-bit component, clamping first because converting an out-of-range float to an
// integer is undefined. The fraction is dropped: 0.5 gives 32767, 1.0 gives 65535.
uint16_t Word(float v) { return uint16_t(std::clamp(v, 0.0f, 1.0f) * 65535.0f); }

// The entries of a folder in name order; folders are walked into, links to
// folders are not (a link back up would never end).
void Walk(const fs::path& folder, std::vector<std::string>* files) {
  std::error_code err;
  std::vector<fs::directory_entry> entries;
  // With the error code given, a folder that is missing or cannot be opened yields an empty range,
  // so it adds no files.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, err)) entries.push_back(e);
  // Directory order is unspecified and book numbers follow from it, hence the sort. Files and
  // folders sort together: a folder "M" is walked between "L.acb" and "N.acb".
  std::sort(entries.begin(), entries.end(),
            [](const fs::directory_entry& a, const fs::directory_entry& b) { return a.path().filename() < b.path().filename(); });
  for (const fs::directory_entry& e : entries) {
    // is_directory follows links, so both tests are needed to tell a linked folder from a real
    // one. A link to a file is still taken.
    if (e.is_symlink(err) && e.is_directory(err)) continue;
    if (e.is_directory(err)) Walk(e.path(), files);
    else files->push_back(e.path().string());
  }
}

}  // namespace

// The order of the folders decides the book numbers, so a folder added ahead of others renumbers
// the books after it. The folder name is localized and so can differ between languages.
std::vector<std::string> SwatchFolders() {
  if (!gTestFolders.empty()) return gTestFolders;
  const std::string name = bundle::LocalizedString("Color Swatches");
  std::vector<std::string> folders;
  const std::string bundleFolder = bundle::Folder();
  if (!bundleFolder.empty()) {
    folders.push_back((fs::path(bundleFolder) / name).string());
    folders.push_back((fs::path(bundleFolder).parent_path() / name).string());
  }
  const char* data = std::getenv("XDG_DATA_HOME");
  const char* home = std::getenv("HOME");
  // An empty XDG_DATA_HOME counts as unset. With neither variable set the path stays empty and no
  // user folder is searched.
  fs::path user = data && *data ? fs::path(data) : home ? fs::path(home) / ".local/share" : fs::path();
  if (!user.empty()) folders.push_back((user / "quillplot" / name).string());
  return folders;
}

void SetSwatchFoldersForTesting(const std::vector<std::string>& folders) { gTestFolders = folders; }

// Delegating makes the object whole before the body runs, so that a failure
// anywhere in it runs the destructor, which releases what was made so far.
CPantonePicker::CPantonePicker(const ExtendedPantoneColor* start) : CPantonePicker() {
  InitAnExtendedPantoneColor(&picked_);
  // Only the numbers are taken from start, to choose the book and row to show; its colour is not
  // copied into picked_.
  if (start) currentBook_ = start->bookNumber, currentColour_ = start->colorNumber;
  Check(GetQPInternalSpaceProfile(&profile_));
  AddBooksFromSwatchFiles();
  if (currentBook_ == 0) currentBook_ = 1;
  nib::NibRef nib = 0;
  Check(nib::Open("pantonecolors", &nib));
  ctl::InstallNibControlFactory();
  OSStatus err = nib::CreateWindowFromLayout(nib, "pantonecolors", &window_);
  // Closed before err is checked, so that a failed window creation does not leave the nib open.
  nib::Close(nib);
  Check(err);
  // The list takes the place of its pane in the layout.
  ControlRef pane = 0;
  Check(ctl::GetControlByID(window_, {kListID, 0}, &pane));
  // The bounds must be read before the pane goes, and the pane must go before the list takes over
  // its ID.
  const Rect bounds = ctl::GetControlBounds(pane);
  ctl::DisposeControl(pane);
  Check(ctl::CreateListControl(window_, bounds, {kListID, 0},
                               {{kSwatchColumn, 60, true}, {kNameColumn, 0, false}}, 20, 0, &colours_));
  Check(ctl::GetControlByID(window_, {kBookID, 0}, &bookPopup_));
  Check(ctl::GetControlByID(window_, {kOKID, 0}, &ok_));
  // Must precede the first rows: the callbacks find this object only through the map.
  Pickers()[colours_] = this;
  ctl::ListCallbacks callbacks{};
  callbacks.itemText = GetItemData;
  callbacks.drawItem = CustomDrawItem;
  callbacks.notification = DataBrowserNotification;
  ctl::SetListCallbacks(colours_, callbacks);
  menu_ = menus::NewMenu(kBookMenuID, "");
  // Every book gets an item, even one with an empty name; leaving one out would shift the later
  // items away from their book numbers.
  for (const ColourBook& b : books_) menus::AppendMenuItem(menu_, b.bookname.empty() ? kNoName : b.bookname);
  ctl::SetControlMenu(bookPopup_, menu_);
  ctl::SetControlMinimum(bookPopup_, 1);
  ctl::SetControlMaximum(bookPopup_, std::max<int32_t>(1, int32_t(books_.size())));
  EnableOK(false);
  SetBrowserForCurrentBook();
  static const ev::EventTypeSpec kCommands = {ev::kClassCommand, ev::kCommandProcess};
  // Installed last, so no command reaches HandleCommand before the controls and books are in
  // place. The handler keeps this pointer until Release removes it.
  Check(ev::InstallEventHandler(win::GetWindowEventTarget(window_), DialogWindowEventHandler, 1, &kCommands, this,
                                &handler_));
}

CPantonePicker::~CPantonePicker() { Release(); }

// The handler and the map entry go first, so nothing sent while the window is torn down can call
// into this object. The menu goes after the pop-up that uses it. Handles still 0 are skipped,
// which lets this run on a half-built picker.
void CPantonePicker::Release() {
  if (handler_) ev::RemoveEventHandler(handler_);
  handler_ = 0;
  if (colours_) Pickers().erase(colours_);
  colours_ = 0;
  if (window_) {
    ctl::DisposeWindowControls(window_);
    win::DisposeWindow(window_);
  }
  window_ = 0;
  if (menu_) menus::DisposeMenu(menu_);
  menu_ = 0;
}

void CPantonePicker::AddBookFromSwatchFile(const std::string& path) {
  ColourBook book;
  if (!SpotPickerReadColoursFromFile(path, &book.colorlist)) return;   // not a book: skipped
  // The name shown is the file name without its extension: "Solid.acb" gives "Solid". Equal names
  // from two folders stay two separate books.
  book.bookname = fs::path(path).stem().string();
  books_.push_back(std::move(book));
}

void CPantonePicker::AddBooksFromSwatchFiles() {
  for (const std::string& folder : SwatchFolders()) {
    std::vector<std::string> files;
    Walk(folder, &files);
    for (const std::string& f : files) AddBookFromSwatchFile(f);
  }
}

// Falls back to 1 for a number outside the list, which keeps the value within the pop-up's range;
// its maximum is at least 1 even with no books.
int16_t CPantonePicker::BookIndexForBookNumber(int16_t number) const {
  return number >= 1 && size_t(number) <= books_.size() ? number : 1;
}

// Null when there is no such book. The pointer goes into books_, which is filled only during
// construction.
const ColourBook* CPantonePicker::CurrentBookPtr() const {
  return currentBook_ >= 1 && size_t(currentBook_) <= books_.size() ? &books_[size_t(currentBook_ - 1)] : nullptr;
}

// Needs currentBook_ and currentColour_ set beforehand, as the row callbacks read the current
// book. Old rows are removed before the new are added, so that row n is entry n.
void CPantonePicker::SetBrowserForCurrentBook() {
  const int16_t index = BookIndexForBookNumber(currentBook_);
  if (ctl::GetControlValue(bookPopup_) != index) ctl::SetControlValue(bookPopup_, index);
  ctl::RemoveAllListItems(colours_);
  const ColourBook* book = CurrentBookPtr();
  ctl::AddListItems(colours_, book ? uint32_t(book->colorlist.size()) : 0);
  ctl::RevealListItem(colours_, currentColour_ > 0 ? uint32_t(currentColour_) : 1);
}

void CPantonePicker::EnableOK(bool on) {
  if (on) {
    ctl::ActivateControl(ok_);
    ctl::EnableControl(ok_);
  } else {
    ctl::DeactivateControl(ok_);
    ctl::DisableControl(ok_);
  }
}

void CPantonePicker::CopyASwatchColorToPicked(const ColourBook& book, int16_t n) {
  if (n < 1 || size_t(n) > book.colorlist.size()) return;
  const SwatchEntry& e = book.colorlist[size_t(n - 1)];
  if (e.colour.model == SwatchColour::kNone) return;
  const std::string name = CutUTF8(e.name, 63);
  // A length byte followed by the text, without a terminator. Bytes of an earlier, longer name may
  // remain after it, so only name[0] tells where the name ends.
  picked_.color.name[0] = uint8_t(name.size());
  std::memcpy(picked_.color.name + 1, name.data(), name.size());
  picked_.colorNumber = n;
  float cmyk[4], rgb[3];
  PantoneColor& p = picked_.color;
  if (SwatchToDeviceCMYK(e.colour, cmyk))
    p.cyan = Word(cmyk[0]), p.magenta = Word(cmyk[1]), p.yellow = Word(cmyk[2]), p.black = Word(cmyk[3]);
  if (SwatchToDeviceRGB(e.colour, rgb)) p.red = Word(rgb[0]), p.green = Word(rgb[1]), p.blue = Word(rgb[2]);
}

// result_ starts as cancelled and changes only here, so a loop that ends in any other way counts
// as a cancel.
void CPantonePicker::EndDialog(OSStatus result) {
  result_ = result;
  done_ = true;
  win::QuitAppModalLoopForWindow(window_);
}

void CPantonePicker::ColorPickerNotification(uint32_t item, uint32_t message) {
  // Once the dialog has ended, late messages, such as a deselect while the list is torn down, must
  // not alter picked_.
  if (done_) return;
  if (message == ctl::kListItemSelected || message == ctl::kListItemDoubleClicked) {
    const ColourBook* book = CurrentBookPtr();
    if (!book) return;
    currentColour_ = int32_t(item);
    CopyASwatchColorToPicked(*book, int16_t(item));
    picked_.bookNumber = currentBook_;
    picked_.colorNumber = int16_t(item);
    EnableOK(true);
    if (message == ctl::kListItemDoubleClicked) EndDialog(0);
  } else if (message == ctl::kListItemDeselected && int32_t(item) == currentColour_) {
    // Only the current row's deselection clears the pick. Moving from row 3 to row 5 may report 5
    // selected before 3 deselected; the message for 3 then no longer matches and the new pick
    // stands.
    currentColour_ = 0;
    InitAnExtendedPantoneColor(&picked_);
    EnableOK(false);
  }
}

std::string CPantonePicker::GetColorPickerData(uint32_t item, OSType property) const {
  const ColourBook* book = CurrentBookPtr();
  // The swatch column has no text; DrawColorPickerItem paints it.
  if (property != kNameColumn || !book || item < 1 || item > book->colorlist.size()) return std::string();
  return book->colorlist[item - 1].name;
}

void CPantonePicker::DrawColorPickerItem(uint32_t item, OSType property, uint32_t state, const Rect& cell) const {
  if (property != kSwatchColumn) return;
  RGBColor fore;
  gfx::GetForeColor(&fore);
  Rect r = cell;
  // A 60 by 20 cell becomes 50 by 20 for the selection frame and, after the second inset, 46 by 16
  // for the swatch, leaving a gap between the two.
  gfx::InsetRect(&r, 5, 0);
  gfx::RGBForeColor(RGBColor{0, 0, 0});
  if (state & ctl::kListItemStateSelected) gfx::FrameRect(r);
  gfx::InsetRect(&r, 2, 2);
  const ColourBook* book = CurrentBookPtr();
  float rgb[3];
  if (book && item >= 1 && item <= book->colorlist.size() && SwatchToDeviceRGB(book->colorlist[item - 1].colour, rgb)) {
    gfx::RGBForeColor(RGBColor{Word(rgb[0]), Word(rgb[1]), Word(rgb[2])});
    gfx::PaintRect(r);
    gfx::RGBForeColor(RGBColor{0, 0, 0});
    gfx::FrameRect(r);
  }
  // The pen colour belongs to the caller's port and is put back as it was found.
  gfx::RGBForeColor(fore);
}

OSStatus CPantonePicker::HandleCommand(OSType command) {
  switch (command) {
    case FourCC("book"): {
      const int32_t value = ctl::GetControlValue(bookPopup_);
      if (value != BookIndexForBookNumber(currentBook_)) {
        currentBook_ = BookNumberForBookIndex(int16_t(value));
        // Zeroed before the list is emptied: rows count from 1, so a deselect message for an old
        // row cannot match and clear picked_.
        currentColour_ = 0;
        SetBrowserForCurrentBook();   // what was picked stays picked
      }
      return 0;
    }
    case FourCC("ok  "):
      // OK stands only while a colour is picked.
      if (!HoldsPantoneColor(&picked_)) return kPickerNotHandled;
      EndDialog(0);
      return 0;
    case FourCC("not!"):
      EndDialog(kPickerCancelled);
      return 0;
    case FourCC("help"): {
      ev::EventRef e = nullptr;
      if (ev::CreateEvent(FourCC("help"), FourCC("help"), 0, &e) != ev::kNoErr) return kPickerNotHandled;
      const int32_t topic = kPickerHelpTopic;
      ev::SetEventParameter(e, FourCC("help"), ev::kTypeSInt32, sizeof topic, &topic);
      ev::SendEventToTarget(e, ev::GetApplicationTarget());
      // The event created here is released here once it has been sent.
      ev::ReleaseEvent(e);
      return 0;
    }
    default:
      return kPickerNotHandled;
  }
}

// Blocks until the loop is stopped. The window is only hidden afterwards, and picked_ can be read
// until the picker is destroyed.
bool CPantonePicker::PickAPantoneColor() {
  win::ShowWindow(window_);
  win::SelectWindow(window_);
  win::RunAppModalLoopForWindow(window_);
  win::HideWindow(window_);
  return result_ == 0;
}

bool PickAPantoneColor(ExtendedPantoneColor* colour) {
  if (!colour) return false;
  try {
    CPantonePicker picker(colour);
    if (!picker.PickAPantoneColor()) return false;
    ExtendedPantoneColor picked = picker.GetPantoneColorPicked();
    if (!HoldsPantoneColor(&picked)) return false;
    // The one write to the caller's colour, reached only after every check has passed.
    CopyAnExtendedPantoneColor(&picked, colour);
    return true;
  } catch (const PickerError&) {
    return false;
  }
}
