/*
 * Keeps a chart library in memory and in step with its file. The library handle holds a header
 * followed by one descriptor for each item, and a second block, itemBags, holds the handles with
 * the items' content; the two are joined by item ID through FindItemBagIndex. An edit changes
 * memory first and then calls UpdateNewLibrary; if the write fails, the change is taken back. New
 * and copied items share InsertAndSave for this, while deleting, renaming and rearranging undo
 * their own work. Resizing a handle can move its block, so header pointers must be fetched again
 * afterwards.
 */
#include "templates/v7_library.h"
#include "platform/memory/owned_handle.h"

#include <cstring>
#include <vector>

#include "chart/objects/template_collection.h"
#include "foundation/handles.h"
#include "foundation/liststore.h"
#include "templates/item_conversion.h"
#include "templates/stored_table.h"

namespace {

// Moves `count` records of `size` bytes within a block.
void MoveRecords(Handle h, int32_t at, int32_t size, int32_t from, int32_t to, int32_t count) {
  // The ranges overlap when records shift by one place, hence memmove. A count of 0, as when the
  // last item is taken out, does nothing. The block must already be large enough for the target.
  if (count > 0) std::memmove(*h + at + size * to, *h + at + size * from, size_t(size) * size_t(count));
}

// Takes the item at index out of the record and the table (the content stays
// in *bag for the caller).
void TakeOutItem(Handle library, int16_t index, TemplateDesc* desc, LibItemBag* bag) {
  LibraryRec* h = LibHeader(library);
  const int16_t count = h->itemCount;
  *desc = *LibDesc(library, index);
  // The entry is looked up while the count and the descriptors are still whole; it need not have
  // the same index as the descriptor.
  const int16_t entry = FindItemBagIndex(library, DescItemID(*desc));
  // The later records close the gap before the block shrinks, or the last one would be cut off.
  // With 5 items and index 1, the three records 2 to 4 move to 1 to 3.
  MoveRecords(library, kLibraryHeaderSize, kDescSize, index + 1, index, count - index - 1);
  mem::SetSize(library, kLibraryHeaderSize + kDescSize * (count - 1));
  *bag = LibItemBag{};
  h = LibHeader(library);
  // An item without content leaves the bag empty and the table untouched.
  if (entry >= 0) {
    *bag = *LibBag(library, entry);
    MoveRecords(h->itemBags, 0, kItemBagSize, entry + 1, entry, count - entry - 1);
    mem::SetSize(h->itemBags, kItemBagSize * (count - 1));
  }
  LibHeader(library)->itemCount = int16_t(count - 1);
}

// Puts the item in (in the place of item `replacing` when that is not -1,
// which goes in the same write) and writes the file; when the file cannot be
// written the item comes out again and the replaced one goes back, so that
// memory holds what the file holds. The bag's handles are taken over either
// way.
int16_t InsertAndSave(Handle library, int16_t position, const TemplateDesc& desc, LibItemBag* bag,
                      int16_t replacing) {
  TemplateDesc replaced{};
  LibItemBag replacedContent{};
  if (replacing >= 0) {
    if (!LibDesc(library, replacing)) {
      EmptyBag(bag);
      return 0;
    }
    // The old item leaves first and the new one takes over its index, whatever position was asked
    // for. Its content is kept until the file has been written.
    TakeOutItem(library, replacing, &replaced, &replacedContent);
    position = replacing;
  }
  // Once the item is back in, the library owns its handles again; if it cannot go back, they are
  // released here.
  auto putBack = [&] {
    if (replacing >= 0 && !InsertIntoNewLibrary(library, replacing, replaced, replacedContent))
      EmptyBag(&replacedContent);
  };
  if (!InsertIntoNewLibrary(library, position, desc, *bag)) {
    EmptyBag(bag);
    putBack();
    return 0;
  }
  if (UpdateNewLibrary(library)) {
    EmptyBag(&replacedContent);
    return 1;
  }
  const int16_t count = LibHeader(library)->itemCount;
  // The new item is looked for by ID because the insertion may have moved its position into range:
  // 9999 in a library of 4 items lands at index 4.
  for (int16_t i = 0; i < count; i++)
    if (DescItemID(*LibDesc(library, i)) == DescItemID(desc)) {
      TemplateDesc removed;
      LibItemBag content;
      TakeOutItem(library, i, &removed, &content);
      EmptyBag(&content);
      break;
    }
  putBack();
  return 0;
}

// Moves record `from` to just before record `to` in a run of records.
void MoveBefore(Handle h, int32_t at, int32_t size, int16_t from, int16_t to) {
  std::vector<uint8_t> kept(static_cast<size_t>(size));
  std::memcpy(kept.data(), *h + at + size * from, size_t(size));
  int16_t place;
  // Going forward, the record's own removal shifts the target down by one. From 1 to 4, records 2
  // and 3 move to 1 and 2 and the record lands at 3; from 4 to 1, records 1 to 3 move up and it
  // lands at 1.
  if (from < to) {
    MoveRecords(h, at, size, from + 1, from, to - from - 1);
    place = int16_t(to - 1);
  } else {
    MoveRecords(h, at, size, to, to + 1, from - to);
    place = to;
  }
  std::memcpy(*h + at + size * place, kept.data(), size_t(size));
}

void MoveItem(Handle library, int16_t from, int16_t to) {
  // Both entries are found before the descriptors move, since afterwards the two indexes would
  // name other items. If either is missing the content table keeps its order, which does no harm
  // to lookups by ID.
  const int16_t fromEntry = FindItemBagIndex(library, DescItemID(*LibDesc(library, from)));
  const int16_t toEntry = FindItemBagIndex(library, DescItemID(*LibDesc(library, to)));
  MoveBefore(library, kLibraryHeaderSize, kDescSize, from, to);
  if (fromEntry >= 0 && toEntry >= 0) MoveBefore(LibHeader(library)->itemBags, 0, kItemBagSize, fromEntry, toEntry);
}

}  // namespace

