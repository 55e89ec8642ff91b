// The document info dialog (see document_info.h).
#include "ui/dialogs/document_info.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <string>

#include "document/drawing_table.h"
#include "platform/memory/owned_handle.h"
#include "ui/windows/doc_list.h"
#include "document/notebook.h"
#include "document/notebook_services.h"
#include "formula/formatengine.h"
#include "foundation/entry_call.h"
#include "foundation/entry_fallback.h"
#include "foundation/unitext.h"
#include "platform/cf/bundle.h"
#include "platform/cf/locale.h"
#include "platform/controls/controls.h"
#include "platform/files/file_records.h"
#include "platform/graphics/port.h"
#include "ui/dialogs/dialog_run.h"
#include "ui/dialogs/item_state.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

namespace {

// Builds and runs the modal dialog that reports on the current notebook. DocumentInfoDo makes the
// dialog hidden, PrepareDocumentInfo installs the button handlers and writes the name, path and
// dates, and only then is it shown. The counts come from GetExtendedDocumentInfo, which walks the
// drawings and measures the file, and UpdateExtendedDocumentInfo writes them out. The two removal
// handlers run that last step again, so the counts and the buttons follow each removal. gServices
// holds the entries behind the movie and font buttons.
DocumentInfoServices gServices{};

constexpr int kListSeparatorOffset = 2;  // of the 'itl0' record
constexpr int kSmallTextSize = 10;       // the path item's small interface text

const ev::EventTypeSpec kHit[] = {{ev::kClassControl, ev::kControlHit}};

// The notebook's entry in the open-document list, null when it has none.
DocListEntry* EntryOf(Handle notebook) {
  // A null notebook is turned away here, so an entry whose notebook reference is 0 can't match it.
  // The walk starts from -1 and ends when NextDocIndex gives -1 back.
  if (!GlobalDocList || notebook.ref == 0) return nullptr;
  for (int16_t i = NextDocIndex(-1); i != -1; i = NextDocIndex(i))
    if (DocListEntry* e = DocEntryAt(i))
      if (e->notebook == notebook.ref) return e;
  return nullptr;
}

// A notebook without an entry counts as untitled, which lets FilePathOf and PrepareDocumentInfo
// treat both cases as having no file.
bool IsUntitled(const DocListEntry* e) { return !e || (e->flags & kDocUntitled); }

// The path of the notebook's file, empty when it has none.
std::string FilePathOf(Handle notebook, files::Spec* spec) {
  DocListEntry* e = EntryOf(notebook);
  // On this early return *spec is left untouched, so callers start it zeroed and look at the path
  // first.
  if (IsUntitled(e)) return std::string();
  *spec = NotebookFileSpec(notebook);
  return NotebookFilePath(notebook);
}

std::string FromPString(const uint8_t* p, size_t capacity) {
  // The first byte is the length and is held to the room after it: a length byte of 70 in a
  // 64-byte field yields 63 characters, not a read past the field.
  return std::string(reinterpret_cast<const char*>(p + 1), std::min<size_t>(p[0], capacity - 1));
}

void SetItemString(DialogItemListH list, int16_t item, const std::string& utf8) {
  DialogItem* it = ItemOf(list, item);
  if (!it || !it->control) return;
  ctl::SetControlTitle(it->control, utf8);
  // The invalidated area is the control's bounds in the window that owns the list.
  win::InvalWindowRect((*list)->window, ctl::GetControlBounds(it->control));
}

void SetItemNumber(DialogItemListH list, int16_t item, uint32_t n) {
  // The largest value, 4294967295, takes ten digits and a terminator, so 16 bytes are enough.
  char text[16];
  std::snprintf(text, sizeof text, "%" PRIu32, n);
  SetItemString(list, item, text);
}

// The item as a control's event target, with the handler installed on it.
void InstallHit(DialogItemListH list, int16_t item, ev::EventHandlerProc proc, void* data) {
  DialogItem* it = ItemOf(list, item);
  if (it && it->control) ev::InstallEventHandler(ctl::GetControlEventTarget(it->control), proc, 1, kHit, data, nullptr);
}

// A catalogue date as the short date, the list separator and a space, and
// the time without seconds.
std::string DateAndTime(uint32_t seconds1904) {
  const std::string& locale = cf::CurrentLocale();
  const mem::Owned<cf::DateFormatter*> ownedDate(cf::NewDateFormatter(locale, cf::kDateShort, cf::kDateNone),
                                                 &cf::DisposeDateFormatter);
  const mem::Owned<cf::DateFormatter*> ownedTime(cf::NewDateFormatter(locale, cf::kDateNone, cf::kDateShort),
                                                 &cf::DisposeDateFormatter);
  cf::DateFormatter* date = ownedDate.Get();
  cf::DateFormatter* time = ownedTime.Get();
  std::string out;
  if (date && time) {
    // The separator is one byte in Mac Roman, so it is decoded before it joins the UTF-8 result; a
    // comma stands in when decoding fails. If either formatter can't be made the whole result is
    // empty, never half a date.
    char separator = char(Intl0Byte(kListSeparatorOffset));
    std::u16string sep;
    if (!DecodeText(&separator, 1, kTextEncodingMacRoman, &sep)) sep.assign(1, u',');
    out = cf::FormatDate(date, double(seconds1904)) + UnicodeToUTF8(sep) + " " +
          cf::FormatDate(time, double(seconds1904));
  }
  return out;
}

// The path shortened in its middle to twice the path item's width: the item
// holds two lines of small text.
std::string FittedPath(WindowRef dialog, DialogItemListH list, const std::string& path) {
  DialogItem* it = ItemOf(list, kInfoPathItem);
  if (!it) return path;
  // Measuring depends on the port's text size, so the dialog's port is made current first. It
  // stays current afterwards; DocumentInfoDo puts the earlier port back.
  gfx::SetPort(win::GetWindowPort(dialog));
  gfx::TextSize(kSmallTextSize);
  // An item running from 10 to 210 is 200 wide, so the path is fitted to 400.
  int16_t width = int16_t(2 * (it->rect.right - it->rect.left));
  std::string fitted = UnicodeToUTF8(CreateFitCFString(UTF8ToUnicode(path), width, kFitRemoveMiddle));
  gfx::TextSize(0);
  return fitted;
}

// Removes the unused drawings of one family, and on Yes brings the clicked
// control's dialog up to date and marks the document changed.
OSStatus RemoveAndUpdate(ev::EventRef event, void* data, int16_t (*remove)(Handle, bool)) {
  // The handle's reference travels inside the data pointer, as PrepareDocumentInfo packed it;
  // nothing is allocated, so nothing has to be freed.
  Handle notebook = Handle(uint32_t(uintptr_t(data)));
  // A zero result means nothing was removed, so the dialog and the document's changed state are
  // both left alone.
  if (!remove(notebook, true)) return ev::kNoErr;
  // Starts at 0 so that an event without a control skips the refresh; the document is marked
  // changed even then.
  uint32_t control = 0;
  ev::GetParamUInt32(event, ev::kParamDirectObject, ev::kTypeControlRef, &control);
  if (control) UpdateExtendedDocumentInfo(notebook, ctl::GetControlOwner(control));
  CallNotebook(&NotebookServices::setDirty, 1);
  return ev::kNoErr;
}

}  // namespace

