// Import links (see import_links.h).
#include "io/import_links.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "document/notebook.h"
#include "document/notebook_services.h"
#include "document/sheet_tokens.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "foundation/memreserve.h"
#include "foundation/messages.h"
#include "foundation/strings.h"
#include "foundation/unitext.h"
#include "io/excel_import.h"
#include "platform/files/file_alias.h"
#include "platform/files/files.h"
#include "platform/memory/owned_handle.h"
#include "platform/nav/nav.h"
#include "sheet/live_data.h"
#include "sheet/sheet_services.h"
#include "ui/windows/notebook_file.h"
#include "ui/windows/window_state.h"

namespace {

// Keeps, for each sheet filled from a file, a link to that file, and reads the file again when its
// date has changed. The links sit in a sorted list owned by the notebook, under the sheet number
// plus one; each item is a file alias followed directly by an ImportLinkRec. Checking works on a
// copy of an item: the alias is resolved, the user is asked for a missing file, the dates are
// compared, the cells are replaced, and the changed copy is then stored back. The list is brought
// to the current item form before links are added, checked, moved or deleted.
constexpr int16_t kLinkPromptList = 4000, kLinkPromptItem = 32;
constexpr int16_t kForeignLinksMessage = 2005;  // refresh links made elsewhere?
constexpr int16_t kLinkNotKeptMessage = 2006;   // the link could not be recorded
constexpr int32_t kRecordSize = int32_t(sizeof(ImportLinkRec));

// While this is not empty it stands in for the folder of the current notebook, both when aliases
// are made and when they are resolved.
std::string gOpeningFolder;

bool IsBundleType(OSType type) {
  return type == FourCC("XLS5") || type == FourCC("XLS8") || type == FourCC("XLSX");
}

// Fills a fixed field, zeros behind the text, with at least one closing zero. The cut steps back
// over UTF-8 continuation bytes: "abcé" is 5 bytes, so in a field of 5 the limit of 4 would split
// the é, and "abc" is stored.
void CopyCut(char* field, size_t size, const std::string& text) {
  std::memset(field, 0, size);
  size_t n = std::min(text.size(), size - 1);
  while (n > 0 && n < text.size() && (uint8_t(text[n]) & 0xC0) == 0x80) --n;  // whole characters
  std::memcpy(field, text.data(), n);
}

// The length is bounded by the field, so a field with no closing zero is not read past its end.
std::string FieldText(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string NotebookFolder() {
  if (!gOpeningFolder.empty()) return gOpeningFolder;
  const std::string path = NotebookFilePath(GetCurrentNoteBook());
  return path.empty() ? std::string() : files::FolderOf(path);
}

// Copies the bytes out, so they stay usable after the handle is resized or freed. An invalid or
// empty handle gives an empty vector.
std::vector<uint8_t> ItemBytes(Handle item) {
  const int32_t size = IsValidHdl(item) ? mem::GetSize(item) : 0;
  const uint8_t* p = size > 0 ? reinterpret_cast<const uint8_t*>(*item) : nullptr;
  return p ? std::vector<uint8_t>(p, p + size) : std::vector<uint8_t>();
}

// The record's offset in the item, or -1 for a damaged item.
int32_t RecordOffset(Handle item) {
  // The record starts where the alias ends, so the alias size is also the record's offset.
  const int32_t alias = GetMyAliasSize(item);
  return alias < 0 ? -1 : alias;
}

bool WriteLinkRecord(Handle item, const ImportLinkRec& record) {
  const int32_t at = RecordOffset(item);
  if (at < 0) return false;
  // GetMyAliasSize has already checked that a whole record fits at this offset. The bytes are
  // copied because an alias of arbitrary length gives no alignment for the record.
  std::memcpy(*item + at, &record, sizeof record);
  return true;
}

// The facts of the item's alias; false for an old or damaged alias.
bool AliasOf(Handle item, files::AliasFacts* facts) {
  const int32_t at = RecordOffset(item);
  if (at < 0) return false;
  return files::ReadAlias(reinterpret_cast<const uint8_t*>(*item), size_t(at), facts);
}

std::string Message(int16_t list, int16_t item) {
  unsigned char text[256];
  QPGetIndString(text, list, item);
  return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Keys of the list in order, and each item's copy.
std::vector<int16_t> Keys(Handle list) {
  // A snapshot of the keys lets the callers delete or replace items while they loop. List
  // positions count from 1, and an offset of 0 ends the walk early.
  std::vector<int16_t> keys;
  const uint16_t count = GetListCount(list, 0);
  for (int16_t n = 1; n <= int16_t(count); ++n) {
    int16_t id = 0;
    if (GetNthOffset(list, 0, n, &id) == 0) break;
    keys.push_back(id);
  }
  return keys;
}

bool IsMissing(OSErr err) {
  // Something that is no regular file stands where the source was: asked
  // for as a missing one, never opened.
  return err == files::kFileNotFoundErr || err == files::kNoSuchVolumeErr || err == files::kFolderNotFoundErr ||
         err == files::kNotAFileErr;
}

// Reads the source again into sheet n; 0 on success.
int16_t Reimport(int16_t n, const ImportLinkRec& record, const files::Spec& spec) {
  ImportInfo info{};
  // This function owns the new grid and frees it at the end, whether or not the reading worked;
  // until the reading succeeds the sheet's own cells are left alone.
  info.cells = CellNewHandle();
  if (!info.cells) return kImportNoMemory;
  // The check stores the item itself: the import records no link of its own.
  info.makeLink = 0;
  info.linkNumber = n;
  info.fileSpec = spec;
  info.useLimits = 1;
  info.limits = record.limits;
  info.textLayout = record.textLayout;
  std::memcpy(info.userDelimiter, record.userDelimiter, sizeof info.userDelimiter);
  info.userDelimiter[sizeof info.userDelimiter - 1] = 0;
  if (record.flags & kLinkHasSheetName) {
    CopyCut(info.sheetName, sizeof info.sheetName, FieldText(record.sheetName, sizeof record.sheetName));
    // With a sheet name the request goes out without limits, but record.limits still decides below
    // which cells are cleared.
    info.useLimits = 0;
  }
  files::FinderInfo finder{};
  OSErr err = files::GetInfo(files::SpecPath(spec), &finder);  // aligned: the import record is packed
  info.fileInfo = finder;
  // A failed file lookup skips both readers and the replacement, and becomes the answer.
  int16_t result = err;
  if (err == kNoErr && IsBundleType(record.fileType)) {
    // The worksheet the link follows, by the name the import stored.
    const std::string name = FieldText(record.sheetName, sizeof record.sheetName);
    unsigned char wanted[256];
    // The name is passed as a length-prefixed string, and one length byte can count no more than
    // 255.
    wanted[0] = uint8_t(std::min<size_t>(name.size(), 255));
    std::memcpy(wanted + 1, name.data(), wanted[0]);
    info.fileInfo.type = record.fileType;
    info.converted = 1;
    result = UpdateExcelLink(&info, wanted);
    // Import reports its own failures, but on this path the alert has to be raised here.
    if (result != 0) ShowImportAlerts(result, FieldText(record.path, sizeof record.path));
  } else if (err == kNoErr) {
    result = Import(&info, 1);
  }
  if (result == 0) {
    // The linked rectangle is cleared only now, with the new cells in hand.
    SheetRec* sheet = SheetToPtr(GetCurrentNoteBook(), n);
    if (sheet && IsValidHdl(sheet->data) && IsBundleType(record.fileType)) {
      const int32_t size = CellGetSize(sheet->data);
      const CellRect r = record.limits;
      // A link without limits holds 32767 as its last row and column, so both are cut to the
      // grid's size. A rectangle that starts beyond the grid then clears nothing.
      const int16_t bottom = std::min<int16_t>(r.bottom, CellSizeRows(size));
      const int16_t right = std::min<int16_t>(r.right, CellSizeColumns(size));
      if (r.top <= bottom && r.left <= right) {
        CellClearCells(sheet->data, r.top, bottom, r.left, right);
        SheetColumnsChanged(n, r.left, right);
      }
    }
    // The new cells go in before info.cells is freed below.
    result = ReplaceCellData(n, info.cells, 0);
  }
  DeleteHandle(info.cells);
  return result;
}

}  // namespace

// Passing an empty string returns NotebookFolder to the path of the current notebook.
void SetOpeningNotebookFolder(const std::string& folder) { gOpeningFolder = folder; }

// Answers the notebook's own list, not a copy, so callers must not dispose of it. Null means no
// notebook or no valid list.
Handle GetLinkHandle() {
  NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook());
  if (!nb || !IsValidHdl(nb->importLinks)) return nullptr;
  return nb->importLinks;
}

// True when the whole alias head is zero. An item too short to hold a head is not empty but
// damaged, and answers false.
bool EmptyAlias(Handle item) {
  if (!IsValidHdl(item) || mem::GetSize(item) < int32_t(files::kAliasHeadSize)) return false;
  const uint8_t* p = reinterpret_cast<const uint8_t*>(*item);
  return std::all_of(p, p + files::kAliasHeadSize, [](uint8_t b) { return b == 0; });
}

// Measures the alias and checks the item in one step; the other functions rely on -1 to mean
// damaged. An empty alias counts as just its head. The alias and a full record must both fit: an
// alias of 100 bytes needs an item of at least 100 + kRecordSize. The sum is done in 64 bits so
// that it cannot overflow.
int32_t GetMyAliasSize(Handle item) {
  if (!IsValidHdl(item)) return -1;
  const int32_t size = mem::GetSize(item);
  if (size < int32_t(files::kAliasHeadSize)) return -1;
  const int32_t alias = EmptyAlias(item) ? int32_t(files::kAliasHeadSize)
                                         : int32_t(files::AliasSize(reinterpret_cast<const uint8_t*>(*item), size_t(size)));
  if (alias < int32_t(files::kAliasHeadSize) || int64_t(alias) + kRecordSize > size) return -1;
  return alias;
}

bool ReadLinkRecord(Handle item, ImportLinkRec* record) {
  const int32_t at = RecordOffset(item);
  if (at < 0 || !record) return false;
  std::memcpy(record, *item + at, sizeof *record);
  // The record may come from a stored notebook, so its text fields are closed by force before
  // anything reads them as strings.
  record->path[sizeof record->path - 1] = 0;
  record->sheetName[sizeof record->sheetName - 1] = 0;
  record->userDelimiter[sizeof record->userDelimiter - 1] = 0;
  return true;
}

// Brings an older list to the current form in place and answers it, or null when there is no list
// or memory is short. Only the first item is looked at, so a list must never mix old and new
// items.
Handle GetUpdatedLinkHandle() {
  Handle list = GetLinkHandle();
  if (!list) return nullptr;
  if (MemCheck(3 * mem::GetSize(list)) != 0) return nullptr;
  const std::vector<int16_t> keys = Keys(list);
  if (keys.empty()) return list;
  const mem::OwnedHandle first(GetListItemHandle(list, 0, keys.front()), &DeleteHandle);
  // The type is put together byte by byte, high byte first, so the test does not depend on the
  // machine's byte order.
  const std::vector<uint8_t> head = ItemBytes(first.Get());
  if (head.size() >= 4 && (uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 | head[3]) ==
                              files::kAliasUserType)
    return list;
  // An older list: each item gains a head of ours in front of the alias it
  // carries, whose size covers that alias, so the record behind is found.
  const mem::OwnedHandle owned(NewListHandle(kListSorted), &DeleteHandle);
  const Handle fresh = owned.Get();
  if (!fresh) return nullptr;
  for (int16_t key : keys) {
    const mem::OwnedHandle old(GetListItemHandle(list, 0, key), &DeleteHandle);
    std::vector<uint8_t> bytes = ItemBytes(old.Get());
    const int32_t oldAlias = GetMyAliasSize(old.Get());
    const int32_t alias = oldAlias + int32_t(files::kAliasHeadSize);
    // The head stores the alias size in two bytes, so 65535 is the largest that fits. A size of
    // 300 is written as 1 and 44, since 1 * 256 + 44 = 300.
    if (oldAlias < 0 || alias > 0xFFFF) continue;  // damaged: dropped
    const uint8_t newHead[files::kAliasHeadSize] = {'Q', 'P', 'L', 'H', uint8_t(alias >> 8), uint8_t(alias)};
    bytes.insert(bytes.begin(), newHead, newHead + files::kAliasHeadSize);
    if (SetListItem(fresh, 0, key, bytes.data(), int32_t(bytes.size())) != 0) return nullptr;
  }
  const int32_t size = mem::GetSize(fresh);
  // The converted list is built apart and copied over the old one only when complete. An earlier
  // failure leaves the old list whole, and the handle held by the notebook stays the same.
  if (mem::SetSize(list, size) != kNoErr) return nullptr;
  std::memcpy(*list, *fresh, size_t(size));
  return list;
}

// The date is written only on success. The catalog lookup comes first, so a missing file gives its
// own error and only something that exists can give kNotAFileErr.
OSErr GetLastModifiedDate(const files::Spec* spec, uint32_t* date) {
  if (!spec || !date) return kParamErr;
  const std::string path = files::SpecPath(*spec);
  if (path.empty()) return files::kFileNotFoundErr;
  files::CatalogInfo info{};
  OSErr err = files::GetCatalogInfo(path, &info);
  if (err != kNoErr) return err;
  if (!files::IsRegularFile(path)) return files::kNotAFileErr;
  // The date is often a field of a 2-packed stored record: written by its bytes.
  std::memcpy(static_cast<void*>(date), &info.modDate, sizeof info.modDate);
  return kNoErr;
}

// Builds a complete list item, alias first and record behind it, as GetMyAliasSize expects. The
// caller owns the handle; null means the alias could not be made or memory was short.
Handle NewLinkAlias(const ImportLinkRec* record, const files::Spec* spec) {
  if (!record || !spec) return nullptr;
  const std::vector<uint8_t> alias = files::MakeAlias(files::SpecPath(*spec), NotebookFolder());
  if (alias.empty()) return nullptr;
  Handle item = mem::NewHandle(int32_t(alias.size()) + kRecordSize);
  if (!item) return nullptr;
  std::memcpy(*item, alias.data(), alias.size());
  std::memcpy(*item + alias.size(), record, sizeof *record);
  return item;
}

int16_t CreateNewImportLink(ImportInfo* info) {
  // The key is the sheet number plus one in 16 bits, so the highest sheet number allowed is 32766,
  // which gives key 32767.
  if (!info || info->linkNumber < 0 || info->linkNumber >= 32767) return kImportNoLink;
  ImportLinkRec record{};
  record.flags = kLinkAlwaysSet;
  std::string sheetName = FieldText(info->sheetName, sizeof info->sheetName);
  // For a workbook whose request names no sheet, the name comes from the Excel import's own
  // choice, so that a later refresh can find the same worksheet.
  if (sheetName.empty() && IsBundleType(info->fileInfo.type)) {
    char chosen[32] = {};
    int16_t flag = 0;
    GetXL5Info(&flag, chosen);
    if (flag) sheetName = chosen;
  }
  if (!sheetName.empty()) record.flags |= kLinkHasSheetName;
  record.limits = info->useLimits ? info->limits : CellRect{0, 0, 32767, 32767};
  CopyCut(record.sheetName, sizeof record.sheetName, sheetName);
  record.fileType = info->fileInfo.type;
  record.textLayout = info->textLayout;
  std::memcpy(record.userDelimiter, info->userDelimiter, sizeof record.userDelimiter);
  record.userDelimiter[sizeof record.userDelimiter - 1] = 0;
  CopyCut(record.path, sizeof record.path, files::SpecPath(info->fileSpec));
  // CheckOneLink compares this date with the file's later one, so a file whose date cannot be read
  // gets no link.
  if (GetLastModifiedDate(&info->fileSpec, &record.modDate) != kNoErr) return kImportNoLink;
  const mem::OwnedHandle ownedItem(NewLinkAlias(&record, &info->fileSpec), &DeleteHandle);
  const Handle item = ownedItem.Get();
  Handle list = item ? GetUpdatedLinkHandle() : nullptr;
  if (!list && item) {
    // A notebook without a list yet gets one.
    if (NoteBookPtr(GetCurrentNoteBook())) {
      Handle made = NewListHandle(kListSorted);
      if (NoteBookRec* nb = NoteBookPtr(GetCurrentNoteBook())) nb->importLinks = made;
      list = GetLinkHandle();
    }
  }
  int16_t result = kImportNoLink;
  if (item && list && SetListItemHandle(list, 0, int16_t(info->linkNumber + 1), item) == 0) result = 0;
  return result;
}

// Finds where the source is now and answers 1 only when it moved, in which case path and alias in
// the item are rewritten. The place found goes to out in either case.
int16_t UpdateLinkAlias(Handle item, files::Spec* out) {
  ImportLinkRec record{};
  if (!ReadLinkRecord(item, &record)) return 0;
  files::AliasFacts facts;
  std::string found;
  bool moved = false;
  if (AliasOf(item, &facts)) {
    // An alias that does not resolve still yields its stored path, so the caller finds the file
    // missing there and can ask for it.
    if (files::ResolveAlias(facts, NotebookFolder(), &found, &moved) != kNoErr) found = facts.path;
  } else {
    found = FieldText(record.path, sizeof record.path);  // an old alias: its record's path
  }
  if (out) {
    *out = files::Spec{};
    // Only an absolute path is turned into a spec. Otherwise out stays empty, and CheckOneLink
    // treats an empty name as a missing file.
    if (!found.empty() && found[0] == '/') files::SpecFromPath(found, out);
  }
  if (!moved) return 0;
  CopyCut(record.path, sizeof record.path, found);
  // The new path is written before the alias is rebuilt, so it is kept even when the rebuilding
  // fails.
  WriteLinkRecord(item, record);
  // The alias follows the file to its new place.
  files::Spec spec{};
  if (files::SpecFromPath(found, &spec) == kNoErr)
    if (const mem::OwnedHandle fresh{NewLinkAlias(&record, &spec), &DeleteHandle}) {
      // The new alias may differ in length, so the item is resized. The fresh item carries the
      // record too, and one copy replaces both.
      const int32_t size = mem::GetSize(fresh.Get());
      if (mem::SetSize(item, size) == kNoErr) std::memcpy(*item, *fresh.Get(), size_t(size));
    }
  return 1;
}

// Asks the user for the missing file and points the item at the choice. Answers 0 when connected
// and 1 otherwise; the item is not changed until the new one is complete. The record keeps its old
// date, so a chosen file with another date is read again by CheckOneLink.
int16_t ReconnectAliasHandle(Handle item, files::Spec* out) {
  ImportLinkRec record{};
  if (!ReadLinkRecord(item, &record)) return 1;
  nav::OpenRequest request;
  request.prompt = Message(kLinkPromptList, kLinkPromptItem);
  // The prompt's "^1" is the place for the old path; a prompt without it is shown as it is.
  const size_t at = request.prompt.find("^1");
  if (at != std::string::npos) request.prompt.replace(at, 2, FieldText(record.path, sizeof record.path));
  const nav::Reply reply = nav::RunOpenDialog(request);
  if (!reply.accepted || reply.paths.empty()) return 1;
  const std::string& chosen = reply.paths.front();
  files::Spec spec{};
  if (!files::IsRegularFile(chosen) || files::SpecFromPath(chosen, &spec) != kNoErr) return 1;
  CopyCut(record.path, sizeof record.path, chosen);
  const mem::OwnedHandle fresh(NewLinkAlias(&record, &spec), &DeleteHandle);
  if (!fresh) return 1;
  const int32_t size = mem::GetSize(fresh.Get());
  if (mem::SetSize(item, size) != kNoErr) return 1;
  std::memcpy(*item, *fresh.Get(), size_t(size));
  if (out) *out = spec;
  return 0;
}

// Answers 1 when the item was changed and has to be stored back by the caller. The sheet number n
// counts from 0. A file that moved is reported as changed even when the refresh after it does not
// take place.
int16_t CheckOneLink(int16_t n, Handle item, bool* reimported) {
  files::Spec spec{};
  int16_t changed = UpdateLinkAlias(item, &spec);
  ImportLinkRec record{};
  if (!ReadLinkRecord(item, &record)) return changed;
  uint32_t date = 0;
  OSErr err = GetLastModifiedDate(&spec, &date);
  if (IsMissing(err) || !spec.name[0]) {
    if (ReconnectAliasHandle(item, &spec) != 0) return changed;
    // Reconnecting rewrote the item, so the record is read again; otherwise the write at the end
    // would put the old path back.
    if (!ReadLinkRecord(item, &record)) return changed;
    err = GetLastModifiedDate(&spec, &date);
    if (err != kNoErr) return changed;
    changed = 1;
  } else if (err != kNoErr) {
    return changed;  // not a regular file, or unreadable: left alone
  }
  // Any difference counts, not only a later date, so a source replaced by an older copy is read
  // again too.
  if (date == record.modDate) return changed;
  // After a failed reading the stored date stays as it was, so the next check tries again.
  if (Reimport(n, record, spec) != 0) return changed;
  if (reimported) *reimported = true;
  record.modDate = date;
  WriteLinkRecord(item, record);
  return 1;
}

// Runs in two passes: the first gathers the links not made here so that one question covers them
// all, the second checks each link allowed. Answers 1 when the list was changed; reimported tells
// apart whether cells were read again.
int16_t CheckAllLinks(bool* reimported) {
  if (reimported) *reimported = false;
  Handle list = GetUpdatedLinkHandle();
  if (!list) return 0;
  const std::vector<int16_t> keys = Keys(list);
  // Links another user made, or made on another machine, read local files
  // into this notebook: refreshed only when the user agrees.
  std::vector<int16_t> foreign;
  std::string paths;
  for (int16_t key : keys) {
    const mem::OwnedHandle item(GetListItemHandle(list, 0, key), &DeleteHandle);
    files::AliasFacts facts;
    ImportLinkRec record{};
    // An alias that gives no facts, as an old one does, cannot show where it was made and is
    // counted among the foreign links.
    if (ReadLinkRecord(item.Get(), &record) && !(AliasOf(item.Get(), &facts) && files::MadeHere(facts))) {
      foreign.push_back(key);
      if (!paths.empty()) paths += ", ";
      paths += "\u201C" + FieldText(record.path, sizeof record.path) + "\u201D";
    }
  }
  bool refreshForeign = false;
  // Without windows nobody can agree, so foreign links are left unrefreshed.
  if (!foreign.empty() && !ShowNoWindows) {
    if (paths.size() > 200) paths = paths.substr(0, 200) + "\u2026";
    refreshForeign = YesNoAlert(kForeignLinksMessage, paths.c_str());
  }
  int16_t changed = 0;
  for (int16_t key : keys) {
    if (!refreshForeign && std::find(foreign.begin(), foreign.end(), key) != foreign.end()) continue;
    // The list is looked up anew for each link instead of being held across a re-import. The check
    // works on a copy, so its changes count only once they are stored back below.
    const mem::OwnedHandle copy(GetListItemHandle(GetLinkHandle(), 0, key), &DeleteHandle);
    if (!copy) continue;
    if (GetMyAliasSize(copy.Get()) < 0) {
      ClearListItem(GetLinkHandle(), 0, key);  // damaged: dropped
      changed = 1;
    } else if (CheckOneLink(int16_t(key - 1), copy.Get(), reimported)) {
      if (Handle links = GetLinkHandle()) SetListItemHandle(links, 0, key, copy.Get());
      changed = 1;
    }
  }
  return changed;
}

// The range test comes before the key is formed: 32767 + 1 would not fit in 16 bits.
bool HasLink(int16_t n) {
  Handle list = GetLinkHandle();
  return list && n >= 0 && n < 32767 && GetItemOffset(list, 0, int16_t(n + 1)) != 0;
}

int16_t DeleteLink(int16_t n) {
  Handle list = GetUpdatedLinkHandle();
  if (list && n >= 0 && n < 32767 && GetItemOffset(list, 0, int16_t(n + 1)) != 0)
    ClearListItem(list, 0, int16_t(n + 1));
  // The answer is 1 whether or not the sheet had a link.
  return 1;
}

void MoveLink(int16_t from, int16_t to) {
  Handle list = GetUpdatedLinkHandle();
  if (!list || from == to || !HasLink(from) || to < 0 || to >= 32767) return;
  const mem::OwnedHandle item(GetListItemHandle(list, 0, int16_t(from + 1)), &DeleteHandle);
  // The item is stored under the new key before the old one is cleared, so a failed store leaves
  // the link where it was.
  if (item && SetListItemHandle(list, 0, int16_t(to + 1), item.Get()) == 0) ClearListItem(list, 0, int16_t(from + 1));
}

void DeleteAllLinks() {
  Handle list = GetUpdatedLinkHandle();
  if (!list) return;
  // Keys are gathered before the first deletion, since clearing items while counting positions
  // would skip some.
  for (int16_t key : Keys(list)) ClearListItem(list, 0, key);
}

void TellLinkNotKept(const std::string& fileName) {
  unsigned char name[256];
  // The alert takes a length-prefixed string, so a longer name is cut to 255 bytes.
  const size_t n = std::min<size_t>(fileName.size(), 255);
  name[0] = uint8_t(n);
  std::memcpy(name + 1, fileName.data(), n);
  OK3Alert(kLinkNotKeptMessage, name, nullptr, nullptr);
}