// Makes a library without items; the content table comes with the first insertion. A selectedItem
// of -1 means that no item is selected. The caller owns the handle.
Handle NewLibraryRecord(WindowRef window, int16_t refNum) {
  Handle library = mem::NewClearHandle(kLibraryHeaderSize);
  if (!library) return nullptr;
  LibraryRec* h = LibHeader(library);
  h->libWindow = window;
  h->libColumns = 1;
  h->selectedItem = -1;
  h->libRefNum = refNum;
  return library;
}

int16_t MakeNewV7Library(const std::string& path) {
  // This record serves only to write an empty library to the new file and is released on return.
  // The window that later shows the file needs a record of its own.
  const mem::OwnedHandle owned(mem::NewClearHandle(kLibraryHeaderSize));
  const Handle library = owned.Get();
  if (!library) return 0;
  LibHeader(library)->selectedItem = -1;
  const int16_t ref = OpenLibraryFile(path);
  LibHeader(library)->libRefNum = ref;
  const bool ok = ref && WriteV7LibraryFile(ref, library) == 0;
  CloseLibraryFile(ref);
  return ok ? 1 : 0;
}

bool BuildNewLibraryStuff(Handle library) { return ReadV7LibraryFile(library) == 0; }

bool UpdateNewLibrary(Handle library) {
  // The answer is false for a resource-file library as well, so the callers take their change back
  // just as they do after a failed write.
  const LibraryRec* h = LibHeader(library);
  // A resource-file library is never written over in this form.
  return h && !h->isResourceLibrary && WriteV7LibraryFile(h->libRefNum, library) == 0;
}

void CloseV7LibFile(Handle library) {
  // The file is closed first because its reference number is stored in the record about to be
  // disposed.
  if (const LibraryRec* h = LibHeader(library)) CloseLibraryFile(h->libRefNum);
  DisposeV7Library(library);
}

void EmptyBag(LibItemBag* bag) {
  if (!bag) return;
  for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) {
    DeleteHandle(GetBagSlot(*bag, tag));
    // Clearing the slot keeps a bag emptied twice from releasing the same handle again. Only the
    // content goes; the item ID and the other fields stay.
    SetBagSlot(*bag, tag, nullptr);
  }
}

int16_t DisposeV7Library(Handle library) {
  LibraryRec* h = LibHeader(library);
  if (!h) return 0;
  // Content handles go first, then the table that lists them, then the record that holds the
  // table. In any other order the remaining handles could no longer be reached.
  if (IsValidHdl(h->itemBags)) {
    for (int16_t i = 0; i < h->itemCount; i++) EmptyBag(LibBag(library, i));
    DeleteHandle(LibHeader(library)->itemBags);
  }
  mem::DisposeHandle(library);
  return 0;
}