// PrepareDocumentInfo looks at the entries once per dialog, so a change made while the dialog is
// open doesn't switch its buttons on or off.
void SetDocumentInfoServices(const DocumentInfoServices* services) {
  gServices = services ? *services : DocumentInfoServices{};
}
const DocumentInfoServices& DocumentInfoServicesNow() { return gServices; }

bool GetExtendedDocumentInfo(Handle notebook, ExtendedDocumentInfo* record) {
  if (!record) return false;
  *record = ExtendedDocumentInfo{};
  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  // Five sheets give 3; a count below 2 gives 0 instead of wrapping round to a huge unsigned
  // number.
  record->sheets = uint32_t(std::max<int32_t>(0, nb->sheetCount - 2));
  for (int16_t i = 0; i < nb->drawingCount; ++i) {
    DrawingRec* d = DrawingAtIndex(notebook, i);
    if (!d) continue;
    int16_t id = d->id;
    // The background bit is tested first, so a drawing with both bits set counts once, as a
    // background. Each drawing lands in exactly one of the three counts.
    if (d->kind & kDrawingBackground) {
      ++record->backgrounds;
      // The default background is never reported as unused, even when no drawing links to it.
      if (id != nb->defaultBackgroundId && !IsBackgroundLinked(notebook, id)) ++record->unusedBackgrounds;
    } else if (d->kind & kDrawingTemplate) {
      ++record->layouts;
      if (!IsLayoutLinked(notebook, id)) ++record->unusedLayouts;
    } else {
      ++record->pages;
    }
  }
  files::Spec spec{};
  std::string path = FilePathOf(notebook, &spec);
  files::CatalogInfo info{};
  // An untitled notebook, a failed lookup or a folder leaves sizeKnown at 0, yet the function
  // still returns true because the counts are valid.
  if (!path.empty() && files::GetCatalogInfo(path, &info) == kNoErr && !info.isFolder) {
    record->sizeKnown = 1;
    // Sizes beyond 32 bits are capped: 5,000,000,000 bytes are reported as 4,294,967,295.
    record->fileSize = uint32_t(std::min<int64_t>(info.dataLength, UINT32_MAX));
  }
  return true;
}

void UpdateExtendedDocumentInfo(Handle notebook, WindowRef dialog) {
  DialogItemListH list = DialogItemsOf(dialog);
  if (!list) return;
  ExtendedDocumentInfo info;
  // The result can be ignored because the record is zeroed before the notebook is checked: without
  // a notebook the dialog shows zeros, an inapplicable size and inactive removal buttons.
  GetExtendedDocumentInfo(notebook, &info);
  if (info.sizeKnown)
    SetItemNumber(list, kInfoSizeItem, info.fileSize);
  else
    SetItemString(list, kInfoSizeItem, bundle::LocalizedString("Not Applicable"));
  SetItemNumber(list, kInfoPagesItem, info.pages);
  SetItemNumber(list, kInfoBackgroundsItem, info.backgrounds);
  SetItemNumber(list, kInfoLayoutsItem, info.layouts);
  SetItemNumber(list, kInfoSheetsItem, info.sheets);
  SetItemNumber(list, kInfoUnusedBackgroundsItem, info.unusedBackgrounds);
  SetItemNumber(list, kInfoUnusedLayoutsItem, info.unusedLayouts);
  EnableAnItem(list, kInfoRemoveBackgroundsItem, info.unusedBackgrounds != 0);
  EnableAnItem(list, kInfoRemoveLayoutsItem, info.unusedLayouts != 0);
  ctl::DrawControls(dialog);
}

bool PrepareDocumentInfo(WindowRef dialog, Handle notebook) {
  DialogItemListH list = DialogItemsOf(dialog);
  if (!list) return false;
  // Only the reference is packed, so the handlers act on this notebook even if another becomes
  // current.
  void* data = reinterpret_cast<void*>(uintptr_t(notebook.ref));
  InstallHit(list, kInfoMoviesItem, QTClickHandler, nullptr);
  InstallHit(list, kInfoFontsItem, FontClickHandler, nullptr);
  InstallHit(list, kInfoRemoveBackgroundsItem, RemoveBackgroundsHandler, data);
  InstallHit(list, kInfoRemoveLayoutsItem, RemoveLayoutsHandler, data);
  EnableAnItem(list, kInfoMoviesItem, HasEntry(gServices, &DocumentInfoServices::showMovieList));
  EnableAnItem(list, kInfoFontsItem, HasEntry(gServices, &DocumentInfoServices::showFontList));

  NoteBookRec* nb = NoteBookPtr(notebook);
  if (!nb) return false;
  // An untitled notebook takes its name from its own title, and its path and date items are not
  // written.
  if (IsUntitled(EntryOf(notebook))) {
    SetItemString(list, kInfoNameItem, FromPString(nb->title, sizeof nb->title));
  } else {
    files::Spec spec{};
    std::string path = FilePathOf(notebook, &spec);
    files::CatalogInfo info{};
    // A notebook with a file must be found on disk. Failing here, after the handlers are
    // installed, is harmless because DocumentInfoDo closes the dialog without showing it.
    if (path.empty() || files::GetCatalogInfo(path, &info) != kNoErr) return false;
    SetItemString(list, kInfoNameItem, FromPString(spec.name, sizeof spec.name));
    SetItemString(list, kInfoPathItem, FittedPath(dialog, list, path));
    SetItemString(list, kInfoCreatedItem, DateAndTime(info.createDate));
    SetItemString(list, kInfoModifiedItem, DateAndTime(info.modDate));
  }
  // Comes last and serves both branches, since the counts don't depend on having a file.
  UpdateExtendedDocumentInfo(notebook, dialog);
  return true;
}

int16_t DocumentInfoDo(MenuCommand) {
  gfx::Port saved = gfx::GetPort();
  Handle notebook = GetCurrentNoteBook();
  WindowRef dialog = 0;
  if (!GetADialog(kDocumentInfoDialog, &dialog)) {
    gfx::SetPort(saved);
    return 1;
  }
  if (PrepareDocumentInfo(dialog, notebook)) {
    ShowADialog(dialog);
    RunDialog(dialog);
  }
  // Reached whether or not the preparation succeeded, so a dialog that was made is closed on both
  // paths before the port is restored.
  CloseADialog(dialog);
  gfx::SetPort(saved);
  return 1;
}

OSStatus QTClickHandler(ev::EventHandlerCallRef, ev::EventRef, void*) {
  CallEntry(gServices, &DocumentInfoServices::showMovieList);
  return ev::kNoErr;
}

OSStatus FontClickHandler(ev::EventHandlerCallRef, ev::EventRef, void*) {
  CallEntry(gServices, &DocumentInfoServices::showFontList);
  return ev::kNoErr;
}

OSStatus RemoveBackgroundsHandler(ev::EventHandlerCallRef, ev::EventRef event, void* notebook) {
  // The shared routine does the refresh and the marking; the two removal handlers differ only in
  // the function they pass.
  return RemoveAndUpdate(event, notebook, RemoveUnusedBackgrounds);
}

OSStatus RemoveLayoutsHandler(ev::EventHandlerCallRef, ev::EventRef event, void* notebook) {
  return RemoveAndUpdate(event, notebook, RemoveUnusedLayouts);
}