int16_t UniqueDescID(Handle library) {
  const LibraryRec* h = LibHeader(library);
  if (!h) return -1;
  // Among count items one of the numbers 1 to count + 1 is always free.
  const int32_t count = h->itemCount;
  std::vector<bool> used(size_t(count) + 2, false);
  for (int16_t i = 0; i < count; i++) {
    const int32_t id = DescItemID(*LibDesc(library, i));
    // Larger IDs cannot be the lowest free one, so they are passed over. IDs 1, 2 and 4 give 3;
    // IDs 1, 2 and 3 give 4.
    if (id > 0 && id <= count + 1) used[size_t(id)] = true;
  }
  // IDs are 16-bit, so the search stops below INT16_MAX and gives -1 when nothing is free.
  for (int32_t id = 1; id <= count + 1 && id < INT16_MAX; id++)
    if (!used[size_t(id)]) return int16_t(id);
  return -1;
}

int16_t FindItemBagIndex(Handle library, int16_t itemID) {
  const LibraryRec* h = LibHeader(library);
  if (!h) return -1;
  for (int16_t i = 0; i < h->itemCount; i++)
    if (const LibItemBag* b = LibBag(library, i); b && b->itemID == itemID) return i;
  return -1;
}

// On true the library owns the handles in the bag; on false they still belong to the caller.
bool InsertIntoNewLibrary(Handle library, int16_t position, const TemplateDesc& desc, const LibItemBag& bag) {
  LibraryRec* h = LibHeader(library);
  if (!h) return false;
  const int16_t count = h->itemCount;
  if (count >= INT16_MAX) return false;
  // A new library has no content table yet, so an empty one is made for its first item.
  if (!IsValidHdl(h->itemBags)) {
    Handle table = mem::NewClearHandle(0);
    if (!table) return false;
    LibHeader(library)->itemBags = table;
  }
  // A position out of range is moved to the nearer end: in a library of 4 items, -1 becomes 0 and
  // 9 becomes 4.
  const int16_t at = position < 0 ? 0 : position > count ? count : position;
  // Both blocks grow first, so a failure changes nothing.
  if (mem::SetSize(library, kLibraryHeaderSize + kDescSize * (count + 1)) != kNoErr) return false;
  // If the second block cannot grow, the first goes back to its old size. The count is raised only
  // at the very end, so it covers just the records that are filled in.
  if (mem::SetSize(LibHeader(library)->itemBags, kItemBagSize * (count + 1)) != kNoErr) {
    mem::SetSize(library, kLibraryHeaderSize + kDescSize * count);
    return false;
  }
  TemplateDesc d = desc;
  // The class is worked out again from the chart kind where there is one, and the file number
  // becomes that of the receiving library, so a descriptor copied from another library does not
  // keep pointing there.
  if (d.bytes[3]) d.bytes[1] = ClassOfKind(d.bytes[3]);
  d.setLibraryFile(uint16_t(LibHeader(library)->libRefNum));
  MoveRecords(library, kLibraryHeaderSize, kDescSize, at, at + 1, count - at);
  std::memcpy(*library + kLibraryHeaderSize + kDescSize * at, d.bytes, kDescSize);
  Handle table = LibHeader(library)->itemBags;
  MoveRecords(table, 0, kItemBagSize, at, at + 1, count - at);
  std::memcpy(*table + kItemBagSize * at, &bag, kItemBagSize);
  LibHeader(library)->itemCount = int16_t(count + 1);
  return true;
}

// The kind is the first two bytes of the list's first item, in the machine's own byte order. An
// invalid handle, a missing item or a failed read gives 0.
int16_t ExtractChartType(Handle formats) {
  uint8_t general[58];
  if (!IsValidHdl(formats) || GetItemOffset(formats, 0, 1) <= 0 ||
      GetListItem(formats, 0, 1, general, sizeof general) != 0)
    return 0;
  int16_t kind;
  std::memcpy(&kind, general, 2);
  return kind;
}

bool MakeItemDesc(TemplateDesc* out, Handle charts, Handle picture, Handle objects, Handle data, Handle gather,
                  Handle fonts, const std::string& name, int16_t elaborate) {
  TemplateDesc& d = *out;
  d = TemplateDesc{};
  // Charts with objects give 4, charts alone 3, objects alone 5, and an item with neither 0.
  d.bytes[2] = charts && objects ? 4 : charts ? 3 : objects ? 5 : 0;
  uint8_t flags = elaborate > 0 ? kItemElaborate : 0;
  if (charts) {
    flags |= kItemHasCharts;
    if (GetListCount(charts, 0) > 1) flags |= kItemManyCharts;
    // The first chart in the list's order names the item's kind.
    int16_t first = 0;
    // The wrapper releases the fetched list item on each way out.
    const mem::OwnedHandle formats(GetNthOffset(charts, 0, 1, &first) > 0 ? GetListItemHandle(charts, 0, first)
                                                                          : Handle(nullptr));
    if (!formats) return false;
    d.bytes[3] = uint8_t(ExtractChartType(formats.Get()));
    d.bytes[1] = d.bytes[3] ? ClassOfKind(d.bytes[3]) : 0;
  }
  if (picture) flags |= kItemHasPicture;
  if (objects) flags |= kItemHasObjects;
  // Data counts as present only together with its gather part; one without the other leaves the
  // flag off.
  if (data && gather) flags |= kItemHasData;
  if (fonts) flags |= kItemHasFonts;
  d.bytes[0] = flags;
  SetDescName(d, name);
  return true;
}

int16_t NewStuffIntoLibrary(Handle library, int16_t position, Handle charts, Handle picture, Handle objects,
                            Handle data, Handle gather, Handle fonts, const std::string& name, int16_t elaborate,
                            int16_t replacing) {
  Handle given[6] = {charts, picture, objects, data, gather, fonts};
  // Failures before the conversion release all six handles given, so the caller must not use them
  // again. Later failures release the parts through the bag.
  auto releaseGiven = [&given] {
    for (Handle& h : given) DeleteHandle(h), h = nullptr;
  };
  if (!LibHeader(library)) {
    releaseGiven();
    return 0;
  }
  TemplateDesc d{};
  if (!MakeItemDesc(&d, charts, picture, objects, data, gather, fonts, name, elaborate)) {
    releaseGiven();
    return 0;
  }
  // Chosen while an item about to be replaced is still in the library, so the new item and the old
  // one never share an ID.
  const int16_t id = UniqueDescID(library);
  SetDescItemID(d, id);
  d.bytes[40] = kThisPlatform;
  d.bytes[41] = kV7ItemForm;

  LibItemBag bag{};
  bag.ownerWindow = LibHeader(library)->libWindow;
  bag.itemID = id;
  bag.insertPosition = position;
  bag.entryForm = kV7ItemForm;
  // The order here is the order of the slots: part i goes into slot i + 1, and GetV7LibHandle
  // reads them by the same numbers. The picture is stored as given, without conversion.
  const Handle parts[6] = {
      charts ? MakeALibraryChartHandle(charts, kV7ItemForm) : Handle(nullptr),
      picture,
      objects ? MakeALibraryObjectHandle(objects, kV7ItemForm) : Handle(nullptr),
      data ? MakeALibraryDataHandle(data, kV7ItemForm) : Handle(nullptr),
      gather ? MakeALibraryGatherHandle(gather, kV7ItemForm) : Handle(nullptr),
      fonts ? MakeALibraryFontHandle(fonts, kV7ItemForm) : Handle(nullptr),
  };
  // A part given that could not be converted fails the item: nothing of it
  // is kept rather than an item that has lost a part.
  bool converted = true;
  // The loop runs to the end even after a failed part, so that the bag holds each part that was
  // made and EmptyBag can release them all.
  for (int32_t i = 0; i < 6; i++) {
    SetBagSlot(bag, i + 1, parts[i]);
    if (given[i] && !parts[i]) converted = false;
  }
  if (!id || id < 0 || !converted) {
    EmptyBag(&bag);
    return 0;
  }
  return InsertAndSave(library, position, d, &bag, replacing);
}

int16_t CopyLibraryItem(Handle from, int16_t index, Handle into, int16_t position, int16_t replacing) {
  const TemplateDesc* source = LibDesc(from, index);
  const int16_t entry = source ? FindItemBagIndex(from, DescItemID(*source)) : -1;
  if (entry < 0 || !LibHeader(into)) return 0;
  // Copied by value, since inserting into the same library can move the block that source points
  // into.
  TemplateDesc d = *source;
  const int16_t id = UniqueDescID(into);
  if (id <= 0) return 0;
  SetDescItemID(d, id);
  LibItemBag bag{};
  bag.ownerWindow = LibHeader(into)->libWindow;
  bag.itemID = id;
  bag.insertPosition = position;
  // The parts are duplicated without conversion, so the new entry must keep the form of the source
  // entry.
  bag.entryForm = LibBag(from, entry)->entryForm;
  for (int32_t tag = 1; tag <= kLibraryTagCount; tag++) {
    Handle part = GetBagSlot(*LibBag(from, entry), tag);
    if (!part) continue;
    // Each library disposes its own handles, so the copy may not share them with the source.
    Handle copy = mem::Duplicate(part);
    SetBagSlot(bag, tag, copy);
    if (!copy) {
      EmptyBag(&bag);
      return 0;
    }
  }
  return InsertAndSave(into, position, d, &bag, replacing);
}

int16_t DeleteItemInNewLib(Handle library, int16_t index) {
  if (!LibDesc(library, index)) return 0;
  TemplateDesc removed;
  LibItemBag content;
  // The content is held back until the file has been written; if that fails, the item goes in
  // again at its old index with the same handles.
  TakeOutItem(library, index, &removed, &content);
  if (UpdateNewLibrary(library)) {
    EmptyBag(&content);
    return 1;
  }
  if (!InsertIntoNewLibrary(library, index, removed, content)) EmptyBag(&content);
  return 0;
}

int16_t RenameItemInNewLib(Handle library, const TemplateDesc& desc) {
  const LibraryRec* h = LibHeader(library);
  if (!h) return 0;
  TemplateDesc* target = nullptr;
  for (int16_t i = 0; i < h->itemCount && !target; i++)
    if (DescItemID(*LibDesc(library, i)) == DescItemID(desc)) target = LibDesc(library, i);
  // The whole descriptor of the item with the same ID is replaced, not just its name, so all of it
  // is kept for the way back.
  const TemplateDesc old = target ? *target : TemplateDesc{};
  if (target) *target = desc;
  if (UpdateNewLibrary(library)) return 1;
  if (target) {
    // The item is looked up again, as the pointer found earlier may no longer be valid after the
    // write.
    for (int16_t i = 0; i < LibHeader(library)->itemCount; i++)
      if (DescItemID(*LibDesc(library, i)) == DescItemID(old)) *LibDesc(library, i) = old;
  }
  return 0;
}

int16_t RearrangeItemsInNewLib(Handle library, int16_t from, int16_t to) {
  if (!LibDesc(library, from) || !LibDesc(library, to) || from == to) return 0;
  // The order as it was, put back when the file cannot take the new one.
  const mem::OwnedHandle ownedRecords(mem::Duplicate(library));
  // This copies the table only; the content handles in it are the same ones, so releasing the copy
  // leaves the items' content alone.
  const mem::OwnedHandle ownedEntries(mem::Duplicate(LibHeader(library)->itemBags));
  const Handle records = ownedRecords.Get(), entries = ownedEntries.Get();
  if (!records || !entries) return 0;
  // The item ends up just before the one at to: moving 1 to 3 puts it at index 2.
  MoveItem(library, from, to);
  const bool saved = UpdateNewLibrary(library);
  if (!saved) {
    Handle table = LibHeader(library)->itemBags;
    // The old bytes are copied back into the existing blocks, so the library handle others hold
    // stays valid. The sizes match because moving an item does not resize anything.
    std::memcpy(*library, *records, size_t(mem::GetSize(records)));
    std::memcpy(*table, *entries, size_t(mem::GetSize(entries)));
  }
  return saved ? 1 : 0;
}

// The caller owns the duplicate it gets, and the library keeps its own part. An unknown item or
// type, or an empty slot, gives null.
Handle GetV7LibHandle(Handle library, OSType type, int16_t itemID) {
  const int16_t entry = FindItemBagIndex(library, itemID);
  if (entry < 0) return nullptr;
  LibItemBag* bag = LibBag(library, entry);
  int32_t tag = 0;
  switch (type) {
    case FourCC("CHRT"): tag = 1; break;
    case FourCC("PICT"): tag = 2; break;
    case FourCC("OBJT"): tag = 3; break;
    case FourCC("CHDA"): tag = 4; break;
    case FourCC("CHRN"): tag = 5; break;
    case FourCC("LFNT"): tag = 6; break;
    default: return nullptr;
  }
  Handle slot = GetBagSlot(*bag, tag);
  return IsValidHdl(slot) ? mem::Duplicate(slot) : Handle(nullptr);
}
